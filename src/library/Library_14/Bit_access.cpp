// One bit of a bit array reached through FSR: a@bit finds the byte that holds the bit and its mask,
// c2@fb writes the carry into that bit.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

// W is the bit index and the carry its ninth bit: three rotations through the carry turn the
// index, its low three bits cleared, into the byte offset (index / 8), which FSR advances by. c@bt
// reads the bit number from PP4 before PP4 takes the mask.
constexpr std::string_view kArrayBit = R"(a@bit movwf {PP4}
	andlw 248
	movwf {PP0}
	rrf {PP0},f
	rrf {PP0},f
	rrf {PP0},w
	addwf {FSR},f
	call c@bt
	movwf {PP4}
	andwf {INDF},w
	goto i@nt)";

// The byte keeps every bit outside the mask: (byte XOR new) AND mask flips only the masked bit,
// and only when it differs from the carry.
constexpr std::string_view kCarryToBit = R"(c2@fb movfw {PP4}
	skpc
	clrw
	xorwf {INDF},w
	andwf {PP4},w
	xorwf {INDF},f
	goto i@nt)";

void WriteArrayBit(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedConvBit);
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kArrayBit);
}

void WriteCarryToBit(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kCarryToBit);
}

constexpr RoutineBlock kBitAccessBlocks[] = {
    {"a@bit", &LibraryRequests::NeedABit, WriteArrayBit},
    {"c2@fb", &LibraryRequests::NeedC2Fb, WriteCarryToBit},
};

} // namespace

std::span<const RoutineBlock> BitAccessBlocks() { return kBitAccessBlocks; }

} // namespace lib14
