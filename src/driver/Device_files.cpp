#include "driver/Device_files.h"
#include "symbols/Device_peripherals.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Compiler.h"
#include "files/File_names.h"
#include "frontend/Line_loop.h"
#include "frontend/Literals.h"
#include "frontend/Scanner.h"
#include "frontend/Source_loader.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"

namespace {

constexpr std::string_view kRegisterHeader = "** HARDWARE REGISTERS **";
constexpr std::string_view kAssemblerNamesHeader = "** ASSEMBLER NAMES **";
constexpr std::string_view kFuseWordsHeader = "** FUSE WORDS **";
constexpr std::string_view kAssemblerWordsHeader = "** ASSEMBLER WORDS **";
constexpr std::string_view kAssemblerInstructionsHeader = "** ASSEMBLER INSTRUCTIONS **";
constexpr std::string_view kRegisterBitsHeader = "** REGISTER BITS **";
constexpr uint32_t kReadsAsMinusOne = 65535;

// The command words that also serve as values, entered after the registers so that the value
// forms find a row.
constexpr const char* kValueCommandWords[] = {
    "PIXEL", "LCDREAD", "RSIN", "HRSIN", "PULSIN", "RCIN", "POT",   "DIG",   "SIN",  "COS",  "TAN", "ATAN", "LOG",
    "LOG10", "RANDOM",  "NCD",  "DCD",   "ABS",    "SQR",  "CREAD", "LREAD", "EREAD", "ADIN", "READ", "VAL"};

std::optional<std::vector<std::string>> LoadDeviceFile(const Compiler& c) {
    // The name comes from the program's DEVICE statement: it may name a file, never a folder.
    if (c.device.DeviceName.find_first_of("/\\") != std::string::npos) return std::nullopt;
    const auto path = FindFileNoCase(c.paths.IncFolder, DeviceFileName(c.device.DeviceName, ".INF"));
    std::vector<std::string> loadfile;
    if (!path || !ReadTextLines(*path, loadfile)) return std::nullopt;
    return loadfile;
}

// Makes line n of the device file the current line: trimmed of blanks and control characters,
// cut to the length of a source line, upper case. A line past the end reads as empty.
void ReadLoadfileLine(Compiler& c, const std::vector<std::string>& loadfile, size_t n) {
    auto& cur = c.cur;
    std::string text = n < loadfile.size() ? loadfile[n] : std::string();
    size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    text = text.substr(first, std::min<size_t>(last - first, kMaxLineLength));
    cur.LineTextAsTyped = text;
    cur.LineText = UpperAscii(text);
    cur.LineLength = static_cast<uint32_t>(text.size());
    cur.LinePos = 0;
}

bool AllDigitsIn(std::string_view text, std::string_view digits) {
    return !text.empty() && text.find_first_not_of(digits) == std::string_view::npos;
}

// An optional "-", then decimal digits or hexadecimal digits after "$", "X" or "0X"; anything else,
// and a number beyond 32 bits, is 0.
int32_t InfNumber(std::string_view word) {
    const bool negative = !word.empty() && word[0] == '-';
    if (negative) word.remove_prefix(1);
    int base = 10;
    if (word.substr(0, 2) == "0X") word.remove_prefix(2), base = 16;
    else if (!word.empty() && (word[0] == '$' || word[0] == 'X')) word.remove_prefix(1), base = 16;
    if (!AllDigitsIn(word, base == 16 ? "0123456789ABCDEF" : "0123456789")) return 0;
    uint64_t value = 0;
    for (const char ch : word) {
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(ch <= '9' ? ch - '0' : ch - 'A' + 10);
        if (value > 0xFFFFFFFFull) return 0;
    }
    const auto result = static_cast<int32_t>(static_cast<uint32_t>(negative ? 0 - value : value));
    return result == static_cast<int32_t>(kReadsAsMinusOne) ? -1 : result;
}

// The value of parameter line n: the line's first word is its label (left in StatementWord), one
// character after it separates, and the next word is the value.
int32_t ReadInfValue(Compiler& c, const std::vector<std::string>& loadfile, size_t n) {
    auto& cur = c.cur;
    ReadLoadfileLine(c, loadfile, n);
    ReadWord(c);
    cur.StatementWord = cur.TokenBuffer;
    if (cur.LinePos < cur.LineLength) {
        PeekNonBlank(c);
        ++cur.LinePos;
    }
    ReadWord(c);
    return InfNumber(cur.TokenBuffer);
}

uint32_t Unsigned(int32_t value) { return static_cast<uint32_t>(value); }

// The RAM every bank reaches, from the labelled lines after the fixed ones. A device file without
// them keeps the mid-range parts' usual 0x70-0x7F.
void ReadSharedRam(Compiler& c, const std::vector<std::string>& f, size_t n, Device& d) {
    d.SharedRam = {0x70, 0x7F};
    const uint32_t start = Unsigned(ReadInfValue(c, f, n));
    if (c.cur.StatementWord != "SHARED_RAM_START") return;
    const uint32_t end = Unsigned(ReadInfValue(c, f, n + 1));
    if (c.cur.StatementWord != "SHARED_RAM_END") return;
    d.SharedRam = {start, end};
    const uint32_t chipBanks = Unsigned(ReadInfValue(c, f, n + 2));
    if (c.cur.StatementWord == "CHIP_RAM_BANKS") d.ChipRamBanks = chipBanks;
}

void ReadParameters12And14(Compiler& c, const std::vector<std::string>& f, Device& d) {
    size_t n = 3;
    const auto next = [&] { return Unsigned(ReadInfValue(c, f, n++)); };
    d.CodePageCount = next();
    d.RamBankLimit = next();
    d.PortLayout = next();
    d.OnboardAdc = next();
    d.AdcResolution = next();
    d.EepromSize = next();
    for (size_t k = 0; k < 4; ++k) {
        d.BankRamRanges[k].start = next();
        d.BankRamRanges[k].end = next();
    }
    d.RamBankCount = next();
    d.OnboardUart = next();
    d.OnboardUsb = next();
    d.FlashCapable = next();
    d.MsspType = next();
    d.EepromDataAddress = next();
    d.OnboardOscillator = next();
    next(); // line 24 is read and not used
    d.ChipRamBanks = d.RamBankCount;
    ReadSharedRam(c, f, n, d);
}

void ReadParameters16(Compiler& c, const std::vector<std::string>& f, Device& d) {
    size_t n = 3;
    const auto next = [&] { return Unsigned(ReadInfValue(c, f, n++)); };
    d.BankRamRanges.fill(BankRange{});
    d.PortLayout = next();
    d.OnboardAdc = next();
    d.AdcResolution = next();
    d.EepromSize = next();
    d.RamBankCount = next();
    for (uint32_t k = 0; k < d.BankRamRanges.size() && k < d.RamBankCount; ++k) {
        d.BankRamRanges[k].start = next();
        d.BankRamRanges[k].end = next();
        d.RamEnd = d.BankRamRanges[k].end;
    }
    d.AccessBankStart = next();
    d.AccessBankEnd = next();
    d.LfsrAllowed = next() != 0 ? 1 : 0;
    d.OnboardUart = next();
    d.OnboardUsb = next();
    d.FlashCapable = next();
    d.MsspType = next();
    d.EepromDataAddress = next();
    next(); // two values that are read and not used
    next();
    d.CodePageCount = 2;
    d.RamBankLimit = 2;
}

// A device file without a core family or a program size cannot drive a compilation: the size
// check against the assembled code would be silently off.
bool UsableParameters(const Device& d) {
    const bool knownCore = d.core == Core::Bits12 || d.core == Core::Bits14 || d.core == Core::Bits18;
    return knownCore && d.ProgramMemorySize != 0 && d.ProgramMemorySize != Unsigned(-1);
}

// Enters a predefined name as a value row: a register alias, XTAL, a command word.
void AddPredefinedValue(Compiler& c, const std::string& name, uint32_t value, const std::string& asmName, uint8_t type) {
    AddSymbol(c, false, name, KindRegister, false, {.type = type, .value = value, .asmName = asmName});
}

void RewritePortNameSlots(Device& d) {
    if (d.PortLayout == 1) d.PortNameSlots = {"GPIO", "GPIO", "TRISIO", "TRISIO"};
    else if (d.PortLayout == 2) d.PortNameSlots = {"PORTB", "PORTA", "TRISB", "TRISA"};
    else if (d.PortLayout >= 3) d.PortNameSlots = {"PORTB", "PORTC", "TRISB", "TRISC"};
}

void EnterPredefinedNames(Compiler& c) {
    static constexpr const char* kAliases[] = {"PORTLO", "PORTHI", "TRISLO", "TRISHI"};
    for (size_t slot = 0; slot < 4; ++slot) {
        const uint32_t address = GetVariableAddress(c, c.device.PortNameSlots[slot]);
        AddPredefinedValue(c, kAliases[slot], address, std::to_string(address), TypeByte);
    }
    AddPredefinedValue(c, "XTAL", Unsigned(c.XtalMHz), std::to_string(c.XtalMHz), TypeConstant);
    for (const char* word : kValueCommandWords) AddPredefinedValue(c, word, 0, word, TypeByte);
}

// A name section runs to the next heading line, so later sections may follow it.
bool IsSectionHeading(const std::string& line) { return line.starts_with("** "); }

std::string UpperWithoutBlanks(std::string text) {
    std::erase_if(text, [](char ch) { return static_cast<unsigned char>(ch) <= ' '; });
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

// The names after a heading line, one a line, in upper case like every program name.
void ReadNameSection(const std::vector<std::string>& loadfile, std::string_view heading, std::set<std::string, std::less<>>& names) {
    names.clear();
    auto line = std::find(loadfile.begin(), loadfile.end(), heading);
    if (line == loadfile.end()) return;
    for (++line; line != loadfile.end() && !IsSectionHeading(*line); ++line) {
        std::string name = UpperWithoutBlanks(*line);
        // The device files list their names in order: each goes in at the end, without a search.
        if (!name.empty()) names.insert(names.end(), std::move(name));
    }
}

// The first word of each line of the register section ("PR2 = $92").
void ReadRegisterNames(const std::vector<std::string>& loadfile, std::set<std::string, std::less<>>& names) {
    names.clear();
    auto line = std::find(loadfile.begin(), loadfile.end(), kRegisterHeader);
    if (line == loadfile.end()) return;
    for (++line; line != loadfile.end() && !IsSectionHeading(*line); ++line) {
        std::string name = UpperWithoutBlanks(line->substr(0, line->find_first_of(" \t=")));
        if (!name.empty()) names.insert(std::move(name));
    }
}

// The first words of a line, split at white space: the device files hold a few thousand such lines,
// which a string stream for each would read many times slower.
template <size_t N>
bool LeadingWords(std::string_view line, std::array<std::string_view, N>& words) {
    const auto blank = [](char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; };
    size_t pos = 0;
    for (std::string_view& word : words) {
        while (pos < line.size() && blank(line[pos])) ++pos;
        const size_t start = pos;
        while (pos < line.size() && !blank(line[pos])) ++pos;
        if (pos == start) return false;
        word = line.substr(start, pos - start);
    }
    return true;
}

// A bit number 0 to 7 read from the front of a word, with a sign as a number may be written; a
// word that starts with no digit, or a number that is no bit of a byte, gives nothing.
std::optional<uint8_t> BitNumberWord(std::string_view word) {
    const bool negative = !word.empty() && word[0] == '-';
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) word.remove_prefix(1);
    uint32_t number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // A minus before any number but 0 wraps it far above 7.
    if (error != std::errc() || number > 7 || (negative && number != 0)) return std::nullopt;
    return static_cast<uint8_t>(number);
}

// "FUSE WORD" lines after their heading line.
void ReadFuseWords(const std::vector<std::string>& loadfile, Device& d) {
    d.FuseWords.clear();
    auto line = std::find(loadfile.begin(), loadfile.end(), kFuseWordsHeader);
    if (line == loadfile.end()) return;
    for (++line; line != loadfile.end() && !IsSectionHeading(*line); ++line) {
        std::array<std::string_view, 2> words;
        if (!LeadingWords(*line, words)) continue;
        d.FuseWords.emplace(UpperWithoutBlanks(std::string(words[0])), UpperWithoutBlanks(std::string(words[1])));
    }
}

// "REGISTER BIT NUMBER" lines after their heading line.
void ReadRegisterBits(const std::vector<std::string>& loadfile, Device& d) {
    d.RegisterBits.clear();
    auto line = std::find(loadfile.begin(), loadfile.end(), kRegisterBitsHeader);
    if (line == loadfile.end()) return;
    for (++line; line != loadfile.end() && !IsSectionHeading(*line); ++line) {
        std::array<std::string_view, 3> words;
        if (!LeadingWords(*line, words)) continue;
        const std::optional<uint8_t> number = BitNumberWord(words[2]);
        if (!number) continue;
        d.RegisterBits.emplace(UpperWithoutBlanks(std::string(words[0])) + "." + UpperWithoutBlanks(std::string(words[1])), *number);
    }
}

} // namespace

bool LoadDeviceInfo(Compiler& c) {
    const auto loadfile = LoadDeviceFile(c);
    if (!loadfile) {
        c.device.DeviceLoaded = false;
        return false;
    }
    // Read into a copy, so that a file that is no use leaves the parameters as they were.
    Device d = c.device;
    d.core = static_cast<Core>(static_cast<uint8_t>(ReadInfValue(c, *loadfile, 0)));
    d.AvailableRam = Unsigned(ReadInfValue(c, *loadfile, 1));
    d.ProgramMemorySize = Unsigned(ReadInfValue(c, *loadfile, 2));
    if (d.core == Core::Bits18) ReadParameters16(c, *loadfile, d);
    else ReadParameters12And14(c, *loadfile, d);
    if (!UsableParameters(d)) {
        c.device.DeviceLoaded = false;
        return false;
    }
    ReadNameSection(*loadfile, kAssemblerNamesHeader, d.AssemblerNames);
    ReadRegisterNames(*loadfile, d.RegisterNames);
    ReadNameSection(*loadfile, kAssemblerWordsHeader, d.AssemblerWords);
    ReadNameSection(*loadfile, kAssemblerInstructionsHeader, d.AssemblerInstructions);
    ReadFuseWords(*loadfile, d);
    ReadRegisterBits(*loadfile, d);
    c.device = std::move(d);
    return true;
}

void RegisterHardwareRegisters(Compiler& c) {
    const auto loadfile = LoadDeviceFile(c);
    if (!loadfile) {
        c.device.DeviceLoaded = false;
        return;
    }
    size_t header = 0;
    while (header < loadfile->size() && (*loadfile)[header] != kRegisterHeader) ++header;
    c.symbols.rows.clear();
    for (size_t n = header + 1; n < loadfile->size() && (*loadfile)[n] != kAssemblerNamesHeader; ++n) {
        c.symbols.NextRamAddress = Unsigned(ReadInfValue(c, *loadfile, n));
        // An empty line in the register section names nothing.
        if (c.cur.StatementWord.empty()) continue;
        AddPredefinedRegister(c, c.cur.StatementWord, KindRegister);
    }
    RewritePortNameSlots(c.device);
    EnterPredefinedNames(c);
}

DevicePeripherals ReadDevicePeripherals(const Compiler& c) {
    DevicePeripherals p;
    const auto loadfile = LoadDeviceFile(c);
    if (!loadfile) return p;
    // "LABEL = VALUE" lines among the parameters, read without the line reader, which holds the
    // statement being compiled.
    std::map<std::string, uint32_t, std::less<>> labelled;
    for (const std::string& line : *loadfile) {
        if (line == kRegisterHeader) break;
        const size_t eq = line.find(" = ");
        if (eq == std::string::npos) continue;
        labelled[UpperWithoutBlanks(line.substr(0, eq))] = Unsigned(InfNumber(UpperWithoutBlanks(line.substr(eq + 3))));
    }
    const auto value = [&](std::string_view label) {
        const auto it = labelled.find(label);
        return it == labelled.end() ? 0u : it->second;
    };
    AdcLayout& a = p.adc;
    a.channel = value("ADCON0_CHANNEL");
    a.channelBit3 = value("ADCON0_CHANNEL_BIT3");
    a.justify = value("ADCON0_ADFM");
    a.reference = value("ADCON0_VCFG");
    a.go = value("ADCON0_GO");
    a.on = value("ADCON0_ADON");
    a.clockRegister = value("ADC_CLOCK_REGISTER");
    a.clock = value("ADC_CLOCK_BITS");
    p.ccp[0] = {value("CCP1_PORT"), value("CCP1_BIT")};
    p.ccp[1] = {value("CCP2_PORT"), value("CCP2_BIT")};
    return p;
}

namespace {

// One item of the program's CONFIG line as written there: a number, a constant or a fuse name (an
// alias stands for the header's name); nothing for a text that is none of them.
std::optional<uint32_t> ConfigItemValue(Compiler& c, std::string item) {
    if (item.empty()) return std::nullopt;
    if (IsNumberStartChar(item[0])) return ParseNumericLiteral(c, item);
    std::string probe = item;
    const std::optional<Operand> found = LookupVariable(c, 0, probe);
    if (!found) return std::nullopt;
    if (found->type == TypeConstant) return static_cast<uint32_t>(found->value);
    const SymbolRow* row = c.symbols.rows.Find(probe);
    if (!row) return std::nullopt;
    return GetVariableAddress(c, row->Kind == KindAlias ? row->AsmName : probe);
}

// A configuration word as the program's CONFIG sets it: its items ANDed together, as the assembler
// does; a word the CONFIG line leaves out, and every word without one, keeps its erased state.
uint32_t ConfigWordValue(Compiler& c, std::string_view word) {
    uint32_t value = 0xFFFFFFFFu;
    if (!c.decl.config.used) return value;
    std::istringstream lines(c.decl.config.line);
    for (std::string line; std::getline(lines, line);) {
        std::string items = UpperWithoutBlanks(line);
        if (items.starts_with("__CONFIG")) items.erase(0, 8);
        // A part of several words names the word before its items.
        if (const size_t comma = items.find(','); comma != std::string::npos) {
            if (items.compare(0, comma, word) != 0) continue;
            items.erase(0, comma + 1);
        }
        std::istringstream split(items);
        for (std::string item; std::getline(split, item, '&');)
            if (const auto v = ConfigItemValue(c, item)) value &= *v;
    }
    return value;
}

// Where a configuration fuse moves a CCP module's output (CCPMX on the 16F87/88 and 16F818/819,
// CCP2MX on the 16F737 to 16F777), the pin its setting names: the header's fuse names carry it
// (_CCPMX_RB3, _CCP2MX_RC1), and the setting is the program's CONFIG, or the erased fuse.
std::optional<std::pair<std::string, uint32_t>> FusedCcpPin(Compiler& c, size_t module) {
    const std::string prefix = module == 0 ? "_CCPMX_R" : "_CCP2MX_R";
    std::vector<std::pair<std::string, uint32_t>> settings;
    std::string word;
    for (const auto& [fuse, fuseWord] : c.device.FuseWords) {
        if (!fuse.starts_with(prefix) || fuse.size() != prefix.size() + 2) continue;
        settings.emplace_back(fuse, GetVariableAddress(c, fuse));
        word = fuseWord;
    }
    if (settings.size() < 2) return std::nullopt;
    uint32_t bits = 0;
    for (const auto& setting : settings) bits |= setting.second ^ settings.front().second;
    const uint32_t value = ConfigWordValue(c, word);
    for (const auto& [fuse, fuseValue] : settings) {
        if (((value ^ fuseValue) & bits) != 0) continue;
        const std::string port = "PORT" + fuse.substr(prefix.size(), 1);
        std::string probe = port;
        if (!LookupVariable(c, 0, probe)) return std::nullopt;
        return std::make_pair(port, static_cast<uint32_t>(fuse.back() - '0'));
    }
    return std::nullopt;
}

// The pin a PIC18 CCP2MX setting puts CCP2 on, by the setting's name as the part's header gives it
// (CONFIG CCP2MX = PORTBE, _CCP2MX_PORTBE_3H): the erased fuse (ON, PORTC ...) RC1, the cleared one
// RB3. On the parts of 64 and 80 pins the cleared fuse's pin is RE7, or RB3 in a processor mode of
// the external bus: those are not read here.
struct Ccp2mxSetting {
    std::string_view name;
    bool portB;
};
constexpr Ccp2mxSetting kCcp2mxSettings[] = {
    {"ON", false},  {"PORTC", false},  {"PORTC1", false}, {"C1", false}, {"RC1", false},
    {"OFF", true},  {"PORTBE", true},  {"PORTB", true},   {"PORTB3", true}, {"B3", true}, {"RB3", true},
};

// What the program's assembler lines make of CCP2MX: the erased fuse until a line sets it, and
// unknown after a line the compiler cannot read for it (a number, a file of the program's own).
enum class Ccp2mxState { Erased, PortC, PortB, Unknown };

// The setting a name of the part stands for ("_CCP2MX_OFF_3H", or "OFF" after CCP2MX =), if the part
// has it: with or without the suffix of its configuration word.
// The assembler checks a CONFIG setting against its own list (the 18F2420's PORTB is _CCP2MX_PORTBE_3H
// in its header), so there the name alone tells.
std::optional<bool> Ccp2mxPortB(const Compiler& c, std::string_view value, bool directive = false) {
    for (const Ccp2mxSetting& setting : kCcp2mxSettings) {
        if (!value.starts_with(setting.name)) continue;
        const std::string_view suffix = value.substr(setting.name.size());
        if (!suffix.empty() && suffix.front() != '_') continue;
        const std::string name = "_CCP2MX_" + std::string(value);
        const auto next = c.device.AssemblerNames.lower_bound(name);
        const bool named = next != c.device.AssemblerNames.end() && (*next == name || next->starts_with(name + "_"));
        if (!named && !(directive && suffix.empty())) continue;
        return setting.portB;
    }
    return std::nullopt;
}

// The configuration word that holds CCP2MX ("_CONFIG3H"), from the suffix of its setting names.
std::string Ccp2mxWord(const Compiler& c) {
    const auto from = c.device.AssemblerNames.lower_bound("_CCP2MX_");
    for (auto name = from; name != c.device.AssemblerNames.end() && name->starts_with("_CCP2MX_"); ++name) {
        const size_t cut = name->rfind('_');
        if (cut <= 7) continue;
        const std::string word = "_CONFIG" + name->substr(cut + 1);
        if (c.device.AssemblerNames.contains(word)) return word;
    }
    return {};
}

// One assembler line of the program: its effect on CCP2MX, or the state unchanged.
Ccp2mxState ReadCcp2mxLine(const Compiler& c, std::string line, Ccp2mxState state, const std::string& word) {
    line = UpperAscii(line.substr(0, line.find(';')));
    std::istringstream words(line);
    std::string first;
    words >> first;
    std::string rest;
    std::getline(words, rest);
    rest = UpperWithoutBlanks(rest);
    if (first == "#INCLUDE" || first == "INCLUDE") {
        // The assembler's own headers set no fuse; a file of the program's may.
        return rest.starts_with("<") ? state : Ccp2mxState::Unknown;
    }
    const auto setting = [](bool portB) { return portB ? Ccp2mxState::PortB : Ccp2mxState::PortC; };
    if (first == "CONFIG") {
        std::istringstream split(rest);
        for (std::string item; std::getline(split, item, ',');) {
            if (!item.starts_with("CCP2MX=")) continue;
            const auto portB = Ccp2mxPortB(c, item.substr(7), true);
            state = portB ? setting(*portB) : Ccp2mxState::Unknown;
        }
        return state;
    }
    if (first != "__CONFIG") return state;
    const size_t comma = rest.find(',');
    if (comma == std::string::npos) return Ccp2mxState::Unknown;
    const std::string address = rest.substr(0, comma);
    // Another word of the part's own leaves CCP2MX alone.
    if (address != word && address.starts_with("_CONFIG") && c.device.AssemblerNames.contains(address)) return state;
    if (address != word) return Ccp2mxState::Unknown;
    // The items are ANDed: a cleared fuse in any of them clears it, and the other settings' names
    // keep its bit set (each name sets every bit but its own). A number may clear it.
    Ccp2mxState named = Ccp2mxState::PortC;
    std::istringstream split(rest.substr(comma + 1));
    for (std::string item; std::getline(split, item, '&');) {
        if (!item.starts_with("_") || !c.device.AssemblerNames.contains(item)) return Ccp2mxState::Unknown;
        if (!item.starts_with("_CCP2MX_")) continue;
        const auto portB = Ccp2mxPortB(c, std::string_view(item).substr(8));
        if (!portB) return Ccp2mxState::Unknown;
        if (*portB) named = Ccp2mxState::PortB;
    }
    return named;
}

// CCP2's pin on a PIC18 whose CCP2MX fuse the program sets in its assembler lines (@ CONFIG
// CCP2MX = ..., @ __CONFIG _CONFIG3H, _CCP2MX_..., or the same in an ASM block), RB3 for the
// cleared fuse; nothing for the erased fuse or lines the compiler cannot read, where the part's own
// pin holds.
std::optional<std::pair<std::string, uint32_t>> FusedCcp2Pin18(const Compiler& c) {
    const std::string word = Ccp2mxWord(c);
    if (word.empty() || c.device.RegisterNames.contains("PORTF")) return std::nullopt;
    Ccp2mxState state = Ccp2mxState::Erased;
    for (const std::string& line : c.out.ProgramAssemblerText) state = ReadCcp2mxLine(c, line, state, word);
    if (state != Ccp2mxState::PortB) return std::nullopt;
    return std::make_pair(std::string("PORTB"), 3u);
}

} // namespace

std::optional<std::pair<std::string, uint32_t>> CcpOutputPin(Compiler& c, size_t module) {
    const bool declared = module == 0 ? c.set.DeclareOnceGuards.Ccp1Pin : c.set.DeclareOnceGuards.Ccp2Pin;
    if (declared) {
        const CcpPinSettings& pins = c.set.CcpPins;
        return module == 0 ? std::make_pair(pins.Ccp1Port, pins.Ccp1Pin) : std::make_pair(pins.Ccp2Port, pins.Ccp2Pin);
    }
    if (c.device.core == Core::Bits18) {
        if (const auto fused = module == 1 ? FusedCcp2Pin18(c) : std::nullopt) return fused;
    } else if (const auto fused = FusedCcpPin(c, module)) {
        return fused;
    }
    const CcpOutput pin = ReadDevicePeripherals(c).ccp[module];
    if (pin.port == 0) return std::nullopt;
    for (const char* name : {"PORTA", "PORTB", "PORTC", "PORTD", "PORTE", "PORTF", "PORTG", "PORTH", "PORTJ", "PORTK", "GPIO"}) {
        std::string probe = name;
        if (LookupVariable(c, 0, probe) && GetVariableAddress(c, name) == pin.port) return std::make_pair(std::string(name), pin.bit);
    }
    return std::nullopt;
}

std::string DefaultDeviceName(int coreBits) {
    if (coreBits == 12) return "12C508";
    if (coreBits == 18) return "18F442";
    return "16F84";
}

bool IsEnhancedMidRangeName(std::string_view name) {
    if (name.size() < 7 || name[0] != '1' || (name[1] != '2' && name[1] != '6')) return false;
    size_t pos = 2;
    if (name[pos] == 'L') ++pos;
    if (pos + 1 >= name.size() || name[pos] != 'F' || name[pos + 1] != '1') return false;
    // Four or five digits: 16F1827, 16F18877; the classic parts have three (16F877, 12F675).
    size_t digits = 0;
    for (size_t k = pos + 1; k < name.size() && std::isdigit(static_cast<unsigned char>(name[k])); ++k) ++digits;
    return digits >= 4;
}
