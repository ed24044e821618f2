// Negative and complemented operands in every binary operator, run in gpsim on a 12-bit (16F505), a
// 14-bit (16F877A) and a 16-bit core (18F452): a constant written with a leading - or ~, and a BYTE,
// WORD or DWORD variable with a leading - or ~, beside BYTE, BIT, WORD and DWORD variables, plain
// constants and each other, in either order, into BYTE, WORD, DWORD and BIT destinations.
//
// The expected values come from plain two's-complement arithmetic in the width a step computes in:
// 16 bits, or all 32 when a DWORD takes part or receives the result, or when both operands are
// constants (the compiler folds those in 32 bits). A minus means the negative in that width, a ~ the
// complement in that width, whatever the width of the variable or partner beside it: with a BYTE B of
// 200, B + -1 is 199 into any destination, B * -1 into a WORD is 65336. The operators then work as
// the language defines them on those unsigned values: / // MAX MIN compare and divide unsigned, **
// and */ take the upper and the middle 16 bits of the product of two 16-bit values, shifts let zeros
// in (a count of 32 or more leaves nothing), REV reverses the lowest n bits (n the count's low byte),
// DIG takes a decimal digit. The result is cut to the destination, a BIT taking bit 0 (a value folded
// from two constants sets it when its low byte is not 0).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Case_batches.h"
#include "SimHarness.h"

namespace step_width_sim_test {

enum class Kind { Byte, Word, Dword, Bit, Constant, Negated, Complemented, NegByte, NotByte, NegWord, NotWord, NegDword };

bool IsConstant(Kind k) { return k == Kind::Constant || k == Kind::Negated || k == Kind::Complemented; }
bool IsPrefixedVariable(Kind k) { return k >= Kind::NegByte; }
bool IsNew(Kind k) { return k == Kind::Negated || k == Kind::Complemented || IsPrefixedVariable(k); }

// The variable's letter, a prefixed variable's included; C for a constant.
char BaseLetter(Kind k) {
    switch (k) {
    case Kind::Byte:
    case Kind::NegByte:
    case Kind::NotByte: return 'B';
    case Kind::Word:
    case Kind::NegWord:
    case Kind::NotWord: return 'W';
    case Kind::Dword:
    case Kind::NegDword: return 'D';
    case Kind::Bit: return 'T';
    default: return 'C';
    }
}

uint64_t LetterMask(char letter) {
    switch (letter) {
    case 'B': return 0xFFu;
    case 'W': return 0xFFFFu;
    case 'T': return 1u;
    default: return 0xFFFFFFFFu;
    }
}

struct Operand {
    Kind kind;
    uint64_t value; // a variable's value, or a constant's magnitude
};

struct Case {
    std::string op;
    Operand left, right;
    char dest; // B W D T
};

// 32 bits when a DWORD takes part or receives the result, or between two constants; else 16.
uint64_t StepMask(const Case& t) {
    const bool wide = BaseLetter(t.left.kind) == 'D' || BaseLetter(t.right.kind) == 'D' || t.dest == 'D' ||
                      (IsConstant(t.left.kind) && IsConstant(t.right.kind));
    return wide ? 0xFFFFFFFFu : 0xFFFFu;
}

// The letter an operand has in the step: a prefixed variable is computed in the step's width (a
// WORD or DWORD), or its own when that is wider; ** and */ read 16-bit operands.
char StepLetter(const Case& t, Kind k) {
    if (!IsPrefixedVariable(k)) return BaseLetter(k);
    if (BaseLetter(k) == 'D') return 'D';
    if (t.op == "**" || t.op == "*/") return 'W';
    return StepMask(t) == 0xFFFFFFFFu ? 'D' : 'W';
}

uint64_t ValueInStep(const Case& t, const Operand& o) {
    const uint64_t mask = StepMask(t);
    const uint64_t own = o.value & LetterMask(BaseLetter(o.kind));
    switch (o.kind) {
    case Kind::Negated: return (0 - o.value) & mask;
    case Kind::Complemented: return ~o.value & mask;
    case Kind::NegByte:
    case Kind::NegWord:
    case Kind::NegDword: return (0 - own) & mask;
    case Kind::NotByte:
    case Kind::NotWord: return ~own & mask;
    default: return own;
    }
}

uint64_t Reverse(uint64_t x, uint64_t n) {
    uint64_t result = 0;
    for (uint64_t i = 0; i < n && i < 64; ++i) {
        const uint64_t to = n - 1 - i;
        if (((x >> i) & 1u) && to < 64) result |= uint64_t{1} << to;
    }
    return result;
}

uint64_t Digit(uint64_t value, uint64_t position) {
    for (uint64_t i = 0; i < position && value != 0; ++i) value /= 10;
    return value % 10;
}

uint64_t Exact(const Case& t) {
    const uint64_t mask = StepMask(t);
    const uint64_t x = ValueInStep(t, t.left);
    const uint64_t y = ValueInStep(t, t.right);
    const bool constants = IsConstant(t.left.kind) && IsConstant(t.right.kind);
    const std::string& op = t.op;
    if (op == "+") return (x + y) & mask;
    if (op == "-") return (x - y) & mask;
    if (op == "*") return (x * y) & mask;
    if (op == "/") return x / y;
    if (op == "//") return x % y;
    // Two constants fold on 32-bit values: the product's low 32 bits, shifted.
    // At run time their result is 16 bits wide.
    if (op == "**") return constants ? ((x * y) & 0xFFFFFFFFu) >> 16 : ((x & 0xFFFFu) * (y & 0xFFFFu)) >> 16;
    if (op == "*/") return constants ? ((x * y) & 0xFFFFFFFFu) >> 8 : (((x & 0xFFFFu) * (y & 0xFFFFu)) >> 8) & 0xFFFFu;
    if (op == "&") return x & y;
    if (op == "|") return x | y;
    if (op == "^") return x ^ y;
    if (op == "<<") return y >= 32 ? 0 : (x << y) & 0xFFFFFFFFu;
    if (op == ">>") return y >= 32 ? 0 : x >> y;
    if (op == "MAX") return std::max(x, y);
    if (op == "MIN") return std::min(x, y);
    if (op == "REV") return Reverse(x, y & 0xFFu) & 0xFFFFFFFFu;
    return Digit(x, y & 0xFFu); // DIG
}

uint64_t Expected(const Case& t) {
    const uint64_t value = Exact(t);
    if (t.dest == 'T' && IsConstant(t.left.kind) && IsConstant(t.right.kind)) return (value & 0xFFu) != 0;
    return value & LetterMask(t.dest);
}

bool Shift(const std::string& op) { return op == "<<" || op == ">>"; }
bool Counted(const std::string& op) { return Shift(op) || op == "REV" || op == "DIG"; }

// DIG divides by ten once per position of a variable count: a count of thousands takes longer than
// a test should (the digit is 0 from the eleventh position on).
bool TooSlow(const Case& t) { return !IsConstant(t.right.kind) && ValueInStep(t, t.right) > 255; }

// What the compiler refuses with a message (never a wrong value): BIT operands of the narrow
// divisions, of ** and of the shifts, DWORD operands of ** and */, DIG and REV of two constants, a
// constant shift count beyond 255 into a DWORD, and a division by zero.
bool Refused(const Case& t) {
    const char l = StepLetter(t, t.left.kind);
    const char r = StepLetter(t, t.right.kind);
    const bool wide = l == 'D' || r == 'D' || t.dest == 'D';
    const bool constants = IsConstant(t.left.kind) && IsConstant(t.right.kind);
    const std::string& op = t.op;
    if (op == "**" || op == "*/") return l == 'D' || r == 'D' || (op == "**" && (l == 'T' || r == 'T'));
    if ((op == "/" || op == "//") && ValueInStep(t, t.right) == 0) return true;
    if (op == "/") return !wide && r == 'T';
    if (op == "//") return !wide && (l == 'T' || r == 'T');
    if (op == "<<" && (l == 'T' || r == 'T')) return !(l == 'B' && r == 'T' && t.dest == 'D');
    if (op == ">>" && (l == 'T' || r == 'T')) return true;
    if (Shift(op) && t.dest == 'D' && IsConstant(t.right.kind) && !constants && ValueInStep(t, t.right) > 255) return true;
    if (op == "REV") return constants || (l == 'T' && r == 'D' && t.dest == 'D');
    if (op == "DIG") return constants || TooSlow(t);
    return false;
}

// ---------------------------------------------------------------- the programs

std::string VariableName(Kind k, bool left) {
    const std::string side = left ? "1" : "2";
    switch (BaseLetter(k)) {
    case 'B': return "X" + side;
    case 'W': return "W" + side;
    case 'D': return "D" + side;
    default: return "T" + side;
    }
}

std::string OperandText(const Operand& o, bool left) {
    const std::string magnitude = std::to_string(o.value);
    switch (o.kind) {
    case Kind::Constant: return magnitude;
    case Kind::Negated: return "-" + magnitude;
    case Kind::Complemented: return "~" + magnitude;
    case Kind::NegByte:
    case Kind::NegWord:
    case Kind::NegDword: return "-" + VariableName(o.kind, left);
    case Kind::NotByte:
    case Kind::NotWord: return "~" + VariableName(o.kind, left);
    default: return VariableName(o.kind, left);
    }
}

std::string DestName(char d) {
    switch (d) {
    case 'B': return "RB";
    case 'W': return "RW";
    case 'D': return "RQ";
    default: return "RT";
    }
}

std::string Statement(const Case& t) {
    return DestName(t.dest) + " = " + OperandText(t.left, true) + " " + t.op + " " + OperandText(t.right, false);
}

std::string SetOperand(const Operand& o, bool left) {
    if (IsConstant(o.kind)) return "";
    return VariableName(o.kind, left) + " = " + std::to_string(o.value & LetterMask(BaseLetter(o.kind))) + "\n";
}

struct Family {
    const char* device;
    bool dwords;
    size_t casesPerProgram;
    size_t destinationsPerPair; // how many destinations each operator and operand pair is tried into
};

std::string Program(const Family& f, const std::vector<Case>& cases, size_t first, size_t count, size_t& canary) {
    std::string text = std::string("DEVICE ") + f.device + "\n";
    std::vector<std::string> dims{"FAILS AS BYTE", "FIRSTF AS BYTE", "CASENO AS BYTE", "X1 AS BYTE", "X2 AS BYTE", "W1 AS WORD",
                                  "W2 AS WORD",    "RB AS BYTE",     "RW AS WORD",     "T1 AS BIT",  "T2 AS BIT",  "RT AS BIT"};
    if (f.dwords)
        for (const char* d : {"D1 AS DWORD", "D2 AS DWORD", "RQ AS DWORD"}) dims.push_back(d);
    for (const auto& d : dims) text += "DIM " + d + "\n";
    text += "FAILS = 0\nFIRSTF = 0\n";
    size_t number = 0;
    for (size_t i = first; i < first + count && i < cases.size(); ++i) {
        const Case& t = cases[i];
        number = i - first + 1;
        const uint64_t expected = Expected(t);
        text += SetOperand(t.left, true) + SetOperand(t.right, false);
        // The destination starts from a value the result cannot have.
        text += DestName(t.dest) + " = " + std::to_string(~expected & LetterMask(t.dest)) + "\n";
        text += Statement(t) + "\n";
        text += "CASENO = " + std::to_string(number) + "\n";
        text += "IF " + DestName(t.dest) + " <> " + std::to_string(expected) + " THEN GOSUB BAD\n";
    }
    // The canary: a true sum checked against a wrong value, so that a program whose checks never run
    // cannot pass.
    canary = number + 1;
    text += "X1 = 200\nRW = X1 + -1\nCASENO = " + std::to_string(canary) + "\nIF RW <> 455 THEN GOSUB BAD\n";
    text += "FINISH: JUMP FINISH\nBAD: IF FAILS = 0 THEN FIRSTF = CASENO\nFAILS = FAILS + 1\nRETURN\n";
    return text;
}

// ---------------------------------------------------------------- the cases

std::vector<uint64_t> ValuesOf(Kind k, bool count, const std::string& op) {
    if (count && op == "DIG") {
        if (k == Kind::Bit) return {0, 1};
        if (k == Kind::Negated || k == Kind::Complemented) return {1, 250, 65530};
        return {0, 2, 4, 9};
    }
    if (count) {
        switch (k) {
        case Kind::Byte: return {0, 3, 9, 33};
        case Kind::Word: return {0x0100, 0x0207, 16};
        case Kind::Dword: return {0xFFFFFF00u, 0x105, 31};
        case Kind::Bit: return {1, 0};
        case Kind::Constant: return {1, 4, 9, 17, 32};
        case Kind::Negated: return {1, 65530, 65535};
        case Kind::Complemented: return {0, 65529, 4294967291u};
        default: return {1, 65534, 0xFFFFFFF7u};
        }
    }
    switch (k) {
    case Kind::Byte:
    case Kind::NegByte:
    case Kind::NotByte: return {200, 7, 0x81};
    case Kind::Word:
    case Kind::NegWord:
    case Kind::NotWord: return {1000, 0xFFF0, 0x1234};
    case Kind::Dword:
    case Kind::NegDword: return {0x80000001u, 70000, 0xFFFFFFF0u};
    case Kind::Bit: return {1, 0};
    case Kind::Constant: return {3, 200, 1000, 40000};
    case Kind::Negated: return {1, 2, 5, 100, 300};
    default: return {0, 1, 5, 300}; // Complemented
    }
}

const std::vector<std::string> kOperators{"+", "-", "*", "/", "//", "**", "*/", "&", "|", "^", "<<", ">>", "MAX", "MIN", "REV", "DIG"};

std::vector<Case> MakeCases(const Family& f) {
    std::vector<Kind> kinds{Kind::Byte,    Kind::Word,    Kind::Bit,     Kind::Constant, Kind::Negated,
                            Kind::Complemented, Kind::NegByte, Kind::NotByte, Kind::NegWord, Kind::NotWord};
    std::vector<char> dests{'B', 'W', 'T'};
    if (f.dwords) {
        kinds.insert(kinds.begin() + 2, Kind::Dword);
        kinds.push_back(Kind::NegDword);
        dests.insert(dests.begin() + 2, 'D');
    }
    std::vector<Case> cases;
    size_t turn = 0;
    for (const std::string& op : kOperators)
        for (const Kind l : kinds)
            for (const Kind r : kinds) {
                if (!IsNew(l) && !IsNew(r)) continue; // the plain pairs have tests of their own
                const auto lefts = ValuesOf(l, false, op);
                const auto rights = ValuesOf(r, Counted(op), op);
                for (size_t k = 0; k < f.destinationsPerPair; ++k, ++turn) {
                    Case t{op, {l, lefts[turn % lefts.size()]}, {r, rights[(turn / 2) % rights.size()]}, dests[turn % dests.size()]};
                    if ((op == "/" || op == "//") && ValueInStep(t, t.right) == 0 && t.right.kind == Kind::Bit) t.right.value = 1;
                    if (!Refused(t)) cases.push_back(t);
                }
            }
    // The forms the language reference shows, and steps whose operands are both folded.
    const Kind B = Kind::Byte, S = Kind::Negated, C = Kind::Constant, NB = Kind::NegByte, NW = Kind::NegWord;
    for (const Case& t : std::vector<Case>{{"+", {NB, 200}, {C, 500}, 'W'},
                                           {"-", {C, 500}, {B, 200}, 'W'},
                                           {"*", {B, 200}, {S, 1}, 'W'},
                                           {"/", {NB, 200}, {C, 2}, 'W'},
                                           {"*", {S, 3}, {S, 5}, 'W'},
                                           {"+", {NW, 1000}, {C, 1}, 'D'}})
        if (f.dwords || t.dest != 'D') cases.push_back(t);
    return cases;
}

std::string Describe(const Case& t) { return Statement(t) + " with " + SetOperand(t.left, true) + SetOperand(t.right, false) + "expected " + std::to_string(Expected(t)); }

void RunFamily(const Family& f) {
    const std::vector<Case> cases = MakeCases(f);
    ASSERT_FALSE(cases.empty());
    const std::string failures = kxsim::RunCaseBatches({f.device, cases.size(), f.casesPerProgram, 20'000'000, "STEPW",
                                                        [&](size_t first, size_t& canary) { return Program(f, cases, first, f.casesPerProgram, canary); },
                                                        [&](size_t k) { return Describe(cases[k]); }});
    EXPECT_EQ(failures, "");
}

constexpr Family k12{"16F505", false, 14, 1};
constexpr Family k14{"16F877A", true, 80, 2};
constexpr Family k16{"18F452", true, 80, 2};

TEST(StepWidthRun12, NegativeOperandsInEveryOperator) { RunFamily(k12); }
TEST(StepWidthRun14, NegativeOperandsInEveryOperator) { RunFamily(k14); }
TEST(StepWidthRun16, NegativeOperandsInEveryOperator) { RunFamily(k16); }

TEST(StepWidthModel, NegativesTakeTheStepsWidth) {
    const Case byteIntoWord{"+", {Kind::Byte, 200}, {Kind::Negated, 1}, 'W'};
    EXPECT_EQ(Expected(byteIntoWord), 199u);
    const Case product{"*", {Kind::Byte, 200}, {Kind::Negated, 1}, 'W'};
    EXPECT_EQ(Expected(product), 65336u);
    const Case prefixed{"+", {Kind::NegByte, 200}, {Kind::Constant, 500}, 'W'};
    EXPECT_EQ(Expected(prefixed), 300u);
    const Case intoDword{"+", {Kind::Byte, 200}, {Kind::Negated, 1}, 'D'};
    EXPECT_EQ(Expected(intoDword), 199u);
}

} // namespace step_width_sim_test
