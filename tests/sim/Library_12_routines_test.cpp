// The 12-bit library's routines, run in gpsim: a library file written for a device with the work
// variables a generator would declare, and a small program in the compiler's .ASM shape that loads
// operands and calls routines. The devices have too little RAM to keep many results, so the run stops
// at a label after each call and reads the work variables and registers there. Delays are measured in
// instruction cycles between labels; the word count is compared with the assembler's listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "Library12Fixture.h"
#include "SimHarness.h"
#include "emit/Code_pages.h"
#include "files/File_names.h"
#include "statements/Jumps.h"

using namespace kxtest;

namespace {

using LR = LibraryRequests;

std::string HexText(uint64_t value) {
    std::ostringstream text;
    text << std::hex << value;
    return text.str();
}

// What a stop reads: a RAM byte by address, or a register by gpsim's name ("W", "status", "fsr",
// "tris", "trisa", "option", ...).
struct Read {
    std::string register_; // empty for a RAM byte
    uint32_t address = 0;
    std::string Command() const { return register_.empty() ? "ramData[0x" + HexText(address) + "]" : register_; }
};

// A value a stop must show: bytes of a RAM variable (lowest first) or one register, compared under a
// mask.
struct Check {
    std::vector<Read> reads;
    uint64_t mask = ~uint64_t{0};
    uint64_t value = 0;
    std::string what;
};

struct Stop {
    std::string label;
    std::vector<Check> checks;
};

struct StopRun {
    std::vector<uint64_t> cycles; // the cycle counter at each stop
    std::vector<std::string> failures;
    std::string problem; // a harness failure: no listing, gpsim stopped early ...
};

// Assembles the program and runs it in gpsim, stopping at the labels in the order given (a label that
// is passed several times is named once for each time) and reading what the checks of each stop name.
StopRun RunToStops(const std::string& asmText, const std::string& device, int xtalMHz, const std::vector<Stop>& stops,
                   uint64_t cyclesPerStop) {
    StopRun run;
    TempDir dir;
    dir.Write("PROG.asm", asmText);
    const auto assembled = RunProcess({"gpasm", "-k", "-w", "2", "-i", "-e", "OFF", "PROG.asm"}, dir.path(), 60);
    if (assembled.exitStatus != 0) {
        run.problem = "gpasm failed: " + assembled.out + assembled.err;
        return run;
    }
    const auto listing = kxsim::ReadListing(ReadLines(dir.path() + "PROG.lst"));
    std::vector<std::string> script = {"processor p" + LowerAscii(device), "load PROG.cod", "frequency " + std::to_string(xtalMHz * 1000000)};
    // One guard per stop, so that a stretch that never ends cannot make the next one endless.
    for (size_t k = 1; k <= stops.size(); ++k) script.push_back("break c " + std::to_string(k * cyclesPerStop));
    std::vector<std::string> labels;
    for (const Stop& stop : stops) {
        if (std::find(labels.begin(), labels.end(), stop.label) != labels.end()) continue;
        labels.push_back(stop.label);
        const auto it = listing.symbols.find(UpperAscii(stop.label));
        if (it == listing.symbols.end()) {
            run.problem = "no label " + stop.label + " in the listing";
            return run;
        }
        script.push_back("break e 0x" + HexText(it->second));
    }
    for (const Stop& stop : stops) {
        script.insert(script.end(), {"run", "cycles"});
        for (const Check& check : stop.checks)
            for (const Read& read : check.reads) script.push_back(read.Command());
    }
    script.push_back("quit");
    WriteTextLines(dir.path() + "run.stc", script);
    const auto sim = RunProcess({"gpsim", "-i", "-c", "run.stc"}, dir.path(), 120);
    std::string output = sim.out + sim.err;
    output.erase(std::remove(output.begin(), output.end(), '\0'), output.end());

    // The answers in the order asked: cycle counts ("709 = 0x2C5"), RAM ("...ramData[$21] = $ba") and
    // registers ("W = 0x3c").
    std::vector<uint64_t> answers;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.find("***ERROR") != std::string::npos || line.find("cycle break") != std::string::npos) run.problem = line;
        while (line.rfind("**gpsim> ", 0) == 0) line.erase(0, 9);
        const size_t ram = line.find("] = $");
        if (line.find("ramData[$") != std::string::npos && ram != std::string::npos) {
            answers.push_back(std::stoull(line.substr(ram + 5), nullptr, 16));
            continue;
        }
        const size_t eq = line.find(" = 0x");
        if (eq == std::string::npos || eq == 0 || line.find(' ') < eq) continue;
        answers.push_back(std::stoull(line.substr(eq + 5), nullptr, 16));
    }
    size_t next = 0;
    for (const Stop& stop : stops) {
        if (next >= answers.size()) break;
        run.cycles.push_back(answers[next++]);
        for (const Check& check : stop.checks) {
            uint64_t value = 0;
            for (size_t b = 0; b < check.reads.size() && next < answers.size(); ++b) value |= answers[next++] << (8 * b);
            if ((value & check.mask) != (check.value & check.mask))
                run.failures.push_back(check.what + ": expected " + std::to_string(check.value & check.mask) + ", got " +
                                       std::to_string(value & check.mask));
        }
    }
    if (run.problem.empty() && run.cycles.size() != stops.size())
        run.problem = "gpsim answered for " + std::to_string(run.cycles.size()) + " of " + std::to_string(stops.size()) + " stops:\n" + output;
    return run;
}

constexpr const char* kSuffixes[] = {"", "H", "HH", "HHH"};

// A program that loads operands, calls routines and stops after each call to check what they left.
class RoutineRun {
public:
    RoutineRun(const std::string& device, std::initializer_list<bool LR::*> requests, int xtalMHz = 4, bool watchdog = false)
        : f(device, xtalMHz), xtal(xtalMHz) {
        f.UseRoutineWork();
        f.SetFuses(watchdog);
        for (const auto flag : requests) f.Need(flag);
    }

    void Code(const std::string& text) { code += text; }
    void Load(const std::string& name, uint64_t value, int bytes = 1) {
        for (int b = 0; b < bytes; ++b) code += "\tmovlw " + std::to_string((value >> (8 * b)) & 255) + "\n\tmovwf " + name + kSuffixes[b] + "\n";
    }
    void LoadW(uint64_t value) { code += "\tmovlw " + std::to_string(value & 255) + "\n"; }
    void Call(const std::string& routine) { code += "\tcall " + routine + "\n"; }
    // Code placed after the end of the run (routines of the test's own, elsewhere in memory).
    void Tail(const std::string& text) { tail += text; }

    // Checks at the next stop.
    void Expect(const std::string& name, int bytes, uint64_t value, const std::string& what) {
        Check check{{}, ~uint64_t{0}, value, what + " (" + name + ")"};
        for (int b = 0; b < bytes; ++b) check.reads.push_back({"", f.AddressOf(name + kSuffixes[b])});
        pending.push_back(check);
    }
    void ExpectMasked(const std::string& name, uint64_t mask, uint64_t value, const std::string& what) {
        pending.push_back({{{"", f.AddressOf(name)}}, mask, value, what + " (" + name + ")"});
    }
    void ExpectRegister(const std::string& gpsimName, uint64_t mask, uint64_t value, const std::string& what) {
        pending.push_back({{{gpsimName, 0}}, mask, value, what + " (" + gpsimName + ")"});
    }
    void ExpectZeroFlag(bool set, const std::string& what) { ExpectRegister("status", 4, set ? 4 : 0, what + ", zero flag"); }
    void ExpectW(uint64_t value, const std::string& what) { ExpectRegister("W", 255, value, what); }
    // Ends the checks of one stop with a label the run stops at.
    void Stop() {
        stops.push_back({"STOP" + std::to_string(stops.size()), pending});
        code += stops.back().label + "\n";
        pending.clear();
    }

    StopRun Run(uint64_t cyclesPerStop = 2'000'000) {
        f.Write();
        EXPECT_EQ(f.c.msg.ErrorCount, 0u) << (f.c.msg.ErrorMemo.empty() ? "" : f.c.msg.ErrorMemo.front());
        return RunToStops(f.Program(code + "Finish\tgoto Finish\n" + tail), f.c.device.DeviceName, xtal, stops, cyclesPerStop);
    }

    Library12Fixture f;

private:
    int xtal;
    std::string code, tail;
    std::vector<Check> pending;
    std::vector<struct Stop> stops;
};

std::string Report(const StopRun& run) {
    std::string text = run.problem;
    for (const auto& failure : run.failures) text += "\n" + failure;
    return text;
}

void ExpectPassed(const StopRun& run) {
    EXPECT_EQ(run.problem, "");
    EXPECT_TRUE(run.failures.empty()) << Report(run);
}

// ---- arithmetic ---------------------------------------------------------------------------------------

class Library12Arithmetic : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Devices, Library12Arithmetic, testing::Values("12F508", "12F509"));

TEST_P(Library12Arithmetic, SixteenBitDivisionAtItsEdges) {
    RoutineRun run(GetParam(), {&LR::NeedDivide});
    struct Case {
        uint32_t dividend, divisor, quotient, remainder;
    };
    // A divisor of 0 gives the quotient 65535 and the dividend as the remainder.
    const Case cases[] = {{4660, 0, 65535, 4660},   {65535, 1, 65535, 0},      {65535, 255, 257, 0},
                          {1000, 7, 142, 6},        {40000, 50000, 0, 40000},  {65535, 32769, 1, 32766}, {0, 3, 0, 0}};
    for (const Case& k : cases) {
        const std::string what = std::to_string(k.dividend) + " / " + std::to_string(k.divisor);
        run.Load("PP0", k.dividend, 2);
        run.Load("PP1", k.divisor, 2);
        run.Call("d@vd");
        run.Expect("PP0", 2, k.quotient, what);
        run.Expect("PP2", 2, k.remainder, what + ", remainder");
        run.ExpectW(0, what + ", W");
        run.Stop();
    }
    ExpectPassed(run.Run());
}

// The dividend is laid out as m@py leaves a product: high word in PP0, low word in PP2. The quotient
// must fit 16 bits (high word below the divisor); divisors above 32768 make the partial remainder 17
// bits wide.
TEST_P(Library12Arithmetic, ThirtyTwoBySixteenBitDivision) {
    RoutineRun run(GetParam(), {&LR::NeedDiv32, &LR::NeedMultiply});
    run.Load("PP3", 100, 2);
    run.Load("PP1", 10, 2);
    run.Call("m@py");
    run.LoadW(7);
    run.Call("dv@32");
    run.Expect("PP0", 2, 142, "100 * 10 / 7");
    run.Expect("PP2", 2, 6, "100 * 10 / 7, remainder");
    run.Stop();
    struct Case {
        uint32_t dividend, divisor;
    };
    const Case cases[] = {{65536, 2}, {0x80000000u, 0xFFFF}, {0xFFFEFFFFu, 0xFFFF}, {0x12345678u, 0x8001}, {0x00FEFFFFu, 0xFF}, {0x7FFF8000u, 0x8000}};
    for (const Case& k : cases) {
        const std::string what = "0x" + HexText(k.dividend) + " / 0x" + HexText(k.divisor);
        run.Load("PP0", k.dividend >> 16, 2);
        run.Load("PP2", k.dividend & 0xFFFF, 2);
        run.Load("PP1H", k.divisor >> 8);
        run.LoadW(k.divisor);
        run.Call("dv@32w");
        run.Expect("PP0", 2, k.dividend / k.divisor, what);
        run.Expect("PP2", 2, k.dividend % k.divisor, what + ", remainder");
        run.Stop();
    }
    run.Load("PP0", 0x7FFE, 2);
    run.Load("PP2", 0x1234, 2);
    run.Load("PP1", 0xFFFF, 2);
    run.Call("dv@32p");
    run.Expect("PP0", 2, 0x7FFE1234u / 0xFFFF, "0x7ffe1234 / 0xffff by dv@32p");
    run.Expect("PP2", 2, 0x7FFE1234u % 0xFFFF, "0x7ffe1234 / 0xffff by dv@32p, remainder");
    run.Stop();
    ExpectPassed(run.Run());
}

TEST_P(Library12Arithmetic, MultiplicationGivesTheWhole32BitProduct) {
    RoutineRun run(GetParam(), {&LR::NeedMultiply});
    const std::pair<uint32_t, uint32_t> cases[] = {{65535, 65535}, {255, 255}, {0, 12345}, {1234, 5678}, {0x8000, 2}};
    for (const auto& [a, b] : cases) {
        const uint64_t product = uint64_t{a} * b;
        const std::string what = std::to_string(a) + " * " + std::to_string(b);
        run.Load("PP3", a, 2);
        run.Load("PP1", b, 2);
        run.Call("m@py");
        run.Expect("PP2", 2, product & 0xFFFF, what + ", low word");
        run.Expect("PP0", 2, product >> 16, what + ", high word");
        run.Expect("PP1", 2, b, what + ", the first factor is kept");
        run.ExpectW(0, what + ", W");
        run.Stop();
    }
    ExpectPassed(run.Run());
}

TEST_P(Library12Arithmetic, DigPicksDecimalDigits) {
    RoutineRun run(GetParam(), {&LR::NeedDig});
    const std::pair<uint32_t, int> cases[] = {{12345, 4}, {12345, 5}, {12345, 0}, {65535, 2}, {65535, 4}, {0, 3}, {907, 1}};
    for (const auto& [value, position] : cases) {
        const std::string what = "DIG " + std::to_string(value) + ", " + std::to_string(position);
        run.Load("PP0", value, 2);
        run.LoadW(static_cast<uint64_t>(position));
        run.Call("dig");
        run.Expect("PP2", 1, static_cast<uint32_t>(value / std::pow(10, position)) % 10, what);
        run.ExpectW(0, what + ", W");
        run.Stop();
    }
    // d@b takes another base in W, with the count (position + 1) preset in PP3H.
    run.Load("PP0", 0xABCD, 2);
    run.Load("PP3H", 2);
    run.LoadW(16);
    run.Call("d@b");
    run.Expect("PP2", 1, 0xC, "hex digit 1 of 0xABCD by d@b");
    run.Stop();
    ExpectPassed(run.Run());
}

// ---- comparisons ------------------------------------------------------------------------------------

struct ConditionCase {
    const char* name;
    bool LR::*byteEntry; // which requests the other two entries
    bool (*holds)(uint32_t, uint32_t);
};

void PrintTo(const ConditionCase& k, std::ostream* os) { *os << k.name; }

class Library12Comparisons : public testing::TestWithParam<ConditionCase> {};

INSTANTIATE_TEST_SUITE_P(Conditions, Library12Comparisons,
                         testing::Values(ConditionCase{"e", &LR::NeedTEb, [](uint32_t l, uint32_t r) { return l == r; }},
                                         ConditionCase{"ge", &LR::NeedTGeb, [](uint32_t l, uint32_t r) { return l >= r; }},
                                         ConditionCase{"gt", &LR::NeedTGtb, [](uint32_t l, uint32_t r) { return l > r; }},
                                         ConditionCase{"le", &LR::NeedTLeb, [](uint32_t l, uint32_t r) { return l <= r; }},
                                         ConditionCase{"lt", &LR::NeedTLtb, [](uint32_t l, uint32_t r) { return l < r; }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each entry returns with the zero flag clear when the condition holds and W = 0. The byte entries
// clear the high bytes they do not take, whatever those held.
TEST_P(Library12Comparisons, EveryEntryTellsTheConditionByTheZeroFlag) {
    const ConditionCase k = GetParam();
    const std::string name = k.name;
    RoutineRun run("12F508", {k.byteEntry});
    const std::pair<uint32_t, uint32_t> bytes[] = {{5, 6}, {6, 5}, {5, 5}, {0, 255}, {255, 0}};
    for (const auto& [left, right] : bytes) {
        const std::string what = "t@" + name + "b " + std::to_string(left) + ", " + std::to_string(right);
        run.Load("PP0", left + 0x3700, 2); // the high byte is not part of a byte operand
        run.Load("PP1H", 0x12);
        run.LoadW(right);
        run.Call("t@" + name + "b");
        run.ExpectZeroFlag(!k.holds(left, right), what);
        run.ExpectW(0, what + ", W");
        run.Stop();
    }
    const std::pair<uint32_t, uint32_t> words[] = {{4660, 4661}, {4661, 4660}, {4660, 4660}, {0x1300, 0x12FF}, {0x12FF, 0x1300}, {0, 65535}, {65535, 0}};
    for (const auto& [left, right] : words) {
        const std::string wordByte = "t@" + name + "w " + std::to_string(left) + ", " + std::to_string(right & 255);
        run.Load("PP0", left, 2);
        run.Load("PP1H", 0x55);
        run.LoadW(right);
        run.Call("t@" + name + "w");
        run.ExpectZeroFlag(!k.holds(left, right & 255), wordByte);
        run.Stop();
        const std::string word = "t@" + name + " " + std::to_string(left) + ", " + std::to_string(right);
        run.Load("PP0", left, 2);
        run.Load("PP1H", right >> 8);
        run.LoadW(right);
        run.Call("t@" + name);
        run.ExpectZeroFlag(!k.holds(left, right), word);
        run.ExpectW(0, word + ", W");
        run.Stop();
    }
    ExpectPassed(run.Run());
}

// ---- bits, masks and addresses ---------------------------------------------------------------------------

// a@bit finds the byte of a bit of an array and tests it; c2@fb then writes the carry into that bit
// and no other. The byte's address survives in PP0 although i@nt clears FSR's bank bits.
TEST(Library12Bits, ArrayBitsAreReadAndWrittenInAnyBank) {
    for (const std::string device : {"12F508", "12F509"}) {
        RoutineRun run(device, {&LR::NeedABit, &LR::NeedC2Fb});
        // On the 12F509 the array lies in bank 1, where only FSR's bank bits reach it.
        const uint32_t array = device == "12F509" ? 0x38 : run.f.Reserve("BITS", 2);
        run.Code("\tmovlw " + std::to_string(array) + "\n\tmovwf 4\n\tmovlw 0x5A\n\tmovwf 0\n\tincf 4,f\n\tmovlw 0x81\n\tmovwf 0\n\tclrf 4\n");
        const uint32_t bits = 0x815A;
        for (const int index : {0, 1, 6, 8, 15}) {
            const std::string what = device + " a@bit " + std::to_string(index);
            run.Load("PP0", array);
            run.LoadW(static_cast<uint64_t>(index));
            run.Call("a@bit");
            run.ExpectZeroFlag(((bits >> index) & 1) == 0, what);
            run.Expect("PP0", 1, array + index / 8, what + ", the byte's address");
            run.Expect("PP4", 1, 1u << (index % 8), what + ", the mask");
            run.Stop();
        }
        // Bit 9 set, bit 6 cleared, bit 1 kept set.
        for (const auto& [index, carry] : {std::pair{9, true}, std::pair{6, false}, std::pair{1, true}}) {
            run.Load("PP0", array);
            run.LoadW(static_cast<uint64_t>(index));
            run.Call("a@bit");
            run.Code(carry ? "\tbsf 3,0\n" : "\tbcf 3,0\n");
            run.Call("c2@fb");
        }
        run.Code("\tmovlw " + std::to_string(array) + "\n\tmovwf 4\n\tmovfw 0\n\tmovwf PP2\n\tincf 4,f\n\tmovfw 0\n\tmovwf PP2H\n\tclrf 4\n");
        run.Expect("PP2", 2, (bits | 0x200) & ~0x40u, device + " the array after c2@fb");
        run.Stop();
        ExpectPassed(run.Run());
    }
}

// find@address adds the gap between the banks' general-purpose registers for each bank limit that
// the linear address reaches; find@addressw doubles the index whatever the carry; find@next steps
// from a byte's RAM address to the next one, over the gap after a bank's last byte.
TEST(Library12Bits, ArrayElementAddressesSkipTheBankGaps) {
    struct Case {
        std::string device;
        std::string entry;
        uint32_t base, index; // find@next: index is the address stepped from
        bool carry;
        uint32_t address;
    };
    const Case cases[] = {{"12F508", "find@address", 16, 20, false, 36},  {"12F509", "find@address", 16, 20, false, 52},
                          {"12F509", "find@address", 16, 15, false, 31},  {"12F509", "find@addressw", 16, 7, false, 30},
                          {"12F509", "find@addressw", 16, 8, true, 48},   {"16F505", "find@address", 16, 50, false, 114},
                          {"16F505", "find@address", 16, 40, false, 88},  {"12F509", "find@next", 0, 30, true, 31},
                          {"12F509", "find@next", 0, 31, false, 48},      {"12F509", "find@next", 0, 15, false, 16},
                          {"16F505", "find@next", 0, 63, false, 80},      {"16F505", "find@next", 0, 95, true, 112},
                          {"16F505", "find@next", 0, 80, false, 81}};
    for (const std::string device : {"12F508", "12F509", "16F505"}) {
        RoutineRun run(device, {&LR::NeedFindAddress, &LR::NeedFindAddressW});
        for (const Case& k : cases) {
            if (k.device != device) continue;
            const std::string what = device + " " + k.entry + " " + std::to_string(k.base) + " + " + std::to_string(k.index);
            run.Load("PP4", k.index);
            run.Code(k.carry ? "\tbsf 3,0\n" : "\tbcf 3,0\n");
            run.LoadW(k.base);
            run.Call(k.entry);
            run.Expect("PP4", 1, k.address, what);
            // FSR reads back with its unused high bits set.
            run.ExpectRegister("fsr", device == "16F505" ? 0x7F : device == "12F509" ? 0x3F : 0x1F, k.address, what);
            run.Stop();
        }
        ExpectPassed(run.Run());
    }
}

TEST(Library12Bits, DcdAndNcd) {
    RoutineRun run("12F508", {&LR::NeedDcd, &LR::NeedNcd, &LR::NeedNcdW});
    for (uint32_t n = 0; n < 16; ++n) {
        run.LoadW(n);
        run.Call("dc@d");
        run.Expect("PP0", 2, 1u << n, "DCD " + std::to_string(n));
        run.Stop();
    }
    for (const uint32_t n : {16u, 19u, 31u, 128u, 255u}) { // the bit has left the word
        run.LoadW(n);
        run.Call("dc@d");
        run.Expect("PP0", 2, 0, "DCD " + std::to_string(n));
        run.Stop();
    }
    for (const uint32_t value : {0u, 1u, 2u, 0x1234u, 0x8000u, 0xFFFFu, 0x00FFu}) {
        run.Load("PP0H", value >> 8);
        run.LoadW(value);
        run.Call("ncd@w");
        run.Expect("PP0", 1, value == 0 ? 0 : static_cast<uint32_t>(std::log2(value)) + 1, "NCD " + std::to_string(value));
        run.ExpectW(0, "NCD " + std::to_string(value) + ", W");
        run.Stop();
    }
    for (const uint32_t value : {0u, 1u, 5u, 128u}) {
        run.Load("PP0H", 0xFF);
        run.LoadW(value);
        run.Call("nc@d");
        run.Expect("PP0", 1, value == 0 ? 0 : static_cast<uint32_t>(std::log2(value)) + 1, "NCD of the byte " + std::to_string(value));
        run.Stop();
    }
    ExpectPassed(run.Run());
}

// v@g jumps to an address in another code page; the target's retlw returns to v@g's caller.
TEST(Library12Bits, ComputedJumpReachesAnotherPage) {
    RoutineRun run("12F509", {&LR::NeedVG});
    run.f.Reserve("MARK", 1);
    run.Code("\tclrf MARK\n\tmovlw low Far\n\tmovwf PP4\n\tmovlw (Far >> 4) & 96\n");
    run.Call("v@g");
    run.Code("\tbcf 3,5\n\tbsf MARK,1\n");
    run.Expect("MARK", 1, 3, "the target ran and returned");
    run.Stop();
    run.Tail("\torg 0x2A0\nFar\tbsf MARK,0\n\tretlw 0\n");
    ExpectPassed(run.Run());
}

// cl@r clears from its start while bit 4 of FSR stays set: to the end of the start's 16-byte block.
TEST(Library12Bits, ClearClearsToTheEndOfTheBlock) {
    for (const std::string device : {"12F508", "12F509"}) {
        RoutineRun run(device, {&LR::NeedClR});
        const uint32_t start = device == "12F509" ? 48 : 16;
        run.Code("\tmovlw " + std::to_string(start - 1) + "\n\tmovwf 4\n\tmovlw 0xA5\n\tmovwf 0\n\tincf 4,f\n\tbtfsc 4,4\n\tgoto $ - 3\n\tclrf 4\n");
        run.LoadW(start);
        run.Call("cl@r");
        run.Code("\tmovlw " + std::to_string(start - 1) + "\n\tmovwf 4\n\tclrw\n\tiorwf 0,w\n\tmovwf PP0\n\tincf 4,f\n\tclrf PP0H\n"
                 "\tmovfw 0\n\tiorwf PP0H,f\n\tincf 4,f\n\tbtfsc 4,4\n\tgoto $ - 4\n\tclrf 4\n");
        run.Expect("PP0", 1, 0xA5, device + " the byte before the start is kept");
        run.Expect("PP0H", 1, 0, device + " every byte of the block is 0");
        run.Stop();
        ExpectPassed(run.Run());
    }
}

// ---- pins -------------------------------------------------------------------------------------------

// A pin number's bit 3 chooses the port of pins 8 to 15, GPIO again on this part. The direction
// routines change the port's TRIS shadow and load the register from it.
TEST(Library12Pins, PinNumbersReachTheirPinOnAGpioPart) {
    RoutineRun run("12F508", {&LR::NeedHighN, &LR::NeedLowN, &LR::NeedInput, &LR::NeedOutput, &LR::NeedToggle, &LR::NeedPGen,
                              &LR::NeedPGen2});
    struct Step {
        std::string routine;
        uint32_t pin;
        uint32_t shadow;      // the TRIS shadow after the step (1 = input)
        uint32_t levels;      // the levels of the output pins named by `driven`
        uint32_t driven;
    };
    // GP2 is the timer input while OPTION says so and GP3 is an input only: the steps use the others.
    const Step steps[] = {{"high@n", 0, 0xFE, 0x01, 0x01}, {"low@n", 1, 0xFC, 0x01, 0x03}, {"t@gl", 0, 0xFC, 0x00, 0x03},
                          {"high@n", 12, 0xEC, 0x10, 0x13}, {"output", 5, 0xCC, 0x10, 0x13}, {"input", 0, 0xCD, 0x10, 0x12},
                          {"t@gl", 12, 0xCD, 0x00, 0x12}};
    for (const Step& s : steps) {
        const std::string what = s.routine + " " + std::to_string(s.pin);
        run.LoadW(s.pin);
        run.Call(s.routine);
        run.Expect("TRISB", 1, s.shadow, what + ", the shadow");
        run.ExpectRegister("tris", 0x3F, s.shadow, what + ", the register");
        run.ExpectRegister("gpio", s.driven, s.levels, what + ", the driven pins");
        run.ExpectW(0, what + ", W");
        run.Stop();
    }
    // FSR reads back with its unused high bits set, and so does the port address taken from it.
    run.LoadW(2);
    run.Call("p@gen");
    run.Expect("GENH", 1, 4, "p@gen 2, the mask");
    run.ExpectMasked("GEN", 0x1F, 6, "p@gen 2, the port");
    run.Stop();
    run.LoadW(13);
    run.Call("p@gen2");
    run.Expect("PP2H", 1, 32, "p@gen2 13, the mask");
    run.ExpectMasked("PP2", 0x1F, 6, "p@gen2 13, the port");
    run.Stop();
    ExpectPassed(run.Run());
}

// With ports A and B, pin numbers 8 to 15 are port A's: the change goes through TRISA and the
// register of port A. (The simulator shows no TRIS registers on these parts: a driven pin shows that
// its direction register was loaded.)
TEST(Library12Pins, PinEightIsPortAZeroWithPortsAAndB) {
    RoutineRun run("16C54", {&LR::NeedHighN, &LR::NeedInput});
    run.LoadW(8);
    run.Call("high@n");
    run.Expect("TRISA", 1, 0xFE, "high@n 8, the port A shadow");
    run.Expect("TRISB", 1, 0xFF, "high@n 8, the port B shadow");
    run.ExpectRegister("porta", 0x01, 0x01, "high@n 8");
    run.Stop();
    run.LoadW(3);
    run.Call("input");
    run.LoadW(11);
    run.Call("input");
    run.Expect("TRISA", 1, 0xFE, "input 11 after input 3");
    run.Stop();
    ExpectPassed(run.Run());
}

// The direction entries take a port address in FSR and a mask in W and tell the port by the
// address: PORTA 5, PORTB 6, PORTC 7. A pin driven high reads back high only when its direction
// register was loaded from the shadow.
TEST(Library12Pins, DirectionEntriesServeThreePorts) {
    RoutineRun run("16C55", {&LR::NeedBHi, &LR::NeedBLo, &LR::NeedIBi, &LR::NeedOutT, &LR::NeedOutput});
    struct Step {
        std::string routine;
        uint32_t port, mask;
        uint32_t trisa, trisb, trisc;
        std::string driven; // gpsim's name of a port whose pin under the mask was just driven
        uint32_t level;
    };
    const Step steps[] = {{"b@hi", 5, 4, 0xFB, 0xFF, 0xFF, "porta", 4},  {"b@lo", 7, 0x80, 0xFB, 0xFF, 0x7F, "portc", 0},
                          {"b@hi", 7, 0x40, 0xFB, 0xFF, 0x3F, "portc", 0x40}, {"b@hi", 6, 0x10, 0xFB, 0xEF, 0x3F, "portb", 0x10},
                          {"out@t", 6, 0x09, 0xFB, 0xE6, 0x3F, "", 0},     {"i@bi", 5, 4, 0xFF, 0xE6, 0x3F, "", 0},
                          {"i@bi", 7, 0x80, 0xFF, 0xE6, 0xBF, "", 0},      {"i@bi", 6, 0x01, 0xFF, 0xE7, 0xBF, "", 0}};
    for (const Step& s : steps) {
        const std::string what = s.routine + " port " + std::to_string(s.port) + " mask " + std::to_string(s.mask);
        run.Code("\tmovlw " + std::to_string(s.port) + "\n\tmovwf 4\n");
        run.LoadW(s.mask);
        run.Call(s.routine);
        run.Expect("TRISA", 1, s.trisa, what);
        run.Expect("TRISB", 1, s.trisb, what);
        run.Expect("TRISC", 1, s.trisc, what);
        if (!s.driven.empty()) run.ExpectRegister(s.driven, s.mask, s.level, what + ", the pin");
        run.Stop();
    }
    // Pin numbers 8 to 15 are port C's here.
    run.LoadW(10);
    run.Call("output");
    run.Expect("TRISC", 1, 0xBB, "output 10");
    run.Stop();
    ExpectPassed(run.Run());
}

// ---- GOSUB through the software stack -----------------------------------------------------------------

// The RETURN statement's code as the compiler writes it.
std::string ReturnCode(Compiler& c) {
    c.out.asmlist.clear();
    CompileReturn(c);
    std::string text;
    for (const auto& line : c.out.asmlist) text += line + "\n";
    c.out.asmlist.clear();
    return text;
}

// GOSUBs nested four deep (the stack's size) and a second use of a subroutine: each use pushes its
// number, RETURN pops it and enters the chain of stubs at the top of memory, and the stub of that use
// jumps back behind it. The run stops at the points in the order the calls and returns must pass
// them, and STEP counts the points passed. On parts of several pages some subroutines lie in another
// page than their callers. The first RETURN holds the pop; the others jump to it, from another page
// too.
TEST(Library12Gosub, NestedGosubsReturnBehindTheirCalls) {
    for (const std::string device : {"12F508", "12F509", "16F505"}) {
        Library12Fixture f(device);
        f.UseRoutineWork();
        f.SetFuses(false);
        f.c.need.NeedGoSub = true;
        const std::string firstReturn = ReturnCode(f.c);
        const std::string ret = ReturnCode(f.c);
        f.Reserve("STEP", 1);
        f.Write();
        ASSERT_EQ(f.c.msg.ErrorCount, 0u) << f.c.msg.ErrorMemo.front();
        const auto point = [](int n) { return "\tincf STEP,f\nPOINT" + std::to_string(n) + "\n"; };
        std::string code = "\tclrf STEP\n" + point(1) + "\tgosub SubA\n" + point(10) + "\tgosub SubD\n" + point(13) + "Finish\tgoto Finish\n";
        // The nop keeps the pop's label off POINT9's address, where a jump to it would stop the run.
        code += "SubA\n" + point(2) + "\tgosub SubB\n" + point(9) + "\tnop\n" + firstReturn;
        if (f.c.device.CodePageCount > 1) code += "\torg 0x220\n";
        code += "SubB\n" + point(3) + "\tgosub SubC\n" + point(8) + ret;
        code += "SubC\n" + point(4) + "\tgosub SubD\n" + point(7) + ret;
        code += "SubD\n" + point(5) + "\tnop\n" + point(6) + ret;
        std::vector<Stop> stops;
        const int order[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 5, 6, 13};
        for (size_t k = 0; k < std::size(order); ++k) {
            const std::string what = device + ", stop " + std::to_string(k + 1) + " at point " + std::to_string(order[k]);
            stops.push_back({"POINT" + std::to_string(order[k]), {{{{"", f.AddressOf("STEP")}}, 255, k + 1, what}}});
        }
        stops.back().checks.push_back({{{"", f.AddressOf("S@STP")}}, 255, f.AddressOf("S@ST"), device + ": the stack pointer is back at the start"});
        ExpectPassed(RunToStops(f.Program(code), device, 4, stops, 100000));
    }
}

// ---- delays -----------------------------------------------------------------------------------------

// A run of timed stretches: the run stops at a label before each stretch and after the last one.
class TimingRun {
public:
    TimingRun(const std::string& device, int xtalMHz, std::initializer_list<bool LR::*> requests, bool watchdog = false)
        : run(device, requests, xtalMHz, watchdog), xtal(xtalMHz) {
        run.Stop();
    }

    // A stretch expected to take `micros` microseconds, within `toleranceCycles`.
    void Stretch(const std::string& code, double micros, double toleranceCycles, const std::string& what) {
        run.Code(code);
        run.Stop();
        expected.push_back({micros, toleranceCycles, what});
    }

    std::vector<uint64_t> Check(uint64_t cyclesPerStretch = 20'000'000) {
        const StopRun result = run.Run(cyclesPerStretch);
        EXPECT_EQ(result.problem, "");
        std::vector<uint64_t> measured;
        for (size_t k = 0; k + 1 < result.cycles.size() && k < expected.size(); ++k) {
            measured.push_back(result.cycles[k + 1] - result.cycles[k]);
            const double cycles = expected[k].micros * xtal / 4.0;
            EXPECT_LE(std::fabs(static_cast<double>(measured.back()) - cycles), expected[k].tolerance)
                << expected[k].what << " at " << xtal << " MHz: " << measured.back() << " cycles, expected " << cycles;
        }
        return measured;
    }

    RoutineRun run;

private:
    struct Expected {
        double micros, tolerance;
        std::string what;
    };
    int xtal;
    std::vector<Expected> expected;
};

// The smallest count each variant times exactly (to within a cycle): the entry allowance.
struct CrystalAllowance {
    int xtal;
    uint32_t allowance;
};

class Library12Delays : public testing::TestWithParam<CrystalAllowance> {};

INSTANTIATE_TEST_SUITE_P(Crystals, Library12Delays,
                         testing::Values(CrystalAllowance{4, 24}, CrystalAllowance{8, 12}, CrystalAllowance{10, 8}, CrystalAllowance{12, 7},
                                         CrystalAllowance{16, 5}, CrystalAllowance{20, 3}, CrystalAllowance{24, 4}),
                         [](const auto& info) { return std::to_string(info.param.xtal) + "MHz"; });

// movlw N and call dl@us take N microseconds to within one cycle. A 16-bit count through dlus@w
// takes a cycle more for its longer load; the variants for 4 to 20 MHz take up to six more when the
// count's low byte is below the entry allowance, and the 12 MHz one a cycle less for each 256
// microseconds, while the 24 MHz variant keeps to the cycle.
TEST_P(Library12Delays, MicrosecondDelays) {
    const auto [xtal, allowance] = GetParam();
    TimingRun timing("12F508", xtal, {&LR::NeedDelayus});
    std::vector<uint32_t> counts;
    for (uint32_t n = allowance; n < allowance + 8; ++n) counts.push_back(n);
    counts.insert(counts.end(), {100, 254, 255});
    for (const uint32_t n : counts)
        timing.Stretch("\tmovlw " + std::to_string(n) + "\n\tcall dl@us\n", n, 1, "DELAYUS " + std::to_string(n));
    for (const uint32_t n : {256u, 257u, 258u, 259u, 300u, 1000u, 65535u}) {
        const double slack = xtal == 24 ? 1 : 7 + (xtal == 12 ? n / 256.0 : 0);
        timing.Stretch("\tmovlw " + std::to_string(n >> 8) + "\n\tmovwf PP0H\n\tmovlw " + std::to_string(n & 255) + "\n\tcall dlus@w\n", n, slack,
                       "DELAYUS " + std::to_string(n));
    }
    timing.Check();
}

// Each millisecond is the step K = 1000 - 36 / XTAL microseconds in dlus@w and the loop's own
// instructions; DELAYMS 0 returns at once.
TEST_P(Library12Delays, MillisecondDelays) {
    const int xtal = GetParam().xtal;
    TimingRun timing("12F509", xtal, {&LR::NeedDelayms});
    timing.Stretch("\tmovlw 0\n\tcall dl@ms\n", 0, 20, "DELAYMS 0");
    for (const uint32_t n : {1u, 2u, 10u, 255u})
        timing.Stretch("\tmovlw " + std::to_string(n) + "\n\tcall dl@ms\n", n * 1000.0, n * 5.0 + 20, "DELAYMS " + std::to_string(n));
    timing.Stretch("\tmovlw 3\n\tmovwf PP1H\n\tmovlw 232\n\tcall dly@w\n", 1000 * 1000.0, 1000 * 5.0 + 20, "DELAYMS 1000");
    timing.Check(200'000'000);
}

// ---- start-up after a watchdog wake-up -------------------------------------------------------------

// After a watchdog time-out in sleep the part starts again at the reset vector with its RAM as it
// was. The start-up code gives the registers the directions and OPTION the program had, from the
// shadows, and returns into the routine that slept; a cold start gives every shadow 255.
TEST(Library12Startup, AWatchdogWakeUpRestoresTheProgramsDirections) {
    RoutineRun run("12F508", {&LR::NeedWakeRestore}, 4, true);
    run.f.Reserve("COUNT", 1);
    run.Expect("TRISB", 1, 0xFF, "cold start, the TRIS shadow");
    run.Expect("OPTION_REG", 1, 0xFF, "cold start, the OPTION shadow");
    run.Stop();
    // GP0 and GP1 outputs, GP0 high; OPTION without pull-ups, the prescaler on the timer.
    run.Code("\tmovlw 0xFC\n\tmovwf TRISB\n\ttris GPIO\n\tmovlw 0xC7\n\tmovwf OPTION_REG\n\toption\n\tbsf GPIO,0\n\tclrf COUNT\n");
    for (int nap = 0; nap < 2; ++nap) run.Code("\tcall Nap\n\tincf COUNT,f\n");
    run.Expect("COUNT", 1, 2, "both naps returned");
    run.Expect("TRISB", 1, 0xFC, "after the naps, the TRIS shadow");
    run.Expect("OPTION_REG", 1, 0xC7, "after the naps, the OPTION shadow");
    run.ExpectRegister("tris", 0x3F, 0x3C, "after the naps");
    run.ExpectRegister("option", 0xFF, 0xC7, "after the naps");
    run.ExpectRegister("gpio", 0x03, 0x01, "after the naps, the driven pins");
    run.ExpectRegister("status", 0x18, 0x00, "the part woke from sleep on the watchdog (TO and PD clear)");
    run.Stop();
    // The watchdog at its shortest period wakes the part; the sleep instruction is the routine's own.
    run.Tail("Nap\tmovlw 0x08\n\toption\n\tcall Sleeper\n\tretlw 0\nSleeper\tsleep\n");
    ExpectPassed(run.Run(200'000));
}

// ---- macros -----------------------------------------------------------------------------------------

// The typed moves select the bank of each operand and return to bank 0; a move into a TRIS or OPTION
// shadow also loads the register. Bank 1 of the 12F509 starts at 0x30.
TEST(Library12Macros, TypedMovesReachEveryBankAndTheShadows) {
    RoutineRun run("12F509", {});
    run.f.Reserve("NEAR", 1);
    run.f.Reserve("NEARW", 2);
    run.Code("HIGHB equ 0x30\nHIGHW equ 0x32\nHIGHWH equ 0x33\nFLAGS equ 0x34\n");
    run.Code("\tnum_byte 0x5A,HIGHB\n\tbyte_byte HIGHB,NEAR\n\tnum_word 0x1234,HIGHW\n\tword_word HIGHW,NEARW\n");
    run.Expect("NEARW", 2, 0x1234, "num_word into bank 1, word_word back");
    run.Stop();
    run.Code("\tnum_byte 0,FLAGS\n\tnum_bit 1,FLAGS,3\n\tbit_bit FLAGS,3,NEAR,0\n\tbyte_bit HIGHB,FLAGS,7\n\tbit_word FLAGS,3,HIGHW\n");
    run.Code("\tmovlw 1\n\twreg_bit FLAGS,5\n\tbyte_word NEAR,NEARW\n\tnum_byte 0,TRISIO\n\tnum_byte 0xC7,OPTION_REG\n\tnum_bit 1,TRISIO,4\n");
    run.Code("\tbyte_byte FLAGS,PP0\n\tword_word HIGHW,PP1\n");
    run.Expect("NEAR", 1, 0x5B, "byte_byte from bank 1, then bit 0 set across banks by bit_bit");
    run.Expect("NEARW", 2, 0x005B, "byte_word");
    run.Expect("PP0", 1, 0x28, "FLAGS after num_bit, byte_bit (bit 0 of 0x5A is 0) and wreg_bit");
    run.Expect("PP1", 2, 1, "bit_word into bank 1");
    run.Expect("TRISB", 1, 0x10, "num_byte 0 and num_bit 1 into TRISIO");
    run.ExpectRegister("tris", 0x3F, 0x10, "the direction register follows its shadow");
    run.ExpectRegister("option", 0xFF, 0xC7, "num_byte into OPTION_REG loads OPTION");
    run.ExpectRegister("fsr", 0x20, 0, "every move ends in bank 0");
    run.Stop();
    ExpectPassed(run.Run());
}

// The TRIS macros change a port's direction through its shadow.
TEST(Library12Macros, TrisMacrosKeepTheShadowAndTheRegisterTogether) {
    RoutineRun run("12F508", {});
    run.Code("\ttris_num_byte 0xF0,GPIO\n\ttris_num_bit 1,GPIO,0\n\ttris_num_bit 0,GPIO,5\n\ttris_byte_wreg GPIO\n\tmovwf PP0\n");
    run.Code("\tmovlw 0x3A\n\ttris_wreg_byte GPIO\n");
    run.Expect("PP0", 1, 0xD1, "tris_byte_wreg after tris_num_byte and tris_num_bit");
    run.Expect("TRISB", 1, 0x3A, "tris_wreg_byte");
    run.ExpectRegister("tris", 0x3F, 0x3A, "tris_wreg_byte");
    run.Stop();
    ExpectPassed(run.Run());
}

// ---- placement and size -----------------------------------------------------------------------------

struct ListingFacts {
    uint64_t startAddress = 0;
    std::string problem;
};

// Assembles the library with an empty program and reads where Start@ landed.
ListingFacts AssembleAlone(const Library12Fixture& f) {
    ListingFacts facts;
    TempDir dir;
    dir.Write("PROG.asm", f.Program(""));
    RunProcess({"gpasm", "-k", "-w", "2", "-i", "-e", "OFF", "PROG.asm"}, dir.path(), 60);
    const auto listing = kxsim::ReadListing(ReadLines(dir.path() + "PROG.lst"));
    const auto start = listing.symbols.find("START@");
    if (start == listing.symbols.end()) facts.problem = "no Start@ in the listing:\n" + dir.Read("PROG.err");
    else facts.startAddress = start->second;
    return facts;
}

std::vector<bool LR::*> EveryRoutine() {
    return {&LR::NeedTEb,   &LR::NeedTGeb, &LR::NeedTGtb,        &LR::NeedTLeb,         &LR::NeedTLtb,  &LR::NeedABit,   &LR::NeedC2Fb,
            &LR::NeedFindAddress, &LR::NeedFindAddressW, &LR::NeedGoSub, &LR::NeedDcd, &LR::NeedNcd, &LR::NeedClR,    &LR::NeedDelayms,
            &LR::NeedPGen,  &LR::NeedPGen2, &LR::NeedToggle,     &LR::NeedDig,          &LR::NeedDiv32, &LR::NeedMultiply, &LR::NeedVG,
            &LR::NeedHighN, &LR::NeedLowN, &LR::NeedInput,       &LR::NeedOutput, &LR::NeedSin,  &LR::NeedCos,    &LR::NeedAbs,
            &LR::NeedMaxB,  &LR::NeedMinB, &LR::NeedSqR,         &LR::NeedReverse,      &LR::NeedLeftshift, &LR::NeedRightshift};
}

// The count the writer returns is the address where the assembler put Start@, on every page and bank
// layout, with the calibration word and the watchdog, and past the 256 words as well.
TEST(Library12Placement, TheWordCountIsWhereTheAssemblerPutsStartup) {
    struct Case {
        std::string device;
        int xtal;
        bool watchdog, osccal;
        std::vector<bool LR::*> requests;
    };
    const std::vector<Case> cases = {
        {"12F508", 4, false, false, {}},
        {"12C508", 4, false, true, {&LR::NeedDelayms, &LR::NeedDivide}},
        {"12F509", 20, true, true, EveryRoutine()},
        {"12F508", 24, false, false, EveryRoutine()},
        {"16C55", 10, true, false, EveryRoutine()},
        {"16F505", 12, false, true, {&LR::NeedFindAddress, &LR::NeedFindAddressW, &LR::NeedMultiply, &LR::NeedTLtb, &LR::NeedInput}},
        {"16F57", 8, true, false, {&LR::NeedGoSub, &LR::NeedWakeRestore, &LR::NeedDelayus, &LR::NeedOBi}},
    };
    for (const Case& k : cases) {
        Library12Fixture f(k.device, k.xtal);
        f.UseRoutineWork();
        f.Use({"BPF"});
        f.SetFuses(k.watchdog);
        if (k.osccal) f.c.decl.osccal = {true, 112, f.c.device.ProgramMemorySize == 512, f.c.device.ProgramMemorySize == 1024, false};
        for (const auto flag : k.requests) f.Need(flag);
        const uint32_t result = f.Write();
        ASSERT_EQ(f.c.msg.ErrorCount, 0u) << k.device << ": " << f.c.msg.ErrorMemo.front();
        const ListingFacts facts = AssembleAlone(f);
        ASSERT_EQ(facts.problem, "") << k.device;
        EXPECT_EQ(facts.startAddress, result) << k.device << " at " << k.xtal << " MHz";
    }
}

// Leaving out routines one by one until the library fits: a library near the limit still has every
// routine within reach of a CALL, and the last of them returns.
TEST(Library12Placement, ALibraryNearTheLimitWorks) {
    std::vector<bool LR::*> requests = EveryRoutine();
    for (;;) {
        Library12Fixture f("12F508");
        f.UseRoutineWork();
        for (const auto flag : requests) f.Need(flag);
        if (f.Write() <= 256) break;
        requests.erase(requests.begin());
    }
    RoutineRun run("12F508", {});
    for (const auto flag : requests) run.f.Need(flag);
    run.LoadW(1);
    run.Call("output");
    run.Expect("TRISB", 1, 0xFD, "output 1, through the routines at the end of the library");
    run.Stop();
    const StopRun outcome = run.Run();
    EXPECT_GE(run.f.result, 236u) << "the library should come near the limit";
    EXPECT_LE(run.f.result, 256u);
    ExpectPassed(outcome);
}

// ---- absolute value, negation, MAX and MIN, square root, reversal and shifts ------------------------

TEST(Library12SignShift, AbsoluteValuesAndNegations) {
    RoutineRun run("12F509", {&LR::NeedAbs, &LR::NeedNegate});
    run.f.Use({"PP4"});
    for (const uint32_t b : {254u, 128u, 5u}) {
        run.LoadW(b);
        run.Call("ab@s");
        run.Expect("PP0", 2, b & 0x80u ? (256u - b) & 0xFFu : b, "ABS of the byte " + std::to_string(b) + ", with a high byte of 0");
        run.Stop();
    }
    for (const uint32_t w : {65534u, 0x8000u, 1234u}) {
        run.Load("PP0H", w >> 8);
        run.LoadW(w);
        run.Call("abs@w");
        run.Expect("PP0", 2, w & 0x8000u ? (0x10000u - w) & 0xFFFFu : w, "ABS of the word " + std::to_string(w));
        run.Stop();
    }
    for (const uint32_t w : {0u, 1u, 0x100u}) {
        run.Load("PP0", w, 2);
        run.Call("n@gt");
        run.Expect("PP0", 2, (0x10000u - w) & 0xFFFFu, "negated " + std::to_string(w));
        run.Stop();
    }
    ExpectPassed(run.Run());
}

TEST(Library12SignShift, MaxMinAndSquareRoots) {
    RoutineRun run("12F509", {&LR::NeedMaxB, &LR::NeedMax, &LR::NeedMinW, &LR::NeedMin, &LR::NeedSqR, &LR::NeedSqrl});
    run.f.Use({"PP4"});
    const std::pair<uint32_t, uint32_t> pairs[] = {{5, 7}, {0x0100, 0x00FF}, {0x1234, 0x1234}};
    for (const auto& [a, b] : pairs) {
        for (const bool max : {true, false}) {
            run.Load("PP0", a, 2);
            run.Load("PP1H", b >> 8);
            run.LoadW(b);
            run.Call(max ? "ma@x" : "mi@n");
            run.Expect("PP0", 2, max ? std::max(a, b) : std::min(a, b), (max ? "MAX " : "MIN ") + std::to_string(a) + ", " + std::to_string(b));
            run.Stop();
        }
    }
    for (const uint32_t v : {0u, 200u, 65535u, 65024u, 10000u}) {
        run.Load("PP0H", v >> 8);
        run.LoadW(v);
        run.Call("sqr@w");
        run.Expect("PP0", 1, static_cast<uint32_t>(std::sqrt(static_cast<double>(v))), "SQR " + std::to_string(v));
        run.Stop();
    }
    ExpectPassed(run.Run());
}

// 127 × sin(angle × 360 / 256 degrees), rounded, as a signed byte in PP0; cos is a quarter turn on.
TEST(Library12SignShift, SineAndCosine) {
    RoutineRun run("12F509", {&LR::NeedSin, &LR::NeedCos});
    const double turn = 4 * std::acos(0.0);
    const auto sine = [&](uint32_t angle) { return static_cast<uint32_t>(std::lround(127.0 * std::sin(turn * angle / 256.0))) & 0xFFu; };
    for (const uint32_t angle : {0u, 1u, 32u, 63u, 64u, 65u, 127u, 128u, 129u, 191u, 192u, 200u, 255u}) {
        run.LoadW(angle);
        run.Call("sin");
        run.Expect("PP0", 1, sine(angle), "SIN " + std::to_string(angle));
        run.Stop();
        run.LoadW(angle);
        run.Call("cos");
        run.Expect("PP0", 1, sine(angle + 64), "COS " + std::to_string(angle));
        run.Stop();
    }
    ExpectPassed(run.Run());
}

// A count beyond 16 brings zeros into the reversal; a shift count of 0 leaves the value.
TEST(Library12SignShift, ReversalAndShifts) {
    RoutineRun run("12F509", {&LR::NeedReverse, &LR::NeedLeftshift, &LR::NeedRightshift});
    run.f.Use({"PP4"});
    const std::pair<uint32_t, uint32_t> reversals[] = {{1, 16}, {1, 4}, {0xFFFF, 0}, {0xFFFF, 20}, {0x00F1, 8}};
    for (const auto& [value, n] : reversals) {
        uint32_t expected = 0;
        for (uint32_t i = 0; i < n; ++i)
            if ((value >> i) & 1u && n - 1 - i < 16) expected |= 1u << (n - 1 - i);
        run.Load("PP0", value, 2);
        run.LoadW(n);
        run.Call("r@bs");
        run.Expect("PP0", 2, expected, std::to_string(value) + " REV " + std::to_string(n));
        run.Stop();
    }
    for (const uint32_t n : {0u, 1u, 9u, 16u, 255u}) {
        run.Load("PP0", 0x8421, 2);
        run.LoadW(n);
        run.Call("l@sh");
        run.Expect("PP0", 2, n >= 16 ? 0 : (0x8421u << n) & 0xFFFFu, "33825 << " + std::to_string(n));
        run.Stop();
        run.Load("PP0", 0x8421, 2);
        run.LoadW(n);
        run.Call("r@sh");
        run.Expect("PP0", 2, n >= 16 ? 0 : 0x8421u >> n, "33825 >> " + std::to_string(n));
        run.Stop();
    }
    ExpectPassed(run.Run());
}

} // namespace
