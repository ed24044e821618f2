#include "symbols/Regs.h"

#include "Compiler.h"
#include "frontend/Literals.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"

Reg RegOf(Compiler& c, std::string_view text) {
    // Emitters name their registers on every instruction: a plain recorded name (no part or bit
    // suffix, no label, untouched by the short-name rule) is answered by the symbol index alone.
    const bool plain = text.size() >= 2 && IsNameStartChar(text[0]) && text[1] != '#' && text.find('.') == std::string_view::npos;
    if (plain && !FindLabel(c, 0, text))
        if (const SymbolRow* row = c.symbols.rows.Find(text)) return {std::string(text), row->Value};
    // Anything else is resolved into an operand of its own, so that the operand a caller holds is
    // left alone. Constants and labels have no address.
    const Operand reg = ResolveOperand(c, 1, text);
    const bool numericAddress = !text.empty() && IsNumberStartChar(text[0]) && reg.type == TypeConstant;
    return {std::string(text), numericAddress ? ReadNumericLiteral(reg.asmName).value : reg.address};
}

uint32_t GetVariableAddress(Compiler& c, std::string_view name) { return RegOf(c, name).address; }

bool IsCommonRegister14(const Compiler& c, std::string_view name) {
    if (c.device.core == Core::Bits12 || c.device.core == Core::Bits18) return false;
    for (const std::string_view common : {"INDF", "FSR", "STATUS", "PCLATH", "INTCON", "PCL"})
        if (name == common) return true;
    return false;
}

Reg RegForSelection(Compiler& c, std::string_view text) {
    if (IsCommonRegister14(c, text)) return {std::string(text), 0};
    return RegOf(c, text);
}
