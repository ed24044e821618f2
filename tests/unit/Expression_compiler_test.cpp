// The expression compiler's entry: its refusals, the temporaries it takes and gives back, and the
// cursor it leaves. What the compiled code computes is shown by running it (tests/sim).
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "LineFixture.h"
#include "expr/Parser.h"
#include "expr/Variable_counter.h"
#include "symbols/System_variables.h"

using namespace kxtest;

namespace {

class ExpressionCompiler : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareCompiler(c, 3, 14);
        // One-letter names are stored with the short-name rule's "_".
        AddRow(c, "_A", TypeByte, 0x20);
        AddRow(c, "_B", TypeByte, 0x21);
        AddRow(c, "_X", TypeWord, 0x22);
        AddRow(c, "_XH", TypeByte, 0x23);
        AddRow(c, "_Y", TypeWord, 0x24);
        AddRow(c, "_YH", TypeByte, 0x25);
        AddRow(c, "D1", TypeDword, 0x26);
        AddRow(c, "D1H", TypeByte, 0x27);
        AddRow(c, "D1HH", TypeByte, 0x28);
        AddRow(c, "D1HHH", TypeByte, 0x29);
        AddRow(c, "F1", TypeFloat, 0x2A);
        AddRow(c, "FLAG", TypeBit, 0x2E, KindAlias, 3, "FLAGS");
        AddRow(c, "FLAGS", TypeByte, 0x2E);
        AddRow(c, "AR", TypeByteArray, 0x30, KindByteArrayHead, 10);
        AddRow(c, "KONST", TypeConstant, 7, KindConstant, 0, "7");
        c.symbols.NextRamAddress = 0x40;
    }

    // Compiles the line as an expression into the destination and returns the error texts.
    std::vector<std::string> Compile(const std::string& text, uint8_t type = TypeWord, const std::string& dest = "_X") {
        SetLine(c, text);
        c.msg.ErrorMemo.clear();
        CompileExpression(c, type, dest, 0);
        return ErrorTexts(c);
    }

    bool AsmMentions(const std::string& text) const {
        return std::any_of(c.out.asmlist.begin(), c.out.asmlist.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    bool Declared(const std::string& name) {
        return std::any_of(c.symbols.rows.begin(), c.symbols.rows.end(), [&](const SymbolRow& row) { return row.Name == name; });
    }

    Compiler c;
};

using Texts = std::vector<std::string>;

TEST_F(ExpressionCompiler, LongDwordAndFloatExpressionsAreRefused) {
    EXPECT_EQ(Compile("A + B + X + D1"),
              Texts{"DWORD type variables not supported in multi-part expressions. i.e. More than 3 operands. Split the expression "
                    "into smaller pieces"});
    EXPECT_EQ(Compile("A + F1 + X + B"),
              Texts{"FLOAT type variables not supported in multi-part expressions. i.e. More than 3 operands. Split the expression "
                    "into smaller pieces"});
    // Both: the DWORD message alone.
    EXPECT_EQ(Compile("F1 + D1 + X + B").front().substr(0, 5), "DWORD");
    // Three operands are compiled.
    EXPECT_EQ(Compile("D1 + A + B", TypeDword, "D1"), Texts{});
}

TEST_F(ExpressionCompiler, TooManyWaitingOperandsAreRefusedNotGivenAnUndeclaredTemporary) {
    EXPECT_EQ(Compile("A + (B + (A + (B + (A + (B + (A + B))))))"),
              Texts{"Expression too complex. Split the expression into smaller pieces"});
    EXPECT_FALSE(Declared("PP13"));
    // Six waiting operands fit: PP7 to PP12.
    EXPECT_EQ(Compile("A + (B + (A + (B + (A + (B + A)))))"), Texts{});
    EXPECT_TRUE(Declared("PP12"));
}

TEST_F(ExpressionCompiler, ATemporaryIsAsWideAsTheValuesOfTheExpression) {
    Compile("A + B + X");
    EXPECT_TRUE(Declared("PP7H"));
    EXPECT_FALSE(Declared("PP7HH"));
}

TEST_F(ExpressionCompiler, TemporariesAreGivenBack) {
    c.decl.TempVarDepth = 2;
    EXPECT_EQ(Compile("X + -A - ~Y + -(A + B)"), Texts{});
    EXPECT_EQ(c.decl.TempVarDepth, 2u);
    EXPECT_TRUE(Declared("TVQ#VAR2"));
    EXPECT_TRUE(Declared("TVQ#VAR3H")) << "the complement of a WORD takes a WORD temporary";
    EXPECT_EQ(c.expr.NextTempLevel, 7u);
}

struct CursorCase {
    const char* text;
    char end; // the character the cursor is left on; '\0' for the end of the line
};
void PrintTo(const CursorCase& t, std::ostream* os) { *os << t.text; }

class ExpressionCursor : public ExpressionCompiler, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(ExpressionCursor, StopsOnTheCharacterThatEndsTheExpression) {
    const CursorCase& t = GetParam();
    EXPECT_EQ(Compile(t.text), Texts{});
    EXPECT_EQ(c.cur.At(c.cur.LinePos), t.end) << "cursor at " << c.cur.LinePos;
}

INSTANTIATE_TEST_SUITE_P(Ends, ExpressionCursor,
                         ::testing::Values(CursorCase{"A + B, 5", ','}, CursorCase{"A + B < Y", '<'}, CursorCase{"A + B", '\0'},
                                           CursorCase{"3 + 4, X", ','}, CursorCase{"1.5 * 2 : A = 1", ':'},
                                           CursorCase{"A + B THEN", 'T'}, CursorCase{"(A + B) - 1)", ')'}, CursorCase{"A - B", '\0'},
                                           CursorCase{"A MAZ 3", 'M'}, CursorCase{"A + 1 DO", 'D'}, CursorCase{"A * 2 REPEAT", 'R'}));

struct RefusalCase {
    const char* text;
    const char* message;
};
void PrintTo(const RefusalCase& t, std::ostream* os) { *os << t.text; }

class ExpressionRefusals : public ExpressionCompiler, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ExpressionRefusals, Report) {
    const RefusalCase& t = GetParam();
    EXPECT_EQ(Compile(t.text), Texts{t.message});
    EXPECT_EQ(c.cur.LinePos, c.cur.LineLength) << "after a report the rest of the line is not read";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ExpressionRefusals,
    ::testing::Values(RefusalCase{"A + -KONST", "Cannot precede an alias with a sign"},
                      RefusalCase{"A + -FLAG", "Cannot add a preceding sign to a BIT type variable"},
                      RefusalCase{"A + ~F1", "Cannot complement a FLOAT type variable"},
                      RefusalCase{"A + ~1.5", "Cannot complement a FLOAT type variable"},
                      RefusalCase{"A + NOPE", "Variable ' NOPE ' not defined"},
                      RefusalCase{"A + (B", "Syntax error"},
                      RefusalCase{"ADIN 0 + 1", "No A/D Converter on this Device"},
                      RefusalCase{"A + CREAD B", "Device not compatible with CREAD"},
                      RefusalCase{"2 * EREAD A + 1", "No eeprom memory on this Device"}));

TEST_F(ExpressionCompiler, ConstantIntoAnArrayElementWaitsForTheArrayUnit) {
    EXPECT_EQ(Compile("1 + 2", TypeByteArray, "AR"), Texts{"Storing into an ARRAY element is not supported yet"});
}

TEST_F(ExpressionCompiler, AnArrayElementIsAnOperandWithAnIndexExpressionOfItsOwn) {
    EXPECT_EQ(Compile("X + AR[A + 1]"), Texts{});
    EXPECT_EQ(c.decl.TempVarDepth, 0u);
}

TEST_F(ExpressionCompiler, NothingIsWrittenBeforePassFour) {
    EXPECT_EQ(Compile("A + B + X"), Texts{});
    EXPECT_TRUE(c.out.asmlist.empty());
}

// The value-function generators compile their arguments with CompileExpression while the outer
// expression waits; a stand-in that records the arguments shows the calls nest.
TEST_F(ExpressionCompiler, AFunctionArgumentIsCompiledInsideTheExpression) {
    std::vector<uint32_t> depths;
    c.expr.GeneratorOverrides["ABS"] = [&](Compiler& cc, uint8_t kind, const std::string& dest, uint8_t) {
        depths.push_back(cc.expr.NextTempLevel);
        CompileExpression(cc, kind, dest, 0);
    };
    EXPECT_EQ(Compile("A + B + ABS (X + A + B)"), Texts{});
    // The outer expression holds PP7 while its second step waits; the argument starts above it.
    EXPECT_EQ(depths, std::vector<uint32_t>{8});
    EXPECT_TRUE(Declared("PP8"));
    EXPECT_EQ(c.cur.LinePos, c.cur.LineLength);
}

// Each name is resolved once, by the scan: the parser compiles the operand the scan recorded. A
// stand-in generator moves B's row to another register while the call is compiled; a second lookup
// after the call would write the new register.
TEST_F(ExpressionCompiler, ANameIsResolvedOnceByTheScan) {
    c.PassNumber = PassKind::WriteOutput;
    c.expr.GeneratorOverrides["ABS"] = [&](Compiler& cc, uint8_t kind, const std::string& dest, uint8_t) {
        CompileExpression(cc, kind, dest, 0);
        std::vector<SymbolRow> rows(cc.symbols.rows.begin(), cc.symbols.rows.end());
        for (SymbolRow& row : rows)
            if (row.Name == "_B") row.AsmName = "MOVED";
        cc.symbols.rows = std::move(rows);
    };
    EXPECT_EQ(Compile("A + ABS (X + A) * B"), Texts{});
    EXPECT_TRUE(AsmMentions("_B"));
    EXPECT_FALSE(AsmMentions("MOVED"));
}

// A handler that scanned the expression to choose its way hands the scan to the compilation: the
// text is not read again. Another text at that place, or a scan whose reports were taken back, is
// read afresh.
void RenameRow(Compiler& c, const std::string& name, const std::string& asmName) {
    std::vector<SymbolRow> rows(c.symbols.rows.begin(), c.symbols.rows.end());
    for (SymbolRow& row : rows)
        if (row.Name == name) row.AsmName = asmName;
    c.symbols.rows = std::move(rows);
}

TEST_F(ExpressionCompiler, AHandlersScanIsCompiledWithoutReadingTheTextAgain) {
    c.PassNumber = PassKind::WriteOutput;
    SetLine(c, "A + B");
    EXPECT_EQ(CountOperands(c), 2u);
    RenameRow(c, "_B", "MOVED");
    CompileExpression(c, TypeWord, "_X", 0);
    EXPECT_EQ(ErrorTexts(c), Texts{});
    EXPECT_TRUE(AsmMentions("_B"));
    EXPECT_FALSE(AsmMentions("MOVED"));
}

TEST_F(ExpressionCompiler, AnotherTextAtTheScannedPlaceIsReadAfresh) {
    c.PassNumber = PassKind::WriteOutput;
    SetLine(c, "A + B");
    CountOperands(c);
    SetLine(c, "A + Y");
    CompileExpression(c, TypeWord, "_X", 0);
    EXPECT_EQ(ErrorTexts(c), Texts{});
    EXPECT_TRUE(AsmMentions("_Y"));
    EXPECT_FALSE(AsmMentions("_B"));
}

// The trial read of a value command takes its report back; the compilation reads the text again and
// reports the fault in its own words (a re-used scan could only say "Syntax error").
TEST_F(ExpressionCompiler, ATrialScanWhoseReportsWereTakenBackIsReadAfresh) {
    c.PassNumber = PassKind::ReportErrors;
    SetLine(c, "ABS %12");
    EXPECT_FALSE(CallStartsExpression(c, "ABS"));
    EXPECT_EQ(ErrorTexts(c), Texts{});
    CompileExpression(c, TypeWord, "_X", 0);
    EXPECT_EQ(ErrorTexts(c), Texts{"Not a Valid binary number"});
}

// A compilation nested in an operand (a call's argument, an element's index) scans an expression
// of its own; the outer expression goes on with its own tokens after it.
struct NestedCase {
    const char* text;
    std::vector<std::string> after; // registers only the outer expression names after the nested one
};
void PrintTo(const NestedCase& t, std::ostream* os) { *os << t.text; }

class NestedCompilation : public ExpressionCompiler, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(NestedCompilation, LeavesTheOuterTokensAlone) {
    const NestedCase& t = GetParam();
    c.PassNumber = PassKind::WriteOutput;
    c.expr.GeneratorOverrides["ABS"] = [&](Compiler& cc, uint8_t kind, const std::string& dest, uint8_t) {
        CompileExpression(cc, kind, dest, 0);
    };
    EXPECT_EQ(Compile(t.text), Texts{});
    const auto nested = std::find_if(c.out.asmlist.begin(), c.out.asmlist.end(),
                                     [](const std::string& line) { return line.find("_X") != std::string::npos; });
    ASSERT_NE(nested, c.out.asmlist.end()) << "the nested expression names X";
    for (const std::string& name : t.after)
        EXPECT_TRUE(std::any_of(nested, c.out.asmlist.end(), [&](const std::string& line) { return line.find(name) != std::string::npos; }))
            << name << " is compiled after the nested expression";
    EXPECT_EQ(c.cur.LinePos, c.cur.LineLength);
}

INSTANTIATE_TEST_SUITE_P(Operands, NestedCompilation,
                         ::testing::Values(NestedCase{"A + ABS (X + 1) * B - Y", {"_B", "_Y"}},
                                           NestedCase{"A + AR[X + 1] - B", {"_B"}},
                                           NestedCase{"ABS (X - A) + AR[X] + FLAGS", {"FLAGS"}}));

} // namespace
