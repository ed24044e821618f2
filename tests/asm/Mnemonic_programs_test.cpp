// Whole programs of mnemonic statements, counting jumps, RETURN and the bank statements, compiled
// through the statement dispatcher and assembled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;
using Lines = std::vector<std::string>;

namespace {

// The program's code: the lines between the library include and END, without source-line markers.
Lines CodeLines(const CompileOutcome& out) {
    Lines code;
    bool inCode = false;
    for (const auto& line : out.asmText) {
        if (line == "\tEND") break;
        if (inCode && line.find(" equ $") == std::string::npos && !line.empty()) code.push_back(line);
        if (line == "\tLIST") inCode = true;
    }
    return code;
}

TEST(MnemonicPrograms, CompileThroughTheDispatcherAndAssemble) {
    TempDir dir;
    const auto out = CompileText(dir,
                                 "' the default 14-bit device: PORTB in bank 0, TRISB in bank 1\n"
                                 "LOOP:\n"
                                 "MOVLW 5\n"
                                 "ADDWF PORTB, F\n"
                                 "DJNZ PORTB, LOOP\n"
                                 "SKPNZ\n"
                                 "RET\n"
                                 "SET_BANK TRISB\n"
                                 "CLRF TRISB\n"
                                 "RETURN\n"
                                 "RESET_BANK\n"
                                 "AGAIN:-\n"
                                 "RETURN\n"
                                 "BTFSS PORTB, 0 : JUMP AGAIN\n");
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    EXPECT_EQ(CodeLines(out), (Lines{"LOOP", "\tMovlw 5", "\tAddwf PORTB,F", "\tDecfsz PORTB,F", "\tGoto LOOP", "\tBtfsc STATUS,Z", "\tReturn",
                                     // SET_BANK selects the bank; the program's own CLRF selects none.
                                     "\tBsf STATUS,5", "ram_bank = 1", "\tClrf TRISB", "\tBcf STATUS,5", "ram_bank = 0", "\tReturn",
                                     "\tBcf STATUS,5", "\tBcf STATUS,6", "ram_bank = 0",
                                     // A label without bank reset can be reached in any bank: RETURN
                                     // clears the bank bits although bank 0 was selected before it.
                                     "AGAIN", "\tBcf STATUS,5", "ram_bank = 0", "\tReturn", "\tBtfss PORTB,0", "\tGoto AGAIN"}));
}

TEST(MnemonicPrograms, RefusalsReachTheResultFile) {
    TempDir dir;
    const auto out = CompileText(dir, "BN LOOP\nLOOP:\nDJNZ LOOPCOUNT, LOOP\n");
    EXPECT_FALSE(out.succeeded);
    EXPECT_TRUE(out.HasResultLine("Error at Line [1]\tIn file [PROG.BAS]\t\t*** BN only supported on 16-bit core devices! ***"))
        << out.ResultText();
    EXPECT_TRUE(out.HasResultLine("Error at Line [3]\tIn file [PROG.BAS]\t\t*** Variable ' LOOPCOUNT ' not defined! ***"))
        << out.ResultText();
}

} // namespace
