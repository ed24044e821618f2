// An ENDM that stands inside a block of the body it closes (IF, SELECT, FOR, WHILE, REPEAT), after
// whichever part of that block, on a line of its own or after a colon: the crossing is the one
// mistake, reported at the ENDM's line naming both blocks, and the inner block, whose closing word
// never comes, is reported left open. The ENDM still closes the body: nothing calls itself, and no
// MACRO is left without its ENDM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace macro_block_ends_test {

std::string At(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** " + text + "! ***";
}

struct Part {
    const char* what;
    const char* block;      // the opening word, as the messages name it
    const char* leftOpen;   // the message of that block left open
    std::vector<std::string> lines; // the body's lines from the block's opening on; the last ends with the ENDM
};

const std::vector<Part>& Parts() {
    static const std::vector<Part> parts = {
        {"an IF's first part", "IF", "IF without corresponding ENDIF", {"IF X = 1 THEN", "X = 2", "ENDM"}},
        {"an ELSE", "IF", "IF without corresponding ENDIF", {"IF X = 1 THEN", "X = 2", "ELSE", "X = 3", "ENDM"}},
        {"an ELSE with its statements on its line", "IF", "IF without corresponding ENDIF", {"IF X = 1 THEN", "ELSE : X = 3", "ENDM"}},
        {"an ELSE on the ENDM's line", "IF", "IF without corresponding ENDIF", {"IF X = 1 THEN", "X = 2", "ELSE : ENDM"}},
        {"an ELSEIF", "IF", "IF without corresponding ENDIF", {"IF X = 1 THEN", "ELSEIF X = 2 THEN", "X = 3", "ENDM"}},
        {"a CASE", "SELECT", "SELECT without corresponding ENDSELECT", {"SELECT X", "CASE 1", "X = 2", "ENDM"}},
        {"a CASE on the ENDM's line", "SELECT", "SELECT without corresponding ENDSELECT", {"SELECT X", "CASE 1 : ENDM"}},
        {"a CASE ELSE", "SELECT", "SELECT without corresponding ENDSELECT", {"SELECT X", "CASE ELSE", "X = 3", "ENDM"}},
        {"a CASE ELSE with its statements on its line", "SELECT", "SELECT without corresponding ENDSELECT",
         {"SELECT X", "CASE 1", "CASE ELSE : X = 3", "ENDM"}},
        {"a CASE ELSE on the ENDM's line", "SELECT", "SELECT without corresponding ENDSELECT", {"SELECT X", "CASE ELSE : ENDM"}},
        {"a SELECT before its first CASE", "SELECT", "SELECT without corresponding ENDSELECT", {"SELECT X", "ENDM"}},
        {"a FOR", "FOR", "FOR without NEXT", {"FOR X = 1 TO 3", "INC X", "ENDM"}},
        {"a FOR on the ENDM's line", "FOR", "FOR without NEXT", {"FOR X = 1 TO 3 : ENDM"}},
        {"a WHILE", "WHILE", "WHILE without corresponding WEND", {"WHILE X < 3", "INC X", "ENDM"}},
        {"a WHILE on the ENDM's line", "WHILE", "WHILE without corresponding WEND", {"WHILE X < 3 : INC X : ENDM"}},
        {"a REPEAT", "REPEAT", "REPEAT without corresponding UNTIL", {"REPEAT", "INC X", "ENDM"}},
        {"a REPEAT on the ENDM's line", "REPEAT", "REPEAT without corresponding UNTIL", {"REPEAT : INC X : ENDM"}},
    };
    return parts;
}

TEST(MacroBlockEnds, AnEndmInsideABlockOfTheBodyIsTheCrossingAtItsLine) {
    for (const char* device : {"16F57", "16F877A", "18F452"}) {
        for (const Part& p : Parts()) {
            // The macro opens on line 3, its block on line 4; the ENDM stands on the last line of the part.
            std::string text = "DEVICE " + std::string(device) + "\nDIM X AS BYTE\nM1 MACRO\n";
            for (const std::string& line : p.lines) text += line + "\n";
            const int endm = 3 + static_cast<int>(p.lines.size());
            text += "M1\nFIN: GOTO FIN\n";
            TempDir dir;
            const auto out = CompileText(dir, text);
            const std::string block = p.block;
            const std::vector<std::string> expected = {
                "ERROR", At(endm, "ENDM closes the MACRO of line 3 while the " + block + " of line 4 is still open: close the " + block + " first"),
                At(4, p.leftOpen)};
            EXPECT_EQ(out.result, expected) << p.what << " on the " << device << "\n" << text;
        }
    }
}

} // namespace macro_block_ends_test
