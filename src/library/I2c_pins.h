// Where a device's MSSP module has its I2C pins. The module only drives the bus while both pins are
// inputs, so the start routine sets their direction bits; most parts have them on RC4 (SDA) and RC3
// (SCL), a few on port B.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct MsspPins {
    std::string tris; // the direction register of their port
    uint32_t sda = 4;
    uint32_t scl = 3;
};

MsspPins MsspPinsOf(std::string_view deviceName);

struct Compiler;

// The graphic LCD's font EEPROM is read through the MSSP module when the program uses the module and
// put the bus on its pins (RC4 SDA, RC3 SCL, a master-capable module); otherwise through the software
// bus on the declared pins.
bool UsesMsspForFont(const Compiler& c);
// The font EEPROM's read control byte: 1010, its three address pins, and the read bit.
uint32_t FontControlByte(const Compiler& c);
