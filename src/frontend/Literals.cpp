#include "frontend/Literals.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "Compiler.h"
#include "frontend/Messages.h"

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

// Decimal digits after an optional sign; digits beyond 32 bits wrap.
uint32_t ReadDecimal(std::string_view text) {
    size_t pos = SkipSpaces(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    uint32_t value = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) value = value * 10u + static_cast<uint32_t>(text[pos] - '0');
    return negative ? 0u - value : value;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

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

int32_t TruncateSaturated(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483649.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(value));
}

} // namespace

uint32_t ParseHexDigits(std::string_view text) {
    size_t pos = SkipSpaces(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    if (StartsWith(text.substr(pos), "0X") || StartsWith(text.substr(pos), "0x")) pos += 2;
    uint32_t value = 0;
    for (; pos < text.size() && HexDigitValue(text[pos]) >= 0; ++pos) value = (value << 4) | static_cast<uint32_t>(HexDigitValue(text[pos]));
    return negative ? 0u - value : value;
}

LiteralValue ReadBinaryDigits(std::string_view text) {
    uint32_t value = 0;
    for (const char ch : text) {
        if (ch != '0' && ch != '1' && ch != ' ') return {0, false};
        value = (value << 1) | (ch == '1' ? 1u : 0u);
    }
    return {value, true};
}

LiteralValue ReadNumericLiteral(std::string_view text) {
    // The prefix becomes blanks, which the digit readers take as leading blanks or zeros.
    if (StartsWith(text, "0X")) return {ParseHexDigits(text.substr(2)), true};
    if (StartsWith(text, "0B")) return ReadBinaryDigits("  " + std::string(text.substr(2)));
    if (StartsWith(text, "$")) return {ParseHexDigits(text.substr(1)), true};
    if (StartsWith(text, "%")) return ReadBinaryDigits(" " + std::string(text.substr(1)));
    return {ReadDecimal(text), true};
}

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
    const bool hasExponent = text.find_first_of("Ee") != std::string_view::npos;
    return hasExponent && DecimalFloatLength(text, 0) == text.size();
}

bool EndsInExponentMark(std::string_view text) {
    if (text.size() < 2 || (text.back() != 'E' && text.back() != 'e')) return false;
    const std::string_view mantissa = text.substr(0, text.size() - 1);
    return (IsDigit(mantissa[0]) || mantissa[0] == '.') && DecimalFloatLength(mantissa, 0) == mantissa.size();
}

FloatEncoding EncodeFloatValue(double value) {
    FloatEncoding enc;
    enc.truncated = TruncateSaturated(value);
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

uint32_t ParseNumericLiteral(Compiler& c, std::string_view text) {
    const LiteralValue literal = ReadNumericLiteral(text);
    if (!literal.valid) ReportError(c, 1, "Not a Valid binary number");
    const uint32_t value = literal.value;
    c.lit.LiteralValueText = SignedDecimalText(value);
    c.lit.LiteralByteTexts.High = std::to_string(value >> 8);
    c.lit.LiteralByteTexts.Low = std::to_string(value & 0xFFu);
    c.lit.LiteralLowByte = value & 0xFFu;
    return value;
}

uint32_t ParseBinaryDigits(Compiler& c, std::string_view text) {
    const LiteralValue digits = ReadBinaryDigits(text);
    if (!digits.valid) ReportError(c, 1, "Not a Valid binary number");
    return digits.value;
}

int32_t EncodeFloatConstant(Compiler& c, std::string_view text) {
    const FloatEncoding enc = EncodeFloatValue(ReadDecimalFloat(text));
    if (enc.outOfRange) ReportError(c, 1, "Floating Point value " + std::string(text) + " is outside the range of a FLOAT");
    auto& out = c.lit.EncodedFloatBytes;
    for (size_t k = 0; k < 4; ++k) {
        out.bytes[k] = enc.bytes[k];
        out.texts[k] = std::to_string(enc.bytes[k]);
    }
    return enc.truncated;
}
