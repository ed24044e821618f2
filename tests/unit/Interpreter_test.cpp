// The expression scanner and the two compile-time evaluators: precedence, unsigned operations,
// MAX and MIN, single precision, refused operators, messages and where the cursor is left.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "LineFixture.h"
#include "expr/Expression_scanner.h"
#include "expr/Float_interpreter.h"
#include "expr/Interpreter.h"

using namespace kxtest;

namespace {

// Shared ground for both evaluators: a compiler with one byte variable, an integer constant, a
// float constant and a label. GoogleTest builds a new fixture for each test, so cursor, messages
// and prefix never carry over from one test to the next.
class Evaluators : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareCompiler(c);
        // The address 0x20 is what the integer evaluator yields for BV, hence the value 32 in the
        // operand cases.
        AddRow(c, "BV", TypeByte, 0x20);
        AddRow(c, "TEN", TypeConstant, 10, KindConstant, 0, "10");
        AddRow(c, "FK", TypeFloatConstant, 0, KindConstant, 0, "2.5");
        c.labels.names = {"START"};
    }
    // Puts a new source line under the cursor and drops earlier messages, so a test can evaluate
    // several lines in turn and check the messages of the latest alone.
    void Line(const std::string& text) {
        SetLine(c, text);
        c.msg.ErrorMemo.clear();
    }
    Compiler c;
};

// The value is the signed reading of the 32-bit result: 4294967295 is listed as -1.
struct IntCase {
    const char* expression;
    int32_t value;
};
void PrintTo(const IntCase& t, std::ostream* os) { *os << t.expression; }

class IntegerValues : public Evaluators, public ::testing::WithParamInterface<IntCase> {};

// The message stream is evaluated only when the expectation fails, so front() is not called on an
// empty list.
TEST_P(IntegerValues, Evaluate) {
    Line(GetParam().expression);
    EXPECT_EQ(EvaluateConstantExpression(c), GetParam().value) << GetParam().expression;
    EXPECT_TRUE(c.msg.ErrorMemo.empty()) << c.msg.ErrorMemo.front();
}

// The cases fix how tightly operators bind. 2 + 3 & 1 is 2 + (3 & 1) = 3, so & binds before +,
// while 3 + 4 << 1 is (3 + 4) << 1 = 14, so a shift binds after it. 7 MAX 3 + 1 is (7 MAX 3) + 1 =
// 8, and 100 / 7 * 7 runs left to right as 14 * 7 = 98. The right shift brings in zeros: 0 - 1 is
// 4294967295, and >> 28 leaves 15.
INSTANTIATE_TEST_SUITE_P(
    Precedence, IntegerValues,
    ::testing::Values(IntCase{"1 + 2 * 3", 7}, IntCase{"(1 + 2) * 3", 9}, IntCase{"10 - 2 - 3", 5}, IntCase{"2 + 3 & 1", 3},
                      IntCase{"3 + 4 << 1", 14}, IntCase{"0 - 1 >> 28", 15}, IntCase{"7 MAX 3 + 1", 8},
                      // A count of 32 or more leaves no bit, as the shift at run time does.
                      IntCase{"1 << 33", 0}, IntCase{"0 - 1 >> 32", 0}, IntCase{"0 - 1 >> 31", 1},
                      IntCase{"2 * 3 MAX 5", 6}, IntCase{"12 ^ 10", 6}, IntCase{"12 | 3", 15}, IntCase{"12 & 10", 8},
                      IntCase{"100 / 7 * 7", 98}));

INSTANTIATE_TEST_SUITE_P(
    Arithmetic, IntegerValues,
    ::testing::Values(IntCase{"-6 / 2", 2147483645}, IntCase{"7 // 3", 1}, IntCase{"-1 // 10", 5}, IntCase{"-1 MAX 5", -1},
                      IntCase{"-1 MIN 5", 5}, IntCase{"5 MAX 7", 7}, IntCase{"5 MIN 7", 5}, IntCase{"1000 */ 512", 2000},
                      IntCase{"65536 ** 3", 3}, IntCase{"65535 ** 65535", 65534}, IntCase{"5 ** 0", 0}, IntCase{"5 */ 0", 0},
                      IntCase{"$FFFFFFFF + 0", -1}, IntCase{"4294967294 + 1", -1}, IntCase{"-2147483647 - 1", INT32_MIN},
                      IntCase{"~4294967295", 0}, IntCase{"(1 << 31) + (1 << 40)", INT32_MIN}, IntCase{"-1 >> 31", 1}));

// With SIGNED_DWORD_TERMS the run-time DWORD division is signed; the fold divides as it does.
class SignedDivisions : public Evaluators, public ::testing::WithParamInterface<IntCase> {};

// The option is set before the line is evaluated, since the evaluator picks signed or unsigned
// division while it folds.
TEST_P(SignedDivisions, FollowTheOption) {
    c.set.SignedDwordTerms = true;
    Line(GetParam().expression);
    EXPECT_EQ(EvaluateConstantExpression(c), GetParam().value) << GetParam().expression;
    EXPECT_TRUE(c.msg.ErrorMemo.empty()) << c.msg.ErrorMemo.front();
}

// Signed quotients are cut toward zero and the remainder takes the sign of the dividend: -7 / -2
// is 3, -7 // 2 is -1 and 7 // -2 is 1. MAX stays unsigned even with the option, so -1 MAX 5 is
// still -1.
INSTANTIATE_TEST_SUITE_P(Arithmetic, SignedDivisions,
                         ::testing::Values(IntCase{"-6 / 2", -3}, IntCase{"-7 // 2", -1}, IntCase{"7 // -2", 1}, IntCase{"-7 / -2", 3},
                                           IntCase{"100 / 7", 14}, IntCase{"-1 MAX 5", -1}));

// Prefixes may be stacked, with or without blanks or parentheses between them, and the inner one
// acts first: -(~0) negates -1 and gives 1.
INSTANTIATE_TEST_SUITE_P(
    Unary, IntegerValues,
    ::testing::Values(IntCase{"-(2 + 3)", -5}, IntCase{"~(1)", -2}, IntCase{"-(-4)", 4}, IntCase{"-(~0)", 1}, IntCase{"~0", -1},
                      IntCase{"--3", 3}, IntCase{"~~5", 5}, IntCase{"- -5", 5}));

// All number notations mix in one expression: 255 + 5 + 16 + 3 = 279. A variable stands for its
// address. A float literal or constant is cut to its whole part before the arithmetic, so 2.5 * 2
// is 4 rather than 5, and -2.5 becomes -2.
INSTANTIATE_TEST_SUITE_P(
    Operands, IntegerValues,
    ::testing::Values(IntCase{"$FF + %101 + 0X10 + 0B11", 279}, IntCase{"\"A\" + 1", 66}, IntCase{"\"a\"", 97}, IntCase{"BV", 32},
                      IntCase{"BV + 1", 33}, IntCase{"TEN * 2", 20}, IntCase{"  TEN", 10}, IntCase{"2.5 * 2", 4}, IntCase{"-2.5", -2},
                      IntCase{"FK", 2}, IntCase{"-FK", -2}));

// The value is what the evaluator still returns after reporting the message.
struct IntErrorCase {
    const char* expression;
    int32_t value;
    const char* message;
};
void PrintTo(const IntErrorCase& t, std::ostream* os) { *os << t.expression; }

class IntegerErrors : public Evaluators, public ::testing::WithParamInterface<IntErrorCase> {};

// Exactly one message is allowed, so an error must not set off a second one further along. The
// cursor at or past the end shows that the rest of the line was given up.
TEST_P(IntegerErrors, ReportAndEndTheLine) {
    Line(GetParam().expression);
    EXPECT_EQ(EvaluateConstantExpression(c), GetParam().value);
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{GetParam().message});
    EXPECT_GE(c.cur.LinePos, c.cur.LineLength);
}

// 70000 * 70000 is 4900000000, and less 4294967296 it leaves 605032704. For ** the full product is
// checked before its low 16 bits are dropped, so 65536 ** 65536 is refused although the shifted
// result would fit. A zero divisor is found after folding, as in 7 / (1 - 1). An operand missing
// after + counts as 0, so the sum so far survives.
INSTANTIATE_TEST_SUITE_P(
    Messages, IntegerErrors,
    ::testing::Values(IntErrorCase{"7 / 0", 0, "Division by Zero error"}, IntErrorCase{"7 // 0", 0, "Division by Zero error"},
                      IntErrorCase{"7 / (1 - 1)", 0, "Division by Zero error"},
                      // A fold outside 32 bits is refused as the literal of its value is; the fold goes
                      // on with its low 32 bits.
                      IntErrorCase{"65536 * 65536", 0, "Value 4294967296 does not fit in 32 bits"},
                      IntErrorCase{"70000 * 70000", 605032704, "Value 4900000000 does not fit in 32 bits"},
                      IntErrorCase{"$FFFFFFFF + 2", 1, "Value 4294967297 does not fit in 32 bits"},
                      IntErrorCase{"-2147483648 - 1", INT32_MAX, "Value -2147483649 does not fit in 32 bits"},
                      IntErrorCase{"-(4294967295)", 1, "Value -4294967295 does not fit in 32 bits"},
                      IntErrorCase{"65536 ** 65536", 0, "Value 4294967296 does not fit in 32 bits"},
                      IntErrorCase{"5 DIG 1", 0, "Unnecessary DIG expression of two constant values"},
                      IntErrorCase{"5 REV 1", 0, "Unnecessary REV expression of two constant values"},
                      IntErrorCase{"(1 + 2", 3, "Syntax error"},
                      IntErrorCase{"\"AB\" + 1", 0, "String \"AB\" where a number is needed: only a single character in quotes is a number (\"A\" is 65)"},
                      IntErrorCase{"\"\"", 0, "String \"\" where a number is needed: only a single character in quotes is a number (\"A\" is 65)"},
                      IntErrorCase{"NOPE + 1", 0, "Variable ' NOPE ' not defined"}, IntErrorCase{"1 + ,", 1, "Value Expected"}));

// A word that spells no operator (MOX, DO) ends the expression unreported: the statement names it.
TEST_F(Evaluators, AWordThatSpellsNoOperatorEndsTheExpression) {
    // MOX shares its first letter with MAX and DO shares one with DIG, so the letter alone must
    // not be taken for the operator. It stays in LookChar, where the caller can go on reading the
    // word.
    Line("5 MOX 1");
    EXPECT_EQ(EvaluateConstantExpression(c), 5);
    EXPECT_EQ(c.expr.LookChar, 'M');
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
    Line("2 + 3 DO");
    EXPECT_EQ(EvaluateConstantExpression(c), 5);
    EXPECT_EQ(c.expr.LookChar, 'D');
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
}

// LookChar holds the ending character and LinePos already points behind it, so a caller must not
// skip the comma again; one that needs the separator itself in the line steps back by one.
TEST_F(Evaluators, TheEndingCharacterIsConsumed) {
    Line("5, X");
    EXPECT_EQ(EvaluateConstantExpression(c), 5);
    EXPECT_EQ(c.expr.LookChar, ',');
    EXPECT_EQ(RestOfLine(c), " X");
    Line("1 + 2 : NEXT");
    EXPECT_EQ(EvaluateConstantExpression(c), 3);
    EXPECT_EQ(c.expr.LookChar, ':');
    // Counted from 0, the colon of 1 + 2 : NEXT is character 6, and the cursor stands at 7.
    EXPECT_EQ(c.cur.LinePos - 1, 6u) << "one step back is the colon";
    Line("7");
    EXPECT_EQ(EvaluateConstantExpression(c), 7);
    EXPECT_EQ(c.expr.LookChar, '\0');
    // The end of the line is consumed like a character, which puts the cursor one beyond the
    // length.
    EXPECT_EQ(c.cur.LinePos, c.cur.LineLength + 1);
}

// The sign could be the start of a shift, so the next character decides. When it stands alone,
// LookChar is set to a comma and the caller sees the same ending as after a real one.
TEST_F(Evaluators, ALoneComparisonSignEndsTheExpressionAsAComma) {
    Line("3 < 4");
    EXPECT_EQ(EvaluateConstantExpression(c), 3);
    EXPECT_EQ(c.expr.LookChar, ',');
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
}

// The inner ~2 is -3 and the outer minus makes it 3, yet the recorded prefix is the inner one. A
// caller cannot take UnaryPrefix for the sign of the whole expression.
TEST_F(Evaluators, UnaryPrefixRecordsTheLastFactorsPrefix) {
    Line("-(~2)");
    EXPECT_EQ(EvaluateConstantExpression(c), 3);
    EXPECT_EQ(c.expr.UnaryPrefix, '~') << "the prefix of the factor read last";
}

// The text is the printed form of the value in the tests of valid expressions, and the expected
// message in the error tests.
struct FloatValueCase {
    const char* expression;
    float value;
    const char* text;
};
void PrintTo(const FloatValueCase& t, std::ostream* os) { *os << t.expression; }

class FloatValues : public Evaluators, public ::testing::WithParamInterface<FloatValueCase> {};

// The comparison is exact, not within a tolerance, so a result that is rounded to single precision
// differently fails. The printed form is checked from the same value.
TEST_P(FloatValues, EvaluateInSinglePrecision) {
    Line(GetParam().expression);
    const float value = EvalFloatConstantExpr(c);
    EXPECT_EQ(value, GetParam().value) << GetParam().expression;
    EXPECT_EQ(FormatGeneral7(value), GetParam().text) << GetParam().expression;
    EXPECT_TRUE(c.msg.ErrorMemo.empty()) << c.msg.ErrorMemo.front();
}

// Operators that take whole numbers cut both sides first: 1000 // 998.5 is 1000 // 998 = 2, and
// 9.9 >> 1.5 is 9 >> 1 = 4. Negative parts are unsigned for //, so -7.5 // 2 is 4294967289 mod 2 =
// 1. A complement comes back unsigned, 4294967293 for ~2, which the nearest single turns into
// 4294967296. A single has 24 significant bits, so 16777216 + 1 stays 16777216.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatValues,
    ::testing::Values(FloatValueCase{"1 / 3", 1.0f / 3.0f, "0.3333333"}, FloatValueCase{"2.5 * 4", 10.0f, "10"},
                      FloatValueCase{"1E10", 1e10f, "1E10"}, FloatValueCase{"7.5 // 2", 1.0f, "1"},
                      FloatValueCase{"-7.5 // 2", 1.0f, "1"}, FloatValueCase{"7 // 2.5", 1.0f, "1"},
                      FloatValueCase{"1000 // 998.5", 2.0f, "2"}, FloatValueCase{"0.5 + 7 // 2.5", 1.5f, "1.5"},
                      // The other operators that take no FLOAT operand read whole parts too.
                      FloatValueCase{"7 & 2.5", 2.0f, "2"}, FloatValueCase{"4.9 | 3", 7.0f, "7"}, FloatValueCase{"6.5 ^ 3", 5.0f, "5"},
                      FloatValueCase{"1.9 << 3", 8.0f, "8"}, FloatValueCase{"9.9 >> 1.5", 4.0f, "4"}, FloatValueCase{"2.5 MAX 1", 2.0f, "2"},
                      FloatValueCase{"2.5 MIN 3.9", 2.0f, "2"}, FloatValueCase{"1000.5 */ 512", 2000.0f, "2000"},
                      FloatValueCase{"65536.5 ** 3", 3.0f, "3"}, FloatValueCase{"-1.5 & 3", 3.0f, "3"},
                      FloatValueCase{"0.5 + (7 & 2.5)", 2.5f, "2.5"}, FloatValueCase{"-1.5 ^ 0.5", -1.0f, "-1"}, FloatValueCase{"-(1.5 + 1)", -2.5f, "-2.5"},
                      FloatValueCase{"~2", 4294967296.0f, "4.294967E9"}, FloatValueCase{"~1.5", 4294967296.0f, "4.294967E9"},
                      FloatValueCase{"TEN", 10.0f, "10"}, FloatValueCase{"FK * 2", 5.0f, "5"}, FloatValueCase{"\"A\"", 65.0f, "65"},
                      FloatValueCase{"0.1", 0.1f, "0.1"}, FloatValueCase{"1.5E3", 1500.0f, "1500"},
                      FloatValueCase{"1.5E-3", 1.5E-3f, "0.0015"}, FloatValueCase{"2.5E+2 - 1E-3", 249.999f, "249.999"}, FloatValueCase{".5 + .25", 0.75f, "0.75"},
                      FloatValueCase{"0.00001", 0.00001f, "0.00001"}, FloatValueCase{"0.000001", 0.000001f, "1E-6"},
                      FloatValueCase{"1234567", 1234567.0f, "1234567"}, FloatValueCase{"12345678", 12345678.0f, "1.234568E7"},
                      FloatValueCase{"123.4567", 123.4567f, "123.4567"}, FloatValueCase{"$FF", 255.0f, "255"},
                      FloatValueCase{"1.5 + $10", 17.5f, "17.5"}, FloatValueCase{"1.5 + %101", 6.5f, "6.5"},
                      FloatValueCase{"0.5 + 0X10", 16.5f, "16.5"}, FloatValueCase{"0B11 * 0.5", 1.5f, "1.5"},
                      FloatValueCase{"16777216 + 1", 16777216.0f, "1.677722E7"}, FloatValueCase{"10 - 2 - 3", 5.0f, "5"},
                      FloatValueCase{"1 + 2 * 3", 7.0f, "7"}));

class FloatErrors : public Evaluators, public ::testing::WithParamInterface<FloatValueCase> {};

// A refused expression yields 0 and one message.
TEST_P(FloatErrors, RefuseWithTheirMessage) {
    Line(GetParam().expression);
    EXPECT_EQ(EvalFloatConstantExpr(c), GetParam().value) << GetParam().expression;
    ASSERT_EQ(ErrorTexts(c).size(), 1u) << GetParam().expression;
    EXPECT_EQ(ErrorTexts(c)[0], GetParam().text);
    EXPECT_EQ(c.expr.LookChar, '\0') << "the expression ends at the report";
}

// The divisor of // is cut to its whole part before the zero check, so 1.5 // 0.5 is a division by
// zero, with the integer wording, while / has a wording of its own. The range check covers a
// literal by itself, 1E39, as well as a computed product, since the largest single is about
// 3.4E38.
INSTANTIATE_TEST_SUITE_P(
    Messages, FloatErrors,
    ::testing::Values(FloatValueCase{"1 / 0", 0.0f, "Floating Point Division by Zero error"},
                      FloatValueCase{"1 // 0.0", 0.0f, "Division by Zero error"},
                      FloatValueCase{"1.5 // 0.5", 0.0f, "Division by Zero error"},
                      FloatValueCase{"3.5 DIG 1", 0.0f, "Unnecessary DIG expression of two constant values"},
                      FloatValueCase{"3.5 REV 1", 0.0f, "Unnecessary REV expression of two constant values"},
                      FloatValueCase{"1E30 * 1E30", 0.0f, "Floating Point constant expression is outside the range of a FLOAT"},
                      FloatValueCase{"1E39", 0.0f, "Floating Point constant expression is outside the range of a FLOAT"}));

// Unlike the integer evaluator, which takes BV as its address, this one refuses variables, and
// labels too. A character that can start no operand has its own message, and a missing closing
// parenthesis is a syntax error.
TEST_F(Evaluators, FloatOperandsThatAreNoConstants) {
    Line("BV + 1");
    EvalFloatConstantExpr(c);
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Syntax error"});
    Line("START");
    EvalFloatConstantExpr(c);
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Syntax error"});
    Line("#");
    EvalFloatConstantExpr(c);
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Integer Expected"});
    Line("(1.5");
    EvalFloatConstantExpr(c);
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Syntax error"});
}

// Both evaluators leave the cursor behind the ending character and turn a lone comparison sign
// into a comma, so statement code can call either and carry on in the same way.
TEST_F(Evaluators, FloatCursorAsTheIntegerEvaluatorLeavesIt) {
    Line("1.5, 2");
    EXPECT_EQ(EvalFloatConstantExpr(c), 1.5f);
    EXPECT_EQ(c.expr.LookChar, ',');
    EXPECT_EQ(RestOfLine(c), " 2");
    Line("2.5 < 3");
    EXPECT_EQ(EvalFloatConstantExpr(c), 2.5f);
    EXPECT_EQ(c.expr.LookChar, ',');
}

// Rounding to seven digits comes before the choice of form: 9999999.6 rounds to 10000000, which
// needs eight digits and so prints as 1E7. The exponent has no plus sign and no leading zeros, and
// a whole number gets no decimal point.
TEST(FloatText, GeneralFormatWithSevenDigits) {
    EXPECT_EQ(FormatGeneral7(0.0), "0");
    EXPECT_EQ(FormatGeneral7(-0.5), "-0.5");
    EXPECT_EQ(FormatGeneral7(9999999.6), "1E7");
    EXPECT_EQ(FormatGeneral7(1.5e-6), "1.5E-6");
    EXPECT_EQ(FormatGeneral7(-123456.75), "-123456.8");
    EXPECT_EQ(FormatGeneral7(100.0), "100");
}

// Runs the character and token readers directly, without an evaluator around them; since no
// evaluator has read the first character, the test must do it.
class ExpressionScanner : public Evaluators {
protected:
    // The cursor on the first character, loaded into LookChar as the readers expect.
    void Start(const std::string& text) {
        Line(text);
        NextChar(c);
    }
};

TEST_F(ExpressionScanner, NumbersReadAsDecimalTexts) {
    // The text is the signed 32-bit reading, so 0XFFFFFFFF becomes -1 rather than 4294967295. A
    // quoted letter gives its character code with its case kept.
    const std::vector<std::pair<std::string, std::string>> cases = {{"\"A\"", "65"}, {"\"a\"", "97"}, {"$FF", "255"},
                                                                    {"255", "255"},  {"%101", "5"},   {"0XFFFFFFFF", "-1"}};
    for (const auto& [text, value] : cases) {
        Start(text);
        // ParseNumber looks at the prefix, so it is set to a blank, meaning no sign, before each
        // call.
        c.expr.UnaryPrefix = ' ';
        EXPECT_EQ(ParseNumber(c).type, TypeConstant) << text;
        EXPECT_EQ(c.lit.LiteralValueText, value) << text;
    }
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
}

// The minus becomes part of the literal's text. A complement has no meaning for a float, so it is
// reported and the text falls back to 0.
TEST_F(ExpressionScanner, FloatLiteralsTakeTheMinusIntoTheirText) {
    Start("1.5 + 1");
    c.expr.UnaryPrefix = '-';
    EXPECT_EQ(ParseNumber(c).type, TypeFloatConstant);
    EXPECT_EQ(c.lit.LiteralValueText, "-1.5");
    // The blank after the literal has been skipped, so LookChar is already the operator.
    EXPECT_EQ(c.expr.LookChar, '+');

    Start("1.5");
    c.expr.UnaryPrefix = '~';
    ParseNumber(c);
    EXPECT_EQ(c.lit.LiteralValueText, "0");
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Cannot complement a FLOAT type variable"});
}

// A name is read with its dotted bit part as one token, and the blank behind it is skipped. The
// two readers refuse each other's input: a letter is no number, and a name cannot start with a
// digit.
TEST_F(ExpressionScanner, NamesAndMessages) {
    Start("PORTB.1 + 2");
    ParseName(c);
    EXPECT_EQ(c.cur.TokenBuffer, "PORTB.1");
    EXPECT_EQ(c.expr.LookChar, '+');

    Start("X");
    ParseNumber(c);
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Value Expected"});
    Start("1AB");
    ParseName(c);
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Variable Expected"});
}

// On a mismatch the character is reported and still used up, so a caller must not expect to read
// it again. On a match the blanks that follow are skipped as well, which puts Y in LookChar;
// nothing stands behind it, so PeekChar gives the end mark.
TEST_F(ExpressionScanner, MatchCharConsumesEvenOnAMismatch) {
    Start("X  Y");
    EXPECT_FALSE(MatchChar(c, '('));
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Syntax error"});
    Start("(  Y");
    EXPECT_TRUE(MatchChar(c, '('));
    EXPECT_EQ(c.expr.LookChar, 'Y');
    EXPECT_EQ(PeekChar(c), '\0');
}

// However often it is called, NextChar returns the end mark and holds the cursor at one past the
// length, so a reader that runs on cannot push the position further out.
TEST_F(ExpressionScanner, ReadingPastTheEndStaysAtTheEnd) {
    Start("A");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(NextChar(c), '\0');
    EXPECT_EQ(c.cur.LinePos, c.cur.LineLength + 1);
    // A quote with nothing after it must still end the read: the literal becomes 0 and LookChar is
    // the end mark.
    Start("\"");
    ParseNumber(c);
    EXPECT_EQ(c.lit.LiteralValueText, "0");
    EXPECT_EQ(c.expr.LookChar, '\0');
}

} // namespace
