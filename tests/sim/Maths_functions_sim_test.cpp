// The maths value functions run in gpsim: ABS, NCD, DCD and the integer SQR, SIN and COS on the
// three cores against results worked out here; the 32-bit square root of the 16-bit core on even
// squares and their neighbours; the float functions of the 16-bit core within a stated tolerance of
// the C library; RANDOM's sequence against its feedback polynomial.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "SimHarness.h"

namespace {

struct Program {
    std::string dims;
    std::string body;
    std::vector<kxsim::ValueExpectation> expect;
    int count = 0;

    // RESULTn (of `type`, `bytes` wide) := the expression; expected to hold `value` afterwards.
    void Add(const std::string& type, int bytes, const std::string& expression, int64_t value) {
        const std::string name = "R" + std::to_string(count++);
        dims += "DIM " + name + " AS " + type + "\n";
        body += name + " = " + expression + "\n";
        const uint64_t mask = bytes >= 4 ? 0xFFFFFFFFull : (1ull << (8 * bytes)) - 1;
        const int64_t stored = static_cast<int64_t>(static_cast<uint64_t>(value) & mask);
        expect.push_back({{name, bytes}, stored, false, expression + " -> " + std::to_string(stored)});
    }

    kxsim::SimOutcome Run(const std::string& device, const std::string& setup, const std::string& fileName) const {
        const std::string text = "DEVICE " + device + "\n" + dims + setup + body + "END\n";
        kxsim::SimOptions options;
        options.device = device;
        options.cycleLimit = 3'000'000;
        options.expect = expect;
        return kxsim::RunSimProgram(text, options, fileName);
    }
};

int64_t SignedByte(uint32_t b) { return b & 0x80 ? static_cast<int64_t>(b) - 256 : b; }
int64_t SignedWord(uint32_t w) { return w & 0x8000 ? static_cast<int64_t>(w) - 65536 : w; }

uint32_t PriorityCode(uint32_t v) {
    uint32_t n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

uint32_t IntegerRoot(uint64_t v) {
    auto r = static_cast<uint64_t>(std::sqrt(static_cast<double>(v)));
    while (r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return static_cast<uint32_t>(r);
}

// The byte sine: 127 sin of the angle in 256ths of a turn, rounded.
int64_t ByteSine(uint32_t angle) { return std::lround(127.0 * std::sin(2.0 * std::numbers::pi * angle / 256.0)); }

class MathsFunctions : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Cores, MathsFunctions, testing::Values("16F505", "16F877A", "18F452"),
                         [](const auto& info) { return std::string("PIC") + info.param; });

bool Core12(const std::string& device) { return device == "16F505"; }

TEST_P(MathsFunctions, AbsoluteValues) {
    const std::string device = GetParam();
    Program p;
    p.dims = "DIM B AS BYTE\nDIM W AS WORD\n";
    // A byte's magnitude into a WORD has a high byte of 0.
    for (const uint32_t b : {0u, 5u, 127u, 128u, 200u, 255u}) {
        p.body += "B = " + std::to_string(b) + "\n";
        p.Add("WORD", 2, "ABS B", std::llabs(SignedByte(b)));
    }
    for (const uint32_t w : {1234u, 32768u, 65535u, 40000u}) {
        p.body += "W = " + std::to_string(w) + "\n";
        p.Add("WORD", 2, "ABS W", std::llabs(SignedWord(w)));
    }
    p.Add("WORD", 2, "ABS 300", 300);
    p.Add("WORD", 2, "ABS -257", 257);
    p.Add("BYTE", 1, "ABS -W", std::llabs(SignedWord(40000)) & 255);
    p.Add("WORD", 2, "ABS W - 50000", std::llabs(SignedWord((40000u - 50000u) & 0xFFFF)));
    if (!Core12(device)) {
        p.dims += "DIM D AS DWORD\n";
        p.body += "D = -123456\n";
        p.Add("DWORD", 4, "ABS D", 123456);
        p.Add("DWORD", 4, "ABS D - 1000", 124456);
        p.Add("DWORD", 4, "ABS 70000", 70000);
    }
    const auto outcome = p.Run(device, "", "ABS.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

TEST_P(MathsFunctions, PriorityEncodeAndDecode) {
    const std::string device = GetParam();
    Program p;
    p.dims = "DIM B AS BYTE\nDIM W AS WORD\nDIM T AS BIT\n";
    for (const uint32_t b : {0u, 1u, 2u, 100u, 255u}) {
        p.body += "B = " + std::to_string(b) + "\n";
        p.Add("BYTE", 1, "NCD B", PriorityCode(b));
    }
    for (const uint32_t w : {256u, 40000u, 65535u}) {
        p.body += "W = " + std::to_string(w) + "\n";
        p.Add("WORD", 2, "NCD W", PriorityCode(w));
    }
    p.Add("BYTE", 1, "NCD 1000", PriorityCode(1000));
    p.Add("BYTE", 1, "NCD W - 65000", PriorityCode(535));
    for (const uint32_t n : {0u, 3u, 7u, 8u, 15u}) {
        p.body += "B = " + std::to_string(n) + "\n";
        p.Add("WORD", 2, "DCD B", 1u << n);
    }
    p.Add("WORD", 2, "DCD 12", 1u << 12);
    p.Add("WORD", 2, "DCD B - 5", 1u << 10);
    p.body += "T = 1\n";
    p.Add("BYTE", 1, "DCD T", 2);
    p.Add("BYTE", 1, "NCD T", 1);
    const auto outcome = p.Run(device, "", "NCD.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

TEST_P(MathsFunctions, IntegerSquareRoots) {
    const std::string device = GetParam();
    Program p;
    p.dims = "DIM B AS BYTE\nDIM W AS WORD\n";
    // The integer form is chosen on the 16-bit core by its DECLARE option.
    const std::string setup = Core12(device) || device == "16F877A" ? "" : "DECLARE STAMP_COMPATIBLE_SQR ON\n";
    for (const uint32_t b : {0u, 1u, 15u, 16u, 255u}) {
        p.body += "B = " + std::to_string(b) + "\n";
        p.Add("BYTE", 1, "SQR B", IntegerRoot(b));
    }
    for (const uint32_t w : {1000u, 4096u, 65535u, 65025u, 65024u}) {
        p.body += "W = " + std::to_string(w) + "\n";
        p.Add("WORD", 2, "SQR W", IntegerRoot(w));
    }
    p.Add("BYTE", 1, "SQR 50000", IntegerRoot(50000));
    p.Add("BYTE", 1, "SQR W + 1", IntegerRoot(65025));
    const auto outcome = p.Run(device, setup, "SQR.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

TEST_P(MathsFunctions, ByteSineAndCosine) {
    const std::string device = GetParam();
    Program p;
    p.dims = "DIM A AS BYTE\n";
    const std::string setup = device == "18F452" ? "DECLARE STAMP_COMPATIBLE_SIN ON\nDECLARE STAMP_COMPATIBLE_COS ON\n" : "";
    for (const uint32_t a : {0u, 10u, 64u, 100u, 128u, 170u, 192u, 255u}) {
        p.body += "A = " + std::to_string(a) + "\n";
        // A WORD takes the signed byte sign-extended.
        p.Add("WORD", 2, "SIN A", ByteSine(a));
        p.Add("BYTE", 1, "COS A", ByteSine((a + 64) & 255));
    }
    p.Add("BYTE", 1, "SIN 40", ByteSine(40));
    p.Add("BYTE", 1, "SIN -A", ByteSine((256 - 255) & 255));
    p.Add("BYTE", 1, "COS A + 1", ByteSine((255 + 1 + 64) & 255));
    const auto outcome = p.Run(device, setup, "SIN.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// The 32-bit root decides its last bit from the whole difference: even squares, their neighbours
// and the largest values.
TEST(MathsFunctions16, ThirtyTwoBitSquareRoots) {
    Program p;
    p.dims = "DIM D AS DWORD\n";
    for (const uint64_t v : {4ull, 16ull, 4000000ull, 4294705156ull, 4294705155ull, 4294967295ull, 1073741824ull,
                             1073741823ull, 999999999ull, 65536ull, 3999999996ull, 2147395600ull, 2147395599ull}) {
        p.body += "D = " + std::to_string(v) + "\n";
        p.Add("WORD", 2, "SQR D", IntegerRoot(v));
    }
    p.Add("DWORD", 4, "SQR 100000000", 10000);
    p.body += "D = 1000000\n";
    p.Add("WORD", 2, "SQR D * 4", 2000);
    const auto outcome = p.Run("18F452", "DECLARE STAMP_COMPATIBLE_SQR ON\n", "SQR32.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// Each float function on arguments across its range, within 2e-6 of the C library's value (or
// 2e-6 of its size, for large values).
TEST(MathsFunctions16, FloatFunctionsAgainstTheCLibrary) {
    struct Case {
        const char* function;
        const char* argument; // as the program writes it
        double (*reference)(double);
    };
    const std::vector<Case> cases = {
        {"SIN", "0.5", [](double x) { return std::sin(x); }},      {"SIN", "-2.0", [](double x) { return std::sin(x); }},
        {"SIN", "3.14159", [](double x) { return std::sin(x); }},  {"SIN", "100.0", [](double x) { return std::sin(x); }},
        {"COS", "0.0", [](double x) { return std::cos(x); }},      {"COS", "1.2", [](double x) { return std::cos(x); }},
        {"COS", "-4.0", [](double x) { return std::cos(x); }},     {"TAN", "0.7", [](double x) { return std::tan(x); }},
        {"TAN", "-1.3", [](double x) { return std::tan(x); }},     {"TAN", "2.5", [](double x) { return std::tan(x); }},
        {"ATAN", "0.1", [](double x) { return std::atan(x); }},    {"ATAN", "-0.8", [](double x) { return std::atan(x); }},
        {"ATAN", "12.5", [](double x) { return std::atan(x); }},   {"ASIN", "0.3", [](double x) { return std::asin(x); }},
        {"ASIN", "-0.95", [](double x) { return std::asin(x); }},  {"ASIN", "1.0", [](double x) { return std::asin(x); }},
        {"ACOS", "0.6", [](double x) { return std::acos(x); }},    {"ACOS", "-0.2", [](double x) { return std::acos(x); }},
        {"LOG", "2.0", [](double x) { return std::log(x); }},      {"LOG", "0.001", [](double x) { return std::log(x); }},
        {"LOG", "12345.0", [](double x) { return std::log(x); }},  {"LOG", "1.5", [](double x) { return std::log(x); }},
        {"LOG10", "1000.0", [](double x) { return std::log10(x); }}, {"LOG10", "0.5", [](double x) { return std::log10(x); }},
        {"SQR", "2.0", [](double x) { return std::sqrt(x); }},     {"SQR", "1000000.0", [](double x) { return std::sqrt(x); }},
        {"SQR", "0.0625", [](double x) { return std::sqrt(x); }},  {"SQR", "0.00003", [](double x) { return std::sqrt(x); }},
    };
    std::string dims = "DIM X AS FLOAT\n";
    std::string body;
    kxsim::SimOptions options;
    options.device = "18F452";
    options.cycleLimit = 4'000'000;
    for (size_t k = 0; k < cases.size(); ++k) {
        const std::string name = "F" + std::to_string(k);
        dims += "DIM " + name + " AS FLOAT\n";
        const std::string argument = cases[k].argument;
        body += "X = " + argument + "\n" + name + " = " + cases[k].function + " X\n";
        const double expected = cases[k].reference(std::stod(argument));
        options.expectFloats.push_back({name, expected, 2e-6 * std::max(1.0, std::fabs(expected)),
                                        std::string(cases[k].function) + " " + argument});
    }
    // A function's value inside an expression, whose argument runs to the end of the expression;
    // an integer argument converted first.
    dims += "DIM GV AS FLOAT\nDIM N AS WORD\n";
    body += "N = 100\nGV = 2.0 * LOG10 N + 900\n";
    options.expectFloats.push_back({"GV", 6.0, 4e-6, "2.0 * LOG10 N + 900"});
    const auto outcome = kxsim::RunSimProgram("DEVICE 18F452\n" + dims + body + "END\n", options, "FLOATFN.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// The state after each step: the polynomial's feedback shifted in at the bottom.
uint32_t NextState(uint32_t s, bool core18) {
    if (s == 0) s = 1;
    const auto bit = [&](int n) { return (s >> n) & 1; };
    const uint32_t feedback = core18 ? bit(15) ^ bit(14) ^ bit(12) ^ bit(3) : bit(15) ^ bit(4) ^ bit(2) ^ bit(1);
    return ((s << 1) | feedback) & 0xFFFF;
}

TEST_P(MathsFunctions, RandomFollowsItsPolynomial) {
    const std::string device = GetParam();
    const bool core18 = device == "18F452";
    Program p;
    p.dims = "DIM RV AS WORD\n";
    uint32_t s = 0x1234;
    p.body += "SEED $1234\n";
    for (int k = 0; k < 6; ++k) {
        s = NextState(s, core18);
        // The 12-bit core keeps its state in work bytes that the store does not disturb.
        p.Add("WORD", 2, "RANDOM", s);
    }
    s = NextState(0, core18);
    p.body += "SEED 0\nRANDOM RV\n";
    p.expect.push_back({{"RV", 2}, s, false, "SEED 0: RANDOM -> " + std::to_string(s)});
    s = NextState(s, core18);
    p.Add("BYTE", 1, "RANDOM", s & 255);
    const auto outcome = p.Run(device, "", "RANDOM.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// From any state the generator runs through all 65535 non-zero states before it comes back. The loop
// keeps the watchdog, which the default fuses leave on, from resetting the long run.
TEST(MathsFunctions14, RandomPeriodIsFull) {
    for (const char* device : {"16F877A", "18F452"}) {
        kxsim::SimOptions options;
        options.device = device;
        options.cycleLimit = 12'000'000;
        options.expect.push_back({{"STEPS", 4}, 65535, false, "65535"});
        const std::string text = std::string("DEVICE ") + device +
                                 "\nDIM R AS WORD\nDIM STEPS AS DWORD\nSEED 1\nSTEPS = 0\nREPEAT\n@ clrwdt\nRANDOM R\nINC STEPS\nUNTIL R = 1\nEND\n";
        const auto outcome = kxsim::RunSimProgram(text, options, "PERIOD.BAS");
        EXPECT_TRUE(outcome.Passed()) << device << ": " << outcome.Diagnosis();
    }
}

} // namespace
