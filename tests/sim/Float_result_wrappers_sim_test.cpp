// An integer operator into a FLOAT (^ | & << >> REV MIN MAX DIG //) computes its integer result and
// converts it, whatever pair of BYTE, WORD, DWORD and constant operands it has: each result is worked
// out here by plain arithmetic at the width the reference gives (32 bits when a DWORD or a constant
// above 65535 takes part, a BYTE against a DWORD included; 16 bits otherwise; << always in 32) and
// checked after a round trip through the FLOAT into a DWORD. The values keep every result below 2^24,
// which a FLOAT holds exactly, and above 16 bits where 32 bits are worked: a result cut to its low
// WORD shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Case_batches.h"
#include "SimHarness.h"

namespace float_result_wrappers_sim_test {

// An operand: its letter (B W D a constant C, a constant above 65535 K) and how it is written with
// the value it holds.
struct Operand {
    char letter;
    std::string text;
    uint32_t value;
};

const std::vector<Operand> kValues = {{'B', "VB", 200}, {'W', "VW", 60000}, {'D', "VD", 65543}, {'C', "3", 3}, {'K', "70000", 70000}};
// The right-hand operands of the shifts, REV and DIG: counts.
const std::vector<Operand> kCounts = {{'B', "CB", 6}, {'W', "CW", 5}, {'D', "CD", 4}, {'C', "2", 2}};

bool Wide(char letter) { return letter == 'D' || letter == 'K'; }

uint32_t Reverse(uint32_t x, uint32_t n) {
    uint32_t result = 0;
    for (uint32_t i = 0; i < n && i < 32; ++i)
        if ((x >> i) & 1u) result |= 1u << (n - 1 - i);
    return result;
}

uint32_t Digit(uint32_t x, uint32_t n) {
    for (uint32_t k = 0; k < (n & 255u); ++k) x /= 10;
    return x % 10;
}

// One operator: how it is written, whether its right operand is a count, and its integer result at
// a width (32 bits, or 16: the operands' and the result's low WORDs); nothing for a pair the
// reference refuses.
struct Operator {
    std::string text;
    bool counted;
    std::optional<uint64_t> (*result)(const Operand& a, const Operand& b);
};

uint32_t Low16(uint32_t x) { return x & 0xFFFFu; }

// The pair's width: 32 bits with a DWORD or a wide constant.
template <typename F>
std::optional<uint64_t> AtWidth(const Operand& a, const Operand& b, F f) {
    if (Wide(a.letter) || Wide(b.letter)) return f(a.value, b.value);
    return Low16(f(Low16(a.value), Low16(b.value)));
}

const std::vector<Operator> kOperators = {
    {"^", false, [](const Operand& a, const Operand& b) { return AtWidth(a, b, [](uint32_t x, uint32_t y) { return x ^ y; }); }},
    {"|", false, [](const Operand& a, const Operand& b) { return AtWidth(a, b, [](uint32_t x, uint32_t y) { return x | y; }); }},
    // & into a FLOAT is refused after a BYTE or a constant.
    {"&", false,
     [](const Operand& a, const Operand& b) -> std::optional<uint64_t> {
         if (a.letter == 'B' || a.letter == 'C' || a.letter == 'K') return std::nullopt;
         return AtWidth(a, b, [](uint32_t x, uint32_t y) { return x & y; });
     }},
    // << carries its bits into 32.
    {"<<", true, [](const Operand& a, const Operand& b) -> std::optional<uint64_t> { return b.value >= 32 ? 0 : a.value << b.value; }},
    {">>", true, [](const Operand& a, const Operand& b) { return AtWidth(a, b, [](uint32_t x, uint32_t y) { return y >= 32 ? 0 : x >> y; }); }},
    // REV of a BYTE by a WORD into a FLOAT is refused.
    {"REV", true,
     [](const Operand& a, const Operand& b) -> std::optional<uint64_t> {
         if (a.letter == 'B' && b.letter == 'W') return std::nullopt;
         return AtWidth(a, b, Reverse);
     }},
    {"MIN", false, [](const Operand& a, const Operand& b) { return AtWidth(a, b, [](uint32_t x, uint32_t y) { return x < y ? x : y; }); }},
    {"MAX", false, [](const Operand& a, const Operand& b) { return AtWidth(a, b, [](uint32_t x, uint32_t y) { return x > y ? x : y; }); }},
    {"//", false, [](const Operand& a, const Operand& b) { return AtWidth(a, b, [](uint32_t x, uint32_t y) { return x % y; }); }},
    // DIG of a DWORD is refused; a digit is never above 9.
    {"DIG", true,
     [](const Operand& a, const Operand& b) -> std::optional<uint64_t> {
         if (a.letter == 'D' || b.letter == 'D' || a.letter == 'K') return std::nullopt;
         return Digit(a.value, b.value);
     }},
};

struct Case {
    std::string statement;
    uint64_t expected;
};

std::vector<Case> MakeCases() {
    std::vector<Case> cases;
    for (const Operator& op : kOperators)
        for (const Operand& a : kValues)
            for (const Operand& b : op.counted ? kCounts : kValues) {
                // Two constants are folded by the compiler, with no operator into a FLOAT.
                if ((a.letter == 'C' || a.letter == 'K') && (b.letter == 'C' || b.letter == 'K')) continue;
                if (const auto expected = op.result(a, b)) cases.push_back({"FV = " + a.text + " " + op.text + " " + b.text, *expected});
            }
    return cases;
}

std::string Program(const std::string& device, const std::vector<Case>& cases, size_t first, size_t count, size_t& canary) {
    std::string text = "DEVICE " + device + "\nDIM FAILS AS BYTE, FIRSTF AS BYTE, CASENO AS BYTE\n";
    text += "DIM VB AS BYTE, VW AS WORD, VD AS DWORD, CB AS BYTE, CW AS WORD, CD AS DWORD, FV AS FLOAT, RQ AS DWORD\n";
    text += "FAILS = 0 : FIRSTF = 0\nVB = 200 : VW = 60000 : VD = 65543 : CB = 6 : CW = 5 : CD = 4\n";
    size_t number = 0;
    for (size_t i = first; i < first + count && i < cases.size(); ++i) {
        number = i - first + 1;
        text += "FV = 0.5\n" + cases[i].statement + "\nRQ = FV\nCASENO = " + std::to_string(number) + "\n";
        text += "IF RQ <> " + std::to_string(cases[i].expected) + " THEN GOSUB BAD\n";
    }
    // The canary: a true conversion checked against a wrong value, so that a program whose checks
    // never run cannot pass.
    canary = number + 1;
    text += "FV = VB\nRQ = FV\nCASENO = " + std::to_string(canary) + "\nIF RQ <> 201 THEN GOSUB BAD\n";
    text += "FINISH: GOTO FINISH\nBAD: IF FAILS = 0 THEN FIRSTF = CASENO\nFAILS = FAILS + 1\nRETURN\n";
    return text;
}

void RunDevice(const std::string& device) {
    const std::vector<Case> cases = MakeCases();
    ASSERT_GT(cases.size(), 150u);
    constexpr size_t kPerProgram = 24;
    const std::string failures = kxsim::RunCaseBatches({device, cases.size(), kPerProgram, 20'000'000, "FWRAP",
                                                        [&](size_t first, size_t& canary) { return Program(device, cases, first, kPerProgram, canary); },
                                                        [&](size_t k) { return cases[k].statement + " expected " + std::to_string(cases[k].expected); }});
    EXPECT_EQ(failures, "");
}

TEST(FloatResultWrappers, EveryOperatorAndOperandPairMatchesPlainArithmetic14) { RunDevice("16F877A"); }
TEST(FloatResultWrappers, EveryOperatorAndOperandPairMatchesPlainArithmetic16) { RunDevice("18F452"); }

// The model's edges: a BYTE against a DWORD keeps the DWORD's bits above 16.
TEST(FloatResultWrappersModel, ABytePairedWithADwordWorksIn32Bits) {
    const Operand b{'B', "VB", 200}, d{'D', "VD", 65543}, w{'W', "VW", 60000};
    EXPECT_EQ(kOperators[7].result(b, d), 65543u);
    EXPECT_EQ(kOperators[7].result(b, w), 60000u);
    EXPECT_EQ(kOperators[5].result(d, {'D', "CD", 12}), 3584u);
}

} // namespace float_result_wrappers_sim_test
