// Every program of tests/sim/programs/ runs in gpsim and must do what its comments say.
#include <gtest/gtest.h>

#include <cctype>

#include "SimHarness.h"

namespace {

class SimProgram : public ::testing::TestWithParam<std::string> {};

TEST_P(SimProgram, DoesWhatItsCommentsSay) {
    const auto outcome = kxsim::RunSimFile(kxsim::SimProgramsDir() + GetParam());
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

std::string TestNameOf(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, SimProgram, ::testing::ValuesIn(kxsim::FindSimPrograms()), TestNameOf);

} // namespace
