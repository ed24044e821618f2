// A constant's value decides the width of the steps beside it, however the value is written: -5 as
// -5, -(5), (-5), ~4, ~(4), (0 - 5) or a CON of -5; 0 as (1 << 48), (10 << 119) or (1 >> 32), a shift
// by 32 or more leaving no bit; 65536 as (1 << 16) or (256 * 256). A value above 65535 or below -65535
// makes the steps beside it work in 32 bits; any other stays in 16, a negative one the negative in
// its step's width. Every form runs in the same statements, and each result is computed here from
// the value alone by those widths: a product of two WORDs cut to 16 bits before the last step into a
// DWORD (or kept whole beside a wide value), a comparison in 16 bits or in 32, a sum into a WORD.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Case_batches.h"
#include "SimHarness.h"

namespace constant_value_width_sim_test {

// A written form of a constant and the value it stands for.
struct Form {
    std::string text;
    int64_t value;
};

const std::vector<Form> kForms = {
    {"-5", -5}, {"-(5)", -5}, {"(-5)", -5}, {"~4", -5}, {"~(4)", -5}, {"(0 - 5)", -5}, {"(2 - 7)", -5},
    {"-(-(-5))", -5}, {"- -(-5)", -5}, {"KN5", -5}, {"-(KP5)", -5}, {"~(KP4)", -5}, {"(KP5 - 10)", -5},
    {"0", 0}, {"(1 << 48)", 0}, {"(1 << 32)", 0}, {"(10 << 119)", 0}, {"(1 >> 32)", 0}, {"(70000 - 70000)", 0},
    {"(1 << 0)", 1}, {"(2 >> 1)", 1}, {"(1 << 15)", 32768},
    {"65535", 65535}, {"((1 << 16) - 1)", 65535}, {"(65536 - 1)", 65535},
    {"65536", 65536}, {"(1 << 16)", 65536}, {"(256 * 256)", 65536}, {"(65535 + 1)", 65536},
    {"(1 << 31)", -2147483648LL},
    {"70000", 70000}, {"(35000 * 2)", 70000}, {"((1 << 16) + 4464)", 70000}, {"(70000 + (1 << 32))", 70000},
    {"-70000", -70000}, {"-(70000)", -70000}, {"~69999", -70000}, {"(0 - 70000)", -70000},
    {"-65535", -65535}, {"~65534", -65535}, {"(1 - 65536)", -65535},
    {"-65536", -65536}, {"~65535", -65536}, {"-(65536)", -65536},
};

bool Wide(int64_t value) { return value > 65535 || value < -65535; }

uint64_t Low16(int64_t value) { return static_cast<uint64_t>(value) & 0xFFFFu; }
uint64_t Low32(int64_t value) { return static_cast<uint64_t>(value) & 0xFFFFFFFFu; }

// The inputs every statement reads.
constexpr int64_t kW1 = 65534, kW2 = 300, kW3 = 300, kB1 = 200;

// One statement a form stands in: its text with F for the form, the variable it sets, and its
// result from the value (the 12-bit core computes every step in 16 bits); nothing where the
// statement does not apply.
struct Context {
    std::string statement;
    std::string result;
    bool needsDword;
    std::optional<uint64_t> (*expected)(int64_t value, bool core12);
};

using Result = std::optional<uint64_t>;

const std::vector<Context> kContexts = {
    // The product is cut to 16 bits unless a wide value takes part; the last step into the DWORD
    // works in 32.
    {"RQ = VW2 * VW3 + F", "RQ", true, [](int64_t v, bool) -> Result { return Low32((Wide(v) ? kW2 * kW3 : Low16(kW2 * kW3)) + v); }},
    {"RQ = VB1 + F", "RQ", true, [](int64_t v, bool) -> Result { return Low32(kB1 + v); }},
    // A comparison in 16 bits, or signed in 32 beside a wide value.
    {"RB = 0 : IF VW1 + F > 60000 THEN RB = 1", "RB", false,
     [](int64_t v, bool core12) -> Result {
         if (Wide(v) && !core12) return static_cast<int32_t>(Low32(kW1 + v)) > 60000 ? 1 : 0;
         return Low16(kW1 + v) > 60000 ? 1 : 0;
     }},
    // A constant of 65536 or more on the other side of a comparison works the expression in 32 bits.
    {"RB = 0 : IF VW1 * 2 > F THEN RB = 1", "RB", false,
     [](int64_t v, bool core12) -> Result {
         if (v < 0 || v > 0x7FFFFFFF || core12) return std::nullopt;
         return (v > 65535 ? kW1 * 2 : Low16(kW1 * 2)) > static_cast<uint64_t>(v) ? 1 : 0;
     }},
    {"RW = VW1 + F", "RW", false, [](int64_t v, bool) -> Result { return Low16(kW1 + v); }},
    {"RW = F * VW2", "RW", false, [](int64_t v, bool) -> Result { return Low16(v * kW2); }},
    {"RW = VW2 * VW3 + F", "RW", false, [](int64_t v, bool) -> Result { return Low16(kW2 * kW3 + v); }},
};

struct Case {
    const Form* form;
    const Context* context;
    uint64_t expected;
};

std::string Replaced(std::string text, const std::string& form) {
    const size_t at = text.rfind('F');
    return text.replace(at, 1, form);
}

std::string Describe(const Case& k) {
    return Replaced(k.context->statement, k.form->text) + ": expected " + k.context->result + " = " + std::to_string(k.expected);
}

struct Family {
    const char* device;
    bool dwords;
    size_t casesPerProgram;
};

std::string Program(const Family& f, const std::vector<Case>& cases, size_t first, size_t count, size_t& canary) {
    std::string text = std::string("DEVICE ") + f.device + "\n";
    text += "DIM FAILS AS BYTE, FIRSTF AS BYTE, CASENO AS BYTE\nDIM VW1 AS WORD, VW2 AS WORD, VW3 AS WORD, VB1 AS BYTE\n";
    text += "DIM RB AS BYTE, RW AS WORD\n";
    if (f.dwords) text += "DIM RQ AS DWORD\n";
    text += "KN5 CON -5\nKP5 CON 5\nKP4 CON 4\n";
    text += "FAILS = 0 : FIRSTF = 0\nVW1 = " + std::to_string(kW1) + " : VW2 = " + std::to_string(kW2) + " : VW3 = " + std::to_string(kW3) +
            " : VB1 = " + std::to_string(kB1) + "\n";
    size_t number = 0;
    for (size_t i = first; i < first + count && i < cases.size(); ++i) {
        const Case& k = cases[i];
        number = i - first + 1;
        // The result starts from a value it cannot be.
        text += k.context->result + " = " + std::to_string(k.expected ^ 1) + "\n";
        text += Replaced(k.context->statement, k.form->text) + "\n";
        text += "CASENO = " + std::to_string(number) + "\n";
        text += "IF " + k.context->result + " <> " + std::to_string(k.expected) + " THEN GOSUB BAD\n";
    }
    // The canary: a true sum checked against a wrong value, so that a program whose checks never run
    // cannot pass.
    canary = number + 1;
    text += "RW = VW2 + 1\nCASENO = " + std::to_string(canary) + "\nIF RW <> 302 THEN GOSUB BAD\n";
    text += "FINISH: GOTO FINISH\nBAD: IF FAILS = 0 THEN FIRSTF = CASENO\nFAILS = FAILS + 1\nRETURN\n";
    return text;
}

std::vector<Case> MakeCases(const Family& f) {
    std::vector<Case> cases;
    for (const Context& context : kContexts) {
        if (context.needsDword && !f.dwords) continue;
        for (const Form& form : kForms)
            if (const Result expected = context.expected(form.value, !f.dwords)) cases.push_back({&form, &context, *expected});
    }
    return cases;
}

void RunFamily(const Family& f) {
    const std::vector<Case> cases = MakeCases(f);
    ASSERT_FALSE(cases.empty());
    const std::string failures = kxsim::RunCaseBatches({f.device, cases.size(), f.casesPerProgram, 5'000'000, "VALW",
                                                        [&](size_t first, size_t& canary) { return Program(f, cases, first, f.casesPerProgram, canary); },
                                                        [&](size_t k) { return Describe(cases[k]); }});
    EXPECT_EQ(failures, "");
}

TEST(ConstantValueWidth, EveryWrittenFormOfAValueGivesItsResult14) { RunFamily({"16F877A", true, 60}); }
TEST(ConstantValueWidth, EveryWrittenFormOfAValueGivesItsResult16) { RunFamily({"18F452", true, 60}); }
TEST(ConstantValueWidth, EveryWrittenFormOfAValueGivesItsResult12) { RunFamily({"16F505", false, 14}); }

// The model's own edges: a value of 16 bits keeps the product cut, one beyond keeps it whole.
TEST(ConstantValueWidthModel, TheProductIsCutBesideA16BitValueOnly) {
    EXPECT_EQ(kContexts[0].expected(-5, false), 24459u);
    EXPECT_EQ(kContexts[0].expected(-70000, false), 20000u);
    EXPECT_EQ(kContexts[0].expected(65535, false), 89999u);
    EXPECT_EQ(kContexts[2].expected(-5, false), 1u);
    EXPECT_EQ(kContexts[3].expected(70000, false), 1u);
    EXPECT_EQ(kContexts[3].expected(65535, false), 0u);
}

} // namespace constant_value_width_sim_test
