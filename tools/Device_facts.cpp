#include "Device_facts.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

constexpr size_t kMaxNameLength = 34; // the symbol table's name column
constexpr uint32_t kLastBankPair = 15;

uint32_t BankSize(int core) { return core == 12 ? 32 : core == 14 ? 128 : 256; }
uint32_t PageSize(int core) { return core == 12 ? 512 : 2048; }

// Data memory of the parts we describe ends at 0xFFF; the limit keeps a corrupt script from
// asking for an address map of gigabytes.
constexpr uint32_t kAddressLimit = 0x10000;

// Sets or clears the addresses of [start, end] in an address map, growing it as needed.
void Mark(std::vector<bool>& map, uint32_t start, uint32_t end, bool value) {
    end = std::min(end, kAddressLimit - 1);
    if (value && end >= map.size()) map.resize(end + 1, false);
    for (uint32_t a = start; a <= end && a < map.size(); ++a) map[a] = value;
}

bool Marked(const std::vector<bool>& map, uint32_t a) { return a < map.size() && map[a]; }

// The general-purpose RAM of the part: the unprotected data regions of the linker script, less
// every address that is only a copy of another and every address the header calls unimplemented,
// in ranges merged where they touch (the shared RAM of a 14-bit part usually ends its bank-0 block).
// A copy is a protected member of a shared block: writing 0x120 on a 16F873A writes 0x20. Such
// parts keep their real blocks only in Microchip's original shared-block lines, while gputils'
// own additions may list the copies as banks of their own; where the two disagree, an address that
// an original line gives as real RAM stays RAM.
std::vector<RamRange> GeneralPurposeRam(const DeviceSources& s) {
    std::vector<bool> ram, originalRam, copies;
    for (const MemoryRegion& r : s.memory) {
        if (r.directive == "CODEPAGE") continue;
        if (!r.isProtected) Mark(ram, r.start, r.end, true);
        if (!r.isProtected && r.isOriginal) Mark(originalRam, r.start, r.end, true);
        if (r.isProtected && r.directive == "SHAREBANK") Mark(copies, r.start, r.end, true);
    }
    for (uint32_t a = 0; a < ram.size(); ++a)
        if (Marked(copies, a) && !Marked(originalRam, a)) ram[a] = false;
    for (const auto& [first, last] : s.header.badRam) Mark(ram, first, last, false);
    if (s.header.maxRam && *s.header.maxRam + 1 < ram.size()) ram.resize(*s.header.maxRam + 1);

    std::vector<RamRange> ranges;
    for (uint32_t a = 0; a < ram.size(); ++a) {
        if (!ram[a]) continue;
        if (!ranges.empty() && ranges.back().end + 1 == a) ranges.back().end = a;
        else ranges.push_back({a, a});
    }
    return ranges;
}

// Each bank's general-purpose RAM; a bank holding two separate blocks keeps the larger one, since
// a device file gives one range per bank.
std::vector<std::optional<RamRange>> RamPerBank(const std::vector<RamRange>& ranges, uint32_t bankSize) {
    std::vector<std::optional<RamRange>> banks;
    for (const RamRange& r : ranges) {
        for (uint32_t start = r.start;;) {
            const uint32_t bank = start / bankSize;
            const uint32_t end = std::min(r.end, (bank + 1) * bankSize - 1);
            if (banks.size() <= bank) banks.resize(bank + 1);
            const RamRange piece{start, end};
            if (!banks[bank] || piece.Size() > banks[bank]->Size()) banks[bank] = piece;
            if (end == r.end) break;
            start = end + 1;
        }
    }
    return banks;
}

// The general-purpose RAM of bank 0 that every bank up to the limit reaches at the same offset, so
// that code may use it whatever bank is selected: a block of the linker script's shared blocks with
// a copy in every bank (0x70-0x7F on the 16F877A; 0x40-0x7F on the 16F72; none on the 16F73, whose
// banks 0 and 2 share a block that bank 1 does not reach). The longest run of such addresses.
std::optional<RamRange> SharedByAllBanks(const DeviceSources& s, const std::vector<RamRange>& ram, uint32_t bankSize,
                                         uint32_t bankLimit) {
    // Microchip's original lines and gputils' rewritten ones are separate descriptions of the part.
    std::map<std::pair<bool, std::string>, std::vector<bool>> blocks;
    for (const MemoryRegion& r : s.memory)
        if (r.directive == "SHAREBANK") Mark(blocks[{r.isOriginal, r.name}], r.start, r.end, true);
    const auto isRam = [&](uint32_t a) {
        return std::any_of(ram.begin(), ram.end(), [a](const RamRange& r) { return a >= r.start && a <= r.end; });
    };
    const auto everyBankReaches = [&](uint32_t offset) {
        if (!isRam(offset)) return false;
        for (const auto& [key, map] : blocks) {
            bool all = true;
            for (uint32_t k = 0; k <= bankLimit && all; ++k) all = Marked(map, k * bankSize + offset);
            if (all) return true;
        }
        return false;
    };
    std::optional<RamRange> best;
    std::optional<RamRange> run;
    for (uint32_t offset = 0; offset < bankSize; ++offset) {
        if (!everyBankReaches(offset)) {
            run.reset();
            continue;
        }
        if (run) run->end = offset;
        else run = RamRange{offset, offset};
        if (!best || run->Size() > best->Size()) best = run;
    }
    return best;
}

bool PlaceRam12And14(const DeviceSources& s, DeviceFacts& f, std::string& problem) {
    const auto ram = GeneralPurposeRam(s);
    auto banks = RamPerBank(ram, BankSize(f.core));
    if (banks.empty() || !banks[0]) {
        problem = "no general-purpose RAM in bank 0";
        return false;
    }
    // The parameter lines hold banks 0 to 3, and bank switching reaches no further.
    if (banks.size() > 4) banks.resize(4);
    f.banks = banks;
    for (const auto& b : banks)
        if (b) f.availableRam += b->Size();

    auto bankCount = SummaryNumber(s.summary, "Bank Number");
    if (!bankCount && s.header.maxRam) bankCount = *s.header.maxRam / BankSize(f.core) + 1;
    if (!bankCount || *bankCount == 0) {
        problem = "no bank count";
        return false;
    }
    f.bankLimit = std::min<uint32_t>(*bankCount - 1, 3);
    f.sharedRam = SharedByAllBanks(s, ram, BankSize(f.core), f.bankLimit);
    return true;
}

// On the 16-bit core the variables are placed upwards from address 0 without skipping gaps, so
// only the banks that continue each other without a hole are given.
bool PlaceRam16(const DeviceSources& s, DeviceFacts& f, std::string& problem) {
    const auto banks = RamPerBank(GeneralPurposeRam(s), BankSize(18));
    for (uint32_t k = 0; k < banks.size() && k <= kLastBankPair && banks[k]; ++k) {
        if (k == 0 ? banks[k]->start != 0 : banks[k]->start != f.banks.back()->end + 1) break;
        f.banks.push_back(banks[k]);
        f.availableRam += banks[k]->Size();
        if (banks[k]->end != (k + 1) * 256 - 1) break;
    }
    if (f.banks.empty()) {
        problem = "no RAM from address 0";
        return false;
    }
    auto split = SummaryNumber(s.summary, "Access Split");
    if (!split) {
        for (const MemoryRegion& r : s.memory)
            if (r.directive == "ACCESSBANK" && !r.isProtected && r.start == 0) split = r.end + 1;
    }
    if (!split || *split == 0) {
        problem = "no access bank";
        return false;
    }
    f.accessStart = 0;
    f.accessEnd = *split - 1;
    return true;
}

bool PlaceProgramMemory(const DeviceSources& s, DeviceFacts& f, std::string& problem) {
    auto size = SummaryNumber(s.summary, "Program Size");
    if (!size) {
        for (const MemoryRegion& r : s.memory)
            if (r.directive == "CODEPAGE" && !r.isProtected) size = std::max(size.value_or(0), r.end + 1);
    }
    if (!size || *size == 0) {
        problem = "no program memory size";
        return false;
    }
    f.programSize = *size;
    if (f.core != 18) {
        const auto pages = SummaryNumber(s.summary, "Page Number");
        f.codePages = pages ? *pages : (*size + PageSize(f.core) - 1) / PageSize(f.core);
    }
    return true;
}

void PlaceEeprom(const DeviceSources& s, DeviceFacts& f) {
    // Baseline parts have no data EEPROM module the compiler can use (the "EEPROM" of a few of
    // them is flash data memory).
    if (f.core == 12) return;
    auto range = SummaryRange(s.summary, "EEPROM Range");
    if (!range) {
        for (const MemoryRegion& r : s.memory)
            if (r.directive == "CODEPAGE" && r.name == "EEDATA") range = std::make_pair(r.start, r.end);
    }
    if (!range) return;
    f.eepromAddress = range->first;
    f.eepromSize = range->second - range->first + 1;
}

struct PortPlan {
    uint32_t layout = 0;
    std::map<std::string, std::string> aliases; // missing name -> header register it stands for
};

std::string TrisOf(const std::string& port) { return port == "GPIO" ? "TRISIO" : "TRIS" + port.substr(4); }

// The compiler names ports through four slots (the port of pins 0-7 and 8-15 and their direction
// registers) chosen by the layout, and treats the one port of small parts as port B. Where the
// device lacks a name the slots or that convention need, it stands for the port that plays its part.
bool PlanPorts(const DeviceFacts& f, const std::set<std::string>& regs, PortPlan& plan, std::string& problem) {
    std::string letters;
    for (char letter = 'A'; letter <= 'L'; ++letter)
        if (regs.count(std::string("PORT") + letter)) letters += letter;
    const bool gpio = regs.count("GPIO") > 0;
    if (!gpio && letters.empty()) {
        problem = "no port";
        return false;
    }
    std::map<std::string, std::string> ports; // port -> register it stands for
    if (gpio || letters == "A" || letters == "B") {
        plan.layout = 1;
        const std::string only = gpio ? "GPIO" : std::string("PORT") + letters;
        ports = {{"GPIO", only}, {"PORTB", only}};
    } else {
        const uint32_t highest = static_cast<uint32_t>(letters.back() - 'A' + 1);
        plan.layout = std::max<uint32_t>(2, std::min<uint32_t>(highest, f.core == 12 ? 3 : 5));
        const std::string portB = letters.find('B') != std::string::npos ? "PORTB" : letters.find('C') != std::string::npos ? "PORTC" : "PORTA";
        ports = {{"PORTB", portB}, {plan.layout == 2 ? "PORTA" : "PORTC", plan.layout == 2 ? "PORTA" : "PORTC"}};
    }
    for (const auto& [port, target] : ports) {
        if (!regs.count(target)) {
            problem = "no " + target;
            return false;
        }
        if (!regs.count(port)) plan.aliases[port] = target;
        // The 12-bit core's direction registers are the compiler's RAM shadows, not header names.
        if (f.core == 12) continue;
        if (!regs.count(TrisOf(target))) {
            problem = "no " + TrisOf(target);
            return false;
        }
        if (!regs.count(TrisOf(port))) plan.aliases[TrisOf(port)] = TrisOf(target);
    }
    return true;
}

// On the 12-bit core TRISA, TRISB, TRISC and OPTION_REG are RAM shadows that the compiler places
// itself, first in bank 0 and in this order: TRISB, PP4, TRISA (with port A), TRISC (with port
// C), OPTION_REG. The direction slots of the layout must resolve before those rows exist, so the
// device file gives them at the addresses the shadows will have.
std::vector<NamedValue> ShadowSlots12(uint32_t layout, uint32_t bank0Start) {
    if (layout == 1) return {{"TRISIO", bank0Start}};
    if (layout == 2) return {{"TRISB", bank0Start}, {"TRISA", bank0Start + 2}};
    return {{"TRISB", bank0Start}, {"TRISC", bank0Start + 3}};
}

bool IsShadowName12(const std::string& name) {
    return name == "TRISA" || name == "TRISB" || name == "TRISC" || name == "TRISIO" || name == "OPTION_REG";
}

void DetectPeripherals(const DeviceSources& s, DeviceFacts& f, const std::set<std::string>& regs) {
    const auto has = [&](const char* name) { return regs.count(name) > 0; };
    const auto hasBit = [&](const char* reg, const char* bit) {
        const auto it = s.header.bitNames.find(reg);
        return it != s.header.bitNames.end() && it->second.count(bit) > 0;
    };
    f.adc = has("ADCON0") || has("ADCON1") || has("ADCON") ? 1 : 0;
    f.adcBits = !f.adc ? 0 : has("ADRESH") ? 10 : has("ADRES") ? 8 : 0;
    f.uarts = has("TXSTA2") ? 2 : has("TXSTA") || has("TXSTA1") ? 1 : 0;
    // UCTRL is the USB control register of the 16C745 and 16C765, UCON that of the PIC18 parts.
    f.usb = has("UCON") || has("UCTRL") ? 1 : 0;
    f.msspType = has("SSPCON2") || has("SSP1CON2") ? 2 : has("SSPCON") || has("SSPCON1") || has("SSP1CON1") ? 1 : 0;
    if (f.core == 14) f.flashCapable = hasBit("EECON1", "EEPGD") || hasBit("PMCON1", "WR") ? 1 : 0;
    if (f.core == 18) f.flashCapable = has("EECON1") ? 1 : 0;
    if (f.core != 18) f.oscillatorCalibration = has("OSCCAL") ? 1 : 0;
}

// CONFIG looks each fuse up by name; programs write the header's names (_XT_OSC) and the same
// without the underscore (XT_OSC, WDT_OFF), which the device include then defines.
// Each fuse also records the configuration word it belongs to, so that CONFIG writes it there.
void AddFuseNames(const DeviceSources& s, DeviceFacts& f, std::vector<NamedValue>& rows) {
    const auto wordOf = [&](const std::string& name) {
        const auto it = s.header.fuseWords.find(name);
        return it == s.header.fuseWords.end() ? std::string() : it->second;
    };
    for (const NamedValue& fuse : s.header.configNames) {
        rows.push_back(fuse);
        if (const std::string word = wordOf(fuse.name); !word.empty()) f.fuseWords.emplace_back(fuse.name, word);
    }
    for (const NamedValue& fuse : s.header.configNames) {
        if (fuse.name.size() < 2 || fuse.name[0] != '_') continue;
        const std::string bare = fuse.name.substr(1);
        // Only option names (XT_OSC); _CONFIG, _IDLOC0 and the like would shadow directives.
        if (bare[0] == '_' || bare.find('_') == std::string::npos || s.header.definedNames.count(bare)) continue;
        rows.push_back({bare, fuse.value});
        f.headerAliases.emplace_back(bare, fuse.name);
        if (const std::string word = wordOf(fuse.name); !word.empty()) f.fuseWords.emplace_back(bare, word);
    }
}

// The EEPROM and program-memory commands address the data register as EEDAT (the header's EEDATA
// on most parts, whose high byte is EEDATH) and, on the 16-bit core, the table pointer as the WORD
// TBLPTRL, whose high byte TBLPTRLH is the header's TBLPTRH. They go ahead of the header's
// registers, which keep the end of the list.
void AddMemoryRegisterNames(const std::set<std::string>& regs, const std::map<std::string, uint32_t>& address,
                            std::vector<NamedValue>& rows, DeviceFacts& f) {
    static constexpr std::pair<const char*, const char*> kNames[] = {{"EEDAT", "EEDATA"}, {"TBLPTRLH", "TBLPTRH"}};
    for (const auto& [name, target] : kNames) {
        if (regs.count(name) || !address.count(target)) continue;
        rows.insert(rows.begin(), {name, address.at(target)});
        f.headerAliases.emplace_back(name, target);
    }
}

} // namespace

std::optional<DeviceFacts> DeriveDeviceFacts(const DeviceSources& s, std::string& problem) {
    DeviceFacts f;
    f.name = s.name;
    f.core = s.core;
    f.headerFile = s.headerFile;
    f.headerNames = s.header.definedNames;
    if (!PlaceProgramMemory(s, f, problem)) return std::nullopt;
    if (!(f.core == 18 ? PlaceRam16(s, f, problem) : PlaceRam12And14(s, f, problem))) return std::nullopt;
    PlaceEeprom(s, f);

    std::set<std::string> regs;
    for (const NamedValue& r : s.header.registers) regs.insert(r.name);
    DetectPeripherals(s, f, regs);
    PortPlan plan;
    if (!PlanPorts(f, regs, plan, problem)) return std::nullopt;
    f.portLayout = plan.layout;

    std::map<std::string, uint32_t> address;
    std::vector<NamedValue> rows;
    for (const NamedValue& r : s.header.registers) {
        if (f.core == 12 && IsShadowName12(r.name)) continue;
        address.emplace(r.name, r.value);
        rows.push_back(r);
    }
    AddMemoryRegisterNames(regs, address, rows, f);
    for (const auto& [name, target] : plan.aliases) {
        rows.push_back({name, address.at(target)});
        f.headerAliases.emplace_back(name, target);
    }
    if (f.core == 12)
        for (const NamedValue& shadow : ShadowSlots12(f.portLayout, f.banks[0]->start)) rows.push_back(shadow);
    // CONFIG is refused on the 16-bit core, so its fuse names would only crowd the symbol table.
    if (f.core != 18) AddFuseNames(s, f, rows);

    std::set<std::string> seen;
    for (const NamedValue& row : rows) {
        if (row.name.size() > kMaxNameLength || !seen.insert(row.name).second) continue;
        f.registers.push_back(row);
    }
    return f;
}
