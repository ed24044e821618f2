// The watchdog runs from its fuse, whatever DECLARE WATCHDOG says: a CLRWDT the program writes must
// reach the part, and a fuse the program turns on (a CONFIG list, an @ __CONFIG or @ CONFIG line, an
// ASM block, or the erased fuses of a program that sets none) must make the library clear it in its
// long loops as DECLARE WATCHDOG ON does. The watchdog's period is made its shortest (18 ms nominal):
// a loop of CLRWDT statements that runs for several periods, and then a DELAYMS of several periods,
// must both end without a reset, which would start the program again and never reach its end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

namespace watchdog_fuse_sim_test {

struct FuseCase {
    const char* name;
    const char* device;
    const char* fuses;     // the program's lines that set the fuses (none: the erased fuses)
    const char* shortest;  // the line that gives the watchdog its shortest period
    bool libraryTold;      // the fuse lines name the watchdog on, so the library clears it too
};

void PrintTo(const FuseCase& t, std::ostream* os) { *os << t.name; }

constexpr const char* k12 = "OPTION_REG = $C8\n"; // the prescaler on the watchdog at 1:1
constexpr const char* k14 = "OPTION_REG = $88\n";
constexpr const char* k18 = "@ CONFIG WDTPS = 1\n";

const FuseCase kCases[] = {
    {"ConfigList877A", "16F877A", "CONFIG XT_OSC, WDT_ON, PWRTE_ON, LVP_OFF, CP_OFF\n", k14, true},
    {"ConfigListWdte628A", "16F628A", "CONFIG INTOSC_OSC_NOCLKOUT, WDTE_ON, LVP_OFF, MCLRE_ON\n", k14, true},
    {"ConfigList505", "16F505", "CONFIG WDT_ON, MCLRE_ON\n", k12, true},
    {"AtConfigLine877A", "16F877A", "@ __CONFIG _XT_OSC & _WDT_ON & _LVP_OFF\n", k14, true},
    {"AsmBlockLowerCase628A", "16F628A", "ASM\n __config _INTOSC_OSC_NOCLKOUT & _wdte_on & _LVP_OFF\nENDASM\n", k14, true},
    {"AtConfigLine505", "16F505", "@ __CONFIG _WDT_ON & _MCLRE_ON\n", k12, true},
    {"SettingLine452", "18F452", "@ CONFIG OSC = HS, WDT = ON, LVP = OFF\n", k18, true},
    {"ErasedFuses877A", "16F877A", "", k14, false},
    {"ErasedFuses505", "16F505", "", k12, false},
    {"ErasedFuses452", "18F452", "", k18, false},
};

std::string Program(const FuseCase& t) {
    std::string p = "DEVICE " + std::string(t.device) + "\nXTAL 4\n" + t.fuses + t.shortest;
    p += "DIM STEPNO AS WORD, F AS BYTE\nF = 0\nSTEPNO = 0\n";
    p += "AGAIN:\n  CLRWDT\n  INC STEPNO\n  IF STEPNO < 20000 THEN GOTO AGAIN\n";
    if (t.libraryTold) p += "DELAYMS 150\n";
    return p + "F = 1\nFIN: GOTO FIN\n";
}

class WatchdogFuse : public ::testing::TestWithParam<FuseCase> {};

TEST_P(WatchdogFuse, TheProgramRunsToItsEndWithoutAReset) {
    const FuseCase& t = GetParam();
    kxsim::SimOptions options;
    options.device = t.device;
    options.end = "FIN";
    options.cycleLimit = 3'000'000;
    options.expect = {kxsim::Expect("STEPNO", 2, 20000), kxsim::Expect("F", 1, 1)};
    const auto outcome = kxsim::RunSimProgram(Program(t), options, std::string(t.name) + ".bas");
    EXPECT_TRUE(outcome.Passed()) << Program(t) << outcome.Diagnosis();
    EXPECT_TRUE(outcome.reachedEnd) << Program(t) << outcome.Diagnosis();
    // The run outlasts many watchdog periods (18 ms = 18,000 cycles at 4 MHz), or it proves nothing.
    EXPECT_GT(outcome.cycles, 5u * 18'000u) << Program(t) << outcome.Diagnosis();
}

INSTANTIATE_TEST_SUITE_P(EveryFuseForm, WatchdogFuse, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

// Every spelling of the fuse sets the library's switch, or clears it (gpsim does not run the PIC18's
// watchdog from a __CONFIG line, so these are read from the library file): the switch shows as the
// library's WATCHDOG_REQ define.
TEST(WatchdogFuseSwitch, EveryFuseSpellingSetsTheLibrarysSwitch) {
    struct Spelling {
        const char* device;
        const char* lines;
        bool on;
    };
    const Spelling spellings[] = {
        {"18F452", "@ __CONFIG _CONFIG2H, _WDT_ON_2H & _WDTPS_1_2H\n", true},
        {"18F452", "@ __CONFIG _CONFIG2H, _WDT_OFF_2H\n", false},
        {"18F452", "ASM\n CONFIG WDT=ON\nENDASM\n", true},
        {"18F452", "@ CONFIG WDTPS = 1\n", false},
        {"16F877A", "CONFIG XT_OSC, _WDTE_ON\n", true},
        {"16F877A", "DECLARE WATCHDOG ON\n@ __CONFIG _XT_OSC & _WDT_OFF\n", false},
        {"16F877A", "@ __config _xt_osc & _wdt_on ; the watchdog runs\n", true},
        {"16F877A", "@ __CONFIG _XT_OSC & _WDT_ON\nDECLARE WATCHDOG OFF\n", false},
    };
    for (const Spelling& s : spellings) {
        kxtest::TempDir dir;
        const std::string program = "DEVICE " + std::string(s.device) + "\n" + s.lines + "DIM B AS BYTE\nDELAYMS 20\nEND\n";
        const auto out = kxtest::CompileText(dir, program);
        ASSERT_TRUE(out.succeeded) << program << out.ResultText();
        bool defined = false;
        for (const std::string& line : out.library) defined = defined || line.find("WATCHDOG_REQ") != std::string::npos;
        EXPECT_EQ(defined, s.on) << program;
    }
}

} // namespace watchdog_fuse_sim_test
