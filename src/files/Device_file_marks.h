// The last lines of the files of the INC folder: a device's two files, written by the device-file
// generator, and the support includes shipped in inc/. The compiler checks them, so that a file cut
// short (a failed copy, a full disk while it was written) is found before it is used, not met as
// missing registers or as assembler errors.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kDeviceDescriptionLastLine = "** END OF DEVICE FILE **";

// An assembler include's last line: "; end of P16F877A.tvm", "; end of DIV32_SRC.INC".
inline std::string IncludeFileLastLine(std::string_view fileName) { return "; end of " + std::string(fileName); }
