// A name declared for a label (SYMBOL, CON or DIM ... AS a label) is that label wherever a statement
// jumps to it or calls it: each program reaches the label through the other name and counts its
// arrival in B, so a jump that went nowhere, fell through, or was refused leaves B other than 1.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "SimHarness.h"

namespace label_alias_sim_test {

struct AliasCase {
    const char* declaration; // declares ALIAS for TARGET
    const char* statement;   // reaches TARGET through ALIAS
    bool returns;            // TARGET is a subroutine
};

struct AliasRun {
    const char* device;
    AliasCase c;
};

void PrintTo(const AliasRun& t, std::ostream* os) { *os << t.device << ": " << t.c.declaration << " / " << t.c.statement; }

std::string AliasProgram(const AliasRun& t) {
    std::string text = "DEVICE " + std::string(t.device) + "\nDIM B AS BYTE, X AS BYTE\n" + t.c.declaration + "\n";
    text += "B = 0\nX = 1\n" + std::string(t.c.statement) + "\n";
    // Falling through past the statement marks B with 2; reaching TARGET adds 1 to what B holds.
    if (t.c.returns) return text + "FINISH: GOTO FINISH\nTARGET: B = B + 1\nRETURN\n";
    return text + "B = 2\nFINISH: GOTO FINISH\nTARGET: B = B + 1\nGOTO FINISH\n";
}

constexpr AliasCase kCases[] = {
    {"SYMBOL ALIAS = TARGET", "GOTO ALIAS", false},
    {"SYMBOL ALIAS TARGET", "GOTO ALIAS", false},
    {"ALIAS CON TARGET", "GOTO ALIAS", false},
    {"DIM ALIAS AS TARGET", "GOTO ALIAS", false},
    // A one-letter name is stored under the short-name rule; it still names the label.
    {"SYMBOL A = TARGET", "GOTO A", false},
    // A name declared for another name of the label.
    {"SYMBOL FIRST = TARGET\nSYMBOL ALIAS = FIRST", "GOTO ALIAS", false},
    {"SYMBOL ALIAS = TARGET", "GOSUB ALIAS", true},
    {"SYMBOL A = TARGET", "GOSUB A", true},
    {"SYMBOL ALIAS = TARGET", "CALL ALIAS", true},
    {"SYMBOL A = TARGET", "CALL A", true},
    {"SYMBOL ALIAS = TARGET", "BRANCH X, [FINISH, ALIAS]", false},
    {"SYMBOL ALIAS = TARGET", "BRANCHL X, [FINISH, ALIAS]", false},
    {"SYMBOL ALIAS = TARGET", "IF X = 1 THEN ALIAS", false},
    {"SYMBOL A = TARGET", "IF X = 1 THEN A", false},
};

std::vector<AliasRun> Runs() {
    std::vector<AliasRun> runs;
    for (const char* device : {"12F509", "16F877A", "18F452"})
        for (const AliasCase& c : kCases) {
            // RETURN on the 12-bit core pops the software stack that GOSUB pushes; a CALL there is for
            // routines that end in the assembler's own return.
            const bool call = std::string_view(c.statement).starts_with("CALL");
            if (!(call && std::string_view(device) == "12F509")) runs.push_back({device, c});
        }
    return runs;
}

class LabelAlias : public ::testing::TestWithParam<AliasRun> {};

TEST_P(LabelAlias, ReachesTheLabelItNames) {
    const AliasRun& t = GetParam();
    kxsim::SimOptions options;
    options.device = t.device;
    options.end = "FINISH";
    options.cycleLimit = 20'000;
    options.expect = {{{"B", 1}, 1, false, "1"}};
    const auto outcome = kxsim::RunSimProgram(AliasProgram(t), options, std::string(t.device) + "_label_alias.bas");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

INSTANTIATE_TEST_SUITE_P(Statements, LabelAlias, ::testing::ValuesIn(Runs()));

} // namespace label_alias_sim_test
