// Blocks that cross (FOR / IF / NEXT / ENDIF): the closing word of the outer block, standing inside
// the inner one, is the one mistake. It is reported at its own line naming both blocks, it closes the
// outer block (which is not reported left open), and the inner block's own closing word after it
// ends the inner block without a second message. Every pair of block kinds, on every core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace crossed_blocks {

struct Block {
    std::string name;                 // the opening word, as the message names it
    std::vector<std::string> opening; // the lines that open it, the opening statement first
    std::string closing;              // the line that closes it
};

const std::vector<Block>& Blocks() {
    static const std::vector<Block> blocks = {
        {"FOR", {"FOR X = 1 TO 3"}, "NEXT"},
        {"IF", {"IF X = 1 THEN"}, "ENDIF"},
        {"WHILE", {"WHILE X < 9"}, "WEND"},
        {"REPEAT", {"REPEAT"}, "UNTIL X > 8"},
        {"SELECT", {"SELECT X", "CASE 1"}, "ENDSELECT"},
        {"MACRO", {"M1 MACRO"}, "ENDM"},
    };
    return blocks;
}

std::string At(int line, const std::string& text) { return "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** " + text + "! ***"; }

std::string FirstWord(const std::string& line) { return line.substr(0, line.find(' ')); }

std::string LeftOpen(const std::string& name) {
    if (name == "FOR") return "FOR without NEXT";
    if (name == "IF") return "IF without corresponding ENDIF";
    if (name == "WHILE") return "WHILE without corresponding WEND";
    if (name == "REPEAT") return "REPEAT without corresponding UNTIL";
    return "SELECT without corresponding ENDSELECT";
}

struct Crossing {
    std::string text;
    int outerLine = 4;
    int innerLine = 0;
    int closingLine = 0;
};

// The outer block opens on line 4, the inner one inside it; the outer closing word comes before the
// inner one's (or the inner one's never comes).
Crossing Program(std::string_view device, const Block& outer, const Block& inner, bool innerClosed) {
    Crossing p;
    p.text = "DEVICE " + std::string(device) + "\nDIM X AS BYTE\nDIM Y AS BYTE\n";
    int line = 4;
    for (const std::string& l : outer.opening) p.text += l + "\n", ++line;
    p.innerLine = line;
    for (const std::string& l : inner.opening) p.text += l + "\n", ++line;
    p.text += "INC Y\n";
    p.closingLine = ++line;
    p.text += outer.closing + "\n";
    if (innerClosed) p.text += inner.closing + "\n";
    p.text += "Y = 2\n";
    return p;
}

TEST(CrossedBlocks, TheCrossingWordIsReportedOnceAtItsLine) {
    for (const std::string_view device : {"12F509", "16F877A", "18F452"}) {
        for (const Block& outer : Blocks()) {
            for (const Block& inner : Blocks()) {
                if (inner.name == outer.name || inner.name == "MACRO") continue;
                for (const bool innerClosed : {true, false}) {
                    const Crossing p = Program(device, outer, inner, innerClosed);
                    TempDir dir;
                    CompileOptions options;
                    options.assemble = false;
                    const CompileOutcome out = CompileText(dir, p.text, options);
                    std::vector<std::string> expected = {
                        "ERROR", At(p.closingLine, FirstWord(outer.closing) + " closes the " + outer.name + " of line " + std::to_string(p.outerLine) +
                                                       " while the " + inner.name + " of line " + std::to_string(p.innerLine) +
                                                       " is still open: close the " + inner.name + " first")};
                    // An inner block whose own closing word never comes is left open as well.
                    if (!innerClosed) expected.push_back(At(p.innerLine, LeftOpen(inner.name)));
                    EXPECT_EQ(out.result, expected) << device << "\n" << p.text << "\n" << out.ResultText();
                }
            }
        }
    }
}

// Three blocks: the closing word crosses the two inside its block, named the innermost; both inner
// closing words after it pass.
TEST(CrossedBlocks, AWordCrossingTwoBlocksNamesTheInnermost) {
    TempDir dir;
    CompileOptions options;
    options.assemble = false;
    const CompileOutcome out = CompileText(
        dir, "DEVICE 16F877A\nDIM X AS BYTE\nDIM Y AS BYTE\nFOR X = 1 TO 3\nIF Y = 1 THEN\nWHILE Y < 5\nINC Y\nNEXT\nWEND\nENDIF\nY = 2\n", options);
    EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(8, "NEXT closes the FOR of line 4 while the WHILE of line 6 is still open: close the WHILE first")}))
        << out.ResultText();
}

// The reproducer: FOR / IF / NEXT / ENDIF gave a false "FOR without NEXT" and never named the IF.
TEST(CrossedBlocks, ANextInsideAnIfInsideAFor) {
    TempDir dir;
    CompileOptions options;
    options.assemble = false;
    const CompileOutcome out =
        CompileText(dir, "DEVICE 16F877A\nDIM XX AS BYTE, YY AS BYTE\nFOR XX = 1 TO 3\nIF XX = 2 THEN\nYY = 1\nNEXT\nENDIF\nFIN: GOTO FIN\n", options);
    EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(6, "NEXT closes the FOR of line 3 while the IF of line 4 is still open: close the IF first")}))
        << out.ResultText();
}

} // namespace crossed_blocks
