// The example program of the README, examples/BLINK.BAS, compiles and blinks its LED in gpsim: RB0 is
// high during the first half second and low during the second, at 4 MHz (a million cycles a second).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SimHarness.h"
#include "TestSupport.h"

namespace {

std::string ExampleText() {
    std::ifstream in(kxtest::TestsDir() + "../examples/BLINK.BAS");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

kxsim::SimOutcome RunFor(uint64_t cycles, int level) {
    kxsim::SimOptions options;
    options.device = "16F84";
    options.end = "none";
    options.cycleLimit = cycles;
    options.expectPins = {{"portb0", "PORTB.0", level}};
    return kxsim::RunSimProgram(ExampleText(), options, "BLINK.BAS");
}

TEST(BlinkExample, TheLedIsOnForHalfASecondThenOff) {
    ASSERT_FALSE(ExampleText().empty());
    for (const auto& [cycles, level] : {std::pair{250'000u, 1}, {750'000u, 0}, {1'250'000u, 1}}) {
        const auto outcome = RunFor(cycles, level);
        EXPECT_TRUE(outcome.Passed()) << "after " << cycles << " cycles: " << outcome.Diagnosis();
    }
}

} // namespace
