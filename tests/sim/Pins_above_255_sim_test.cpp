// Every statement whose library routine takes a pin, given a pin whose register lies above address
// 255, run in gpsim: the bit of a variable at $120 stands for the pin, and the byte where the
// library looks for its direction (128 above on the 14-bit core, where TRISB lies above PORTB; 18
// above on the 16-bit core) for its direction register. Each statement must change the pin or its
// direction as it would a port's, and leave the bytes 256 lower untouched: the 14-bit library reaches
// the pin through FSR, whose eight bits leave out the address's ninth (IRP), and the 16-bit library
// through FSR0, whose high byte each pin carries. Two-pin statements run with both pins there and with
// one of them a pin of PORTB, in either place, so that the library must switch between the two.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "Parallel.h"
#include "SimHarness.h"

namespace pins_above_255_sim_test {

// A 60 Hz mains zero crossing on RB0 at 4 MHz: a level change every 8333 cycles.
constexpr const char* kZeroCross = "zc";

struct PinRow {
    const char* what;
    const char* lines;    // FP.n: a pin whose register lies above 255; PORTB.n: a port's pin
    uint8_t fp, ft;       // the pin's register and its direction before the statement
    uint8_t fpMask;       // the bits of FP whose level the statement leaves known
    uint8_t fpAfter;      // their values after it
    uint8_t ftAfter;      // the directions after it (1: input)
    uint8_t trisb;        // TRISB before the statement
    uint8_t trisbAfter;   // and after it
    const char* gpsim;    // kZeroCross or nullptr
    uint64_t cycles;
    uint32_t ms = 0;      // how long the statement takes at 4 MHz, when it is timed
};

const PinRow kRows[] = {
    {"PULSOUT", "PULSOUT FP.3, 10", 0x00, 0xFF, 0x08, 0x00, 0xF7, 0xFF, 0xFF, nullptr, 100'000},
    {"PULSIN", "PULSIN FP.4, 1, W", 0x00, 0x00, 0x00, 0x00, 0x10, 0xFF, 0xFF, nullptr, 100'000},
    {"RCIN", "RCIN FP.5, 1, W", 0x00, 0x00, 0x00, 0x00, 0x20, 0xFF, 0xFF, nullptr, 100'000},
    {"POT", "POT FP.6, 255, B", 0x00, 0x00, 0x40, 0x00, 0x40, 0xFF, 0xFF, nullptr, 200'000},
    {"COUNTER", "COUNTER FP.7, 1, W", 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, nullptr, 100'000},
    {"PWM", "PWM FP.0, 128, 2", 0x00, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, nullptr, 100'000},
    {"SOUND", "SOUND FP.1, [100, 1]", 0x00, 0x00, 0x00, 0x00, 0x02, 0xFF, 0xFF, nullptr, 100'000},
    {"FREQOUT", "FREQOUT FP.2, 2, 1000", 0x00, 0xFF, 0x00, 0x00, 0xFB, 0xFF, 0xFF, nullptr, 100'000},
    {"DTMFOUT", "DTMFOUT FP.2, 2, 1, [1]", 0x00, 0xFF, 0x00, 0x00, 0xFB, 0xFF, 0xFF, nullptr, 100'000},
    {"BUTTON", "BUTTON FP.3, 1, 255, 0, B, 1, PRESSED\nPRESSED:", 0x00, 0x00, 0x00, 0x00, 0x08, 0xFF, 0xFF, nullptr, 100'000},
    {"SEROUT", "SEROUT FP.0, 84, [\"A\"]", 0x00, 0xFF, 0x01, 0x01, 0xFE, 0xFF, 0xFF, nullptr, 100'000},
    {"SEROUT with a flow pin", "SEROUT FP.0\\FP.1, 84, 100, GONE, [\"B\"]\nGONE:", 0x00, 0x00, 0x01, 0x01, 0x02, 0xFF, 0xFF, nullptr, 300'000},
    {"SEROUT with a port's flow pin", "SEROUT FP.0\\PORTB.1, 84, 100, GONE, [\"B\"]\nGONE:", 0x00, 0xFF, 0x01, 0x01, 0xFE, 0x00, 0x02, nullptr, 300'000},
    {"SEROUT from a port with a flow pin", "SEROUT PORTB.0\\FP.1, 84, 100, GONE, [\"B\"]\nGONE:", 0x00, 0x00, 0x00, 0x00, 0x02, 0xFF, 0xFE, nullptr, 300'000},
    {"SERIN", "SERIN FP.2, 84, 2, NOTHING, [B]\nNOTHING:", 0x00, 0x00, 0x00, 0x00, 0x04, 0xFF, 0xFF, nullptr, 100'000},
    {"SHOUT", "SHOUT FP.4, FP.5, MSBFIRST, [$A5]", 0x20, 0xFF, 0x30, 0x10, 0xCF, 0xFF, 0xFF, nullptr, 100'000},
    {"SHOUT with a port's clock", "SHOUT FP.4, PORTB.5, MSBFIRST, [$A5]", 0x00, 0xFF, 0x10, 0x10, 0xEF, 0xFF, 0xDF, nullptr, 100'000},
    {"SHOUT from a port", "SHOUT PORTB.4, FP.5, MSBFIRST, [$A5]", 0x20, 0xFF, 0x20, 0x00, 0xDF, 0xFF, 0xEF, nullptr, 100'000},
    {"SHIN", "SHIN FP.6, FP.7, MSBPRE, [B]", 0x00, 0x80, 0x00, 0x00, 0x40, 0xFF, 0xFF, nullptr, 100'000},
    {"SHIN with a port's clock", "SHIN FP.6, PORTB.7, MSBPRE, [B]", 0x00, 0x00, 0x00, 0x00, 0x40, 0xFF, 0x7F, nullptr, 100'000},
    {"SHIN from a port", "SHIN PORTB.6, FP.7, MSBPRE, [B]", 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x40, nullptr, 100'000},
    {"OWRITE", "OWRITE FP.6, 1, [$CC]", 0x40, 0x00, 0x40, 0x00, 0x40, 0xFF, 0xFF, nullptr, 100'000},
    {"OWRITE with a presence test", "OWRITE FP.6, 3, NOBODY, [$CC]\nNOBODY:", 0x40, 0x00, 0x40, 0x00, 0x40, 0xFF, 0xFF, nullptr, 100'000},
    {"OREAD", "OREAD FP.6, 1, [B]", 0x40, 0x00, 0x40, 0x00, 0x40, 0xFF, 0xFF, nullptr, 100'000},
    {"SOUND2", "SOUND2 FP.2, FP.3, [1000\\1500\\100]", 0x00, 0xFF, 0x00, 0x00, 0xF3, 0xFF, 0xFF, nullptr, 300'000, 100},
    {"SOUND2 with a port's pin", "SOUND2 FP.2, PORTB.3, [1000\\1500\\100]", 0x00, 0xFF, 0x00, 0x00, 0xFB, 0xFF, 0xF7, nullptr, 300'000, 100},
    {"SOUND2 from a port", "SOUND2 PORTB.2, FP.3, [1000\\1500\\100]", 0x00, 0xFF, 0x00, 0x00, 0xF7, 0xFF, 0xFB, nullptr, 300'000, 100},
    {"XOUT", "XOUT FP.0, PORTB.0, [0\\1]", 0x01, 0xFF, 0x01, 0x00, 0xFE, 0xFF, 0xFF, kZeroCross, 1'500'000},
    {"XIN", "XIN FP.0, PORTB.0, 2, NONE, [W]\nNONE:", 0x00, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, kZeroCross, 500'000},
};

struct Part {
    const char* device;
    int directionOffset; // where the library takes a pin's direction register to lie
};

std::string Hex(uint32_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "$%X", value);
    return text;
}

std::string Program(const Part& part, const PinRow& row) {
    const uint32_t pin = 0x120, direction = pin + static_cast<uint32_t>(part.directionOffset);
    std::string p = "DEVICE " + std::string(part.device) + "\nDECLARE PULSIN_MAXIMUM 200\n";
    p += "DIM FP AS BYTE AT " + Hex(pin) + ", FT AS BYTE AT " + Hex(direction) + "\n";
    p += "DIM LP AS BYTE AT " + Hex(pin - 256) + ", LT AS BYTE AT " + Hex(direction - 256) + "\n";
    p += "DIM B AS BYTE, W AS WORD, FPIN AS BYTE\n";
    p += "LP = $A5 : LT = $5A\nFP = " + Hex(row.fp) + " : FT = " + Hex(row.ft) + "\nTRISB = " + Hex(row.trisb) + "\n";
    p += std::string(row.lines) + "\nFPIN = FP & " + Hex(row.fpMask) + "\nFINISH:\nGOTO FINISH\n";
    return p;
}

std::vector<std::string> ZeroCrossing() {
    return {"stimulus asynchronous_stimulus", "initial_state 0", "start_cycle 0", "period 16667", "{ 8333, 1 }", std::string("name ") + kZeroCross,
            "end", "node nZ", std::string("attach nZ ") + kZeroCross + " portb0"};
}

class PinsAbove255 : public ::testing::TestWithParam<Part> {};

TEST_P(PinsAbove255, EveryPinStatementReachesItsPinAndNothingBelow) {
    const Part& part = GetParam();
    std::mutex lock;
    std::string failures;
    kxtest::RunInParallel(std::size(kRows), [&](size_t k) {
        const PinRow& row = kRows[k];
        kxsim::SimOptions options;
        options.device = part.device;
        options.cycleLimit = row.cycles;
        options.end = "FINISH";
        if (row.gpsim) options.gpsimLines = ZeroCrossing();
        // The lines that set IRP for each pin are part of a timed loop's cycles.
        if (row.ms) options.expectCycles = {row.ms * 1000ull, row.ms * 1010ull};
        options.expect = {kxsim::Expect("LP", 1, 0xA5),  kxsim::Expect("LT", 1, 0x5A), kxsim::Expect("FPIN", 1, row.fpAfter),
                          kxsim::Expect("FT", 1, row.ftAfter), kxsim::Expect("TRISB", 1, row.trisbAfter)};
        const kxsim::SimOutcome outcome = kxsim::RunSimProgram(Program(part, row), options, "PIN255_" + std::to_string(k) + ".BAS");
        if (outcome.Passed()) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += std::string(row.what) + ": " + outcome.Diagnosis() + "\n";
    });
    EXPECT_EQ(failures, "");
}

void PrintTo(const Part& part, std::ostream* os) { *os << part.device; }

INSTANTIATE_TEST_SUITE_P(Parts, PinsAbove255, ::testing::Values(Part{"16F877A", 128}, Part{"16F88", 128}, Part{"18F452", 18}));

} // namespace pins_above_255_sim_test
