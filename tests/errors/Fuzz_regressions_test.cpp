// Every input kept in tests/fuzz/regressions/ (the fuzzer's findings and the reproducers of faults
// found by fuzzing) compiles again here, under the sanitizers of the test build, with the assembler:
// no memory fault, and an outcome that the result file and the HEX file both tell truly.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Fuzz_compile.h"
#include "TestSupport.h"

using namespace kxtest;

namespace {

std::vector<std::string> RegressionInputs() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(TestsDir() + "fuzz/regressions", ec))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FuzzRegression : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzRegression, CompilesWithATruthfulOutcome) {
    TempDir dir;
    const std::string input = ReadBytes(TestsDir() + "fuzz/regressions/" + GetParam());
    ASSERT_FALSE(input.empty()) << GetParam();
    const auto outcome = kxfuzz::CompileFuzzInput(dir.path(), input, BuildDir(), true);
    EXPECT_TRUE(outcome.broken.empty()) << ::testing::PrintToString(outcome.broken);
    ASSERT_FALSE(outcome.result.empty());
}

// An empty list would pass with no test run at all: the folder must be found and hold the inputs.
TEST(FuzzRegressions, FolderHoldsTheKeptInputs) { EXPECT_GE(RegressionInputs().size(), 8u); }

std::string TestNameOf(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (const char ch : info.param) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzRegression, ::testing::ValuesIn(RegressionInputs()), TestNameOf);
