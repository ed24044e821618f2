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
