// A variable AT a fixed address keeps its bytes while the program's other variables are placed and
// used, run in gpsim: the AT variable stands where the others would flow on (the start of the bank
// after a filled one), each variable is written with a value of its own and every one is read back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "SimHarness.h"

namespace at_variables_sim_test {

struct AtCase {
    const char* device;
    const char* address; // the AT variable's address
    int pad;             // bytes declared before the others, so that they reach the address
};

void PrintTo(const AtCase& k, std::ostream* os) { *os << k.device << " AT " << k.address; }

class AtVariables : public ::testing::TestWithParam<AtCase> {};

TEST_P(AtVariables, KeepTheirBytesWhileTheOthersAreUsed) {
    const AtCase& k = GetParam();
    std::string program = "DEVICE " + std::string(k.device) + "\nDIM X AS WORD AT " + k.address + "\nDIM PAD[" + std::to_string(k.pad) +
                          "] AS BYTE\n";
    for (int n = 1; n <= 8; ++n) program += "DIM A" + std::to_string(n) + " AS BYTE\n";
    program += "DIM K AS WORD\nX = 4660\n";
    for (int n = 1; n <= 8; ++n) program += "A" + std::to_string(n) + " = " + std::to_string(n * 11) + "\n";
    program += "PAD[0] = 3\nK = A3 * A2 + PAD[0]\nEND\n";

    kxsim::SimOptions options;
    options.device = k.device;
    options.cycleLimit = 50'000;
    options.expect = {kxsim::Expect("X", 2, 4660), kxsim::Expect("K", 2, 33 * 22 + 3)};
    for (int n = 1; n <= 8; ++n) options.expect.push_back(kxsim::Expect("A" + std::to_string(n), 1, n * 11));
    const auto run = kxsim::RunSimProgram(program, options, "ATVAR.BAS");
    EXPECT_TRUE(run.Passed()) << run.Diagnosis();
}

INSTANTIATE_TEST_SUITE_P(Cores, AtVariables,
                         ::testing::Values(AtCase{"16F877A", "$A0", 90}, AtCase{"16F877A", "$A4", 90}, AtCase{"16F628A", "$A0", 70},
                                           AtCase{"18F452", "$100", 230}, AtCase{"16F877A", "$24", 1}, AtCase{"18F452", "4", 1}));

} // namespace at_variables_sim_test
