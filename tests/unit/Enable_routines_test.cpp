// #ENABLE brings a routine with everything it needs: for every word #ENABLE accepts, on each core
// family, a program that holds only the #ENABLE line and, where the core's library has the routine, an
// in-line call of it compiles and assembles. Nothing else in the program requests the routine, so its
// work bytes come from the request alone.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"
#include "library/Library_writers.h"
#include "symbols/LibraryRequests.h"

namespace {

using kxtest::CompileOutcome;
using kxtest::CompileText;
using kxtest::RunInParallel;
using kxtest::TempDir;

struct CoreFamily {
    std::string device;
    std::vector<libtext::BlockPlace> (*places)();
};

// The first label of the routine the flag gates on this core; empty when the core has no such block or
// the block is named by a description rather than a label.
std::string RoutineLabel(const CoreFamily& core, bool LibraryRequests::*flag) {
    for (const libtext::BlockPlace& place : core.places())
        if (place.gate == flag && place.label.find_first_of(" '") == std::string_view::npos) return std::string(place.label);
    return "";
}

std::string EnableProgram(const std::string& device, std::string_view word, const std::string& label) {
    std::string text = "DEVICE " + device + "\n#ENABLE " + std::string(word) + "\n";
    if (!label.empty()) text += "ASM\n\tcall " + label + "\nENDASM\n";
    return text + "END\n";
}

// The compilations that failed, one block each with the program's result file.
std::string FailedCompilations(const std::vector<std::string>& programs) {
    std::mutex lock;
    std::string failures;
    RunInParallel(programs.size(), [&](size_t k) {
        TempDir dir;
        const CompileOutcome outcome = CompileText(dir, programs[k]);
        if (outcome.succeeded) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += "--- program:\n" + programs[k] + "--- result:\n" + outcome.ResultText() + "\n";
    });
    return failures;
}

class EnableRoutines : public testing::TestWithParam<CoreFamily> {};

TEST_P(EnableRoutines, EveryWordCompilesAndAssemblesWithAnInlineCall) {
    const CoreFamily& core = GetParam();
    std::vector<std::string> programs;
    for (const EnableRoutineWord& word : EnableRoutineWords()) programs.push_back(EnableProgram(core.device, word.word, RoutineLabel(core, word.flag)));
    EXPECT_EQ(FailedCompilations(programs), "");
}

INSTANTIATE_TEST_SUITE_P(Cores, EnableRoutines,
                         testing::Values(CoreFamily{"12F509", RoutinePlaces12}, CoreFamily{"16F877A", RoutinePlaces14},
                                         CoreFamily{"18F452", RoutinePlaces16}),
                         [](const auto& info) { return "P" + info.param.device; });

// A graphic LCD program whose only LCD statements clear the screen or place the cursor.
TEST(EnableRoutines, GraphicLcdClsAndCursorAloneCompile) {
    std::vector<std::string> programs;
    for (const std::string device : {"16F877A", "18F452"})
        for (const std::string statements : {"CLS\n", "CURSOR 1, 1\n", "CLS\nCURSOR 2, 3\n"})
            programs.push_back("DEVICE " + device + "\nDECLARE LCD_TYPE 1\n" + statements + "END\n");
    EXPECT_EQ(FailedCompilations(programs), "");
}

} // namespace
