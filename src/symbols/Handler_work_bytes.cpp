#include "symbols/Handler_work_bytes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <unordered_map>

#include "Compiler.h"
#include "frontend/Messages.h"
#include "symbols/Emit_listeners.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// The registers the 16-bit core's table reads use together: a read moves the pointer on (with a
// carry into its upper bytes) and fills the latch, so one of them changed means all four.
constexpr std::string_view kTableRegisters[] = {"TBLPTRU", "TBLPTRH", "TBLPTRL", "TABLAT"};

// Registers that compiled code loads and then uses a few instructions later: a computed jump's
// PCLATH, an element's FSR, the multiplier's product. STATUS, W and BSR the fixed save keeps.
constexpr std::string_view kHeldRegisters14[] = {"FSR", "PCLATH"};
constexpr std::string_view kHeldRegisters18[] = {"FSR0L", "FSR0H", "FSR1L", "FSR1H", "FSR2L", "FSR2H", "PCLATH",
                                                 "PCLATU", "PRODL", "PRODH"};

// What the library's routines use of those registers: the 14-bit core's reach RAM through FSR and
// read their tables through PCLATH; the 16-bit core's use FSR0 and FSR1, the multiplier and the
// table reads.
constexpr std::string_view kLibraryRegisters14[] = {"FSR", "PCLATH"};
constexpr std::string_view kLibraryRegisters18[] = {"FSR0L", "FSR0H", "FSR1L", "FSR1H", "PRODL", "PRODH", "TBLPTRU", "TBLPTRH", "TBLPTRL", "TABLAT"};

// The peripheral registers a library routine changes, which the main program holds values in from
// one instruction to a later one while it uses the same hardware: the EEPROM address and data
// between loading them and the read (or the next byte of a multi-byte EREAD or EWRITE, which goes on
// from the address the last one left), EECON1's selection bits (EEPGD and CFGS point a read at the
// program memory, WREN must still be set at the unlock, or the write is lost), and the converter's
// channel between its selection and the conversion, and its result between the conversion and the
// read. The 14-bit core reads its program memory through the same registers; the 16-bit core through
// the table pointer, which the library's registers hold already. Names a part lacks are passed over;
// EEDAT is EEDATA's name on every part. The converter's result stands after ADCON0: the restore runs
// in reverse, and a conversion the handler interrupted starts again when ADCON0 gets GO back.
struct RoutineRegisters {
    bool LibraryRequests::*routine;
    bool core18;
    bool largeEeprom; // only on parts of more than 256 EEPROM bytes, which address it with EEADRH too
    std::initializer_list<std::string_view> registers;
};

const RoutineRegisters kRoutineRegisters[] = {
    {&LibraryRequests::NeedEread, false, false, {"EEADR", "EEDAT", "EECON1"}},
    {&LibraryRequests::NeedEwrite, false, false, {"EEADR", "EEDAT", "EECON1"}},
    {&LibraryRequests::NeedEread, false, true, {"EEADRH"}},
    {&LibraryRequests::NeedEwrite, false, true, {"EEADRH"}},
    {&LibraryRequests::NeedCread, false, false, {"EEADR", "EEADRH", "EEDAT", "EEDATH", "EECON1"}},
    {&LibraryRequests::NeedCwrite, false, false, {"EEADR", "EEADRH", "EEDAT", "EEDATH", "EECON1"}},
    {&LibraryRequests::NeedCstr, false, false, {"EEADR", "EEADRH", "EEDAT", "EEDATH", "EECON1"}},
    {&LibraryRequests::NeedAdin, false, false, {"ADCON0", "ADRESH", "ADRESL", "ADRES"}},
    {&LibraryRequests::NeedEread, true, false, {"EEADR", "EEDAT", "EECON1"}},
    {&LibraryRequests::NeedEwrite, true, false, {"EEADR", "EEDAT", "EECON1"}},
    {&LibraryRequests::NeedEread, true, true, {"EEADRH"}},
    {&LibraryRequests::NeedEwrite, true, true, {"EEADRH"}},
    {&LibraryRequests::NeedCread, true, false, {"EECON1"}},
    {&LibraryRequests::NeedCwrite, true, false, {"EECON1"}},
    {&LibraryRequests::NeedCerase, true, false, {"EECON1"}},
    {&LibraryRequests::NeedCstr, true, false, {"EECON1"}},
    {&LibraryRequests::NeedAdin, true, false, {"ADCON0", "ADRESH", "ADRESL", "ADRES"}},
};

// EECON1's bits that select what the next read or write does: EEPGD, CFGS, LWLO, FREE and WREN. RD
// and WR start an operation when set, and WR cannot be cleared: the restore puts back only these.
constexpr uint8_t kEecon1Selection = 0xF4;

constexpr std::string_view kSaveSuffix = "#S";
constexpr std::string_view kLowSaveSuffix = "#SL";

bool IsCore18(const Compiler& c) { return c.device.core == Core::Bits18; }

bool IsHeldRegister(const Compiler& c, std::string_view name) {
    const auto contains = [&](const auto& list) { return std::find(std::begin(list), std::end(list), name) != std::end(list); };
    return IsCore18(c) ? contains(kHeldRegisters18) || contains(kTableRegisters) : contains(kHeldRegisters14);
}

bool IsSaveByte(std::string_view name) { return name.ends_with(kSaveSuffix) || name.ends_with(kLowSaveSuffix); }

bool IsWorkByte(const Compiler& c, std::string_view name) {
    if (IsSaveByte(name)) return false;
    const SymbolRow* row = c.symbols.rows.Find(name);
    return row && (row->Kind == KindWorkRegister || row->Kind == KindSystemVariable);
}

bool Keep(std::vector<std::string>& found, std::string_view name) {
    if (std::find(found.begin(), found.end(), name) != found.end()) return false;
    found.emplace_back(name);
    return true;
}

// Registers the fixed part of the context save keeps already.
bool SavedByFixedSave(const Compiler& c, std::string_view name) {
    if (IsCore18(c)) return c.set.FsrContextSave && (name == "FSR0L" || name == "FSR0H");
    if (name == "FSR") return c.set.FsrContextSave;
    return name == "PCLATH" && c.device.CodePageCount > 1;
}

// A register of the part whose address no register kept already has (ADRES is ADRESL or ADRESH on
// the parts that have both).
bool PartHasRegister(Compiler& c, std::string_view name) {
    std::string lookup(name);
    return LookupVariable(c, 0, lookup).has_value();
}

// A macro body's stretch, apart from every label's.
constexpr std::string_view kMacroStretchMark = "MACRO ";

std::string MacroStretchKey(std::string_view name) { return std::string(kMacroStretchMark) + std::string(name); }

// A line compiled without the pass's reset before it (a single statement on its own) opens the
// first stretch here.
HandlerFlowStretch& CurrentStretch(Compiler& c) {
    auto& w = c.handlerWork;
    if (w.stretches.empty()) {
        w.stretches.emplace_back();
        w.current = 0;
    }
    return w.stretches[w.current];
}

uint8_t SettledReach(const Compiler& c, const std::string& key) {
    const auto& reach = c.handlerWork.reachSettled;
    const auto found = reach.find(key);
    return found == reach.end() ? 0 : found->second;
}

// The handlers the pass before found to run the current stretch.
uint8_t HandlersOfCurrentStretch(const Compiler& c) {
    const auto& w = c.handlerWork;
    if (w.current >= w.stretches.size()) return 0;
    return SettledReach(c, w.stretches[w.current].key) & ((1u << HandlerWorkBytes::Handlers) - 1);
}

// Kept in the current stretch; a byte new to a stretch that a handler runs gets its save byte now,
// while the variables are still being placed.
void KeepInStretch(Compiler& c, std::string_view name) {
    if (!Keep(CurrentStretch(c).found, name)) return;
    const uint8_t handlers = HandlersOfCurrentStretch(c);
    for (int handler = 0; handler < static_cast<int>(HandlerWorkBytes::Handlers); ++handler)
        if ((handlers & (1u << handler)) != 0 && !SavedByFixedSave(c, name)) UseSystemVariable(c, HandlerSaveByteName(name, handler));
}

void KeepPeripheralRegister(Compiler& c, std::string_view name) {
    if (!PartHasRegister(c, name)) return;
    const uint32_t address = GetVariableAddress(c, name);
    // Copied: reading the addresses may add symbol rows, and keeping a register adds to the list.
    const std::vector<std::string> kept = CurrentStretch(c).found;
    for (const std::string& other : kept)
        if (other != name && PartHasRegister(c, other) && GetVariableAddress(c, other) == address) return;
    KeepInStretch(c, name);
}

// What the stretches of a pass make: where each one is run from, and each handler's work.
struct HandlerFlow {
    std::unordered_map<std::string, uint8_t> reach;
    std::array<std::vector<std::string>, HandlerWorkBytes::Handlers> found;
    std::vector<bool LibraryRequests::*> routines;
};

// The main program runs from the program's start through every jump, call, fall-through and macro
// body; a handler from its label through its jumps, fall-through and macro bodies, but not into the
// main program's code by a jump (warned at the jump) nor into a subroutine (warned at the GOSUB). No
// one enters a handler's label but its interrupt.
HandlerFlow TraceHandlerFlow(const Compiler& c) {
    const auto& w = c.handlerWork;
    const auto& stretches = w.stretches;
    std::unordered_map<std::string_view, size_t> byKey;
    for (size_t at = 0; at < stretches.size(); ++at) byKey.emplace(stretches[at].key, at);
    const auto isHandlerLabel = [&](const std::string& key) {
        return !key.empty() && std::find(w.labels.begin(), w.labels.end(), key) != w.labels.end();
    };
    std::vector<uint8_t> reach(stretches.size(), 0);
    const auto trace = [&](size_t root, uint8_t bit) {
        const bool main = bit == HandlerWorkBytes::MainReach;
        std::vector<size_t> pending{root};
        const auto enter = [&](const std::string& key, bool jump) {
            const auto found = byKey.find(key);
            if (found == byKey.end() || isHandlerLabel(key)) return;
            if (!main && jump && (reach[found->second] & HandlerWorkBytes::MainReach) != 0) return;
            pending.push_back(found->second);
        };
        while (!pending.empty()) {
            const size_t at = pending.back();
            pending.pop_back();
            if ((reach[at] & bit) != 0) continue;
            reach[at] |= bit;
            const HandlerFlowStretch& stretch = stretches[at];
            for (const std::string& label : stretch.jumps) enter(label, true);
            if (main)
                for (const std::string& label : stretch.calls) enter(label, true);
            for (const std::string& macro : stretch.macros) enter(MacroStretchKey(macro), false);
        }
    };
    HandlerFlow flow;
    if (stretches.empty()) return flow;
    trace(0, HandlerWorkBytes::MainReach);
    for (size_t handler = 0; handler < HandlerWorkBytes::Handlers; ++handler) {
        const auto root = byKey.find(w.labels[handler]);
        if (w.labels[handler].empty() || root == byKey.end()) continue;
        const auto bit = static_cast<uint8_t>(1u << handler);
        trace(root->second, bit);
        for (size_t at = 0; at < stretches.size(); ++at) {
            if ((reach[at] & bit) == 0) continue;
            for (const std::string& name : stretches[at].found) Keep(flow.found[handler], name);
            for (const auto routine : stretches[at].routines)
                if (std::find(flow.routines.begin(), flow.routines.end(), routine) == flow.routines.end()) flow.routines.push_back(routine);
        }
    }
    for (size_t at = 0; at < stretches.size(); ++at)
        if (reach[at] != 0) flow.reach.emplace(stretches[at].key, reach[at]);
    return flow;
}

// Control does not run past a statement outside every condition and block.
bool StandsUnconditionally(const Compiler& c) { return c.cur.StatementLoopDepth <= 1 && c.cond.SingleLineIfDepth == 0; }

bool IsOperandNameChar(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '#' || ch == '@'; }

// An instruction of an interrupt handler: the registers it names, and those it changes without
// naming them (the product of a multiply, the FSR that Lfsr loads or an indirect access moves).
void NoteHandlerOperands(Compiler& c, ImplicitWrite also, std::string_view operands) {
    if (also == ImplicitWrite::Product) {
        NoteHandlerRegister(c, "PRODL");
        NoteHandlerRegister(c, "PRODH");
    }
    const auto noteFsr = [&](char number) {
        NoteHandlerRegister(c, std::string("FSR") + number + "L");
        NoteHandlerRegister(c, std::string("FSR") + number + "H");
    };
    if (also == ImplicitWrite::Fsr && !operands.empty()) noteFsr(operands.front());
    for (size_t at = 0; at < operands.size();) {
        if (!IsOperandNameChar(operands[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < operands.size() && IsOperandNameChar(operands[end])) ++end;
        const std::string_view name = operands.substr(at, end - at);
        at = end;
        if (std::isdigit(static_cast<unsigned char>(name.front()))) continue;
        for (const std::string_view moving : {"POSTINC", "POSTDEC", "PREINC"})
            if (name.size() == moving.size() + 1 && name.starts_with(moving)) noteFsr(name.back());
        NoteHandlerRegister(c, name);
    }
}

} // namespace

void StartHandlerWorkPass(Compiler& c) {
    ListenToEmittedCode(c);
    auto& w = c.handlerWork;
    if (c.PassNumber <= PassKind::Collect) w = HandlerWorkBytes{};
    // The collecting pass compiles no statement: its stretches have neither work nor jumps.
    if (c.PassNumber <= PassKind::CompileSilent) w.stretches.clear();
    HandlerFlow flow = TraceHandlerFlow(c);
    w.settled = std::move(flow.found);
    w.routinesSettled = std::move(flow.routines);
    w.reachSettled = std::move(flow.reach);
    w.active = std::any_of(w.labels.begin(), w.labels.end(), [](const std::string& label) { return !label.empty(); }) || w.active;
    w.paused = false;
    w.labels = {};
    w.stretches.assign(1, HandlerFlowStretch{});
    w.current = 0;
}

void NoteHandlerDeclared(Compiler& c) { c.handlerWork.active = true; }

void StartLabelStretch(Compiler& c, const std::string& label, int handler) {
    auto& w = c.handlerWork;
    HandlerFlowStretch& before = CurrentStretch(c);
    if (before.runsOn) before.jumps.push_back(label);
    w.stretches.push_back(HandlerFlowStretch{.key = label});
    w.current = w.stretches.size() - 1;
    if (handler < 0) return;
    w.labels[static_cast<size_t>(handler)] = label;
    DeclareHandlerSaveBytes(c, handler);
}

size_t StartMacroStretch(Compiler& c, const std::string& name) {
    auto& w = c.handlerWork;
    const size_t outer = w.current;
    w.stretches.push_back(HandlerFlowStretch{.key = MacroStretchKey(name)});
    w.current = w.stretches.size() - 1;
    return outer;
}

void EndMacroStretch(Compiler& c, size_t outer) { c.handlerWork.current = outer; }

void NoteMacroExpansion(Compiler& c, const std::string& name) { Keep(CurrentStretch(c).macros, name); }

void NoteJumpTarget(Compiler& c, const std::string& label) {
    HandlerFlowStretch& stretch = CurrentStretch(c);
    if (c.handlerWork.calling) return stretch.calls.push_back(label);
    stretch.jumps.push_back(label);
    const auto& labels = c.handlerWork.labels;
    if (std::find(labels.begin(), labels.end(), label) != labels.end()) return;
    // A handler's jump into code the main program runs leaves the handler's own code: the save keeps
    // none of what that code changes, which may be the whole program, and it returns from no interrupt.
    if (HandlersOfCurrentStretch(c) != 0 && (SettledReach(c, label) & HandlerWorkBytes::MainReach) != 0)
        ReportWarning(c, 1, "Jump to " + label + " inside an interrupt handler. " + label +
                                " is code of the main program: the context save does not keep the work bytes and registers that it changes");
}

bool FindJumpLabel(Compiler& c, int mode, std::string& name) {
    if (!FindJumpLabelName(c, mode, name)) return false;
    NoteJumpTarget(c, name);
    return true;
}

SubroutineCallScope::SubroutineCallScope(Compiler& c) : c_(c) { c_.handlerWork.calling = true; }

SubroutineCallScope::~SubroutineCallScope() { c_.handlerWork.calling = false; }

void NoteFlowStops(Compiler& c) {
    if (StandsUnconditionally(c)) CurrentStretch(c).runsOn = false;
}

void PauseHandlerRecording(Compiler& c, bool paused) { c.handlerWork.paused = paused; }

bool HandlerWorkRecorded(const Compiler& c) { return c.handlerWork.active && !c.handlerWork.paused; }

void NoteHandlerRegister(Compiler& c, std::string_view name) {
    if (!HandlerWorkRecorded(c)) return;
    if (IsCore18(c) && std::find(std::begin(kTableRegisters), std::end(kTableRegisters), name) != std::end(kTableRegisters)) {
        for (const std::string_view table : kTableRegisters) KeepInStretch(c, table);
        return;
    }
    if (IsHeldRegister(c, name) || IsWorkByte(c, name)) KeepInStretch(c, name);
}

void NoteHandlerLibraryCall(Compiler& c) {
    if (!HandlerWorkRecorded(c)) return;
    if (IsCore18(c))
        for (const std::string_view name : kLibraryRegisters18) NoteHandlerRegister(c, name);
    else
        for (const std::string_view name : kLibraryRegisters14) NoteHandlerRegister(c, name);
}

void NoteHandlerInstruction(Compiler& c, ImplicitWrite also, std::string_view operands) {
    if (HandlerWorkRecorded(c)) NoteHandlerOperands(c, also, operands);
}

void NoteHandlerRoutine(Compiler& c, bool LibraryRequests::*routine) {
    if (!HandlerWorkRecorded(c)) return;
    auto& routines = CurrentStretch(c).routines;
    if (std::find(routines.begin(), routines.end(), routine) == routines.end()) routines.push_back(routine);
    for (const RoutineRegisters& row : kRoutineRegisters)
        if (row.routine == routine && row.core18 == IsCore18(c) && (!row.largeEeprom || c.device.EepromSize > 256))
            for (const std::string_view name : row.registers) KeepPeripheralRegister(c, name);
}

bool HandlerCallsRoutine(const Compiler& c, bool LibraryRequests::*routine) {
    const auto& settled = c.handlerWork.routinesSettled;
    return std::find(settled.begin(), settled.end(), routine) != settled.end();
}

uint8_t HandlerRestoreMask(std::string_view name) { return name == "EECON1" ? kEecon1Selection : 0xFF; }

void WarnUnseenHandlerCode(Compiler& c, std::string_view what, std::string_view doer) {
    if (HandlersOfCurrentStretch(c) == 0) return;
    ReportWarning(c, 1, std::string(what) + " inside an interrupt handler. The context save does not keep the work bytes and registers that " +
                            std::string(doer) + " changes");
}

std::vector<std::string> HandlerSavedBytes(const Compiler& c, int handler) {
    std::vector<std::string> saved;
    for (const std::string& name : c.handlerWork.settled[static_cast<size_t>(handler)])
        if (!SavedByFixedSave(c, name)) saved.push_back(name);
    return saved;
}

std::string HandlerSaveByteName(std::string_view name, int handler) { return std::string(name) + std::string(handler == 0 ? kSaveSuffix : kLowSaveSuffix); }

void DeclareHandlerSaveBytes(Compiler& c, int handler) {
    // Copied: declaring a byte adds symbol rows, and the list is read while that happens.
    const std::vector<std::string> names = c.handlerWork.settled[static_cast<size_t>(handler)];
    for (const std::string& name : names)
        if (!SavedByFixedSave(c, name)) UseSystemVariable(c, HandlerSaveByteName(name, handler));
}

void CheckHandlerBytesSettled(Compiler& c) {
    if (c.msg.ErrorCount > 0) return;
    const HandlerFlow flow = TraceHandlerFlow(c);
    const auto& w = c.handlerWork;
    for (size_t handler = 0; handler < HandlerWorkBytes::Handlers; ++handler) {
        for (const std::string& name : flow.found[handler]) {
            const auto& settled = w.settled[handler];
            if (std::find(settled.begin(), settled.end(), name) != settled.end()) continue;
            c.msg.ErrorMemo.push_back("Internal error: the interrupt handler's context save misses " + name + ", which its code changes only in the last pass");
            ++c.msg.ErrorCount;
        }
    }
}
