// Array elements reached by a variable index wherever the arrays stand: programs that place arrays at
// every start address a device allows (a pad array in front shifts them byte by byte), so that some
// start in every bank, end at every bank boundary and run across it, in the middle of bank 2 into bank
// 3 on the 14-bit core, and across a 256-byte boundary on the 16-bit core. Each program writes every
// element by a variable index, reads every element back by a variable index and checks the first and
// last ones through their own symbols. The arrays fill the RAM, so an element reached at a wrong
// address lands on another array's element, and no two neighbouring bytes get the same value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"

namespace {

kxsim::SimOutcome RunProgram(const std::string& device, const std::string& text, const std::vector<kxsim::ValueExpectation>& expect,
                      uint64_t cycles = 400000) {
    kxsim::SimOptions options;
    options.device = device;
    options.end = "FINISH";
    options.cycleLimit = cycles;
    options.expect = expect;
    return kxsim::RunSimProgram(text, options, "PLACE.BAS");
}

// ---- The sweep ----

// One program: `pad` bytes in front, then BYTE[2] and WORD[2] arrays in turn while `bytes` bytes of
// arrays last (a last BYTE[2] where a WORD[2] no longer fits).
struct SweepCase {
    const char* device;
    int pad;
    int bytes;
};

void PrintTo(const SweepCase& s, std::ostream* os) { *os << s.device << " pad " << s.pad; }

struct SweptArray {
    std::string name;
    bool word = false;
    int first = 0; // element i holds first + i
};

// Values never 0, and different from those of the arrays nearby: a BYTE array's run from n % 250 + 1,
// a WORD array's low bytes the same way with a high byte of its own.
std::vector<SweptArray> SweptArrays(int bytes) {
    std::vector<SweptArray> arrays;
    int used = 0;
    for (int a = 0;; ++a) {
        bool word = a % 2 == 1;
        if (word && used + 4 > bytes) word = false;
        if (used + (word ? 4 : 2) > bytes) break;
        used += word ? 4 : 2;
        const int low = 3 * a % 250 + 1;
        arrays.push_back({"A" + std::to_string(a), word, word ? (255 - a % 200) * 256 + low : low});
    }
    return arrays;
}

// Every array is written in one loop over the index and read back in another; then each element is
// read through its own symbol, which names where the compiler placed it.
std::string SweepProgram(const SweepCase& s) {
    std::string head = "DEVICE " + std::string(s.device) + "\nDIM I AS BYTE\nDIM BAD AS BYTE\nDIM T AS WORD\nDIM V AS WORD\n";
    if (s.pad > 0) head += "DIM PAD[" + std::to_string(s.pad) + "] AS BYTE\n";
    std::string fill = "BAD = 0\nFOR I = 0 TO 1\n";
    std::string check = "FOR I = 0 TO 1\n";
    std::string symbols;
    for (const SweptArray& a : SweptArrays(s.bytes)) {
        const std::string first = std::to_string(a.first);
        head += "DIM " + a.name + "[2] AS " + (a.word ? "WORD\n" : "BYTE\n");
        fill += a.name + "[I] = I + " + first + "\n";
        check += "T = " + a.name + "[I]\nV = I + " + first + "\nIF T <> V THEN BAD = BAD + 1\n";
        symbols += "IF " + a.name + "[0] <> " + first + " THEN BAD = BAD + 1\n";
        symbols += "IF " + a.name + "[1] <> " + std::to_string(a.first + 1) + " THEN BAD = BAD + 1\n";
    }
    return head + fill + "NEXT\n" + check + "NEXT\n" + symbols + "FINISH: GOTO FINISH\n";
}

class ArraySweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(ArraySweep, EveryElementByAVariableIndex) {
    const SweepCase& s = GetParam();
    const auto outcome = RunProgram(s.device, SweepProgram(s), {kxsim::Expect("BAD", 0, 0)});
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// A BYTE[2] and a WORD[2] array take six bytes, so six pads one byte apart put arrays of both kinds
// at every address of a stretch of RAM. `ram` is what the device leaves for the pad and the arrays
// after the work bytes and the four scalars; a stretch that starts at `from` ends at `to`, or at the
// end of RAM when `to` is 0. Stretches are kept small enough for the code to fit the device.
std::vector<SweepCase> Stretch(const char* device, int ram, int from, int to) {
    std::vector<SweepCase> cases;
    for (int pad = from; pad < from + 6; ++pad) cases.push_back({device, pad, (to == 0 ? ram : to) - pad});
    return cases;
}

template <typename... Parts>
std::vector<SweepCase> Joined(const Parts&... parts) {
    std::vector<SweepCase> all;
    (all.insert(all.end(), parts.begin(), parts.end()), ...);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Core14, ArraySweep, ::testing::ValuesIn(Joined(Stretch("16F877A", 351, 0, 180), Stretch("16F877A", 351, 174, 0))));
// Three banks (bank 1 into bank 2) and two banks (bank 0 into bank 1) of the 14-bit core.
INSTANTIATE_TEST_SUITE_P(Core14ThreeBanks, ArraySweep, ::testing::ValuesIn(Stretch("16F628A", 207, 140, 0)));
INSTANTIATE_TEST_SUITE_P(Core14TwoBanks, ArraySweep, ::testing::ValuesIn(Stretch("16F684", 111, 60, 0)));
INSTANTIATE_TEST_SUITE_P(Core12TwoBanks, ArraySweep, ::testing::ValuesIn(Stretch("12F509", 21, 0, 0)));
// Its shared RAM starts at address 10, so the find routine's PP4 sits higher among the shared bytes.
INSTANTIATE_TEST_SUITE_P(Core12SharedFromTen, ArraySweep, ::testing::ValuesIn(Stretch("12F510", 18, 0, 0)));
INSTANTIATE_TEST_SUITE_P(Core12FourBanks, ArraySweep, ::testing::ValuesIn(Joined(Stretch("16F505", 50, 0, 30), Stretch("16F505", 50, 24, 0))));
// The 16-bit core: arrays on both sides of the 256-byte boundary between RAM banks 0 and 1.
INSTANTIATE_TEST_SUITE_P(Core16, ArraySweep, ::testing::ValuesIn(Stretch("18F452", 0, 210, 290)));

} // namespace
