// Names of the bytes of multi-byte values, constants split into bytes, and the local labels.
#include <gtest/gtest.h>

#include "LineFixture.h"
#include "emit/Name_helpers.h"
#include "symbols/System_variables.h"

using namespace kxtest;

namespace {

TEST(NameHelpers, HighByteNames) {
    EXPECT_EQ(MakeHighName1("W"), "WH");
    EXPECT_EQ(MakeHighName2("X"), "XH");
    const UpperByteNames d = SplitDwordNames("D1");
    EXPECT_EQ(d.H, "D1H");
    EXPECT_EQ(d.HH, "D1HH");
    EXPECT_EQ(d.HHH, "D1HHH");
    // A name of the longest length a symbol may have keeps all of its suffix.
    const std::string longName(34, 'N');
    EXPECT_EQ(SplitDwordNames2(longName).HHH, longName + "HHH");
}

// high is everything above the low byte and is not cut to 8 bits: 70000 is 273 * 256 + 112, so
// high is 273.
struct SplitCase {
    const char* text;
    uint32_t high;
    uint32_t low;
    const char* highText;
};

// Negative texts are split as 32-bit two's complement. -6 is 4294967290, which leaves 250 in the
// low byte and 16777215 above it. A leading space is accepted.
TEST(NameHelpers, SplitConstant) {
    for (const SplitCase& t : {SplitCase{"255", 0, 255, "0"}, SplitCase{"256", 1, 0, "1"}, SplitCase{"65535", 255, 255, "255"},
                               SplitCase{"1000", 3, 232, "3"}, SplitCase{"70000", 273, 112, "273"},
                               SplitCase{"-6", 16777215, 250, "16777215"}, SplitCase{" -1", 16777215, 255, "16777215"}}) {
        const ConstantBytes bytes = SplitConstant(t.text);
        EXPECT_EQ(bytes.high, t.high) << t.text;
        EXPECT_EQ(bytes.low, t.low) << t.text;
        EXPECT_EQ(bytes.highText, t.highText) << t.text;
        EXPECT_EQ(bytes.lowText, std::to_string(t.low)) << t.text;
    }
}

// -5 wraps to 4294967296 - 5 = 4294967291, large unsigned texts keep their value, and a fraction
// is dropped.
TEST(NameHelpers, ConstantTextsAreRead32BitsWide) {
    EXPECT_EQ(ConstantValue("-5"), 4294967291u);
    EXPECT_EQ(ConstantValue("4294967290"), 4294967290u);
    EXPECT_EQ(ConstantValue("1.5"), 1u);
}

// The result has six slots, and those not asked for hold the bare prefix without using a number.
// From 5, two labels take 5 and 6. Asking for nine then fills just the six slots with 7 to 12, and
// the counter stops at 13.
TEST(NameHelpers, ExpressionLabelsTakeSuccessiveNumbers) {
    Compiler c;
    c.counters.ExprLabelCounter = 5;
    const ExprLabels two = MakeExprLabels(c, 2);
    EXPECT_EQ(two, (ExprLabels{"E@LB5", "E@LB6", "E@LB", "E@LB", "E@LB", "E@LB"}));
    EXPECT_EQ(c.counters.ExprLabelCounter, 7u);
    EXPECT_EQ(MakeExprLabels(c, 0), (ExprLabels{"E@LB", "E@LB", "E@LB", "E@LB", "E@LB", "E@LB"}));
    EXPECT_EQ(MakeExprLabels(c, 9)[5], "E@LB12");
    EXPECT_EQ(c.counters.ExprLabelCounter, 13u);
}

// The WORD's two names are already among the DWORD's four, so declaring it second must add no
// duplicate rows.
TEST(NameHelpers, WorkBytesOfPP2) {
    Compiler c;
    PrepareCompiler(c);
    DeclareWorkPP2Dword(c);
    DeclareWorkPP2Word(c);
    std::vector<std::string> names;
    for (const auto& row : c.symbols.rows) names.push_back(row.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"PP2", "PP2H", "PP2HH", "PP2HHH"}));
}

} // namespace
