#include "library/Tone_constants.h"

#include <cmath>

namespace libtext {

ToneConstants ToneConstantsFor(int xtalMHz) {
    const double clock = xtalMHz == 3 ? 3579545.0 : 1e6 * xtalMHz;
    const double samplesPerSecond = clock / 4.0 / kToneLoopCycles;
    return {static_cast<uint32_t>(std::lround(samplesPerSecond / 1000.0)),
            static_cast<uint32_t>(std::lround(65536.0 * 65536.0 / samplesPerSecond))};
}

} // namespace libtext
