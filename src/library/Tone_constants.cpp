/*
 * Turns the crystal frequency into sample rates, phase scales and cycle counts, and builds delay
 * text whose holes are still to be expanded.
 */
#include "library/Tone_constants.h"

#include <algorithm>
#include <cmath>

#include "library/Baud_divider.h"

namespace libtext {

ToneConstants ToneConstantsFor(int xtalMHz) {
    const double clock = static_cast<double>(CrystalHz(static_cast<uint32_t>(xtalMHz)));
    // At 4,000,000 Hz this is 10000 samples a second, giving 10 per millisecond and a step scale
    // of 429497.
    const double samplesPerSecond = clock / 4.0 / kToneLoopCycles;
    return {static_cast<uint32_t>(std::lround(samplesPerSecond / 1000.0)),
            static_cast<uint32_t>(std::lround(65536.0 * 65536.0 / samplesPerSecond))};
}

} // namespace libtext

namespace libtext {

uint32_t SoundPassCycles(int xtalMHz) {
    const double clock = static_cast<double>(CrystalHz(static_cast<uint32_t>(xtalMHz)));
    return static_cast<uint32_t>(std::lround(50e-6 * clock / 4.0));
}

std::string CycleFiller(uint32_t cycles, std::string_view counter, bool core18, bool feedWatchdog) {
    std::string text;
    // The test for 0 also keeps the unsigned count from wrapping.
    if (feedWatchdog && cycles > 0) {
        text = "\t{fill}\n";
        --cycles;
    }
    const std::string twoCycles = core18 ? "\tbra $ + 2\n" : "\tgoto $ + 1\n";
    const std::string back = core18 ? "\tbra $ - 2\n" : "\tgoto $ - 1\n";
    // Each loop of n passes takes 3 n + 1 cycles with its two loading lines.
    while (cycles >= 4) {
        // At least 4 cycles guarantee one pass; a loaded 0 would run 256. For 1000 cycles, loops
        // of 255 and 77 passes take 766 and 232, leaving 2.
        const uint32_t passes = std::min<uint32_t>((cycles - 1) / 3, 255);
        text += "\tmovlw " + std::to_string(passes) + "\n\tmovwf " + std::string(counter) + "\n\tdecfsz " + std::string(counter) + ",f\n" + back;
        cycles -= 3 * passes + 1;
    }
    for (; cycles >= 2; cycles -= 2) text += twoCycles;
    if (cycles == 1) text += "\t{fill}\n";
    return text;
}

} // namespace libtext
