// The parts of the hardware PWM routine h@pwm that read the same in the 14-bit and 16-bit libraries:
// the test of the channel number and the start of one CCP module in PWM mode.
#pragma once

#include <string_view>

namespace libtext {

// A channel that names no module the routine drives returns before Timer2 or any CCP register is
// touched: a PWM already running on the other module keeps its period and duty. With one module
// only channel 1 goes on; with two, channel - 1 must be 0 or 1.
inline constexpr std::string_view kHpwmOneChannel = R"(	decfsz {PP4H},w
	goto i@nt)";
inline constexpr std::string_view kHpwmTwoChannels = R"(	addlw 255
	andlw 254
	skpz
	goto i@nt)";

// Module {n}: the duty's upper 8 bits into CCPR{n}L, PWM mode with the duty's two low bits (PP2 bits
// 7 and 6) in CCP{n}CON bits 5 and 4.
inline constexpr std::string_view kHpwmChannel = R"({entry}movwf {CCPR{n}L}
	movlw 12
	movwf {CCP{n}CON}
	btfsc {PP2},7
	bsf {CCP{n}CON},5
	btfsc {PP2},6
	bsf {CCP{n}CON},4)";

} // namespace libtext
