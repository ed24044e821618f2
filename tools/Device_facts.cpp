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
    f.chipBanks = *bankCount;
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
        const auto it = s.header.bits.find(reg);
        return it != s.header.bits.end() && it->second.count(bit) > 0;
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

// ADCON0's layout differs between converter families (CHS2:CHS0 in bits 5..3 on the 16F877A,
// CHS3:CHS0 in bits 5..2 on the 16F886, ADFM and VCFG beside them on the 16F690), so it is read
// from the bit names of the device's own header, never assumed.
void DeriveAdcLayout(const DeviceSources& s, const std::map<std::string, uint32_t>& address, DeviceFacts& f) {
    if (!f.adc) return;
    const auto bitsOf = [&](const char* reg) -> const std::map<std::string, uint32_t>* {
        const auto it = s.header.bits.find(reg);
        return it == s.header.bits.end() ? nullptr : &it->second;
    };
    const auto* adcon0 = bitsOf("ADCON0");
    if (!adcon0) return;
    const auto maskOf = [&](const std::map<std::string, uint32_t>& bits, const std::string& name) -> uint32_t {
        const auto it = bits.find(name);
        return it == bits.end() || it->second > 7 ? 0 : 1u << it->second;
    };
    DeviceFacts::AdcLayout& a = f.adcLayout;
    // CHS0 upwards while each bit lies just above the one before; a CHS3 elsewhere is recorded apart.
    uint32_t k = 0;
    for (uint32_t bit = maskOf(*adcon0, "CHS0"); bit != 0 && bit <= 0x80; bit <<= 1, ++k) {
        if (maskOf(*adcon0, "CHS" + std::to_string(k)) != bit) break;
        a.channel |= bit;
    }
    if (k == 3) a.channelBit3 = maskOf(*adcon0, "CHS3");
    a.justify = maskOf(*adcon0, "ADFM");
    a.reference = maskOf(*adcon0, "VCFG") | maskOf(*adcon0, "VCFG0") | maskOf(*adcon0, "VCFG1");
    for (const char* name : {"GO", "GO_DONE", "GO_NOT_DONE", "NOT_DONE"})
        if (!a.go) a.go = maskOf(*adcon0, name);
    a.on = maskOf(*adcon0, "ADON");
    // The clock select: the register whose bits name ADCS0, and ADCS0 upwards in order there.
    for (const auto& [reg, bits] : s.header.bits) {
        if (!maskOf(bits, "ADCS0") || !address.count(reg)) continue;
        a.clockRegister = address.at(reg);
        uint32_t n = 0;
        for (uint32_t bit = maskOf(bits, "ADCS0"); bit != 0 && bit <= 0x80; bit <<= 1, ++n) {
            if (maskOf(bits, "ADCS" + std::to_string(n)) != bit) break;
            a.clock |= bit;
        }
        break;
    }
}

// The pins of the CCP modules by part family, from the data sheets: the PWM output of CCP1 (and
// CCP2) is a fixed pin of each part, which HPWM must make an output. Where a configuration fuse can
// move a pin (CCPMX on the 16F87/88 and 16F818/819, CCP2MX on the 18F parts and the 16F7x7), the
// pin of the erased fuse is given. A part that is in no row has no default: HPWM then needs
// DECLARE CCP1_PIN.
struct CcpRow {
    const char* names; // the parts, blank-separated
    const char* ccp1;  // "C2": port C, bit 2
    const char* ccp2;  // the same for CCP2, "" where the parts have none
};

constexpr CcpRow kCcpPins[] = {
    // 16C6x, 16C7x: RC2, RC1
    {"16C62 16C62A 16C62B 16C63 16C63A 16C64 16C64A 16C65 16C65A 16C65B 16C66 16C67 16C72 16C72A 16C73 "
     "16C73A 16C73B 16C74 16C74A 16C74B 16C76 16C77",
     "C2", "C1"},
    // 16F7x, 16F707, 16F72x, 16F7x7, 16F87x(A), 16F88x: RC2, RC1
    {"16F707 16F72 16F722 16F722A 16F723 16F723A 16F724 16F726 16F727 16F73 16F737 16F74 16F747 16F76 "
     "16F767 16F77 16F777 16F870 16F871 16F872 16F873 16F873A 16F874 16F874A 16F876 16F876A 16F877 "
     "16F877A 16F882 16F883 16F884 16F886 16F887 16LF707 16LF722 16LF722A 16LF723 16LF723A 16LF724 "
     "16LF726 16LF727",
     "C2", "C1"},
    // 16F62x(A), 16F648A, 16F716: RB3
    {"16F627 16F627A 16F628 16F628A 16F648A 16F716",
     "B3", ""},
    // 16F87/88: RB0 (RB3 with CCPMX clear)
    {"16F87 16F88",
     "B0", ""},
    // 16F818/819: RB2 (RB3 with CCPMX clear)
    {"16F818 16F819",
     "B2", ""},
    // 16F616, 16F684/685, 16F690, 16F785: RC5 (P1A)
    {"16F616 16F684 16F685 16F690 16F785 16HV616 16HV785",
     "C5", ""},
    // 16F91x, 16F946: RC5, RD2
    {"16F913 16F914 16F916 16F917 16F946",
     "C5", "D2"},
    // 12F615/617, 12F683: GP2
    {"12F615 12F617 12F683 12HV615",
     "GPIO2", ""},
    // 18F1220/1320: RB3
    {"18F1220 18F1320",
     "B3", ""},
    // 18F13K22/14K22, 18F13K50/14K50: RC5
    {"18F13K22 18F13K50 18F14K22 18F14K50 18LF13K22 18LF13K50 18LF14K22 18LF14K50",
     "C5", ""},
    // the 18F parts of 28 pins and more: RC2, RC1 (RB3 with CCP2MX clear)
    {"18F2220 18F2221 18F2320 18F2321 18F2331 18F23K20 18F23K22 18F2410 18F242 18F2420 18F2423 18F2431 "
     "18F2439 18F2450 18F2455 18F2458 18F248 18F2480 18F24K20 18F24K22 18F2510 18F2515 18F252 18F2520 "
     "18F2523 18F2525 18F2539 18F2550 18F2553 18F258 18F2580 18F2585 18F25K20 18F25K22 18F2610 18F2620 "
     "18F2680 18F2682 18F2685 18F26K20 18F26K22 18F4220 18F4221 18F4320 18F4321 18F4331 18F43K20 18F43K22 "
     "18F4410 18F442 18F4420 18F4423 18F4431 18F4439 18F4450 18F4455 18F4458 18F448 18F4480 18F44K20 "
     "18F44K22 18F4510 18F4515 18F452 18F4520 18F4523 18F4525 18F4539 18F4550 18F4553 18F458 18F4580 "
     "18F4585 18F45K20 18F45K22 18F4610 18F4620 18F4680 18F4682 18F4685 18F46K20 18F46K22 18F6520 18F6525 "
     "18F6527 18F6620 18F6621 18F6622 18F6627 18F6628 18F6720 18F6722 18F6723 18F8520 18F8525 18F8527 "
     "18F8620 18F8621 18F8622 18F8627 18F8628 18F8720 18F8722 18F8723 18LF23K22 18LF24K22 18LF25K22 "
     "18LF26K22 18LF43K22 18LF44K22 18LF45K22 18LF46K22",
     "C2", "C1"},
};

bool NamedIn(const std::string& names, const std::string& device) {
    for (size_t start = 0; start < names.size();) {
        size_t end = names.find(' ', start);
        if (end == std::string::npos) end = names.size();
        if (names.compare(start, end - start, device) == 0 && end - start == device.size()) return true;
        start = end + 1;
    }
    return false;
}

void DeriveCcpPins(const std::map<std::string, uint32_t>& address, DeviceFacts& f) {
    if (!address.count("CCP1CON")) return;
    for (const CcpRow& row : kCcpPins) {
        if (!NamedIn(row.names, f.name)) continue;
        const char* pins[2] = {row.ccp1, row.ccp2};
        for (size_t k = 0; k < 2; ++k) {
            const std::string pin = pins[k];
            if (pin.empty() || !address.count(k == 0 ? "CCP1CON" : "CCP2CON")) continue;
            const std::string port = pin.starts_with("GPIO") ? "GPIO" : "PORT" + pin.substr(0, 1);
            if (!address.count(port)) continue;
            f.ccp[k] = {address.at(port), static_cast<uint32_t>(pin.back() - '0')};
        }
        return;
    }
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
    f.headerMixedCase = s.header.mixedCaseNames;
    f.registerBits = s.header.bits;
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
    DeriveAdcLayout(s, address, f);
    DeriveCcpPins(address, f);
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
