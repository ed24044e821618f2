/*
 * Gives the compiler's own bytes their rows in the symbol table, with NextRamAddress as the shared
 * cursor. RegisterSystemVariablesPass2 enters whole blocks at fixed places and lowers the ends of
 * the RAM banks to keep the context-save and USB bytes apart. RegisterSystemVariablesPass3 reads
 * those lowered ends back, so it must run after it on the same device data. Between registrations,
 * statements ask for work bytes by name, and a byte is added when the table lacks it. Temporaries
 * are named by a depth counter that PushTempVariable raises and PopTempVariable lowers.
 */
#include "symbols/System_variables.h"

#include <algorithm>
#include <span>
#include <vector>

#include "Compiler.h"
#include "frontend/Messages.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"

namespace {

// The first five names must keep the order of TwelveBitShadows, because both lists are laid out
// from the start of bank 0 and a shadow has to get the same address from each.
constexpr std::string_view kWorkRegisters12[] = {"TRISB", "PP4",   "TRISA", "TRISC", "OPTION_REG", "S@ST", "S@ST1", "S@ST2",
                                                  "S@ST3", "S@STP", "GEN",   "GENH",  "PP0",        "PP0H", "PP1",   "PP1H",
                                                  "PP2",   "PP2H",  "PP3",   "PP3H",  "GPR",        "BPF",  "BPFH"};
constexpr std::string_view kWorkRegisters14[] = {"GEN",  "GENH", "GEN2", "GEN2H", "GEN3",   "GEN3H", "GEN4", "GEN4H",
                                                 "PP0",  "PP0H", "PP1",  "PP1H",  "PP2",    "PP2H",  "PP3",  "PP3H",
                                                 "PP4",  "PP4H", "PP5",  "PP5H",  "PP6",    "PP6H",  "PP7",  "PP7H",
                                                 "PP7HH", "PP7HHH", "GPR", "BPF", "BPFH", "RPFH"};
constexpr std::string_view kWorkRegisters16[] = {"GENL", "GEN",  "GENH", "GEN2L", "GEN2", "GEN2H", "GEN3", "GEN3H",
                                                 "GEN4", "GEN4H", "PP0", "PP0H",  "PP1",  "PP1H",  "PP2",  "PP2H",
                                                 "PP3",  "PP3H", "PP4",  "PP4H",  "PP5",  "PP5H",  "PP6",  "PP6H",
                                                 "PP7",  "PP7H", "GPR",  "BPF",   "BPFH"};

// The order is the memory layout, one byte per name: _BUFFER_DATA to _BUFFER_DATA#7 take eight
// consecutive bytes, and moving a name shifts the ones after it.
constexpr std::string_view kUsbVariableNames[] = {
    "_BUFFER_DESCRIPTOR", "_BUFFER_DESCRIPTOR#1", "_BUFFER_DESCRIPTOR#2", "_BUFFER_DATA", "_BUFFER_DATA#1",
    "_BUFFER_DATA#2", "_BUFFER_DATA#3", "_BUFFER_DATA#4", "_BUFFER_DATA#5", "_BUFFER_DATA#6", "_BUFFER_DATA#7",
    "_USBMASKEDINTERRUPTS", "_USB_CURR_CONFIG", "_USB_STATUS_DEVICE", "_USB_DEV_REQ", "_USB_ADDRESS_PENDING",
    "_USBMASKEDERRORS", "_PIDS", "EP0_START", "EP0_STARTH", "_EP0_END", "_EP0_MAXLENGTH", "TEMP2", "_BUF_INDEX",
    "_USB_INTERFACE", "_USB_INTERFACE#1", "_USB_INTERFACE#2", "_USB_INNER", "_USB_OUTER", "_DEST_PTR",
    "_SOURCE_PTR", "_HID_DEST_PTR", "_HID_SOURCE_PTR", "_USB_COUNTER", "_BYTE_COUNTER", "_RP_SAVE", "_IS_IDLE",
    "_USB_USTAT", "_USB_PID_ERR", "_USB_PID_ERRH", "_USB_CRC5_ERR", "_USB_CRC5_ERRH", "_USB_CRC16_ERR",
    "_USB_CRC16_ERRH", "_USB_DFN8_ERR", "_USB_DFN8_ERRH", "_USB_BTO_ERR", "_USB_BTO_ERRH", "_USB_WRT_ERR",
    "_USB_WRT_ERRH", "_USB_OWN_ERR", "_USB_OWN_ERRH", "_USB_BTS_ERR", "_USB_BTS_ERRH"};
// The reservation below is a plain number that does not follow the list, so a changed count has to
// stop the build until both are revised.
static_assert(std::size(kUsbVariableNames) == 54);

// Bank 2 gives up one byte more than the USB block holds.
constexpr uint32_t kUsbBankReservation = 55;
constexpr uint32_t kBankSize14 = 0x80;
// No support address is published; the message names who to tell.
constexpr const char* kSupportAddress = "the Kambrix developers";

bool IsKnownSymbol(Compiler& c, std::string_view name) {
    std::string probe(name);
    return LookupVariable(c, 0, probe).has_value();
}

// One system byte at NextRamAddress. NextRamAddress moves on whether or not the row was accepted,
// so a refused row does not shift the ones after it.
void AddSystemRow(Compiler& c, std::string_view name, uint8_t type, uint8_t kind) {
    // AddSymbol may first move NextRamAddress over a bank gap, so the increment below counts from
    // the address after that move.
    AddSymbol(c, true, std::string(name), kind, false, {.type = type, .asmName = std::string(name)});
    ++c.symbols.NextRamAddress;
}

// AddSymbol forces KindWorkRegister on these names whatever it is given; the answer here decides
// the kind of the other names.
uint8_t SystemKindOf(std::string_view name) { return IsWorkRegisterName(name) ? KindWorkRegister : KindSystemVariable; }

// The kind is given outright because IsWorkRegisterName knows TVQ#VAR0 to TVQ#VAR6 and no deeper:
// TVQ#VAR7 would otherwise be entered as a system variable.
void AddTempPartIfAbsent(Compiler& c, const std::string& name, uint8_t type) {
    if (!IsKnownSymbol(c, name)) AddSystemRow(c, name, type, KindWorkRegister);
}

// A variable of the TypeCode and its byte parts ("H", "HH" typed WORD, "HHH"), each row of the kind
// kindOf gives for its name.
template <typename KindOf>
void AddFamilyRows(Compiler& c, uint8_t type, const std::string& base, KindOf kindOf) {
    // Each row claims one byte, whatever its type. A DWORD PP3 begun at 0x30, with no gap or
    // planned address in the way, gets PP3 at 0x30, PP3H at 0x31, PP3HH at 0x32 and PP3HHH at
    // 0x33.
    const auto add = [&](const std::string& rowName, uint8_t rowType) { AddSystemRow(c, rowName, rowType, kindOf(rowName)); };
    add(base, type);
    if (type == TypeWord || type == TypeDword || type == TypeFloat) add(base + "H", TypeByte);
    if (type == TypeDword || type == TypeFloat) {
        add(base + "HH", TypeWord);
        add(base + "HHH", TypeByte);
    }
}

// Rows whose place the registration fixes: entered without the tests of AddSymbol.
void EnterFixedRow(Compiler& c, std::string_view name, uint8_t kind) {
    // Unlike AddSymbol, this neither skips bank gaps nor counts the byte in VariableBytesUsed, so
    // the caller must set NextRamAddress where the whole run of rows fits.
    AddPredefinedRegister(c, std::string(name), kind);
    ++c.symbols.NextRamAddress;
}

void EnterFixedRows(Compiler& c, std::span<const std::string_view> names, uint8_t kind) {
    for (const std::string_view name : names) EnterFixedRow(c, name, kind);
}

uint32_t RegistrationStart(const Compiler& c) {
    return c.device.core == Core::Bits18 ? c.device.AccessBankStart : c.device.BankRamRanges[0].start;
}

// The context-save bytes in the order they stand from the top of bank 0 downwards.
std::vector<std::string_view> ContextSaveNames(const Compiler& c) {
    // WSAVE must stay first, since ReserveContextBytesPass2 takes the untouched end of bank 0 as
    // its address. The conditions below must give the same list in both registrations: the second
    // finds the addresses by walking it backwards.
    std::vector<std::string_view> names = {"WSAVE", "SSAVE"};
    if (c.device.CodePageCount > 1) names.push_back("PSAVE");
    if (c.set.FsrContextSave) names.push_back("FSRSAVE");
    if (c.device.OnboardUsb == 1) {
        names.push_back("_GP_TEMP");
        names.push_back("TEMP");
    }
    return names;
}

// Applies the same port tests as TwelveBitWorkRegisters. On a device with port C but no port A,
// both begin TRISB, PP4, TRISC, OPTION_REG, at offsets 0 to 3.
std::vector<std::string_view> TwelveBitShadows(const Compiler& c) {
    std::vector<std::string_view> names = {"TRISB", "PP4"};
    if (c.device.HasPortA) names.push_back("TRISA");
    if (c.device.HasPortC) names.push_back("TRISC");
    names.push_back("OPTION_REG");
    return names;
}

std::vector<std::string_view> TwelveBitWorkRegisters(const Compiler& c) {
    std::vector<std::string_view> names;
    for (const std::string_view name : kWorkRegisters12) {
        if ((name == "TRISA" && !c.device.HasPortA) || (name == "TRISC" && !c.device.HasPortC)) continue;
        names.push_back(name);
    }
    return names;
}

// The interrupt entry of the 14-bit core saves W before it can select a bank, so W lands at
// WSAVE's offset in whichever bank the program was in. Where that offset is general-purpose RAM of
// another bank (not shared with bank 0), the byte is taken out of that bank's range as well, so no
// variable lives there.
void ReserveWsaveInEveryBank(Compiler& c, uint32_t wsave) {
    auto& d = c.device;
    if (d.core != Core::Bits14) return;
    // With WSAVE at 0x7F the offset is 0x7F, so bank 1 is tested at 0xFF. If its range is 0xA0 to
    // 0xFF, it now ends at 0xFE and one byte is lost.
    const uint32_t offset = wsave % kBankSize14;
    const uint32_t lastBank = std::min<uint32_t>(d.RamBankLimit, 3);
    for (uint32_t bank = 1; bank <= lastBank; ++bank) {
        BankRange& range = d.BankRamRanges[bank];
        const uint32_t address = bank * kBankSize14 + offset;
        if ((range.start == 0 && range.end == 0) || address < range.start || address > range.end) continue;
        // A range has a single end, so all the bytes from the address upwards go with it, and
        // AvailableRam drops by that number, stopping at zero.
        const uint32_t lost = range.end - address + 1;
        range.end = address - 1;
        d.AvailableRam = d.AvailableRam > lost ? d.AvailableRam - lost : 0;
    }
}

// Lowers bank 0's end one byte per name, so a second run on the same device data would take the
// bytes again. From an end of 0x7F, the names WSAVE, SSAVE, PSAVE and FSRSAVE land at 0x7F, 0x7E,
// 0x7D and 0x7C, and the end becomes 0x7B. NextRamAddress is left up there for the caller to
// restore.
void ReserveContextBytesPass2(Compiler& c) {
    auto& bank0 = c.device.BankRamRanges[0];
    // Read before the loop lowers the end: this is the address WSAVE, the first name, receives.
    const uint32_t wsave = bank0.end;
    for (const std::string_view name : ContextSaveNames(c)) {
        c.symbols.NextRamAddress = bank0.end;
        AddPredefinedRegister(c, std::string(name), KindContextSave);
        --bank0.end;
    }
    ReserveWsaveInEveryBank(c, wsave);
}

void ReserveUsbBlockPass2(Compiler& c) {
    auto& bank2 = c.device.BankRamRanges[2];
    c.symbols.NextRamAddress = bank2.end - kUsbBankReservation;
    EnterFixedRows(c, kUsbVariableNames, KindUsbBuffer);
    bank2.end -= kUsbBankReservation;
}

} // namespace

// Can be called by each statement that needs the byte: once the name is known, nothing is added
// and NextRamAddress stays put.
void UseSystemVariable(Compiler& c, std::string_view name) {
    if (!IsKnownSymbol(c, name)) AddSystemRow(c, name, TypeByte, SystemKindOf(name));
}

void UseSystemVariables(Compiler& c, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) UseSystemVariable(c, name);
}

void DeclareWorkPP2Word(Compiler& c) {
    UseSystemVariable(c, "PP2");
    UseSystemVariable(c, "PP2H");
}

// All four rows are entered as BYTE, while DeclareSystemVariable types the base by its argument
// and the HH part as WORD. Whichever runs first settles the type, because a known name is left
// alone.
void DeclareWorkPP2Dword(Compiler& c) {
    for (const std::string_view name : {"PP2", "PP2H", "PP2HH", "PP2HHH"}) UseSystemVariable(c, name);
}

void DeclareSystemVariable(Compiler& c, uint8_t type, std::string_view name) {
    const std::string base(name);
    if (!IsKnownSymbol(c, base)) return AddFamilyRows(c, type, base, [](std::string_view row) { return SystemKindOf(row); });
    // A wider use of a work byte that exists (READ into a WORD element after a BYTE one took PP0)
    // adds the parts it lacks, so that every byte the wider code addresses has RAM.
    const auto addPart = [&](const std::string& part, uint8_t partType) {
        // The base row keeps the type it was first given, and an added part takes the current
        // NextRamAddress, so it need not stand next to the base.
        if (!IsKnownSymbol(c, part)) AddSystemRow(c, part, partType, SystemKindOf(part));
    };
    if (type == TypeWord || type == TypeDword || type == TypeFloat) addPart(base + "H", TypeByte);
    if (type == TypeDword || type == TypeFloat) {
        addPart(base + "HH", TypeWord);
        addPart(base + "HHH", TypeByte);
    }
}

std::string TakeHeldVariable(Compiler& c, uint8_t type) {
    // The counter moves on at each call and nothing here lowers it, so a held variable is not
    // shared with a later call as a popped temporary is.
    const std::string name = "TVQ#HOLD" + std::to_string(c.decl.HeldVariableCount++);
    // The base name alone is tested: a name already in the table is expected to have the parts
    // this type needs.
    if (!IsKnownSymbol(c, name)) AddFamilyRows(c, type, name, [](std::string_view) { return uint8_t{KindUnlistedVariable}; });
    return name;
}

// Leaves the depth unchanged, so a second call without a push returns the same name. Each part is
// tested separately, which lets a slot first used as a BYTE grow to a DWORD by gaining H, HH and
// HHH.
std::string DeclareTempVariable(Compiler& c, uint8_t type) {
    auto& decl = c.decl;
    decl.TempVarName = "TVQ#VAR" + std::to_string(decl.TempVarDepth);
    const std::string& name = decl.TempVarName;
    AddTempPartIfAbsent(c, name, type);
    if (type == TypeWord) AddTempPartIfAbsent(c, name + "H", TypeByte);
    if (type == TypeDword || type == TypeFloat) {
        AddTempPartIfAbsent(c, name + "H", TypeByte);
        AddTempPartIfAbsent(c, name + "HH", TypeWord);
        AddTempPartIfAbsent(c, name + "HHH", TypeByte);
    }
    return decl.TempVarName;
}

// Needs a matching PopTempVariable. From depth 0 this returns TVQ#VAR0, and a nested push returns
// TVQ#VAR1; after both pops the next push returns TVQ#VAR0 again, reusing its row.
std::string PushTempVariable(Compiler& c, uint8_t type) {
    std::string name = DeclareTempVariable(c, type);
    ++c.decl.TempVarDepth;
    return name;
}

bool IsTakenTempVariable(const Compiler& c, std::string_view name) {
    constexpr std::string_view stem = "TVQ#VAR";
    if (name.substr(0, stem.size()) != stem) return false;
    uint32_t depth = 0;
    size_t at = stem.size();
    if (at >= name.size() || name[at] < '0' || name[at] > '9') return false;
    for (; at < name.size() && name[at] >= '0' && name[at] <= '9'; ++at) depth = depth * 10 + static_cast<uint32_t>(name[at] - '0');
    // After the digits only H may follow, or nothing. At depth 2, TVQ#VAR1HH is taken, TVQ#VAR2 is
    // free, and TVQ#VAR1X is no temporary at all.
    return name.find_first_not_of('H', at) == std::string_view::npos && depth < c.decl.TempVarDepth;
}

void PopTempVariable(Compiler& c) {
    if (c.decl.TempVarDepth == 0) {
        ReportError(c, 1, std::string("Compiler's internal STACK underflow. Please contact ") + kSupportAddress);
        // The depth stays at 0, so the next push starts again from TVQ#VAR0.
        return;
    }
    --c.decl.TempVarDepth;
}

// Both registrations ask this, and they must get the same answer or the second would look for
// bytes the first never set aside. Other cores with interrupts but no USB answer false; their save
// bytes are entered ahead of the work registers in RegisterSystemVariablesPass2.
bool ContextBytesNeeded(const Compiler& c) {
    const bool interruptCore = c.device.core == Core::Bits12 || c.device.core == Core::Bits14;
    return (c.drv.HardwareInterruptUsed && interruptCore) || c.device.OnboardUsb == 1;
}

void RegisterSystemVariablesPass2(Compiler& c) {
    auto& next = c.symbols.NextRamAddress;
    next = RegistrationStart(c);
    if (ContextBytesNeeded(c)) {
        // The reservation moves NextRamAddress to the top of bank 0; without the restore, the work
        // registers would be laid out from there.
        const uint32_t kept = next;
        ReserveContextBytesPass2(c);
        next = kept;
    }
    switch (c.device.core) {
    case Core::Bits12: EnterFixedRows(c, TwelveBitWorkRegisters(c), KindWorkRegister); break;
    case Core::Bits14:
        EnterFixedRows(c, kWorkRegisters14, KindWorkRegister);
        if (c.device.OnboardUsb == 1) {
            const uint32_t kept = next;
            ReserveUsbBlockPass2(c);
            next = kept;
        }
        break;
    default:
        if (c.drv.HardwareInterruptUsed) {
            if (c.set.FsrContextSave) {
                EnterFixedRow(c, "FSR0SAVE", KindContextSave);
                EnterFixedRow(c, "FSR0SAVEH", KindContextSave);
            }
            for (const std::string_view name : {"BSRSAVE", "SSAVE", "WSAVE"}) EnterFixedRow(c, name, KindContextSave);
        }
        EnterFixedRows(c, kWorkRegisters16, KindWorkRegister);
        break;
    }
}

void RegisterSystemVariablesPass3(Compiler& c) {
    auto& next = c.symbols.NextRamAddress;
    const auto xtal = static_cast<uint32_t>(c.XtalMHz);
    // Entered with isRam false, so XTAL takes no address and counts no byte.
    AddSymbol(c, false, "XTAL", KindRegister, false, {.type = TypeConstant, .value = xtal, .asmName = std::to_string(c.XtalMHz)});
    c.symbols.SystemVariableBytes = 0;

    next = RegistrationStart(c);
    // Other work registers are not entered here: they get a byte when a statement asks for one
    // through UseSystemVariable or its relatives.
    if (c.device.core == Core::Bits12) EnterFixedRows(c, TwelveBitShadows(c), KindWorkRegister);
    const uint32_t kept = next;
    if (ContextBytesNeeded(c)) {
        const auto names = ContextSaveNames(c);
        // Starts just above the lowered end and goes through the names in reverse, which brings
        // each back to its reserved address: with the end at 0x7B, FSRSAVE gets 0x7C and WSAVE,
        // the last, 0x7F.
        next = c.device.BankRamRanges[0].end + 1;
        for (auto name = names.rbegin(); name != names.rend(); ++name) EnterFixedRow(c, *name, KindContextSave);
    }
    // The USB firmware and its work bytes are those of the 14-bit parts; the 16-bit core refuses
    // the USB commands, and bank 2's end is no reserved block there.
    if (c.device.OnboardUsb == 1 && c.device.core == Core::Bits14) {
        next = c.device.BankRamRanges[2].end + 1;
        EnterFixedRows(c, kUsbVariableNames, KindUsbBuffer);
    }
    // The next RAM rows continue from the low end, after any shadows, and not from behind the
    // blocks at the bank tops.
    next = kept;
}
