// ADIN selects the channel it is given on each converter family, run in gpsim: a voltage of its own
// on each of several analog pins (each channel's reading differs from every other's, so a wrong
// channel select shows as a wrong value), read through the channel as a constant and from a
// variable. The families differ in where ADCON0 keeps CHS: bits 5..3 on the 16F877A and 18F452,
// 5..2 on the 16F886 and 18F4520, and on the 16F690 ADCON0 also holds ADFM (which ADIN sets for a
// 10-bit result) and VCFG (which it leaves at the program's VDD reference). The expected reading is
// round(1023 x V / 5) with V = N x 5 / 1023, away from the half-step edges.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "SimHarness.h"

namespace adin_channel_sim_test {

struct AnalogPin {
    int channel;
    const char* pin; // gpsim's name of the channel's pin
};

struct AdinCase {
    const char* device;
    const char* setup; // the program's own lines: analog pins, justification, oscillator
    std::vector<AnalogPin> pins;
};

void PrintTo(const AdinCase& k, std::ostream* os) { *os << k.device; }

uint32_t Reading(int channel) { return static_cast<uint32_t>(100 + 60 * channel); }

class AdinChannel : public ::testing::TestWithParam<AdinCase> {};

TEST_P(AdinChannel, ReadsThePinOfEachChannel) {
    const AdinCase& k = GetParam();
    std::string program = "DEVICE " + std::string(k.device) + "\nXTAL 4\nDECLARE ADIN_RES 10\nDECLARE ADIN_TAD 8_FOSC\nDIM CH AS BYTE\n";
    for (const AnalogPin& p : k.pins) program += "DIM R" + std::to_string(p.channel) + " AS WORD, V" + std::to_string(p.channel) + " AS WORD\n";
    program += k.setup;
    for (const AnalogPin& p : k.pins) {
        const std::string n = std::to_string(p.channel);
        program += "R" + n + " = ADIN " + n + "\nCH = " + n + "\nADIN CH, V" + n + "\n";
    }
    program += "END\n";

    kxsim::SimOptions options;
    options.device = k.device;
    options.cycleLimit = 200'000;
    options.gpsimLines = {"module library libgpsim_modules"};
    for (const AnalogPin& p : k.pins) {
        const std::string n = std::to_string(p.channel);
        const double volts = Reading(p.channel) * 5.0 / 1023.0;
        options.gpsimLines.push_back("module load pullup S" + n);
        options.gpsimLines.push_back("S" + n + ".resistance = 100");
        options.gpsimLines.push_back("S" + n + ".voltage = " + std::to_string(volts));
        options.gpsimLines.push_back("node nA" + n);
        options.gpsimLines.push_back("attach nA" + n + " " + p.pin + " S" + n + ".pin");
        options.expect.push_back(kxsim::Expect("R" + n, 2, Reading(p.channel)));
        options.expect.push_back(kxsim::Expect("V" + n, 2, Reading(p.channel)));
    }
    const auto run = kxsim::RunSimProgram(program, options, "ADCH.BAS");
    EXPECT_TRUE(run.Passed()) << run.Diagnosis();
}

INSTANTIATE_TEST_SUITE_P(
    Core14, AdinChannel,
    ::testing::Values(AdinCase{"16F877A", "CONFIG XT_OSC, WDT_OFF, LVP_OFF\nADCON1 = %10000000\n", {{0, "porta0"}, {1, "porta1"}, {2, "porta2"}, {3, "porta3"}, {4, "porta5"}, {5, "porte0"}}},
                      AdinCase{"16F886",
                               "CONFIG XT_OSC, WDT_OFF, PWRTE_ON, MCLRE_ON, LVP_OFF, CP_OFF\nANSEL = $FF : ANSELH = $3F : ADCON1 = %10000000\n",
                               {{0, "porta0"}, {1, "porta1"}, {2, "porta2"}, {3, "porta3"}, {9, "portb3"}, {12, "portb0"}}},
                      AdinCase{"16F690",
                               "CONFIG INTRC_OSC_NOCLKOUT, WDT_OFF, PWRTE_ON, MCLRE_ON, CP_OFF\nANSEL = $FF : ANSELH = $0F\n",
                               {{0, "porta0"}, {1, "porta1"}, {2, "porta2"}, {3, "porta4"}, {5, "portc1"}, {8, "portc6"}, {11, "portb5"}}}));

INSTANTIATE_TEST_SUITE_P(
    Core18, AdinChannel,
    ::testing::Values(AdinCase{"18F452", "ADCON1 = %10000000\n", {{0, "porta0"}, {1, "porta1"}, {2, "porta2"}, {3, "porta3"}, {4, "porta5"}, {5, "porte0"}}},
                      AdinCase{"18F4520",
                               "ADCON1 = 0 : ADCON2 = %10000000\n",
                               {{0, "porta0"}, {1, "porta1"}, {2, "porta2"}, {3, "porta3"}, {4, "porta5"}, {9, "portb3"}, {12, "portb0"}}}));

} // namespace adin_channel_sim_test
