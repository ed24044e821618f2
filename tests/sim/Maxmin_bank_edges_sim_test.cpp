// MAX and MIN whose in-line choice is guarded by skips, with the destination swept across the RAM
// bank edges, after a SELECT with a range and without one. The SELECT declares its held selector
// first, so the work bytes of the choice are first met on provisional addresses that may straddle a
// bank edge; the program must still compile and choose right on the layout it settles on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Parallel.h"
#include "SimHarness.h"

namespace {

struct EdgeShape {
    std::string name;
    int firstPad; // the sweep of the pad before the destination
    int lastPad;
    std::string head;   // declarations before the pad
    std::string tail;   // declarations after the pad
    std::string select; // the SELECT with a range
    std::string statement;
    kxsim::ValueExpectation expect;
};

const EdgeShape kShapes[] = {
    {"DwordMin", 226, 242, "DIM VW2 AS WORD\nDIM AW1[7] AS WORD\nDIM PAD1[250] AS BYTE\n", "DIM VD3 AS DWORD\nVD3 = 78\n",
     "SELECT CASE AW1[0]\n  CASE 9, < 6, 163 TO $A8\nENDSELECT\n", "VD3 = VD3 MIN 4294967271\n", kxsim::Expect("VD3", 4, 78)},
    {"ConstantMaxWord", 98, 112,
     "DIM PAD1[193] AS BYTE\nDIM VB4 AS BYTE\nDIM VW8 AS WORD\nDIM PAD2[199] AS BYTE\nDIM VB2 AS BYTE\nDIM VB3 AS BYTE\n"
     "DIM VW5 AS WORD\n",
     "DIM VW6 AS WORD\nVB2 = $D4 : VB3 = 235 : VW8 = 0\n", "SELECT CASE VB2 >> (VB3 + VB3)\n  CASE 246, $D4 TO 222\nENDSELECT\n",
     "VB4 = 70000 MAX VW8\nVW6 = VW8 MAX 70000\n", kxsim::Expect("VB4", 1, 112)},
};

TEST(MaxminBankEdges, ChooseRightWhereverTheDestinationLies) {
    struct Run {
        std::string what;
        std::string program;
        kxsim::SimOptions options;
        bool passed = false;
        std::string diagnosis;
    };
    std::vector<Run> runs;
    for (const EdgeShape& shape : kShapes) {
        for (const bool withSelect : {true, false}) {
            for (int pad = shape.firstPad; pad <= shape.lastPad; ++pad) {
                Run run;
                run.what = shape.name + (withSelect ? " after a SELECT" : "") + ", pad " + std::to_string(pad);
                run.program = "DEVICE 18F452\n" + shape.head + "DIM PADX[" + std::to_string(pad) + "] AS BYTE\n" + shape.tail +
                              (withSelect ? shape.select : "") + shape.statement + "END\n";
                run.options.device = "18F452";
                run.options.cycleLimit = 20000;
                run.options.expect = {shape.expect};
                if (shape.name == "ConstantMaxWord") run.options.expect.push_back(kxsim::Expect("VW6", 2, 70000 & 0xFFFF));
                runs.push_back(std::move(run));
            }
        }
    }
    // Some sixty gpsim runs: on a few threads at once, checked afterwards in order.
    kxtest::RunInParallel(runs.size(), [&](size_t k) {
        const kxsim::SimOutcome outcome = kxsim::RunSimProgram(runs[k].program, runs[k].options, "MAXMINEDGE.BAS");
        runs[k].passed = outcome.Passed();
        runs[k].diagnosis = outcome.Diagnosis();
    });
    for (const Run& run : runs) EXPECT_TRUE(run.passed) << run.what << "\n" << run.diagnosis;
}

} // namespace
