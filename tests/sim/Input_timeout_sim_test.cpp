// The time-outs of the input statements are milliseconds on every core and at every crystal: with
// nothing on the line, each statement waits its time-out and then goes on at its label. The wait loops
// count passes of a known number of cycles, so a loop that takes one cycle more than its count assumes
// (a skipped two-word GOTO costs three cycles on the 16-bit core, not two) stretches every time-out by
// a sixth: HSERIN 500 waited 589 ms on a 4 MHz 18F452.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"

namespace input_timeout_sim_test {

struct TimeoutRow {
    const char* name;
    const char* device;
    int xtalMHz;
    const char* statement; // waits kTimeoutMs and jumps to GAVEUP
    const char* idle;      // the module that holds the input line at its idle level: pullup or pulldown
    const char* pin;       // gpsim's name of the input pin
};

constexpr int kTimeoutMs = 200;

const TimeoutRow kRows[] = {
    {"Hserin18At4", "18F452", 4, "HSERIN 200, GAVEUP, [B]", "pullup", "portc7"},
    {"Hserin18At20", "18F452", 20, "HSERIN 200, GAVEUP, [B]", "pullup", "portc7"},
    {"Hserin18At40", "18F452", 40, "HSERIN 200, GAVEUP, [B]", "pullup", "portc7"},
    {"Hrsin18At4", "18F452", 4, "B = HRSIN, {200, GAVEUP}", "pullup", "portc7"},
    {"Hserin2At8", "18F6520", 8, "HSERIN2 200, GAVEUP, [B]", "pullup", "portg2"},
    {"Hserin14At4", "16F877A", 4, "HSERIN 200, GAVEUP, [B]", "pullup", "portc7"},
    {"Hserin14At20", "16F877A", 20, "HSERIN 200, GAVEUP, [B]", "pullup", "portc7"},
    {"Hrsin14At4", "16F877A", 4, "B = HRSIN, {200, GAVEUP}", "pullup", "portc7"},
    {"Rsin18At4", "18F452", 4, "RSIN {GAVEUP}, B", "pulldown", "portb1"},
    {"Rsin18At20", "18F452", 20, "RSIN {GAVEUP}, B", "pulldown", "portb1"},
    {"Rsin14At4", "16F877A", 4, "RSIN {GAVEUP}, B", "pulldown", "portb1"},
    {"Rsin12At4", "16F505", 4, "RSIN {GAVEUP}, B", "pulldown", "portb1"},
    {"Serin18At4", "18F452", 4, "SERIN PORTB.1, 84, 200, GAVEUP, [B]", "pullup", "portb1"},
    {"Serin14At20", "16F877A", 20, "SERIN PORTB.1, 84, 200, GAVEUP, [B]", "pullup", "portb1"},
};

class InputTimeout : public ::testing::TestWithParam<TimeoutRow> {};

TEST_P(InputTimeout, WaitsItsMillisecondsThenTakesTheLabel) {
    const TimeoutRow& row = GetParam();
    const std::string program = std::string("DEVICE ") + row.device + "\nXTAL " + std::to_string(row.xtalMHz) +
                                "\nDECLARE HSERIAL_BAUD 9600\nDECLARE RSIN_TIMEOUT " + std::to_string(kTimeoutMs) +
                                "\nDIM B AS BYTE\nB = 7\n" + row.statement + "\nB = 1\nEND\nGAVEUP:\nB = 2\nEND\n";
    const double cyclesPerMs = row.xtalMHz * 250.0;
    const double expected = kTimeoutMs * cyclesPerMs;
    kxsim::SimOptions options;
    options.device = row.device;
    options.xtalMHz = row.xtalMHz;
    options.cycleLimit = static_cast<uint64_t>(expected * 1.5);
    options.end = "GAVEUP";
    // Within 3% of the time-out: a pass of the wait loop one cycle long or short is 15% or more.
    options.expectCycles = {static_cast<uint64_t>(expected * 0.97), static_cast<uint64_t>(expected * 1.03)};
    options.gpsimLines = {"module library libgpsim_modules", std::string("module load ") + row.idle + " IDLE", "node nIn",
                          std::string("attach nIn ") + row.pin + " IDLE.pin"};
    const auto outcome = kxsim::RunSimProgram(program, options, std::string(row.name) + ".BAS");
    EXPECT_TRUE(outcome.Passed()) << row.name << ": " << row.statement << " on the " << row.device << " at " << row.xtalMHz
                                  << " MHz, " << kTimeoutMs << " ms expected:\n"
                                  << outcome.Diagnosis();
}

INSTANTIATE_TEST_SUITE_P(EveryTimedInput, InputTimeout, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<TimeoutRow>& info) { return std::string(info.param.name); });

} // namespace input_timeout_sim_test
