// The pin log reader: levels, pulse widths and the high share of one pin, from gpsim's record of the
// writes to its register.
#include <gtest/gtest.h>

#include "Pin_log.h"

using namespace kxsim;

namespace {

// Writes to PORTB and one to another register: RB3 rises at cycle 5 and falls at 8, rises again at 20
// (a write that also changes RB1) and falls at 30; a write at 12 leaves RB3 as it was.
const std::vector<std::string> kLog = {
    "0x0000000000000005 p16f877a 0x0006 0x0680 xorwf\tindf,f",
    "  Read: 0x0000 from indf(0x0000)",
    "  Wrote: 0x0000 to indf(0x0000) was 0x0000",
    "  Wrote: 0x0008 to portb(0x0006) was 0x0000",
    "0x0000000000000008 p16f877a 0x0009 0x0680 xorwf\tindf,f",
    "  Wrote: 0x0000 to portb(0x0006) was 0x0008",
    "0x000000000000000C p16f877a 0x000A 0x0000 movwf\tportb",
    "  Wrote: 0x0001 to portb(0x0006) was 0x0000",
    "  Wrote: 0x00FF to portc(0x0007) was 0x0000",
    "0x0000000000000014 p16f877a 0x000B 0x0000 movwf\tportb",
    "  Wrote: 0x000B to portb(0x0006) was 0x0001",
    "0x000000000000001E p16f877a 0x000C 0x0000 movwf\tportb",
    "  Wrote: 0x0002 to portb(0x0006) was 0x000B",
};

TEST(PinLog, LevelsPulsesAndShareOfOnePin) {
    const PinLevels levels = ReadPinLevels(kLog, "portb", 3);
    EXPECT_EQ(levels.initial, 0);
    ASSERT_EQ(levels.changes.size(), 4u);
    EXPECT_EQ(levels.changes[0].cycle, 5u);
    EXPECT_EQ(levels.changes[3].cycle, 30u);
    EXPECT_EQ(PulseWidths(levels, 1), (std::vector<uint64_t>{3, 10}));
    EXPECT_EQ(PulseWidths(levels, 0), (std::vector<uint64_t>{12}));
    ASSERT_TRUE(HighShare(levels).has_value());
    EXPECT_DOUBLE_EQ(*HighShare(levels), 13.0 / 25.0);
}

TEST(PinLog, OtherRegistersAndPinsWithoutChangesShowNoPulses) {
    const PinLevels portc = ReadPinLevels(kLog, "portc", 3);
    EXPECT_EQ(portc.changes.size(), 1u);        // the write to PORTC sets its bit 3
    EXPECT_TRUE(PulseWidths(portc, 1).empty()); // but it never falls again
    EXPECT_TRUE(ReadPinLevels(kLog, "portb", 7).changes.empty());
    EXPECT_FALSE(HighShare(ReadPinLevels(kLog, "portb", 7)).has_value());
    EXPECT_TRUE(ReadPinLevels(kLog, "port", 3).changes.empty()); // a name must match the whole register
}

TEST(PinLog, PinNamesSplitIntoRegisterAndBit) {
    EXPECT_EQ(PinRegisterBit("portb3"), (std::pair<std::string, int>{"portb", 3}));
    EXPECT_EQ(PinRegisterBit("gpio0"), (std::pair<std::string, int>{"gpio", 0}));
    EXPECT_FALSE(PinRegisterBit("portb").has_value());
    EXPECT_FALSE(PinRegisterBit("").has_value());
}

} // namespace
