// The pseudo-random generator of RANDOM: a 16-bit linear feedback shift register with the
// polynomial x^16 + x^15 + x^13 + x^4 + 1, whose 65535 non-zero states form one cycle. A state of 0
// would never leave 0, so it is made 1 first. The state bytes lie in the access bank.
#include "Compiler.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

// The feedback, bit 15 XOR bit 14 XOR bit 12 XOR bit 3, is gathered in bit 0 of W, rotated out
// into the carry and shifted in at the bottom of the state.
constexpr std::string_view kRandom = R"(rn@dm movfw TVQ#RNDH
	iorwf TVQ#RND,w
	skpnz
	incf TVQ#RND,f
	movlw 0
	btfsc TVQ#RNDH,7
	xorlw 1
	btfsc TVQ#RNDH,6
	xorlw 1
	btfsc TVQ#RNDH,4
	xorlw 1
	btfsc TVQ#RND,3
	xorlw 1
	rrcf WREG,w
	rlcf TVQ#RND,f
	rlcf TVQ#RNDH,f
	movfw TVQ#RND
	goto i@nt)";

void WriteRandom(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kRandom);
}

constexpr RoutineBlock kRandomBlocks[] = {
    {"rn@dm", &LibraryRequests::NeedRandom, WriteRandom},
};

} // namespace

std::span<const RoutineBlock> RandomBlocks() { return kRandomBlocks; }

} // namespace lib18
