// The settings' defaults (SettingsState.h) and the crystal facts that some defaults depend on.
#pragma once

#include <cstdint>
#include <string>

#include "symbols/SettingsState.h"

struct Compiler;
// Puts every setting back to its default, with the defaults that depend on the core (I2C ports,
// the STAMP_COMPATIBLE_ functions) and on the crystal in force (HbusBitrate). Keeps the text of
// the USB file names and the external print routine, clearing only their flags.
void ResetSettings(Compiler& c);

// The MSSP bit-rate value for a 400 kHz I2C clock at the crystal: MHz * 1000 / 400 - 1, and 0 for a
// crystal too slow for that clock rather than a wrapped value.
uint32_t HbusBitrateForXtal(int xtalMHz);

// True when the delay, serial and bus routines support the crystal on the core: 4, 8, 10, 12, 16,
// 20 or 24 MHz, and on the 16-bit core also 25, 32, 33 and 40 MHz.
bool IsSupportedXtal(int coreBits, int xtalMHz);

// Why a first LCD data pin cannot be: the data lines are a nibble of their port (or the whole port on
// an 8-bit bus), and the library shifts by whole nibbles, so a first data pin of bit 2 would still
// drive bits 4 to 7. Empty for bit 0 or 4.
std::string LcdDataPinFault(uint32_t pin);
