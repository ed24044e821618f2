// A floating-point constant where a statement reads an integer (a count, an index, an address, a
// bit number, an operand of an integer operator, a table item) is read by one rule: its fraction is
// dropped with the warning that names the value kept, and a whole part beyond 32 bits is an error,
// as the same number written as an integer is. Never a value clamped or cut without a word.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

// Each statement holds "#" where the constant goes.
const char* const kStatements[] = {
    "DELAYMS #",
    "DELAYUS #",
    "PAUSE #",
    "PAUSEUS #",
    "NAP #",
    "X = T[#]",
    "T[#] = 1",
    "W = T[#] + 1",
    "PULSOUT PORTB.0, #",
    "FREQOUT PORTB.0, #, 1000",
    "SOUND PORTB.0, [#, 10]",
    "SEROUT PORTB.0, #, [1]",
    "EWRITE #, [1]",
    "X = EREAD #",
    "X = PEEK #",
    "POKE #, 1",
    "X = DIG W, #",
    "SETBIT X, #",
    "CLEARBIT X, #",
    "X = GETBIT X, #",
    "X = X & #",
    "X = X << #",
    "W = W >> #",
    "X = X MAX #",
    "X = ABS #",
    "W = DIV32 #",
    "PRINT AT #, 1, \"A\"",
    "CDATA WORD #",
    "W = # + 1",
};

const std::string kHead = "DEVICE 16F877A\nXTAL = 4\nDIM X AS BYTE\nDIM W AS WORD\nDIM D AS DWORD\nDIM T[8] AS BYTE\n";
constexpr int kStatementLine = 7;

std::string Program(const char* statement, const std::string& constant) {
    std::string text = statement;
    text.replace(text.find('#'), 1, constant);
    return kHead + text + "\nEND\n";
}

TEST(FloatConstantAsInteger, AWholePartBeyond32BitsIsAnError) {
    for (const char* statement : kStatements) {
        TempDir dir;
        const auto out = CompileText(dir, Program(statement, "4294967296.5"));
        const std::string messages = out.ResultText();
        EXPECT_FALSE(out.succeeded) << statement;
        EXPECT_NE(messages.find("Error at Line [" + std::to_string(kStatementLine) + "]"), std::string::npos) << statement << "\n" << messages;
        EXPECT_NE(messages.find(" does not fit in 32 bits"), std::string::npos) << statement << "\n" << messages;
    }
}

TEST(FloatConstantAsInteger, AFractionIsDroppedWithAWarning) {
    for (const char* statement : kStatements) {
        TempDir dir;
        const auto out = CompileText(dir, Program(statement, "2.75"));
        const std::string messages = out.ResultText();
        EXPECT_TRUE(out.succeeded) << statement << "\n" << messages;
        const std::string kept = std::string(statement) == "W = # + 1" ? "3" : "2";
        EXPECT_NE(messages.find("Warning! Line [" + std::to_string(kStatementLine) + "]"), std::string::npos) << statement << "\n" << messages;
        EXPECT_NE(messages.find("Value will be truncated to " + kept), std::string::npos) << statement << "\n" << messages;
    }
}

// A folded value that is a whole number goes into an integer as that number, without a warning.
TEST(FloatConstantAsInteger, AWholeFoldedValueNeedsNoWarning) {
    TempDir dir;
    const auto out = CompileText(dir, kHead + "D = 2.5 * 2\nW = 1.5E3 + 0.5\nEND\n");
    const std::string messages = out.ResultText();
    EXPECT_TRUE(out.succeeded) << messages;
    EXPECT_EQ(messages.find("Warning"), std::string::npos) << messages;
}

} // namespace
