#include "declarations/Device_declarations.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Compiler.h"
#include "statements/Placement_sites.h"
#include "emit/Code_pages.h"
#include "emit/Instruction_lines.h"
#include "emit/Instructions.h"
#include "emit/Ram_banks.h"
#include "expr/Interpreter.h"
#include "files/File_names.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

constexpr std::string_view kPollRoutineLabel = "INT@LBL1";
constexpr std::string_view kPollSkipLabel = "INT@LBL2";
constexpr uint8_t kGlobalInterruptEnable = 7; // INTCON bit
constexpr std::string_view kConfigUsed = "CONFIG directive already used in program. Only one iteration allowed";

// The label of an interrupt or debug declaration, after an optional GOTO; empty after a report.
std::string ReadHandlerLabel(Compiler& c) {
    ReadWord(c);
    if (c.cur.TokenBuffer == "GOTO") ReadWord(c);
    if (c.cur.TokenBuffer.empty()) ReportError(c, 17, "LABEL");
    return c.cur.TokenBuffer;
}

// A handler's label must be one the program defines (a BASIC label or one of its assembler text's),
// or the vector's jump would reach the assembler naming nothing.
void CheckHandlerLabel(Compiler& c, const std::string& label) {
    std::string target = label;
    FindJumpLabel(c, 1, target);
}

void SkipOptionalEquals(Compiler& c) {
    if (PeekNonBlank(c) == '=') ++c.cur.LinePos;
}

// A handler declared a second time with another label: the vector jumps to one handler, so the
// first declaration stands and the second is refused rather than silently replacing it (or being
// passed over). True after the report.
bool RefusedSecondHandler(Compiler& c, std::string_view statement, const std::string& first, const std::string& label, std::string_view kind) {
    if (first.empty() || first == label) return false;
    ReportError(c, 1, std::string(statement) + " names the handler " + first + " already: a program has one " + std::string(kind) + " handler");
    return true;
}

// The polled handler's vector code and a hardware handler's would both stand at the one interrupt
// vector: the vector would save the context and jump to the hardware handler, and the polled one
// would never be reached by an interrupt. The second of the two declarations is refused.
bool RefusedSharedVector(Compiler& c, std::string_view statement, const std::string& other, std::string_view otherStatement) {
    if (other.empty()) return false;
    ReportError(c, 1, std::string(statement) + ": the interrupt vector serves the handler " + other + " of " + std::string(otherStatement) +
                          " already, and a vector has one handler");
    return true;
}

// The bytes a 16-bit handler saves into. The low-priority handler has its own: a high-priority
// interrupt may arrive inside it, and the high handler's save would overwrite the low one's, which
// would then return the interrupted program the high handler's W, STATUS, BSR and FSR0.
struct SaveBytes16 {
    std::string_view bsr, status, w, fsr0, fsr0h;
};
constexpr SaveBytes16 kHighPrioritySave{"BSRSAVE", "SSAVE", "WSAVE", "FSR0SAVE", "FSR0SAVEH"};
constexpr SaveBytes16 kLowPrioritySave{"BSRSAVE#L", "SSAVE#L", "WSAVE#L", "FSR0SAVE#L", "FSR0SAVE#LH"};

const SaveBytes16& HandlerSaveBytes(const Compiler& c) { return c.decl.InLowPriorityHandler ? kLowPrioritySave : kHighPrioritySave; }

// The handler whose context is saved or restored: the 16-bit core's low-priority one has bytes of
// its own.
int CurrentHandler(const Compiler& c) { return c.decl.InLowPriorityHandler ? 1 : 0; }

void DeclareSaveBytes(Compiler& c, const SaveBytes16& save) {
    UseSystemVariables(c, {save.bsr, save.status, save.w});
    if (c.set.FsrContextSave) UseSystemVariables(c, {save.fsr0, save.fsr0h});
}

// W goes to its save byte before BSR is known: where that byte lies outside the access bank (the
// top of bank 0 that the parts with USB reserve), Movff reaches it without selecting a bank.
bool InAccessBank(Compiler& c, std::string_view name) { return GetVariableAddress(c, std::string(name)) <= c.device.AccessBankEnd; }

void ContextSave16(Compiler& c) {
    const SaveBytes16& save = HandlerSaveBytes(c);
    DeclareSaveBytes(c, save);
    EmitMovff(c, "STATUS", save.status);
    if (InAccessBank(c, save.w)) EmitMovwf(c, save.w);
    else EmitMovff(c, "WREG", save.w);
    EmitMovff(c, "BSR", save.bsr);
    if (c.set.FsrContextSave) {
        EmitMovff(c, "FSR0L", save.fsr0);
        EmitMovff(c, "FSR0H", save.fsr0h);
    }
    // Movff reaches every byte without BSR, and leaves the flags alone.
    const int handler = CurrentHandler(c);
    DeclareHandlerSaveBytes(c, handler);
    for (const std::string& name : HandlerSavedBytes(c, handler)) EmitMovff(c, name, HandlerSaveByteName(name, handler));
}

// The work bytes and registers the handler's code changes, back in reverse order of the save,
// before the fixed restore puts STATUS (and with it the 14-bit core's bank) back.
void RestoreHandlerWorkBytes(Compiler& c) {
    const int handler = CurrentHandler(c);
    DeclareHandlerSaveBytes(c, handler);
    const std::vector<std::string> saved = HandlerSavedBytes(c, handler);
    for (auto name = saved.rbegin(); name != saved.rend(); ++name) {
        // Only the selection bits of EECON1: ((saved ^ EECON1) & mask) ^ EECON1 writes the rest
        // back as they read.
        if (const uint8_t mask = HandlerRestoreMask(*name); mask != 0xFF) {
            EmitMovfw(c, HandlerSaveByteName(*name, handler));
            EmitXorwfW(c, *name);
            EmitAndlw(c, std::to_string(mask));
            EmitXorwfF(c, *name);
            continue;
        }
        if (c.device.core == Core::Bits18) {
            EmitMovff(c, HandlerSaveByteName(*name, handler), *name);
            continue;
        }
        EmitMovfw(c, HandlerSaveByteName(*name, handler));
        EmitMovwf(c, *name);
    }
}

// The save bytes that the library's interrupt entry filled, at the top of bank 0.
void ContextRestore14(Compiler& c) {
    ResetRamBank(c);
    RestoreHandlerWorkBytes(c);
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

// STATUS comes back last, with Movff, which leaves the flags alone.
void ContextRestore16(Compiler& c) {
    const SaveBytes16& save = HandlerSaveBytes(c);
    DeclareSaveBytes(c, save);
    RestoreHandlerWorkBytes(c);
    if (c.set.FsrContextSave) {
        EmitMovff(c, save.fsr0, "FSR0L");
        EmitMovff(c, save.fsr0h, "FSR0H");
    }
    EmitMovff(c, save.bsr, "BSR");
    if (InAccessBank(c, save.w)) EmitMovfw(c, save.w);
    else EmitMovff(c, save.w, "WREG");
    EmitMovff(c, save.status, "STATUS");
    EmitRetfie(c);
}

// SAVE or RESTORE, with the handler's recording stopped.
void CompileContextWord(Compiler& c, const std::string& word) {
    if (word == "SAVE") {
        if (c.device.core == Core::Bits14) return ReportReminder(c, 1, "CONTEXT saving is automatic on 14-bit core devices. Command ignored");
        c.decl.ContextSavedInHandler = true;
        return ContextSave16(c);
    }
    if (c.device.core == Core::Bits14) {
        ContextRestore14(c);
    } else {
        // The vector jumps straight to the handler: without its CONTEXT SAVE the restore puts back
        // whatever the save bytes held, and the interrupted code goes on with W, STATUS and BSR wrong.
        if (!c.decl.ContextSavedInHandler)
            ReportWarning(c, 1, "CONTEXT RESTORE without a CONTEXT SAVE in its handler. 16-bit core devices save nothing at the interrupt vector");
        ContextRestore16(c);
    }
}

// The watchdog's fuse by the names the parts' headers give it: WDT, WDTE or WDTEN, ON or OFF, with
// or without the leading "_" and the configuration word's suffix of a PIC18 (_WDT_ON_2H).
std::optional<bool> WatchdogFuseSetting(std::string_view item) {
    if (item.starts_with('_')) item.remove_prefix(1);
    for (const std::string_view name : {"WDT_", "WDTE_", "WDTEN_"}) {
        if (!item.starts_with(name)) continue;
        std::string_view setting = item.substr(name.size());
        if (const size_t suffix = setting.find('_'); suffix != std::string_view::npos) setting = setting.substr(0, suffix);
        if (setting == "ON") return true;
        if (setting == "OFF") return false;
    }
    return std::nullopt;
}

// A fuse the program sets tells the library whether the watchdog runs, as DECLARE WATCHDOG does:
// with it on, the library's long loops clear it.
void NoteWatchdogFuse(Compiler& c, std::string_view item) {
    if (const std::optional<bool> on = WatchdogFuseSetting(item)) c.set.WatchdogEnabled = *on;
}

// One item of the fuse list: its text, and the configuration word it belongs to (empty for a
// number, and on a device file that names no words).
struct FuseItem {
    std::string text;
    std::string word;
};

// Parts with more than one configuration word: each fuse goes into its own word, and a bare
// number cannot say which one it sets.
bool HasSeveralConfigWords(const Device& d) {
    const auto& fuses = d.FuseWords;
    return std::any_of(fuses.begin(), fuses.end(), [&](const auto& fuse) { return fuse.second != fuses.begin()->second; });
}

// A number as the whole configuration word: 12 bits on the 12-bit core, 14 on the 14-bit core. The
// assembler would keep the low bits of a wider one (65536 is $0000: code protection on).
std::optional<FuseItem> NumericFuse(Compiler& c, const std::string& word, uint32_t value) {
    const ConstantRange configWord{0, c.device.core == Core::Bits12 ? 4095 : 16383};
    if (!configWord.Holds(value)) {
        ReportConstantOutside(c, word, configWord);
        return std::nullopt;
    }
    if (!HasSeveralConfigWords(c.device)) return FuseItem{std::to_string(value), ""};
    ReportError(c, 1, "CONFIG item [ " + word + " ] is a number, which cannot say which configuration word of the " + c.device.DeviceName +
                          " it sets. Use the fuse names");
    return std::nullopt;
}

// Fuses are the names the device file registers (and aliases of them) or constant values; a RAM
// variable, or a register that is no fuse of the device, is refused.
std::optional<FuseItem> ReadFuseItem(Compiler& c, const std::string& word) {
    const std::string invalid = "Invalid Fuse setting [ " + word + " ]";
    if (word.empty()) {
        ReportError(c, 1, invalid);
        return std::nullopt;
    }
    if (IsNumberStartChar(word[0])) return NumericFuse(c, word, ParseNumericLiteral(c, word));
    const auto& fuses = c.device.FuseWords;
    // Any fuse the header names with a leading "_" may be written without it (INTOSCIO, EXTCLK as
    // much as XT_OSC): the header's own name goes into the fuse line.
    const auto headerFuse = [&]() -> std::optional<FuseItem> {
        const auto fuse = fuses.find("_" + word);
        if (fuse != fuses.end()) return FuseItem{fuse->first, fuse->second};
        ReportError(c, 1, invalid);
        return std::nullopt;
    };
    std::string probe = word;
    const std::optional<Operand> found = LookupVariable(c, 0, probe);
    if (!found) return headerFuse();
    if (found->type == TypeConstant) return NumericFuse(c, word, found->value);
    const SymbolRow* row = c.symbols.rows.Find(probe);
    if (!row || (row->Kind != KindRegister && row->Kind != KindAlias)) return headerFuse();
    if (fuses.empty()) return FuseItem{word, ""};
    const auto fuse = fuses.find(row->Kind == KindAlias ? row->AsmName : probe);
    if (fuse == fuses.end()) return headerFuse();
    return FuseItem{word, fuse->second};
}

// The fuse lines: one "__CONFIG" of all the items on a part with one configuration word, else one
// per word that the items set, addressed to it, so that gpasm ANDs each fuse into its own word.
std::string FuseLines(const Compiler& c, const std::vector<FuseItem>& items) {
    const auto joined = [](const std::vector<std::string>& texts) {
        std::string line;
        for (const std::string& text : texts) line += (line.empty() ? "" : "&") + text;
        return line;
    };
    if (!HasSeveralConfigWords(c.device)) {
        std::vector<std::string> texts;
        for (const FuseItem& item : items) texts.push_back(item.text);
        return "\t__CONFIG " + joined(texts) + " ";
    }
    std::map<std::string, std::vector<std::string>> byWord;
    for (const FuseItem& item : items) byWord[item.word].push_back(item.text);
    std::string lines;
    for (const auto& [word, texts] : byWord) lines += (lines.empty() ? "" : "\n") + ("\t__CONFIG " + word + ", " + joined(texts));
    return lines;
}

bool LongestLineFits(const std::string& lines) {
    size_t start = 0;
    for (size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1)
        if (end - start > kMaxFuseLineLength) return false;
    return lines.size() - start <= kMaxFuseLineLength;
}

} // namespace

void CompileDevice(Compiler& c) {
    auto& d = c.device;
    SkipOptionalEquals(c);
    ReadWord(c);
    const std::string& name = c.cur.TokenBuffer;
    const uint32_t line = c.cur.CurrentSourceLine + 1;
    // The first DEVICE chooses the part the whole program is compiled for: a second one that named
    // another part would have it compiled, code above it included, for that one.
    const bool first = d.DeviceStatementMissing || (line == d.DeviceStatementLine && c.cur.CurrentFileName == d.DeviceStatementFile);
    if (!first) {
        if (name != d.DeviceName)
            ReportError(c, 1, "DEVICE " + name + ": the program's device is the " + d.DeviceName + " of line " +
                                  std::to_string(d.DeviceStatementLine) + ", and a program names one device");
        return;
    }
    d.DeviceLoaded = true;
    d.DeviceStatementMissing = false;
    d.DeviceName = name;
    d.DeviceNameCopy = d.DeviceName;
    d.DeviceStatementLine = line;
    d.DeviceStatementFile = c.cur.CurrentFileName;
}

void CompileOnInterrupt(Compiler& c) {
    if (c.device.core == Core::Bits12) return ReportError(c, 11, "INTERRUPTS");
    const std::string label = ReadHandlerLabel(c);
    if (label.empty()) return;
    if (RefusedSecondHandler(c, "ON_INTERRUPT", c.decl.InterruptHandlerLabel, label, "hardware interrupt")) return;
    if (RefusedSharedVector(c, "ON_INTERRUPT", c.decl.soft.handler, "ON INTERRUPT")) return;
    CheckHandlerLabel(c, label);
    c.decl.InterruptHandlerLabel = label;
    if (c.device.core == Core::Bits18) c.decl.HighPriorityVector = {true, label};
    c.drv.HardwareInterruptUsed = true;
    NoteHandlerDeclared(c);
}

void CompileOnLowInterrupt(Compiler& c) {
    if (c.device.core == Core::Bits12) return ReportError(c, 11, "LOW PRIORITY INTERRUPTS");
    if (c.device.core == Core::Bits14) return ReportError(c, 1, "LOW PRIORITY INTERRUPTS not supported on 14-bit core devices");
    const std::string label = ReadHandlerLabel(c);
    if (label.empty()) return;
    if (RefusedSecondHandler(c, "ON_LOW_INTERRUPT", c.decl.LowPriorityVector.label, label, "low-priority interrupt")) return;
    CheckHandlerLabel(c, label);
    c.decl.LowPriorityVector = {true, label};
    NoteHandlerDeclared(c);
}

void CompileOnSoftwareInterrupt(Compiler& c) {
    if (c.device.core == Core::Bits12) return ReportError(c, 11, "INTERRUPTS");
    if (c.device.OnboardUsb == 1) return ReportError(c, 1, "BASIC interrupts cannot be implemented with USB");
    auto& soft = c.decl.soft;
    // The poll is declared once; a later declaration of the same handler has no effect.
    const std::string label = ReadHandlerLabel(c);
    if (label.empty() || RefusedSecondHandler(c, "ON INTERRUPT", soft.handler, label, "polled interrupt") || soft.declared) return;
    if (RefusedSharedVector(c, "ON INTERRUPT", c.decl.InterruptHandlerLabel, "ON_INTERRUPT")) return;
    CheckHandlerLabel(c, label);
    soft.declared = true;
    soft.enabled = true;
    soft.handler = label;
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
    CheckHandlerLabel(c, label);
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
    // A low-priority handler alone is a hardware handler as much as one at high priority.
    if (!c.drv.HardwareInterruptUsed && !c.decl.LowPriorityVector.declared) return;
    // The save and the restore move the saved registers themselves: they are no work of the handler.
    PauseHandlerRecording(c, true);
    CompileContextWord(c, word);
    PauseHandlerRecording(c, false);
    // A restore that always runs ends the handler's code there; one under a condition or inside a
    // block leaves the rest of the handler to run when the condition fails.
    if (word != "SAVE") NoteFlowStops(c);
}

void CompileConfig(Compiler& c) {
    EmitSourceLineMarker(c);
    if (c.device.core == Core::Bits18) return ReportError(c, 1, "CONFIG command not supported with 16-bit core devices");
    auto& config = c.decl.config;
    if (config.used || c.decl.AssemblerFuseLine) return ReportError(c, 1, kConfigUsed);
    config.used = true;
    config.line.clear();
    SkipOptionalEquals(c);
    std::vector<FuseItem> items;
    for (;;) {
        ReadWord(c);
        const std::string word = c.cur.TokenBuffer;
        NoteWatchdogFuse(c, word);
        std::optional<FuseItem> item = ReadFuseItem(c, word);
        if (!item) return;
        items.push_back(std::move(*item));
        const char ch = PeekNonBlank(c);
        if (!CheckItemEnd(c)) return;
        if (ch != ',') break;
    }
    CheckStatementEnd(c);
    config.line = FuseLines(c, items);
    if (!LongestLineFits(config.line))
        return ReportError(c, 1, "CONFIG fuse list longer than " + std::to_string(kMaxFuseLineLength) + " characters");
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
    NoteOrgSite(c, address);
    EmitInstructionLine(c, "Org", std::to_string(address));
}

constexpr ConstantRange kOscCalValues{0, 255};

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
    const std::string written = c.cur.TokenBuffer;
    if (written.empty()) return;
    // The value goes into OSCCAL through one movlw: a larger one would be cut to its low byte.
    const auto value = static_cast<int32_t>(ParseNumericLiteral(c, written));
    if (!kOscCalValues.Holds(value)) return ReportConstantOutside(c, written, kOscCalValues);
    osccal.value = static_cast<uint32_t>(value);
    if (d.ProgramMemorySize == 512) osccal.for512 = true;
    if (d.ProgramMemorySize == 1024) osccal.for1024 = true;
    if (d.ProgramMemorySize >= 2048) osccal.for2048 = true;
}

bool NoteFuseLine(Compiler& c, std::string_view line) {
    std::string text = UpperAscii(std::string(line.substr(0, line.find(';'))));
    std::istringstream words(text);
    std::string first;
    words >> first;
    std::string rest;
    std::getline(words, rest);
    std::erase_if(rest, [](char ch) { return ch == ' ' || ch == '\t'; });
    if (first == "__CONFIG") {
        // A part with several configuration words takes a __CONFIG line for each: only the
        // CONFIG statement (12- and 14-bit cores) beside them is one too many.
        if (c.decl.config.used) return ReportError(c, 1, kConfigUsed), false;
        c.decl.AssemblerFuseLine = true;
        // __CONFIG [word,] fuse & fuse ...
        const size_t comma = rest.find(',');
        std::istringstream items(comma == std::string::npos ? rest : rest.substr(comma + 1));
        for (std::string item; std::getline(items, item, '&');) NoteWatchdogFuse(c, item);
    } else if (first == "CONFIG") {
        // CONFIG setting = value, ...
        std::istringstream items(rest);
        for (std::string item; std::getline(items, item, ',');) {
            std::replace(item.begin(), item.end(), '=', '_');
            NoteWatchdogFuse(c, item);
        }
    }
    return true;
}
