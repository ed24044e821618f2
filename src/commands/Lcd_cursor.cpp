#include "commands/Lcd_cursor.h"

#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "emit/Code_pages.h"
#include "emit/Stores.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

namespace {

// The display address of the first cell of lines 1 to 4 (the second and fourth lines of a 4-line
// module continue the first and third in the controller's memory).
constexpr uint32_t kLineBases[] = {128, 192, 148, 212};

// The cursor variables of the library's "cursor": the 1- and 2-line form works out the address
// through PP1, PP2 and PP6H, the 4-line form tests the line in GEN.
void UseCursorVariables(Compiler& c) {
    UseSystemVariables(c, {"BPF", "BPFH"});
    if (c.set.LcdLines <= 2) UseSystemVariables(c, {"PP1", "PP1H", "PP2", "PP2H", "PP5", "PP6H"});
    else UseSystemVariable(c, "PP5");
}

// A constant line or column of AT or CURSOR; nullopt-like false when the word is no constant. An
// empty word is reported.
enum class ConstantWord { Constant, Variable, Missing };

ConstantWord ReadConstantWord(Compiler& c, uint32_t& value) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) {
        ReportErrorCode(c, 15);
        return ConstantWord::Missing;
    }
    const Operand operand = ResolveOperand(c, 0, word);
    if (operand.type != TypeConstant) return ConstantWord::Variable;
    value = ParseNumericLiteral(c, operand.asmName);
    return ConstantWord::Constant;
}

// A line without a base, or column 0 (base - 1), would put the cursor on another line or outside the
// display: refused where the constants are known. Serial LCD modules may have up to 4 lines whatever
// the program declared for its own LCD.
bool CellExists(Compiler& c, std::string_view routine, uint32_t line, uint32_t column) {
    const uint32_t lines = routine == "curs@" ? 4 : c.set.LcdLines;
    if (line < 1 || line > lines || line > 4) {
        ReportError(c, 1, "LCD line " + std::to_string(line) + " does not exist: the display has lines 1 to " + std::to_string(lines));
        return false;
    }
    if (column == 0) {
        ReportError(c, 1, "LCD column 0 does not exist: columns count from 1");
        return false;
    }
    return true;
}

} // namespace

LcdAtOperands ReadLcdAtAddress(Compiler& c, std::string_view routine, std::string& address) {
    const uint32_t start = c.cur.LinePos;
    uint32_t line = 0;
    uint32_t column = 0;
    const ConstantWord lineWord = ReadConstantWord(c, line);
    if (lineWord == ConstantWord::Missing) return LcdAtOperands::Refused;
    if (!ExpectComma(c)) return LcdAtOperands::Refused;
    const ConstantWord columnWord = ReadConstantWord(c, column);
    if (columnWord == ConstantWord::Missing) return LcdAtOperands::Refused;
    if (lineWord != ConstantWord::Constant || columnWord != ConstantWord::Constant) {
        c.cur.LinePos = start;
        return LcdAtOperands::NotConstants;
    }
    if (!CellExists(c, routine, line, column)) return LcdAtOperands::Refused;
    address = std::to_string((kLineBases[line - 1] + column - 1) & 255);
    return LcdAtOperands::Address;
}

bool GenLcdAt(Compiler& c, std::string_view routine) {
    std::string address;
    const LcdAtOperands operands = ReadLcdAtAddress(c, routine, address);
    if (operands != LcdAtOperands::Address) return operands == LcdAtOperands::Refused;
    if (c.device.core == Core::Bits12) {
        UseSystemVariable(c, "PP4");
        LoadWConstant(c, "254");
        EmitCall(c, "rsout");
        LoadWConstant(c, address);
        EmitCall(c, "rsout");
        return true;
    }
    UseSystemVariables(c, {"GEN", "BPF", "BPFH", "PP5"});
    RequestRoutine(c, &LibraryRequests::NeedLcdCrs);
    LoadWConstant(c, address);
    EmitCall(c, routine);
    return true;
}

bool CompileAtItem(Compiler& c, std::string_view routine) {
    ReadWord(c);
    UseSystemVariable(c, "GEN");
    if (CountOperands(c) <= 1 && GenLcdAt(c, routine)) return !c.msg.ErrorOnLine;
    if (!LoadCountInto(c, TypeByte, "GEN")) return false;
    if (!ExpectComma(c)) return false;
    if (!LoadCountInto(c, TypeWReg, "")) return false;
    UseCursorVariables(c);
    RequestRoutine(c, &LibraryRequests::NeedLcdCursor);
    EmitCall(c, "cursor");
    return !c.msg.ErrorOnLine;
}
