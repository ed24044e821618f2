// Labels a macro's body places, of every kind (a BASIC label, an ASM block's label, an @ label with
// and without its colon), in a body called no time, once and twice, with and without #LOCAL: the
// assembler writes the body at each call, so a label without #LOCAL is defined again by a second
// call (refused at that call), and one in the body of a macro that no statement calls does not exist
// (a jump to it from outside refused at its line). Every other program runs in gpsim, each call's
// loop counting through its own label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

namespace macro_body_labels_sim {

struct LabelKind {
    const char* what;
    const char* placed; // the body's lines that place LP, the loop's top
};

constexpr LabelKind kKinds[] = {
    {"a BASIC label", "LP: INC CNT\n"},
    {"an ASM block's label", "ASM\nLp\nENDASM\nINC CNT\n"},
    {"an @ label with its colon", "@Lp: nop\nINC CNT\n"},
    {"an @ label alone", "@Lp\nINC CNT\n"},
};

struct Program {
    std::string text;
    int secondCall = 0; // the line of the second call, 0 when there is none
    int outsideJump = 0; // the line of the jump from outside the body, 0 when there is none
};

// The body loops three times through LP. Line 3 opens the macro.
Program Build(const std::string& device, const LabelKind& kind, int calls, bool local, bool jumpFromOutside) {
    Program p;
    p.text = "DEVICE " + device + "\nDIM N AS BYTE, CNT AS BYTE\nM MACRO\n";
    if (local) p.text += "#LOCAL LP\n";
    p.text += "N = 3\n" + std::string(kind.placed) + "N = N - 1\nIF N > 0 THEN GOTO LP\nENDM\nCNT = 0\n";
    int line = static_cast<int>(std::count(p.text.begin(), p.text.end(), '\n'));
    for (int k = 0; k < calls; ++k) {
        p.text += "M\n";
        if (++line && k == 1) p.secondCall = line;
    }
    if (jumpFromOutside) {
        p.text += "GOTO LP\n";
        p.outsideJump = ++line;
    }
    p.text += "END\n";
    return p;
}

std::string At(int line) { return "Error at Line [" + std::to_string(line) + "]"; }

TEST(MacroBodyLabels, EachKindIsWrittenOncePerCallAndReachedOnlyWhereItExists) {
    for (const char* device : {"16F505", "16F877A", "18F452"}) {
        for (const LabelKind& kind : kKinds) {
            for (const int calls : {0, 1, 2}) {
                for (const bool local : {false, true}) {
                    const Program p = Build(device, kind, calls, local, calls == 0);
                    const std::string where = std::string(kind.what) + ", " + std::to_string(calls) + " calls" + (local ? ", #LOCAL" : "") +
                                              " on the " + device + "\n" + p.text;
                    // Refused: the jump into a body no statement calls, and a second call of a body
                    // whose label has no #LOCAL.
                    const int refusedAt = calls == 0 ? p.outsideJump : calls == 2 && !local ? p.secondCall : 0;
                    if (refusedAt != 0) {
                        kxtest::TempDir dir;
                        const auto out = kxtest::CompileText(dir, p.text);
                        EXPECT_EQ(out.result.size(), 2u) << where << out.ResultText();
                        if (out.result.size() < 2) continue;
                        EXPECT_EQ(out.result[0], "ERROR") << where;
                        EXPECT_TRUE(out.result[1].starts_with(At(refusedAt))) << where << out.result[1];
                        EXPECT_NE(out.result[1].find("LP"), std::string::npos) << where << out.result[1];
                        continue;
                    }
                    kxsim::SimOptions options;
                    options.device = device;
                    options.cycleLimit = 20000;
                    options.expect = {kxsim::Expect("CNT", 1, 3 * calls)};
                    const auto outcome = kxsim::RunSimProgram(p.text, options, "LABELS.BAS");
                    EXPECT_TRUE(outcome.Passed()) << where << outcome.Diagnosis();
                }
            }
        }
    }
}

// The body's own jump to its label is no jump from outside: a macro that no statement calls
// compiles, whatever kind its label is.
TEST(MacroBodyLabels, AnUncalledBodyJumpsToItsOwnLabel) {
    for (const LabelKind& kind : kKinds) {
        const Program p = Build("16F877A", kind, 0, false, false);
        kxtest::TempDir dir;
        const auto out = kxtest::CompileText(dir, p.text);
        EXPECT_TRUE(out.succeeded) << kind.what << "\n" << p.text << out.ResultText();
    }
}

} // namespace macro_body_labels_sim
