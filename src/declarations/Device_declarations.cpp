#include "declarations/Device_declarations.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instruction_lines.h"
#include "emit/Instructions.h"
#include "emit/Ram_banks.h"
#include "expr/Interpreter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

constexpr std::string_view kPollRoutineLabel = "INT@LBL1";
constexpr std::string_view kPollSkipLabel = "INT@LBL2";
constexpr uint8_t kGlobalInterruptEnable = 7; // INTCON bit

// The label of an interrupt or debug declaration, after an optional GOTO; empty after a report.
std::string ReadHandlerLabel(Compiler& c) {
    ReadWord(c);
    if (c.cur.TokenBuffer == "GOTO") ReadWord(c);
    if (c.cur.TokenBuffer.empty()) ReportError(c, 17, "LABEL");
    return c.cur.TokenBuffer;
}

void SkipOptionalEquals(Compiler& c) {
    if (PeekNonBlank(c) == '=') ++c.cur.LinePos;
}

void ContextSave16(Compiler& c) {
    for (const std::string_view name : {"BSRSAVE", "SSAVE", "WSAVE"}) UseSystemVariable(c, name);
    EmitMovff(c, "STATUS", "SSAVE");
    EmitMovwf(c, "WSAVE");
    EmitMovff(c, "BSR", "BSRSAVE");
    if (!c.set.FsrContextSave) return;
    UseSystemVariable(c, "FSR0SAVE");
    UseSystemVariable(c, "FSR0SAVEH");
    EmitMovff(c, "FSR0L", "FSR0SAVE");
    EmitMovff(c, "FSR0H", "FSR0SAVEH");
}

// The save bytes that the library's interrupt entry filled, at the top of bank 0.
void ContextRestore14(Compiler& c) {
    ResetRamBank(c);
    if (c.set.FsrContextSave) {
        EmitMovfw(c, "FSRSAVE");
        EmitMovwf(c, "FSR");
    }
    if (c.device.CodePageCount > 1) {
        EmitMovfw(c, "PSAVE");
        EmitMovwf(c, "PCLATH");
    }
    EmitMovfw(c, "SSAVE");
    EmitMovwf(c, "STATUS");
    // STATUS now selects the interrupted bank again: W comes back from the WSAVE of that bank,
    // where the entry saved it. The bank tracking still assumes bank 0, so no bank bit is written.
    EmitSwapfF(c, "WSAVE");
    EmitSwapfW(c, "WSAVE");
    EmitRetfie(c);
}

void ContextRestore16(Compiler& c) {
    for (const std::string_view name : {"BSRSAVE", "SSAVE", "WSAVE"}) UseSystemVariable(c, name);
    if (c.set.FsrContextSave) {
        UseSystemVariable(c, "FSR0SAVE");
        UseSystemVariable(c, "FSR0SAVEH");
        EmitMovff(c, "FSR0SAVE", "FSR0L");
        EmitMovff(c, "FSR0SAVEH", "FSR0H");
    }
    EmitMovff(c, "BSRSAVE", "BSR");
    EmitMovfw(c, "WSAVE");
    EmitMovff(c, "SSAVE", "STATUS");
    EmitRetfie(c);
}

bool IsWatchdogOffFuse(std::string_view word) {
    return word == "WDT_OFF" || word == "_WDT_OFF" || word == "WDTE_OFF" || word == "_WDTE_OFF";
}

// The text a fuse item adds to the fuse line; empty after a report. Fuses are the names the
// device file registers (and aliases of them) or constant values; a RAM variable is no fuse.
std::string FuseText(Compiler& c, const std::string& word) {
    const std::string invalid = "Invalid Fuse setting [ " + word + " ]";
    if (word.empty()) {
        ReportError(c, 1, invalid);
        return "";
    }
    if (IsNumberStartChar(word[0])) return std::to_string(ParseNumericLiteral(c, word));
    std::string probe = word;
    const std::optional<Operand> found = LookupVariable(c, 0, probe);
    if (!found) {
        ReportError(c, 1, invalid);
        return "";
    }
    if (found->type == TypeConstant) return std::to_string(found->value);
    const SymbolRow* row = c.symbols.rows.Find(probe);
    if (!row || (row->Kind != KindRegister && row->Kind != KindAlias)) {
        ReportError(c, 1, invalid);
        return "";
    }
    return word;
}

} // namespace

void CompileDevice(Compiler& c) {
    auto& d = c.device;
    d.DeviceLoaded = true;
    d.DeviceStatementMissing = false;
    SkipOptionalEquals(c);
    ReadWord(c);
    d.DeviceName = c.cur.TokenBuffer;
    d.DeviceNameCopy = d.DeviceName;
    d.DeviceStatementLine = c.cur.CurrentSourceLine + 1;
    d.DeviceStatementFile = c.cur.CurrentFileName;
}

void CompileOnInterrupt(Compiler& c) {
    if (c.device.core == Core::Bits12) return ReportError(c, 11, "INTERRUPTS");
    const std::string label = ReadHandlerLabel(c);
    if (label.empty()) return;
    c.decl.InterruptHandlerLabel = label;
    if (c.device.core == Core::Bits18) c.decl.HighPriorityVector = {true, label};
    c.drv.HardwareInterruptUsed = true;
}

void CompileOnLowInterrupt(Compiler& c) {
    if (c.device.core == Core::Bits12) return ReportError(c, 11, "LOW PRIORITY INTERRUPTS");
    if (c.device.core == Core::Bits14) return ReportError(c, 1, "LOW PRIORITY INTERRUPTS not supported on 14-bit core devices");
    const std::string label = ReadHandlerLabel(c);
    if (label.empty()) return;
    FindLabel(c, 1, label);
    c.decl.LowPriorityVector = {true, label};
}

void CompileOnSoftwareInterrupt(Compiler& c) {
    if (c.device.core == Core::Bits12) return ReportError(c, 11, "INTERRUPTS");
    if (c.device.OnboardUsb == 1) return ReportError(c, 1, "BASIC interrupts cannot be implemented with USB");
    auto& soft = c.decl.soft;
    // The poll is declared once; a later declaration's label is read and checked, and has no effect.
    const std::string label = ReadHandlerLabel(c);
    if (label.empty() || soft.declared) return;
    FindLabel(c, 1, label);
    soft.declared = true;
    soft.enabled = true;
    // The poll routine returns at once while interrupts are enabled; an interrupt clears GIE (the
    // vector returns without setting it again), and the next poll jumps to the handler.
    EmitBsfNoBank(c, "INTCON", kGlobalInterruptEnable);
    if (c.device.core == Core::Bits18)
        EmitBra(c, kPollSkipLabel);
    else
        EmitJump(c, kPollSkipLabel);
    PostLabel(c, kPollRoutineLabel);
    EmitBtfscNoBank(c, "INTCON", kGlobalInterruptEnable);
    EmitReturn(c);
    EmitJump(c, label);
    PostLabel(c, kPollSkipLabel);
    soft.label = std::string(kPollRoutineLabel);
}

void CompileOnDebug(Compiler& c) {
    const std::string label = ReadHandlerLabel(c);
    if (label.empty()) return;
    FindLabel(c, 1, label);
    c.decl.debug.enabled = true;
    c.decl.debug.label = label;
    UseSystemVariable(c, "DBG#ADDR");
    UseSystemVariable(c, "DBG#ADDRH");
}

void CompileContext(Compiler& c) {
    EmitSourceLineMarker(c);
    ReadWord(c);
    const std::string word = c.cur.TokenBuffer;
    if (word.empty()) return ReportError(c, 17, "SAVE or RESTORE");
    if (!c.drv.HardwareInterruptUsed) return;
    if (word == "SAVE") {
        if (c.device.core == Core::Bits14) return ReportReminder(c, 1, "CONTEXT saving is automatic on 14-bit core devices. Command ignored");
        c.decl.ContextSavedInHandler = true;
        return ContextSave16(c);
    }
    if (c.device.core == Core::Bits14) return ContextRestore14(c);
    // The vector jumps straight to the handler: without its CONTEXT SAVE the restore puts back
    // whatever the save bytes held, and the interrupted code goes on with W, STATUS and BSR wrong.
    if (!c.decl.ContextSavedInHandler)
        ReportWarning(c, 1, "CONTEXT RESTORE without a CONTEXT SAVE in its handler. 16-bit core devices save nothing at the interrupt vector");
    ContextRestore16(c);
}

void CompileConfig(Compiler& c) {
    EmitSourceLineMarker(c);
    if (c.device.core == Core::Bits18) return ReportError(c, 1, "CONFIG command not supported with 16-bit core devices");
    auto& config = c.decl.config;
    if (config.used) return ReportError(c, 1, "CONFIG directive already used in program. Only one iteration allowed");
    config.used = true;
    config.line = "\t__CONFIG ";
    SkipOptionalEquals(c);
    for (;;) {
        ReadWord(c);
        const std::string word = c.cur.TokenBuffer;
        if (IsWatchdogOffFuse(word)) c.set.WatchdogEnabled = false;
        const std::string text = FuseText(c, word);
        if (text.empty()) return;
        config.line += text + "&";
        if (config.line.size() > kMaxFuseLineLength)
            return ReportError(c, 1, "CONFIG fuse list longer than " + std::to_string(kMaxFuseLineLength) + " characters");
        const char ch = PeekNonBlank(c);
        if (!CheckItemEnd(c)) return;
        if (ch != ',') break;
    }
    CheckStatementEnd(c);
    config.line.back() = ' ';
    ReportReminder(c, 1, "Ensure that all fuses are placed in the CONFIG list, as PICmicros have differing default settings");
}

void CompileOrg(Compiler& c) {
    const auto address = static_cast<uint32_t>(EvaluateConstantExpression(c));
    // The statement loop must still see a ":" that ended the expression.
    if (c.cur.LinePos > 0) --c.cur.LinePos;
    // The code after an ORG goes at its address: past program memory the assembler wraps it round
    // or puts it among the ID, configuration or EEPROM data (EDATA and CONFIG place those). A
    // 16-bit core instruction starts at an even byte address.
    const auto& d = c.device;
    const bool core16 = d.core == Core::Bits18;
    if (address >= d.ProgramMemorySize)
        return ReportError(c, 1, "ORG " + std::to_string(address) + " is past the end of the " + d.DeviceName + "'s program memory (" +
                                     std::to_string(d.ProgramMemorySize) + (core16 ? " bytes)" : " words)"));
    if (core16 && (address & 1) != 0) return ReportError(c, 1, "ORG " + std::to_string(address) + " is an odd address: an instruction starts at an even one");
    EmitInstructionLine(c, "Org", std::to_string(address));
}

void CompileSetOscCal(Compiler& c) {
    const auto& d = c.device;
    if (d.OnboardOscillator == 0) return ReportError(c, 1, "No on-board oscillator on this device");
    auto& osccal = c.decl.osccal;
    osccal.used = true;
    if (c.device.core != Core::Bits12) {
        if (d.ProgramMemorySize <= 1024) osccal.for1024 = true;
        if (d.ProgramMemorySize >= 2048) osccal.for2048 = true;
        return;
    }
    ReadWord(c);
    if (c.cur.TokenBuffer.empty()) return;
    osccal.value = ParseNumericLiteral(c, c.cur.TokenBuffer) & 0xFFu;
    if (d.ProgramMemorySize == 512) osccal.for512 = true;
    if (d.ProgramMemorySize == 1024) osccal.for1024 = true;
    if (d.ProgramMemorySize >= 2048) osccal.for2048 = true;
}
