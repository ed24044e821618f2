// The hardware PWM routine h@pwm for 16-bit cores: starts CCP channel 1 or 2 in PWM mode at a
// frequency and duty known only at run time. The Timer2 prescaler follows from the crystal divided by
// 1024 and by the frequency; the period is the instruction rate divided by the prescaler and the
// frequency, held to the 1 to 256 counts that PR2 can give; the 10-bit duty is duty x period / 64.
#include "Compiler.h"
#include "symbols/Device_peripherals.h"
#include "library/Library_18/Library_18.h"
#include "library/Hpwm_text.h"

namespace lib18 {

namespace {

using LR = LibraryRequests;

// A quotient above a byte counts as large (1:16). A period beyond 256 counts becomes 256 (the lowest
// frequency Timer2 makes), one of 0 counts becomes 1 (the highest).
constexpr std::string_view kHpwm = R"(	movlw {aLow}
	movwf {PP0}
	movlw {aHigh}
	movwf {PP0H}
	call d@vd
	movfw {PP0H}
	skpz
	movlw 255
	iorwf {PP0},w
	skpnz
	bcf {T2CON},T2CKPS0
	skpz
	bsf {T2CON},T2CKPS0
	addlw 252
	skpc
	bcf {T2CON},T2CKPS1
	skpnc
	bsf {T2CON},T2CKPS1
	movlw {bLow}
	movwf {PP0}
	movlw {bMiddle}
	movwf {PP0H}
	movlw {bHigh}
	movwf {PP2}
	clrf {PP2H}
	btfsc {T2CON},T2CKPS0
	rcall hpw@2s
	btfsc {T2CON},T2CKPS1
	rcall hpw@2s
	call d@vd2
	movf {PP0H},f
	bnz hpw@max
	movf {PP0},f
	bnz hpw@per
	incf {PP0},f
	bra hpw@per
hpw@max clrf {PP0}
	movlw 1
	movwf {PP0H}
hpw@per decf {PP0},w
	movwf {PR2}
	movff {PP0},{PP1}
	movff {PP0H},{PP1H}
	movfw {GEN}
	movwf {PP3}
	movwf {PP3H}
	incfsz {GEN},w
	clrf {PP3H}
	call m@py
	movfw {PP2H})";

constexpr std::string_view kShift = R"(hpw@2s rcall hpw@2l
hpw@2l clrc
	rrcf {PP2},f
	rrcf {PP0H},f
	rrcf {PP0},f
	return)";

void WriteChannel(LibraryFile18& f, const std::string& n, const std::string& entry, const std::string& port, uint32_t pin) {
    std::string text(libtext::kHpwmChannel);
    for (size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}")) text.replace(at, 3, n);
    WriteCode(f, text, {{"entry", entry}});
    // TRISx lies 0x12 above PORTx.
    if (!port.empty()) WriteCode(f, "\tbcf {port} + 0x12,{pin}", {{"port", port}, {"pin", std::to_string(pin)}});
}

void WriteHpwm(LibraryFile18& f) {
    for (const RequestFlag flag : {&LR::NeedDivide, &LR::NeedFin, &LR::NeedMultiply}) Request(f, flag);
    const bool second = IsDeclared(f.c, "CCP2CON");
    const uint32_t hz = static_cast<uint32_t>(f.c.XtalMHz) * 1000000u;
    const uint32_t a = hz >> 10, b = hz >> 2;
    WriteCode(f, "h@pwm movwf {PP4H}");
    WriteCode(f, second ? libtext::kHpwmTwoChannels : libtext::kHpwmOneChannel);
    WriteCode(f, kHpwm,
              {{"aLow", std::to_string(a & 255)}, {"aHigh", std::to_string(a >> 8)}, {"bLow", std::to_string(b & 255)},
               {"bMiddle", std::to_string((b >> 8) & 255)}, {"bHigh", std::to_string(b >> 16)}});
    // Each module's output pin: the DECLARE's or the part's own; where neither is known (the routine
    // enabled without an HPWM statement) the program sets the pin's direction itself.
    const auto pin1 = CcpOutputPin(f.c, 0), pin2 = CcpOutputPin(f.c, 1);
    if (second) WriteCode(f, "\tdecfsz {PP4H},f\n\tbra hpw@c2");
    WriteChannel(f, "1", "\t", pin1 ? pin1->first : "", pin1 ? pin1->second : 0);
    WriteCode(f, "hpw@on bsf {T2CON},TMR2ON\n\tgoto i@nt");
    if (second) {
        WriteChannel(f, "2", "hpw@c2 ", pin2 ? pin2->first : "", pin2 ? pin2->second : 0);
        WriteCode(f, "\tbra hpw@on");
    }
    WriteCode(f, kShift);
}

constexpr RoutineBlock kHpwmBlocks[] = {
    {"h@pwm", &LR::NeedHpwm, WriteHpwm},
};

} // namespace

std::span<const RoutineBlock> HpwmBlocks() { return kHpwmBlocks; }

} // namespace lib18
