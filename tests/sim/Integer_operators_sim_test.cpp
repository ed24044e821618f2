// AND, OR, XOR, << , >> and REV over every triple of BYTE, WORD, DWORD, BIT and constant operands
// with every result kind (a BYTE, WORD, DWORD or BIT variable, or W through POKE), run in gpsim on a
// 12-bit (12F509), a 14-bit (16F877A) and a 16-bit core (18F452). Programs are BASIC, compiled by
// kambrix: left operands, right operands and destinations lie in different RAM banks, and each
// triple also runs in place, the destination being the left or the right operand.
//
// The expected values come from the model below, which states the operators as the language defines
// them: the bitwise operators on the whole values (a BIT is 0 or 1); a shift moves the whole value and
// lets zeros in, a count of 32 or more leaving nothing, whether constant or variable; x REV
// n is the lowest n bits of x reversed, n being the count's low byte. The result is cut to the
// destination's width, a BIT taking bit 0 (a value folded from two constants sets it when its low
// byte is not 0). A case whose result differs leaves its number in LASTF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"

namespace {

enum class Op { And, Or, Xor, Shl, Shr, Rev };

struct OpInfo {
    Op op;
    const char* text;
    const char* name;
};
constexpr OpInfo kOps[] = {{Op::And, "&", "and"}, {Op::Or, "|", "or"},   {Op::Xor, "^", "xor"},
                           {Op::Shl, "<<", "shl"}, {Op::Shr, ">>", "shr"}, {Op::Rev, "REV", "rev"}};

struct Family {
    const char* device;
    bool dwords;
    // DIM lines: left operands, right operands and destinations in three RAM banks where the part
    // has them.
    const char* dims;
    size_t casesPerProgram;
};

const Family k12 = {"12F509", false,
                    "DIM XB AS BYTE\nDIM XW AS WORD\nDIM FL AS BYTE\nSYMBOL T1 = FL.3\n"
                    "DIM YB AS BYTE AT $30\nDIM YW AS WORD AT $31\nDIM FR AS BYTE AT $33\nSYMBOL T2 = FR.6\n"
                    "DIM QB AS BYTE AT $34\nDIM QW AS WORD AT $35\nDIM QA AS BYTE AT $37\nDIM FQ AS BYTE AT $38\nSYMBOL QT = FQ.1\n",
                    24};
const Family k14 = {"16F877A", true,
                    "DIM XB AS BYTE\nDIM XW AS WORD\nDIM XD AS DWORD\nDIM FL AS BYTE\nSYMBOL T1 = FL.3\n"
                    "DIM YB AS BYTE AT $A0\nDIM YW AS WORD AT $A1\nDIM YD AS DWORD AT $A3\nDIM FR AS BYTE AT $A7\nSYMBOL T2 = FR.6\n"
                    "DIM QB AS BYTE AT $110\nDIM QW AS WORD AT $111\nDIM QD AS DWORD AT $113\nDIM QA AS BYTE AT $117\n"
                    "DIM FQ AS BYTE AT $118\nSYMBOL QT = FQ.1\n",
                    70};
const Family k16 = {"18F452", true,
                    "DIM XB AS BYTE AT $100\nDIM XW AS WORD AT $101\nDIM XD AS DWORD AT $103\nDIM FL AS BYTE AT $107\nSYMBOL T1 = FL.3\n"
                    "DIM YB AS BYTE AT $200\nDIM YW AS WORD AT $201\nDIM YD AS DWORD AT $203\nDIM FR AS BYTE AT $207\nSYMBOL T2 = FR.6\n"
                    "DIM QB AS BYTE AT $300\nDIM QW AS WORD AT $301\nDIM QD AS DWORD AT $303\nDIM QA AS BYTE AT $307\n"
                    "DIM FQ AS BYTE AT $308\nSYMBOL QT = FQ.1\n",
                    110};

uint64_t WidthMask(char letter) {
    switch (letter) {
    case 'B':
    case 'A': return 0xFFu;
    case 'W': return 0xFFFFu;
    case 'T': return 1u;
    default: return 0xFFFFFFFFu;
    }
}

// One operand: its letter, the name it has in the program (the constant's text for C), its value.
struct IntegerOperand {
    char letter;
    std::string name;
    uint64_t value;
};

uint64_t Reverse(uint64_t x, uint64_t n) {
    uint64_t result = 0;
    for (uint64_t i = 0; i < n && i < 64; ++i) {
        const uint64_t to = n - 1 - i;
        if (((x >> i) & 1u) && to < 64) result |= uint64_t{1} << to;
    }
    return result;
}

// The documented result of one operation, before it is cut to the destination.
uint64_t Model(Op op, const IntegerOperand& left, const IntegerOperand& right) {
    const uint64_t x = left.value & WidthMask(left.letter);
    const uint64_t y = right.value & WidthMask(right.letter);
    switch (op) {
    case Op::And: return x & y;
    case Op::Or: return x | y;
    case Op::Xor: return x ^ y;
    case Op::Shl: return y >= 32 ? 0 : (x << y) & 0xFFFFFFFFu;
    case Op::Shr: return y >= 32 ? 0 : x >> y;
    case Op::Rev: return Reverse(x, y & 0xFFu) & 0xFFFFFFFFu;
    }
    return 0;
}

struct Case {
    Op op;
    IntegerOperand left, right;
    char result;
    std::string dest; // the destination's name
    uint64_t expected;
    std::string text; // what the case runs, for the report
};

const char* DestinationName(char letter) {
    switch (letter) {
    case 'B': return "QB";
    case 'W': return "QW";
    case 'D': return "QD";
    case 'T': return "QT";
    default: return "QA";
    }
}

std::string Decimal(uint64_t v) { return std::to_string(v); }

std::vector<IntegerOperand> Values(char letter, bool leftSide, Op op) {
    const std::string p = leftSide ? "X" : "Y";
    const bool count = !leftSide && (op == Op::Shl || op == Op::Shr || op == Op::Rev);
    switch (letter) {
    case 'B':
        if (count) return {{'B', "YB", 0}, {'B', "YB", 3}, {'B', "YB", 9}, {'B', "YB", 17}, {'B', "YB", 33}};
        return {{'B', p + "B", 0x5A}, {'B', p + "B", 0xFF}, {'B', p + "B", 0x81}};
    case 'W':
        if (count) return {{'W', "YW", 0x0100}, {'W', "YW", 0x0207}, {'W', "YW", 16}};
        return {{'W', p + "W", 0x8001}, {'W', p + "W", 0xFFFF}, {'W', p + "W", 0x12F4}};
    case 'D':
        if (count) return {{'D', "YD", 0xFFFFFF00}, {'D', "YD", 0x0105}, {'D', "YD", 31}};
        return {{'D', p + "D", 0x80000001}, {'D', p + "D", 0xFFFFFFFF}, {'D', p + "D", 0x12F4A55A}};
    case 'T':
        return {{'T', leftSide ? "T1" : "T2", 1}, {'T', leftSide ? "T1" : "T2", 0}};
    default:
        if (count) return {{'C', "0", 0}, {'C', "1", 1}, {'C', "4", 4}, {'C', "7", 7}, {'C', "8", 8}, {'C', "9", 9}, {'C', "12", 12},
                           {'C', "16", 16}, {'C', "20", 20}, {'C', "25", 25}, {'C', "31", 31}, {'C', "32", 32}, {'C', "300", 300}};
        return {{'C', "165", 165}, {'C', "4660", 4660}, {'C', "2147483649", 2147483649u}};
    }
}

// Constant REV constant is refused before any code is made; the shifts refuse BIT operands (except a
// BYTE shifted left by a BIT into a DWORD), and REV a BIT REV DWORD into a DWORD.
bool Refused(Op op, char l, char r, char d) {
    if (op == Op::Shl) return (l == 'T' || r == 'T') && !(l == 'B' && r == 'T' && d == 'D');
    if (op == Op::Shr) return l == 'T' || r == 'T';
    if (op == Op::Rev) return (l == 'T' && r == 'D' && d == 'D') || (l == 'C' && r == 'C');
    return false;
}

// A constant count above 255 shifting into a DWORD is refused as an overflow, whatever the value's
// width and the direction.
bool CountRefused(Op op, const IntegerOperand& value, const IntegerOperand& count, char d) {
    return (op == Op::Shl || op == Op::Shr) && d == 'D' && count.letter == 'C' && count.value > 255 && value.letter != 'C';
}

std::string Statement(const Case& t) {
    const std::string expr = t.left.name + " " + kOps[static_cast<int>(t.op)].text + " " + t.right.name;
    if (t.result == 'A') return "POKE QA, " + expr;
    return t.dest + " = " + expr;
}

void AddCase(std::vector<Case>& cases, Op op, const IntegerOperand& l, const IntegerOperand& r, char result, const std::string& dest) {
    // Two constants fold at compile time, and a folded value sets a BIT for any non-zero low byte.
    const uint64_t value = Model(op, l, r);
    const bool folded = l.letter == 'C' && r.letter == 'C';
    const uint64_t expected = folded && result == 'T' ? (value & 0xFFu) != 0 : value & WidthMask(result);
    Case t{op, l, r, result, dest, expected, ""};
    t.text = Statement(t);
    cases.push_back(t);
}

// Every triple with the first few value pairs into a destination of its own, and in place on the
// left and the right operand where the kinds agree.
std::vector<Case> CasesOf(Op op, const Family& family) {
    std::vector<Case> cases;
    const std::string operands = family.dwords ? "BCTWD" : "BCTW";
    const std::string results = family.dwords ? "ABTWD" : "ABTW";
    size_t turn = 0;
    for (const char l : operands)
        for (const char r : operands)
            for (const char d : results) {
                if (Refused(op, l, r, d)) continue;
                const auto lefts = Values(l, true, op);
                const auto rights = Values(r, false, op);
                const size_t pairs = l == 'C' && r == 'C' ? 1 : 2;
                for (size_t k = 0; k < pairs; ++k) {
                    const IntegerOperand& a = lefts[(turn + k) % lefts.size()];
                    const IntegerOperand& b = rights[(turn * 3 + k) % rights.size()];
                    if (CountRefused(op, a, b, d)) continue;
                    ++turn;
                    AddCase(cases, op, a, b, d, DestinationName(d));
                    if (d == l && d != 'T' && l != 'C') AddCase(cases, op, a, b, d, a.name);
                    if (d == r && d != 'T' && r != 'C' && op <= Op::Xor) AddCase(cases, op, a, b, d, b.name);
                }
            }
    return cases;
}

std::string Literal(uint64_t v) { return Decimal(v); }

// A destination that is no operand starts from a value the result cannot have.
std::string SetOperand(const IntegerOperand& o) {
    if (o.letter == 'C') return "";
    return o.name + " = " + Literal(o.value) + "\n";
}

std::string ProgramText(const Family& family, const std::vector<Case>& cases, size_t first, size_t count) {
    std::string text = "DEVICE " + std::string(family.device) + "\n" + family.dims + "DIM LASTF AS BYTE\nLASTF = 0\n";
    for (size_t k = first; k < first + count && k < cases.size(); ++k) {
        const Case& t = cases[k];
        text += "' " + std::to_string(k - first + 1) + ": " + t.text + "\n";
        text += SetOperand(t.left) + SetOperand(t.right);
        if (t.dest != t.left.name && t.dest != t.right.name) text += t.dest + " = " + Literal(~t.expected & WidthMask(t.result)) + "\n";
        text += Statement(t) + "\n";
        text += "IF " + t.dest + " <> " + Literal(t.expected) + " THEN LASTF = " + std::to_string(k - first + 1) + "\n";
    }
    return text + "FINISH:\nGOTO FINISH\n";
}

void RunFamily(const Family& family, Op op) {
    const std::vector<Case> cases = CasesOf(op, family);
    ASSERT_FALSE(cases.empty());
    for (size_t first = 0, part = 0; first < cases.size(); first += family.casesPerProgram, ++part) {
        const std::string text = ProgramText(family, cases, first, family.casesPerProgram);
        kxsim::SimOptions options;
        options.device = family.device;
        options.cycleLimit = 3'000'000;
        options.end = "FINISH";
        options.expect = {{{"LASTF", 1}, 0, false, "0"}};
        const std::string name = std::string(kOps[static_cast<int>(op)].name) + "_" + family.device + "_" + std::to_string(part) + ".BAS";
        const kxsim::SimOutcome outcome = kxsim::RunSimProgram(text, options, name);
        std::string failing;
        if (const auto last = outcome.Value("LASTF:1"); last && *last >= 1 && first + *last - 1 < cases.size())
            failing = "last failing case: " + cases[first + *last - 1].text + " (expected " + Decimal(cases[first + *last - 1].expected) + ")";
        EXPECT_TRUE(outcome.Passed()) << failing << "\n" << outcome.Diagnosis() << "\n" << text;
    }
}

class IntegerOperatorsSim : public ::testing::TestWithParam<std::tuple<const Family*, Op>> {};

TEST_P(IntegerOperatorsSim, EveryTripleAgreesWithTheModel) {
    const auto [family, op] = GetParam();
    RunFamily(*family, op);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<const Family*, Op>>& info) {
    return std::string(kOps[static_cast<int>(std::get<1>(info.param))].name) + "_" + std::get<0>(info.param)->device;
}

INSTANTIATE_TEST_SUITE_P(Families, IntegerOperatorsSim,
                         ::testing::Combine(::testing::Values(&k12, &k14, &k16),
                                            ::testing::Values(Op::And, Op::Or, Op::Xor, Op::Shl, Op::Shr, Op::Rev)),
                         CaseName);

TEST(IntegerOperatorsModel, ReversesAndShiftsAsDocumented) {
    EXPECT_EQ(Reverse(1, 16), 32768u);
    EXPECT_EQ(Reverse(1, 4), 8u);
    EXPECT_EQ(Reverse(0xFFFF, 0), 0u);
    EXPECT_EQ(Model(Op::Shl, {'C', "1", 1}, {'C', "33", 33}), 0u);
    EXPECT_EQ(Model(Op::Shr, {'W', "XW", 0x1FFFF}, {'B', "YB", 0x104}), 0x0FFFu);
}

} // namespace
