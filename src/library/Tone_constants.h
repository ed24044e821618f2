// The constants of the tone generators of FREQOUT and DTMFOUT, worked out from the crystal. Each
// generator runs a sample loop of exactly kToneLoopCycles instruction cycles; its phase accumulators
// are 16 bits to the turn, so a frequency F needs a phase step of F x 65536 / (samples per second),
// which the routine forms as F x StepScale / 65536.
#pragma once

#include <cstdint>
#include <string>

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
