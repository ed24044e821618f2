// An error inside an expression ends its compilation: what stands after the error is not compiled,
// so no warning speaks of a value the program does not hold (a division by a 0 that was never
// written), while a warning for what was compiled before the error stays.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct ExpressionErrorCase {
    const char* source;
    const char* error;
    const char* warning; // a warning the result must hold, or "" for none at all
};

const char* const kHead = "DEVICE 16F877A\nDIM B AS BYTE\nDIM W AS WORD\nDIM AR[4] AS BYTE\nSYMBOL KON = 7\n";

const ExpressionErrorCase kCases[] = {
    {"W = -KON / B\n", "Cannot precede an alias with a sign", ""},
    {"W = -KON // AR[B]\n", "Cannot precede an alias with a sign", ""},
    {"W = B * -KON / B\n", "Cannot precede an alias with a sign", ""},
    {"W = W / 0 + NOPE\n", "Variable ' NOPE ' not defined", "Division by the constant 0"},
    {"W = W / 0 * NOPE\n", "Variable ' NOPE ' not defined", "Division by the constant 0"},
};

TEST(ExpressionErrors, NothingAfterTheErrorIsCompiled) {
    for (const ExpressionErrorCase& k : kCases) {
        TempDir dir;
        const auto out = CompileText(dir, std::string(kHead) + k.source);
        const std::string messages = out.ResultText();
        EXPECT_FALSE(out.succeeded) << k.source;
        EXPECT_NE(messages.find(k.error), std::string::npos) << k.source << "\n" << messages;
        if (*k.warning == '\0')
            EXPECT_EQ(messages.find("Warning"), std::string::npos) << k.source << "\n" << messages;
        else
            EXPECT_NE(messages.find(k.warning), std::string::npos) << k.source << "\n" << messages;
    }
}

} // namespace

namespace {

// The commands that yield a value but have no form inside an expression (the table lookups, PEEK,
// VARPTR, COUNTER, DIV32) are refused after an operator by their own name, in an assignment and in a
// condition alike, rather than taken for an undeclared variable.
struct InnerCommandCase {
    const char* line;
    const char* command;
};

const InnerCommandCase kInnerCommands[] = {
    {"W = 1 + PEEK B", "PEEK"},
    {"W = 3 + VARPTR(AR)", "VARPTR"},
    {"W = 2 * LOOKUP B, [1, 2]", "LOOKUP"},
    {"W = B + LOOKUPL B, [1000, 2]", "LOOKUPL"},
    {"W = 1 + LOOKDOWN B, [1, 2]", "LOOKDOWN"},
    {"W = 1 + LOOKDOWNL B, > [1, 2]", "LOOKDOWNL"},
    {"W = 1 + COUNTER PORTB.0, 10", "COUNTER"},
    {"W = W * 3 : W = 1 + DIV32 5", "DIV32"},
    {"IF 1 + PEEK B = 2 THEN W = 1", "PEEK"},
};

TEST(ExpressionErrors, AValueCommandWithoutAnExpressionFormIsRefusedByItsName) {
    for (const InnerCommandCase& k : kInnerCommands) {
        TempDir dir;
        const auto out = CompileText(dir, std::string(kHead) + k.line + "\nEND\n");
        const std::string messages = out.ResultText();
        EXPECT_FALSE(out.succeeded) << k.line;
        EXPECT_NE(messages.find("Error at Line [6]"), std::string::npos) << k.line << "\n" << messages;
        EXPECT_NE(messages.find(std::string("Command ") + k.command + " cannot stand inside an expression: store its value in a variable first"),
                  std::string::npos)
            << k.line << "\n" << messages;
        EXPECT_EQ(messages.find("not defined"), std::string::npos) << k.line << "\n" << messages;
    }
}

} // namespace
