// STR and STRN programs that must fail, with the message each must give: every count is checked
// against both arrays at compile time.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

// One row makes one compile: source holds only the lines that follow kHead, and message is
// searched for as a substring, so it may be shorter than the full report.
struct ErrorCase {
    const char* source;
    const char* message; // a text the result's messages must contain
};

// The lengths here decide the outcome of the rows below: A and S hold 4 bytes, BIG holds 8, B is
// no array and WA is an array of the wrong width. Changing one means rechecking every count in
// kCases.
const char* const kHead = "DEVICE 16F877A\nDIM B AS BYTE\nDIM A[4] AS BYTE\nDIM S[4] AS BYTE\nDIM BIG[8] AS BYTE\n"
                          "DIM WA[4] AS WORD\n";

// STR may fill all 4 elements of A, so its rows overflow with 5 values. STRN also stores a zero
// byte, so "abcd" already needs 5 places and is refused. In the length rows, "\\" is one backslash
// in the program: S\0 and S\5 lie just outside 1 to 4.
const ErrorCase kCases[] = {
    {"STR B = 1\n", "Assignment Variable must be a BYTE array"},
    {"STR WA = 1\n", "Assignment Variable must be a BYTE array"},
    {"STRN B = \"a\"\n", "Assignment Variable must be a BYTE array acting as a String"},
    {"STR A 1\n", "Operator missing"},
    {"STR A = 1, 2, 3, 4, 5\n", "Too many values for the length of the assignment ARRAY"},
    {"STR A = \"abcde\"\n", "Too many values for the length of the assignment ARRAY"},
    {"STR A = \"ab\n", "'STR' Character String End Quote Missing"},
    {"STRN A = \"abcd\"\n", "Too many characters for the length of the Destination String"},
    {"STRN A = \"ab\n", "'STRN' Character String End Quote Missing"},
    {"STR A = STR\n", "Array name is Missing"},
    {"STR A = STR B\n", "Must be a BYTE ARRAY variable for STR"},
    {"STR A = STR S\\B\n", "Must be a constant value for STR length"},
    {"STR A = STR S\\\n", "Variable or Value is Missing"},
    {"STR A = STR S\\0\n", "STR length must be from 1 to the length of the source ARRAY"},
    {"STR A = STR S\\5\n", "STR length must be from 1 to the length of the source ARRAY"},
    {"STR A = STR BIG\n", "Too many values for the length of the assignment ARRAY"},
    {"STRN A = STR S\n", "Too many values for the length of the assignment ARRAY"},
    {"STRN A = STR BIG\\4\n", "Too many values for the length of the assignment ARRAY"},
};

TEST(StrErrors, EachMistakeIsReportedWithItsMessage) {
    for (const ErrorCase& k : kCases) {
        TempDir dir;
        const auto out = CompileText(dir, std::string(kHead) + k.source);
        EXPECT_FALSE(out.succeeded) << k.source;
        // Stops the test before result[0] is read from an empty list; the remaining rows are then
        // not run.
        ASSERT_FALSE(out.result.empty()) << k.source;
        EXPECT_EQ(out.result[0], "ERROR") << k.source;
        EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << k.source << "\n" << out.ResultText();
    }
}

TEST(StrErrors, TheTwelveBitCoreHasNoStr) {
    for (const char* source : {"STR A = 1\n", "STRN A = \"a\"\n"}) {
        TempDir dir;
        // kHead names a 14-bit device, so this test declares its own. Both statements fit A, which
        // leaves the core as the reason for refusal.
        const auto out = CompileText(dir, std::string("DEVICE 16F505\nDIM A[4] AS BYTE\n") + source);
        EXPECT_FALSE(out.succeeded) << source;
        EXPECT_NE(out.ResultText().find("command not supported with 12-bit core devices"), std::string::npos) << out.ResultText();
    }
}

// A STRN copy from an array as long as the target copies one element less, so that its zero byte
// stays inside the target.
TEST(StrErrors, AStrnCopyOfAnEqualArrayBuilds) {
    TempDir dir;
    // The row "STRN A = STR S" in kCases has the same lengths and is refused; with STRN as the
    // source, 3 elements and the zero byte fill A's 4.
    const auto out = CompileText(dir, std::string(kHead) + "STRN A = STRN S\n");
    EXPECT_TRUE(out.succeeded) << out.ResultText();
}

} // namespace
