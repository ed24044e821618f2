// The pseudo-random generator of RANDOM: a 16-bit linear feedback shift register in PP0:PP0H with
// the polynomial x^16 + x^5 + x^3 + x^2 + 1, whose 65535 non-zero states form one cycle. A state of
// 0 would never leave 0, so it is made 1 first.
#include "Compiler.h"
#include "library/Library_12/Library_12.h"

namespace lib12 {

namespace {

// Bits 4, 2 and 1 toggle bit 15, which the first rotation takes into the carry, the second moves
// into bit 0 and the third carries bit 7 on into the high byte.
constexpr std::string_view kRandom = R"(rn@dm movfw {PP0H}
	iorwf {PP0},w
	skpnz
	incf {PP0},f
	movlw 128
	btfsc {PP0},4
	xorwf {PP0H},f
	btfsc {PP0},2
	xorwf {PP0H},f
	btfsc {PP0},1
	xorwf {PP0H},f
	rlf {PP0H},w
	rlf {PP0},f
	rlf {PP0H},f
	goto i@nt)";

void WriteRandom(LibraryFile& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kRandom);
}

constexpr RoutineBlock kRandomBlocks[] = {
    {"rn@dm", &LibraryRequests::NeedRandom, WriteRandom},
};

} // namespace

std::span<const RoutineBlock> RandomBlocks() { return kRandomBlocks; }

} // namespace lib12
