// The floating-point packages (FL14SC.INC on a 16F877A, FLM_SRC.INC on an 18F452), each routine
// driven in gpsim directly: the library file is written with the float work variables a generator
// declares and the routines requested, and a program in the compiler's .ASM shape loads A and B, calls
// the routine and compares what it left (and _FP_FLAGS) with the exact result of the C++ reference,
// counting mismatches and keeping the first one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "Float_reference.h"
#include "Library14Fixture.h"
#include "library/Library_14/Library_14.h"
#include "library/Library_frame.h"
#include "Listing_size.h"
#include "SimHarness.h"
#include "Timing_run.h"

using namespace kxtest;

namespace {

using LR = LibraryRequests;

enum class Check { Float, Integer, W };

struct PackageCase {
    std::string routine;
    std::optional<uint32_t> a, b;
    std::optional<uint8_t> w; // the argument in W
    Check check = Check::Float;
    uint32_t expected = 0; // the float's bytes, the integer, or W
    uint8_t flags = 0;
    std::string what;
};

std::string HexWord(uint32_t value) {
    std::ostringstream s;
    s << "0x" << std::hex << value;
    return s.str();
}

std::string Describe(uint32_t bytes) {
    std::ostringstream s;
    s << static_cast<double>(kxfloat::Value(bytes)) << " [" << HexWord(bytes) << "]";
    return s.str();
}

constexpr const char* kSuffixes[] = {"", "H", "HH", "HHH"};

std::string Load(const std::string& name, uint32_t bytes) {
    std::string code;
    for (int k = 0; k < 4; ++k) code += "\tmovlw " + std::to_string((bytes >> (8 * k)) & 255) + "\n\tmovwf " + name + kSuffixes[k] + "\n";
    return code;
}

bool Pic18(const std::string& device) { return device.rfind("18", 0) == 0; }

// The check routines of the test program. The expected bytes stand in XP to XPHHH and XPF, the case
// number in W; the four bytes compared are A's (chkf), the integer of INT@3232 in the core's layout
// (chki) or the W the routine returned, kept in CW (chkw).
std::string CheckRoutines(const std::string& device) {
    const bool pic18 = Pic18(device);
    const std::string integerBytes = pic18 ? "CW TVQ_AARGHH TVQ_AARGH TVQ_AARG" : "TVQ_AARG TVQ_AARGH TVQ_AARGHH TVQ_AARGHHH";
    std::string text;
    const auto compare = [&](const std::string& label, const std::string& names, bool flags) {
        std::istringstream in(names);
        std::string name;
        text += label + "\tmovwf FCASE\n";
        for (int k = 0; in >> name; ++k) {
            text += "\tmovf " + name + ",w\n\tmovwf GOT" + kSuffixes[k] + "\n\txorwf XP" + kSuffixes[k] + ",w\n\tbtfss STATUS,Z\n\tgoto chkbad\n";
        }
        if (flags) text += "\tmovf _FP_FLAGS,w\n\tandlw 14\n\txorwf XPF,w\n\tbtfss STATUS,Z\n\tgoto chkbad\n";
        text += "\treturn\n";
    };
    compare("chkf", "TVQ_AARG TVQ_AARGH TVQ_AARGHH TVQ_AARGHHH", true);
    compare("chki", integerBytes, true);
    compare("chkw", "CW", false);
    text += "chkbad\tincf FBAD,f\n\tbtfsc FSEEN,0\n\treturn\n\tbsf FSEEN,0\n\tmovf FCASE,w\n\tmovwf FFIRST\n";
    text += "\tmovf _FP_FLAGS,w\n\tmovwf GOTF\n";
    for (int k = 0; k < 4; ++k) text += "\tmovf GOT" + std::string(kSuffixes[k]) + ",w\n\tmovwf FGOT" + kSuffixes[k] + "\n";
    text += "\treturn\n";
    return text;
}

// A package placed high is reached through the library's f@call, which leaves PCLATH on its page.
std::string CaseCode(const PackageCase& k, size_t index, bool pic18, bool high) {
    std::string code;
    if (k.b) code += Load("TVQ_BARG", *k.b);
    if (k.a) code += Load("TVQ_AARG", *k.a);
    code += "\tclrf _FP_FLAGS\n";
    if (k.w) code += "\tmovlw " + std::to_string(*k.w) + "\n";
    code += high ? "\tf@call " + k.routine + "\n\tclrf PCLATH\n" : "\tcall " + k.routine + "\n";
    if (k.check == Check::W || (k.check == Check::Integer && pic18)) code += "\tmovwf CW\n";
    code += Load("XP", k.expected);
    code += "\tmovlw " + std::to_string(k.flags) + "\n\tmovwf XPF\n";
    code += "\tmovlw " + std::to_string(index) + "\n";
    code += std::string("\tcall ") + (k.check == Check::Float ? "chkf" : k.check == Check::Integer ? "chki" : "chkw") + "\n";
    return code;
}

// The library file with the package moved to the top of program memory, as the writer places it when
// page 0 is full: the writer's own lines for a page 0 that has no room left.
void PlacePackageHigh(Library14Fixture& f) {
    lib14::LibraryFile14 high(f.c);
    lib14::WriteFloatRequests(high);
    high.LibraryWordCount = 2047;
    lib14::WriteFloatPackage(high);
    const auto from = std::find(high.lines.begin(), high.lines.end(), "org@thispoint = $");
    ASSERT_NE(from, high.lines.end());
    const auto include = std::find(f.lines.begin(), f.lines.end(), libtext::IncludeLine(f.c, "FL14SC.INC"));
    ASSERT_NE(include, f.lines.end());
    f.lines.insert(f.lines.erase(include), from, high.lines.end());
    high.lines = f.lines;
    ASSERT_TRUE(libtext::SaveLibraryFile(high));
}

// Runs the cases in batches that keep the test program inside code page 0 of a 14-bit device, and
// reports every batch's count of mismatches with its first one.
void RunCases(const std::string& device, std::initializer_list<bool LR::*> requests, const std::vector<PackageCase>& cases, bool high = false) {
    const bool pic18 = Pic18(device);
    const size_t batch = pic18 ? 200 : 36;
    for (size_t start = 0; start < cases.size(); start += batch) {
        Library14Fixture f(device);
        f.Declare({"_SIGN", "_AEXP", "_BEXP", "_FP_TEMP", "_FP_FLAGS", "_FP_TEMPB0", "TVQ_AARG", "TVQ_AARGH", "TVQ_AARGHH", "TVQ_AARGHHH",
                   "TVQ_BARG", "TVQ_BARGH", "TVQ_BARGHH", "TVQ_BARGHHH"});
        if (pic18) f.Declare({"PPZ", "PPZH", "PPZHH"});
        else f.Declare({"_AARGB4", "_AARGB5", "_FP_TEMPB1"});
        for (const char* name : {"FCASE", "FBAD", "FSEEN", "FFIRST", "GOTF", "XPF", "CW"}) f.Reserve(name, 1);
        for (const char* name : {"GOT", "FGOT", "XP"}) f.Reserve(name, 4);
        if (!pic18) f.c.decl.config = {true, FusesFor(device, false)};
        for (const auto flag : requests) f.c.need.*flag = true;
        f.Write();
        ASSERT_EQ(f.c.msg.ErrorCount, 0u) << (f.c.msg.ErrorMemo.empty() ? "" : f.c.msg.ErrorMemo.front());
        if (high) PlacePackageHigh(f);
        const size_t end = std::min(cases.size(), start + batch);
        std::string code = pic18 ? "\tCONFIG WDT = OFF\n" : "";
        code += "\tclrf FBAD\n\tclrf FSEEN\n";
        for (size_t k = start; k < end; ++k) code += CaseCode(cases[k], k - start, pic18, high);
        code += "Finish\tgoto Finish\n" + CheckRoutines(device);
        kxsim::SimOptions options;
        options.device = device;
        options.end = "Finish";
        options.cycleLimit = 5'000'000;
        options.reads = {{"FBAD", 1}, {"FFIRST", 1}, {"FGOT", 4}, {"GOTF", 1}};
        const auto outcome = kxsim::RunSimAssembler(f.Program(code), options);
        ASSERT_TRUE(outcome.Passed() && outcome.reachedEnd) << outcome.Diagnosis();
        const uint64_t bad = outcome.Value("FBAD:1").value_or(255);
        if (bad == 0) continue;
        const PackageCase& first = cases[start + outcome.Value("FFIRST:1").value_or(0)];
        const uint32_t got = static_cast<uint32_t>(outcome.Value("FGOT:4").value_or(0));
        const std::string shown = first.check == Check::Float ? Describe(got) : std::to_string(static_cast<int32_t>(got));
        const std::string wanted = first.check == Check::Float ? Describe(first.expected) : std::to_string(static_cast<int32_t>(first.expected));
        ADD_FAILURE() << device << ": " << bad << " mismatches; the first: " << first.routine << " " << first.what << " gave " << shown
                      << " with flags " << outcome.Value("GOTF:1").value_or(0) << ", expected " << wanted << " with flags "
                      << int{first.flags};
    }
}

// Operands of the arithmetic: ordinary values of both signs and every magnitude, exact ties, the
// exponent byte's ends, and zeros (also a zero with its sign bit set, as unary minus leaves it).
std::vector<uint32_t> Operands() {
    std::vector<uint32_t> values;
    for (const float v : {1.0f, -1.0f, 0.5f, 1e-3f, 1e6f, 8388608.0f, 16777217.0f, 3.14159265f, -2.5f, 1.0f / 3, -7.25f, 0.1f, 65535.0f, 1e-20f,
                          -123456.789f, 1.5f, 3e38f, 1.2e-38f})
        values.push_back(kxfloat::FromIeee(v));
    values.push_back(0);
    values.push_back(0x8000);              // -0.0
    values.push_back(kxfloat::Largest(0)); // beyond IEEE's range
    values.push_back(0x000000FF);          // 2^128
    return values;
}

// Pairs for a binary operation: a spread of the operands against each other, then special pairs.
std::vector<std::pair<uint32_t, uint32_t>> Pairs(const std::vector<std::pair<uint32_t, uint32_t>>& special) {
    const auto values = Operands();
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (size_t i = 0; i < values.size(); ++i)
        for (size_t j = i % 3; j < values.size(); j += 3) pairs.push_back({values[i], values[j]});
    std::mt19937 random(2026);
    std::uniform_int_distribution<uint32_t> exponent(100, 154), bits(0, 0xFFFFFF);
    for (int k = 0; k < 60; ++k) {
        const auto any = [&] { return exponent(random) | (bits(random) & 0xFFFF) << 16 | (bits(random) & 0xFF) << 8; };
        pairs.push_back({any(), any()});
    }
    // Near neighbours of either sign: a sum or difference that cancels most of the mantissa.
    std::uniform_int_distribution<uint32_t> low(1, 0xFFF);
    for (int k = 0; k < 20; ++k) {
        const uint32_t a = exponent(random) | (bits(random) & 0xFFFF) << 16 | (bits(random) & 0x7F) << 8;
        const uint32_t near = a ^ (low(random) << 20) ^ (k % 2 ? 0x8000u : 0u);
        pairs.push_back({a, near});
    }
    pairs.insert(pairs.end(), special.begin(), special.end());
    return pairs;
}

uint32_t F(float v) { return kxfloat::FromIeee(v); }

std::vector<PackageCase> BinaryCases(const std::string& routine, kxfloat::Result (*reference)(uint32_t, uint32_t), const char* symbol,
                                     const std::vector<std::pair<uint32_t, uint32_t>>& special) {
    std::vector<PackageCase> cases;
    for (const auto& [a, b] : Pairs(special)) {
        const kxfloat::Result r = reference(a, b);
        cases.push_back({routine, a, b, std::nullopt, Check::Float, r.bytes, r.flags, Describe(a) + " " + symbol + " " + Describe(b)});
    }
    return cases;
}

class FloatPackage : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Cores, FloatPackage, testing::Values("16F877A", "18F452"));

// The reference itself against the processor's IEEE single arithmetic, wherever IEEE has a normal
// result: the packages must agree with IEEE bit for bit there.
TEST(FloatReference, AgreesWithIeeeSingleWhereIeeeIsNormal) {
    const auto pairs = Pairs({});
    int compared = 0;
    for (const auto& [a, b] : pairs) {
        const auto x = kxfloat::ToIeee(a), y = kxfloat::ToIeee(b);
        if (!x || !y) continue;
        const std::pair<float, kxfloat::Result> results[] = {
            {*x + *y, kxfloat::Add(a, b)}, {*x - *y, kxfloat::Subtract(a, b)}, {*x * *y, kxfloat::Multiply(a, b)}, {*x / *y, kxfloat::Divide(a, b)}};
        for (const auto& [ieee, ours] : results) {
            if (!std::isnormal(ieee)) continue;
            ++compared;
            EXPECT_EQ(kxfloat::FromIeee(ieee), ours.bytes) << Describe(a) << " and " << Describe(b) << ": IEEE " << ieee;
            EXPECT_EQ(ours.flags, 0);
        }
    }
    EXPECT_GT(compared, 300);
}

const uint32_t kOne = F(1.0f);

TEST_P(FloatPackage, AdditionRoundsToNearestEven) {
    const std::vector<std::pair<uint32_t, uint32_t>> special = {
        {kOne, F(std::ldexp(1.0f, -24))},                       // a tie: stays even
        {F(1.0f + std::ldexp(1.0f, -23)), F(std::ldexp(1.0f, -24))}, // a tie: up to even
        {kOne, F(-std::ldexp(1.0f, -25))},                      // a tie below 1
        {kOne, F(std::ldexp(1.0f, -24) + std::ldexp(1.0f, -40))}, // just above the tie
        {F(1.5f * std::ldexp(1.0f, -126)), F(-1.25f * std::ldexp(1.0f, -126))}, // below the smallest: underflow
        {kxfloat::Largest(0), kxfloat::Largest(0)},             // overflow
        {kxfloat::Largest(1), kxfloat::Largest(1)},             // overflow, negative
        {F(3e38f), F(3e38f)},                                   // beyond IEEE, within the format
        {F(5.0f), F(-5.0f)},                                    // exact cancellation gives +0
        {0x8000, 0},                                            // two zeros
        {F(16777216.0f), kOne},                                 // a tie at 2^24
        {F(-1e-3f), F(1e6f)},
    };
    RunCases(GetParam(), {&LR::NeedFpAdd}, BinaryCases("FPA@32", kxfloat::Add, "+", special));
}

TEST_P(FloatPackage, SubtractionIsAdditionOfTheNegatedOperand) {
    const std::vector<std::pair<uint32_t, uint32_t>> special = {
        {kOne, F(1.0f + std::ldexp(1.0f, -23))}, {F(1e-3f), F(1e-3f)}, {kOne, F(std::ldexp(1.0f, -25))}, {kxfloat::Largest(1), kxfloat::Largest(0)}, {0, F(-2.5f)},
    };
    RunCases(GetParam(), {&LR::NeedFpSub}, BinaryCases("FPS@32", kxfloat::Subtract, "-", special));
}

TEST_P(FloatPackage, MultiplicationRoundsAndSaturates) {
    const std::vector<std::pair<uint32_t, uint32_t>> special = {
        {F(std::ldexp(1.0f, 127)), F(2.0f)},                    // 2^128: the top exponent byte, no overflow
        {F(std::ldexp(1.0f, 127)), F(4.0f)},                    // overflow
        {F(-3e38f), F(3e38f)},                                  // overflow, negative
        {F(std::ldexp(1.0f, -126)), F(0.5f)},                   // underflow
        {F(1e-30f), F(1e-30f)},                                 // underflow
        {F(1.0f + std::ldexp(1.0f, -12)), F(1.0f + std::ldexp(1.0f, -12))}, // a tie in the product
        {F(16777215.0f), F(16777215.0f)},
        {0x8000, F(5.0f)},
        {F(3.0f), 0},
    };
    RunCases(GetParam(), {&LR::NeedFpMultiply}, BinaryCases("FPM@32", kxfloat::Multiply, "*", special));
}

TEST_P(FloatPackage, DivisionRoundsAndFlagsDivisionByZero) {
    const std::vector<std::pair<uint32_t, uint32_t>> special = {
        {kOne, F(3.0f)}, {F(2.0f), F(3.0f)}, {F(-7.0f), F(2.0f)}, {kOne, 0}, {F(-1.0f), 0}, {0, 0}, {F(-2.0f), 0x8000}, {0, F(5.0f)},
        {F(1e-30f), F(1e30f)},                          // underflow
        {F(1e30f), F(1e-30f)},                          // overflow
        {F(std::ldexp(1.0f, -126)), F(2.0f)},           // just below the smallest
        {F(16777215.0f), F(16777214.0f)}, {F(1.0f), F(16777215.0f)},
    };
    RunCases(GetParam(), {&LR::NeedFpDivide}, BinaryCases("FPD@32", kxfloat::Divide, "/", special));
}

uint32_t Dword(int64_t value) { return static_cast<uint32_t>(value); }

TEST_P(FloatPackage, IntegersBecomeFloatsRoundedToNearest) {
    std::vector<PackageCase> cases;
    for (const int value : {0, 1, 2, 128, 255}) {
        const auto r = kxfloat::FromInteger(value);
        cases.push_back({"FLO@0832U", std::nullopt, std::nullopt, static_cast<uint8_t>(value), Check::Float, r.bytes, r.flags, "byte " + std::to_string(value)});
    }
    for (const int value : {0, 1, 255, 256, 12345, 32768, 65535}) {
        const auto r = kxfloat::FromInteger(value);
        cases.push_back({"FLO@1632U", Dword(value), std::nullopt, std::nullopt, Check::Float, r.bytes, r.flags, "word " + std::to_string(value)});
    }
    for (const int64_t value : {0LL, 1LL, -1LL, 255LL, 65535LL, 2147483647LL, -2147483648LL, 16777217LL, 16777219LL, -16777217LL, 2147483520LL,
                                2147483583LL, 2147483584LL, -123456789LL, 100000LL, -3LL}) {
        const auto r = kxfloat::FromInteger(value);
        cases.push_back({"FLO@3232S", Dword(value), std::nullopt, std::nullopt, Check::Float, r.bytes, r.flags, "dword " + std::to_string(value)});
    }
    RunCases(GetParam(), {&LR::NeedByteToFloat, &LR::NeedWordToFloat, &LR::NeedDwordToFloat}, cases);
}

TEST_P(FloatPackage, FloatsBecomeIntegersTruncatedTowardsZero) {
    std::vector<PackageCase> cases;
    std::vector<uint32_t> values = {0, 0x8000, kxfloat::Largest(0), kxfloat::Largest(1), 0x000000FF};
    for (const float v : {0.5f, -0.5f, 0.999999f, 1.0f, -1.0f, 2.5f, -2.5f, 255.0f, 255.9f, 65535.0f, 65536.0f, 2147483647.0f, 2147483520.0f,
                          -2147483648.0f, -2147483904.0f, 4294967296.0f, 1e10f, -1e10f, 123456.789f, -123456.789f, 16777217.0f, 8388607.5f, 1e-30f})
        values.push_back(F(v));
    for (const uint32_t v : values) {
        const auto r = kxfloat::ToInteger(v);
        cases.push_back({"INT@3232", v, std::nullopt, std::nullopt, Check::Integer, static_cast<uint32_t>(r.value), r.flags, Describe(v)});
    }
    RunCases(GetParam(), {&LR::NeedFloatToDword}, cases);
}

TEST_P(FloatPackage, ComparisonsOrderEveryValue) {
    std::vector<uint32_t> values = {0, 0x8000, 0x12340000, F(1.0f), F(-1.0f), F(1.0f + std::ldexp(1.0f, -23)), F(-2.5f), F(-2.0f), F(1e-30f),
                                    F(-1e-30f), F(3e38f), kxfloat::Largest(0), kxfloat::Largest(1), F(0.5f), F(65535.0f)};
    std::vector<PackageCase> cases;
    for (size_t i = 0; i < values.size(); ++i) {
        for (size_t j = i % 3; j < values.size(); j += 3) {
            const uint32_t a = values[i], b = values[j];
            const int order = kxfloat::Compare(a, b);
            const std::string what = Describe(a) + " against " + Describe(b);
            cases.push_back({"TAEQB@32", a, b, std::nullopt, Check::W, order == 0 ? 1u : 0u, 0, what});
            cases.push_back({"TAGEB@32", a, b, std::nullopt, Check::W, order >= 0 ? 1u : 0u, 0, what});
            cases.push_back({"TAGTB@32", a, b, std::nullopt, Check::W, order > 0 ? 1u : 0u, 0, what});
        }
    }
    RunCases(GetParam(), {&LR::NeedTaeqb32, &LR::NeedTageb32, &LR::NeedTagtb32}, cases);
}

// Every routine once more with the package at the top of a 16F877A's program memory, called from page
// 0: it jumps only within itself and needs nothing of page 0.
TEST(FloatPackageHigh, EveryRoutineWorksPlacedAtTheTopOfMemory) {
    const uint32_t a = F(-7.25f), b = F(0.1f);
    const std::pair<std::string, kxfloat::Result> operations[] = {
        {"FPA@32", kxfloat::Add(a, b)}, {"FPS@32", kxfloat::Subtract(a, b)}, {"FPM@32", kxfloat::Multiply(a, b)}, {"FPD@32", kxfloat::Divide(a, b)}};
    std::vector<PackageCase> cases;
    for (const auto& [routine, r] : operations) cases.push_back({routine, a, b, std::nullopt, Check::Float, r.bytes, r.flags, "-7.25 and 0.1"});
    cases.push_back({"FLO@0832U", std::nullopt, std::nullopt, uint8_t{200}, Check::Float, F(200.0f), 0, "byte 200"});
    cases.push_back({"FLO@1632U", 40000, std::nullopt, std::nullopt, Check::Float, F(40000.0f), 0, "word 40000"});
    cases.push_back({"FLO@3232S", Dword(-99999), std::nullopt, std::nullopt, Check::Float, F(-99999.0f), 0, "dword -99999"});
    cases.push_back({"INT@3232", a, std::nullopt, std::nullopt, Check::Integer, Dword(-7), 0, "-7.25"});
    cases.push_back({"TAEQB@32", a, a, std::nullopt, Check::W, 1, 0, "-7.25 = -7.25"});
    cases.push_back({"TAGEB@32", a, b, std::nullopt, Check::W, 0, 0, "-7.25 >= 0.1"});
    cases.push_back({"TAGTB@32", b, a, std::nullopt, Check::W, 1, 0, "0.1 > -7.25"});
    RunCases("16F877A",
             {&LR::NeedFpAdd, &LR::NeedFpSub, &LR::NeedFpMultiply, &LR::NeedFpDivide, &LR::NeedByteToFloat, &LR::NeedWordToFloat,
              &LR::NeedDwordToFloat, &LR::NeedFloatToDword, &LR::NeedTaeqb32, &LR::NeedTageb32, &LR::NeedTagtb32},
             cases, true);
}

// The words the 14-bit writer counts for the package are the words the assembler places, for each
// request alone and for all of them.
TEST(FloatPackageSize, TheCountedWordsAreTheAssembledWords) {
    const std::vector<bool LR::*> all = {&LR::NeedTaeqb32, &LR::NeedTageb32,      &LR::NeedTagtb32,     &LR::NeedFpSub,
                                         &LR::NeedFpAdd,   &LR::NeedFpDivide,     &LR::NeedFpMultiply,  &LR::NeedFloatToDword,
                                         &LR::NeedByteToFloat, &LR::NeedWordToFloat, &LR::NeedDwordToFloat};
    std::vector<std::vector<bool LR::*>> sets = {all};
    for (const auto flag : all) sets.push_back({flag});
    for (const auto& requests : sets) {
        Library14Fixture f("16F877A");
        f.Declare({"_SIGN", "_AEXP", "_BEXP", "_FP_TEMP", "_FP_FLAGS", "_FP_TEMPB0", "TVQ_AARG", "TVQ_AARGH", "TVQ_AARGHH", "TVQ_AARGHHH",
                   "TVQ_BARG", "TVQ_BARGH", "TVQ_BARGHH", "TVQ_BARGHHH", "_AARGB4", "_AARGB5", "_FP_TEMPB1"});
        for (const auto flag : requests) f.c.need.*flag = true;
        const uint32_t result = f.Write();
        ASSERT_EQ(f.c.msg.ErrorCount, 0u) << f.c.msg.ErrorMemo.front();
        const kxsim::ListingSize size = kxsim::AssembleAlone(f.Program(""));
        ASSERT_EQ(size.problem, "");
        EXPECT_EQ(size.startAddress, result) << f.Text();
        EXPECT_GT(result, 10u);
    }
}

} // namespace
