// The 14-bit library's routines, run in gpsim: a library file written for a device with the work
// variables a generator would declare, and a small program in the compiler's .ASM shape that loads
// operands, calls the routine and keeps what it left. Arithmetic is checked by value, delays by the
// instruction cycles between labels around their calls, and the writer's word count against the
// assembler's listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "Library14Fixture.h"
#include "Listing_size.h"
#include "SimHarness.h"
#include "Timing_run.h"
#include "files/File_names.h"

using namespace kxtest;

namespace {

using LR = LibraryRequests;

constexpr const char* kSuffixes[] = {"", "H", "HH", "HHH"};


// movlw/movwf of each byte of a value into a variable and its higher bytes, lowest byte first.
std::string LoadCode(const std::string& name, uint64_t value, int bytes) {
    std::string code;
    for (int b = 0; b < bytes; ++b) code += "\tmovlw " + std::to_string((value >> (8 * b)) & 255) + "\n\tmovwf " + name + kSuffixes[b] + "\n";
    return code;
}

std::string Copy(const std::string& from, const std::string& to, int bytes) {
    std::string code;
    for (int b = 0; b < bytes; ++b) code += "\tmovfw " + from + kSuffixes[b] + "\n\tmovwf " + to + kSuffixes[b] + "\n";
    return code;
}

// A program of several calls whose results are kept in variables of their own and checked by value.
class ArithmeticRun {
public:
    ArithmeticRun(const std::string& device, std::initializer_list<bool LR::*> requests, bool signedTerms = false) : f(device) {
        f.DeclareArithmeticWork();
        f.c.set.SignedDwordTerms = signedTerms;
        f.c.decl.config = {true, FusesFor(device, false)};
        for (const auto flag : requests) f.c.need.*flag = true;
    }

    void Code(const std::string& text) { code += text; }
    void Load(const std::string& name, uint64_t value, int bytes) { code += LoadCode(name, value, bytes); }
    void Call(const std::string& routine) { code += "\tcall " + routine + "\n"; }

    // Keeps `bytes` bytes of a work variable (or W, with "W") for a check against the value.
    void Expect(const std::string& from, int bytes, uint64_t value, const std::string& what) {
        const std::string name = "R" + std::to_string(expectations.size());
        f.Reserve(name, bytes);
        code += from == "W" ? "\tmovwf " + name + "\n" : Copy(from, name, bytes);
        kxsim::ValueExpectation e;
        e.variable = {name, bytes};
        e.value = static_cast<int64_t>(value);
        e.written = std::to_string(value) + " (" + what + ")";
        expectations.push_back(e);
    }

    kxsim::SimOutcome Run() {
        f.Write();
        EXPECT_EQ(f.c.msg.ErrorCount, 0u) << (f.c.msg.ErrorMemo.empty() ? "" : f.c.msg.ErrorMemo.front());
        kxsim::SimOptions options;
        options.device = f.c.device.DeviceName;
        options.end = "Finish";
        options.cycleLimit = 2'000'000;
        options.expect = expectations;
        return kxsim::RunSimAssembler(f.Program(code + "Finish\tgoto Finish\n"), options);
    }

    Library14Fixture f;

private:
    std::string code;
    std::vector<kxsim::ValueExpectation> expectations;
};

class Library14Arithmetic : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Devices, Library14Arithmetic, testing::Values("16F84", "16F628A", "16F877A"));

TEST_P(Library14Arithmetic, SixteenBitDivisionAtItsEdges) {
    ArithmeticRun run(GetParam(), {&LR::NeedDivide});
    struct Case {
        uint32_t dividend, divisor, quotient, remainder;
    };
    // A divisor of 0 gives the quotient 65535 and the dividend as the remainder.
    const Case cases[] = {{65535, 255, 257, 0}, {65535, 1, 65535, 0}, {1000, 7, 142, 6}, {12345, 0, 65535, 12345},
                          {40000, 50000, 0, 40000}, {65535, 32769, 1, 32766}};
    for (const Case& k : cases) {
        const std::string what = std::to_string(k.dividend) + " / " + std::to_string(k.divisor);
        run.Load("PP0", k.dividend, 2);
        run.Load("PP1", k.divisor, 2);
        run.Call("d@vd");
        run.Expect("W", 1, k.quotient & 255, what + ", W");
        run.Expect("PP0", 2, k.quotient, what);
        run.Expect("PP2", 2, k.remainder, what + ", remainder");
    }
    const auto outcome = run.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// The dividend of the 32-by-16 divide is laid out as m@py leaves a product: high word in PP0, low
// word in PP2. The quotient must fit 16 bits (high word below the divisor).
TEST_P(Library14Arithmetic, ThirtyTwoBySixteenBitDivision) {
    ArithmeticRun run(GetParam(), {&LR::NeedDiv32, &LR::NeedMultiply});
    // 100 * 10 by m@py, then divided by 7 with the 8-bit divisor in W.
    run.Load("PP3", 100, 2);
    run.Load("PP1", 10, 2);
    run.Call("m@py");
    run.Code("\tmovlw 7\n");
    run.Call("dv@32");
    run.Expect("PP0", 2, 142, "1000 / 7");
    run.Expect("PP2", 2, 6, "1000 / 7, remainder");
    struct Case {
        uint32_t dividend, divisor;
    };
    // Divisors above 32768 make the partial remainder 17 bits wide.
    const Case cases[] = {{0x80000000u, 0xFFFF}, {0xFFFEFFFFu, 0xFFFF}, {0x12345678u, 0x8001}, {0x00FEFFFFu, 0xFF}, {0x7FFF8000u, 0x8000}};
    for (const Case& k : cases) {
        std::ostringstream what;
        what << std::hex << "0x" << k.dividend << " / 0x" << k.divisor;
        run.Load("PP0", k.dividend >> 16, 2);
        run.Load("PP2", k.dividend & 0xFFFF, 2);
        run.Load("PP1H", k.divisor >> 8, 1);
        run.Code("\tmovlw " + std::to_string(k.divisor & 255) + "\n");
        run.Call("dv@32w");
        run.Expect("PP0", 2, k.dividend / k.divisor, what.str());
        run.Expect("PP2", 2, k.dividend % k.divisor, what.str() + ", remainder");
    }
    // dv@32p takes the divisor in PP1:PP1H.
    run.Load("PP0", 0x7FFE, 2);
    run.Load("PP2", 0x1234, 2);
    run.Load("PP1", 0xFFFF, 2);
    run.Call("dv@32p");
    run.Expect("PP0", 2, 0x7FFE1234u / 0xFFFF, "0x7FFE1234 / 0xFFFF");
    run.Expect("PP2", 2, 0x7FFE1234u % 0xFFFF, "0x7FFE1234 / 0xFFFF, remainder");
    const auto outcome = run.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

TEST_P(Library14Arithmetic, SixteenBitMultiplicationGivesTheWhole32BitProduct) {
    ArithmeticRun run(GetParam(), {&LR::NeedMultiply});
    const std::pair<uint32_t, uint32_t> cases[] = {{0xFFFF, 0xFFFF}, {255, 255}, {0, 12345}, {1234, 5678}, {0x8000, 2}};
    for (const auto& [a, b] : cases) {
        const uint64_t product = uint64_t{a} * b;
        const std::string what = std::to_string(a) + " * " + std::to_string(b);
        run.Load("PP3", a, 2);
        run.Load("PP1", b, 2);
        run.Call("m@py");
        run.Expect("PP2", 2, product & 0xFFFF, what + ", low word");
        run.Expect("PP0", 2, product >> 16, what + ", high word");
    }
    const auto outcome = run.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

TEST_P(Library14Arithmetic, ThirtyTwoBitMultiplicationKeepsTheHighLongWordUnsigned) {
    ArithmeticRun run(GetParam(), {&LR::NeedLongMultiply});
    const std::pair<uint64_t, uint64_t> cases[] = {{0xFFFFFFFF, 0xFFFFFFFF}, {0x12345678, 0x100}, {65536, 65536}, {123456, 789}, {0, 0xFFFFFFFF}};
    for (const auto& [a, b] : cases) {
        const uint64_t product = a * b;
        const std::string what = std::to_string(a) + " * " + std::to_string(b);
        run.Load("PP0", a, 4);
        run.Load("PP2", b, 4);
        run.Call("al@mul");
        run.Expect("PP0", 4, product & 0xFFFFFFFF, what + ", low long word");
        run.Expect("PPZ", 4, product >> 32, what + ", high long word");
    }
    const auto outcome = run.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

TEST_P(Library14Arithmetic, SignedThirtyTwoBitMultiplicationGivesTheLowLongWord) {
    ArithmeticRun run(GetParam(), {&LR::NeedLongMultiply}, true);
    const std::pair<int64_t, int64_t> cases[] = {{-3, 7}, {0xFFFF, 0x10001}, {123456, 789}, {-100000, -100000}, {0, -1}};
    for (const auto& [a, b] : cases) {
        const uint64_t product = static_cast<uint64_t>(a * b) & 0xFFFFFFFF;
        const std::string what = std::to_string(a) + " * " + std::to_string(b);
        run.Load("PP0", static_cast<uint64_t>(a), 4);
        run.Load("PP2", static_cast<uint64_t>(b), 4);
        run.Call("al@mul");
        run.Expect("PP0", 4, product, what);
    }
    const auto outcome = run.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// The quotient is truncated towards zero and the remainder takes the dividend's sign; a divisor of 0
// gives 0 and 0.
TEST_P(Library14Arithmetic, SignedThirtyTwoBitDivision) {
    ArithmeticRun run(GetParam(), {&LR::NeedLongDivide}, true);
    struct Case {
        int64_t dividend, divisor, quotient, remainder;
    };
    const Case cases[] = {{-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {100, 0, 0, 0}, {-2147483647 - 1, 65535, -32768, -32768},
                          {1000000000, 3, 333333333, 1}};
    for (const Case& k : cases) {
        const std::string what = std::to_string(k.dividend) + " / " + std::to_string(k.divisor);
        run.Load("PP0", static_cast<uint64_t>(k.dividend), 4);
        run.Load("PP2", static_cast<uint64_t>(k.divisor), 4);
        run.Call("l@div");
        run.Expect("PP0", 4, static_cast<uint64_t>(k.quotient) & 0xFFFFFFFF, what);
        run.Expect("PP2", 4, static_cast<uint64_t>(k.remainder) & 0xFFFFFFFF, what + ", remainder");
    }
    const auto outcome = run.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

TEST_P(Library14Arithmetic, DigPicksDecimalDigits) {
    ArithmeticRun run(GetParam(), {&LR::NeedDig, &LR::NeedDig32}, true);
    const std::pair<uint32_t, int> words[] = {{65535, 0}, {65535, 4}, {65535, 5}, {12345, 2}, {0, 3}};
    for (const auto& [value, n] : words) {
        run.Load("PP0", value, 2);
        run.Code("\tmovlw " + std::to_string(n) + "\n");
        run.Call("dig");
        run.Expect("W", 1, static_cast<uint32_t>(value / std::pow(10, n)) % 10, "DIG " + std::to_string(value) + ", " + std::to_string(n));
    }
    const std::pair<uint32_t, int> dwords[] = {{2147483647, 9}, {2147483647, 0}, {1234567890, 3}, {1000000, 6}};
    for (const auto& [value, n] : dwords) {
        run.Load("PP0", value, 4);
        run.Code("\tmovlw " + std::to_string(n) + "\n");
        run.Call("dig@32");
        run.Expect("W", 1, static_cast<uint32_t>(value / std::pow(10, n)) % 10, "DIG " + std::to_string(value) + ", " + std::to_string(n));
    }
    const auto outcome = run.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// The unsigned divide comes from the INC folder's DIV32_SRC.INC.
TEST_P(Library14Arithmetic, UnsignedThirtyTwoBitDivisionFromTheSupportInclude) {
    ArithmeticRun run(GetParam(), {&LR::NeedLongDivide});
    const std::pair<uint32_t, uint32_t> cases[] = {{0x80000000u, 0xFFFF}, {0xFFFFFFFFu, 1}, {0xFFFFFFFFu, 0xFFFFFFFFu}, {1000000000, 7}, {5, 9}};
    for (const auto& [dividend, divisor] : cases) {
        const std::string what = std::to_string(dividend) + " / " + std::to_string(divisor);
        run.Load("PP0", dividend, 4);
        run.Load("PP2", divisor, 4);
        run.Call("l@div");
        run.Expect("PP0", 4, dividend / divisor, what);
        run.Expect("PP2", 4, dividend % divisor, what + ", remainder");
    }
    const auto outcome = run.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}


// Entry allowances below which dl@us cannot go: 24, 12, 10, 9, 5, 4 and 4 microseconds.
struct CrystalAllowance {
    int xtal;
    uint32_t allowance;
};

class Library14Delays : public testing::TestWithParam<CrystalAllowance> {};

INSTANTIATE_TEST_SUITE_P(Crystals, Library14Delays,
                         testing::Values(CrystalAllowance{4, 24}, CrystalAllowance{8, 12}, CrystalAllowance{10, 10}, CrystalAllowance{12, 9},
                                         CrystalAllowance{16, 5}, CrystalAllowance{20, 4}, CrystalAllowance{24, 4}),
                         [](const auto& info) { return std::to_string(info.param.xtal) + "MHz"; });

// movlw N and call dl@us take N microseconds to within one cycle; loading PP0H, W and calling dlus@w
// takes the 16-bit count to within a microsecond.
TEST_P(Library14Delays, MicrosecondDelaysAreCycleExact) {
    const auto [xtal, allowance] = GetParam();
    TimingRun run("16F628A", xtal, {&LR::NeedDelayus});
    std::vector<uint32_t> counts;
    for (uint32_t n = allowance; n < allowance + 8; ++n) counts.push_back(n);
    counts.insert(counts.end(), {100, 254, 255});
    for (const uint32_t n : counts)
        run.Stretch("\tmovlw " + std::to_string(n) + "\n\tcall dl@us\n", n, 1, "DELAYUS " + std::to_string(n));
    for (const uint32_t n : {256u, 257u, 258u, 259u, 300u, 1000u, 65535u})
        run.Stretch("\tmovlw " + std::to_string(n >> 8) + "\n\tmovwf PP0H\n\tmovlw " + std::to_string(n & 255) + "\n\tcall dlus@w\n", n,
                    xtal / 4.0, "DELAYUS " + std::to_string(n));
    run.Check();
}

TEST_P(Library14Delays, MillisecondDelaysWaitAboutAMillisecondEach) {
    const int xtal = GetParam().xtal;
    TimingRun run("16F877A", xtal, {&LR::NeedDelayms});
    // 0 returns at once: the call, the test and the common exit.
    run.Stretch("\tmovlw 0\n\tcall dl@ms\n", 0, 25, "DELAYMS 0");
    for (const uint32_t n : {1u, 2u, 10u, 255u})
        run.Stretch("\tmovlw " + std::to_string(n) + "\n\tcall dl@ms\n", n * 1000.0, (n * 2.0 + 20) * xtal / 4.0, "DELAYMS " + std::to_string(n));
    run.Stretch("\tmovlw 3\n\tmovwf PP1H\n\tmovlw 232\n\tcall dly@w\n", 1000 * 1000.0, (1000 * 2.0 + 20) * xtal / 4.0, "DELAYMS 1000");
    run.Check();
}

// SLEEP sleeps whole watchdog periods (about 2.3 s at 1:128): the count of periods is the seconds
// times 28444 / 65536, plus one, and SLEEP 0 returns at once. NAP sleeps one period at its prescaler.
TEST(Library14Sleep, SleepAndNapSleepWholeWatchdogPeriods) {
    TimingRun run("16F84", 4, {&LR::NeedSleep, &LR::NeedSnooze}, true);
    run.Stretch("\tmovlw 0\n\tcall dl@s\n", 0, 40, "SLEEP 0");
    const double unchecked = 1e12; // the periods are compared with each other below
    run.Stretch("\tmovlw 1\n\tcall dl@s\n", 0, unchecked, "SLEEP 1");
    run.Stretch("\tmovlw 5\n\tcall dl@s\n", 0, unchecked, "SLEEP 5");
    run.Stretch("\tmovlw 0\n\tmovwf PP3H\n\tmovlw 0\n\tcall dl@sw\n", 0, 40, "SLEEP 0 as a word");
    run.Stretch("\tmovlw 7\n\tcall sn@ze\n", 0, unchecked, "NAP 7");
    run.Stretch("\tmovlw 0\n\tcall sn@ze\n", 0, unchecked, "NAP 0");
    const auto cycles = run.Check(40'000'000);
    ASSERT_EQ(cycles.size(), 6u);
    const double period = static_cast<double>(cycles[1]); // SLEEP 1: one period, at 1 cycle per microsecond
    EXPECT_GT(period, 2.0e6);
    EXPECT_LT(period, 2.6e6);
    EXPECT_NEAR(static_cast<double>(cycles[2]) / period, 3.0, 0.05); // 5 * 28444 / 65536 = 2, plus one
    EXPECT_NEAR(static_cast<double>(cycles[4]) / period, 1.0, 0.05);  // NAP 7: prescaler 1:128
    EXPECT_NEAR(static_cast<double>(cycles[5]) * 128 / period, 1.0, 0.1); // NAP 0: prescaler 1:1
}

// ---- placement and size ------------------------------------------------------------------------------

// Later routine families can push Start@ past word 2047; an org stands in for them here. The reset
// jump must still reach it, with and without the bootloader layout.
TEST(Library14Placement, TheResetJumpReachesAStartupCodeBeyondPageZero) {
    for (const bool bootloader : {false, true}) {
        Library14Fixture f("16F877A");
        f.c.set.BootloaderEnabled = bootloader;
        f.c.decl.config = {true, FusesFor("16F877A", false)};
        f.Declare({"PP0"});
        f.Reserve("MARK", 1);
        f.Write();
        const size_t start = f.IndexOf("Start@");
        ASSERT_LT(start, f.lines.size());
        f.lines.insert(f.lines.begin() + static_cast<std::ptrdiff_t>(start), "\torg 2100");
        ASSERT_TRUE(WriteTextLines(f.c.paths.LibraryFilePath, f.lines));
        kxsim::SimOptions options;
        options.end = "Finish";
        options.cycleLimit = 1000;
        options.expect = {kxsim::Expect("MARK", 1, 0x5A)};
        const auto outcome = kxsim::RunSimAssembler(f.Program("\tmovlw 0x5A\n\tmovwf MARK\nFinish\tgoto Finish\n"), options);
        EXPECT_TRUE(outcome.Passed()) << (bootloader ? "bootloader layout\n" : "") << outcome.Diagnosis();
    }
}

// The paging macros reach routines on every code page and come back; the bank macros select a
// variable's bank from whichever bank ram_bank says is selected, and return to bank 0.
TEST(Library14Placement, PagingAndBankMacrosReachEveryPageAndBank) {
    Library14Fixture f("16F877A");
    f.c.decl.config = {true, FusesFor("16F877A", false)};
    f.Declare({"PP0"});
    f.Reserve("MARK1", 1);
    f.Reserve("MARK2", 1);
    f.Reserve("MARK3", 1);
    f.Write();
    const std::string code = R"(BANK2VAR equ 0x110
BANK3VAR equ 0x190
	f@call Far1
	f@call Far3
	set@page Far2
	goto Far2
Back	s@b BANK2VAR
	movlw 0x22
	movwf BANK2VAR
	s@b BANK3VAR
	movlw 0x33
	movwf BANK3VAR
	r@b
	movlw 0x44
	movwf MARK3
Finish	goto Finish
	org 0x900
Far1	movlw 1
	movwf MARK1
	return
	org 0x1100
Far2	f@jump Back
	org 0x1900
Far3	f@call Far1
	movlw 3
	movwf MARK2
	return
)";
    kxsim::SimOptions options;
    options.end = "Finish";
    options.cycleLimit = 2000;
    options.expect = {kxsim::Expect("MARK1", 1, 1), kxsim::Expect("MARK2", 1, 3), kxsim::Expect("MARK3", 1, 0x44), kxsim::Expect("BANK2VAR", 1, 0x22),
                      kxsim::Expect("BANK3VAR", 1, 0x33)};
    const auto outcome = kxsim::RunSimAssembler(f.Program(code), options);
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// On a device of one page the macros are a plain call and jump, and set@page expands to nothing.
TEST(Library14Placement, OnOnePageTheMacrosAreAPlainCallAndJump) {
    Library14Fixture f("16F84");
    f.c.decl.config = {true, FusesFor("16F84", false)};
    f.Declare({"PP0"});
    f.Reserve("MARK1", 1);
    f.Write();
    const std::string code = R"(	f@call Sub
	set@page There
	goto There
	movlw 0xEE
	movwf MARK1
There	s@b TRISB
	movlw 0x0F
	movwf TRISB
	r@b
	f@jump Finish
Sub	movlw 1
	movwf MARK1
	return
Finish	goto Finish
)";
    kxsim::SimOptions options;
    options.end = "Finish";
    options.cycleLimit = 1000;
    options.expect = {kxsim::Expect("MARK1", 1, 1), kxsim::Expect("TRISB", 1, 0x0F)};
    const auto outcome = kxsim::RunSimAssembler(f.Program(code), options);
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

using kxsim::AssembleAlone;
using kxsim::ListingSize;

// The count the writer returns is the address where the start-up code begins, and with no start-up
// instructions and no gap before the vectors it is also every word the assembler placed.
TEST(Library14Placement, TheWordCountIsTheSizeTheAssemblerGives) {
    struct Case {
        std::string device;
        int xtal;
        bool signedTerms, watchdog;
        std::vector<bool LR::*> requests;
    };
    const std::vector<bool LR::*> all = {&LR::NeedSnooze, &LR::NeedSleep, &LR::NeedDelayms, &LR::NeedDig, &LR::NeedDig32, &LR::NeedDiv32,
                                          &LR::NeedLongMultiply};
    std::vector<Case> cases = {{"16F877A", 4, true, false, all}, {"16F84", 20, true, true, all}, {"16F628A", 10, false, false, {&LR::NeedDelayus, &LR::NeedMultiply}},
                               {"16F628A", 12, false, true, {&LR::NeedDelayus}}, {"16F84", 24, false, false, {&LR::NeedDelayus, &LR::NeedDig}}};
    std::vector<std::string> include;
    ReadTextLines(BuildDir() + "INC/DIV32_SRC.INC", include);
    if (std::any_of(include.begin(), include.end(), [](const std::string& line) { return line.rfind("l@div", 0) == 0; }))
        cases.push_back({"16F877A", 8, false, false, all});
    for (const Case& k : cases) {
        Library14Fixture f(k.device, k.xtal);
        f.DeclareArithmeticWork();
        f.c.set.SignedDwordTerms = k.signedTerms;
        f.c.set.WatchdogEnabled = k.watchdog;
        for (const auto flag : k.requests) f.c.need.*flag = true;
        const uint32_t result = f.Write();
        ASSERT_EQ(f.c.msg.ErrorCount, 0u) << f.c.msg.ErrorMemo.front();
        ASSERT_EQ(f.lines.back(), "Start@") << "the start-up code must hold no instruction for this comparison";
        const ListingSize size = AssembleAlone(f.Program(""));
        ASSERT_EQ(size.problem, "") << k.device;
        EXPECT_EQ(size.startAddress, result) << k.device << " at " << k.xtal << " MHz";
        EXPECT_EQ(size.memoryUsed, result) << k.device << " at " << k.xtal << " MHz";
    }
}

} // namespace
