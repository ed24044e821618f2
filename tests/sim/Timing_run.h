// Timing in gpsim: a program in the compiler's .ASM shape around a 14-bit library file, run with a
// breakpoint at each of its labels, and the instruction cycles between them compared with what the
// code promises.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "Cycle_trace.h"
#include "Library14Fixture.h"

namespace kxtest {

// The __CONFIG line of a 14-bit test program: XT oscillator, the watchdog on or off.
std::string FusesFor(const std::string& device, bool watchdog);
// gpsim's name of the part.
std::string GpsimProcessor(const std::string& device);

using kxsim::CycleTrace;
using kxsim::CyclesAtLabels;

// A run of timed stretches: each starts at a label and ends at the next.
class TimingRun {
public:
    TimingRun(const std::string& device, int xtalMHz, std::initializer_list<bool LibraryRequests::*> requests, bool watchdog = false)
        : f(device, xtalMHz), xtal(xtalMHz) {
        f.DeclareArithmeticWork();
        f.c.set.WatchdogEnabled = watchdog;
        f.c.decl.config = {true, FusesFor(device, watchdog)};
        for (const auto flag : requests) f.c.need.*flag = true;
    }

    // Code before the first timed stretch (loads of the variables the stretches read).
    void Prelude(const std::string& code) { text += code; }

    // A stretch that is expected to take `micros` microseconds, within `toleranceCycles`.
    void Stretch(const std::string& code, double micros, double toleranceCycles, const std::string& what) {
        labels.push_back("T@" + std::to_string(labels.size()));
        text += labels.back() + code;
        stretches.push_back({micros, toleranceCycles, what});
    }

    // Checks every stretch; returns the measured cycles.
    std::vector<uint64_t> Check(uint64_t cyclesPerStretch = 20'000'000) {
        f.Write();
        EXPECT_EQ(f.c.msg.ErrorCount, 0u);
        labels.push_back("T@end");
        const auto trace = CyclesAtLabels(f.Program(text + "T@end\tgoto T@end\n"), f.c.device.DeviceName, xtal, labels, cyclesPerStretch);
        EXPECT_EQ(trace.problem, "");
        std::vector<uint64_t> measured;
        for (size_t k = 0; k + 1 < trace.cycles.size() && k < stretches.size(); ++k) {
            measured.push_back(trace.cycles[k + 1] - trace.cycles[k]);
            const double expected = stretches[k].micros * xtal / 4.0;
            EXPECT_LE(std::fabs(static_cast<double>(measured.back()) - expected), stretches[k].tolerance)
                << stretches[k].what << " at " << xtal << " MHz: " << measured.back() << " cycles, expected " << expected;
        }
        return measured;
    }

    Library14Fixture f;

private:
    struct Expected {
        double micros, tolerance;
        std::string what;
    };
    int xtal;
    std::string text;
    std::vector<std::string> labels;
    std::vector<Expected> stretches;
};

} // namespace kxtest
