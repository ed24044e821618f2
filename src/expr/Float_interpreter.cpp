#include "expr/Float_interpreter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "Compiler.h"
#include "expr/Expression_scanner.h"
#include "expr/Interpreter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"

namespace {

float EvalFloatShift(Compiler& c);

char Look(const Compiler& c) { return c.expr.LookChar; }

float Single(double value) { return static_cast<float>(value); }

// Reports a refused operator and ends the expression: LookChar becomes the end of the line.
void Refuse(Compiler& c, std::string_view message) {
    ReportError(c, 1, message);
    NextChar(c);
}

bool IsIntegerNotation(std::string_view text) {
    if (text.empty() || text.find('.') != std::string_view::npos) return false;
    return text[0] == '$' || text[0] == '%' || (text.size() > 1 && text[0] == '0' && (text[1] == 'X' || text[1] == 'B'));
}

// // takes no FLOAT operand: each side counts by its whole part, cut toward zero (as a float literal
// does beside a variable), and the remainder is the integer one.
float ConstantRemainder(Compiler& c, float dividend, float divisor) {
    const auto whole = [&c](float value) {
        const double cut = std::trunc(static_cast<double>(value));
        if (cut != value) WarnValueTruncated(c, static_cast<int64_t>(cut), "");
        return static_cast<uint32_t>(static_cast<int64_t>(cut));
    };
    const uint32_t a = whole(dividend);
    const uint32_t b = whole(divisor);
    const uint32_t remainder = FoldDivision(c, a, b, true);
    if (c.set.SignedDwordTerms) return Single(static_cast<int32_t>(remainder));
    return Single(remainder);
}

void ScanFloatLiteral(Compiler& c) {
    if (!IsNumberStartChar(Look(c)) && Look(c) != '.') ReportError(c, 1, "Integer Expected");
    c.lit.LiteralValueText = ReadNumberText(c);
    SkipBlanks(c);
}

float EvalFloatPrimary(Compiler& c) {
    if (IsNameStartChar(Look(c))) {
        ParseName(c);
        const Operand operand = ResolveOperand(c, 1, c.cur.TokenBuffer);
        if (operand.type != TypeConstant && operand.type != TypeFloatConstant) {
            ReportError(c, 1, "Syntax error");
            return 0.0f;
        }
        c.lit.LiteralValueText = operand.asmName;
    } else {
        ScanFloatLiteral(c);
        // A hexadecimal or binary literal has the value it has everywhere else.
        if (IsIntegerNotation(c.lit.LiteralValueText)) return Single(ParseNumericLiteral(c, c.lit.LiteralValueText));
    }
    return Single(ReadDecimalFloat(c.lit.LiteralValueText));
}

float EvalFloatParenthesised(Compiler& c) {
    if (Look(c) != '(') return EvalFloatPrimary(c);
    MatchChar(c, '(');
    const float value = EvalFloatShift(c);
    MatchChar(c, ')');
    return value;
}

float EvalFloatUnary(Compiler& c) {
    const char prefix = TakeUnaryPrefix(c);
    const float value = EvalFloatParenthesised(c);
    if (prefix == '-') return -value;
    if (prefix == '~') return Single(4294967296.0 - value);
    return value;
}

float EvalFloatTerm(Compiler& c) {
    float value = EvalFloatUnary(c);
    for (;;) {
        const char op = Look(c);
        if (op == '&') {
            MatchChar(c, '&');
            Refuse(c, "'AND' is not supported with Floating Point values");
        } else if (op == '*' && (PeekChar(c) == '/' || PeekChar(c) == '*')) {
            const bool scaled = PeekChar(c) == '/';
            NextChar(c);
            MatchChar(c, scaled ? '/' : '*');
            Refuse(c, scaled ? "'*/' is not supported with Floating Point values" : "'**' is not supported with Floating Point values");
            value = 0.0f;
        } else if (op == '*') {
            MatchChar(c, '*');
            value = Single(static_cast<double>(value) * EvalFloatUnary(c));
        } else if (op == '/') {
            const bool remainder = PeekChar(c) == '/';
            if (remainder) NextChar(c);
            MatchChar(c, '/');
            const float divisor = EvalFloatUnary(c);
            if (remainder) {
                value = ConstantRemainder(c, value, divisor);
            } else if (divisor == 0.0f) {
                ReportError(c, 1, "Floating Point Division by Zero error");
                value = 0.0f;
            } else {
                value = Single(static_cast<double>(value) / divisor);
            }
        } else {
            return value;
        }
    }
}

float EvalFloatSum(Compiler& c) {
    float value = EvalFloatTerm(c);
    for (;;) {
        const char op = Look(c);
        switch (op) {
        case '+': MatchChar(c, op); value = Single(static_cast<double>(value) + EvalFloatTerm(c)); break;
        case '-': MatchChar(c, op); value = Single(static_cast<double>(value) - EvalFloatTerm(c)); break;
        case '^': MatchChar(c, op); Refuse(c, "'XOR' is not supported with Floating Point values"); break;
        case '|': MatchChar(c, op); Refuse(c, "'OR' is not supported with Floating Point values"); break;
        case 'D': Refuse(c, "'DIG' is not supported with Floating Point values"); break;
        case 'M': Refuse(c, "'MIN/MAX' are not supported with Floating Point values"); break;
        case 'R': Refuse(c, "'REV' is not supported with Floating Point values"); break;
        default: return value;
        }
    }
}

float EvalFloatShift(Compiler& c) {
    const float value = EvalFloatSum(c);
    while (Look(c) == '<' || Look(c) == '>') {
        const char op = Look(c);
        if (PeekChar(c) != op) {
            c.expr.LookChar = ',';
            break;
        }
        NextChar(c);
        MatchChar(c, op);
        Refuse(c, op == '<' ? "'<<' is not supported with Floating Point values" : "'>>' is not supported with Floating Point values");
    }
    return value;
}

} // namespace

std::string FormatGeneral7(double value) { return FormatGeneral(value, 7); }

std::string FormatSingle(float value) {
    for (int digits = 7; digits < 9; ++digits) {
        std::string text = FormatGeneral(value, digits);
        if (static_cast<float>(ReadDecimalFloat(text)) == value) return text;
    }
    return FormatGeneral(value, 9);
}

std::string FormatGeneral(double value, int significantDigits) {
    if (value == 0.0) return "0";
    if (!std::isfinite(value)) return std::string();
    // d.ddd...e±x: the value rounded to the significant digits.
    std::array<char, 48> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, significantDigits - 1);
    const std::string scientific(buffer.data(), result.ptr);
    const size_t ePos = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (size_t k = negative ? 1 : 0; k < ePos; ++k)
        if (scientific[k] != '.') digits += scientific[k];
    const int exponent = std::stoi(scientific.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text = negative ? "-" : "";
    if (exponent >= -5 && exponent < significantDigits) {
        if (exponent < 0) {
            text += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        } else {
            const size_t whole = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                text += digits + std::string(whole - digits.size(), '0');
            } else {
                text += digits.substr(0, whole) + "." + digits.substr(whole);
            }
        }
        return text;
    }
    text += digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    return text + "E" + std::to_string(exponent);
}

float EvalFloatConstantExpr(Compiler& c) {
    NextChar(c);
    SkipBlanks(c);
    float value = EvalFloatShift(c);
    if (!std::isfinite(value)) {
        ReportError(c, 1, "Floating Point constant expression is outside the range of a FLOAT");
        value = 0.0f;
    }
    return value;
}
