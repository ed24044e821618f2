// Statements that place a value in a work byte and then store it into an array element, each with
// an index whose code needs a library routine or work bytes of its own: a division, a remainder, a
// product of two variables, a function and another array's element. The value must land in the
// element the index names and every other element must stay 0, for BYTE and WORD arrays on every
// core family where the statement exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"

namespace element_store_index_sim_test {

// K = 13, I = 5, M = 2, N = 3 and NX[2] = 6: each index names another element.
struct IndexForm {
    const char* text;
    int element;
};
constexpr IndexForm kIndexForms[] = {{"K / I", 2}, {"K // I", 3}, {"M * N", 6}, {"DCD M", 4}, {"1 + NX[M]", 7}};
constexpr int kElements = 10;

enum Cores { C12 = 1, C14 = 2, C18 = 4 };

struct Device {
    const char* name;
    Cores core;
};
// The 12-bit statements that use pins run on the 16F505, which gpsim simulates; the others on the
// 16F57, whose larger code memory holds their library routines.
constexpr Device kDevices[] = {{"16F57", C12}, {"16F505", C12}, {"16F877A", C14}, {"18F452", C18}};

// One statement form, run once per index form k (0 to 4): `before` comes ahead of the store and
// `serialBytes` are sent to it; `store` holds {E} for the element, {K} for k, {K1} for k + 1 and
// {ADDRESS} for the EEPROM address 16 + 2k. `byteValue` and `wordValue` give what the store leaves in
// a BYTE or WORD element, or are null when the program draws a reference R{K1} to compare with.
struct StatementForm {
    const char* name;
    int cores;
    const char* declares;
    std::string (*before)(bool word, int k);
    const char* store;
    int (*byteValue)(int k);
    int (*wordValue)(int k);
    std::vector<std::string> gpsim;
    const char* serialPin;  // empty: no serial input
    int baud;
    std::string (*serialBytes)(bool word, int k);
};

std::string NoPrelude(bool, int) { return ""; }
std::string NoBytes(bool, int) { return ""; }
int Byte81(int k) { return 81 + k; }
int Word1201(int k) { return 1201 + k; }
int Byte201(int k) { return 201 + k; }
int Low1201(int k) { return Word1201(k) & 255; }
int All255(int) { return 255; }

std::string DataTable(bool word, int k) { return word ? "DATA WORD " + std::to_string(Word1201(k)) + "\n" : "DATA " + std::to_string(Byte81(k)) + "\n"; }

std::string Letter(bool, int k) { return std::string(1, static_cast<char>(Byte81(k))); }
std::string Number(bool word, int k) { return std::to_string(word ? Word1201(k) : Byte201(k)) + " "; }

const char* kI2cGpsim = "module library libgpsim_modules|module load e24xx024 EE|module load pullup PSDA|module load pullup PSCL|"
                        "node nSDA|node nSCL|attach nSDA portc4 EE.SDA PSDA.pin|attach nSCL portc3 EE.SCL PSCL.pin";

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', start)) {
        lines.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The EEPROM holds the k-th value at 16 + 2k: a byte, or a word high byte first as BUSIN reads it.
std::vector<std::string> EepromLines(bool word) {
    std::vector<std::string> lines = Split(kI2cGpsim);
    for (int k = 0; k < 5; ++k) {
        const int address = 16 + 2 * k;
        if (word) {
            lines.push_back("EE.eeData[" + std::to_string(address) + "] = " + std::to_string(Word1201(k) >> 8));
            lines.push_back("EE.eeData[" + std::to_string(address + 1) + "] = " + std::to_string(Word1201(k) & 255));
        } else {
            lines.push_back("EE.eeData[" + std::to_string(address) + "] = " + std::to_string(Byte81(k)));
        }
    }
    return lines;
}

const std::vector<StatementForm>& Forms() {
    static const std::vector<StatementForm> forms = {
        {"READ", C14 | C18, "", DataTable, "READ {E}\n", Byte81, Word1201, {}, "", 0, NoBytes},
        {"LOOKUPL", C12 | C14 | C18, "DIM L AS BYTE\n", NoPrelude, "L = {K}\nLOOKUPL L, [81, 82, 83, 84, 85], {E}\n", Byte81, Byte81, {}, "", 0, NoBytes},
        {"LOOKUPL words", C12 | C14 | C18, "DIM L AS BYTE\n", NoPrelude, "L = {K}\nLOOKUPL L, [1201, 1202, 1203, 1204, 1205], {E}\n", Low1201, Word1201, {}, "", 0, NoBytes},
        // Each draw from its own seed: the 12-bit core keeps the generator's state in a work byte.
        {"RANDOM", C12 | C14 | C18, "DIM R1 AS WORD, R2 AS WORD, R3 AS WORD, R4 AS WORD, R5 AS WORD\n", NoPrelude,
         "SEED 70{K}\nRANDOM R{K1}\nSEED 70{K}\nRANDOM {E}\n", nullptr, nullptr, {}, "", 0, NoBytes},
        {"RSIN", C12 | C14 | C18, "DECLARE RSIN_PIN PORTB.1\nDECLARE RSIN_MODE TRUE\nDECLARE SERIAL_BAUD 2400\n", NoPrelude, "RSIN {E}\n", Byte81, Byte81, {}, "portb1", 2400,
         Letter},
        {"HSERIN", C14 | C18, "DECLARE HSERIAL_BAUD 9600\n", NoPrelude, "HSERIN [{E}]\n", Byte81, Byte81, {}, "portc7", 9600, Letter},
        {"HSERIN DEC", C14 | C18, "DECLARE HSERIAL_BAUD 9600\n", NoPrelude, "HSERIN [DEC {E}]\n", Byte201, Word1201, {}, "portc7", 9600, Number},
        {"BUSIN", C12 | C14 | C18, "DECLARE SDA_PIN PORTC.4\nDECLARE SCL_PIN PORTC.3\n", NoPrelude, "BUSOUT $A0, [{ADDRESS}]\nBUSIN $A1, [{E}]\n", Byte81, Word1201,
         {}, "", 0, NoBytes},
        {"SHIN", C12 | C14 | C18, "", NoPrelude, "SHIN PORTC.0, PORTC.1, MSBPRE, [{E}]\n", All255, All255,
         {"module library libgpsim_modules", "module load pullup PD", "node nD", "attach nD portc0 PD.pin"}, "", 0, NoBytes},
    };
    return forms;
}

bool UsesPins(const StatementForm& f) { return *f.serialPin || !f.gpsim.empty() || f.name == std::string("BUSIN"); }

struct Case {
    size_t form;
    Device device;
    bool word;
};

void PrintTo(const Case& c, std::ostream* os) { *os << Forms()[c.form].name << " on " << c.device.name << (c.word ? " WORD" : " BYTE"); }

std::string Replace(std::string text, const std::string& hole, const std::string& by) {
    for (size_t at = text.find(hole); at != std::string::npos; at = text.find(hole, at + by.size())) text.replace(at, hole.size(), by);
    return text;
}

// One store by the k-th index form: the 12-bit core's first code page holds the library, which
// the routines of every form at once would overfill beside the bus routines.
std::string Program(const Case& c, int k) {
    const StatementForm& f = Forms()[c.form];
    std::string text = "DEVICE " + std::string(c.device.name) + "\nXTAL 4\n" + f.declares + "DIM BUF[" + std::to_string(kElements) + "] AS " +
                       (c.word ? "WORD" : "BYTE") + "\nDIM NX[3] AS BYTE\nDIM K AS BYTE, I AS BYTE, M AS BYTE, N AS BYTE, Z AS BYTE\n" + f.before(c.word, k) +
                       "K = 13 : I = 5 : M = 2 : N = 3 : NX[2] = 6\nFOR Z = 0 TO " + std::to_string(kElements - 1) + " : BUF[Z] = 0 : NEXT\n";
    std::string store = Replace(f.store, "{E}", std::string("BUF[") + kIndexForms[k].text + "]");
    store = Replace(Replace(store, "{K}", std::to_string(k)), "{K1}", std::to_string(k + 1));
    return text + Replace(store, "{ADDRESS}", std::to_string(16 + 2 * k)) + "FIN: GOTO FIN\n";
}

class ElementStoreIndex : public ::testing::TestWithParam<Case> {};

TEST_P(ElementStoreIndex, ValueLandsInTheElementTheIndexNames) {
    const Case& c = GetParam();
    const StatementForm& f = Forms()[c.form];
    const int width = c.word ? 2 : 1;
    const bool references = f.byteValue == nullptr;
    for (int k = 0; k < 5; ++k) {
        kxsim::SimOptions options;
        options.device = c.device.name;
        options.end = "FIN";
        options.cycleLimit = 400000;
        options.gpsimLines = f.name == std::string("BUSIN") ? EepromLines(c.word) : f.gpsim;
        if (*f.serialPin) options.serialIn = kxsim::SerialSender{f.serialPin, f.baud, false, 3000, 20, f.serialBytes(c.word, k)};
        const int element = kIndexForms[k].element;
        for (int e = 0; e < kElements; ++e) {
            const std::string name = "BUF#" + std::to_string(e);
            if (e != element) options.expect.push_back(kxsim::Expect(name, width, 0));
            else if (references) options.reads.push_back({name, width});
            else options.expect.push_back(kxsim::Expect(name, width, (c.word ? f.wordValue : f.byteValue)(k)));
        }
        const std::string reference = "R" + std::to_string(k + 1);
        if (references) options.reads.push_back({reference, 2});
        const std::string program = Program(c, k);
        const kxsim::SimOutcome outcome = kxsim::RunSimProgram(program, options, "ESTORE.BAS");
        EXPECT_TRUE(outcome.Passed()) << program << outcome.Diagnosis();
        if (!references || !outcome.Passed()) continue;
        // RANDOM into the element draws what RANDOM into a plain WORD drew from the same seed.
        const uint64_t drawn = *outcome.Value(reference + ":2");
        const uint64_t stored = *outcome.Value("BUF#" + std::to_string(element) + ":" + std::to_string(width));
        EXPECT_EQ(stored, c.word ? drawn : drawn & 255) << program << outcome.Diagnosis();
    }
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (size_t form = 0; form < Forms().size(); ++form)
        for (const Device& device : kDevices)
            if ((Forms()[form].cores & device.core) && (device.core != C12 || UsesPins(Forms()[form]) == (device.name == std::string("16F505"))))
                for (const bool word : {false, true}) cases.push_back({form, device, word});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = std::string(Forms()[info.param.form].name) + "_" + info.param.device.name + (info.param.word ? "_word" : "_byte");
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Statements, ElementStoreIndex, ::testing::ValuesIn(AllCases()), CaseName);

} // namespace element_store_index_sim_test
