// A call on the 12-bit core clears bit 8 of the program counter, so it reaches only the first 256
// words of each 512-word page; the assembler drops the bit of a farther destination without a word
// and the call lands 256 words short. A CALL of a routine in the lower half runs it; one in the upper
// half is refused at its line, on a part of one page and on a part of four, and so is an SCALL, which
// the assembler would build 256 words short. GOSUB, which jumps, reaches either.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

namespace {

struct ReachCase {
    const char* device;
    int padding;    // instructions between the call and the routine
    const char* how; // CALL, SCALL or GOSUB
    bool reaches;
};

void PrintTo(const ReachCase& t, std::ostream* os) { *os << t.device << " " << t.how << " past " << t.padding << " words"; }

// The routine stands past `padding` one-word statements; it sets Y to 5 and counts its calls in X.
std::string ReachProgram(const ReachCase& t) {
    std::string text = "DEVICE " + std::string(t.device) + "\nDIM X AS BYTE\nDIM Y AS BYTE\nX = 0\nY = 0\n";
    const bool call = std::string(t.how) != "GOSUB";
    text += std::string(t.how) + " ROUTINE\nGOTO FINISH\n";
    for (int i = 0; i < t.padding; ++i) text += "X = X + 1\n";
    if (call) text += "ASM\nROUTINE\n  incf _X,f\n  movlw 5\n  movwf _Y\n  retlw 0\nENDASM\n";
    else text += "ROUTINE: X = X + 1\nY = 5\nRETURN\n";
    return text + "FINISH: GOTO FINISH\n";
}

class CallReach12 : public ::testing::TestWithParam<ReachCase> {};

TEST_P(CallReach12, ARoutineACallCannotReachIsRefused) {
    const ReachCase& t = GetParam();
    if (!t.reaches) {
        kxtest::TempDir dir;
        const auto out = kxtest::CompileText(dir, ReachProgram(t));
        // Refused at the CALL's line (line 6), as an error of the program, not of the assembler.
        const std::vector<std::string> expected = {
            "ERROR", "Error at Line [6]\tIn file [PROG.BAS]\t\t*** CALL reaches only the first 256 words of each 512-word page on this "
                     "core: use GOSUB for this label, or place it earlier! ***"};
        EXPECT_EQ(out.result, expected) << out.ResultText();
        EXPECT_EQ(out.exitStatus, 1);
        EXPECT_FALSE(dir.Exists("PROG.HEX"));
        return;
    }
    kxsim::SimOptions options;
    options.device = t.device;
    options.end = "FINISH";
    options.cycleLimit = 20000;
    options.expect = {kxsim::Expect("X", 1, 1), kxsim::Expect("Y", 1, 5)};
    const auto outcome = kxsim::RunSimProgram(ReachProgram(t), options, std::string(t.device) + "_reach.bas");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// 12F508: 512 words, one page; 16F57: 2048 words, four pages. 300 statements put the routine past
// word 256 of page 0.
INSTANTIATE_TEST_SUITE_P(Parts, CallReach12,
                         ::testing::Values(ReachCase{"12F508", 20, "CALL", true}, ReachCase{"12F508", 300, "CALL", false},
                                           ReachCase{"12F508", 300, "GOSUB", true}, ReachCase{"16F57", 20, "CALL", true},
                                           ReachCase{"16F57", 300, "CALL", false}, ReachCase{"16F57", 300, "GOSUB", true},
                                           ReachCase{"12F508", 20, "SCALL", true}, ReachCase{"12F508", 300, "SCALL", false}));

} // namespace
