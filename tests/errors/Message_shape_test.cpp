// Every message of the result file that names a line has one shape, "Error at Line [N]<tab>In file
// [F]<tab><tab>*** text! ***" (warnings and reminders in theirs), so that an editor reading the file
// finds the line: the reporters of every error code, the blocks left open of every kind (also
// behind an error of the file's last line), the stray and crossing closing words, the misplaced
// one at the outermost level, labels defined twice, a missing INCLUDE file, warnings and reminders.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "Compiler.h"
#include "TestSupport.h"
#include "frontend/Messages.h"

using namespace kxtest;

namespace message_shape {

// A line that names a line of the program, and the forms without one. The text stands one blank
// inside its stars on either side.
const std::regex kPlacedLine(R"(^(Error at Line|Warning! Line|Reminder! Line) \[[0-9]+\]\tIn file \[[^\]\t]+\]\t\t\*\*\* [^ \t]([^\t]*[^ \t])?! \*\*\*$)");
const std::regex kBareLine(R"(^\t(Warning!\t|Reminder!\t)?\*\*\* .* \*\*\*$)");
const std::vector<std::string> kWholeProgramLines = {
    "Not enough user RAM for all the variables used. Reduce the amount, or switch to a larger device.",
};
const std::regex kRamNumbers(R"(^\t'[0-9]+ bytes of RAM needed\. The [0-9A-Z]+ has [0-9]+(\.|, but not in runs long enough for every array and multi-byte variable\.)'$)");

bool HasTheShape(const std::string& line) {
    if (std::regex_match(line, kPlacedLine) || std::regex_match(line, kBareLine) || std::regex_match(line, kRamNumbers)) return true;
    for (const std::string& whole : kWholeProgramLines)
        if (line == whole) return true;
    return false;
}

std::string At(int line, const std::string& file, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [" + file + "]\t\t*** " + text + "! ***";
}

struct ShapeCase {
    std::string_view what;
    std::string source;
    std::map<std::string, std::string> files;
    std::string expected; // one line the result must hold, whole
};

const std::string kHead = "DEVICE 16F877A\nDIM X AS BYTE\nDIM Y AS BYTE\n";

std::vector<ShapeCase> Cases() {
    return {
        {"a line error", kHead + "Z = 1\n", {}, "Error at Line [4]\tIn file [PROG.BAS]\t\t*** Variable ' Z ' not defined! ***"},
        {"an IF left open", kHead + "IF X = 1 THEN\nY = 2\n", {}, At(4, "PROG.BAS", "IF without corresponding ENDIF")},
        {"a WHILE left open", kHead + "WHILE X < 5\nINC X\n", {}, At(4, "PROG.BAS", "WHILE without corresponding WEND")},
        {"a REPEAT left open", kHead + "REPEAT\nINC X\n", {}, At(4, "PROG.BAS", "REPEAT without corresponding UNTIL")},
        {"a SELECT left open", kHead + "SELECT X\nCASE 1\nY = 2\n", {}, At(4, "PROG.BAS", "SELECT without corresponding ENDSELECT")},
        {"a FOR left open", kHead + "FOR X = 1 TO 3\nINC Y\n", {}, At(4, "PROG.BAS", "FOR without NEXT")},
        {"a MACRO left open", kHead + "M1 MACRO\nINC Y\n", {}, At(4, "PROG.BAS", "MACRO without ENDM")},
        {"an ASM left open", kHead + "ASM\n\tnop\n", {}, At(4, "PROG.BAS", "ASM without ENDASM")},
        {"a FOR left open in an INCLUDE file", kHead + "INCLUDE \"B.INC\"\n", {{"B.INC", "X = 1\nFOR X = 1 TO 3\n"}},
         At(2, "B.INC", "FOR without NEXT")},
        {"a stray closing word", kHead + "FOR X = 1 TO 3\nENDIF\nNEXT\n", {}, At(5, "PROG.BAS", "ENDIF without IF; FOR of line 4 is still open")},
        {"a crossing closing word", kHead + "FOR X = 1 TO 3\nIF Y = 1 THEN\nNEXT\nENDIF\n", {},
         At(6, "PROG.BAS", "NEXT closes the FOR of line 4 while the IF of line 5 is still open: close the IF first")},
        {"a misplaced closing word", kHead + "X = 1\nENDIF\n", {},
         At(5, "PROG.BAS", "Misplaced or Incorrect 'ENDIF'. Also check its corresponding IF Command")},
        {"a label defined twice", kHead + "L1: X = 1\nL1: X = 2\n", {}, At(5, "PROG.BAS", "Duplicate Label Name Found 'L1'")},
        {"a missing INCLUDE file", kHead + "INCLUDE \"NONE.INC\"\n", {}, At(4, "PROG.BAS", "Include file NONE.INC Cannot be found")},
        {"the RAM refusal", "DEVICE 12F508\nDIM BUF[40] AS BYTE\nBUF[0] = 1\n", {}, kWholeProgramLines[0]},
    };
}

TEST(MessageShape, EveryLineOfTheResultFileHasOneOfTheShapes) {
    for (const ShapeCase& k : Cases()) {
        TempDir dir;
        CompileOptions options;
        options.assemble = false;
        options.extraFiles = k.files;
        const CompileOutcome out = CompileText(dir, k.source, options);
        const std::string what = std::string(k.what) + "\n" + out.ResultText();
        ASSERT_FALSE(out.result.empty()) << what;
        EXPECT_EQ(out.result[0], "ERROR") << what;
        EXPECT_TRUE(out.HasResultLine(k.expected)) << what;
        for (size_t i = 1; i < out.result.size(); ++i) EXPECT_TRUE(HasTheShape(out.result[i])) << what << "\nline: " << out.result[i];
    }
}

// A warning and a reminder of a program that compiles.
TEST(MessageShape, WarningsAndRemindersHaveTheirShape) {
    TempDir dir;
    const CompileOutcome out = CompileText(dir, "DEVICE 16F877A\nDIM B AS BYTE\nB = 0\nIF B < 1000 THEN B = 1\nDECLARE FOO_OPTION 1\n");
    ASSERT_FALSE(out.result.empty());
    size_t warnings = 0;
    for (size_t i = 1; i < out.result.size(); ++i) {
        const std::string& line = out.result[i];
        if (!line.starts_with("Warning!") && !line.starts_with("Reminder!")) continue;
        ++warnings;
        EXPECT_TRUE(std::regex_match(line, kPlacedLine)) << line;
    }
    EXPECT_GE(warnings, 1u) << out.ResultText();
}

// Each error code's sentence in the reporter's line: the code that named a block's line inside the
// brackets ran the text into the line number.
TEST(MessageShape, EveryErrorCodeWritesTheShape) {
    for (int code = 1; code <= 40; ++code) {
        Compiler c;
        c.PassNumber = PassKind::ReportErrors;
        c.cur.CurrentSourceLine = 6;
        c.cur.CurrentFileName = "P.BAS";
        ReportError(c, code, "WORD");
        ASSERT_EQ(c.msg.ErrorMemo.size(), 1u) << code;
        const std::string& line = c.msg.ErrorMemo[0];
        EXPECT_TRUE(line.starts_with("Error at Line [7]\tIn file [P.BAS]\t\t*** ")) << code << ": " << line;
        EXPECT_TRUE(line.ends_with("! ***")) << code << ": " << line;
    }
}

// A block left open is named at its own line even when the file's last line made an error of its
// own, which ends the line's reporting: a FOR, a MACRO, an IF ... opened in an INCLUDE file whose
// last line is a mistake, and in the main file.
TEST(MessageShape, ABlockLeftOpenIsReportedBehindAnErrorOfTheLastLine) {
    const std::pair<std::string, std::string> blocks[] = {
        {"MYM MACRO", "MACRO without ENDM"},       {"FOR X = 1 TO 3", "FOR without NEXT"},
        {"IF X = 1 THEN", "IF without corresponding ENDIF"}, {"WHILE X < 3", "WHILE without corresponding WEND"},
        {"REPEAT", "REPEAT without corresponding UNTIL"},    {"SELECT X", "SELECT without corresponding ENDSELECT"},
    };
    for (const std::string_view device : {"12F509", "16F877A", "18F452"}) {
        for (const auto& [opener, message] : blocks) {
            const std::string head = "DEVICE " + std::string(device) + "\nDIM X AS BYTE\nDIM Y AS BYTE\n";
            {
                TempDir dir;
                CompileOptions options;
                options.assemble = false;
                options.extraFiles = {{"OPENMAC.INC", "NOP\n" + opener + "\nNOP\n"}};
                const CompileOutcome out = CompileText(dir, head + "INCLUDE \"OPENMAC.INC\"\nFIN: GOTO NOWHERE\n", options);
                EXPECT_TRUE(out.HasResultLine(At(2, "OPENMAC.INC", message))) << device << " " << opener << "\n" << out.ResultText();
            }
            {
                TempDir dir;
                CompileOptions options;
                options.assemble = false;
                const CompileOutcome out = CompileText(dir, head + opener + "\nY = 1\nZ = 2\n", options);
                EXPECT_TRUE(out.HasResultLine(At(4, "PROG.BAS", message))) << device << " " << opener << "\n" << out.ResultText();
                // A MACRO with no ENDM is not compiled as a body, whose lines would draw messages
                // that only the missing ENDM caused: its one message is the MACRO's.
                const bool bodyCompiled = opener != "MYM MACRO";
                EXPECT_EQ(out.HasResultLine(At(6, "PROG.BAS", "Variable ' Z ' not defined")), bodyCompiled) << device << " " << opener << "\n"
                                                                                                              << out.ResultText();
            }
        }
    }
}

} // namespace message_shape
