/*
 * Compiles the short statements that change compiler state, emit a line or two, or pass the work
 * on to another handler. The handlers share one signature; an empty exit label means that no block
 * encloses the statement, which is how BREAK and a stray CASE word are refused. A following word
 * is peeked before it is read, so a handler can choose its form without moving the scan. ENABLE,
 * DISABLE and RESUME share the polled interrupt's flags in c.decl.soft.
 */
#include "driver/Dispatcher_statements.h"

#include "Compiler.h"
#include "driver/Dispatcher.h"
#include "emit/Code_pages.h"
#include "emit/Messages.h"
#include "emit/Operands.h"
#include "emit/Ram_banks.h"
#include "emit/Scanner.h"

namespace {

// Reads the peeked word and makes the statement word the block word it completes.
void JoinTwoWordBlockWord(Compiler& c, const char* joined) {
    // The caller has only peeked the second word; reading it here moves the scan past it, so ELSE
    // IF goes on at the condition.
    ReadWord(c);
    c.cur.StatementWord = joined;
}

enum class InterruptSwitch { Enable, Disable };

// ENABLE and DISABLE: DEBUG switches the debug hook; with a polled interrupt declared, nothing,
// INTERRUPT or INTERRUPTS switches its poll. The word after the statement is only peeked.
void SwitchInterrupt(Compiler& c, InterruptSwitch which) {
    const bool on = which == InterruptSwitch::Enable;
    EmitSourceLineMarker(c);
    const std::string next = PeekDottedWord(c);
    // Tested before the polled interrupt's declaration, so ENABLE DEBUG works in a program that
    // declares none.
    if (next == "DEBUG") {
        c.decl.debug.enabled = on;
        return;
    }
    auto& soft = c.decl.soft;
    if (!soft.declared) return;
    if (next.empty() || next == "INTERRUPT" || next == "INTERRUPTS") {
        soft.enabled = on;
        if (c.device.CoreBits == 12) {
            // The 12-bit core has no interrupts: even ENABLE ends with the flag off, beside the
            // error.
            soft.enabled = false;
            ReportError(c, 11, "Interrupts");
        }
        return;
    }
    ReportError(c, 1, on ? "Unknown ENABLE request" : "Unknown DISABLE request");
}

} // namespace

void LeaveToEnclosingBlock(Compiler&, const std::string&) {}

void CompileNothing(Compiler&, const std::string&) {}

void CompileElse(Compiler& c, const std::string&) {
    if (PeekDottedWord(c) == "IF") JoinTwoWordBlockWord(c, "ELSEIF");
}

void CompileBreak(Compiler& c, const std::string& exitLabel) {
    // Checked before the line marker, so a misplaced BREAK emits nothing.
    if (exitLabel.empty()) return ReportError(c, 1, "Misplaced BREAK command");
    EmitSourceLineMarker(c);
    EmitJump(c, exitLabel);
}

void CompileMisplacedCase(Compiler& c, const std::string& exitLabel) {
    if (exitLabel.empty()) ReportError(c, 1, "Misplaced " + c.cur.StatementWord + " command");
}

void CompileEndm(Compiler& c, const std::string&) { c.set.RemarksEnabled = true; }

void CompileExitm(Compiler& c, const std::string&) { EmitAsmLine(c, "\tExitm"); }

void CompileOn(Compiler& c, const std::string& exitLabel) {
    const std::string next = PeekDottedWord(c);
    if (next.empty()) return ReportErrorCode(c, 15);
    if (next == "INTERRUPT") {
        ReadWord(c);
        // The handler is found through the statement table; a missing row and a row without a
        // handler are both refused rather than called.
        const StatementRow* row = FindStatementRow(DispatchStep::InterruptControl, "ON_SOFTWARE_INTERRUPT");
        if (!row || !row->handler) return RefuseUnsupportedStatement(c, "ON INTERRUPT");
        return row->handler(c, exitLabel);
    }
    if (next == "DEBUG") {
        ReadWord(c);
        if (!Indirect().OnDebug) return RefuseUnsupportedStatement(c, "ON DEBUG");
        return Indirect().OnDebug(c, exitLabel);
    }
    ReportError(c, 17, "INTERRUPT or DEBUG command");
}

void CompileEnable(Compiler& c, const std::string&) { SwitchInterrupt(c, InterruptSwitch::Enable); }

void CompileDisable(Compiler& c, const std::string&) { SwitchInterrupt(c, InterruptSwitch::Disable); }

void CompileResume(Compiler& c, const std::string&) {
    auto& soft = c.decl.soft;
    if (!soft.declared) return;
    if (c.device.CoreBits == 12) {
        soft.enabled = false;
        return ReportError(c, 11, "Interrupts");
    }
    RefuseUnsupportedStatement(c, "RESUME");
}

void CompileResetBank(Compiler& c, const std::string&) {
    EmitSourceLineMarker(c);
    ForceRamBankZero(c);
    CheckStatementEnd(c);
}

void CompileSetBank(Compiler& c, const std::string&) {
    EmitSourceLineMarker(c);
    const std::string name = PeekDottedWord(c);
    // Preset so that a type left by an earlier operand cannot trigger the BIT or constant refusal
    // below.
    c.sym.OperandType = 255;
    ResolveOperand(c, 0, name);
    if (c.sym.OperandType == TypeBit) return ReportError(c, 1, "Cannot set the BANK of a BIT type variable");
    if (c.sym.OperandType == TypeConstant) return ReportError(c, 1, "Cannot set the BANK using a numeric constant");
    std::string lookup = name;
    if (LookupVariable(c, 0, lookup)) {
        // The name was only peeked until now; it must be consumed before CheckStatementEnd looks
        // for the end of the statement.
        ReadDottedWord(c);
        ForceRamBank(c, std::string(c.sym.OperandAsmName));
        CheckStatementEnd(c);
        return;
    }
    // An unknown name is still unread here, so the statement's text goes to the assembler as
    // written: FOO gives BANKSEL FOO.
    EmitAsmLine(c, "\tBANKSEL " + ReadStatementText(c));
    ReportReminder(c, 1, "Variable not recognised by compiler, switching to MPASM's BANKSEL directive");
    ReportReminder(c, 1, "This will bypass the compiler's bank settings. Use with caution");
    // The assembler now selects the bank; the compiler no longer knows which one it is.
    MarkRamBankUnknown(c);
}

void CompileEnd(Compiler& c, const std::string&) {
    EmitSourceLineMarker(c);
    const std::string next = PeekDottedWord(c);
    // END IF and END SELECT only become one word here; a plain END falls through to the refusal.
    if (next == "IF") return JoinTwoWordBlockWord(c, "ENDIF");
    if (next == "SELECT") return JoinTwoWordBlockWord(c, "ENDSELECT");
    RefuseUnsupportedStatement(c, "END");
}

void CompileLet(Compiler& c, const std::string& exitLabel) {
    EmitSourceLineMarker(c);
    ReadWord(c);
    // The word after LET takes its place as the statement word: LET A = 5 goes on as A = 5, with A
    // in StatementWord for the assignment handler.
    c.cur.StatementWord = c.cur.TokenBuffer;
    PeekNonBlank(c);
    EmitStatementHooks(c, Hooks::DebugAndPoll);
    if (!Indirect().Assignment) return RefuseUnsupportedStatement(c, c.cur.StatementWord);
    Indirect().Assignment(c, exitLabel);
}
