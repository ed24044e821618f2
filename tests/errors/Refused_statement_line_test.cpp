// A statement refused in the middle of a line is the line's one mistake: the statements after its
// colon still open and close their blocks, so a block opened and closed on that line is not reported
// left open, and the lines after it pair as written. Every block kind, on every core; and a program
// whose variables overflow the RAM reports the RAM alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace refused_statement_line {

std::string At(int line, const std::string& text) { return "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** " + text + "! ***"; }

struct OneLineBlock {
    const char* name;
    const char* line; // a block opened and closed on one line, with a refused statement inside
};

constexpr OneLineBlock kBlocks[] = {
    {"FOR", "FOR X = 1 TO 3 : Y = NOPE : NEXT"},
    {"WHILE", "WHILE X < 9 : Y = NOPE : WEND"},
    {"REPEAT", "REPEAT : Y = NOPE : UNTIL X > 8"},
    {"SELECT", "SELECT X : CASE 1 : Y = NOPE : ENDSELECT"},
    {"FOR, a text with a colon after the refusal", "FOR X = 1 TO 3 : RSOUT NOPE, \"A:B\" : NEXT"},
};

TEST(RefusedStatementLine, TheBlocksAfterTheRefusedStatementKeepTheirPairs) {
    for (const std::string_view device : {"12F509", "16F877A", "18F452"}) {
        for (const OneLineBlock& block : kBlocks) {
            // Line 4 holds the block; an outer FOR around it must still close at line 5.
            const std::string program =
                "DEVICE " + std::string(device) + "\nDIM X AS BYTE\nDIM Y AS BYTE\nFOR Y = 1 TO 2\n" + block.line + "\nNEXT\nX = 2\n";
            TempDir dir;
            CompileOptions options;
            options.assemble = false;
            const CompileOutcome out = CompileText(dir, program, options);
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(5, "Variable ' NOPE ' not defined")}))
                << device << " " << block.name << "\n" << out.ResultText();
        }
    }
}

TEST(RefusedStatementLine, VariablesOverflowingTheRamAreTheOnlyMistake) {
    TempDir dir;
    CompileOptions options;
    options.assemble = false;
    const CompileOutcome out = CompileText(
        dir, "DEVICE 16F877A\nDIM BA[200] AS BYTE\nDIM WA[80] AS WORD\nDIM I AS BYTE, S2 AS DWORD\nFOR I = 0 TO 9 : S2 = S2 + WA[I] : NEXT\nFIN: GOTO FIN\n",
        options);
    ASSERT_FALSE(out.result.empty());
    EXPECT_EQ(out.result[0], "ERROR");
    for (const std::string& line : out.result) EXPECT_EQ(line.find("without"), std::string::npos) << out.ResultText();
    EXPECT_NE(out.ResultText().find("Not enough user RAM for all the variables used"), std::string::npos) << out.ResultText();
}

} // namespace refused_statement_line
