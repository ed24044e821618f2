// The statement dispatcher: its table, the order of its tests, the refusals, the statements it
// compiles itself, and the statement loop that feeds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "LineFixture.h"
#include "Statement_fixture.h"
#include "TestSupport.h"
#include "frontend/Dispatcher.h"
#include "frontend/Keywords.h"
#include "frontend/Statement_head.h"

using namespace kxtest;

namespace {

// EXITM, the probe statement of several tests, writes its line among a macro body's own statements.
void InMacroBody(StatementFixture& f) {
    // The two fields are set directly, with no MACRO line compiled, so the listing holds only what
    // the statements under test write and can be compared whole.
    f.c.macros.Defining = "BODY";
    f.c.macros.BodyLoopDepth = 1;
}

// ---- The table ----

TEST(StatementTable, RowsByCodeNameKeywordsAndNoWordIsListedTwiceInAStep) {
    // The key is the pair of step and word. A word may therefore stand in two different steps, but
    // a second row for it in the same step makes insert report false.
    std::set<std::pair<DispatchStep, std::string_view>> seen;
    // The rows are taken by reference because their addresses are compared below. StatementTable
    // must hand out the same storage that FindStatementRow searches, or a correct table would fail
    // too.
    for (const StatementRow& row : StatementTable()) {
        // Only a row matched by code has to hold a word the keyword lookup knows. A row matched
        // another way may hold a word that is no keyword.
        if (row.match == MatchBy::Code) {
            EXPECT_TRUE(KeywordLookup(row.word).IsKeyword()) << row.word;
        }
        EXPECT_TRUE(seen.insert({row.step, row.word}).second) << row.word;
        // Every row decides its own word at its step (no earlier row shadows it by code).
        EXPECT_EQ(FindStatementRow(row.step, row.word), &row) << row.word;
    }
}

TEST(StatementTable, TheBareOptionWordsAreAllThere) {
    // Rows are counted, not words. The table must yield 123 option rows, and the two synonyms that
    // share a row bring the words to 125. A new option row changes that total.
    size_t options = 0;
    for (const StatementRow& row : StatementTable()) {
        if (row.step != DispatchStep::Setting) continue;
        const std::string_view w = row.word;
        // These five words share the Setting step with the options but are not options themselves.
        // A further row of that kind has to be added here, or it is counted as an option and the
        // total no longer agrees.
        if (w == "ENDM" || w == "EXITM" || w == "FILE_REF" || w == "SET_DEFAULTS" || w == "DECLARE") continue;
        ++options;
    }
    // INTERNAL_BUS and ADIN_STIME also stand for BUS_SCL and ADIN_DELAY, which share their codes.
    EXPECT_EQ(options + 2, 125u);
    EXPECT_EQ(FindStatementRow(DispatchStep::Setting, "BUS_SCL"), FindStatementRow(DispatchStep::Setting, "INTERNAL_BUS"));
    EXPECT_EQ(FindStatementRow(DispatchStep::Setting, "ADIN_DELAY"), FindStatementRow(DispatchStep::Setting, "ADIN_STIME"));
}

// Words that share a token code are one statement; the table is tested by code, never by class.
TEST(StatementTable, SynonymsReachTheSameRow) {
    // At the given step, word and as must lead to one and the same row. The step belongs to the
    // case because the lookup answers separately for each step.
    struct Same {
        DispatchStep step;
        const char* word;
        const char* as;
    };
    for (const Same& s : {Same{DispatchStep::Statement, "LCDOUT", "PRINT"}, Same{DispatchStep::Statement, "PAUSE", "DELAYMS"},
                          Same{DispatchStep::Statement, "PAUSEUS", "DELAYUS"}, Same{DispatchStep::Statement, "DEBUG", "RSOUT"},
                          Same{DispatchStep::Statement, "DEBUGIN", "RSIN"}, Same{DispatchStep::Statement, "COUNT", "COUNTER"},
                          Same{DispatchStep::Statement, "ADCIN", "ADIN"}, Same{DispatchStep::Statement, "RCTIME", "RCIN"},
                          Same{DispatchStep::Statement, "NAP", "SNOOZE"}, Same{DispatchStep::Statement, "SHIFTIN", "SHIN"},
                          Same{DispatchStep::Statement, "SHIFTOUT", "SHOUT"}, Same{DispatchStep::Statement, "SERIN2", "SERIN"},
                          Same{DispatchStep::Statement, "SEROUT2", "SEROUT"}, Same{DispatchStep::Statement, "OWIN", "OREAD"},
                          Same{DispatchStep::Statement, "OWOUT", "OWRITE"}, Same{DispatchStep::Statement, "INCREMENT", "INC"},
                          // SIN shares REPEAT's code, COS UNTIL's and DE RESUME's.
                          Same{DispatchStep::Statement, "SIN", "REPEAT"}, Same{DispatchStep::BlockWord, "COS", "UNTIL"},
                          Same{DispatchStep::InterruptControl, "DE", "RESUME"}}) {
        const StatementRow* row = FindStatementRow(s.step, s.word);
        // A missing row stops the test here. Otherwise two lookups that both return nullptr would
        // compare equal and pass for synonyms.
        ASSERT_NE(row, nullptr) << s.word;
        EXPECT_EQ(row, FindStatementRow(s.step, s.as)) << s.word;
    }
}

// Each of the nine words is looked up at each of the seven steps, 63 lookups in all, and must find
// nothing. A step added to the dispatcher is covered only once it is added to this list.
TEST(StatementTable, ProtectedWordsNoTestTakesFallToTheAssignment) {
    for (const char* word : {"THEN", "TO", "STEP", "DT", "DW", "EQU", "VAR", "X", "MYVAR"}) {
        for (DispatchStep step : {DispatchStep::AllPasses, DispatchStep::InterruptControl, DispatchStep::BlockWord,
                                  DispatchStep::Setting, DispatchStep::Statement, DispatchStep::Mnemonic, DispatchStep::AfterHooks})
            EXPECT_EQ(FindStatementRow(step, word), nullptr) << word;
    }
}

// ---- Refusals, by core ----

struct Refusal {
    // The core is the number handed to the fixture: 12, 14 or 18. The message is the bare text,
    // which ErrorLine turns into the full line for the comparison.
    int core;
    const char* line;
    std::string message;
};

class DispatcherRefusals : public ::testing::TestWithParam<Refusal> {};

// Each case runs in pass 3 on a fixture of its own. The whole message list is compared, so a
// second message after the expected one fails the case just as a wrong text does.
TEST_P(DispatcherRefusals, ReportTheirMessageWithoutCompilingTheStatement) {
    const Refusal& r = GetParam();
    StatementFixture f(3, r.core);
    f.CompileLine(r.line);
    EXPECT_EQ(f.Messages(), std::vector<std::string>{f.ErrorLine(r.message)}) << r.line;
    EXPECT_EQ(f.c.msg.ErrorCount, 1u);
}

// The expected texts also fix the order of the checks. STRN on the 12-bit core names ARR, which
// nothing declares, yet the answer is the core's refusal, so the core is tested before the
// operands are looked up. Reading the operands first would change the message.
INSTANTIATE_TEST_SUITE_P(
    Cores, DispatcherRefusals,
    ::testing::Values(
        Refusal{12, "CURSOR 1, 1", "CURSOR command not supported with 12-bit core devices"},
        Refusal{12, "CONTEXT SAVE", "CONTEXT not supported with 12-bit core devices"},
        Refusal{12, "STRN ARR = \"AB\"", "STRN command not supported with 12-bit core devices"},
        Refusal{12, "SEROUT2 PORTB.0, 84, [1]", "SEROUT not supported with 12-bit core devices"},
        Refusal{12, "EXIT_DEBUG", "EXIT_DEBUG not supported with 12-bit core devices"},
        Refusal{14, "CERASE 0", "CERASE only supported with 18 series devices"},
        Refusal{12, "CERASE 0", "CERASE only supported with 18 series devices"},
        // On a 16-bit core CERASE reaches its compiler, which refuses a part without self-writes.
        Refusal{18, "CERASE 0", "Device not compatible with CWRITE"},
        Refusal{14, "I2CWRITE PORTC.4, PORTC.3, 160, 0, [1]", "I2CWRITE command not supported. Use BUSOUT instead"},
        Refusal{18, "I2CREAD PORTC.4, PORTC.3, 160, 0, [X]", "I2CREAD command not supported. Use BUSIN instead"},
        Refusal{18, "WRITE 0, [1]", "WRITE command not supported. Use EWRITE instead"},
        Refusal{14, "EEPROM 0, [1]", "EEPROM command not supported. Use EDATA instead"},
        Refusal{14, "POKECODE 1", "POKECODE command not supported"},
        Refusal{14, "USBOUT 1, BUF, 8, LOOP", "PICmicro device does not support USB"},
        Refusal{12, "ADDLW 1", "ADDLW not supported with 12-bit core devices"},
        Refusal{14, "BN LOOP", "BN only supported on 16-bit core devices"},
        Refusal{12, "TBLRD *+", "TBLRD only supported on 16-bit core devices"},
        Refusal{14, "NUM_FLOAT 1, X", "NUM_FLOAT macro call is only supported with 16-bit core devices"},
        Refusal{12, "RETURN_BYTE X", "RETURN_BYTE not supported with 12-bit core devices"},
        Refusal{12, "DWORD_DWORD A, B", "DWORD_DWORD not supported with 12-bit core devices"},
        // Where the core has it, the statement reaches its (not yet written) compiler.
        Refusal{14, "LCDWRITE 0, 0, [1]", "Graphic LCD not Declared"},
        Refusal{14, "LCDOUT \"HI\"", "Not Enough Pins for an LCD on this Device"},
        // Any other word is an assignment (or a declaration of the form name VAR type); a protected
        // word is refused there.
        Refusal{14, "X = 1", "Variable ' X ' not defined"},
        Refusal{14, "THEN", "'THEN' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position"},
        Refusal{14, "LET X = 1", "Variable ' X ' not defined"}));

// ---- The statements the dispatcher compiles itself ----

TEST(DispatcherStatements, TwoWordBlockWordsBecomeOneForTheStatementLoop) {
    // Here word is what must be left in StatementWord once the line is compiled, whether it was
    // written as one word or two.
    struct Join {
        const char* line;
        const char* word;
    };
    for (const Join& j : {Join{"ELSE IF X = 1 THEN", "ELSEIF"}, Join{"END IF", "ENDIF"}, Join{"END SELECT", "ENDSELECT"},
                          Join{"ELSE", "ELSE"}, Join{"ELSEIF X = 1 THEN", "ELSEIF"}, Join{"WEND", "WEND"}}) {
        // The conditions name X, which is not declared, and still no message is expected. The
        // dispatcher leaves the block word for its caller and does not compile the condition
        // itself.
        StatementFixture f(2);
        f.CompileLine(j.line);
        EXPECT_EQ(f.c.cur.StatementWord, j.word) << j.line;
        EXPECT_TRUE(f.Messages().empty()) << j.line;
    }
}

TEST(DispatcherStatements, TheWordAfterElseIsOnlyPeeked) {
    StatementFixture f(2);
    // The head is scanned and the statement dispatched by hand, without the statement loop, so
    // that LinePos can be read exactly as the dispatcher leaves it.
    f.SetLine("ELSE X = 1");
    ScanStatementHead(f.c);
    DispatchStatement(f.c, "");
    EXPECT_EQ(f.c.cur.StatementWord, "ELSE");
    // ELSE fills positions 0 to 3, so 4 is the position just behind it. Had the dispatcher
    // consumed the X after peeking at it, LinePos would stand further on.
    EXPECT_EQ(f.c.cur.LinePos, 4u);
}

TEST(DispatcherStatements, BlockWordsOutsideTheirBlockAreMisplaced) {
    struct Misplaced {
        const char* line;
        const char* message;
    };
    for (const Misplaced& m : {Misplaced{"BREAK", "Misplaced BREAK command"}, Misplaced{"CASE 1", "Misplaced CASE command"},
                               Misplaced{"TCASE 1", "Misplaced TCASE command"}}) {
        // CompileLine gets no second argument here, so the words are compiled as standing outside
        // a block.
        StatementFixture f(3);
        f.CompileLine(m.line);
        EXPECT_EQ(f.Messages(), std::vector<std::string>{f.ErrorLine(m.message)}) << m.line;
    }
    StatementFixture inSelect(3);
    // The second argument stands for the enclosing block. With it, the same CASE 1 that was
    // misplaced above passes without a message.
    inSelect.CompileLine("CASE 1", "sl@end1");
    EXPECT_TRUE(inSelect.Messages().empty());
}

TEST(DispatcherStatements, ExitmAndEndm) {
    StatementFixture f(4);
    InMacroBody(f);
    // The flag is cleared first so that the work of ENDM can be seen: it writes no line of its
    // own, and the only trace checked is that remarks are on again.
    f.c.set.RemarksEnabled = false;
    f.CompileLine("EXITM");
    f.CompileLine("ENDM");
    EXPECT_EQ(f.Asm(), std::vector<std::string>{"\tExitm"});
    EXPECT_TRUE(f.c.set.RemarksEnabled);
}

TEST(DispatcherStatements, OnNeedsInterruptOrDebug) {
    struct On {
        const char* line;
        std::string message;
    };
    // The cases follow the checks in order: first that a word stands after ON, then that it is
    // INTERRUPT or DEBUG, and last that the label exists. The last two get as far as the label,
    // which the fixture does not define.
    for (const On& o : {On{"ON", "Variable or Value is Missing"}, On{"ON GOTO LOOP", "INTERRUPT or DEBUG command Missing"},
                        On{"ON INTERRUPT GOTO ISR", "Label 'ISR' not found"}, On{"ON DEBUG GOTO DBG", "Label 'DBG' not found"}}) {
        StatementFixture f(3);
        f.CompileLine(o.line);
        EXPECT_EQ(f.Messages(), std::vector<std::string>{f.ErrorLine(o.message)}) << o.line;
    }
}

TEST(DispatcherStatements, EnableAndDisableSwitchTheDeclaredPoll) {
    // Each case gives the state before the line and the state after it. A refused word leaves the
    // switch as it was (DISABLE TIMER: true stays true), while the refusal on the 12-bit core
    // leaves it off, even for a DISABLE that found it on.
    struct Switch {
        int core;
        bool declared;
        const char* line;
        bool enabledBefore;
        bool enabledAfter;
        std::string message; // empty: none
    };
    for (const Switch& s : {
             Switch{14, false, "ENABLE INTERRUPT", false, false, ""},
             Switch{14, true, "ENABLE", false, true, ""},
             Switch{14, true, "ENABLE INTERRUPTS", false, true, ""},
             Switch{14, true, "DISABLE INTERRUPT", true, false, ""},
             Switch{12, true, "ENABLE INTERRUPT", false, false, "Interrupts not supported with 12-bit core devices"},
             Switch{12, true, "DISABLE", true, false, "Interrupts not supported with 12-bit core devices"},
             Switch{14, true, "ENABLE TIMER", false, false, "Unknown ENABLE request"},
             Switch{14, true, "DISABLE TIMER", true, true, "Unknown DISABLE request"},
             // Without a declared poll the word means nothing: it is text after the statement.
             Switch{14, false, "ENABLE TIMER", false, false, "Unrecognised characters ' TIMER '"},
             Switch{14, false, "DISABLE INTERRUPT", false, false, ""},
         }) {
        StatementFixture f(3, s.core);
        // The poll's state is written directly instead of by an ON INTERRUPT line, so each case
        // can start from its own combination of declared and enabled.
        f.c.decl.soft.declared = s.declared;
        f.c.decl.soft.enabled = s.enabledBefore;
        f.CompileLine(s.line);
        EXPECT_EQ(f.c.decl.soft.enabled, s.enabledAfter) << s.line << " core " << s.core;
        // An empty message means an empty list. Passing it through ErrorLine would instead expect
        // one error line with no text in it.
        const std::vector<std::string> expected = s.message.empty() ? std::vector<std::string>{} : std::vector{f.ErrorLine(s.message)};
        EXPECT_EQ(f.Messages(), expected) << s.line << " core " << s.core;
    }
}

// Without a declared poll RESUME has no handler to return from: refused, never compiled to nothing.
// DE, the assembler's directive that shares its keyword code, is no statement.
TEST(DispatcherStatements, ResumeIsRefusedWithoutADeclaredPollAndOnTheTwelveBitCore) {
    StatementFixture none(3, 14);
    none.CompileLine("RESUME");
    EXPECT_EQ(none.Messages(),
              std::vector<std::string>{none.ErrorLine("RESUME returns from the handler of ON INTERRUPT, and no ON INTERRUPT stands above it")});

    StatementFixture core12(3, 12);
    // The poll is declared and enabled, which rules out the refusal for a missing ON INTERRUPT.
    // What is left is the refusal by core, and it must also turn the poll off.
    core12.c.decl.soft = {true, true, "INT@LBL1", "ISR"};
    core12.CompileLine("RESUME");
    EXPECT_EQ(core12.Messages(), std::vector<std::string>{core12.ErrorLine("Interrupts not supported with 12-bit core devices")});
    EXPECT_FALSE(core12.c.decl.soft.enabled);

    StatementFixture directive(3, 14);
    // With a declared poll a RESUME would have its handler, so this state shows that DE is refused
    // for the word itself and not for want of a declaration.
    directive.c.decl.soft = {true, true, "INT@LBL1", "ISR"};
    directive.CompileLine("DE");
    EXPECT_EQ(directive.Messages(), std::vector<std::string>{directive.ErrorLine(
                                        "'DE' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position")});
}

TEST(DispatcherStatements, TheDebugHookIsEnabledForPassFourOnly) {
    // The pass is the only thing that differs between the rounds, and each has a fresh fixture, so
    // no flag is carried from one pass to the next.
    for (uint32_t pass : {1u, 2u, 3u, 4u}) {
        StatementFixture f(pass);
        f.CompileLine("ENABLE DEBUG");
        EXPECT_EQ(f.c.decl.debug.enabled, pass != 1) << pass; // pass 1 compiles no ENABLE at all
        // A second statement is needed to see the difference. In passes 2 and 3 the flag is still
        // set right after ENABLE DEBUG and is cleared by the time the next line has been compiled;
        // in pass 4 it stays set.
        f.CompileLine("REM");
        EXPECT_EQ(f.c.decl.debug.enabled, pass == 4) << pass;
        f.CompileLine("DISABLE DEBUG");
        EXPECT_FALSE(f.c.decl.debug.enabled) << pass;
    }
}

TEST(DispatcherStatements, PassOneCompilesOnlyTheDeclarationsItNeeds) {
    StatementFixture f(1);
    f.c.set.RemarksEnabled = false;
    // The poll is switched on beforehand to show that a line in pass 1 turns it off, although the
    // ENDM on that line is not carried out and remarks stay off.
    f.c.decl.soft.enabled = true;
    f.CompileLine("ENDM");
    EXPECT_FALSE(f.c.set.RemarksEnabled);
    EXPECT_FALSE(f.c.decl.soft.enabled);

    // The fixture and the line stay the same and only the pass changes, so the different result
    // for remarks comes from the pass alone.
    f.c.PassNumber = PassKind::CompileSilent;
    f.CompileLine("ENDM");
    EXPECT_TRUE(f.c.set.RemarksEnabled);
}

TEST(DispatcherStatements, TheDataEndLabelGoesBeforeTheFirstStatementAfterTheTable) {
    StatementFixture f(4);
    InMacroBody(f);
    // The label is owed to the first statement that follows. Two EXITM lines are compiled to show
    // that it is written once, before the first, and not again before the second.
    f.c.stmt.DataTablePresent = true;
    f.c.stmt.DataEndLabel = "Dat@end1";
    f.CompileLine("EXITM");
    f.CompileLine("EXITM");
    EXPECT_EQ(f.Asm(), (std::vector<std::string>{"Dat@end1", "\tExitm", "\tExitm"}));
}

TEST(DispatcherStatements, CommentsRemAndIncludeCompileToNothing) {
    struct Quiet {
        const char* line;
        std::vector<std::string> asmLines;
    };
    // The last case keeps its label line, since only the comment behind a label compiles to
    // nothing. The others must leave the listing empty, even in pass 4, which writes code.
    for (const Quiet& q : {Quiet{"REM a remark", {}}, Quiet{"' a comment", {}}, Quiet{"; a comment", {}},
                           Quiet{"INCLUDE \"DEFS.INC\"", {}}, Quiet{"LOOP: ' commented label", {"LOOP"}}}) {
        StatementFixture f(4);
        f.CompileLine(q.line);
        EXPECT_TRUE(f.Messages().empty()) << q.line;
        EXPECT_EQ(f.Asm(), q.asmLines) << q.line;
    }
}

TEST(DispatcherOrder, MacroNamesGoBeforeTheStatementKeywordsButAfterTheBlockWords) {
    struct Case {
        const char* line;
        // Only the start of the line is compared, so the operands that follow the given text are
        // left open.
        const char* invocation; // the start of the invocation line, or nullptr: no call
    };
    for (const Case& m : {Case{"SHOWIT 1, 2", "\tSHOWIT 1,2,0,"},
                          // SIN shares REPEAT's code, which is tested after the macros...
                          Case{"SIN", "\tSIN 0,0,"},
                          // ...COS shares UNTIL's, a block word tested before them.
                          Case{"COS", nullptr}}) {
        StatementFixture f(4);
        // All three names are macros in every case. COS therefore goes uncalled because its block
        // word is found first, not because the macro is missing.
        for (const char* name : {"SHOWIT", "SIN", "COS"}) f.c.macros.entries.push_back(MacroEntry{name});
        f.CompileLine(m.line);
        EXPECT_TRUE(f.Messages().empty()) << m.line;
        const bool called = std::any_of(f.Asm().begin(), f.Asm().end(),
                                        [&](const std::string& line) { return m.invocation && line.rfind(m.invocation, 0) == 0; });
        EXPECT_EQ(called, m.invocation != nullptr) << m.line;
    }
}

// Whole lines are compared, leading tab included, so a line that merely contains the text is not
// counted.
size_t CountLines(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

TEST(DispatcherHooks, ThePollStandsBeforeMostStatementsButNotMnemonicsOrDeclarations) {
    struct Case {
        const char* line;
        bool polled;
    };
    // Messages are deliberately left out of the comparison. In the case X = 1 nothing declares X,
    // and the call must still be there, so the hook is written before the statement itself is
    // compiled.
    for (const Case& h : {Case{"X = 1", true}, Case{"LET X = 1", true}, Case{"COUNTER_1 VAR BYTE", true}, Case{"NEXT", true},
                          Case{"UNTIL X = 1", true}, Case{"MOVLW 1", false}, Case{"DIM X AS BYTE", false}, Case{"ENDM", false},
                          Case{"ELSE", false}}) {
        StatementFixture f(4, 14);
        // The cases that declare a variable need RAM to put it in. The two settings agree: 0x20 to
        // 0x7F is 0x60 bytes, which is 96.
        f.c.device.AvailableRam = 96;
        f.c.device.BankRamRanges[0] = {0x20, 0x7F};
        f.c.decl.soft = {true, true, "INT@LBL1", "ISR"};
        f.CompileLine(h.line);
        EXPECT_EQ(CountLines(f.Asm(), "\tCall INT@LBL1"), h.polled ? 1u : 0u) << h.line;
    }
}

// EmitStatementHooks is called directly, so the listing holds nothing but hooks. The last two
// flags of a case are the expected result, the two before them the state the fixture starts in.
TEST(DispatcherHooks, WhichHookEachKindWrites) {
    struct Case {
        Hooks hooks;
        int core;
        bool debug;
        bool poll;
        bool debugWritten;
        bool pollWritten;
    };
    // The hook stores the address of the label right behind its Goto, low byte first, and then
    // jumps to the handler. For a label at 0x0123, the low variable gets 0x23 and the high one
    // 0x01.
    const std::vector<std::string> debugHook = {"\tMovlw db@lb2 & 255", "\tMovwf DBG#ADDR", "\tMovlw db@lb2 >> 8", "\tMovwf DBG#ADDRH",
                                                "\tGoto DBG", "db@lb2"};
    // A hook is written only if its kind allows it and its switch is on. Debug with both switches
    // on writes no poll, and DebugAndPollNot12 drops the poll on core 12 while DebugAndPoll keeps
    // it there.
    for (const Case& h : {Case{Hooks::None, 14, true, true, false, false}, Case{Hooks::Debug, 14, false, true, false, false},
                          Case{Hooks::Debug, 14, true, true, true, false}, Case{Hooks::DebugAndPoll, 14, true, true, true, true},
                          Case{Hooks::DebugAndPoll, 12, false, true, false, true},
                          Case{Hooks::DebugAndPollNot12, 12, true, true, true, false},
                          Case{Hooks::DebugAndPollNot12, 18, false, true, false, true}}) {
        StatementFixture f(4, h.core);
        // The debug hook stores into these two variables, so both get a symbol row before it is
        // written.
        AddRow(f.c, "DBG#ADDR", 0, 0x10);
        AddRow(f.c, "DBG#ADDRH", 0, 0x11);
        f.c.decl.debug.enabled = h.debug;
        f.c.decl.debug.label = "DBG";
        f.c.decl.soft = {true, h.poll, "INT@LBL1", "ISR"};
        f.SetLine("X = 1");
        EmitStatementHooks(f.c, h.hooks);
        std::vector<std::string> expected = h.debugWritten ? debugHook : std::vector<std::string>{};
        // The poll call is appended after the debug hook, and the lists are compared in order, so
        // a poll written first would fail the case.
        if (h.pollWritten) expected.push_back("\tCall INT@LBL1");
        EXPECT_EQ(f.Asm(), expected) << static_cast<int>(h.hooks) << " core " << h.core;
    }
}

// ---- The statement loop ----

TEST(StatementLoop, EveryStatementOfALineReachesTheDispatcher) {
    StatementFixture f(4);
    InMacroBody(f);
    // The first colon has blanks around it and the second has none; both must separate statements.
    f.CompileLine("EXITM : EXITM:EXITM");
    EXPECT_EQ(f.Asm(), (std::vector<std::string>{"\tExitm", "\tExitm", "\tExitm"}));
}

// A statement of one character after the last colon is compiled as a longer one is (here read as
// an unknown name), never dropped.
TEST(StatementLoop, AStatementOfOneCharacterAfterTheLastColonIsCompiled) {
    StatementFixture f(3);
    InMacroBody(f);
    f.CompileLine("EXITM : X");
    EXPECT_EQ(f.Messages(), std::vector<std::string>{f.ErrorLine("Variable ' X ' not defined")});
    // The fixture keeps the messages of the line before, so the list now holds both. The longer
    // name shows that both lengths are read in the same way.
    f.CompileLine("EXITM : XY");
    EXPECT_EQ(f.Messages(), (std::vector<std::string>{f.ErrorLine("Variable ' X ' not defined"), f.ErrorLine("Variable ' XY ' not defined")}));
}

// An error ends its own statement and is the line's one message; the statements after its colon
// are still compiled, so that the blocks they open or close keep their pairs.
TEST(StatementLoop, AnErrorEndsItsStatementAndTheLineGoesOnSilently) {
    StatementFixture f(4);
    InMacroBody(f);
    // THEN is refused and gives the one message. EXITM is still compiled, and Y, an unknown name
    // that would be reported on a line of its own, adds nothing.
    f.CompileLine("THEN : EXITM : Y");
    EXPECT_EQ(f.Messages().size(), 1u);
    const std::vector<std::string> code = f.Asm();
    EXPECT_EQ(std::count(code.begin(), code.end(), "\tExitm"), 1) << code.size();
}

// The closing word is left in StatementWord for the caller. Inside a macro body the EXITM behind
// the colon would write its line, so the empty listing proves that it was not compiled.
TEST(StatementLoop, AClosingWordEndsTheLine) {
    StatementFixture f(4);
    InMacroBody(f);
    f.CompileLine("WEND : EXITM");
    EXPECT_EQ(f.c.cur.StatementWord, "WEND");
    EXPECT_TRUE(f.Asm().empty());
}

// ---- Whole programs ----

TEST(DispatcherPrograms, AtMostOneErrorPerLineAndTwentyOneInAll) {
    TempDir dir;
    std::string source = "FIRST : SECOND\n";
    for (int i = 2; i <= 25; ++i) source += "WORD" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    const auto out = CompileText(dir, source);
    EXPECT_FALSE(out.succeeded);
    // The 22 lines are the word ERROR and 21 messages. With one message for each source line, the
    // index in the result equals the line number, and stopping here on a wrong size keeps the
    // indexing below within range.
    ASSERT_EQ(out.result.size(), 22u) << out.ResultText();
    EXPECT_EQ(out.result[0], "ERROR");
    EXPECT_EQ(out.result[1], "Error at Line [1]\tIn file [PROG.BAS]\t\t*** Variable ' FIRST ' not defined! ***");
    for (int line = 2; line <= 21; ++line)
        EXPECT_EQ(out.result[line], "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** Variable ' WORD" +
                                        std::to_string(line) + " ' not defined! ***");
}

TEST(DispatcherPrograms, LabelsCommentsAndIncludesCompileAndAssemble) {
    TempDir dir;
    CompileOptions options;
    // INNER is defined only in the included file, so finding it in the assembler text shows that
    // the file was really read in.
    options.extraFiles["DEFS.INC"] = "' definitions to come\nINNER:\n";
    const auto out = CompileText(dir,
                                 "' a program of labels\n"
                                 "INCLUDE \"DEFS.INC\"\n"
                                 "START: REM the start\n"
                                 "AGAIN::\n"
                                 "NORESET:- ; no bank reset\n",
                                 options);
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    // The label must be a whole line of the assembler text. AGAIN:: and NORESET:- must therefore
    // come out as the bare name, without their colons or the minus sign.
    for (const char* label : {"INNER", "START", "AGAIN", "NORESET"})
        EXPECT_NE(std::find(out.asmText.begin(), out.asmText.end(), label), out.asmText.end()) << label;
}

TEST(DispatcherPrograms, ALabelDefinedTwiceIsReportedAtItsSecondLine) {
    TempDir dir;
    const auto out = CompileText(dir, "LOOP:\n' between\nLOOP:\n");
    EXPECT_FALSE(out.succeeded);
    EXPECT_TRUE(out.HasResultLine("Error at Line [3]\tIn file [PROG.BAS]\t\t*** Duplicate Label Name Found 'LOOP'! ***")) << out.ResultText();
}

} // namespace
