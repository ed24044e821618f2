// INKEY: one scan of a 4 x 4 keypad on the KEYPAD_PORT port. Bits 0 to 3 drive the columns, one low
// at a time; bits 4 to 7 read the rows, which a pressed key pulls low; key = 4 x column + row of the
// first pressed key found, 16 when none is down. The TRIS register lies 18 above its port.
#include "Compiler.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

using LR = LibraryRequests;

constexpr std::string_view kInkeyHead = R"(inkey movlw 11110000b
	movwf {port} + 18)";

constexpr std::string_view kInkeyScan = R"(	clrf {PP7}
	movlw 00001110b
	rcall scan@row
	bc ink@ex
	movlw 00001101b
	rcall scan@row
	bc ink@ex
	movlw 00001011b
	rcall scan@row
	bc ink@ex
	movlw 00000111b
	rcall scan@row
ink@ex movfw {PP7}
	goto i@nt
scan@row)";

// incf changes the carry on this core, so a pressed key sets it again on the way out.
constexpr std::string_view kScanRow = R"(	movwf {port}
	btfss {port},4
	bra setc@ret
	incf {PP7},f
	btfss {port},5
	bra setc@ret
	incf {PP7},f
	btfss {port},6
	bra setc@ret
	incf {PP7},f
	btfss {port},7
	bra setc@ret
	incf {PP7},f
	bcf {STATUS},0
	return
setc@ret bsf {STATUS},0
	return)";

void WriteInkey(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    const std::string port = f.c.set.KeypadPort;
    WriteCode(f, kInkeyHead, {{"port", port}});
    // PORTB's weak pull-ups hold an open row high.
    if (port == "PORTB") WriteCode(f, "\tbcf {INTCON2},7");
    WriteCode(f, kInkeyScan);
    if (f.c.set.WatchdogEnabled) WriteCode(f, "\tclrwdt");
    WriteCode(f, kScanRow, {{"port", port}});
}

constexpr RoutineBlock kKeypadBlocks[] = {
    {"inkey", &LR::NeedInkey, WriteInkey},
};

} // namespace

std::span<const RoutineBlock> KeypadBlocks() { return kKeypadBlocks; }

} // namespace lib18
