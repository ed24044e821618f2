// SIN and COS of a byte angle (256 steps to the turn) from a quarter-wave table of retlw entries,
// reached by adding the index to PCL with PCLATH cleared. They are the first routine blocks of the
// file, so the table lies in the first 256 words, where that computed jump lands.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"
#include "library/Sine_table.h"

namespace lib14 {

namespace {

using LR = LibraryRequests;

// cos is sin a quarter turn on.
constexpr std::string_view kCos = "cos addlw 64";

// W = angle AND 127, mirrored in the second quarter (128 - W); the table gives the magnitude, which
// the second half turn negates (0 - W).
constexpr std::string_view kSin = R"(sin movwf {PP0}
sin@a andlw 127
	btfsc {PP0},6
	sublw 128
	call si@g
	btfsc {PP0},7
	sublw 0
	movwf {PP0}
	return
si@g clrf {PCLATH}
	addwf {PCL},f)";

void WriteCos(LibraryFile14& f) {
    Request(f, &LR::NeedSin);
    WriteCode(f, kCos);
}

// Each entry of the table assembles to one retlw.
void WriteSin(LibraryFile14& f) {
    WriteCode(f, kSin);
    for (const std::string& line : libtext::SineTableLines("", "dt", {11, 10, 10, 9, 9, 8, 8})) WriteLine(f, line);
    f.CodeSize += libtext::kSineEntries;
}

constexpr RoutineBlock kSineBlocks[] = {
    {"cos", &LR::NeedCos, WriteCos},
    {"sin", &LR::NeedSin, WriteSin},
};

} // namespace

std::span<const RoutineBlock> SineBlocks() { return kSineBlocks; }

} // namespace lib14
