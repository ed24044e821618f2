// The RAM a device really has is the limit for a program's variables: a program that fills it
// compiles, and one byte more is refused with the RAM message instead of being placed on a copy
// of a bank that already holds other variables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The refusal says how many bytes the program needs and how many the part has, on every core,
// counted as the result file counts the variables of a program that fits. A program with the same
// statements and one small array compiles and tells how many bytes the compiler's own work bytes
// (and reserved bytes) take beside its variables; the refused program needs those and the bytes of
// its own variables, and the part has the same "possible" bytes.
struct ShortageCase {
    const char* device;
    std::vector<int> arrays; // BYTE arrays declared after IX, the first one indexed by IX
    // The bytes would fit, but no layout does: two arrays one byte longer than the 18F2450's bank 0
    // leaves below its six reserved bytes, of which bank 1 holds only one (`arrays` is unused).
    bool fragmented = false;
};

std::string ShortageProgram(const std::string& device, const std::vector<int>& arrays) {
    std::string text = "DEVICE " + device + "\nDIM IX AS BYTE\n";
    for (size_t k = 0; k < arrays.size(); ++k) text += "DIM A" + std::to_string(k) + "[" + std::to_string(arrays[k]) + "] AS BYTE\n";
    return text + "FOR IX = 0 TO 1 : A0[IX] = IX : NEXT\nEND\n";
}

TEST(RamLimits, TheRefusalNamesTheBytesNeededAndThePartsRam) {
    const ShortageCase cases[] = {
        {"12F509", {45}},        {"12F509", {20, 20}},   {"16F505", {60, 20}},        {"16F84A", {60, 10}},
        {"16F84A", {200}},       {"16F877A", {200, 200}}, {"18F452", {256, 256, 256, 256, 256, 256}},
        {"18F2450", {256, 256}}, {"18F2450", {}, true},
    };
    for (const ShortageCase& t : cases) {
        TempDir fitDir;
        const auto fit = CompileText(fitDir, ShortageProgram(t.device, {2}));
        ASSERT_TRUE(fit.succeeded) << t.device << "\n" << fit.ResultText();
        ASSERT_GE(fit.result.size(), 3u);
        // "\tV Variables used in the DEVICE from a possible M"
        const std::string& used = fit.result[2];
        const size_t possible = used.rfind(' ');
        const int variables = std::stoi(used.substr(1, used.find(' ') - 1));
        const int has = std::stoi(used.substr(possible + 1));
        const int compilerBytes = variables - (1 + 2);
        std::vector<int> arrays = t.arrays;
        if (t.fragmented) arrays = {250 - (compilerBytes - 6) + 1, 250 - (compilerBytes - 6) + 1};
        int needed = compilerBytes + 1;
        for (const int bytes : arrays) needed += bytes;
        EXPECT_EQ(needed > has, !t.fragmented) << t.device;

        TempDir dir;
        const auto out = CompileText(dir, ShortageProgram(t.device, arrays));
        const std::string numbers = "\t'" + std::to_string(needed) + " bytes of RAM needed. The " + t.device + " has " + std::to_string(has) +
                                    (t.fragmented ? ", but not in runs long enough for every array and multi-byte variable.'" : ".'");
        EXPECT_FALSE(out.succeeded) << t.device;
        EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", kNotEnoughRam, numbers})) << ShortageProgram(t.device, arrays);
    }
}

// A name that takes no byte of RAM (a constant, a SYMBOL, a BIT's name in a byte already declared)
// is declared also once the variables have taken the last byte: the program fits, and only a byte
// more is refused, naming one byte more than the part has.
std::string FullRamProgram(const std::string& device, int bytes, int bits, bool oneMore) {
    std::string text = "DEVICE " + device + "\n";
    for (int k = 1; k <= bytes; ++k) text += "DIM V" + std::to_string(k) + " AS BYTE\n";
    for (int k = 1; k <= bits; ++k) text += "DIM T" + std::to_string(k) + " AS BIT\n";
    if (oneMore) text += "DIM EXTRA AS BYTE\nEXTRA = 1\n";
    text += "SYMBOL KS = 5\nDIM KD AS 3\nSYMBOL FLAG = V1.2\n";
    if (bits > 0) text += "T1 = 1\n";
    return text + "V1 = KS + KD\nFLAG = 1\nEND\n";
}

TEST(RamLimits, NamesWithoutAByteAreDeclaredInFullRam) {
    for (const char* device : {"12F508", "12F509", "16F505", "16F57", "16F84A", "16F877A", "18F452"}) {
        TempDir fitDir;
        const auto fit = CompileText(fitDir, FullRamProgram(device, 1, 0, false));
        ASSERT_TRUE(fit.succeeded) << device << "\n" << fit.ResultText();
        ASSERT_GE(fit.result.size(), 3u);
        const std::string& used = fit.result[2];
        const int has = std::stoi(used.substr(used.rfind(' ') + 1));
        const int bytes = has - (std::stoi(used.substr(1, used.find(' ') - 1)) - 1);
        const std::string full = "\t" + std::to_string(has) + " Variables used in the " + device + " from a possible " + std::to_string(has);
        // The last byte taken by a BYTE, or by the pack of eight BITs.
        for (const int bits : {0, 8}) {
            TempDir dir;
            const std::string program = FullRamProgram(device, bytes - bits / 8, bits, false);
            const auto out = CompileText(dir, program);
            EXPECT_TRUE(out.succeeded) << device << " with " << bits << " bits\n" << out.ResultText();
            EXPECT_TRUE(out.HasResultLine(full)) << device << " with " << bits << " bits\n" << out.ResultText();
        }
        TempDir dir;
        const auto out = CompileText(dir, FullRamProgram(device, bytes, 0, true));
        EXPECT_FALSE(out.succeeded) << device;
        const std::string numbers = "\t'" + std::to_string(has + 1) + " bytes of RAM needed. The " + device + " has " + std::to_string(has) + ".'";
        EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", kNotEnoughRam, numbers})) << device;
    }
}

} // namespace
