// The constants of the tone generators of FREQOUT and DTMFOUT, worked out from the crystal. Each
// generator runs a sample loop of exactly kToneLoopCycles instruction cycles; its phase accumulators
// are 16 bits to the turn, so a frequency F needs a phase step of F x 65536 / (samples per second),
// which the routine forms as F x StepScale / 65536.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace libtext {

inline constexpr uint32_t kToneLoopCycles = 100;

struct ToneConstants {
    uint32_t samplesPerMs; // loop passes in one millisecond, rounded
    uint32_t stepScale;    // 65536 x 65536 / samples per second, rounded; below 2^24 for 1 MHz and up
    std::string ScaleByte(int k) const { return std::to_string((stepScale >> (8 * k)) & 255); }
};

// The crystal in MHz as the settings hold it (3 standing for 3.58 MHz); at least 1.
ToneConstants ToneConstantsFor(int xtalMHz);

} // namespace libtext

namespace libtext {

// The SOUND loop's pass: 50 microseconds at the crystal, in instruction cycles.
uint32_t SoundPassCycles(int xtalMHz);

// Lines that wait exactly `cycles` instruction cycles: a countdown loop of three cycles a pass in
// the work variable `counter` (a hole name such as "{PP3}"), then single and double fillers.
// core18 chooses "bra" for the jumps, otherwise "goto". With feedWatchdog one of the cycles is
// always the {fill} line, the clrwdt of a loop that must keep the watchdog from running out.
std::string CycleFiller(uint32_t cycles, std::string_view counter, bool core18, bool feedWatchdog = false);

} // namespace libtext
