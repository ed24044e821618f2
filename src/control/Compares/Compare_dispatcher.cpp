// DispatchComparison: one relation of a condition, from its ComparisonCode to one emitter, after
// the checks of its constants against the unsigned operands they are compared with.
#include <optional>

#include "Compiler.h"
#include "control/Compares/Compare_internal.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"

using namespace compares;

namespace {

struct OperatorCode {
    std::string_view code;
    CompareOp op;
};

constexpr OperatorCode kOperatorCodes[] = {{"E", CompareOp::Eq}, {"NE", CompareOp::Ne}, {"G", CompareOp::Gt},
                                           {"L", CompareOp::Lt}, {"GE", CompareOp::Ge}, {"LE", CompareOp::Le}};

constexpr std::string_view kLetters = "BCTWDF";

bool IsOrdering(CompareOp op) { return op != CompareOp::Eq && op != CompareOp::Ne; }

std::optional<CompareOp> OperatorOf(std::string_view code) {
    for (const OperatorCode& o : kOperatorCodes)
        if (o.code == code) return o.op;
    return std::nullopt;
}

bool IsZeroConstant(char letter, std::string_view name) {
    if (letter != 'C') return false;
    return IsFloatText(name) ? ReadDecimalFloat(name) == 0.0 : ReadNumericLiteral(name).value == 0;
}

// A zero ordered below or up to an unsigned operand: the relation is compiled as written, with a
// reminder that no negative value takes part.
void RemindOfZero(Compiler& c, CompareOp op, char zeroSide, std::string_view zeroName, char other) {
    if (op != CompareOp::Lt && op != CompareOp::Le) return;
    if (IsZeroConstant(zeroSide, zeroName) && other != 'D' && other != 'F') ReportReminder(c, 41, "");
}

// The two's complement of a magnitude m at the partner's width: bound - m + 1, with -0 staying 0.
std::string Complemented(uint32_t m, uint32_t bound) { return Decimal(m == 0 ? 0 : bound - m + 1); }

// A constant written with a minus sign, as a value its partner can be compared with. False after
// refusing an ordering of a negative constant with an unsigned operand. A floating-point constant
// keeps its sign as text: it is compared by its value, which no two's complement stands for.
bool ApplyNegativeSign(Compiler& c, CompareOp op, std::string& name, char partner) {
    const bool unsignedPartner = partner == 'B' || partner == 'T' || partner == 'W';
    if (unsignedPartner && IsOrdering(op)) {
        ReportError(c, 1, "SIGN comparison on an unsigned variable");
        return false;
    }
    if (IsFloatText(name)) {
        name = NegatedFloatText(name);
        return true;
    }
    const uint32_t m = ReadNumericLiteral(name).value;
    switch (partner) {
    case 'B':
    case 'T':
    case 'W':
        ReportReminder(c, 41, "");
        name = Complemented(m, partner == 'W' ? 65535 : 255);
        return true;
    case 'F': name = "-" + name; return true;
    default: name = SignedDecimalText(0u - m); return true;
    }
}

} // namespace

void DispatchComparison(Compiler& c, int form, std::string_view code, std::string_view leftName, uint8_t leftBit,
                        std::string_view rightName, uint8_t rightBit, std::string_view label) {
    const std::optional<CompareOp> op = code.size() >= 3 ? OperatorOf(code.substr(0, code.size() - 2)) : std::nullopt;
    const char leftLetter = code.size() >= 3 ? code[code.size() - 2] : '\0';
    const char rightLetter = code.empty() ? '\0' : code.back();
    if (!op || kLetters.find(leftLetter) == std::string_view::npos || kLetters.find(rightLetter) == std::string_view::npos)
        return ReportError(c, 1, "Unknown or Unsupported Comparison");

    CompareOperand left{leftLetter, std::string(leftName), leftLetter == 'T' ? leftBit : uint8_t{0}};
    CompareOperand right{rightLetter, std::string(rightName), rightLetter == 'T' ? rightBit : uint8_t{0}};
    const CompareOp written = c.cond.RelationOpposite ? Complement(*op) : *op;
    RemindOfZero(c, written, leftLetter, left.name, rightLetter);
    RemindOfZero(c, written, rightLetter, right.name, leftLetter);
    if (c.cond.NegativeLiteralFlag == '-') {
        if (leftLetter == 'C' && !ApplyNegativeSign(c, *op, left.name, rightLetter)) return;
        if (rightLetter == 'C' && !ApplyNegativeSign(c, *op, right.name, leftLetter)) return;
    }

    c.cond.RelationOperandIndex = 1;
    c.cond.RelationOperandNames[1] = " ";
    c.cond.RelationOperandNames[2] = " ";

    if (form == kConditionValue) return EmitCompareValue(c, *op, left, right);
    EmitCompareJump(c, form == kConditionJumpWhenFalse ? Complement(*op) : *op, left, right, label);
}

char ComparisonLetter(uint32_t type) {
    switch (type) {
    case TypeByte: return 'B';
    case TypeWord: return 'W';
    case TypeDword: return 'D';
    case TypeFloat: return 'F';
    case TypeBit: return 'T';
    case TypeConstant:
    case TypeFloatConstant: return 'C';
    default: return '?';
    }
}
