// INKEY: one scan of a 4 x 4 keypad on the KEYPAD_PORT port. Bits 0 to 3 drive the columns, one low
// at a time; bits 4 to 7 read the rows, which a pressed key pulls low; key = 4 x column + row of the
// first pressed key found, 16 when none is down.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

using LR = LibraryRequests;

// In bank 1 the port's name addresses its direction register. PORTB's weak pull-ups hold an open
// row high.
constexpr std::string_view kInkeyHead = R"(inkey bsf {STATUS},5
	movlw 11110000b
	movwf {port})";

constexpr std::string_view kInkeyScan = R"(	bcf {STATUS},5
	clrf {PP7}
	movlw 00001110b
	call Scan@row
	skpnc
	goto ink@ex
	movlw 00001101b
	call Scan@row
	skpnc
	goto ink@ex
	movlw 00001011b
	call Scan@row
	skpnc
	goto ink@ex
	movlw 00000111b
	call Scan@row
ink@ex movfw {PP7}
	goto i@nt
Scan@row)";

// A pressed key returns with the carry set, which the increments leave alone on this core.
constexpr std::string_view kScanRow = R"(	setc
	movwf {port}
	btfss {port},4
	return
	incf {PP7},f
	btfss {port},5
	return
	incf {PP7},f
	btfss {port},6
	return
	incf {PP7},f
	btfss {port},7
	return
	incf {PP7},f
	clrc
	return)";

void WriteInkey(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    const std::string port = f.c.set.KeypadPort;
    WriteCode(f, kInkeyHead, {{"port", port}});
    if (port == "PORTB") WriteCode(f, "\tbcf OPTION_REG,7");
    WriteCode(f, kInkeyScan);
    if (f.c.set.WatchdogEnabled) WriteCode(f, "\tclrwdt");
    WriteCode(f, kScanRow, {{"port", port}});
}

constexpr RoutineBlock kKeypadBlocks[] = {
    {"inkey", &LR::NeedInkey, WriteInkey},
};

} // namespace

std::span<const RoutineBlock> KeypadBlocks() { return kKeypadBlocks; }

} // namespace lib14
