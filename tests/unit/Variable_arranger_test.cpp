// RAM placement: the order of the kinds, the bank rules and their warnings, the one-bank flag,
// the system-variable overflow; and the equates written into the assembler text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DeclarationRun.h"
#include "LineFixture.h"
#include "symbols/Variable_arranger.h"

using namespace kxtest;

namespace {

// Pass 4 on the four-bank layout of PrepareCompiler: bank 0 0x20-0x7F, bank 1 0xA0-0xEF, ...
class Arranging : public ::testing::Test {
protected:
    // Runs before each test, and is also called by hand in the bank-crossing test to prepare a
    // fresh compiler for each case.
    void SetUp() override {
        PrepareCompiler(c, 4, 14);
        SetLine(c, "X = 1");
    }
    // A missing row is reported under its name and read as 0, so the remaining checks of the test
    // still run.
    uint32_t ValueOf(const std::string& name) const {
        const SymbolRow* row = FindRow(c, name);
        EXPECT_NE(row, nullptr) << name;
        return row ? row->Value : 0;
    }
    // Keeps only warnings, without their frame: the prefix is 14 characters and the closing " ***"
    // is 4, so 18 characters go in all. Tests can then compare the bare text.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> lines;
        for (const auto& line : c.msg.ErrorMemo)
            if (line.rfind("\tWarning!\t*** ", 0) == 0) lines.push_back(line.substr(14, line.size() - 18));
        return lines;
    }
    Compiler c;
};

// The rows are added out of order on purpose. The 0x99 values are placeholders that the
// arrangement must replace, while the fixed address 0x60 of ATV has to survive it.
TEST_F(Arranging, KindsFollowTheirFixedOrder) {
    AddRow(c, "LIM", TypeConstant, 5, KindConstant);
    AddRow(c, "USR", TypeByte, 0x99, KindUserVariable);
    AddRow(c, "SAVE", TypeByte, 0x7F, KindContextSave);
    AddRow(c, "ATV", TypeByte, 0x60, KindFixedAddress);
    AddRow(c, "PORTB", TypeByte, 6, KindRegister);
    AddRow(c, "USB1", TypeByte, 0x150, KindUsbBuffer);
    AddRow(c, "SYS", TypeByte, 0x99, KindSystemVariable);
    AddRow(c, "PP0", TypeByte, 0x99, KindWorkRegister);
    AddRow(c, "AL", TypeByte, 0, KindAlias, 0, "USR");
    EXPECT_TRUE(ArrangeVariables(c));
    std::vector<std::string> order;
    for (const auto& row : c.symbols.rows) order.push_back(row.Name);
    EXPECT_EQ(order, (std::vector<std::string>{"PORTB", "PP0", "SYS", "USR", "ATV", "SAVE", "USB1", "LIM", "AL"}));
    EXPECT_EQ(ValueOf("PP0"), 0x20u);
    EXPECT_EQ(ValueOf("SYS"), 0x21u);
    EXPECT_EQ(ValueOf("USR"), 0x22u);
    EXPECT_EQ(ValueOf("ATV"), 0x60u);
    EXPECT_EQ(ValueOf("AL"), 0x22u) << "an alias follows its target";
    EXPECT_EQ(c.symbols.SystemVariableBytes, 6u) << "PP0, SYS, USR, ATV, SAVE and USB1";
    EXPECT_EQ(c.symbols.SystemVariableCount, 1u);
    // The next free address stands at the start of bank 0 again after the arrangement, although
    // bytes were placed up to 0x22.
    EXPECT_EQ(c.symbols.NextRamAddress, 0x20u);
}

// The order is by character code: PP0 comes before the longer PP0H, and the underscore follows the
// capitals, so _SIGN is last. The user variable takes the first byte after them all, 0x25.
TEST_F(Arranging, WorkRegistersAreSortedByNameOnFourteenAndSixteenBitCores) {
    for (const char* name : {"PP0H", "TVQ#VAR0", "GEN", "PP0", "_SIGN"}) AddRow(c, name, TypeByte, 0, KindWorkRegister);
    AddRow(c, "FIRSTUSER", TypeByte, 0, KindUserVariable);
    ArrangeVariables(c);
    EXPECT_EQ(ValueOf("GEN"), 0x20u);
    EXPECT_EQ(ValueOf("PP0"), 0x21u);
    EXPECT_EQ(ValueOf("PP0H"), 0x22u);
    EXPECT_EQ(ValueOf("TVQ#VAR0"), 0x23u);
    EXPECT_EQ(ValueOf("_SIGN"), 0x24u);
    EXPECT_EQ(ValueOf("FIRSTUSER"), 0x25u);
}

TEST_F(Arranging, TwelveBitWorkRegistersKeepTheirOrderOfUse) {
    c.device.core = Core::Bits12;
    // These names are in exactly the reverse of alphabetical order, so a sort on this core would
    // change each of the four addresses.
    for (const char* name : {"TRISB", "PP4", "GEN", "BPF"}) AddRow(c, name, TypeByte, 0, KindWorkRegister);
    ArrangeVariables(c);
    EXPECT_EQ(ValueOf("TRISB"), 0x20u);
    EXPECT_EQ(ValueOf("PP4"), 0x21u);
    EXPECT_EQ(ValueOf("GEN"), 0x22u);
    EXPECT_EQ(ValueOf("BPF"), 0x23u);
}

TEST_F(Arranging, ByteArrayHeadSharesElementZero) {
    // Moving the start of bank 0 from 0x20 to 0x30 shows that placement begins at the device's own
    // range.
    c.device.BankRamRanges[0].start = 0x30;
    AddRow(c, "CNT", TypeByte, 0, KindUserVariable);
    AddRow(c, "BUF", TypeByteArray, 0, KindByteArrayHead, 4);
    for (int i = 0; i < 4; ++i) AddRow(c, "BUF#" + std::to_string(i), TypeByte, 0, KindByteArrayElement);
    ArrangeVariables(c);
    EXPECT_EQ(ValueOf("CNT"), 0x30u);
    EXPECT_EQ(ValueOf("BUF"), 0x31u);
    EXPECT_EQ(ValueOf("BUF#0"), 0x31u);
    EXPECT_EQ(ValueOf("BUF#3"), 0x34u);
    // One byte for CNT and four for the elements; the head is only another name for BUF#0 and adds
    // nothing.
    EXPECT_EQ(c.symbols.SystemVariableBytes, 5u);
}

// The rows as DIM declares them: at a fixed address element 0 stands on the head's two bytes.
void AddWordArray(Compiler& c, const std::string& name, int count, bool fixed = false, uint32_t at = 0) {
    // The head row carries the element count. For an array that is not fixed the addresses given
    // here are all built on 0, and the arrangement replaces them.
    AddRow(c, name, TypeWordArray, at, fixed ? KindFixedWordArrayHead : KindWordArrayHead, static_cast<uint16_t>(count));
    AddRow(c, name + "H", TypeByte, at + 1, fixed ? KindFixedWordArrayHeadHigh : KindWordArrayHeadHigh);
    for (int i = 0; i < count; ++i) {
        const uint8_t kind = fixed ? KindFixedWordArrayElement : KindWordArrayElement;
        // Each element is a WORD row followed by a BYTE row for its high half, two addresses per
        // element: with the array at 0x40, element 1 gets 0x42 and its high byte 0x43.
        AddRow(c, name + "#" + std::to_string(i), TypeWord, at + 2 * i, kind);
        AddRow(c, name + "#" + std::to_string(i) + "H", TypeByte, at + 1 + 2 * i, kind);
    }
}

TEST_F(Arranging, WordArrayElementZeroSharesTheHeadsTwoBytes) {
    AddWordArray(c, "WA", 2);
    ArrangeVariables(c);
    EXPECT_EQ(ValueOf("WA"), 0x20u);
    EXPECT_EQ(ValueOf("WAH"), 0x21u);
    EXPECT_EQ(ValueOf("WA#0"), 0x20u);
    EXPECT_EQ(ValueOf("WA#0H"), 0x21u);
    EXPECT_EQ(ValueOf("WA#1H"), 0x23u);
    // Two elements of two bytes each; the head and its high byte share those of element 0 and are
    // not counted again.
    EXPECT_EQ(c.symbols.SystemVariableBytes, 4u);
}

TEST_F(Arranging, WordArrayHeadAtTheBankEndKeepsElementZeroWithIt) {
    // 0x5F bytes fill 0x20 to 0x7E and leave one free byte in bank 0, at 0x7F. The head's low byte
    // takes it and the high byte goes on at 0xA0, and element 0 must split in the same way, or the
    // head and WA#0 would name different bytes.
    for (int i = 0; i < 0x5F; ++i) AddRow(c, "F" + std::to_string(i), TypeByte, 0, KindUserVariable);
    AddWordArray(c, "WA", 2);
    ArrangeVariables(c);
    EXPECT_EQ(ValueOf("WA"), 0x7Fu);
    EXPECT_EQ(ValueOf("WAH"), 0xA0u);
    EXPECT_EQ(ValueOf("WA#0"), 0x7Fu);
    EXPECT_EQ(ValueOf("WA#0H"), 0xA0u);
    EXPECT_EQ(ValueOf("WA#1"), 0xA1u);
}

// An arrangement of an arranged table changes nothing: the pass that checks the statements and the
// pass that writes the code see the same addresses.
TEST_F(Arranging, FixedWordArrayElementsStayOnTheHead) {
    AddWordArray(c, "FA", 2, true, 0x40);
    // The second call works on rows that already carry their final addresses, so an offset added
    // twice would show in the values below.
    ArrangeVariables(c);
    ArrangeVariables(c);
    EXPECT_EQ(ValueOf("FA"), 0x40u);
    EXPECT_EQ(ValueOf("FA#0"), 0x40u);
    EXPECT_EQ(ValueOf("FA#0H"), 0x41u);
    EXPECT_EQ(ValueOf("FA#1H"), 0x43u);
    EXPECT_EQ(c.symbols.SystemVariableBytes, 4u) << "the heads take no byte";
}

// One variable placed after a run of filler bytes, with the warning its position must give; an
// empty text means that none is expected.
struct CrossingCase {
    uint8_t type;
    uint32_t fill; // bytes before the variable
    std::string warning;
};

TEST_F(Arranging, MultiByteVariablesAcrossABankEndAreWarnedOf) {
    // Bank 0 holds 0x60 bytes and bank 1 holds 0x50. A fill of 0x5F puts V at 0x7F, so the second
    // byte of a WORD crosses, and 0x60 + 0x50 - 2 puts it at 0xEE, two bytes before the end of
    // bank 1. With 0x5E a WORD takes 0x7E and 0x7F and just fits.
    const std::vector<CrossingCase> cases = {
        {TypeWord, 0x5F, "WORD Variable 'V' Crossing Bank boundary 0-1"},
        {TypeDword, 0x5E, "DWORD Variable 'V' Crossing Bank boundary 0-1"},
        {TypeFloat, 0x5D, "FLOAT Variable 'V' Crossing Bank boundary 0-1"},
        {TypeDword, 0x60 + 0x50 - 2, "DWORD Variable 'V' Crossing Bank boundary 1-2"},
        {TypeWord, 0x5E, ""},
    };
    for (const auto& t : cases) {
        Compiler fresh;
        // A new compiler for each case, so that neither the rows nor the warnings of the case
        // before are counted.
        c = std::move(fresh);
        SetUp();
        for (uint32_t i = 0; i < t.fill; ++i) AddRow(c, "F" + std::to_string(i), TypeByte, 0, KindUserVariable);
        AddRow(c, "V", t.type, 0, KindUserVariable);
        // Only one high byte is added, even for the four-byte types. In the DWORD case at 0x7E
        // both rows still lie in bank 0, so the warning has to come from the size of V's type and
        // not from where its rows land.
        AddRow(c, "VH", TypeByte, 0, KindUserVariable);
        ArrangeVariables(c);
        EXPECT_EQ(Warnings(), t.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{t.warning}) << t.warning;
    }
}

// A WORD may be split over two banks: its high byte is placed as a byte of its own and is not kept
// at the low address plus one. Code that reaches VH must therefore use VH's own address.
TEST_F(Arranging, HighByteOfAWordAtTheBankEndMovesToTheNextBank) {
    for (int i = 0; i < 0x5F; ++i) AddRow(c, "F" + std::to_string(i), TypeByte, 0, KindUserVariable);
    AddRow(c, "V", TypeWord, 0, KindUserVariable);
    AddRow(c, "VH", TypeByte, 0, KindUserVariable);
    ArrangeVariables(c);
    EXPECT_EQ(ValueOf("V"), 0x7Fu);
    EXPECT_EQ(ValueOf("VH"), 0xA0u);
}

// The fillers take 0x00 to 0x7E, so V starts at 0x7F, the last access byte, and ends at 0x80. That
// is still inside bank 0, which runs to 0xFF, so the access bank's end is the only boundary
// crossed.
TEST_F(Arranging, SixteenBitWarningsNameTheAccessBank) {
    c.device.core = Core::Bits18;
    c.device.AccessBankStart = 0;
    c.device.AccessBankEnd = 0x7F;
    // The four-bank layout from SetUp is cleared first, so that no range of it remains beside the
    // six banks of 256 bytes.
    c.device.BankRamRanges = {};
    for (uint32_t k = 0; k < 6; ++k) c.device.BankRamRanges[k] = {0x100 * k, 0x100 * k + 0xFF};
    for (int i = 0; i < 0x7F; ++i) AddRow(c, "F" + std::to_string(i), TypeByte, 0, KindUserVariable);
    AddRow(c, "V", TypeWord, 0, KindUserVariable);
    ArrangeVariables(c);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"WORD Variable 'V' Crossing ACCESS Bank boundary"});
}

// The plan is the arrangement the table would get, and making it leaves the table, its counts
// and the messages as they stood: compiler bytes that overflow the first bank and variables beyond
// the last one are in it, so that every count the arrangement sets changes.
TEST_F(Arranging, PlanIsTheArrangementAndLeavesTheTableAlone) {
    AddRow(c, "PORTB", TypeByte, 6, KindRegister);
    // 0x61 system bytes and PP0 make 98 compiler bytes for the 96 of bank 0, and the 0x200 user
    // bytes are more than the four banks hold together.
    for (int i = 0; i < 0x61; ++i) AddRow(c, "S" + std::to_string(i), TypeByte, 0, KindSystemVariable);
    AddRow(c, "PP0", TypeByte, 0x99, KindWorkRegister);
    AddRow(c, "W1", TypeWord, 0, KindUserVariable);
    for (int i = 0; i < 0x200; ++i) AddRow(c, "V" + std::to_string(i), TypeByte, 0, KindUserVariable);
    AddRow(c, "AL", TypeByte, 0, KindAlias, 0, "W1");
    AddRow(c, "LIM", TypeConstant, 5, KindConstant);
    // Values set by hand, so that a plan that fails to restore them is noticed: an arrangement
    // would leave the next address at 0x20, not at 0x45.
    c.symbols.NextRamAddress = 0x45;
    c.symbols.Plan.oneBank = true;
    // A full copy of the table, taken before planning, is what the checks below compare with.
    const SymbolTable before = c.symbols;
    const size_t messages = c.msg.ErrorMemo.size();

    const LayoutPlan plan = PlanOfTable(c);
    // The order of the rows is compared as well as their values, because an arrangement sorts the
    // table.
    std::vector<std::string> names;
    for (const SymbolRow& row : c.symbols.rows) names.push_back(row.Name);
    std::vector<std::string> namesBefore;
    for (const SymbolRow& row : before.rows) namesBefore.push_back(row.Name);
    EXPECT_EQ(names, namesBefore);
    for (size_t k = 0; k < before.rows.size(); ++k) EXPECT_EQ(c.symbols.rows[k].Value, before.rows[k].Value) << before.rows[k].Name;
    EXPECT_EQ(c.symbols.NextRamAddress, before.NextRamAddress);
    EXPECT_EQ(c.symbols.SystemVariableBytes, before.SystemVariableBytes);
    EXPECT_EQ(c.symbols.SystemVariableCount, before.SystemVariableCount);
    EXPECT_EQ(c.symbols.SystemVariableOverflow, before.SystemVariableOverflow);
    EXPECT_EQ(c.symbols.OneBankFlag, before.OneBankFlag);
    EXPECT_EQ(c.symbols.TooManyVariables, before.TooManyVariables);
    EXPECT_EQ(c.msg.ErrorMemo.size(), messages);

    // Now the table is really arranged, and the plan made earlier must agree with the result. The
    // return value is false because the compiler bytes overflow the first bank.
    EXPECT_FALSE(ArrangeVariables(c));
    EXPECT_TRUE(c.symbols.TooManyVariables);
    EXPECT_NE(c.symbols.SystemVariableOverflow, 0u);
    EXPECT_EQ(plan.oneBank, c.symbols.OneBankFlag);
    size_t planned = 0;
    for (const SymbolRow& row : c.symbols.rows) {
        // Registers and constants are given no RAM, so the plan has no address for them.
        if (row.Kind == KindRegister || row.Kind == KindConstant) continue;
        ++planned;
        // The lookup is by name, since the rows now stand in a different order than when the plan
        // was made.
        const auto found = plan.addresses.find(row.Name);
        ASSERT_NE(found, plan.addresses.end()) << row.Name;
        EXPECT_EQ(found->second, row.Value) << row.Name;
    }
    // The loop shows that each placed row is in the plan; equal counts show that the plan holds no
    // further names.
    EXPECT_EQ(plan.addresses.size(), planned);
}

// The flag is worked out again by each arrangement: one fixed variable outside bank 0 clears it,
// although V itself stays in bank 0.
TEST_F(Arranging, OneBankFlag) {
    AddRow(c, "V", TypeByte, 0, KindUserVariable);
    ArrangeVariables(c);
    EXPECT_TRUE(c.symbols.OneBankFlag);
    AddRow(c, "FAR", TypeByte, 0x1A0, KindFixedAddress);
    ArrangeVariables(c);
    EXPECT_FALSE(c.symbols.OneBankFlag) << "a variable AT 0x1A0";
}

// The limit is a count of 255 and not the size of the bank: 256 bytes would still fit exactly into
// 0x00 to 0xFF, yet the flag is already false for them.
TEST_F(Arranging, SixteenBitOneBankFlagHoldsUpTo255Bytes) {
    c.device.core = Core::Bits18;
    c.device.AccessBankStart = 0;
    c.device.AccessBankEnd = 0x5F;
    c.device.BankRamRanges = {};
    for (uint32_t k = 0; k < 6; ++k) c.device.BankRamRanges[k] = {0x100 * k, 0x100 * k + 0xFF};
    for (const auto& [bytes, flag] : {std::pair<int, bool>{255, true}, {256, false}}) {
        // The rows of the first round must go, or the second would arrange 511 bytes with repeated
        // names.
        c.symbols.rows.clear();
        for (int i = 0; i < bytes; ++i) AddRow(c, "F" + std::to_string(i), TypeByte, 0, KindUserVariable);
        ArrangeVariables(c);
        EXPECT_EQ(c.symbols.OneBankFlag, flag) << bytes;
    }
}

// Bank 0 has 0x60 bytes, so 0x61 is the smallest number that does not fit. The overflow value
// expected is 0x61, the count of all the compiler bytes, and not the single byte in excess.
TEST_F(Arranging, CompilerBytesBeyondTheFirstBankOverflow) {
    for (int i = 0; i < 0x61; ++i) AddRow(c, "S" + std::to_string(i), TypeByte, 0, KindSystemVariable);
    EXPECT_FALSE(ArrangeVariables(c));
    EXPECT_EQ(c.symbols.SystemVariableOverflow, 0x61u);
}

TEST_F(Arranging, ProgramBytesBeyondTheLastBankAreCaught) {
    c.device.BankRamRanges = {};
    // The device is reduced to one bank of four bytes, 0x0C to 0x0F, so the fifth variable has
    // nowhere to go. These are program variables, so the result is read from TooManyVariables and
    // not from the system overflow.
    c.device.BankRamRanges[0] = {0x0C, 0x0F};
    for (int i = 0; i < 5; ++i) AddRow(c, "V" + std::to_string(i), TypeByte, 0, KindUserVariable);
    ArrangeVariables(c);
    EXPECT_TRUE(c.symbols.TooManyVariables);
}

// The equates of whole programs on real devices.
std::vector<std::string> Equates(const Compiler& c) {
    // Picks the declaration lines out of the whole assembler text in the order written: equates
    // anywhere in a line, Variable and #Define only at its start. The tests can then compare
    // complete lists, in which an extra line fails as much as a missing one.
    std::vector<std::string> lines;
    for (const auto& line : c.out.asmlist)
        if (line.find(" Equ ") != std::string::npos || line.rfind(" Variable ", 0) == 0 || line.rfind("\t#Define ", 0) == 0)
            lines.push_back(line);
    return lines;
}

TEST(Equates, VariablesArraysAliasesAndConstants) {
    Compiler c;
    RunDeclarations(c, {{"DEVICE 16F877A", "DIM CNT AS BYTE", "DIM TOTAL AS WORD", "DIM BUF[3] AS BYTE", "DIM B AS BYTE",
                         "DIM FLAG AS BIT", "SYMBOL LED = PORTB.1", "DIM AL AS CNT", "DIM MINUS AS -1", "DIM HID AS BYTE NO_LIST",
                         "DIM FV AS 1.5"},
                        {}});
    // Addresses run on from 32, the start of bank 0: CNT 32, TOTAL 33 and 34, BUF 35 to 37, B 38,
    // and FLAG is bit 0 of the byte at 39. The one-letter B is written as _B. HID is declared
    // NO_LIST and has no line here. MINUS keeps the whole 32-bit value of -1 under its own name,
    // while each of its three upper bytes is 255.
    const std::vector<std::string> expected = {
        "CNT Equ 32",
        "TOTAL Equ 33",
        "TOTALH Equ 34",
        "BUF Equ 35",
        " Variable BUF#0=35,BUF#1=36,BUF#2=37",
        "_B Equ 38",
        "_B#VR1 Equ 39",
        "\t#Define FLAG _B#VR1,0",
        "\t#Define LED PORTB,1",
        "\t#Define AL CNT",
        "\t#Define MINUS 4294967295",
        "\t#Define MINUSH 255",
        "\t#Define MINUSHH 255",
        "\t#Define MINUSHHH 255",
        "\t#Define FV 1",
        "\t#Define FVH 64",
        "\t#Define FVHH 0",
        "\t#Define FVHHH 0",
    };
    EXPECT_EQ(Equates(c), expected);
}

// A Variable line takes six entries before a new one begins, so the eight elements of BUF split
// into six and two. A WORD element uses two entries, one for each byte, and WA therefore fits on
// one line with four.
TEST(Equates, LongArraysContinueOnNewVariableLines) {
    Compiler c;
    RunDeclarations(c, {{"DEVICE 16F877A", "DIM BUF[8] AS BYTE", "DIM WA[2] AS WORD"}, {}});
    const std::vector<std::string> expected = {
        "BUF Equ 32",
        " Variable BUF#0=32,BUF#1=33,BUF#2=34,BUF#3=35,BUF#4=36,BUF#5=37",
        " Variable BUF#6=38,BUF#7=39",
        "WA Equ 40",
        "WAH Equ 41",
        " Variable WA#0=40,WA#0H=41,WA#1=42,WA#1H=43",
    };
    EXPECT_EQ(Equates(c), expected);
}

// $1E0 is 480, and the twentieth byte stands at 499, or 0x1F3. The warning does not stop the
// declaration: the array still gets its equate at the address the program asked for.
TEST(Equates, ArraysOverTheTopOfBankThreeAreWarnedOf) {
    Compiler c;
    RunDeclarations(c, {{"DEVICE 16F877A", "DIM HIGHBUF[20] AS BYTE AT $1E0"}, {}});
    const std::string warning =
        "\tWarning!\t*** BYTE array ' HIGHBUF ' is declared at address 480. Which is over the 255 RAM address boundary and crosses "
        "BANK3 boundary ***";
    EXPECT_NE(std::find(c.msg.ErrorMemo.begin(), c.msg.ErrorMemo.end(), warning), c.msg.ErrorMemo.end());
    EXPECT_NE(std::find(c.out.asmlist.begin(), c.out.asmlist.end(), "HIGHBUF Equ 480"), c.out.asmlist.end());
}

// An array that runs from bank 2 on past its end: the program that chose the address AT is warned
// and can move the array; one the compiler placed there is not, as its elements skip the gap to
// bank 3 and every access sets IRP from the element's address. 250 bytes before it fill banks 0 and
// 1 and most of bank 2 of the 16F877A (bank 2 0x110-0x16F, bank 3 from 0x190).
struct BankEndArrayCase {
    std::string_view what;
    std::vector<std::string> lines;
    // Name of the array whose head row is looked up and whose warning is expected; other arrays in
    // the lines only fill memory.
    std::string array;
    std::string_view kind;  // BYTE or WORD, as the warning names it
    bool warned;
};
// GoogleTest finds this function through the parameter's namespace and uses it to show the case by
// its description.
void PrintTo(const BankEndArrayCase& k, std::ostream* os) { *os << k.what; }

class BankEndArrays : public ::testing::TestWithParam<BankEndArrayCase> {};

// Each case is first proved to start in bank 2 and to run past its end, and only then are the
// warnings counted. Without those checks a case with no warning could pass simply because its
// array had moved elsewhere.
TEST_P(BankEndArrays, OnlyAnArrayAtTheProgramsAddressIsWarnedOf) {
    const BankEndArrayCase& k = GetParam();
    Compiler c;
    std::vector<std::string> lines = {"DEVICE 16F877A"};
    lines.insert(lines.end(), k.lines.begin(), k.lines.end());
    RunDeclarations(c, {lines, {}});
    const SymbolRow* head = FindRow(c, k.array);
    ASSERT_NE(head, nullptr);
    // The Bit field of an array's head holds its number of elements, which a WORD array doubles:
    // ATW[10] is 20 bytes, from 0x160 to 0x173, past the bank's end at 0x16F.
    const uint32_t bytes = k.kind == "WORD" ? 2u * head->Bit : head->Bit;
    ASSERT_GE(head->Value, c.device.BankRamRanges[2].start);
    ASSERT_LE(head->Value, c.device.BankRamRanges[2].end);
    ASSERT_GT(head->Value + bytes - 1, c.device.BankRamRanges[2].end) << "the case must run past bank 2's end";
    const std::string warning = "\tWarning!\t*** " + std::string(k.kind) + " array ' " + k.array + " ' is declared at address " +
                                std::to_string(head->Value) +
                                ". Which is over the 255 RAM address boundary and crosses BANK3 boundary ***";
    // Counted by a fragment of the text, so a warning about another array, such as the PAD filler,
    // also fails the case. The count after it then requires the exact wording, kind, name and
    // address.
    const auto crossing = std::count_if(c.msg.ErrorMemo.begin(), c.msg.ErrorMemo.end(),
                                        [](const std::string& line) { return line.find("crosses BANK3 boundary") != std::string::npos; });
    EXPECT_EQ(crossing, k.warned ? 1 : 0) << k.what;
    EXPECT_EQ(std::count(c.msg.ErrorMemo.begin(), c.msg.ErrorMemo.end(), warning), k.warned ? 1 : 0) << k.what;
}

// In the last two cases PAD uses the 96 bytes of bank 0, the 80 of bank 1 and 74 of bank 2, so the
// next array starts at 0x15A. Only 22 bytes remain there up to 0x16F, and both arrays need 40.
INSTANTIATE_TEST_SUITE_P(
    Equates, BankEndArrays,
    ::testing::Values(
        BankEndArrayCase{"a BYTE array AT the end of bank 2", {"DIM ATB[20] AS BYTE AT $160"}, "ATB", "BYTE", true},
        BankEndArrayCase{"a WORD array AT the end of bank 2", {"DIM ATW[10] AS WORD AT $160"}, "ATW", "WORD", true},
        BankEndArrayCase{"a BYTE array the compiler placed", {"DIM PAD[250] AS BYTE", "DIM ARR[40] AS BYTE"}, "ARR", "BYTE", false},
        BankEndArrayCase{"a WORD array the compiler placed", {"DIM PAD[250] AS BYTE", "DIM WARR[20] AS WORD"}, "WARR", "WORD", false}));

// Placement on devices with one, three and four banks and on the 16-bit core: variables fill
// bank 0 from its start, and the first byte past its end goes to the start of the next bank (the
// 16F84A has one bank of 68 bytes, filled to its last byte).
struct PlacementCase {
    std::string device;
    uint32_t first;      // address of the first variable
    uint32_t fill;       // bytes declared before the next variable
    uint32_t afterFill;  // address of the next variable
};
// Names a failing case by its device in the GoogleTest output.
void PrintTo(const PlacementCase& t, std::ostream* os) { *os << t.device; }

class Placement : public ::testing::TestWithParam<PlacementCase> {};

// Declares a run of single bytes on a real device and checks both ends of it: the first address
// used, and where the byte after the run lands.
TEST_P(Placement, VariablesFillTheBanksInOrder) {
    const auto& p = GetParam();
    Compiler c;
    std::vector<std::string> lines = {"DEVICE " + p.device, "DIM FIRST AS BYTE"};
    // FIRST is already one byte of the fill, so the count starts at 1: a fill of 0x43 declares
    // FIRST and F1 to F66, 67 bytes in all.
    for (uint32_t i = 1; i < p.fill; ++i) lines.push_back("DIM F" + std::to_string(i) + " AS BYTE");
    lines.push_back("DIM NEXTONE AS BYTE");
    RunDeclarations(c, {lines, {}});
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{});
    // Stops the test when the row is missing, since the next line reads through the pointer.
    ASSERT_NE(FindRow(c, "FIRST"), nullptr);
    EXPECT_EQ(FindRow(c, "FIRST")->Value, p.first);
    ASSERT_NE(FindRow(c, "NEXTONE"), nullptr);
    EXPECT_EQ(FindRow(c, "NEXTONE")->Value, p.afterFill);
    // The flag is expected just where NEXTONE still lies in bank 0. Of the devices below that is
    // the 16F84A, whose 0x4F is the last address of its bank.
    EXPECT_EQ(c.symbols.OneBankFlag, p.afterFill <= c.device.BankRamRanges[0].end);
}

// On the 16F84A 0x0C + 0x43 is 0x4F, so the last variable fills the bank exactly. On the 16F628A
// and 16F877A 0x60 bytes end at 0x7F and the next address skips to 0xA0. The banks of the 18F452
// follow each other without a gap, so 0x100 comes right after 0xFF.
INSTANTIATE_TEST_SUITE_P(Devices, Placement,
                         ::testing::Values(PlacementCase{"16F84A", 0x0C, 0x43, 0x4F},
                                           PlacementCase{"16F628A", 0x20, 0x60, 0xA0},
                                           PlacementCase{"16F877A", 0x20, 0x60, 0xA0},
                                           PlacementCase{"18F452", 0x00, 0x100, 0x100}));

} // namespace
