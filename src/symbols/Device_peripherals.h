// What the device file says of the chosen part's converter and CCP outputs: labelled lines after its
// fixed parameters, which readers that do not know them pass over. A device file without them gives
// zeros: ADIN is then refused, and HPWM without DECLARE CCP1_PIN.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

struct Compiler;

// The converter's controls as bit masks, from the part's own header: ADCON0's channel select (CHS0
// upwards, in order), its CHS3 where that lies apart from CHS2:CHS0 (16F7x7), ADFM and the
// reference select when ADCON0 holds them, GO and ADON; the register holding the clock select
// (ADCS0 upwards) and its bits there.
struct AdcLayout {
    uint32_t channel = 0, channelBit3 = 0, justify = 0, reference = 0, go = 0, on = 0;
    uint32_t clockRegister = 0, clock = 0;
};

// A CCP module's output pin: the port register's address (0 where the file names none) and the bit.
struct CcpOutput {
    uint32_t port = 0, bit = 0;
};

struct DevicePeripherals {
    AdcLayout adc;
    std::array<CcpOutput, 2> ccp{};
};

// Read from the device file of the chosen device; zeros without one.
DevicePeripherals ReadDevicePeripherals(const Compiler& c);

// The pin CCP module 0 (CCP1) or 1 (CCP2) drives: the DECLARE's, else the part's own output from its
// device file, as a port name and a bit; nothing when neither gives one.
std::optional<std::pair<std::string, uint32_t>> CcpOutputPin(Compiler& c, size_t module);
