// The comparison routines of the library as the 14-bit writer places them: which entries a request
// brings, their order, their size and their requests. What they compute is shown by the comparison
// programs run in gpsim (tests/sim/Compare_sim_test.cpp).
#include <gtest/gtest.h>

#include "Library14Fixture.h"
#include "library/Library_compare.h"
#include "symbols/Operands.h"

using namespace kxtest;

namespace {

using LR = LibraryRequests;

// The lines of one relation's three entries, the relation mask written by the word entry.
struct RelationCase {
    // Pointer to the request flag of the byte entry, so that one loop can raise the flag of
    // whichever relation it is testing through need.*k.bytes.
    bool LR::*bytes;
    const char* stem;
    const char* mask; // 1 greater, 2 equal, 4 less, as the outcomes it holds for
};

// The masks are sums of the outcome bits: ge holds for greater or equal, 1 + 2 = 3, and le for
// less or equal, 4 + 2 = 6.
const RelationCase kRelations[] = {
    {&LR::NeedTEb, "e", "2"}, {&LR::NeedTGeb, "ge", "3"}, {&LR::NeedTGtb, "gt", "1"},
    {&LR::NeedTLeb, "le", "6"}, {&LR::NeedTLtb, "lt", "4"},
};

// Must run before At is used on these names, since At looks up the addresses of declared
// variables.
void DeclareCompareWork(Library14Fixture& f) { f.Declare({"PP0", "PP0H", "PP1", "PP1H", "GPR"}); }

// Gives the address as decimal text, the form in which operands stand in the written lines.
std::string At(Library14Fixture& f, const char* name) { return std::to_string(GetVariableAddress(f.c, name)); }

TEST(LibraryCompare, AByteEntryBringsTheWordEntriesTheSharedTestAndTheCommonExit) {
    // A new fixture for each relation keeps the requests and lines of one case out of the size
    // count of the next.
    for (const RelationCase& k : kRelations) {
        Library14Fixture f;
        DeclareCompareWork(f);
        f.c.need.*k.bytes = true;
        // Reset word, the three entries (1 + 1 + 3), t@st (16) and i@nt (5).
        EXPECT_EQ(f.Write(), 1u + 5u + 16u + 5u) << k.stem << "\n" << f.Text();
        const std::string stem = std::string("t@") + k.stem;
        // The entries fall through into each other: the byte entry clears PP0H, the word entry
        // clears PP1H, and the last stores W in PP1 and loads the mask. This works only while the
        // lines stand directly after one another, so the loop below compares them by consecutive
        // index.
        const std::vector<std::string> expected = {stem + "b clrf " + At(f, "PP0H"), stem + "w clrf " + At(f, "PP1H"),
                                                   stem + " movwf " + At(f, "PP1"), std::string("\tmovlw ") + k.mask, "\tgoto t@st",
                                                   "t@st movwf " + At(f, "GPR")};
        const size_t first = f.IndexOf(expected.front());
        ASSERT_LT(first, f.lines.size()) << f.Text();
        for (size_t k2 = 0; k2 < expected.size(); ++k2) EXPECT_EQ(f.lines[first + k2], expected[k2]) << stem;
        // The test never sets this flag itself; writing the shared test raises it, because t@st
        // leaves through i@nt.
        EXPECT_TRUE(f.c.need.NeedFin);
        EXPECT_LT(f.IndexOf("t@st movwf " + At(f, "GPR")), f.IndexOf("i@nt bcf 3,7"));
        EXPECT_EQ(f.c.msg.ErrorCount, 0u);
    }
}

TEST(LibraryCompare, MaxAndMinBringOnlyTheWordEntryTheyCall) {
    struct Case {
        bool LR::*flag;
        const char* wanted;
        const char* unwanted[2];
    };
    const Case cases[] = {{&LR::NeedMax, "t@lt movwf", {"t@ltb", "t@ltw"}}, {&LR::NeedMin, "t@gt movwf", {"t@gtb", "t@gtw"}}};
    for (const Case& k : cases) {
        Library14Fixture f;
        DeclareCompareWork(f);
        f.c.need.*k.flag = true;
        f.Write();
        const std::string text = f.Text();
        EXPECT_NE(text.find(k.wanted), std::string::npos) << text;
        EXPECT_NE(text.find("t@st movwf"), std::string::npos);
        for (const char* label : k.unwanted) EXPECT_EQ(text.find(label), std::string::npos) << label;
    }
}

TEST(LibraryCompare, EntriesStandInTheirFixedOrderBeforeTheOtherRoutines) {
    Library14Fixture f;
    DeclareCompareWork(f);
    f.DeclareArithmeticWork();
    f.c.need.NeedTLtb = true;
    f.c.need.NeedTEw = true;
    f.c.need.NeedTGe = true;
    f.c.need.NeedDelayms = true;
    f.Write();
    // The blank after each label makes the match exact: without it "t@e " would also be found at
    // t@ew.
    const char* order[] = {"t@ew ", "t@e ", "t@ge ", "t@ltb ", "t@ltw ", "t@lt ", "t@st ", "dl@ms ", "i@nt "};
    size_t previous = 0;
    for (const char* label : order) {
        // The line count stands for "not found", which the assertion after the search turns into a
        // failure.
        size_t at = f.lines.size();
        for (size_t k = 0; k < f.lines.size(); ++k)
            if (f.lines[k].rfind(label, 0) == 0) {
                at = k;
                break;
            }
        ASSERT_LT(at, f.lines.size()) << label << "\n" << f.Text();
        EXPECT_GT(at, previous) << label;
        previous = at;
    }
    // A request for the w entry brings t@ew and t@e but not the byte entry above them; a request
    // for t@ge alone brings neither of its two forerunners.
    EXPECT_FALSE(f.Has("t@eb clrf " + At(f, "PP0H")));
    EXPECT_EQ(f.Text().find("t@geb"), std::string::npos);
}

TEST(LibraryCompare, TheSharedTestSubtractsTheHighBytesFirst) {
    Library14Fixture f;
    DeclareCompareWork(f);
    f.c.need.NeedTSt = true;
    f.Write();
    // The mask arrives in W and is saved in GPR. If the high bytes differ, goto $ + 3 jumps over
    // the low-byte subtraction to movlw 4, so the flags of the high bytes decide. movlw leaves the
    // flags alone, so the skips can pick 4, 1 or 2 in turn. With PP0 = 0x0105 and PP1 = 0x0203 the
    // high subtraction borrows and 4 stays: mask 6 gives 4 and so the result 1, mask 3 gives 0.
    const std::vector<std::string> expected = {
        "t@st movwf " + At(f, "GPR"), "\tmovfw " + At(f, "PP1H"), "\tsubwf " + At(f, "PP0H") + ",w", "\tskpz", "\tgoto $ + 3",
        "\tmovfw " + At(f, "PP1"),   "\tsubwf " + At(f, "PP0") + ",w",   "\tmovlw 4", "\tskpnc", "\tmovlw 1", "\tskpnz", "\tmovlw 2",
        "\tandwf " + At(f, "GPR") + ",w", "\tskpz", "\tmovlw 1", "\tgoto i@nt"};
    EXPECT_EQ(f.LinesFrom(expected.front(), expected.size()), expected) << f.Text();
}

TEST(LibraryCompare, NoRoutineIsWrittenWithoutARequest) {
    Library14Fixture f;
    DeclareCompareWork(f);
    f.Write();
    for (const std::string& line : f.lines) EXPECT_NE(line.rfind("t@", 0), 0u) << line;
    EXPECT_FALSE(f.c.need.NeedTSt);
}

} // namespace
