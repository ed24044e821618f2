// SERIN at the rates a crystal keeps, with the characters sent back to back (no idle time between a
// stop bit and the next start bit), true and inverted, on the 14- and 16-bit cores: every byte must
// arrive as sent. The mode word's bit time is a number of microseconds that the receiver waits
// between its samples, less its own instructions, and its first sample falls half a bit into the
// first data bit; a receiver that samples a few cycles off per bit, or starts a quarter bit late,
// reads bytes shifted by a bit at the top rates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"

namespace {

struct RateCase {
    const char* device;
    int xtalMHz;
    int baud;
    bool inverted;
};

// The fastest mode each crystal keeps (mode 29, 20408 baud, at 4 MHz; mode 5, 40000 baud, at 8 MHz;
// mode 0, 50000 baud, from 10 MHz) and slower ones.
const RateCase kCases[] = {
    {"16F877A", 4, 2400, false},  {"16F877A", 4, 9600, false},  {"16F877A", 4, 14400, true},   {"16F877A", 4, 19200, false},
    {"16F877A", 4, 19200, true},  {"16F877A", 4, 20408, false}, {"16F877A", 8, 19200, false},  {"16F877A", 8, 40000, true},
    {"16F877A", 10, 50000, false}, {"16F877A", 20, 9600, true}, {"16F877A", 20, 50000, false}, {"16F877A", 12, 38400, true},
    {"16F877A", 16, 50000, false}, {"16F877A", 24, 50000, true},
    {"18F452", 4, 9600, true},    {"18F452", 4, 19200, false},  {"18F452", 4, 19200, true},    {"18F452", 4, 20408, false},
    {"18F452", 8, 40000, false},  {"18F452", 10, 50000, true},  {"18F452", 20, 50000, false},  {"18F452", 40, 38400, true},
    {"18F452", 32, 50000, false}, {"18F452", 16, 9600, true},
};

// Bytes with every bit pattern at the edges of a character: alternating bits, all ones, all zeros,
// a lone bit at each end.
const std::string kBytes = std::string("UX\xAA\xFF", 4) + std::string(1, '\0') + std::string("\x81\x7E\x01\x80Y", 5);

std::string Program(const RateCase& k) {
    const int mode = 1000000 / k.baud - 20 + (k.inverted ? 16384 : 0);
    std::string text = std::string("DEVICE ") + k.device + "\nXTAL " + std::to_string(k.xtalMHz) + "\n";
    if (std::string(k.device) == "16F877A") text += "ADCON1 = 7\n";
    std::string items;
    for (size_t n = 0; n < kBytes.size(); ++n) {
        text += "DIM R" + std::to_string(n) + " AS BYTE\n";
        items += (n ? ", R" : "R") + std::to_string(n);
    }
    return text + "SERIN PORTB.1, " + std::to_string(mode) + ", [" + items + "]\nFINISH:\nGOTO FINISH\n";
}

class SerinRates : public testing::TestWithParam<RateCase> {};

TEST_P(SerinRates, ReadEveryByteSentBackToBack) {
    const RateCase& k = GetParam();
    kxsim::SimOptions options;
    options.device = k.device;
    options.xtalMHz = k.xtalMHz;
    options.end = "FINISH";
    options.cycleLimit = 400000;
    kxsim::SerialSender sender;
    sender.pin = "portb1";
    sender.baud = k.baud;
    sender.inverted = k.inverted;
    sender.startCycle = 3000;
    sender.gapBits = 0;
    sender.bytes = kBytes;
    options.serialIn = sender;
    for (size_t n = 0; n < kBytes.size(); ++n)
        options.expect.push_back(kxsim::Expect("R" + std::to_string(n), 1, static_cast<unsigned char>(kBytes[n])));
    const auto run = kxsim::RunSimProgram(Program(k), options, "SERINRATE.BAS");
    EXPECT_TRUE(run.Passed() && run.reachedEnd) << k.device << " " << k.xtalMHz << " MHz " << k.baud << " baud:\n" << run.Diagnosis();
}

std::string CaseName(const testing::TestParamInfo<RateCase>& info) {
    const RateCase& k = info.param;
    return std::string("P") + k.device + "_" + std::to_string(k.xtalMHz) + "MHz_" + std::to_string(k.baud) + (k.inverted ? "_inverted" : "");
}

INSTANTIATE_TEST_SUITE_P(Rows, SerinRates, testing::ValuesIn(kCases), CaseName);

} // namespace
