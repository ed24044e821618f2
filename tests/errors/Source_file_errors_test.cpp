// Messages about the source files themselves point at the place that holds the fault: a label
// defined twice inside an INCLUDE file, a DEVICE without a device file, an INCLUDE that fails, an
// ASM block that never ends. And input that is valid is not refused: a UTF-8 byte-order mark, an
// INCLUDE file whose name holds "]".
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct SourceCase {
    const char* what;
    std::string main;                         // PROG.BAS
    std::map<std::string, std::string> files; // beside it
    std::vector<std::string> errors;          // the result lines after "ERROR"; empty: it compiles
};

std::string At(int line, const std::string& file, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [" + file + "]\t\t*** " + text + "! ***";
}

const std::string kBom = "\xEF\xBB\xBF";

class SourceFiles : public testing::TestWithParam<SourceCase> {};

TEST_P(SourceFiles, PointAtTheFaultOrCompile) {
    const SourceCase& k = GetParam();
    TempDir dir;
    CompileOptions options;
    options.extraFiles = k.files;
    const auto out = CompileText(dir, k.main, options);
    if (k.errors.empty()) {
        EXPECT_TRUE(out.succeeded) << k.what << "\n" << out.ResultText();
        return;
    }
    std::vector<std::string> expected = {"ERROR"};
    expected.insert(expected.end(), k.errors.begin(), k.errors.end());
    EXPECT_EQ(out.result, expected) << k.what;
    EXPECT_EQ(out.exitStatus, 1) << k.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SourceFiles,
    testing::Values(
        // An INCLUDE is read in where its line begins with it (after a label, if any); anywhere else
        // on a line it is refused at its line rather than left out.
        SourceCase{"an include after a label", "DEVICE 16F877A\nDIM X AS BYTE\nSTART: INCLUDE \"SET.INC\"\nX = X + 1\n",
                   {{"SET.INC", "X = 5\n"}}, {}},
        SourceCase{"an include after a statement and a colon", "DEVICE 16F877A\nDIM X AS BYTE\nX = 1 : INCLUDE \"SET.INC\"\n",
                   {{"SET.INC", "X = 5\n"}},
                   {At(3, "PROG.BAS", "INCLUDE must begin its line, or follow the label that begins it: the file is read in before the program is compiled")}},
        SourceCase{"an include after THEN", "DEVICE 16F877A\nDIM X AS BYTE\nIF X = 1 THEN INCLUDE \"SET.INC\"\n",
                   {{"SET.INC", "X = 5\n"}},
                   {At(3, "PROG.BAS", "INCLUDE must begin its line, or follow the label that begins it: the file is read in before the program is compiled")}},
        // r06
        SourceCase{"a label twice inside an include file", "DEVICE 16F877A\nINCLUDE \"r06.inc\"\nGOTO L2\n",
                   {{"r06.inc", "L2:\nNOP\nL2:\n"}}, {At(3, "R06.INC", "Duplicate Label Name Found 'L2'")}},
        SourceCase{"a label of the main file repeated in an include and back in the main file",
                   "START:\nINCLUDE \"DEFS.INC\"\nNOP\nSTART:\n", {{"DEFS.INC", "NOP\nSTART:\n"}},
                   {At(2, "DEFS.INC", "Duplicate Label Name Found 'START'"), At(4, "PROG.BAS", "Duplicate Label Name Found 'START'")}},
        SourceCase{"an unknown device", "' a device with no device file\nDEVICE 16F9999\nNOP\n", {},
                   {At(2, "PROG.BAS", "'16F9999' PICmicro device not recognised by the compiler")}},
        SourceCase{"an unknown device named in an include file", "INCLUDE \"PART.INC\"\nNOP\n", {{"PART.INC", "\nDEVICE 18F9\n"}},
                   {At(2, "PART.INC", "'18F9' PICmicro device not recognised by the compiler")}},
        SourceCase{"an include that is not there", "DEVICE 16F877A\nINCLUDE \"NOPE.INC\"\n", {},
                   {At(2, "PROG.BAS", "Include file NOPE.INC Cannot be found")}},
        SourceCase{"an include inside an include that is not there", "INCLUDE \"OUTER.INC\"\n",
                   {{"OUTER.INC", "NOP\nNOP\nINCLUDE \"INNER.INC\"\n"}}, {At(3, "OUTER.INC", "Include file INNER.INC Cannot be found")}},
        SourceCase{"an include without quotes", "NOP\nINCLUDE DEFS.INC\n", {}, {At(2, "PROG.BAS", "Quotes missing in INCLUDE directive")}},
        SourceCase{"an ASM block without ENDASM", "DEVICE 16F877A\nDIM X AS BYTE\nASM\n  Movlw 1\nX = 2\n", {},
                   {At(3, "PROG.BAS", "ASM without ENDASM")}},
        // The block ends with its file: the main file's lines after the INCLUDE are BASIC again,
        // so their own fault is found at its line.
        SourceCase{"an ASM block without ENDASM in an include file", "DIM X AS BYTE\nINCLUDE \"CODE.INC\"\nX = = 1\n",
                   {{"CODE.INC", "NOP\nASM\n  Movlw 1\n"}},
                   {At(2, "CODE.INC", "ASM without ENDASM"), At(3, "PROG.BAS", "Value Expected")}},
        // r07 and r08: valid input.
        SourceCase{"a byte-order mark before the first statement", kBom + "DEVICE 16F877A\nDIM X AS BYTE\nX = 1\n", {}, {}},
        SourceCase{"a byte-order mark at the start of an include file", "DIM X AS BYTE\nINCLUDE \"BOM.INC\"\n",
                   {{"BOM.INC", kBom + "X = 1\n"}}, {}},
        SourceCase{"an include file whose name holds a bracket", "DEVICE 16F877A\nINCLUDE \"R08]B.INC\"\n", {{"R08]B.INC", "NOP\nNOP\n"}}, {}},
        SourceCase{"an include file whose name holds brackets, with a fault", "INCLUDE \"A][1]B.INC\"\nNOP\n",
                   {{"A][1]B.INC", "NOP\nX = = 1\n"}}, {At(2, "A][1]B.INC", "Variable ' X ' not defined")}},
        SourceCase{"an ASM block that ends within its include file", "DIM X AS BYTE\nINCLUDE \"CODE.INC\"\nX = 1\n",
                   {{"CODE.INC", "ASM\n  Movlw 1\nENDASM\n"}}, {}}),
    [](const testing::TestParamInfo<SourceCase>& info) {
        std::string name;
        for (const char ch : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// The lines of a file included inside an ASM block are the block's, and the include's markers
// become the file's start and end equates, not assembler text.
TEST(SourceFiles, AnIncludeInsideAnAsmBlockKeepsItsMarkersOutOfTheText) {
    TempDir dir;
    CompileOptions options;
    options.extraFiles = {{"PART.ASM", "  Movlw 2\n"}};
    const auto out = CompileText(dir, "DEVICE 16F877A\nASM\n  Movlw 1\nINCLUDE \"PART.ASM\"\nENDASM\n", options);
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    EXPECT_EQ(std::count(out.asmText.begin(), out.asmText.end(), "\tMovlw 2"), 1);
    EXPECT_TRUE(out.AsmContains("F2_SOF equ $ ; PART.ASM"));
    EXPECT_TRUE(out.AsmContains("F2_EOF equ $ ; PART.ASM"));
    EXPECT_FALSE(out.AsmContains("FILE_REF"));
    EXPECT_FALSE(out.AsmContains("INCLUDE"));
}

} // namespace
