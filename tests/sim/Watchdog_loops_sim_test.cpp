// With DECLARE WATCHDOG ON the library clears the watchdog in every loop that can outlast its period,
// or a long statement ends in a reset and the program starts again. The period is made as short as
// the part allows (the prescaler given to Timer0 on the 12- and 14-bit cores, the postscaler at 1:1 on
// the PIC18: 18 ms nominal), so that every loop of the library that runs longer than that must clear
// it; each statement below runs longer than that (a tenth of a second or more at 4 MHz; CLS is done
// sooner at 20 MHz), with its fuse on, in the simulator, which resets the part when the watchdog runs
// out.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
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
    const char* after = "";     // text after the program's end (a font table)
    const char* stimulus = "";  // gpsim lines that drive its inputs, one a line
    bool within20 = false;      // done within one watchdog period at 20 MHz: only its 4 MHz row proves the clrwdt
};

// A graphic LCD on ports C and D (no display answers: the busy flag reads clear), with the font
// table PRINT reads.
constexpr const char* kGlcd = "DECLARE LCD_TYPE 1\nDECLARE LCD_DTPORT PORTD\nDECLARE LCD_ENPIN PORTC.0\nDECLARE LCD_RWPIN PORTC.1\n"
                              "DECLARE LCD_RSPIN PORTC.2\nDECLARE LCD_CS1PIN PORTC.3\nDECLARE LCD_CS2PIN PORTC.4\nDECLARE INTERNAL_FONT 1\n";
constexpr const char* kFont = "FONT:\nCDATA $7E, $11, $11, $11, $7E, $00\n";

// SEROUT's flow pin PORTB.1 held high (not ready, in a true mode) for 800,000 cycles.
constexpr const char* kFlowHeld = "stimulus asynchronous_stimulus\ninitial_state 1\nstart_cycle 0\n{ 800000, 0 }\nname fl\nend\nnode nF\nattach nF fl portb1";

// PORTB.0 held high for the whole run: RCIN's high level lasts past its count, and a true-mode SERIN
// sees an idle line and waits for its time-out.
constexpr const char* kInputHeldHigh = "stimulus asynchronous_stimulus\ninitial_state 1\nstart_cycle 0\n{ 30000000, 1 }\nname ih\nend\n"
                                       "node nH\nattach nH ih portb0";

// The mains' zero crossings on PORTB.0: a 60 Hz square wave (at 4 MHz; twice as fast at 20 MHz, which
// only makes the time-out come sooner).
constexpr const char* kZeroCrossing = "stimulus asynchronous_stimulus\ninitial_state 0\nstart_cycle 0\nperiod 16667\n{ 8333, 1 }\nname zc\nend\n"
                                      "node nZ\nattach nZ zc portb0";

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
    {"RcinHigh", "RCIN PORTB.0, 1, WV", kAll, "", "", kInputHeldHigh},
    {"RcinLow", "RCIN PORTB.0, 0, WV", kAll},
    {"Counter", "COUNTER PORTB.0, 150, WV", kAll},
    {"Pwm", "PWM PORTB.0, 128, 200", kAll},
    {"RsinTimeout", "RSIN {TMO}, BV", kAll, "DECLARE RSIN_PIN PORTB.0\nDECLARE RSIN_TIMEOUT 150\n"},
    {"SerinTimeout", "SERIN PORTB.0, 84, 150, TMO, [BV]", kNot12, "", "", kInputHeldHigh},
    {"HserinTimeout", "HSERIN 150, TMO, [BV]", kNot12},
    {"Delayms", "DELAYMS 150", kAll},
    {"Delayus", "DELAYUS 60000", kAll},
    // Slow serial output: each character takes 33 ms at 300 baud. SEROUT with a flow pin waits for
    // as long as the receiver holds it (here 800,000 cycles).
    {"RsoutSlow", "RSOUT \"ABCDEFGH\"", kAll, "DECLARE RSOUT_PIN PORTB.0\nDECLARE SERIAL_BAUD 300\n"},
    {"SeroutSlow", "SEROUT PORTB.0, 3313, [\"ABCDEFGH\"]", kNot12},
    {"SeroutFlowHeld", "SEROUT PORTB.0\\PORTB.1, 84, [\"A\"]", kNot12, "", "", kFlowHeld},
    // XIN searches for a frame at every zero crossing until its time-out; XOUT sends two frames of
    // 22 half cycles each.
    {"XinTimeout", "XIN PORTB.1, PORTB.0, 30, TMO, [WV]", kNot12, "", "", kZeroCrossing},
    {"Xout", "XOUT PORTB.1, PORTB.0, [1\\2]", kNot12, "", "", kZeroCrossing},
    // The graphic LCD: every byte of both controllers, and shapes of many dots.
    {"GlcdCls", "CLS", kNot12, kGlcd, kFont, "", true},
    {"GlcdLine", "LINE 1, 0, 0, 127, 63\nLINE 1, 127, 0, 0, 63", kNot12, kGlcd, kFont},
    {"GlcdBox", "BOX 1, 64, 32, 31", kNot12, kGlcd, kFont},
    {"GlcdCircle", "CIRCLE 1, 64, 32, 31", kNot12, kGlcd, kFont},
    {"GlcdPrint", "PRINT AT 0, 0, \"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\"", kNot12, kGlcd, kFont},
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
    text += std::string(t.statement.text) + "\nTMO:\nF = 1\nFIN: GOTO FIN\n" + t.statement.after;
    return text;
}

// The watchdog's nominal period without its prescaler (postscaler 1:1 on the PIC18).
constexpr uint64_t kWatchdogPeriodMs = 18;

class WatchdogLoops : public ::testing::TestWithParam<WatchdogCase> {};

TEST_P(WatchdogLoops, ALongStatementRunsToItsEndWithoutAReset) {
    const WatchdogCase& t = GetParam();
    kxsim::SimOptions options;
    options.device = t.device;
    options.xtalMHz = t.xtal;
    options.end = "FIN";
    options.cycleLimit = static_cast<uint64_t>(t.xtal) * 750'000; // three seconds
    options.expect = {kxsim::Expect("F", 1, 1)};
    std::istringstream stimulus(t.statement.stimulus);
    for (std::string line; std::getline(stimulus, line);) options.gpsimLines.push_back(line);
    const auto outcome = kxsim::RunSimProgram(WatchdogProgram(t), options, std::string(t.device) + "_wdt.bas");
    EXPECT_TRUE(outcome.Passed()) << WatchdogProgram(t) << outcome.Diagnosis();
    EXPECT_TRUE(outcome.reachedEnd) << WatchdogProgram(t) << outcome.Diagnosis();
    // A statement done within one watchdog period proves nothing of its loop's clrwdt.
    if (!(t.statement.within20 && t.xtal == 20)) {
        EXPECT_GT(outcome.cycles, kWatchdogPeriodMs * 250u * static_cast<uint64_t>(t.xtal)) << WatchdogProgram(t) << outcome.Diagnosis();
    }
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
