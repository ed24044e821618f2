// The condition scanner, the open-block message, the condition labels and jumps, and the
// temporaries of a relation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LineFixture.h"
#include "control/Condition_parser.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "frontend/Messages.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

using namespace kxtest;

namespace {

// Checks the condition scanner one ConditionNext at a time, then the helpers that turn a condition
// into code. SetUp prepares a fresh Compiler for every test; a scanner test loads a line with
// SetLine, calls ConditionGetChar once to fill the look-ahead character, and then reads tokens out
// of c.cond. The label, bank and jump tests compare names and the assembly lines collected in
// c.out.asmlist, while the block tests compare the error memo and its line numbers.
class ConditionParser : public ::testing::Test {
protected:
    void SetUp() override { PrepareCompiler(c, 4); }
    // The line, scanned token by token from its start as the statements start their conditions.
    std::vector<std::string> Tokens(const std::string& text) {
        SetLine(c, text);
        ConditionGetChar(c);
        std::vector<std::string> tokens;
        // An empty token marks the end of the line. The bound of 50 lets a scanner that never
        // reaches it fail the comparison instead of hanging the test.
        for (int guard = 0; guard < 50; ++guard) {
            ConditionNext(c);
            if (c.cond.ConditionToken.empty()) break;
            tokens.push_back(c.cond.ConditionToken);
        }
        return tokens;
    }
    Compiler c;
};

TEST_F(ConditionParser, TokensAreNamesNumbersAndSingleCharacters) {
    using V = std::vector<std::string>;
    // Operators are not joined: <> arrives as < and >, whereas a bit suffix, the minus sign of a
    // number and a $ or % prefix stay inside their token.
    EXPECT_EQ(Tokens("X = 1 AND Y<>2 THEN"), (V{"X", "=", "1", "AND", "Y", "<", ">", "2", "THEN"}));
    EXPECT_EQ(Tokens("PORTB.3 >= -5:"), (V{"PORTB.3", ">", "=", "-5", ":"}));
    EXPECT_EQ(Tokens("A#1 != $FF"), (V{"A#1", "!", "=", "$FF"}));
    EXPECT_EQ(Tokens("\tB\t<\t%101"), (V{"B", "<", "%101"}));
}

TEST_F(ConditionParser, AQuotedCharacterIsItsCodeAsTyped) {
    SetLine(c, "X = \"a\" THEN");
    // The expected 97 is lower-case a; an upper-cased copy of the line would give 65. Three calls
    // take X, = and the quoted character, and the fourth must find THEN, so the closing quote has
    // to be consumed with the character.
    c.cur.LineTextAsTyped = "X = \"a\" THEN";
    ConditionGetChar(c);
    ConditionNext(c);
    ConditionNext(c);
    ConditionNext(c);
    EXPECT_EQ(c.cond.ConditionToken, "97");
    ConditionNext(c);
    EXPECT_EQ(c.cond.ConditionToken, "THEN");
}

TEST_F(ConditionParser, EveryNumberSetsOrClearsTheMinusFlag) {
    SetLine(c, "-5 7 X -1 Y");
    ConditionGetChar(c);
    // X keeps the blank left by 7 and Y keeps the minus left by -1, because a name does not touch
    // the flag. The flag therefore describes the current token only when that token is a number.
    const std::vector<char> expected = {'-', ' ', ' ', '-', '-'};
    for (char flag : expected) {
        ConditionNext(c);
        EXPECT_EQ(c.cond.NegativeLiteralFlag, flag) << c.cond.ConditionToken;
    }
}

TEST_F(ConditionParser, TheLookAheadStaysOneBehindTheCursorAndStopsAtTheEnd) {
    SetLine(c, "AB");
    ConditionGetChar(c);
    EXPECT_EQ(c.cond.ConditionLook, 'A');
    EXPECT_EQ(c.cur.LinePos, 1u);
    ConditionNext(c);
    EXPECT_EQ(c.cond.ConditionLook, '\0');
    // Calls past the end must go on giving empty tokens, with the cursor held at LineLength + 1
    // however often they are repeated.
    for (int i = 0; i < 5; ++i) ConditionNext(c);
    EXPECT_EQ(c.cond.ConditionToken, "");
    EXPECT_EQ(c.cur.LinePos, c.cur.LineLength + 1);
}

TEST_F(ConditionParser, LabelsNumberOnFromTheSharedCounter) {
    c.counters.LabelCounter = 4;
    EXPECT_EQ(NewLabel(c, kConditionLabel), "bc@ll4");
    EXPECT_EQ(NewLabel(c, kConditionLabel), "bc@ll5");
    EXPECT_EQ(c.counters.LabelCounter, 6u);
}

TEST_F(ConditionParser, APlacedLabelStandsAloneAndResetsTheBank) {
    AddRow(c, "FAR", TypeByte, 0xA0);
    c.out.asmlist.clear();
    EmitClrf(c, "FAR"); // bank 1 selected on the path that falls through to the label
    // A jump can reach the label with another bank selected, so bank 0 is selected right after it
    // and the recorded bank must follow. The second EmitClrf then has to select bank 1 again,
    // which makes two Bsf lines; a single one would mean that the state before the label was
    // carried across it.
    PlaceConditionLabel(c, "bc@ll1");
    const auto label = std::find(c.out.asmlist.begin(), c.out.asmlist.end(), "bc@ll1");
    ASSERT_NE(label, c.out.asmlist.end());
    const std::vector<std::string> after(label + 1, c.out.asmlist.end());
    EXPECT_NE(std::find(after.begin(), after.end(), "\tBcf STATUS,5"), after.end());
    EmitClrf(c, "FAR");
    EXPECT_EQ(std::count(c.out.asmlist.begin(), c.out.asmlist.end(), "\tBsf STATUS,5"), 2);
}

TEST_F(ConditionParser, ZeroTestsJumpOnTheZeroFlag) {
    c.out.asmlist.clear();
    // Btfsc skips the Goto when the Z bit is clear, so L1 is reached only on zero; Btfss does the
    // reverse for L2.
    EmitJumpIfZero(c, "L1");
    EmitJumpIfNotZero(c, "L2");
    const std::vector<std::string> expected = {"\tBtfsc STATUS,2", "\tGoto L1", "\tBtfss STATUS,2", "\tGoto L2"};
    EXPECT_EQ(c.out.asmlist, expected);
}

TEST_F(ConditionParser, TemporariesTakeTheCurrentDepthWithoutMovingIt) {
    c.decl.TempVarDepth = 2;
    EXPECT_EQ(MakeTempVariable(c, TypeDword), "TVQ#VAR2");
    EXPECT_EQ(c.decl.TempVarDepth, 2u);
    for (const char* part : {"TVQ#VAR2", "TVQ#VAR2H", "TVQ#VAR2HH", "TVQ#VAR2HHH"}) {
        std::string name = part;
        EXPECT_TRUE(LookupVariable(c, 0, name)) << part;
    }
    const size_t rows = c.symbols.rows.size();
    // A second request at the same depth finds the four rows and adds none. PushTempVariable
    // returns the name for depth 2 first and only then moves the depth to 3.
    EXPECT_EQ(MakeTempVariable(c, TypeDword), "TVQ#VAR2");
    EXPECT_EQ(c.symbols.rows.size(), rows);
    EXPECT_EQ(PushTempVariable(c, TypeWord), "TVQ#VAR2");
    EXPECT_EQ(c.decl.TempVarDepth, 3u);
}

// The open block is reported at the line that opened it, not at the line being read; the pass that
// writes the code meets it again and does not report it twice.
TEST_F(ConditionParser, AnOpenBlockIsReportedOnceAtItsOwnLine) {
    const std::string reported = "Error at Line [12]\tIn file [MAIN.BAS]\t\t*** WHILE without corresponding WEND! ***";
    for (const PassKind pass : {PassKind::ReportErrors, PassKind::WriteOutput}) {
        c.PassNumber = pass;
        SetLine(c, "WEND");
        ReportBlockLeftOpen(c, {12, "MAIN.BAS"}, "WHILE without corresponding WEND");
        EXPECT_EQ(c.msg.ErrorMemo, std::vector<std::string>{reported});
        EXPECT_EQ(c.msg.ErrorCount, 1u);
        EXPECT_FALSE(c.msg.ErrorOnLine);
    }
    // One that pass 3 did not report is new: the code written past it would be wrong.
    ReportBlockLeftOpen(c, {3, "MAIN.BAS"}, "REPEAT without corresponding UNTIL");
    // Errors stand in the order they were reported, not by line number, so 3 follows 12.
    EXPECT_EQ(ErrorLineNumbers(c), (std::vector<uint32_t>{12, 3}));
    EXPECT_EQ(c.msg.ErrorCount, 2u);
}

TEST_F(ConditionParser, MatchStepsOverTheClosingWordOrReportsTheOpenBlock) {
    c.PassNumber = PassKind::ReportErrors;
    SetLine(c, "WEND X");
    const SourcePlace opened{7, "P.BAS"};
    ConditionGetChar(c);
    ConditionNext(c);
    // WEND matches, so the scan moves on to X. X is not UNTIL, so the second call reports: the
    // message pairs UNTIL with its opening word REPEAT, and the line number comes from opened.
    ConditionMatch(c, "WEND", opened);
    EXPECT_EQ(c.cond.ConditionToken, "X");
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
    ConditionMatch(c, "UNTIL", opened);
    ASSERT_EQ(ErrorTexts(c), std::vector<std::string>{"REPEAT without corresponding UNTIL"});
    EXPECT_EQ(ErrorLineNumbers(c), std::vector<uint32_t>{7});
}

} // namespace
