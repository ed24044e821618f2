// The graphic LCD's library text that the 14-bit and 16-bit writers share: the
// equates and the defines of the print block, the chip-select lines, and the eight dots of plot@8,
// which read the same on both cores.
#pragma once

#include <string>
#include <string_view>

#include "library/Library_text.h"

struct Settings;

namespace libglcd {

// "PORTC,3": a control line as the bit instructions name it.
std::string Pin(const std::string& port, uint32_t pin);

// The equates of the print block: the ports and pins, the type and the chip-select polarity.
void WriteGlcdEquates(libtext::LibraryText& f);
// For a print routine of the program's own: what the statements used, as defines it can test; it
// reaches the display through the byte routines, which are requested.
void WriteExternalPrintDefines(libtext::LibraryText& f);

// The chip-select lines for the first or the second controller (low selects, unless declared
// inverted), and for both at once. Two bit writes to one port back to back: the second would read
// the first's pin before it settled, so the line between stands between them when the two lines
// share a port.
std::string SelectLines(const Settings& s, bool second, bool samePort, std::string_view between);
std::string BothSelected(const Settings& s, bool samePort, std::string_view between);

// The eight plots of plot@8 after its label line: (cx +- b, cy +- a) and (cx +- a, cy +- b), with
// cx = GEN2, cy = GEN2H, a = PP2, b = PP2H and the sums modulo 256; each through the call given,
// the last through the jump given.
std::string PlotEightText(std::string_view call, std::string_view lastJump);

} // namespace libglcd
