// A floating-point constant where a statement reads an integer (a count, an index, an address, a
// bit number, an operand of an integer operator, a table item) is read by one rule: its fraction is
// dropped with the warning that names the value kept, and a whole part beyond 32 bits is an error,
// as the same number written as an integer is. Never a value clamped or cut without a word. Every
// core family, with the statements each one has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"

using namespace kxtest;

namespace {

// Each statement holds "#" where the constant goes; the 12-bit core lacks some of the statements and
// refuses a floating-point operand among variables, which it cannot compute.
struct Place {
    const char* statement;
    bool on12;
};

const Place kPlaces[] = {
    {"X = #", true},
    {"W = #", true},
    {"D = #", true},
    {"DELAYMS #", true},
    {"DELAYUS #", true},
    {"PAUSE #", true},
    {"PAUSEUS #", true},
    {"NAP #", true},
    {"X = T[#]", true},
    {"T[#] = 1", true},
    {"W = T[#] + 1", true},
    {"PULSOUT PORTB.0, #", true},
    {"FREQOUT PORTB.0, #, 1000", false},
    {"SOUND PORTB.0, [#, 10]", true},
    {"SEROUT PORTB.0, #, [1]", false},
    {"EWRITE #, [1]", false},
    {"X = EREAD #", false},
    {"X = PEEK #", true},
    {"POKE #, 1", true},
    {"X = DIG W, #", true},
    {"SETBIT X, #", true},
    {"CLEARBIT X, #", true},
    {"X = GETBIT X, #", true},
    {"X = X & #", false},
    {"X = X << #", false},
    {"W = W >> #", false},
    {"X = X MAX #", false},
    {"X = ABS #", true},
    {"W = DIV32 #", true},
    {"PRINT AT #, 1, \"A\"", false},
    {"CDATA WORD #", false},
    {"CDATA WORD # + 1", false},
    {"LDATA WORD #", false},
    {"LDATA WORD # + 1", false},
    {"W = # + 1", true},
};

const char* const kDevices[] = {"16F57", "16F877A", "18F452"};

constexpr int kStatementLine = 8;

// D is as wide as the core's widest integer; the SYMBOL S names the constant. The crystal keeps
// every SEROUT mode, 2 (the 2.75 kept) among them. The statement holds the
// constant itself, or S when named.
std::string Program(const std::string& device, const std::string& statement, const std::string& constant, bool named = false) {
    std::string text = statement;
    if (const size_t hole = text.find('#'); hole != std::string::npos) text.replace(hole, 1, named ? "S" : constant);
    const std::string widest = device == "16F57" ? "WORD" : "DWORD";
    return "DEVICE " + device + "\nXTAL = 20\nDIM X AS BYTE\nDIM W AS WORD\nDIM T[8] AS BYTE\nDIM D AS " + widest + "\nSYMBOL S = " +
           (constant.empty() ? "0" : constant) + "\n" + text + "\nEND\n";
}

// The statements a device has, each with the constant in place and with its SYMBOL in place.
std::vector<std::string> ProgramsFor(const std::string& device, const std::string& constant) {
    std::vector<std::string> programs;
    for (const Place& place : kPlaces)
        if (place.on12 || device != "16F57")
            for (const bool named : {false, true}) programs.push_back(Program(device, place.statement, constant, named));
    return programs;
}

struct Compiled {
    std::string program;
    bool succeeded = false;
    std::string messages;
};

// Every device's programs for the constant, compiled on a few threads at once: the results are
// checked afterwards, in order.
std::vector<Compiled> CompileAll(const std::string& constant) {
    std::vector<Compiled> compiled;
    for (const char* device : kDevices)
        for (const std::string& program : ProgramsFor(device, constant)) compiled.push_back({program, false, ""});
    RunInParallel(compiled.size(), [&](size_t k) {
        TempDir dir;
        const auto out = CompileText(dir, compiled[k].program);
        compiled[k].succeeded = out.succeeded;
        compiled[k].messages = out.ResultText();
    });
    return compiled;
}

TEST(FloatConstantAsInteger, AWholePartBeyond32BitsIsAnError) {
    for (const auto& [program, succeeded, messages] : CompileAll("4294967296.5")) {
        EXPECT_FALSE(succeeded) << program;
        EXPECT_NE(messages.find("Error at Line [" + std::to_string(kStatementLine) + "]"), std::string::npos) << program << messages;
        // A place with a range of its own (a delay's 0 to 65535, a WORD table value, the EEPROM's
        // addresses, a 14-bit CDATA word) refuses the value by that range.
        const bool refused = messages.find(" does not fit in 32 bits") != std::string::npos ||
                             messages.find(" is out of range: ") != std::string::npos ||
                             messages.find("EEPROM address 4294967296 is past the end of the ") != std::string::npos ||
                             messages.find("Value does not fit a 14-bit word") != std::string::npos;
        EXPECT_TRUE(refused) << program << messages;
    }
}

TEST(FloatConstantAsInteger, AFractionIsDroppedWithAWarning) {
    for (const auto& [program, succeeded, messages] : CompileAll("2.75")) {
        EXPECT_TRUE(succeeded) << program << messages;
        const std::string kept = program.find("2.75 + 1") != std::string::npos || program.find("S + 1") != std::string::npos ? "3" : "2";
        EXPECT_NE(messages.find("Warning! Line [" + std::to_string(kStatementLine) + "]"), std::string::npos) << program << messages;
        EXPECT_NE(messages.find("Value will be truncated to " + kept), std::string::npos) << program << messages;
    }
}

// A folded value goes into an integer as the number it is: a whole one without a word, one with a
// fraction cut with the warning, one beyond 32 bits refused.
struct Folded {
    const char* statement;
    const char* message; // empty: none
};

const Folded kFolded[] = {
    {"D = 2.5 * 2", ""},
    {"W = 1.5E3 + 0.5 + 0.5", ""},
    {"W = 1.5E3 + 0.5", "Value will be truncated to 1500 in order to fit a WORD variable"},
    {"W = 4294967296.0 * 2", "does not fit in 32 bits"},
    {"W = -4294967296.0 - 1", "does not fit in 32 bits"},
};

TEST(FloatConstantAsInteger, AFoldedValueIsReadAsTheNumberItIs) {
    for (const char* device : kDevices)
        for (const Folded& row : kFolded) {
            TempDir dir;
            const auto out = CompileText(dir, Program(device, row.statement, ""));
            const std::string messages = out.ResultText();
            const std::string message = row.message;
            if (message.empty())
                EXPECT_EQ(messages.find("Warning"), std::string::npos) << device << " " << row.statement << "\n" << messages;
            else
                EXPECT_NE(messages.find(message), std::string::npos) << device << " " << row.statement << "\n" << messages;
        }
}

} // namespace
