// Number items (DEC, HEX and BIN into a BYTE, a WORD and a DWORD, each followed by a plain byte) read
// by every serial input statement at the fastest rate it keeps up with on a 4 MHz part. The software
// receivers do a number's digit work (ten times the value plus the digit, 32 bits wide for a DWORD)
// and each store while a stop bit passes: back to back (no idle bit between the characters) up to
// 14400 baud, and with one idle bit after each character up to RSIN's top rate; SERIN, which also
// works out its mode word's bit delay for each character, back to back at 9600 baud and with one
// idle bit at 19200. The USART holds two characters, so HSERIN keeps up back to back at 19200 baud or
// an overrun loses characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"

namespace number_items_rates_sim_test {

struct RateRow {
    const char* what;
    const char* pin; // the receiving pin, as the program and gpsim name it
    int baud;
    int gapBits;       // idle bit times after each character
    const char* setup; // the declarations the statement reads
    const char* open;  // the statement up to its items
    const char* close; // what follows the items
};

const RateRow kRows[] = {
    {"RSIN_back_to_back", "PORTB.1", 14400, 0, "DECLARE RSIN_PIN PORTB.1\nDECLARE RSIN_MODE TRUE\nDECLARE SERIAL_BAUD 14400\n", "RSIN ", ""},
    {"RSIN_top_rate_idle_bit", "PORTB.1", 27000, 1, "DECLARE RSIN_PIN PORTB.1\nDECLARE RSIN_MODE TRUE\nDECLARE SERIAL_BAUD 27000\n", "RSIN ",
     ""},
    {"SERIN_back_to_back", "PORTB.1", 9600, 0, "", "SERIN PORTB.1, 84, [", "]"},
    {"SERIN_19200_idle_bit", "PORTB.1", 19200, 1, "", "SERIN PORTB.1, 32, [", "]"},
    {"HSERIN_back_to_back", "PORTC.7", 19200, 0, "DECLARE HSERIAL_BAUD 19200\n", "HSERIN [", "]"},
};

const char* const kText = "251,A65535,B4012345678,C-2000000000,DFE,E1A2B,F89ABCDEF,G10110011,H1100110011001100,"
                          "I10101010101010101010101010101010,J";

const char* const kItemLists[] = {
    "DEC NB, B1, DEC NW, B2, DEC ND, B3, DEC DN, B4",
    "HEX HB, B5, HEX HW, B6, HEX HD, B7",
    "BIN BB, B8, BIN BW, B9, BIN BD, B10",
};

struct Value {
    const char* name;
    int bytes;
    int64_t value;
};

// By plain reading of the text: each number, then the letter after its comma.
const Value kValues[] = {
    {"NB", 1, 251},        {"B1", 1, 'A'},        {"NW", 2, 65535},       {"B2", 1, 'B'},       {"ND", 4, 4012345678},
    {"B3", 1, 'C'},        {"DN", 4, -2000000000}, {"B4", 1, 'D'},        {"HB", 1, 0xFE},      {"B5", 1, 'E'},
    {"HW", 2, 0x1A2B},     {"B6", 1, 'F'},        {"HD", 4, 0x89ABCDEF},  {"B7", 1, 'G'},       {"BB", 1, 0b10110011},
    {"B8", 1, 'H'},        {"BW", 2, 0b1100110011001100}, {"B9", 1, 'I'}, {"BD", 4, 0xAAAAAAAA}, {"B10", 1, 'J'},
};

class NumberItemsRates : public ::testing::TestWithParam<RateRow> {};

TEST_P(NumberItemsRates, KeepUpWithTheLine) {
    const RateRow& row = GetParam();
    for (const char* device : {"16F877A", "18F452"}) {
        std::string program = std::string("DEVICE ") + device + "\nXTAL 4\n" + row.setup +
                              "DIM NB AS BYTE, NW AS WORD, ND AS DWORD, DN AS DWORD\n"
                              "DIM HB AS BYTE, HW AS WORD, HD AS DWORD\n"
                              "DIM BB AS BYTE, BW AS WORD, BD AS DWORD\n"
                              "DIM B1 AS BYTE, B2 AS BYTE, B3 AS BYTE, B4 AS BYTE, B5 AS BYTE\n"
                              "DIM B6 AS BYTE, B7 AS BYTE, B8 AS BYTE, B9 AS BYTE, B10 AS BYTE\n";
        for (const char* items : kItemLists) program += std::string(row.open) + items + row.close + "\n";
        program += "END\n";
        kxsim::SimOptions options;
        options.device = device;
        options.cycleLimit = 400000;
        kxsim::SerialSender sender;
        sender.pin = *kxsim::GpsimPinName(row.pin);
        sender.baud = row.baud;
        sender.startCycle = 3000;
        sender.gapBits = row.gapBits;
        sender.bytes = kText;
        options.serialIn = sender;
        for (const Value& v : kValues) options.expect.push_back(kxsim::Expect(v.name, v.bytes, v.value));
        const auto outcome = kxsim::RunSimProgram(program, options, "RATES.BAS");
        EXPECT_TRUE(outcome.Passed()) << row.what << " on the " << device << ":\n" << outcome.Diagnosis();
    }
}

std::string RowName(const ::testing::TestParamInfo<RateRow>& info) { return info.param.what; }

INSTANTIATE_TEST_SUITE_P(Rows, NumberItemsRates, ::testing::ValuesIn(kRows), RowName);

} // namespace number_items_rates_sim_test
