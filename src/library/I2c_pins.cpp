/*
 * Answers where a device's MSSP pins are, whether the font EEPROM can be read through that module,
 * and which control byte starts the read.
 */
#include "library/I2c_pins.h"

#include "Compiler.h"

namespace {

struct PinRow {
    std::string_view device;
    MsspPins pins;
};

// The parts whose MSSP does not sit on RC4 and RC3.
const PinRow kPortBParts[] = {
    {"18F2455", {"TRISB", 0, 1}},  {"18F2550", {"TRISB", 0, 1}},  {"18F4455", {"TRISB", 0, 1}},  {"18F4550", {"TRISB", 0, 1}},
    {"18F2458", {"TRISB", 0, 1}},  {"18F2553", {"TRISB", 0, 1}},  {"18F4458", {"TRISB", 0, 1}},  {"18F4553", {"TRISB", 0, 1}},
    {"18F25K50", {"TRISB", 0, 1}}, {"18F45K50", {"TRISB", 0, 1}}, {"18F24K50", {"TRISB", 0, 1}}, {"18F13K50", {"TRISB", 4, 6}},
    {"18F14K50", {"TRISB", 4, 6}}, {"18F13K22", {"TRISB", 4, 6}}, {"18F14K22", {"TRISB", 4, 6}}, {"18F24J50", {"TRISB", 5, 4}},
    {"18F25J50", {"TRISB", 5, 4}}, {"18F26J50", {"TRISB", 5, 4}}, {"18F44J50", {"TRISB", 5, 4}}, {"18F45J50", {"TRISB", 5, 4}},
    {"18F46J50", {"TRISB", 5, 4}},
};

} // namespace

MsspPins MsspPinsOf(std::string_view deviceName) {
    for (const PinRow& row : kPortBParts)
        if (row.device == deviceName) return row.pins;
    // A name missing from the table, even a misspelt one, gets this default without an error, and
    // the match is case-sensitive.
    return {"TRISC", 4, 3};
}

bool UsesMsspForFont(const Compiler& c) {
    const Settings& s = c.set;
    // The pins are compared with fixed RC4 and RC3, not with MsspPinsOf.
    return c.need.NeedMsspInit && s.SdaPort == "PORTC" && s.SclPort == "PORTC" && s.SclPin == 3 && s.SdaPin == 4 && c.device.MsspType == 2;
}

// 161 is binary 10100001. Address 3 gives 6 | 161 = 167; an address above 7 would spill into the
// 1010 part.
uint32_t FontControlByte(const Compiler& c) { return (c.set.FontAddr * 2) | 161; }
