// A bit instruction written as a statement names one byte, so its bit number is 0 to 7: a larger
// constant (a number or a constant's name) is refused at its line on every core that has the
// instruction, where the assembler would have kept its low three bits and set bit 0 of BSF X, 8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

namespace mnemonic_bit_number_test {

using namespace kxtest;

struct BitCase {
    std::string device;
    std::string statement; // after "DIM X AS BYTE", "DIM W AS WORD" and "SYMBOL EIGHT = 8"
    std::string bit;       // as the message shows it
    std::string target;
};

void PrintTo(const BitCase& t, std::ostream* os) { *os << t.device << ": " << t.statement; }

class MnemonicBitNumbers : public testing::TestWithParam<BitCase> {};

TEST_P(MnemonicBitNumbers, PastTheByteAreRefused) {
    const BitCase& t = GetParam();
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE " + t.device + "\nDIM X AS BYTE\nDIM W AS WORD\nSYMBOL EIGHT = 8\n" + t.statement + "\n");
    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", "Error at Line [5]\tIn file [PROG.BAS]\t\t*** Bit number " + t.bit +
                                                                  " is out of range for '" + t.target + "'! ***"}));
}

std::vector<BitCase> Cases() {
    std::vector<BitCase> cases;
    for (const char* device : {"12F509", "16F877A", "18F452"}) {
        std::vector<std::string> mnemonics = {"BSF", "BCF", "BTFSC", "BTFSS"};
        if (std::string(device) == "18F452") mnemonics.push_back("BTG");
        for (const std::string& m : mnemonics) {
            cases.push_back({device, m + " X, 8", "8", "X"});
            cases.push_back({device, m + " W, EIGHT", "EIGHT", "W"});
            // The low byte of 256 is 0: the number is judged whole.
            cases.push_back({device, m + " PORTB, 256", "256", "PORTB"});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cores, MnemonicBitNumbers, testing::ValuesIn(Cases()));

TEST(MnemonicBitNumbers, SevenIsTheLastBit) {
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 16F877A\nDIM X AS BYTE\nSYMBOL SEVEN = 7\nBSF X, 7\nBCF X, SEVEN\n");
    EXPECT_TRUE(out.succeeded) << out.ResultText();
}

} // namespace mnemonic_bit_number_test
