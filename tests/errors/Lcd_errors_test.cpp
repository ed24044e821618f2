// PRINT, CLS, CURSOR and AT on a text LCD: the cells that do not exist, the graphic modifiers and the
// devices without pins for an LCD are refused with their messages.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

// Each table entry pairs a program fragment with text its error must contain. The loop compiles
// the fragments one at a time, so a failing entry can't hide behind the error of another.
TEST(LcdErrors, TextLcdStatementsAreRefusedWithTheirMessages) {
    const std::pair<const char*, const char*> cases[] = {
        {"PRINT AT 3, 1, \"x\"\n", "LCD line 3 does not exist: the display has lines 1 to 2"},
        {"PRINT AT 0, 1, \"x\"\n", "LCD line 0 does not exist: the display has lines 1 to 2"},
        {"CURSOR 5, 1\n", "LCD line 5 does not exist: the display has lines 1 to 2"},
        {"DECLARE LCD_LINES 4\nCURSOR 5, 2\n", "LCD line 5 does not exist: the display has lines 1 to 4"},
        {"SYMBOL ROW = 3\nCURSOR ROW, 2\n", "LCD line 3 does not exist: the display has lines 1 to 2"},
        {"PRINT AT 1, 0, \"x\"\n", "LCD column 0 does not exist: columns count from 1"},
        {"CURSOR 2, 0\n", "LCD column 0 does not exist: columns count from 1"},
        {"PRINT \"a\", INVERSE 1\n", "Invalid LCD Type for the INVERSE modifier"},
        {"PRINT FONT 1\n", "Invalid LCD Type for the FONT modifier"},
        {"PRINT XOR 1\n", "Invalid LCD Type for the XOR modifier"},
        {"PRINT OR 1\n", "Invalid LCD Type for the OR modifier"},
        {"PRINT AT 1\n", "Comma"},
        {"PRINT AT , 1\n", "Value Expected"},
        {"CURSOR 1\n", "Comma"},
    };
    for (const auto& [source, message] : cases) {
        TempDir dir;
        const auto out = CompileText(dir, std::string("DEVICE 16F877A\n") + source);
        EXPECT_FALSE(out.succeeded) << source;
        // A substring search lets short entries such as "Comma" match without the full wording. It
        // also means that they accept any message containing that word. EXPECT rather than ASSERT
        // keeps the remaining entries running after a mismatch.
        EXPECT_NE(out.ResultText().find(message), std::string::npos) << source << "\n" << out.ResultText();
    }
}

// PRINT on 12-bit cores prints text, characters and decimals only.
TEST(LcdErrors, PrintOn12BitCoresRefusesWhatItsLibraryCannotShow) {
    const std::pair<const char*, const char*> cases[] = {
        {"PRINT HEX B\n", "HEX modifier not supported with 12-bit core devices"},
        {"PRINT \"a\", SDEC B\n", "SDEC modifier not supported with 12-bit core devices"},
        {"PRINT STR A\n", "STR modifier not supported with 12-bit core devices"},
        {"PRINT REP \"*\"\\3\n", "REP modifier not supported with 12-bit core devices"},
        {"PRINT AT 1, 1\n", "AT modifier not supported with 12-bit core devices"},
        {"PRINT DEC2 B\n", "Only DEC or DEC3 modifier supported with 12-bit devices"},
        {"PRINT INVERSE 1\n", "Invalid LCD Type for the INVERSE modifier"},
        {"PRINT OR 1\n", "Invalid LCD Type for the OR modifier"},
        {"PRINT CSTR 0\n", "Device not compatible with displaying CDATA strings"},
        {"PRINT 1 2\n", "Comma missing, or command terminated incorrectly"},
    };
    for (const auto& [source, message] : cases) {
        TempDir dir;
        const auto out = CompileText(dir, std::string("DEVICE 16F505\nDIM B AS BYTE\nDIM A[4] AS BYTE\n") + source);
        EXPECT_FALSE(out.succeeded) << source;
        EXPECT_NE(out.ResultText().find(message), std::string::npos) << source << "\n" << out.ResultText();
    }
}

// The program has no LCD DECLARE at all, so the refusal has to come from the device and the PRINT
// alone.
TEST(LcdErrors, DevicesWithTooFewPinsRefusePrint) {
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 12F675\nPRINT \"x\"\n");
    EXPECT_FALSE(out.succeeded);
    EXPECT_NE(out.ResultText().find("Not Enough Pins for an LCD on this Device"), std::string::npos) << out.ResultText();
}

// The cells that exist compile: the last line and the column 1 of every line.
TEST(LcdErrors, EveryCellOfTheDisplayIsAccepted) {
    for (const char* source : {"PRINT AT 2, 40, \"x\"\n", "CURSOR 1, 1\n", "DECLARE LCD_LINES 4\nPRINT AT 4, 1, \"x\"\nCURSOR 3, 20\n"}) {
        TempDir dir;
        const auto out = CompileText(dir, std::string("DEVICE 16F877A\n") + source);
        EXPECT_TRUE(out.succeeded) << source << "\n" << out.ResultText();
    }
}

} // namespace

namespace {

constexpr const char* kGraphic = "DEVICE 16F877A\nDECLARE LCD_TYPE 1\nDECLARE LCD_DTPORT PORTD\nDECLARE LCD_RSPIN PORTC.2\n";

TEST(LcdErrors, GraphicCommandsAreRefusedWithTheirMessages) {
    // The first member is a std::string because several entries are built by appending to
    // kGraphic, and two character pointers can't be joined with +. Every entry carries its own
    // DEVICE line, so the loop adds nothing in front.
    const std::pair<std::string, const char*> cases[] = {
        {"DEVICE 16F877A\nPLOT 1, 2\n", "Graphic LCD not Declared"},
        {"DEVICE 16F877A\nLINETO 1, 2, 3\n", "Graphic LCD not Declared"},
        {"DEVICE 16F877A\nLCDWRITE 0, 0, [1]\n", "Graphic LCD not Declared"},
        {"DEVICE 12F675\nDECLARE LCD_TYPE 1\nBOX 1, 2, 3, 4\n", "Not Enough Pins for an LCD on this Device"},
        // The 12-bit library has no graphic LCD routines: every command that would call them is refused.
        {"DEVICE 16C57\nDECLARE LCD_TYPE 1\nPRINT \"A\"\n", "Graphic LCD not supported with 12-bit CORE devices"},
        {"DEVICE 16C57\nDECLARE LCD_TYPE 1\nCLS\n", "Graphic LCD not supported with 12-bit CORE devices"},
        {"DEVICE 16C57\nDECLARE LCD_TYPE 1\nDIM B AS BYTE\nB = PIXEL 1, 2\n", "Graphic LCD not supported with 12-bit CORE devices"},
        {"DEVICE 16C57\nDECLARE LCD_TYPE 1\nDIM B AS BYTE\nB = LCDREAD 1, 2\n", "Graphic LCD not supported with 12-bit CORE devices"},
        {std::string(kGraphic) + "DECLARE INTERNAL_FONT 1\nPRINT \"A\"\n", "Graphic LCD's internal font table not defined with the name 'FONT' "},
        {std::string(kGraphic) + "CIRCLE 1, 2, 3\n", "Comma"},
        {std::string(kGraphic) + "LCDWRITE 0, 0, 1\n", "Square opening bracket '[' missing"},
        {std::string(kGraphic) + "LCDWRITE 0, 0, [1, 2\n", "Square closing bracket ']' missing"},
        {"DEVICE 18F452\nDECLARE LCD_TYPE 1\nDECLARE INTERNAL_FONT 1\nPRINT \"A\"\n", "Graphic LCD's internal font table not defined with the name 'FONT' "},
        {std::string(kGraphic) + "DECLARE INTERNAL_FONT 1\nPRINT FONT FONT, \"A\"\nEND\nFONT:\nCDATA 0\n", "Label Names not suitable for external FONT location"},
    };
    for (const auto& [source, message] : cases) {
        TempDir dir;
        const auto out = CompileText(dir, source);
        EXPECT_FALSE(out.succeeded) << source;
        EXPECT_NE(out.ResultText().find(message), std::string::npos) << source << "\n" << out.ResultText();
    }
}

// The missing font table is reported once, however many graphic PRINTs there are.
TEST(LcdErrors, TheMissingFontTableIsReportedOnce) {
    TempDir dir;
    const auto out = CompileText(dir, std::string(kGraphic) + "DECLARE INTERNAL_FONT 1\nPRINT \"A\"\nPRINT \"B\"\n");
    EXPECT_FALSE(out.succeeded);
    const std::string text = out.ResultText();
    EXPECT_NE(text.find("Line [6]"), std::string::npos) << text;
    // Both checks are needed: the first shows that the error is tied to the first PRINT, and this
    // one that the second PRINT does not repeat it.
    EXPECT_EQ(text.find("Line [7]"), std::string::npos) << text;
}

} // namespace

namespace {

// With the program's own print routine and INTERNAL_FONT on, FONT names a font table by its label.
TEST(LcdErrors, TheExternalPrintFontItemTakesALabel) {
    // The folder supplies the include that GLCD_EXTERNAL_PRINT names without its extension. It is
    // created outside the loop so that it stays in scope while both programs compile.
    const CompilerFolder compiler("MYPRINT.INC", "print\n\treturn\nset@font\n\treturn\n");
    const std::string head = std::string(kGraphic) + "DECLARE INTERNAL_FONT 1\nDECLARE GLCD_EXTERNAL_PRINT MYPRINT\nDIM B AS BYTE\n";
    // TABLE is a real label in the first program, so it is the "+ 1" that gets refused. In the
    // second, B exists as a BYTE variable from the head, yet the lookup must still fail because
    // FONT searches for labels here.
    const std::pair<std::string, const char*> cases[] = {
        {"PRINT FONT TABLE + 1\nEND\nTABLE:\nCDATA 0\n", "Expressions not suitable for FONT operand with external print subroutine. A Label name only"},
        {"PRINT FONT B\n", "Label 'B' not found"},
    };
    for (const auto& [body, message] : cases) {
        TempDir dir;
        CompileOptions options;
        // Options are built afresh for each program, and without this path the compile would not
        // be pointed at the folder holding MYPRINT.INC.
        options.compilerFolder = compiler.path();
        const auto out = CompileText(dir, head + body, options);
        EXPECT_FALSE(out.succeeded) << body;
        EXPECT_NE(out.ResultText().find(message), std::string::npos) << body << "\n" << out.ResultText();
    }
}

} // namespace
