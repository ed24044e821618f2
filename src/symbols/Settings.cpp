#include "Compiler.h"

void ResetSettings(Compiler& c) {
    std::string externalPrint = std::move(c.set.GlcdExternalPrint.Name);
    c.set = Settings{};
    c.set.GlcdExternalPrint.Name = std::move(externalPrint);
    // The I2C master's bit rate register for 400 kHz at the crystal in force when the pass starts.
    c.set.HbusBitrate = static_cast<uint32_t>(c.XtalMHz) * 1000 / 400 - 1;
}
