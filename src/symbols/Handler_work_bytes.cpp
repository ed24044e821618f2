#include "symbols/Handler_work_bytes.h"

#include <algorithm>
#include <initializer_list>

#include "Compiler.h"
#include "frontend/Messages.h"
#include "symbols/Operands.h"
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

void Keep(std::vector<std::string>& found, std::string_view name) {
    if (std::find(found.begin(), found.end(), name) == found.end()) found.emplace_back(name);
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

void KeepPeripheralRegister(Compiler& c, std::vector<std::string>& found, std::string_view name) {
    if (!PartHasRegister(c, name)) return;
    const uint32_t address = GetVariableAddress(c, name);
    for (const std::string& kept : found)
        if (kept != name && PartHasRegister(c, kept) && GetVariableAddress(c, kept) == address) return;
    Keep(found, name);
}

} // namespace

void StartHandlerWorkPass(Compiler& c) {
    auto& w = c.handlerWork;
    if (c.PassNumber <= PassKind::Collect) w = HandlerWorkBytes{};
    w.settled = std::move(w.found);
    w.found = {};
    w.routinesSettled = std::move(w.routinesFound);
    w.routinesFound = {};
    w.recording = -1;
}

void StartHandlerRecording(Compiler& c, int handler) {
    c.handlerWork.recording = handler;
    DeclareHandlerSaveBytes(c, handler);
}

void StopHandlerRecording(Compiler& c) { c.handlerWork.recording = -1; }

int RecordingHandler(const Compiler& c) { return c.handlerWork.recording; }

void NoteHandlerRegister(Compiler& c, std::string_view name) {
    auto& w = c.handlerWork;
    if (w.recording < 0) return;
    auto& found = w.found[static_cast<size_t>(w.recording)];
    if (IsCore18(c) && std::find(std::begin(kTableRegisters), std::end(kTableRegisters), name) != std::end(kTableRegisters)) {
        for (const std::string_view table : kTableRegisters) Keep(found, table);
        return;
    }
    if (IsHeldRegister(c, name) || IsWorkByte(c, name)) Keep(found, name);
}

void NoteHandlerLibraryCall(Compiler& c) {
    if (c.handlerWork.recording < 0) return;
    if (IsCore18(c))
        for (const std::string_view name : kLibraryRegisters18) NoteHandlerRegister(c, name);
    else
        for (const std::string_view name : kLibraryRegisters14) NoteHandlerRegister(c, name);
}

void NoteHandlerRoutine(Compiler& c, bool LibraryRequests::*routine) {
    auto& w = c.handlerWork;
    if (w.recording < 0) return;
    if (std::find(w.routinesFound.begin(), w.routinesFound.end(), routine) == w.routinesFound.end()) w.routinesFound.push_back(routine);
    auto& found = w.found[static_cast<size_t>(w.recording)];
    for (const RoutineRegisters& row : kRoutineRegisters)
        if (row.routine == routine && row.core18 == IsCore18(c) && (!row.largeEeprom || c.device.EepromSize > 256))
            for (const std::string_view name : row.registers) KeepPeripheralRegister(c, found, name);
}

bool HandlerCallsRoutine(const Compiler& c, bool LibraryRequests::*routine) {
    const auto& settled = c.handlerWork.routinesSettled;
    return std::find(settled.begin(), settled.end(), routine) != settled.end();
}

uint8_t HandlerRestoreMask(std::string_view name) { return name == "EECON1" ? kEecon1Selection : 0xFF; }

void WarnUnseenHandlerCode(Compiler& c, std::string_view what, std::string_view doer) {
    if (c.handlerWork.recording < 0) return;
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
    const auto& w = c.handlerWork;
    const auto index = static_cast<size_t>(handler);
    // Copied: declaring a byte adds symbol rows, and the lists are read while that happens.
    std::vector<std::string> names = w.settled[index];
    names.insert(names.end(), w.found[index].begin(), w.found[index].end());
    for (const std::string& name : names)
        if (!SavedByFixedSave(c, name)) UseSystemVariable(c, HandlerSaveByteName(name, handler));
}

void CheckHandlerBytesSettled(Compiler& c) {
    if (c.msg.ErrorCount > 0) return;
    const auto& w = c.handlerWork;
    for (size_t handler = 0; handler < HandlerWorkBytes::Handlers; ++handler) {
        for (const std::string& name : w.found[handler]) {
            const auto& settled = w.settled[handler];
            if (std::find(settled.begin(), settled.end(), name) != settled.end()) continue;
            c.msg.ErrorMemo.push_back("Internal error: the interrupt handler's context save misses " + name + ", which its code changes only in the last pass");
            ++c.msg.ErrorCount;
        }
    }
}
