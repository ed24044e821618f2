// The operand loader's own refusals and its answers: false after a refusal (the caller stops the
// statement), true otherwise, also when operand resolution reported the error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "LineFixture.h"
#include "expr/Operand_loader.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"

using namespace kxtest;
using Lines = std::vector<std::string>;

namespace {

struct LoaderCase {
    const char* operand;
    uint8_t kind;
    bool handled;
    const char* error; // empty: none
};

void PrintTo(const LoaderCase& t, std::ostream* os) { *os << t.operand << " into kind " << int(t.kind); }

class LoaderAnswers : public testing::TestWithParam<LoaderCase> {};

TEST_P(LoaderAnswers, RefusesWhatTheDestinationCannotTake) {
    const LoaderCase& t = GetParam();
    Compiler c;
    PrepareCompiler(c, 3, 14);
    AddRow(c, "BV", TypeByte, 0x20);
    AddRow(c, "WV", TypeWord, 0x22);
    AddRow(c, "FV", TypeFloat, 0x24);
    AddRow(c, "ARR", TypeByteArray, 0x40, KindByteArrayHead, 4);
    AddRow(c, "WAR", TypeWordArray, 0x44, KindWordArrayHead, 2);
    for (const char* name : {"DEST", "DESTH", "DESTHH", "DESTHHH"}) AddRow(c, name, TypeByte, 0x30);
    c.labels.names = {"LOOP"};
    c.macros.entries.push_back(MacroEntry{"MYMACRO"}); // as pass 1 leaves it
    SetLine(c, t.operand);
    EXPECT_EQ(LoadOperandInto(c, t.kind, "DEST", 0), t.handled);
    EXPECT_EQ(ErrorTexts(c), std::string(t.error).empty() ? Lines{} : Lines{t.error});
}

INSTANTIATE_TEST_SUITE_P(
    Operands, LoaderAnswers,
    testing::Values(LoaderCase{"", TypeByte, false, "Variable or Value is Missing"},
                    LoaderCase{"MYMACRO", TypeByte, false, "Cannot use macro call MYMACRO at this position"},
                    LoaderCase{"GOTO", TypeByte, false, "Incorrect use of command GOTO"},
                    LoaderCase{"LOOP", TypeBit, false, "LOOP is an unsupported variable type/value at this position"},
                    LoaderCase{"LOOP", TypeFloat, false, "LOOP is an unsupported variable type/value at this position"},
                    LoaderCase{"~FV", TypeByte, false, "FV is an unsupported variable type/value at this position"},
                    LoaderCase{"~BV", TypeFloat, false, "General Syntax Error"},
                    LoaderCase{"~WV", TypeFloat, false, "General Syntax Error"},
                    LoaderCase{"UNKNOWN", TypeByte, true, "Variable ' UNKNOWN ' not defined"},
                    LoaderCase{"LOOP", TypeWord, true, ""}, LoaderCase{"BV", TypeFloat, true, ""},
                    LoaderCase{"-1.5", TypeFloat, true, ""}, LoaderCase{"~5", TypeFloat, true, ""},
                    LoaderCase{"~ARR[1]", TypeFloat, false, "General Syntax Error"},
                    LoaderCase{"~WAR[BV]", TypeFloat, false, "General Syntax Error"},
                    LoaderCase{"ARR[BV]", TypeWord, true, ""}, LoaderCase{"-WAR[BV]", TypeBit, true, ""},
                    LoaderCase{"ARR[FV]", TypeByte, true, "FLOAT is an unsupported variable type/value at this position"},
                    LoaderCase{"PEEK 32", TypeWord, true, ""},
                    LoaderCase{"RANDOM", TypeWord, true, ""}));

// A command used as a value is compiled into the destination, with the warning that it may
// overwrite the command's own work variables (written in pass 4).
TEST(OperandLoader, AValueCommandWarnsThatItMayOverwriteWorkVariables) {
    Compiler c;
    PrepareCompiler(c, 4, 14);
    AddRow(c, "DEST", TypeByte, 0x30);
    SetLine(c, "PEEK 32, 7");
    EXPECT_TRUE(LoadOperandInto(c, TypeByte, "DEST", 0));
    ASSERT_EQ(c.msg.ErrorMemo.size(), 1u);
    EXPECT_NE(c.msg.ErrorMemo.front().find("Command PEEK used at this position may overwrite the original command's SYSTEM variables. Use with caution"),
              std::string::npos);
    EXPECT_EQ(RestOfLine(c), ", 7");
}

// An element into a FLOAT goes through the work byte PP0 and the BYTE conversion routine.
TEST(OperandLoader, AnElementIntoAFloatIsConvertedFromItsWidth) {
    for (const auto& [operand, routine] : {std::pair{"ARR[1]", "FLO@0832U"}, std::pair{"WAR[1]", "FLO@1632U"}}) {
        Compiler c;
        PrepareCompiler(c, 4, 14);
        DeclareVariables(c, {"DIM ARR[4] AS BYTE", "DIM WAR[2] AS WORD", "DIM FV AS FLOAT"});
        SetLine(c, operand);
        EXPECT_TRUE(LoadOperandInto(c, TypeFloat, "FV", 0));
        EXPECT_EQ(ErrorTexts(c), Lines{}) << operand;
        const auto& lines = c.out.asmlist;
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("\tCall ") + routine), lines.end()) << operand;
        std::string pp0 = "PP0";
        EXPECT_TRUE(LookupVariable(c, 0, pp0)) << operand;
    }
}

// The cursor is left after the operand, on what follows it.
TEST(OperandLoader, LeavesTheCursorAfterTheOperand) {
    Compiler c;
    PrepareCompiler(c, 4, 14);
    AddRow(c, "DEST", TypeWord, 0x20);
    AddRow(c, "DESTH", TypeByte, 0x21);
    SetLine(c, "300, 7");
    EXPECT_TRUE(LoadOperandInto(c, TypeWord, "DEST", 0));
    EXPECT_EQ(RestOfLine(c), ", 7");
}

// A label goes to W as the operand of a plain Movlw, its address in the other destinations.
TEST(OperandLoader, ALabelIntoWIsAPlainMovlw) {
    Compiler c;
    PrepareCompiler(c, 4, 14);
    c.labels.names = {"LOOP"};
    SetLine(c, "LOOP");
    EXPECT_TRUE(LoadOperandInto(c, TypeWReg, "", 0));
    EXPECT_EQ(c.out.asmlist, Lines{"\tMovlw LOOP"});
}

} // namespace
