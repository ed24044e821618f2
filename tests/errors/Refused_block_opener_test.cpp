// A block whose opening line is refused (IF X = THEN, FOR I = 1 TO, SELECT with no value) still
// counts as open: its body is checked, and its closing word closes it without a second message, so
// that one mistake gives one error and the lines after the block are still compiled and checked.
// A refused single-line IF opens no block.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace refused_block_opener {

struct RefusedBlock {
    std::string_view name;
    std::string text; // the lines that must be reported end in the comment "'!"
};

// Each program ends with a mistake of its own after the block: it is reported only when the
// compilation went on past the closing word.
const std::vector<RefusedBlock>& Blocks() {
    static const std::vector<RefusedBlock> blocks = {
        {"IF without a value after =", "IF X = THEN '!\nX = 2\nENDIF"},
        {"IF without a condition", "IF THEN '!\nX = 2\nENDIF"},
        {"IF with THEN forgotten", "IF X = 1 '!\nX = 2\nENDIF"},
        {"IF with an undeclared name", "IF Q = 1 THEN '!\nX = 2\nELSE\nX = 3\nENDIF"},
        {"IF with ELSEIF and ELSE", "IF X = THEN '!\nX = 2\nELSEIF X = 2 THEN\nX = 3\nELSE\nX = 4\nENDIF"},
        {"ELSEIF without a value", "IF X = 1 THEN\nX = 2\nELSEIF X = THEN '!\nX = 3\nENDIF"},
        {"ELSEIF with THEN forgotten", "IF X = 1 THEN\nX = 2\nELSEIF X = 3 '!\nX = 3\nELSE\nX = 4\nENDIF"},
        {"FOR without a limit", "FOR I = 1 TO '!\nX = 2\nNEXT"},
        {"FOR without a start value", "FOR I = TO 5 '!\nX = 2\nNEXT I"},
        {"FOR with an undeclared variable", "FOR Q = 1 TO 5 '!\nX = 2\nNEXT"},
        {"FOR without a step", "FOR I = 1 TO 5 STEP '!\nX = 2\nNEXT"},
        {"FOR without TO", "FOR I = 1 '!\nX = 2\nNEXT"},
        {"FOR with its body and NEXT on its line", "FOR I = 1 TO : X = 2 : NEXT '!"},
        {"FOR with a BREAK in its body", "FOR I = 1 TO '!\nIF X = 3 THEN BREAK\nNEXT"},
        {"SELECT without a value", "SELECT '!\nCASE 1\nX = 2\nCASE 2\nX = 3\nENDSELECT"},
        {"SELECT CASE without a value", "SELECT CASE '!\nCASE 1\nX = 2\nCASE ELSE\nX = 3\nENDSELECT"},
        {"SELECT with an undeclared name", "SELECT Q '!\nCASE 1 TO 3\nX = 2\nENDSELECT"},
        {"CASE range without its end", "SELECT X\nCASE 1 TO '!\nX = 2\nCASE 3\nX = 3\nENDSELECT"},
        {"CASE without a value", "SELECT X\nCASE 1\nX = 2\nCASE '!\nX = 3\nCASE 4\nX = 5\nENDSELECT"},
        {"WHILE without a value", "WHILE X = '!\nX = 2\nWEND"},
        {"WHILE with a refused body on its line", "WHILE X < 5 : Q = 1 '!\nINC X\nWEND"},
        {"REPEAT with a refused body on its line", "REPEAT X '!\nINC X\nUNTIL X > 5"},
        {"REPEAT with an undeclared name on its line", "REPEAT : Q = 1 '!\nINC X\nUNTIL X > 5"},
        // A block on one line whose head is refused: its closing word on the line still closes it.
        {"FOR with STEP 0 on one line", "FOR I = 1 TO 10 STEP 0 : INC X : NEXT '!"},
        {"FOR with an undeclared limit on one line", "FOR I = 1 TO Q : INC X : NEXT '!"},
        {"FOR with an undeclared step on one line", "FOR I = 1 TO 9 STEP Q : INC X : NEXT '!"},
        {"WHILE with an undeclared name on one line", "WHILE X > Q : INC X : WEND '!"},
        {"WHILE without a value on one line", "WHILE X = : INC X : WEND '!"},
        {"WHILE with a word after its condition on one line", "WHILE X < 5 DO : INC X : WEND '!"},
        {"UNTIL without a value on one line", "REPEAT : INC X : UNTIL X = '!"},
        {"IF with an undeclared name on one line", "IF X = Q THEN : INC X : ENDIF '!"},
        {"SELECT with an undeclared name on one line", "SELECT Q : CASE 1 : INC X : ENDSELECT '!"},
        {"SELECT with text after its value on one line", "SELECT X Y : CASE 1 : INC X : ENDSELECT '!"},
        {"CASE with an undeclared name on one line", "SELECT X : CASE Q : INC X : ENDSELECT '!"},
        {"CASE range without its end on one line", "SELECT X : CASE 1 TO : INC X : ENDSELECT '!"},
        {"CASE with text after its value on one line", "SELECT X : CASE 1 Y : INC X : ENDSELECT '!"},
        {"CASE after CASE ELSE on one line", "SELECT X : CASE ELSE : INC X : CASE 2 : ENDSELECT '!"},
        {"a refused WHILE on one line inside a FOR on one line", "FOR I = 1 TO 3 : WHILE X > Q : INC X : WEND : NEXT '!"},
        // The body of a refused block is checked as any other.
        {"a mistake in the body", "FOR I = 1 TO '!\nX = '!\nNEXT"},
        {"a mistake in a refused IF's body", "IF X = THEN '!\nQ = 1 '!\nENDIF"},
        // Nested in blocks that compiled, and around blocks that compile.
        {"FOR inside a WHILE", "WHILE X < 5\nFOR I = 1 TO '!\nINC X\nNEXT\nWEND"},
        {"IF inside a FOR", "FOR I = 1 TO 3\nIF I = THEN '!\nINC X\nENDIF\nNEXT"},
        {"SELECT inside an IF", "IF X = 1 THEN\nSELECT '!\nCASE 1\nX = 2\nENDSELECT\nENDIF"},
        {"WHILE inside a refused IF", "IF X = THEN '!\nWHILE X < 5\nINC X\nWEND\nENDIF"},
        {"REPEAT inside a refused SELECT", "SELECT '!\nCASE 1\nREPEAT\nINC X\nUNTIL X > 4\nENDSELECT"},
        // A refused single-line IF leaves no block open.
        {"single-line IF without a value", "IF X = THEN X = 2 '!"},
        {"single-line IF with THEN forgotten", "IF X = 1 X = 2 '!"},
        {"single-line IF with THEN forgotten before a GOTO", "IF X = 1 GOTO SKIPPED '!\nSKIPPED:"},
    };
    return blocks;
}

constexpr std::string_view kDevices[] = {"12F509", "16F877A", "18F452"};

std::set<int> MarkedLines(const std::string& program) {
    std::set<int> lines;
    std::istringstream in(program);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
        if (line.find("'!") != std::string::npos) lines.insert(number);
    return lines;
}

std::set<int> ReportedLines(const CompileOutcome& out) {
    static const std::regex kLine(R"(Line \[(\d+)\])");
    std::set<int> lines;
    for (const std::string& line : out.result) {
        std::smatch m;
        if (std::regex_search(line, m, kLine)) lines.insert(std::stoi(m[1]));
    }
    return lines;
}

std::string Shown(const std::set<int>& lines) {
    std::string text;
    for (const int line : lines) text += std::to_string(line) + " ";
    return text;
}

TEST(RefusedBlockOpener, ClosingWordClosesItWithoutASecondError) {
    for (const std::string_view device : kDevices) {
        for (const RefusedBlock& block : Blocks()) {
            const std::string program = "DEVICE " + std::string(device) + "\nDIM X AS BYTE\nDIM I AS BYTE\n" + block.text +
                                        "\nX = 1\nX = '!\nEND\n";
            TempDir dir;
            CompileOptions options;
            options.assemble = false;
            const CompileOutcome out = CompileText(dir, program, options);
            const std::string what = std::string(device) + ", " + std::string(block.name) + ":\n" + out.ResultText();
            EXPECT_FALSE(out.succeeded) << what;
            EXPECT_EQ(Shown(ReportedLines(out)), Shown(MarkedLines(program))) << what;
            EXPECT_EQ(out.ResultText().find("Misplaced"), std::string::npos) << what;
            EXPECT_EQ(out.ResultText().find("without"), std::string::npos) << what;
        }
    }
}

// A block on one line whose head is refused for its form (an unclosed parenthesis, an operator
// without its right side, a string where a number is read) gets that one message at its line: the
// closing word on the line still closes it, with no "without" message after it.
TEST(RefusedBlockOpener, OneLineHeadRefusedForItsFormGetsOneMessage) {
    struct OneLineHead {
        const char* line;
        const char* message;
    };
    const OneLineHead heads[] = {
        {"SELECT CASE (X : CASE 1 : X = 1 : END SELECT", "Syntax error"},
        {"SELECT CASE X + : CASE 1 : X = 1 : END SELECT", "Value Expected"},
        {"SELECT CASE \"AB\" : CASE 1 : X = 1 : END SELECT",
         "String \"AB\" where a number is needed: only a single character in quotes is a number (\"A\" is 65)"},
        {"SELECT CASE X : CASE (1 : X = 1 : END SELECT", "Syntax error"},
        {"FOR I = (X TO 3 : INC X : NEXT", "Syntax error"},
        {"FOR I = 0 TO X + : INC X : NEXT", "Value Expected"},
        {"FOR I = 0 TO 5 STEP (X : INC X : NEXT", "Syntax error"},
        {"WHILE (X : INC X : WEND", "Syntax error"},
        {"WHILE X + : INC X : WEND", "Value Expected"},
    };
    for (const std::string_view device : kDevices) {
        for (const OneLineHead& head : heads) {
            const std::string program = "DEVICE " + std::string(device) + "\nDIM X AS BYTE\nDIM I AS BYTE\n" + head.line + "\nEND\n";
            TempDir dir;
            CompileOptions options;
            options.assemble = false;
            const CompileOutcome out = CompileText(dir, program, options);
            const std::vector<std::string> expected = {"ERROR", "Error at Line [4]\tIn file [PROG.BAS]\t\t*** " + std::string(head.message) + "! ***"};
            EXPECT_EQ(out.result, expected) << device << ": " << head.line << "\n" << out.ResultText();
        }
    }
}

} // namespace refused_block_opener
