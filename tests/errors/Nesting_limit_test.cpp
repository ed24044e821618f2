// Blocks nested deeper than the compiler allows are refused with one error at the block one too many,
// whatever the kind of block; every kind compiles at the limit itself. Each block compiles its body
// through the statement loop again, so without the limit a deep program overflows the stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestSupport.h"
#include "frontend/Line_loop.h"

using namespace kxtest;

namespace {

struct BlockKind {
    const char* name;
    std::string open;  // the lines that open one level
    std::string close; // the lines that close it
    std::string firstOpen = {};  // the outermost level's, when it differs (one line)
    std::string firstClose = {};
};



const std::string kHead = "DEVICE 18F452\nDIM X AS BYTE\n";

std::string Nested(const BlockKind& kind, uint32_t depth) {
    std::string text = kHead;
    for (uint32_t k = 0; k < depth; ++k) text += k == 0 && !kind.firstOpen.empty() ? kind.firstOpen : kind.open;
    text += "X = 1\n";
    for (uint32_t k = depth; k-- > 0;) text += k == 0 && !kind.firstOpen.empty() ? kind.firstClose : kind.close;
    return text;
}

uint32_t LinesOf(const std::string& text) { return static_cast<uint32_t>(std::count(text.begin(), text.end(), '\n')); }

class NestedBlocks : public testing::TestWithParam<BlockKind> {};

TEST_P(NestedBlocks, CompileAtTheLimit) {
    TempDir dir;
    const auto out = CompileText(dir, Nested(GetParam(), kMaxBlockDepth));
    EXPECT_TRUE(out.succeeded) << out.ResultText();
}

TEST_P(NestedBlocks, AreRefusedOnePastTheLimitAtTheBlockTooMany) {
    const BlockKind& kind = GetParam();
    TempDir dir;
    const auto out = CompileText(dir, Nested(kind, kMaxBlockDepth + 1));
    EXPECT_FALSE(out.succeeded);
    // The opening line of the innermost level: after the head and kMaxBlockDepth levels.
    const uint32_t line = LinesOf(kHead) + kMaxBlockDepth * LinesOf(kind.open) + 1;
    const std::vector<std::string> expected = {
        "ERROR", "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** IF, SELECT, FOR, WHILE, REPEAT and MACRO blocks nested more than " +
                     std::to_string(kMaxBlockDepth) + " deep! ***"};
    EXPECT_EQ(out.result, expected);
    EXPECT_FALSE(dir.Exists("PROG.HEX"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NestedBlocks,
                         testing::Values(BlockKind{"FOR", "FOR X = 1 TO 2\n", "NEXT\n"},
                                         BlockKind{"IF", "IF X = 1 THEN\n", "ENDIF\n"},
                                         BlockKind{"IF_ELSE", "IF X = 1 THEN\nX = 2\nELSE\n", "ENDIF\n"},
                                         BlockKind{"WHILE", "WHILE X < 1\n", "WEND\n"},
                                         BlockKind{"REPEAT", "REPEAT\n", "UNTIL X = 1\n"},
                                         BlockKind{"SELECT", "SELECT X\nCASE 1\n", "ENDSELECT\n"},
                                         // A macro's body is one level; macro definitions do not nest.
                                         BlockKind{"MACRO", "FOR X = 1 TO 2\n", "NEXT\n", "M1 MACRO\n", "ENDM\nM1\n"}),
                         [](const testing::TestParamInfo<BlockKind>& info) { return std::string(info.param.name); });

} // namespace
