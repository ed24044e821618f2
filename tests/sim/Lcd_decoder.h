// Decoders of LCD controllers from the register writes a simulated program made (gpsim cannot run its
// LCD modules headless): the character module's HD44780 instructions and data on a 4-bit or 8-bit bus.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SimHarness.h"

namespace kxsim {

// Where the module's lines are: each a register (gpsim name) and a bit; the data bus starts at dtLow.
struct Hd44780Wiring {
    std::string enReg;
    int enBit = 0;
    std::string rsReg;
    int rsBit = 0;
    std::string dtReg;
    int dtLow = 4;
    bool fourBitWiring = true; // only D4 to D7 are connected
};

// One transfer the module took on a falling edge of E (a nibble on a 4-bit bus is half a transfer).
struct Hd44780Transfer {
    uint64_t cycle = 0; // the cycle of the falling edge of the last strobe
    bool data = false;  // RS high: a character
    uint8_t byte = 0;
};

struct Hd44780Screen {
    std::vector<Hd44780Transfer> transfers; // every instruction and character, set-up included
    bool fourBit = false;                   // the module was switched to the 4-bit bus
    std::map<int, uint8_t> ddram;           // display memory by address
    uint64_t firstStrobe = 0;               // cycle of the first strobe
    // The text of the display line (0 to 3) of a module with the given columns; blanks where nothing was
    // written.
    std::string Line(int line, int columns) const;
};

// Runs the module on the writes: it starts in 8-bit mode, as after power-on, where a 4-bit wiring
// leaves D0 to D3 low; a function set without the 8-bit flag switches it to the 4-bit bus, whose
// nibbles then pair high first.
Hd44780Screen DecodeHd44780(const std::vector<RegisterWrite>& writes, const Hd44780Wiring& wiring);

} // namespace kxsim

namespace kxsim {

// The graphic module's lines: the control lines each a register and a bit, the data on a whole port.
// The chip selects are active low, or active high on a module wired for GLCD_CS_INVERT.
struct GlcdWiring {
    std::string controlReg;
    int en = 0, rs = 0, rw = 0, cs1 = 0, cs2 = 0;
    std::string dataReg;
    bool csActiveHigh = false;
};

// Two controllers of 64 columns and 8 pages. The simulated data port reads 0, so a program's
// read-modify-write of a display byte writes only its own dots: the screen here is the union of every
// dot written (the dots the program drew), and cleared holds the bytes written with 0 (x, page).
struct GlcdScreen {
    bool dots[128][64] = {};
    std::set<std::pair<int, int>> cleared;
    int dataWrites = 0;
    std::vector<std::pair<int, int>> reads; // (x, page) of each data read, in order
    std::set<std::pair<int, int>> Dots() const; // (x, y) of every dot drawn
};

GlcdScreen DecodeGlcd(const std::vector<RegisterWrite>& writes, const GlcdWiring& wiring);

} // namespace kxsim
