// SIN and COS of a byte angle (256 steps to the turn) from a quarter-wave table of retlw entries: the
// first routine blocks, so that the table lies in the first 256 words, where a computed jump lands.
#include "Compiler.h"
#include "library/Library_12/Library_12.h"
#include "library/Sine_table.h"

namespace lib12 {

namespace {

using LR = LibraryRequests;

// cos is sin a quarter turn on; cos@a takes the angle in PP0.
constexpr std::string_view kCos = R"(cos movwf {PP0}
cos@a movlw 64
	addwf {PP0},w)";

// W = angle AND 127, mirrored in the second quarter (128 - W); the table gives the magnitude, which
// the second half turn negates (0 - W).
constexpr std::string_view kSin = R"(sin movwf {PP0}
sin@a movlw 128
	movwf {PP0H}
	movfw {PP0}
	andlw 127
	btfsc {PP0},6
	subwf {PP0H},W
	call si@g
	clrf {PP0H}
	btfsc {PP0},7
	subwf {PP0H},W
	movwf {PP0}
	retlw 0
si@g clrf {STATUS}
	addwf {PCL},f)";

void WriteCos(LibraryFile& f) {
    Request(f, &LR::NeedSin);
    WriteCode(f, kCos);
}

// Each entry of the table assembles to one retlw.
void WriteSin(LibraryFile& f) {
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

} // namespace lib12
