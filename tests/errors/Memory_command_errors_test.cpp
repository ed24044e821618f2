// EREAD, EWRITE, CREAD, CWRITE and CERASE: programs that must fail, on the device named, with the
// message each must give. A part without the memory refuses the command instead of calling a
// routine its library never writes; a value that program memory cannot hold is refused instead of
// being written with bits lost.
#include <gtest/gtest.h>

#include <string>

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

} // namespace
