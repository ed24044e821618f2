// A closing word that closes no block open where it stands (a WEND inside an IF, a NEXT inside a
// SELECT, an ENDIF inside a WHILE) is reported, never passed over: in every part of every block kind,
// with every closing word that is not the block's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct Block {
    std::string_view name;
    std::string text;                          // "|" stands where the stray line goes
    std::vector<std::string_view> ownWords;    // the closing words this block takes where "|" stands
};

// The stray statements: each closing word, with what it needs to be read as written.
constexpr std::string_view kStrayWords[] = {"ELSE", "ELSEIF X = 3 THEN", "ENDIF", "WEND", "NEXT", "UNTIL X = 2",
                                            "ENDSELECT", "CASE 4", "ENDM"};

const std::vector<Block>& Blocks() {
    static const std::vector<Block> blocks = {
        {"IF part", "IF X = 1 THEN\nX = 2\n|\nX = 3\nENDIF", {"ELSE", "ELSEIF", "ENDIF"}},
        {"ELSEIF part", "IF X = 1 THEN\nX = 2\nELSEIF X = 2 THEN\nX = 4\n|\nX = 3\nENDIF", {"ELSE", "ELSEIF", "ENDIF"}},
        {"ELSE part", "IF X = 1 THEN\nX = 2\nELSE\nX = 4\n|\nX = 3\nENDIF", {"ELSE", "ELSEIF", "ENDIF"}},
        {"ELSE line", "IF X = 1 THEN\nX = 2\nELSE X = 4 : |\nX = 3\nENDIF", {"ELSE", "ELSEIF", "ENDIF"}},
        {"single-line IF", "IF X = 1 THEN X = 2 : |", {"ELSE", "ELSEIF", "ENDIF"}},
        {"single-line ELSE", "IF X = 1 THEN X = 2 ELSE X = 4 : |", {"ELSE", "ELSEIF", "ENDIF"}},
        {"IF inside a WHILE", "WHILE X < 9\nIF X = 1 THEN\n|\nENDIF\nINC X\nWEND", {"ELSE", "ELSEIF", "ENDIF"}},
        {"IF inside a SELECT", "SELECT X\nCASE 1\nIF X = 1 THEN\n|\nENDIF\nENDSELECT", {"ELSE", "ELSEIF", "ENDIF"}},
        {"CASE body", "SELECT X\nCASE 1\nX = 2\n|\nX = 3\nENDSELECT", {"CASE", "ENDSELECT"}},
        {"WHILE body", "WHILE X < 9\nINC X\n|\nX = 3\nWEND", {"WEND"}},
        {"REPEAT body", "REPEAT\nINC X\n|\nX = 3\nUNTIL X > 8", {"UNTIL"}},
        {"FOR body", "FOR Y = 1 TO 3\nINC X\n|\nX = 3\nNEXT", {"NEXT"}},
        {"macro body", "MAC1 MACRO\nINC X\n|\nX = 3\nENDM\nMAC1", {"ENDM"}},
    };
    return blocks;
}

const std::string kHead = "DEVICE 16F877A\nDIM X AS BYTE\nDIM Y AS BYTE\n";

int LineOf(const std::string& program, size_t at) { return 1 + static_cast<int>(std::count(program.begin(), program.begin() + static_cast<std::ptrdiff_t>(at), '\n')); }

std::string FirstWord(std::string_view stray) { return std::string(stray.substr(0, stray.find(' '))); }

// The block with the stray statement in place, compiled without the assembler.
struct StrayProgram {
    std::string text;
    int strayLine = 0;
    CompileOutcome out;
    bool hexWritten = false;
};

StrayProgram CompileWithStray(const Block& block, std::string_view stray) {
    StrayProgram p;
    p.text = kHead + block.text + "\nEND\n";
    const size_t at = p.text.find('|');
    p.text.replace(at, 1, stray);
    p.strayLine = LineOf(p.text, at);
    TempDir dir;
    CompileOptions options;
    options.assemble = false;
    p.out = CompileText(dir, p.text, options);
    p.hexWritten = dir.Exists("PROG.HEX");
    return p;
}

TEST(StrayClosingWords, AreReportedInEveryBlockKind) {
    for (const Block& block : Blocks()) {
        for (const std::string_view stray : kStrayWords) {
            const std::string word = FirstWord(stray);
            if (std::find(block.ownWords.begin(), block.ownWords.end(), word) != block.ownWords.end()) continue;
            const StrayProgram p = CompileWithStray(block, stray);
            const std::string what = std::string(block.name) + " with " + word + "\n" + p.out.ResultText();
            EXPECT_FALSE(p.out.succeeded) << what;
            EXPECT_FALSE(p.hexWritten) << what;
            const bool reported = std::any_of(p.out.result.begin(), p.out.result.end(), [](const std::string& line) {
                return line.starts_with("Error at Line [") || line.find("Misplaced or Incorrect") != std::string::npos;
            });
            EXPECT_TRUE(reported) << what;
        }
    }
}

// Inside an IF each stray word is reported at its own line, and the IF goes on to its ENDIF: the lines
// after the stray word still belong to the part it stands in.
TEST(StrayClosingWords, InAnIfPartAreReportedAtTheirLine) {
    for (const std::string_view part : {"IF part", "ELSEIF part", "ELSE part"}) {
        const Block& block = *std::find_if(Blocks().begin(), Blocks().end(), [&](const Block& b) { return b.name == part; });
        for (const std::string_view stray : {"WEND", "NEXT", "UNTIL X = 2", "ENDSELECT", "CASE 4", "ENDM"}) {
            const StrayProgram p = CompileWithStray(block, stray);
            // Outside a macro body ENDM has a message of its own; the others name the open IF (line 4).
            const std::string word = FirstWord(stray);
            const std::string opener = word == "WEND" ? "WHILE" : word == "NEXT" ? "FOR" : word == "UNTIL" ? "REPEAT" : "SELECT";
            const std::string message = stray == "ENDM" ? "ENDM without MACRO" : word + " without " + opener + "; IF of line 4 is still open";
            const std::string expected = "Error at Line [" + std::to_string(p.strayLine) + "]\tIn file [PROG.BAS]\t\t*** " + message + "! ***";
            EXPECT_EQ(p.out.result, (std::vector<std::string>{"ERROR", expected})) << part << " with " << stray;
        }
    }
}

// Every block kind, with every closing word that closes no open block, on every core: the one error
// stands at the stray word's own line and names the innermost open block and its line; the block
// then goes on to its own closing word, so nothing else is reported.
TEST(StrayClosingWords, NameTheInnermostOpenBlock) {
    struct Opener {
        std::vector<std::string_view> open; // the blocks open where "|" stands, the innermost last
        std::string text;                   // "|" stands where the stray line goes
        int openedLine;                     // the innermost block's, counted in the text
    };
    const std::vector<Opener> openers = {
        {{"IF"}, "IF X = 1 THEN\nX = 2\n|\nX = 3\nENDIF", 1},
        {{"IF"}, "IF X = 1 THEN\nX = 2\nELSE\n|\nX = 3\nENDIF", 1},
        {{"WHILE"}, "WHILE X < 9\nINC X\n|\nX = 3\nWEND", 1},
        {{"REPEAT"}, "REPEAT\nINC X\n|\nX = 3\nUNTIL X > 8", 1},
        {{"FOR"}, "FOR Y = 1 TO 3\nINC X\n|\nX = 3\nNEXT", 1},
        {{"SELECT"}, "SELECT X\nCASE 1\nX = 2\n|\nX = 3\nENDSELECT", 1},
        {{"MACRO"}, "MAC1 MACRO\nINC X\n|\nX = 3\nENDM\nMAC1", 1},
        // The innermost of two open blocks is named.
        {{"WHILE", "FOR"}, "WHILE X < 9\nFOR Y = 1 TO 3\n|\nNEXT\nINC X\nWEND", 2},
        {{"FOR", "WHILE"}, "FOR Y = 1 TO 3\nWHILE X < 9\nINC X\n|\nWEND\nNEXT", 2},
        {{"IF", "REPEAT"}, "IF X = 1 THEN\nREPEAT\nINC X\n|\nUNTIL X > 8\nENDIF", 2},
        {{"SELECT", "IF"}, "SELECT X\nCASE 1\nIF Y = 1 THEN\n|\nENDIF\nENDSELECT", 3},
    };
    struct Stray {
        std::string_view text;
        std::string_view word;
        std::string_view opener; // the block it would close
    };
    const Stray strays[] = {{"ELSE", "ELSE", "IF"},        {"ELSEIF X = 3 THEN", "ELSEIF", "IF"}, {"ENDIF", "ENDIF", "IF"},
                            {"WEND", "WEND", "WHILE"},     {"NEXT", "NEXT", "FOR"},             {"UNTIL X = 2", "UNTIL", "REPEAT"},
                            {"ENDSELECT", "ENDSELECT", "SELECT"}, {"CASE 4", "CASE", "SELECT"}};
    for (const std::string_view device : {"12F509", "16F877A", "18F452"}) {
        for (const Opener& o : openers) {
            for (const Stray& stray : strays) {
                std::string text = "DEVICE " + std::string(device) + "\nDIM X AS BYTE\nDIM Y AS BYTE\n" + o.text + "\nEND\n";
                // A word that closes one of the open blocks is that block's, not stray.
                if (std::find(o.open.begin(), o.open.end(), stray.opener) != o.open.end()) continue;
                const size_t at = text.find('|');
                text.replace(at, 1, stray.text);
                const int line = LineOf(text, at);
                TempDir dir;
                CompileOptions options;
                options.assemble = false;
                const CompileOutcome out = CompileText(dir, text, options);
                const std::string message = std::string(stray.word) + " without " + std::string(stray.opener) + "; " +
                                            std::string(o.open.back()) + " of line " + std::to_string(3 + o.openedLine) + " is still open";
                const std::string expected = "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** " + message + "! ***";
                EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", expected})) << device << "\n" << text << "\n" << out.ResultText();
            }
        }
    }
}

// A block opened in an INCLUDE file is named with its file where the stray word stands in another.
TEST(StrayClosingWords, NameTheFileOfAnOpenBlockInAnotherFile) {
    TempDir dir;
    CompileOptions options;
    options.assemble = false;
    options.extraFiles = {{"B.INC", "X = 1\nFOR Y = 1 TO 3\n"}};
    const auto out = CompileText(dir, "DEVICE 16F877A\nDIM X AS BYTE\nDIM Y AS BYTE\nINCLUDE \"B.INC\"\nINC X\nENDIF\nNEXT\nEND\n", options);
    EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", "Error at Line [6]\tIn file [PROG.BAS]\t\t*** ENDIF without IF; FOR of line 2 in file B.INC is still open! ***"}))
        << out.ResultText();
}

// The reproducer: four stray words in one IF, each on its line.
TEST(StrayClosingWords, FourInOneIf) {
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 16F877A\nDIM X AS BYTE\nX = 0\nIF X = 1 THEN\n  X = 2\nWEND\n  X = 3\nNEXT\n"
                                      "UNTIL X = 2\nENDSELECT\nENDIF\nEND\n");
    const auto at = [](int line, const std::string& word, const std::string& opener) {
        return "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** " + word + " without " + opener + "; IF of line 4 is still open! ***";
    };
    EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", at(6, "WEND", "WHILE"), at(8, "NEXT", "FOR"), at(9, "UNTIL", "REPEAT"),
                                                    at(10, "ENDSELECT", "SELECT")}));
}

} // namespace
