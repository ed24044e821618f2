// The instruction emitters: line forms, destination selectors, per-core forms and fallbacks, and
// the stores and loaders the jumps and hooks rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "LineFixture.h"
#include "emit/Code_pages.h"
#include "emit/Instruction_lines.h"
#include "emit/Instructions.h"
#include "emit/Stores.h"
#include "operators/Integer_addition.h"
#include "operators/Integer_subtraction.h"

using namespace kxtest;
using Lines = std::vector<std::string>;

namespace {

// Fills the caller's compiler with the symbols these tests use and hands it back. B0, B0H and Y
// lie in bank 0. B1 at 0xA0 is bank 1 on the 14-bit core, whose banks are 0x80 long, and FAR at
// 0x120 is bank 1 on the 16-bit core, whose banks are 0x100 long. The expected bank lines below
// follow from these addresses, so moving a row changes them.
Compiler& Prepared(Compiler& c, int core) {
    PrepareCompiler(c, 4, core);
    c.device.CodePageCount = 1;
    if (core == 18) c.device.AccessBankEnd = 0x7F;
    AddRow(c, "STATUS", 0, core == 18 ? 0xFD8 : 0x03, 1);
    AddRow(c, "PCL", 0, core == 18 ? 0xFF9 : 0x02, 1);
    AddRow(c, "PCLATH", 0, core == 18 ? 0xFFA : 0x0A, 1);
    AddRow(c, "B0", 0, 0x20);
    AddRow(c, "B0H", 0, 0x21);
    AddRow(c, "Y", 0, 0x22);
    AddRow(c, "B1", 0, 0xA0);
    AddRow(c, "FAR", 0, 0x120);
    return c;
}

TEST(Emitters, LineFormAndDestinationSelectors) {
    Compiler c;
    Prepared(c, 14);
    // Selector 2 is written as F here, just as 1 is in the Subwfb test below; kToW gives W.
    EmitAndwf(c, "B0", 2);
    EmitAndwf(c, "B0", kToW);
    EmitAddwfF(c, "B0");
    EmitXorwfW(c, "B0");
    EmitBtfss(c, "B0", 7);
    EmitMovlw(c, "LABEL >> 8");
    EmitNop(c);
    EXPECT_EQ(c.out.asmlist,
              (Lines{"\tAndwf B0,F", "\tAndwf B0,W", "\tAddwf B0,F", "\tXorwf B0,W", "\tBtfss B0,7", "\tMovlw LABEL >> 8", "\tNop"}));
}

// The 16-bit core lacks Movfw: Movf to W is its own Movf reg,W, not the device include's macro.
TEST(Emitters, MovfToWIsMovfRegWOnTheSixteenBitCore) {
    Compiler c;
    Prepared(c, 18);
    EmitMovf(c, "B0", kToW);
    EmitMovfw(c, "B0");
    // The test form moves the register onto itself: it sets the zero flag from the value and
    // leaves W as it was, which a move to W would not.
    EmitMovfTest(c, "B0");
    EmitMovf(c, "B0", kToF);
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovf B0,W", "\tMovf B0,W", "\tMovf B0,F", "\tMovf B0,F"}));
}

// Selectors given as plain numbers: 1 writes F and 0 writes W. B0 at 0x20 is inside the access
// bank that ends at 0x7F, so no Movlb comes first.
TEST(Emitters, SixteenBitSelectorsWithoutAllForms) {
    Compiler c;
    Prepared(c, 18);
    EmitSubwfb(c, "B0", 1);
    EmitSubwfb(c, "B0", 0);
    EmitSubfwb(c, "B0", 1);
    EmitInfsnzW(c, "B0");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tSubwfb B0,F", "\tSubwfb B0,W", "\tSubfwb B0,F", "\tInfsnz B0,W"}));
}

TEST(Emitters, ClrwdtOnlyWithTheWatchdog) {
    Compiler c;
    Prepared(c, 14);
    c.set.WatchdogEnabled = false;
    EmitClrwdt(c);
    EXPECT_TRUE(c.out.asmlist.empty());
    c.set.WatchdogEnabled = true;
    EmitClrwdt(c);
    EXPECT_EQ(c.out.asmlist, Lines{"\tClrwdt"});
}

// The mid-range core has no Setf, so 255 travels through W and the old W is lost; on the 16-bit
// core W survives. Both destinations are in bank 1, and the bank is selected before the store.
TEST(Emitters, SetfPerCore) {
    Compiler c14;
    Prepared(c14, 14);
    EmitSetf(c14, "B1");
    EXPECT_EQ(c14.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "\tMovlw 255", "\tMovwf B1"}));
    Compiler c16;
    Prepared(c16, 18);
    EmitSetf(c16, "FAR");
    EXPECT_EQ(c16.out.asmlist, (Lines{"\tMovlb 1", "ram_bank = 1", "\tSetf FAR"}));
}

// One emitter with the name it writes on the 14-bit and 16-bit cores, and the plain bit
// instruction on STATUS it writes on the 12-bit core.
struct PseudoCase {
    void (*emit)(Compiler&);
    std::string pseudo;
    std::string core12;
};

// The bits follow the STATUS layout: 0 is carry, 1 digit carry, 2 zero. A skip on a set flag
// becomes Btfss and a skip on a clear flag Btfsc, so Skpz is Btfss STATUS,2.
TEST(Emitters, StatusPseudoInstructionsPerCore) {
    const PseudoCase cases[] = {
        {EmitClrc, "Clrc", "Bcf STATUS,0"},     {EmitSetc, "Setc", "Bsf STATUS,0"},     {EmitClrdc, "Clrdc", "Bcf STATUS,1"},
        {EmitSetdc, "Setdc", "Bsf STATUS,1"},   {EmitClrz, "Clrz", "Bcf STATUS,2"},     {EmitSetz, "Setz", "Bsf STATUS,2"},
        {EmitSkpc, "Skpc", "Btfss STATUS,0"},   {EmitSkpnc, "Skpnc", "Btfsc STATUS,0"}, {EmitSkpdc, "Skpdc", "Btfss STATUS,1"},
        {EmitSkpndc, "Skpndc", "Btfsc STATUS,1"}, {EmitSkpz, "Skpz", "Btfss STATUS,2"},   {EmitSkpnz, "Skpnz", "Btfsc STATUS,2"},
    };
    for (const auto& t : cases) {
        for (const int core : {14, 18}) {
            Compiler c;
            Prepared(c, core);
            t.emit(c);
            EXPECT_EQ(c.out.asmlist, Lines{"\t" + t.pseudo}) << t.pseudo << " core " << core;
        }
        Compiler c12;
        Prepared(c12, 12);
        // STATUS has its row in bank 0, so a current bank of 1 would draw a bank select from an
        // emitter that checked the bank; the single expected line shows that none is written.
        c12.out.CurrentRamBank = 1;
        t.emit(c12);
        EXPECT_EQ(c12.out.asmlist, Lines{"\t" + t.core12}) << t.pseudo << " never selects a bank";
    }
}

// A skip the table does not mark lets a bank change land between it and the instruction it guards;
// a mark too many moves lines ahead of an instruction that guards nothing.
TEST(InstructionLines, ExactlyTheSkipsGuardTheNextInstruction) {
    const Pic skips[] = {Pic::Decfsz, Pic::Incfsz, Pic::Infsnz, Pic::Tstfsz, Pic::Cpfseq, Pic::Cpfsgt, Pic::Cpfslt,
                         Pic::Btfsc,  Pic::Btfss,  Pic::Skpc,   Pic::Skpnc,  Pic::Skpdc,  Pic::Skpndc, Pic::Skpz, Pic::Skpnz};
    // Walks the whole instruction table up to Pic::Count, so a newly added instruction is tested
    // without a change here, and a new skip must also join the list above.
    for (size_t k = 0; k < static_cast<size_t>(Pic::Count); ++k) {
        const Pic op = static_cast<Pic>(k);
        const bool listed = std::find(std::begin(skips), std::end(skips), op) != std::end(skips);
        EXPECT_EQ(IsSkip(op), listed) << "row " << k;
        // A fresh compiler for each row keeps a pending skip of the row before from counting for
        // this one.
        Compiler c;
        Prepared(c, 14);
        WriteInstruction(c, op);
        EXPECT_EQ(SkipIsPending(c), listed) << "row " << k;
    }
}

// With LFSR allowed, the pointer number and the address are passed on as text. Without it the
// address is loaded bytewise into FSRnH and then FSRnL, and a pointer with no such registers
// writes nothing.
TEST(Emitters, LfsrAndItsFallbackOnTheRealRegisters) {
    Compiler c;
    Prepared(c, 18);
    c.device.LfsrAllowed = 1;
    EmitLfsr(c, "3", "TABLE");
    EXPECT_EQ(c.out.asmlist, Lines{"\tLfsr 3,TABLE"});
    c.out.asmlist.clear();
    c.device.LfsrAllowed = 0;
    EmitLfsr(c, "3", "TABLE");
    EXPECT_TRUE(c.out.asmlist.empty()) << "no pointer 3";
    AddRow(c, "FSR0L", 0, 0xFE9, 1);
    AddRow(c, "FSR0H", 0, 0xFEA, 1);
    AddRow(c, "FSR2L", 0, 0xFD9, 1);
    AddRow(c, "FSR2H", 0, 0xFDA, 1);
    // 300 is 1 * 256 + 44, so the halves are known at once and written as 1 and 44.
    EmitLfsr(c, "0", "300");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovlw 1", "\tMovwf FSR0H", "\tMovlw 44", "\tMovwf FSR0L"}));
    c.out.asmlist.clear();
    // A symbolic address has no value yet, so the assembler takes its halves. The parentheses make
    // high and low act on the whole sum rather than on TABLE alone.
    EmitLfsr(c, "2", "TABLE + 1");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovlw high (TABLE + 1)", "\tMovwf FSR2H", "\tMovlw low (TABLE + 1)", "\tMovwf FSR2L"}));
}

// MOVFF may not have PCL as its destination on this core, so the copy goes through W and the
// change is reported. PCLATH is an ordinary destination and draws no message.
TEST(Emitters, MovffCannotWriteTheProgramCounter) {
    Compiler c;
    Prepared(c, 18);
    EmitMovff(c, "B0", "PCLATH");
    EXPECT_EQ(c.out.asmlist, Lines{"\tMovff B0,PCLATH"});
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
    c.out.asmlist.clear();
    // Bank 2 is neither FAR's nor the starting bank, so the Movlb 1 before the read of FAR must
    // appear; the store to PCL needs no select.
    c.out.CurrentRamBank = 2;
    EmitMovff(c, "FAR", "PCL");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovlb 1", "ram_bank = 1", "\tMovf FAR,W", "\tMovwf PCL"}));
    ASSERT_EQ(c.msg.ErrorMemo.size(), 1u);
    EXPECT_NE(c.msg.ErrorMemo[0].find("Using two part mnemonic MOVFW/MOVWF bacause of destination being PCL"), std::string::npos);
}

// The branch tests the zero flag the step has just left. Movlb touches no flags, so the return to
// bank 0 can stand between Decf and Bnz, and both ways out of the branch go on in bank 0. ACC at
// 0x10 is in the access bank and needs no select at all.
TEST(Emitters, CountedStepOnTheSixteenBitCoreBranchesInBankZero) {
    Compiler c;
    Prepared(c, 18);
    AddRow(c, "ACC", 0, 0x10);
    EmitDecfJumpIfNotZero(c, "ACC", "LOOP", kToF);
    EXPECT_EQ(c.out.asmlist, (Lines{"\tDecf ACC,F", "\tBnz LOOP"}));
    c.out.asmlist.clear();
    EmitDecfJumpIfNotZero(c, "FAR", "LOOP", kToF);
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovlb 1", "ram_bank = 1", "\tDecf FAR,F", "\tMovlb 0", "ram_bank = 0", "\tBnz LOOP"}));
    c.out.asmlist.clear();
    EmitIncfJumpIfZero(c, "ACC", "DONE", kToF);
    EXPECT_EQ(c.out.asmlist, (Lines{"\tIncf ACC,F", "\tBz DONE"}));
}

// Btfss STATUS,2 skips the Goto once the count reaches zero. Clearing STATUS bit 5 leaves the zero
// flag in bit 2 alone, but it has to come before the Btfss: after it, the skip would guard the
// bank change instead of the jump.
TEST(Emitters, CountedStepOnTheMidRangeCoreIsABitTestJump) {
    Compiler c;
    Prepared(c, 14);
    EmitDecfJumpIfNotZero(c, "B1", "LOOP", kToF);
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "\tDecf B1,F", "\tBcf STATUS,5", "ram_bank = 0", "\tBtfss STATUS,2",
                                    "\tGoto LOOP"}));
}

// The select comes ahead of the Movlw and is not repeated at the store. Even a literal 0 goes
// through W here rather than becoming a Clrf, so W holds the literal afterwards.
TEST(Emitters, LiteralToRegisterSelectsTheBankOnce) {
    Compiler c;
    Prepared(c, 14);
    LoadLiteralToRegister(c, "0", "B1");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "\tMovlw 0", "\tMovwf B1"}));
}

// The high byte is stored first, and W is reused when the low byte equals it: 4626 is 18 * 256 +
// 18, one Movlw for two stores. 256 has a low byte of 0 and clears it, and -1 is stored as 65535,
// both bytes 255.
TEST(Stores, WordConstants) {
    Compiler c;
    Prepared(c, 14);
    LoadWordConstant(c, "4626", "B0");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovlw 18", "\tMovwf B0H", "\tMovwf B0"}));
    c.out.asmlist.clear();
    LoadWordConstant(c, "256", "B0");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovlw 1", "\tMovwf B0H", "\tClrf B0"}));
    c.out.asmlist.clear();
    LoadWordConstant(c, "-1", "B0");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovlw 255", "\tMovwf B0H", "\tMovwf B0"}));
    Compiler c16;
    Prepared(c16, 18);
    c16.device.LfsrAllowed = 1;
    AddRow(c16, "FSR0L", 0, 0xFE9, 1);
    AddRow(c16, "FSR1L", 0, 0xFE1, 1);
    AddRow(c16, "FSR2L", 0, 0xFD9, 1);
    // A destination of FSR1L turns the whole word load into one Lfsr of pointer 1; an ordinary
    // word such as B0 is written byte by byte.
    LoadWordConstant(c16, "513", "FSR1L");
    EXPECT_EQ(c16.out.asmlist, Lines{"\tLfsr 1,513"});
    c16.out.asmlist.clear();
    LoadWordConstant(c16, "65535", "B0");
    EXPECT_EQ(c16.out.asmlist, (Lines{"\tSetf B0H", "\tSetf B0"}));
}

// On the 12-bit core the direction and option registers cannot be read back, so W goes to a RAM
// copy first and then, still in W, to the hardware by Tris or Option. The 14-bit core has TRISB as
// a real register in bank 1, where one store is enough.
TEST(Stores, TwelveBitShadowsCopyToTheHardware) {
    Compiler c;
    Prepared(c, 12);
    AddRow(c, "TRISB", 0, 0x08);
    AddRow(c, "OPTION_REG", 0, 0x09);
    StoreWToByte(c, "TRISB");
    StoreWToByte(c, "OPTION_REG");
    StoreWToByte(c, "Y");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovwf TRISB", "\tTris PORTB", "\tMovwf OPTION_REG", "\tOption", "\tMovwf Y"}));
    Compiler c14;
    Prepared(c14, 14);
    AddRow(c14, "TRISB", 0, 0x86, 1);
    StoreWToByte(c14, "TRISB");
    EXPECT_EQ(c14.out.asmlist, (Lines{"\tBsf STATUS,5", "ram_bank = 1", "\tMovwf TRISB"}));
}

// A constant and a destination, with the lines expected for B0 plus the constant and for B0 minus
// it.
struct ByteStepCase {
    std::string constant;
    std::string dest;
    Lines add;
    Lines sub;
};

void PrintTo(const ByteStepCase& t, std::ostream* os) { *os << t.dest << " and " << t.constant; }

class ByteConstantSteps : public ::testing::TestWithParam<ByteStepCase> {};

// Each direction gets its own compiler, because a bank selected for the sum would still be current
// for the difference and its select would be missing.
TEST_P(ByteConstantSteps, InPlaceOrThroughW) {
    const ByteStepCase& t = GetParam();
    Compiler add;
    Prepared(add, 14);
    GenAdd_BCB(add, {{"B0"}, {t.constant}, {t.dest}});
    EXPECT_EQ(add.out.asmlist, t.add);
    Compiler sub;
    Prepared(sub, 14);
    GenSub_BCB(sub, {{"B0"}, {t.constant}, {t.dest}});
    EXPECT_EQ(sub.out.asmlist, t.sub);
}

// Only the low byte of the constant counts: 257 steps by one like 1, 256 adds 0, and -1 adds 255
// instead of turning into a decrement. For B1 the result is formed in W while bank 0 is still
// selected, since B0 is read there, and the bank changes just before the store.
INSTANTIATE_TEST_SUITE_P(
    Constants, ByteConstantSteps,
    ::testing::Values(ByteStepCase{"1", "B0", {"\tIncf B0,F"}, {"\tDecf B0,F"}},
                      ByteStepCase{"257", "B0", {"\tIncf B0,F"}, {"\tDecf B0,F"}},
                      ByteStepCase{"5", "B0", {"\tMovlw 5", "\tAddwf B0,F"}, {"\tMovlw 5", "\tSubwf B0,F"}},
                      ByteStepCase{"-1", "B0", {"\tMovlw 255", "\tAddwf B0,F"}, {"\tMovlw 255", "\tSubwf B0,F"}},
                      ByteStepCase{"256", "B0", {"\tMovlw 0", "\tAddwf B0,F"}, {"\tMovlw 0", "\tSubwf B0,F"}},
                      ByteStepCase{"1", "Y", {"\tIncf B0,W", "\tMovwf Y"}, {"\tDecf B0,W", "\tMovwf Y"}},
                      ByteStepCase{"9", "B1", {"\tMovlw 9", "\tAddwf B0,W", "\tBsf STATUS,5", "ram_bank = 1", "\tMovwf B1"},
                                   {"\tMovlw 9", "\tSubwf B0,W", "\tBsf STATUS,5", "ram_bank = 1", "\tMovwf B1"}}));

} // namespace
