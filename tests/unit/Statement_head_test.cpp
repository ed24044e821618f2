// The statement head scanner: labels and their bank forms, one-word commands, "@" lines, and the
// MACRO and EDATA heads.
#include <gtest/gtest.h>

#include <algorithm>

#include "Statement_fixture.h"
#include "frontend/Statement_head.h"

using namespace kxtest;

namespace {

// Expected scanner state after one line. An empty tokenBuffer means that no following word was
// peeked or that none was there.
struct HeadCase {
    const char* line;
    const char* statementWord;
    const char* tokenBuffer; // the word peeked after the statement word
    bool hasLabel;
    bool labelOnly;
    uint32_t cursor; // where the dispatcher starts reading operands
};

class StatementHead : public ::testing::TestWithParam<HeadCase> {};

// The scan has to leave no messages at all, so each row must be a line the scanner accepts.
TEST_P(StatementHead, FindsTheStatementWordBehindWhateverStandsInFront) {
    const HeadCase& h = GetParam();
    StatementFixture f(2);
    f.SetLine(h.line);
    ScanStatementHead(f.c);
    EXPECT_EQ(f.c.cur.StatementWord, h.statementWord);
    EXPECT_EQ(f.c.cur.TokenBuffer, h.tokenBuffer);
    EXPECT_EQ(f.c.cur.StatementHasLabel, h.hasLabel);
    EXPECT_EQ(f.c.cur.LabelOnlyStatement, h.labelOnly);
    EXPECT_EQ(f.c.cur.LinePos, h.cursor);
    EXPECT_TRUE(f.Messages().empty());
}

// The cursor is an offset from 0 that stands just behind the statement word, even when the next
// word was peeked: GOTO LOOP gives 4, not 9. In "LOOP: X = 1" the label and colon take 0 to 4 and
// X stands at 6, so the cursor is 7. A comment behind a label becomes REM with the cursor on the
// comment sign itself, 6 for the apostrophe and 5 for the semicolon that follows the colon
// directly.
INSTANTIATE_TEST_SUITE_P(
    Heads, StatementHead,
    ::testing::Values(HeadCase{"X = 1", "X", "", false, false, 1},
                      HeadCase{"GOTO LOOP", "GOTO", "LOOP", false, false, 4},
                      HeadCase{"PORTB.1 = 0", "PORTB.1", "", false, false, 7},
                      HeadCase{"LOOP:", "", "", true, true, 5},
                      HeadCase{"LOOP: X = 1", "X", "", true, false, 7},
                      HeadCase{"LOOP:GOTO LOOP", "GOTO", "LOOP", true, false, 9},
                      // The word after a label's statement word is peeked as for any statement.
                      HeadCase{"INIT: TRIS PORTB", "TRIS", "PORTB", true, false, 10},
                      HeadCase{"LOOP: ' comment", "REM", "", true, false, 6},
                      HeadCase{"LOOP:;comment", "REM", "", true, false, 5},
                      HeadCase{"LOOP:- X = 1", "X", "", true, false, 8},
                      HeadCase{"LOOP:: X = 1", "X", "", true, false, 8},
                      HeadCase{"LOOP:-X", "X", "", true, false, 7},
                      // One-word commands: no label test even with a colon, nothing peeked.
                      HeadCase{"END:", "END", "", false, false, 3},
                      HeadCase{"NEXT:X = 1", "NEXT", "", false, false, 4},
                      HeadCase{"REM anything: at all", "REM", "", false, false, 3},
                      HeadCase{"#ENDIF", "#ENDIF", "", false, false, 6},
                      HeadCase{"RETURN", "RETURN", "", false, false, 6},
                      // The minus ends the word, so ASM- arrives as ASM.
                      HeadCase{"ASM-", "ASM", "-", false, false, 3},
                      HeadCase{"@ movlw 1", "S_ASM", "", false, false, 1},
                      HeadCase{"' only a comment", "", "", false, false, 0},
                      HeadCase{"DIM X AS BYTE", "DIM", "X", false, false, 3}));

// The fixture's argument is the pass. The name is stored without its colon.
TEST(StatementHeadLabels, ALabelIsRecordedInPassOne) {
    StatementFixture f(1);
    f.SetLine("LOOP:");
    ScanStatementHead(f.c);
    EXPECT_EQ(f.c.labels.names, std::vector<std::string>{"LOOP"});
}

// The lines a label writes, by form, on a 14-bit device whose code last selected bank 1.
struct LabelBankCase {
    const char* line;
    // With this set, a plain colon selects bank 0 by writing both bank bits; without it, the bits
    // written depend on the bank the code is known to be in.
    bool labelBankResets;
    std::vector<std::string> lines;
};

class LabelBankForms : public ::testing::TestWithParam<LabelBankCase> {};

// The code starts in bank 1, which differs from bank 0 in STATUS bit 5 alone. A reset that relies
// on the known bank therefore clears just that bit, while an explicit selection clears bit 6 as
// well. This is how the rows tell the two kinds of reset apart.
TEST_P(LabelBankForms, LeaveTheCodeInBankZeroUnlessAskedNotTo) {
    const LabelBankCase& l = GetParam();
    StatementFixture f(4, 14);
    f.c.set.LabelBankResets = l.labelBankResets;
    f.c.out.CurrentRamBank = 1;
    f.SetLine(l.line);
    ScanStatementHead(f.c);
    EXPECT_EQ(f.Asm(), l.lines);
    // A label written alone can be reached in another bank than the code before it left selected.
    const bool labelAlone = l.lines.size() == 1;
    // A single expected line means that no reset was written, and then the tracked bank must
    // become unknown instead of staying at 1. In the other rows it must be 0, in agreement with
    // the ram_bank line.
    EXPECT_EQ(f.c.out.CurrentRamBank, labelAlone ? kUnknownRamBank : 0);
}

// A minus after the colon suppresses the reset whatever the setting, and a plus forces the
// explicit selection. In front of CDATA or LDATA neither a plus nor a double colon writes anything
// after the label.
INSTANTIATE_TEST_SUITE_P(
    Forms, LabelBankForms,
    ::testing::Values(LabelBankCase{"L1:", false, {"L1", "\tBcf STATUS,5", "ram_bank = 0"}},
                      LabelBankCase{"L1:-", false, {"L1"}},
                      LabelBankCase{"L1:-", true, {"L1"}},
                      // A table's label marks data: nothing may stand between it and the table.
                      LabelBankCase{"T1: CDATA 1,2", false, {"T1"}},
                      LabelBankCase{"T1:: LDATA 1,2", true, {"T1"}},
                      // The double colon resets through the tracker even with bank resets on labels.
                      LabelBankCase{"L1::", true, {"L1", "\tBcf STATUS,5", "ram_bank = 0"}},
                      LabelBankCase{"T1:+ CDATA 1", false, {"T1"}},
                      // Bank 0 selected explicitly, whatever bank the code is known to be in.
                      LabelBankCase{"L1:+", false, {"L1", "\tBcf STATUS,5", "\tBcf STATUS,6", "ram_bank = 0"}},
                      LabelBankCase{"L1:", true, {"L1", "\tBcf STATUS,5", "\tBcf STATUS,6", "ram_bank = 0"}}));

// An interrupt arrives in whatever bank the interrupted code had selected.
TEST(StatementHeadLabels, TheInterruptHandlersLabelLeavesTheBankUnknown) {
    StatementFixture f(4, 14);
    // Naming the label as the handler is what changes the outcome: a plain colon on L1 in the
    // table above writes a reset, but here the label stands alone and the bank is unknown.
    f.c.decl.InterruptHandlerLabel = "ISR";
    f.c.out.CurrentRamBank = 1;
    f.SetLine("ISR:");
    ScanStatementHead(f.c);
    EXPECT_EQ(f.Asm(), std::vector<std::string>{"ISR"});
    EXPECT_EQ(f.c.out.CurrentRamBank, kUnknownRamBank);

    // The low-priority handler of an 18 core follows the same rule, starting from bank 2 to show
    // that the earlier bank does not matter.
    StatementFixture g(4, 18);
    g.c.decl.LowPriorityVector = {true, "LOWISR"};
    g.c.out.CurrentRamBank = 2;
    g.SetLine("LOWISR:");
    ScanStatementHead(g.c);
    EXPECT_EQ(g.Asm(), std::vector<std::string>{"LOWISR"});
    EXPECT_EQ(g.c.out.CurrentRamBank, kUnknownRamBank);
}

// Both kinds of bad label give one message in pass 3, but they differ in pass 1: a protected word
// is not recorded as a label, while 1LOOP is recorded despite its leading digit.
TEST(StatementHeadLabels, ProtectedWordsAndNumbersAreNoLabels) {
    struct Bad {
        const char* line;
        const char* message;
        bool recorded;
    };
    for (const Bad& b : {Bad{"PRINT: X = 1", "'PRINT' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position", false},
                         Bad{"EQU:", "'EQU' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position", false},
                         Bad{"MAX:", "'MAX' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position", false},
                         Bad{"1LOOP: X = 1", "Labels cannot start with a numeric value", true}}) {
        StatementFixture f(3);
        f.SetLine(b.line);
        ScanStatementHead(f.c);
        EXPECT_EQ(f.Messages(), std::vector<std::string>{f.ErrorLine(b.message)}) << b.line;
        // The cursor is moved to the end of the line, so the rest, such as X = 1 after PRINT:, is
        // not read as a statement and cannot add a second message.
        EXPECT_EQ(f.c.cur.LinePos, f.c.cur.LineLength) << b.line;

        // A fresh fixture, because labels are recorded in pass 1 and the messages above are
        // collected in pass 3.
        StatementFixture p1(1);
        p1.SetLine(b.line);
        ScanStatementHead(p1.c);
        EXPECT_EQ(!p1.c.labels.names.empty(), b.recorded) << b.line;
    }
}

// Being a word of the language is not enough to bar a name: these four pass without a message,
// unlike PRINT, EQU and MAX above.
TEST(StatementHeadLabels, FunctionWordsAndItemModifiersMayBeLabels) {
    for (const char* line : {"SIN:", "HEX4:", "WAIT:", "ADIN:"}) {
        StatementFixture f(3);
        f.SetLine(line);
        ScanStatementHead(f.c);
        EXPECT_TRUE(f.Messages().empty()) << line;
        EXPECT_TRUE(f.c.cur.StatementHasLabel) << line;
    }
}

// Unlike a label, the name in front of MACRO stays the statement word, and MACRO is found as the
// peeked word. The parameter is not part of the recorded name.
TEST(StatementHeadMacro, AMacroHeadRecordsTheNameAndKeepsItAsTheStatementWord) {
    StatementFixture f(1);
    f.SetLine("SHOWIT MACRO PARAM1");
    ScanStatementHead(f.c);
    EXPECT_EQ(f.c.cur.StatementWord, "SHOWIT");
    EXPECT_EQ(f.c.cur.TokenBuffer, "MACRO");
    ASSERT_EQ(f.c.macros.entries.size(), 1u);
    EXPECT_EQ(f.c.macros.entries[0].name, "SHOWIT");
}

TEST(StatementHeadMacro, AProtectedMacroNameIsRefused) {
    StatementFixture f(3);
    f.SetLine("GOTO MACRO");
    ScanStatementHead(f.c);
    // The refused head still opens its body, which this one-line program leaves without its ENDM.
    EXPECT_EQ(f.Messages(), (std::vector<std::string>{f.ErrorLine("'GOTO' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position"),
                                                      f.ErrorLine("MACRO without ENDM")}));
}

// The constant is the index of the first entry the line will add. With 300 entries before it,
// TABLE1 is 300 and a second constant TABLE1H holds the high byte, 300 / 256 = 1. With 5 entries
// there is one constant and no high part.
TEST(StatementHeadEdata, TheNameHoldsTheNumberOfEntriesSoFar) {
    struct Case {
        size_t entries;
        std::vector<std::pair<std::string, uint32_t>> constants;
    };
    for (const Case& e : {Case{5, {{"TABLE1", 5}}}, Case{300, {{"TABLE1", 300}, {"TABLE1H", 1}}}}) {
        StatementFixture f(2);
        // Just the number of entries matters for the name's value, so each is filled with the same
        // text.
        f.c.stmt.EdataTable.assign(e.entries, "0");
        f.SetLine("TABLE1 EDATA 1, 2");
        ScanStatementHead(f.c);
        EXPECT_EQ(f.c.cur.StatementWord, "EDATA");
        EXPECT_FALSE(f.c.cur.StatementHasLabel);
        // The row count is asserted first because the loop indexes the rows. It also fails on an
        // unexpected TABLE1H in the case of 5 entries.
        ASSERT_EQ(f.c.symbols.rows.size(), e.constants.size());
        for (size_t i = 0; i < e.constants.size(); ++i) {
            const SymbolRow& row = f.c.symbols.rows[i];
            EXPECT_EQ(row.Name, e.constants[i].first);
            EXPECT_EQ(row.Value, e.constants[i].second);
            EXPECT_EQ(row.Type, TypeConstant);
            EXPECT_EQ(row.Kind, KindConstant);
        }
    }
}

TEST(StatementHeadSingleWords, TheFortyTwoCommandsStandAlone) {
    // Counting the words guards the list itself: dropping or adding one here without changing the
    // 42 fails the test.
    size_t count = 0;
    for (const char* word : {"#ENDIF", "#ELSE", "ENDM", "EXITM", "CLS", "NOP", "ENDIF", "END", "ELSE", "NEXT", "WEND",
                             "ENDSELECT", "REPEAT", "SLEEP", "CLRWDT", "RETURN", "RETFIE", "RET", "REM", "RESTORE", "STOP",
                             "SKPZ", "SKPNZ", "SKPC", "SKPNC", "SKPDC", "SKPNDC", "SKIP", "CLRC", "SETC", "CLRZ", "SETZ",
                             "CLRDC", "SETDC", "CLRW", "RESET", "PUSH", "POP", "DAW", "TBLRD", "TBLWT", "BREAK"}) {
        EXPECT_TRUE(IsSingleWordCommand(word)) << word;
        ++count;
    }
    EXPECT_EQ(count, 42u);
    // Words that must still go through the label test and the peek, among them the empty word and
    // ASM, which in the table above gets its minus peeked.
    for (const char* word : {"GOTO", "LOOP", "", "ASM", "ENDASM", "TRIS"}) EXPECT_FALSE(IsSingleWordCommand(word)) << word;
}

} // namespace
