// XTAL, the crystal's frequency in MHz, is a constant a program reads wherever a value stands: as an
// assignment's whole value or the first operand of its expression, in conditions, loop bounds and
// steps, and SELECT. Each program sets the crystal, reads it one way, and leaves the result in R,
// checked against the arithmetic on the crystal's value at R's width.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SimHarness.h"

namespace xtal_value_sim_test {

struct XtalCase {
    const char* statements; // leave their result in R (a BYTE) or RW (a WORD); I is a spare BYTE
    bool word;              // the result is in RW
    std::function<int64_t(int64_t)> expected;
};

const std::vector<XtalCase>& Cases() {
    static const std::vector<XtalCase> cases = {
        {"R = XTAL", false, [](int64_t x) { return x; }},
        {"R = XTAL + 1", false, [](int64_t x) { return x + 1; }},
        {"R = XTAL / 4", false, [](int64_t x) { return x / 4; }},
        {"R = -XTAL", false, [](int64_t x) { return (256 - x) & 0xFF; }},
        {"RW = XTAL * 1000", true, [](int64_t x) { return x * 1000; }},
        {"RW = XTAL << 9", true, [](int64_t x) { return (x << 9) & 0xFFFF; }},
        {"IF XTAL = 20 THEN R = 1", false, [](int64_t x) { return x == 20 ? 1 : 0; }},
        {"IF R < XTAL - 1 THEN R = 7", false, [](int64_t x) { return 0 < x - 1 ? 7 : 0; }},
        {"WHILE R < XTAL : INC R : WEND", false, [](int64_t x) { return x; }},
        {"REPEAT : INC R : UNTIL R = XTAL", false, [](int64_t x) { return x; }},
        {"FOR I = 1 TO XTAL : INC R : NEXT", false, [](int64_t x) { return x; }},
        {"FOR I = 0 TO 100 STEP XTAL : INC R : NEXT", false, [](int64_t x) { return 100 / x + 1; }},
        {"SELECT XTAL\nCASE 20\nR = 1\nCASE 8\nR = 2\nENDSELECT", false,
         [](int64_t x) { return x == 20 ? 1 : x == 8 ? 2 : 0; }},
        {"I = 8\nSELECT I\nCASE XTAL\nR = 3\nENDSELECT", false, [](int64_t x) { return x == 8 ? 3 : 0; }},
    };
    return cases;
}

struct XtalRun {
    const char* device;
    int xtal;
    size_t index;
};

void PrintTo(const XtalRun& t, std::ostream* os) {
    *os << t.device << " at " << t.xtal << " MHz: " << Cases()[t.index].statements;
}

class XtalValue : public ::testing::TestWithParam<XtalRun> {};

TEST_P(XtalValue, ReadsTheCrystalsFrequency) {
    const XtalRun& t = GetParam();
    const XtalCase& k = Cases()[t.index];
    const std::string program = "DEVICE " + std::string(t.device) + "\nXTAL = " + std::to_string(t.xtal) +
                                "\nDIM R AS BYTE, RW AS WORD, I AS BYTE\nR = 0\nRW = 0\n" + k.statements +
                                "\nFINISH: GOTO FINISH\n";
    kxsim::SimOptions options;
    options.device = t.device;
    options.xtalMHz = t.xtal;
    options.end = "FINISH";
    options.cycleLimit = 50'000;
    const int64_t value = k.expected(t.xtal);
    options.expect = {{{k.word ? "RW" : "R", k.word ? 2 : 1}, value, false, std::to_string(value)}};
    const auto outcome = kxsim::RunSimProgram(program, options, std::string(t.device) + "_xtal_value.bas");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

std::vector<XtalRun> Runs() {
    std::vector<XtalRun> runs;
    for (const char* device : {"12F509", "16F877A", "18F452"})
        for (const int xtal : {8, 20})
            for (size_t i = 0; i < Cases().size(); ++i) runs.push_back({device, xtal, i});
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Statements, XtalValue, ::testing::ValuesIn(Runs()));

} // namespace xtal_value_sim_test
