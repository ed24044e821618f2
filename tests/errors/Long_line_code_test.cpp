// A line is read up to its 250th character. What lies beyond may only be comment: a statement cut
// short, or one that starts past the cut, would be compiled wrong or not at all, so the line is
// refused at its number; a cut comment is only warned about.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace long_line_code {

// Statements "B = 1 : " repeated to just past the given column, then the tail.
std::string LongLine(size_t column, const std::string& tail) {
    std::string line;
    while (line.size() + 8 < column) line += "B = 1 : ";
    line.append(column - line.size(), ' ');
    return line + tail;
}

std::string Repeated(const std::string& text, size_t times) {
    std::string all;
    for (size_t k = 0; k < times; ++k) all += text;
    return all;
}

struct LongLineCase {
    std::string_view what;
    std::string line;
    bool refused;
};

const std::vector<LongLineCase>& Cases() {
    static const std::vector<LongLineCase> cases = {
        {"a statement after the cut", LongLine(252, "W = 5"), true},
        {"a statement cut short", LongLine(243, "W = 12345"), true},
        {"a label's statement past the cut", "LAB1: " + LongLine(246, ": W = 5"), true},
        {"a string cut short", LongLine(245, "W = \"ABCDEFGH\""), true},
        {"an apostrophe inside a string before the cut", LongLine(240, "W = \"'\" : W = 5 : W = 6 : W = 7"), true},
        {"a semicolon inside a string before the cut", LongLine(240, "W = \";\" : W = 5 : W = 6 : W = 7"), true},
        {"a list running past the cut", "LOOKUP B, [" + Repeated("1, ", 85) + "2], W", true},
        {"a comment cut", LongLine(240, "' a comment that runs past the 250th character of the line"), false},
        {"a semicolon comment cut", LongLine(240, "; a comment that runs past the 250th character of the line"), false},
        {"a REM comment cut", LongLine(240, "REM a comment that runs past the 250th character of the line"), false},
        {"a whole comment line cut", "'" + std::string(300, 'x'), false},
    };
    return cases;
}

constexpr std::string_view kDevices[] = {"12F509", "16F877A", "18F452"};

TEST(LongLineCode, CodePastTheCutIsRefusedAtItsLineAndACutCommentWarned) {
    for (const std::string_view device : kDevices) {
        for (const LongLineCase& k : Cases()) {
            ASSERT_GT(k.line.size(), 250u) << k.what;
            const std::string source = "DEVICE " + std::string(device) + "\nDIM B AS BYTE, W AS WORD\n" + k.line + "\nFIN: GOTO FIN\n";
            TempDir dir;
            const CompileOutcome out = CompileText(dir, source);
            const std::string what = std::string(device) + " " + std::string(k.what) + "\n" + out.ResultText();
            if (k.refused) {
                EXPECT_FALSE(out.succeeded) << what;
                EXPECT_EQ(out.exitStatus, 1) << what;
                EXPECT_TRUE(out.HasResultLine("Error at Line [3]\tIn file [PROG.BAS]\t\t*** Line longer than 250 characters. Its statements after "
                                              "character 250 would be lost: split it over more lines! ***"))
                    << what;
                EXPECT_FALSE(dir.Exists("PROG.HEX")) << what;
            } else {
                EXPECT_TRUE(out.succeeded) << what;
                EXPECT_TRUE(out.HasResultLine(
                    "Warning! Line [3]\tIn file [PROG.BAS]\t\t*** Line longer than 250 characters. Any characters after 250 will be ignored! ***"))
                    << what;
            }
        }
    }
}

// A line cut in its code holds one error: what its cut statement then lacks is not reported again.
TEST(LongLineCode, TheCutLineHoldsOneError) {
    const std::string source = "DEVICE 16F877A\nDIM B AS BYTE, W AS WORD\n" + LongLine(245, "W = (B + 1) * 2") + "\nFIN: GOTO FIN\n";
    TempDir dir;
    const CompileOutcome out = CompileText(dir, source);
    EXPECT_FALSE(out.succeeded);
    size_t lineThree = 0;
    for (const std::string& line : out.result) lineThree += line.starts_with("Error at Line [3]") ? 1 : 0;
    EXPECT_EQ(lineThree, 1u) << out.ResultText();
}

} // namespace long_line_code
