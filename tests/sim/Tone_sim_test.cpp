// FREQOUT and DTMFOUT run in gpsim with every write of the port logged: the pin's pulse stream is
// turned back into a spectrum, whose strongest line must lie at the frequency asked for, and the
// stream must last the length asked for, at crystals the routine has no special case for too.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "SimHarness.h"

namespace {

struct PinStream {
    std::vector<double> seconds; // when each sample was written
    std::vector<double> levels;  // the pin after it, 0 or 1
};

PinStream PinOf(const kxsim::SimOutcome& outcome, const std::string& reg, int bit, double xtalMHz) {
    PinStream s;
    for (const auto& w : outcome.writes) {
        if (w.reg != reg) continue;
        s.seconds.push_back(static_cast<double>(w.cycle) * 4.0 / (xtalMHz * 1e6));
        s.levels.push_back((w.value >> bit) & 1);
    }
    return s;
}

// gpsim 0.31 runs TBLRD in one cycle where the part takes two. The 16-bit sample loop reads the
// sine table twice, so in the simulator it runs 98 of its 100 cycles: every frequency comes out
// 100/98 higher and every length 98/100 shorter there, and the checks expect that.
double SimulatorSpeedUp(const std::string& device) { return device.starts_with("18") ? 100.0 / 98.0 : 1.0; }

// The size of the stream's component at f.
double Magnitude(const PinStream& s, double f) {
    double mean = 0;
    for (const double v : s.levels) mean += v;
    mean /= static_cast<double>(s.levels.size());
    std::complex<double> sum;
    for (size_t i = 0; i < s.levels.size(); ++i) sum += (s.levels[i] - mean) * std::polar(1.0, -2 * std::numbers::pi * f * s.seconds[i]);
    return std::abs(sum);
}

// The frequency of the strongest component between lo and hi, in 1 Hz steps.
double StrongestBetween(const PinStream& s, double lo, double hi) {
    double best = lo, bestMagnitude = -1;
    for (double f = lo; f <= hi; f += 1) {
        const double m = Magnitude(s, f);
        if (m > bestMagnitude) bestMagnitude = m, best = f;
    }
    return best;
}

struct ToneRun {
    const char* device;
    double xtalMHz;
    int frequency;
};

class Freqout : public testing::TestWithParam<ToneRun> {};

INSTANTIATE_TEST_SUITE_P(Crystals, Freqout,
                         testing::Values(ToneRun{"16F877A", 4, 1000}, ToneRun{"16F877A", 8, 440}, ToneRun{"16F877A", 20, 2500},
                                         ToneRun{"18F452", 4, 1000}, ToneRun{"18F452", 12, 1633}, ToneRun{"18F452", 20, 697}),
                         [](const auto& info) {
                             return std::string("PIC") + info.param.device + "_" + std::to_string(static_cast<int>(info.param.xtalMHz)) + "MHz";
                         });

kxsim::SimOutcome RunTones(const ToneRun& r, const std::string& statements) {
    const std::string text = std::string("DEVICE ") + r.device + "\nXTAL " + std::to_string(static_cast<int>(r.xtalMHz)) + "\n" + statements + "END\n";
    kxsim::SimOptions options;
    options.device = r.device;
    options.xtalMHz = r.xtalMHz;
    options.cycleLimit = 5'000'000;
    options.logWrites = {"portb"};
    return kxsim::RunSimProgram(text, options, "TONE.BAS");
}

TEST_P(Freqout, OneToneAtItsFrequencyForItsLength) {
    const ToneRun r = GetParam();
    const auto outcome = RunTones(r, "FREQOUT PORTB.1, 100, " + std::to_string(r.frequency) + "\n");
    ASSERT_TRUE(outcome.reachedEnd) << outcome.Diagnosis();
    const PinStream s = PinOf(outcome, "portb", 1, r.xtalMHz);
    ASSERT_GT(s.levels.size(), 100u) << outcome.Diagnosis();
    const double speedUp = SimulatorSpeedUp(r.device);
    const double length = s.seconds.back() - s.seconds.front();
    EXPECT_NEAR(length, 0.100 / speedUp, 0.001) << "the tone lasts " << length << " s";
    const double expected = r.frequency * speedUp;
    const double found = StrongestBetween(s, expected * 0.7, expected * 1.3);
    EXPECT_NEAR(found, expected, expected * 0.005) << "strongest line at " << found << " Hz";
}

TEST_P(Freqout, TwoTonesBothPresent) {
    const ToneRun r = GetParam();
    const int second = r.frequency * 3 / 2;
    const auto outcome = RunTones(r, "DIM F AS WORD\nF = " + std::to_string(second) + "\nFREQOUT PORTB.1, 100, " + std::to_string(r.frequency) + ", F\n");
    ASSERT_TRUE(outcome.reachedEnd) << outcome.Diagnosis();
    const PinStream s = PinOf(outcome, "portb", 1, r.xtalMHz);
    ASSERT_GT(s.levels.size(), 100u) << outcome.Diagnosis();
    const double first = r.frequency * SimulatorSpeedUp(r.device), other = second * SimulatorSpeedUp(r.device);
    EXPECT_NEAR(StrongestBetween(s, first * 0.8, first * 1.2), first, first * 0.005);
    EXPECT_NEAR(StrongestBetween(s, other * 0.9, other * 1.1), other, other * 0.005);
    // Between the two lines the stream is quiet.
    EXPECT_LT(Magnitude(s, first * 1.25), Magnitude(s, first) / 4);
}

// A length of 0 plays nothing at all.
TEST_P(Freqout, LengthZeroPlaysNothing) {
    const ToneRun r = GetParam();
    const auto outcome = RunTones(r, "DIM L AS WORD\nL = 0\nFREQOUT PORTB.1, L, 1000\nFREQOUT PORTB.1, 0, 500, 700\n");
    ASSERT_TRUE(outcome.reachedEnd) << outcome.Diagnosis();
    EXPECT_TRUE(PinOf(outcome, "portb", 1, r.xtalMHz).levels.empty());
}

// Each DTMF digit carries its row and column frequencies, and none of the others.
TEST(Dtmfout, DigitsCarryTheirTwoFrequencies) {
    struct Digit {
        int tone, low, high;
    };
    const int rows[] = {697, 770, 852, 941};
    const int columns[] = {1209, 1336, 1477, 1633};
    for (const char* device : {"16F877A", "18F452"})
        for (const Digit d : {Digit{5, 770, 1336}, Digit{0, 941, 1336}, Digit{15, 941, 1633}}) {
            const ToneRun r{device, 20, 0};
            const auto outcome = RunTones(r, "DTMFOUT PORTB.2, 100, 0, [" + std::to_string(d.tone) + "]\n");
            ASSERT_TRUE(outcome.reachedEnd) << outcome.Diagnosis();
            const PinStream s = PinOf(outcome, "portb", 2, r.xtalMHz);
            ASSERT_GT(s.levels.size(), 100u) << outcome.Diagnosis();
            const double k = SimulatorSpeedUp(device);
            const double low = Magnitude(s, d.low * k), high = Magnitude(s, d.high * k);
            for (const int f : rows) {
                if (f != d.low) { EXPECT_LT(Magnitude(s, f * k), low / 4) << device << " tone " << d.tone << ": " << f << " Hz"; }
            }
            for (const int f : columns) {
                if (f != d.high) { EXPECT_LT(Magnitude(s, f * k), high / 4) << device << " tone " << d.tone << ": " << f << " Hz"; }
            }
        }
}

// The pause after each digit: two digits of 50 ms with 30 ms between them.
TEST(Dtmfout, PauseFollowsEachDigit) {
    const ToneRun r{"16F877A", 4, 0};
    const auto outcome = RunTones(r, "DTMFOUT PORTB.2, 50, 30, [1, 9]\n");
    ASSERT_TRUE(outcome.reachedEnd) << outcome.Diagnosis();
    const PinStream s = PinOf(outcome, "portb", 2, r.xtalMHz);
    ASSERT_GT(s.seconds.size(), 10u);
    double gap = 0;
    for (size_t i = 1; i < s.seconds.size(); ++i) gap = std::max(gap, s.seconds[i] - s.seconds[i - 1]);
    EXPECT_NEAR(gap, 0.030, 0.002);
    EXPECT_NEAR(s.seconds.back() - s.seconds.front(), 0.130, 0.004);
}

} // namespace

namespace {

// The times at which the pin changed level; it starts low.
std::vector<double> Edges(const PinStream& s) {
    std::vector<double> edges;
    double level = 0;
    for (size_t i = 0; i < s.levels.size(); ++i) {
        if (s.levels[i] != level) edges.push_back(s.seconds[i]);
        level = s.levels[i];
    }
    return edges;
}

class Sound : public testing::TestWithParam<ToneRun> {};

INSTANTIATE_TEST_SUITE_P(Crystals, Sound,
                         testing::Values(ToneRun{"16F505", 4, 0}, ToneRun{"16F505", 8, 0}, ToneRun{"16F877A", 4, 0}, ToneRun{"16F877A", 20, 0},
                                         ToneRun{"18F452", 4, 0}, ToneRun{"18F452", 10, 0}),
                         [](const auto& info) {
                             return std::string("PIC") + info.param.device + "_" + std::to_string(static_cast<int>(info.param.xtalMHz)) + "MHz";
                         });

// Note n toggles the pin every 128 - n passes of 50 us; a duration unit is 12 ms. Note 100 for 10
// units, a rest of 5 units, note 64 for 4 units.
TEST_P(Sound, NotesHaveTheirPitchAndLength) {
    const ToneRun r = GetParam();
    const auto outcome = RunTones(r, "DIM N AS BYTE\nN = 64\nSOUND PORTB.1, [100, 10, 0, 5, N, 4]\n");
    ASSERT_TRUE(outcome.reachedEnd) << outcome.Diagnosis();
    const std::vector<double> edges = Edges(PinOf(outcome, "portb", 1, r.xtalMHz));
    // The rest shows as the one long gap between the two notes.
    size_t gapAt = 0;
    for (size_t i = 1; i < edges.size(); ++i)
        if (edges[i] - edges[i - 1] > edges[gapAt + 1] - edges[gapAt]) gapAt = i - 1;
    ASSERT_GT(edges.size(), 20u) << outcome.Diagnosis();
    const double firstHalfPeriod = (edges[gapAt] - edges[0]) / static_cast<double>(gapAt);
    const double secondHalfPeriod = (edges.back() - edges[gapAt + 1]) / static_cast<double>(edges.size() - gapAt - 2);
    EXPECT_NEAR(firstHalfPeriod, 28 * 50e-6, 28 * 50e-6 * 0.005);
    EXPECT_NEAR(secondHalfPeriod, 64 * 50e-6, 64 * 50e-6 * 0.005);
    // In passes: the first note's 2400 toggle the pin after 28, 56 ... 2380; the rest's 1200 follow,
    // and the second note toggles 64 passes into its own.
    constexpr double kPass = 50e-6;
    EXPECT_NEAR(edges[gapAt] - edges[0], (2380 - 28) * kPass, 2380 * kPass * 0.003);
    EXPECT_NEAR(edges[gapAt + 1] - edges[gapAt], (2400 - 2380 + 1200 + 64) * kPass, 1284 * kPass * 0.003);
}

// Noise toggles at random, never more often than every 256 - n passes.
TEST_P(Sound, NoiseTogglesAtRandom) {
    const ToneRun r = GetParam();
    const auto outcome = RunTones(r, "SOUND PORTB.1, [200, 10]\n");
    ASSERT_TRUE(outcome.reachedEnd) << outcome.Diagnosis();
    const std::vector<double> edges = Edges(PinOf(outcome, "portb", 1, r.xtalMHz));
    ASSERT_GT(edges.size(), 10u) << outcome.Diagnosis();
    double shortest = 1, longest = 0;
    for (size_t i = 1; i < edges.size(); ++i) {
        shortest = std::min(shortest, edges[i] - edges[i - 1]);
        longest = std::max(longest, edges[i] - edges[i - 1]);
    }
    EXPECT_GT(shortest, 56 * 50e-6 * 0.99);
    EXPECT_GT(longest, 2 * 56 * 50e-6 * 0.99) << "the pin toggled on every count: no randomness";
}

} // namespace

namespace {

class Sound2 : public testing::TestWithParam<ToneRun> {};

INSTANTIATE_TEST_SUITE_P(Crystals, Sound2,
                         testing::Values(ToneRun{"16F877A", 4, 0}, ToneRun{"16F877A", 20, 0}, ToneRun{"18F452", 8, 0}, ToneRun{"18F452", 20, 0}),
                         [](const auto& info) {
                             return std::string("PIC") + info.param.device + "_" + std::to_string(static_cast<int>(info.param.xtalMHz)) + "MHz";
                         });

// Each pin a square wave of its own frequency for the item's length; a length of 0 sends nothing.
TEST_P(Sound2, TwoSquareWavesForTheirLength) {
    const ToneRun r = GetParam();
    const auto outcome = RunTones(r, "DIM F AS WORD\nF = 1250\nSOUND2 PORTB.1, PORTB.2, [440\\F\\0, 440\\F\\200]\n");
    ASSERT_TRUE(outcome.reachedEnd) << outcome.Diagnosis();
    for (const auto& [bit, frequency] : {std::pair{1, 440.0}, std::pair{2, 1250.0}}) {
        const std::vector<double> edges = Edges(PinOf(outcome, "portb", bit, r.xtalMHz));
        ASSERT_GT(edges.size(), 20u) << outcome.Diagnosis();
        const double halfPeriod = (edges.back() - edges.front()) / static_cast<double>(edges.size() - 1);
        EXPECT_NEAR(1 / (2 * halfPeriod), frequency, frequency * 0.005) << "PORTB." << bit;
        EXPECT_NEAR(edges.back() - edges.front(), 0.200, 2 / frequency) << "PORTB." << bit;
    }
}

} // namespace
