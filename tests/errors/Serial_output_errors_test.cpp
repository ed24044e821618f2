// RSOUT, HRSOUT, HSEROUT, HRSOUT2, HSEROUT2 and SEROUT statements that must fail, with the message each
// must give.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

// Checks the serial output statements, and the software baud rate that RSOUT shares with RSIN, by
// compiling short generated programs and reading the result. Two tables drive two tests. Rows of
// the first add a faulty statement to common declarations, and every one must fail with its
// message. Rows of the second set a crystal and a baud rate in a program with its own
// declarations; an empty message there turns the expectation round, so that one loop covers both
// the refusals and the rates that must compile.
struct SerialErrorCase {
    const char* device;
    const char* source;
    const char* message; // a text the result's messages must contain
};

// M1 gives a byte back, so that a call of it in the wrong place meets the item's own checks.
const char* const kDeclarations = "DIM B AS BYTE\nDIM F AS FLOAT\nDIM A[4] AS BYTE\nM1 MACRO\nRETURN_BYTE B\nENDM\n";

// Numbered modifiers are tried just outside their range: DEC0 and DEC11 are invalid, while DEC10
// passes that check, since DEC10 1.5 is refused for its remainder digits instead. HEX9 and BIN33
// ask for one digit more than 32 bits can fill. The LOST row defines its label, so that the
// missing flow pin is the fault it meets. One statement can fail differently by device: HRSOUT2 is
// refused on the 16F877A for its core, on the 18F452 for want of a second USART.
const SerialErrorCase kSerialCases[] = {
    {"16F84", "HRSOUT \"A\"\n", "PICmicro device does not contain a USART"},
    {"16F84", "HSEROUT [\"A\"]\n", "PICmicro device does not contain a USART"},
    {"16F877A", "HRSOUT2 \"A\"\n", "HRSOUT2 only available on 16-bit core devices"},
    {"16F877A", "HSEROUT2 [\"A\"]\n", "HSEROUT2 only available on 16-bit core devices"},
    {"18F452", "HRSOUT2 \"A\"\n", "Device does not contain a 2nd USART"},
    {"18F452", "HSEROUT2 [\"A\"]\n", "Device does not contain a 2nd USART"},
    {"16F877A", "HSEROUT \"A\"\n", "Square opening bracket '[' missing"},
    {"16F877A", "HSEROUT [\"A\", 13\n", "Square closing bracket ']' missing"},
    {"16F877A", "HSEROUT [\"A\",]\n", "Extra Comma found"},
    {"16F877A", "HRSOUT 1 2\n", "Comma missing, or command terminated incorrectly"},
    {"16F877A", "HRSOUT \"AB\n", "'' Character String End Quote Missing"},
    {"16F877A", "RSOUT \"AB\n", "'RSOUT' Character String End Quote Missing"},
    {"16F877A", "HRSOUT DEC0 B\n", "Invalid DEC modifier"},
    {"16F877A", "HRSOUT DEC11 B\n", "Invalid DEC modifier"},
    {"16F877A", "HRSOUT DEC$ B\n", "Invalid DEC modifier"},
    {"16F877A", "HRSOUT SDEC11 B\n", "Invalid SDEC modifier"},
    {"16F877A", "HRSOUT HEX9 B\n", "Invalid HEX modifier"},
    {"16F877A", "HRSOUT SHEX0 B\n", "Invalid SHEX modifier"},
    {"16F877A", "HRSOUT BIN33 B\n", "Invalid BIN modifier"},
    {"16F877A", "RSOUT SBIN33 B\n", "Invalid SBIN modifier"},
    {"16F877A", "HRSOUT HEX F\n", "Cannot display a HEX floating point value"},
    {"16F877A", "HRSOUT BIN 1.5\n", "Cannot display a BINARY floating point value"},
    {"16F877A", "HRSOUT SHEX F + 1\n", "Cannot display a HEX floating point equation"},
    {"16F877A", "HRSOUT DEC9 F\n", "Cannot display more than 8 remainder digits"},
    {"18F452", "HRSOUT DEC10 1.5\n", "Cannot display more than 8 remainder digits"},
    {"16F877A", "HRSOUT DEC ~F\n", "Cannot complement a floating point variable"},
    {"18F452", "HRSOUT DEC ~1.5\n", "Cannot complement a floating point value"},
    {"16F877A", "HRSOUT DEC M1\n", "Macro M1 must be wrapped in curly braces at this position"},
    {"16F877A", "HRSOUT M1\n", "Macro M1 must be wrapped in curly braces at this position"},
    {"18F452", "RSOUT DEC {M1\n", "Curly end brace missing from macro call"},
    {"16F877A", "RSOUT {M1 B\n", "Curly end brace missing from macro call"},
    {"16F877A", "HRSOUT DEC {NOSUCH}\n", "NOSUCH"},
    {"16F877A", "HRSOUT DEC\n", "Value Expected"},
    {"16F877A", "HRSOUT STR\n", "Array name is Missing"},
    {"16F877A", "HRSOUT STR B\n", "Must be a BYTE ARRAY variable for STR"},
    {"18F452", "HSEROUT [STR A\\B]\n", "Must be a constant value for STR length"},
    {"16F877A", "RSOUT STR A\\\n", "Variable or Value is Missing"},
    {"16F877A", "RSOUT STR A\\0\n", "STR length must be from 1 to the length of the ARRAY"},
    {"18F452", "SEROUT PORTB.0, 84, [STR A\\5]\n", "STR length must be from 1 to the length of the ARRAY"},
    {"16F877A", "RSOUT REP \"*\" 3\n", "Invalid REP modifier"},
    {"16F877A", "RSOUT REP \"*\\3\n", "Missing Quote"},
    {"18F452", "RSOUT REP \"*\"\\A[1]\n", "ARRAY variables not supported by REP"},
    {"16F877A", "RSOUT REP B\\M1\n", "Cannot use macro call M1 at this position"},
    {"16F877A", "RSOUT REP B\\\n", "Value Expected"},
    {"16F877A", "SEROUT PORTB.0, 84, 100, LOST, [\"A\"]\nLOST:\n", "TIMEOUT must be used in conjunction with a FLOW control pin"},
    {"16F877A", "SEROUT PORTB.0\\PORTB.1, 84, 5, 100, NOWHERE, [\"A\"]\n", "Label 'NOWHERE' not found"},
    {"16F877A", "SEROUT PORTB.0, 84, B + 1, [\"A\"]\n", "Comma missing, or command terminated incorrectly"},
    {"18F452", "SEROUT PORTB.0, 84,\n", "Square opening bracket '[' missing"},
    {"18F452", "SEROUT2 PORTB.0, 84, [\"A\"\n", "Square closing bracket ']' missing"},
    {"16F877A", "SEROUT PORTB.0, 84, [\"A]\n", "'SEROUT' Character String End Quote Missing"},
    {"16F877A", "SEROUT M1, 84, [\"A\"]\n", "Cannot use macro call M1 at this position"},
    {"16F877A", "SEROUT A[1], 84, [\"A\"]\n", "Arrays not allowed as a PIN declaration"},
    {"16F628A", "RSOUT CSTR 0\n", "Device not compatible with displaying CDATA strings"},
    {"16F877A", "RSOUT CSTR M1\n", "Macro M1 must be wrapped in curly braces at this position"},
    {"18F452", "HSEROUT [CSTR\n", "Value Expected"},
    {"16F877A", "RSOUT AT 1\n", "Comma missing, or command terminated incorrectly"},
    {"16F877A", "RSOUT AT\n", "Value Expected"},
    {"18F452", "HSEROUT [AT 1, B C]\n", "Comma missing, or command terminated incorrectly"},
    {"16F877A", "SEROUT PORTB.0, 84, [AT 1]\n", "Comma missing, or command terminated incorrectly"},
    {"18F452", "SEROUT2 PORTB.0, 84, [AT]\n", "Value Expected"},
    {"16F877A", "SEROUT PORTB.0, 84, [AT 5, 1]\n", "LCD line 5 does not exist: the display has lines 1 to 4"},
    {"18F452", "SEROUT PORTB.0, 84, [AT 2, 0]\n", "LCD column 0 does not exist: columns count from 1"},
    {"16F877A", "SEROUT PORTB.0, 84, [AT B, B B]\n", "Comma missing, or command terminated incorrectly"},
    {"12F509", "RSOUT HEX B\n", "HEX modifier not supported with 12-bit core devices"},
    {"12F509", "RSOUT \"A\", ISDEC B\n", "ISDEC modifier not supported with 12-bit core devices"},
    {"12F509", "DEBUG STR A\n", "STR modifier not supported with 12-bit core devices"},
    {"12F509", "RSOUT REP \"*\"\\3\n", "REP modifier not supported with 12-bit core devices"},
    {"12F509", "RSOUT CSTR 0\n", "CSTR not supported with 12-bit core devices"},
    {"12F509", "RSOUT AT 1, 1\n", "AT modifier not supported with 12-bit core devices"},
    {"12F509", "RSOUT DEC2 B\n", "Only DEC or DEC3 modifier supported with 12-bit devices"},
    {"12F509", "RSOUT DEC {M1 B\n", "Curly end brace missing from macro call"},
    {"12F509", "RSOUT M1\n", "Macro M1 must be wrapped in curly braces at this position"},
    {"16F877A", "DEBUG CLS 1\n", "Comma missing, or command terminated incorrectly"},
};

TEST(SerialOutputErrors, EachMistakeIsReportedWithItsMessage) {
    for (const SerialErrorCase& k : kSerialCases) {
        TempDir dir;
        // The declarations come before the statement so that B, F, A and M1 are known when it is
        // read. A row may hold several lines, as the one ending in LOST: does, because its text is
        // appended whole.
        const std::string source = std::string("DEVICE ") + k.device + "\n" + kDeclarations + k.source;
        const auto out = CompileText(dir, source);
        // A failed EXPECT lets the loop go on to the next row, and the printed source tells which
        // row it was, as all of them share this one test.
        EXPECT_FALSE(out.succeeded) << source;
        // Guards the index in the next check; on an empty result the test ends here.
        ASSERT_FALSE(out.result.empty()) << source;
        EXPECT_EQ(out.result[0], "ERROR") << source;
        // The row's text can be as short as a name: the NOSUCH row accepts any message that
        // mentions it.
        EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << source << "\n" << out.ResultText();
    }
}

// A SERIAL_BAUD the software serial routines cannot time is refused, naming what the crystal allows:
// a bit delay below the microsecond delay's least count, or a bit time that whole microseconds miss by
// more than 3%. Before, 38400 at 4 MHz sent bits 35% too long and 57600 on a 20 MHz PIC18 4% too short,
// with a clean compilation. The rates beside them compile.
struct SoftwareBaudCase {
    const char* device;
    int xtalMHz;
    // In bits per second, so one bit lasts 1000000 / baud microseconds: 38400 leaves about 26 for
    // the bit loop's instructions and its delay together.
    int baud;
    const char* statement;
    const char* message; // "" for a clean compilation
};

const SoftwareBaudCase kSoftwareBaudCases[] = {
    {"16F877A", 4, 38400, "RSOUT \"U\"", "SERIAL_BAUD 38400 is too fast for RSOUT and RSIN with a 4MHz crystal: at most 27027 baud"},
    {"16F877A", 4, 27028, "RSIN B", "SERIAL_BAUD 27028 is too fast for RSOUT and RSIN with a 4MHz crystal: at most 27027 baud"},
    {"16F877A", 4, 27027, "RSOUT \"U\"", ""},
    {"16F877A", 4, 19200, "RSIN B", ""},
    {"16F877A", 16, 115200, "RSOUT \"U\"", "SERIAL_BAUD 115200 is too fast for RSOUT and RSIN with a 16MHz crystal: its bits would be 5% too short"},
    {"16F877A", 20, 115200, "RSOUT \"U\"", ""},
    {"18F452", 4, 38400, "RSIN B", "SERIAL_BAUD 38400 is too fast for RSOUT and RSIN with a 4MHz crystal: at most 27027 baud"},
    {"18F452", 20, 57600, "RSOUT \"U\"", "SERIAL_BAUD 57600 is too fast for RSOUT and RSIN with a 20MHz crystal: its bits would be 4% too short"},
    {"18F452", 20, 38400, "RSOUT \"U\"", ""},
    {"18F452", 40, 57600, "RSIN B", ""},
    {"12F509", 4, 38400, "RSIN B", "SERIAL_BAUD 38400 is too fast for RSOUT and RSIN with a 4MHz crystal: at most 26315 baud"},
    {"12F509", 8, 38400, "RSOUT \"U\"", ""},
};

TEST(SerialOutputErrors, ASoftwareBaudRateTheCrystalCannotTimeIsRefused) {
    for (const SoftwareBaudCase& k : kSoftwareBaudCases) {
        TempDir dir;
        // With position 0, rfind can match only at the start, which makes this a prefix test:
        // 12F509 takes GPIO.0, as it has no PORTB, and the other devices take PORTB.0.
        const std::string pin = std::string(k.device).rfind("12F", 0) == 0 ? "GPIO.0" : "PORTB.0";
        // Both pins are declared whichever statement the row holds, so RSOUT and RSIN rows share
        // one text. B is declared for the RSIN rows, which receive into it.
        const std::string source = std::string("DEVICE ") + k.device + "\nXTAL " + std::to_string(k.xtalMHz) + "\nDECLARE RSOUT_PIN " + pin +
                                   "\nDECLARE RSIN_PIN " + pin + "\nDECLARE SERIAL_BAUD " + std::to_string(k.baud) + "\nDIM B AS BYTE\n" +
                                   k.statement + "\nEND\n";
        const auto out = CompileText(dir, source);
        // Looks at the first character, which in an empty string is the terminating zero;
        // comparing the pointer itself with "" would compare addresses, not text.
        if (*k.message == 0) {
            EXPECT_TRUE(out.succeeded) << source << "\n" << out.ResultText();
            // Skips the checks below, which demand a failure and would report a clean compilation
            // as wrong.
            continue;
        }
        EXPECT_FALSE(out.succeeded) << source;
        // The expected text includes the computed limit or percentage, so a change in that figure
        // fails the row even when the rate is still refused.
        EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << source << "\n" << out.ResultText();
    }
}

} // namespace
