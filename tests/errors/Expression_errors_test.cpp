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
    {"W = W / 0 + NOPE\n", " Variable ' NOPE ' not defined", "Division by the constant 0"},
    {"W = W / 0 * NOPE\n", " Variable ' NOPE ' not defined", "Division by the constant 0"},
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
