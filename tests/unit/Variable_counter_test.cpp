// The operand pre-scan: operand counts, the flags it leaves, where it stops, and the cursor it keeps.
#include <gtest/gtest.h>

#include <ostream>

#include "LineFixture.h"
#include "expr/Binary_dispatcher.h"
#include "expr/Expression_scanner.h"
#include "expr/Value_functions.h"
#include "expr/Variable_counter.h"

using namespace kxtest;

namespace {

// GoogleTest builds a new fixture object for each test and for each parameter case, so each starts
// with its own Compiler and no flag, token or error carries over from another test. Within one
// test the state does carry over between scans, which some tests below rely on.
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
        // The last argument is the text a constant stands for: the token test expects asmName "7"
        // from KONST, where a variable such as A gives its stored name, "_A".
        AddRow(c, "KONST", TypeConstant, 7, KindConstant, 0, "7");
        AddRow(c, "FK", TypeFloatConstant, 0, KindConstant, 0, "2.5");
        // START is a label only and has no symbol row, so an expression naming it sets
        // ExprHasLabel and no type flag.
        c.labels.names = {"START"};
    }
    Compiler c;
};

// The fields are filled by position, so a case lists values only up to the last one that differs
// from its default. A new flag placed in the middle would shift the meaning of the existing rows.
struct CountCase {
    const char* text;
    uint32_t count;
    bool dword = false;
    bool floating = false;
    bool integerConstant = false;
    bool floatConstant = false;
    bool label = false;
    // The offset is that of the first character outside the expression, blanks skipped. In "A < B"
    // it is 2, the sign itself, and in "A + B THEN" it is 6, the T.
    int endOffset = -1; // where the expression ended, from the start of the line; -1: the line's end
};
// GoogleTest finds this by argument lookup and prints the expression for a failing case; without
// it the struct would be shown as raw bytes.
void PrintTo(const CountCase& t, std::ostream* os) { *os << t.text; }

// WithParamInterface adds the parameter to the existing fixture, so the same symbol rows serve
// both these cases and the plain TEST_F tests.
class PreScanCounts : public PreScan, public ::testing::WithParamInterface<CountCase> {};

TEST_P(PreScanCounts, CountsFlagsAndEnd) {
    const CountCase& t = GetParam();
    // CountOperands is called straight after SetLine, with no NextChar first;
    // CountArgumentOperands, in the tests below, is given a character already read.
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
    // "after" is one past "at" even when the expression fills the line: for "A", at is 1 and after
    // is 2, beyond the line's length.
    EXPECT_EQ(c.expr.ExprScanEnd.after, end + 1);
    EXPECT_EQ(c.cur.LinePos, 0u) << "the cursor goes back to the start";
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(c.msg.ErrorMemo.empty()) << c.msg.ErrorMemo.front();
}

// Precedence plays no part in the count: "A + B * X - Y" is 4. A group holding a variable adds
// each of its operands, so "A + (B - 5)" is 3, while the constant group in "A * B + (2 - 7)" adds
// one, also giving 3. "$1E-3" is two operands because E is a hexadecimal digit there and the minus
// subtracts, unlike in "1E-3".
INSTANTIATE_TEST_SUITE_P(
    Expressions, PreScanCounts,
    ::testing::Values(CountCase{"A", 1}, CountCase{"5", 1, false, false, true}, CountCase{"1.5", 1, false, false, false, true},
                      CountCase{"KONST", 1, false, false, true}, CountCase{"FK + 1", 2, false, false, false, true},
                      // A group of constants alone is one constant, of the value it folds to.
                      CountCase{"(2 + 3) * 4", 2, false, false, true}, CountCase{"A + (0 - 5)", 2}, CountCase{"A + ((1 << 16) - 1)", 2},
                      CountCase{"A * B + (2 - 7)", 3}, CountCase{"A + (B - 5)", 3}, CountCase{"-5 + 3", 2, false, false, true},
                      CountCase{"~5 - -3", 2, false, false, true}, CountCase{"A + B * X - Y", 4},
                      // Parentheses around one operand make an expression: no one-operand reader opens them.
                      CountCase{"((A))", 2}, CountCase{"(5)", 2, false, false, true}, CountCase{"-(A + B)", 2}, CountCase{"A << 2 >> 1", 3},
                      CountCase{"A MAX B MIN 3", 3}, CountCase{"A DIG 2 REV 1", 3}, CountCase{"A */ B ** 2 // 3 & 1", 5},
                      CountCase{"A ^ B | X", 3}, CountCase{"D1 + 1", 2, true}, CountCase{"F1 * 2", 2, false, true},
                      // A floating-point constant among variables is a FLOAT value of the steps.
                      CountCase{"A + 2.5", 2, false, true}, CountCase{"FLAG + A", 2},
                      // A sign after an exponent letter is the literal's own.
                      CountCase{"1E-3", 1, false, false, false, true}, CountCase{"2.5E+2", 1, false, false, false, true},
                      CountCase{"2.5E+2 * 2", 2, false, false, false, true}, CountCase{"A - 1.5E-2", 2, false, true},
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

// What the parser compiles from: one token per operand, operator and parenthesis, each with where it
// stands on the line, the End token holding where the expression ended.
struct TokenRow {
    TokenKind kind;
    uint32_t start;
    // Blanks after a token belong to it, so its end is the start of the next one: in "A + KONST"
    // the operand A runs from 0 to 2.
    uint32_t end;
    // The character standing at end, which is the first one of the next token, or '\0' when the
    // line is used up.
    char look;
    std::string text = "";  // the name as written, or a number's decimal text
    uint8_t op = 0;         // an operator's code
    // Compared for operators only; the default merely fills the place in rows that go on to give a
    // prefix.
    OperatorLevel level = OperatorLevel::Shift;
    // A sign written before the operand lies within the token's range: "-B" starts at the minus,
    // and its text is still "B". A blank means no prefix.
    char prefix = ' ';
};

void ExpectTokens(const std::vector<ExprToken>& tokens, const std::vector<TokenRow>& rows) {
    // A fatal check, since the loop indexes both lists by the number of rows; on a mismatch this
    // function returns before it reads past the shorter one.
    ASSERT_EQ(tokens.size(), rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        const ExprToken& token = tokens[k];
        const TokenRow& row = rows[k];
        SCOPED_TRACE("token " + std::to_string(k));
        EXPECT_EQ(token.kind, row.kind);
        EXPECT_EQ(token.start, row.start);
        EXPECT_EQ(token.end, row.end);
        EXPECT_EQ(token.look, row.look);
        EXPECT_EQ(token.text, row.text);
        EXPECT_EQ(token.prefix, row.prefix);
        EXPECT_FALSE(token.faulted);
        // Tokens of other kinds skip the operator fields, so their rows can leave op and level at
        // the defaults.
        if (row.kind != TokenKind::Operator) continue;
        EXPECT_EQ(token.op, row.op);
        EXPECT_EQ(token.level, row.level);
    }
}

TEST_F(PreScan, TheTokensHoldTheResolvedOperandsAndTheirPlaces) {
    //          0123456789012345678901
    SetLine(c, "A + KONST * (X - 3), 5");
    CountOperands(c);
    const auto& tokens = c.expr.scan.tokens;
    ExpectTokens(tokens, {
                             {TokenKind::Operand, 0, 2, '+', "A"},
                             {TokenKind::Operator, 2, 4, 'K', "", OpAdd, OperatorLevel::Sum},
                             {TokenKind::Operand, 4, 10, '*', "KONST"},
                             {TokenKind::Operator, 10, 12, '(', "", OpMul, OperatorLevel::Term},
                             {TokenKind::Open, 12, 13, 'X'},
                             {TokenKind::Operand, 13, 15, '-', "X"},
                             {TokenKind::Operator, 15, 17, '3', "", OpSub, OperatorLevel::Sum},
                             {TokenKind::Number, 17, 18, ')', "3"},
                             {TokenKind::Close, 18, 19, ','},
                             {TokenKind::End, 19, 19, ','},
                         });
    // The names come resolved: the parser uses these without looking them up again.
    EXPECT_EQ(tokens[0].operand.type, uint32_t{TypeByte});
    // The operand carries the stored name with its underscore, while the token's text keeps the
    // name as written, "A".
    EXPECT_EQ(tokens[0].operand.asmName, "_A");
    EXPECT_EQ(tokens[0].operand.address, 0x20u);
    EXPECT_EQ(tokens[2].operand.type, uint32_t{TypeConstant});
    EXPECT_EQ(tokens[2].operand.asmName, "7");
    EXPECT_EQ(tokens[5].operand.type, uint32_t{TypeWord});
    EXPECT_EQ(tokens[5].operand.asmName, "_X");
    // A literal number gets the same operand type as a named constant, so the two differ by token
    // kind and not by type.
    EXPECT_EQ(tokens[7].operand.type, uint32_t{TypeConstant});
}

// One token covers a whole call or element: "ABS (X) " runs from 5 to 13, and its parentheses and
// X produce no tokens of their own. The minus at 13 follows an operand and is an operator, whereas
// the "~" at 15 begins an operand and becomes its prefix.
TEST_F(PreScan, CallsElementsPrefixesAndLabelsAreTokensOfTheirOwn) {
    //          0123456789012345678901234567890
    SetLine(c, "-B * ABS (X) - ~AR[A] >> START");
    CountOperands(c);
    const auto& tokens = c.expr.scan.tokens;
    ExpectTokens(tokens, {
                             {TokenKind::Operand, 0, 3, '*', "B", 0, OperatorLevel::Shift, '-'},
                             {TokenKind::Operator, 3, 5, 'A', "", OpMul, OperatorLevel::Term},
                             {TokenKind::Function, 5, 13, '-', "ABS"},
                             {TokenKind::Operator, 13, 15, '~', "", OpSub, OperatorLevel::Sum},
                             {TokenKind::ArrayElement, 15, 22, '>', "AR", 0, OperatorLevel::Shift, '~'},
                             {TokenKind::Operator, 22, 25, 'S', "", OpShr, OperatorLevel::Shift},
                             {TokenKind::Label, 25, 30, '\0', "START"},
                             {TokenKind::End, 30, 30, '\0'},
                         });
    // A call's arguments and an element's index are its generator's to read, from where they begin.
    EXPECT_EQ(tokens[2].function, FindValueFunction("ABS"));
    // Offset 9 is the opening parenthesis, past the blank after ABS; for the array element below,
    // offset 18 is the opening bracket.
    EXPECT_EQ(tokens[2].arguments, 9u);
    EXPECT_EQ(tokens[4].arguments, 18u);
    EXPECT_EQ(tokens[4].operand.type, uint32_t{TypeByteArray});
}

// A doubled sign is a shift and continues the expression, as in "A << 2 >> 1"; a single one ends
// it, here at offset 6.
TEST_F(PreScan, ALoneComparisonSignEndsTheTokens) {
    SetLine(c, "A + 1 < B");
    CountOperands(c);
    const ExprToken& end = c.expr.scan.tokens.back();
    EXPECT_EQ(end.kind, TokenKind::End);
    EXPECT_EQ(end.end, 6u);
    EXPECT_EQ(end.look, ',') << "the sign reads as a comma, as it does to the callers";
}

TEST_F(PreScan, ATokenWhoseReadingFailedIsMarked) {
    SetLine(c, "A + (B");
    CountOperands(c);
    const auto& tokens = c.expr.scan.tokens;
    // The checks below index up to token 4, so at least five must exist; how many follow the
    // faulted one is left open.
    ASSERT_GE(tokens.size(), 5u);
    EXPECT_FALSE(tokens[3].faulted) << "B was read";
    EXPECT_EQ(tokens[4].kind, TokenKind::Close);
    EXPECT_TRUE(tokens[4].faulted) << "the missing \")\" was reported";
}

TEST_F(PreScan, AnArgumentScanLeavesTheTokensOfTheExpressionAlone) {
    SetLine(c, "A + B");
    CountOperands(c);
    const size_t count = c.expr.scan.tokens.size();
    SetLine(c, "X * 2, 7");
    // The argument scan starts from the current character, so the first one has to be read before
    // the call.
    NextChar(c);
    CountArgumentOperands(c);
    EXPECT_EQ(c.expr.scan.tokens.size(), count);
    // The size alone would not show an overwrite, because "A + B" and "X * 2" both make four
    // tokens with the End. The third token tells them apart: "B" against "2".
    EXPECT_EQ(c.expr.scan.tokens[2].text, "B");
}

TEST_F(PreScan, SinIsFloatingPointOnlyWithTheFloatForm) {
    SetLine(c, "SIN A + 1");
    c.set.StampCompatibleTrig.Sin = true;
    CountOperands(c);
    EXPECT_FALSE(c.expr.scan.ExprHasFloat);
    c.set.StampCompatibleTrig.Sin = false;
    // The same line is scanned again without SetLine, which works because CountOperands puts the
    // cursor back at the start.
    CountOperands(c);
    EXPECT_TRUE(c.expr.scan.ExprHasFloat);
    c.set.StampCompatibleTrig.Sqr = false;
    SetLine(c, "SQR A");
    CountOperands(c);
    EXPECT_TRUE(c.expr.scan.ExprHasFloat) << "SQR's floating-point form is counted as the parser computes it";
}

// The setting is the one that gives a floating-point SIN in the test above; only the core differs,
// and it alone keeps the flag off.
TEST_F(PreScan, TheFloatFormsExistOnlyOnTheSixteenBitCore) {
    c.device.core = Core::Bits14;
    c.set.StampCompatibleTrig.Sin = false;
    SetLine(c, "SIN A");
    CountOperands(c);
    EXPECT_FALSE(c.expr.scan.ExprHasFloat);
}

// CountOperands sets ExprHasLabel but does not clear it, so a scan without a label still shows the
// earlier one. The table cases can expect false only because each begins with a new Compiler.
TEST_F(PreScan, LabelFlagStaysUntilItsReaderClearsIt) {
    SetLine(c, "START + 1");
    CountOperands(c);
    SetLine(c, "A + 1");
    CountOperands(c);
    EXPECT_TRUE(c.expr.scan.ExprHasLabel);
}

// The unknown name still counts as an operand, but it clears the constant flag, so "1 + NOPE" is
// not taken for a value known at compile time.
TEST_F(PreScan, AnUnknownNameIsNoConstant) {
    SetLine(c, "1 + NOPE");
    EXPECT_EQ(CountOperands(c), 2u);
    EXPECT_FALSE(c.expr.scan.ExprIsIntegerConstant);
    EXPECT_TRUE(c.msg.ErrorMemo.empty()) << "the pre-scan reports no unknown name";
}

TEST_F(PreScan, SyntaxFaultIsReportedAndTheCursorKept) {
    SetLine(c, "(A + 3");
    CountOperands(c);
    // Comparing the whole list also requires that the missing parenthesis is reported once and
    // that no second error follows.
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Syntax error"});
    EXPECT_EQ(c.cur.LinePos, 0u);
}

// A word after an operand that spells no operator (MAZ, DO) is no part of the expression: the
// scan ends before it and reports nothing, for the statement to name the word.
TEST_F(PreScan, AWordThatSpellsNoOperatorEndsTheExpression) {
    // Several of these words begin like an operator, MAZ and MAYBE like MAX or DOG like DIG, so a
    // match on the first letters would not be enough.
    for (const char* text : {"A MAZ 3", "A + 3 DO", "A MAYBE", "A DOG", "A RAN"}) {
        SetLine(c, text);
        // Only "A + 3 DO" contains a plus, so it expects two operands and the other texts expect
        // one.
        EXPECT_EQ(CountOperands(c), std::string_view(text).find('+') != std::string_view::npos ? 2u : 1u) << text;
        EXPECT_TRUE(ErrorTexts(c).empty()) << text;
        EXPECT_EQ(c.cur.LinePos, 0u) << text;
    }
    SetLine(c, "A MAX 3");
    EXPECT_EQ(CountOperands(c), 2u) << "MAX is an operator";
}

TEST_F(PreScan, LongExpressionsAreCountedWithoutLimit) {
    std::string text = "A";
    // Sixty additions after the first A make 61 operands. That single variable is enough to keep
    // the integer constant flag off.
    for (int k = 0; k < 60; ++k) text += " + 1";
    SetLine(c, text);
    EXPECT_EQ(CountOperands(c), 61u);
    EXPECT_FALSE(c.expr.scan.ExprIsIntegerConstant);
}

TEST_F(PreScan, ArgumentCountOfAnEmbeddedExpression) {
    SetLine(c, "A + B * 2, 7");
    NextChar(c);
    EXPECT_EQ(CountArgumentOperands(c), 3u);
    // The argument scan leaves the comma in LookChar, so the separator is there to be tested and
    // the 7 behind it is not counted.
    EXPECT_EQ(c.expr.LookChar, ',');
    SetLine(c, "RANDOM, 7");
    NextChar(c);
    // The rule that a call without arguments counts two holds for an argument as well as for a
    // whole expression.
    EXPECT_EQ(CountArgumentOperands(c), 2u);
}

} // namespace
