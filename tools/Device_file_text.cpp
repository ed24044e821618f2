#include "Device_file_text.h"

#include "Typed_move_macros.h"
#include "files/Device_file_marks.h"

#include <set>
#include <stdexcept>

namespace {

// The compiler reads 65535 as -1, so no real quantity may be written with that value.
constexpr uint32_t kReadsAsMinusOne = 65535;

std::string Hex(uint32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), digits[value & 15]);
        value >>= 4;
    } while (value != 0);
    if (text.size() < 2) text.insert(text.begin(), '0');
    return "$" + text;
}

class InfText {
public:
    explicit InfText(const std::string& device) : device_(device) {}
    void Number(const std::string& label, uint32_t value) { Line(label, value, std::to_string(value)); }
    void Address(const std::string& label, uint32_t value) { Line(label, value, Hex(value)); }
    void Range(const std::string& bank, const std::optional<RamRange>& range) {
        Address(bank + "_START", range ? range->start : 0);
        Address(bank + "_END", range ? range->end : 0);
    }
    void Raw(const std::string& line) { lines_.push_back(line); }
    std::vector<std::string> Take() { return std::move(lines_); }

private:
    void Line(const std::string& label, uint32_t value, const std::string& text) {
        if (value == kReadsAsMinusOne) throw std::runtime_error(device_ + ": " + label + " would be written as 65535");
        lines_.push_back(label + " = " + text);
    }
    std::string device_;
    std::vector<std::string> lines_;
};

std::optional<RamRange> Bank(const DeviceFacts& f, size_t k) { return k < f.banks.size() ? f.banks[k] : std::nullopt; }

uint32_t BanksWithRam(const DeviceFacts& f) {
    uint32_t count = 0;
    for (const auto& b : f.banks)
        if (b) ++count;
    return count;
}

// Labelled lines past the fixed ones: a reader that does not know them stops before them.
void LabelledFacts(const DeviceFacts& f, InfText& inf) {
    const DeviceFacts::AdcLayout& a = f.adcLayout;
    inf.Address("ADCON0_CHANNEL", a.channel);
    inf.Address("ADCON0_CHANNEL_BIT3", a.channelBit3);
    inf.Address("ADCON0_ADFM", a.justify);
    inf.Address("ADCON0_VCFG", a.reference);
    inf.Address("ADCON0_GO", a.go);
    inf.Address("ADCON0_ADON", a.on);
    inf.Address("ADC_CLOCK_REGISTER", a.clockRegister);
    inf.Address("ADC_CLOCK_BITS", a.clock);
    inf.Address("CCP1_PORT", f.ccp[0].port);
    inf.Number("CCP1_BIT", f.ccp[0].bit);
    inf.Address("CCP2_PORT", f.ccp[1].port);
    inf.Number("CCP2_BIT", f.ccp[1].bit);
}

void Parameters12And14(const DeviceFacts& f, InfText& inf) {
    inf.Number("CORE", static_cast<uint32_t>(f.core));
    inf.Number("AVAILABLE_RAM", f.availableRam);
    inf.Number("PROGRAM_WORDS", f.programSize);
    inf.Number("CODE_PAGES", f.codePages);
    inf.Number("BANK_LIMIT", f.bankLimit);
    inf.Number("PORT_LAYOUT", f.portLayout);
    inf.Number("ONBOARD_ADC", f.adc);
    inf.Number("ADC_RESOLUTION", f.adcBits);
    inf.Number("EEPROM_SIZE", f.eepromSize);
    for (size_t k = 0; k < 4; ++k) inf.Range("BANK" + std::to_string(k), Bank(f, k));
    inf.Number("RAM_BANKS", BanksWithRam(f));
    inf.Number("ONBOARD_UART", f.uarts);
    inf.Number("ONBOARD_USB", f.usb);
    inf.Number("FLASH_CAPABLE", f.flashCapable);
    inf.Number("MSSP_TYPE", f.msspType);
    inf.Address("EEPROM_ADDRESS", f.eepromAddress);
    inf.Number("ONBOARD_OSCILLATOR", f.oscillatorCalibration);
    inf.Number("SPARE", 0);
    // Past the fixed lines: found by their labels, so that a device file without them still reads.
    inf.Range("SHARED_RAM", f.sharedRam);
    inf.Number("CHIP_RAM_BANKS", f.chipBanks);
    LabelledFacts(f, inf);
}

void Parameters16(const DeviceFacts& f, InfText& inf) {
    inf.Number("CORE", 18);
    inf.Number("AVAILABLE_RAM", f.availableRam);
    inf.Number("PROGRAM_BYTES", f.programSize);
    inf.Number("PORT_LAYOUT", f.portLayout);
    inf.Number("ONBOARD_ADC", f.adc);
    inf.Number("ADC_RESOLUTION", f.adcBits);
    inf.Number("EEPROM_SIZE", f.eepromSize);
    inf.Number("RAM_BANKS", static_cast<uint32_t>(f.banks.size()));
    for (size_t k = 0; k < f.banks.size(); ++k) inf.Range("BANK" + std::to_string(k), f.banks[k]);
    inf.Address("ACCESS_START", f.accessStart);
    inf.Address("ACCESS_END", f.accessEnd);
    inf.Number("LFSR", 1);
    inf.Number("ONBOARD_UART", f.uarts);
    inf.Number("ONBOARD_USB", f.usb);
    inf.Number("FLASH_CAPABLE", f.flashCapable);
    inf.Number("MSSP_TYPE", f.msspType);
    inf.Address("EEPROM_ADDRESS", f.eepromAddress);
    inf.Number("SPARE", 0);
    inf.Number("SPARE", 0);
    LabelledFacts(f, inf);
}

// Written only for the 16-bit core: the same text is a parse error on the 12- and 14-bit cores,
// where movfw, rlf and rrf are instructions and the library file defines the paging macros.
constexpr const char* kCore16Macros = R"(; PIC18 forms of the 14-bit instructions our generated code writes on every core
movfw	macro reg
	movf reg,W
	endm
rlf	macro reg,dest
	rlcf reg,dest
	endm
rrf	macro reg,dest
	rrcf reg,dest
	endm
; Calls and jumps reach the whole program memory on this core
F@Call	macro dest
	call dest
	endm
F@Jump	macro dest
	goto dest
	endm
; One jump instruction, so that a skip before it skips the jump
Go@to	macro dest
	goto dest
	endm
; Jumps when the overflow flag carries a bit-test result across a bank change
G@oto	macro dest
	btfsc STATUS,3,0
	goto dest
	endm
; With WATCHDOG on, every conditional jump clears the watchdog, so polling loops never trip it
chk@slf	macro dest
	clrwdt
	endm
)";

constexpr const char* kComplementMacro = R"(; W := the complement of a register (NOT of a bare operand)
Comf@W	macro reg
	comf reg,W
	endm
)";

// The macros the include adds to gputils' header, as one text.
std::string IncludeMacroText(int core) {
    std::string macros = kComplementMacro;
    if (core == 18) macros += kCore16Macros;
    return macros + TypedMoveMacroText(core);
}

// The names the include's macro text defines: the first word of each "name macro" line.
void AddMacroNames(const std::string& text, std::set<std::string>& names) {
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const size_t tab = line.find('\t');
        if (tab != std::string::npos && tab > 0 && line.compare(tab + 1, 5, "macro") == 0) names.insert(Upper(line.substr(0, tab)));
        start = end + 1;
    }
}

// The names the assembler knows from the device's include (gputils' header, our aliases and macros)
// that are not register rows: the compiler refuses them as program names, which the assembler
// would read as a second definition.
std::set<std::string> AssemblerNamesBesideRegisters(const DeviceFacts& f) {
    std::set<std::string> names = f.headerNames;
    for (const auto& [name, target] : f.headerAliases) names.insert(Upper(name));
    AddMacroNames(IncludeMacroText(f.core), names);
    for (const NamedValue& r : f.registers) names.erase(Upper(r.name));
    return names;
}

} // namespace

std::string DeviceFileStem(const std::string& deviceName) {
    if (deviceName == "RF509AF" || deviceName == "RF509AG") return deviceName;
    return "P" + deviceName;
}

std::vector<std::string> DeviceDescriptionLines(const DeviceFacts& f) {
    InfText inf(f.name);
    if (f.core == 18) Parameters16(f, inf);
    else Parameters12And14(f, inf);
    inf.Raw("** HARDWARE REGISTERS **");
    for (const NamedValue& r : f.registers) inf.Address(r.name, r.value);
    inf.Raw("** ASSEMBLER NAMES **");
    for (const std::string& name : AssemblerNamesBesideRegisters(f)) inf.Raw(name);
    if (!f.fuseWords.empty()) {
        inf.Raw("** FUSE WORDS **");
        // "FUSE WORD", blank-separated: the lines with " = " hold numbers.
        for (const auto& [fuse, word] : f.fuseWords) inf.Raw(fuse + " " + word);
    }
    inf.Raw("** ASSEMBLER WORDS **");
    for (const std::string& word : f.assemblerWords) inf.Raw(word);
    inf.Raw("** ASSEMBLER INSTRUCTIONS **");
    for (const std::string& word : f.assemblerInstructions) inf.Raw(word);
    // "REGISTER BIT NUMBER": the bits a program may name after a register's dot (INTCON.T0IF).
    inf.Raw("** REGISTER BITS **");
    for (const NamedValue& r : f.registers) {
        // A name our include adds for a register (PORTB for GPIO) has the bits of the register.
        std::string named = Upper(r.name);
        for (const auto& [alias, target] : f.headerAliases)
            if (Upper(alias) == named) named = Upper(target);
        const auto bits = f.registerBits.find(named);
        if (bits == f.registerBits.end()) continue;
        for (const auto& [bit, number] : bits->second)
            if (number < 8) inf.Raw(Upper(r.name) + " " + bit + " " + std::to_string(number));
    }
    inf.Raw(std::string(kDeviceDescriptionLastLine));
    return inf.Take();
}

std::vector<std::string> DeviceIncludeLines(const DeviceFacts& f) {
    std::vector<std::string> lines = {
        "; " + DeviceFileStem(f.name) + ".tvm: Kambrix's device include for the " + f.name + ",",
        "; generated at build time from gputils' data. Do not edit.",
        "\t#include <" + f.headerFile + ">",
    };
    // gpasm runs case-sensitive, and the compiler writes every header name in upper case: the
    // header's few names with lower-case letters get an upper-case twin. Under ifndef, so that a run
    // that ignores case, where the twin is the same symbol, still assembles.
    bool mixedCaseNoted = false;
    for (const auto& [upper, spelling] : f.headerMixedCase) {
        if (spelling.empty()) continue;
        if (!mixedCaseNoted) lines.push_back("; The header's names with lower-case letters, in upper case");
        mixedCaseNoted = true;
        lines.push_back("\tifndef " + upper);
        lines.push_back(upper + "\tEQU\t" + spelling);
        lines.push_back("\tendif");
    }
    if (!f.headerAliases.empty()) lines.push_back("; Names our generated code uses that the header lacks");
    for (const auto& [name, target] : f.headerAliases) lines.push_back(name + "\tEQU\t" + target);
    const std::string macros = IncludeMacroText(f.core);
    for (size_t start = 0; start < macros.size();) {
        const size_t end = macros.find('\n', start);
        lines.push_back(macros.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(IncludeFileLastLine(DeviceFileStem(f.name) + ".tvm"));
    return lines;
}
