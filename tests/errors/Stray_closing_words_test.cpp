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
            // Outside a macro body ENDM has a message of its own.
            const std::string message = stray == "ENDM" ? "ENDM without MACRO" : "Misplaced " + FirstWord(stray) + " command";
            const std::string expected = "Error at Line [" + std::to_string(p.strayLine) + "]\tIn file [PROG.BAS]\t\t*** " + message + "! ***";
            EXPECT_EQ(p.out.result, (std::vector<std::string>{"ERROR", expected})) << part << " with " << stray;
        }
    }
}

// The reproducer: four stray words in one IF, each on its line.
TEST(StrayClosingWords, FourInOneIf) {
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 16F877A\nDIM X AS BYTE\nX = 0\nIF X = 1 THEN\n  X = 2\nWEND\n  X = 3\nNEXT\n"
                                      "UNTIL X = 2\nENDSELECT\nENDIF\nEND\n");
    const auto at = [](int line, const std::string& word) {
        return "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** Misplaced " + word + " command! ***";
    };
    EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", at(6, "WEND"), at(8, "NEXT"), at(9, "UNTIL"), at(10, "ENDSELECT")}));
}

} // namespace
