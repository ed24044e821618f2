// COUNTER's gate on every core, run in gpsim against a 10 kHz square wave: a gate of p milliseconds
// holds exactly 10 x p rising edges, wherever it starts in the wave, and must count that many. The gate
// is a count of loop passes, K per millisecond (the crystal in MHz x 50 / 4), held in three or four
// bytes that count down, so the gate times swept are those around the first two products that are
// multiples of 256, where the low byte of the count is 0, together with the shortest gates and a
// gate of 0, which counts nothing, given as a constant and as a variable. (The whole run stays under
// the 2.3 s after which the watchdog that the default configuration leaves on resets an 18F452.)
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "SimHarness.h"

namespace counter_gate_sim_test {

struct GateCase {
    const char* device;
    int xtalMHz;
};

void PrintTo(const GateCase& k, std::ostream* os) { *os << k.device << " at " << k.xtalMHz << " MHz"; }

// Loop passes in one millisecond.
uint32_t PassesPerMillisecond(int xtalMHz) { return static_cast<uint32_t>(xtalMHz) * 50 / 4; }

// The shortest gate whose count of passes is a multiple of 256.
uint32_t RoundGate(int xtalMHz) { return 256 / std::gcd(PassesPerMillisecond(xtalMHz), 256u); }

std::vector<uint32_t> GateTimes(int xtalMHz) {
    const uint32_t round = RoundGate(xtalMHz);
    return {1, 2, round - 1, round, round + 1, 2 * round};
}

class CounterGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(CounterGate, CountsTheEdgesOfItsMilliseconds) {
    const GateCase& k = GetParam();
    const std::vector<uint32_t> gates = GateTimes(k.xtalMHz);
    std::string program = "DEVICE " + std::string(k.device) + "\nXTAL " + std::to_string(k.xtalMHz) + "\nDIM P AS WORD\n";
    for (size_t n = 0; n < gates.size(); ++n) program += "DIM C" + std::to_string(n) + " AS WORD\n";
    program += "DIM Z0 AS WORD, Z1 AS WORD\nZ0 = 7\nZ1 = 7\nP = 0\nCOUNTER PORTB.0, 0, Z0\nCOUNTER PORTB.0, P, Z1\n";
    for (size_t n = 0; n < gates.size(); ++n) program += "COUNTER PORTB.0, " + std::to_string(gates[n]) + ", C" + std::to_string(n) + "\n";
    program += "END\n";

    // 10 kHz: a period of a tenth of a millisecond, in instruction cycles.
    const uint32_t period = static_cast<uint32_t>(k.xtalMHz) * 1000 / 4 / 10;
    uint64_t cycles = 100'000;
    for (const uint32_t gate : gates) cycles += static_cast<uint64_t>(gate) * 1000 * static_cast<uint64_t>(k.xtalMHz) / 4 * 11 / 10;
    kxsim::SimOptions options;
    options.device = k.device;
    options.xtalMHz = k.xtalMHz;
    options.cycleLimit = cycles;
    options.gpsimLines = {"module library libgpsim_modules",
                          "module load pulsegen PG",
                          "PG.clear = 0",
                          "PG.set = " + std::to_string(period / 2),
                          "PG.period = " + std::to_string(period),
                          "node nSquare",
                          "attach nSquare PG.pin portb0"};
    options.expect = {kxsim::Expect("Z0", 2, 0), kxsim::Expect("Z1", 2, 0)};
    for (size_t n = 0; n < gates.size(); ++n) options.reads.push_back({"C" + std::to_string(n), 2});
    const auto run = kxsim::RunSimProgram(program, options, "GATE.BAS");
    EXPECT_TRUE(run.Passed()) << run.Diagnosis();
    for (size_t n = 0; n < gates.size(); ++n) {
        const auto counted = run.Value("C" + std::to_string(n) + ":2");
        ASSERT_TRUE(counted.has_value()) << run.Diagnosis();
        const int64_t edges = 10 * static_cast<int64_t>(gates[n]);
        EXPECT_EQ(static_cast<int64_t>(*counted), edges) << gates[n] << " ms";
    }
}

// 4 and 20 MHz: round gates at multiples of 128 ms; 8 MHz: 64 ms; 16 MHz: 32 ms; 10 MHz: 256 ms.
INSTANTIATE_TEST_SUITE_P(Core12, CounterGate, ::testing::Values(GateCase{"16F505", 4}, GateCase{"16F505", 16}));
INSTANTIATE_TEST_SUITE_P(Core14, CounterGate,
                         ::testing::Values(GateCase{"16F877A", 4}, GateCase{"16F877A", 8}, GateCase{"16F877A", 16}, GateCase{"16F877A", 20}));
INSTANTIATE_TEST_SUITE_P(Core18, CounterGate,
                         ::testing::Values(GateCase{"18F452", 4}, GateCase{"18F452", 8}, GateCase{"18F452", 10}, GateCase{"18F452", 16},
                                           GateCase{"18F452", 20}));

// Where the gate lies: its first sample of the pin opens it (the instruction after the counting
// loop's head cnt@lp, reached first once the time base is worked out), and it closes exactly the
// milliseconds asked later. gpsim gives a sample the level the pin had before its own cycle, so of
// single rising edges one cycle apart, the first counted is the one at the opening sample's cycle and
// the last the one a cycle before the closing: the gate is exactly that many cycles long. The
// milliseconds swept reach the loop's second and third count bytes, at both crystals.
struct EdgeProbe {
    const char* where;
    int64_t fromOpening; // the edge's cycle after the first sample; from the closing when atClosing
    bool atClosing;
    uint64_t counted;
};

constexpr EdgeProbe kEdgeProbes[] = {
    {"a cycle before the gate opens", -1, false, 0},
    {"as the gate opens", 0, false, 1},
    {"a cycle before the gate closes", -1, true, 1},
    {"as the gate closes", 0, true, 0},
};

class CounterGateEnds : public ::testing::TestWithParam<GateCase> {};

TEST_P(CounterGateEnds, CountsAnEdgeJustInsideEachEndAndNoneJustOutside) {
    const GateCase& k = GetParam();
    for (const uint32_t gate : {1u, 7u, 300u}) {
        const std::string program = "DEVICE " + std::string(k.device) + "\nXTAL " + std::to_string(k.xtalMHz) +
                                    "\nDIM C AS WORD\nC = 7\nCOUNTER PORTB.0, " + std::to_string(gate) + ", C\nEND\n";
        const uint64_t gateCycles = static_cast<uint64_t>(gate) * 1000 * static_cast<uint64_t>(k.xtalMHz) / 4;
        kxsim::SimOptions options;
        options.device = k.device;
        options.xtalMHz = k.xtalMHz;
        options.cycleLimit = gateCycles + 100'000;
        options.end = "cnt@lp";
        const auto head = kxsim::RunSimProgram(program, options, "OPENS.BAS");
        ASSERT_TRUE(head.reachedEnd) << head.Diagnosis();
        // The loop's head takes one cycle before the sample.
        const int64_t opening = static_cast<int64_t>(head.cycles) + 1;
        for (const EdgeProbe& probe : kEdgeProbes) {
            const int64_t edge = opening + probe.fromOpening + (probe.atClosing ? static_cast<int64_t>(gateCycles) : 0);
            options.end = "";
            options.gpsimLines = {"stimulus asynchronous_stimulus", "initial_state 0", "start_cycle 0", "{ " + std::to_string(edge) + ", 1 }",
                                  "name edge",                      "end",             "node nEdge",    "attach nEdge edge portb0"};
            options.expect = {kxsim::Expect("C", 2, static_cast<int64_t>(probe.counted))};
            const auto run = kxsim::RunSimProgram(program, options, "PROBE.BAS");
            EXPECT_TRUE(run.Passed()) << gate << " ms, an edge " << probe.where << " at cycle " << edge << ":\n" << run.Diagnosis();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCore, CounterGateEnds,
                         ::testing::Values(GateCase{"16F505", 4}, GateCase{"16F505", 20}, GateCase{"16F877A", 4}, GateCase{"16F877A", 20},
                                           GateCase{"18F452", 4}, GateCase{"18F452", 20}));

} // namespace counter_gate_sim_test
