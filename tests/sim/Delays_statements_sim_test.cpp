// DELAYUS, DELAYMS, NAP and SLEEP as the statements compile them, timed in gpsim: the cycles from the
// first instruction of a statement's code to the first instruction after it, against the time the
// statement promises at the crystal (XtalMHz / 4 instruction cycles per microsecond). In-line delays
// are exact to the cycle; a library delay of a count in W is exact to the cycle from the routine's
// entry allowance up, and a 16-bit count is exact to a microsecond.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineFixture.h"
#include "Timing_run.h"
#include "commands/Delays.h"

using namespace kxtest;

namespace {

constexpr const char* kSuffixes[] = {"", "H", "HH", "HHH"};

// The statement compiled as the dispatcher calls its handler (cursor after the word), the code it
// wrote returned as text.
std::string Compiled(Compiler& c, void (*handler)(Compiler&), const std::string& operand) {
    const size_t before = c.out.asmlist.size();
    SetLine(c, operand);
    c.cur.LineMarkerPending = false;
    handler(c);
    EXPECT_EQ(c.msg.ErrorCount, 0u) << operand << ": " << (c.msg.ErrorMemo.empty() ? "" : c.msg.ErrorMemo.back());
    std::string code = "\n";
    for (size_t k = before; k < c.out.asmlist.size(); ++k) code += c.out.asmlist[k] + "\n";
    return code;
}

// A variable of the program: a symbol row for the statements and an equate for the assembler,
// loaded with the value before the first timed statement.
void Variable(TimingRun& run, const std::string& name, uint8_t type, int bytes, uint32_t value) {
    const uint32_t address = run.f.Reserve(name, bytes);
    AddRow(run.f.c, name, type, address);
    std::string load;
    for (int b = 0; b < bytes; ++b) {
        if (b > 0) AddRow(run.f.c, name + kSuffixes[b], TypeByte, address + b);
        load += "\tmovlw " + std::to_string((value >> (8 * b)) & 255) + "\n\tmovwf " + name + kSuffixes[b] + "\n";
    }
    run.Prelude(load);
}

class DelayStatements : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Crystals, DelayStatements, testing::Values(4, 20), [](const auto& info) { return std::to_string(info.param) + "MHz"; });

// On a part of one code page: on a part of several the paged call of the library adds a cycle or
// two (the PCLATH bits), which a count of microseconds does not take off.
TEST_P(DelayStatements, MicrosecondsTakeTheirCycles) {
    const int xtal = GetParam();
    TimingRun run("16F628A", xtal, {});
    Compiler& c = run.f.c;
    Variable(run, "SHORT", TypeByte, 1, 50);
    Variable(run, "LONG", TypeWord, 2, 1000);
    Variable(run, "HUGE", TypeDword, 4, 0x000A012C); // the upper word is ignored: 300 microseconds
    const double cycle = 1, microsecond = xtal / 4.0;
    // In line below the crystal's threshold (23 at 4 MHz, 2 at 20 MHz), to the cycle.
    for (const uint32_t n : {1u, 2u, 3u, 5u, 7u, 10u, 22u, 23u})
        if (DelayIsInline(xtal, n)) run.Stretch(Compiled(c, CompileDelayUs, std::to_string(n)), n, 0, "DELAYUS " + std::to_string(n));
    for (const uint32_t n : {24u, 25u, 100u, 255u})
        run.Stretch(Compiled(c, CompileDelayUs, std::to_string(n)), n, cycle, "DELAYUS " + std::to_string(n));
    for (const uint32_t n : {256u, 300u, 1000u, 4000u})
        run.Stretch(Compiled(c, CompileDelayUs, std::to_string(n)), n, microsecond, "DELAYUS " + std::to_string(n));
    run.Stretch(Compiled(c, CompileDelayUs, "300.7"), 300, microsecond, "DELAYUS 300.7");
    run.Stretch(Compiled(c, CompileDelayUs, "SHORT"), 50, cycle, "DELAYUS of a BYTE holding 50");
    run.Stretch(Compiled(c, CompileDelayUs, "LONG"), 1000, microsecond, "DELAYUS of a WORD holding 1000");
    run.Stretch(Compiled(c, CompileDelayUs, "HUGE"), 300, microsecond, "DELAYUS of a DWORD holding $A012C");
    EXPECT_TRUE(c.need.NeedDelayus);
    run.Check();
}

// Alone, DELAYMS counts each millisecond in the library's own loop, exact to the cycle, and the call
// adds a few; beside DELAYUS each millisecond waits in the microsecond delay, within two
// microseconds of a millisecond.
TEST_P(DelayStatements, MillisecondsTakeTheirTime) {
    const int xtal = GetParam();
    for (const bool shared : {false, true}) {
        TimingRun run("16F877A", xtal, {});
        Compiler& c = run.f.c;
        Variable(run, "SHORT", TypeByte, 1, 3);
        Variable(run, "LONG", TypeWord, 2, 260);
        const auto tolerance = [&](double ms) { return shared ? (ms * 2 + 20) * xtal / 4.0 : 20; };
        const std::string form = shared ? " beside DELAYUS" : "";
        for (const uint32_t n : {1u, 10u, 255u, 256u, 1000u})
            run.Stretch(Compiled(c, CompileDelayMs, std::to_string(n)), n * 1000.0, tolerance(n), "DELAYMS " + std::to_string(n) + form);
        run.Stretch(Compiled(c, CompileDelayMs, "SHORT"), 3000, tolerance(3), "DELAYMS of a BYTE holding 3" + form);
        run.Stretch(Compiled(c, CompileDelayMs, "LONG"), 260000, tolerance(260), "DELAYMS of a WORD holding 260" + form);
        EXPECT_TRUE(c.need.NeedDelayms);
        if (shared) c.need.NeedDelayus = true;
        run.Check(40'000'000);
    }
}

// Each in-line delay at each crystal that has them takes exactly count * XtalMHz / 4 cycles, rounded
// down; below that the statement calls the library. On a part of several code pages (16F648A two,
// 16F877A four) the delay sets the page of its own loop, and still takes its exact time.
struct InlineDelayRun {
    int xtal;
    const char* device;
};

class InlineDelays : public testing::TestWithParam<InlineDelayRun> {};

INSTANTIATE_TEST_SUITE_P(Crystals, InlineDelays,
                         testing::Values(InlineDelayRun{4, "16F84"}, InlineDelayRun{8, "16F84"}, InlineDelayRun{10, "16F84"},
                                         InlineDelayRun{12, "16F84"}, InlineDelayRun{16, "16F84"}, InlineDelayRun{20, "16F84"},
                                         InlineDelayRun{24, "16F84"}, InlineDelayRun{4, "16F877A"}, InlineDelayRun{8, "16F877A"},
                                         InlineDelayRun{12, "16F877A"}, InlineDelayRun{4, "16F648A"},
                                         InlineDelayRun{20, "16F648A"}),
                         [](const auto& info) { return std::to_string(info.param.xtal) + "MHz_" + info.param.device; });

TEST_P(InlineDelays, AreExactToTheCycle) {
    const int xtal = GetParam().xtal;
    TimingRun run(GetParam().device, xtal, {});
    Compiler& c = run.f.c;
    uint32_t inlined = 0;
    for (uint32_t n = 1; DelayIsInline(xtal, n); ++n, ++inlined) {
        const double exact = static_cast<double>(n * static_cast<uint32_t>(xtal) / 4) * 4.0 / xtal;
        run.Stretch(Compiled(c, CompileDelayUs, std::to_string(n)), exact, 0, "DELAYUS " + std::to_string(n));
    }
    EXPECT_GE(inlined, 1u);
    EXPECT_FALSE(c.need.NeedDelayus) << "an in-line delay called the library";
    run.Check();
}

// SLEEP n sleeps whole watchdog periods (about 2.3 s) and NAP one period at its prescaler; both
// carry on after the watchdog wakes the part.
TEST(SleepStatements, SleepAndNapWakeOnTheWatchdog) {
    TimingRun run("16F877A", 4, {}, true);
    Compiler& c = run.f.c;
    Variable(run, "SECONDS", TypeWord, 2, 3);
    const double any = 1e12; // compared with each other below
    run.Stretch(Compiled(c, CompileSleep, "1"), 0, any, "SLEEP 1");
    run.Stretch(Compiled(c, CompileNap, "2S"), 0, any, "NAP 2S");
    run.Stretch(Compiled(c, CompileNap, "18MS"), 0, any, "NAP 18MS");
    run.Stretch(Compiled(c, CompileSleep, "SECONDS"), 0, any, "SLEEP of a WORD holding 3");
    // Counts from array elements: a BYTE element holding 0 (the 18MS period) and a WORD element
    // holding 3, by variable and by expression index.
    Variable(run, "KX", TypeByte, 1, 1);
    const uint32_t periods = run.f.Reserve("PERIODS", 2);
    AddRow(c, "PERIODS", TypeByteArray, periods, KindByteArrayHead, 2);
    const uint32_t counts = run.f.Reserve("COUNTS", 4);
    AddRow(c, "COUNTS", TypeWordArray, counts, KindWordArrayHead, 2);
    run.Prelude("\tmovlw 6\n\tmovwf PERIODS\n\tclrf PERIODS + 1\n\tmovlw 3\n\tmovwf COUNTS + 2\n\tclrf COUNTS + 3\n");
    run.Stretch(Compiled(c, CompileNap, "PERIODS[KX]"), 0, any, "NAP of a BYTE element holding 0");
    run.Stretch(Compiled(c, CompileSleep, "COUNTS[KX + 0]"), 0, any, "SLEEP of a WORD element holding 3");
    const auto cycles = run.Check(40'000'000);
    ASSERT_EQ(cycles.size(), 6u);
    const double period = static_cast<double>(cycles[0]);
    EXPECT_GT(period, 2.0e6);
    EXPECT_LT(period, 2.6e6);
    EXPECT_NEAR(static_cast<double>(cycles[1]) * 2 / period, 1.0, 0.05); // 2S: prescaler 1:64
    EXPECT_NEAR(static_cast<double>(cycles[2]) * 128 / period, 1.0, 0.1); // 18MS: prescaler 1:1
    // 3 s: 3 * 28444 / 65536 periods, plus one.
    EXPECT_NEAR(static_cast<double>(cycles[3]) / period, 2.0, 0.05);
    EXPECT_NEAR(static_cast<double>(cycles[4]) * 128 / period, 1.0, 0.1);
    EXPECT_NEAR(static_cast<double>(cycles[5]) / period, 2.0, 0.05);
}

} // namespace
