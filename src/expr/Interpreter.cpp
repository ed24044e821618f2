#include "expr/Interpreter.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "Compiler.h"
#include "expr/Binary_dispatcher.h"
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
    return FoldConstantPair(remainder ? OpMod : OpDiv, dividend, divisor, c.set.SignedDwordTerms);
}

uint32_t FoldConstantPair(uint8_t op, uint32_t a, uint32_t b, bool signedDivision) {
    const auto sa = static_cast<int64_t>(static_cast<int32_t>(a));
    const auto sb = static_cast<int64_t>(static_cast<int32_t>(b));
    switch (op) {
    case OpAdd: return a + b;
    case OpSub: return a - b;
    case OpMul: return a * b;
    case OpDiv:
        if (b == 0) return 0;
        return signedDivision ? static_cast<uint32_t>(sa / sb) : a / b;
    case OpMod:
        if (b == 0) return 0;
        return signedDivision ? static_cast<uint32_t>(sa % sb) : a % b;
    case OpMulHigh: return (a * b) >> 16;
    case OpMulMid: return (a * b) >> 8;
    case OpAnd: return a & b;
    case OpOr: return a | b;
    case OpXor: return a ^ b;
    case OpShl: return b >= 32 ? 0 : a << b;
    case OpShr: return b >= 32 ? 0 : a >> b;
    case OpMax: return std::max(a, b);
    case OpMin: return std::min(a, b);
    default: return 0;
    }
}

bool HoldsMoreThan16Bits(int64_t value) { return value > 0xFFFF || value < -0xFFFF; }

int64_t ConstantTextValue(std::string_view text) {
    const uint32_t bits = ReadNumericLiteral(text).value;
    if (!text.empty() && text.front() == '-') return static_cast<int32_t>(bits);
    return bits;
}

namespace {

uint32_t EvalTerm(Compiler& c) {
    uint32_t value = EvalUnary(c);
    for (;;) {
        const char op = Look(c);
        if (op == '&') {
            MatchChar(c, '&');
            value = FoldConstantPair(OpAnd, value, EvalUnary(c), false);
        } else if (op == '*' && (PeekChar(c) == '/' || PeekChar(c) == '*')) {
            const uint8_t code = PeekChar(c) == '/' ? OpMulMid : OpMulHigh;
            TakeSecondChar(c, PeekChar(c));
            value = FoldConstantPair(code, value, EvalUnary(c), false);
        } else if (op == '*') {
            MatchChar(c, '*');
            value = FoldConstantPair(OpMul, value, EvalUnary(c), false);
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
    return FoldConstantPair(isMin ? OpMin : OpMax, value, EvalTerm(c), false);
}

uint32_t EvalSum(Compiler& c) {
    uint32_t value = EvalTerm(c);
    for (;;) {
        const char op = Look(c);
        // A word that spells no operator ends the expression, for the statement to name it.
        if ((op == 'M' || op == 'D' || op == 'R') && !WordOperatorAhead(c)) return value;
        switch (op) {
        case '+': MatchChar(c, op); value = FoldConstantPair(OpAdd, value, EvalTerm(c), false); break;
        case '-': MatchChar(c, op); value = FoldConstantPair(OpSub, value, EvalTerm(c), false); break;
        case '^': MatchChar(c, op); value = FoldConstantPair(OpXor, value, EvalTerm(c), false); break;
        case '|': MatchChar(c, op); value = FoldConstantPair(OpOr, value, EvalTerm(c), false); break;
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
        value = FoldConstantPair(op == '<' ? OpShl : OpShr, value, EvalSum(c), false);
    }
    return value;
}

} // namespace

int32_t EvaluateConstantExpression(Compiler& c) {
    NextChar(c);
    SkipBlanks(c);
    return static_cast<int32_t>(EvalShift(c));
}
