// A model of the 12-bit (baseline) PIC core for the parts gpsim does not simulate (the 2048-word
// 16F57 and 16F59): it runs a HEX image instruction by instruction, with the code pages chosen by
// STATUS bits 5 and 6, the RAM banks by the high bits of FSR, the two-level return stack and the
// computed jump's cleared bit 8. It models the core and RAM only: no pins, timers or watchdog.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kxsim {

struct BaselinePart {
    uint32_t programWords = 0; // 512, 1024 or 2048
    uint32_t bankCount = 1;    // RAM banks of 32 bytes selected by FSR bits 5 up (1, 2, 4 or 8)
    bool gpsimRunsIt = false;  // the model stands in for gpsim only where gpsim lacks the part
};

struct BaselineRun {
    bool hitEnd = false;       // stopped at one of the end addresses (before executing it)
    bool hitCycleLimit = false;
    uint64_t cycles = 0;
    std::string stopReason;    // why it stopped otherwise (an instruction the core has not, a stack underflow)
    std::map<uint64_t, uint64_t> ram; // every RAM address the part has, by the address the listing gives it
};

// The program words of an INHX8M file (little-endian byte pairs); nullopt when it cannot be read.
std::optional<std::vector<uint16_t>> ReadHexWords(const std::string& path, uint32_t words);

// Starts at the reset vector (the top word) and runs until the program counter reaches an end
// address or the cycle limit passes.
BaselineRun RunBaselineModel(const BaselinePart& part, const std::vector<uint16_t>& program, const std::vector<uint64_t>& endAddresses,
                             uint64_t cycleLimit);

// The parts the model runs: those gpsim lacks, and a few that gpsim runs too, against which the
// model's own tests hold it.
std::optional<BaselinePart> BaselinePartOf(const std::string& device);

} // namespace kxsim
