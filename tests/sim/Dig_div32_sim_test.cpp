// DIG and DIV32 as values, run in gpsim on the three cores: every digit position of a WORD and (on
// the 14- and 16-bit cores) of a DWORD, from variables, constants, expressions and array elements;
// DIV32 of a 32-bit dividend by divisors of every kind against the 32/16 quotient worked out here.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SimHarness.h"

namespace {

class DigitsAndQuotients : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Cores, DigitsAndQuotients, testing::Values("12F509", "16F877A", "18F452"),
                         [](const auto& info) { return std::string("PIC") + info.param; });

bool Core12(const std::string& device) { return device == "12F509"; }

uint32_t DigitOf(uint64_t value, int position) {
    for (int k = 0; k < position; ++k) value /= 10;
    return static_cast<uint32_t>(value % 10);
}

TEST_P(DigitsAndQuotients, DigEveryPosition) {
    const std::string device = GetParam();
    constexpr uint32_t kWord = 52713;
    constexpr uint64_t kDword = 1987654320;
    std::string text = "DEVICE " + device + "\nDIM W AS WORD\nDIM N AS BYTE\nDIM B AS BYTE\n";
    if (!Core12(device)) text += "DIM D AS DWORD\n";
    std::vector<kxsim::ValueExpectation> expect;
    for (int k = 0; k <= 4; ++k) text += "DIM WD" + std::to_string(k) + " AS BYTE\n";
    if (!Core12(device))
        for (int k = 0; k <= 9; ++k) text += "DIM DD" + std::to_string(k) + " AS WORD\n";
    text += "DIM FROMBYTE AS BYTE\nDIM FROMCONST AS WORD\nDIM FROMEXPR AS BYTE\nDIM BYVAR AS BYTE\nDIM INW AS WORD\n";
    text += "W = " + std::to_string(kWord) + "\nB = 207\nN = 3\n";
    if (!Core12(device)) text += "D = " + std::to_string(kDword) + "\n";
    for (int k = 0; k <= 4; ++k) {
        text += "WD" + std::to_string(k) + " = DIG W, " + std::to_string(k) + "\n";
        expect.push_back({{"WD" + std::to_string(k), 1}, DigitOf(kWord, k), false, std::to_string(DigitOf(kWord, k))});
    }
    if (!Core12(device))
        for (int k = 0; k <= 9; ++k) {
            text += "DD" + std::to_string(k) + " = DIG D, " + std::to_string(k) + "\n";
            expect.push_back({{"DD" + std::to_string(k), 2}, DigitOf(kDword, k), false, std::to_string(DigitOf(kDword, k))});
        }
    // A BYTE value (its high byte cleared), a constant, an expression value and a digit number from
    // a variable and from an expression; a WORD destination.
    text += "FROMBYTE = DIG B, 2\nFROMCONST = DIG 4096, 3\nFROMEXPR = DIG W + 1, 0\nBYVAR = DIG W, N\nINW = DIG W, N + 1\n";
    expect.push_back({{"FROMBYTE", 1}, 2, false, "2"});
    expect.push_back({{"FROMCONST", 2}, 4, false, "4"});
    expect.push_back({{"FROMEXPR", 1}, DigitOf(kWord + 1, 0), false, "4"});
    expect.push_back({{"BYVAR", 1}, DigitOf(kWord, 3), false, "2"});
    expect.push_back({{"INW", 2}, DigitOf(kWord, 4), false, "5"});
    text += "END\n";
    kxsim::SimOptions options;
    options.device = device;
    options.cycleLimit = 2'000'000;
    options.expect = expect;
    const auto outcome = kxsim::RunSimProgram(text, options, "DIG.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// The dividend as the library multiply leaves a product: the high word in PP0 (low byte) and PP0H,
// the low word in PP2 and PP2H. The program writes it there with in-line assembler.
std::string LoadProduct(uint32_t product) {
    const auto line = [](uint32_t byte, const char* reg) {
        return "@ movlw " + std::to_string(byte & 255) + "\n@ movwf " + reg + "\n";
    };
    return line(product >> 16, "PP0") + line(product >> 24, "PP0H") + line(product, "PP2") + line(product >> 8, "PP2H");
}

TEST_P(DigitsAndQuotients, Div32AgainstTheQuotient) {
    const std::string device = GetParam();
    struct Division {
        const char* result;
        uint32_t product;
        const char* divisor; // as written after DIV32
        uint32_t divisorValue;
    };
    std::vector<Division> divisions = {
        {"QBYTECON", 1'000'000, "200", 200},      {"QWORDCON", 1'000'000, "1000", 1000},
        {"QBYTEVAR", 70'000, "BV", 7},            {"QWORDVAR", 100'000, "WV", 300},
        {"QEXPR", 1'000'000, "WV + 700", 1000},   {"QBIG", 4'000'000'000u, "65000", 65000},
        {"QBIT", 12345, "TB", 1},                 {"QARR", 900'000, "ARR[1]", 90},
        {"QFLOATCON", 600'000, "12.9", 12},
    };
    if (!Core12(device)) divisions.push_back({"QDWORDVAR", 5'000'000, "DV", 250});
    std::string text = "DEVICE " + device + "\nDIM BV AS BYTE\nDIM WV AS WORD\nDIM TB AS BIT\nDIM ARR[3] AS BYTE\n";
    if (!Core12(device)) text += "DIM DV AS DWORD\nDV = 250\n";
    text += "BV = 7\nWV = 300\nTB = 1\nARR[1] = 90\n";
    std::vector<kxsim::ValueExpectation> expect;
    for (const Division& d : divisions) {
        text += std::string("DIM ") + d.result + " AS WORD\n" + LoadProduct(d.product) + d.result + " = DIV32 " + d.divisor + "\n";
        const uint32_t quotient = d.product / d.divisorValue;
        expect.push_back({{d.result, 2}, quotient, false, std::to_string(quotient)});
    }
    text += "END\n";
    kxsim::SimOptions options;
    options.device = device;
    options.cycleLimit = 2'000'000;
    options.expect = expect;
    const auto outcome = kxsim::RunSimProgram(text, options, "DIV32.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

} // namespace
