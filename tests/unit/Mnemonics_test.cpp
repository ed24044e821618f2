// PIC mnemonics written as statements: operand forms, per-core forms and refusals, and the counting
// jumps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineFixture.h"
#include "frontend/Dispatcher.h"
#include "frontend/Scanner.h"
#include "statements/Mnemonics.h"

using namespace kxtest;
using Lines = std::vector<std::string>;

namespace {

// A device of the core family with a byte in bank 0 and one in bank 1, a WORD, a BIT, a constant
// and a label, and one code page unless asked otherwise.
void Prepare(Compiler& c, int core, uint32_t pass, uint32_t pages = 1) {
    // The fields below are set after PrepareCompiler, so the values given here are the ones the
    // statement is compiled with. Cores other than 18 share the low register addresses, and only
    // 18 takes the high ones.
    PrepareCompiler(c, pass, core);
    c.device.CodePageCount = pages;
    c.device.AccessBankEnd = 0x7F;
    // The LFSR test clears this flag again after Prepare to get a core 18 device that refuses the
    // instruction.
    c.device.LfsrAllowed = core == 18 ? 1 : 0;
    c.set.WatchdogEnabled = false;
    AddRow(c, "STATUS", 0, core == 18 ? 0xFD8 : 0x03, 1);
    AddRow(c, "PORTB", 0, core == 18 ? 0xF81 : 0x06, 1);
    AddRow(c, "PCL", 0, core == 18 ? 0xFF9 : 0x02, 1);
    AddRow(c, "COUNT", 0, 0x20);
    // Outside bank 0 on both cores: 0xA0 lies in the second 128-byte bank of core 14, and 0x120 in
    // the second 256-byte bank of core 18, above the access bank end.
    AddRow(c, "FARBYTE", 0, core == 18 ? 0x120 : 0xA0);
    AddRow(c, "TOTAL", 1, 0x22);
    AddRow(c, "TOTALH", 0, 0x23);
    // A BIT that stands for bit 3 of PORTB. BCF LED must therefore come out as the two operands
    // PORTB,3.
    AddRow(c, "LED", 8, 0x06, 6, 3, "PORTB");
    // The constant carries its value both as a number and as text, and the two have to agree.
    // Expressions fold it, so LIMIT + 1 is written as 11.
    AddRow(c, "LIMIT", 11, 10, 5, 0, "10");
    AddRow(c, "TOPBIT", 11, 7, 5, 0, "7");
    // Programs write A and B, and the table holds them with a leading underscore. CLRF A must find
    // this row and write _A.
    AddRow(c, "_A", 0, 0x24, 2, 0, "_A");
    AddRow(c, "_B", 0, 0x25, 2, 0, "_B");
    // Just these two labels exist. The refusal cases rely on NOWHERE being neither a label nor a
    // variable.
    c.labels.names = {"LOOP", "DONE"};
}

// The line as the head scanner leaves it: the statement word read, the next word peeked.
void StartStatement(Compiler& c, const std::string& text) {
    // The order matters: reading the statement word moves the cursor past it, and the peek then
    // looks at the operand without consuming it, so the statement can still read it.
    SetLine(c, text);
    c.cur.StatementWord = ReadDottedWord(c);
    c.cur.TokenBuffer = PeekDottedWord(c);
}

// What one statement left behind: the assembler lines, the reported messages, the RAM bank assumed
// afterwards and the text not yet read. It holds copies, because the Compiler ends with the call
// that filled it.
struct Outcome {
    Lines lines;
    Lines messages;
    int bank;
    std::string rest;
};

// Compiles one statement in a fresh Compiler, so no case sees the bank, symbols or output of
// another. The default pass 4 yields the assembler lines and the warnings; tests that expect an
// error message ask for pass 3.
Outcome Compile(int core, const std::string& text, uint32_t pass = 4, uint32_t pages = 1) {
    Compiler c;
    Prepare(c, core, pass, pages);
    StartStatement(c, text);
    // Counting jumps have their own entry point, and the dispatcher table also lists them under a
    // different step from the plain mnemonics.
    if (IsCountingJumpWord(c.cur.StatementWord))
        CompileCountingJump(c);
    else
        CompileMnemonicStatement(c);
    return {c.out.asmlist, ErrorTexts(c), c.out.CurrentRamBank, RestOfLine(c)};
}

// pages comes last with a default, so a case gives it only when the code page count changes the
// output, as it does for LGOTO, which becomes F@Jump with two pages.
struct LineCase {
    int core;
    std::string statement;
    Lines lines;
    uint32_t pages = 1;
};

// GoogleTest finds this overload by argument type and shows the statement and core for a failing
// case instead of its raw bytes.
void PrintTo(const LineCase& t, std::ostream* os) { *os << t.statement << " on core " << t.core; }

class MnemonicLines : public ::testing::TestWithParam<LineCase> {};

// The statement reads all of its operand: nothing is left for the statement loop to refuse.
TEST_P(MnemonicLines, WrittenWithTheProgramsOwnNames) {
    const LineCase& t = GetParam();
    const Outcome out = Compile(t.core, t.statement, 4, t.pages);
    EXPECT_EQ(out.lines, t.lines);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(out.messages.empty()) << out.messages.front();
    EXPECT_EQ(out.rest, "");
}

// Operands are normalised before writing. A missing destination becomes F, and 0 and 1 become W
// and F. Constant expressions are folded: -LIMIT+1 is -10+1 = -9, and 300 is 1*256+44, so HIGH 300
// gives 1 and -LOW 300 gives -44. Expressions with a label stay as text for the assembler. SKIP
// passes over one instruction, which is $ + 2 on core 14 and $ + 4 on core 18, where program
// addresses count bytes.
INSTANTIATE_TEST_SUITE_P(
    Forms, MnemonicLines,
    ::testing::Values(
        LineCase{14, "ADDWF COUNT", {"\tAddwf COUNT,F"}}, LineCase{14, "ADDWF COUNT,W", {"\tAddwf COUNT,W"}},
        LineCase{14, "ADDWF COUNT, 0", {"\tAddwf COUNT,W"}}, LineCase{14, "ADDWF COUNT,1", {"\tAddwf COUNT,F"}},
        LineCase{14, "MOVF TOTAL,W", {"\tMovf TOTAL,W"}}, LineCase{14, "MOVWF FARBYTE", {"\tMovwf FARBYTE"}},
        LineCase{14, "CLRF A", {"\tClrf _A"}}, LineCase{14, "MOVLW 2*3", {"\tMovlw 6"}},
        LineCase{14, "MOVLW LIMIT + 1", {"\tMovlw 11"}}, LineCase{14, "MOVLW HIGH LOOP", {"\tMovlw HIGH LOOP"}},
        LineCase{14, "MOVLW -LIMIT", {"\tMovlw -10"}}, LineCase{14, "ANDLW (LOOP & 255)", {"\tAndlw (LOOP & 255)"}},
        LineCase{14, "BSF PORTB,3", {"\tBsf PORTB,3"}}, LineCase{14, "BCF LED", {"\tBcf PORTB,3"}},
        LineCase{14, "BTFSS STATUS,Z", {"\tBtfss STATUS,Z"}}, LineCase{14, "BTFSC COUNT,TOPBIT", {"\tBtfsc COUNT,7"}},
        LineCase{14, "CLRW", {"\tClrw"}}, LineCase{14, "CLRWDT", {"\tClrwdt"}}, LineCase{14, "NOP", {"\tNop"}},
        LineCase{14, "RET", {"\tReturn"}}, LineCase{12, "RET", {"\tRetlw 0"}}, LineCase{14, "RETLW 4", {"\tRetlw 4"}},
        LineCase{12, "TRIS PORTB", {"\tTris PORTB"}}, LineCase{12, "OPTION", {"\tOption"}},
        LineCase{14, "RLCF COUNT,F", {"\tRlf COUNT,F"}}, LineCase{18, "RLCF COUNT,F", {"\tRlcf COUNT,F"}},
        LineCase{14, "BRA LOOP", {"\tGoto LOOP"}}, LineCase{18, "BRA LOOP", {"\tBra LOOP"}},
        LineCase{18, "SETF COUNT", {"\tSetf COUNT"}}, LineCase{18, "BN LOOP", {"\tBn LOOP"}},
        LineCase{18, "BTG LED", {"\tBtg PORTB,3"}}, LineCase{18, "MULLW 7", {"\tMullw 7"}},
        LineCase{18, "LFSR 0, 300", {"\tLfsr 0,300"}}, LineCase{18, "INFSNZ COUNT,W", {"\tInfsnz COUNT,W"}},
        LineCase{18, "MOVFF COUNT, FARBYTE", {"\tMovff COUNT,FARBYTE"}}, LineCase{18, "MOVFF A, B", {"\tMovff _A,_B"}},
        LineCase{18, "TBLRD * +", {"\tTblrd *+"}}, LineCase{18, "DAW", {"\tDaw"}},
        LineCase{18, "RETFIE FAST", {"\tRetfie 1"}}, LineCase{18, "RETFIE", {"\tRetfie"}}, LineCase{14, "RETFIE", {"\tRetfie"}},
        LineCase{14, "MOVFW COUNT", {"\tMovf COUNT,W"}}, LineCase{14, "TSTF COUNT", {"\tMovf COUNT,F"}},
        LineCase{18, "BC LOOP", {"\tBc LOOP"}}, LineCase{14, "CLRC", {"\tBcf STATUS,C"}}, LineCase{14, "SETDC", {"\tBsf STATUS,1"}},
        LineCase{14, "SKPNZ", {"\tBtfsc STATUS,Z"}}, LineCase{14, "SKPDC", {"\tBtfss STATUS,1"}},
        LineCase{14, "SKIP", {"\tGoto $ + 2"}}, LineCase{18, "SKIP", {"\tBra $ + 4"}},
        LineCase{14, "JUMP LOOP", {"\tGoto LOOP"}}, LineCase{14, "LGOTO LOOP", {"\tGoto LOOP"}},
        LineCase{14, "LJUMP LOOP", {"\tGoto LOOP"}}, LineCase{14, "LGOTO LOOP", {"\tF@Jump LOOP"}, 2},
        LineCase{18, "RETFIE 1", {"\tRetfie 1"}}, LineCase{18, "RETFIE 0", {"\tRetfie"}}, LineCase{14, "TRIS PORTB", {"\tTris PORTB"}},
        LineCase{14, "MOVLW -LOOP", {"\tMovlw -LOOP"}}, LineCase{14, "MOVLW -HIGH LOOP", {"\tMovlw -(HIGH LOOP)"}},
        LineCase{14, "MOVLW -LIMIT+1", {"\tMovlw -9"}}, LineCase{14, "MOVLW +LIMIT", {"\tMovlw 10"}},
        LineCase{14, "MOVLW HIGH 300", {"\tMovlw 1"}}, LineCase{14, "MOVLW -LOW 300", {"\tMovlw -44"}}));

// INCF has no destination here, so F is assumed. The colon must stay unread, or the statement loop
// would lose the NOP after it.
TEST(Mnemonics, ADestinationLetterNeverTakesTheStatementEnd) {
    const Outcome out = Compile(14, "INCF COUNT : NOP");
    EXPECT_EQ(out.lines, Lines{"\tIncf COUNT,F"});
    EXPECT_EQ(out.rest, ": NOP");
}

// FARBYTE is in bank 1, yet no bank switch is written and the assumed bank stays 0. Selecting the
// bank is left to the program, unlike in the counting jumps, which switch to bank 1 and back for
// the same byte.
TEST(Mnemonics, SelectNoBankAndLeaveTheAssumedBankAlone) {
    const Outcome out = Compile(14, "MOVWF FARBYTE");
    EXPECT_EQ(out.lines, Lines{"\tMovwf FARBYTE"});
    EXPECT_EQ(out.bank, 0);
}

// Substitutes for instructions a core lacks. SETF clears the byte and then decrements it, so 0
// wraps to 255. MOVFF passes through W and destroys its content, which is why its warning names
// WREG. RCALL stays a single Call but is still reported. For BC, Btfsc skips the Goto when the
// carry is clear.
TEST(Mnemonics, TwoPartFormsWarn) {
    const Outcome setf = Compile(14, "SETF COUNT");
    EXPECT_EQ(setf.lines, (Lines{"\tClrf COUNT", "\tDecf COUNT,F"}));
    EXPECT_EQ(setf.messages, Lines{"SETF is a two part mnemonic"});
    const Outcome rcall = Compile(14, "RCALL LOOP");
    EXPECT_EQ(rcall.lines, Lines{"\tCall LOOP"});
    EXPECT_EQ(rcall.messages, Lines{"RCALL only for use with 16-bit core devices. Using standard CALL instead"});
    const Outcome movff = Compile(14, "MOVFF COUNT, FARBYTE");
    EXPECT_EQ(movff.lines, (Lines{"\tMovfw COUNT", "\tMovwf FARBYTE"}));
    EXPECT_EQ(movff.messages, Lines{"MOVFF will effect WREG, and is a two part mnemonic"});
    const Outcome bc = Compile(12, "BC LOOP");
    EXPECT_EQ(bc.lines, (Lines{"\tBtfsc STATUS,C", "\tGoto LOOP"}));
    EXPECT_EQ(bc.messages, Lines{"BC is a two part mnemonic"});
}

// Core 18 has branch instructions for carry but none for digit carry, so both cores test STATUS
// bit 1. Btfss skips the Goto when the bit is set, and the jump is taken when it is clear.
TEST(Mnemonics, DigitCarryBranchesAreTwoPartOnEveryCore) {
    for (const int core : {14, 18}) {
        const Outcome out = Compile(core, "BNDC LOOP");
        EXPECT_EQ(out.lines, (Lines{"\tBtfss STATUS,1", "\tGoto LOOP"})) << core;
    }
}

// message is the complete list expected, so a second report for the same statement fails the case.
struct RefusalCase {
    int core;
    std::string statement;
    std::string message;
    bool nothingWritten = true; // false where the statement has written its step before the report
};

void PrintTo(const RefusalCase& t, std::ostream* os) { *os << t.statement << " on core " << t.core; }

class MnemonicRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(MnemonicRefusals, ReportAndWriteNothing) {
    const RefusalCase& t = GetParam();
    // Messages are taken from pass 3 and lines from pass 4, so a refusal needs two separate
    // compiles.
    const Outcome out = Compile(t.core, t.statement, 3);
    EXPECT_EQ(out.messages, Lines{t.message});
    if (!t.nothingWritten) return;
    const Outcome written = Compile(t.core, t.statement, 4);
    EXPECT_TRUE(written.lines.empty());
}

// The cases also fix the order of the checks. TSTFSZ NOWHERE reports the undefined variable rather
// than the core, so the operand is looked up first. MOVFF refuses PCL on core 14 too, although it
// is written there as two moves. DJNZ refuses a WORD before writing its step, while IJZ looks up
// its label after the step.
INSTANTIATE_TEST_SUITE_P(
    Cores, MnemonicRefusals,
    ::testing::Values(RefusalCase{14, "BN LOOP", "BN only supported on 16-bit core devices"},
                      RefusalCase{14, "TSTFSZ COUNT", "TSTFSZ only supported on 16-bit core devices"},
                      RefusalCase{14, "TSTFSZ NOWHERE", "Variable ' NOWHERE ' not defined", false},
                      RefusalCase{12, "ADDLW 3", "ADDLW not supported with 12-bit core devices"},
                      RefusalCase{12, "RETFIE", "RETFIE not supported with 12-bit core devices"},
                      RefusalCase{14, "DAW", "DAW only supported on 16-bit core devices"},
                      RefusalCase{14, "RETFIE FAST", "RETFIE FAST only supported on 16-bit core devices"},
                      RefusalCase{18, "TRIS PORTB", "TRIS not supported with 16-bit core devices"},
                      RefusalCase{18, "OPTION", "OPTION not supported with 16-bit core devices"},
                      RefusalCase{12, "TRIS", "Variable or Value is Missing"},
                      RefusalCase{14, "LGOTO", "LABEL name missing from LGOTO Missing"},
                      RefusalCase{14, "LJUMP NOWHERE", "Label 'NOWHERE' not found", false},
                      RefusalCase{18, "MOVFF COUNT, PCL", "PCL, TOSL, TOSH, or TOSU cannot be a destination of MOVFF"},
                      RefusalCase{14, "MOVFF COUNT, PCL", "PCL, TOSL, TOSH, or TOSU cannot be a destination of MOVFF"},
                      RefusalCase{14, "MOVWF LED", "BIT type variables are not compatible with this mnemonic", false},
                      RefusalCase{14, "BSF COUNT,TOTAL", "Cannot assign a variable as a BIT", false},
                      RefusalCase{14, "BC", "General Syntax Error", false},
                      RefusalCase{14, "DJNZ TOTAL, LOOP", "DJNZ mnemonic only operates on BYTE variables"},
                      RefusalCase{14, "IJZ COUNT, NOWHERE", "Label 'NOWHERE' not found", false}));

// The core alone does not decide: the device flag must also be set. Prepare sets it for core 18,
// so this test cannot use Compile and clears the flag between preparing and compiling.
TEST(Mnemonics, LfsrNeedsADeviceThatHasIt) {
    Compiler c;
    Prepare(c, 18, 3);
    c.device.LfsrAllowed = 0;
    StartStatement(c, "LFSR 0, 300");
    CompileMnemonicStatement(c);
    EXPECT_EQ(ErrorTexts(c), Lines{"LFSR mnemonic not supported on this device"});
}

// Without a comma the statement stops with the comma message. With a comma but no label, the Decf
// is already written when the missing label is noticed, so pass 4 shows the step and pass 3 the
// message.
TEST(CountingJumps, StepBeforeTheLabelIsRead) {
    const Outcome out = Compile(14, "DJZ COUNT", 3);
    EXPECT_EQ(out.messages, Lines{"Comma missing, or command terminated incorrectly"});
    const Outcome missing = Compile(14, "DJZ COUNT,", 4);
    EXPECT_EQ(missing.lines, Lines{"\tDecf COUNT,F"});
    const Outcome reported = Compile(14, "DJZ COUNT,", 3);
    EXPECT_EQ(reported.messages, Lines{"LABEL name Missing"});
}

// pages has no default here, because the page count decides which form of DJNZ is written.
struct JumpCase {
    int core;
    uint32_t pages;
    std::string statement;
    Lines lines;
};

void PrintTo(const JumpCase& t, std::ostream* os) { *os << t.statement << " on core " << t.core << ", " << t.pages << " pages"; }

class CountingJumpLines : public ::testing::TestWithParam<JumpCase> {};

TEST_P(CountingJumpLines, StepAndJump) {
    const JumpCase& t = GetParam();
    const Outcome out = Compile(t.core, t.statement, 4, t.pages);
    EXPECT_EQ(out.lines, t.lines);
    // The warning begins with the mnemonic itself, so the text up to the first space is cut out:
    // "DJNZ COUNT, LOOP" gives "DJNZ". Each statement in the table needs that space.
    const std::string word = t.statement.substr(0, t.statement.find(' '));
    EXPECT_EQ(out.messages, Lines{word + " is a multi instruction macro"});
}

// Decfsz can skip only one instruction, so the short form needs the Goto directly behind it. When
// a page or bank selection has to come between, the step is a plain Decf and the zero bit is
// tested just before the Goto. The carry forms add or subtract a literal 1, since Decf and Incf
// leave the carry alone on these cores: 0 - 1 borrows and clears it, so DJNC jumps, and 255 + 1
// sets it, so IJC jumps.
INSTANTIATE_TEST_SUITE_P(
    Forms, CountingJumpLines,
    ::testing::Values(
        JumpCase{14, 1, "DJNZ COUNT, LOOP", {"\tDecfsz COUNT,F", "\tGoto LOOP"}},
        JumpCase{14, 1, "IJNZ COUNT, LOOP", {"\tIncfsz COUNT,F", "\tGoto LOOP"}},
        JumpCase{14, 2, "DJNZ COUNT, LOOP", {"\tDecf COUNT,F", "\tset@page LOOP", "\tBtfss STATUS,2", "\tGoto LOOP"}},
        // A byte in bank 1: Decfsz and Goto would arrive at LOOP in bank 1.
        JumpCase{14, 1, "DJNZ FARBYTE, LOOP",
                 {"\tBsf STATUS,5", "ram_bank = 1", "\tDecf FARBYTE,F", "\tBcf STATUS,5", "ram_bank = 0", "\tBtfss STATUS,2", "\tGoto LOOP"}},
        JumpCase{18, 2, "DJNZ COUNT, LOOP", {"\tDecfsz COUNT,F", "\tGoto LOOP"}},
        JumpCase{14, 1, "DJZ COUNT, DONE", {"\tDecf COUNT,F", "\tBtfsc STATUS,2", "\tGoto DONE"}},
        JumpCase{14, 1, "IJZ COUNT, DONE", {"\tIncf COUNT,F", "\tBtfsc STATUS,2", "\tGoto DONE"}},
        JumpCase{14, 1, "DJNC COUNT, DONE", {"\tMovlw 1", "\tSubwf COUNT,F", "\tBtfss STATUS,0", "\tGoto DONE"}},
        JumpCase{14, 1, "IJC COUNT, DONE", {"\tMovlw 1", "\tAddwf COUNT,F", "\tBtfsc STATUS,0", "\tGoto DONE"}},
        // On the 12-bit core COUNT (0x20) is in bank 1; clearing FSR bit 5 leaves the carry alone.
        JumpCase{12, 1, "IJNC COUNT, DONE",
                 {"\tMovlw 1", "\tBsf FSR,5", "ram_bank = 1", "\tAddwf COUNT,F", "\tBcf FSR,5", "ram_bank = 0", "\tBtfss STATUS,0", "\tGoto DONE"}}));

// The dispatcher routes exactly these words here; SCALL waits for the CALL statement.
TEST(Mnemonics, TheDispatcherTableRoutesEveryMnemonicWord) {
    size_t routed = 0;
    for (const StatementRow& row : StatementTable()) {
        // SCALL has a Mnemonic row in the table but is not a word this module accepts, so it is
        // left out here and checked on its own at the end.
        if (row.step == DispatchStep::Mnemonic && row.word != "SCALL") {
            EXPECT_TRUE(IsMnemonicStatementWord(row.word)) << row.word;
            EXPECT_NE(row.handler, nullptr) << row.word;
            ++routed;
        }
        if (IsCountingJumpWord(row.word)) {
            EXPECT_EQ(row.step, DispatchStep::AfterHooks) << row.word;
            EXPECT_NE(row.handler, nullptr) << row.word;
        }
    }
    // The fixed count catches a row added or dropped without this test being updated, and keeps
    // the loop from passing when no row matches.
    EXPECT_EQ(routed, 90u);
    EXPECT_FALSE(IsMnemonicStatementWord("SCALL"));
}

} // namespace
