// The RAM a device really has is the limit for a program's variables: a program that fills it
// compiles, and one byte more is refused with the RAM message instead of being placed on a copy
// of a bank that already holds other variables.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

const std::string kNotEnoughRam =
    "Not enough user RAM for all the variables used. Reduce the amount, or switch to a larger device.";

// Two scalars and two arrays that, with the compiler's own ten bytes for this code, fill banks 0
// and 1 of a part with 0x20-0x7F and 0xA0-0xFF.
std::string FillingProgram(const std::string& device, bool oneMore) {
    return "DEVICE " + device +
           "\nDIM IX AS BYTE\nDIM BAD AS BYTE\nDIM FIRSTS[84] AS BYTE\nDIM SECONDS[96] AS BYTE\n" +
           (oneMore ? "DIM EXTRA AS BYTE\nEXTRA = 1\n" : "") +
           "FOR IX = 0 TO 83 : FIRSTS[IX] = IX + 1 : NEXT\n"
           "FOR IX = 0 TO 83\nIF FIRSTS[IX] <> IX + 1 THEN BAD = BAD + 1\nNEXT\n";
}

struct RamLimitCase {
    const char* device;
    bool oneMore;
    std::string resultLine; // the result file's line after the first
};

TEST(RamLimits, AProgramMayFillTheRamAndNoMore) {
    const RamLimitCase cases[] = {
        {"16F873A", false, "\t192 Variables used in the 16F873A from a possible 192"},
        {"16F873A", true, kNotEnoughRam},
        {"16F874A", false, "\t192 Variables used in the 16F874A from a possible 192"},
        {"16F874A", true, kNotEnoughRam},
        {"16F873", true, kNotEnoughRam},
        {"16F874", true, kNotEnoughRam},
        // The same program leaves room to spare on a part with four banks of RAM.
        {"16F877A", true, "\t193 Variables used in the 16F877A from a possible 368"},
    };
    for (const RamLimitCase& t : cases) {
        TempDir dir;
        const auto out = CompileText(dir, FillingProgram(t.device, t.oneMore));
        const std::string what = std::string(t.device) + (t.oneMore ? " with one byte more" : "");
        EXPECT_TRUE(out.HasResultLine(t.resultLine)) << what << "\n" << out.ResultText();
        EXPECT_EQ(out.succeeded, t.resultLine != kNotEnoughRam) << what;
    }
}

// The refusal says how much RAM the part has, beside the shortage, on every core: the line after
// the message names the part and its bytes.
TEST(RamLimits, TheRefusalNamesThePartsRam) {
    const struct {
        const char* program;
        const char* numbers;
    } cases[] = {
        {"DEVICE 12F509\nDIM A[45] AS BYTE\nDIM B AS BYTE\nA[B] = 1\nEND\n", "\t'More bytes of RAM needed than the 41 the 12F509 has.'"},
        {"DEVICE 16F505\nDIM A[60] AS BYTE\nDIM C[20] AS BYTE\nDIM B AS BYTE\nA[B] = C[B]\nEND\n",
         "\t'More bytes of RAM needed than the 72 the 16F505 has.'"},
        {"DEVICE 16F84A\nDIM BIG[60] AS BYTE\nDIM MORE[10] AS BYTE\nEND\n", "\t'More bytes of RAM needed than the 68 the 16F84A has.'"},
        {"DEVICE 16F877A\nDIM A[200] AS BYTE\nDIM C[200] AS BYTE\nA[0] = 1\nEND\n", "\t'More bytes of RAM needed than the 368 the 16F877A has.'"},
    };
    for (const auto& t : cases) {
        TempDir dir;
        const auto out = CompileText(dir, t.program);
        EXPECT_FALSE(out.succeeded) << t.program;
        EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", kNotEnoughRam, t.numbers})) << t.program;
    }
}

} // namespace
