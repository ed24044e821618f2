// A shift count held in a variable: every count of the value's width or more gives 0, whatever the
// count's own width (a WORD count of 256 is no shift by its low byte 0, nor 257 one by 1), for << and
// >>, on every value width and every core family where the types exist. Counts below the width shift
// as they say.
//
// Each case sets the count, shifts the value into a result of the value's width and counts itself in
// PASSES when the result is the one worked out here, leaving its number in FAILED otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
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

// The counts: around each value width, and from 256 up the ones whose low byte alone would shift by
// 0 or 1 place (256, 257, 65536, 65537) or by less than the width (264, 65535 is 255). A count
// variable takes those that fit it.
constexpr uint32_t kCounts[] = {1, 7, 8, 9, 15, 16, 31, 32, 255, 256, 257, 264, 65535, 65536, 65537, 0x01000001};

std::vector<uint32_t> CountsOf(const Kind& k) {
    std::vector<uint32_t> counts;
    for (const uint32_t n : kCounts)
        if (k.bits == 32 || n < (1u << k.bits)) counts.push_back(n);
    return counts;
}

uint32_t Shifted(bool left, uint32_t value, uint32_t count, int bits) {
    if (count >= static_cast<uint32_t>(bits)) return 0;
    const uint32_t mask = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    return (left ? value << count : value >> count) & mask;
}

// One program per core and count width: the count takes each of its values and shifts a value of
// every width the core has, both ways.
struct ShiftRun {
    std::string device;
    std::vector<Kind> kinds; // the integer types the core has
    Kind count;
};

std::string Program(const ShiftRun& run, size_t& cases) {
    std::string text = "DEVICE " + run.device + "\nDIM PASSES AS BYTE\nDIM FAILED AS BYTE\nDIM N AS " + run.count.type + "\n";
    for (const Kind& k : run.kinds) text += "DIM V" + k.type + " AS " + k.type + "\nDIM R" + k.type + " AS " + k.type + "\n";
    for (const Kind& k : run.kinds) text += "V" + k.type + " = " + std::to_string(ValueOf(k)) + "\n";
    cases = 0;
    const auto check = [&](const std::string& result, const std::string& shift, uint32_t expected) {
        ++cases;
        text += result + " = " + shift + "\nIF " + result + " = " + std::to_string(expected) +
                " THEN PASSES = PASSES + 1 ELSE FAILED = " + std::to_string(cases) + "\n";
    };
    for (const uint32_t n : CountsOf(run.count)) {
        text += "N = " + std::to_string(n) + "\n";
        for (const Kind& value : run.kinds) {
            const std::string r = "R" + value.type;
            for (const bool left : {true, false})
                check(r, "V" + value.type + (left ? " << N" : " >> N"), Shifted(left, ValueOf(value), n, value.bits));
            // A constant shifted left works in the result's width.
            check(r, "1 << N", Shifted(true, 1, n, value.bits));
        }
    }
    return text + "FINISH: GOTO FINISH\n";
}

class ShiftCount : public ::testing::TestWithParam<ShiftRun> {};

TEST_P(ShiftCount, ACountOfTheWidthOrMoreGivesZero) {
    const ShiftRun& run = GetParam();
    size_t cases = 0;
    const std::string text = Program(run, cases);
    kxsim::SimOptions options;
    options.device = run.device;
    options.end = "FINISH";
    options.cycleLimit = 3'000'000;
    options.expect = {kxsim::Expect("PASSES", 1, static_cast<int64_t>(cases)), kxsim::Expect("FAILED", 1, 0)};
    const auto outcome = kxsim::RunSimProgram(text, options, "SHIFTN.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis() << "\n" << text;
}

std::vector<ShiftRun> Runs() {
    const std::vector<std::pair<std::string, std::vector<Kind>>> cores = {
        {"16F57", {kByte, kWord}}, {"16F877A", {kByte, kWord, kDword}}, {"18F452", {kByte, kWord, kDword}}};
    std::vector<ShiftRun> runs;
    for (const auto& [device, kinds] : cores)
        for (const Kind& count : kinds) runs.push_back({device, kinds, count});
    return runs;
}

std::string NameOf(const ::testing::TestParamInfo<ShiftRun>& info) { return "D" + info.param.device + "_" + info.param.count.type; }

void PrintTo(const ShiftRun& run, std::ostream* os) { *os << run.device << " count " << run.count.type; }

INSTANTIATE_TEST_SUITE_P(Cores, ShiftCount, ::testing::ValuesIn(Runs()), NameOf);

} // namespace
