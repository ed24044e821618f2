// Numeric literals in every notation, their value and byte texts, and FLOAT constant encoding.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

#include "LineFixture.h"
#include "frontend/Literals.h"
#include "frontend/Scanner.h"

using namespace kxtest;

namespace {

// The valid flag is separate from the value, since an invalid literal also reads as 0.
struct LiteralCase {
    const char* text;
    uint32_t value;
    bool valid;
};
// GoogleTest finds this overload through the namespace of the type, so it has to stay beside the
// struct; a failing case is then shown by its text instead of its raw bytes.
void PrintTo(const LiteralCase& t, std::ostream* os) { *os << t.text; }

class LiteralValues : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(LiteralValues, ReadsTheValueOfEveryNotation) {
    const auto& t = GetParam();
    const LiteralValue v = ReadNumericLiteral(t.text);
    EXPECT_EQ(v.value, t.value) << t.text;
    EXPECT_EQ(v.valid, t.valid) << t.text;
}

// A minus sign wraps in 32 bits: -5 becomes 4294967296 - 5 = 4294967291. Overflow drops the higher
// bits in the same way, so 4294967301 leaves 5. This reader stops at the first character it cannot
// use and still calls the result valid, as with 12AB and a lone $; such texts are refused by
// ParseNumericLiteral, which the next test covers.
INSTANTIATE_TEST_SUITE_P(
    Notations, LiteralValues,
    ::testing::Values(LiteralCase{"255", 255, true}, LiteralCase{"$FF", 255, true}, LiteralCase{"0XFF", 255, true},
                      LiteralCase{"$ff", 255, true}, LiteralCase{"%1010", 10, true}, LiteralCase{"0B1010", 10, true},
                      LiteralCase{"0", 0, true}, LiteralCase{"05", 5, true}, LiteralCase{"12AB", 12, true},
                      LiteralCase{"1.5", 1, true}, LiteralCase{"  42", 42, true}, LiteralCase{"+7", 7, true},
                      LiteralCase{"-5", 4294967291u, true}, LiteralCase{"", 0, true}, LiteralCase{"$", 0, true},
                      LiteralCase{"4294967295", 4294967295u, true},
                      // Overflow keeps the low 32 bits in every notation.
                      LiteralCase{"4294967296", 0, true}, LiteralCase{"4294967301", 5, true},
                      LiteralCase{"$123456789", 0x23456789u, true},
                      LiteralCase{"%111111111111111111111111111111111", 0xFFFFFFFFu, true},
                      LiteralCase{"0B100000000000000000000000000000000", 0, true},
                      // A blank inside a binary literal counts as a 0 digit; any other character is invalid.
                      LiteralCase{"%1 1", 5, true}, LiteralCase{"%102", 0, false}, LiteralCase{"0B12", 0, false}));

// A number followed by what its notation cannot hold is reported with its text, never read as the
// shorter number its digits make: 1_000 is not 1, $-1 is not 0 - 1.
TEST(Literals, ANumberFollowedByWhatItCannotHoldIsReported) {
    struct Case {
        const char* text;
        bool whole;
    };
    // Blanks around the number and a leading sign belong to it, while a prefix without digits, a
    // sign after the digits or a second point do not. 12AB and $ are valid for ReadNumericLiteral
    // above but must be reported here.
    const Case cases[] = {{"255", true},   {"$FF", true},   {"0X1F", true},   {"%101", true},  {"0B11", true},
                          {"-5", true},    {"+7", true},    {"  42 ", true},  {"1.5", true},   {"2.5E-3", true},
                          {"1_000", false}, {"12AB", false}, {"$-1", false},   {"$", false},    {"0X", false},
                          {"0X1G", false}, {"$FG", false},  {"%", false},     {"0B", false},   {"5-", false},
                          {"1..5", false}, {"2.5X", false}};
    for (const Case& k : cases) {
        Compiler c;
        PrepareCompiler(c);
        SetLine(c, std::string("X = ") + k.text);
        ParseNumericLiteral(c, k.text);
        const std::vector<std::string> errors = ErrorTexts(c);
        if (k.whole) {
            EXPECT_TRUE(errors.empty()) << k.text;
            continue;
        }
        // Exactly one report is allowed, and the assertion also guards the access to errors[0]
        // below.
        ASSERT_EQ(errors.size(), 1u) << k.text;
        EXPECT_NE(errors[0].find(std::string(k.text) + " '"), std::string::npos) << k.text << ": " << errors[0];
        // Only the start is compared, so the singular and the plural form of the message both
        // pass.
        EXPECT_EQ(errors[0].rfind("Unrecognised character", 0), 0u) << k.text << ": " << errors[0];
    }
}

// Reading stops at the first character that is no hex digit: 7fZ gives 0x7F = 127, and G1 gives 0
// because nothing was read before the G. A minus sign wraps to 32 bits as it does for the other
// notations.
TEST(Literals, HexDigitsAcceptBlanksSignAndPrefix) {
    EXPECT_EQ(ParseHexDigits(" 1A"), 26u);
    EXPECT_EQ(ParseHexDigits("0x10"), 16u);
    EXPECT_EQ(ParseHexDigits("-1"), 0xFFFFFFFFu);
    EXPECT_EQ(ParseHexDigits("G1"), 0u);
    EXPECT_EQ(ParseHexDigits("7fZ"), 127u);
}

// The value text is signed, so 4294967295 appears as -1. The high text is the value shifted right
// by 8 without being cut to a byte: 70000 = 273 * 256 + 112 gives 273 and 112.
struct TextsCase {
    const char* text;
    const char* valueText;
    const char* high;
    const char* low;
};
void PrintTo(const TextsCase& t, std::ostream* os) { *os << t.text; }

class LiteralTexts : public ::testing::TestWithParam<TextsCase> {};

TEST_P(LiteralTexts, LeavesValueAndByteTexts) {
    const auto& t = GetParam();
    Compiler c;
    PrepareCompiler(c);
    ParseNumericLiteral(c, t.text);
    EXPECT_EQ(c.lit.LiteralValueText, t.valueText);
    EXPECT_EQ(c.lit.LiteralByteTexts.High, t.high);
    EXPECT_EQ(c.lit.LiteralByteTexts.Low, t.low);
    // The numeric low byte and its text are two separate results and must agree, so the expected
    // number is taken from the same text.
    EXPECT_EQ(c.lit.LiteralLowByte, static_cast<uint32_t>(std::stoul(t.low)));
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
}

INSTANTIATE_TEST_SUITE_P(Values, LiteralTexts,
                         ::testing::Values(TextsCase{"65535", "65535", "255", "255"}, TextsCase{"70000", "70000", "273", "112"},
                                           TextsCase{"4294967295", "-1", "16777215", "255"}, TextsCase{"$1234", "4660", "18", "52"},
                                           TextsCase{"%0", "0", "0", "0"}));

// After the report the literal still leaves a usable state: the result is 0 and the value text is
// "0", not the digits 10 that were read before the bad one.
TEST(Literals, BadBinaryLiteralIsReportedAndGivesZero) {
    Compiler c;
    PrepareCompiler(c);
    SetLine(c, "X = %102");
    EXPECT_EQ(ParseNumericLiteral(c, "%102"), 0u);
    EXPECT_EQ(c.lit.LiteralValueText, "0");
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Not a Valid binary number"});
    EXPECT_EQ(c.cur.LinePos, c.cur.LineLength) << "a report ends the line";
}

// An exponent counts only when digits follow it, so 1.5E stays 1.5. The $ and % notations and the
// word INF give 0 here, although the C library's own strtod would read INF as infinity.
TEST(Literals, DecimalFloatReadsTheLongestLeadingNumber) {
    EXPECT_DOUBLE_EQ(ReadDecimalFloat("1.5E3"), 1500.0);
    EXPECT_DOUBLE_EQ(ReadDecimalFloat("1.5E"), 1.5);
    EXPECT_DOUBLE_EQ(ReadDecimalFloat("1.5E-3"), 0.0015);
    EXPECT_DOUBLE_EQ(ReadDecimalFloat(".5"), 0.5);
    EXPECT_DOUBLE_EQ(ReadDecimalFloat("5."), 5.0);
    EXPECT_DOUBLE_EQ(ReadDecimalFloat("-2.5X"), -2.5);
    EXPECT_DOUBLE_EQ(ReadDecimalFloat("$FF"), 0.0);
    EXPECT_DOUBLE_EQ(ReadDecimalFloat("%101"), 0.0);
    EXPECT_DOUBLE_EQ(ReadDecimalFloat("."), 0.0);
    EXPECT_DOUBLE_EQ(ReadDecimalFloat("INF"), 0.0);
}

TEST(Literals, AnExponentMakesADecimalNumberAFloatLiteral) {
    struct Case {
        const char* text;
        bool exponentLiteral;   // the whole text is one literal with an exponent
        bool endsInExponentMark; // a sign after the text would be the exponent's
    };
    // The two answers exclude each other in these cases. 1E still waits for its exponent, so a
    // following sign belongs to the number; in 1E- that sign has already been taken and neither
    // holds. In $1E and 0X1E the E is a hex digit, so a minus after them is a subtraction.
    constexpr Case kCases[] = {
        {"1E-3", true, false}, {"2.5E+2", true, false}, {"4E2", true, false}, {".5E1", true, false},
        {"1.5", false, false}, {"15", false, false},    {"1E", false, true},   {"2.5E", false, true},
        {"5.E", false, true},  {"$1E", false, false},   {"0X1E", false, false}, {"%1E", false, false},
        {"E", false, false},   {"1E-", false, false},   {"1E-3X", false, false}, {"X1E", false, false},
    };
    for (const Case& t : kCases) {
        EXPECT_EQ(IsExponentLiteral(t.text), t.exponentLiteral) << t.text;
        EXPECT_EQ(EndsInExponentMark(t.text), t.endsInExponentMark) << t.text;
    }
}

// The first byte is the exponent plus 127, the second holds the sign in its top bit and the upper
// 7 fraction bits, and the last two hold the rest of the fraction. For -2.5 = -1.25 * 2^1 that is
// 1 + 127 = 128, then 128 for the sign plus 0.25 * 128 = 32, giving 160, then 0 and 0.
struct FloatCase {
    double value;
    std::array<uint8_t, 4> bytes;
    // The integer part cut towards zero, so -2.5 gives -2. It comes from the double and not from
    // the rounded bytes: 16777217 keeps its last digit here although the bytes hold 16777216.
    int32_t truncated;
};
// The stream's default precision is six digits, so cases that differ only in the last fraction
// bits are printed alike, for example as 1.
void PrintTo(const FloatCase& t, std::ostream* os) { *os << t.value; }

class FloatEncodings : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatEncodings, EncodesExponentSignAndRoundedFraction) {
    const auto& t = GetParam();
    const FloatEncoding enc = EncodeFloatValue(t.value);
    EXPECT_EQ(enc.bytes, t.bytes) << t.value;
    EXPECT_EQ(enc.truncated, t.truncated) << t.value;
    EXPECT_FALSE(enc.outOfRange);
}

// The rounding cases count in units of 2^-23: 3 * 2^-24 is 1.5 units and goes to the even 2, 5 *
// 2^-24 is 2.5 units and also goes to 2, while 5 * 2^-26 is 0.625 units and rounds up to 1.
// Exponent byte 255, which IEEE single precision keeps for infinities and NaNs, is an ordinary
// exponent in this encoding, so 1.5 * 2^128 is in range.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatEncodings,
    ::testing::Values(FloatCase{1.0, {127, 0, 0, 0}, 1}, FloatCase{-2.5, {128, 160, 0, 0}, -2}, FloatCase{0.5, {126, 0, 0, 0}, 0},
                      FloatCase{3.75, {128, 112, 0, 0}, 3}, FloatCase{-3.75, {128, 240, 0, 0}, -3},
                      FloatCase{0.0, {0, 0, 0, 0}, 0}, FloatCase{-0.0, {0, 0, 0, 0}, 0},
                      // 0.1 is 1.6 * 2^-4: fraction .6 = 0x4CCCCC|CC.. rounds up in its 23rd bit.
                      FloatCase{0.1, {123, 0x4C, 0xCC, 0xCD}, 0},
                      // Every one of the 23 fraction bits is stored; half of the lowest rounds to even.
                      FloatCase{1.0 + std::ldexp(1.0, -23), {127, 0, 0, 1}, 1},
                      FloatCase{1.0 + std::ldexp(1.0, -22), {127, 0, 0, 2}, 1},
                      FloatCase{1.0 + std::ldexp(1.0, -24), {127, 0, 0, 0}, 1},
                      FloatCase{1.0 + std::ldexp(3.0, -24), {127, 0, 0, 2}, 1},
                      FloatCase{1.0 + std::ldexp(5.0, -24), {127, 0, 0, 2}, 1},
                      FloatCase{1.0 + std::ldexp(5.0, -26), {127, 0, 0, 1}, 1},
                      // 24 one bits of mantissa stay exact; one more rounds up into the next exponent.
                      // Up to 2^32 - 1 the integer part keeps its 32 bits, read as unsigned.
                      FloatCase{4294967040.0, {158, 0x7F, 0xFF, 0xFF}, static_cast<int32_t>(4294967040u)},
                      FloatCase{4294967295.0, {159, 0, 0, 0}, -1},
                      FloatCase{16777215.0, {150, 0x7F, 0xFF, 0xFF}, 16777215},
                      FloatCase{16777217.0, {151, 0, 0, 0}, 16777217},
                      // The exponent byte's ends: 2^128 and 2^-126.
                      FloatCase{std::ldexp(1.5, 128), {255, 0x40, 0, 0}, std::numeric_limits<int32_t>::max()},
                      FloatCase{std::ldexp(1.0, -126), {1, 0, 0, 0}, 0},
                      // Below the smallest exponent the value is zero.
                      FloatCase{std::ldexp(1.0, -127), {0, 0, 0, 0}, 0},
                      // 3e9 fits 32 bits unsigned; below -2^31 the integer result saturates.
                      FloatCase{3e9, {158, 0x32, 0xD0, 0x5E}, static_cast<int32_t>(3000000000u)},
                      FloatCase{-3e9, {158, 0xB2, 0xD0, 0x5E}, std::numeric_limits<int32_t>::min()},
                      FloatCase{2147483647.9, {158, 0, 0, 0}, 2147483647},
                      FloatCase{-2147483648.5, {158, 0x80, 0, 0}, std::numeric_limits<int32_t>::min()}));

TEST(Literals, AnIntegerPartBeyond32BitsIsFlagged) {
    struct Case {
        double value;
        bool tooLarge;
    };
    // The limits are not symmetric: a positive integer part may use all 32 bits as unsigned, up to
    // 4294967295, while a negative one ends at -2^31 = -2147483648.
    for (const Case& t : {Case{4294967295.0, false}, Case{4294967296.0, true}, Case{-2147483648.0, false}, Case{-2147483649.0, true},
                          Case{1e12, true}, Case{-1e12, true}, Case{3e9, false}}) {
        EXPECT_EQ(EncodeFloatValue(t.value).integerTooLarge, t.tooLarge) << t.value;
    }
}

TEST(Literals, FloatBeyondTheExponentByteIsFlagged) {
    // 2^129 would need the exponent byte 129 + 127 = 256, one more than a byte holds.
    EXPECT_TRUE(EncodeFloatValue(std::ldexp(1.0, 129)).outOfRange);
    EXPECT_TRUE(EncodeFloatValue(-std::ldexp(1.0, 200)).outOfRange);
    EXPECT_TRUE(EncodeFloatValue(std::numeric_limits<double>::infinity()).outOfRange);
    // The largest exponent, 128 + 127 = 255, is still accepted with a fraction close to 2, as long
    // as rounding does not carry it over.
    EXPECT_FALSE(EncodeFloatValue(std::ldexp(1.99, 128)).outOfRange);
    // Rounding the fraction up past the largest exponent leaves the range.
    EXPECT_TRUE(EncodeFloatValue(std::ldexp(2.0 - std::ldexp(1.0, -30), 128)).outOfRange);
}

TEST(Literals, EncodeFloatConstantFillsBytesAndTexts) {
    Compiler c;
    PrepareCompiler(c);
    SetLine(c, "F = -2.5");
    EXPECT_EQ(EncodeFloatConstant(c, "-2.5"), -2);
    const std::array<uint8_t, 4> bytes = {128, 160, 0, 0};
    EXPECT_EQ(c.lit.EncodedFloatBytes.bytes, bytes);
    // The texts are the same four bytes in decimal and have to be updated together with them.
    const std::array<std::string, 4> texts = {"128", "160", "0", "0"};
    EXPECT_EQ(c.lit.EncodedFloatBytes.texts, texts);
    // A value below the smallest exponent becomes zero without a report. The bytes of -2.5 are
    // still in place before this call, so the check also shows that they are overwritten.
    EXPECT_EQ(EncodeFloatConstant(c, "1E-50"), 0);
    EXPECT_EQ(c.lit.EncodedFloatBytes.bytes, (std::array<uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
    // The number before the foreign text is still encoded and returned, so the caller receives 3
    // together with the error.
    EXPECT_EQ(EncodeFloatConstant(c, "3.75XYZ"), 3);
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Unrecognised characters ' 3.75XYZ '"}) << "text after the number is reported";
}

TEST(Literals, EncodeFloatConstantReportsAValueBeyondTheFloatRange) {
    Compiler c;
    PrepareCompiler(c);
    SetLine(c, "F = 1E39");
    // The largest encodable magnitude lies just under 2^129, about 6.8E38, so 1E39 is out of
    // range. The integer result then saturates, while the four bytes are left at zero.
    EXPECT_EQ(EncodeFloatConstant(c, "1E39"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Floating Point value 1E39 is outside the range of a FLOAT"});
    EXPECT_EQ(c.lit.EncodedFloatBytes.bytes, (std::array<uint8_t, 4>{0, 0, 0, 0}));
}

TEST(Literals, UnaryPrefixIsConsumedOnlyWhenPresent) {
    Compiler c;
    PrepareCompiler(c);
    SetLine(c, "  -X");
    // The blanks before the sign are skipped and the sign itself is consumed, which leaves the
    // scan position at X.
    EXPECT_EQ(ReadUnaryPrefix(c), '-');
    EXPECT_EQ(RestOfLine(c), "X");
    // A character that is no prefix is returned but left in the line, so the operand reader that
    // follows still finds it.
    EXPECT_EQ(ReadUnaryPrefix(c), 'X');
    EXPECT_EQ(RestOfLine(c), "X");
    c.cur.LinePos = c.cur.LineLength;
    // At the end of the line there is no character to look at, and the null character says so.
    EXPECT_EQ(ReadUnaryPrefix(c), '\0');
}

} // namespace
