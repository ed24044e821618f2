// The operators * ** */ / // DIG MAX and MIN in whole BASIC programs run in gpsim on a 12-bit
// (16F505), a 14-bit (16F877A) and a 16-bit core (18F452). A generator makes the cases of each
// operator group: every pairing of BYTE, WORD, DWORD, BIT and constant operands, the constants that
// the handlers treat apart (0, 1, powers of two, 257, values beyond 16 bits), the edges of each
// width, results into every kind of destination and some formed in place. Every case compares its
// destination with what a reference model gives; a mismatch counts in FAILS and the first failing
// case's number stays in FIRSTF. The last case of every program is a canary whose expected value
// is wrong, so each program must end with exactly one failure, the canary's.
//
// The reference model is the language's arithmetic: values of at most 16 bits are unsigned; when a
// DWORD takes part in a division, a modulus or DIG, the operands are unsigned 32-bit numbers (the
// default, DWORD terms unsigned); MAX and MIN compare unsigned, all 32 bits when a DWORD or a constant
// beyond 16 bits takes part; DIG takes the digit of the whole value on every core; products are cut to
// the destination's width; a BIT destination receives bit 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "SimHarness.h"

namespace {

enum class Kind { Byte, Word, Dword, Bit, Constant };

uint32_t Mask(Kind k) {
    switch (k) {
    case Kind::Byte: return 0xFFu;
    case Kind::Word: return 0xFFFFu;
    case Kind::Bit: return 1u;
    default: return 0xFFFFFFFFu;
    }
}

// The variables of a program: left operands, right operands and destinations.
std::string LeftName(Kind k) {
    switch (k) {
    case Kind::Byte: return "X1";
    case Kind::Word: return "W1";
    case Kind::Dword: return "D1";
    case Kind::Bit: return "T1";
    default: return "";
    }
}
std::string RightName(Kind k) {
    switch (k) {
    case Kind::Byte: return "X2";
    case Kind::Word: return "W2";
    case Kind::Dword: return "D2";
    case Kind::Bit: return "T2";
    default: return "";
    }
}
std::string DestName(Kind k) {
    switch (k) {
    case Kind::Byte: return "RB";
    case Kind::Word: return "RW";
    case Kind::Dword: return "RQ";
    default: return "RT";
    }
}

struct Case {
    std::string op;
    Kind lk;
    uint32_t lv;
    Kind rk;
    uint32_t rv;
    Kind dk;
    bool inPlace = false; // the destination is the left operand
};

// ---------------------------------------------------------------- the reference model

bool Wide(const Case& t) { return t.lk == Kind::Dword || t.rk == Kind::Dword || t.dk == Kind::Dword; }
bool WideValue(Kind k, uint32_t v) { return k == Kind::Dword || (k == Kind::Constant && v > 0xFFFFu); }

uint32_t Digit(uint32_t value, uint32_t position) {
    for (uint32_t i = 0; i < position && value != 0; ++i) value /= 10;
    return value % 10;
}

uint32_t Exact(const Case& t) {
    const uint32_t l = t.lv & Mask(t.lk);
    const uint32_t r = t.rv & Mask(t.rk);
    if (t.op == "*") return l * r;
    if (t.op == "**") return static_cast<uint32_t>((uint64_t{l & 0xFFFFu} * (r & 0xFFFFu)) >> 16);
    if (t.op == "*/") return static_cast<uint32_t>((uint64_t{l & 0xFFFFu} * (r & 0xFFFFu)) >> 8);
    if (t.op == "/" || t.op == "//") {
        const bool divide = t.op == "/";
        if (Wide(t) || (t.lk == Kind::Constant && l > 0xFFFFu)) return divide ? l / r : l % r;
        return divide ? (l & 0xFFFFu) / r : (l & 0xFFFFu) % r;
    }
    if (t.op == "DIG") return Digit(l, r & 0xFFu);
    const bool larger = t.op == "MAX";
    if (WideValue(t.lk, l) || WideValue(t.rk, r)) return larger ? std::max(l, r) : std::min(l, r);
    return larger ? std::max(l & 0xFFFFu, r & 0xFFFFu) : std::min(l & 0xFFFFu, r & 0xFFFFu);
}

uint32_t Expected(const Case& t) { return Exact(t) & Mask(t.dk); }

// ---------------------------------------------------------------- the generator

const std::vector<uint32_t>& Values(Kind k) {
    static const std::vector<uint32_t> bytes{0, 1, 2, 7, 128, 200, 255};
    static const std::vector<uint32_t> words{0, 1, 255, 256, 1000, 4097, 65535, 12345};
    static const std::vector<uint32_t> dwords{0, 1, 65535, 65536, 70000, 2147483647u, 0xFFFFFFFFu, 123456789, 0x80000001u, 16777216};
    static const std::vector<uint32_t> bits{0, 1};
    static const std::vector<uint32_t> constants{3, 300, 70000, 65535, 1000, 5};
    switch (k) {
    case Kind::Byte: return bytes;
    case Kind::Word: return words;
    case Kind::Dword: return dwords;
    case Kind::Bit: return bits;
    default: return constants;
    }
}

// The constants that choose the inline forms.
const std::vector<uint32_t> kMultiplyConstants{0, 1, 2, 3, 7, 16, 64, 128, 255, 256, 257, 300, 512, 768, 1280, 4096, 32768, 65535, 65536, 70000};
const std::vector<uint32_t> kDivideConstants{1, 2, 3, 4, 8, 10, 16, 32, 64, 128, 255, 256, 512, 1024, 4096, 32768, 65535, 65536, 65537, 100000};

bool Allowed(const std::string& op, Kind l, Kind r, Kind d) {
    if (l == Kind::Constant && r == Kind::Constant) return false;
    const bool wide = l == Kind::Dword || r == Kind::Dword || d == Kind::Dword;
    if (op == "**" || op == "*/") return l != Kind::Dword && r != Kind::Dword && (op == "*/" || (l != Kind::Bit && r != Kind::Bit));
    if (op == "/") return wide || r != Kind::Bit;
    if (op == "//") return wide || (l != Kind::Bit && r != Kind::Bit);
    return true;
}

// A value that makes the case meaningful: no run-time division by 0, positions of the digits.
uint32_t Pick(const std::string& op, Kind k, size_t i, bool right) {
    const auto& list = Values(k);
    uint32_t v = list[i % list.size()];
    if (right && (op == "/" || op == "//") && (v & Mask(k)) == 0) v = k == Kind::Bit ? 1 : 7;
    if (right && op == "DIG") v = static_cast<uint32_t>(i % 12);
    return v;
}

struct Group {
    const char* name;
    std::vector<std::string> ops;
};

std::vector<Case> MakeCases(const Group& g, bool core12) {
    std::vector<Kind> kinds{Kind::Byte, Kind::Word, Kind::Bit, Kind::Constant};
    if (!core12) kinds.push_back(Kind::Dword);
    std::vector<Kind> dests{Kind::Byte, Kind::Word, Kind::Bit};
    if (!core12) dests.push_back(Kind::Dword);
    std::vector<Case> cases;
    size_t n = 0;
    for (const std::string& op : g.ops) {
        for (Kind l : kinds)
            for (Kind r : kinds)
                for (int variant = 0; variant < 2; ++variant) {
                    const Kind d = dests[(n + variant) % dests.size()];
                    ++n;
                    if (!Allowed(op, l, r, d)) continue;
                    cases.push_back({op, l, Pick(op, l, n * 3 + variant, false), r, Pick(op, r, n * 5 + variant, true), d});
                }
        // Every constant the handlers treat apart, with a BYTE and a WORD, into a BYTE and a WORD,
        // the first of each pair in place.
        const bool multiply = op == "*" || op == "**" || op == "*/";
        if (op == "*" || op == "/" || op == "//") {
            const auto& constants = multiply ? kMultiplyConstants : kDivideConstants;
            for (size_t i = 0; i < constants.size(); ++i)
                for (Kind l : {Kind::Byte, Kind::Word}) {
                    const Kind d = (i % 2) ? Kind::Byte : Kind::Word;
                    const bool inPlace = d == l;
                    cases.push_back({op, l, Pick(op, l, i * 7 + 3, false) | (l == Kind::Word ? 0x8100u : 0x81u), Kind::Constant, constants[i], d, inPlace});
                }
        }
        // The 32-bit edges: the top bit set, the largest values.
        if (!core12)
            for (const auto& [lv, rv] : {std::pair<uint32_t, uint32_t>{0xFFFFFFFFu, 7}, {0x80000001u, 1000}, {4294967295u, 65537}})
                if (Allowed(op, Kind::Dword, Kind::Word, Kind::Dword)) {
                    cases.push_back({op, Kind::Dword, lv, Kind::Word, op == "DIG" ? 9 : rv, Kind::Dword});
                    cases.push_back({op, Kind::Dword, lv, Kind::Constant, op == "DIG" ? 0 : rv, Kind::Byte});
                    cases.push_back({op, Kind::Word, 65535, Kind::Dword, lv, Kind::Word});
                }
        // Products carrying into every byte, quotients of a narrow value by a DWORD beyond 16 bits,
        // and every digit position.
        const Kind B = Kind::Byte, W = Kind::Word, D = Kind::Dword, C = Kind::Constant;
        std::vector<Case> edges;
        if (op == "*") edges = {{op, W, 65535, W, 65535, D}, {op, D, 0xFFFFFFFFu, D, 0xFFFFFFFFu, D}, {op, B, 255, W, 65535, D},
                                {op, D, 0x01010101u, B, 255, D}, {op, W, 65535, C, 65537, D}, {op, W, 40000, C, 32, W},
                                {op, B, 255, C, 128, W},          {op, W, 1234, C, 128, W, true}, {op, B, 201, C, 2048, W}};
        if (op == "/" || op == "//")
            edges = {{op, B, 200, D, 65537, B}, {op, W, 65535, D, 65537, W}, {op, C, 200, D, 65537, B}, {op, D, 0xFFFFFFFFu, D, 1, D},
                     {op, D, 0xFFFFFFFFu, D, 0xFFFFFFFFu, B}, {op, D, 65536, C, 256, W}};
        if (op == "DIG") {
            for (uint32_t position = 0; position <= 10; ++position) {
                edges.push_back({op, D, 1234567890u, C, position, B});
                edges.push_back({op, W, 12345, B, position, B});
            }
            // A constant beyond 16 bits gives the digit of its whole value on every core.
            for (uint32_t position = 0; position <= 10; position += 2) edges.push_back({op, C, 1234567890u, B, position, B});
            edges.push_back({op, C, 4294967295u, W, 9, W});
            edges.push_back({op, C, 70000, B, 0, B});
            edges.push_back({op, D, 70000, B, 0, B});
            edges.push_back({op, D, 4294967295u, W, 9, W});
        }
        if (op == "MAX" || op == "MIN")
            edges = {{op, D, 70000, B, 200, W}, {op, B, 200, D, 70000, D}, {op, D, 0xFFFFFFFFu, B, 5, D}, {op, W, 300, D, 65536, B},
                     {op, C, 70000, W, 5000, D}, {op, W, 65535, B, 1, W}, {op, W, 7, C, 1000, B},
                     // At and above 2^31 the values stay unsigned.
                     {op, D, 0x80000000u, C, 5, D}, {op, D, 0xFFFFFFFFu, D, 0x7FFFFFFFu, D}, {op, C, 4294967295u, W, 5, D},
                     {op, B, 9, C, 2147483648u, D}};
        for (const Case& e : edges)
            if (!core12 || (e.lk != D && e.rk != D && e.dk != D)) cases.push_back(e);
        // In place: the product or quotient written back into the left operand.
        cases.push_back({op, Kind::Word, 20, Kind::Byte, 20, Kind::Word, true});
        if (!core12 && Allowed(op, Kind::Dword, Kind::Word, Kind::Dword)) cases.push_back({op, Kind::Dword, 70000, Kind::Word, 300, Kind::Dword, true});
    }
    return cases;
}

std::string ConstantText(uint32_t v) { return std::to_string(v); }

std::string OperandText(Kind k, uint32_t v, bool left) {
    if (k == Kind::Constant) return ConstantText(v);
    return left ? LeftName(k) : RightName(k);
}

std::string Assignment(Kind k, const std::string& name, uint32_t v) { return name + " = " + ConstantText(v & Mask(k)) + "\n"; }

struct ArithmeticDevice {
    const char* name;
    bool core12;
    size_t casesPerProgram;
    const char* head = ""; // lines after DEVICE
};

std::string Program(const ArithmeticDevice& device, const std::vector<Case>& cases, size_t first, size_t count, size_t& canary) {
    std::string text = std::string("DEVICE ") + device.name + "\n" + device.head;
    std::vector<std::string> dims{"FAILS AS BYTE", "FIRSTF AS BYTE", "CASENO AS BYTE", "X1 AS BYTE", "X2 AS BYTE", "W1 AS WORD",
                                  "W2 AS WORD",    "RB AS BYTE",     "RW AS WORD",     "T1 AS BIT",  "T2 AS BIT",  "RT AS BIT"};
    if (!device.core12)
        for (const char* d : {"D1 AS DWORD", "D2 AS DWORD", "RQ AS DWORD"}) dims.push_back(d);
    for (const auto& d : dims) text += "DIM " + d + "\n";
    text += "FAILS = 0\nFIRSTF = 0\n";
    size_t number = 0;
    for (size_t i = first; i < first + count && i < cases.size(); ++i) {
        const Case& t = cases[i];
        number = i - first + 1;
        if (t.lk != Kind::Constant) text += Assignment(t.lk, LeftName(t.lk), t.lv);
        if (t.rk != Kind::Constant) text += Assignment(t.rk, RightName(t.rk), t.rv);
        const std::string dest = t.inPlace ? LeftName(t.lk) : DestName(t.dk);
        text += dest + " = " + OperandText(t.lk, t.lv, true) + " " + t.op + " " + OperandText(t.rk, t.rv, false) + "\n";
        text += "CASENO = " + std::to_string(number) + "\n";
        text += "IF " + dest + " <> " + ConstantText(Expected(t)) + " THEN GOSUB BAD\n";
    }
    // The canary: a true product checked against a wrong value.
    canary = number + 1;
    text += "X1 = 12\nX2 = 10\nRB = X1 * X2\nCASENO = " + std::to_string(canary) + "\nIF RB <> 121 THEN GOSUB BAD\n";
    text += "FINISH: JUMP FINISH\nBAD: IF FAILS = 0 THEN FIRSTF = CASENO\nFAILS = FAILS + 1\nRETURN\n";
    return text;
}

std::string Describe(const Case& t) {
    return t.op + " " + std::to_string(t.lv) + " (kind " + std::to_string(int(t.lk)) + ") by " + std::to_string(t.rv) + " (kind " +
           std::to_string(int(t.rk)) + ") into kind " + std::to_string(int(t.dk)) + (t.inPlace ? " in place" : "") + ", expected " +
           std::to_string(Expected(t));
}

void RunGroup(const ArithmeticDevice& device, const Group& group) {
    const std::vector<Case> cases = MakeCases(group, device.core12);
    ASSERT_FALSE(cases.empty());
    for (size_t first = 0; first < cases.size(); first += device.casesPerProgram) {
        size_t canary = 0;
        const std::string text = Program(device, cases, first, device.casesPerProgram, canary);
        kxsim::SimOptions options;
        options.end = "FINISH";
        options.cycleLimit = 20'000'000;
        options.reads = {{"FAILS", 1}, {"FIRSTF", 1}};
        const auto outcome = kxsim::RunSimProgram(text, options, std::string(group.name) + ".BAS");
        ASSERT_TRUE(outcome.built && outcome.reachedEnd) << outcome.Diagnosis();
        const uint64_t fails = outcome.Value("FAILS:1").value_or(0);
        const uint64_t firstFailure = outcome.Value("FIRSTF:1").value_or(0);
        std::string failed;
        if (firstFailure != canary && firstFailure >= 1 && first + firstFailure - 1 < cases.size())
            failed = Describe(cases[first + firstFailure - 1]);
        EXPECT_EQ(fails, 1u) << device.name << " " << group.name << " program from case " << first << ": first failure " << failed;
        EXPECT_EQ(firstFailure, canary) << device.name << " " << group.name << ": " << failed << "\n" << text;
    }
}

const Group kMultiplication{"MULTIPLY", {"*", "**", "*/"}};
const Group kDivision{"DIVIDE", {"/", "//"}};
const Group kChoices{"DIGMAXMIN", {"DIG", "MAX", "MIN"}};

constexpr ArithmeticDevice k12{"16F505", true, 14};
constexpr ArithmeticDevice k14{"16F877A", false, 60};
constexpr ArithmeticDevice k16{"18F452", false, 60};
// DIV32 enabled: every product goes through the multiply routine instead of the hardware multiplier.
constexpr ArithmeticDevice k16Div32{"18F452", false, 60, "#ENABLE DIV32\n"};

TEST(IntegerArithmeticRun12, Multiplication) { RunGroup(k12, kMultiplication); }
TEST(IntegerArithmeticRun12, DivisionAndModulus) { RunGroup(k12, kDivision); }
TEST(IntegerArithmeticRun12, DigMaxAndMin) { RunGroup(k12, kChoices); }
TEST(IntegerArithmeticRun14, Multiplication) { RunGroup(k14, kMultiplication); }
TEST(IntegerArithmeticRun14, DivisionAndModulus) { RunGroup(k14, kDivision); }
TEST(IntegerArithmeticRun14, DigMaxAndMin) { RunGroup(k14, kChoices); }
TEST(IntegerArithmeticRun16, Multiplication) { RunGroup(k16, kMultiplication); }
TEST(IntegerArithmeticRun16, DivisionAndModulus) { RunGroup(k16, kDivision); }
TEST(IntegerArithmeticRun16, DigMaxAndMin) { RunGroup(k16, kChoices); }
TEST(IntegerArithmeticRun16, MultiplicationWithDiv32Enabled) { RunGroup(k16Div32, kMultiplication); }

} // namespace
