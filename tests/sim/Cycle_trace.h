// Instruction cycles between labels of a program run in gpsim: how the library's timed routines are
// measured.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kxsim {

struct CycleTrace {
    std::vector<uint64_t> cycles;
    std::string problem; // empty when every label was reached
};

// Assembles the program, runs it in gpsim at the crystal's frequency and reads the cycle counter each
// time it reaches one of the labels, which the program passes once each, in this order. Every stretch
// between two labels is cut off after cyclesPerStretch cycles, so that one that never ends cannot
// make the run endless.
CycleTrace CyclesAtLabels(const std::string& asmText, const std::string& device, int xtalMHz, const std::vector<std::string>& labels,
                          uint64_t cyclesPerStretch);

} // namespace kxsim
