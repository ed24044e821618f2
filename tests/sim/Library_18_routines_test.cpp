// The 16-bit library's routines, run in gpsim on an 18F452 and an 18F4550: a library file written
// with the work variables a generator would declare, and a small program in the compiler's .ASM shape
// that loads operands, calls the routine and keeps what it left. Arithmetic, comparisons and bits are
// checked by value, delays by the instruction cycles between labels around their calls, and the
// writer's byte count against the assembler's listing.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "Cycle_trace.h"
#include "Library14Fixture.h"
#include "Listing_size.h"
#include "SimHarness.h"
#include "files/File_names.h"

using namespace kxtest;

namespace {

using LR = LibraryRequests;

constexpr const char* kLib18Suffixes[] = {"", "H", "HH", "HHH"};
constexpr const char* kWatchdogOff = "\tCONFIG WDT = OFF\n";
constexpr const char* kWatchdogOn = "\tCONFIG WDT = ON\n";

// The work variables that the routines of these families name, in the access bank.
void DeclareWork(Library14Fixture& f) {
    f.DeclareArithmeticWork();
    f.Declare({"GPR", "PP4"});
}

// movlw/movwf of each byte of a value into a variable and its higher bytes, lowest byte first.
std::string LoadCode(const std::string& name, uint64_t value, int bytes) {
    std::string code;
    for (int b = 0; b < bytes; ++b) code += "\tmovlw " + std::to_string((value >> (8 * b)) & 255) + "\n\tmovwf " + name + kLib18Suffixes[b] + "\n";
    return code;
}

// A program of several calls whose results are kept in variables of their own and checked by value.
class Routine18Run {
public:
    Routine18Run(const std::string& device, std::initializer_list<bool LR::*> requests, bool signedTerms = false) : f(device) {
        DeclareWork(f);
        f.c.set.SignedDwordTerms = signedTerms;
        f.c.set.BootloaderEnabled = false;
        for (const auto flag : requests) f.c.need.*flag = true;
    }

    void Code(const std::string& text) { code += text; }
    void Load(const std::string& name, uint64_t value, int bytes) { code += LoadCode(name, value, bytes); }
    void Call(const std::string& routine) { code += "\tcall " + routine + "\n"; }

    // Keeps `bytes` bytes of a work variable or register (W with "W", the zero flag with "Z") for a
    // check against the value. The copies are made with movff, which changes no flag and needs no bank.
    void Expect(const std::string& from, int bytes, uint64_t value, const std::string& what) {
        const std::string name = "R" + std::to_string(expectations.size());
        f.Reserve(name, bytes);
        if (from == "W") code += "\tmovff WREG, " + name + "\n";
        else if (from == "Z") code += "\tmovff STATUS, " + name + "\n\tmovlb 0\n\tmovlw 4\n\tandwf " + name + ", f, BANKED\n";
        else
            for (int b = 0; b < bytes; ++b) code += "\tmovff " + from + kLib18Suffixes[b] + ", " + name + kLib18Suffixes[b] + "\n";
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
        return kxsim::RunSimAssembler(f.Program(kWatchdogOff + code + "Finish\tgoto Finish\n"), options);
    }

    Library14Fixture f;

private:
    std::string code;
    std::vector<kxsim::ValueExpectation> expectations;
};

class Library18Routines : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Devices, Library18Routines, testing::Values("18F452", "18F4550"));

TEST_P(Library18Routines, SixteenBitDivisionAtItsEdges) {
    Routine18Run run(GetParam(), {&LR::NeedDivide});
    struct Case {
        uint32_t dividend, divisor, quotient, remainder;
    };
    // A divisor of 0 gives the quotient 65535 and the dividend as the remainder.
    const Case cases[] = {{65535, 255, 257, 0}, {65535, 1, 65535, 0},        {1000, 7, 142, 6},     {1234, 0, 65535, 1234},
                          {65535, 65535, 1, 0}, {40000, 50000, 0, 40000}, {65535, 32769, 1, 32766}, {0, 5, 0, 0}};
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

// The dividend is laid out as m@py leaves a product: high word in PP0, low word in PP2. Divisors
// above 32768 make the partial remainder 17 bits wide; the quotient must fit 16 bits.
TEST_P(Library18Routines, ThirtyTwoBySixteenBitDivision) {
    Routine18Run run(GetParam(), {&LR::NeedDiv32, &LR::NeedMultiply});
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
    const Case cases[] = {{65536, 2}, {0x80000000u, 0xFFFF}, {0xFFFEFFFFu, 0xFFFF}, {0x12345678u, 0x8001}, {0x00FEFFFFu, 0xFF}, {0x7FFF8000u, 0x8000}};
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
    run.Load("PP0", 0x7FFE, 2);
    run.Load("PP2", 0x1234, 2);
    run.Load("PP1", 0xFFFF, 2);
    run.Call("dv@32p");
    run.Expect("PP0", 2, 0x7FFE1234u / 0xFFFF, "0x7FFE1234 / 0xFFFF");
    run.Expect("PP2", 2, 0x7FFE1234u % 0xFFFF, "0x7FFE1234 / 0xFFFF, remainder");
    const auto outcome = run.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

TEST_P(Library18Routines, SixteenBitMultiplicationGivesTheWhole32BitProduct) {
    Routine18Run run(GetParam(), {&LR::NeedMultiply});
    const std::pair<uint32_t, uint32_t> cases[] = {{0xFFFF, 0xFFFF}, {255, 255}, {0, 12345}, {1234, 5678}, {0x8000, 2}, {0x00FF, 0xFF01}};
    for (const auto& [a, b] : cases) {
        const uint64_t product = uint64_t{a} * b;
        const std::string what = std::to_string(a) + " * " + std::to_string(b);
        run.Load("PP3", a, 2);
        run.Load("PP1", b, 2);
        run.Call("m@py");
        run.Expect("W", 1, product & 255, what + ", W");
        run.Expect("PP2", 2, product & 0xFFFF, what + ", low word");
        run.Expect("PP0", 2, product >> 16, what + ", high word");
    }
    const auto outcome = run.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

TEST_P(Library18Routines, ThirtyTwoBitMultiplicationKeepsTheHighLongWordUnsigned) {
    Routine18Run run(GetParam(), {&LR::NeedLongMultiply});
    const std::pair<uint64_t, uint64_t> cases[] = {{0xFFFFFFFF, 0xFFFFFFFF}, {3, 65535}, {0x12345678, 0x100}, {65536, 65536}, {0, 0xFFFFFFFF}};
    for (const auto& [a, b] : cases) {
        const uint64_t product = a * b;
        const std::string what = std::to_string(a) + " * " + std::to_string(b);
        run.Load("PP0", a, 4);
        run.Load("PP2", b, 4);
        run.Call("al@mul");
        run.Expect("PP0", 4, product & 0xFFFFFFFF, what + ", low long word");
        run.Expect("PPZ", 4, product >> 32, what + ", high long word");
        run.Expect("PP2", 4, b, what + ", second factor kept");
    }
    const auto outcome = run.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

TEST_P(Library18Routines, HardwareThirtyTwoBitMultiplicationGivesTheLowLongWord) {
    Routine18Run run(GetParam(), {&LR::NeedLongMultiply}, true);
    const std::pair<int64_t, int64_t> cases[] = {{0xFFFFFFFF, 0xFFFFFFFF}, {3, 65535}, {-3, 7}, {0xFFFF, 0x10001}, {-100000, -100000}, {0xFFFFFF, 0xFFFFFF}, {0, -1}};
    for (const auto& [a, b] : cases) {
        const uint64_t product = (static_cast<uint64_t>(a) * static_cast<uint64_t>(b)) & 0xFFFFFFFF;
        const std::string what = std::to_string(a) + " * " + std::to_string(b);
        run.Load("PP0", static_cast<uint64_t>(a), 4);
        run.Load("PP2", static_cast<uint64_t>(b), 4);
        run.Call("al@mul");
        run.Expect("PP0", 4, product, what);
    }
    const auto outcome = run.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// Truncated towards zero, the remainder with the dividend's sign; a divisor of 0 gives 0 and 0.
TEST_P(Library18Routines, SignedThirtyTwoBitDivision) {
    Routine18Run run(GetParam(), {&LR::NeedLongDivide}, true);
    struct Case {
        int64_t dividend, divisor, quotient, remainder;
    };
    const Case cases[] = {{-100, 7, -14, -2},  {100, -7, -14, 2},        {-100, -7, 14, -2}, {-2147483647 - 1, -1, -2147483647 - 1, 0},
                          {5, 0, 0, 0},        {1000000000, 3, 333333333, 1}, {7, 2147483647, 0, 7}};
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

// The unsigned divide comes from the INC folder's DIV32_SRC.INC.
TEST_P(Library18Routines, UnsignedThirtyTwoBitDivisionFromTheSupportInclude) {
    Routine18Run run(GetParam(), {&LR::NeedLongDivide});
    const std::pair<uint32_t, uint32_t> cases[] = {{0x80000000u, 0xFFFF}, {0xFFFFFFFFu, 1}, {0xFFFFFFFFu, 0xFFFFFFFFu}, {1000000000, 7}, {5, 9}};
    for (const auto& [dividend, divisor] : cases) {
        const std::string what = std::to_string(dividend) + " / " + std::to_string(divisor);
        run.Load("PP0", dividend, 4);
        run.Load("PP2", divisor, 4);
        run.Call("l@mod");
        run.Expect("PP0", 4, dividend / divisor, what);
        run.Expect("PP2", 4, dividend % divisor, what + ", remainder");
    }
    const auto outcome = run.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

TEST_P(Library18Routines, DigPicksDecimalDigits) {
    for (const bool signedTerms : {false, true}) {
        Routine18Run run(GetParam(), {&LR::NeedDig, &LR::NeedDig32}, signedTerms);
        const std::pair<uint32_t, int> words[] = {{12345, 0}, {12345, 4}, {12345, 5}, {65535, 2}, {0, 3}};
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
        EXPECT_TRUE(outcome.Passed()) << (signedTerms ? "signed l@div\n" : "included l@div\n") << outcome.Diagnosis();
    }
}

// ---- comparisons and bits ------------------------------------------------------------------------------

struct Condition {
    std::string stem;
    bool (*holds)(uint32_t, uint32_t);
    bool LR::*byteFlag;
    bool LR::*wordByteFlag;
    bool LR::*wordFlag;
};

const Condition kConditions[] = {
    {"t@e", [](uint32_t a, uint32_t b) { return a == b; }, &LR::NeedTEb, &LR::NeedTEw, &LR::NeedTE},
    {"t@ge", [](uint32_t a, uint32_t b) { return a >= b; }, &LR::NeedTGeb, &LR::NeedTGew, &LR::NeedTGe},
    {"t@gt", [](uint32_t a, uint32_t b) { return a > b; }, &LR::NeedTGtb, &LR::NeedTGtw, &LR::NeedTGt},
    {"t@le", [](uint32_t a, uint32_t b) { return a <= b; }, &LR::NeedTLeb, &LR::NeedTLew, &LR::NeedTLe},
    {"t@lt", [](uint32_t a, uint32_t b) { return a < b; }, &LR::NeedTLtb, &LR::NeedTLtw, &LR::NeedTLt},
};

// Each entry with operand pairs that differ in the high byte, in the low byte only, and not at all;
// the byte entries with stale high bytes that they must ignore.
TEST_P(Library18Routines, ComparisonsGiveOneAndZeroFlagClearWhenTheConditionHolds) {
    for (const Condition& k : kConditions) {
        Routine18Run run(GetParam(), {k.byteFlag, k.wordByteFlag, k.wordFlag});
        const auto expect = [&](bool holds, const std::string& what) {
            run.Expect("W", 1, holds ? 1 : 0, what + ", W");
            run.Expect("Z", 1, holds ? 0 : 4, what + ", zero flag");
        };
        const std::pair<uint32_t, uint32_t> words[] = {{0x1234, 0x1235}, {0x1235, 0x1234}, {0x1234, 0x1234}, {0x0100, 0x00FF},
                                                       {0x00FF, 0x0100}, {0xFFFF, 0},      {0, 0xFFFF}};
        for (const auto& [a, b] : words) {
            const std::string what = k.stem + " " + std::to_string(a) + ", " + std::to_string(b);
            run.Load("PP0", a, 2);
            run.Load("PP1H", b >> 8, 1);
            run.Code("\tmovlw " + std::to_string(b & 255) + "\n");
            run.Call(k.stem);
            expect(k.holds(a, b), what);
        }
        const std::pair<uint32_t, uint32_t> wordBytes[] = {{0x0105, 5}, {5, 5}, {4, 5}, {0xFF, 0xFE}};
        for (const auto& [a, b] : wordBytes) {
            const std::string what = k.stem + "w " + std::to_string(a) + ", " + std::to_string(b);
            run.Load("PP0", a, 2);
            run.Load("PP1H", 0x77, 1);
            run.Code("\tmovlw " + std::to_string(b) + "\n");
            run.Call(k.stem + "w");
            expect(k.holds(a, b), what);
        }
        const std::pair<uint32_t, uint32_t> bytes[] = {{200, 100}, {100, 200}, {7, 7}, {0, 255}};
        for (const auto& [a, b] : bytes) {
            const std::string what = k.stem + "b " + std::to_string(a) + ", " + std::to_string(b);
            run.Load("PP0", a, 1);
            run.Load("PP0H", 0x99, 1);
            run.Load("PP1H", 0x66, 1);
            run.Code("\tmovlw " + std::to_string(b) + "\n");
            run.Call(k.stem + "b");
            expect(k.holds(a, b), what);
        }
        const auto outcome = run.Run();
        EXPECT_TRUE(outcome.Passed()) << k.stem << "\n" << outcome.Diagnosis();
    }
}

TEST_P(Library18Routines, DcdAndNcd) {
    Routine18Run run(GetParam(), {&LR::NeedDcd, &LR::NeedNcd, &LR::NeedNcdW});
    // From 16 on the bit has left the word: 16, 31 and 255 give 0.
    for (const uint32_t n : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 12u, 15u, 16u, 31u, 255u}) {
        const uint32_t value = n < 16 ? 1u << n : 0u;
        run.Code("\tmovlw " + std::to_string(n) + "\n");
        run.Call("dc@d");
        run.Expect("W", 1, value & 255, "DCD " + std::to_string(n) + ", W");
        run.Expect("PP0", 2, value, "DCD " + std::to_string(n));
    }
    const auto highestBit = [](uint32_t v) {
        uint32_t position = 0;
        for (; v != 0; v >>= 1) ++position;
        return position;
    };
    for (const uint32_t v : {0u, 1u, 0x8000u, 0x1234u, 0xFFFFu, 0x00FFu, 0x0100u}) {
        run.Load("PP0H", v >> 8, 1);
        run.Code("\tmovlw " + std::to_string(v & 255) + "\n");
        run.Call("ncd@w");
        run.Expect("W", 1, highestBit(v), "NCD " + std::to_string(v));
        run.Expect("PP0", 1, highestBit(v), "NCD " + std::to_string(v) + ", PP0");
        run.Load("PP0", v, 2);
        run.Call("ncd@p");
        run.Expect("W", 1, highestBit(v), "NCD through ncd@p " + std::to_string(v));
    }
    for (const uint32_t v : {0u, 0x10u, 0x80u, 1u}) {
        run.Load("PP0H", 0xFF, 1);
        run.Code("\tmovlw " + std::to_string(v) + "\n");
        run.Call("nc@d");
        run.Expect("W", 1, highestBit(v), "NCD of the byte " + std::to_string(v));
    }
    const auto outcome = run.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// A bit array in bank 1 that crosses the 256-byte boundary at 0x200: a@bit addresses the bit's byte
// and mask (the index's ninth bit in the carry) and c2@fb stores the carry into it, leaving the
// other bits.
TEST_P(Library18Routines, BitArrayAccessReachesEveryByteOfAnArray) {
    Routine18Run run(GetParam(), {&LR::NeedABit, &LR::NeedC2Fb});
    constexpr uint32_t kArray = 0x1F0; // 48 bytes, 384 bits
    struct Case {
        uint32_t index;
        bool value;
    };
    const Case cases[] = {{4, true}, {260, true}, {300, false}, {383, true}, {0, false}, {135, true}, {136, false}};
    std::vector<uint8_t> bytes(48, 0x5A);
    run.Code("\tlfsr 0, " + std::to_string(kArray) + "\n\tmovlw 48\n\tmovwf PP3, ACCESS\n\tmovlw 0x5A\n\tmovwf POSTINC0\n\tdecfsz PP3, f, ACCESS\n"
             "\tbra $ - 4\n");
    for (const Case& k : cases) {
        const std::string what = "bit " + std::to_string(k.index);
        const std::string setCarry = k.index > 255 ? "\tbsf STATUS, C\n" : "\tbcf STATUS, C\n";
        run.Code("\tlfsr 0, " + std::to_string(kArray) + "\n\tmovlw " + std::to_string(k.index & 255) + "\n" + setCarry);
        run.Call("a@bit");
        const uint32_t mask = 1u << (k.index & 7);
        run.Expect("W", 1, bytes[k.index / 8] & mask, what + ", W");
        run.Expect("PP4", 1, mask, what + ", mask");
        run.Expect("FSR0L", 1, (kArray + k.index / 8) & 255, what + ", FSR0L");
        run.Expect("FSR0H", 1, (kArray + k.index / 8) >> 8, what + ", FSR0H");
        run.Code(k.value ? "\tbsf STATUS, C\n" : "\tbcf STATUS, C\n");
        run.Call("c2@fb");
        bytes[k.index / 8] = static_cast<uint8_t>(k.value ? (bytes[k.index / 8] | mask) : (bytes[k.index / 8] & ~mask));
    }
    for (const uint32_t b : {0u, 16u, 32u, 37u, 47u}) {
        run.Code("\tmovff " + std::to_string(kArray + b) + ", PP3\n");
        run.Expect("PP3", 1, bytes[b], "array byte " + std::to_string(b));
    }
    const auto outcome = run.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// The routines address their work variables in the access bank whatever bank the program has
// selected, and those that leave through the common exit return with bank 0 selected.
TEST_P(Library18Routines, RoutinesIgnoreTheSelectedBankAndReturnInBankZero) {
    Routine18Run run(GetParam(), {&LR::NeedDivide, &LR::NeedMultiply, &LR::NeedTLt, &LR::NeedDig});
    run.Code("\tmovlb 3\n");
    run.Load("PP0", 50000, 2);
    run.Load("PP1", 7, 2);
    run.Call("d@vd");
    run.Expect("BSR", 1, 0, "bank after d@vd");
    run.Expect("PP0", 2, 50000 / 7, "50000 / 7 from bank 3");
    run.Code("\tmovlb 2\n");
    run.Load("PP3", 300, 2);
    run.Load("PP1", 300, 2);
    run.Call("m@py");
    run.Expect("BSR", 1, 0, "bank after m@py");
    run.Expect("PP2", 2, 90000 & 0xFFFF, "300 * 300 from bank 2");
    run.Code("\tmovlb 5\n");
    run.Load("PP0", 0x1234, 2);
    run.Load("PP1H", 0x12, 1);
    run.Code("\tmovlw 0x35\n");
    run.Call("t@lt");
    run.Expect("W", 1, 1, "0x1234 < 0x1235 from bank 5");
    run.Code("\tmovlb 4\n");
    run.Load("PP0", 12345, 2);
    run.Code("\tmovlw 1\n");
    run.Call("dig");
    run.Expect("W", 1, 4, "DIG 12345, 1 from bank 4");
    // A variable of the program's own beyond the access bank, written in its bank after the calls.
    run.Code("\tmovlb 2\n\tmovlw 0xA5\n\tmovwf 0x210, BANKED\n\tmovlb 0\n\tmovff 0x210, PP3\n");
    run.Expect("PP3", 1, 0xA5, "banked variable");
    const auto outcome = run.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// ---- start-up --------------------------------------------------------------------------------------

// The start-up code loads the serial port and clears BPF before the program's first line, which
// finds them so.
TEST_P(Library18Routines, StartupLoadsTheSerialPortAndClearsTheFlags) {
    Routine18Run run(GetParam(), {&LR::NeedHserialInit});
    run.f.Declare({"BPF"});
    run.f.c.XtalMHz = 20;
    run.f.c.set.HserialSettings.Baud = 9600;
    run.f.c.set.HserialSettings.Txsta = 0x24; // transmit on, BRGH set
    run.Expect("SPBRG", 1, 129, "SPBRG for 9600 baud at 20 MHz, BRGH set");
    run.Expect("TXSTA", 1, 0x24 | 2, "TXSTA (the shift register empty bit reads 1)");
    run.Expect("BPF", 1, 0, "BPF");
    const auto outcome = run.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// ---- timing ------------------------------------------------------------------------------------------

// A run of timed stretches: each starts at a label and ends at the next.
class Timing18Run {
public:
    Timing18Run(const std::string& device, int xtalMHz, std::initializer_list<bool LR::*> requests, bool watchdog = false)
        : f(device, xtalMHz), xtal(xtalMHz), watchdog(watchdog) {
        DeclareWork(f);
        f.c.set.WatchdogEnabled = watchdog;
        f.c.set.BootloaderEnabled = false;
        for (const auto flag : requests) f.c.need.*flag = true;
    }

    double CyclesPerMicrosecond() const { return xtal == 3 ? 3.579545 / 4 : xtal / 4.0; }

    // A stretch expected to take `micros` microseconds, give or take the cycles of [low, high].
    void Stretch(const std::string& code, double micros, double low, double high, const std::string& what) {
        labels.push_back("T@" + std::to_string(labels.size()));
        text += labels.back() + code;
        stretches.push_back({micros, low, high, what});
    }

    std::vector<uint64_t> Check(uint64_t cyclesPerStretch = 20'000'000) {
        f.Write();
        EXPECT_EQ(f.c.msg.ErrorCount, 0u);
        labels.push_back("T@end");
        const std::string program = f.Program(std::string(watchdog ? kWatchdogOn : kWatchdogOff) + text + "T@end\tgoto T@end\n");
        const auto trace = kxsim::CyclesAtLabels(program, f.c.device.DeviceName, xtal, labels, cyclesPerStretch);
        EXPECT_EQ(trace.problem, "");
        std::vector<uint64_t> measured;
        for (size_t k = 0; k + 1 < trace.cycles.size() && k < stretches.size(); ++k) {
            measured.push_back(trace.cycles[k + 1] - trace.cycles[k]);
            const double expected = stretches[k].micros * CyclesPerMicrosecond();
            const double difference = static_cast<double>(measured.back()) - expected;
            EXPECT_TRUE(difference >= stretches[k].low - 1e-9 && difference <= stretches[k].high + 1e-9)
                << stretches[k].what << " at " << xtal << " MHz: " << measured.back() << " cycles, expected " << expected << " + ["
                << stretches[k].low << ", " << stretches[k].high << "]";
        }
        return measured;
    }

    Library14Fixture f;

private:
    struct Expected {
        double micros, low, high;
        std::string what;
    };
    int xtal;
    bool watchdog;
    std::string text;
    std::vector<std::string> labels;
    std::vector<Expected> stretches;
};

// From which count dl@us is exact, and how far off it may be from there on (in cycles).
struct CrystalTiming {
    int xtal;
    uint32_t exactFrom;
    double low, high;
};

class Library18Delays : public testing::TestWithParam<CrystalTiming> {};

INSTANTIATE_TEST_SUITE_P(Crystals, Library18Delays,
                         testing::Values(CrystalTiming{4, 24, 0, 0}, CrystalTiming{8, 12, 0, 0}, CrystalTiming{10, 8, -0.5, 0},
                                         CrystalTiming{12, 7, 0, 0}, CrystalTiming{16, 5, 0, 0}, CrystalTiming{20, 3, 0, 0},
                                         CrystalTiming{24, 3, 0, 0}, CrystalTiming{25, 2, 0.75, 2.5}, CrystalTiming{32, 2, 0, 0},
                                         CrystalTiming{33, 2, -1.25, 0.5}, CrystalTiming{40, 2, -1, -1}),
                         [](const auto& info) { return std::to_string(info.param.xtal) + "MHz"; });

// movlw N and call dl@us take N microseconds from the variant's first exact count on; loading PP0H
// and W and calling dlus@w takes a 16-bit count to within a microsecond. The watchdog's clrwdt takes
// the place of a nop and changes nothing.
TEST_P(Library18Delays, MicrosecondDelaysAreCycleCounted) {
    const CrystalTiming t = GetParam();
    for (const bool watchdog : {false, true}) {
        Timing18Run run(watchdog ? "18F4550" : "18F452", t.xtal, {&LR::NeedDelayus}, watchdog);
        std::vector<uint32_t> counts;
        for (uint32_t n = t.exactFrom; n < t.exactFrom + 8; ++n) counts.push_back(n);
        counts.insert(counts.end(), {100, 101, 254, 255});
        for (const uint32_t n : counts)
            run.Stretch("\tmovlw " + std::to_string(n) + "\n\tcall dl@us\n", n, t.low, t.high, "DELAYUS " + std::to_string(n));
        const double perMicro = run.CyclesPerMicrosecond();
        // Two more loads; up to seven cycles more when the low byte is below the allowance, and at 24
        // MHz one cycle more per 256 microseconds.
        for (const uint32_t n : {256u, 257u, 258u, 300u, 1000u, 65535u})
            run.Stretch("\tmovlw " + std::to_string(n >> 8) + "\n\tmovwf PP0H, ACCESS\n\tmovlw " + std::to_string(n & 255) + "\n\tcall dlus@w\n", n,
                        -perMicro, perMicro + 9 + (t.xtal == 24 ? n / 256.0 : 0), "DELAYUS " + std::to_string(n) + " through dlus@w");
        run.Check();
    }
}

// Alone, dl@ms counts each millisecond in its own loop, exact to the cycle with the watchdog's clear
// or without; beside dl@us it waits in dlus@w, each millisecond to within two cycles and a
// microsecond. Either way 0 returns after one pass of the decrement and the common exit.
TEST_P(Library18Delays, MillisecondDelaysWaitAMillisecondEach) {
    const int xtal = GetParam().xtal;
    for (const bool shared : {false, true}) {
        for (const bool watchdog : {false, true}) {
            if (shared && watchdog) continue;
            Timing18Run run(watchdog ? "18F4550" : "18F452", xtal, {&LR::NeedDelayms}, watchdog);
            if (shared) run.f.c.need.NeedDelayus = true;
            const double perMicro = run.CyclesPerMicrosecond();
            const double perMillisecond = shared ? perMicro + 2.0 : 0;
            const std::string form = shared ? " through dlus@w" : watchdog ? " with the watchdog" : "";
            run.Stretch("\tmovlw 0\n\tcall dl@ms\n", 0, 0, 20, "DELAYMS 0" + form);
            for (const uint32_t n : {1u, 2u, 10u, 255u})
                run.Stretch("\tmovlw " + std::to_string(n) + "\n\tcall dl@ms\n", n * 1000.0, -perMillisecond * n - 2, perMillisecond * n + 20,
                            "DELAYMS " + std::to_string(n) + form);
            run.Stretch("\tmovlw 3\n\tmovwf PP1H, ACCESS\n\tmovlw 232\n\tcall dly@w\n", 1000 * 1000.0, -perMillisecond * 1000 - 2,
                        perMillisecond * 1000 + 20, "DELAYMS 1000" + form);
            run.Check(40'000'000);
        }
    }
}

// At 3.58 MHz dl@ms's own loop takes 895 cycles a millisecond, the nearest whole count to 894.9.
TEST(Library18Delays358, MillisecondDelaysTake895CyclesEach) {
    Timing18Run run("18F452", 3, {&LR::NeedDelayms});
    const double perMicro = run.CyclesPerMicrosecond();
    for (const uint32_t n : {1u, 10u, 255u})
        run.Stretch("\tmovlw " + std::to_string(n) + "\n\tcall dl@ms\n", n * 895 / perMicro, -2, 20, "DELAYMS " + std::to_string(n));
    run.Check();
}

// At 3.58 MHz the count runs in steps of ten microseconds, nine cycles each; every count below 30
// takes the shortest path.
TEST(Library18Delays358, MicrosecondDelaysRunInStepsOfTenMicroseconds) {
    Timing18Run run("18F452", 3, {&LR::NeedDelayus});
    for (const uint32_t n : {0u, 1u, 29u})
        run.Stretch("\tmovlw " + std::to_string(n) + "\n\tcall dl@us\n", 17 / run.CyclesPerMicrosecond(), 0, 0, "DELAYUS " + std::to_string(n));
    for (const uint32_t n : {30u, 40u, 100u, 250u})
        run.Stretch("\tmovlw " + std::to_string(n) + "\n\tcall dl@us\n", n, -9, 9, "DELAYUS " + std::to_string(n));
    const auto cycles = run.Check();
    ASSERT_EQ(cycles.size(), 7u);
    EXPECT_EQ(cycles[4] - cycles[3], 9u) << "one step of ten microseconds";
}

// ---- placement and size ------------------------------------------------------------------------------

using kxsim::AssembleAlone;
using kxsim::ListingSize;

// The bytes the writer counts are the bytes the assembler places: up to Start@ when the start-up code
// is empty, and all of them, the support include of the 32-bit divide included.
TEST(Library18Placement, TheByteCountIsTheSizeTheAssemblerGives) {
    struct Case {
        std::string device;
        int xtal;
        bool signedTerms, watchdog;
        std::vector<bool LR::*> requests;
    };
    const std::vector<bool LR::*> all = {&LR::NeedDelayms, &LR::NeedDig, &LR::NeedDig32, &LR::NeedDiv32, &LR::NeedLongMultiply, &LR::NeedMultiply,
                                          &LR::NeedTEb,    &LR::NeedTGeb, &LR::NeedTGtb, &LR::NeedTLeb, &LR::NeedTLtb, &LR::NeedABit,
                                          &LR::NeedC2Fb,   &LR::NeedDcd, &LR::NeedNcd};
    const std::vector<Case> cases = {{"18F452", 4, true, false, all},   {"18F4550", 20, false, true, all}, {"18F452", 33, false, false, all},
                                     {"18F4550", 3, true, true, all},   {"18F452", 24, false, false, {&LR::NeedDelayus}},
                                     {"18F452", 40, false, false, {&LR::NeedLongDivide}}};
    for (const Case& k : cases) {
        Library14Fixture f(k.device, k.xtal);
        DeclareWork(f);
        f.c.set.SignedDwordTerms = k.signedTerms;
        f.c.set.WatchdogEnabled = k.watchdog;
        f.c.set.BootloaderEnabled = false;
        for (const auto flag : k.requests) f.c.need.*flag = true;
        EXPECT_EQ(f.Write(), 1u);
        ASSERT_EQ(f.c.msg.ErrorCount, 0u) << f.c.msg.ErrorMemo.front();
        ASSERT_EQ(f.lines.back(), "Start@ equ $") << "the start-up code must hold no instruction for this comparison";
        const ListingSize size = AssembleAlone(f.Program(""));
        ASSERT_EQ(size.problem, "") << k.device;
        EXPECT_EQ(size.startAddress, f.codeBytes) << k.device << " at " << k.xtal << " MHz";
        EXPECT_EQ(size.memoryUsed, f.codeBytes) << k.device << " at " << k.xtal << " MHz";
    }
}

} // namespace
