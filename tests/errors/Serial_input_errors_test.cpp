// RSIN, HRSIN, HSERIN, SERIN, STR$ and VAL that must fail, with the message each must give.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

// Builds one small program per table row, compiles it with CompileText and looks at what comes
// back. A row supplies the device and the statement at fault; kDeclarations, placed between them,
// supplies the variables and the label the statement may use. The first test wants a failed
// compilation whose messages contain the row's text. The second takes values that sit on the edge
// of the same rules and wants them to compile, so that the two together hold several limits from
// both sides.
struct ErrorCase {
    const char* device;
    const char* source;
    const char* message; // a text the result's messages must contain
};

// The sizes are part of the cases: A holds 4 elements, so STR A\5 is one too many, and T holds 11,
// two fewer than ISDEC D asks for. L1 gives the time-out operands a label that exists, while NOPE
// must stay undeclared for its rows to fail. The text ends in a newline because the row's
// statement is appended directly to it.
const char* const kDeclarations = "DIM B AS BYTE\nDIM W AS WORD\nDIM D AS DWORD\nDIM F AS FLOAT\nDIM A[4] AS BYTE\nDIM T[11] AS BYTE\nGOTO L1\nL1:\n";

// The STR$ sizes follow from the width of the value: a DWORD reaches 4294967295, ten digits, and
// one more element makes the 11 demanded; HEX W needs 4 + 1 = 5 and BIN8 B 8 + 1 = 9. An
// expression is sized like a DWORD, so DEC B + 1 demands 11 though DEC B alone fits in A. The
// device matters too: HSERIN2 on the 16F84 reports that there is no USART at all, whereas a device
// with one reports the missing second.
const ErrorCase kCases[] = {
    {"16F84", "HSERIN [B]\n", "PICmicro device does not contain a USART"},
    {"16F84", "HRSIN B\n", "PICmicro device does not contain a USART"},
    {"16F84", "B = HRSIN\n", "PICmicro device does not contain a USART"},
    {"16F877A", "HRSIN2 B\n", "Device does not contain a 2nd USART"},
    {"16F84", "HSERIN2 [B]\n", "PICmicro device does not contain a USART"},
    {"18F452", "HSERIN2 [B]\n", "Device does not contain a 2nd USART"},
    {"16F877A", "RSIN {}, B\n", "TIMEOUT LABEL Missing"},
    {"16F877A", "RSIN {L1, B\n", "Wavy closing bracket '}' missing"},
    {"16F877A", "RSIN {NOPE}, B\n", "Label 'NOPE' not found"},
    {"16F877A", "RSIN {L1} B\n", "Comma missing, or command terminated incorrectly"},
    {"16F877A", "HSERIN [B\n", "Square closing bracket ']' missing"},
    {"16F877A", "HSERIN 100, L1, B\n", "Square opening bracket '[' missing"},
    {"16F877A", "HSERIN 100, NOPE, [B]\n", "Label 'NOPE' not found"},
    {"16F877A", "HSERIN [B] B\n", "Unrecognised character ' B '"},
    {"16F877A", "HRSIN {100, L1, B}, A\n", "Must be a label for PARITY error to jump to"},
    {"16F877A", "HRSIN {L1, B\n", "Wavy closing bracket '}' missing"},
    {"16F877A", "HRSIN DEC11 B\n", "Invalid DEC modifier"},
    {"16F877A", "HRSIN HEX9 B\n", "Invalid HEX modifier"},
    {"18F452", "RSIN BIN17 B\n", "Invalid BIN modifier"},
    {"16F877A", "HRSIN DEC\n", "Variable or Value is Missing"},
    {"16F877A", "HRSIN STR A\\0\n", "STR length must be from 1 to the length of the ARRAY"},
    {"16F877A", "HRSIN STR A\\5\n", "STR length must be from 1 to the length of the ARRAY"},
    {"16F877A", "HRSIN STR A\\B\n", "Must be a constant value for STR length"},
    {"16F877A", "HRSIN STR A\\2\\B\n", "Must be a constant value for the STR ending byte"},
    {"16F877A", "HRSIN STR B\n", "Must be a BYTE ARRAY variable for STR"},
    {"16F877A", "HRSIN STR\n", "Array name is Missing"},
    {"16F877A", "HRSIN WAIT(A)\n", "Arrays not supported with the WAIT modifier"},
    {"16F877A", "HRSIN WAIT \"A\"\n", "Leading parenthasis '(' missing"},
    {"16F877A", "HRSIN WAIT(\"AB)\n", "'WAIT' Character String End Quote Missing"},
    {"16F877A", "HRSIN WAIT(13\n", "Closing parenthasis ')' missing"},
    {"18F452", "SERIN PORTB.1, 84, [WAIT(F)]\n", "FLOAT variables not supported with the WAIT modifier"},
    {"16F877A", "HRSIN SKIP\n", "Variable or Value is Missing"},
    {"16F877A", "B = RSIN, DEC\n", "Cannot use a MODIFIER with inline version of RSIN"},
    {"16F877A", "B = HRSIN, HEX\n", "Cannot use a MODIFIER with inline version of HRSIN"},
    {"16F877A", "B = RSIN, {}\n", "TIMEOUT LABEL Missing"},
    {"16F877A", "SERIN PORTB.1 + 1, 84, [B]\n", "Expressions not supported as a PIN declaration"},
    {"16F877A", "SERIN A[0], 84, [B]\n", "Arrays not allowed as a PIN declaration"},
    {"16F877A", "SERIN 1\\A[1], 84, [B]\n", "Arrays not allowed as a PIN declaration"},
    {"16F877A", "SERIN 1, 84 [B]\n", "Comma missing, or command terminated incorrectly"},
    {"16F877A", "SERIN 1, 84, 100, NOPE, [B]\n", "Label 'NOPE' not found"},
    {"12F508", "SERIN 1, 84, [B]\n", "SERIN not supported with 12-bit core devices"},
    {"12F509", "RSIN STR A\n", "STR modifier not supported with 12-bit core devices"},
    {"12F509", "RSIN {L1}, WAIT(A)\n", "Arrays not supported with the WAIT modifier"},
    {"12F509", "B = VAL(A, DEC)\n", "VAL not supported with 12-bit core devices"},
    {"16F877A", "STR A = STR$(DEC D)\n", "BYTE array too small for possible conversion. At least 11 elements required"},
    {"16F877A", "STR A = STR$(DEC B + 1)\n", "BYTE array too small for possible conversion. At least 11 elements required"},
    {"16F877A", "STR A = STR$(DEC F)\n", "BYTE array too small for possible conversion. At least 11 elements required"},
    {"16F877A", "STR A = STR$(DEC W)\n", "BYTE array too small for possible conversion. At least 6 elements required"},
    {"16F877A", "STR A = STR$(HEX W)\n", "BYTE array too small for possible conversion. At least 5 elements required"},
    {"16F877A", "STR A = STR$(SDEC 1000)\n", "BYTE array too small for possible conversion. At least 6 elements required"},
    {"16F877A", "STR T = STR$(ISDEC D)\n", "BYTE array too small for possible conversion. At least 13 elements required"},
    {"18F452", "STR A = STR$(BIN8 B)\n", "BYTE array too small for possible conversion. At least 9 elements required"},
    {"16F877A", "STR T = STR$(OCT B)\n", "Unknown Conversion type in STR$"},
    {"16F877A", "STR T = STR$ DEC B\n", "Leading parenthasis '(' missing"},
    {"16F877A", "STR T = STR$(DEC B\n", "Closing parenthasis ')' missing"},
    {"16F877A", "B = VAL(B, DEC)\n", "Must be a BYTE array for VAL command"},
    {"16F877A", "B = VAL(A, OCT)\n", "Unknown Conversion type in VAL"},
    {"16F877A", "B = VAL(A, )\n", "DEC, HEX, or BIN text expected in VAL"},
    {"16F877A", "B = VAL A, DEC\n", "Leading parenthasis '(' missing"},
    {"16F877A", "B = VAL(A, DEC\n", "Closing parenthasis ')' missing"},
    {"16F877A", "DECLARE RSIN_TIMEOUT 65536\n", "RSIN_TIMEOUT must be from 0 to 65535 milliseconds"},
};

TEST(SerialInputErrors, EachMistakeIsReportedWithItsMessage) {
    for (const ErrorCase& k : kCases) {
        TempDir dir;
        const std::string source = std::string("DEVICE ") + k.device + "\n" + kDeclarations + k.source;
        const auto out = CompileText(dir, source);
        EXPECT_FALSE(out.succeeded) << source;
        // ASSERT rather than EXPECT, because the next check reads result[0], which an empty result
        // does not have. It leaves the test at once, so the rows after it are not tried.
        ASSERT_FALSE(out.result.empty()) << source;
        EXPECT_EQ(out.result[0], "ERROR") << source;
        // A substring search over the whole text: a row may give just part of a message, and
        // further messages beside it do no harm. The line number reported is not compared.
        EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << source << "\n" << out.ResultText();
    }
}

// The largest time-out is still taken; a STR length equal to the array's is allowed, and so is an
// array exactly as long as the longest text of its conversion, which for a single BYTE or WORD
// variable or a constant is the longest text of its width, and STR$ into an array in bank 2.
TEST(SerialInputErrors, LimitsThemselvesAreAccepted) {
    // DEC B needs three digits and one element more, exactly the 4 of A; IHEX 255 fills A as well,
    // with a prefix, two digits and that extra element. STR A\4 and 65535 are each one below a
    // value refused in kCases.
    const char* const kAccepted[] = {
        "DECLARE RSIN_TIMEOUT 65535\nRSIN {L1}, B\n",
        "HRSIN STR A\\4\n",
        "STR T = STR$(DEC B)\n",
        "STR A = STR$(DEC3 B)\n",
        "STR A = STR$(DEC B)\n",
        "STR T = STR$(ISDEC W)\n",
        "STR A = STR$(HEX 255)\n",
        "STR A = STR$(IHEX 255)\n",
        "STR T = STR$(SHEX W)\n",
        "DIM P1[80] AS BYTE\nDIM P2[80] AS BYTE\nDIM U[12] AS BYTE\nSTR U = STR$(DEC B)\n",
    };
    for (const char* text : kAccepted) {
        TempDir dir;
        const std::string source = std::string("DEVICE 16F877A\n") + kDeclarations + text;
        const auto out = CompileText(dir, source);
        EXPECT_TRUE(out.succeeded) << source << "\n" << out.ResultText();
    }
}

} // namespace
