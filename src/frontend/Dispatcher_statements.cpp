#include "frontend/Dispatcher_statements.h"

#include "Compiler.h"
#include "commands/Delays.h"
#include "commands/Usb_commands.h"
#include "commands/Usb_functions.h"
#include "declarations/Declare_values.h"
#include "declarations/Macros.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "frontend/Dispatcher.h"
#include "frontend/Line_loop.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "frontend/Source_loader.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/Operands.h"

namespace {

// Reads the peeked word and makes the statement word the block word it completes.
void JoinTwoWordBlockWord(Compiler& c, const char* joined) {
    ReadWord(c);
    c.cur.StatementWord = joined;
}

enum class InterruptSwitch { Enable, Disable };

// ENABLE and DISABLE: DEBUG switches the debug hook; with a polled interrupt declared, nothing,
// INTERRUPT or INTERRUPTS switches its poll. A word other than these is left for the statement
// loop, which reports it as text after the statement.
void SwitchInterrupt(Compiler& c, InterruptSwitch which) {
    const bool on = which == InterruptSwitch::Enable;
    EmitSourceLineMarker(c);
    const std::string next = PeekDottedWord(c);
    if (next == "DEBUG" || next == "INTERRUPT" || next == "INTERRUPTS") ReadDottedWord(c);
    if (next == "DEBUG") {
        c.decl.debug.enabled = on;
        return;
    }
    auto& soft = c.decl.soft;
    if (!soft.declared) return;
    if (next.empty() || next == "INTERRUPT" || next == "INTERRUPTS") {
        soft.enabled = on;
        if (c.device.core == Core::Bits12) {
            soft.enabled = false;
            ReportError(c, 11, "Interrupts");
        }
        return;
    }
    ReportError(c, 1, on ? "Unknown ENABLE request" : "Unknown DISABLE request");
}

void SkipOptionalEquals(Compiler& c) {
    if (PeekNonBlank(c) == '=') ++c.cur.LinePos;
}

// OPTION_REG bit 6 (GPPU or RBPU) on the 12-bit core, bit 7 (RBPU) on the 14-bit core, INTCON2
// bit 7 (RBPU) on the 16-bit core: the weak pull-ups of port B are on while the bit is clear.
void SwitchPullups(Compiler& c, bool on) {
    if (c.device.core == Core::Bits12) {
        // Only the 12-bit parts whose OPTION has the bit have the pull-ups (on their wake-up pins):
        // the 8-pin parts name it GPPU, the 14-pin ones (16F505, 16F506, 16F526 ...) RBPU.
        const auto& names = c.device.AssemblerNames;
        if (!names.contains("NOT_GPPU") && !names.contains("NOT_RBPU"))
            return ReportWarning(c, 1, "No internal pullup resistors on this device. Command will be ignored");
        EmitStatementHooks(c, Hooks::Debug);
        return LoadBitConstant(c, on ? "0" : "1", "OPTION_REG", 6);
    }
    EmitStatementHooks(c, Hooks::DebugAndPoll);
    const std::string_view reg = c.device.core == Core::Bits18 ? "INTCON2" : "OPTION_REG";
    if (on)
        EmitBcf(c, reg, 7);
    else
        EmitBsf(c, reg, 7);
}

// The devices whose ADCON1 holds one digital-or-analogue bit per pin (1 = digital).
bool HasPinPerBitAdcon1(const Compiler& c) {
    const std::string& name = c.device.DeviceNameCopy;
    return name == "18F1220" || name == "18F1320" || name == "18F2220" || name == "18F2320";
}

bool IsKnownName(Compiler& c, const char* name) {
    std::string lookup = name;
    return LookupVariable(c, 0, lookup).has_value();
}

// The value of ADCON1 (or CMCON) that makes the port pins digital. PCFG 0111 is "all digital" on the
// classic parts (16F87x, 18F452) but leaves AN0 to AN7 analogue on the 16-bit parts that moved the
// conversion clock to ADCON2 (18F4520, 18F4550 ...): there every PCFG bit is set instead.
std::string AllDigitalAdcon1(Compiler& c, const std::string& reg, bool anselBits) {
    const bool pcfgInLowNibble = c.device.core == Core::Bits18 && reg == "ADCON1" && !anselBits && IsKnownName(c, "ADCON2");
    return pcfgInLowNibble ? "15" : "7";
}

constexpr std::string_view kNoAnalogue = "No analogue ports on this device. ALL_DIGITAL Command ignored";

// The 12-bit parts take their pins from the converter and the comparators bit by bit: ADCON0's
// ANS1 and ANS0 give GP/RB pins to the converter, and a comparator that is on (C1ON, C2ON, CMPON)
// holds its input pins. All of them are set at reset.
struct AnalogueBit12 {
    std::string_view reg;
    uint8_t bit;
};
constexpr AnalogueBit12 kAnalogueBits12[] = {
    {"ADCON0", 7}, {"ADCON0", 6}, {"CM1CON0", 3}, {"CM2CON0", 3}, {"CMCON0", 3},
};

void SwitchAnalogue12(Compiler& c, bool digital) {
    bool any = false;
    for (const AnalogueBit12& row : kAnalogueBits12) {
        if (!c.device.RegisterNames.contains(row.reg)) continue;
        LoadBitConstant(c, digital ? "0" : "1", row.reg, row.bit);
        any = true;
    }
    if (!any) ReportWarning(c, 1, kNoAnalogue);
}

// The register that switches the analogue inputs (ADCON1) or, without an ADC, the comparator
// inputs (CMCON) of the port pins; empty when the device has neither.
std::string AnalogueSwitchRegister(Compiler& c) {
    for (const char* reg : {"ADCON1", "CMCON"}) {
        std::string name = reg;
        if (LookupVariable(c, 0, name)) return reg;
    }
    return {};
}

} // namespace

void LeaveToEnclosingBlock(Compiler&, const std::string&) {}

void CompileRem(Compiler& c, const std::string&) {
    if (PeekNonBlank(c) != ':') c.cur.LinePos = c.cur.LineLength;
}

// The loader read the file in where the line begins with INCLUDE (after a label, if any). Anywhere
// else on a line (after a ':' or a THEN) the file would be left out without a word.
void CompileInclude(Compiler& c, const std::string&) {
    auto& cur = c.cur;
    if (!IsIncludeLine(cur.LineTextAsTyped))
        return ReportError(c, 1, "INCLUDE must begin its line, or follow the label that begins it: the file is read in before the program is compiled");
    if (PeekNonBlank(c) == '"') {
        ++cur.LinePos;
        while (cur.LinePos < cur.LineLength && cur.Here() != '"') ++cur.LinePos;
        if (cur.LinePos < cur.LineLength) ++cur.LinePos;
    }
    CheckStatementEnd(c);
}

void CompileElse(Compiler& c, const std::string&) {
    if (PeekDottedWord(c) == "IF") JoinTwoWordBlockWord(c, "ELSEIF");
}

void CompileBreak(Compiler& c, const std::string& exitLabel) {
    if (exitLabel.empty()) return ReportError(c, 1, "Misplaced BREAK command");
    EmitSourceLineMarker(c);
    EmitJump(c, exitLabel);
}

// Inside an open block the line loop reports it, naming the block.
void CompileMisplacedCase(Compiler& c, const std::string& exitLabel) {
    if (exitLabel.empty() && c.cur.OpenBlocks.empty() && !CrossedBlockWaits(c, "SELECT")) ReportMisplacedClosingWord(c, c.cur.StatementWord);
}

// An ENDM outside a macro body closes nothing: reported, and the lines after it are compiled. The
// ENDM of a body that a closing word of a block around it ended is that body's.
void CompileEndm(Compiler& c, const std::string&) {
    c.set.RemarksEnabled = true;
    if (!c.macros.Defining.empty() || CrossedBlockWaits(c, "MACRO")) return;
    ReportError(c, 1, "ENDM without MACRO");
    c.cur.StatementWord.clear();
}

// EXITM ends the assembler's expansion of the body where it stands. Among the body's own statements
// that leaves it; inside an IF, a loop or a SELECT of the body it would also cut the block off
// before its end labels, so there it jumps to the end of the body instead, at run time.
void CompileExitm(Compiler& c, const std::string&) {
    if (c.macros.Defining.empty()) return ReportError(c, 1, "EXITM outside a MACRO body");
    if (c.cur.StatementLoopDepth == c.macros.BodyLoopDepth) return EmitAsmLine(c, "\tExitm");
    EmitJump(c, MacroBodyExitLabel(c));
}

void CompileOn(Compiler& c, const std::string& exitLabel) {
    const std::string next = PeekDottedWord(c);
    if (next.empty()) return ReportErrorCode(c, 15);
    if (next == "INTERRUPT") {
        ReadWord(c);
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
    // DE, which shares RESUME's code, is the assembler's data directive: no statement of BASIC.
    if (c.cur.StatementWord != "RESUME") return ReportError(c, 14, c.cur.StatementWord);
    if (c.device.core == Core::Bits12) {
        soft.enabled = false;
        return ReportError(c, 11, "Interrupts");
    }
    // Without the poll there is no handler to return from: the RETFIE would return from a call the
    // program never made, and leaving it out would let the code run on into what follows.
    if (!soft.declared)
        return ReportError(c, 1, "RESUME returns from the handler of ON INTERRUPT, and no ON INTERRUPT stands above it");
    EmitSourceLineMarker(c);
    ResetRamBank(c);
    // Back to the statement after the poll's call, with GIE set again so the next interrupt is seen.
    EmitRetfie(c);
}

void CompileResetBank(Compiler& c, const std::string&) {
    EmitSourceLineMarker(c);
    ForceRamBankZero(c);
    CheckStatementEnd(c);
}

void CompileSetBank(Compiler& c, const std::string&) {
    EmitSourceLineMarker(c);
    const std::string name = PeekDottedWord(c);
    const uint32_t kind = ResolveOperand(c, 0, name).type;
    if (kind == TypeBit) return ReportError(c, 1, "Cannot set the BANK of a BIT type variable");
    if (kind == TypeConstant) return ReportError(c, 1, "Cannot set the BANK using a numeric constant");
    std::string lookup = name;
    if (const auto reg = LookupVariable(c, 0, lookup)) {
        ReadDottedWord(c);
        ForceRamBank(c, {reg->asmName, reg->address});
        CheckStatementEnd(c);
        return;
    }
    // The assembler's BANKSEL finds a name of the program's own assembler text (a cblock's byte, an
    // EQU, any name of a file it includes); any other would stop it, far from this line.
    const auto& labels = c.labels;
    if (name.empty()) return ReportErrorCode(c, 15);
    if (!labels.AssemblerDefinitions.contains(name) && !labels.AssemblerFileIncluded)
        return ReportError(c, 1, "SET_BANK " + name + ": '" + name + "' is no variable or register, nor a name the program's assembler text defines");
    // In the one spelling of the program's names, which the assembler text's definition has too.
    ReadDottedWord(c);
    if (CheckStatementEnd(c)) return;
    EmitAsmLine(c, "\tBANKSEL " + name);
    ReportReminder(c, 1, "Variable not recognised by compiler, switching to MPASM's BANKSEL directive");
    ReportReminder(c, 1, "This will bypass the compiler's bank settings. Use with caution");
    // The assembler now selects the bank; the compiler no longer knows which one it is.
    MarkRamBankUnknown(c);
}

void CompileEnd(Compiler& c, const std::string&) {
    EmitSourceLineMarker(c);
    const std::string next = PeekDottedWord(c);
    if (next == "IF") return JoinTwoWordBlockWord(c, "ENDIF");
    if (next == "SELECT") return JoinTwoWordBlockWord(c, "ENDSELECT");
    if (CheckStatementEnd(c)) return;
    // The program's end: the device sleeps; a wake-up (the watchdog, an interrupt source) finds
    // the Sleep again, so nothing after END is ever run.
    const std::string loop = MakeFreshLabel(c);
    EmitStatementHooks(c, Hooks::DebugAndPoll);
    // Inside the loop: a handler woken by an interrupt may send again before the next Sleep.
    EmitWaitForUsartIdle(c);
    EmitClrwdt(c);
    EmitAsmLine(c, "\tSleep");
    EmitJump(c, loop);
    NoteFlowStops(c);
}

void CompileStop(Compiler& c, const std::string&) {
    EmitSourceLineMarker(c);
    if (CheckStatementEnd(c)) return;
    // As END, but awake: the polled interrupt and the debug hook still run.
    const std::string loop = MakeFreshLabel(c);
    EmitClrwdt(c);
    EmitStatementHooks(c, Hooks::DebugAndPoll);
    EmitJump(c, loop);
    NoteFlowStops(c);
}

void CompilePortbPullups(Compiler& c, const std::string&) {
    SkipOptionalEquals(c);
    EmitSourceLineMarker(c);
    ReadWord(c);
    const std::string word = c.cur.TokenBuffer;
    if (word.empty()) return ReportErrorCode(c, 15);
    if (word == "ON" || word == "TRUE" || word == "1") return SwitchPullups(c, true);
    if (word == "OFF" || word == "FALSE" || word == "0") return SwitchPullups(c, false);
    // A misspelt switch would leave the pull-ups as they were without a word.
    ReportError(c, 1, "Invalid switch");
}

void CompileAllDigital(Compiler& c, const std::string&) {
    SkipOptionalEquals(c);
    EmitSourceLineMarker(c);
    ReadWord(c);
    const std::string word = c.cur.TokenBuffer;
    if (word.empty()) return ReportErrorCode(c, 15);
    const bool on = ParseSwitchValue(c, word) == 1;
    if (c.msg.ErrorOnLine) return;
    if (c.device.core == Core::Bits12) return SwitchAnalogue12(c, on);
    if (HasPinPerBitAdcon1(c)) return LoadByteConstant(c, on ? "255" : "0", "ADCON1");
    const std::string reg = AnalogueSwitchRegister(c);
    if (reg.empty()) return ReportWarning(c, 1, kNoAnalogue);
    if (!on) return LoadByteConstant(c, "0", reg);
    // ANSEL holds the analogue bits of the first pins, ANSELH (16F88x and the like) of the rest.
    const bool anselBits = IsKnownName(c, "ANSEL");
    if (anselBits) LoadByteConstant(c, "0", "ANSEL");
    if (IsKnownName(c, "ANSELH")) LoadByteConstant(c, "0", "ANSELH");
    LoadByteConstant(c, AllDigitalAdcon1(c, reg, anselBits), reg);
}

void CompileExitDebug(Compiler& c, const std::string&) {
    if (c.device.core == Core::Bits18) return ReportError(c, 1, "EXIT_DEBUG not supported with 16-bit devices");
    std::string address = "DBG#ADDR";
    if (!LookupVariable(c, 0, address)) return ReportWarning(c, 1, "ON DEBUG GOTO has not been initialised");
    EmitSourceLineMarker(c);
    // The hook left the address of the statement after it: PCLATH first, since the write to PCL
    // takes the upper bits from it.
    MoveByte(c, "DBG#ADDRH", "PCLATH");
    MoveByte(c, "DBG#ADDR", "PCL");
}

void CompileUsbInit(Compiler& c, const std::string&) {
    if (c.device.OnboardUsb != 1) return ReportErrorCode(c, 24);
    if (RefuseUsbOn16BitCore(c, "USBINIT") || RefuseUsbWithoutDescriptor(c)) return;
    if (!c.set.UsbSettings.ClassFileGiven) ReportWarning(c, 0, "Defaulting to HIDCLASS.ASM for USB CLASS File");
    EmitStatementHooks(c, Hooks::Debug);
    EmitSourceLineMarker(c);
    GenUsbInit(c);
}

void CompileLet(Compiler& c, const std::string& exitLabel) {
    EmitSourceLineMarker(c);
    ReadWord(c);
    c.cur.StatementWord = c.cur.TokenBuffer;
    PeekNonBlank(c);
    EmitStatementHooks(c, Hooks::DebugAndPoll);
    if (!Indirect().Assignment) return RefuseUnsupportedStatement(c, c.cur.StatementWord);
    Indirect().Assignment(c, exitLabel);
}
