// A floating-point literal compared with a BYTE, WORD or DWORD compares by value: W < 612.5 holds for
// 612, W = 612.5 never holds, and a literal beyond the operand's range decides the relation for every
// value (D = 4294967296.0 never holds). Every relation, with literals just below, at and just above an
// integer and beyond the range, in every statement that reads a condition or a CASE value, run in
// gpsim on a 14-bit and a 16-bit part. The 12-bit core compares its BYTEs and WORDs the same way: the
// literal becomes an integer bound while compiling, so no FLOAT routine is needed.
//
// The checks run once for each of five values of the operand (each value with its own weight, a power
// of two); every check adds the weight to its own byte when its relation held, so a byte ends as the
// set of values for which the relation held, which is worked out here from the literal's value.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "SimHarness.h"

namespace {

enum class Relation { Lt, Le, Eq, Ne, Ge, Gt };

constexpr Relation kRelations[] = {Relation::Lt, Relation::Le, Relation::Eq, Relation::Ne, Relation::Ge, Relation::Gt};

const char* Sign(Relation r) {
    switch (r) {
    case Relation::Lt: return "<";
    case Relation::Le: return "<=";
    case Relation::Eq: return "=";
    case Relation::Ne: return "<>";
    case Relation::Ge: return ">=";
    case Relation::Gt: return ">";
    }
    return "";
}

bool Holds(Relation r, double x, double v) {
    switch (r) {
    case Relation::Lt: return x < v;
    case Relation::Le: return x <= v;
    case Relation::Eq: return x == v;
    case Relation::Ne: return x != v;
    case Relation::Ge: return x >= v;
    case Relation::Gt: return x > v;
    }
    return false;
}

bool IsOrdering(Relation r) { return r != Relation::Eq && r != Relation::Ne; }

// A literal as written, and its value.
struct Literal {
    std::string text;
    double value;
};

// One operand width: the type, the five values the operand takes (a DWORD as a signed number), the
// literals around an integer inside the range and those at and beyond its ends (the first two also
// bound a range each). A literal below 0 takes only = and <> with an unsigned operand: an ordering of
// a negative constant with one is refused.
struct Width {
    std::string type;
    std::vector<int64_t> values;
    std::vector<Literal> around;
    std::vector<Literal> edges;
    bool isUnsigned;
};

const Width kByte{"BYTE", {99, 100, 101, 0, 255}, {{"99.9", 99.9}, {"100.0", 100.0}, {"100.1", 100.1}},
                  {{"0.5", 0.5}, {"255.5", 255.5}, {"256.0", 256.0}, {"-0.5", -0.5}, {"-1.0", -1.0}}, true};
const Width kWord{"WORD", {611, 612, 613, 0, 65535}, {{"611.9", 611.9}, {"612.0", 612.0}, {"612.5", 612.5}},
                  {{"0.25", 0.25}, {"65535.5", 65535.5}, {"65536.0", 65536.0}, {"-1.0", -1.0}, {"1E5", 1e5}}, true};
const Width kDword{"DWORD",
                   {69999, 70000, 70001, -1, 2147483647},
                   {{"69999.9", 69999.9}, {"70000.0", 70000.0}, {"7.00001E4", 70000.1}},
                   {{"-2147483648.5", -2147483648.5},
                    {"4294967296.0", 4294967296.0},
                    {"4294967295.0", 4294967295.0},
                    {"2147483647.5", 2147483647.5},
                    {"-0.5", -0.5},
                    {"-1.5", -1.5}},
                   false};

// One check: the text that adds WT to its byte Hn when the relation holds, and the byte's value after
// the five runs.
struct Check {
    std::string what;
    std::string code;
    uint32_t expected = 0;
};

class Checks {
public:
    explicit Checks(const Width& w) : width_(w) {}

    const std::vector<Check>& All() const { return checks_; }

    // IF, the ELSEIF of a block whose IF fails, WHILE, REPEAT ... UNTIL and a CASE value.
    void AddRelation(Relation r, const Literal& lit, bool allStatements) {
        const std::string cond = std::string("X ") + Sign(r) + " " + lit.text;
        const auto holds = [&](int64_t x) { return Holds(r, static_cast<double>(x), lit.value); };
        Add("IF " + cond, holds, [&](const std::string& add) { return "IF " + cond + " THEN " + add + "\n"; });
        if (!allStatements) return;
        Add("ELSEIF " + cond, holds, [&](const std::string& add) {
            return "IF WT = 0 THEN\n  X = 0\nELSEIF " + cond + " THEN\n  " + add + "\nENDIF\n";
        });
        Add("WHILE " + cond, holds, [&](const std::string& add) {
            const std::string out = Label();
            return "WHILE " + cond + "\n  " + add + "\n  GOTO " + out + "\nWEND\n" + out + ":\n";
        });
        // The body runs once when the condition holds after it, and twice (then leaves) when it fails.
        Add("UNTIL " + cond, holds, [&](const std::string& add) {
            const std::string out = Label();
            return "RUNS = 0\nREPEAT\n  RUNS = RUNS + 1\n  IF RUNS = 2 THEN GOTO " + out + "\nUNTIL " + cond + "\n" + add + "\n" + out +
                   ":\n";
        });
        Add("CASE " + std::string(Sign(r)) + " " + lit.text, holds, [&](const std::string& add) {
            const std::string op = r == Relation::Eq ? "" : std::string(Sign(r)) + " ";
            return "SELECT X\nCASE " + op + lit.text + "\n  " + add + "\nENDSELECT\n";
        });
    }

    void AddRange(const Literal& low, const Literal& high) {
        const auto holds = [&](int64_t x) {
            const auto v = static_cast<double>(x);
            return v >= low.value && v <= high.value;
        };
        Add("CASE " + low.text + " TO " + high.text, holds, [&](const std::string& add) {
            return "SELECT X\nCASE " + low.text + " TO " + high.text + "\n  " + add + "\nENDSELECT\n";
        });
    }

private:
    template <typename HoldsFor, typename Code>
    void Add(const std::string& what, HoldsFor holds, Code code) {
        const std::string byte = "H" + std::to_string(checks_.size());
        Check check{what, code(byte + " = " + byte + " + WT"), 0};
        for (size_t k = 0; k < width_.values.size(); ++k)
            if (holds(width_.values[k])) check.expected |= 1u << k;
        checks_.push_back(check);
    }

    std::string Label() { return "OUT" + std::to_string(++labels_); }

    const Width& width_;
    std::vector<Check> checks_;
    int labels_ = 0;
};

std::vector<Check> ChecksFor(const Width& w, bool allStatements) {
    Checks checks(w);
    for (const Relation r : kRelations)
        for (const Literal& lit : w.around) checks.AddRelation(r, lit, allStatements);
    for (const Literal& low : w.around)
        for (const Literal& high : w.around) checks.AddRange(low, high);
    for (const Literal& lit : w.edges)
        for (const Relation r : kRelations)
            if (!(w.isUnsigned && lit.value < 0 && IsOrdering(r))) checks.AddRelation(r, lit, false);
    // Ranges from the first edge literal and up to the second.
    checks.AddRange(w.edges[0], w.around.front());
    checks.AddRange(w.around.back(), w.edges[1]);
    return checks.All();
}

std::string Program(const std::string& device, const Width& w, const std::vector<Check>& checks) {
    std::string text = "DEVICE " + device + "\nDIM X AS " + w.type + "\nDIM WT AS BYTE\nDIM RUNS AS BYTE\n";
    for (size_t k = 0; k < checks.size(); ++k) text += "DIM H" + std::to_string(k) + " AS BYTE\n";
    for (size_t k = 0; k < w.values.size(); ++k)
        text += "X = " + std::to_string(w.values[k]) + "\nWT = " + std::to_string(1u << k) + "\nGOSUB CHECKS\n";
    text += "FINISH: GOTO FINISH\nCHECKS:\n";
    for (const Check& check : checks) text += check.code;
    return text + "RETURN\n";
}

// The 12-bit core's RAM holds the bytes of the IF checks and the ranges only; the other statements
// reach the same comparisons.
struct CoreRun {
    std::string device;
    const Width* width;
    bool allStatements = true;
};

class FloatLiteralCompare : public ::testing::TestWithParam<CoreRun> {};

TEST_P(FloatLiteralCompare, EveryRelationComparesByTheLiteralsValue) {
    const CoreRun& run = GetParam();
    const std::vector<Check> checks = ChecksFor(*run.width, run.allStatements);
    kxsim::SimOptions options;
    options.device = run.device;
    options.end = "FINISH";
    options.cycleLimit = 2'000'000;
    std::string list;
    for (size_t k = 0; k < checks.size(); ++k) {
        kxsim::ValueExpectation e = kxsim::Expect("H" + std::to_string(k), 1, checks[k].expected);
        e.written += " (" + checks[k].what + ")";
        options.expect.push_back(e);
    }
    const auto outcome = kxsim::RunSimProgram(Program(run.device, *run.width, checks), options,
                                              "FLOATCMP_" + run.width->type + ".BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

void PrintTo(const CoreRun& run, std::ostream* os) { *os << run.device << " " << run.width->type; }

std::string NameOf(const ::testing::TestParamInfo<CoreRun>& info) { return "D" + info.param.device + "_" + info.param.width->type; }

INSTANTIATE_TEST_SUITE_P(Cores, FloatLiteralCompare,
                         ::testing::Values(CoreRun{"16F57", &kByte, false}, CoreRun{"16F57", &kWord, false}, CoreRun{"16F877A", &kByte},
                                           CoreRun{"16F877A", &kWord}, CoreRun{"16F877A", &kDword}, CoreRun{"18F452", &kByte},
                                           CoreRun{"18F452", &kWord}, CoreRun{"18F452", &kDword}),
                         NameOf);

} // namespace
