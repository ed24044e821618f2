// The text of a device's two files in the INC folder: the description file read by the compiler
// (P<DEVICE>.INF) and the assembler include named in the library file (P<DEVICE>.tvm).
#pragma once

#include <string>
#include <vector>

#include "Device_facts.h"

// "P16F877A"; the two RF509 parts have always been named without the P.
std::string DeviceFileStem(const std::string& deviceName);

// The parameter lines by position for the core family, then "** HARDWARE REGISTERS **" and the
// registers. Throws std::runtime_error when a value would read back as -1 (65535).
std::vector<std::string> DeviceDescriptionLines(const DeviceFacts& facts);

std::vector<std::string> DeviceIncludeLines(const DeviceFacts& facts);
