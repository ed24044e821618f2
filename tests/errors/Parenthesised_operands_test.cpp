// An operand in parentheses is a value like any other: every statement that reads a value takes it,
// on the 14-bit and the 16-bit core, where the statement's one-operand reader used to find no word
// and report the value missing.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

constexpr const char* kStatements[] = {
    "DELAYMS (5)",
    "DELAYUS (5)",
    "PAUSE (V)",
    "PULSOUT PORTB.0, (100)",
    "FOR I = (1) TO (3) STEP (1)\nNEXT",
    "FOR I = 3 TO 1 STEP -(1)\nNEXT",
    "IF (V) = 1 THEN V = 2",
    "SELECT (V)\nCASE (1)\nV = 3\nENDSELECT",
    "V = LOOKUP (I), [1, 2]",
    "W = LOOKUPL (I), [100, 200]",
    "BRANCH (I), [L1]\nL1:",
    "EWRITE (5), [(V)]",
    "V = EREAD (5)",
    "A[(I)] = (V)",
    "A[1] = A[(I)]",
    "HRSOUT DEC (V), HEX (W), (V)",
    "RSOUT DEC (V)",
    "SOUND PORTB.1, [(100), (10)]",
    "V = ABS (V)",
    "W = (W) * (2)",
    "RESTORE (1)",
    "V = READ (1)",
    "SEROUT PORTB.2, 84, [(V)]",
    "SHOUT PORTB.3, PORTB.4, 0, [(V)]",
};

TEST(ParenthesisedOperands, EveryStatementTakesThem) {
    for (const char* device : {"16F877A", "18F452"}) {
        for (const char* statement : kStatements) {
            TempDir dir;
            const auto out = CompileText(dir, std::string("DEVICE ") + device +
                                                  "\nDIM V AS BYTE, W AS WORD, I AS BYTE, A[4] AS BYTE\nDATA 1, 2\n" + statement + "\nEND\n");
            EXPECT_TRUE(out.succeeded) << device << ": " << statement << "\n" << out.ResultText();
        }
    }
}

// STEP reads an expression as an assignment does: an unclosed parenthesis gets the expression's
// report at its line, as it does after "=".
TEST(ParenthesisedOperands, AStepWithoutItsClosingParenthesisIsReported) {
    for (const char* line : {"FOR I = 1 TO 3 STEP (V", "FOR I = 1 TO 3 STEP V + (1", "V = (V"}) {
        TempDir dir;
        const auto out = CompileText(dir, std::string("DEVICE 16F877A\nDIM I AS BYTE, V AS BYTE\n") + line + "\nNEXT\n");
        EXPECT_FALSE(out.succeeded) << line;
        EXPECT_NE(out.ResultText().find("Error at Line [3]\tIn file [PROG.BAS]\t\t*** Syntax error! ***"), std::string::npos)
            << line << "\n" << out.ResultText();
    }
}

} // namespace
