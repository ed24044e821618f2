// The absolute value, negation, MAX and MIN, square root, DCD and NCD routines of the 14-bit and the
// 16-bit (PIC18) libraries, and the PIC18's sine, run in gpsim: each is called with operands at its
// edges and what it leaves (W and its result bytes) is kept and checked against the arithmetic.
#include <gtest/gtest.h>

#include <cmath>

#include "Library14Fixture.h"
#include "SimHarness.h"
#include "Timing_run.h"

using namespace kxtest;

namespace {

using LR = LibraryRequests;

// Indexed by byte number, lowest byte first. Added to a name that already ends in H it counts on
// from there: "PP0H" gives PP0H, PP0HH, PP0HHH.
constexpr const char* kMaxminSuffixes[] = {"", "H", "HH", "HHH"};

// Gathers one assembler program from Load, LoadW, Call and Expect, in the order they are called.
// Nothing is simulated until RunAndCheck, so one run serves many cases, and each case needs result
// variables of its own.
class RoutineRun {
public:
    RoutineRun(const std::string& device, std::initializer_list<bool LR::*> requests) : f(device) {
        f.DeclareArithmeticWork();
        f.Declare({"GPR", "PP4"});
        f.c.set.BootloaderEnabled = false;
        if (!Core16()) f.c.decl.config = {true, FusesFor(device, false)};
        for (const auto flag : requests) f.c.need.*flag = true;
    }

    bool Core16() const { return f.c.device.core == Core::Bits18; }
    // Each byte passes through W, so a LoadW for the same call must come after this. Load("PP0",
    // 0x0180, 2) puts 128 in PP0 and 1 in PP0H.
    void Load(const std::string& name, uint64_t value, int bytes) {
        for (int b = 0; b < bytes; ++b)
            code += "\tmovlw " + std::to_string((value >> (8 * b)) & 255) + "\n\tmovwf " + name + kMaxminSuffixes[b] + "\n";
    }
    // Takes the whole operand but keeps its low byte only: 1234 leaves 210. The upper bytes go in
    // separately through Load.
    void LoadW(uint32_t value) { code += "\tmovlw " + std::to_string(value & 255) + "\n"; }
    void Call(const std::string& routine) { code += "\tcall " + routine + "\n"; }

    // Keeps `bytes` bytes of a work variable, or W, for a check against the value. All of them lie in
    // bank 0, which the routines leave selected.
    void Expect(const std::string& from, int bytes, uint64_t value, const std::string& what) {
        // The count of earlier expectations makes the name unique, as each call adds exactly one.
        const std::string name = "R" + std::to_string(expectations.size());
        f.Reserve(name, bytes);
        // Storing W leaves it intact, while copying a variable overwrites it. After a routine, W
        // must therefore be kept before PP0.
        if (from == "W") code += "\tmovwf " + name + "\n";
        else
            for (int b = 0; b < bytes; ++b) code += "\tmovf " + from + kMaxminSuffixes[b] + ",w\n\tmovwf " + name + kMaxminSuffixes[b] + "\n";
        kxsim::ValueExpectation e;
        // With the width given, the harness reads exactly this many bytes and reports a missing
        // symbol.
        e.variable = {name, bytes};
        // The value stays positive when widened, so 0x80000000 is compared as an unsigned
        // four-byte number.
        e.value = static_cast<int64_t>(value);
        e.written = std::to_string(value) + " (" + what + ")";
        expectations.push_back(e);
    }

    void RunAndCheck() {
        // The flags and settings must be final by now, since the library is written here.
        f.Write();
        EXPECT_EQ(f.c.msg.ErrorCount, 0u) << (f.c.msg.ErrorMemo.empty() ? "" : f.c.msg.ErrorMemo.front());
        kxsim::SimOptions options;
        options.device = f.c.device.DeviceName;
        // The program ends in a loop at this label; not reaching it within the cycle limit counts
        // as a failure.
        options.end = "Finish";
        options.cycleLimit = 2'000'000;
        options.expect = expectations;
        // A watchdog time-out would reset the chip, and gpsim ends the run there. The 14-bit part
        // gets its fuses in the constructor instead.
        const std::string head = Core16() ? "\tCONFIG WDT = OFF\n" : "";
        const auto outcome = kxsim::RunSimAssembler(f.Program(head + code + "Finish\tgoto Finish\n"), options);
        EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis() << "\n" << f.Text();
    }

    Library14Fixture f;

private:
    std::string code;
    std::vector<kxsim::ValueExpectation> expectations;
};

class SignMaxMinRoutines : public testing::TestWithParam<std::string> {};

// One part for each core: the 16F877A has 14-bit instructions, the 18F452 is a PIC18.
INSTANTIATE_TEST_SUITE_P(Devices, SignMaxMinRoutines, testing::Values("16F877A", "18F452"));

TEST_P(SignMaxMinRoutines, AbsoluteValues) {
    RoutineRun run(GetParam(), {&LR::NeedAbs, &LR::NeedAbs32});
    for (const uint32_t b : {254u, 128u, 5u, 0u, 255u}) {
        // 254 stands for -2 and gives 2; 128 stands for -128, which has no positive signed byte,
        // and stays 128.
        const uint32_t magnitude = b & 0x80u ? (256u - b) & 0xFFu : b;
        run.LoadW(b);
        run.Call("ab@s");
        run.Expect("W", 1, magnitude, "ABS of the byte " + std::to_string(b) + ", W");
        run.Expect("PP0", 2, magnitude, "ABS of the byte " + std::to_string(b) + ", with a high byte of 0");
    }
    for (const uint32_t w : {65534u, 0x8000u, 1234u, 0u, 0xFF00u}) {
        // 0xFF00 gives 0x0100, which needs the carry out of the low byte; 0x8000 maps to itself.
        const uint32_t magnitude = w & 0x8000u ? (0x10000u - w) & 0xFFFFu : w;
        run.Load("PP0H", w >> 8, 1);
        run.LoadW(w);
        run.Call("abs@w");
        run.Expect("PP0", 2, magnitude, "ABS of the word " + std::to_string(w));
    }
    for (const uint32_t d : {0xFFFFFFFEu, 0x80000000u, 5u, 0xFFFF0000u, 0u}) {
        // Unsigned subtraction wraps at 32 bits: 0xFFFF0000 gives 0x00010000.
        const uint32_t magnitude = d & 0x80000000u ? 0u - d : d;
        run.Load("PP0H", d >> 8, 3);
        run.LoadW(d);
        run.Call("abs@w32");
        run.Expect("W", 1, magnitude & 255, "ABS of the dword " + std::to_string(d) + ", W");
        run.Expect("PP0", 4, magnitude, "ABS of the dword " + std::to_string(d));
    }
    run.RunAndCheck();
}

// The variables that keep the results lie in bank 0, whose room the checks of one run must not outgrow.
TEST_P(SignMaxMinRoutines, Negations) {
    RoutineRun run(GetParam(), {&LR::NeedNegate, &LR::NeedNegate32});
    // The carry of each byte's increment reaches the next: 0, 0x100 and 0x10000 keep their zeros.
    for (const uint32_t d : {0u, 1u, 0x100u, 0x10000u, 0x80000000u, 0x01000000u}) {
        run.Load("PP0", d, 4);
        run.Call("n@gt32");
        run.Expect("PP0", 4, 0u - d, "negated dword " + std::to_string(d));
    }
    for (const uint32_t w : {0u, 1u, 0x100u, 0x8000u}) {
        run.Load("PP0", w, 2);
        run.Call("n@gt");
        run.Expect("PP0", 2, (0x10000u - w) & 0xFFFFu, "negated word " + std::to_string(w));
    }
    // The carry out of the high byte is lost, so the word wraps to 0.
    run.Load("PP0", 0xFFFF, 2);
    run.Call("i@pp0");
    run.Expect("PP0", 2, 0, "65535 + 1");
    run.RunAndCheck();
}

TEST_P(SignMaxMinRoutines, MaxAndMinOfBytesAndWords) {
    RoutineRun run(GetParam(), {&LR::NeedMaxB, &LR::NeedMaxW, &LR::NeedMax, &LR::NeedMinB, &LR::NeedMinW, &LR::NeedMin});
    // 0x0100 and 0x00FF have low bytes in the opposite order to the words, 0x1234 and 0x1235
    // differ only in the low byte, and 0xFFFF against 0 shows that the comparison is unsigned.
    const std::pair<uint32_t, uint32_t> pairs[] = {{5, 7}, {7, 5}, {5, 5}, {0x0100, 0x00FF}, {0x1234, 0x1235}, {0xFFFF, 0}};
    for (const auto& [a, b] : pairs) {
        const std::string what = std::to_string(a) + ", " + std::to_string(b);
        for (const bool max : {true, false}) {
            run.Load("PP0", a, 2);
            // The first operand lies in PP0 and PP0H; the second is split between PP1H and W.
            run.Load("PP1H", b >> 8, 1);
            run.LoadW(b);
            run.Call(max ? "ma@x" : "mi@n");
            const uint32_t expected = max ? std::max(a, b) : std::min(a, b);
            run.Expect("W", 1, expected & 255, std::string(max ? "MAX " : "MIN ") + what + ", W");
            run.Expect("PP0", 2, expected, std::string(max ? "MAX " : "MIN ") + what);
        }
        // The byte routines take one operand in PP0 and the other in W, so only pairs that fit in
        // bytes go on.
        if (a > 255 || b > 255) continue;
        run.Load("PP0", a, 1);
        run.LoadW(b);
        run.Call("max@b");
        run.Expect("PP0", 2, std::max(a, b), "byte MAX " + what);
        run.Load("PP0", a, 1);
        run.LoadW(b);
        run.Call("min@b");
        run.Expect("PP0", 2, std::min(a, b), "byte MIN " + what);
    }
    // The low byte 128 is below 144 although the word 384 is above it, so comparing low bytes
    // alone would choose wrongly.
    run.Load("PP0", 0x0180, 2);
    run.LoadW(0x90);
    run.Call("max@w");
    run.Expect("PP0", 2, 0x0180, "word MAX 384, 144");
    run.Load("PP0", 0x0180, 2);
    run.LoadW(0x90);
    run.Call("min@w");
    run.Expect("PP0", 2, 0x90, "word MIN 384, 144");
    run.RunAndCheck();
}

TEST_P(SignMaxMinRoutines, SquareRootsOfBytesAndWords) {
    RoutineRun run(GetParam(), {&LR::NeedSqR, &LR::NeedSqrl});
    for (const uint32_t v : {0u, 1u, 4u, 200u, 255u, 65535u, 65024u, 65025u, 10000u, 9999u}) {
        // The cast drops the fraction: 65024 gives 254, while 65025, the square of 255, gives 255.
        const auto root = static_cast<uint32_t>(std::sqrt(static_cast<double>(v)));
        if (v < 256) {
            run.LoadW(v);
            run.Call("sq@r");
            run.Expect("W", 1, root, "SQR of the byte " + std::to_string(v));
        }
        run.Load("PP0H", v >> 8, 1);
        run.LoadW(v);
        run.Call("sqr@w");
        run.Expect("W", 1, root, "SQR of " + std::to_string(v));
        // sqr@p takes the whole word from PP0, where sqr@w takes its low byte in W.
        run.Load("PP0", v, 2);
        run.Call("sqr@p");
        run.Expect("W", 1, root, "SQR through sqr@p of " + std::to_string(v));
    }
    run.RunAndCheck();
}

TEST_P(SignMaxMinRoutines, DcdAndNcd) {
    RoutineRun run(GetParam(), {&LR::NeedDcd, &LR::NeedNcd, &LR::NeedNcdW});
    for (const uint32_t n : {0u, 1u, 7u, 8u, 9u, 15u}) {
        run.LoadW(n);
        run.Call("dc@d");
        run.Expect("PP0", 2, 1u << n, "DCD " + std::to_string(n));
    }
    for (const uint32_t v : {0u, 1u, 0x8000u, 0xFFFFu, 0x0100u, 0x00FFu}) {
        uint32_t position = 0;
        // Counts the shifts until nothing is left, which is the highest set bit numbered from 1:
        // 0x0100 gives 9, 0x00FF gives 8, and 0 gives 0.
        for (uint32_t x = v; x != 0; x >>= 1) ++position;
        run.Load("PP0H", v >> 8, 1);
        run.LoadW(v);
        run.Call("ncd@w");
        run.Expect("W", 1, position, "NCD " + std::to_string(v));
    }
    run.RunAndCheck();
}

// 127 × sin(angle × 360 / 256 degrees), rounded, as a signed byte; cos is a quarter turn on.
uint32_t SineByte(uint32_t angle) {
    // acos(0) is a quarter turn in radians, so this is a full turn.
    const double turn = 4 * std::acos(0.0);
    // The mask leaves the two's complement byte: angle 192 gives -127, kept as 129.
    return static_cast<uint32_t>(std::lround(127.0 * std::sin(turn * angle / 256.0))) & 0xFFu;
}

// The quarter turns 0, 64, 128 and 192 with their neighbours, where the sine changes direction or
// sign.
const uint32_t kAngles[] = {0, 1, 31, 32, 63, 64, 65, 100, 127, 128, 129, 160, 191, 192, 200, 255};

TEST(Sine18Routines, SineAndCosineOfEveryQuarter) {
    RoutineRun run("18F452", {&LR::NeedSin, &LR::NeedCos});
    for (const uint32_t angle : kAngles) {
        run.LoadW(angle);
        run.Call("sin");
        run.Expect("W", 1, SineByte(angle), "SIN " + std::to_string(angle));
        run.LoadW(angle);
        run.Call("cos");
        // The sum may pass 255, but the sine repeats after 256 steps: 255 + 64 = 319 gives the
        // same as 63.
        run.Expect("W", 1, SineByte(angle + 64), "COS " + std::to_string(angle));
    }
    run.RunAndCheck();
}

// A bootloader's reservation puts the library, and the table with it, above the first 256 bytes.
TEST(Sine18Routines, TheTableIsReadWhereverItLies) {
    RoutineRun run("18F452", {&LR::NeedSin});
    // The constructor switched this off; changing it here still counts, because the library is
    // written in RunAndCheck.
    run.f.c.set.BootloaderEnabled = true;
    run.f.c.set.BootloaderLowMemory = true;
    for (const uint32_t angle : {16u, 64u, 192u, 250u}) {
        run.LoadW(angle);
        run.Call("sin");
        run.Expect("W", 1, SineByte(angle), "SIN " + std::to_string(angle));
    }
    run.RunAndCheck();
}

} // namespace
