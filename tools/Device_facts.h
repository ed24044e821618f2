// The facts of one device that Kambrix's device files hold, derived from gputils' data.
#pragma once

#include <cstdint>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Gputils_data.h"

struct RamRange {
    uint32_t start = 0;
    uint32_t end = 0; // inclusive
    uint32_t Size() const { return end - start + 1; }
};

struct DeviceFacts {
    std::string name;       // as programs name it: "16F877A", "12C508", "RF509AF"
    int core = 0;           // 12, 14 or 18 (the 16-bit core)
    std::string headerFile; // gputils' header, "p16f877a.inc"

    uint32_t programSize = 0;   // words on 12- and 14-bit cores, bytes on the 16-bit core
    uint32_t codePages = 0;     // 12- and 14-bit
    uint32_t bankLimit = 0;     // highest RAM bank that bank switching may select (12- and 14-bit)
    uint32_t chipBanks = 0;     // the RAM banks the part's bank bits select, also those left unused (12- and 14-bit)
    std::vector<std::optional<RamRange>> banks; // general-purpose RAM of bank k, when it has any
    uint32_t availableRam = 0;
    std::optional<RamRange> sharedRam; // bank-0 RAM that every selectable bank reaches (12- and 14-bit)
    uint32_t accessStart = 0, accessEnd = 0; // 16-bit access RAM

    uint32_t portLayout = 0;
    uint32_t adc = 0, adcBits = 0;
    // Where the converter keeps its controls, as bit masks: ADCON0's channel select (CHS0 upwards,
    // in order), the CHS3 bit where it lies apart from CHS0..CHS2 (16F7x7), ADFM and the reference
    // select when ADCON0 holds them, GO and ADON; and the conversion clock select (ADCS0 upwards) in
    // the register that holds ADCS0. All zero where the header does not name them.
    struct AdcLayout {
        uint32_t channel = 0, channelBit3 = 0, justify = 0, reference = 0, go = 0, on = 0;
        uint32_t clockRegister = 0, clock = 0;
    } adcLayout;
    // The CCP1 and CCP2 output pins a PWM leaves by: the port register's address (0 where the part
    // is not in the table of pins) and the bit.
    struct CcpPin {
        uint32_t port = 0, bit = 0;
    };
    CcpPin ccp[2];
    uint32_t eepromSize = 0, eepromAddress = 0;
    uint32_t uarts = 0, usb = 0, flashCapable = 0, msspType = 0, oscillatorCalibration = 0;

    std::vector<NamedValue> registers; // the register section of the device file, in order
    // Names our generated code uses that gputils' header lacks: (name, header symbol it stands for).
    std::vector<std::pair<std::string, std::string>> headerAliases;
    // Every fuse name CONFIG accepts (the header's and the same without "_") -> its configuration
    // word, as the header names it ("_CONFIG2").
    std::vector<std::pair<std::string, std::string>> fuseWords;
    // Every name gputils' header defines (EQU and #define), upper case.
    std::set<std::string> headerNames;
    // The bits the header names in each register: register -> bit name -> bit number, upper case.
    std::map<std::string, std::map<std::string, uint32_t>> registerBits;
    // The header's names written with lower-case letters: upper case -> the header's spelling.
    std::map<std::string, std::string> headerMixedCase;
    // The words gpasm reserves on the device's core: its directives and the core's instructions.
    std::set<std::string> assemblerWords;
    // Those of them gpasm reads as instructions: every program's code may hold any of them.
    std::set<std::string> assemblerInstructions;
};

struct DeviceSources {
    std::string name;      // as programs name it
    int core = 0;
    ProcessorSummary summary; // empty for the few parts gpasm has no table entry for
    DeviceHeader header;
    std::string headerFile;
    std::vector<MemoryRegion> memory; // from the linker script
};

// Derives the facts; a text naming what is missing when the data does not describe a usable part.
std::optional<DeviceFacts> DeriveDeviceFacts(const DeviceSources& sources, std::string& problem);
