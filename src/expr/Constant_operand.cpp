#include "expr/Constant_operand.h"

#include <cmath>
#include <string>

#include "Compiler.h"
#include "expr/Float_interpreter.h"
#include "expr/Interpreter.h"
#include "expr/Variable_counter.h"
#include "frontend/Messages.h"

namespace {

// The operand's text from start to end, without the blanks around it.
std::string OperandText(const Compiler& c, uint32_t start, uint32_t end) {
    std::string text = c.cur.LineText.substr(start, end > start ? end - start : 0);
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return text;
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The folded value and where the operand ended; nothing as PeekConstantValue says.
struct FoldedOperand {
    double value = 0;
    uint32_t end = 0;
};

std::optional<FoldedOperand> FoldOperand(Compiler& c) {
    auto& cur = c.cur;
    const uint32_t start = cur.LinePos;
    const Messages kept = c.msg;
    CountOperands(c);
    const PreScanResult& scan = c.expr.scan;
    const bool constant = scan.ExprIsIntegerConstant || scan.ExprIsFloatConstant;
    FoldedOperand folded{0, c.expr.ExprScanEnd.at};
    if (constant && scan.ExprIsIntegerConstant) folded.value = EvaluateConstantExpression(c);
    else if (constant) folded.value = std::trunc(static_cast<double>(EvalFloatConstantExpr(c)));
    cur.LinePos = start;
    if (c.msg.ReportsMade != kept.ReportsMade) {
        c.msg = kept;
        // The scan's tokens carry faults that no report now names: the compilation reads again.
        c.expr.scan.origin.reusable = false;
        return std::nullopt;
    }
    if (!constant) return std::nullopt;
    return folded;
}

} // namespace

std::optional<double> PeekConstantValue(Compiler& c) {
    const std::optional<FoldedOperand> folded = FoldOperand(c);
    if (!folded) return std::nullopt;
    return folded->value;
}

bool RefuseConstantOutside(Compiler& c, ConstantRange range) {
    const uint32_t start = c.cur.LinePos;
    const std::optional<FoldedOperand> folded = FoldOperand(c);
    if (!folded) return false;
    if (folded->value >= static_cast<double>(range.lowest) && folded->value <= static_cast<double>(range.highest)) return false;
    ReportConstantOutside(c, OperandText(c, start, folded->end), range);
    return true;
}

std::optional<int64_t> ReadIntegerConstantOperand(Compiler& c) {
    const uint32_t start = c.cur.LinePos;
    // A trial scan: a fault it meets (~ before a float constant) is left for the operand's own
    // reader to report in its words.
    const Messages kept = c.msg;
    CountOperands(c);
    if (c.msg.ReportsMade != kept.ReportsMade) {
        c.msg = kept;
        c.expr.scan.origin.reusable = false;
        c.cur.LinePos = start;
        return std::nullopt;
    }
    if (!c.expr.scan.ExprIsIntegerConstant) {
        c.cur.LinePos = start;
        return std::nullopt;
    }
    const uint32_t reports = c.msg.ReportsMade;
    const int64_t value = EvaluateConstantValue(c);
    // A report has left the cursor at the line's end; otherwise it goes back onto the character
    // that ended the operand.
    if (c.msg.ReportsMade == reports && c.cur.LinePos > start) --c.cur.LinePos;
    return value;
}
