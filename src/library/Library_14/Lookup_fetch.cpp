// Reads of constants kept in program memory: l@kl, the value of one LOOKUPL or LOOKDOWNL entry,
// and read@dat, the byte of the Retlw at an address (LREAD).
#include "Compiler.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

// W holds the entry's kind, PP0 the low byte and PP0H bit 0 bit 8 of its address (or the constant).
// Kind 0 returns the constant as it is; bit 7 set tests the bit numbered by bits 0-2 (0 or 1), bit 1
// set reads a word, otherwise a byte. Bit 8 of the address selects the upper RAM half through IRP,
// which i@nt clears again.
constexpr std::string_view kLookupFetch = R"(l@kl iorlw 0
	skpnz
	goto $ + 22
	movwf {PP4}
	movfw {PP0}
	movwf {FSR}
	btfsc {PP0H},0
	bsf {STATUS},7
	clrf {PP0H}
	clrf {PP0}
	btfsc {PP4},7
	goto $ + 9
	movfw {INDF}
	movwf {PP0}
	btfss {PP4},1
	goto $ + 9
	incf {FSR},f
	movfw {INDF}
	movwf {PP0H}
	goto $ + 5
	call c@bt
	andwf {INDF},w
	skpz
	incf {PP0},f
	goto i@nt)";

void WriteLookupFetch(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedConvBit);
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kLookupFetch);
}

// PP8:PP8H is a program-memory address: the jump lands on a Retlw, which returns its byte in W to
// read@dat's caller.
constexpr std::string_view kReadAt = R"(read@dat movfw {PP8H}
	movwf {PCLATH}
	movfw {PP8}
	movwf {PCL})";

void WriteReadAt(LibraryFile14& f) { WriteCode(f, kReadAt); }

constexpr RoutineBlock kLookupFetchBlocks[] = {
    {"l@kl", &LibraryRequests::NeedLookupl, WriteLookupFetch},
    {"read@dat", &LibraryRequests::NeedReadit, WriteReadAt},
};

} // namespace

std::span<const RoutineBlock> LookupFetchBlocks() { return kLookupFetchBlocks; }

} // namespace lib14
