// GOTO, GOSUB, CALL, SCALL, POKE, DELAYUS, DELAYMS, NAP and SLEEP at the statement level: their
// refusals, and the forms whose written text is the point (raw assembler targets, plain calls, the
// 12-bit software stack, the debugger's return-address table, the sleep without a count). What the
// code does is checked in gpsim (tests/sim).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LineFixture.h"
#include "commands/Delays.h"
#include "statements/Jumps.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"

using namespace kxtest;
using Lines = std::vector<std::string>;

namespace {

void Prepare(Compiler& c, int core, uint32_t pass, uint32_t pages = 1) {
    PrepareCompiler(c, pass, core);
    c.device.CodePageCount = pages;
    c.set.WatchdogEnabled = true;
    AddRow(c, "STATUS", 0, core == 18 ? 0xFD8 : 0x03, 1);
    AddRow(c, "FSR", 0, 0x04, 1);
    AddRow(c, "INDF", 0, 0x00, 1);
    AddRow(c, "PORTB", 0, 0x06, 1);
    AddRow(c, "COUNT", 0, 0x20);
    AddRow(c, "LIMIT", 11, 10, 5, 0, "10");
    c.labels.names = {"LOOP", "DONE"};
    c.macros.entries.push_back(MacroEntry{"MYMACRO"}); // as pass 1 leaves it
}

using Handler = void (*)(Compiler&);

void CompileCallStatement(Compiler& c) { CompileCall(c, 1); }
void CompileScallStatement(Compiler& c) { CompileCall(c, 0); }

struct Compiled {
    Compiler c;
    Compiled(Handler handler, const std::string& operands, int core = 14, uint32_t pass = 4, uint32_t pages = 1,
             const std::vector<std::pair<std::string, uint32_t>>& rows = {}) {
        Prepare(c, core, pass, pages);
        for (const auto& [name, address] : rows) AddRow(c, name, 0, address);
        SetLine(c, operands);
        c.cur.LineMarkerPending = false;
        handler(c);
    }
    const Lines& lines() const { return c.out.asmlist; }
    Lines errors() const { return ErrorTexts(c); }
    bool Has(const std::string& line) const { return std::find(lines().begin(), lines().end(), line) != lines().end(); }
};

struct RefusalCase {
    const char* statement;
    Handler handler;
    const char* operands;
    const char* error;
};

void PrintTo(const RefusalCase& t, std::ostream* os) { *os << t.statement << " " << t.operands; }

class JumpAndDelayRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(JumpAndDelayRefusals, ReportTheirError) {
    const RefusalCase& t = GetParam();
    const Compiled run(t.handler, t.operands, 14, 3);
    EXPECT_EQ(run.errors(), Lines{t.error});
}

INSTANTIATE_TEST_SUITE_P(
    Statements, JumpAndDelayRefusals,
    testing::Values(RefusalCase{"GOTO", CompileGotoStatement, "", "LABEL name missing from GOTO Missing"},
                    RefusalCase{"GOTO", CompileGotoStatement, "NOWHERE", "Label 'NOWHERE' not found"},
                    RefusalCase{"GOSUB", CompileGosub, "", "Label Name missing or incorrect with GOSUB command"},
                    RefusalCase{"GOSUB", CompileGosub, "NOWHERE", "Label 'NOWHERE' not found"},
                    RefusalCase{"CALL", CompileCallStatement, "", "LABEL name missing from CALL"},
                    RefusalCase{"CALL", CompileCallStatement, "(LOOP + 1", "Closing parenthasis ')' missing"},
                    RefusalCase{"SCALL", CompileScallStatement, "", "LABEL name missing from CALL"},
                    RefusalCase{"POKE", CompilePoke, "", "Variable or Value is Missing"},
                    RefusalCase{"POKE", CompilePoke, "PORTB", "Comma missing, or command terminated incorrectly"},
                    RefusalCase{"POKE", CompilePoke, "PORTB,", "Variable or Value is Missing"},
                    RefusalCase{"POKE", CompilePoke, "MYMACRO, 1", "Cannot use macro call MYMACRO at this position"},
                    RefusalCase{"POKE", CompilePoke, "PORTB, UNKNOWN", "Variable ' UNKNOWN ' not defined"},
                    RefusalCase{"DELAYUS", CompileDelayUs, "", "Variable or Value is Missing"},
                    RefusalCase{"DELAYUS", CompileDelayUs, "MYMACRO", "Cannot use macro call MYMACRO at this position"},
                    RefusalCase{"DELAYMS", CompileDelayMs, "", "Variable or Value is Missing"},
                    RefusalCase{"DELAYMS", CompileDelayMs, "MYMACRO", "Cannot use macro call MYMACRO at this position"},
                    RefusalCase{"DELAYMS", CompileDelayMs, "UNKNOWN", "Variable ' UNKNOWN ' not defined"},
                    RefusalCase{"NAP", CompileNap, "", "Variable or Value is Missing"},
                    RefusalCase{"NAP", CompileNap, "MYMACRO", "Cannot use macro call MYMACRO at this position"},
                    RefusalCase{"SLEEP", CompileSleep, "MYMACRO", "Cannot use macro call MYMACRO at this position"}));

// An undefined label is reported, and the jump is still written (the error keeps the program from
// being assembled).
TEST(JumpStatements, AnUndefinedLabelIsStillJumpedTo) {
    const Compiled run(CompileGotoStatement, "NOWHERE", 14, 3);
    EXPECT_EQ(run.errors(), Lines{"Label 'NOWHERE' not found"});
}

TEST(JumpStatements, ABracketedTargetIsWrittenAsItStands) {
    const Compiled run(CompileGotoStatement, "(LOOP + 2) : NOP");
    EXPECT_EQ(run.lines(), Lines{"\tGoto LOOP + 2"});
    EXPECT_EQ(RestOfLine(run.c), " : NOP"); // the next statement is still compiled
}

TEST(JumpStatements, CallsOfANameAreInBankZeroAndPaged) {
    EXPECT_TRUE(Compiled(CompileCallStatement, "LOOP", 14, 4, 4).Has("\tF@Call LOOP"));
    EXPECT_TRUE(Compiled(CompileCallStatement, "LOOP", 14, 4, 1).Has("\tCall LOOP"));
    // A constant's value is the address called.
    EXPECT_TRUE(Compiled(CompileCallStatement, "LIMIT", 14, 4, 1).Has("\tCall 10"));
    // The bracketed form and SCALL are plain calls, even on a device of several pages.
    EXPECT_EQ(Compiled(CompileCallStatement, "(LOOP+1)", 14, 4, 4).lines(), Lines{"\tCall LOOP+1"});
    EXPECT_EQ(Compiled(CompileScallStatement, "LOOP", 14, 4, 4).lines(), Lines{"\tCall LOOP"});
}

TEST(JumpStatements, Gosub12BitGoesThroughTheSoftwareStack) {
    Compiled run(CompileGosub, "LOOP", 12);
    EXPECT_EQ(run.lines(), Lines{"\tGosub LOOP"});
    EXPECT_TRUE(run.c.need.NeedGoSub);
    for (std::string name : {"PP4", "S@ST", "S@ST1", "S@ST2", "S@ST3", "S@STP"}) {
        std::string lookup = name;
        EXPECT_TRUE(LookupVariable(run.c, 0, lookup)) << name;
    }
}

// DEBUG_STACK counts the calls in progress: without the table only the count and the return label.
TEST(JumpStatements, GosubCountsCallsForADebugger) {
    const Compiled run(CompileGosub, "LOOP", 14, 4, 1, {{"DEBUG_STACK", 0x30}});
    EXPECT_EQ(run.lines(), (Lines{"\tIncf DEBUG_STACK,F", "\tCall LOOP", "db@lb2"}));
}

// The table entry is DEBUG_STACK_ADDR + 2 * DEBUG_STACK; a table above address 255 on the 14-bit
// core is written with IRP set, and IRP is cleared again.
TEST(JumpStatements, GosubRecordsItsReturnAddressInTheTable) {
    const Compiled low(CompileGosub, "LOOP", 14, 4, 1, {{"DEBUG_STACK", 0x30}, {"DEBUG_STACK_ADDR", 0x40}});
    EXPECT_TRUE(low.Has("\tAddlw 64"));
    EXPECT_TRUE(low.Has("\tMovlw db@lb2 & 255"));
    EXPECT_TRUE(low.Has("\tMovlw db@lb2 >> 8"));
    EXPECT_FALSE(low.Has("\tBsf STATUS,7"));
    const Compiled high(CompileGosub, "LOOP", 14, 4, 1, {{"DEBUG_STACK", 0x30}, {"DEBUG_STACK_ADDR", 0x110}});
    const Lines& lines = high.lines();
    const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    EXPECT_TRUE(high.Has("\tAddlw 16"));
    EXPECT_LT(at("\tBsf STATUS,7"), at("\tMovwf INDF"));
    EXPECT_GT(at("\tBcf STATUS,7"), at("\tMovlw db@lb2 >> 8"));
    EXPECT_LT(at("\tBcf STATUS,7"), at("\tCall LOOP"));
}

TEST(SleepStatement, WithoutACountItIsTheSleepInstructionAlone) {
    for (const int core : {12, 14, 18}) {
        const Compiled run(CompileSleep, "", core);
        EXPECT_EQ(run.lines(), Lines{"\tSleep"}) << core;
        EXPECT_FALSE(run.c.need.NeedSleep);
    }
}

// With the watchdog off nothing would wake the part: a reminder, no code, but the routine and its
// work variables are still requested, and the count is not read as a statement of its own.
TEST(SleepStatement, ACountWithTheWatchdogOffOnlyReminds) {
    Compiler c;
    Prepare(c, 14, 4);
    c.set.WatchdogEnabled = false;
    SetLine(c, "10");
    c.cur.LineMarkerPending = false;
    CompileSleep(c);
    EXPECT_TRUE(c.out.asmlist.empty());
    EXPECT_TRUE(c.need.NeedSleep);
    EXPECT_EQ(RestOfLine(c), "");
    ASSERT_EQ(c.msg.ErrorMemo.size(), 1u);
    EXPECT_NE(c.msg.ErrorMemo[0].find("If the WATCHDOG fuse is disabled the PICmicro will never wake up on its own"), std::string::npos);
}

TEST(DelayUsStatement, AZeroInLineDelayIsABlankLine) {
    EXPECT_EQ(Compiled(CompileDelayUs, "0").lines(), Lines{"; Blank "});
}

TEST(DelayUsStatement, ThresholdsOfTheInLineDelays) {
    struct Threshold {
        int xtal;
        uint32_t first; // the first count that goes to the library
    };
    for (const Threshold t : {Threshold{4, 24}, {8, 12}, {10, 8}, {12, 7}, {16, 5}, {20, 3}, {24, 2}}) {
        EXPECT_TRUE(DelayIsInline(t.xtal, t.first - 1)) << t.xtal;
        EXPECT_FALSE(DelayIsInline(t.xtal, t.first)) << t.xtal;
    }
    for (const int xtal : {25, 32, 40}) EXPECT_FALSE(DelayIsInline(xtal, 1)) << xtal;
}

TEST(NapStatement, PeriodWordsPassTheirNumber) {
    EXPECT_EQ(Compiled(CompileNap, "18MS").lines(), (Lines{"\tClrw", "\tCall sn@ze"}));
    EXPECT_EQ(Compiled(CompileNap, "2S").lines(), (Lines{"\tMovlw 6", "\tCall sn@ze"}));
    EXPECT_EQ(Compiled(CompileNap, "144MS").lines(), (Lines{"\tMovlw 3", "\tCall sn@ze"}));
    EXPECT_EQ(Compiled(CompileNap, "5").lines(), (Lines{"\tMovlw 5", "\tCall sn@ze"}));
}

} // namespace
