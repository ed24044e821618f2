// Bits by run-time index, as written: the loops close with relative jumps whose distance must land on
// the first rotation, so the sequence itself is the point here (the values are run in gpsim by
// Bit_index_sim_test).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "LineFixture.h"
#include "commands/Bit_index.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "symbols/SymbolState.h"

using namespace kxtest;
using Lines = std::vector<std::string>;

namespace {

// Pass 4 with the work bytes already placed in bank 0 (the access RAM on the 16-bit core), so the
// sequences carry no bank selection.
void Prepare(Compiler& c, int core, uint32_t pages) {
    PrepareCompiler(c, 4, core);
    c.device.CodePageCount = pages;
    // Nine consecutive bytes follow from here: 0x08 to 0x10 on the 12-bit core, 0x20 to 0x28 on
    // the others. GEN comes first and VHHH last, so another name in either loop moves everything
    // after it.
    uint32_t address = core == 12 ? 0x08 : 0x20;
    if (core == 18) {
        // The rows at 0x20 to 0x28 lie below this limit, which is why the 16-bit sequences hold no
        // Movlb.
        c.device.AccessBankEnd = 0x7F;
        AddRow(c, "STATUS", 0, 0xFD8, 1);
        AddRow(c, "WREG", 0, 0xFE8, 1);
    } else {
        AddRow(c, "STATUS", 0, 0x03, 1);
    }
    for (const char* name : {"GEN", "PP0", "PP0H", "PP0HH", "PP0HHH"}) AddRow(c, name, 0, address++, 3);
    for (const char* name : {"V", "VH", "VHH", "VHHH"}) AddRow(c, name, 0, address++);
}

// One generator call and the complete text it must write; pages matters because it decides, on the
// 12- and 14-bit cores, whether a loop closes by distance or by label.
struct SequenceCase {
    const char* name;
    int core;
    uint32_t pages;
    std::function<void(Compiler&)> write;
    Lines expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure instead
// of the raw bytes of the struct.
void PrintTo(const SequenceCase& t, std::ostream* os) { *os << t.name; }

class BitIndexSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(BitIndexSequence, AsWritten) {
    const SequenceCase& t = GetParam();
    Compiler c;
    Prepare(c, t.core, t.pages);
    t.write(c);
    // The whole list is compared, so an extra line, a changed order or a missing leading tab fails
    // the case.
    EXPECT_EQ(c.out.asmlist, t.expected);
}

// GEN holds the index and Incf makes it the number of passes. Setc stands outside the loop, so a
// single 1 enters PP0 and later passes only shift it: index 3 gives four passes and PP0 = 0x08.
// Clrc keeps a bit that leaves the top from coming back in. The jump counts words back from the
// Goto: Decfsz, Clrc, Rlf makes 3. It must stay defined above kSequences, whose initializer reads
// it.
const Lines kByteMask14 = {"\tClrf PP0", "\tIncf GEN,F", "\tSetc", "\tRlf PP0,F", "\tClrc", "\tDecfsz GEN,F", "\tGoto $ - 3"};

// The first list is taken by value, so the shared mask lines stay unchanged.
Lines Join(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Distances grow with each byte rotated: 3, 4 and 6 words for one, two and four bytes. The 16-bit
// core counts bytes, two to an instruction, hence 6, 8 and 12, and keeps its pass count in WREG.
// Reads rotate right from the top byte down, so bit n reaches carry on pass n + 1; Decfsz and
// Movlw leave carry alone until Btfss tests it. With TypeConstant no Incf is written, so the
// counter must already hold index + 1. Clears complement the mask in W, leaving the PP0 bytes as
// built.
const SequenceCase kSequences[] = {
    {"SetByteOnePage14", 14, 1, [](Compiler& c) { SetBitByIndexByte(c, "V"); },
     Join(kByteMask14, {"\tMovfw PP0", "\tIorwf V,F"})},
    {"ClearWordHighByteFirst14", 14, 1, [](Compiler& c) { ClearBitByIndexWord(c, "V"); },
     {"\tClrf PP0", "\tClrf PP0H", "\tIncf GEN,F", "\tSetc", "\tRlf PP0,F", "\tRlf PP0H,F", "\tClrc", "\tDecfsz GEN,F", "\tGoto $ - 4",
      "\tMovfw PP0H", "\tXorlw 255", "\tAndwf VH,F", "\tMovfw PP0", "\tXorlw 255", "\tAndwf V,F"}},
    {"SetDwordTopByteFirst14", 14, 1, [](Compiler& c) { SetBitByIndexDword(c, "V"); },
     {"\tClrf PP0", "\tClrf PP0H", "\tClrf PP0HH", "\tClrf PP0HHH", "\tIncf GEN,F", "\tSetc", "\tRlf PP0,F", "\tRlf PP0H,F",
      "\tRlf PP0HH,F", "\tRlf PP0HHH,F", "\tClrc", "\tDecfsz GEN,F", "\tGoto $ - 6", "\tMovfw PP0HHH", "\tIorwf VHHH,F", "\tMovfw PP0HH",
      "\tIorwf VHH,F", "\tMovfw PP0H", "\tIorwf VH,F", "\tMovfw PP0", "\tIorwf V,F"}},
    {"SetByte16NoLabelWithPages", 18, 4, [](Compiler& c) { SetBitByIndexByte(c, "V"); },
     {"\tClrf PP0", "\tIncf WREG,F", "\tSetc", "\tRlcf PP0,F", "\tClrc", "\tDecfsz WREG,F", "\tBra $ - 6", "\tMovf PP0,W", "\tIorwf V,F"}},
    {"MaskWord16", 18, 1, [](Compiler& c) { GenBitMaskWord(c); },
     {"\tClrf PP0", "\tClrf PP0H", "\tIncf WREG,F", "\tSetc", "\tRlcf PP0,F", "\tRlcf PP0H,F", "\tClrc", "\tDecfsz WREG,F", "\tBra $ - 8"}},
    {"MaskDword16", 18, 1, [](Compiler& c) { GenBitMaskDword(c); },
     {"\tClrf PP0", "\tClrf PP0H", "\tClrf PP0HH", "\tClrf PP0HHH", "\tIncf WREG,F", "\tSetc", "\tRlcf PP0,F", "\tRlcf PP0H,F",
      "\tRlcf PP0HH,F", "\tRlcf PP0HHH,F", "\tClrc", "\tDecfsz WREG,F", "\tBra $ - 12"}},
    {"ReadByteVariableIndex14", 14, 1, [](Compiler& c) { GetBitByIndexByte(c, TypeByte); },
     {"\tIncf GEN,F", "\tRrf PP0,F", "\tBcf PP0,7", "\tDecfsz GEN,F", "\tGoto $ - 3", "\tMovlw 1", "\tBtfss STATUS,0", "\tClrw"}},
    {"ReadByteConstantIndex14", 14, 1, [](Compiler& c) { GetBitByIndexByte(c, TypeConstant); },
     {"\tRrf PP0,F", "\tBcf PP0,7", "\tDecfsz GEN,F", "\tGoto $ - 3", "\tMovlw 1", "\tBtfss STATUS,0", "\tClrw"}},
    {"ReadWordTopByteFirst14", 14, 1, [](Compiler& c) { GetBitByIndexWord(c, TypeConstant); },
     {"\tRrf PP0H,F", "\tRrf PP0,F", "\tBcf PP0H,7", "\tDecfsz GEN,F", "\tGoto $ - 4", "\tMovlw 1", "\tBtfss STATUS,0", "\tClrw"}},
    {"ReadDword16", 18, 1, [](Compiler& c) { GetBitByIndexDword(c, TypeWord); },
     {"\tIncf WREG,F", "\tRrcf PP0HHH,F", "\tRrcf PP0HH,F", "\tRrcf PP0H,F", "\tRrcf PP0,F", "\tBcf PP0HHH,7", "\tDecfsz WREG,F", "\tBra $ - 12",
      "\tMovlw 1", "\tBtfss STATUS,0", "\tClrw"}},
    {"ReadByteConstant16", 18, 1, [](Compiler& c) { GetBitByIndexByte(c, TypeConstant); },
     {"\tRrcf PP0,F", "\tBcf PP0,7", "\tDecfsz WREG,F", "\tBra $ - 6", "\tMovlw 1", "\tBtfss STATUS,0", "\tClrw"}},
    {"SetByteOnePage12", 12, 1, [](Compiler& c) { SetBitByIndexByte(c, "V"); },
     {"\tClrf PP0", "\tIncf GEN,F", "\tBsf STATUS,0", "\tRlf PP0,F", "\tBcf STATUS,0", "\tDecfsz GEN,F", "\tGoto $ - 3", "\tMovfw PP0", "\tIorwf V,F"}},
};

INSTANTIATE_TEST_SUITE_P(Widths, BitIndexSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

// With several code pages a relative jump could land in the wrong page: the loop gets a label of its
// own, written before the first rotation, and closes through the page-aware jump.
TEST(BitIndexLabels, SeveralPagesLabelTheLoopAndNumberConsecutively) {
    Compiler c;
    Prepare(c, 14, 2);
    // Starting away from the default shows that the label number comes from the counter: the set
    // takes 7, the clear takes 8, and 9 is left for the next user.
    c.counters.ExprLabelCounter = 7;
    SetBitByIndexByte(c, "V");
    ClearBitByIndexByte(c, "V");
    Compiler reference;
    Prepare(reference, 14, 2);
    // The closing jump is taken from the emitter itself on a second compiler in the same state, so
    // this test checks where the label stands and not how a paged jump is spelled.
    EmitDecfJumpIfNotZero(reference, "GEN", "P@LB7", kToF);
    const Lines firstClose = reference.out.asmlist;
    Lines expected = {"\tClrf PP0", "\tIncf GEN,F", "\tSetc", "P@LB7", "\tRlf PP0,F", "\tClrc"};
    expected.insert(expected.end(), firstClose.begin(), firstClose.end());
    // Only the first loop is compared line by line; the store into V and the second loop follow
    // it.
    const Lines head(c.out.asmlist.begin(), c.out.asmlist.begin() + static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(head, expected);
    EXPECT_NE(std::find(c.out.asmlist.begin(), c.out.asmlist.end(), "P@LB8"), c.out.asmlist.end());
    EXPECT_EQ(c.counters.ExprLabelCounter, 9u);
    EXPECT_EQ(std::find(c.out.asmlist.begin(), c.out.asmlist.end(), "\tGoto $ - 3"), c.out.asmlist.end());
}

TEST(BitIndexLabels, ReadLoopsTakeTheirOwnStem) {
    Compiler c;
    Prepare(c, 12, 2);
    GetBitByIndexWord(c, TypeByte);
    // Stops the test before the three indexed reads below if too little was written.
    ASSERT_GE(c.out.asmlist.size(), 3u);
    EXPECT_EQ(c.out.asmlist[0], "\tIncf GEN,F");
    // The stem differs from the P@LB of the mask loops, while the number comes from the same
    // counter. The label follows Incf; a jump back to before it would undo each decrement and the
    // loop would not end.
    EXPECT_EQ(c.out.asmlist[1], "GB@LB1");
    EXPECT_EQ(c.out.asmlist[2], "\tRrf PP0H,F");
    EXPECT_EQ(c.counters.ExprLabelCounter, 2u);
}

TEST(BitIndexLabels, TheSixteenBitCoreNeverTakesALabel) {
    Compiler c;
    Prepare(c, 18, 4);
    SetBitByIndexWord(c, "V");
    GetBitByIndexWord(c, TypeByte);
    // Both loops, one building a mask and one reading, leave the counter at its starting 1 even
    // with four pages, because Bra is relative.
    EXPECT_EQ(c.counters.ExprLabelCounter, 1u);
}

// The mask builders declare what they address, in a fixed order, on every core.
TEST(BitIndexDeclarations, MaskBytesFollowTheCounter) {
    for (const int core : {12, 14, 18}) {
        Compiler c;
        PrepareCompiler(c, 3, core);
        c.device.CodePageCount = 1;
        // Rows that the preparation may have added are left out of the comparison.
        const size_t before = c.symbols.rows.size();
        GenBitMaskDword(c);
        // The byte mask needs GEN and PP0, which the dword mask has already declared, so no second
        // row may appear. GEN is expected on the 16-bit core too, although its loops count in
        // WREG.
        GenBitMaskByte(c);
        std::vector<std::string> declared;
        for (size_t k = before; k < c.symbols.rows.size(); ++k) declared.push_back(c.symbols.rows[k].Name);
        EXPECT_EQ(declared, (std::vector<std::string>{"GEN", "PP0", "PP0H", "PP0HH", "PP0HHH"})) << "core " << core;
    }
}

} // namespace
