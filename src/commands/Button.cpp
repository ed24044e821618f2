#include "commands/Button.h"

#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "emit/Code_pages.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Operand_loader.h"
#include "expr/Variable_counter.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// What BUTTON loads where, and what it says, on a core family. The four byte values are the down
// state, the delay and the rate (before the user variable) and the action (after it).
struct ButtonForm {
    std::initializer_list<std::string_view> work; // declared in this order
    std::string_view values[4];
    std::string_view expressionRefusal;
    std::string_view kindRefusal;
    std::string_view labelRefusal;
    bool stateInPp0; // the 12-bit routine returns W cleared, the new state in PP0
};

// The debounce waits through dl@ms, which counts in PP1 and PP1H.
const ButtonForm kButtonForm{{"GEN", "GENH", "PP0", "PP0H", "PP2", "PP5", "PP5H", "PP6", "PP6H", "PP1", "PP1H"},
                             {"PP6", "PP5", "PP5H", "PP6H"},
                             "User variable in BUTTON cannot be an expression",
                             "User variable in BUTTON must be of a suitable type. BYTE, WORD or DWORD",
                             "User LABEL for BUTTON cannot be an expression",
                             false};

// The 12-bit debounce counts its milliseconds in PP1.
const ButtonForm kButtonForm12{{"GEN", "GENH", "PP0", "PP0H", "PP2", "PP2H", "PP3", "PP3H", "PP1"},
                               {"PP3", "PP2", "PP2H", "PP3H"},
                               "User variable in BUTTON command cannot be an expression",
                               "User variable in BUTTON command must be of a suitable type",
                               "LABEL in BUTTON command cannot be an expression",
                               true};

// The routine reads bit 0 of the down state and of the action, so only 0 and 1 mean what they say
// (2 would be read as 0); the delay and the rate are counts of calls, 0 to 255.
constexpr ConstantRange kButtonRanges[4] = {{0, 1}, {0, 255}, {0, 255}, {0, 1}};

bool LoadByteValue(Compiler& c, const ButtonForm& form, int k) {
    return ExpectComma(c) && LoadCountInto(c, TypeByte, form.values[k], kButtonRanges[k]);
}

// The state variable keeps a byte between calls: a BIT or FLOAT cannot, nor can a label or an array
// element, whose index would be read twice, nor a constant, which names no storage.
bool HoldsState(uint32_t kind) { return kind == TypeByte || kind == TypeWord || kind == TypeDword; }

// The user variable's assembler name; empty after a report.
std::string ReadUserVariable(Compiler& c, const ButtonForm& form) {
    if (RefuseMacroOperand(c) || OperandMissing(c)) return {};
    if (CountOperands(c) > 1) return ReportError(c, 1, form.expressionRefusal), std::string();
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return {};
    const Operand operand = ResolveOperand(c, 1, word);
    if (!HoldsState(operand.type)) return ReportError(c, 1, form.kindRefusal), std::string();
    return operand.asmName;
}

// The label; empty after a report (an undefined label is reported by the lookup).
std::string ReadButtonLabel(Compiler& c, const ButtonForm& form) {
    if (PeekDottedWord(c).empty()) return ReportError(c, 17, "LABEL"), std::string();
    if (CountOperands(c) > 1) return ReportError(c, 1, form.labelRefusal), std::string();
    ReadWord(c);
    std::string label = c.cur.TokenBuffer;
    if (label.empty()) return ReportError(c, 17, "LABEL"), std::string();
    if (!FindJumpLabel(c, 1, label)) return {};
    return label;
}

} // namespace

void CompileButton(Compiler& c) {
    const ButtonForm& form = c.device.core == Core::Bits12 ? kButtonForm12 : kButtonForm;
    EmitSourceLineMarker(c);
    if (c.device.core == Core::Bits18) UseSystemVariable(c, "GENL");
    for (const std::string_view name : form.work) UseSystemVariable(c, name);
    RequestRoutine(c, &LibraryRequests::NeedButton);
    if (!ReadPinOperand(c, false)) return;
    for (int k = 0; k < 3; ++k)
        if (!LoadByteValue(c, form, k)) return;
    if (!ExpectComma(c)) return;
    const std::string state = ReadUserVariable(c, form);
    if (state.empty() || !LoadByteValue(c, form, 3) || !ExpectComma(c)) return;
    const std::string label = ReadButtonLabel(c, form);
    if (label.empty()) return;
    MoveByteToW(c, state);
    EmitCall(c, "but@n");
    if (form.stateInPp0) MoveByte(c, "PP0", state);
    else StoreWToByte(c, state);
    EmitBitTestJump(c, 1, "STATUS", 0, label);
    CheckStatementEnd(c);
}
