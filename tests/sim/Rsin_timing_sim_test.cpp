// RSIN's bit timing on every core: the receiver samples each bit a bit time after the one before, so a
// loop a few cycles short reads bit 7 early, in bit 6, once the error adds up to half a bit (at 19200 baud
// on a 4 MHz PIC18 the loop ran 49 cycles a bit instead of 52). Each row receives bytes whose neighbouring
// bits differ, sent at the nominal rate and 2% slower and faster, as a partner's clock may be off: a
// receiver that samples near the middle of each bit reads them all.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "SimHarness.h"

namespace rsin_timing_sim_test {

struct TimingRow {
    const char* device;
    const char* pin; // the receiving pin, as the program and gpsim name it
    int xtalMHz;
    int baud;
};

const TimingRow kRows[] = {
    {"18F452", "PORTB.1", 4, 9600},   {"18F452", "PORTB.1", 4, 19200},  {"18F452", "PORTB.1", 8, 19200},
    {"18F452", "PORTB.1", 20, 38400}, {"16F877A", "PORTB.1", 4, 9600},  {"16F877A", "PORTB.1", 4, 19200},
    {"16F877A", "PORTB.1", 20, 38400}, {"16F628A", "PORTB.1", 4, 19200}, {"16F877A", "PORTB.1", 8, 19200}, {"16F877A", "PORTB.1", 20, 9600},
    {"18F452", "PORTB.1", 20, 9600}, {"12F509", "GPIO.1", 4, 9600}, {"12F509", "GPIO.1", 4, 4800}, {"16F505", "PORTC.1", 4, 9600},
};

// Each byte has a level change between neighbouring bits somewhere in it, and bit 7 differs from bit 6
// in most of them, so a sample that slid into the wrong bit changes the value read.
const std::string kBytes = "\x55\xAA\x80\x01\xFE\x7F\xC3\x3C";

class RsinTiming : public ::testing::TestWithParam<TimingRow> {};

TEST_P(RsinTiming, ReadsEveryBitFromASenderTwoPercentOff) {
    const TimingRow& row = GetParam();
    std::string program = std::string("DEVICE ") + row.device + "\nXTAL " + std::to_string(row.xtalMHz) + "\nDECLARE RSIN_PIN " + row.pin +
                          "\nDECLARE RSIN_MODE TRUE\nDECLARE SERIAL_BAUD " + std::to_string(row.baud) + "\n";
    for (size_t i = 0; i < kBytes.size(); ++i) program += "DIM A" + std::to_string(i) + " AS BYTE\n";
    program += "RSIN A0";
    for (size_t i = 1; i < kBytes.size(); ++i) program += ", A" + std::to_string(i);
    program += "\nEND\n";
    for (const int skewPercent : {0, -2, 2}) {
        kxsim::SimOptions options;
        options.device = row.device;
        options.xtalMHz = row.xtalMHz;
        options.cycleLimit = static_cast<uint64_t>(row.xtalMHz) * 250000 / row.baud * 8 * 12 + 40000; // 8 bytes, with room
        kxsim::SerialSender sender;
        sender.pin = *kxsim::GpsimPinName(row.pin);
        sender.baud = row.baud * (100 + skewPercent) / 100;
        sender.startCycle = static_cast<uint64_t>(row.xtalMHz) * 1000;
        sender.gapBits = 1;
        sender.bytes = kBytes;
        options.serialIn = sender;
        for (size_t i = 0; i < kBytes.size(); ++i)
            options.expect.push_back(kxsim::Expect("A" + std::to_string(i), 1, static_cast<unsigned char>(kBytes[i])));
        const auto outcome = kxsim::RunSimProgram(program, options);
        EXPECT_TRUE(outcome.Passed()) << row.device << " " << row.xtalMHz << " MHz " << row.baud << " baud, sender " << sender.baud
                                      << " baud:\n"
                                      << outcome.Diagnosis();
    }
}

std::string RowName(const ::testing::TestParamInfo<TimingRow>& info) {
    const TimingRow& row = info.param;
    return std::string("P") + row.device + "_" + std::to_string(row.xtalMHz) + "MHz_" + std::to_string(row.baud);
}

INSTANTIATE_TEST_SUITE_P(Rows, RsinTiming, ::testing::ValuesIn(kRows), RowName);

} // namespace rsin_timing_sim_test
