// A shift count held in a variable: every count of the value's width or more gives 0, whatever the
// count's own width (a WORD count of 256 is no shift by its low byte 0, nor 257 one by 1), for << and
// >>, on every value width and every core family where the types exist. Counts below the width shift
// as they say.
//
// Each case sets the count, shifts the value into a result of the value's width and counts itself in
// PASSES when the result is the one worked out here, leaving its number in FAILED otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SimHarness.h"

namespace {

struct Kind {
    char letter;
    std::string type;
    int bits;
};

const Kind kByte{'B', "BYTE", 8};
const Kind kWord{'W', "WORD", 16};
const Kind kDword{'D', "DWORD", 32};

// The value each width shifts: every byte different, its top bit set.
uint32_t ValueOf(const Kind& k) {
    switch (k.letter) {
    case 'B': return 0xA5;
    case 'W': return 0xA5C3;
    default: return 0xA5C3E781;
    }
}

// The counts a count variable of the kind holds: around each value width, and from 256 up the ones
// whose low byte alone would shift by 0 or 1 place.
std::vector<uint32_t> CountsOf(const Kind& k) {
    switch (k.letter) {
    case 'B': return {1, 7, 8, 15, 16, 31, 32, 255};
    case 'W': return {9, 16, 256, 257, 264, 65535};
    default: return {31, 32, 256, 65536, 65537, 0x01000001};
    }
}

uint32_t Shifted(bool left, uint32_t value, uint32_t count, int bits) {
    if (count >= static_cast<uint32_t>(bits)) return 0;
    const uint32_t mask = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    return (left ? value << count : value >> count) & mask;
}

struct Core {
    std::string device;
    std::vector<Kind> kinds; // the integer types the core has
};

std::string Program(const Core& core, size_t& cases) {
    std::string text = "DEVICE " + core.device + "\nDIM PASSES AS BYTE\nDIM FAILED AS BYTE\n";
    for (const Kind& k : core.kinds) text += "DIM V" + k.type + " AS " + k.type + "\nDIM R" + k.type + " AS " + k.type + "\nDIM N" + k.type + " AS " + k.type + "\n";
    for (const Kind& k : core.kinds) text += "V" + k.type + " = " + std::to_string(ValueOf(k)) + "\n";
    cases = 0;
    for (const Kind& count : core.kinds)
        for (const uint32_t n : CountsOf(count)) {
            text += "N" + count.type + " = " + std::to_string(n) + "\n";
            for (const Kind& value : core.kinds)
                for (const bool left : {true, false}) {
                    ++cases;
                    const std::string r = "R" + value.type;
                    const uint32_t expected = Shifted(left, ValueOf(value), n, value.bits);
                    text += r + " = V" + value.type + (left ? " << N" : " >> N") + count.type + "\n";
                    text += "IF " + r + " = " + std::to_string(expected) + " THEN PASSES = PASSES + 1 ELSE FAILED = " +
                            std::to_string(cases) + "\n";
                }
        }
    return text + "FINISH: GOTO FINISH\n";
}

class ShiftCount : public ::testing::TestWithParam<Core> {};

TEST_P(ShiftCount, ACountOfTheWidthOrMoreGivesZero) {
    const Core& core = GetParam();
    size_t cases = 0;
    const std::string text = Program(core, cases);
    kxsim::SimOptions options;
    options.device = core.device;
    options.end = "FINISH";
    options.cycleLimit = 3'000'000;
    options.expect = {kxsim::Expect("PASSES", 1, static_cast<int64_t>(cases)), kxsim::Expect("FAILED", 1, 0)};
    const auto outcome = kxsim::RunSimProgram(text, options, "SHIFTN.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis() << "\n" << text;
}

std::string NameOf(const ::testing::TestParamInfo<Core>& info) { return "D" + info.param.device; }

INSTANTIATE_TEST_SUITE_P(Cores, ShiftCount,
                         ::testing::Values(Core{"16F57", {kByte, kWord}}, Core{"16F877A", {kByte, kWord, kDword}},
                                           Core{"18F452", {kByte, kWord, kDword}}),
                         NameOf);

} // namespace
