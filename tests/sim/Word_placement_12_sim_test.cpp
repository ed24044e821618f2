// WORD variables of the 12-bit core at every place a pad in front can give them: the banks of the
// 12-bit core are not contiguous RAM, so a WORD whose bytes would run past a bank's end starts the
// next bank, and the library routines that take a WORD's high byte from the next address (LOOKUPL's
// l@kl) find it there. Each program reads two WORDs through LOOKUPL; their high bytes differ from
// every byte nearby.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"

namespace {

struct PadCase {
    const char* device;
    int pad;
};

void PrintTo(const PadCase& p, std::ostream* os) { *os << p.device << " pad " << p.pad; }

std::string Program(const PadCase& p) {
    std::string text = "DEVICE " + std::string(p.device) + "\n";
    if (p.pad > 0) text += "DIM PAD[" + std::to_string(p.pad) + "] AS BYTE\n";
    return text + R"(DIM W AS WORD
DIM V AS WORD
DIM I AS BYTE
DIM R AS WORD
DIM BAD AS BYTE
W = $1234
V = $5678
BAD = 0
FOR I = 0 TO 2
R = LOOKUPL I, [W, V, 7]
IF I = 0 AND R <> $1234 THEN BAD = BAD + 1
IF I = 1 AND R <> $5678 THEN BAD = BAD + 1
IF I = 2 AND R <> 7 THEN BAD = BAD + 1
NEXT
FINISH: GOTO FINISH
)";
}

class WordPlacement12 : public ::testing::TestWithParam<PadCase> {};

TEST_P(WordPlacement12, LookuplReadsEveryWordWhole) {
    const PadCase& p = GetParam();
    kxsim::SimOptions options;
    options.device = p.device;
    options.end = "FINISH";
    options.cycleLimit = 20000;
    options.expect = {kxsim::Expect("BAD", 1, 0)};
    const auto outcome = kxsim::RunSimProgram(Program(p), options, "WORDS.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// Every pad from none to the most the device's RAM leaves beside the work bytes and the variables.
std::vector<PadCase> Pads(const char* device, int most) {
    std::vector<PadCase> cases;
    for (int pad = 0; pad <= most; ++pad) cases.push_back({device, pad});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(TwoBanks, WordPlacement12, ::testing::ValuesIn(Pads("12F509", 23)));
// The banking of the 16F57: four banks of which the last three are 16 bytes each.
INSTANTIATE_TEST_SUITE_P(FourBanks, WordPlacement12, ::testing::ValuesIn(Pads("16F505", 52)));

} // namespace
