// A program just too big for its part gets the compiler's message, never an assembler error, on every
// core: plain assignments fill the memory and an IF with a chain of ELSEIF ends it, so that the
// chain's jumps (two-part on a part of several pages, longer or shorter with the page they reach)
// stand at the end of program memory. The largest program that fits is found, then programs from
// one statement more to well past the end are compiled.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"

using namespace kxtest;

namespace {

const std::string kTooBig = "The program code does not fit in the PICmicro. Reduce the program size, or switch to a larger device.";

struct SizeRun {
    const char* device;
    int chain;    // ELSEIF lines at the end of the program
    int minPlain; // assignments that still fit
    int maxPlain; // assignments enough to overflow the part
};

std::string Program(const SizeRun& run, int plain) {
    std::string text = std::string("DEVICE ") + run.device + "\nDIM X AS BYTE\n";
    for (int k = 0; k < plain; ++k) text += "X = " + std::to_string(k % 200 + 2) + "\n";
    text += "IF X = 1 THEN\n";
    for (int k = 2; k < run.chain; ++k) text += "ELSEIF X = " + std::to_string(k % 250) + " THEN\n";
    return text + "ENDIF\n";
}

CompileOutcome Compile(const SizeRun& run, int plain) {
    TempDir dir;
    return CompileText(dir, Program(run, plain));
}

bool RefusedAsTooBig(const CompileOutcome& out) {
    return !out.succeeded && out.exitStatus == 1 && !out.result.empty() && out.result[0] == "ERROR" && out.HasResultLine(kTooBig);
}

// The largest count of assignments that still compiles, by halving; -1 when minPlain does not.
int LargestFitting(const SizeRun& run) {
    if (!Compile(run, run.minPlain).succeeded) return -1;
    int fits = run.minPlain;
    int tooBig = run.maxPlain;
    for (int low = run.minPlain + 1; low < tooBig;) {
        const int mid = low + (tooBig - low) / 2;
        if (Compile(run, mid).succeeded) {
            fits = mid;
            low = mid + 1;
        } else {
            tooBig = mid;
        }
    }
    return fits;
}

class CodeSizeBoundary : public testing::TestWithParam<SizeRun> {};

INSTANTIATE_TEST_SUITE_P(Cores, CodeSizeBoundary,
                         testing::Values(SizeRun{"12F509", 30, 0, 600}, SizeRun{"16F57", 60, 0, 1100}, SizeRun{"16F648A", 100, 0, 2100},
                                         SizeRun{"16F877A", 300, 2400, 3150}, SizeRun{"18F1220", 60, 0, 1100}),
                         [](const auto& info) { return std::string("PIC") + info.param.device; });

TEST_P(CodeSizeBoundary, OneStatementPastTheEndAndBeyondIsRefusedByTheCompiler) {
    const SizeRun& run = GetParam();
    const int fits = LargestFitting(run);
    ASSERT_GE(fits, 0) << run.device << ": " << run.minPlain << " assignments do not fit";
    ASSERT_LT(fits, run.maxPlain) << run.device << ": " << run.maxPlain << " assignments still fit";
    // Past the end the jumps' lengths change with the page they reach, up to where the count of
    // words known before the assembler runs is too big by itself.
    std::vector<int> steps;
    for (int step = 1; step < 64; step *= 2) steps.push_back(fits + step);
    for (int plain = fits + 64; plain <= run.maxPlain; plain += 40) steps.push_back(plain);
    std::mutex lock;
    std::string failures;
    RunInParallel(steps.size(), [&](size_t k) {
        const auto out = Compile(run, steps[k]);
        if (RefusedAsTooBig(out)) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += std::string(run.device) + " with " + std::to_string(steps[k]) + " assignments (" + std::to_string(fits) +
                    " fit): exit " + std::to_string(out.exitStatus) + "\n" + out.ResultText() + "\n";
    });
    EXPECT_EQ(failures, "");
}

// LOOKUPL's pieces each need the lower half of a 512-word page on the 12-bit core: a list the part
// has no room for is refused by the compiler too.
TEST(CodeSizeBoundary, LookupPiecesPastTheEndAreRefusedByTheCompiler) {
    std::string list;
    for (int k = 0; k < 255; ++k) list += (k == 0 ? "" : k % 16 == 0 ? ", _\n" : ", ") + std::to_string(k * 3);
    for (const char* device : {"12F509", "16F505"}) {
        TempDir dir;
        const auto out = CompileText(dir, std::string("DEVICE ") + device + "\nDIM I AS BYTE\nDIM R AS WORD\nLOOKUPL I, [" + list + "], R\n");
        // The table pieces moved up to a page's lower half are what runs past the end: the LOOKUPL's
        // last line is named with the reason.
        const std::string named = "Error at Line [19]\tIn file [PROG.BAS]\t\t*** The program code does not fit in the PICmicro: the jump "
                                  "table of this line must stand in the lower half of a 512-word code page, and no room is left there. "
                                  "Reduce the program size, or switch to a larger device! ***";
        EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", named})) << device << ": exit " << out.exitStatus;
        EXPECT_EQ(out.exitStatus, 1) << device;
    }
}

} // namespace
