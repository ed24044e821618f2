// The pseudo-random generator of RANDOM: a 16-bit linear feedback shift register with the
// polynomial x^16 + x^5 + x^3 + x^2 + 1, whose 65535 non-zero states form one cycle. A state of 0
// would never leave 0, so it is made 1 first. The state has two bytes of its own, TVQ#RND and
// TVQ#RNDH, which no other routine uses, so the sequence goes on whatever runs between two RANDOMs.
#include "Compiler.h"
#include "library/Library_12/Library_12.h"

namespace lib12 {

namespace {

// Bits 4, 2 and 1 toggle bit 15, which the first rotation takes into the carry, the second moves
// into bit 0 and the third carries bit 7 on into the high byte.
constexpr std::string_view kRandom = R"(rn@dm movfw {TVQ#RNDH}
	iorwf {TVQ#RND},w
	skpnz
	incf {TVQ#RND},f
	movlw 128
	btfsc {TVQ#RND},4
	xorwf {TVQ#RNDH},f
	btfsc {TVQ#RND},2
	xorwf {TVQ#RNDH},f
	btfsc {TVQ#RND},1
	xorwf {TVQ#RNDH},f
	rlf {TVQ#RNDH},w
	rlf {TVQ#RND},f
	rlf {TVQ#RNDH},f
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
