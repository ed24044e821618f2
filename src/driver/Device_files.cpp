#include "driver/Device_files.h"

#include "Compiler.h"
#include "driver/File_names.h"

// Interim device reader: knows a device by gputils' header until the generated device files land.
bool LoadDeviceInfo(Compiler& c) {
    std::string lower = c.device.DeviceName;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (!FileExists("/usr/share/gputils/header/p" + lower + ".inc")) {
        c.device.DeviceLoaded = false;
        return false;
    }
    const std::string& n = c.device.DeviceName;
    c.device.CoreBits = n.rfind("18", 0) == 0 ? 18 : (n.rfind("12C5", 0) == 0 || n.rfind("12F5", 0) == 0 || n.rfind("10F", 0) == 0) ? 12 : 14;
    c.device.ProgramMemorySize = 1024;
    c.device.AvailableRam = 68;
    c.device.PortLayout = 2;
    return true;
}

void RegisterHardwareRegisters(Compiler& c) {}

std::string DefaultDeviceName(int coreBits) {
    if (coreBits == 12) return "12C508";
    if (coreBits == 18) return "18F442";
    return "16F84";
}
