#include "library/Library_compare.h"

#include "Compiler.h"

namespace libcompare {

namespace {

using libtext::Hole;
using libtext::RequestFlag;
using libtext::WriteCode;

struct CompareRelation {
    std::string_view stem; // the label after "t@"
    std::string_view mask; // the outcomes it holds for: 1 greater, 2 equal, 4 less
    RequestFlag wordByte, words;
};

constexpr CompareRelation kRelations[kCompareRelations] = {
    {"e", "2", &LibraryRequests::NeedTEw, &LibraryRequests::NeedTE},
    {"ge", "3", &LibraryRequests::NeedTGew, &LibraryRequests::NeedTGe},
    {"gt", "1", &LibraryRequests::NeedTGtw, &LibraryRequests::NeedTGt},
    {"le", "6", &LibraryRequests::NeedTLew, &LibraryRequests::NeedTLe},
    {"lt", "4", &LibraryRequests::NeedTLtw, &LibraryRequests::NeedTLt},
};

// The byte entry makes the left byte a word, the word-byte entry the right one; both fall into the
// next entry.
constexpr std::string_view kBytesEntry = "t@{stem}b clrf {PP0H}";
constexpr std::string_view kWordByteEntry = "t@{stem}w clrf {PP1H}";
constexpr std::string_view kWordsEntry = R"(t@{stem} movwf {PP1}
	movlw {mask}
	{jump} t@st)";

// Subtracts the high bytes, and the low bytes when those are equal; W becomes the outcome (4 less,
// 1 greater without borrow, 2 equal; Movlw leaves the flags alone), then the mask decides: the zero
// flag set means false.
constexpr std::string_view kTest = R"(t@st movwf {maskreg}
	movfw {PP1H}
	subwf {PP0H},w
	skpz
	goto $ + 3
	movfw {PP1}
	subwf {PP0},w
	movlw 4
	skpnc
	movlw 1
	skpnz
	movlw 2
	andwf {maskreg},w
	skpz
	movlw 1
	goto i@nt)";

// Branches are shorter on the 16-bit core, where Goto takes two words; the common exit stands after
// every other routine block, too far for a branch.
constexpr std::string_view kTest16 = R"(t@st movwf {GPR}
	movfw {PP1H}
	subwf {PP0H},w
	bnz $ + 6
	movfw {PP1}
	subwf {PP0},w
	movlw 4
	skpnc
	movlw 1
	skpnz
	movlw 2
	andwf {GPR},w
	skpz
	movlw 1
	goto i@nt)";

bool Core12(const libtext::LibraryText& f) { return f.c.device.CoreBits == 12; }
bool Core16(const libtext::LibraryText& f) { return f.core == 16; }

} // namespace

void WriteCompareEntry(libtext::LibraryText& f, int relation, CompareEntry entry) {
    const CompareRelation& r = kRelations[relation];
    const Hole stem{"stem", std::string(r.stem)};
    switch (entry) {
    case CompareEntry::Bytes:
        WriteCode(f, kBytesEntry, {stem});
        return libtext::Request(f, r.wordByte);
    case CompareEntry::WordByte:
        WriteCode(f, kWordByteEntry, {stem});
        return libtext::Request(f, r.words);
    case CompareEntry::Words:
        WriteCode(f, kWordsEntry, {stem, {"mask", std::string(r.mask)}, {"jump", Core16(f) ? "bra" : "goto"}});
        return libtext::Request(f, &LibraryRequests::NeedTSt);
    }
}

void WriteCompareTest(libtext::LibraryText& f) {
    if (Core16(f))
        WriteCode(f, kTest16);
    else
        WriteCode(f, kTest, {{"maskreg", libtext::AddressText(f, Core12(f) ? "PP4" : "GPR")}});
    libtext::Request(f, &LibraryRequests::NeedFin);
}

// The byte entries fall into the word entries and those into mi@n and ma@x: their requests are made
// here too, so that a request from one of them never names a block behind it.
void RequestMinMaxTests(Compiler& c) {
    LibraryRequests& n = c.need;
    n.NeedMinW = n.NeedMinW || n.NeedMinB;
    n.NeedMin = n.NeedMin || n.NeedMinW;
    n.NeedMaxW = n.NeedMaxW || n.NeedMaxB;
    n.NeedMax = n.NeedMax || n.NeedMaxW;
    if (n.NeedMin) n.NeedTGt = true;
    if (n.NeedMax) n.NeedTLt = true;
}

} // namespace libcompare
