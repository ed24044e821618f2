// BUSOUT, BUSIN, HBUSOUT, HBUSIN, OREAD, OWRITE, SHIN and SHOUT: programs that must fail, with the
// message each must give, and the bus conditions that must assemble when used alone.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

// Compiles short BASIC programs one at a time and judges each by the lines of its result. A
// refused program has ERROR as its first line, with the reason in the lines after it; an accepted
// one has the device name and a comma there. The table of mistakes is run by a single loop that
// puts a common set of declarations before each source, while the programs that must assemble are
// built inside their own tests. The tests share nothing but constant text, so they can run in any
// order.
struct ErrorCase {
    // Serves twice: it completes the DEVICE line of the program and labels the case in the failure
    // text.
    const char* device;
    const char* source;
    const char* message; // a text the result's messages must contain
};

// The names the sources rely on. The size of A sets the limit for the STR length rows: with 4
// elements, 5 and 0 both fall just outside the range. B is a plain BYTE so that STR B is refused,
// and M1 is a macro so that its use as a pin or value is refused. NOWHERE must stay undeclared
// here, or the LABEL rows would no longer fail. The closing newline keeps the source on a line of
// its own.
const char* const kHead = "DIM B AS BYTE\nDIM V AS WORD\nDIM F AS FLOAT\nDIM A[4] AS BYTE\nM1 MACRO\nENDM\nL1:\n";

// A doubled backslash is one character in the program, so "STR A\\5" is compiled as STR A\5. The
// device of a row decides which check answers: STR with an array is refused outright on the
// 12F509, while on the 16F877A the same modifier gets as far as the check of its length. Similar
// mistakes are repeated for several commands because the wording differs between them, as with B +
// 1 in BUSIN and in HBUSIN.
const ErrorCase kCases[] = {
    // I2C
    {"16F628A", "HBUSOUT $A0, [1]\n", "PICmicro device does not contain an MSSP module"},
    {"16F628A", "HBUSIN $A1, [B]\n", "PICmicro device does not contain an MSSP module"},
    {"16F628A", "B = HBUSIN\n", "PICmicro device does not contain an MSSP module"},
    {"16F628A", "HBSTART\n", "PICmicro device does not contain an MSSP module"},
    {"16F628A", "HBUSACK\n", "PICmicro device does not contain an MSSP module"},
    {"16F877A", "BUSOUT , [1]\n", "Wavy opening bracket '{' missing"},
    {"16F877A", "BUSOUT $A0, 1 [2]\n", "Comma missing"},
    {"16F877A", "BUSOUT $A0, 1, 2]\n", "Square opening bracket '[' missing"},
    {"16F877A", "BUSOUT $A0, 1, [2\n", "Square closing bracket ']' missing"},
    {"16F877A", "BUSOUT $A0, 1, [2,]\n", "Extra Comma found"},
    {"16F877A", "BUSOUT $A0, [STR B]\n", "Must be a BYTE ARRAY variable for STR"},
    {"16F877A", "BUSOUT $A0, [STR A\\V]\n", "Must be a constant value for STR length"},
    {"16F877A", "BUSOUT $A0, [STR A\\5]\n", "STR length must be from 1 to the length of the ARRAY"},
    {"16F877A", "BUSOUT $A0, [STR A\\0]\n", "STR length must be from 1 to the length of the ARRAY"},
    {"16F877A", "BUSOUT $A0, [\"AB]\n", "Character String End Quote Missing"},
    {"12F509", "BUSOUT STR A\\2\n", "STR modifier not supported with 12-bit core devices"},
    {"12F509", "BUSOUT $A0, [STR A\\2]\n", "STR modifier not supported with 12-bit core devices"},
    {"12F509", "BUSOUT $A0, [HEX B]\n", "HEX modifier not supported with 12-bit core devices"},
    {"12F509", "BUSOUT $A0, [SDEC B]\n", "SDEC modifier not supported with 12-bit core devices"},
    {"12F509", "BUSOUT $A0, [IDEC B]\n", "IDEC modifier not supported with 12-bit core devices"},
    {"12F509", "BUSOUT $A0, [REP \"A\"\\3]\n", "REP modifier not supported with 12-bit core devices"},
    {"12F509", "BUSOUT $A0, [DEC2 B]\n", "Only DEC or DEC3 modifier supported with 12-bit devices"},
    {"16F877A", "BUSIN $A1, [HEX B]\n", "HEX modifier not compatible with BUSIN"},
    {"16F877A", "BUSIN $A1, [DEC B]\n", "DEC modifier not compatible with BUSIN"},
    {"16F877A", "BUSIN $A1, [B + 1]\n", "Expressions cannot be used in this position"},
    {"16F877A", "HBUSIN $A1, [B + 1]\n", "Expressions not supported at this position"},
    {"16F877A", "BUSIN $A1, [65535]\n", "65535 is an unsupported variable type/value at this position"},
    {"16F877A", "HBUSIN $A1, [70000]\n", "70000 is an unsupported variable type/value at this position"},
    {"16F877A", "BUSIN $A1, [1.5]\n", "Floating Point contant is an unsupported variable type/value"},
    {"16F877A", "BUSIN $A1, [,]\n", "Value Expected"},
    {"16F877A", "B = BUSIN , 5\n", "Wavy opening bracket '{' missing"},
    // one-wire
    {"16F877A", "OREAD PORTB.0, B, [B]\n", "Must be a constant declaration for OREAD mode"},
    {"16F877A", "OWRITE PORTB.0, V, [B]\n", "Must be a constant declaration for OWRITE mode"},
    {"16F877A", "OREAD PORTB.0, 1 + B, [B]\n", "Expressions not supported for OREAD mode"},
    {"16F877A", "OWRITE PORTB.0, 1 + B, [B]\n", "Expressions not supported for OWRITE mode"},
    {"16F877A", "OREAD PORTB.0, 1, NOWHERE, [B]\n", "Invalid LABEL name"},
    {"16F877A", "OWRITE PORTB.0, 1, NOWHERE, [B]\n", "Presence LABEL not found"},
    {"16F877A", "B = OREAD PORTB.0, 1, NOWHERE\n", "Presence LABEL not found"},
    {"16F877A", "OREAD M1, 1, [B]\n", "Cannot use macro call M1 at this position"},
    {"16F877A", "OREAD A[1], 1, [B]\n", "Arrays not allowed as a PIN declaration"},
    {"16F877A", "OREAD PORTB.0 + 1, 1, [B]\n", "Expressions not supported as a PIN declaration"},
    {"16F877A", "OREAD PORTB.0, 1, [1.5]\n", "Floating Point contant is an unsupported variable type/value"},
    {"16F877A", "OWRITE PORTB.0, 1, [HEX2 B]\n", "HEX modifier not supported with OWRITE"},
    {"16F877A", "OWRITE PORTB.0, 1, [ISDEC B]\n", "ISDEC modifier not supported with OWRITE"},
    {"16F877A", "OWRITE PORTB.0, 1, [@B]\n", "ASCII modifier not supported with OWRITE"},
    {"16F877A", "OWRITE PORTB.0, 1, [M1]\n", "Cannot use macro call M1 at this position"},
    {"12F509", "OREAD GPIO.0, 1, [STR A\\2]\n", "STR modifier not supported with 12-bit core devices"},
    {"16F877A", "OREAD PORTB.0, 1, [STR B]\n", "Must be a BYTE ARRAY variable for STR"},
    {"16F877A", "OREAD PORTB.0, 1 [B]\n", "Comma missing"},
    // SHIN and SHOUT
    {"16F877A", "SHIN PORTB.0, PORTB.1, B, [B]\n", "Must be a CONSTANT declaration for the MODE"},
    {"16F877A", "SHOUT PORTB.0, PORTB.1, MSBPRE, [B]\n", "Must be a CONSTANT declaration for the MODE"},
    {"16F877A", "SHIN PORTB.0, PORTB.1, MSBPRE, [B\\V]\n", "Must be a CONSTANT declaration for the amount of shifts"},
    {"16F877A", "SHOUT PORTB.0, PORTB.1, MSBFIRST, [B\\]\n", "Variable or Value is Missing"},
    {"16F877A", "B = SHIN PORTB.0, PORTB.1, MSBPRE, V\n", "Must be a CONSTANT declaration for the amount of shifts"},
    {"16F877A", "SHOUT PORTB.0, PORTB.1, MSBFIRST, []\n", "Value Expected"},
    {"12F509", "SHIN GPIO.0, GPIO.1, MSBPRE, [STR A\\2]\n", "STR modifier not supported with 12-bit core devices"},
    {"12F509", "SHOUT GPIO.0, GPIO.1, MSBFIRST, [STR A\\2]\n", "STR modifier not supported with 12-bit core devices"},
    {"16F877A", "SHIN PORTB.0 PORTB.1, MSBPRE, [B]\n", "Comma missing"},
};

TEST(BusCommandErrors, EachMistakeIsReportedWithItsMessage) {
    for (const ErrorCase& k : kCases) {
        // Made anew on each pass, so that no two cases share a directory object.
        TempDir dir;
        // Wrapping the device in std::string makes the whole chain string concatenation; two plain
        // char pointers cannot be added.
        const auto out = CompileText(dir, "DEVICE " + std::string(k.device) + "\n" + kHead + k.source);
        // Guards the reading of result[0] below. A failed ASSERT ends the whole test, leaving the
        // later rows untried, whereas a failed EXPECT lets the loop go on.
        ASSERT_FALSE(out.result.empty()) << k.device << ": " << k.source;
        EXPECT_EQ(out.result[0], "ERROR") << k.device << ": " << k.source << "\n" << out.ResultText();
        // Searches the whole result text for a part of the message, so the line number and any
        // further messages do not matter.
        EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << k.device << ": " << k.source << "\n" << out.ResultText();
    }
}

// More than 16 shifts is a warning only: the code is still made with that count.
TEST(BusCommandErrors, MoreThanSixteenShiftsIsWarnedAbout) {
    TempDir dir;
    // D is a DWORD, so its 32 bits can hold the 24 shifts asked for and only the limit of 16 is in
    // question.
    const auto out = CompileText(dir, "DEVICE 16F877A\nDIM D AS DWORD\nSHIN PORTB.0, PORTB.1, MSBPRE, [D\\24]\n");
    ASSERT_FALSE(out.result.empty());
    // rfind with position 0 can match only at the start, which makes this a prefix test. It shows
    // that the warning has not turned the result into an ERROR.
    EXPECT_EQ(out.result[0].rfind("16F877A,", 0), 0u) << out.ResultText();
    EXPECT_NE(out.ResultText().find("Maximum amount of shifts is 16, you may need to split the variable"), std::string::npos) << out.ResultText();
    // The count must reach the assembler text as 24, not cut down to 16.
    EXPECT_TRUE(out.AsmContains("Movlw 24")) << out.ResultText();
}

// HBUSIN's control and address may stand in parentheses: the closing one ends the list, alone or
// inside an expression, where the command may come first or last.
TEST(BusCommandErrors, HbusinInParenthesesEndsAtItsClosingParenthesis) {
    // In the third source the multiplication stands after the closing parenthesis and so must not
    // be read as part of the address 5. The last source puts the same form inside an IF condition.
    const char* const sources[] = {"B = HBUSIN($A1, 5)\n", "B = 1 + HBUSIN($A1, 5)\n", "B = HBUSIN($A1, 5) * 2\n",
                                   "IF HBUSIN($A1, 5) + 1 = 3 THEN B = 0\n"};
    for (const char* source : sources) {
        TempDir dir;
        // kHead supplies B, which every one of these sources assigns.
        const auto out = CompileText(dir, "DEVICE 16F877A\n" + std::string(kHead) + source);
        ASSERT_FALSE(out.result.empty()) << source;
        EXPECT_EQ(out.result[0].rfind("16F877A,", 0), 0u) << source << "\n" << out.ResultText();
        // A plain Call where the program lies in page 0, F@Call beyond it.
        EXPECT_TRUE(out.AsmContains("Call hbusin2")) << source << "\n" << out.ResultText();
    }
}

// BUSACK and HBUSACK call routines of the receive blocks, and the start and stop conditions routines
// of the send blocks: each used alone must bring in its block, so the program assembles.
TEST(BusCommandErrors, BusConditionsAloneAssemble) {
    // No message field is needed, since every row must succeed.
    struct Case {
        const char* device;
        const char* source;
    };
    // The rows for the 12F509 use only the BUS forms, without the H commands. Each program holds a
    // single command, so no other statement can bring in the routine it calls.
    const Case cases[] = {
        {"16F877A", "BUSACK\n"}, {"16F877A", "BSTART\n"}, {"16F877A", "BRESTART\n"}, {"16F877A", "BSTOP\n"},
        {"16F877A", "HBUSACK\n"}, {"16F877A", "HBSTART\n"}, {"16F877A", "HBRESTART\n"}, {"16F877A", "HBSTOP\n"},
        {"18F452", "BUSACK\n"},  {"18F452", "HBUSACK\n"},  {"18F452", "HBRESTART\n"}, {"12F509", "BUSACK\n"},
        {"12F509", "BSTART\n"},  {"12F509", "BSTOP\n"},
    };
    for (const Case& k : cases) {
        TempDir dir;
        // kHead is left out because these commands name no variable.
        const auto out = CompileText(dir, "DEVICE " + std::string(k.device) + "\n" + k.source);
        ASSERT_FALSE(out.result.empty()) << k.device << ": " << k.source;
        // The expected start is built from the row's own device, for example "18F452,"; the comma
        // makes sure the whole device name was matched.
        EXPECT_EQ(out.result[0].rfind(std::string(k.device) + ",", 0), 0u) << k.device << ": " << k.source << "\n" << out.ResultText();
    }
}

} // namespace
