// Calls, jumps, bit-test jumps and returns as written into the assembler text, on one-page and
// several-page devices of each core family.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineFixture.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Ram_banks.h"
#include "statements/Jumps.h"
#include "symbols/Operands.h"

using namespace kxtest;
using Lines = std::vector<std::string>;

namespace {

// XB1 at 0xA0 (160 = 128 + 32) is in bank 1, so the tests below expect Bsf STATUS,5 ahead of an
// access to it. The test that expects error texts asks for pass 3 in place of the default 4.
void Prepare14(Compiler& c, uint32_t pages, uint32_t pass = 4) {
    PrepareCompiler(c, pass, 14);
    c.device.CodePageCount = pages;
    AddRow(c, "STATUS", 0, 0x03, 1);
    AddRow(c, "B0", 0, 0x20);
    AddRow(c, "XB1", 0, 0xA0);
}

// ACC at 0x10 lies below AccessBankEnd and needs no Movlb, while FAR at 0x5A0 is in bank 5 (0x5A0
// >> 8). The watchdog is off so that no Clrwdt enters the expected text until a test turns it on.
void Prepare16(Compiler& c) {
    PrepareCompiler(c, 4, 18);
    c.device.CodePageCount = 2;
    c.device.AccessBankEnd = 0x7F;
    c.set.WatchdogEnabled = false;
    AddRow(c, "STATUS", 0, 0xFD8, 1);
    AddRow(c, "ACC", 0, 0x10);
    AddRow(c, "FAR", 0, 0x5A0);
}

// assumed is the bank the compiler takes as selected before each emitter runs. call and jump hold
// the whole expected text, bank lines included.
struct PageCase {
    uint32_t pages;
    int assumed;
    Lines call;
    Lines jump;
};

void PrintTo(const PageCase& t, std::ostream* os) { *os << t.pages << " pages, bank " << t.assumed; }

class CallsAndJumps : public ::testing::TestWithParam<PageCase> {};

TEST_P(CallsAndJumps, ResetTheBankThenUseThePageMacrosWhenPaged) {
    const PageCase& t = GetParam();
    Compiler c;
    Prepare14(c, t.pages);
    c.out.CurrentRamBank = t.assumed;
    EmitCall(c, "SUB");
    EXPECT_EQ(c.out.asmlist, t.call);
    c.out.asmlist.clear();
    // EmitCall has left the tracked bank at 0, so the assumed bank is put back: the jump must
    // reset it by itself.
    c.out.CurrentRamBank = t.assumed;
    EmitJump(c, "LOOP");
    EXPECT_EQ(c.out.asmlist, t.jump);
    EXPECT_EQ(c.out.CurrentRamBank, 0);
}

// Bank 1 differs from bank 0 in STATUS bit 5 alone and takes one Bcf; bank 3 is binary 11 and
// takes two. The page count decides just the last line: plain Call or Goto on one page, the macros
// on more.
INSTANTIATE_TEST_SUITE_P(
    Pages, CallsAndJumps,
    ::testing::Values(PageCase{1, 0, {"\tCall SUB"}, {"\tGoto LOOP"}}, PageCase{4, 0, {"\tF@Call SUB"}, {"\tF@Jump LOOP"}},
                      PageCase{1, 1, {"\tBcf STATUS,5", "ram_bank = 0", "\tCall SUB"}, {"\tBcf STATUS,5", "ram_bank = 0", "\tGoto LOOP"}},
                      PageCase{2, 3, {"\tBcf STATUS,5", "\tBcf STATUS,6", "ram_bank = 0", "\tF@Call SUB"},
                               {"\tBcf STATUS,5", "\tBcf STATUS,6", "ram_bank = 0", "\tF@Jump LOOP"}}));

TEST(Jumps, TwelveAndSixteenBitCores) {
    Compiler c12;
    PrepareCompiler(c12, 4, 12);
    c12.device.CodePageCount = 1;
    c12.out.CurrentRamBank = 1;
    EmitCall(c12, "SUB");
    EXPECT_EQ(c12.out.asmlist, (Lines{"\tBcf FSR,5", "ram_bank = 0", "\tCall SUB"}));
    c12.out.asmlist.clear();
    c12.device.CodePageCount = 2;
    // The call above has already brought the bank to 0, so the jump writes no second Bcf.
    EmitJump(c12, "LOOP");
    EXPECT_EQ(c12.out.asmlist, Lines{"\tF@Jump LOOP"});

    Compiler c16;
    Prepare16(c16);
    c16.out.CurrentRamBank = 3;
    EmitCall(c16, "SUB");
    EmitJump(c16, "LOOP");
    // The .tvm's F@Call and F@Jump are one call and one goto on this core: those are written.
    EXPECT_EQ(c16.out.asmlist, (Lines{"\tMovlb 0", "ram_bank = 0", "\tCall SUB", "\tGoto LOOP"}));
    // One goto, so it may follow a skip.
    c16.out.asmlist.clear();
    EmitSkpz(c16);
    EmitJump(c16, "LOOP");
    EXPECT_EQ(c16.out.asmlist, (Lines{"\tSkpz", "\tGoto LOOP"}));
    c16.out.asmlist.clear();
    EmitFJump(c16, "LOOP");
    EXPECT_EQ(c16.out.asmlist, (Lines{"\tGoto LOOP"}));
}

// A skip passes over one instruction. Skpz is already in the list when EmitJump runs, so the bank
// and page lines have to go in front of it; behind it, one of them would be skipped and the Goto
// would run regardless. Bcf STATUS,5 leaves the zero flag for Skpz untouched.
TEST(Jumps, AfterASkipOnAPagedDeviceThePageIsSetAheadOfTheSkip) {
    Compiler c;
    Prepare14(c, 4);
    c.out.CurrentRamBank = 1;
    EmitSkpz(c);
    EmitJump(c, "LOOP");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBcf STATUS,5", "ram_bank = 0", "\tset@page LOOP", "\tSkpz", "\tGoto LOOP"}));
}

TEST(Jumps, AfterASkipOnAPagedDeviceACallSetsThePageAheadOfTheSkip) {
    Compiler c;
    Prepare14(c, 2);
    EmitSkpz(c);
    EmitCall(c, "SUB");
    EXPECT_EQ(ErrorTexts(c), Lines{});
    EXPECT_EQ(c.out.asmlist, (Lines{"\tset@page SUB", "\tSkpz", "\tCall SUB"}));
}

// Unlike EmitJump, EmitFJump writes no bank reset and leaves the tracked bank at 1, so its caller
// answers for the bank at the target.
TEST(Jumps, FJumpIsTheMacroAlone) {
    Compiler c;
    Prepare14(c, 1);
    c.out.CurrentRamBank = 1;
    EmitFJump(c, "L");
    EXPECT_EQ(c.out.asmlist, Lines{"\tF@Jump L"});
    EXPECT_EQ(c.out.CurrentRamBank, 1);
}

TEST(BitTestJump, FourteenBitBankedRegisterCarriesTheResultInDigitCarry) {
    Compiler c;
    Prepare14(c, 2);
    EmitBitTestJump(c, 1, "XB1", 3, "L");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tset@page L", "\tBsf STATUS,5", "ram_bank = 1", "\tClrdc", "\tBtfsc XB1,3", "\tSetdc", "\tBcf STATUS,5",
                                    "ram_bank = 0", "\tSkpndc", "\tGoto L"}));
    EXPECT_EQ(c.out.CurrentRamBank, 0);
}

// Btfss skips Setdc when the bit is 1, so a set digit carry still means jump, and the lines after
// it are the same for both wanted values.
TEST(BitTestJump, JumpWhenClearTestsWithBtfss) {
    Compiler c;
    Prepare14(c, 1);
    EmitBitTestJump(c, 0, "XB1", 3, "L");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "\tClrdc", "\tBtfss XB1,3", "\tSetdc", "\tBcf STATUS,5", "ram_bank = 0",
                                    "\tSkpndc", "\tGoto L"}));
}

// STATUS can be read from any bank, so the bank is reset first and the bit tested directly. The
// Bcf on bit 5 does not change bit 2.
TEST(BitTestJump, FourteenBitStatusBitOnOneAndTwoPages) {
    Compiler c;
    Prepare14(c, 1);
    c.out.CurrentRamBank = 1;
    EmitBitTestJump(c, 1, "STATUS", 2, "L");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBcf STATUS,5", "ram_bank = 0", "\tBtfsc STATUS,2", "\tGoto L"}));
    Compiler paged;
    Prepare14(paged, 2);
    EmitBitTestJump(paged, 1, "STATUS", 2, "L");
    EXPECT_EQ(paged.out.asmlist, (Lines{"\tset@page L", "\tBtfsc STATUS,2", "\tGoto L"}));
}

// Without the trip through the digit carry, both the jump and the fall-through continue in bank 1,
// so code at L may not assume bank 0.
TEST(BitTestJump, FourteenBitOptimisedStaysInTheRegistersBank) {
    Compiler c;
    Prepare14(c, 1);
    c.set.OptimiseBitTest = true;
    EmitBitTestJump(c, 1, "XB1", 3, "L");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "\tBtfsc XB1,3", "\tGoto L"}));
    EXPECT_EQ(c.out.CurrentRamBank, 1);
}

TEST(BitTestJump, TwelveBitForms) {
    Compiler c;
    PrepareCompiler(c, 4, 12);
    c.device.CodePageCount = 1;
    // With 32-byte banks, LOW at 0x0F is below 16 and the same from each bank, MID at 0x15 is in
    // bank 0, and HIGH1 at 0x30 has address bit 5 set, which is bank 1.
    c.device.RamBankLimit = 1;
    AddRow(c, "STATUS", 0, 0x03, 1);
    AddRow(c, "LOW", 0, 0x0F);
    AddRow(c, "MID", 0, 0x15);
    AddRow(c, "HIGH1", 0, 0x30);
    EmitBitTestJump(c, 1, "LOW", 1, "L");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBtfsc LOW,1", "\tGoto L"})) << "unbanked on one page: no set@page";
    c.out.asmlist.clear();
    EmitBitTestJump(c, 1, "MID", 1, "L");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tset@page L", "\tBtfsc MID,1", "\tGoto L"}));
    c.out.asmlist.clear();
    // STATUS bit 1 carries the result back to bank 0. The jump is wanted on 0: with HIGH1.4 at 0,
    // Btfss does not skip, Bsf sets the flag, Btfsc does not skip and the Goto runs.
    EmitBitTestJump(c, 0, "HIGH1", 4, "L");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tset@page L", "\tBsf FSR,5", "ram_bank = 1", "\tBcf STATUS,1", "\tBtfss HIGH1,4", "\tBsf STATUS,1",
                                    "\tBcf FSR,5", "ram_bank = 0", "\tBtfsc STATUS,1", "\tGoto L"}));
}

TEST(BitTestJump, SixteenBitForms) {
    Compiler c;
    Prepare16(c);
    c.out.CurrentRamBank = 3;
    EmitBitTestJump(c, 1, "ACC", 0, "L");
    // The .tvm's Go@to is one goto on this core, which is written; with the watchdog a Clrwdt comes first.
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovlb 0", "ram_bank = 0", "\tBtfsc ACC,0", "\tGoto L"}));
    c.out.asmlist.clear();
    // The bank is still 0 from the first jump, so Clrwdt is the sole change. Between Btfsc and the
    // Goto it would take the skip in the Goto's place.
    c.set.WatchdogEnabled = true;
    EmitBitTestJump(c, 1, "ACC", 0, "L");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tClrwdt", "\tBtfsc ACC,0", "\tGoto L"}));
    c.out.asmlist.clear();
    c.set.WatchdogEnabled = false;
    // The result for bank 5 is carried in STATUS bit 3. That bit is cleared first and set when
    // FAR.1 is 0, the value asked for, since Btfss then does not skip the Bsf.
    EmitBitTestJump(c, 0, "FAR", 1, "L");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBcf STATUS,3", "\tMovlb 5", "ram_bank = 5", "\tBtfss FAR,1", "\tBsf STATUS,3", "\tMovlb 0", "ram_bank = 0",
                                    "\tG@oto L"}));
    c.out.asmlist.clear();
    c.set.OptimiseBitTest = true;
    EmitBitTestJump(c, 1, "FAR", 1, "L");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovlb 5", "ram_bank = 5", "\tBtfsc FAR,1", "\tGoto L"}));
    EXPECT_EQ(c.out.CurrentRamBank, 5);
}

struct ReturnCase {
    const char* device;
    std::string target;
};

void PrintTo(const ReturnCase& t, std::ostream* os) { *os << t.device; }

class TwelveBitReturn : public ::testing::TestWithParam<ReturnCase> {};

// The chain of return stubs starts at size - (size >> 10) - 4.
TEST_P(TwelveBitReturn, PopsTheStackAndEntersTheStubChain) {
    const ReturnCase& t = GetParam();
    Compiler c;
    ASSERT_TRUE(PrepareDevice(c, t.device));
    c.out.CurrentRamBank = 1;
    CompileReturn(c);
    const Lines& out = c.out.asmlist;
    const std::string jump = c.device.CodePageCount > 1 ? "\tF@Jump " : "\tGoto ";
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), jump + t.target);
    // FSR is left at the number on top of the stack, which the stubs count down through INDF.
    const Lines pops = {"\tDecf S@STP,F", "\tMovfw S@STP", "\tMovwf FSR"};
    // Keeping just moves, decrements and clears leaves the bank lines out of the comparison, while
    // an unwanted Clrf would still show.
    Lines instructions;
    for (const auto& line : out)
        if (line.rfind("\tDecf", 0) == 0 || line.rfind("\tMov", 0) == 0 || line.rfind("\tClrf", 0) == 0) instructions.push_back(line);
    EXPECT_EQ(instructions, pops);
    for (const char* name : {"PP4", "S@ST", "S@ST1", "S@ST2", "S@ST3", "S@STP"}) {
        std::string lookup = name;
        EXPECT_TRUE(LookupVariable(c, 0, lookup)) << name << " is declared on use";
    }
}

// GOSUBs that never nest leave their number in S@ST, which the stubs count down in place: RETURN
// only comes back to bank 0 and enters them, and declares S@ST alone.
TEST_P(TwelveBitReturn, OfGosubsThatNeverNestOnlyEntersTheStubChain) {
    const ReturnCase& t = GetParam();
    Compiler c;
    ASSERT_TRUE(PrepareDevice(c, t.device));
    c.gosub.StackEntries = 1;
    c.out.CurrentRamBank = 1;
    CompileReturn(c);
    Lines instructions;
    for (const auto& line : c.out.asmlist)
        if (line.rfind("\t", 0) == 0 && line.find("STATUS") == std::string::npos) instructions.push_back(line);
    const std::string jump = c.device.CodePageCount > 1 ? "\tF@Jump " : "\tGoto ";
    EXPECT_EQ(instructions, (Lines{"\tBcf FSR,5", jump + t.target}));
    std::string stack = "S@ST", pointer = "S@STP";
    EXPECT_TRUE(LookupVariable(c, 0, stack));
    EXPECT_FALSE(LookupVariable(c, 0, pointer));
}

// With program sizes of 512, 1024 and 2048 words the targets are 512 - 0 - 4 = 508, 1024 - 1 - 4 =
// 1019 and 2048 - 2 - 4 = 2042.
INSTANTIATE_TEST_SUITE_P(Sizes, TwelveBitReturn,
                         ::testing::Values(ReturnCase{"12F508", "508"}, ReturnCase{"12F509", "1019"}, ReturnCase{"16F57", "2042"}));

// 0xA5 is in bank 1, so the bank is switched for the decrement and must be put back before the
// Return.
TEST(Return, FourteenBitCountsDownTheDebugStack) {
    Compiler c;
    Prepare14(c, 1);
    AddRow(c, "DEBUG_STACK", 0, 0xA5);
    CompileReturn(c);
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "\tDecf DEBUG_STACK,F", "\tBcf STATUS,5", "ram_bank = 0", "\tReturn"}));
}

// The line number is stored high byte first: 300 = 1 * 256 + 44. The label behind the Goto is
// split into bytes too, which gives the handler the place to come back to. The counter goes from 7
// to 8 before the name is made, hence db@lb8.
TEST(DebugHook, StoresTheReturnLabelAndJumpsToTheHandler) {
    Compiler c;
    Prepare14(c, 1);
    AddRow(c, "DBG#ADDR", 0, 0x21);
    AddRow(c, "DBG#ADDRH", 0, 0x22);
    AddRow(c, "CURRENT_LINE", 1, 0x23);
    AddRow(c, "CURRENT_LINEH", 0, 0x24);
    c.counters.LabelCounter = 7;
    c.cur.CurrentSourceLine = 300;
    EmitDebugHook(c, "HANDLER", Reg{"CURRENT_LINE", 0x23});
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovlw 1", "\tMovwf CURRENT_LINEH", "\tMovlw 44", "\tMovwf CURRENT_LINE", "\tMovlw db@lb8 & 255",
                                    "\tMovwf DBG#ADDR", "\tMovlw db@lb8 >> 8", "\tMovwf DBG#ADDRH", "\tGoto HANDLER", "db@lb8"}));
    EXPECT_EQ(c.counters.LabelCounter, 8u);
}

TEST(TableAlignment, KeepsATableInsideOnePage) {
    Compiler c;
    Prepare14(c, 1);
    c.counters.LabelCounter = 8;
    // From $ = 250 the table would cross (270 >> 8 = 1); the Goto moves $ to 251, it still
    // crosses, and Org gives (251 + 255) & 65280 = 256. From $ = 255 the Goto itself brings $ to
    // 256, both sides give 1, and no Org is needed. The label uses the counter's 8 before it rises
    // to 9.
    AlignTableToPage(c, "20");
    // The Goto may itself carry the table over the boundary: the table moves on only if it still stands across.
    EXPECT_EQ(c.out.asmlist, (Lines{"\tif($ >> 8) != (($ + 20) >> 8)", "\tGoto so@lb8", "\tif($ >> 8) != (($ + 20) >> 8)",
                                    "\tOrg (($ + 255) & 65280)", "\tendif", "so@lb8", "\tendif"}));
    EXPECT_EQ(c.counters.LabelCounter, 9u);
    // With several code pages the boundary may begin another page: the jump sets its page bits.
    Compiler paged;
    Prepare14(paged, 4);
    paged.counters.LabelCounter = 8;
    AlignTableToPage(paged, "20");
    EXPECT_EQ(paged.out.asmlist, (Lines{"\tif($ >> 8) != (($ + 20) >> 8)", "\tset@page so@lb8", "\tGoto so@lb8",
                                        "\tif($ >> 8) != (($ + 20) >> 8)", "\tOrg (($ + 255) & 65280)", "\tendif", "so@lb8",
                                        "\tendif"}));
    Compiler c16;
    Prepare16(c16);
    AlignTableToPage(c16, "20");
    EXPECT_TRUE(c16.out.asmlist.empty());
    EXPECT_EQ(c16.counters.LabelCounter, 2u);
}

TEST(PortDirection12, ThroughTheShadowBytes) {
    Compiler c;
    PrepareCompiler(c, 4, 12);
    c.device.HasPortA = true;
    c.device.HasPortB = true;
    AddRow(c, "TRISA", 0, 0x08);
    AddRow(c, "TRISB", 0, 0x09);
    // The direction registers of this core cannot be read back, so a RAM byte keeps each setting
    // and W carries it to Tris. GPIO goes by TRISB and PORTB.
    SetPortDirection12(c, "0", "GPIO");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tClrf TRISB", "\tClrw", "\tTris PORTB"}));
    c.out.asmlist.clear();
    SetPortDirection12(c, "15", "PORTA");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovlw 15", "\tMovwf TRISA", "\tTris PORTA"}));
    c.out.asmlist.clear();
    // Each pin call changes one bit of the shadow byte and sends the whole byte, so the second
    // call keeps what the first set for bit 3.
    SetPinDirection12(c, "1", "PORTB", 3);
    SetPinDirection12(c, "0", "PORTB", 4);
    EXPECT_EQ(c.out.asmlist,
              (Lines{"\tBsf TRISB,3", "\tMovfw TRISB", "\tTris PORTB", "\tBcf TRISB,4", "\tMovfw TRISB", "\tTris PORTB"}));
    c.out.asmlist.clear();
    SetPortDirection12(c, "0", "PORTC");
    c.device.HasPortB = false;
    SetPortDirection12(c, "0", "GPIO");
    EXPECT_TRUE(c.out.asmlist.empty()) << "a port the device lacks";
}

TEST(BranchTarget, TheRestOfTheStatementUpToItsEnd) {
    Compiler c;
    Prepare14(c, 1);
    c.labels.names = {"LOOP1"};
    // The comment sign ends the statement: the target keeps the blank before it, and the sign
    // itself is left unread.
    SetLine(c, "  LOOP1 ' comment");
    CompileBranchTarget(c);
    EXPECT_EQ(c.out.asmlist, Lines{"\tGoto LOOP1 "});
    EXPECT_EQ(RestOfLine(c), "' COMMENT");
}

TEST(BranchTarget, EmptyIsTheGeneralSyntaxError) {
    Compiler c;
    Prepare14(c, 1, 3);
    SetLine(c, "   ");
    CompileBranchTarget(c);
    EXPECT_EQ(ErrorTexts(c), Lines{"General Syntax Error"});
    Compiler before;
    Prepare14(before, 1, 3);
    // A colon before any target ends the statement, so NOP is not taken as the label.
    SetLine(before, " : NOP");
    CompileBranchTarget(before);
    EXPECT_EQ(ErrorTexts(before), Lines{"General Syntax Error"});
}

} // namespace
