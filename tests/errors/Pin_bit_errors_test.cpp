// HIGH, LOW, TOGGLE, INPUT, OUTPUT, SET, CLEAR, SWAP and the bit commands: programs that must fail,
// with the message each must give. Every operand these commands cannot use is refused by name;
// none compiles to nothing.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct ErrorCase {
    const char* source;
    const char* message; // a text the result's messages must contain
};

const char* const kHead = "DIM B AS BYTE\nDIM V AS WORD\nDIM D AS DWORD\nDIM T AS BIT\nDIM F AS FLOAT\n"
                          "DIM A[4] AS BYTE\nM1 MACRO\nENDM\nL1:\n";

const ErrorCase kCases[] = {
    // pins
    {"HIGH M1\n", "Cannot use macro call M1 at this position"},
    {"HIGH\n", "Variable or Value is Missing"},
    {"HIGH A[1]\n", "Arrays not allowed as a PIN declaration"},
    {"INPUT B + 1\n", "Expressions not supported as a PIN declaration"},
    {"OUTPUT A[0]\n", "Arrays not allowed as a PIN declaration"},
    {"HIGH 16\n", "Pin number 16 is out of range (0 to 15)"},
    {"LOW 255\n", "Pin number 255 is out of range (0 to 15)"},
    {"INPUT 20\n", "Pin number 20 is out of range (0 to 15)"},
    {"TOGGLE 16\n", "Pin number 16 is out of range (0 to 15)"},
    {"HIGH D\n", "D is an unsupported variable type/value at this position"},
    {"LOW F\n", "F is an unsupported variable type/value at this position"},
    {"OUTPUT 1.5\n", "1.5 is an unsupported variable type/value at this position"},
    {"INPUT L1\n", "L1 is an unsupported variable type/value at this position"},
    {"TOGGLE D\n", "TOGGLE does not support DWORD type variables"},
    {"TOGGLE F\n", "TOGGLE does not support FLOAT type variables"},
    {"TOGGLE 2.5\n", "TOGGLE does not support floating point constants"},
    {"TOGGLE A[1]\n", "ARRAY variables not supported in TOGGLE"},
    {"TOGGLE L1\n", "L1 is an unsupported variable type/value at this position"},
    {"HIGH B.1\n", "Unknown PORT"},
    {"HIGH 3 5\n", "Unrecognised character"},
    // SET, CLEAR, SWAP
    {"SET\n", "Variable or Value is Missing"},
    {"SET M1\n", "Cannot use macro call M1 at this position"},
    {"SET L1\n", "L1 is an unsupported variable type/value at this position"},
    {"CLEAR 1.5\n", "1.5 is an unsupported variable type/value at this position"},
    {"SWAP F, B\n", "FLOAT is an unsupported variable type/value at this position"},
    {"SWAP V, F\n", "FLOAT is an unsupported variable type/value at this position"},
    {"SWAP A[1], B\n", "Arrays not supported with SWAP command"},
    {"SWAP B, A[1]\n", "Arrays not supported with SWAP command"},
    {"SWAP B V\n", "Comma missing"},
    {"SWAP B,\n", "Variable or Value is Missing"},
    {"SWAP B, L1\n", "L1 is an unsupported variable type/value at this position"},
    // bits
    {"SETBIT T, 1\n", "'T' is an unsupported variable type for SETBIT"},
    {"CLEARBIT F, 1\n", "'F' is an unsupported variable type for CLEARBIT"},
    {"ROL T\n", "'T' is an unsupported variable type for ROL"},
    {"ROR B + 1\n", "Expressions not supported with ROL/ROR"},
    {"SETBIT B + 1, 2\n", "Expressions not supported at this position"},
    {"LOADBIT A[1], 1, 1\n", "'A' is an unsupported variable type for LOADBIT"},
    {"SETBIT B, 8\n", "Bit number 8 is out of range for 'B'"},
    {"CLEARBIT V, 16\n", "Bit number 16 is out of range for 'V'"},
    {"LOADBIT D, 32, 1\n", "Bit number 32 is out of range for 'D'"},
    {"LOADBIT B, 1, F\n", "'F' is an unsupported variable type for LOADBIT"},
    {"LOADBIT B, F, 1\n", "'F' is an unsupported variable type for LOADBIT"},
    {"B = GETBIT V, 16\n", "Bit number 16 is out of range for 'V'"},
    // a bit number written as an expression of constants is that one number
    {"SETBIT B, 3 + 6\n", "Bit number 9 is out of range for 'B'"},
    {"CLEARBIT B, -(1)\n", "Bit number -1 is out of range for 'B'"},
    {"B = GETBIT V, 2 * 8\n", "Bit number 16 is out of range for 'V'"},
    {"LOADBIT D, 4 * 8, 1\n", "Bit number 32 is out of range for 'D'"},
    {"ROL B, F\n", "'F' is an unsupported variable type for ROL"},
    {"SETBIT B 1\n", "Comma missing"},
    {"SETBIT M1, 1\n", "Cannot use macro call M1 at this position"},
    // an element is no bit target: its one-letter name is shown as written, not as the assembler's _A
    {"SETBIT A[1], 2\n", "'A' is an unsupported variable type for SETBIT"},
};

std::string Messages(const CompileOutcome& out) { return out.ResultText(); }

// Each case on each core family: the messages do not depend on the core.
TEST(PinBitErrors, EachMistakeIsReportedWithItsMessage) {
    for (const char* device : {"16F877A", "18F452"}) {
        for (const ErrorCase& k : kCases) {
            TempDir dir;
            const auto out = CompileText(dir, "DEVICE " + std::string(device) + "\n" + kHead + k.source);
            ASSERT_FALSE(out.result.empty()) << device << ": " << k.source;
            EXPECT_EQ(out.result[0], "ERROR") << device << ": " << k.source << "\n" << Messages(out);
            EXPECT_NE(Messages(out).find(k.message), std::string::npos) << device << ": " << k.source << "\n" << Messages(out);
        }
    }
}

} // namespace
