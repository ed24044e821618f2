// The facts of every device file that the converter, the CCP outputs and AT variables rest on:
//  - ADCON0's layout matches the bit names of the part's own gputils header: the bits ADIN writes
//    for each channel 0 to 13 that CHS can name are the CHS bits the header names for it, GO, ADON,
//    ADFM and VCFG are the header's;
//  - a part with a CCP module gives a CCP1 pin that is a port of the part, or none (and HPWM without
//    DECLARE CCP1_PIN is then refused), and the parts whose pins the data sheets give have them;
//  - an AT variable in bank 0 keeps its byte on every part: no variable and no work byte is placed
//    on it, and every variable lies in the part's RAM.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"

namespace device_peripheral_facts_test {

namespace fs = std::filesystem;

struct InfFile {
    std::string device;
    std::map<std::string, uint32_t> values;    // the parameter lines
    std::map<std::string, uint32_t> registers; // the register section
};

uint32_t InfNumber(std::string text) {
    if (text.empty()) return 0;
    if (text[0] == '$') return static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    return static_cast<uint32_t>(std::stoul(text));
}

InfFile ReadInf(const std::string& device) {
    InfFile inf;
    inf.device = device;
    bool inRegisters = false;
    for (const std::string& line : kxtest::ReadLines(kxtest::BuildDir() + "INC/P" + device + ".INF")) {
        if (line.starts_with("** ")) {
            inRegisters = line == "** HARDWARE REGISTERS **";
            if (!inRegisters && !inf.registers.empty()) break;
            continue;
        }
        const size_t eq = line.find(" = ");
        if (eq == std::string::npos) continue;
        (inRegisters ? inf.registers : inf.values)[line.substr(0, eq)] = InfNumber(line.substr(eq + 3));
    }
    return inf;
}

std::vector<std::string> DeviceNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kxtest::BuildDir() + "INC")) {
        const std::string file = entry.path().filename().string();
        if (file.size() > 5 && file[0] == 'P' && file.ends_with(".INF")) names.push_back(file.substr(1, file.size() - 5));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A header's "NAME EQU H'hex'" at the start of a line (blanks before it allowed), the name and the value.
// Read by hand: a regular expression on each of the thousands of lines of some three hundred headers
// took most of the test's time.
std::optional<std::pair<std::string, uint32_t>> EquateLine(std::string_view line) {
    const auto blank = [](char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; };
    const auto wordChar = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0 || ch == '_'; };
    size_t at = 0;
    while (at < line.size() && blank(line[at])) ++at;
    const size_t nameStart = at;
    while (at < line.size() && wordChar(line[at])) ++at;
    const size_t nameEnd = at;
    while (at < line.size() && blank(line[at])) ++at;
    if (nameEnd == nameStart || at == nameEnd || line.substr(at, 3) != "EQU") return std::nullopt;
    const size_t afterEqu = at += 3;
    while (at < line.size() && blank(line[at])) ++at;
    if (at == afterEqu || line.substr(at, 2) != "H'") return std::nullopt;
    const size_t digits = at += 2;
    while (at < line.size() && std::isxdigit(static_cast<unsigned char>(line[at]))) ++at;
    if (at == digits || at >= line.size() || line[at] != '\'') return std::nullopt;
    return std::pair{std::string(line.substr(nameStart, nameEnd - nameStart)),
                     static_cast<uint32_t>(std::stoul(std::string(line.substr(digits, at - digits)), nullptr, 16))};
}

// register -> bit name -> bit, read from gputils' header of the part.
std::map<std::string, std::map<std::string, uint32_t>> HeaderBits(const std::string& device) {
    std::string lower = device;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::ifstream in("/usr/share/gputils/header/p" + lower + ".inc");
    std::map<std::string, std::map<std::string, uint32_t>> bits;
    static const std::regex section(R"(^;-----\s+(\w+) Bits)");
    std::string reg;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (line.starts_with(";-----")) {
            reg = std::regex_search(line, m, section) ? m[1].str() : "";
            continue;
        }
        if (reg.empty()) continue;
        if (const auto equate = EquateLine(line)) bits[reg].emplace(equate->first, equate->second);
    }
    return bits;
}

TEST(DevicePeripheralFacts, AdcControlsAreTheHeadersBits) {
    size_t checked = 0;
    for (const std::string& device : DeviceNames()) {
        const InfFile inf = ReadInf(device);
        if (inf.values.at("CORE") == 12 || inf.values.at("ONBOARD_ADC") == 0) continue;
        const auto bits = HeaderBits(device);
        const auto adcon0 = bits.find("ADCON0");
        if (adcon0 == bits.end()) continue;
        const auto& b = adcon0->second;
        const auto bitOf = [&](const std::string& name) -> int { return b.count(name) ? static_cast<int>(b.at(name)) : -1; };
        const uint32_t channel = inf.values.at("ADCON0_CHANNEL"), bit3 = inf.values.at("ADCON0_CHANNEL_BIT3");
        if (bitOf("CHS0") < 0) {
            EXPECT_EQ(channel, 0u) << device;
            continue;
        }
        ++checked;
        uint32_t shift = 0;
        while (!(channel & (1u << shift))) ++shift;
        uint32_t width = 0;
        while (channel & (1u << (shift + width))) ++width;
        for (uint32_t ch = 0; ch <= 13; ++ch) {
            // The channels the header's CHS bits can name.
            bool nameable = true;
            uint32_t expected = 0;
            for (uint32_t k = 0; k < 4; ++k) {
                if (!(ch & (1u << k))) continue;
                const int at = bitOf("CHS" + std::to_string(k));
                if (at < 0) nameable = false;
                else expected |= 1u << at;
            }
            if (!nameable) continue;
            uint32_t written = ((ch & ((1u << width) - 1)) << shift) & channel;
            if (bit3 != 0 && (ch & 8)) written |= bit3;
            EXPECT_EQ(written, expected) << device << " channel " << ch;
        }
        const int go = std::max({bitOf("GO"), bitOf("GO_DONE"), bitOf("GO_NOT_DONE")});
        EXPECT_EQ(inf.values.at("ADCON0_GO"), 1u << go) << device;
        EXPECT_EQ(inf.values.at("ADCON0_ADON"), bitOf("ADON") < 0 ? 0u : 1u << bitOf("ADON")) << device;
        EXPECT_EQ(inf.values.at("ADCON0_ADFM"), bitOf("ADFM") < 0 ? 0u : 1u << bitOf("ADFM")) << device;
        uint32_t reference = 0;
        for (const char* name : {"VCFG", "VCFG0", "VCFG1"})
            if (bitOf(name) >= 0) reference |= 1u << bitOf(name);
        EXPECT_EQ(inf.values.at("ADCON0_VCFG"), reference) << device;
        // Every bit ADIN owns in ADCON0 is one the header names for the converter.
        const uint32_t owned = channel | bit3 | inf.values.at("ADCON0_GO") | inf.values.at("ADCON0_ADON") | inf.values.at("ADCON0_ADFM");
        EXPECT_EQ(owned & inf.values.at("ADCON0_VCFG"), 0u) << device;
    }
    EXPECT_GT(checked, 150u);
}

TEST(DevicePeripheralFacts, CcpPinIsAPortOfThePartOrNone) {
    // The CCP outputs the data sheets give: device -> (port, bit) for CCP1 and CCP2.
    const std::map<std::string, std::vector<std::pair<std::string, uint32_t>>> known = {
        {"16F877A", {{"PORTC", 2}, {"PORTC", 1}}}, {"16F876", {{"PORTC", 2}, {"PORTC", 1}}}, {"16F886", {{"PORTC", 2}, {"PORTC", 1}}},
        {"16F628A", {{"PORTB", 3}}},               {"16F88", {{"PORTB", 0}}},               {"16F819", {{"PORTB", 2}}},
        {"16F690", {{"PORTC", 5}}},                {"12F683", {{"GPIO", 2}}},               {"18F452", {{"PORTC", 2}, {"PORTC", 1}}},
        {"18F4520", {{"PORTC", 2}, {"PORTC", 1}}}, {"18F2550", {{"PORTC", 2}, {"PORTC", 1}}}, {"18F1320", {{"PORTB", 3}}},
        {"18F2450", {{"PORTC", 2}}},               {"16F917", {{"PORTC", 5}, {"PORTD", 2}}}};
    size_t seen = 0;
    for (const std::string& device : DeviceNames()) {
        const InfFile inf = ReadInf(device);
        for (uint32_t n = 1; n <= 2; ++n) {
            const std::string m = std::to_string(n);
            const uint32_t port = inf.values.count("CCP" + m + "_PORT") ? inf.values.at("CCP" + m + "_PORT") : 0;
            if (!inf.registers.count("CCP" + m + "CON")) {
                EXPECT_EQ(port, 0u) << device << " has no CCP" << m;
                continue;
            }
            if (port == 0) continue;
            std::string portName;
            static const std::regex portRegister("PORT[A-K]|GPIO");
            for (const auto& [name, address] : inf.registers)
                if (address == port && std::regex_match(name, portRegister)) portName = name;
            EXPECT_FALSE(portName.empty()) << device << " CCP" << m << " at " << port << " is no port";
            EXPECT_LE(inf.values.at("CCP" + m + "_BIT"), 7u) << device;
            const auto k = known.find(device);
            if (k == known.end() || k->second.size() < n) continue;
            ++seen;
            EXPECT_EQ(inf.registers.at(k->second[n - 1].first), port) << device << " CCP" << m;
            EXPECT_EQ(inf.values.at("CCP" + m + "_BIT"), k->second[n - 1].second) << device << " CCP" << m;
        }
    }
    EXPECT_EQ(seen, 21u);
}

// Where a configuration fuse moves a CCP output (CCPMX, CCP2MX: the header names each setting after
// its pin, _CCPMX_RB3), HPWM makes the pin the program's fuse selects an output, and not the other:
// each setting named in CONFIG, as a number where the part has one configuration word, and no
// CONFIG at all (the erased fuse, all bits set).
TEST(DevicePeripheralFacts, HpwmFollowsTheFuseThatMovesTheCcpPin) {
    static const std::regex setting(R"(_CCP(2?)MX_R([A-E])([0-7]))");
    size_t checked = 0;
    for (const std::string& device : DeviceNames()) {
        const InfFile inf = ReadInf(device);
        if (inf.values.at("CORE") == 18) continue;
        struct Setting {
            std::string name;
            uint32_t value, tris, bit;
            int channel;
        };
        std::vector<Setting> settings;
        for (const auto& [name, value] : inf.registers) {
            std::smatch m;
            if (!std::regex_match(name, m, setting)) continue;
            const std::string tris = "TRIS" + m[2].str();
            ASSERT_TRUE(inf.registers.count(tris)) << device << " " << name;
            settings.push_back({name, value, inf.registers.at(tris) & 0x7F, static_cast<uint32_t>(std::stoul(m[3].str())),
                                m[1].str().empty() ? 1 : 2});
        }
        if (settings.empty()) continue;
        ASSERT_EQ(settings.size(), 2u) << device;
        // The erased fuse selects the setting whose value has the fuse's bits set.
        const Setting& erased = (settings[0].value & ~settings[1].value) != 0 ? settings[0] : settings[1];
        // The TRIS bit each setting's pin clears: the library sets RP0 and clears the bit.
        const auto clears = [](const kxtest::CompileOutcome& o, const Setting& s) {
            const std::string bcf = "\tbcf " + std::to_string(s.tris) + "," + std::to_string(s.bit);
            for (size_t k = 1; k < o.library.size(); ++k)
                if (o.library[k - 1] == "\tbsf 3,5" && o.library[k] == bcf) return true;
            return false;
        };
        const auto check = [&](const std::string& config, const Setting& chosen, const Setting& other) {
            kxtest::TempDir dir;
            const std::string program = "DEVICE " + device + "\n" + config + "\nHPWM " + std::to_string(chosen.channel) + ", 128, 1000\nEND\n";
            const kxtest::CompileOutcome o = kxtest::CompileText(dir, program);
            if (!o.succeeded && config.find("CONFIG 1") == 0 && o.ResultText().find("is a number") != std::string::npos) return;
            ASSERT_TRUE(o.succeeded) << program << o.ResultText();
            EXPECT_TRUE(clears(o, chosen)) << program << "does not make " << chosen.name << "'s pin an output";
            EXPECT_FALSE(clears(o, other)) << program << "makes " << other.name << "'s pin an output";
            ++checked;
        };
        for (size_t k = 0; k < 2; ++k) {
            const Setting& chosen = settings[k];
            const Setting& other = settings[1 - k];
            check("CONFIG " + chosen.name + ", " + (inf.registers.count("_WDT_OFF") ? "_WDT_OFF" : "_WDTE_OFF"), chosen, other);
            check("CONFIG " + chosen.name.substr(1), chosen, other);
            check("CONFIG " + std::to_string(chosen.value), chosen, other);
        }
        check("", erased, &erased == &settings[0] ? settings[1] : settings[0]);
    }
    // 16F87/88 and 16F818/819 (CCPMX), 16F737/747/767/777 (CCP2MX), with the numbers on one-word parts.
    EXPECT_EQ(checked, 8u * 5 + 2 * 2);
}

// A PIC18 sets its fuses in assembler lines: HPWM 2 makes the pin an output that the CCP2MX setting
// the program writes puts CCP2 on (the header's comment names the pin of each setting), in each
// form the assembler reads (CONFIG CCP2MX = setting, __CONFIG word, _CCP2MX_setting_word, either in
// an @ line or an ASM block), and RC1 for the erased fuse, no line, or a number the compiler does
// not read. The parts of 64 and 80 pins, where the cleared fuse's pin is RE7 or follows the
// processor mode, keep their own pin.
TEST(DevicePeripheralFacts, HpwmFollowsThePic18FuseThatMovesCcp2) {
    static const std::regex legacy(R"(^(_CCP2MX_(\w+?)(_\w+)?)\s+EQU\s+H'([0-9A-F]+)'\s*;.*\bR([BC])([13])\b)");
    static const std::regex directive(R"(^;\s+CCP2MX = (\w+)\s.*\bR([BC])([13])\b)");
    struct Case {
        std::string program;
        char port;
        uint32_t bit;
    };
    std::vector<Case> cases;
    for (const std::string& device : DeviceNames()) {
        const InfFile inf = ReadInf(device);
        if (inf.values.at("CORE") != 18 || inf.registers.count("PORTF")) continue;
        // A part whose device file gives no CCP2 pin refuses HPWM 2 without the DECLARE.
        if (!inf.values.count("CCP2_PORT") || inf.values.at("CCP2_PORT") == 0) continue;
        std::string lower = device;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::ifstream in("/usr/share/gputils/header/p" + lower + ".inc");
        struct Form {
            std::string line;
            char port;
            uint32_t bit;
        };
        std::vector<Form> forms;
        std::string word;
        for (std::string line; std::getline(in, line);) {
            // The regular expressions read only the lines that name the fuse: on some thousand lines
            // of each header they would take most of the test's time.
            if (line.find("CCP2MX") == std::string::npos) continue;
            std::smatch m;
            if (std::regex_search(line, m, legacy) && m[3].matched && (word = "_CONFIG" + m[3].str().substr(1), true))
                forms.push_back({"@ __CONFIG _CONFIG" + m[3].str().substr(1) + ", " + m[1].str(), m[5].str()[0],
                                 static_cast<uint32_t>(std::stoul(m[6].str()))});
            else if (std::regex_search(line, m, directive))
                forms.push_back({"ASM\n  CONFIG CCP2MX = " + m[1].str() + " ; CCP2's pin\nENDASM", m[2].str()[0],
                                 static_cast<uint32_t>(std::stoul(m[3].str()))});
        }
        if (forms.empty()) continue;
        forms.push_back({"", 'C', 1});
        if (!word.empty()) forms.push_back({"@ __CONFIG " + word + ", 0xFE", 'C', 1});
        for (const Form& form : forms)
            cases.push_back({"DEVICE " + device + "\n" + form.line + "\nHPWM 2, 128, 1000\nEND\n", form.port, form.bit});
    }
    const auto clears = [](const kxtest::CompileOutcome& o, char port, uint32_t bit) {
        const std::string bcf = std::string("\tbcf PORT") + port + " + 0x12," + std::to_string(bit);
        return std::find(o.library.begin(), o.library.end(), bcf) != o.library.end();
    };
    // Some hundred whole compilations: on a few threads at once.
    std::mutex lock;
    std::string failures;
    size_t checked = 0, moved = 0;
    kxtest::RunInParallel(cases.size(), [&](size_t k) {
        const Case& c = cases[k];
        kxtest::TempDir dir;
        const kxtest::CompileOutcome o = kxtest::CompileText(dir, c.program);
        std::string problems;
        if (!o.succeeded) {
            problems = c.program + o.ResultText() + "\n";
        } else {
            const char other = c.port == 'B' ? 'C' : 'B';
            if (!clears(o, c.port, c.bit)) problems += c.program + "does not make R" + c.port + std::to_string(c.bit) + " an output\n";
            if (clears(o, other, other == 'B' ? 3 : 1)) problems += c.program + "makes the other pin an output\n";
        }
        const std::lock_guard<std::mutex> guard(lock);
        failures += problems;
        if (!o.succeeded) return;
        ++checked;
        moved += c.port == 'B';
    });
    EXPECT_EQ(failures, "");
    // 18F242 to 18F4685, K20, K22, K80 ...: every one with both settings in each form.
    EXPECT_GT(checked, 200u);
    EXPECT_GT(moved, 80u);
}

// Every device: X AT the seventh byte of the first RAM bank, then more BYTE variables than fit
// below it; none of them, and no work byte, may land on X, and each lies in the part's RAM. The
// places are the compiler's symbol table: the assembler is not started (the device sweep assembles
// a program on every part).
class AtVariableSweep : public testing::TestWithParam<size_t> {};

constexpr size_t kAtGroups = 8;

TEST_P(AtVariableSweep, NoVariableIsPlacedOnAnAtByte) {
    const std::vector<std::string> all = DeviceNames();
    std::vector<std::string> devices;
    for (size_t k = GetParam(); k < all.size(); k += kAtGroups) devices.push_back(all[k]);
    std::mutex lock;
    std::string failures;
    kxtest::RunInParallel(devices.size(), [&](size_t k) {
        const InfFile inf = ReadInf(devices[k]);
        const bool core16 = inf.values.at("CORE") == 18;
        const uint32_t at = (core16 ? inf.values.at("ACCESS_START") : inf.values.at("BANK0_START")) + 6;
        std::string program = "DEVICE " + devices[k] + "\nDIM X AS BYTE AT " + std::to_string(at) + "\n";
        for (int n = 0; n < 12; ++n) program += "DIM A" + std::to_string(n) + " AS BYTE\n";
        program += "X = 99\n";
        for (int n = 0; n < 12; ++n) program += "A" + std::to_string(n) + " = " + std::to_string(n) + "\n";
        program += "END\n";
        kxtest::TempDir dir;
        const kxtest::CompileOutcome outcome = kxtest::CompileText(dir, program, kxtest::StopBeforeAssembler());
        std::string problems;
        if (!outcome.succeeded) {
            const std::string text = outcome.ResultText();
            if (text.find("Not enough user RAM") == std::string::npos && text.find("Too many") == std::string::npos &&
                text.find("exceeded") == std::string::npos)
                problems += " refused: " + text;
        } else {
            const auto inRam = [&](uint32_t a) {
                for (uint32_t b = 0; b < 16; ++b) {
                    const std::string n = "BANK" + std::to_string(b);
                    if (inf.values.count(n + "_START") && inf.values.at(n + "_END") != 0 && a >= inf.values.at(n + "_START") &&
                        a <= inf.values.at(n + "_END"))
                        return true;
                }
                return false;
            };
            // Built once: compiling a regular expression for each of the device's hundreds of symbols
            // took most of the sweep's time.
            static const std::regex variableName("A[0-9]+");
            static const std::regex workName("PP[0-9]+H?|GEN[0-9]*H?");
            for (const auto& [name, value] : outcome.values) {
                const bool variable = std::regex_match(name, variableName);
                const bool work = std::regex_match(name, workName);
                if (!variable && !work) continue;
                if (value == at) problems += " " + name + " on X's byte";
                if (variable && !inRam(value)) problems += " " + name + " at " + std::to_string(value) + " outside the RAM";
            }
        }
        if (problems.empty()) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += devices[k] + ":" + problems + "\n";
    });
    EXPECT_EQ(failures, "");
}

INSTANTIATE_TEST_SUITE_P(Groups, AtVariableSweep, testing::Range<size_t>(0, kAtGroups));

} // namespace device_peripheral_facts_test
