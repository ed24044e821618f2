// The 12-bit core's decimal printers (RSOUT's, PRINT's and BUSOUT's DEC) take a BYTE or a WORD: a
// constant above 65535 is refused at its line, as a DWORD or FLOAT value is, instead of printing its
// low 16 bits (DEC 4000000000 printed 10240). 65535 itself, and DEC3, which prints a value's low byte,
// compile.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct WidthCase {
    const char* statement; // on line 4 of its program
    bool refused;
};

const WidthCase kWidthCases[] = {
    {"RSOUT DEC 65536", true},          {"RSOUT \"=\", DEC 4000000000, 13", true}, {"PRINT DEC 100000", true},
    {"BUSOUT $A0, 5, [DEC 70000]", true}, {"RSOUT DEC 65535", false},             {"RSOUT DEC3 70000", false},
    {"PRINT DEC 65535", false},
};

TEST(Core12DecimalWidth, AConstantWiderThanAWordIsRefusedAtItsLine) {
    for (const WidthCase& k : kWidthCases) {
        TempDir dir;
        const std::string source = std::string("DEVICE 16F57\nDECLARE SDA_PIN PORTA.0\nDECLARE SCL_PIN PORTA.1\n") + k.statement + "\nEND\n";
        const auto out = CompileText(dir, source);
        if (!k.refused) {
            EXPECT_TRUE(out.succeeded) << source << "\n" << out.ResultText();
            continue;
        }
        EXPECT_FALSE(out.succeeded) << source;
        EXPECT_NE(out.ResultText().find("Error at Line [4]\tIn file [PROG.BAS]\t\t*** Only BYTE, WORD and BIT values can be printed with DEC on 12-bit "
                                        "core devices"),
                  std::string::npos)
            << source << "\n" << out.ResultText();
    }
}

} // namespace
