// SIN and COS of a byte angle (256 steps to the turn) from a quarter-wave table read with the table
// pointer. The pointer takes the table's whole address, so the table may lie anywhere in program
// memory (a bootloader's reservation moves the library up).
#include "Compiler.h"
#include "library/Library_18/Library_18.h"
#include "library/Sine_table.h"

namespace lib18 {

namespace {

using LR = LibraryRequests;

constexpr std::string_view kCos = "cos addlw 64";

// W = angle AND 127, mirrored in the second quarter (128 - W); the entry's address is the table's
// plus W, its carry taken into the high byte; the second half turn negates the magnitude (0 - W).
constexpr std::string_view kSin = R"(sin movwf {PP0}
sin@ andlw 127
	btfsc {PP0},6
	sublw 128
	addlw low si@g
	movwf {TBLPTRL}
	movlw high si@g
	btfsc {STATUS},0
	addlw 1
	movwf {TBLPTRH}
	movlw upper si@g
	movwf {TBLPTRU}
	tblrd *
	movfw {TABLAT}
	btfsc {PP0},7
	sublw 0
	return)";

void WriteCos(LibraryFile18& f) {
    Request(f, &LR::NeedSin);
    WriteCode(f, kCos);
}

// The assembler packs the db entries two to a program word, the last one padded.
void WriteSin(LibraryFile18& f) {
    WriteCode(f, kSin);
    for (const std::string& line : libtext::SineTableLines("si@g", "db", {8, 8, 8, 8, 8, 8, 8, 8})) WriteLine(f, line);
    f.CodeSize += (libtext::kSineEntries + 1) & ~size_t{1};
}

constexpr RoutineBlock kSineBlocks[] = {
    {"cos", &LR::NeedCos, WriteCos},
    {"sin", &LR::NeedSin, WriteSin},
};

} // namespace

std::span<const RoutineBlock> SineBlocks() { return kSineBlocks; }

} // namespace lib18
