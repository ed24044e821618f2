// Numeric literals in every notation the language writes, and the encoding of floating-point
// constants into the compiler's four-byte FLOAT format. The readers without a Compiler are pure;
// the others also leave their answer in the literal buffers (c.lit) and report bad input.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Compiler;

struct LiteralValue {
    uint32_t value = 0;
    bool valid = true;     // false: a binary literal with a character other than 0, 1 or blank
    bool tooLarge = false; // the number does not fit 32 bits (value holds its low 32 bits)
    // false: characters other than blanks follow the digits (1_000, 12AB, $-1, 0X1G), which the
    // value leaves out
    bool complete = true;
};

// Leading blanks, an optional sign and "0X", then the longest run of hexadecimal digits; low 32 bits.
LiteralValue ReadHexDigits(std::string_view text);
uint32_t ParseHexDigits(std::string_view text);
// Each character is one binary digit, a blank counting as 0; low 32 bits. Invalid: value 0.
LiteralValue ReadBinaryDigits(std::string_view text);
// "0X" or "$" hexadecimal, "0B" or "%" binary, otherwise decimal with an optional sign, read up to
// the first non-digit (so 12AB is 12, flagged incomplete, and 1.5 is 1). A magnitude beyond 32 bits,
// or a negative number below -2147483648, is flagged tooLarge.
LiteralValue ReadNumericLiteral(std::string_view text);
// The value as this compiler writes constants: a signed 32-bit decimal.
std::string SignedDecimalText(uint32_t value);

// The longest leading part that reads as a decimal floating-point number (sign, digits, point,
// digits, exponent); 0 when there is none. Hexadecimal and binary forms read as 0.
double ReadDecimalFloat(std::string_view text);
// True when the whole text, blanks aside, is one decimal floating-point number (1.5, .5, 2., 1E3,
// -2.5E-3): 1..5 or 1.5X is not.
bool IsWholeDecimalFloat(std::string_view text);
// True when the whole text is one decimal number written with an exponent (1E-3, 2.5E+2, 4E2):
// a floating-point literal even without a decimal point.
bool IsExponentLiteral(std::string_view text);
// True when the text is a decimal mantissa followed by the exponent letter (1E, 2.5E): a sign that
// follows belongs to the literal's exponent, not to an operator.
bool EndsInExponentMark(std::string_view text);
// A constant's text that is a floating-point number: a decimal point or an exponent (4E2, -1E-3);
// integer constants travel as decimal texts.
bool IsFloatText(std::string_view text);
// The text of a float constant with its sign inverted.
std::string NegatedFloatText(std::string_view text);

struct FloatEncoding {
    std::array<uint8_t, 4> bytes{}; // biased exponent, sign + fraction 22-16, fraction 15-8, 7-0
    int32_t truncated = 0;          // the value truncated toward zero into 32 bits (saturated beyond them)
    bool integerTooLarge = false;   // the truncated value does not fit 32 bits
    bool outOfRange = false;        // the exponent does not fit the exponent byte
};
// Encodes a value: 23 fraction bits, rounded to nearest (a tie to the even fraction). Values too
// small for the exponent byte encode as zero; values too large are flagged and encode as zero.
FloatEncoding EncodeFloatValue(double value);

// A number that does not fit 32 bits: an error wherever it is read, never a wrapped value.
void ReportTooLarge(Compiler& c, std::string_view text);

// The constant values an operand holds: the width of a routine's count or of an instruction's
// literal field (0 to 65535, -128 to 255), or the fewer values it means something for (NAP's periods
// 0 to 7, BUTTON's states 0 and 1, a DTMF digit 0 to 15).
struct ConstantRange {
    int64_t lowest = 0;
    int64_t highest = 0xFFFF;
    bool Holds(int64_t value) const { return value >= lowest && value <= highest; }
};
// A constant its operand cannot hold, named as written: an error at its line with the range,
// "Constant -1 is out of range: 0 to 65535 allowed here", never a value cut to fit.
void ReportConstantOutside(Compiler& c, std::string_view written, ConstantRange range);
// A minus written before a number (its magnitude, as written) whose negative lies below
// -2147483648: -2147483649 does not fit 32 bits either, and its two's complement would be the large
// positive 2147483647. Reported as ReportTooLarge reports.
void RefuseNegatedBeyond32Bits(Compiler& c, uint32_t magnitude, std::string_view written);
// Reads a literal into its value and fills LiteralValueText, LiteralByteTexts and LiteralLowByte.
// A bad binary literal reports "Not a Valid binary number" and gives 0; one beyond 32 bits reports.
// A floating-point literal is read as FloatConstantAsInteger reads it.
uint32_t ParseNumericLiteral(Compiler& c, std::string_view text);
// The binary digits of text (after a "%" or "0B" prefix), reporting a bad digit.
uint32_t ParseBinaryDigits(Compiler& c, std::string_view text);
// A floating-point literal where an integer is wanted: truncated toward zero, reported when it does
// not fit 32 bits (-2147483648 to 4294967295).
int32_t FloatLiteralInteger(Compiler& c, std::string_view text);
// The warning that a constant is stored cut: "Value will be truncated to N", with " in order to fit
// a BYTE variable" and the like when a type is named.
void WarnValueTruncated(Compiler& c, int64_t stored, std::string_view typeName);
// A floating-point constant where an integer is read (an index, a count, a table item, a constant
// expression): read as the same number written as an integer would be, its fraction dropped with
// the warning that names the value kept, a whole part beyond 32 bits reported.
int32_t FloatConstantAsInteger(Compiler& c, std::string_view text);
// Fills EncodedFloatBytes from a decimal floating-point text and returns the value truncated
// toward zero (saturated at the 32-bit limits). A value beyond the FLOAT range is reported.
int32_t EncodeFloatConstant(Compiler& c, std::string_view text);
