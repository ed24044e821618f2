// Random expressions of up to three operands, with every integer operator, BYTE, WORD and DWORD
// variables, "-" and "~" prefixes, constants above 65535 and pairs of constants that fold past 65535,
// run in gpsim on a 14-bit (16F877A) and a 16-bit core (18F452). Each value is worked out here by
// plain arithmetic from the language's rules:
// - an expression with a DWORD or a constant of 65536 or more (also one folded from two constants)
//   works in 32 bits, its prefixed values too; its value is cut to the destination's width, and a
//   condition compares all 32 bits of it;
// - any other expression into a BYTE or WORD works in 16 bits;
// - ** and */ give 16 bits of the whole product (the upper and the middle ones).
// The programs are batched, a few dozen statements each; a mismatch names the statement.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "SimHarness.h"

namespace wide_expression_random_test {

struct Variable {
    const char* name;
    int bytes;
};

const Variable kVariables[] = {{"VB1", 1}, {"VB2", 1}, {"VW1", 2}, {"VW2", 2}, {"VD1", 4}, {"VD2", 4}};

struct Node {
    enum Kind { Var, Const, Op } kind = Const;
    char prefix = ' ';   // '-', '~' or ' ' on a leaf
    int variable = 0;    // index into kVariables
    uint32_t value = 0;  // a constant's magnitude
    std::string op;      // an operator's text
    std::unique_ptr<Node> left, right;
};

// The values of one batch's variables.
struct Values {
    uint32_t v[std::size(kVariables)];
};

uint32_t Reverse(uint32_t v, uint32_t n) {
    uint32_t r = 0;
    for (uint32_t i = 0; i < n; ++i)
        if ((v >> i) & 1u) r |= 1u << (n - 1 - i);
    return r;
}

uint32_t Digit(uint32_t v, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) v /= 10;
    return v % 10;
}

// The value at the width mask of the expression's steps.
uint32_t Evaluate(const Node& n, const Values& values, uint32_t mask) {
    if (n.kind != Node::Op) {
        const uint32_t v = n.kind == Node::Var ? values.v[n.variable] : n.value;
        if (n.prefix == '-') return (0u - v) & mask;
        if (n.prefix == '~') return ~v & mask;
        return v & mask;
    }
    const uint32_t a = Evaluate(*n.left, values, mask);
    const uint32_t b = Evaluate(*n.right, values, mask);
    const std::string& op = n.op;
    uint32_t r = 0;
    if (op == "+") r = a + b;
    else if (op == "-") r = a - b;
    else if (op == "*") r = a * b;
    else if (op == "/") r = a / b;
    else if (op == "//") r = a % b;
    else if (op == "&") r = a & b;
    else if (op == "|") r = a | b;
    else if (op == "^") r = a ^ b;
    else if (op == "<<") r = a << b;
    else if (op == ">>") r = a >> b;
    else if (op == "MAX") r = a > b ? a : b;
    else if (op == "MIN") r = a < b ? a : b;
    else if (op == "DIG") r = Digit(a, b);
    else if (op == "REV") r = Reverse(a, b);
    else if (op == "**") r = static_cast<uint32_t>((static_cast<uint64_t>(a) * b) >> 16) & 0xFFFFu;
    else if (op == "*/") r = static_cast<uint32_t>((static_cast<uint64_t>(a) * b) >> 8) & 0xFFFFu;
    return r & mask;
}

std::string Text(const Node& n, bool top = true) {
    if (n.kind == Node::Var) return std::string(n.prefix == ' ' ? "" : std::string(1, n.prefix)) + kVariables[n.variable].name;
    if (n.kind == Node::Const) return std::string(n.prefix == ' ' ? "" : std::string(1, n.prefix)) + std::to_string(n.value);
    const std::string inner = Text(*n.left, false) + " " + n.op + " " + Text(*n.right, false);
    return top ? inner : "(" + inner + ")";
}

struct Case {
    std::string statement; // what the program says
    std::string name;      // the variable that holds the result
    int bytes = 0;
    uint32_t expected = 0;
};

class Generator {
public:
    explicit Generator(uint32_t seed) : rng_(seed) {}

    uint32_t Pick(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(rng_); }
    bool Chance(uint32_t percent) { return Pick(100) < percent; }

    uint32_t WideConstant() {
        static const uint32_t kWide[] = {65536, 70000, 100000, 319092, 16777215, 16777216, 2147483647, 2147483648u, 4000000000u};
        return Chance(50) ? kWide[Pick(std::size(kWide))] : 65536 + Pick(0x7FFFFFFF);
    }
    uint32_t NarrowConstant() {
        static const uint32_t kNarrow[] = {0, 1, 2, 7, 100, 255, 256, 1000, 32767, 32768, 65535};
        return Chance(50) ? kNarrow[Pick(std::size(kNarrow))] : Pick(65536);
    }

    std::unique_ptr<Node> Leaf(bool wide, bool allowDword, bool allowPrefix) {
        auto n = std::make_unique<Node>();
        if (Chance(45)) {
            n->kind = Node::Const;
            n->value = wide && Chance(60) ? WideConstant() : NarrowConstant();
            // A negative or complemented constant of more than 16 bits: -70000.
            if (allowPrefix && wide && n->value > 0xFFFF && Chance(20)) n->prefix = Chance(50) ? '-' : '~';
        } else {
            n->kind = Node::Var;
            n->variable = static_cast<int>(Pick(allowDword ? 6 : 4));
            if (allowPrefix && Chance(30)) n->prefix = Chance(50) ? '-' : '~';
        }
        return n;
    }

    // A plain right operand of a division, a shift, DIG or REV: never 0 where it divides.
    std::unique_ptr<Node> CountOperand(const std::string& op, bool wide, bool allowDword) {
        auto n = std::make_unique<Node>();
        n->kind = Node::Const;
        if (op == "<<" || op == ">>") n->value = Pick(wide ? 32 : 16);
        else if (op == "DIG") n->value = Pick(wide ? 10 : 5);
        else if (op == "REV") n->value = 1 + Pick(16);
        else if (Chance(50)) n->value = wide && Chance(50) ? WideConstant() : 1 + Pick(1000);
        else {
            n->kind = Node::Var;
            n->variable = static_cast<int>(Pick(allowDword ? 6 : 4));
        }
        return n;
    }

    std::string Operator() {
        static const char* const kOps[] = {"+", "-", "*", "/", "//", "&", "|", "^", "<<", ">>", "MAX", "MIN", "DIG", "REV"};
        return kOps[Pick(std::size(kOps))];
    }

    static bool CountOp(const std::string& op) { return op == "/" || op == "//" || op == "<<" || op == ">>" || op == "DIG" || op == "REV"; }

    std::unique_ptr<Node> Step(std::unique_ptr<Node> left, std::string op, bool wide, bool allowDword) {
        // DIG and REV of a constant mean nothing.
        while (left->kind == Node::Const && (op == "DIG" || op == "REV")) op = Operator();
        auto n = std::make_unique<Node>();
        n->kind = Node::Op;
        n->op = op;
        n->left = std::move(left);
        n->right = CountOp(op) ? CountOperand(op, wide, allowDword) : Leaf(wide, allowDword, true);
        return n;
    }

    // Two constants that fold past 65535.
    std::unique_ptr<Node> WidePair() {
        auto n = std::make_unique<Node>();
        n->kind = Node::Op;
        n->left = std::make_unique<Node>();
        n->right = std::make_unique<Node>();
        if (Chance(50)) {
            n->op = "*";
            n->left->value = 300 + Pick(60000);
            n->right->value = 2 + Pick(200);
        } else {
            n->op = "+";
            n->left->value = 40000 + Pick(25535);
            n->right->value = 30000 + Pick(35535);
        }
        return n;
    }

    // Whether the tree holds what makes the expression 32 bits wide: a DWORD, a constant of 65536 or
    // more by its digits, or a step of two constants that folds (in 32 bits) past 65535.
    static bool HoldsWide(const Node& n) {
        if (n.kind == Node::Var) return kVariables[n.variable].bytes == 4;
        if (n.kind == Node::Const) return n.value > 0xFFFF;
        if (n.left->kind == Node::Const && n.right->kind == Node::Const && Evaluate(n, Values{}, 0xFFFFFFFFu) > 0xFFFF) return true;
        return HoldsWide(*n.left) || HoldsWide(*n.right);
    }

    static bool HoldsVariable(const Node& n) {
        if (n.kind != Node::Op) return n.kind == Node::Var;
        return HoldsVariable(*n.left) || HoldsVariable(*n.right);
    }

    std::unique_ptr<Node> Expression(bool wide, int operands) {
        const bool allowDword = wide;
        if (operands == 2 && Chance(12)) {
            // ** and */ take a BYTE or WORD and a constant.
            auto n = std::make_unique<Node>();
            n->kind = Node::Op;
            n->op = Chance(50) ? "**" : "*/";
            n->left = std::make_unique<Node>();
            n->left->kind = Node::Var;
            n->left->variable = static_cast<int>(Pick(4));
            n->right = std::make_unique<Node>();
            n->right->value = wide ? WideConstant() : NarrowConstant();
            return n;
        }
        std::unique_ptr<Node> first = wide && operands == 3 && Chance(25) ? WidePair() : Leaf(wide, allowDword, true);
        if (first->kind == Node::Op) return Step(std::move(first), Operator(), wide, allowDword);
        auto tree = Step(std::move(first), Operator(), wide, allowDword);
        if (operands == 3) {
            if (Chance(50)) {
                tree = Step(std::move(tree), Operator(), wide, allowDword);
            } else {
                // left op (the tree): the tree stands on the right.
                std::string op = Operator();
                while (CountOp(op)) op = Operator();
                auto n = std::make_unique<Node>();
                n->kind = Node::Op;
                n->op = op;
                n->left = Leaf(wide, allowDword, true);
                n->right = std::move(tree);
                tree = std::move(n);
            }
        }
        return tree;
    }

    std::mt19937 rng_;
};

// One batch: its program and what each result must hold.
struct Batch {
    std::string program;
    std::vector<Case> cases;
};

Batch MakeBatch(const std::string& device, uint32_t seed, int count) {
    Generator g(seed);
    Values values{};
    for (size_t k = 0; k < std::size(kVariables); ++k) {
        const int bytes = kVariables[k].bytes;
        const uint32_t top = bytes == 1 ? 0xFFu : bytes == 2 ? 0xFFFFu : 0xFFFFFFFFu;
        // Never 0, so that each may divide.
        values.v[k] = 1 + static_cast<uint32_t>(std::uniform_int_distribution<uint64_t>(0, top - 1)(g.rng_));
    }
    Batch batch;
    std::ostringstream p;
    p << "DEVICE " << device << "\n";
    std::ostringstream dims, body;
    for (size_t k = 0; k < std::size(kVariables); ++k) {
        const int bytes = kVariables[k].bytes;
        dims << "DIM " << kVariables[k].name << " AS " << (bytes == 1 ? "BYTE" : bytes == 2 ? "WORD" : "DWORD") << "\n";
        body << kVariables[k].name << " = " << values.v[k] << "\n";
    }
    for (int i = 0; i < count; ++i) {
        const bool wide = g.Chance(75);
        std::unique_ptr<Node> tree;
        // A narrow draw that picked a folding pair or a DWORD is drawn again as narrow.
        do {
            tree = g.Expression(wide, g.Chance(40) ? 2 : 3);
        } while (Generator::HoldsWide(*tree) != wide || !Generator::HoldsVariable(*tree));
        const int bytes = wide ? (g.Chance(34) ? 4 : g.Chance(50) ? 2 : 1) : (g.Chance(50) ? 2 : 1);
        const uint32_t value = Evaluate(*tree, values, wide ? 0xFFFFFFFFu : 0xFFFFu);
        const uint32_t cut = bytes == 4 ? value : bytes == 2 ? value & 0xFFFFu : value & 0xFFu;
        const std::string name = "RS" + std::to_string(i);
        dims << "DIM " << name << " AS " << (bytes == 1 ? "BYTE" : bytes == 2 ? "WORD" : "DWORD") << "\n";
        const std::string text = Text(*tree);
        body << name << " = " << text << "\n";
        batch.cases.push_back({name + " = " + text, name, bytes, cut});
        if (wide) {
            // The same expression compared in a condition: all 32 bits of it.
            const std::string flag = "CK" + std::to_string(i);
            dims << "DIM " << flag << " AS BYTE\n";
            body << flag << " = 0\nIF " << text << " = " << value << " THEN " << flag << " = 1\n";
            batch.cases.push_back({"IF " + text + " = " + std::to_string(value), flag, 1, 1});
        }
    }
    p << dims.str() << body.str() << "END\n";
    batch.program = p.str();
    return batch;
}

struct RandomRun {
    const char* device;
    uint32_t seed;
};

void PrintTo(const RandomRun& r, std::ostream* os) { *os << r.device << " seed " << r.seed; }

class WideExpressionsRandom : public ::testing::TestWithParam<RandomRun> {};

TEST_P(WideExpressionsRandom, MatchPlainArithmeticAtTheDestinationsWidth) {
    const RandomRun& run = GetParam();
    const Batch batch = MakeBatch(run.device, run.seed, 24);
    kxsim::SimOptions options;
    options.device = run.device;
    options.cycleLimit = 3'000'000;
    for (const Case& k : batch.cases) options.reads.push_back({k.name, k.bytes});
    const kxsim::SimOutcome outcome = kxsim::RunSimProgram(batch.program, options, "WIDERND.BAS");
    ASSERT_TRUE(outcome.Passed()) << outcome.Diagnosis() << "\n" << batch.program;
    for (const Case& k : batch.cases) {
        const auto seen = outcome.Value(k.name + ":" + std::to_string(k.bytes));
        ASSERT_TRUE(seen.has_value()) << k.name << " not read";
        EXPECT_EQ(*seen, k.expected) << run.device << ": " << k.statement;
    }
}

INSTANTIATE_TEST_SUITE_P(Batches, WideExpressionsRandom,
                         ::testing::Values(RandomRun{"16F877A", 1}, RandomRun{"16F877A", 2}, RandomRun{"18F452", 3},
                                           RandomRun{"18F452", 4}));

} // namespace wide_expression_random_test
