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

int64_t EvalShift(Compiler& c);

char Look(const Compiler& c) { return c.expr.LookChar; }

// Two-character operators (<< >> */ ** //): both characters are consumed.
void TakeSecondChar(Compiler& c, char second) {
    NextChar(c);
    MatchChar(c, second);
}

// A fold whose value no 32-bit variable holds is refused at its line, as the literal of that value
// is: 70000 * 70000 is no DWORD's value, and the 605032704 it would leave is no value written. The
// fold goes on with the value's low 32 bits, so that the rest of the line reads on.
int64_t Within32Bits(Compiler& c, int64_t value) {
    if (FitsIn32Bits(value)) return value;
    ReportTooLarge(c, std::to_string(value));
    return static_cast<uint32_t>(value);
}

int64_t Fold(Compiler& c, uint8_t op, int64_t a, int64_t b) { return Within32Bits(c, FoldConstantPair(op, a, b, c.set.SignedDwordTerms)); }

// A zero divisor is reported and gives 0.
int64_t FoldTermDivision(Compiler& c, int64_t dividend, int64_t divisor, bool remainder) {
    if (static_cast<uint32_t>(divisor) == 0) {
        ReportError(c, 1, "Division by Zero error");
        return 0;
    }
    return Fold(c, remainder ? OpMod : OpDiv, dividend, divisor);
}

int64_t EvalPrimary(Compiler& c) {
    if (IsNameStartChar(Look(c))) {
        ParseName(c);
        const Operand operand = ResolveOperand(c, 1, c.cur.TokenBuffer);
        // A named FLOAT constant counts by its integer part, as a float literal does; a variable
        // by its address. A CON declared negative ("-5") is the negative value.
        const bool constant = operand.type == TypeConstant || operand.type == TypeFloatConstant;
        c.lit.LiteralValueText = constant ? operand.asmName : std::to_string(GetVariableAddress(c, operand.asmName));
        const uint32_t bits = ParseNumericLiteral(c, c.lit.LiteralValueText);
        if (c.lit.LiteralValueText.starts_with('-')) return static_cast<int32_t>(bits);
        return bits;
    }
    // A number as written is unsigned (4294967295, $FFFFFFFF): its minus is the unary level's.
    if (const Operand number = ParseNumber(c); number.type == TypeFloatConstant) {
        // ParseNumber folds a "-" into a float literal's text; the unary level applies it again.
        // The literal counts by its value truncated toward zero: 1.5E2 is 150.
        return ParseNumericLiteral(c, number.asmName);
    }
    return ParseNumericLiteral(c, c.lit.LiteralValueText);
}

int64_t EvalParenthesised(Compiler& c) {
    if (Look(c) != '(') return EvalPrimary(c);
    MatchChar(c, '(');
    const int64_t value = EvalShift(c);
    MatchChar(c, ')');
    return value;
}

int64_t EvalUnary(Compiler& c) {
    // The prefix this level read, not UnaryPrefix, which a nested factor rewrites.
    const char prefix = TakeUnaryPrefix(c);
    // "--5" and "~-X": a second prefix applies first, to what follows it.
    const bool doubled = prefix != ' ' && (Look(c) == '-' || Look(c) == '~');
    const int64_t value = doubled ? EvalUnary(c) : EvalParenthesised(c);
    if (prefix == '-') return Within32Bits(c, -value);
    if (prefix == '~') return ComplementConstant(value);
    return value;
}

} // namespace

// With SIGNED_DWORD_TERMS the run-time DWORD division is signed (the quotient cut toward zero, the
// remainder taking the dividend's sign), and a folded division must give what the same division
// gives at run time.
uint32_t FoldDivision(Compiler& c, uint32_t dividend, uint32_t divisor, bool remainder) {
    return static_cast<uint32_t>(FoldTermDivision(c, dividend, divisor, remainder));
}

bool FitsIn32Bits(int64_t value) { return value >= -2147483648LL && value <= 4294967295LL; }

int64_t ComplementConstant(int64_t value) {
    // The upper half of the unsigned range stands for the same bits as a negative value: its
    // complement is the small positive one (~4294967295 is 0, as ~-1 is).
    if (value > 2147483647LL) return 4294967295LL - value;
    return -value - 1;
}

int64_t FoldConstantPair(uint8_t op, int64_t a, int64_t b, bool signedDivision) {
    const auto ua = static_cast<uint32_t>(a);
    const auto ub = static_cast<uint32_t>(b);
    const auto sa = static_cast<int64_t>(static_cast<int32_t>(ua));
    const auto sb = static_cast<int64_t>(static_cast<int32_t>(ub));
    // A bitwise result beside a negative operand is read as the negative its bits are (-1 & -2 is
    // -2); beside unsigned operands as the unsigned value.
    const auto bitwise = [&](uint32_t bits) -> int64_t {
        if (a < 0 || b < 0) return static_cast<int32_t>(bits);
        return bits;
    };
    // ** and */ take bits of a 32-bit product: a product past 32 bits is handed back whole, for the
    // caller to refuse as it refuses such a product of *.
    // The product is of the values as written: -3 ** 5 is -15, whose bits are taken.
    const auto product = [&](int shift) -> int64_t {
        const __int128 whole = static_cast<__int128>(a) * b;
        if (whole > INT64_MAX || whole < INT64_MIN) return INT64_MAX;
        if (!FitsIn32Bits(static_cast<int64_t>(whole))) return static_cast<int64_t>(whole);
        return static_cast<int64_t>(static_cast<uint32_t>(static_cast<int64_t>(whole)) >> shift);
    };
    switch (op) {
    case OpAdd: return a + b;
    case OpSub: return a - b;
    case OpMul: {
        const __int128 whole = static_cast<__int128>(a) * b;
        const bool beyond = whole > INT64_MAX || whole < INT64_MIN;
        return beyond ? INT64_MAX : static_cast<int64_t>(whole);
    }
    case OpDiv:
        if (ub == 0) return 0;
        return signedDivision ? sa / sb : ua / ub;
    case OpMod:
        if (ub == 0) return 0;
        return signedDivision ? sa % sb : ua % ub;
    case OpMulHigh: return product(16);
    case OpMulMid: return product(8);
    case OpAnd: return bitwise(ua & ub);
    case OpOr: return bitwise(ua | ub);
    case OpXor: return bitwise(ua ^ ub);
    // A shift moves bits: those it moves past bit 31 are gone, as at run time, and a count of 32 or
    // more leaves none.
    case OpShl: return ub >= 32 ? 0 : bitwise(ua << ub);
    case OpShr: return ub >= 32 ? 0 : ua >> ub;
    case OpMax: return ua >= ub ? a : b;
    case OpMin: return ua <= ub ? a : b;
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

int64_t EvalTerm(Compiler& c) {
    int64_t value = EvalUnary(c);
    for (;;) {
        const char op = Look(c);
        if (op == '&') {
            MatchChar(c, '&');
            value = Fold(c, OpAnd, value, EvalUnary(c));
        } else if (op == '*' && (PeekChar(c) == '/' || PeekChar(c) == '*')) {
            const uint8_t code = PeekChar(c) == '/' ? OpMulMid : OpMulHigh;
            TakeSecondChar(c, PeekChar(c));
            value = Fold(c, code, value, EvalUnary(c));
        } else if (op == '*') {
            MatchChar(c, '*');
            value = Fold(c, OpMul, value, EvalUnary(c));
        } else if (op == '/') {
            const bool remainder = PeekChar(c) == '/';
            if (remainder)
                TakeSecondChar(c, '/');
            else
                MatchChar(c, '/');
            value = FoldTermDivision(c, value, EvalUnary(c), remainder);
        } else {
            return value;
        }
    }
}

// DIG and REV mean nothing between constants: the term after them is read and dropped.
int64_t RejectConstantOperator(Compiler& c, std::string_view word, std::string_view message) {
    for (const char ch : word) MatchChar(c, ch);
    SkipBlanks(c);
    EvalTerm(c);
    ReportError(c, 1, message);
    return 0;
}

int64_t EvalMaxMin(Compiler& c, int64_t value) {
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
    return Fold(c, isMin ? OpMin : OpMax, value, EvalTerm(c));
}

int64_t EvalSum(Compiler& c) {
    int64_t value = EvalTerm(c);
    for (;;) {
        const char op = Look(c);
        // A word that spells no operator ends the expression, for the statement to name it.
        if ((op == 'M' || op == 'D' || op == 'R') && !WordOperatorAhead(c)) return value;
        switch (op) {
        case '+': MatchChar(c, op); value = Fold(c, OpAdd, value, EvalTerm(c)); break;
        case '-': MatchChar(c, op); value = Fold(c, OpSub, value, EvalTerm(c)); break;
        case '^': MatchChar(c, op); value = Fold(c, OpXor, value, EvalTerm(c)); break;
        case '|': MatchChar(c, op); value = Fold(c, OpOr, value, EvalTerm(c)); break;
        case 'M': value = EvalMaxMin(c, value); break;
        case 'D': value = RejectConstantOperator(c, "DIG", "Unnecessary DIG expression of two constant values"); break;
        case 'R': value = RejectConstantOperator(c, "REV", "Unnecessary REV expression of two constant values"); break;
        default: return value;
        }
    }
}

int64_t EvalShift(Compiler& c) {
    int64_t value = EvalSum(c);
    while (Look(c) == '<' || Look(c) == '>') {
        const char op = Look(c);
        if (PeekChar(c) != op) {
            // A lone comparison sign ends the expression as a comma would.
            c.expr.LookChar = ',';
            break;
        }
        TakeSecondChar(c, op);
        value = Fold(c, op == '<' ? OpShl : OpShr, value, EvalSum(c));
    }
    return value;
}

} // namespace

int64_t EvaluateConstantValue(Compiler& c) {
    NextChar(c);
    SkipBlanks(c);
    return EvalShift(c);
}

int32_t EvaluateConstantExpression(Compiler& c) { return static_cast<int32_t>(static_cast<uint32_t>(EvaluateConstantValue(c))); }
