// What a pin did during a run, read from gpsim's write log (`log w portb`): every write to the
// pin's register with its cycle, turned into the pin's changes of level, the widths of its pulses
// and the share of time it spent high. The log records the register's latch as written, so it shows
// what an output pin drives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kxsim {

struct PinChange {
    uint64_t cycle = 0;
    int level = 0; // the level from this cycle on
};

struct PinLevels {
    int initial = 0;                // the level before the first logged write
    std::vector<PinChange> changes; // only writes that changed the bit
};

// The register and bit of a gpsim pin name: "portb3" -> ("portb", 3), "gpio0" -> ("gpio", 0).
std::optional<std::pair<std::string, int>> PinRegisterBit(std::string_view gpsimPin);

// The levels of one bit of a register, from the lines of a gpsim log file.
PinLevels ReadPinLevels(const std::vector<std::string>& logLines, std::string_view reg, int bit);

// The widths in cycles of the complete pulses at `level` (a change to it followed by a change back).
std::vector<uint64_t> PulseWidths(const PinLevels& levels, int level);

// The share of cycles the pin was high between its first and its last change; none with fewer than
// two changes.
std::optional<double> HighShare(const PinLevels& levels);

} // namespace kxsim
