// Bit copies across RAM banks, as written: the bit must be read in the source's bank and written
// in the destination's, with nothing but a status flag carrying it between the two; a port is
// tested before anything is written; W is stored bit by bit. The sequence is the point here, so the
// tests compare it line by line (the values are run in gpsim by Moves_sim_test).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LineFixture.h"
#include "emit/Moves.h"
#include "emit/Stores.h"

using namespace kxtest;
using Lines = std::vector<std::string>;

namespace {

// One register or byte in each kind of place the copies distinguish, per core.
void Prepare(Compiler& c, int core) {
    PrepareCompiler(c, 4, core);
    c.device.CodePageCount = 1;
    if (core == 12) {
        AddRow(c, "STATUS", 0, 0x03, 1);
        AddRow(c, "FSR", 0, 0x04, 1);
        AddRow(c, "PORTB", 0, 0x06, 1);
        AddRow(c, "TRISB", 0, 0x07, 3);
        AddRow(c, "COMMON", 0, 0x0A); // reached from every bank
        AddRow(c, "B0", 0, 0x10);
        AddRow(c, "B1", 0, 0x30);
    } else if (core == 14) {
        AddRow(c, "STATUS", 0, 0x03, 1);
        AddRow(c, "PORTB", 0, 0x06, 1);
        AddRow(c, "B0", 0, 0x20);
        AddRow(c, "B0B", 0, 0x21);
        AddRow(c, "B1", 0, 0xA0);
        AddRow(c, "B1B", 0, 0xA1);
        AddRow(c, "B3", 0, 0x1A0);
    } else {
        c.device.AccessBankEnd = 0x7F;
        AddRow(c, "STATUS", 0, 0xFD8, 1);
        AddRow(c, "WREG", 0, 0xFE8, 1);
        AddRow(c, "LATB", 0, 0xF8A, 1);
        AddRow(c, "A0", 0, 0x10);  // access RAM
        AddRow(c, "N0", 0, 0x90);  // bank 0, above the access RAM
        AddRow(c, "N1", 0, 0x100);
        AddRow(c, "N5", 0, 0x5A0);
    }
}

struct CopyCase {
    const char* name;
    int core;
    int assumedBank;
    std::function<void(Compiler&)> write;
    Lines expected;
};

void PrintTo(const CopyCase& t, std::ostream* os) { *os << t.name; }

class BitCopySequence : public ::testing::TestWithParam<CopyCase> {};

TEST_P(BitCopySequence, AsWritten) {
    const CopyCase& t = GetParam();
    Compiler c;
    Prepare(c, t.core);
    c.out.CurrentRamBank = t.assumedBank;
    t.write(c);
    EXPECT_EQ(c.out.asmlist, t.expected);
    EXPECT_EQ(c.msg.ErrorCount, 0u);
}

const CopyCase kCases[] = {
    // 14-bit core.
    {"SameBank14", 14, 0, [](Compiler& c) { MoveBitToBit(c, "B1", 3, "B1B", 5); },
     {"; Bit_Bit B1,3,B1B,5", "\tBsf STATUS,5", "ram_bank = 1", "\tBsf B1B,5", "\tBtfss B1,3", "\tBcf B1B,5"}},
    {"PortSourceTestedFirst14", 14, 0, [](Compiler& c) { MoveBitToBit(c, "PORTB", 2, "B0", 1); },
     {"; Bit_Bit PORTB,2,B0,1", "\tBtfsc PORTB,2", "\tBsf B0,1", "\tBtfss PORTB,2", "\tBcf B0,1"}},
    {"PortDestinationWrittenOnce14", 14, 0, [](Compiler& c) { MoveBitToBit(c, "B0", 0, "PORTB", 3); },
     {"; Bit_Bit B0,0,PORTB,3", "\tBtfsc B0,0", "\tBsf PORTB,3", "\tBtfss B0,0", "\tBcf PORTB,3"}},
    {"Bank0ToBank1ThroughDc", 14, 0, [](Compiler& c) { MoveBitToBit(c, "B0", 1, "B1", 7); },
     {"; Bit_Bit B0,1,B1,7", "\tClrdc", "\tBtfsc B0,1", "\tSetdc", "\tBsf STATUS,5", "ram_bank = 1", "\tSkpndc", "\tBsf B1,7",
      "\tSkpdc", "\tBcf B1,7"}},
    {"Bank3ToBank0ThroughDc", 14, 0, [](Compiler& c) { MoveBitToBit(c, "B3", 0, "B0", 4); },
     {"; Bit_Bit B3,0,B0,4", "\tBsf STATUS,5", "\tBsf STATUS,6", "ram_bank = 3", "\tClrdc", "\tBtfsc B3,0", "\tSetdc",
      "\tBcf STATUS,5", "\tBcf STATUS,6", "ram_bank = 0", "\tSkpndc", "\tBsf B0,4", "\tSkpdc", "\tBcf B0,4"}},
    // DC itself cannot carry DC: a source every bank reaches is read in the destination's bank.
    {"DigitCarrySourceReadInTheDestinationBank", 14, 0, [](Compiler& c) { MoveBitToBit(c, "STATUS", 1, "B1", 0); },
     {"; Bit_Bit STATUS,1,B1,0", "\tBsf STATUS,5", "ram_bank = 1", "\tBsf B1,0", "\tBtfss STATUS,1", "\tBcf B1,0"}},
    {"BitOntoItselfKeepsItsValue", 14, 0, [](Compiler& c) { MoveBitToBit(c, "B0", 2, "B0", 2); }, {"; Bit_Bit B0,2,B0,2"}},
    {"ByteBitZeroThroughCarry", 14, 0, [](Compiler& c) { MoveByteToBit(c, "B1", "B0", 6); },
     {"\tBsf STATUS,5", "ram_bank = 1", "\tRrf B1,W", "\tBcf STATUS,5", "ram_bank = 0", "\tSkpnc", "\tBsf B0,6", "\tSkpc",
      "\tBcf B0,6"}},
    {"ByteBitZeroInOneBank", 14, 1, [](Compiler& c) { MoveByteToBit(c, "B0", "B0B", 1); },
     {"\tBcf STATUS,5", "ram_bank = 0", "\tBsf B0B,1", "\tBtfss B0,0", "\tBcf B0B,1"}},
    {"UnbankedByteSourceSelectsTheDestination", 14, 1, [](Compiler& c) { MoveByteToBit(c, "STATUS", "B0", 4); },
     {"\tBcf STATUS,5", "ram_bank = 0", "\tBsf B0,4", "\tBtfss STATUS,0", "\tBcf B0,4"}},
    {"WIntoBit14", 14, 0, [](Compiler& c) { StoreWToBit(c, "B1", 2); },
     {"\tBsf STATUS,5", "ram_bank = 1", "\tAndlw 1", "\tSkpnz", "\tBcf B1,2", "\tSkpz", "\tBsf B1,2"}},
    {"ZeroFlagTestedBeforeClrw14", 14, 0, [](Compiler& c) { MoveBitToW(c, "STATUS", 2); },
     {"\tBtfsc STATUS,2", "\tMovlw 1", "\tBtfss STATUS,2", "\tClrw"}},

    // 12-bit core: the bank bits are FSR bits 5 and 6; shadows copy to the hardware.
    {"Bank0ToBank1ThroughDc12", 12, 0, [](Compiler& c) { MoveBitToBit(c, "B0", 1, "B1", 2); },
     {"; Bit_Bit B0,1,B1,2", "\tBcf STATUS,1", "\tBtfsc B0,1", "\tBsf STATUS,1", "\tBsf FSR,5", "ram_bank = 1",
      "\tBtfsc STATUS,1", "\tBsf B1,2", "\tBtfss STATUS,1", "\tBcf B1,2"}},
    {"IntoTheTrisShadow12", 12, 0, [](Compiler& c) { MoveBitToBit(c, "B1", 0, "TRISB", 3); },
     {"; Bit_Bit B1,0,TRISB,3", "\tBsf FSR,5", "ram_bank = 1", "\tBsf TRISB,3", "\tBtfss B1,0", "\tBcf TRISB,3",
      "\tMovfw TRISB", "\tTris PORTB"}},
    {"CommonDestinationReadsTheSourceInItsBank12", 12, 1, [](Compiler& c) { MoveBitToBit(c, "B0", 5, "COMMON", 1); },
     {"; Bit_Bit B0,5,COMMON,1", "\tBcf FSR,5", "ram_bank = 0", "\tBsf COMMON,1", "\tBtfss B0,5", "\tBcf COMMON,1"}},
    {"PortByteSourceTestedFirst12", 12, 0, [](Compiler& c) { MoveByteToBit(c, "PORTB", "B1", 4); },
     {"\tBsf FSR,5", "ram_bank = 1", "\tBtfsc PORTB,0", "\tBsf B1,4", "\tBtfss PORTB,0", "\tBcf B1,4"}},
    {"WIntoTheTrisShadow12", 12, 0, [](Compiler& c) { StoreWToBit(c, "TRISB", 0); },
     {"\tAndlw 1", "\tBtfsc STATUS,2", "\tBcf TRISB,0", "\tBtfss STATUS,2", "\tBsf TRISB,0", "\tMovfw TRISB", "\tTris PORTB"}},
    {"BitIntoTheTrisShadowByte12", 12, 0, [](Compiler& c) { MoveBitToByte(c, "B0", 3, "TRISB"); },
     {"\tClrw", "\tBtfsc B0,3", "\tMovlw 1", "\tMovwf TRISB", "\tTris PORTB"}},

    // 16-bit core: the access RAM needs no bank; two banked bytes of different banks go through DC.
    {"AccessSourceIntoBank5", 18, 0, [](Compiler& c) { MoveBitToBit(c, "A0", 1, "N5", 2); },
     {"; Bit_Bit A0,1,N5,2", "\tMovlb 5", "ram_bank = 5", "\tBsf N5,2", "\tBtfss A0,1", "\tBcf N5,2"}},
    {"Bank1ToBank5ThroughDc", 18, 0, [](Compiler& c) { MoveBitToBit(c, "N1", 0, "N5", 7); },
     {"; Bit_Bit N1,0,N5,7", "\tMovlb 1", "ram_bank = 1", "\tBcf STATUS,1", "\tBtfsc N1,0", "\tBsf STATUS,1", "\tMovlb 5",
      "ram_bank = 5", "\tBtfsc STATUS,1", "\tBsf N5,7", "\tBtfss STATUS,1", "\tBcf N5,7"}},
    {"BankedSourceIntoAccess", 18, 0, [](Compiler& c) { MoveBitToBit(c, "N5", 3, "A0", 4); },
     {"; Bit_Bit N5,3,A0,4", "\tMovlb 5", "ram_bank = 5", "\tBsf A0,4", "\tBtfss N5,3", "\tBcf A0,4"}},
    // Bank 0 above the access RAM shares its address bits with the access RAM, yet needs Movlb 0.
    {"BankZeroSourceIntoAccess", 18, 5, [](Compiler& c) { MoveBitToBit(c, "N0", 1, "A0", 2); },
     {"; Bit_Bit N0,1,A0,2", "\tMovlb 0", "ram_bank = 0", "\tBsf A0,2", "\tBtfss N0,1", "\tBcf A0,2"}},
    {"LatchDestinationWrittenOnce", 18, 0, [](Compiler& c) { MoveBitToBit(c, "A0", 0, "LATB", 1); },
     {"; Bit_Bit A0,0,LATB,1", "\tBtfsc A0,0", "\tBsf LATB,1", "\tBtfss A0,0", "\tBcf LATB,1"}},
    {"ByteBitZeroThroughCarry16", 18, 0, [](Compiler& c) { MoveByteToBit(c, "N1", "N5", 0); },
     {"\tMovlb 1", "ram_bank = 1", "\tRrcf N1,W", "\tMovlb 5", "ram_bank = 5", "\tSkpnc", "\tBsf N5,0", "\tSkpc", "\tBcf N5,0"}},
    {"WIntoBit16", 18, 0, [](Compiler& c) { StoreWToBit(c, "N1", 5); },
     {"\tMovlb 1", "ram_bank = 1", "\tBtfsc WREG,0", "\tBsf N1,5", "\tBtfss WREG,0", "\tBcf N1,5"}},
    // Clrw is Clrf WREG, which sets Z, and would also lose a bit of W itself.
    {"ZeroFlagTestedBeforeClrw16", 18, 0, [](Compiler& c) { MoveBitToW(c, "STATUS", 2); },
     {"\tBtfsc STATUS,2", "\tMovlw 1", "\tBtfss STATUS,2", "\tClrw"}},
    {"BitOfWRegKept16", 18, 0, [](Compiler& c) { MoveBitToW(c, "WREG", 3); }, {"\tAndlw 8", "\tSkpz", "\tMovlw 1"}},
};

INSTANTIATE_TEST_SUITE_P(Shapes, BitCopySequence, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

} // namespace
