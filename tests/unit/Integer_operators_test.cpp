// The multiplication, division, modulus, DIG, MAX and MIN cells on two constants, the refusal of a
// division of two constants by zero, the warning of a variable's, the refusals of BIT operands, and
// the 16-bit core's choice between its hardware multiplier and the multiply routine when the program
// uses DIV32.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "LineFixture.h"
#include "TestSupport.h"
#include "expr/Binary_dispatcher.h"
#include "expr/ExprState.h"
#include "emit/Stores.h"
#include "symbols/Symbol_tables.h"

using namespace kxtest;

namespace {

void Prepare(Compiler& c) {
    PrepareCompiler(c, 4, 14);
    c.device.CodePageCount = 1;
    c.set.WarningsEnabled = true;
    AddRow(c, "RW", TypeWord, 0x30);
    AddRow(c, "RWH", 0, 0x31);
    SetLine(c, "RW = RW");
}

struct FoldCase {
    uint8_t code;
    const char* left;
    const char* right;
    uint32_t value;      // the word the destination receives
    const char* message; // the warning or error the step reports; empty: none
};
void PrintTo(const FoldCase& t, std::ostream* os) { *os << int(t.code) << " " << t.left << " " << t.right; }

class IntegerConstantSteps : public ::testing::TestWithParam<FoldCase> {};

// A step between two constants loads the value the arithmetic gives, exactly as the word loader
// writes it; a division by a constant 0 is refused as the constant evaluator refuses it.
TEST_P(IntegerConstantSteps, LoadTheValueAndReportOnlyAZeroDivisor) {
    const FoldCase& t = GetParam();
    Compiler c, reference;
    Prepare(c);
    Prepare(reference);
    BinaryStep step{{t.left}, {t.right}, {"RW"}};
    DispatchBinaryOp(c, t.code, step, "CCW");
    LoadWordConstant(reference, std::to_string(t.value), "RW");
    EXPECT_EQ(c.out.asmlist, reference.out.asmlist);
    const bool reported = std::any_of(c.msg.ErrorMemo.begin(), c.msg.ErrorMemo.end(),
                                      [&](const std::string& line) { return *t.message && line.find(t.message) != std::string::npos; });
    EXPECT_EQ(reported, *t.message != '\0');
    if (!*t.message) {
        EXPECT_TRUE(c.msg.ErrorMemo.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, IntegerConstantSteps,
    ::testing::Values(FoldCase{OpMul, "300", "300", 90000 & 0xFFFF, ""}, FoldCase{OpMulHigh, "300", "300", 1, ""},
                      FoldCase{OpMulHigh, "65536", "65536", 0, ""}, FoldCase{OpMulMid, "1000", "1000", 3906, ""},
                      FoldCase{OpDiv, "100", "7", 14, ""},
                      FoldCase{OpDiv, "7", "0", 0, "Division by Zero error"},
                      FoldCase{OpMod, "100", "7", 2, ""},
                      FoldCase{OpMod, "100", "0", 0, "Division by Zero error"},
                      FoldCase{OpMax, "70000", "5000", 70000 & 0xFFFF, ""}, FoldCase{OpMax, "3", "5", 5, ""},
                      // MIN compares the values unsigned: -6 is 4294967290.
                      FoldCase{OpMin, "-6", "300", 300, ""}, FoldCase{OpMin, "65535", "1", 1, ""}));

// A variable divided by the constant 0 is still compiled, with a warning; any other constant divisor
// gives none.
TEST(ZeroDivisor, WarnsForEveryTripleWithAConstantZeroDivisor) {
    for (const auto& [code, triple] : std::vector<std::pair<uint8_t, std::string>>{
             {OpDiv, "WCW"}, {OpDiv, "WCT"}, {OpMod, "WCW"}, {OpMod, "WCA"}, {OpDiv, "DCD"}, {OpMod, "WCD"}}) {
        for (const char* divisor : {"0", "3"}) {
            Compiler c;
            Prepare(c);
            AddRow(c, "RWHH", 0, 0x32);
            AddRow(c, "RWHHH", 0, 0x33);
            BinaryStep step{{"RW"}, {divisor}, {"RW"}};
            DispatchBinaryOp(c, code, step, triple);
            const bool warned = std::any_of(c.msg.ErrorMemo.begin(), c.msg.ErrorMemo.end(),
                                            [](const std::string& line) { return line.find("Division by the constant 0") != std::string::npos; });
            EXPECT_EQ(warned, std::string(divisor) == "0") << int(code) << " " << triple << " by " << divisor;
            EXPECT_FALSE(c.out.asmlist.empty()) << int(code) << " " << triple;
        }
    }
}

struct RefusalCase {
    uint8_t code;
    const char* triple;
    const char* message;
};
void PrintTo(const RefusalCase& t, std::ostream* os) { *os << int(t.code) << " " << t.triple; }

class IntegerBitRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(IntegerBitRefusals, ReportWithoutCode) {
    const RefusalCase& t = GetParam();
    Compiler c;
    Prepare(c);
    c.PassNumber = PassKind::ReportErrors;
    BinaryStep step{{"RW"}, {"RW"}, {"RW"}};
    DispatchBinaryOp(c, t.code, step, t.triple);
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{t.message});
    EXPECT_TRUE(c.out.asmlist.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, IntegerBitRefusals,
                         ::testing::Values(RefusalCase{OpDiv, "WTW", "This type of expression not supported in DIVIDE"},
                                           RefusalCase{OpDiv, "CTB", "This type of expression not supported in DIVIDE"},
                                           RefusalCase{OpMod, "TWB", "This type of expression not supported in MODULUS"},
                                           RefusalCase{OpMod, "WTB", "This type of expression not supported in MODULUS"},
                                           RefusalCase{OpMulHigh, "BTW", "This type of expression not supported in MULTIPLY HIGH"}));

// Through the whole compiler: the 16-bit core multiplies with Mulwf and Mullw unless the program
// enables DIV32, which divides the product the multiply routine leaves in its work bytes; then
// every product, by a constant too, goes through m@py.
TEST(HardwareMultiply, LeftToTheRoutineWhenDiv32IsEnabled) {
    const std::string body = "DIM A AS BYTE\nDIM B AS BYTE\nDIM W AS WORD\nW = A * B\nW = W * 300\nA = A * 7\n";
    for (const bool div32 : {false, true}) {
        TempDir dir;
        const auto out = CompileText(dir, "DEVICE 18F452\n" + std::string(div32 ? "#ENABLE DIV32\n" : "") + body);
        ASSERT_TRUE(out.succeeded) << out.ResultText();
        const bool hardware = out.AsmContains("Mulwf") || out.AsmContains("Mullw");
        EXPECT_EQ(hardware, !div32) << (div32 ? "with DIV32" : "without DIV32");
        EXPECT_EQ(out.AsmContains("m@py"), div32);
    }
}

} // namespace
