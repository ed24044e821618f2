// Whole programs of declarations: compiled, assembled, and their result lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"

using namespace kxtest;

namespace {

// Compiles complete programs from text and compares what comes out: the result lines, and the
// equates and defines in the assembly text. Each test writes into its own TempDir. A refused
// program is compared with the whole result list, so an extra, missing or reordered line fails
// too. AsmHasLine wants the entire line to match, tabs and leading blanks included.
bool AsmHasLine(const CompileOutcome& out, const std::string& line) {
    return std::find(out.asmText.begin(), out.asmText.end(), line) != out.asmText.end();
}

TEST(DeclarationPrograms, DeclarationsAssembleWithTheirEquatesAndCount) {
    TempDir dir;
    const auto out = CompileText(dir,
                                 "DEVICE 16F877A\n"
                                 "DIM CNT AS BYTE\n"
                                 "DIM TOTAL AS WORD\n"
                                 "DIM BUF[3] AS BYTE\n"
                                 "DIM FLAG AS BIT\n"
                                 "SYMBOL LED = PORTB.1\n"
                                 "LIM CON 300\n"
                                 "CONFIG XT_OSC, WDT_OFF\n");
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    EXPECT_EQ(out.result[0].rfind("16F877A,", 0), 0u) << out.result[0];
    // Seven counts bytes, not names: CNT 1, TOTAL 2, BUF 3 and FLAG's pack byte 1, while LED, LIM
    // and CONFIG take no RAM. The equates are decimal and start at 32 (0x20); LIMH is the high
    // byte of 300, which is 1.
    EXPECT_TRUE(out.HasResultLine("\t7 Variables used in the 16F877A from a possible 368")) << out.ResultText();
    for (const char* line : {"CNT Equ 32", "TOTAL Equ 33", "TOTALH Equ 34", "BUF Equ 35", " Variable BUF#0=35,BUF#1=36,BUF#2=37",
                             "_B#VR1 Equ 38", "\t#Define FLAG _B#VR1,0", "\t#Define LED PORTB,1", "\t#Define LIM 300", "\t#Define LIMH 1"})
        EXPECT_TRUE(AsmHasLine(out, line)) << line;
}

TEST(DeclarationPrograms, AnArrayCountBeyondSixteenBitsIsRefusedNotWrapped) {
    TempDir dir;
    // Cut to 16 bits, 65537 would become 1 and pass as a one-element array.
    const auto out = CompileText(dir, "DEVICE 16F628A\nDIM B[65537] AS BYTE\n");
    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", "Error at Line [2]\tIn file [PROG.BAS]\t\t*** Too many elements in BYTE "
                                                              "array 'B' declaration. Maximum value is 256! ***"}));
}

// The line's own mistake stands first, then the RAM refusal of the whole program.
TEST(DeclarationPrograms, RamFullFollowsTheLineErrors) {
    TempDir dir;
    // BIG and MORE need 60 + 10 = 70 bytes against 68; X has no valid type and adds nothing to the
    // sum.
    const auto out = CompileText(dir, "DEVICE 16F84A\nDIM BIG[60] AS BYTE\nDIM MORE[10] AS BYTE\nDIM X AS WHATEVER\n");
    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(out.result, (std::vector<std::string>{
                              "ERROR", "Error at Line [4]\tIn file [PROG.BAS]\t\t*** Variable type declaration missing or incorrect! ***",
                              "Not enough user RAM for all the variables used. Reduce the amount, or switch to a larger device.",
                              "\t'70 bytes of RAM needed. The 16F84A has 68.'"}));
}

TEST(DeclarationPrograms, SystemVariablesBeyondTheFirstBankStopTheCompilation) {
    TempDir dir;
    std::string source = "DEVICE 16F877A\n";
    // Bank 0 offers 0x20 to 0x7F, which is 96 bytes, so these 97 one-byte variables are exactly
    // one too many.
    for (int i = 0; i < 97; ++i) source += "DIM S" + std::to_string(i) + " AS BYTE SYSTEM\n";
    const auto out = CompileText(dir, source);
    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", "\t'Too many SYSTEM variables. 96 available. 97 used.'"}));
}

TEST(DeclarationPrograms, AnInterruptHandlerKeepsItsSaveBytesFromTheVariables) {
    TempDir dir;
    std::string source = "DEVICE 16F628A\nON_INTERRUPT GOTO ISR\n";
    // 0x5D is 93, so V0 to V92 fill 0x20 to 0x7C (124) and leave 125 to 127 for the three save
    // bytes. PAST must then move to 160 (0xA0) in bank 1.
    for (int i = 0; i < 0x5D; ++i) source += "DIM V" + std::to_string(i) + " AS BYTE\n";
    source += "DIM PAST AS BYTE\nISR:\n";
    const auto out = CompileText(dir, source);
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    EXPECT_TRUE(AsmHasLine(out, "V92 Equ 124")) << "bank 0 ends below WSAVE, SSAVE and FSRSAVE";
    EXPECT_TRUE(AsmHasLine(out, "PAST Equ 160"));
}

} // namespace
