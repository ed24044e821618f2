// INKEY: one scan of a 4 x 4 keypad on the KEYPAD_PORT port. Bits 0 to 3 drive the columns, one low
// at a time; bits 4 to 7 read the rows, which a pressed key pulls low; key = 4 x column + row of the
// first pressed key found, 16 when none is down, left in PP0 (W is 0 after every routine here).
#include "Compiler.h"
#include "library/Library_12/Library_12.h"

namespace lib12 {

namespace {

using LR = LibraryRequests;

// The direction goes through the port's TRIS shadow.
constexpr std::string_view kInkeyHead = R"(inkey tris_num_byte 240,{port}
	clrf {PP0}
	movlw 00001110b
	call Scan@row
	skpnc
	goto i@nt
	movlw 00001101b
	call Scan@row
	skpnc
	goto i@nt
	movlw 00001011b
	call Scan@row
	skpnc
	goto i@nt
	movlw 00000111b
	call Scan@row
	goto i@nt
Scan@row)";

// A pressed key returns with the carry set, which the increments leave alone on this core.
constexpr std::string_view kScanRow = R"(	setc
	movwf {port}
	btfss {port},4
	retlw 0
	incf {PP0},f
	btfss {port},5
	retlw 0
	incf {PP0},f
	btfss {port},6
	retlw 0
	incf {PP0},f
	btfss {port},7
	retlw 0
	incf {PP0},f
	clrc
	retlw 0)";

void WriteInkey(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    const std::string port = f.c.set.KeypadPort;
    WriteCode(f, kInkeyHead, {{"port", port}});
    if (f.c.set.WatchdogEnabled) WriteCode(f, "\tclrwdt");
    WriteCode(f, kScanRow, {{"port", port}});
}

constexpr RoutineBlock kKeypadBlocks[] = {
    {"inkey", &LR::NeedInkey, WriteInkey},
};

} // namespace

std::span<const RoutineBlock> KeypadBlocks() { return kKeypadBlocks; }

} // namespace lib12
