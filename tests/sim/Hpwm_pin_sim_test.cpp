// HPWM without DECLARE CCPn_PIN makes the part's own CCP output an output pin and leaves every other
// pin's direction as it was, run in gpsim on parts whose CCP1 lies on different pins (RC2, RB3, RB0,
// RC5), where a configuration fuse moves it (CCPMX, CCP2MX), and through CCP2 where the part has one. Each TRIS register is read before and after the
// statement: the two differ in the CCP pin's bit alone. A channel in a variable drives only the module
// it names.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "SimHarness.h"

namespace hpwm_pin_sim_test {

struct HpwmCase {
    const char* device;
    const char* config; // the program's CONFIG line, or empty
    int channel;
    std::vector<std::string> ports; // the letters of the part's ports
    char ccpPort;
    int ccpBit;
};

void PrintTo(const HpwmCase& k, std::ostream* os) { *os << k.device << " channel " << k.channel; }

class HpwmPin : public ::testing::TestWithParam<HpwmCase> {};

TEST_P(HpwmPin, DrivesTheCcpOutputAndNoOtherPin) {
    const HpwmCase& k = GetParam();
    std::string program = "DEVICE " + std::string(k.device) + "\nXTAL 4\n" + k.config + "\n";
    for (const std::string& p : k.ports) program += "DIM OLD" + p + " AS BYTE, CHG" + p + " AS BYTE\n";
    for (const std::string& p : k.ports) program += "OLD" + p + " = TRIS" + p + "\n";
    program += "HPWM " + std::to_string(k.channel) + ", 128, 5000\n";
    for (const std::string& p : k.ports) program += "CHG" + p + " = TRIS" + p + " ^ OLD" + p + "\n";
    program += "END\n";

    kxsim::SimOptions options;
    options.device = k.device;
    options.cycleLimit = 100'000;
    for (const std::string& p : k.ports) options.expect.push_back(kxsim::Expect("CHG" + p, 1, p[0] == k.ccpPort ? 1 << k.ccpBit : 0));
    const auto run = kxsim::RunSimProgram(program, options, "HPIN.BAS");
    EXPECT_TRUE(run.Passed()) << run.Diagnosis();
}

INSTANTIATE_TEST_SUITE_P(
    Core14, HpwmPin,
    ::testing::Values(HpwmCase{"16F877A", "CONFIG XT_OSC, WDT_OFF, LVP_OFF", 1, {"A", "B", "C", "D", "E"}, 'C', 2},
                      HpwmCase{"16F877A", "CONFIG XT_OSC, WDT_OFF, LVP_OFF", 2, {"A", "B", "C", "D", "E"}, 'C', 1},
                      HpwmCase{"16F886", "CONFIG XT_OSC, WDT_OFF, LVP_OFF", 1, {"A", "B", "C"}, 'C', 2},
                      HpwmCase{"16F628A", "CONFIG XT_OSC, WDT_OFF, LVP_OFF", 1, {"A", "B"}, 'B', 3},
                      HpwmCase{"16F88", "CONFIG XT_OSC, WDT_OFF, LVP_OFF", 1, {"A", "B"}, 'B', 0},
                      // CCPMX cleared moves CCP1 to RB3: the pin follows the program's fuse.
                      HpwmCase{"16F88", "CONFIG XT_OSC, WDT_OFF, LVP_OFF, CCPMX_RB3", 1, {"A", "B"}, 'B', 3},
                      HpwmCase{"16F819", "CONFIG XT_OSC, WDT_OFF, LVP_OFF, CCPMX_RB3", 1, {"A", "B"}, 'B', 3},
                      HpwmCase{"16F819", "CONFIG XT_OSC, WDT_OFF, LVP_OFF", 1, {"A", "B"}, 'B', 2},
                      HpwmCase{"16F690", "CONFIG INTRC_OSC_NOCLKOUT, WDT_OFF", 1, {"A", "B", "C"}, 'C', 5}));

INSTANTIATE_TEST_SUITE_P(Core18, HpwmPin,
                         ::testing::Values(HpwmCase{"18F452", "", 1, {"A", "B", "C", "D", "E"}, 'C', 2},
                                           HpwmCase{"18F452", "", 2, {"A", "B", "C", "D", "E"}, 'C', 1},
                                           HpwmCase{"18F4520", "", 1, {"A", "B", "C", "D", "E"}, 'C', 2},
                                           // CCP2MX cleared in the program's assembler lines moves CCP2 to RB3.
                                           HpwmCase{"18F452", "@ __CONFIG _CONFIG3H, _CCP2MX_OFF_3H", 2, {"A", "B", "C", "D", "E"}, 'B', 3},
                                           HpwmCase{"18F4520", "@ CONFIG CCP2MX = PORTBE", 2, {"A", "B", "C", "D", "E"}, 'B', 3}));

// A channel held in a variable drives the module it names and no other: a value naming no module of
// the part returns before Timer2 or any CCP register is touched. CCP1 runs at duty 64 and CCP2 (where
// the part has one) at duty 128, both at 1000 Hz (PR2 249, 250 counts at 1:4); then HPWM CH, 192,
// 2000 (PR2 124, 125 counts): the module it names gets 192 x 125 / 64 = 375, CCPRxL 93, and PR2 124;
// every other value leaves CCPR1L 62, CCPR2L 125 and PR2 249.
struct ChannelCase {
    const char* device;
    int channel;
    int ccpr1l, ccpr2l, pr2; // ccpr2l < 0: the part has one CCP module
};

void PrintTo(const ChannelCase& k, std::ostream* os) { *os << k.device << " CH = " << k.channel; }

class HpwmChannel : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(HpwmChannel, DrivesOnlyTheModuleItNames) {
    const ChannelCase& k = GetParam();
    const bool two = k.ccpr2l >= 0;
    std::string program = "DEVICE " + std::string(k.device) + "\nXTAL 4\nDIM CH AS BYTE, R1 AS BYTE, R2 AS BYTE, P2 AS BYTE\n";
    program += "HPWM 1, 64, 1000\n";
    if (two) program += "HPWM 2, 128, 1000\n";
    program += "CH = " + std::to_string(k.channel) + "\nHPWM CH, 192, 2000\nR1 = CCPR1L\nP2 = PR2\n";
    if (two) program += "R2 = CCPR2L\n";
    program += "END\n";

    kxsim::SimOptions options;
    options.device = k.device;
    options.cycleLimit = 200'000;
    options.expect.push_back(kxsim::Expect("R1", 1, k.ccpr1l));
    options.expect.push_back(kxsim::Expect("P2", 1, k.pr2));
    if (two) options.expect.push_back(kxsim::Expect("R2", 1, k.ccpr2l));
    const auto run = kxsim::RunSimProgram(program, options, "HPCH.BAS");
    EXPECT_TRUE(run.Passed()) << run.Diagnosis();
}

INSTANTIATE_TEST_SUITE_P(OneModule, HpwmChannel,
                         ::testing::Values(ChannelCase{"16F628A", 1, 93, -1, 124}, ChannelCase{"16F628A", 0, 62, -1, 249},
                                           ChannelCase{"16F628A", 2, 62, -1, 249}, ChannelCase{"16F628A", 255, 62, -1, 249}));

INSTANTIATE_TEST_SUITE_P(TwoModules, HpwmChannel,
                         ::testing::Values(ChannelCase{"16F877A", 1, 93, 125, 124}, ChannelCase{"16F877A", 2, 62, 93, 124},
                                           ChannelCase{"16F877A", 0, 62, 125, 249}, ChannelCase{"16F877A", 3, 62, 125, 249},
                                           ChannelCase{"16F877A", 255, 62, 125, 249}, ChannelCase{"18F4520", 1, 93, 125, 124},
                                           ChannelCase{"18F4520", 2, 62, 93, 124}, ChannelCase{"18F4520", 0, 62, 125, 249},
                                           ChannelCase{"18F4520", 3, 62, 125, 249}, ChannelCase{"18F4520", 255, 62, 125, 249}));

} // namespace hpwm_pin_sim_test
