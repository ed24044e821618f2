// l@kl: the value of one LOOKUPL or LOOKDOWNL entry that names a variable.
#include <string>

#include "Compiler.h"
#include "library/Library_12/Library_12.h"

namespace lib12 {

namespace {

// W holds the entry's kind, PP0 the variable's address in FSR form (or PP0:PP0H the constant). Kind
// 0 returns the constant as it is; bit 7 set tests the bit numbered by bits 0-2 (0 or 1), bit 1 set
// reads a word, otherwise a byte. The address and mask are kept in PP3 and PP3H, since LOOKDOWNL
// keeps its search value in PP1 across the calls. On a device with RAM banks every indirect read is
// followed by the line {F}, clrf FSR: the bank bits of FSR also select the bank of direct accesses.
constexpr std::string_view kLookupFetch = R"(l@kl iorlw 0
	btfsc {STATUS},2
	goto i@nt
	movwf {PP4}
	movfw {PP0}
	movwf {PP3}
	clrf {PP0}
	clrf {PP0H}
	btfsc {PP4},7
	goto $ + {skip}
	movwf {FSR}
	movfw {INDF}{F}
	movwf {PP0}
	btfss {PP4},1
	goto i@nt
	incf {PP3},w
	movwf {FSR}
	movfw {INDF}{F}
	movwf {PP0H}
	goto i@nt
	call c@bt
	movwf {PP3H}
	movfw {PP3}
	movwf {FSR}
	movfw {INDF}{F}
	andwf {PP3H},w
	btfss {STATUS},2
	incf {PP0},f
	goto i@nt)";

// The template with the bank-clearing line written in or left out at each {F}.
std::string LookupFetchText(bool banked) {
    std::string text(kLookupFetch);
    const std::string clearFsr = banked ? "\n\tclrf {FSR}" : "";
    for (size_t at = text.find("{F}"); at != std::string::npos; at = text.find("{F}", at + clearFsr.size()))
        text.replace(at, 3, clearFsr);
    return text;
}

void WriteLookupFetch(LibraryFile& f) {
    Request(f, &LibraryRequests::NeedConvBit);
    Request(f, &LibraryRequests::NeedFin);
    const bool banked = f.c.device.RamBankCount > 1;
    WriteCode(f, LookupFetchText(banked), {{"skip", banked ? "13" : "11"}});
}

constexpr RoutineBlock kLookupFetchBlocks[] = {
    {"l@kl", &LibraryRequests::NeedLookupl, WriteLookupFetch},
};

} // namespace

std::span<const RoutineBlock> LookupFetchBlocks() { return kLookupFetchBlocks; }

} // namespace lib12
