// The program's end and the statements that leave a handler, run in gpsim: END keeps the variables
// and stays in its sleep loop, STOP in its awake loop; a polled interrupt handler returns with RESUME,
// an ON DEBUG handler with EXIT_DEBUG; PORTB_PULLUPS and ALL_DIGITAL reach their registers.
//
// Without a CONFIG line the simulated watchdog is on: a 14- or 16-bit part wakes from the Sleep of
// END every 2.3 million cycles and must find its way back to the Sleep, and a loop that does not
// clear the watchdog is reset after as long. A run to the cycle limit with no stop proves neither
// happened; a statement after the end loop that changes a variable proves the loop never fell out.
#include <gtest/gtest.h>

#include <string>

#include "SimHarness.h"

namespace {

struct EndRun {
    const char* device;
    bool watchdog; // DECLARE WATCHDOG ON: the end loop clears the watchdog
};

std::string EndRunName(const testing::TestParamInfo<EndRun>& info) {
    return std::string("PIC") + info.param.device + (info.param.watchdog ? "_Watchdog" : "");
}

// The 12-bit core wakes from Sleep by a reset, so its program turns the watchdog off to stay
// asleep; the others keep it on and are woken.
std::string Head(const EndRun& run) {
    std::string text = std::string("DEVICE ") + run.device + "\n";
    if (std::string(run.device) == "12F509") text += "CONFIG _WDT_OFF, _IntRC_OSC, _MCLRE_ON, _CP_OFF\n";
    if (run.watchdog) text += "DECLARE WATCHDOG ON\n";
    return text + "DIM KEPT AS BYTE\nDIM KEPTW AS WORD\nDIM AFTER AS BYTE\n"
                  "AFTER = 0\nKEPT = 42\nKEPTW = 1234\n";
}

std::vector<kxsim::ValueExpectation> Kept() {
    return {{{"KEPT", 1}, 42, false, "42"}, {{"KEPTW", 2}, 1234, false, "1234"}, {{"AFTER", 1}, 0, false, "0 (nothing after the end runs)"}};
}

class ProgramEnd : public testing::TestWithParam<EndRun> {};

INSTANTIATE_TEST_SUITE_P(Cores, ProgramEnd,
                         testing::Values(EndRun{"12F509", false}, EndRun{"12F509", true}, EndRun{"16F877A", false},
                                         EndRun{"16F877A", true}, EndRun{"18F452", false}, EndRun{"18F452", true}),
                         EndRunName);

TEST_P(ProgramEnd, EndSleepsWithTheVariablesKept) {
    const std::string text = Head(GetParam()) + "END\nAFTER = 1\n";
    kxsim::SimOptions options;
    options.device = GetParam().device;
    options.end = "sleep";
    options.expect = Kept();
    const auto outcome = kxsim::RunSimProgram(text, options, "ENDS.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

TEST_P(ProgramEnd, EndStaysInItsLoopThroughWatchdogWakeUps) {
    const std::string text = Head(GetParam()) + "END\nAFTER = 1\n";
    kxsim::SimOptions options;
    options.device = GetParam().device;
    options.end = "none";
    options.cycleLimit = 5'000'000;
    options.expect = Kept();
    const auto outcome = kxsim::RunSimProgram(text, options, "ENDLOOP.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// STOP stays awake; with WATCHDOG on it clears the watchdog, which would otherwise reset the part.
TEST_P(ProgramEnd, StopLoopsAwake) {
    if (!GetParam().watchdog) GTEST_SKIP() << "an awake loop needs the watchdog cleared: the WATCHDOG ON run covers STOP";
    const std::string text = Head(GetParam()) + "STOP\nAFTER = 1\n";
    kxsim::SimOptions options;
    options.device = GetParam().device;
    options.end = "none";
    options.cycleLimit = 5'000'000;
    options.expect = Kept();
    const auto outcome = kxsim::RunSimProgram(text, options, "STOPS.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// The poll before each statement enters the handler when GIE is clear, as an interrupt leaves it
// on the chip; the handler counts and RESUME returns to the statement after the poll. gpsim neither
// clears GIE when it takes an interrupt nor sets it at Retfie, so the program clears it itself and
// the statement the handler returns to sets it again: one entry per round proves that the return
// lands there. The handler is compiled with the poll disabled, as it runs with interrupts off.
class PolledInterrupt : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Cores, PolledInterrupt, testing::Values("16F877A", "18F452"),
                         [](const auto& info) { return std::string("PIC") + info.param; });

TEST_P(PolledInterrupt, TheHandlerReturnsWithResume) {
    const std::string device = GetParam();
    const std::string text = "DEVICE " + device + "\n" +
                             "DIM TICKS AS BYTE\nDIM ROUNDS AS BYTE\nDIM AFTERTICK AS BYTE\n"
                             "TICKS = 0\nROUNDS = 0\nAFTERTICK = 0\n"
                             "ON INTERRUPT GOTO TICK\n"
                             "WHILE ROUNDS < 3\n"
                             "  INTCON.7 = 0\n"
                             "  INTCON.7 = 1\n"
                             "  AFTERTICK = AFTERTICK + 1\n"
                             "  ROUNDS = ROUNDS + 1\n"
                             "WEND\n"
                             "END\n"
                             "DISABLE\n"
                             "TICK:\n"
                             "  TICKS = TICKS + 1\n"
                             "RESUME\n"
                             "ENABLE\n";
    kxsim::SimOptions options;
    options.device = device;
    options.expect = {{{"TICKS", 1}, 3, false, "3"},
                      {{"AFTERTICK", 1}, 3, false, "3 (back to the statement after the poll)"},
                      {{"ROUNDS", 1}, 3, false, "3"}};
    const auto outcome = kxsim::RunSimProgram(text, options, "RESUME.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// The hook runs before each statement while ON DEBUG is enabled; the handler counts the visits and
// goes back to the statement after the hook.
TEST(DebugHandler, LeavesWithExitDebug) {
    const std::string text = "DEVICE 16F877A\n"
                             "DIM HOOKS AS BYTE\nDIM STEPS AS BYTE\n"
                             "HOOKS = 0\n"
                             "ON DEBUG GOTO WATCH\n"
                             "STEPS = 1\n"
                             "STEPS = STEPS + 1\n"
                             "STEPS = STEPS + 1\n"
                             "DISABLE DEBUG\n"
                             "END\n"
                             "WATCH:\n"
                             "  HOOKS = HOOKS + 1\n"
                             "EXIT_DEBUG\n";
    kxsim::SimOptions options;
    options.device = "16F877A";
    options.expect = {{{"HOOKS", 1}, 3, false, "3 (one visit per statement)"}, {{"STEPS", 1}, 3, false, "3"}};
    const auto outcome = kxsim::RunSimProgram(text, options, "EXITDBG.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

struct RegisterRun {
    const char* device;
    const char* statements;
    const char* reg;
    int64_t value;
};

class SwitchRegisters : public testing::TestWithParam<RegisterRun> {};

// The reset values: OPTION_REG $FF and INTCON2 $F5 (pull-ups off), ADCON1 and CMCON 0 (analogue).
INSTANTIATE_TEST_SUITE_P(
    Statements, SwitchRegisters,
    testing::Values(RegisterRun{"16F877A", "PORTB_PULLUPS ON", "OPTION_REG", 0x7F},
                    RegisterRun{"16F877A", "PORTB_PULLUPS = ON\nPORTB_PULLUPS OFF", "OPTION_REG", 0xFF},
                    RegisterRun{"18F452", "PORTB_PULLUPS TRUE", "INTCON2", 0x75},
                    RegisterRun{"18F452", "PORTB_PULLUPS 1\nPORTB_PULLUPS = FALSE", "INTCON2", 0xF5},
                    RegisterRun{"16F877A", "ALL_DIGITAL ON", "ADCON1", 7},
                    RegisterRun{"16F877A", "ALL_DIGITAL = TRUE\nALL_DIGITAL OFF", "ADCON1", 0},
                    RegisterRun{"18F452", "ALL_DIGITAL = 1", "ADCON1", 7},
                    RegisterRun{"16F628A", "ALL_DIGITAL ON", "CMCON", 7},
                    RegisterRun{"16F88", "ALL_DIGITAL ON", "ANSEL", 0},
                    RegisterRun{"16F88", "ALL_DIGITAL ON", "ADCON1", 7},
                    // ANSELH holds the analogue bits of port B.
                    RegisterRun{"16F887", "ALL_DIGITAL ON", "ANSELH", 0},
                    RegisterRun{"16F887", "ALL_DIGITAL ON", "ANSEL", 0},
                    // PCFG 1111 is all digital where the clock bits moved to ADCON2.
                    RegisterRun{"18F4520", "ALL_DIGITAL ON", "ADCON1", 15}),
    [](const auto& info) { return std::string("PIC") + info.param.device + "_" + info.param.reg + "_" + std::to_string(info.index); });

TEST_P(SwitchRegisters, ReachTheirRegister) {
    const RegisterRun run = GetParam();
    const std::string text = std::string("DEVICE ") + run.device + "\nDIM SPARE AS BYTE\nSPARE = 1\n" + run.statements + "\nEND\n";
    kxsim::SimOptions options;
    options.device = run.device;
    options.expect = {{{run.reg, 1}, run.value, true, std::to_string(run.value)}};
    const auto outcome = kxsim::RunSimProgram(text, options, "SWITCH.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

} // namespace
