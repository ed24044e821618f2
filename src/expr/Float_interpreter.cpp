/*
 * Folds an expression of constants to one FLOAT by recursive descent over the characters of the
 * current line. EvalFloatConstantExpr loads the first character, then control passes down through
 * shift, sum, term, unary, parenthesis and primary; a parenthesis starts again at the shift level.
 * The levels share one look-ahead character, so each has to leave it on the first non-blank after
 * what it read. Arithmetic is done in double and rounded to float after each step, while operators
 * without a FLOAT form go through IntegerStep. The formatting functions turn values into decimal
 * text and need no compiler state.
 */
#include "expr/Float_interpreter.h"

#include <algorithm>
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

// Tells the texts ParseNumericLiteral must read from those read as decimal floats: "$1F", "%101"
// and "0X1F" are integers, "31" and "1.5" are not. Only upper-case X and B count.
bool IsIntegerNotation(std::string_view text) {
    // A quoted text other than one character is the integer reader's to refuse.
    if (!text.empty() && text[0] == '"') return true;
    if (text.empty() || text.find('.') != std::string_view::npos) return false;
    return text[0] == '$' || text[0] == '%' || (text.size() > 1 && text[0] == '0' && (text[1] == 'X' || text[1] == 'B'));
}

// The operators that take no FLOAT operand (// & | ^ << >> MAX MIN ** */) read each side by its
// whole part, cut toward zero, as they read a float literal beside a variable; they then work as the
// integer evaluator does, and the result counts as that integer does in a FLOAT (signed).
uint32_t WholePart(Compiler& c, float value) {
    const double cut = std::trunc(static_cast<double>(value));
    if (cut != value) WarnValueTruncated(c, static_cast<int64_t>(cut), "");
    // Goes through int64_t because converting a negative double straight to uint32_t is undefined;
    // -3.7 is cut to -3 and becomes 0xFFFFFFFD.
    return static_cast<uint32_t>(static_cast<int64_t>(cut));
}

float FromInteger(uint32_t value) { return Single(static_cast<int32_t>(value)); }

float IntegerStep(Compiler& c, float left, char op, float right) {
    const uint32_t a = WholePart(c, left);
    const uint32_t b = WholePart(c, right);
    switch (op) {
    case '%': return FromInteger(FoldDivision(c, a, b, true));
    case '&': return FromInteger(a & b);
    case '|': return FromInteger(a | b);
    case '^': return FromInteger(a ^ b);
    // C++ leaves a 32-bit shift by 32 or more undefined, so such counts give 0. A negative count
    // is a huge unsigned one and ends here too.
    case '<': return FromInteger(b >= 32 ? 0 : a << b);
    case '>': return FromInteger(b >= 32 ? 0 : a >> b);
    case 'X': return FromInteger(std::max(a, b));
    case 'N': return FromInteger(std::min(a, b));
    case 'H': return FromInteger((a * b) >> 16);
    case 'M': return FromInteger((a * b) >> 8);
    default: return 0.0f;
    }
}

// DIG and REV mean nothing between constants: the term after them is read and dropped.
float RejectConstantOperator(Compiler& c, std::string_view word, std::string_view message);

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
    // Kept in a local because reading the operand may take further prefixes, which overwrite the
    // shared UnaryPrefix.
    const char prefix = TakeUnaryPrefix(c);
    // "--2.5": a second prefix applies first, to what follows it.
    const bool doubled = prefix != ' ' && (Look(c) == '-' || Look(c) == '~');
    const float value = doubled ? EvalFloatUnary(c) : EvalFloatParenthesised(c);
    if (prefix == '-') return -value;
    if (prefix == '~') return Single(4294967296.0 - value);
    return value;
}

// Operators of this level bind equally and group from the left, & included: 6 & 3 * 2 is (6 & 3) *
// 2, which is 4.
float EvalFloatTerm(Compiler& c) {
    float value = EvalFloatUnary(c);
    for (;;) {
        const char op = Look(c);
        if (op == '&') {
            MatchChar(c, '&');
            value = IntegerStep(c, value, '&', EvalFloatUnary(c));
        } else if (op == '*' && (PeekChar(c) == '/' || PeekChar(c) == '*')) {
            // The second character has to be peeked at before NextChar moves onto it; MatchChar
            // then consumes it with the blanks that follow.
            const bool scaled = PeekChar(c) == '/';
            NextChar(c);
            MatchChar(c, scaled ? '/' : '*');
            value = IntegerStep(c, value, scaled ? 'M' : 'H', EvalFloatUnary(c));
        } else if (op == '*') {
            MatchChar(c, '*');
            value = Single(static_cast<double>(value) * EvalFloatUnary(c));
        } else if (op == '/') {
            const bool remainder = PeekChar(c) == '/';
            if (remainder) NextChar(c);
            MatchChar(c, '/');
            // Read before the zero test, so that after a division by zero the cursor is already
            // past the divisor and folding goes on with 0.
            const float divisor = EvalFloatUnary(c);
            if (remainder) {
                value = IntegerStep(c, value, '%', divisor);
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

float RejectConstantOperator(Compiler& c, std::string_view word, std::string_view message) {
    for (const char ch : word) MatchChar(c, ch);
    SkipBlanks(c);
    // Evaluated only to move the cursor past the term and to report its own faults; the value is
    // dropped.
    EvalFloatTerm(c);
    ReportError(c, 1, message);
    return 0.0f;
}

// Entered with M in LookChar once WordOperatorAhead has confirmed the word, so the second letter
// alone decides. The right side is a whole term: 2 MAX 3 * 4 is 12.
float EvalFloatMaxMin(Compiler& c, float value) {
    NextChar(c);
    const bool isMin = Look(c) == 'I';
    MatchChar(c, isMin ? 'I' : 'A');
    MatchChar(c, isMin ? 'N' : 'X');
    SkipBlanks(c);
    return IntegerStep(c, value, isMin ? 'N' : 'X', EvalFloatTerm(c));
}

// Sums, | , ^ and the word operators share one level, grouped from the left: 1 | 2 + 4 is 3 + 4,
// which is 7.
float EvalFloatSum(Compiler& c) {
    float value = EvalFloatTerm(c);
    for (;;) {
        const char op = Look(c);
        // A word that spells no operator ends the expression, for the statement to name it.
        if ((op == 'M' || op == 'D' || op == 'R') && !WordOperatorAhead(c)) return value;
        switch (op) {
        case '+': MatchChar(c, op); value = Single(static_cast<double>(value) + EvalFloatTerm(c)); break;
        case '-': MatchChar(c, op); value = Single(static_cast<double>(value) - EvalFloatTerm(c)); break;
        case '^':
        case '|': MatchChar(c, op); value = IntegerStep(c, value, op, EvalFloatTerm(c)); break;
        case 'M': value = EvalFloatMaxMin(c, value); break;
        case 'D': value = RejectConstantOperator(c, "DIG", "Unnecessary DIG expression of two constant values"); break;
        case 'R': value = RejectConstantOperator(c, "REV", "Unnecessary REV expression of two constant values"); break;
        default: return value;
        }
    }
}

// The loosest level, so both sides are whole sums: 1 << 2 + 1 is 1 << 3, which is 8.
float EvalFloatShift(Compiler& c) {
    float value = EvalFloatSum(c);
    while (Look(c) == '<' || Look(c) == '>') {
        const char op = Look(c);
        if (PeekChar(c) != op) {
            // A lone comparison sign ends the expression and is shown to the readers above as a
            // comma; the cursor does not move.
            c.expr.LookChar = ',';
            break;
        }
        NextChar(c);
        MatchChar(c, op);
        value = IntegerStep(c, value, op, EvalFloatSum(c));
    }
    return value;
}

} // namespace

std::string FormatGeneral7(double value) { return FormatGeneral(value, 7); }

// Gives the shortest of 7, 8 or 9 digits that reads back as the same float; nine always suffice.
// 16777216 fails at 7 digits (1.677722E7) and passes at 8.
std::string FormatSingle(float value) {
    for (int digits = 7; digits < 9; ++digits) {
        std::string text = FormatGeneral(value, digits);
        if (static_cast<float>(ReadDecimalFloat(text)) == value) return text;
    }
    return FormatGeneral(value, 9);
}

// Zero of either sign gives "0", and an infinity or NaN gives an empty text.
std::string FormatGeneral(double value, int significantDigits) {
    if (value == 0.0) return "0";
    if (!std::isfinite(value)) return std::string();
    // d.ddd...e±x: the value rounded to the significant digits.
    std::array<char, 48> buffer{};
    // The precision counts digits after the point, hence one less than the significant digits.
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, significantDigits - 1);
    const std::string scientific(buffer.data(), result.ptr);
    const size_t ePos = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (size_t k = negative ? 1 : 0; k < ePos; ++k)
        if (scientific[k] != '.') digits += scientific[k];
    // Taken from the rounded text, since rounding can raise it: 9999999.6 at 7 digits becomes
    // 1.000000e+07 and prints as 1E7.
    const int exponent = std::stoi(scientific.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text = negative ? "-" : "";
    // Plain notation while the exponent lies from -5 to one below the digit count: at 7 digits
    // 0.00012 stays plain, 12345678 becomes 1.234568E7.
    if (exponent >= -5 && exponent < significantDigits) {
        if (exponent < 0) {
            text += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        } else {
            const size_t whole = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                // Puts back the whole-number zeros trimmed above: 1500000 has digits 15 and
                // exponent 6, so five zeros follow.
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

// Starts with the cursor on the first character, not yet in LookChar, and ends with LookChar
// holding the character that stopped the expression.
float EvalFloatConstantExpr(Compiler& c) {
    NextChar(c);
    SkipBlanks(c);
    float value = EvalFloatShift(c);
    // A step beyond the FLOAT range, such as 1E38 * 1000, leaves an infinity that carries through
    // to this check.
    if (!std::isfinite(value)) {
        ReportError(c, 1, "Floating Point constant expression is outside the range of a FLOAT");
        value = 0.0f;
    }
    return value;
}
