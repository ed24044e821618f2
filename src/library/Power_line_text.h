// The power-line modules' code translation, which reads the same in the 14-bit and 16-bit
// libraries: the modules send house and key codes as nibbles that are not in counting order.
#pragma once

#include <string_view>

namespace libtext {

// A received nibble to a number: 6 gives 0, 7 gives 1, 4 gives 2 ...: subtract 4, and flip bit 1
// when bit 2 of the difference is clear.
inline constexpr std::string_view kXinTranslate = R"(	addlw 252
	movwf {PP0}
	btfss {PP0},2
	xorlw 2)";

// The end of x@in: the number's low nibble.
inline constexpr std::string_view kXinEnd = R"(	andlw 15
	return)";

// The key code's low nibble is translated; bit 4, the function bit, passes as it is.
inline constexpr std::string_view kXoutTranslateKey = R"(	call x@otlt
	andlw 15
	btfsc {PP5},4
	iorlw 16)";

// A number to the nibble that sends it (the inverse of the XIN table): add 4, and flip bit 1
// when bit 2 of the sum is set.
inline constexpr std::string_view kXoutTranslate = R"(x@otlt addlw 4
	movwf {PP0}
	btfsc {PP0},2
	xorlw 2
	return)";

} // namespace libtext
