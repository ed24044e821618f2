#include "frontend/Literals.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "Compiler.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

int HexDigitValue(char ch) {
    if (IsDigit(ch)) return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f'; }

size_t SkipSpaces(std::string_view text, size_t pos) {
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    return pos;
}

constexpr uint64_t kLargest32 = 0xFFFFFFFFu;
// The largest magnitude a negative number has in 32 bits: -2147483648. Below it the two's
// complement would wrap to a large positive value (-2147483649 to 2147483647).
constexpr uint64_t kLargestNegative32 = 0x80000000u;

// Decimal digits after an optional sign; a magnitude beyond 32 bits, or beyond -2147483648 for a
// negative number, is flagged (and wraps).
LiteralValue ReadDecimal(std::string_view text) {
    size_t pos = SkipSpaces(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    uint64_t value = 0;
    bool tooLarge = false;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
        value = value * 10u + static_cast<uint64_t>(text[pos] - '0');
        tooLarge = tooLarge || value > kLargest32;
        value &= kLargest32;
    }
    tooLarge = tooLarge || (negative && value > kLargestNegative32);
    const auto low = static_cast<uint32_t>(value);
    return {negative ? 0u - low : low, true, tooLarge};
}

// Compared in place: every number of every line is asked about its prefixes.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

// The length of the leading decimal floating-point number of text from pos, 0 when there is none.
size_t DecimalFloatLength(std::string_view text, size_t pos) {
    const size_t start = pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    size_t digits = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) ++digits;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        for (; pos < text.size() && IsDigit(text[pos]); ++pos) ++digits;
    }
    if (digits == 0) return 0;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        size_t exp = pos + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
        if (exp < text.size() && IsDigit(text[exp])) {
            while (exp < text.size() && IsDigit(text[exp])) ++exp;
            pos = exp;
        }
    }
    return pos - start;
}

// Truncated toward zero into 32 bits: -2147483648 to 4294967295 are exact (the upper half as the
// unsigned value's bits); beyond them the value saturates and does not fit.
int32_t TruncateTo32Bits(double value, bool& fits) {
    fits = !std::isnan(value) && value > -2147483649.0 && value < 4294967296.0;
    if (std::isnan(value)) return 0;
    if (value >= 4294967296.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483649.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(std::trunc(value))));
}

// A quoted text where a number is read: only one character in quotes stands for a number (the
// readers hand every other quoted text on whole, quotes included).
void RefuseQuotedText(Compiler& c, std::string_view text) {
    if (text.size() < 2 || text.back() != '"') return ReportError(c, 32, text);
    ReportError(c, 1, "String " + std::string(text) + " where a number is needed: only a single character in quotes is a number (\"A\" is 65)");
}

} // namespace

void ReportTooLarge(Compiler& c, std::string_view text) {
    ReportError(c, 1, "Value " + std::string(text) + " does not fit in 32 bits");
}

void ReportConstantOutside(Compiler& c, std::string_view written, ConstantRange range) {
    ReportError(c, 1, "Constant " + std::string(written) + " is out of range: " + std::to_string(range.lowest) + " to " +
                          std::to_string(range.highest) + " allowed here");
}

void RefuseNegatedBeyond32Bits(Compiler& c, uint32_t magnitude, std::string_view written) {
    if (magnitude > kLargestNegative32) ReportTooLarge(c, "-" + std::string(written));
}

LiteralValue ReadHexDigits(std::string_view text) {
    size_t pos = SkipSpaces(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    if (StartsWith(text.substr(pos), "0X") || StartsWith(text.substr(pos), "0x")) pos += 2;
    uint32_t value = 0;
    bool tooLarge = false;
    for (; pos < text.size() && HexDigitValue(text[pos]) >= 0; ++pos) {
        tooLarge = tooLarge || (value >> 28) != 0;
        value = (value << 4) | static_cast<uint32_t>(HexDigitValue(text[pos]));
    }
    tooLarge = tooLarge || (negative && value > kLargestNegative32);
    return {negative ? 0u - value : value, true, tooLarge};
}

uint32_t ParseHexDigits(std::string_view text) { return ReadHexDigits(text).value; }

LiteralValue ReadBinaryDigits(std::string_view text) {
    uint32_t value = 0;
    bool tooLarge = false;
    for (const char ch : text) {
        if (ch != '0' && ch != '1' && ch != ' ') return {0, false};
        tooLarge = tooLarge || (value >> 31) != 0;
        value = (value << 1) | (ch == '1' ? 1u : 0u);
    }
    return {value, true, tooLarge};
}

namespace {

bool OnlyBlanksFrom(std::string_view text, size_t pos) { return SkipSpaces(text, pos) == text.size(); }

// Nothing follows the number's digits but blanks, and a prefix has digits after it: a lone "$"
// before "-1" is no number (as $-1 it would be read as 0 - 1). Binary digits are checked by their
// own reader.
bool IsWholeIntegerLiteral(std::string_view text) {
    if (StartsWith(text, "0B") || StartsWith(text, "%")) return !OnlyBlanksFrom(text, text[0] == '%' ? 1 : 2);
    size_t pos = 0;
    if (StartsWith(text, "0X") || StartsWith(text, "$")) {
        pos = text[0] == '$' ? 1 : 2;
        const size_t first = pos;
        while (pos < text.size() && HexDigitValue(text[pos]) >= 0) ++pos;
        return pos > first && OnlyBlanksFrom(text, pos);
    }
    pos = SkipSpaces(text, 0);
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return OnlyBlanksFrom(text, pos);
}

LiteralValue ReadIntegerLiteral(std::string_view text) {
    // The prefix becomes blanks, which the digit readers take as leading blanks or zeros.
    if (StartsWith(text, "0X")) return ReadHexDigits(text.substr(2));
    if (StartsWith(text, "0B")) return ReadBinaryDigits("  " + std::string(text.substr(2)));
    if (StartsWith(text, "$")) return ReadHexDigits(text.substr(1));
    if (StartsWith(text, "%")) return ReadBinaryDigits(" " + std::string(text.substr(1)));
    return ReadDecimal(text);
}

} // namespace

LiteralValue ReadNumericLiteral(std::string_view text) { return ReadIntegerLiteral(text); }

std::string SignedDecimalText(uint32_t value) { return std::to_string(static_cast<int32_t>(value)); }

double ReadDecimalFloat(std::string_view text) {
    const size_t start = SkipSpaces(text, 0);
    const size_t length = DecimalFloatLength(text, start);
    if (length == 0) return 0.0;
    const std::string number(text.substr(start, length));
    return std::strtod(number.c_str(), nullptr);
}

bool IsExponentLiteral(std::string_view text) {
    if (text.empty() || !(IsDigit(text[0]) || text[0] == '.')) return false;
    const bool hasExponent = std::any_of(text.begin(), text.end(), [](char ch) { return ch == 'E' || ch == 'e'; });
    return hasExponent && DecimalFloatLength(text, 0) == text.size();
}

bool EndsInExponentMark(std::string_view text) {
    if (text.size() < 2 || (text.back() != 'E' && text.back() != 'e')) return false;
    const std::string_view mantissa = text.substr(0, text.size() - 1);
    return (IsDigit(mantissa[0]) || mantissa[0] == '.') && DecimalFloatLength(mantissa, 0) == mantissa.size();
}

bool IsFloatText(std::string_view text) {
    if (text.find('.') != std::string_view::npos) return true;
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return IsExponentLiteral(text);
}

std::string NegatedFloatText(std::string_view text) {
    if (!text.empty() && text.front() == '-') return std::string(text.substr(1));
    return "-" + std::string(text);
}

FloatEncoding EncodeFloatValue(double value) {
    FloatEncoding enc;
    bool fits = true;
    enc.truncated = TruncateTo32Bits(value, fits);
    enc.integerTooLarge = !fits;
    if (std::isnan(value)) return enc;
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) return enc;
    if (std::isinf(magnitude)) {
        enc.outOfRange = true;
        return enc;
    }
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent); // magnitude = f * 2^binaryExponent, f in [1/2, 1)
    int e = binaryExponent - 1;
    if (e < -126) return enc; // below the smallest FLOAT: zero
    // All 23 stored fraction bits, rounded to nearest with a tie to the even fraction, as the run-time
    // arithmetic rounds: 4294967040 keeps its lowest mantissa bit. A fraction that rounds up to 2
    // moves to the next exponent.
    uint32_t fraction = static_cast<uint32_t>(std::nearbyint((std::ldexp(magnitude, -e) - 1.0) * 8388608.0));
    if (fraction == 0x800000u) {
        fraction = 0;
        ++e;
    }
    if (e > 128) {
        enc.outOfRange = true;
        return enc;
    }
    enc.bytes[0] = static_cast<uint8_t>(e + 127);
    enc.bytes[1] = static_cast<uint8_t>((value < 0 ? 0x80u : 0u) | ((fraction >> 16) & 0x7Fu));
    enc.bytes[2] = static_cast<uint8_t>((fraction >> 8) & 0xFFu);
    enc.bytes[3] = static_cast<uint8_t>(fraction & 0xFFu);
    return enc;
}

namespace {

// An integer literal's value; a floating-point one is read as the integer it stands for where an
// integer is read.
uint32_t IntegerOfLiteral(Compiler& c, std::string_view text) {
    if (!text.empty() && text[0] == '"') return RefuseQuotedText(c, text), 0;
    if (IsFloatText(text)) return static_cast<uint32_t>(FloatConstantAsInteger(c, text));
    const LiteralValue literal = ReadNumericLiteral(text);
    // A number cut short at a character it cannot hold would be a different number, silently.
    if (!IsWholeIntegerLiteral(text)) ReportUnrecognised(c, text);
    if (!literal.valid) ReportError(c, 1, "Not a Valid binary number");
    if (literal.tooLarge) ReportTooLarge(c, text);
    return literal.value;
}

// The float readers stop where the number stops: 1..5 would be 1 and 2.5X 2.5. A text that ends in
// the exponent mark is the first piece of 2.5E+2, whose signed exponent the expression reader
// joins to it.
void RefuseIncompleteFloat(Compiler& c, std::string_view text) {
    if (!IsFloatText(text)) return;
    const size_t start = SkipSpaces(text, 0);
    const size_t length = DecimalFloatLength(text, start);
    if (length > 0 && OnlyBlanksFrom(text, start + length)) return;
    if (!EndsInExponentMark(text)) ReportUnrecognised(c, text);
}

} // namespace

uint32_t ParseNumericLiteral(Compiler& c, std::string_view text) {
    const uint32_t value = IntegerOfLiteral(c, text);
    c.lit.LiteralValueText = SignedDecimalText(value);
    c.lit.LiteralByteTexts.High = std::to_string(value >> 8);
    c.lit.LiteralByteTexts.Low = std::to_string(value & 0xFFu);
    c.lit.LiteralLowByte = value & 0xFFu;
    return value;
}

uint32_t ParseBinaryDigits(Compiler& c, std::string_view text) {
    const LiteralValue digits = ReadBinaryDigits(text);
    if (!digits.valid) ReportError(c, 1, "Not a Valid binary number");
    if (digits.tooLarge) ReportTooLarge(c, text);
    return digits.value;
}

int32_t FloatLiteralInteger(Compiler& c, std::string_view text) {
    RefuseIncompleteFloat(c, text);
    const FloatEncoding enc = EncodeFloatValue(ReadDecimalFloat(text));
    if (enc.integerTooLarge) ReportTooLarge(c, text);
    return enc.truncated;
}

void WarnValueTruncated(Compiler& c, int64_t stored, std::string_view typeName) {
    std::string text = "Value will be truncated to " + std::to_string(stored);
    if (!typeName.empty()) text += " in order to fit a " + std::string(typeName) + " variable";
    ReportWarning(c, 1, text);
}

int32_t FloatConstantAsInteger(Compiler& c, std::string_view text) {
    RefuseIncompleteFloat(c, text);
    const double value = ReadDecimalFloat(text);
    const FloatEncoding enc = EncodeFloatValue(value);
    if (enc.integerTooLarge)
        ReportTooLarge(c, text);
    else if (std::trunc(value) != value)
        WarnValueTruncated(c, static_cast<int64_t>(std::trunc(value)), "");
    return enc.truncated;
}

int32_t EncodeFloatConstant(Compiler& c, std::string_view text) {
    RefuseIncompleteFloat(c, text);
    const FloatEncoding enc = EncodeFloatValue(ReadDecimalFloat(text));
    if (enc.outOfRange) ReportError(c, 1, "Floating Point value " + std::string(text) + " is outside the range of a FLOAT");
    auto& out = c.lit.EncodedFloatBytes;
    for (size_t k = 0; k < 4; ++k) {
        out.bytes[k] = enc.bytes[k];
        out.texts[k] = std::to_string(enc.bytes[k]);
    }
    return enc.truncated;
}
