// GOSUB on the 12-bit core returns through a chain of stubs at the top of program memory, one per
// GOSUB statement. With enough of them the chain runs down from the top page into the next one, and
// every return must still find its way back. The programs are generated: a run of GOSUBs to one
// subroutine that counts its calls and adds the count to a sum, so that a return landing behind the
// wrong GOSUB repeats or skips calls and the count or the sum comes out wrong (or the program never
// reaches its end). The 2048-word parts run in the core model.
#include <gtest/gtest.h>

#include <string>

#include "SimHarness.h"

namespace {

struct ChainCase {
    const char* device;
    int gosubs;
};

void PrintTo(const ChainCase& t, std::ostream* os) { *os << t.device << " with " << t.gosubs << " GOSUBs"; }

std::string ChainProgram(const ChainCase& t) {
    std::string text = "DEVICE " + std::string(t.device) + "\nDIM CALLS AS BYTE\nDIM SUM AS WORD\nCALLS = 0\nSUM = 0\n";
    for (int i = 0; i < t.gosubs; ++i) text += "GOSUB COUNTIT\n";
    return text + "FINISH: GOTO FINISH\nCOUNTIT: CALLS = CALLS + 1\nSUM = SUM + CALLS\nRETURN\n";
}

class GosubChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(GosubChain, EveryReturnComesBackBehindItsOwnGosub) {
    const ChainCase& t = GetParam();
    kxsim::SimOptions options;
    options.device = t.device;
    options.end = "FINISH";
    options.cycleLimit = 2'000'000;
    const int sum = t.gosubs * (t.gosubs + 1) / 2;
    options.expect = {{{"CALLS", 1}, t.gosubs, false, std::to_string(t.gosubs)}, {{"SUM", 2}, sum, false, std::to_string(sum)}};
    const auto outcome = kxsim::RunSimProgram(ChainProgram(t), options, std::string(t.device) + "_gosubs.bas");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// The top page of a 2048-word part holds 102 stubs of five words: 110 and 130 GOSUBs cross into
// page 2, 60 stay in page 3. A 1024-word part cannot hold a chain that crosses (127 stubs fill its
// top page and leave too little room for the GOSUBs themselves).
INSTANTIATE_TEST_SUITE_P(Parts, GosubChain,
                         ::testing::Values(ChainCase{"16F57", 60}, ChainCase{"16F57", 110}, ChainCase{"16F59", 130},
                                           ChainCase{"12F509", 60}, ChainCase{"16F505", 40}));

// The stack holds as many entries as the program's GOSUBs nest: a program nested as deep as its stack
// must still come back through every level in order. Each level counts STEPS on the way in and notes
// the count on the way out, so that a return that lands behind the wrong GOSUB, or a push that ran over
// the stack's pointer, leaves other counts (or never reaches the end). The deepest subroutine is also
// called from the top level, which must find the stack as the nested calls left it.
struct NestingRun {
    const char* device;
    int depth;
};

void PrintTo(const NestingRun& t, std::ostream* os) { *os << t.device << " nested " << t.depth << " deep"; }

std::string NestedProgram(const NestingRun& t) {
    std::string text = "DEVICE " + std::string(t.device) + "\nDIM STEPS AS BYTE, AGAIN AS BYTE\n";
    for (int level = 0; level <= t.depth; ++level) text += "DIM R" + std::to_string(level) + " AS BYTE\n";
    text += "STEPS = 0\nGOSUB L1\nR0 = STEPS\nGOSUB L" + std::to_string(t.depth) + "\nAGAIN = STEPS\nFINISH: GOTO FINISH\n";
    for (int level = 1; level < t.depth; ++level) {
        const std::string n = std::to_string(level);
        text += "L" + n + ": STEPS = STEPS + 1\nGOSUB L" + std::to_string(level + 1) + "\nR" + n + " = STEPS\nSTEPS = STEPS + 1\nRETURN\n";
    }
    const std::string last = std::to_string(t.depth);
    return text + "L" + last + ": STEPS = STEPS + 1\nR" + last + " = STEPS\nRETURN\n";
}

class GosubNestingRun : public ::testing::TestWithParam<NestingRun> {};

TEST_P(GosubNestingRun, EveryLevelReturnsInOrder) {
    const NestingRun& t = GetParam();
    kxsim::SimOptions options;
    options.device = t.device;
    options.end = "FINISH";
    // On the way in STEPS reaches the depth at the deepest level; each level above it then notes the
    // count and adds one on its way out. The second call of the deepest level notes the last count.
    for (int level = 1; level < t.depth; ++level) options.expect.push_back(kxsim::Expect("R" + std::to_string(level), 1, 2 * t.depth - 1 - level));
    options.expect.push_back(kxsim::Expect("R" + std::to_string(t.depth), 1, 2 * t.depth));
    options.expect.push_back(kxsim::Expect("R0", 1, 2 * t.depth - 1));
    options.expect.push_back(kxsim::Expect("AGAIN", 1, 2 * t.depth));
    const auto outcome = kxsim::RunSimProgram(NestedProgram(t), options, std::string(t.device) + "_nested.bas");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

INSTANTIATE_TEST_SUITE_P(Parts, GosubNestingRun,
                         ::testing::Values(NestingRun{"12F509", 1}, NestingRun{"12F509", 2}, NestingRun{"12F509", 4}, NestingRun{"16F57", 1},
                                           NestingRun{"16F57", 2}, NestingRun{"16F57", 4}, NestingRun{"16F505", 2},
                                           NestingRun{"16F505", 4}));

} // namespace
