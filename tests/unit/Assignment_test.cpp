// The assignment statement's refusals and warnings, and the forms it hands on (declarations,
// expressions). What the assigned values are is shown by running programs (tests/sim).
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "LineFixture.h"
#include "emit/Ram_banks.h"
#include "expr/Unary_operators.h"
#include "frontend/Line_loop.h"
#include "statements/Value_function_table.h"
#include "symbols/Operands.h"
#include "symbols/SymbolState.h"

using namespace kxtest;

namespace {

using Texts = std::vector<std::string>;

void PrepareSymbols(Compiler& c) {
    PrepareCompiler(c, 3, 14);
    AddRow(c, "BV", TypeByte, 0x20);
    AddRow(c, "WV", TypeWord, 0x22);
    AddRow(c, "WVH", TypeByte, 0x23);
    AddRow(c, "FV", TypeFloat, 0x24);
    AddRow(c, "FLAG", TypeBit, 0x28, KindAlias, 3, "FLAGS");
    AddRow(c, "FLAGS", TypeByte, 0x28);
    AddRow(c, "KONST", TypeConstant, 7, KindConstant, 0, "7");
    c.labels.names = {"START"};
    c.symbols.NextRamAddress = 0x40;
}

// The instruction lines of the assembler text (no comments, no labels).
std::vector<std::string> Instructions(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const auto& line : lines)
        if (!line.empty() && line[0] == '\t') kept.push_back(line);
    return kept;
}

class Assignment : public ::testing::Test {
protected:
    void SetUp() override { PrepareSymbols(c); }

    // Compiles the line as a statement in the given pass; returns the messages (errors in pass 3,
    // warnings in pass 4).
    Texts Compile(const std::string& text, uint32_t pass = 3) {
        c.PassNumber = static_cast<PassKind>(pass);
        c.msg.ErrorMemo.clear();
        c.out.asmlist.clear();
        SetLine(c, text);
        CompileLineStatements(c, "");
        return ErrorTexts(c);
    }

    // The message lines (warnings included) of the last compile.
    bool HasMessage(const std::string& text) const {
        return std::any_of(c.msg.ErrorMemo.begin(), c.msg.ErrorMemo.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    bool EmittedCode() const {
        return std::any_of(c.out.asmlist.begin(), c.out.asmlist.end(), [](const std::string& line) { return !line.empty() && line[0] == '\t'; });
    }

    Compiler c;
};

TEST_F(Assignment, RefusesTargetsThatCannotBeAssigned) {
    struct Row {
        const char* line;
        const char* message;
    };
    const Row rows[] = {
        {"START = 5", "Assignment variable cannot be a LABEL"},
        {"KONST = 5", "Cannot assign a Variable to a Numeric constant"},
        {"BV 5", "Assignment operator '=' missing"},
        {"BV = GOTO", "'GOTO' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position"},
        {"BV =", "Variable or Value is Missing"},
        {"BV = NOWHERE", "Variable ' NOWHERE ' not defined"},
    };
    for (const Row& row : rows) EXPECT_EQ(Compile(row.line), Texts{row.message}) << row.line;
}

TEST_F(Assignment, ComplementOfAFloatIsRefused) {
    EXPECT_EQ(Compile("BV = ~FV"), Texts{"FLOAT is an unsupported variable type/value at this position"});
    EXPECT_EQ(Compile("FV = ~FV"), Texts{"FLOAT is an unsupported variable type/value at this position"});
    EXPECT_EQ(Compile("FV = ~1.5"), Texts{"Cannot complement a FLOAT type variable"});
}

TEST_F(Assignment, AKeywordThatYieldsNoValueIsReportedNotCompiledToNothing) {
    EXPECT_EQ(Compile("BV = EXP 2"), Texts{"EXP is an unsupported variable type/value at this position"});
    Compile("BV = EXP 2", 4);
    EXPECT_FALSE(EmittedCode());
    // The check sees code when there is some.
    Compile("BV = 5", 4);
    EXPECT_TRUE(EmittedCode());
}

TEST_F(Assignment, ValueCommandsAreKnownByTheirNamesAndSynonyms) {
    EXPECT_TRUE(IsValueFunction("ADCIN"));
    EXPECT_TRUE(IsValueFunction("RCTIME"));
    EXPECT_FALSE(IsValueFunction("HIGH"));
    EXPECT_FALSE(IsValueFunction("BV"));
}

TEST_F(Assignment, ConstantsBeyondTheTargetWarnButAreStillLoaded) {
    struct Row {
        const char* line;
        const char* warning; // empty: none
    };
    const Row rows[] = {
        {"BV = 256", "Value will overflow a BYTE size variable"}, {"BV = 255", ""},
        {"WV = 65536", "Value will overflow a WORD size variable"}, {"WV = 65535", ""},
        // A negated constant is warned when no reading of the width holds it: a BYTE holds -128 as
        // the pattern 128, a WORD -32768 as 32768; below that the pattern is another number.
        {"BV = -128", ""}, {"BV = -1", ""}, {"BV = -129", "Value will overflow a BYTE size variable"},
        {"BV = -256", "Value will overflow a BYTE size variable"},
        {"WV = -32768", ""}, {"WV = -32769", "Value will overflow a WORD size variable"},
        {"WV = -65537", "Value will overflow a WORD size variable"},
    };
    for (const Row& row : rows) {
        Compile(row.line, 4);
        EXPECT_EQ(HasMessage("overflow"), *row.warning != '\0') << row.line;
        if (*row.warning) {
            EXPECT_TRUE(HasMessage(row.warning)) << row.line;
        }
        EXPECT_TRUE(EmittedCode()) << row.line;
    }
}

TEST_F(Assignment, VarAndConStatementsAreDeclarations) {
    EXPECT_EQ(Compile("COUNTER2 VAR BYTE"), Texts{});
    EXPECT_EQ(Compile("LIMIT CON 12"), Texts{});
    std::string name = "LIMIT";
    const auto limit = LookupVariable(c, 0, name);
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->type, TypeConstant);
    EXPECT_EQ(limit->asmName, "12");
}

TEST_F(Assignment, TheCursorEndsOnTheNextStatement) {
    for (const char* line : {"BV = 5 : WV = 7", "BV = WV + 1 : WV = 7", "BV = -WV : WV = 7", "LET BV = 5 : WV = 7"}) {
        EXPECT_EQ(Compile(line), Texts{}) << line;
    }
}

TEST_F(Assignment, PeekAndVarptrReportTheirOperandErrors) {
    EXPECT_EQ(Compile("BV = PEEK"), Texts{"Variable or Value is Missing"});
    EXPECT_EQ(Compile("BV = VARPTR WV"), Texts{"Leading parenthasis '(' missing"});
    EXPECT_EQ(Compile("BV = VARPTR (WV"), Texts{"Closing parenthasis ')' missing"});
    EXPECT_EQ(Compile("BV = VARPTR (WV) 5"), Texts{"Unrecognised character ' 5 '"});
    EXPECT_EQ(Compile("BV = VARPTR (WV) : WV = PEEK BV"), Texts{});
}

// A macro call as the value: the invocation's Variable lines name the target as where the result
// goes, with the target's type; a prefix is then applied to the target in place, as the unary
// generator does it; the next statement is still compiled.
TEST_F(Assignment, AMacroCallAsTheValueReturnsIntoTheTarget) {
    struct Row {
        const char* line;
        const char* returnPart;
    };
    const Row rows[] = {
        {"BV = GET 1, WV", "RETURN_TYPE=2,RETURN_VAR=BV,"},
        {"WV = GET", "RETURN_TYPE=3,RETURN_VAR=WV,"},
        {"FLAG = GET 3", "RETURN_TYPE=1,RETURN_VAR=FLAGS,RETURN_BITNUM=3,"},
        {"WV = -GET BV : BV = 1", "RETURN_TYPE=3,RETURN_VAR=WV,"},
    };
    for (const Row& row : rows) {
        c.macros.entries = {MacroEntry{"GET"}};
        EXPECT_EQ(Compile(row.line), Texts{}) << row.line;
        Compile(row.line, 4);
        const auto& lines = c.out.asmlist;
        const auto invocation = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("\tGET ", 0) == 0; });
        ASSERT_NE(invocation, lines.end()) << row.line;
        ASSERT_NE(invocation, lines.begin()) << row.line;
        EXPECT_NE((invocation - 1)->find(row.returnPart), std::string::npos) << row.line << ": " << *(invocation - 1);
    }
    // The negation follows the invocation and works on the target itself, selecting the target's
    // bank outright: the body may have left any bank selected.
    Compiler fresh;
    PrepareSymbols(fresh);
    fresh.PassNumber = PassKind::WriteOutput;
    SetLine(fresh, "");
    MarkRamBankUnknown(fresh);
    GenerateUnary(fresh, '-', {'W', "WV", 0}, {'W', "WV", 0});
    const auto negation = Instructions(fresh.out.asmlist);
    const auto code = Instructions(c.out.asmlist);
    const auto invocation = std::find_if(code.begin(), code.end(), [](const std::string& l) { return l.rfind("\tGET ", 0) == 0; });
    ASSERT_NE(invocation, code.end());
    ASSERT_GE(static_cast<size_t>(code.end() - invocation), 1 + negation.size());
    EXPECT_EQ(std::vector<std::string>(invocation + 1, invocation + 1 + static_cast<std::ptrdiff_t>(negation.size())), negation);
}

TEST_F(Assignment, AMacroCallIntoAFloatCannotBeComplemented) {
    c.macros.entries = {MacroEntry{"GET"}};
    EXPECT_EQ(Compile("FV = ~GET 1"), Texts{"FLOAT is an unsupported variable type/value at this position"});
}

// The negation into a FLOAT is arithmetic whatever the source's width (-B with B = 5 is -5.0), as the
// unary generator into a FLOAT computes it, not a byte negation (251) converted afterwards.
TEST_F(Assignment, ANegatedIntegerIntoAFloatIsTheArithmeticNegation) {
    for (const auto& [line, letter, source] : {std::tuple{"FV = -BV", 'B', "BV"}, std::tuple{"FV = -WV", 'W', "WV"}}) {
        Compiler fresh;
        PrepareSymbols(fresh);
        fresh.PassNumber = PassKind::WriteOutput;
        SetLine(fresh, "");
        GenerateUnary(fresh, '-', {letter, source, 0}, {'F', "FV", 0});
        const auto expected = Instructions(fresh.out.asmlist);
        ASSERT_FALSE(expected.empty());

        Compiler statement;
        PrepareSymbols(statement);
        statement.PassNumber = PassKind::WriteOutput;
        SetLine(statement, line);
        CompileLineStatements(statement, "");
        EXPECT_EQ(Instructions(statement.out.asmlist), expected) << line;
    }
}

} // namespace
