// The errors of IF, WHILE and REPEAT: a missing THEN, blocks left open (reported at the line that
// opened them), a BIT cast, BREAK outside a loop, and conditions that
// end without anything to test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct ErrorCase {
    const char* what;
    std::string body;   // the program after its DEVICE and DIM lines
    std::string error;  // the whole error line expected in the result file
};

const std::string kHead = "DEVICE 16F877A\nDIM X AS BYTE\nDIM Y AS BYTE\n";

std::string At(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** " + text + "! ***";
}
// An open block is reported at its opening line, in the shape of every other error.
std::string OpenBlockAt(int line, const std::string& text) { return At(line, text); }

class ConditionErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(ConditionErrors, AreReportedAtTheirLine) {
    const ErrorCase& k = GetParam();
    TempDir dir;
    const auto out = CompileText(dir, kHead + k.body);
    EXPECT_FALSE(out.succeeded) << k.what;
    EXPECT_TRUE(out.HasResultLine(k.error)) << k.what << "\n" << out.ResultText();
}

INSTANTIATE_TEST_SUITE_P(
    Statements, ConditionErrors,
    testing::Values(
        ErrorCase{"IF without THEN", "IF X = 1\nY = 2\nENDIF\n", At(4, "THEN directive missing from IF command")},
        ErrorCase{"IF with NAND", "IF X = 1 NAND Y = 2 THEN Y = 1\n", At(4, "THEN directive missing from IF command")},
        ErrorCase{"IF never closed", "X = 1\nIF X = 1 THEN\nY = 2\n", OpenBlockAt(5, "IF without corresponding ENDIF")},
        ErrorCase{"WHILE never closed", "WHILE X < 3\nX = X + 1\n", OpenBlockAt(4, "WHILE without corresponding WEND")},
        ErrorCase{"WHILE on one line without WEND", "WHILE X < 3 : X = X + 1\nY = 1\n",
                  OpenBlockAt(4, "WHILE without corresponding WEND")},
        ErrorCase{"REPEAT never closed", "Y = 0\nREPEAT\nX = X + 1\n", OpenBlockAt(5, "REPEAT without corresponding UNTIL")},
        ErrorCase{"BIT cast", "IF BIT X = 1 THEN Y = 1\n", At(4, "Invalid CAST type")},
        ErrorCase{"ELSEIF without THEN", "IF X = 1 THEN\nY = 1\nELSEIF X = 2\nY = 2\nENDIF\n",
                  At(6, "THEN directive missing from ELSEIF command")},
        ErrorCase{"ELSEIF after ELSE", "IF X = 1 THEN\nY = 1\nELSE\nY = 2\nELSEIF X = 2 THEN\nY = 3\nENDIF\n",
                  At(8, "Misplaced ELSEIF after ELSE. ELSE must be the last part of an IF")},
        ErrorCase{"a second ELSE", "IF X = 1 THEN\nY = 1\nELSE\nY = 2\nELSE\nY = 3\nENDIF\n",
                  At(8, "Misplaced ELSE after ELSE. ELSE must be the last part of an IF")},
        ErrorCase{"a second ELSE after an ELSE line with a statement", "IF X = 1 THEN\nY = 1\nELSE Y = 2\nELSE\nY = 3\nENDIF\n",
                  At(7, "Misplaced ELSE after ELSE. ELSE must be the last part of an IF")},
        ErrorCase{"single-line ELSE after ELSE", "IF X = 1 THEN Y = 1 ELSE Y = 2 ELSE Y = 3\n",
                  At(4, "Misplaced ELSE after ELSE. ELSE must be the last part of an IF")},
        ErrorCase{"single-line ELSEIF after ELSE", "IF X = 1 THEN Y = 1 ELSE Y = 2 ELSEIF X = 2 THEN Y = 3\n",
                  At(4, "Misplaced ELSEIF after ELSE. ELSE must be the last part of an IF")},
        ErrorCase{"single-line ELSEIF without THEN", "IF X = 1 THEN Y = 1 ELSEIF X = 2 Y = 2\n",
                  At(4, "THEN directive missing from single line ELSEIF command")},
        ErrorCase{"no statement after THEN on its line", "IF X = 1 THEN ,\n", At(4, "Command or Assignment required after THEN directive")},
        ErrorCase{"BREAK outside a loop", "IF X = 1 THEN BREAK\n", At(4, "Misplaced BREAK command")},
        ErrorCase{"no condition", "IF THEN Y = 1\n", At(4, "Incorrect use of command THEN")},
        ErrorCase{"a command that yields no value", "IF PRINT = 1 THEN Y = 1\n", At(4, "Incorrect use of command PRINT")},
        ErrorCase{"signed order on a BYTE", "IF X < -5 THEN Y = 1\n", At(4, "SIGN comparison on an unsigned variable")},
        ErrorCase{"complement of a FLOAT", "DIM F AS FLOAT\nIF ~F = 1 THEN Y = 1\n", At(5, "Cannot Compliment a floating point variable")}),
    [](const auto& info) {
        std::string name;
        for (const char ch : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// A single-line IF whose condition was refused reports that error alone, not the body's as well.
TEST(ConditionErrorLines, OneErrorForTheWholeLineOfASingleLineIf) {
    TempDir dir;
    const auto out = CompileText(dir, kHead + "IF X < -5 THEN Y = UNKNOWN\n");
    EXPECT_TRUE(out.HasResultLine(At(4, "SIGN comparison on an unsigned variable"))) << out.ResultText();
    EXPECT_EQ(std::count_if(out.result.begin(), out.result.end(), [](const std::string& line) { return line.starts_with("Error at Line [4]"); }), 1)
        << out.ResultText();
}

// ELSE IF written as two words is ELSEIF: both programs compile to the same instructions.
TEST(ConditionErrorLines, ElseIfInTwoWordsIsElseIf) {
    const auto instructions = [](const std::string& elseIf) {
        TempDir dir;
        const auto out = CompileText(dir, kHead + "IF X = 1 THEN\nY = 1\n" + elseIf + " X = 2 THEN\nY = 2\nELSE\nY = 3\nENDIF\n");
        EXPECT_TRUE(out.succeeded) << out.ResultText();
        std::vector<std::string> lines;
        for (const auto& line : out.asmText)
            if (line.find(" equ $ ;") == std::string::npos && line.find("#include") == std::string::npos) lines.push_back(line);
        return lines;
    };
    EXPECT_EQ(instructions("ELSE IF"), instructions("ELSEIF"));
}

// The IF whose ENDIF is missing is reported at its own line when other blocks nest inside it.
TEST(ConditionErrorLines, AnOpenIfIsReportedAtItsOwnLineAndFile) {
    TempDir dir;
    const auto out = CompileText(dir, kHead + "IF X = 1 THEN\nWHILE Y < 2\nY = Y + 1\nWEND\nIF Y = 2 THEN Y = 3\n");
    EXPECT_TRUE(out.HasResultLine(OpenBlockAt(4, "IF without corresponding ENDIF"))) << out.ResultText();
}

} // namespace

// A relation that jumps when it holds (one an OR follows, or the one whose true part is a jump) is
// compiled as its opposite: the reminder of a zero ordered against an unsigned variable speaks of the
// relation as written, at its line, and of no other.
TEST(ConditionErrorLines, AReminderSpeaksOfTheRelationAsWritten) {
    struct Case {
        const char* condition;
        bool reminded;
    };
    const Case cases[] = {
        {"IF X > 0 THEN GOTO L1", false},      {"IF X > 0 OR Y = 1 THEN Y = 2", false}, {"IF X >= 1 THEN L1", false},
        {"IF X <= 0 THEN GOTO L1", true},      {"IF X <= 0 OR Y = 1 THEN Y = 2", true}, {"IF 0 < X THEN GOTO L1", true},
        {"IF Y = 1 AND X <= 0 THEN GOTO L1", true},
    };
    const std::string reminder = "Reminder! Line [4]\tIn file [PROG.BAS]\t\t*** SIGN comparison on an unsigned variable. Two's compliment values will be operated on! ***";
    for (const Case& k : cases) {
        TempDir dir;
        const auto out = CompileText(dir, kHead + k.condition + "\nEND\nL1: Y = 3\nEND\n");
        EXPECT_TRUE(out.succeeded) << k.condition << "\n" << out.ResultText();
        EXPECT_EQ(out.HasResultLine(reminder), k.reminded) << k.condition << "\n" << out.ResultText();
    }
}
