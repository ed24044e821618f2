// EREAD, EWRITE, CREAD, CWRITE and CERASE: programs that must fail, on the device named, with the
// message each must give. A part without the memory refuses the command instead of calling a
// routine its library never writes; a value that program memory cannot hold is refused instead of
// being written with bits lost.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct ErrorCase {
    const char* device;
    const char* source;
    const char* message; // a text the result's messages must contain
};

const char* const kMemoryHead = "DIM B AS BYTE\nDIM V AS WORD\nM1 MACRO\nENDM\nL1:\n";

const ErrorCase kMemoryCases[] = {
    // The 12-bit library has no EEPROM routines; the part's EEPROM is still not reachable.
    {"12F509", "B = EREAD 0\n", "EREAD not supported with 12-bit core devices"},
    {"12F509", "EWRITE 0, [1]\n", "EWRITE not supported with 12-bit core devices"},
    {"12F509", "CWRITE 0, [1]\n", "CWRITE not supported with 12-bit core devices"},
    {"12F509", "B = CREAD 0\n", "Device not compatible with CREAD"},
    // No EEPROM, no self-writes.
    {"16F628A", "CWRITE 0, [1]\n", "Device not compatible with CWRITE"},
    {"16F628A", "B = CREAD 0\n", "Device not compatible with CREAD"},
    {"16F877A", "CERASE 0\n", "CERASE only supported with 18 series devices"},
    {"16F54", "B = EREAD 0\n", "EREAD not supported with 12-bit core devices"},
    {"16F73", "B = EREAD 0\n", "No eeprom memory on this Device"},
    {"16F73", "EWRITE 0, [1]\n", "No eeprom memory on this Device"},
    // Addresses.
    {"16F877A", "B = EREAD L1\n", "Label names not supported as EREAD address"},
    {"18F452", "EWRITE L1, [1]\n", "Label names not allowed as EWRITE address"},
    {"16F877A", "EWRITE M1, [1]\n", "Cannot use macro call M1 at this position"},
    {"16F877A", "B = EREAD\n", "Variable or Value is Missing"},
    // A constant address at or past the end of the part's EEPROM (64, 128, 256 and 1024 bytes): the
    // address register would drop its upper bits and the byte land at another address.
    {"16F84A", "EWRITE 64, [1]\n", "EEPROM address 64 is past the end of the 16F84A's 64-byte EEPROM (0 to 63)"},
    {"16F84A", "B = EREAD 100\n", "EEPROM address 100 is past the end of the 16F84A's 64-byte EEPROM (0 to 63)"},
    {"16F628A", "EWRITE 130, [1]\n", "EEPROM address 130 is past the end of the 16F628A's 128-byte EEPROM (0 to 127)"},
    {"16F628A", "B = EREAD 128\n", "EEPROM address 128 is past the end of the 16F628A's 128-byte EEPROM (0 to 127)"},
    {"16F877A", "EWRITE 300, [$5A]\n", "EEPROM address 300 is past the end of the 16F877A's 256-byte EEPROM (0 to 255)"},
    {"16F877A", "B = EREAD 256\n", "EEPROM address 256 is past the end of the 16F877A's 256-byte EEPROM (0 to 255)"},
    {"16F877A", "IF EREAD 256 = 1 THEN L1\n", "EEPROM address 256 is past the end of the 16F877A's 256-byte EEPROM (0 to 255)"},
    {"18F452", "EWRITE $100, [1]\n", "EEPROM address 256 is past the end of the 18F452's 256-byte EEPROM (0 to 255)"},
    {"18F4620", "EWRITE 1024, [1]\n", "EEPROM address 1024 is past the end of the 18F4620's 1024-byte EEPROM (0 to 1023)"},
    {"18F4620", "V = EREAD 70000\n", "EEPROM address 70000 is past the end of the 18F4620's 1024-byte EEPROM (0 to 1023)"},
    // From a constant address the bytes written must end within the EEPROM, or the address register
    // wraps and the last ones overwrite address 0.
    {"16F877A", "EWRITE 255, [V]\n", "EWRITE of 2 bytes from address 255 runs past the end of the 16F877A's 256-byte EEPROM (0 to 255)"},
    {"16F84A", "EWRITE 62, [\"ABC\"]\n", "EWRITE of 3 bytes from address 62 runs past the end of the 16F84A's 64-byte EEPROM (0 to 63)"},
    {"18F4620", "EWRITE 1020, [1, 70000]\n", "EWRITE of 5 bytes from address 1020 runs past the end of the 18F4620's 1024-byte EEPROM (0 to 1023)"},
    // The item lists.
    {"16F877A", "EWRITE 0 [1]\n", "Comma missing"},
    {"16F877A", "EWRITE 0, 1\n", "Square opening bracket '[' missing"},
    {"18F452", "CWRITE 0, [1\n", "Square closing bracket ']' missing"},
    {"16F877A", "EWRITE 0, [\"AB]\n", "'EWRITE' Character String End Quote Missing"},
    {"16F877A", "CWRITE 0, [\"AB]\n", "'CWRITE' Character String End Quote Missing"},
    {"16F877A", "EWRITE 0, [1, ]\n", "Extra Comma found"},
    {"16F877A", "EWRITE 0, [M1]\n", "Cannot use macro call M1 at this position"},
    // Program words of the 14-bit core hold 14 bits.
    {"16F877A", "CWRITE 0, [1000000]\n", "Value cannot be seperated into two 14-bit words"},
    {"16F877A", "CWRITE 0, [20000]\n", "Value 20000 does not fit in a 14-bit program word"},
    {"16F877A", "CWRITE 0, [1.5]\n", "Floating point constants cannot be written to 14-bit program memory"},
};

TEST(MemoryCommandErrors, EachMistakeIsReportedWithItsMessage) {
    for (const ErrorCase& k : kMemoryCases) {
        TempDir dir;
        const auto out = CompileText(dir, "DEVICE " + std::string(k.device) + "\n" + kMemoryHead + k.source);
        ASSERT_FALSE(out.result.empty()) << k.device << ": " << k.source;
        EXPECT_EQ(out.result[0], "ERROR") << k.device << ": " << k.source << "\n" << out.ResultText();
        EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << k.device << ": " << k.source << "\n" << out.ResultText();
    }
}

// The last address of each EEPROM size still compiles, as a constant and as a SYMBOL, and so does
// a WORD that ends on it.
TEST(MemoryCommandErrors, TheLastEepromAddressIsTaken) {
    const std::pair<const char*, int> parts[] = {{"16F84A", 63}, {"16F628A", 127}, {"16F877A", 255}, {"18F452", 255}, {"18F4620", 1023}};
    for (const auto& [device, last] : parts) {
        TempDir dir;
        const std::string n = std::to_string(last);
        const auto out = CompileText(dir, "DEVICE " + std::string(device) + "\n" + kMemoryHead + "SYMBOL LAST = " + n + "\nEWRITE " + n +
                                              ", [1]\nB = EREAD LAST\nEWRITE LAST, [B]\nEWRITE LAST - 1, [V]\nEWRITE " + std::to_string(last - 1) + ", [V]\n");
        ASSERT_FALSE(out.result.empty()) << device;
        EXPECT_NE(out.result[0], "ERROR") << device << "\n" << out.ResultText();
    }
}

} // namespace
