// The 14-bit library's array readers (st@arr, which runs on into get@array) stand after the routines
// that page 0 must hold, so with a library that fills page 0 they land across the page end or in the
// next page, while the string senders that call them (mb@strout for HRSOUT and PRINT, somb@st for
// SEROUT) stay in page 0. A 16F877A program whose library ends near word 2047 sends a zero-ended text
// from an array across RAM banks; programs are made with more and more small routines in an unused
// part until the reader has started on words before the page end, across it and after it, and each
// of those near the end is run in gpsim.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

namespace {

constexpr uint64_t kPageEnd = 2048;

// Statements that each bring library words of their own, taken in order from the first: the larger
// ones bring get@array near the page end, the smaller ones then move it on a few words at a time.
constexpr const char* kGrowers[] = {
    "EWRITE 0, [G0]", "G0 = EREAD 0", "SW = SQR SW",   "SW = SW MAX SB", "G0 = DCD G1", "TOGGLE G0",   "NAP 1",   "G0 = SW DIG 2", "G0 = NCD SW",
    "SW = SW << G0", "CLEAR",          "SW = ABS SW", "INPUT G0",    "HIGH G0", "LOW G0",        "OUTPUT G0",
};

struct Sender {
    const char* name;
    const char* statement; // sends the array BIG, which holds "OK" and a 0
    const char* serialPin;
};

constexpr Sender kSenders[] = {
    {"HrsoutStr", "TRISC.6 = 0\nHRSOUT STR BIG, 13\n", "portc6"},
    {"SeroutStr", "PORTB.7 = 1\nTRISB.7 = 0\nSEROUT PORTB.7, 84, [STR BIG, 13]\n", "portb7"},
};

// The reproducing program's unused part makes the library this big; the growers add to it.
std::string Program(const Sender& sender, size_t growers) {
    std::string text = R"(DEVICE 16F877A
DECLARE HSERIAL_BAUD 9600
XTAL 4
CONFIG XT_OSC, WDT_OFF
DIM BIG[150] AS BYTE
DIM TX[8] AS BYTE
DIM I AS BYTE, SB AS WORD, SW AS WORD, G0 AS BYTE, G1 AS BYTE
DIM VD AS DWORD, VH AS DWORD, VB AS DWORD
DIM FA AS FLOAT, FB AS FLOAT
GOTO MAIN
UNUSED:
FA = FA + FB : FA = FA - FB : FA = FA / FB : FA = FA * FB
FA = FA / 3.5 : VD = VD / VH : VD = VD * VB : VD = VD // VH
PRINT DEC FA, " ", HEX SB
SEROUT PORTB.0, 84, [DEC FA]
SERIN PORTB.1, 84, 100, UNUSED, [DEC SB]
SOUND PORTB.2, [10, 10]
FREQOUT PORTB.3, 100, 1000
DTMFOUT PORTB.3, [1, 2]
PRINT AT 1, 1, "X" : CLS
SHOUT PORTB.4, PORTB.5, 0, [SB\16] : SHIN PORTB.4, PORTB.5, 0, [G0]
BUSOUT $A0, 5, [G0] : BUSIN $A0, 5, [G0]
PULSIN PORTB.1, 1, SB : RCIN PORTB.1, 1, SB : COUNTER PORTB.1, 100, SB
RSOUT DEC SB, STR TX\3 : RSIN DEC SB
HSERIN 100, UNUSED, [DEC SB] : HRSOUT DEC SB
SEROUT PORTB.0\PORTB.6, 84, 100, UNUSED, [DEC SB] : SERIN PORTB.1\PORTB.6, 84, 100, UNUSED, [DEC SB]
SOUND2 PORTB.0, PORTB.1, [1000\1500\20]
SB = ADIN 0
PULSOUT PORTB.1, 100
G0 = INKEY
PRINT BIN G0
)";
    for (size_t k = 0; k < growers; ++k) text += std::string(kGrowers[k]) + "\n";
    text += "MAIN:\nFOR I = 0 TO 149 : BIG[I] = I : NEXT\nBIG[0] = \"O\" : BIG[1] = \"K\" : BIG[2] = 0\n";
    return text + sender.statement + "FINISH:\nGOTO FINISH\n";
}

class LibraryPageEnd : public testing::TestWithParam<Sender> {};

INSTANTIATE_TEST_SUITE_P(Senders, LibraryPageEnd, testing::ValuesIn(kSenders), [](const auto& info) { return std::string(info.param.name); });

TEST_P(LibraryPageEnd, StringSenderReachesTheArrayReaderWhereverItLands) {
    const Sender& sender = GetParam();
    // st@arr's first word for each number of growers, the programs kept by where it lands.
    std::map<uint64_t, size_t> programs;
    for (size_t growers = 0; growers <= std::size(kGrowers); ++growers) {
        kxtest::TempDir dir;
        const auto outcome = kxtest::CompileText(dir, Program(sender, growers));
        if (!outcome.succeeded) break; // page 0 is full: the driver refuses the library
        const auto listing = kxsim::ReadListing(kxtest::ReadLines(dir.path() + "/PROG.lst"));
        const auto found = listing.symbols.find("ST@ARR");
        ASSERT_NE(found, listing.symbols.end()) << "no st@arr in the listing";
        programs.emplace(found->second, growers);
    }
    // The sweep must reach the reader wholly in page 0, across the end (st@arr in page 0, get@array
    // running on into page 1) and past it.
    ASSERT_FALSE(programs.empty());
    EXPECT_LT(programs.begin()->first, kPageEnd - 16) << "no program keeps the reader wholly in page 0";
    EXPECT_GE(programs.rbegin()->first, kPageEnd) << "no program puts st@arr in page 1";
    size_t across = 0;
    for (const auto& [start, growers] : programs) {
        if (start + 16 < kPageEnd || start > kPageEnd + 16) continue;
        if (start < kPageEnd && start + 5 + 8 > kPageEnd) ++across;
        kxsim::SimOptions options;
        options.device = "16F877A";
        options.end = "FINISH";
        options.cycleLimit = 400'000;
        options.serial = kxsim::SerialReceiver{sender.serialPin, 9600, false};
        options.expectSerial = "OK\r";
        const auto run = kxsim::RunSimProgram(Program(sender, growers), options, "PAGEEND.BAS");
        EXPECT_TRUE(run.Passed() && run.reachedEnd) << "st@arr at " << start << ":\n" << run.Diagnosis();
    }
    EXPECT_GT(across, 0u) << "no program puts the reader across the page end";
}

} // namespace
