// OWRITE's and OREAD's slots on the line at every crystal: the line is driven low through the pin's TRIS bit, so the
// TRIS register's write log shows the pulses. A device sees a slot begin only when the line stays low
// for at least a microsecond, and reads a 1 when it is back high before 15 microseconds; a 0 holds it
// low from 60 to 120 microseconds, the reset at least 480, and each slot is followed by a microsecond
// of recovery; a read slot is a low of 1 to 15 microseconds too. The low of a 1 bit was three cycles
// on the 14-bit core and eight on the 16-bit core at every crystal (0.6 microseconds at 20 MHz, 0.9
// at 40 MHz), a read slot's two and six (0.4 and 0.6).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Pin_log.h"
#include "SimHarness.h"

namespace one_wire_slot_sim_test {

struct SlotRow {
    const char* device;
    int xtalMHz;
};

const SlotRow kRows[] = {
    {"16F877A", 4},  {"16F877A", 8},  {"16F877A", 10}, {"16F877A", 12}, {"16F877A", 16}, {"16F877A", 20},
    {"16F877A", 24}, {"16F628A", 20}, {"18F452", 4},   {"18F452", 8},   {"18F452", 12},  {"18F452", 16},
    {"18F452", 20},  {"18F452", 24},  {"18F452", 25},  {"18F452", 32},  {"18F452", 33},  {"18F452", 40},
};

class OneWireSlots : public ::testing::TestWithParam<SlotRow> {};

TEST_P(OneWireSlots, EveryPulseFitsItsWindow) {
    const SlotRow& row = GetParam();
    // $A5 sends 1, 0, 1, 0, 0, 1, 0, 1 from the lowest bit.
    const std::string program = std::string("DEVICE ") + row.device + "\nXTAL " + std::to_string(row.xtalMHz) +
                                "\nDIM B AS BYTE\nPORTB = 0\nOWRITE PORTB.0, 1, [$A5]\nOREAD PORTB.0, 0, [B]\nEND\n";
    kxsim::SimOptions options;
    options.device = row.device;
    options.xtalMHz = row.xtalMHz;
    options.cycleLimit = static_cast<uint64_t>(row.xtalMHz) * 1000;
    options.logWrites = {"trisb"};
    const auto outcome = kxsim::RunSimProgram(program, options);
    ASSERT_TRUE(outcome.Passed()) << outcome.Diagnosis();

    // The line is low while the TRIS bit is 0.
    kxsim::PinLevels levels;
    levels.initial = 1;
    int level = 1;
    for (const auto& w : outcome.writes) {
        if (w.reg != "trisb") continue;
        const int now = static_cast<int>(w.value & 1);
        if (now != level) levels.changes.push_back({w.cycle, now});
        level = now;
    }
    const double cyclesPerMicrosecond = row.xtalMHz / 4.0;
    std::vector<double> lows, highs;
    for (const auto width : kxsim::PulseWidths(levels, 0)) lows.push_back(static_cast<double>(width) / cyclesPerMicrosecond);
    for (const auto width : kxsim::PulseWidths(levels, 1)) highs.push_back(static_cast<double>(width) / cyclesPerMicrosecond);
    const std::string where = std::string(row.device) + " at " + std::to_string(row.xtalMHz) + " MHz";
    ASSERT_EQ(lows.size(), 17u) << where << ": the reset, eight write slots and eight read slots";
    EXPECT_GE(lows[0], 480.0) << where << ": reset pulse";
    const int bits[] = {1, 0, 1, 0, 0, 1, 0, 1};
    for (size_t k = 0; k < 8; ++k) {
        const double low = lows[k + 1];
        if (bits[k] == 1) {
            EXPECT_GE(low, 1.0) << where << ": the low of 1 bit " << k << " is too short for a device to see";
            EXPECT_LE(low, 15.0) << where << ": 1 bit " << k << " read as a 0";
        } else {
            EXPECT_GE(low, 60.0) << where << ": 0 bit " << k;
            EXPECT_LE(low, 120.0) << where << ": 0 bit " << k;
        }
        if (k + 1 < highs.size()) {
            EXPECT_GE(highs[k + 1], 1.0) << where << ": recovery after bit " << k;
            EXPECT_GE(low + highs[k + 1], 61.0) << where << ": slot of bit " << k;
        }
    }
    for (size_t k = 9; k < 17; ++k) {
        EXPECT_GE(lows[k], 1.0) << where << ": the low of read slot " << k - 9 << " is too short for a device to see";
        EXPECT_LE(lows[k], 15.0) << where << ": read slot " << k - 9;
        if (k < highs.size()) {
            EXPECT_GE(lows[k] + highs[k], 61.0) << where << ": read slot " << k - 9;
        }
    }
}

// The sensor program of the program folder at the row's crystal: a reset with the presence test, the
// conversion polled bit by bit and the scratchpad read, through gpsim's DS18B20 model.
TEST_P(OneWireSlots, TalksToASensor) {
    const SlotRow& row = GetParam();
    std::ifstream file(kxsim::SimProgramsDir() + "oread_owrite_ds18b20_16f877a_18f452.bas");
    std::stringstream text;
    text << file.rdbuf();
    std::string program = text.str();
    const auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = program.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        program.replace(at, from.size(), to);
    };
    const std::string xtal = std::to_string(row.xtalMHz);
    replace("' device: 16F877A 18F452", std::string("' device: ") + row.device);
    replace("DEVICE 16F877A", std::string("DEVICE ") + row.device);
    replace("' xtal: 4", "' xtal: " + xtal);
    replace("XTAL 4", "XTAL " + xtal);
    replace("' cycles: 2000000", "' cycles: " + std::to_string(500000 * row.xtalMHz));
    const auto outcome = kxsim::RunSimSource(program, kxsim::SourceKind::Basic, "OW_" + std::string(row.device) + "_" + xtal + ".bas");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

std::string RowName(const ::testing::TestParamInfo<SlotRow>& info) {
    return std::string("P") + info.param.device + "_" + std::to_string(info.param.xtalMHz) + "MHz";
}

INSTANTIATE_TEST_SUITE_P(Rows, OneWireSlots, ::testing::ValuesIn(kRows), RowName);

} // namespace one_wire_slot_sim_test
