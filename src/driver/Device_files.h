// Device description files (P<DEVICE>.INF in the INC folder) and the device's registers.
#pragma once

#include <string>
#include <string_view>

struct Compiler;

// Reads the parameters of the device named by DeviceName; false when it has no device file.
bool LoadDeviceInfo(Compiler& c);
// Enters the device's registers and the predefined names into the symbol table.
void RegisterHardwareRegisters(Compiler& c);
// The default device of the current core family: "12C508", "18F442" or "16F84".
std::string DefaultDeviceName(int coreBits);
// True for the enhanced mid-range parts (12F1822, 16F1827, 16LF18877 ...): a 14-bit core of
// another instruction set and banking, which no device file here describes.
bool IsEnhancedMidRangeName(std::string_view name);
