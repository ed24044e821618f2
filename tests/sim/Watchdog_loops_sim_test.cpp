// With DECLARE WATCHDOG ON the library clears the watchdog in every loop that can outlast its period,
// or a long statement ends in a reset and the program starts again. The period is made as short as
// the part allows (the prescaler given to Timer0 on the 12- and 14-bit cores, the postscaler at 1:1 on
// the PIC18: 18 ms nominal), so that every loop of the library that runs longer than that must clear
// it; each statement below runs for a tenth of a second or more, with its fuse on, in the simulator,
// which resets the part when the watchdog runs out.
#include <gtest/gtest.h>

#include <ostream>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "SimHarness.h"

namespace {

enum CoreSet : unsigned { k12 = 1, k14 = 2, k18 = 4, kAll = 7, kNot12 = 6 };

struct LongStatement {
    const char* name;
    const char* text; // may jump to TMO, which stands right after it
    unsigned cores;
    const char* declares = "";
};

constexpr LongStatement kLongStatements[] = {
    {"SoundNote", "SOUND PORTB.0, [100, 12]", kAll},
    {"SoundNoise", "SOUND PORTB.0, [200, 12]", kAll},
    {"Sound2", "SOUND2 PORTB.0, PORTB.1, [1000\\1500\\150]", kNot12},
    {"FreqoutOneTone", "FREQOUT PORTB.0, 150, 1000", kNot12},
    {"FreqoutTwoTones", "FREQOUT PORTB.0, 150, 1000, 1500", kNot12},
    {"Dtmfout", "DTMFOUT PORTB.0, 150, 50, [5]", kNot12},
    {"PulsinHigh", "PULSIN PORTB.0, 1, WV", kAll},
    {"PulsinLow", "PULSIN PORTB.0, 0, WV", kAll},
    {"PulsoutLong", "PULSOUT PORTB.0, 60000", kAll},
    {"RcinHigh", "RCIN PORTB.0, 1, WV", kAll},
    {"RcinLow", "RCIN PORTB.0, 0, WV", kAll},
    {"Counter", "COUNTER PORTB.0, 150, WV", kAll},
    {"Pwm", "PWM PORTB.0, 128, 200", kAll},
    {"RsinTimeout", "RSIN {TMO}, BV", kAll, "DECLARE RSIN_PIN PORTB.0\nDECLARE RSIN_TIMEOUT 150\n"},
    {"SerinTimeout", "SERIN PORTB.0, 84, 150, TMO, [BV]", kNot12},
    {"HserinTimeout", "HSERIN 150, TMO, [BV]", kNot12},
    {"Delayms", "DELAYMS 150", kAll},
    {"Delayus", "DELAYUS 60000", kAll},
};

struct WatchdogCase {
    const char* device;
    unsigned core;
    int xtal;
    LongStatement statement;
};

void PrintTo(const WatchdogCase& t, std::ostream* os) { *os << t.device << " at " << t.xtal << " MHz: " << t.statement.text; }

std::string WatchdogProgram(const WatchdogCase& t) {
    std::string text = "DEVICE " + std::string(t.device) + "\nXTAL " + std::to_string(t.xtal) + "\nDECLARE WATCHDOG ON\n" + t.statement.declares;
    // The shortest period: the watchdog without its prescaler (PSA set for Timer0), or postscaler 1:1.
    if (t.core == k18) text += "@ CONFIG WDTPS = 1\n";
    text += "DIM F AS BYTE, BV AS BYTE, WV AS WORD\nF = 0\n";
    if (t.core == k12) text += "OPTION_REG = $C0\n";
    if (t.core == k14) text += "OPTION_REG = $80\n";
    text += std::string(t.statement.text) + "\nTMO:\nF = 1\nFIN: GOTO FIN\n";
    return text;
}

class WatchdogLoops : public ::testing::TestWithParam<WatchdogCase> {};

TEST_P(WatchdogLoops, ALongStatementRunsToItsEndWithoutAReset) {
    const WatchdogCase& t = GetParam();
    kxsim::SimOptions options;
    options.device = t.device;
    options.xtalMHz = t.xtal;
    options.end = "FIN";
    options.cycleLimit = static_cast<uint64_t>(t.xtal) * 750'000; // three seconds
    options.expect = {kxsim::Expect("F", 1, 1)};
    const auto outcome = kxsim::RunSimProgram(WatchdogProgram(t), options, std::string(t.device) + "_wdt.bas");
    EXPECT_TRUE(outcome.Passed()) << WatchdogProgram(t) << outcome.Diagnosis();
    EXPECT_TRUE(outcome.reachedEnd) << WatchdogProgram(t) << outcome.Diagnosis();
}

std::vector<WatchdogCase> WatchdogCases() {
    const std::pair<const char*, unsigned> parts[] = {{"16F505", k12}, {"16F877A", k14}, {"18F452", k18}};
    std::vector<WatchdogCase> cases;
    // Two crystals: the fillers that time the tone and sound loops differ with the crystal.
    for (const int xtal : {4, 20})
        for (const auto& [device, core] : parts)
            for (const LongStatement& s : kLongStatements)
                if (s.cores & core) cases.push_back({device, core, xtal, s});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLongLoop, WatchdogLoops, ::testing::ValuesIn(WatchdogCases()),
                         [](const auto& info) {
                             return std::string(info.param.statement.name) + "_" + info.param.device + "_" + std::to_string(info.param.xtal) + "MHz";
                         });

} // namespace
