// Reads of constants kept in program memory: l@kl, the value of one LOOKUPL or LOOKDOWNL entry,
// and c@read, the byte at the table pointer (LREAD).
#include "Compiler.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

// W holds the entry's kind, PP0:PP0H the constant or the variable's address. Kind 0 returns the
// constant as it is; bit 7 set tests the bit numbered by bits 0-2 (0 or 1), bit 1 set reads a word,
// otherwise a byte.
constexpr std::string_view kLookupFetch = R"(l@kl iorlw 0
	skpnz
	goto i@nt
	movwf {PP4}
	movff {PP0},{FSR0L}
	movff {PP0H},{FSR0H}
	clrf {PP0H}
	clrf {PP0}
	btfsc {PP4},7
	bra lk@b
	movfw {POSTINC0}
	movwf {PP0}
	btfss {PP4},1
	goto i@nt
	movfw {INDF0}
	movwf {PP0H}
	goto i@nt
lk@b call c@bt
	andwf {INDF0},w
	skpz
	incf {PP0},f
	goto i@nt)";

void WriteLookupFetch(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedConvBit);
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, kLookupFetch);
}

// TBLPTRH:TBLPTRL is the address in the first 64K (c@read), or TBLPTRU:TBLPTRH:TBLPTRL the whole
// address of a table the assembler may have placed higher (c@rdu): W := its byte, TABLAT := the next
// one, and the pointer moves on by one. EEPGD points the table read at program memory on the
// devices whose EECON1 has the bit.
void WriteReadAt(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, "c@read clrf {TBLPTRU}\nc@rdu");
    if (IsDeclared(f.c, "EECON1")) WriteCode(f, "\tclrf {EECON1}\n\tbsf {EECON1},7");
    WriteCode(f, R"(	tblrd *+
	movfw {TABLAT}
	tblrd *
	goto i@nt)");
}

constexpr RoutineBlock kLookupFetchBlocks[] = {
    {"l@kl", &LibraryRequests::NeedLookupl, WriteLookupFetch},
    {"c@read", &LibraryRequests::NeedCread, WriteReadAt},
};

} // namespace

std::span<const RoutineBlock> LookupFetchBlocks() { return kLookupFetchBlocks; }

} // namespace lib18
