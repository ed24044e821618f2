// A bit alias names the same bit whichever way its bit is written (by number, by a constant, or by
// the name the device's include gives it in that register) and whichever statement declares it
// (SYMBOL, VAR, DIM ... AS). Each row writes 1 through its alias and reads the alias back: the
// result is the register's value plus the bit read, so a wrong bit or a wrong register shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"

namespace {

struct RegisterBitTarget {
    std::string reg;     // a register of the device
    std::string bitName; // a bit its include names
    int bit;
    std::string clear;   // the statement that clears it before each row
};

struct BitAliasDevice {
    std::string device;
    std::vector<RegisterBitTarget> registers;
};

const BitAliasDevice kBitAliasDevices[] = {
    {"16F628A", {{"PORTB", "RB3", 3, "PORTB = 0"}, {"INTCON", "GIE", 7, "INTCON = 0"}}},
    {"16F877A", {{"PORTB", "RB3", 3, "PORTB = 0"}, {"INTCON", "GIE", 7, "INTCON = 0"}, {"TRISB", "TRISB5", 5, "TRISB = 0"}}},
    {"18F452", {{"PORTB", "RB3", 3, "PORTB = 0"}, {"INTCON", "GIE", 7, "INTCON = 0"}}},
    {"12F509", {{"GPIO", "GP1", 1, "GPIO = 0"}}},
};

// How a declaration names the alias A and its bit F.
const char* const kDeclarations[] = {"SYMBOL {A} = {F}", "{A} VAR {F}", "DIM {A} AS {F}"};

struct BitAliasRow {
    std::string form;   // the bit as written
    std::string clear;  // before the row
    std::string read;   // what the row reads of the bit's byte
    int value;          // that byte with the bit set
};

std::string Filled(std::string text, const std::string& alias, const std::string& form) {
    text.replace(text.find("{A}"), 3, alias);
    text.replace(text.find("{F}"), 3, form);
    return text;
}

std::vector<BitAliasRow> BitAliasRows(const BitAliasDevice& d) {
    std::vector<BitAliasRow> rows;
    for (const RegisterBitTarget& t : d.registers) {
        const int value = 1 << t.bit;
        const std::string read = t.reg + " & " + std::to_string(value);
        rows.push_back({t.reg + "." + std::to_string(t.bit), t.clear, read, value});
        rows.push_back({t.reg + "." + t.bitName, t.clear, read, value});
        rows.push_back({t.reg + ".N" + std::to_string(t.bit), t.clear, read, value});
    }
    rows.push_back({"XX.6", "XX = 0", "XX", 64});
    rows.push_back({"XX.N2", "XX = 0", "XX", 4});
    rows.push_back({"WW.11", "WW = 0", "WW.HIGHBYTE", 8});
    return rows;
}

TEST(BitNameAliases, EveryBitFormInEveryDeclarationNamesTheSameBit) {
    for (const BitAliasDevice& d : kBitAliasDevices) {
        const std::vector<BitAliasRow> rows = BitAliasRows(d);
        std::string program = "DEVICE " + d.device + "\nDIM XX AS BYTE, WW AS WORD\n";
        for (int n = 0; n < 8; ++n) program += "SYMBOL N" + std::to_string(n) + " = " + std::to_string(n) + "\n";
        std::string body;
        kxsim::SimOptions options;
        options.device = d.device;
        options.cycleLimit = 50000;
        int k = 0;
        for (const char* declaration : kDeclarations) {
            for (const BitAliasRow& row : rows) {
                const std::string alias = "A" + std::to_string(k), result = "R" + std::to_string(k);
                program += "DIM " + result + " AS BYTE\n" + Filled(declaration, alias, row.form) + "\n";
                body += row.clear + " : " + alias + " = 1 : " + result + " = " + row.read + " : " + result + " = " + result + " + " + alias +
                        "\n";
                options.expect.push_back(kxsim::Expect(result, 0, row.value + 1));
                ++k;
            }
        }
        // The ports' pins are outputs, so that reading a port reads the bit written.
        program += d.device == "12F509" ? "OUTPUT GPIO.1\n" : "TRISB = 0\n";
        program += body + "END\n";
        const kxsim::SimOutcome outcome = kxsim::RunSimProgram(program, options, "BITALIAS.BAS");
        EXPECT_TRUE(outcome.Passed()) << d.device << "\n" << program << outcome.Diagnosis();
    }
}

} // namespace
