// DEC1 to DEC8 of FLOAT values printed in gpsim on a 16F877A and an 18F452, against the decimals of
// the value each variable holds after the run, worked out exactly in C++ and cut at the count, as
// docs/LANGUAGE.md states. The values sit just above and just below decimal steps (0.001 is held as
// 0.00100000005, 0.01 as 0.00999999978), on exact binary fractions, and down to the smallest that
// still show a digit with eight decimals, where the fraction needs more than 32 bits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Float_reference.h"
#include "SimHarness.h"

namespace {

constexpr const char* kLiterals[] = {
    "0.001",     "0.01",      "0.1",       "0.3",        "0.7",        "70.7",       "3.14159",
    "1.001",     "0.012",     "0.0025",    "0.00001",    "0.00000015", "0.00000002", "0.000000009",
    "0.0009999", "0.5",       "0.00390625", "-0.001",    "-2.675",     "12345.678",  "0.000123",
    "0.999999",  "0.0000001", "7.000001",  "-0.0000050", "0.4",        "0.06",       "65535.99",
};

// The text out@float gives for the value held in `bytes` with `decimals` decimals: a minus sign for
// a negative value, the integer part, the point and the decimals of the exact value, cut.
std::string Expected(uint32_t bytes, int decimals) {
    const long double value = kxfloat::Value(bytes);
    std::string text = (bytes & 0x8000u) != 0 ? "-" : "";
    const long double magnitude = std::fabs(value);
    const long double whole = std::floor(magnitude);
    text += std::to_string(static_cast<uint64_t>(whole)) + ".";
    // Exact: the mantissa has 24 bits and 10^8 needs 27, well inside a long double's 64.
    const long double scaled = std::floor((magnitude - whole) * std::pow(10.0L, decimals));
    std::string digits = std::to_string(static_cast<uint64_t>(scaled));
    text += std::string(static_cast<size_t>(decimals) - digits.size(), '0') + digits;
    return text;
}

std::string Program(const std::string& device) {
    // The watchdog's fuse off: the run takes longer than its period.
    const std::string fuses = device.starts_with("18") ? "@ CONFIG OSC = XT, WDT = OFF, LVP = OFF\n" : "CONFIG XT_OSC, WDT_OFF\n";
    std::string text = "DEVICE " + device + "\nXTAL 4\n" + fuses + "DECLARE HSERIAL_BAUD 19200\n";
    const size_t count = std::size(kLiterals);
    for (size_t k = 0; k < count; ++k) text += "DIM F" + std::to_string(k) + " AS FLOAT\n";
    text += "TRISC.6 = 0\n";
    for (size_t k = 0; k < count; ++k) {
        const std::string name = "F" + std::to_string(k);
        text += name + " = " + kLiterals[k] + "\nHSEROUT [";
        for (int decimals = 1; decimals <= 8; ++decimals) text += "DEC" + std::to_string(decimals) + " " + name + ", \" \", ";
        text += "13]\n";
    }
    return text + "FINISH:\nGOTO FINISH\n";
}

class FloatDecDigits : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Cores, FloatDecDigits, testing::Values("16F877A", "18F452"));

TEST_P(FloatDecDigits, PrintsTheHeldValueCutAtEveryCount) {
    kxsim::SimOptions options;
    options.device = GetParam();
    options.end = "FINISH";
    options.cycleLimit = 60'000'000;
    options.serial = kxsim::SerialReceiver{"portc6", 19200, false};
    for (size_t k = 0; k < std::size(kLiterals); ++k) options.reads.push_back({"F" + std::to_string(k), 4});
    const kxsim::SimOutcome run = kxsim::RunSimProgram(Program(GetParam()), options, "FLOATDEC.BAS");
    ASSERT_TRUE(run.Passed() && run.reachedEnd) << run.Diagnosis();
    std::string expected;
    for (size_t k = 0; k < std::size(kLiterals); ++k) {
        const std::string name = "F" + std::to_string(k);
        const auto held = run.Value(name + ":4");
        ASSERT_TRUE(held) << name << " was not read";
        const auto bytes = static_cast<uint32_t>(*held);
        for (int decimals = 1; decimals <= 8; ++decimals) expected += Expected(bytes, decimals) + " ";
        expected += "\r";
    }
    EXPECT_EQ(run.serial, expected);
}

} // namespace
