// What the unary generators do beyond the values the simulator tests check: the FLOAT forms that
// need the floating-point package, and the refusal of a FLOAT complement.
#include <gtest/gtest.h>

#include <algorithm>

#include "LineFixture.h"
#include "expr/Unary_operators.h"

using namespace kxtest;

namespace {

// Fixture for calling the unary generators directly on a prepared compiler. FV is a four-byte
// FLOAT at 0x20 to 0x23, so the BYTE BV starts right behind it at 0x24.
class UnaryGenerators : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareCompiler(c, 4, 14);
        AddRow(c, "FV", TypeFloat, 0x20);
        AddRow(c, "BV", TypeByte, 0x24);
        SetLine(c, "BV = -FV");
    }
    // Looks for one whole line, so the tab, the spelling and the capitals must match exactly.
    bool Wrote(const std::string& line) const {
        return std::find(c.out.asmlist.begin(), c.out.asmlist.end(), line) != c.out.asmlist.end();
    }
    Compiler c;
};

TEST_F(UnaryGenerators, AFloatNegatedIntoAnIntegerIsConvertedByTheLibrary) {
    GenerateUnary(c, '-', {'F', "FV", 0}, {'B', "BV", 0});
    EXPECT_TRUE(c.need.NeedFloatToDword);
    EXPECT_TRUE(Wrote("\tCall INT@3232"));
    EXPECT_TRUE(Wrote("\tXorwf TVQ_AARGH,F")) << "the sign is inverted in the accumulator, not in the variable";
    EXPECT_FALSE(Wrote("\tXorwf FVH,F"));
}

// The operand's bytes must stay as they were, because negating FV for BV must not change FV
// itself.
TEST_F(UnaryGenerators, AFloatIsNotComplemented) {
    c.PassNumber = 3;
    GenerateUnary(c, '~', {'F', "FV", 0}, {'B', "BV", 0});
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Cannot Compliment a floating point variable"});
    // The refusal must also leave no half-written code behind.
    EXPECT_TRUE(c.out.asmlist.empty());
}

// The fixture adds only FV and BV, so the PP4 row has to come from the generators, which keep W
// there while they work.
TEST_F(UnaryGenerators, WOnTheTwelveBitCoreGoesThroughPP4) {
    c.device.CoreBits = 12;
    c.symbols.NextRamAddress = 0x10;
    GenNegateW(c);
    GenComplementW(c);
    EXPECT_TRUE(std::any_of(c.symbols.rows.begin(), c.symbols.rows.end(), [](const SymbolRow& row) { return row.Name == "PP4"; }));
    EXPECT_FALSE(Wrote("\tSublw 255")) << "the 12-bit core has no Sublw";
}

} // namespace
