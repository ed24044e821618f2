// RAM bank selection as written into the assembler text: the fewest bank-bit changes, the access
// bank of the 16-bit core, the unknown bank, and bank changes that must not split a skip from the
// instruction it guards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineFixture.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Ram_banks.h"
#include "frontend/Scanner.h"
#include "symbols/Regs.h"

using namespace kxtest;
using Lines = std::vector<std::string>;

namespace {

// A 14-bit device with four banks and one byte in each, plus the registers every bank reaches.
void Prepare14(Compiler& c, uint32_t pass = 4) {
    PrepareCompiler(c, pass, 14);
    c.device.CodePageCount = 1;
    AddRow(c, "INDF", 0, 0x00, 1);
    AddRow(c, "PCL", 0, 0x02, 1);
    AddRow(c, "STATUS", 0, 0x03, 1);
    AddRow(c, "FSR", 0, 0x04, 1);
    AddRow(c, "PCLATH", 0, 0x0A, 1);
    AddRow(c, "INTCON", 0, 0x0B, 1);
    AddRow(c, "TRISB", 0, 0x86, 1);
    AddRow(c, "B0", 0, 0x20);
    AddRow(c, "B1", 0, 0xA0);
    AddRow(c, "B1B", 0, 0xA1);
    AddRow(c, "B2", 0, 0x120);
    AddRow(c, "B3", 0, 0x1A0);
    AddRow(c, "SHARED", 0, 0xF5);
}

const char* const kBankRegister[] = {"B0", "B1", "B2", "B3"};

struct Move {
    int from;
    int to;
    Lines bits;
};

// Bank bits 5 (RP0) and 6 (RP1) of STATUS, bit 5 first where both change.
const Move kMoves14[] = {
    {0, 0, {}},
    {0, 1, {"\tBsf STATUS,5"}},
    {0, 2, {"\tBsf STATUS,6"}},
    {0, 3, {"\tBsf STATUS,5", "\tBsf STATUS,6"}},
    {1, 0, {"\tBcf STATUS,5"}},
    {1, 1, {}},
    {1, 2, {"\tBcf STATUS,5", "\tBsf STATUS,6"}},
    {1, 3, {"\tBsf STATUS,6"}},
    {2, 0, {"\tBcf STATUS,6"}},
    {2, 1, {"\tBsf STATUS,5", "\tBcf STATUS,6"}},
    {2, 2, {}},
    {2, 3, {"\tBsf STATUS,5"}},
    {3, 0, {"\tBcf STATUS,5", "\tBcf STATUS,6"}},
    {3, 1, {"\tBcf STATUS,6"}},
    {3, 2, {"\tBcf STATUS,5"}},
    {3, 3, {}},
};

void PrintTo(const Move& m, std::ostream* os) { *os << "bank " << m.from << " to " << m.to; }

class FewestBankBitChanges : public ::testing::TestWithParam<Move> {};

TEST_P(FewestBankBitChanges, FourBankMidRangePart) {
    const Move& m = GetParam();
    Compiler c;
    Prepare14(c);
    c.out.CurrentRamBank = m.from;
    EmitMovwf(c, kBankRegister[m.to]);
    Lines expected = m.bits;
    if (m.from != m.to) expected.push_back("ram_bank = " + std::to_string(m.to));
    expected.push_back("\tMovwf " + std::string(kBankRegister[m.to]));
    EXPECT_EQ(c.out.asmlist, expected);
    EXPECT_EQ(c.out.CurrentRamBank, m.to);
}

INSTANTIATE_TEST_SUITE_P(AllMoves, FewestBankBitChanges, ::testing::ValuesIn(kMoves14));

TEST(RamBanks, ABankAboveTheLimitIsNotSelected) {
    Compiler c;
    Prepare14(c);
    c.device.RamBankLimit = 1;
    c.out.CurrentRamBank = 1;
    SelectRamBank(c, RegForSelection(c, "B2"));
    EXPECT_TRUE(c.out.asmlist.empty());
    EXPECT_EQ(c.out.CurrentRamBank, 1);
}

TEST(RamBanks, RegistersEveryBankReachesNeedNoSelection) {
    Compiler c;
    Prepare14(c);
    c.out.CurrentRamBank = 3;
    for (const char* name : {"INDF", "PCL", "STATUS", "FSR", "PCLATH", "INTCON"}) {
        EXPECT_TRUE(IsUnbankedRegister(c, RegForSelection(c, name))) << name;
        SelectRamBank(c, RegForSelection(c, name));
    }
    EXPECT_TRUE(c.out.asmlist.empty());
    EXPECT_FALSE(IsUnbankedRegister(c, RegForSelection(c, "TRISB")));
}

TEST(RamBanks, SharedRamIsUnbankedOnlyWithTheBankSelectSwitch) {
    Compiler c;
    Prepare14(c);
    SelectRamBank(c, RegForSelection(c, "SHARED"));
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1"}));
    c.out.asmlist.clear();
    c.out.CurrentRamBank = 0;
    c.set.BankSelectSwitch = 1;
    SelectRamBank(c, RegForSelection(c, "SHARED"));
    EXPECT_TRUE(c.out.asmlist.empty());
}

// The switch spares the selection only where the device's own RAM layout gives every bank the
// same byte at 0xF5's offset; elsewhere 0xF5 is a byte of bank 1 alone.
TEST(RamBanks, TheBankSelectSwitchFollowsTheDevicesSharedRam) {
    struct SharedCase {
        const char* layout;
        BankRange shared;
        bool unbanked;
    };
    const SharedCase cases[] = {
        {"0x70-0x7F shared (16F877A)", {0x70, 0x7F}, true},
        {"0x40-0x7F shared (16F72)", {0x40, 0x7F}, true},
        {"nothing shared (16F73, 16C62A)", {0, 0}, false},
        {"0x0C-0x4F mirrored (16F84A)", {0x0C, 0x4F}, false},
    };
    for (const SharedCase& t : cases) {
        Compiler c;
        Prepare14(c);
        c.device.SharedRam = t.shared;
        c.set.BankSelectSwitch = 1;
        SelectRamBank(c, RegForSelection(c, "SHARED"));
        const Lines expected = t.unbanked ? Lines{} : Lines{"\tBsf STATUS,5", "ram_bank = 1"};
        EXPECT_EQ(c.out.asmlist, expected) << t.layout;
        EXPECT_EQ(IsUnbankedRegister(c, RegForSelection(c, "SHARED")), t.unbanked) << t.layout;
    }
}

TEST(RamBanks, TwelveBitBanksAreFsrBits) {
    Compiler c;
    PrepareCompiler(c, 4, 12);
    AddRow(c, "LOW15", 0, 0x0F);
    AddRow(c, "AT16", 0, 0x10);
    AddRow(c, "AT48", 0, 0x30);
    c.out.CurrentRamBank = 1;
    SelectRamBank(c, RegForSelection(c, "LOW15"));
    EXPECT_TRUE(c.out.asmlist.empty()) << "addresses up to 15 are in every bank";
    SelectRamBank(c, RegForSelection(c, "AT16"));
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBcf FSR,5", "ram_bank = 0"}));
    c.out.asmlist.clear();
    SelectRamBank(c, RegForSelection(c, "AT48"));
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf FSR,5", "ram_bank = 1"}));
}

TEST(RamBanks, SixteenBitAccessBankAndMovlb) {
    Compiler c;
    PrepareCompiler(c, 4, 18);
    c.device.AccessBankEnd = 0x7F;
    AddRow(c, "ACCESS", 0, 0x7F);
    AddRow(c, "BANK0", 0, 0x80);
    AddRow(c, "BANK5", 0, 0x5A0);
    AddRow(c, "PORTB", 0, 0xF81, 1);
    c.out.CurrentRamBank = 2;
    SelectRamBank(c, RegForSelection(c, "ACCESS"));
    SelectRamBank(c, RegForSelection(c, "PORTB"));
    EXPECT_TRUE(c.out.asmlist.empty());
    SelectRamBank(c, RegForSelection(c, "BANK0"));
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovlb 0", "ram_bank = 0"}));
    c.out.asmlist.clear();
    SelectRamBank(c, RegForSelection(c, "BANK5"));
    SelectRamBank(c, RegForSelection(c, "BANK5"));
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovlb 5", "ram_bank = 5"}));
}

TEST(RamBanks, ForceWritesEveryBankBitAndTheBankLine) {
    Compiler c;
    Prepare14(c);
    c.out.CurrentRamBank = 1;
    ForceRamBank(c, RegOf(c, "B1"));
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "\tBcf STATUS,6", "ram_bank = 1"}));
    c.out.asmlist.clear();
    c.device.RamBankLimit = 1;
    ForceRamBank(c, RegOf(c, "B1"));
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1"})) << "a two-bank part has no RP1";
    c.out.asmlist.clear();
    ForceRamBank(c, RegOf(c, "B0"));
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBcf STATUS,5", "\tBcf STATUS,6", "ram_bank = 0"}));
}

TEST(RamBanks, AssumeWritesTheBankLineEvenWithoutAChange) {
    Compiler c;
    PrepareCompiler(c, 4, 12);
    AddRow(c, "AT48", 0, 0x30);
    c.out.CurrentRamBank = 1;
    AssumeRamBank(c, RegOf(c, "AT48"));
    EXPECT_EQ(c.out.asmlist, (Lines{"ram_bank = 1"}));
    EXPECT_EQ(c.out.CurrentRamBank, 1);
}

TEST(UnknownBank, TheNextAccessSelectsItsBankFully) {
    Compiler c;
    Prepare14(c);
    MarkRamBankUnknown(c);
    EXPECT_TRUE(c.out.asmlist.empty()) << "becoming unknown writes nothing";
    EmitMovwf(c, "B0");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBcf STATUS,5", "\tBcf STATUS,6", "ram_bank = 0", "\tMovwf B0"}));
    c.out.asmlist.clear();
    MarkRamBankUnknown(c);
    EmitMovwf(c, "B3");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "\tBsf STATUS,6", "ram_bank = 3", "\tMovwf B3"}));
}

TEST(UnknownBank, ResetClearsEveryBankBit) {
    Compiler c;
    Prepare14(c);
    MarkRamBankUnknown(c);
    ResetRamBank(c);
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBcf STATUS,5", "\tBcf STATUS,6", "ram_bank = 0"}));
    c.out.asmlist.clear();
    c.device.RamBankLimit = 1;
    MarkRamBankUnknown(c);
    ResetRamBank(c);
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBcf STATUS,5", "ram_bank = 0"})) << "a two-bank part has only RP0";
}

TEST(UnknownBank, StaysUnknownUntilABankIsSelected) {
    Compiler c;
    Prepare14(c);
    c.device.RamBankLimit = 1;
    MarkRamBankUnknown(c);
    SelectRamBank(c, RegForSelection(c, "B2"));
    SelectRamBank(c, RegForSelection(c, "STATUS"));
    EXPECT_TRUE(c.out.asmlist.empty());
    EXPECT_EQ(c.out.CurrentRamBank, kUnknownRamBank);
}

TEST(UnknownBank, SixteenBitCoreWritesMovlbEvenForBankZero) {
    Compiler c;
    PrepareCompiler(c, 4, 18);
    c.device.AccessBankEnd = 0x7F;
    AddRow(c, "ACCESS", 0, 0x10);
    AddRow(c, "BANK0", 0, 0x80);
    MarkRamBankUnknown(c);
    EmitMovwf(c, "ACCESS");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovwf ACCESS"}));
    EmitMovwf(c, "BANK0");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovwf ACCESS", "\tMovlb 0", "ram_bank = 0", "\tMovwf BANK0"}));
}

TEST(SkipGuard, BankChangeGoesAheadOfAStatusSkip) {
    Compiler c;
    Prepare14(c);
    EmitSkpz(c);
    EmitIncfF(c, "B1");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "\tSkpz", "\tIncf B1,F"}));
    EXPECT_EQ(c.out.CurrentRamBank, 1);
}

TEST(SkipGuard, BankChangeGoesAheadOfARunOfSkips) {
    Compiler c;
    Prepare14(c);
    c.out.CurrentRamBank = 1;
    EmitBtfscNoBank(c, "STATUS", 2);
    EmitSkpnc(c);
    EmitMovwf(c, "B2");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBcf STATUS,5", "\tBsf STATUS,6", "ram_bank = 2", "\tBtfsc STATUS,2", "\tSkpnc", "\tMovwf B2"}));
}

TEST(SkipGuard, TwelveBitStatusSkipIsABitTestOnStatus) {
    Compiler c;
    PrepareCompiler(c, 4, 12);
    AddRow(c, "STATUS", 0, 0x03, 1);
    AddRow(c, "AT48", 0, 0x30);
    EmitSkpnz(c);
    EmitClrf(c, "AT48");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf FSR,5", "ram_bank = 1", "\tBtfsc STATUS,2", "\tClrf AT48"}));
}

TEST(SkipGuard, SixteenBitMovlbGoesAheadOfASkipOnAnAccessRegister) {
    Compiler c;
    PrepareCompiler(c, 4, 18);
    c.device.AccessBankEnd = 0x7F;
    AddRow(c, "STATUS", 0, 0xFD8, 1);
    AddRow(c, "FLAGS", 0, 0x10);
    AddRow(c, "FAR", 0, 0x2A0);
    EmitBtfsc(c, "FLAGS", 1);
    EmitIncfF(c, "FAR");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovlb 2", "ram_bank = 2", "\tBtfsc FLAGS,1", "\tIncf FAR,F"}));
}

TEST(SkipGuard, SameBankAfterABankedSkipNeedsNothing) {
    Compiler c;
    Prepare14(c, 3);
    EmitBtfsc(c, "B1", 3);
    EmitIncfF(c, "B1B");
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
    Compiler c4;
    Prepare14(c4, 4);
    EmitBtfsc(c4, "B1", 3);
    EmitIncfF(c4, "B1B");
    EXPECT_EQ(c4.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "\tBtfsc B1,3", "\tIncf B1B,F"}));
}

// Every row stands where the settled layout puts it, as in the passes after the layout settled.
void Settle(Compiler& c) {
    for (const SymbolRow& row : c.symbols.rows) c.symbols.Plan.addresses.emplace(row.Name, row.Value);
}

TEST(SkipGuard, ABankedSkipCannotGuardAnotherBank) {
    for (const uint32_t pass : {3u, 4u}) {
        Compiler c;
        Prepare14(c, pass);
        Settle(c);
        EmitBtfsc(c, "B1", 3);
        EmitIncfF(c, "B0");
        EXPECT_EQ(ErrorTexts(c), Lines{"Internal error: a RAM bank change would separate a skip from the instruction it guards"}) << pass;
    }
}

// A work byte met first in this pass has a provisional address, which may lie in another bank than
// the one it settles in; the pass runs again on the settled layout, where the guard counts.
TEST(SkipGuard, OnAProvisionalAddressTheGuardWaitsForTheSettledLayout) {
    for (const bool settled : {false, true}) {
        Compiler c;
        Prepare14(c, 3);
        Settle(c);
        AddRow(c, "PP0", 0, 0x120, KindWorkRegister);
        if (settled) Settle(c);
        EmitBtfsc(c, "B1", 3);
        EmitIncfF(c, "PP0");
        const Lines refused = {"Internal error: a RAM bank change would separate a skip from the instruction it guards"};
        EXPECT_EQ(ErrorTexts(c), settled ? refused : Lines{}) << settled;
    }
}

TEST(SkipGuard, ATwoInstructionSequenceCannotFollowASkip) {
    Compiler c;
    Prepare14(c, 3);
    EmitSkpz(c);
    EmitSetf(c, "B0");
    EXPECT_EQ(ErrorTexts(c), Lines{"Internal error: Setf cannot follow a skip instruction"});
}

TEST(SkipGuard, ALabelOrOtherLineEndsTheGuard) {
    Compiler c;
    Prepare14(c);
    EmitSkpz(c);
    EmitNop(c);
    EmitMovwf(c, "B1");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tSkpz", "\tNop", "\tBsf STATUS,5", "ram_bank = 1", "\tMovwf B1"}));
}

TEST(SkipGuard, ThePassesAgreeOnTheBank) {
    auto run = [](uint32_t pass) {
        Compiler c;
        Prepare14(c, pass);
        EmitSkpz(c);
        EmitIncfF(c, "B2");
        EmitSkpc(c);
        EmitDecfF(c, "B1");
        return std::make_pair(c.out.CurrentRamBank, c.out.LinesWritten);
    };
    EXPECT_EQ(run(2), run(4));
    EXPECT_EQ(run(3), run(4));
}

TEST(LabelBank, ALabelAfterAJumpAssumesBankZero) {
    Compiler c;
    Prepare14(c);
    EmitMovwf(c, "B1");
    EmitJump(c, "ELSEWHERE");
    PostLabel(c, "HERE");
    EmitMovwf(c, "B0");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "\tMovwf B1", "\tBcf STATUS,5", "ram_bank = 0", "\tGoto ELSEWHERE",
                                    "HERE", "\tMovwf B0"}));
}

TEST(LabelBank, FallingIntoALabelResetsTheBankAfterIt) {
    Compiler c;
    Prepare14(c);
    EmitMovwf(c, "B3");
    PostLabel(c, "HERE");
    EmitMovwf(c, "B0");
    // Code jumping to HERE arrives in bank 0 and runs the two clears too.
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "\tBsf STATUS,6", "ram_bank = 3", "\tMovwf B3", "HERE", "\tBcf STATUS,5",
                                    "\tBcf STATUS,6", "ram_bank = 0", "\tMovwf B0"}));
}

TEST(LabelBank, WithOptimisedBitTestsALabelMayBeEnteredInAnyBank) {
    Compiler c;
    Prepare14(c);
    c.set.OptimiseBitTest = true;
    EmitBitTestJump(c, 1, "B1", 3, "HERE");
    PostLabel(c, "HERE");
    EmitMovwf(c, "B0");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "\tBtfsc B1,3", "\tGoto HERE", "HERE", "\tBcf STATUS,5",
                                    "\tBcf STATUS,6", "ram_bank = 0", "\tMovwf B0"}));
}

// The labels of the compiler's blocks keep the bank every way into them agrees on: the jumps
// written ahead of them, the code falling into them, and the jumps back to them the silent pass saw.

TEST(BlockLabelBank, KeepsTheBankItsJumpAndTheCodeFallingInAgreeOn) {
    Compiler c;
    Prepare14(c);
    const std::string label = NewLabel(c, kConditionLabel);
    EmitMovwf(c, "B1");
    EmitBitTestJump(c, 1, "STATUS", 2, label);
    EmitMovwf(c, "B1B");
    PostLabel(c, label);
    EmitMovwf(c, "B1");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "\tMovwf B1", "\tBtfsc STATUS,2", "\tGoto " + label,
                                    "\tMovwf B1B", label, "\tMovwf B1"}));
}

TEST(BlockLabelBank, ClearsTheBankBitsOfEveryWayInWhereTheyDisagree) {
    Compiler c;
    Prepare14(c);
    const std::string label = NewLabel(c, kConditionLabel);
    EmitMovwf(c, "B2");
    EmitBitTestJump(c, 1, "STATUS", 2, label);
    EmitMovwf(c, "B1");
    PostLabel(c, label);
    EmitMovwf(c, "B0");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,6", "ram_bank = 2", "\tMovwf B2", "\tBtfsc STATUS,2", "\tGoto " + label,
                                    "\tBsf STATUS,5", "\tBcf STATUS,6", "ram_bank = 1", "\tMovwf B1", label, "\tBcf STATUS,5",
                                    "\tBcf STATUS,6", "ram_bank = 0", "\tMovwf B0"}));
}

// IF ... ELSE ... ENDIF: nothing falls into the ELSE part's label after the jump over it, which
// takes the bank of the condition's jump; the ENDIF label is reached from banks 2 and 1.
TEST(BlockLabelBank, NoCodeFallsIntoALabelAfterAJumpAlwaysTaken) {
    Compiler c;
    Prepare14(c);
    const std::string end = NewLabel(c, kConditionLabel);
    const std::string otherwise = NewLabel(c, kConditionLabel);
    EmitMovwf(c, "B1");
    EmitBitTestJump(c, 0, "STATUS", 2, otherwise);
    EmitMovwf(c, "B2");
    EmitJump(c, end);
    PostLabel(c, otherwise);
    EmitMovwf(c, "B1B");
    PostLabel(c, end);
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "\tMovwf B1", "\tBtfss STATUS,2", "\tGoto " + otherwise,
                                    "\tBcf STATUS,5", "\tBsf STATUS,6", "ram_bank = 2", "\tMovwf B2", "\tGoto " + end, otherwise,
                                    "ram_bank = 1", "\tMovwf B1B", end, "\tBcf STATUS,5", "\tBcf STATUS,6", "ram_bank = 0"}));
}

TEST(BlockLabelBank, AJumpBackSelectsTheBankTheLabelKept) {
    Compiler c;
    Prepare14(c);
    const std::string top = NewLabel(c, kConditionLabel);
    EmitMovwf(c, "B1");
    PostLabel(c, top);
    EmitMovwf(c, "B0");
    EmitJump(c, top);
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "\tMovwf B1", top, "\tBcf STATUS,5", "ram_bank = 0",
                                    "\tMovwf B0", "\tBsf STATUS,5", "ram_bank = 1", "\tGoto " + top}));
}

// A bit of a banked register is tested in its bank while the label is ahead; once the label is
// placed in another bank, the result is carried across the change in the digit carry.
TEST(BlockLabelBank, ABankedBitTestJumpsInTheRegistersBankWhereTheLabelTakesIt) {
    Compiler c;
    Prepare14(c);
    const std::string ahead = NewLabel(c, kConditionLabel);
    EmitBitTestJump(c, 1, "B1", 3, ahead);
    PostLabel(c, ahead);
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "\tBtfsc B1,3", "\tGoto " + ahead, ahead}));
    c.out.asmlist.clear();
    const std::string behind = NewLabel(c, kConditionLabel);
    EmitMovwf(c, "B0");
    PostLabel(c, behind);
    EmitBitTestJump(c, 1, "B1", 3, behind);
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBcf STATUS,5", "ram_bank = 0", "\tMovwf B0", behind, "\tBsf STATUS,5", "ram_bank = 1",
                                    "\tClrdc", "\tBtfsc B1,3", "\tSetdc", "\tBcf STATUS,5", "ram_bank = 0", "\tSkpndc",
                                    "\tGoto " + behind}));
}

// A jump back written by an emitter that does not select the label's bank would reach the code
// there in the wrong bank: the compilation fails instead.
TEST(BlockLabelBank, AJumpBackInAnotherBankIsAnInternalError) {
    Compiler c;
    Prepare14(c, 3);
    const std::string top = NewLabel(c, kConditionLabel);
    EmitMovwf(c, "B1");
    PostLabel(c, top);
    EmitMovwf(c, "B0");
    EmitGoto(c, top);
    ASSERT_EQ(ErrorTexts(c).size(), 1u);
    EXPECT_NE(ErrorTexts(c)[0].find("Internal error: a jump back to " + top), std::string::npos);
}

// The loop's top is reached by the code before it in bank 0 and by the jump back from bank 1. The
// silent pass places it before it meets that jump, and the jump selects bank 0 again; the passes
// after it know the jump: the code before the loop selects bank 1 once, the top keeps it, and
// neither the body nor the jump back selects a bank.
TEST(BlockLabelBank, TheLaterPassesCountTheJumpsBackTheSilentPassMet) {
    Compiler c;
    Prepare14(c, 2);
    std::vector<uint64_t> linesWritten;
    for (const PassKind pass : {PassKind::CompileSilent, PassKind::ReportErrors, PassKind::WriteOutput}) {
        c.PassNumber = pass;
        ResetRamBankState(c);
        c.counters = LabelCounters{};
        const uint64_t start = c.out.LinesWritten;
        const std::string top = NewLabel(c, kConditionLabel);
        PostLabel(c, top);
        EmitMovwf(c, "B1");
        EmitJump(c, top);
        linesWritten.push_back(c.out.LinesWritten - start);
    }
    EXPECT_EQ(linesWritten[0], 7u) << "the silent pass selects bank 0 again before its jump back: Bcf STATUS,5 and its bank line";
    EXPECT_EQ(linesWritten[1], 5u);
    EXPECT_EQ(linesWritten[2], 5u);
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "bc@ll1", "\tMovwf B1", "\tGoto bc@ll1"}));
}

// An IF over a bank-1 test whose body works in bank 0: the silent pass clears bank bit 5 at the
// ENDIF, where the test's jump from bank 1 and the body from bank 0 meet. The passes after it select
// bank 0 ahead of the test, which the body then needs no selection for, and the ENDIF keeps bank 0.
// A test that reads a banked register itself (Incfsz) keeps its bank: its jump leaves from bank 1.
TEST(BlockLabelBank, ATestSelectsTheBankTheLabelStartedFromInThePassBefore) {
    Compiler c;
    Prepare14(c, 2);
    std::vector<uint64_t> linesWritten;
    for (const PassKind pass : {PassKind::CompileSilent, PassKind::ReportErrors, PassKind::WriteOutput}) {
        c.PassNumber = pass;
        ResetRamBankState(c);
        c.counters = LabelCounters{};
        const uint64_t start = c.out.LinesWritten;
        const std::string end = NewLabel(c, kConditionLabel);
        const std::string counted = NewLabel(c, kConditionLabel);
        EmitMovwf(c, "B1");
        EmitBitTestJump(c, 0, "STATUS", 2, end);
        EmitMovwf(c, "B0");
        PostLabel(c, end);
        EmitIncfszF(c, "B1");
        EmitJump(c, counted);
        EmitMovwf(c, "B0");
        PostLabel(c, counted);
        linesWritten.push_back(c.out.LinesWritten - start);
    }
    EXPECT_EQ(linesWritten[0], 19u) << "the silent pass clears bank bit 5 after each label";
    EXPECT_EQ(linesWritten[1], 18u);
    EXPECT_EQ(linesWritten[2], 18u);
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "\tMovwf B1", "\tBcf STATUS,5", "ram_bank = 0", "\tBtfss STATUS,2",
                                    "\tGoto bc@ll1", "\tMovwf B0", "bc@ll1", "\tBsf STATUS,5", "ram_bank = 1", "\tIncfsz B1,F",
                                    "\tGoto bc@ll2", "\tBcf STATUS,5", "ram_bank = 0", "\tMovwf B0", "bc@ll2", "\tBcf STATUS,5"}));
}

// A comparison's value: the jump over the 0's load (Goto $ + 2) lands just after the word that
// loads 1, which must follow the label of the jumps that find the relation true at once. Reached
// from banks 1 and 2, the label writes no bank change there: the code after it knows no bank.
TEST(BlockLabelBank, NoBankChangeSeparatesTheLabelFromTheWordAJumpSkips) {
    Compiler c;
    Prepare14(c);
    const std::string holds = NewLabel(c, kCompareLabel);
    EmitMovwf(c, "B1");
    EmitBitTestJump(c, 1, "STATUS", 2, holds);
    EmitMovwf(c, "B2");
    EmitBitTestJump(c, 1, "STATUS", 0, holds);
    EmitClrw(c);
    EmitGoto(c, "$ + 2");
    PlaceLabelOfSkippedWord(c, holds);
    EmitMovlw(c, "1");
    EmitMovwf(c, "B0");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "\tMovwf B1", "\tBtfsc STATUS,2", "\tGoto " + holds,
                                    "\tBcf STATUS,5", "\tBsf STATUS,6", "ram_bank = 2", "\tMovwf B2", "\tBtfsc STATUS,0",
                                    "\tGoto " + holds, "\tClrw", "\tGoto $ + 2", holds, "\tMovlw 1", "\tBcf STATUS,5",
                                    "\tBcf STATUS,6", "ram_bank = 0", "\tMovwf B0"}));
}

// On the 16-bit core a label reached in one bank keeps it; one reached from two banks is followed
// by Movlb 0.
TEST(BlockLabelBank, SixteenBitLabelsKeepTheBankOrSelectBankZero) {
    Compiler c;
    PrepareCompiler(c, 4, 18);
    c.device.AccessBankEnd = 0x7F;
    c.device.CodePageCount = 1;
    AddRow(c, "STATUS", 0, 0xFD8, 1);
    AddRow(c, "BANK1", 0, 0x100);
    AddRow(c, "BANK2", 0, 0x200);
    const std::string kept = NewLabel(c, kConditionLabel);
    const std::string reset = NewLabel(c, kConditionLabel);
    EmitMovwf(c, "BANK1");
    EmitJump(c, kept);
    PostLabel(c, kept);
    EmitMovwf(c, "BANK1");
    EmitBz(c, reset);
    EmitMovwf(c, "BANK2");
    PostLabel(c, reset);
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovlb 1", "ram_bank = 1", "\tMovwf BANK1", "\tGoto " + kept, kept, "\tMovwf BANK1", "\tBz " + reset,
                                    "\tMovlb 2", "ram_bank = 2", "\tMovwf BANK2", reset, "\tMovlb 0", "ram_bank = 0"}));
}

} // namespace

// A register value the caller holds selects its bank by its own address: nothing is looked up
// again, so a register outside the symbol table (an element address worked out by the caller) is
// selected as well.
TEST(RamBanks, ARegisterValueSelectsByTheAddressItCarries) {
    Compiler c;
    Prepare14(c);
    Reg reg{"NOT_RECORDED", 0x1A4};
    SelectRamBank(c, reg);
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "\tBsf STATUS,6", "ram_bank = 3"}));
    c.out.asmlist.clear();
    reg.address = 0x124;
    ForceRamBank(c, reg);
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBcf STATUS,5", "\tBsf STATUS,6", "ram_bank = 2"}));
    reg.text = "STATUS";
    EXPECT_TRUE(IsUnbankedRegister(c, reg)) << "STATUS is reached from every bank by name";
    reg.text = "NOT_RECORDED";
    EXPECT_FALSE(IsUnbankedRegister(c, reg));
    EXPECT_TRUE(c.msg.ErrorMemo.empty()) << c.msg.ErrorMemo.front();
}

// A register named by the caller is looked up by its name.
TEST(RamBanks, ANamedRegisterIsSelectedByItsRow) {
    Compiler c;
    Prepare14(c);
    SelectRamBank(c, RegForSelection(c, "B2"));
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,6", "ram_bank = 2"}));
}
