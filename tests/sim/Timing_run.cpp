/*
 * Derives assembler fuse text and the simulator's part name from a device name.
 */
#include "Timing_run.h"

#include "files/File_names.h"

namespace kxtest {

std::string FusesFor(const std::string& device, bool watchdog) {
    std::string fuses = "\t__CONFIG _XT_OSC & " + std::string(watchdog ? "_WDT_ON" : "_WDT_OFF");
    // The 16F84 has no low-voltage programming fuse to turn off.
    return device == "16F84" ? fuses : fuses + " & _LVP_OFF";
}

std::string GpsimProcessor(const std::string& device) { return "p" + LowerAscii(device); }

} // namespace kxtest
