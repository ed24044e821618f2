#include "expr/Interpreter.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "Compiler.h"
#include "expr/Expression_scanner.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"

namespace {

uint32_t EvalShift(Compiler& c);

char Look(const Compiler& c) { return c.expr.LookChar; }

// Two-character operators (<< >> */ ** //): both characters are consumed.
void TakeSecondChar(Compiler& c, char second) {
    NextChar(c);
    MatchChar(c, second);
}

uint32_t EvalPrimary(Compiler& c) {
    if (IsNameStartChar(Look(c))) {
        ParseName(c);
        const Operand operand = ResolveOperand(c, 1, c.cur.TokenBuffer);
        // A named FLOAT constant counts by its integer part, as a float literal does; a variable
        // by its address.
        const bool constant = operand.type == TypeConstant || operand.type == TypeFloatConstant;
        c.lit.LiteralValueText = constant ? operand.asmName : std::to_string(GetVariableAddress(c, operand.asmName));
    } else if (const Operand number = ParseNumber(c); number.type == TypeFloatConstant) {
        // ParseNumber folds a "-" into a float literal's text; the unary level applies it again.
        // The literal counts by its value truncated toward zero: 1.5E2 is 150.
        return ParseNumericLiteral(c, number.asmName);
    }
    return ParseNumericLiteral(c, c.lit.LiteralValueText);
}

uint32_t EvalParenthesised(Compiler& c) {
    if (Look(c) != '(') return EvalPrimary(c);
    MatchChar(c, '(');
    const uint32_t value = EvalShift(c);
    MatchChar(c, ')');
    return value;
}

uint32_t EvalUnary(Compiler& c) {
    // The prefix this level read, not UnaryPrefix, which a nested factor rewrites.
    const char prefix = TakeUnaryPrefix(c);
    // "--5" and "~-X": a second prefix applies first, to what follows it.
    const bool doubled = prefix != ' ' && (Look(c) == '-' || Look(c) == '~');
    const uint32_t value = doubled ? EvalUnary(c) : EvalParenthesised(c);
    if (prefix == '-') return 0u - value;
    if (prefix == '~') return ~value;
    return value;
}

} // namespace

// With SIGNED_DWORD_TERMS the run-time DWORD division is signed (the quotient cut toward zero, the
// remainder taking the dividend's sign), and a folded division must give what the same division
// gives at run time.
uint32_t FoldDivision(Compiler& c, uint32_t dividend, uint32_t divisor, bool remainder) {
    if (divisor == 0) {
        ReportError(c, 1, "Division by Zero error");
        return 0;
    }
    if (!c.set.SignedDwordTerms) return remainder ? dividend % divisor : dividend / divisor;
    const auto a = static_cast<int64_t>(static_cast<int32_t>(dividend));
    const auto b = static_cast<int64_t>(static_cast<int32_t>(divisor));
    return static_cast<uint32_t>(remainder ? a % b : a / b);
}

namespace {

uint32_t EvalTerm(Compiler& c) {
    uint32_t value = EvalUnary(c);
    for (;;) {
        const char op = Look(c);
        if (op == '&') {
            MatchChar(c, '&');
            value &= EvalUnary(c);
        } else if (op == '*' && (PeekChar(c) == '/' || PeekChar(c) == '*')) {
            const unsigned shift = PeekChar(c) == '/' ? 8 : 16;
            TakeSecondChar(c, PeekChar(c));
            value = (value * EvalUnary(c)) >> shift;
        } else if (op == '*') {
            MatchChar(c, '*');
            value *= EvalUnary(c);
        } else if (op == '/') {
            const bool remainder = PeekChar(c) == '/';
            if (remainder)
                TakeSecondChar(c, '/');
            else
                MatchChar(c, '/');
            value = FoldDivision(c, value, EvalUnary(c), remainder);
        } else {
            return value;
        }
    }
}

// DIG and REV mean nothing between constants: the term after them is read and dropped.
uint32_t RejectConstantOperator(Compiler& c, std::string_view word, std::string_view message) {
    for (const char ch : word) MatchChar(c, ch);
    SkipBlanks(c);
    EvalTerm(c);
    ReportError(c, 1, message);
    return 0;
}

uint32_t EvalMaxMin(Compiler& c, uint32_t value) {
    NextChar(c);
    const bool isMin = Look(c) == 'I';
    if (isMin) {
        MatchChar(c, 'I');
        MatchChar(c, 'N');
    } else {
        MatchChar(c, 'A');
        MatchChar(c, 'X');
    }
    SkipBlanks(c);
    const uint32_t other = EvalTerm(c);
    return isMin ? std::min(value, other) : std::max(value, other);
}

uint32_t EvalSum(Compiler& c) {
    uint32_t value = EvalTerm(c);
    for (;;) {
        const char op = Look(c);
        // A word that spells no operator ends the expression, for the statement to name it.
        if ((op == 'M' || op == 'D' || op == 'R') && !WordOperatorAhead(c)) return value;
        switch (op) {
        case '+': MatchChar(c, op); value += EvalTerm(c); break;
        case '-': MatchChar(c, op); value -= EvalTerm(c); break;
        case '^': MatchChar(c, op); value ^= EvalTerm(c); break;
        case '|': MatchChar(c, op); value |= EvalTerm(c); break;
        case 'M': value = EvalMaxMin(c, value); break;
        case 'D': value = RejectConstantOperator(c, "DIG", "Unnecessary DIG expression of two constant values"); break;
        case 'R': value = RejectConstantOperator(c, "REV", "Unnecessary REV expression of two constant values"); break;
        default: return value;
        }
    }
}

uint32_t EvalShift(Compiler& c) {
    uint32_t value = EvalSum(c);
    while (Look(c) == '<' || Look(c) == '>') {
        const char op = Look(c);
        if (PeekChar(c) != op) {
            // A lone comparison sign ends the expression as a comma would.
            c.expr.LookChar = ',';
            break;
        }
        TakeSecondChar(c, op);
        // A count of 32 or more leaves no bit, as the shift does at run time.
        const uint32_t count = EvalSum(c);
        if (count >= 32) value = 0;
        else value = op == '<' ? value << count : value >> count;
    }
    return value;
}

} // namespace

int32_t EvaluateConstantExpression(Compiler& c) {
    NextChar(c);
    SkipBlanks(c);
    return static_cast<int32_t>(EvalShift(c));
}
