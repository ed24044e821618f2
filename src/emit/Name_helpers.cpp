/*
 * Turns a variable's name into the names of its upper bytes by adding suffixes, cuts constant text
 * into byte values, and draws expression labels from the compiler's counter. The name functions
 * only join text and look no symbol up, so a name that does not exist passes through unnoticed.
 */
#include "emit/Name_helpers.h"

#include "Compiler.h"
#include "emit/Labels.h"
#include "frontend/Literals.h"

namespace {

UpperByteNames UpperBytes(std::string_view name) {
    const std::string base(name);
    return {base + "H", base + "HH", base + "HHH"};
}

} // namespace

std::string MakeHighName1(std::string_view name) { return std::string(name) + "H"; }
std::string MakeHighName2(std::string_view name) { return std::string(name) + "H"; }

UpperByteNames SplitDwordNames(std::string_view name) { return UpperBytes(name); }
UpperByteNames SplitDwordNames2(std::string_view name) { return UpperBytes(name); }

uint32_t ConstantValue(std::string_view text) { return ReadNumericLiteral(text).value; }

ConstantBytes SplitConstant(std::string_view text) {
    // Negative constants arrive as a 32-bit pattern: -2 gives low 254 and high 16777215.
    const uint32_t value = ConstantValue(text);
    ConstantBytes bytes;
    bytes.high = value >> 8;
    bytes.low = value & 0xFF;
    bytes.highText = SignedDecimalText(bytes.high);
    bytes.lowText = SignedDecimalText(bytes.low);
    return bytes;
}

ExprLabels MakeExprLabels(Compiler& c, uint32_t n) {
    ExprLabels labels;
    for (size_t k = 0; k < labels.size(); ++k) labels[k] = k < n ? NewLabel(c, kExprLabel) : std::string(kExprLabel.text);
    return labels;
}
