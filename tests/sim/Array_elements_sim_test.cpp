// Array element stores and loads written by the emitters for a chosen RAM layout and run in gpsim:
// arrays that cross a bank boundary on the 14-bit core (through the library), arrays outside bank 0
// on the 12-bit core (FSR's bank bits) and at the top of a 16-bit core bank (the carry into FSR0H),
// indexes in W, in BYTE, WORD and BIT variables, and WORD values passed in PP0 and PP0H as READ and
// SET pass them. Expected values follow from what was stored where, never from the generated code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Library14Fixture.h"
#include "LineFixture.h"
#include "SimHarness.h"
#include "emit/Instructions.h"
#include "emit/Ram_banks.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/System_variables.h"

using namespace kxtest;

namespace {

std::string Code(const Compiler& c) {
    std::string text;
    for (const auto& line : c.out.asmlist) text += line + "\n";
    return text;
}

// A byte or word constant into a variable through the emitters.
void Set(Compiler& c, const std::string& name, int value, bool word = false) {
    EmitMovlw(c, std::to_string(value & 255));
    EmitMovwf(c, name);
    if (!word) return;
    EmitMovlw(c, std::to_string((value >> 8) & 255));
    EmitMovwf(c, name + "H");
}

// ---- 14-bit core: a WORD and a BYTE array across the bank 0-1 boundary, and one in bank 2 ----

struct Layout14 {
    uint32_t words = 0x7A;   // WORDS[8]: elements 0-2 at 0x7A-0x7F, elements 3-7 from 0xA0
    uint32_t bytes = 0xEC;   // BYTES[10]: elements 0-3 at 0xEC-0xEF, elements 4-9 from 0x110
    uint32_t high = 0x120;   // HIGHW[4] in bank 2
};

class CrossBank14 : public ::testing::Test {
protected:
    CrossBank14() : f("16F877A") {
        f.DeclareArithmeticWork();
        f.Declare({"PP4", "PP6", "GEN4", "GEN4H"});
        f.c.decl.config = {true, "\t__CONFIG _HS_OSC & _WDT_OFF & _LVP_OFF"};
        AddArray("WORDS", TypeWordArray, layout.words, 8);
        AddArray("BYTES", TypeByteArray, layout.bytes, 10);
        AddArray("HIGHW", TypeWordArray, layout.high, 4);
        for (const char* name : {"IDX", "IBIT", "VX", "R1", "R2", "R3", "R4", "R5"}) Variable(name);
    }

    void AddArray(const std::string& name, uint8_t type, uint32_t address, uint16_t count) {
        AddRow(f.c, name, type, address, type == TypeWordArray ? KindWordArrayHead : KindByteArrayHead, count);
        f.equates += name + " equ " + std::to_string(address) + "\n";
    }
    void Variable(const std::string& name) {
        const uint32_t address = f.Reserve(name, 2);
        AddRow(f.c, name, TypeWord, address);
        AddRow(f.c, name + "H", TypeByte, address + 1);
    }
    // A byte pair at a physical address, to read what landed there.
    void Probe(const std::string& name, uint32_t address) {
        f.equates += name + " equ " + std::to_string(address) + "\n" + name + "H equ " + std::to_string(address + 1) + "\n";
    }

    kxsim::SimOutcome Run(const std::vector<kxsim::ValueExpectation>& expect) {
        ResetRamBank(f.c);
        f.Write();
        EXPECT_EQ(f.c.msg.ErrorCount, 0u) << (f.c.msg.ErrorMemo.empty() ? "" : f.c.msg.ErrorMemo.front());
        kxsim::SimOptions options;
        options.device = "16F877A";
        options.end = "Finish";
        options.cycleLimit = 100000;
        options.expect = expect;
        return kxsim::RunSimAssembler(f.Program(Code(f.c) + "Finish\tgoto Finish\n"), options);
    }

    Library14Fixture f;
    Layout14 layout;
};

// Every element of the crossing WORD array, stored by a BYTE index with the value in PP0 and PP0H,
// lands at its physical place: linear address base + 2i with the bank gap of 32 bytes added.
TEST_F(CrossBank14, WordValuesInPp0ReachEveryElementAcrossTheBoundary) {
    Compiler& c = f.c;
    ASSERT_FALSE(ArrayInOneBank(c, "WORDS"));
    std::vector<kxsim::ValueExpectation> expect;
    for (int i = 0; i < 8; ++i) {
        const int value = 0x1100 * (i + 1) + i;
        Set(c, "PP0", value, true);
        Set(c, "IDX", i);
        EmitArrayStore(c, true, {'W', "PP0", 0}, "WORDS", {'B', "IDX", 0});
        const uint32_t linear = layout.words + 2 * i;
        const uint32_t physical = linear >= 0x80 ? linear + 32 : linear;
        Probe("P" + std::to_string(i), physical);
        expect.push_back(kxsim::Expect("P" + std::to_string(i), 2, value));
    }
    // Read back element 5 through get@warray into a WORD variable, element 2 by the index in W.
    Set(c, "IDX", 5);
    EmitArrayLoad(c, true, "WORDS", {'B', "IDX", 0}, {'W', "R1", 0});
    EmitMovlw(c, "2");
    EmitArrayLoad(c, true, "WORDS", {'E', {}, 0}, {'W', "R2", 0});
    expect.push_back(kxsim::Expect("R1", 2, 0x1100 * 6 + 5));
    expect.push_back(kxsim::Expect("R2", 2, 0x1100 * 3 + 2));
    EXPECT_TRUE(c.need.NeedPutWarray && c.need.NeedGetWarray);
    const auto outcome = Run(expect);
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// An index held in W with the value in PP0 and PP0H: neither the one-bank path nor the library path
// may keep the index in the value's bytes.
TEST_F(CrossBank14, IndexInWKeepsAWordValueInPp0) {
    Compiler& c = f.c;
    Set(c, "PP0", 0xBEEF, true);
    EmitMovlw(c, "3");
    EmitArrayStore(c, true, {'W', "PP0", 0}, "WORDS", {'E', {}, 0});
    Set(c, "PP0", 0xCAFE, true);
    EmitMovlw(c, "1");
    EmitArrayStore(c, true, {'W', "PP0", 0}, "HIGHW", {'E', {}, 0});
    Probe("P3", 0xA0);
    Probe("H1", layout.high + 2);
    const auto outcome = Run({kxsim::Expect("P3", 2, 0xBEEF), kxsim::Expect("H1", 2, 0xCAFE)});
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// The BYTE array across the bank 1-2 boundary (find@address adds the second gap and sets IRP), by
// BYTE, BIT and in-W indexes, with BYTE, BIT and constant values; the first and last elements.
TEST_F(CrossBank14, ByteArrayAcrossBanksOneAndTwo) {
    Compiler& c = f.c;
    ASSERT_FALSE(ArrayInOneBank(c, "BYTES"));
    Set(c, "VX", 77);
    Set(c, "IDX", 9);
    EmitArrayStore(c, false, {'B', "VX", 0}, "BYTES", {'B', "IDX", 0});
    EmitBsf(c, "IBIT", 0);
    EmitArrayStore(c, false, {'C', "200", 0}, "BYTES", {'T', "IBIT", 0});
    EmitMovlw(c, "4");
    EmitArrayStore(c, false, {'T', "IBIT", 0}, "BYTES", {'E', {}, 0});
    EmitClrf(c, "IDX");
    EmitArrayStore(c, false, {'C', "5", 0}, "BYTES", {'B', "IDX", 0});
    // Read back by index: element 9 into W then R3, element 4 into a WORD, element 1 by the BIT.
    Set(c, "IDX", 9);
    EmitArrayLoad(c, false, "BYTES", {'B', "IDX", 0}, {'R', {}, 0});
    EmitMovwf(c, "R3");
    Set(c, "R4", 0xFFFF, true);
    EmitMovlw(c, "4");
    EmitArrayLoad(c, false, "BYTES", {'E', {}, 0}, {'W', "R4", 0});
    EmitArrayLoad(c, false, "BYTES", {'T', "IBIT", 0}, {'B', "R5", 0});
    Probe("E0", layout.bytes);
    Probe("E1", layout.bytes + 1);
    Probe("E4", 0x110);
    Probe("E9", 0x115);
    const auto outcome = Run({kxsim::Expect("E0", 1, 5), kxsim::Expect("E1", 1, 200), kxsim::Expect("E4", 1, 1), kxsim::Expect("E9", 1, 77), kxsim::Expect("R3", 1, 77),
                              kxsim::Expect("R4", 2, 1), kxsim::Expect("R5", 1, 200)});
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// ---- 12-bit and 16-bit cores: direct addressing, no library ----

struct DirectCase {
    const char* device;
    const char* config;
    uint32_t bytesAt;  // BYTES[6]
    uint32_t wordsAt;  // WORDS[3]
    uint32_t varsAt;   // IDX, IBIT, VX, VXH, R1, R1H, R2, R3, R3H, IW, IWH, R4 ...
    uint32_t workAt;   // the work bytes the emitters declare
};

void PrintTo(const DirectCase& d, std::ostream* os) { *os << d.device; }

class DirectArrays : public ::testing::TestWithParam<DirectCase> {};

// Elements of arrays outside the variables' bank (12-bit: FSR's bank bits must be the array's when
// INDF is used; 16-bit: an array across a 256-byte boundary needs the carry into FSR0H).
TEST_P(DirectArrays, StoreAndLoadByEveryIndexKind) {
    const DirectCase& d = GetParam();
    Compiler c;
    ASSERT_TRUE(PrepareDevice(c, d.device));
    c.set.WatchdogEnabled = false;
    AddRow(c, "BYTES", TypeByteArray, d.bytesAt, KindByteArrayHead, 6);
    AddRow(c, "WORDS", TypeWordArray, d.wordsAt, KindWordArrayHead, 3);
    const char* names[] = {"IDX", "IBIT", "VX", "VXH", "R1", "R1H", "R2", "R3", "R3H", "IW", "IWH", "R4", "R4H", "R4HH", "R4HHH"};
    uint32_t address = d.varsAt;
    for (const char* name : names) AddRow(c, name, TypeByte, address++);
    c.symbols.NextRamAddress = d.workAt;
    // The 12-bit core keeps an index from W in PP4, which its programs have at a fixed place.
    if (c.device.core == Core::Bits12) UseSystemVariable(c, "PP4");
    else
        for (const char* name : {"GEN4H", "PP0H", "PP3", "PP3H", "GEN4", "PP6", "PP6H", "GEN3H", "PP0"}) UseSystemVariable(c, name);
    ASSERT_TRUE(ArrayInOneBank(c, "BYTES"));

    // BYTES[5] := 99 by a BYTE index, BYTES[1] := VX (the low byte of 0x1234) by a BIT index,
    // BYTES[2] := 1 from a BIT, by the index in W.
    Set(c, "IDX", 5);
    EmitArrayStore(c, false, {'C', "99", 0}, "BYTES", {'B', "IDX", 0});
    Set(c, "VX", 0x1234, true);
    EmitBsf(c, "IBIT", 0);
    EmitArrayStore(c, false, {'W', "VX", 0}, "BYTES", {'T', "IBIT", 0});
    EmitMovlw(c, "2");
    EmitArrayStore(c, false, {'T', "IBIT", 0}, "BYTES", {'E', {}, 0});
    // WORDS[2] := VX by a WORD index of 2, WORDS[1] := 300 by the BIT index, WORDS[0] := VX's low
    // byte with the high byte cleared, by the index in W.
    Set(c, "IW", 2, true);
    EmitArrayStore(c, true, {'W', "VX", 0}, "WORDS", {'W', "IW", 0});
    EmitArrayStore(c, true, {'C', "300", 0}, "WORDS", {'T', "IBIT", 0});
    EmitClrw(c);
    EmitArrayStore(c, true, {'B', "VX", 0}, "WORDS", {'E', {}, 0});
    // Loads back into variables in the other bank.
    EmitArrayLoad(c, false, "BYTES", {'B', "IDX", 0}, {'B', "R1", 0});
    EmitArrayLoad(c, false, "BYTES", {'T', "IBIT", 0}, {'B', "R2", 0});
    EmitArrayLoad(c, true, "WORDS", {'W', "IW", 0}, {'W', "R3", 0});
    Set(c, "R4", 0xFFFF, true);
    Set(c, "R4HH", 0xFFFF, true);
    EmitArrayLoad(c, true, "WORDS", {'T', "IBIT", 0}, {'D', "R4", 0});
    ResetRamBank(c);

    std::string program = StandaloneProgramHead(c, d.config) + Code(c);
    for (int i = 0; i < 6; ++i) program += "E" + std::to_string(i) + "\tequ\t" + std::to_string(d.bytesAt + i) + "\n";
    for (int i = 0; i < 3; ++i)
        program += "W" + std::to_string(i) + "\tequ\t" + std::to_string(d.wordsAt + 2 * i) + "\nW" + std::to_string(i) + "H\tequ\t" +
                   std::to_string(d.wordsAt + 2 * i + 1) + "\n";
    program += "Finish\tgoto Finish\n\tEND\n";
    kxsim::SimOptions options;
    options.device = d.device;
    options.end = "Finish";
    options.cycleLimit = 20000;
    options.expect = {kxsim::Expect("E5", 1, 99),    kxsim::Expect("E1", 1, 0x34),  kxsim::Expect("E2", 1, 1),     kxsim::Expect("W2", 2, 0x1234),
                      kxsim::Expect("W1", 2, 300),   kxsim::Expect("W0", 2, 0x34),  kxsim::Expect("R1", 1, 99),    kxsim::Expect("R2", 1, 0x34),
                      kxsim::Expect("R3", 2, 0x1234), kxsim::Expect("R4", 4, 300)};
    const auto outcome = kxsim::RunSimAssembler(program, options, std::string(d.device) + ".asm");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis() << "\n" << program;
}

INSTANTIATE_TEST_SUITE_P(Families, DirectArrays,
                         ::testing::Values(DirectCase{"12F509", "_IntRC_OSC & _WDT_OFF & _MCLRE_ON", 0x30, 0x38, 0x10, 0x07},
                                           DirectCase{"18F452", "OSC=HS, WDT=OFF, LVP=OFF", 0x2FC, 0x3FA, 0x80, 0x20}));

} // namespace
