// XOUT and XIN run in gpsim against a 60 Hz zero-crossing square wave: XOUT's data pin is logged and
// its bursts decoded into half cycles; XIN reads a frame that a stimulus plays on its data pin, and
// with a timeout it jumps to its label when no frame comes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SimHarness.h"

namespace {

constexpr double kHalfCycle = 1.0 / 120.0; // seconds, 60 Hz mains
constexpr double kXtalMHz = 4;
constexpr double kCyclesPerSecond = kXtalMHz * 1e6 / 4;

uint64_t Cycles(double seconds) { return static_cast<uint64_t>(std::llround(seconds * kCyclesPerSecond)); }

// The zero-crossing pin PORTB.0: a square wave whose every edge is a crossing.
std::vector<std::string> ZeroCrossing() {
    return {"stimulus asynchronous_stimulus", "initial_state 0", "start_cycle 0", "period " + std::to_string(Cycles(2 * kHalfCycle)),
            "{ " + std::to_string(Cycles(kHalfCycle)) + ", 1 }", "name zc", "end", "node nZ", "attach nZ zc portb0"};
}

// A frame as half cycles, true for a burst: the start code, then each bit lowest first as burst and
// silence for 1, silence and burst for 0.
std::vector<bool> FrameHalfCycles(int house, int key) {
    std::vector<bool> halves = {true, true, true, false};
    const auto bit = [&](int value, int n) {
        const bool one = (value >> n) & 1;
        halves.push_back(one);
        halves.push_back(!one);
    };
    for (int n = 0; n < 4; ++n) bit(house, n);
    for (int n = 0; n < 5; ++n) bit(key, n);
    return halves;
}

kxsim::SimOutcome RunXout(const std::string& device, const std::string& statements, std::vector<std::string> setup, uint64_t cycles) {
    kxsim::SimOptions options;
    options.device = device;
    options.xtalMHz = kXtalMHz;
    options.cycleLimit = cycles;
    options.gpsimLines = std::move(setup);
    options.logWrites = {"portb"};
    // The frames take longer than the watchdog, which the default fuses leave on; with WATCHDOG the
    // zero-crossing wait clears it.
    return kxsim::RunSimProgram("DEVICE " + device + "\nXTAL 4\nDECLARE WATCHDOG ON\n" + statements + "END\n", options, "X10.BAS");
}

class PowerLine : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Cores, PowerLine, testing::Values("16F877A", "18F452"), [](const auto& info) { return std::string("PIC") + info.param; });

// Sends with XOUT and checks that the data pin carries two frames of the house and key nibbles:
// each burst half cycle has three bursts of 1 ms, 2.78 ms apart.
void ExpectXoutFrames(const std::string& device, const std::string& statements, int house, int key) {
    const auto outcome = RunXout(device, statements, ZeroCrossing(), 2'000'000);
    ASSERT_TRUE(outcome.reachedEnd) << outcome.Diagnosis();
    std::vector<double> rises, falls;
    int level = 0;
    for (const auto& w : outcome.writes) {
        if (w.reg != "portb") continue;
        const int now = (w.value >> 1) & 1;
        const double t = static_cast<double>(w.cycle) / kCyclesPerSecond;
        if (now && !level) rises.push_back(t);
        if (!now && level) falls.push_back(t);
        level = now;
    }
    ASSERT_EQ(rises.size(), falls.size());
    ASSERT_FALSE(rises.empty()) << outcome.Diagnosis();
    for (size_t i = 0; i < rises.size(); ++i) EXPECT_NEAR(falls[i] - rises[i], 1e-3, 3e-5) << "burst " << i;
    // The half cycle of each burst, counted from the crossing before the first.
    const auto halfOf = [](double t) { return static_cast<long>(std::floor(t / kHalfCycle)); };
    const long first = halfOf(rises.front());
    std::vector<int> perHalf;
    for (const double t : rises) {
        const size_t k = static_cast<size_t>(halfOf(t) - first);
        if (perHalf.size() <= k) perHalf.resize(k + 1, 0);
        ++perHalf[k];
    }
    std::vector<bool> expected = FrameHalfCycles(house, key);
    const std::vector<bool> one = expected;
    expected.insert(expected.end(), one.begin(), one.end());
    while (!expected.empty() && !expected.back()) expected.pop_back();
    std::string seen;
    for (const int n : perHalf) seen += std::to_string(n);
    ASSERT_EQ(perHalf.size(), expected.size()) << seen;
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(perHalf[k], expected[k] ? 3 : 0) << "half cycle " << k;
}

TEST_P(PowerLine, XoutSendsItsFrameInBursts) { ExpectXoutFrames(GetParam(), "XOUT PORTB.1, PORTB.0, [5\\19]\n", 5, 19); }

// With XOUT_TRANSLATE numbers go out as the modules' nibbles: house 0 as 6, house 12 as 0; the key
// code's low nibble is translated (1 as 7, 10 as 12) and its function bit passes unchanged.
TEST_P(PowerLine, XoutTranslateSendsTheNibblesOfNumbers) {
    ExpectXoutFrames(GetParam(), "DECLARE XOUT_TRANSLATE ON\nXOUT PORTB.1, PORTB.0, [0\\17]\n", 6, 16 + 7);
    ExpectXoutFrames(GetParam(), "DECLARE XOUT_TRANSLATE ON\nXOUT PORTB.1, PORTB.0, [12\\10]\n", 0, 12);
}

// The data pin PORTB.1 low for 1.5 ms after each crossing of a burst half cycle, a frame of house
// 9, key 22 starting at the fourth crossing.
std::vector<std::string> FrameOnDataPin(int house, int key) {
    std::string points;
    const std::vector<bool> halves = FrameHalfCycles(house, key);
    for (size_t k = 0; k < halves.size(); ++k) {
        if (!halves[k]) continue;
        const double crossing = (4.0 + static_cast<double>(k)) * kHalfCycle;
        points += (points.empty() ? "" : ", ") + std::to_string(Cycles(crossing) + 20) + ", 0, " + std::to_string(Cycles(crossing + 1.5e-3)) + ", 1";
    }
    std::vector<std::string> lines = ZeroCrossing();
    lines.insert(lines.end(), {"stimulus asynchronous_stimulus", "initial_state 1", "start_cycle 0", "{ " + points + " }", "name dt", "end",
                               "node nD", "attach nD dt portb1"});
    return lines;
}

kxsim::SimOutcome RunXin(const char* device, const std::string& statements, std::vector<std::string> setup, const std::vector<kxsim::ValueExpectation>& expect) {
    kxsim::SimOptions options;
    options.device = device;
    options.xtalMHz = kXtalMHz;
    options.cycleLimit = 1'000'000;
    options.gpsimLines = std::move(setup);
    options.expect = expect;
    return kxsim::RunSimProgram(std::string("DEVICE ") + device + "\nXTAL 4\n" + statements + "END\n", options, "X10IN.BAS");
}

const char* const kXinProgram = "DIM HEARD AS WORD\nDIM FLAG AS BYTE\nFLAG = 0\nXIN PORTB.1, PORTB.0, {timeout}[HEARD]\nFLAG = 1\nMISSED:\n";

std::string XinProgram(const std::string& timeout) {
    std::string text = kXinProgram;
    text.replace(text.find("{timeout}"), 9, timeout);
    return text;
}

// The key code (with its function bit) in the low byte, the house code in the high byte.
TEST_P(PowerLine, XinReadsAFrame) {
    const auto plain = RunXin(GetParam(), XinProgram(""), FrameOnDataPin(9, 22), {{{"HEARD", 2}, 9 * 256 + 22, false, "house 9, key 22"}});
    EXPECT_TRUE(plain.Passed()) << plain.Diagnosis();
    const auto timed = RunXin(GetParam(), XinProgram("500, MISSED, "), FrameOnDataPin(3, 7),
                              {{{"HEARD", 2}, 3 * 256 + 7, false, "house 3, key 7"}, {{"FLAG", 1}, 1, false, "no jump"}});
    EXPECT_TRUE(timed.Passed()) << timed.Diagnosis();
}

// With XIN_TRANSLATE each received nibble comes back as its number: the house nibble 6 as 0 and
// 12 as 10, the key's low nibble 7 as 1 and 5 as 3, the key's function bit as it was.
TEST_P(PowerLine, XinTranslateGivesNumbers) {
    const std::string program = "DECLARE XIN_TRANSLATE ON\n" + XinProgram("");
    const auto first = RunXin(GetParam(), program, FrameOnDataPin(6, 16 + 7), {{{"HEARD", 2}, 0 * 256 + 16 + 1, false, "house 0, key 17"}});
    EXPECT_TRUE(first.Passed()) << first.Diagnosis();
    const auto second = RunXin(GetParam(), program, FrameOnDataPin(12, 5), {{{"HEARD", 2}, 10 * 256 + 3, false, "house 10, key 3"}});
    EXPECT_TRUE(second.Passed()) << second.Diagnosis();
}

// With nothing on the line the timeout runs out and the program goes on at the label.
TEST_P(PowerLine, XinTimeoutJumpsToItsLabel) {
    std::vector<std::string> setup = ZeroCrossing();
    setup.insert(setup.begin(), "module library libgpsim_modules");
    setup.insert(setup.end(), {"module load pullup PU", "node nD", "attach nD portb1 PU.pin"});
    const auto outcome = RunXin(GetParam(), XinProgram("20, MISSED, "), setup, {{{"FLAG", 1}, 0, false, "jumped to MISSED"}});
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

} // namespace
