// A macro's parameter, whatever its name, on each core family: the assembler puts the argument
// wherever the body's compiled code writes the name, so a name that code may write (the destination
// W or F, a register or bit of the device's include, one of the assembler's own words, a work
// variable, a name the call hands the body, a variable, constant, label or macro of the program) is
// refused at the MACRO line, and any other runs in gpsim with the body doing what its statements say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

namespace macro_parameter_names_sim {

enum CoreSet : unsigned { k12 = 1, k14 = 2, k16 = 4, kAll = 7, kNone = 0 };

struct NameRow {
    const char* name;
    unsigned refusedOn; // the cores whose compilation refuses the name
};

// The parameter names, and the cores each is refused on.
constexpr NameRow kNames[] = {
    {"W", kAll},          {"F", kAll},         {"A", k16},           {"B", k12 | k14}, // A: 16-bit access bank; B: a branch mnemonic
    {"C", kAll},          {"Z", kAll},         {"ACCESS", k16},      {"BANKED", k16},  {"TO", k16},
    {"STATUS", kAll},     {"PORTB", kAll},     {"PCL", kAll},        {"RES", kAll},    {"MOVF", kAll},
    {"HIGH", kAll},       {"PP0", kAll},       {"CHAR", kAll},       {"PRM_COUNT", kAll}, {"RETURN_VAR", kAll},
    {"XX", kAll},         {"K5", kAll},        {"LAB", kAll},        {"M2", kAll},
    {"SRC", kNone},       {"Q", kNone},        {"PRINT", kNone},
};

struct CoreRun {
    const char* device;
    unsigned bit;
};

constexpr CoreRun kCores[] = {{"16F505", k12}, {"16F877A", k14}, {"18F452", k16}};

// The MACRO line is line 8. The body names W and F in its code (an increment, a subtraction), a
// one-letter variable (Q, written _Q) and its argument.
std::string Program(const std::string& device, const std::string& parameter) {
    return "DEVICE " + device +
           "\nDIM XX AS BYTE, YY AS BYTE, ZZ AS BYTE, KK AS BYTE, Q AS BYTE\n"
           "K5 CON 5\n"
           "M2 MACRO\n"
           "  INC YY\n"
           "ENDM\n"
           "GOTO START\n"
           "M1 MACRO " + parameter + "\n"
           "  XX = XX + 1\n"
           "  YY = XX - 8\n"
           "  Q = Q + YY\n"
           "  BYTE_BYTE " + parameter + ", ZZ\n"
           "ENDM\n"
           "START: XX = 10 : KK = 42 : Q = 1\n"
           "M1 KK\n"
           "LAB:\n"
           "END\n";
}

TEST(MacroParameterNames, EachIsRefusedAtTheHeadOrTheBodyRunsAsWritten) {
    for (const CoreRun& core : kCores) {
        for (const NameRow& row : kNames) {
            const std::string text = Program(core.device, row.name);
            const std::string where = std::string(row.name) + " on the " + core.device;
            if (row.refusedOn & core.bit) {
                kxtest::TempDir dir;
                const auto out = kxtest::CompileText(dir, text);
                EXPECT_EQ(out.result.size(), 2u) << where << "\n" << out.ResultText();
                if (out.result.size() < 2) continue;
                EXPECT_EQ(out.result[0], "ERROR") << where;
                EXPECT_TRUE(out.result[1].starts_with("Error at Line [8]")) << where << ": " << out.result[1];
                EXPECT_NE(out.result[1].find(row.name), std::string::npos) << where << ": " << out.result[1];
                continue;
            }
            kxsim::SimOptions options;
            options.device = core.device;
            options.cycleLimit = 20000;
            options.expect = {kxsim::Expect("XX", 1, 11), kxsim::Expect("YY", 1, 3), kxsim::Expect("_Q", 1, 4), kxsim::Expect("ZZ", 1, 42)};
            const auto outcome = kxsim::RunSimProgram(text, options, "NAMES.BAS");
            EXPECT_TRUE(outcome.Passed()) << where << "\n" << outcome.Diagnosis();
        }
    }
}

} // namespace macro_parameter_names_sim
