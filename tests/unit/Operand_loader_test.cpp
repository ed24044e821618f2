// The operand loader's own refusals and its answers: false after a refusal (the caller stops the
// statement), true otherwise, also when operand resolution reported the error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineFixture.h"
#include "emit/Operand_loader.h"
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
                    LoaderCase{"UNKNOWN", TypeByte, true, " Variable ' UNKNOWN ' not defined"},
                    LoaderCase{"LOOP", TypeWord, true, ""}, LoaderCase{"BV", TypeFloat, true, ""},
                    LoaderCase{"-1.5", TypeFloat, true, ""}, LoaderCase{"~5", TypeFloat, true, ""}));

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
