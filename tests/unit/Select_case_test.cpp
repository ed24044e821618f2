// SELECT CASE as whole programs: what it refuses and with which message at which line, and the
// messages of selectors and values it compiles with a reminder. What the compiled code does is
// checked in gpsim (tests/sim/programs/select_*.bas).
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

// The program's head: the variables the cases below use. Line numbers in the messages count from
// the first line of the head.
const std::string kSelectHead = "DEVICE 16F877A\n"
                          "DIM X AS BYTE\n"
                          "DIM W AS WORD\n"
                          "DIM D AS DWORD\n"
                          "DIM R AS BYTE\n"
                          "DIM A[4] AS BYTE\n"
                          "M MACRO\n"
                          "ENDM\n";
constexpr int kHeadLines = 8;

// Adds the closing exclamation mark and stars itself, so callers pass the message text without
// them. The single tab before "In file" and the two tabs before the stars are part of the expected
// line.
std::string ErrorLine(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** " + text + "! ***";
}

struct SelectRefusalCase {
    const char* name;
    const char* body;  // lines after the head
    int line;          // the line of the message, counted within the body from 1
    const char* error; // the message text
};

const SelectRefusalCase kRefusals[] = {
    {"LoneExclamationMark", "SELECT X\nCASE ! 4\nR = 1\nENDSELECT\n", 2, "Unknown operator for CASE"},
    {"ElseInAList", "SELECT X\nCASE 1, ELSE\nR = 1\nENDSELECT\n", 2, "Cannot use ELSE as part of muliple Conditions"},
    {"NoEndselect", "R = 0\nSELECT X\nCASE 1\nR = 1\n", 2, "SELECT without corresponding ENDSELECT"},
    {"NestedNoEndselect", "SELECT X\nCASE 1\nSELECT W\nCASE 2\nR = 1\nENDSELECT\n", 1, "SELECT without corresponding ENDSELECT"},
    {"MacroAsValue", "SELECT X\nCASE M\nR = 1\nENDSELECT\n", 2, "Cannot use macro call M at this position"},
    {"CommandAsValue", "SELECT X\nCASE PEEK 3\nR = 1\nENDSELECT\n", 2, "Cannot use an INLINE Command at this position"},
    {"MissingValue", "SELECT X\nCASE\nR = 1\nENDSELECT\n", 2, "Variable or Value is Missing"},
    {"TrailingComma", "SELECT X\nCASE 1,\nR = 1\nENDSELECT\n", 2, "Variable or Value is Missing"},
    {"RangeWithoutUpperBound", "SELECT X\nCASE 1 TO\nR = 1\nENDSELECT\n", 2, "Variable or Value is Missing"},
    {"TextAfterRange", "SELECT X\nCASE 1 TO 4 ABC\nR = 1\nENDSELECT\n", 2, "Unrecognised characters ' ABC '"},
    {"MissingSelector", "SELECT\nCASE 1\nR = 1\nENDSELECT\n", 1, "Variable or Value is Missing"},
    {"UndefinedSelector", "SELECT NOSUCH\nCASE 1\nR = 1\nENDSELECT\n", 1, "Variable ' NOSUCH ' not defined"},
    {"TextAfterSelector", "SELECT X Y\nCASE 1\nR = 1\nENDSELECT\n", 1, "Unrecognised character ' Y '"},
    {"NegativeOrderedAgainstByte", "SELECT X\nCASE < -5\nR = 1\nENDSELECT\n", 2, "SIGN comparison on an unsigned variable"},
    {"NegativeRangeAgainstWord", "SELECT W\nCASE -5 TO 5\nR = 1\nENDSELECT\n", 2, "SIGN comparison on an unsigned variable"},
    {"ComplementedFloatConstant", "SELECT X\nCASE ~1.5\nR = 1\nENDSELECT\n", 2, "Cannot compliment a FLOAT type variable"},
    {"CaseAfterCaseElse", "SELECT X\nCASE ELSE\nR = 1\nCASE 2\nR = 2\nENDSELECT\n", 4, "CASE ELSE must be the last CASE of a SELECT"},
    {"MisplacedClosingWord", "SELECT X\nCASE 1\nWEND\nENDSELECT\n", 3, "WEND without WHILE; SELECT of line 9 is still open"},
    {"BreakOutsideABlock", "BREAK\n", 1, "Misplaced BREAK command"},
};

class SelectRefusal : public ::testing::TestWithParam<SelectRefusalCase> {};

TEST_P(SelectRefusal, FailsWithItsMessageAtItsLine) {
    const SelectRefusalCase& rc = GetParam();
    TempDir dir;
    const auto out = CompileText(dir, kSelectHead + rc.body);
    EXPECT_FALSE(out.succeeded);
    // Stops the test on an empty result, because the next check reads its first element.
    ASSERT_FALSE(out.result.empty());
    EXPECT_EQ(out.result[0], "ERROR");
    EXPECT_TRUE(out.HasResultLine(ErrorLine(kHeadLines + rc.line, rc.error))) << out.ResultText();
}

// The row name becomes the end of the test's name, so GoogleTest needs it unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Programs, SelectRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<SelectRefusalCase>& info) { return std::string(info.param.name); });

std::string ReminderLine(int line, const std::string& text) {
    return "Reminder! Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** " + text + "! ***";
}

TEST(SelectCase, AValueCommandAsSelectorIsComparedAsAWordWithAReminder) {
    TempDir dir;
    const auto out = CompileText(dir, kSelectHead + "SELECT PEEK 32\nCASE 1\nR = 1\nENDSELECT\n");
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    EXPECT_TRUE(out.HasResultLine(ReminderLine(kHeadLines + 1, "This comparison will always be carried out as a WORD variable")))
        << out.ResultText();
}

TEST(SelectCase, ANegativeValueAgainstAByteIsItsTwosComplementWithAReminder) {
    TempDir dir;
    const auto out = CompileText(dir, kSelectHead + "SELECT X\nCASE 1\nR = 1\nCASE -5\nR = 2\nENDSELECT\n");
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    EXPECT_TRUE(out.HasResultLine(
        ReminderLine(kHeadLines + 4, "SIGN comparison on an unsigned variable. Two's compliment values will be operated on")))
        << out.ResultText();
    // The reminder belongs to the negative value only.
    EXPECT_FALSE(out.HasResultLine(
        ReminderLine(kHeadLines + 2, "SIGN comparison on an unsigned variable. Two's compliment values will be operated on")))
        << out.ResultText();
}

TEST(SelectCase, SelectCaseAndSelectCompileAlike) {
    // Each program gets a folder of its own, so neither compilation can pick up files written by
    // the other.
    TempDir one, two;
    const std::string body = "\nCASE 1, 4 TO 6\nR = 1\nCASE ELSE\nR = 2\nENDSELECT\n";
    const auto withCase = CompileText(one, kSelectHead + "SELECT CASE X" + body);
    const auto without = CompileText(two, kSelectHead + "SELECT X" + body);
    ASSERT_TRUE(withCase.succeeded) << withCase.ResultText();
    ASSERT_TRUE(without.succeeded) << without.ResultText();
    EXPECT_EQ(withCase.result[0], without.result[0]);
}

} // namespace
