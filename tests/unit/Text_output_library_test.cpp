// The library text of the number and serial output routines where the sequence itself matters: the
// character dispatcher's end, the carry under the time-out protocol, the dword printer's own division. What
// the routines print is shown by running them (tests/sim/programs/hserout_*, rsout_*).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Library14Fixture.h"
#include "symbols/Operands.h"

using namespace kxtest;

namespace {

struct TextCore {
    const char* device;
};

constexpr TextCore kCores[] = {{"16F877A"}, {"18F452"}};

void DeclareOutputWork(Library14Fixture& f) {
    f.DeclareArithmeticWork();
    f.Declare({"BPF", "BPFH", "GEN4", "GEN4H", "GPR", "PP7", "PP7H", "PP7HH", "PP7HHH"});
}

// A code in BPFH that names no requested device returns instead of running into the next block.
TEST(TextOutputLibrary, TheCharacterDispatcherEndsWithAReturn) {
    for (const TextCore& core : kCores) {
        Library14Fixture f(core.device);
        DeclareOutputWork(f);
        f.c.need.NeedHrsout = true;
        f.c.need.NeedChSnd = true;
        f.Write();
        const size_t at = f.IndexOf("ch@snd");
        ASSERT_LT(at + 3, f.lines.size()) << core.device << "\n" << f.Text();
        EXPECT_EQ(f.lines[at + 3], "\treturn") << core.device << "\n" << f.Text();
    }
}

// A second USART's code (0) is the dispatcher's last test, a jump that needs no return after it.
TEST(TextOutputLibrary, TheSecondUsartIsTheDispatchersLastJump) {
    Library14Fixture f("18F8722");
    DeclareOutputWork(f);
    f.c.need.NeedHrsout2 = true;
    f.c.need.NeedChSnd = true;
    f.Write();
    EXPECT_EQ(f.LinesFrom("ch@snd", 2), (std::vector<std::string>{"ch@snd", "\tbra hrsout@2"})) << f.Text();
}

// Under the time-out protocol a digit or sign that is not printed returns with the carry set, so
// the caller does not take it for a failed send; every digit call is followed by its guard.
TEST(TextOutputLibrary, UnprintedDigitsAndSignsReturnWithTheCarrySet) {
    for (const TextCore& core : kCores) {
        Library14Fixture f(core.device);
        DeclareOutputWork(f);
        f.c.need.NeedSroT = true;
        f.c.need.NeedOutsdec = true;
        f.c.need.NeedOutsdec32 = true;
        f.Write();
        const std::string text = f.Text();
        const size_t suppressed = text.find("\tsetc\n\tbtfsc " + std::to_string(GetVariableAddress(f.c, "BPF")) + ",3\n\treturn");
        EXPECT_NE(suppressed, std::string::npos) << core.device << "\n" << text;
        EXPECT_NE(text.find("out@sign setc\n"), std::string::npos) << core.device << "\n" << text;
        EXPECT_NE(text.find("out@sign32\n\tsetc\n"), std::string::npos) << core.device << "\n" << text;
        EXPECT_NE(text.find("call d@dig\n\tskpc\n\treturn"), std::string::npos) << core.device << "\n" << text;
    }
}

TEST(TextOutputLibrary, WithoutTheTimeOutProtocolThereAreNoGuards) {
    for (const TextCore& core : kCores) {
        Library14Fixture f(core.device);
        DeclareOutputWork(f);
        f.c.need.NeedOutsdec = true;
        f.Write();
        EXPECT_EQ(f.Text().find("skpc\n\treturn"), std::string::npos) << core.device << "\n" << f.Text();
        EXPECT_EQ(f.Text().find("setc\n\tbtfsc"), std::string::npos) << core.device << "\n" << f.Text();
    }
}

// The dword printer makes its digits itself, by divisions by 100 of its own: it pulls no 32-bit
// divide into the library, which with signed dword arithmetic would take the top bit for a sign.
TEST(TextOutputLibrary, TheDwordPrinterNeedsNoDwordDivide) {
    for (const TextCore& core : kCores) {
        for (const bool signedTerms : {false, true}) {
            Library14Fixture f(core.device);
            DeclareOutputWork(f);
            f.Declare({"PPZ", "PPZH", "PPZHH", "PPZHHH"});
            f.c.set.SignedDwordTerms = signedTerms;
            f.c.need.NeedOutdec32 = true;
            f.Write();
            EXPECT_EQ(f.c.msg.ErrorCount, 0u) << core.device << "\n" << f.Text();
            EXPECT_FALSE(f.c.need.NeedLongDivide) << core.device;
            EXPECT_NE(f.Text().find("out@dec32"), std::string::npos) << core.device;
            EXPECT_EQ(f.Text().find("l@div"), std::string::npos) << core.device << "\n" << f.Text();
        }
    }
}

} // namespace
