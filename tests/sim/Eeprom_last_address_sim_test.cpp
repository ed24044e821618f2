// The last two bytes of each part's data EEPROM, written as a WORD from a constant address and read
// back one by one, run in gpsim: they stay there and do not wrap onto address 0, which keeps its own
// value.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "SimHarness.h"

namespace eeprom_last_address_sim_test {

struct LastCase {
    const char* device;
    int last; // the part's EEPROM size less one
};

void PrintTo(const LastCase& k, std::ostream* os) { *os << k.device << " address " << k.last; }

class EepromLastAddress : public ::testing::TestWithParam<LastCase> {};

TEST_P(EepromLastAddress, KeepsItsByteApartFromAddressZero) {
    const LastCase& k = GetParam();
    const std::string last = std::to_string(k.last), before = std::to_string(k.last - 1);
    // The WORD's two bytes end on the last address, low byte first.
    const std::string program = "DEVICE " + std::string(k.device) + "\nDIM TOP AS BYTE, NEXT_TOP AS BYTE, LOW0 AS BYTE\nEWRITE 0, [$11]\n" +
                                "EWRITE " + before + ", [$A55A]\nTOP = EREAD " + last + "\nNEXT_TOP = EREAD " + before +
                                "\nLOW0 = EREAD 0\nEND\n";
    kxsim::SimOptions options;
    options.device = k.device;
    options.cycleLimit = 100'000;
    options.expect.push_back(kxsim::Expect("TOP", 1, 0xA5));
    options.expect.push_back(kxsim::Expect("NEXT_TOP", 1, 0x5A));
    options.expect.push_back(kxsim::Expect("LOW0", 1, 0x11));
    const auto run = kxsim::RunSimProgram(program, options, "EELAST.BAS");
    EXPECT_TRUE(run.Passed()) << run.Diagnosis();
}

INSTANTIATE_TEST_SUITE_P(Parts, EepromLastAddress,
                         ::testing::Values(LastCase{"16F84A", 63}, LastCase{"16F628A", 127}, LastCase{"16F877A", 255}, LastCase{"18F452", 255}));

} // namespace eeprom_last_address_sim_test
