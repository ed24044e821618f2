// A 12-bit program too big for its device: the library places the reset word at the top of program
// memory and a return stub below it for every GOSUB line, so code that grows up into them does not
// fit. The compiler says so in its own words, never with the assembler's complaint about
// overwritten words.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "driver/Driver.h"

using namespace kxtest;

namespace {

constexpr const char* kDoesNotFit =
    "The program code does not fit in the PICmicro. Reduce the program size, or switch to a larger device.";

// `lines` one-word statements, with or without a GOSUB (and so a return stub) before them.
std::string Program(int lines, bool gosub) {
    std::string text = "DEVICE 12F509\nDIM VC AS BYTE\n";
    if (gosub) text += "GOSUB SUB1\n";
    for (int i = 0; i < lines; ++i) text += "INC VC\n";
    text += "FINISH: GOTO FINISH\n";
    if (gosub) text += "SUB1: RETURN\n";
    return text;
}

enum class Fit { Fits, DoesNotFit, Other };

Fit Compile(int lines, bool gosub, std::string& why) {
    TempDir dir;
    const auto out = CompileText(dir, Program(lines, gosub));
    why = std::to_string(lines) + " lines" + (gosub ? " after a GOSUB" : "") + ":\n" + out.ResultText();
    if (out.succeeded) return out.exitStatus == ExitSuccess && dir.Exists("PROG.HEX") ? Fit::Fits : Fit::Other;
    const bool message = out.result.size() == 2 && out.result[0] == "ERROR" && out.result[1] == kDoesNotFit;
    return message && out.exitStatus == ExitErrors ? Fit::DoesNotFit : Fit::Other;
}

class CodeFit12 : public testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Stubs, CodeFit12, testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("WithGosub") : std::string("WithoutGosub"); });

// The largest program that fits is found by halving; the next sizes up, which reach the reset word
// or the stub at different words, are refused with the compiler's message.
TEST_P(CodeFit12, ProgramsThatReachTheTopWordsDoNotFit) {
    const bool gosub = GetParam();
    std::string why;
    int fits = 200, refused = 1100;
    ASSERT_EQ(Compile(fits, gosub, why), Fit::Fits) << why;
    ASSERT_EQ(Compile(refused, gosub, why), Fit::DoesNotFit) << why;
    while (refused - fits > 1) {
        const int middle = (fits + refused) / 2;
        const Fit fit = Compile(middle, gosub, why);
        ASSERT_NE(fit, Fit::Other) << why;
        (fit == Fit::Fits ? fits : refused) = middle;
    }
    for (const int more : {1, 2, 3, 4, 5})
        EXPECT_EQ(Compile(fits + more, gosub, why), Fit::DoesNotFit) << why;
}

} // namespace
