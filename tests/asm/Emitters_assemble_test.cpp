// Every emitter's text must assemble: one generated program per core family calls every emitter
// that family's generators may use, with registers in several banks and jumps across code pages,
// and gpasm must take it without an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "LineFixture.h"
#include "TestSupport.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "frontend/Scanner.h"
#include "operators/Integer_addition.h"
#include "operators/Integer_subtraction.h"
#include "statements/Jumps.h"
#include "symbols/Regs.h"

using namespace kxtest;

namespace {

using Emit = std::function<void(Compiler&)>;

// One byte in each bank the device has (V0 ... V3), a byte below 16 on the 12-bit core, and the
// work bytes the emitters use.
void DeclareBytes(Compiler& c) {
    auto& d = c.device;
    d.HasPortB = true;
    // PortLayout 2 adds port A, and 3 adds port C as well. The port emitters of the 12-bit list
    // depend on these flags, since a port the device lacks writes nothing.
    d.HasPortA = d.PortLayout >= 2;
    d.HasPortC = d.PortLayout == 3;
    // Banks the device lacks fall back on its highest one.
    const int banks = d.core == Core::Bits18 ? 4 : static_cast<int>(d.RamBankLimit) + 1;
    for (int k = 0; k < 4; ++k) {
        // The offset 2 * k keeps the V pairs apart when several fall in one bank. With two banks,
        // V1, V2 and V3 are all in bank 1, at its start + 10, + 12 and + 14, each with its H byte
        // one above.
        const uint32_t start = d.BankRamRanges[static_cast<size_t>(std::min(k, banks - 1))].start + 2 * static_cast<uint32_t>(k);
        AddRow(c, "V" + std::to_string(k), 0, start + 8);
        AddRow(c, "V" + std::to_string(k) + "H", 0, start + 9);
    }
    // 0x5A0 is in bank 5, past the access bank, so an instruction with a banked operand needs a
    // bank selection first.
    if (d.core == Core::Bits18) AddRow(c, "VFAR", 0, 0x5A0);
    // Two four-byte variables, in the first and the last bank.
    const char* const parts[] = {"", "H", "HH", "HHH"};
    // The suffixes run from the low byte to the high byte at rising addresses: QW, QWH, QWHH,
    // QWHHH. The emitters are given the first name alone.
    for (uint32_t k = 0; k < 4; ++k) {
        AddRow(c, std::string("QW") + parts[k], 0, d.BankRamRanges[0].start + 16 + k);
        AddRow(c, std::string("QX") + parts[k], 0, d.BankRamRanges[static_cast<size_t>(banks - 1)].start + 12 + k);
    }
    const uint32_t bank0 = d.BankRamRanges[0].start;
    const char* const work[] = {"DBG#ADDR", "DBG#ADDRH", "CURRENT_LINE", "CURRENT_LINEH", "TRISA", "TRISB", "TRISC", "OPTION_REG"};
    uint32_t next = bank0 + 4;
    for (const char* name : work) {
        // The direction and option names are RAM copies on the 12-bit core alone, whose own
        // registers cannot be read. Elsewhere they are passed over without advancing next, so the
        // remaining bytes stay packed.
        if (d.core != Core::Bits12 && (std::string(name).rfind("TRIS", 0) == 0 || std::string(name) == "OPTION_REG")) continue;
        AddRow(c, name, 0, next++);
    }
}

// The entries run in order on one Compiler, so each starts from the bank and settings the one
// before left, and moving an entry can change the text of those after it. An emitter that ends in
// a skip is mostly followed by EmitNop, one plain instruction to pass over. After Skpz and Skpnz
// the follower is instead a banked increment or decrement, or a jump, whose bank or page lines
// must go ahead of the skip.
std::vector<Emit> CommonEmitters() {
    // The program is assembled and not run, so returns may stand in the middle. PostLabel places
    // L1 once, as a second placement would be a duplicate label; SUB, FAR and HANDLER are placed
    // by the test after the last entry.
    return {
        [](Compiler& c) { EmitAddwfW(c, "V1"); },        [](Compiler& c) { EmitAddwfF(c, "V2"); },
        [](Compiler& c) { EmitAddwf(c, "V0", 1); },      [](Compiler& c) { EmitAndwfW(c, "V1"); },
        [](Compiler& c) { EmitAndwfF(c, "V0"); },        [](Compiler& c) { EmitAndwf(c, "V1", 0); },
        [](Compiler& c) { EmitComfW(c, "V1"); },         [](Compiler& c) { EmitComfF(c, "V0"); },
        [](Compiler& c) { EmitComf(c, "V1", 1); },       [](Compiler& c) { EmitDecfW(c, "V1"); },
        [](Compiler& c) { EmitDecfF(c, "V0"); },         [](Compiler& c) { EmitDecf(c, "V1", 0); },
        [](Compiler& c) { EmitDecfszW(c, "V1"); },       [](Compiler& c) { EmitNop(c); },
        [](Compiler& c) { EmitDecfszF(c, "V0"); },       [](Compiler& c) { EmitNop(c); },
        [](Compiler& c) { EmitDecfsz(c, "V1", 1); },     [](Compiler& c) { EmitNop(c); },
        [](Compiler& c) { EmitIncfW(c, "V1"); },         [](Compiler& c) { EmitIncfF(c, "V0"); },
        [](Compiler& c) { EmitIncf(c, "V1", 0); },       [](Compiler& c) { EmitIncfszW(c, "V1"); },
        [](Compiler& c) { EmitNop(c); },                 [](Compiler& c) { EmitIncfszF(c, "V0"); },
        [](Compiler& c) { EmitNop(c); },                 [](Compiler& c) { EmitIncfsz(c, "V1", 1); },
        [](Compiler& c) { EmitNop(c); },                 [](Compiler& c) { EmitIorwfW(c, "V1"); },
        [](Compiler& c) { EmitIorwfF(c, "V0"); },        [](Compiler& c) { EmitIorwf(c, "V1", 0); },
        [](Compiler& c) { EmitMovfw(c, "V1"); },         [](Compiler& c) { EmitMovfF(c, "V0"); },
        [](Compiler& c) { EmitMovfTest(c, "V1"); },      [](Compiler& c) { EmitMovf(c, "V0", 0); },
        [](Compiler& c) { EmitRlfW(c, "V1"); },          [](Compiler& c) { EmitRlfF(c, "V0"); },
        [](Compiler& c) { EmitRlf(c, "V1", 1); },        [](Compiler& c) { EmitRrfW(c, "V1"); },
        [](Compiler& c) { EmitRrfF(c, "V0"); },          [](Compiler& c) { EmitRrf(c, "V1", 0); },
        [](Compiler& c) { EmitSubwfW(c, "V1"); },        [](Compiler& c) { EmitSubwfF(c, "V0"); },
        [](Compiler& c) { EmitSubwf(c, "V1", 1); },      [](Compiler& c) { EmitSwapfW(c, "V1"); },
        [](Compiler& c) { EmitSwapfF(c, "V0"); },        [](Compiler& c) { EmitSwapf(c, "V1", 0); },
        [](Compiler& c) { EmitXorwfW(c, "V1"); },        [](Compiler& c) { EmitXorwfF(c, "V0"); },
        [](Compiler& c) { EmitXorwf(c, "V1", 1); },      [](Compiler& c) { EmitClrf(c, "V1"); },
        [](Compiler& c) { EmitMovwf(c, "V0"); },         [](Compiler& c) { EmitSetf(c, "V1"); },
        [](Compiler& c) { EmitBcf(c, "V1", 0); },        [](Compiler& c) { EmitBsf(c, "V0", 7); },
        [](Compiler& c) { EmitBtfsc(c, "V1", 2); },      [](Compiler& c) { EmitNop(c); },
        [](Compiler& c) { EmitBtfss(c, "V0", 3); },      [](Compiler& c) { EmitNop(c); },
        [](Compiler& c) { EmitBcfNoBank(c, "STATUS", 0); }, [](Compiler& c) { EmitBsfNoBank(c, "STATUS", 0); },
        [](Compiler& c) { EmitBtfscNoBank(c, "STATUS", 2); }, [](Compiler& c) { EmitNop(c); },
        [](Compiler& c) { EmitBtfssNoBank(c, "STATUS", 2); }, [](Compiler& c) { EmitNop(c); },
        [](Compiler& c) { EmitAndlw(c, "15"); },         [](Compiler& c) { EmitIorlw(c, "128"); },
        [](Compiler& c) { EmitMovlw(c, "L1 >> 8"); },    [](Compiler& c) { EmitXorlw(c, "255"); },
        [](Compiler& c) { EmitClrw(c); },                [](Compiler& c) { EmitClrwdt(c); },
        [](Compiler& c) { EmitClrc(c); },                [](Compiler& c) { EmitSetc(c); },
        [](Compiler& c) { EmitClrdc(c); },               [](Compiler& c) { EmitSetdc(c); },
        [](Compiler& c) { EmitClrz(c); },                [](Compiler& c) { EmitSetz(c); },
        [](Compiler& c) { EmitSkpc(c); },                [](Compiler& c) { EmitNop(c); },
        [](Compiler& c) { EmitSkpnc(c); },               [](Compiler& c) { EmitNop(c); },
        [](Compiler& c) { EmitSkpdc(c); },               [](Compiler& c) { EmitNop(c); },
        [](Compiler& c) { EmitSkpndc(c); },              [](Compiler& c) { EmitNop(c); },
        [](Compiler& c) { EmitSkpz(c); },                [](Compiler& c) { EmitIncfF(c, "V2"); },
        [](Compiler& c) { EmitSkpnz(c); },               [](Compiler& c) { EmitDecfF(c, "V3"); },
        [](Compiler& c) { LoadLiteralToRegister(c, "7", "V3"); },
        [](Compiler& c) { LoadWordConstant(c, "4626", "V1"); },
        [](Compiler& c) { LoadWordConstant(c, "L1", "V2"); },
        [](Compiler& c) { StoreWToByte(c, "V2"); },
        [](Compiler& c) { LoadWConstant(c, "0"); },      [](Compiler& c) { LoadWConstant(c, "L1"); },
        [](Compiler& c) { LoadByteConstant(c, "200", "V1"); },
        [](Compiler& c) { LoadByteConstant(c, "L1", "V3"); },
        [](Compiler& c) { LoadBitConstant(c, "1", "V2", 1); },
        [](Compiler& c) { LoadDwordConstant(c, "L1", "QX"); },
        [](Compiler& c) { LoadDwordConstant(c, "-1", "QW"); },
        [](Compiler& c) { LoadFloatLiteralToWord(c, "70000.5", "V1"); },
        [](Compiler& c) { LoadFloatLiteralToBit(c, "2.5", "V3", 7); },
        [](Compiler& c) { StoreWToBit(c, "V2", 6); },
        [](Compiler& c) { StoreWToDword(c, "QX"); },
        [](Compiler& c) { MoveBitToBit(c, "V0", 1, "V1", 2); },
        [](Compiler& c) { MoveBitToBit(c, "V1", 3, "V3", 4); },
        [](Compiler& c) { MoveBitToBit(c, "STATUS", 1, "V2", 0); },
        [](Compiler& c) { MoveBitToBit(c, "PORTB", 1, "V1", 0); },
        [](Compiler& c) { MoveByteToBit(c, "V1", "V0", 5); },
        [](Compiler& c) { MoveByteToBit(c, "V3", "V3", 5); },
        [](Compiler& c) { MoveBitToW(c, "STATUS", 2); },
        [](Compiler& c) { MoveBitToW(c, "V1", 7); },
        [](Compiler& c) { MoveBitToDword(c, "V1", 7, "QX"); },
        [](Compiler& c) { MoveByteToWord(c, "V3", "V0"); },
        [](Compiler& c) { MoveWordToDword(c, "V1", "QX"); },
        [](Compiler& c) { MoveDword(c, "QX", "QW"); },
        [](Compiler& c) { MoveDwordToWord(c, "QW", "V2"); },
        [](Compiler& c) { StoreWordFromWAndHighToDword(c, "V1", "QX"); },
        [](Compiler& c) { LoadDwordToWAndHigh(c, "QW", "QX"); },
        [](Compiler& c) { GenAdd_BCB(c, {{"V1"}, {"1"}, {"V1"}}); },
        [](Compiler& c) { GenAdd_BCB(c, {{"V1"}, {"200"}, {"V2"}}); },
        [](Compiler& c) { GenSub_BCB(c, {{"V2"}, {"1"}, {"V2"}}); },
        [](Compiler& c) { GenSub_BCB(c, {{"V3"}, {"7"}, {"V0"}}); },
        [](Compiler& c) { EmitGoto(c, "L1"); },
        [](Compiler& c) { PostLabel(c, "L1"); },
        [](Compiler& c) { EmitCall(c, "SUB"); },         [](Compiler& c) { EmitCall(c, "FAR"); },
        [](Compiler& c) { EmitJump(c, "L1"); },          [](Compiler& c) { EmitJump(c, "FAR"); },
        [](Compiler& c) { EmitFJump(c, "FAR"); },
        [](Compiler& c) { EmitBitTestJump(c, 1, "STATUS", 2, "FAR"); },
        [](Compiler& c) { EmitBitTestJump(c, 0, "V0", 1, "L1"); },
        [](Compiler& c) { EmitBitTestJump(c, 1, "V1", 5, "FAR"); },
        [](Compiler& c) { EmitBitTestJump(c, 0, "V3", 6, "L1"); },
        [](Compiler& c) {
            // The setting is on for one call and then off again, because the entries after it
            // share the Compiler. V1 and FAR combine a register outside bank 0 with a distant
            // target.
            c.set.OptimiseBitTest = true;
            EmitBitTestJump(c, 1, "V1", 5, "FAR");
            c.set.OptimiseBitTest = false;
        },
        [](Compiler& c) { EmitIncfJumpIfZero(c, "V1", "L1", 1); },
        [](Compiler& c) { EmitDecfJumpIfNotZero(c, "V2", "L1", 1); },
        [](Compiler& c) { EmitSkpz(c); },                [](Compiler& c) { EmitJump(c, "FAR"); },
        [](Compiler& c) { EmitDebugHook(c, "HANDLER", RegOf(c, "CURRENT_LINE")); },
        [](Compiler& c) { AlignTableToPage(c, "40"); },
        [](Compiler& c) { EmitRetlw(c, "0"); },
        [](Compiler& c) {
            // With the bank unknown, the store cannot leave out a selection because the tracked
            // bank happens to match; it has to select V3's bank in full.
            MarkRamBankUnknown(c);
            EmitMovwf(c, "V3");
        },
        [](Compiler& c) { ForceRamBank(c, RegOf(c, "V1")); },
        [](Compiler& c) { ResetRamBank(c); },
        [](Compiler& c) { CompileReturn(c); },
    };
}

// StoreWToByte to TRISB and OPTION_REG, like the port calls, relies on the RAM rows that
// DeclareBytes adds for this core alone.
std::vector<Emit> Core12Emitters() {
    return {
        [](Compiler& c) { EmitOption(c); },
        [](Compiler& c) { EmitTris(c, "PORTB"); },
        [](Compiler& c) { StoreWToByte(c, "TRISB"); },
        [](Compiler& c) { StoreWToByte(c, "OPTION_REG"); },
        [](Compiler& c) { SetPortDirection12(c, "0", "PORTA"); },
        [](Compiler& c) { SetPortDirection12(c, "255", "PORTB"); },
        [](Compiler& c) { SetPinDirection12(c, "1", "PORTC", 3); },
        [](Compiler& c) {
            // The three calls share one entry because the third closes the alignment the first
            // opens, with the table between them. A Call on this core reaches just the first 256
            // words of a page, so where a called table stands matters.
            AlignCalledTable12(c, 20);
            EmitRetlw(c, "1");
            EndCalledTableAlignment12(c);
        },
        [](Compiler& c) { EmitReturn(c); },
    };
}

// The float conversions, with stubs standing for the library's routines.
std::vector<Emit> FloatConversions() {
    // The test leaves this list out on the 12-bit core. A routine label that a conversion calls
    // must be among the stubs the test writes, or gpasm stops at an undefined symbol, so a new
    // conversion may need another stub.
    return {
        [](Compiler& c) { MoveByteToFloat(c, "V1", "QX"); },
        [](Compiler& c) { MoveBitToFloat(c, "V2", 3, "QW"); },
        [](Compiler& c) { MoveWordToFloat(c, "V3", "QX"); },
        [](Compiler& c) { MoveDwordToFloat(c, "QW", "QX"); },
        [](Compiler& c) { StoreWToFloat(c, "QW"); },
        [](Compiler& c) { MoveFloatToW(c, "QX"); },
        [](Compiler& c) { MoveFloatToBit(c, "QX", "V2", 5); },
        [](Compiler& c) { MoveFloatToWord(c, "QW", "V3"); },
        [](Compiler& c) { MoveFloatToDword(c, "QX", "QW"); },
        [](Compiler& c) { MoveFloatToDword(c, "QX", "TVQ_AARG"); },
    };
}

// Addlw, Sublw and Retfie are not instructions of the 12-bit core, so their emitters cannot be in
// the common list. This core has no Movff instruction, so the copy to PCL has to be built from
// others.
std::vector<Emit> Core14Emitters() {
    return {
        [](Compiler& c) { EmitAddlw(c, "3"); },
        [](Compiler& c) { EmitSublw(c, "200"); },
        [](Compiler& c) { EmitMovff(c, "V1", "PCL"); },
        [](Compiler& c) { EmitRetfie(c); },
        [](Compiler& c) { EmitReturn(c); },
    };
}

// Each skip emitter here is followed by EmitNop. The core's Bc, Bnc, Bz and Bnz instructions reach
// at most 128 words back, and L1 stands in the common list, so entries added in between lengthen
// that distance.
std::vector<Emit> Core16Emitters() {
    return {
        [](Compiler& c) { EmitAddlw(c, "3"); },          [](Compiler& c) { EmitSublw(c, "200"); },
        [](Compiler& c) { EmitAddwfcW(c, "VFAR"); },     [](Compiler& c) { EmitAddwfcF(c, "V1"); },
        [](Compiler& c) { EmitAddwfc(c, "V0", 0); },     [](Compiler& c) { EmitSubwfbW(c, "VFAR"); },
        [](Compiler& c) { EmitSubwfb(c, "V1", 1); },     [](Compiler& c) { EmitSubfwb(c, "V0", 0); },
        [](Compiler& c) { EmitInfsnzW(c, "V1"); },       [](Compiler& c) { EmitNop(c); },
        [](Compiler& c) { EmitMulwf(c, "VFAR"); },       [](Compiler& c) { EmitTstfsz(c, "V1"); },
        [](Compiler& c) { EmitNop(c); },                 [](Compiler& c) { EmitCpfseq(c, "V0"); },
        [](Compiler& c) { EmitNop(c); },                 [](Compiler& c) { EmitCpfsgt(c, "V1"); },
        [](Compiler& c) { EmitNop(c); },                 [](Compiler& c) { EmitCpfslt(c, "VFAR"); },
        [](Compiler& c) { EmitNop(c); },                 [](Compiler& c) { EmitMovff(c, "VFAR", "V1"); },
        [](Compiler& c) { EmitMovff(c, "V1", "TOSL"); }, [](Compiler& c) { EmitBtg(c, "VFAR", 4); },
        [](Compiler& c) { EmitMullw(c, "10"); },         [](Compiler& c) { EmitMovlb(c, "2"); },
        [](Compiler& c) { ResetRamBank(c); },            [](Compiler& c) { EmitLfsr(c, "0", "300"); },
        [](Compiler& c) {
            // Clearing LfsrAllowed takes EmitLfsr down its other path, once with a label and once
            // with 1000, which needs both address bytes (3 * 256 + 232). The flag is 1 again for
            // the entries after it.
            c.device.LfsrAllowed = 0;
            EmitLfsr(c, "1", "L1");
            EmitLfsr(c, "2", "1000");
            c.device.LfsrAllowed = 1;
        },
        [](Compiler& c) { EmitBra(c, "L1"); },           [](Compiler& c) { EmitBc(c, "L1"); },
        [](Compiler& c) { EmitBnc(c, "L1"); },           [](Compiler& c) { EmitBz(c, "L1"); },
        [](Compiler& c) { EmitBnz(c, "L1"); },           [](Compiler& c) { EmitRetfie(c); },
        [](Compiler& c) { EmitReturn(c); },
    };
}

// own points to the function that builds the family's list, so the list is made when its test
// runs.
struct FamilyCase {
    const char* device;
    std::vector<Emit> (*own)();
    uint32_t farAddress; // in another code page where the device has one
};

void PrintTo(const FamilyCase& t, std::ostream* os) { *os << t.device; }

class EveryEmitterAssembles : public ::testing::TestWithParam<FamilyCase> {};

// No line of text is compared here: a pass shows that gpasm accepts the text and says nothing of
// what it does when run.
TEST_P(EveryEmitterAssembles, WithGpasm) {
    const FamilyCase& t = GetParam();
    Compiler c;
    ASSERT_TRUE(PrepareDevice(c, t.device));
    // With the watchdog on, the jumps that clear it write their Clrwdt, so those lines are
    // assembled too.
    c.set.WatchdogEnabled = true;
    DeclareBytes(c);
    for (const auto& emit : CommonEmitters()) emit(c);
    for (const auto& emit : t.own()) emit(c);
    if (c.device.core != Core::Bits12)
        for (const auto& emit : FloatConversions()) emit(c);

    // The head is made after the emitters have run, because some declare variables as they go,
    // such as CompileReturn with its stack bytes on the 12-bit core.
    std::string program = StandaloneProgramHead(c, "");
    for (const auto& line : c.out.asmlist) program += line + "\n";
    // The 12-bit core has no Return instruction, so its stubs end in Retlw 0.
    const std::string back = c.device.core == Core::Bits12 ? "\tRetlw 0\n" : "\tReturn\n";
    for (const char* routine : {"FLO@0832U", "FLO@1632U", "FLO@3232S", "INT@3232"}) program += routine + back;
    // org moves FAR to the address of the case, which must lie past the end of everything written
    // above it, or the two would overlap.
    program += "SUB" + back + "HANDLER" + back + "\torg " + std::to_string(t.farAddress) + "\nFAR" + back + "\tEND\n";

    TempDir dir;
    dir.Write("EMIT.ASM", program);
    // -i makes symbols ignore case, -k asks for the error file read below, and -w 2 keeps warnings
    // and messages out, so that whatever the file holds is an error.
    const auto run = RunProcess({"gpasm", "-k", "-w", "2", "-i", "-e", "OFF", "EMIT.ASM"}, dir.path(), 60);
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err << "\n" << program;
    EXPECT_EQ(dir.Read("EMIT.err"), "") << program;
}

// With pages of 512 words, 0x600 begins page 3 of the 16F57, and 0x2C0 (704) is in page 1 of the
// 12F509 at offset 192, still within the 256 words a Call reaches. With 2048-word pages, 0x1800
// begins page 3 of the 16F877A. The 18F452 has no such pages; 0x6000 is a byte address.
INSTANTIATE_TEST_SUITE_P(Families, EveryEmitterAssembles,
                         ::testing::Values(FamilyCase{"16F57", Core12Emitters, 0x600}, FamilyCase{"12F509", Core12Emitters, 0x2C0},
                                           FamilyCase{"16F877A", Core14Emitters, 0x1800}, FamilyCase{"18F452", Core16Emitters, 0x6000}));

} // namespace
