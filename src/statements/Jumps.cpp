#include "statements/Jumps.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instruction_lines.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Moves.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "expr/Parser.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "statements/Placement_sites.h"
#include "symbols/Gosub_nesting.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Regs.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// Copies the line from the cursor up to the first character that stops it or the statement's
// end; the cursor is left on that character.
template <typename Stops>
std::string CopyRawText(Compiler& c, Stops stops) {
    std::string text;
    for (char ch = c.cur.Here(); !IsStatementEndChar(ch) && !stops(ch); ch = c.cur.Here()) {
        text += ch;
        ++c.cur.LinePos;
    }
    return text;
}

// The line at which control comes back from a GOSUB goes into the next entry of the table
// DEBUG_STACK_ADDR: two bytes per call in progress, low byte first.
void RecordReturnAddress(Compiler& c, const std::string& debugStack, const std::string& returnLabel, uint32_t table) {
    const bool core16 = c.device.core == Core::Bits18;
    EmitBcfNoBank(c, "STATUS", 0);
    EmitRlfW(c, debugStack);
    EmitAddlw(c, std::to_string(table & 255));
    if (core16) {
        EmitMovwf(c, "FSR0L");
        EmitMovlw(c, std::to_string((table >> 8) & 15));
        EmitMovwf(c, "FSR0H");
    } else {
        EmitMovwf(c, "FSR");
    }
    EmitMovlw(c, returnLabel + " & 255");
    // On the 14-bit core a table above address 255 is reached with IRP set; it is cleared again
    // because the rest of the code addresses RAM indirectly in banks 0 and 1.
    const bool highTable = !core16 && table > 255;
    if (highTable) EmitBsfNoBank(c, "STATUS", 7);
    if (core16) {
        EmitMovwf(c, "POSTINC0");
    } else {
        EmitMovwf(c, "INDF");
        EmitIncfF(c, "FSR");
    }
    EmitMovlw(c, returnLabel + " >> 8");
    EmitMovwf(c, core16 ? "INDF0" : "INDF");
    if (highTable) EmitBcfNoBank(c, "STATUS", 7);
}

void CallWithDebugStack(Compiler& c, const std::string& label, const std::string& debugStack) {
    const std::string returnLabel = NewLabel(c, kDebugReturnLabel);
    SelectRamBank(c, RegForSelection(c, debugStack));
    std::string tableName = "DEBUG_STACK_ADDR";
    if (LookupVariable(c, 0, tableName)) RecordReturnAddress(c, debugStack, returnLabel, GetVariableAddress(c, tableName));
    EmitIncfF(c, debugStack);
    EmitCall(c, label);
    EmitAsmLine(c, returnLabel);
}

// The value of POKE, one operand, into W.
bool LoadPokeValueToW(Compiler& c) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) {
        ReportErrorCode(c, 15);
        return false;
    }
    const Operand operand = ResolveOperand(c, 1, word);
    const std::string name = operand.asmName;
    switch (operand.type) {
    case TypeByte: MoveByteToW(c, name); break;
    case TypeWord: MoveWordToW(c, name); break;
    case TypeDword: MoveDwordToW(c, name); break;
    case TypeBit: MoveBitToW(c, name, static_cast<uint8_t>(operand.bit)); break;
    case TypeFloat: MoveFloatToW(c, name); break;
    case TypeConstant: LoadWConstant(c, name); break;
    case TypeFloatConstant: LoadFloatLiteralToW(c, name); break;
    case TypeLabel: EmitMovlw(c, "low " + name); break;
    case TypeByteArray:
        c.cur.TokenBuffer = word;
        LoadByteArrayElement(c, TypeWReg, "", 0);
        break;
    case TypeWordArray:
        c.cur.TokenBuffer = word;
        LoadWordArrayElement(c, TypeWReg, "", 0);
        break;
    default: break;
    }
    return true;
}

} // namespace

void CompileGotoStatement(Compiler& c) {
    EmitSourceLineMarker(c);
    if (PeekNonBlank(c) == '(') {
        ++c.cur.LinePos;
        const std::string target = CopyRawText(c, [](char ch) { return ch == ')'; });
        CheckTargetText(c, target);
        // No page handling, but the bank rule holds: code at a label takes bank 0 as selected.
        ResetRamBank(c);
        EmitAsmLine(c, "\tGoto " + target);
        if (c.cur.Here() == ')') ++c.cur.LinePos;
        return;
    }
    ReadWord(c);
    std::string label = c.cur.TokenBuffer;
    if (label.empty()) return ReportError(c, 17, "LABEL name missing from GOTO");
    FindJumpLabel(c, 1, label);
    EmitJump(c, label);
    NoteFlowStops(c);
}

namespace {

// A name called must be a label of the program, a name its own assembler text defines, or a constant
// address: any other would reach the assembler, which reports it on lines of the library file.
void CheckCallTarget(Compiler& c, const std::string& target) {
    const auto& labels = c.labels;
    if (labels.AssemblerFileIncluded || labels.AssemblerNames.Contains(target)) return;
    // A dotted word is one name to the assembler, never a part of a BASIC variable.
    if (target.find('.') != std::string::npos) {
        FindLabel(c, 1, target);
        return;
    }
    const uint32_t type = ResolveOperand(c, 0, target).type;
    // A label's own name is checked as every jump's is: one of a macro's body may be out of reach.
    if (type != TypeConstant && (type != TypeLabel || FindLabel(c, 0, target))) FindLabel(c, 1, target);
}

bool IsAsmNameChar(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '.' || ch == '?'; }

// What a call target may hold besides names and numbers: the assembler's operators and brackets.
bool IsAsmExpressionChar(char ch) { return std::string_view("+-*/&|^~<>()$ \t").find(ch) != std::string_view::npos; }

} // namespace

// Names of the run-time library (with "@" or "#") and the assembler's HIGH, LOW and UPPER pass.
void CheckTargetText(Compiler& c, std::string_view typed) {
    std::string text(typed);
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (size_t p = 0; p < text.size();) {
        const char ch = text[p];
        if (IsNameStartChar(ch) || std::isdigit(static_cast<unsigned char>(ch))) {
            size_t end = p;
            while (end < text.size() && (IsAsmNameChar(text[end]) || text[end] == '@' || text[end] == '#')) ++end;
            const std::string word = text.substr(p, end - p);
            // A radix literal such as H'1F' or B'0101'.
            if (end < text.size() && text[end] == '\'') {
                end = text.find('\'', end + 1);
                end = end == std::string::npos ? text.size() : end + 1;
            } else if (IsNameStartChar(ch) && word.find_first_of("@#") == std::string::npos && word != "HIGH" && word != "LOW" &&
                       word != "UPPER") {
                CheckCallTarget(c, word);
            }
            p = end;
        } else if (IsAsmExpressionChar(ch)) {
            ++p;
        } else {
            size_t end = p + 1;
            while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80) ++end;
            return ReportUnrecognised(c, std::string(typed.substr(p, end - p)));
        }
    }
}

void CompileCall(Compiler& c, int paged) {
    EmitSourceLineMarker(c);
    const bool raw = PeekNonBlank(c) == '(';
    if (raw) {
        paged = 0;
        ++c.cur.LinePos;
    } else {
        PeekNonBlank(c);
    }
    // A comma ends the name too: what follows it is no part of a call target.
    std::string target = CopyRawText(c, [](char ch) { return ch == ')' || ch == ',' || IsBlankChar(ch); });
    if (raw) {
        if (c.cur.Here() != ')') return ReportErrorCode(c, 19);
        ++c.cur.LinePos;
    }
    if (target.empty()) return ReportError(c, 1, "LABEL name missing from CALL");
    CheckTargetText(c, target);
    WarnUnseenHandlerCode(c, "CALL", "the called code");
    // A 12-bit call reaches only the first half of each 512-word page: where the routine lies is known
    // once the assembler has placed it.
    if (!raw && c.device.core == Core::Bits12) {
        const Operand operand = ResolveOperand(c, 0, target);
        NoteCallSite(c, operand.type == TypeConstant ? operand.asmName : target);
    }
    const SubroutineCallScope call(c);
    if (paged == 1) {
        const Operand operand = ResolveOperand(c, 0, target);
        if (operand.type == TypeConstant) target = operand.asmName;
        FindJumpLabel(c, 0, target);
        EmitCall(c, target);
    } else {
        if (!raw) FindJumpLabel(c, 0, target);
        ResetRamBank(c);
        EmitAsmLine(c, "\tCall " + target);
        // The call leaves no bank selected that the code after it can rely on (a subroutine of the
        // program returns in bank 0, a routine of the user's own in any bank).
        MarkRamBankUnknown(c);
    }
    CheckStatementEnd(c);
}

namespace {

// On the 12-bit core GOSUB and RETURN run through the software return stack, several instructions
// that a skip written on the line before cannot pass over as one.
bool RefusedAfterSkip12(Compiler& c, std::string_view statement) {
    if (c.device.core != Core::Bits12 || !SkipIsPending(c)) return false;
    ReportError(c, 1, std::string(statement) + " cannot follow a skip instruction on a 12-bit device: it is more than one instruction");
    return true;
}

} // namespace

void UseGosubStack(Compiler& c) {
    if (c.device.core != Core::Bits12) return;
    if (GosubKeepsOneEntry(c))
        DeclareGosubStack(c);
    else
        RequestRoutine(c, &LibraryRequests::NeedGoSub);
    ++c.stmt.GosubStubCount;
}

void CompileGosub(Compiler& c) {
    EmitSourceLineMarker(c);
    ReadWord(c);
    std::string label = c.cur.TokenBuffer;
    if (label.empty()) return ReportError(c, 1, "Label Name missing or incorrect with GOSUB command");
    {
        const SubroutineCallScope call(c);
        FindJumpLabel(c, 1, label);
    }
    if (RefusedAfterSkip12(c, "GOSUB")) return;
    WarnUnseenHandlerCode(c, "GOSUB", "the subroutine");
    if (c.device.core == Core::Bits12) {
        // Every call leaves in bank 0, as RETURN comes back in it: go@sub leaves FSR at the stack,
        // and the number that GOSUBs which never nest write in line goes into S@ST, a byte of bank 0.
        UseGosubStack(c);
        ResetRamBank(c);
        return EmitAsmLine(c, "\tGosub " + label);
    }
    std::string debugStack = "DEBUG_STACK";
    if (const auto stack = LookupVariable(c, 0, debugStack)) return CallWithDebugStack(c, label, stack->asmName);
    EmitCall(c, label);
}

void CompilePoke(Compiler& c) {
    EmitSourceLineMarker(c);
    const std::string peeked = PeekDottedWord(c);
    if (FindMacro(c, 0, peeked)) return ReportError(c, 34, peeked);
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15);
    const Operand resolved = ResolveOperand(c, 1, word);
    // A floating-point address is the register its whole part numbers.
    const std::string destination = resolved.type == TypeFloatConstant
                                        ? SignedDecimalText(static_cast<uint32_t>(FloatConstantAsInteger(c, resolved.asmName)))
                                        : resolved.asmName;
    if (!ExpectComma(c) || OperandMissing(c)) return;
    if (CountOperands(c) > 1) {
        CompileExpression(c, TypeWReg, "WREG", 0);
    } else if (!LoadPokeValueToW(c)) {
        return;
    }
    StoreWToByte(c, destination);
    CheckStatementEnd(c);
}

void CompileReturn(Compiler& c) {
    EmitSourceLineMarker(c);
    if (c.device.core != Core::Bits12) {
        std::string debugStack = "DEBUG_STACK";
        if (const auto stack = LookupVariable(c, 0, debugStack)) EmitDecfF(c, stack->asmName);
        ResetRamBank(c);
        EmitReturn(c);
        return NoteFlowStops(c);
    }
    if (RefusedAfterSkip12(c, "RETURN")) return;
    DeclareGosubStack(c);
    // The library's chain of return stubs starts just below the top of program memory.
    const uint32_t size = c.device.ProgramMemorySize;
    const uint32_t stubs = size - (size >> 10) - 4;
    if (GosubKeepsOneEntry(c)) {
        // The stubs count the number down in S@ST itself, in bank 0.
        ResetRamBank(c);
        EmitJumpToTopWords(c, stubs);
        return NoteFlowStops(c);
    }
    // One pop serves every RETURN: the first writes it under its label, the others jump there (one
    // to three words, where the pop is three and the jump to the stubs one to three more). A RETURN
    // in an assembler #IF or #WHILE block, which the assembler may drop or repeat, writes its own.
    static constexpr std::string_view kReturnPop = "r@pop";
    if (c.stmt.ReturnPopPlaced) {
        EmitJump(c, kReturnPop);
        return NoteFlowStops(c);
    }
    if (c.out.AssemblerLoopDepth == 0 && c.stmt.AssemblerConditionDepth == 0) {
        c.stmt.ReturnPopPlaced = true;
        PostLabel(c, kReturnPop);
    }
    // Point FSR at the number of the calling GOSUB, which the stubs count down through INDF. The
    // stack lies in bank 0, so FSR's bank bits are clear.
    EmitDecfF(c, "S@STP");
    EmitMovfw(c, "S@STP");
    EmitMovwf(c, "FSR");
    AssumeRamBank(c, RegForSelection(c, "S@ST"));
    EmitJumpToTopWords(c, stubs);
    NoteFlowStops(c);
}

namespace {

bool IsBlankOrControl(char ch) { return static_cast<unsigned char>(ch) <= ' ' || ch == 0x7F; }

} // namespace

void CompileBranchTarget(Compiler& c) {
    auto& cur = c.cur;
    const char first = PeekNonBlank(c);
    std::string target;
    if (!IsBlankOrControl(first)) {
        while (cur.LinePos < cur.LineLength && !IsStatementEndChar(cur.Here())) target += cur.LineText[cur.LinePos++];
    }
    cur.TokenBuffer = target;
    if (target.empty()) return ReportError(c, 2, "");
    CheckTargetText(c, target);
    EmitGoto(c, target);
}
