// The low pulse that opens every one-wire slot: a device needs the line low for at least a
// microsecond to see the slot begin, and reads a 1 bit (or lets the master read) only when the line
// is back high well before 15 microseconds. The code that drives the line low and releases it again
// takes a fixed few cycles, under a microsecond on a fast crystal, so it is stretched to two
// microseconds, which leaves the sample inside its window.
#pragma once

#include <string>

namespace libtext {

// Instructions that lengthen a low pulse of `cyclesAlready` instruction cycles to two microseconds at
// the crystal; `twoCycleSkip` is the core's two-cycle instruction that does nothing ("goto $ + 1").
inline std::string OneWireSlotLowStretch(int xtalMHz, int cyclesAlready, const std::string& twoCycleSkip) {
    const int wanted = (xtalMHz + 1) / 2; // two microseconds: XtalMHz / 4 cycles each
    std::string code;
    int pad = wanted - cyclesAlready;
    for (; pad >= 2; pad -= 2) code += "\t" + twoCycleSkip + "\n";
    if (pad == 1) code += "\tnop\n";
    return code;
}

} // namespace libtext
