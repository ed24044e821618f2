// The text array of STR$ and VAL, which their routines step through with the bank bits set once, is
// placed in one RAM bank on the 14-bit core whatever the DIM lines before it take: a program
// compiles for every length of the arrays declared ahead of it, until the RAM is full.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"

using namespace kxtest;

namespace {

struct Bank {
    uint32_t start, end;
};

struct OneBankCase {
    const char* device;
    std::vector<Bank> banks; // the general-purpose RAM of each bank, from the data sheet
    const char* use;         // the statement that needs BUF in one bank
};

void PrintTo(const OneBankCase& k, std::ostream* os) { *os << k.device << " " << k.use; }

class OneBankArrays : public testing::TestWithParam<OneBankCase> {};

TEST_P(OneBankArrays, StayInOneBankWhateverIsDeclaredBefore) {
    const OneBankCase& k = GetParam();
    constexpr uint32_t kLength = 12;
    std::mutex lock;
    std::string failures;
    uint32_t compiled = 0;
    RunInParallel(140, [&](size_t pad) {
        TempDir dir;
        const std::string program = "DEVICE " + std::string(k.device) + "\nDIM PAD[" + std::to_string(pad + 1) + "] AS BYTE\nDIM BUF[" +
                                    std::to_string(kLength) + "] AS BYTE\nDIM W AS WORD\nW = 1234\n" + k.use + "\nEND\n";
        const CompileOutcome out = CompileText(dir, program);
        std::lock_guard<std::mutex> guard(lock);
        const std::string text = out.ResultText();
        if (!out.succeeded) {
            // Only a program the RAM cannot hold is refused.
            if (text.find("Relocation") != std::string::npos || text.find("RAM") == std::string::npos)
                failures += "PAD[" + std::to_string(pad + 1) + "]: " + text + "\n";
            return;
        }
        ++compiled;
        const uint32_t first = out.values.at("BUF");
        bool inOneBank = false;
        for (const Bank& b : k.banks) inOneBank = inOneBank || (first >= b.start && first + kLength - 1 <= b.end);
        if (!inOneBank) failures += "PAD[" + std::to_string(pad + 1) + "]: BUF at " + std::to_string(first) + "\n";
    });
    EXPECT_EQ(failures, "");
    EXPECT_GT(compiled, 100u);
}

INSTANTIATE_TEST_SUITE_P(Parts, OneBankArrays,
                         testing::Values(OneBankCase{"16F877A", {{0x20, 0x7F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}}, "STRN BUF = STR$(DEC W)"},
                                         OneBankCase{"16F877A", {{0x20, 0x7F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}}, "W = VAL(BUF, DEC)"},
                                         OneBankCase{"16F628A", {{0x20, 0x7F}, {0xA0, 0xEF}, {0x120, 0x14F}}, "STRN BUF = STR$(DEC W)"}));

} // namespace
