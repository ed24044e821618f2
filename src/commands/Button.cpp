#include "commands/Button.h"

#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "emit/Code_pages.h"
#include "emit/Messages.h"
#include "emit/Moves.h"
#include "emit/Operands.h"
#include "emit/Stores.h"
#include "expr/Operand_loader.h"
#include "expr/Variable_counter.h"
#include "frontend/Scanner.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// The three byte values before the user variable: the down state, the delay and the rate.
constexpr std::string_view kLeadingValues[] = {"PP6", "PP5", "PP5H"};

bool LoadByteValue(Compiler& c, std::string_view var) { return ExpectComma(c) && LoadOperandInto(c, TypeByte, var, 0); }

// The state variable keeps a byte between calls: a BIT or FLOAT cannot, nor can a label or an array
// element, whose index would be read twice.
bool HoldsState(uint32_t kind) { return kind == TypeByte || kind == TypeWord || kind == TypeDword || kind == TypeConstant; }

// The user variable's assembler name; empty after a report.
std::string ReadUserVariable(Compiler& c) {
    if (RefuseMacroOperand(c) || OperandMissing(c)) return {};
    if (CountOperands(c) > 1) return ReportError(c, 1, "User variable in BUTTON cannot be an expression"), std::string();
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return {};
    ResolveOperand(c, 1, word);
    if (!HoldsState(c.sym.OperandType))
        return ReportError(c, 1, "User variable in BUTTON must be of a suitable type. BYTE, WORD or DWORD"), std::string();
    return c.sym.OperandAsmName;
}

// The label; empty after a report (an undefined label is reported by the lookup).
std::string ReadButtonLabel(Compiler& c) {
    if (PeekDottedWord(c).empty()) return ReportError(c, 17, "LABEL"), std::string();
    if (CountOperands(c) > 1) return ReportError(c, 1, "User LABEL for BUTTON cannot be an expression"), std::string();
    ReadWord(c);
    const std::string label = c.cur.TokenBuffer;
    if (label.empty()) return ReportError(c, 17, "LABEL"), std::string();
    if (!FindLabel(c, 1, label)) return {};
    return label;
}

} // namespace

void CompileButton(Compiler& c) {
    EmitSourceLineMarker(c);
    if (c.device.core == Core::Bits18) UseSystemVariable(c, "GENL");
    for (const std::string_view name : {"GEN", "GENH", "PP0", "PP0H", "PP2", "PP5", "PP5H", "PP6", "PP6H"}) UseSystemVariable(c, name);
    // The debounce goes through dl@ms, which counts in PP1 and PP1H.
    UseSystemVariable(c, "PP1");
    UseSystemVariable(c, "PP1H");
    c.need.NeedButton = true;
    if (!ReadPinOperand(c, false)) return;
    for (const std::string_view var : kLeadingValues)
        if (!LoadByteValue(c, var)) return;
    if (!ExpectComma(c)) return;
    const std::string state = ReadUserVariable(c);
    if (state.empty() || !LoadByteValue(c, "PP6H") || !ExpectComma(c)) return;
    const std::string label = ReadButtonLabel(c);
    if (label.empty()) return;
    MoveByteToW(c, state);
    EmitCall(c, "but@n");
    StoreWToByte(c, state);
    EmitBitTestJump(c, 1, "STATUS", 0, label);
    CheckStatementEnd(c);
}
