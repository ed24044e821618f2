// The operand pre-scan: operand counts, the flags it leaves, where it stops, and the cursor it keeps.
#include <gtest/gtest.h>

#include <ostream>

#include "LineFixture.h"
#include "expr/Expression_scanner.h"
#include "expr/Variable_counter.h"

using namespace kxtest;

namespace {

class PreScan : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareCompiler(c, 3, 18);
        // One-letter names are stored with the short-name rule's "_".
        AddRow(c, "_A", TypeByte, 0x20);
        AddRow(c, "_B", TypeByte, 0x21);
        AddRow(c, "_X", TypeWord, 0x22);
        AddRow(c, "_Y", TypeWord, 0x24);
        AddRow(c, "D1", TypeDword, 0x26);
        AddRow(c, "F1", TypeFloat, 0x2A);
        AddRow(c, "FLAG", TypeBit, 0x2E, KindAlias, 3, "FLAGS");
        AddRow(c, "AR", TypeByteArray, 0x30, KindByteArrayHead, 10);
        AddRow(c, "KONST", TypeConstant, 7, KindConstant, 0, "7");
        AddRow(c, "FK", TypeFloatConstant, 0, KindConstant, 0, "2.5");
        c.labels.names = {"START"};
    }
    Compiler c;
};

struct CountCase {
    const char* text;
    uint32_t count;
    bool dword = false;
    bool floating = false;
    bool integerConstant = false;
    bool floatConstant = false;
    bool label = false;
    int endOffset = -1; // where the expression ended, from the start of the line; -1: the line's end
};
void PrintTo(const CountCase& t, std::ostream* os) { *os << t.text; }

class PreScanCounts : public PreScan, public ::testing::WithParamInterface<CountCase> {};

TEST_P(PreScanCounts, CountsFlagsAndEnd) {
    const CountCase& t = GetParam();
    SetLine(c, t.text);
    EXPECT_EQ(CountOperands(c), t.count);
    const auto& scan = c.expr.scan;
    EXPECT_EQ(scan.ExprHasDword, t.dword);
    EXPECT_EQ(scan.ExprHasFloat, t.floating);
    EXPECT_EQ(scan.ExprIsIntegerConstant, t.integerConstant);
    EXPECT_EQ(scan.ExprIsFloatConstant, t.floatConstant);
    EXPECT_EQ(scan.ExprHasLabel, t.label);
    EXPECT_EQ(scan.OperandCount, t.count);
    const uint32_t end = t.endOffset < 0 ? c.cur.LineLength : static_cast<uint32_t>(t.endOffset);
    EXPECT_EQ(c.expr.ExprScanEnd.at, end);
    EXPECT_EQ(c.expr.ExprScanEnd.after, end + 1);
    EXPECT_EQ(c.cur.LinePos, 0u) << "the cursor goes back to the start";
    EXPECT_TRUE(c.msg.ErrorMemo.empty()) << c.msg.ErrorMemo.front();
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, PreScanCounts,
    ::testing::Values(CountCase{"A", 1}, CountCase{"5", 1, false, false, true}, CountCase{"1.5", 1, false, false, false, true},
                      CountCase{"KONST", 1, false, false, true}, CountCase{"FK + 1", 2, false, false, false, true},
                      CountCase{"(2 + 3) * 4", 3, false, false, true}, CountCase{"-5 + 3", 2, false, false, true},
                      CountCase{"~5 - -3", 2, false, false, true}, CountCase{"A + B * X - Y", 4},
                      CountCase{"((A))", 1}, CountCase{"-(A + B)", 2}, CountCase{"A << 2 >> 1", 3},
                      CountCase{"A MAX B MIN 3", 3}, CountCase{"A DIG 2 REV 1", 3}, CountCase{"A */ B ** 2 // 3 & 1", 5},
                      CountCase{"A ^ B | X", 3}, CountCase{"D1 + 1", 2, true}, CountCase{"F1 * 2", 2, false, true},
                      CountCase{"A + 2.5", 2}, CountCase{"FLAG + A", 2},
                      // A sign after an exponent letter is the literal's own.
                      CountCase{"1E-3", 1, false, false, false, true}, CountCase{"2.5E+2", 1, false, false, false, true},
                      CountCase{"2.5E+2 * 2", 2, false, false, false, true}, CountCase{"A - 1.5E-2", 2},
                      CountCase{"$1E-3", 2, false, false, true}, CountCase{"START + 1", 2, false, false, false, false, true},
                      // An array element counts one; its index is not scanned.
                      CountCase{"AR[A + 1] + X", 2}, CountCase{"AR[D1]", 1},
                      // Where the expression ends.
                      CountCase{"A < B", 1, false, false, false, false, false, 2}, CountCase{"A + B, Y", 2, false, false, false, false, false, 5},
                      CountCase{"A + B : X = 1", 2, false, false, false, false, false, 6},
                      CountCase{"A + B THEN", 2, false, false, false, false, false, 6},
                      // Function calls: alone they count 2, so that callers compile them; one with
                      // an argument counts 1, the argument's scan clearing the call's note.
                      CountCase{"RANDOM", 2}, CountCase{"(RANDOM)", 2}, CountCase{"INKEY + 1", 2}, CountCase{"ABS A", 1},
                      CountCase{"ABS (X + 1)", 1}, CountCase{"ABS(X + 1)", 1}, CountCase{"X * ABS Y + 1", 2},
                      CountCase{"X + VAL(AR, DEC) * 2", 3}, CountCase{"ABS D1", 1, true}, CountCase{"A + ADIN 0", 2},
                      CountCase{"POT PORTB.0, 255 + 1", 1}, CountCase{"TAN F1", 1, false, true}, CountCase{"SHIN 1, 2, 3, 4", 1}));

TEST_F(PreScan, SinIsFloatingPointOnlyWithTheFloatForm) {
    SetLine(c, "SIN A + 1");
    c.set.StampCompatibleTrig.Sin = true;
    CountOperands(c);
    EXPECT_FALSE(c.expr.scan.ExprHasFloat);
    c.set.StampCompatibleTrig.Sin = false;
    CountOperands(c);
    EXPECT_TRUE(c.expr.scan.ExprHasFloat);
    c.set.StampCompatibleTrig.Sqr = false;
    SetLine(c, "SQR A");
    CountOperands(c);
    EXPECT_TRUE(c.expr.scan.ExprHasFloat) << "SQR's floating-point form is counted as the parser computes it";
}

TEST_F(PreScan, TheFloatFormsExistOnlyOnTheSixteenBitCore) {
    c.device.core = Core::Bits14;
    c.set.StampCompatibleTrig.Sin = false;
    SetLine(c, "SIN A");
    CountOperands(c);
    EXPECT_FALSE(c.expr.scan.ExprHasFloat);
}

TEST_F(PreScan, LabelFlagStaysUntilItsReaderClearsIt) {
    SetLine(c, "START + 1");
    CountOperands(c);
    SetLine(c, "A + 1");
    CountOperands(c);
    EXPECT_TRUE(c.expr.scan.ExprHasLabel);
}

TEST_F(PreScan, AnUnknownNameIsNoConstant) {
    SetLine(c, "1 + NOPE");
    EXPECT_EQ(CountOperands(c), 2u);
    EXPECT_FALSE(c.expr.scan.ExprIsIntegerConstant);
    EXPECT_TRUE(c.msg.ErrorMemo.empty()) << "the pre-scan reports no unknown name";
}

TEST_F(PreScan, SyntaxFaultIsReportedAndTheCursorKept) {
    SetLine(c, "A MAZ 3");
    CountOperands(c);
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Syntax error"});
    EXPECT_EQ(c.cur.LinePos, 0u);
}

TEST_F(PreScan, LongExpressionsAreCountedWithoutLimit) {
    std::string text = "A";
    for (int k = 0; k < 60; ++k) text += " + 1";
    SetLine(c, text);
    EXPECT_EQ(CountOperands(c), 61u);
    EXPECT_FALSE(c.expr.scan.ExprIsIntegerConstant);
}

TEST_F(PreScan, ArgumentCountOfAnEmbeddedExpression) {
    SetLine(c, "A + B * 2, 7");
    NextChar(c);
    EXPECT_EQ(CountArgumentOperands(c), 3u);
    EXPECT_EQ(c.expr.LookChar, ',');
    SetLine(c, "RANDOM, 7");
    NextChar(c);
    EXPECT_EQ(CountArgumentOperands(c), 2u);
}

} // namespace
