// STR$ of every kind of value: elements by a constant, a variable and an expression index, BYTE and
// WORD elements, expressions that hold elements, FLOAT and DWORD expressions, VAL, with the modifiers,
// their prefixes and digit counts. Reading an element by a variable index goes through the indirect
// pointer that STR$ writes through, so each run checks the text, its terminating zero and that the
// arrays the value was read from are untouched, with the text array and the source arrays below and
// above address 256 on the 14-bit core (where the upper half needs IRP) and on the 16-bit core.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

namespace {

// One STR$ item and the text it makes from WA = 1, 1234, 7; BA = 5, 200, 9; I = 1; J = 2; F = 12.5;
// D = 100000 and VT = "321".
struct ValueForm {
    std::string_view item;
    std::string_view text;
};

constexpr ValueForm kForms[] = {
    {"DEC WA[1]", "1234"},
    {"DEC WA[I]", "1234"},
    {"DEC WA[J - 1]", "1234"},
    {"DEC BA[I]", "200"},
    {"DEC WA[I] + 1", "1235"},
    {"DEC BA[I] + WA[I]", "1434"},
    {"SDEC WA[I]", "1234"},
    {"IDEC WA[I]", "#1234"},
    {"ISDEC BA[I]", "#-56"},
    {"HEX WA[I]", "4D2"},
    {"IHEX WA[I]", "$4D2"},
    {"HEX2 WA[I]", "D2"},
    {"BIN8 BA[I]", "11001000"},
    {"IBIN4 BA[I]", "%1000"},
    {"DEC5 WA[I]", "01234"},
    {"DEC F + WA[I]", "1246.500"},
    {"DEC D + WA[I]", "101234"},
    {"DEC VAL(VT, DEC)", "321"},
    {"DEC VAL(VT, DEC) + WA[I]", "1555"},
};

// Where the text array and the arrays the values come from lie.
struct Placement {
    std::string_view device;
    bool textHigh;    // the text array from address 256 up
    bool sourcesHigh; // WA, BA and VT from address 256 up
};

void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.device << " text " << (p.textHigh ? "high" : "low") << " sources " << (p.sourcesHigh ? "high" : "low");
}

// 176 bytes in front of an array move it past the 16F877A's banks 0 and 1.
constexpr std::string_view kPad = "DIM PAD0[96] AS BYTE\nDIM PAD1[80] AS BYTE\n";

std::string Declarations(const Placement& p) {
    const std::string text = "DIM TXT[14] AS BYTE\n";
    const std::string sources = "DIM WA[3] AS WORD\nDIM BA[3] AS BYTE\nDIM VT[4] AS BYTE\n";
    if (p.textHigh == p.sourcesHigh) return (p.textHigh ? std::string(kPad) : "") + text + sources;
    return p.textHigh ? sources + std::string(kPad) + text : text + std::string(kPad) + sources;
}

// Every form in turn, FORM its number from 1; the first wrong byte ends the run with BAD set.
std::string Program(const Placement& p) {
    std::string text = "DEVICE " + std::string(p.device) + "\n" + Declarations(p) +
                       "DIM I AS BYTE\nDIM J AS BYTE\nDIM F AS FLOAT\nDIM D AS DWORD\nDIM FORM AS BYTE\nDIM BAD AS BYTE\n"
                       "BAD = 1\nWA[0] = 1: WA[1] = 1234: WA[2] = 7\nBA[0] = 5: BA[1] = 200: BA[2] = 9\n"
                       "STR VT = \"321\", 0\nI = 1: J = 2: F = 12.5: D = 100000\n";
    const std::string_view untouched[] = {"WA[0] <> 1", "WA[1] <> 1234", "WA[2] <> 7", "BA[0] <> 5", "BA[1] <> 200",
                                          "BA[2] <> 9", "VT[0] <> 51",   "VT[2] <> 49", "VT[3] <> 0",  "I <> 1"};
    for (size_t k = 0; k < std::size(kForms); ++k) {
        const ValueForm& form = kForms[k];
        text += "FORM = " + std::to_string(k + 1) + "\nSTR TXT = STR$(" + std::string(form.item) + ")\n";
        for (size_t n = 0; n <= form.text.size(); ++n) {
            const int expected = n < form.text.size() ? static_cast<unsigned char>(form.text[n]) : 0;
            text += "IF TXT[" + std::to_string(n) + "] <> " + std::to_string(expected) + " THEN GOTO FINISH\n";
        }
        for (const std::string_view check : untouched) text += "IF " + std::string(check) + " THEN GOTO FINISH\n";
    }
    return text + "BAD = 0\nFINISH: GOTO FINISH\n";
}

class StrDollarValues : public ::testing::TestWithParam<Placement> {};

TEST_P(StrDollarValues, WriteTheTextAndLeaveTheSourcesAlone) {
    const Placement& p = GetParam();
    const std::string program = Program(p);
    kxtest::TempDir dir;
    const kxtest::CompileOutcome out = kxtest::CompileText(dir, program);
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    if (p.device == "16F877A") {
        EXPECT_EQ(out.values.at("TXT") >= 256, p.textHigh) << "TXT at " << out.values.at("TXT");
        EXPECT_EQ(out.values.at("WA") >= 256, p.sourcesHigh) << "WA at " << out.values.at("WA");
        EXPECT_EQ(out.values.at("VT") >= 256, p.sourcesHigh) << "VT at " << out.values.at("VT");
    }
    kxsim::SimOptions options;
    options.device = std::string(p.device);
    options.end = "FINISH";
    options.cycleLimit = 200000;
    options.reads = {{"FORM", 1}, {"BAD", 1}};
    const auto run = kxsim::RunSimProgram(program, options, "STRVALUES.BAS");
    ASSERT_TRUE(run.Passed()) << run.Diagnosis();
    const uint64_t form = run.Value("FORM:1").value_or(0);
    ASSERT_GE(form, 1u);
    ASSERT_LE(form, std::size(kForms));
    EXPECT_EQ(run.Value("BAD:1"), 0u) << "STR$(" << kForms[form - 1].item << ") should make \"" << kForms[form - 1].text
                                      << "\" and leave WA, BA, VT and I as they were";
}

INSTANTIATE_TEST_SUITE_P(Cores, StrDollarValues,
                         ::testing::Values(Placement{"16F877A", false, false}, Placement{"16F877A", true, false},
                                           Placement{"16F877A", false, true}, Placement{"16F877A", true, true},
                                           Placement{"18F452", false, false}));

} // namespace
