// A block left open is reported at its opening statement: the line and the file it stands in, also
// when it stands in an INCLUDE file, and also when blocks of other kinds opened and closed inside it
// have been compiled since.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace open_block_place {

struct OpenBlock {
    std::string_view name;
    std::string text;      // the block's lines, its opening statement on the first line
    std::string_view words; // what the message must say
};

const std::vector<OpenBlock>& OpenBlocks() {
    static const std::vector<OpenBlock> blocks = {
        {"IF", "IF X = 1 THEN\nX = 2", "IF without corresponding ENDIF"},
        {"IF with ELSE", "IF X = 1 THEN\nX = 2\nELSE\nX = 3", "IF without corresponding ENDIF"},
        {"WHILE", "WHILE X < 5\nINC X", "WHILE without corresponding WEND"},
        {"REPEAT", "REPEAT\nINC X", "REPEAT without corresponding UNTIL"},
        {"SELECT", "SELECT X\nCASE 1\nX = 2", "SELECT without corresponding ENDSELECT"},
        {"FOR", "FOR Y = 1 TO 3\nINC X", "FOR without NEXT"},
        {"MACRO", "MAC1 MACRO\nINC X", "MACRO without ENDM"},
        {"ASM", "ASM\n\tnop", "ASM without ENDASM"},
        // Blocks opened and closed inside the open one have since been compiled.
        {"WHILE around an IF", "WHILE X < 5\nIF X = 1 THEN\nX = 2\nENDIF\nINC X", "WHILE without corresponding WEND"},
        {"WHILE around a WHILE", "WHILE X < 5\nWHILE Y < 5\nINC Y\nWEND\nINC X", "WHILE without corresponding WEND"},
        {"REPEAT around a WHILE", "REPEAT\nWHILE Y < 5\nINC Y\nWEND\nINC X", "REPEAT without corresponding UNTIL"},
        {"IF around a REPEAT", "IF X = 1 THEN\nREPEAT\nINC Y\nUNTIL Y > 4", "IF without corresponding ENDIF"},
        {"SELECT around an IF", "SELECT X\nCASE 1\nIF Y = 1 THEN\nY = 2\nENDIF", "SELECT without corresponding ENDSELECT"},
        {"FOR around a WHILE", "FOR Y = 1 TO 3\nWHILE X < 5\nINC X\nWEND", "FOR without NEXT"},
    };
    return blocks;
}

constexpr std::string_view kDevices[] = {"12F509", "16F877A", "18F452"};

// The result line that holds every piece, or an empty text.
std::string LineHolding(const CompileOutcome& out, const std::vector<std::string>& pieces) {
    for (const std::string& line : out.result) {
        bool all = true;
        for (const std::string& piece : pieces) all = all && line.find(piece) != std::string::npos;
        if (all) return line;
    }
    return "";
}

CompileOutcome CompileWithoutAssembler(const std::string& source, const std::map<std::string, std::string>& files = {}) {
    TempDir dir;
    CompileOptions options;
    options.assemble = false;
    options.extraFiles = files;
    return CompileText(dir, source, options);
}

std::string Head(std::string_view device) { return "DEVICE " + std::string(device) + "\nDIM X AS BYTE\nDIM Y AS BYTE\n"; }

TEST(OpenBlockPlace, ABlockLeftOpenInAnIncludeFileNamesThatFileAndLine) {
    for (const std::string_view device : kDevices) {
        for (const OpenBlock& block : OpenBlocks()) {
            // Two lines before the block in the INCLUDE file; lines of the main file after it.
            const std::string include = "X = 1\nY = 1\n" + block.text + "\n";
            const std::string main = Head(device) + "INCLUDE \"B.INC\"\nFIN: GOTO FIN\nX = 4\n";
            const CompileOutcome out = CompileWithoutAssembler(main, {{"B.INC", include}});
            const std::string what = std::string(device) + " " + std::string(block.name) + "\n" + out.ResultText();
            EXPECT_FALSE(out.succeeded) << what;
            EXPECT_NE(LineHolding(out, {"Error at Line [3]", "In file [B.INC]", std::string(block.words)}), "") << what;
        }
    }
}

TEST(OpenBlockPlace, ABlockLeftOpenInTheMainFileNamesItsOwnLine) {
    for (const std::string_view device : kDevices) {
        for (const OpenBlock& block : OpenBlocks()) {
            const std::string source = Head(device) + "X = 1\n" + block.text + "\nX = 4\n";
            const CompileOutcome out = CompileWithoutAssembler(source);
            const std::string what = std::string(device) + " " + std::string(block.name) + "\n" + out.ResultText();
            EXPECT_FALSE(out.succeeded) << what;
            EXPECT_NE(LineHolding(out, {"Error at Line [5]", "In file [PROG.BAS]", std::string(block.words)}), "") << what;
        }
    }
}

// A block opened in the main file and left open after an INCLUDE line is named in the main file.
TEST(OpenBlockPlace, ABlockOpenAcrossAnIncludeNamesTheMainFile) {
    const std::string source = Head("16F877A") + "IF X = 1 THEN\nINCLUDE \"B.INC\"\nX = 4\n";
    const CompileOutcome out = CompileWithoutAssembler(source, {{"B.INC", "X = 2\nWHILE Y < 3\nINC Y\nWEND\n"}});
    EXPECT_FALSE(out.succeeded);
    EXPECT_NE(LineHolding(out, {"Error at Line [4]", "In file [PROG.BAS]", "IF without corresponding ENDIF"}), "") << out.ResultText();
}

} // namespace open_block_place
