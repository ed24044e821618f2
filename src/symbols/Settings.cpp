#include "symbols/Settings.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Compiler.h"

void ResetSettings(Compiler& c) {
    // A named fresh table, not an assigned temporary: GCC 12 at -O3 reports the strings of a
    // temporary Settings as maybe used uninitialised once the move assignment is inlined.
    Settings fresh;
    fresh.UsbSettings.DescriptorFile = std::move(c.set.UsbSettings.DescriptorFile);
    fresh.UsbSettings.ClassFile = std::move(c.set.UsbSettings.ClassFile);
    fresh.GlcdExternalPrint.Name = std::move(c.set.GlcdExternalPrint.Name);
    std::swap(c.set, fresh);

    const bool core12 = c.device.core == Core::Bits12;
    c.set.SdaPort = core12 ? "PORTB" : "PORTA";
    c.set.SclPort = c.set.SdaPort;
    // The 12- and 14-bit cores have only the 8-bit integer forms of SIN, COS and SQR.
    const bool integerTrig = c.device.core != Core::Bits18;
    c.set.StampCompatibleTrig = {integerTrig, integerTrig, integerTrig};
    c.set.HbusBitrate = HbusBitrateForXtal(c.XtalMHz);
}

uint32_t HbusBitrateForXtal(int xtalMHz) {
    const uint32_t steps = static_cast<uint32_t>(std::max(xtalMHz, 0)) * 1000 / 400;
    return steps == 0 ? 0 : steps - 1;
}

bool IsSupportedXtal(int coreBits, int xtalMHz) {
    static constexpr std::array<int, 7> kEveryCore = {4, 8, 10, 12, 16, 20, 24};
    static constexpr std::array<int, 4> kCore16Only = {25, 32, 33, 40};
    if (std::find(kEveryCore.begin(), kEveryCore.end(), xtalMHz) != kEveryCore.end()) return true;
    return coreBits == 18 && std::find(kCore16Only.begin(), kCore16Only.end(), xtalMHz) != kCore16Only.end();
}

std::string LcdDataPinFault(uint32_t pin) {
    if (pin == 0 || pin == 4) return {};
    return "LCD_DTPIN names bit " + std::to_string(pin) + ": the LCD's data lines are bits 0 to 3 or 4 to 7 of their port, so name bit 0 or bit 4";
}
