// Operand resolution: constants with "-" and "~", float constants, labels, variables, part and bit
// suffixes, the lookup, addresses and RAM banks, array indexes and the small name checks.
#include <gtest/gtest.h>

#include <ostream>

#include "LineFixture.h"
#include "TestSupport.h"
#include "driver/Driver.h"
#include "expr/Array_index.h"
#include "symbols/Operands.h"

using namespace kxtest;

namespace {

// A 14-bit program's table: variables of every type, a BIT, constants, an array and a register.
void AddProgramRows(Compiler& c) {
    AddRow(c, "BV", TypeByte, 0x20);
    AddRow(c, "WV", TypeWord, 0x21);
    AddRow(c, "DV", TypeDword, 0x23);
    AddRow(c, "FV", TypeFloat, 0x27);
    // BITV is an alias row: it stands for bit 5 of _B#VR1, so the tests expect that name and bit
    // back instead of BITV.
    AddRow(c, "BITV", TypeBit, 0x2B, KindAlias, 5, "_B#VR1");
    // The row is stored as _I because a one-letter name in the source is looked up with an
    // underscore in front.
    AddRow(c, "_I", TypeByte, 0x2C);
    // X1 lies in bank 1 and X2 in bank 2, while the rows from 0x20 to 0x2C lie in bank 0. The bank
    // tests need all three.
    AddRow(c, "X1", TypeByte, 0xA0);
    AddRow(c, "X2", TypeWord, 0x110);
    AddRow(c, "LED", TypeConstant, 3, KindConstant, 0, "3");
    AddRow(c, "BIG", TypeConstant, 70000, KindConstant, 0, "70000");
    AddRow(c, "FK", TypeFloatConstant, 0, KindConstant, 0, "1.5");
    // The 10 goes into the same argument that holds BITV's bit number, and resolving ARR returns
    // it in the operand's bit field.
    AddRow(c, "ARR", TypeByteArray, 0x30, KindByteArrayHead, 10);
    // The two registers lie below the general RAM of bank 0, so they have an address but belong to
    // no RAM bank.
    AddRow(c, "PORTB", TypeByte, 6, KindRegister);
    AddRow(c, "PCL", TypeByte, 2, KindRegister);
}

// Each test gets its own Compiler, so a test may add rows, replace the labels or change the core
// without affecting the next one.
class Operands : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareCompiler(c);
        AddProgramRows(c);
        c.labels.names = {"START"};
        // The line must have some length: the refusal tests compare the cursor with the line's
        // end, and on an empty line that could hold without anything being skipped.
        SetLine(c, "X = 1");
    }
    Compiler c;
};

// The expected answer for one source word. The bit field is a bit number from 0 to 7 for a BIT, 10
// for ARR and 0 for the other rows.
struct ResolveCase {
    const char* word;
    uint32_t type;
    const char* asmName;
    uint32_t bit;
};
// GoogleTest finds this overload by the type's namespace and prints the word; without it a failure
// would show the struct's raw bytes, pointers included.
void PrintTo(const ResolveCase& t, std::ostream* os) { *os << t.word; }

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class Resolutions : public Operands, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(Resolutions, ClassifiesTheWord) {
    const auto& t = GetParam();
    const Operand operand = ResolveOperand(c, 1, t.word);
    EXPECT_EQ(operand.type, t.type) << t.word;
    EXPECT_EQ(operand.asmName, t.asmName) << t.word;
    EXPECT_EQ(operand.bit, t.bit) << t.word;
    // GoogleTest evaluates the streamed text only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(c.msg.ErrorMemo.empty()) << c.msg.ErrorMemo.front();
}

// A negated or inverted constant is cut to the smallest of 8, 16 or 32 bits that holds the
// operand: -5 is 256 - 5 = 251, -300 is 65536 - 300 = 65236, ~300 is 65535 - 300 = 65235, and
// -70000 stays signed. The 32-bit result is written as a signed number, so 4294967295 becomes -1.
// An E makes a decimal number a float (4E2), but in $1E and 0X1E it is a hex digit, giving 30.
// Floats keep their sign or ~ as text.
INSTANTIATE_TEST_SUITE_P(
    Constants, Resolutions,
    ::testing::Values(ResolveCase{"5", TypeConstant, "5", 0}, ResolveCase{"$FF", TypeConstant, "255", 0},
                      ResolveCase{"%101", TypeConstant, "5", 0}, ResolveCase{"-5", TypeConstant, "251", 0},
                      ResolveCase{"~5", TypeConstant, "250", 0}, ResolveCase{"-255", TypeConstant, "1", 0},
                      ResolveCase{"-300", TypeConstant, "65236", 0}, ResolveCase{"~300", TypeConstant, "65235", 0},
                      ResolveCase{"-65535", TypeConstant, "1", 0}, ResolveCase{"~0", TypeConstant, "255", 0},
                      ResolveCase{"-70000", TypeConstant, "-70000", 0}, ResolveCase{"~70000", TypeConstant, "-70001", 0},
                      ResolveCase{"-0", TypeConstant, "0", 0}, ResolveCase{"4294967295", TypeConstant, "-1", 0},
                      ResolveCase{"1.5", TypeFloatConstant, "1.5", 0}, ResolveCase{"-1.5", TypeFloatConstant, "-1.5", 0},
                      ResolveCase{".5", TypeFloatConstant, ".5", 0}, ResolveCase{"~2.5", TypeFloatConstant, "~2.5", 0},
                      ResolveCase{"1E-3", TypeFloatConstant, "1E-3", 0}, ResolveCase{"2.5E+2", TypeFloatConstant, "2.5E+2", 0},
                      ResolveCase{"-1.5E-2", TypeFloatConstant, "-1.5E-2", 0}, ResolveCase{"4E2", TypeFloatConstant, "4E2", 0},
                      ResolveCase{"$1E", TypeConstant, "30", 0},
                      ResolveCase{"0X1E", TypeConstant, "30", 0}));

// A constant's asmName is its value as text, not its name: LED gives 3 and FK gives 1.5. The minus
// of -BV does not appear in the resolved name.
INSTANTIATE_TEST_SUITE_P(
    Names, Resolutions,
    ::testing::Values(ResolveCase{"BV", TypeByte, "BV", 0}, ResolveCase{"-BV", TypeByte, "BV", 0}, ResolveCase{"I", TypeByte, "_I", 0},
                      ResolveCase{"BITV", TypeBit, "_B#VR1", 5}, ResolveCase{"LED", TypeConstant, "3", 0},
                      ResolveCase{"FK", TypeFloatConstant, "1.5", 0}, ResolveCase{"ARR", TypeByteArray, "ARR", 10},
                      ResolveCase{"START", TypeLabel, "START", 0}));

// Byte k of a variable is its name with k letters H added, so DV.BYTE2 is DVHH and WORD1 starts at
// the same byte. HIGHBYTE means the top byte of the type: one H for a WORD, three for a DWORD or
// FLOAT. BYTE1 and WORD are accepted on a BYTE variable and reach the byte after it.
INSTANTIATE_TEST_SUITE_P(
    Parts, Resolutions,
    ::testing::Values(ResolveCase{"WV.HIGHBYTE", TypeByte, "WVH", 0}, ResolveCase{"DV.HIGHBYTE", TypeByte, "DVHHH", 0},
                      ResolveCase{"FV.HIGHBYTE", TypeByte, "FVHHH", 0}, ResolveCase{"WV.LOWBYTE", TypeByte, "WV", 0},
                      ResolveCase{"BV.BYTE0", TypeByte, "BV", 0}, ResolveCase{"BV.BYTE1", TypeByte, "BVH", 0},
                      ResolveCase{"DV.BYTE2", TypeByte, "DVHH", 0}, ResolveCase{"DV.BYTE3", TypeByte, "DVHHH", 0},
                      ResolveCase{"BV.WORD", TypeWord, "BV", 0}, ResolveCase{"WV.LOWWORD", TypeWord, "WV", 0},
                      ResolveCase{"DV.WORD0", TypeWord, "DV", 0}, ResolveCase{"DV.HIGHWORD", TypeWord, "DVHH", 0},
                      ResolveCase{"FV.WORD1", TypeWord, "FVHH", 0}));

// Bit n lies in byte n / 8 at position n % 8: WV.9 is bit 1 of WVH, and DV.17 is bit 1 of DVHH.
// The bit may also be a named constant (LED is 3) or a hex number ($A is 10, so bit 2 of WVH).
INSTANTIATE_TEST_SUITE_P(
    Bits, Resolutions,
    ::testing::Values(ResolveCase{"BV.0", TypeBit, "BV", 0}, ResolveCase{"BV.7", TypeBit, "BV", 7}, ResolveCase{"WV.7", TypeBit, "WV", 7},
                      ResolveCase{"WV.9", TypeBit, "WVH", 1}, ResolveCase{"WV.15", TypeBit, "WVH", 7},
                      ResolveCase{"DV.8", TypeBit, "DVH", 0}, ResolveCase{"DV.17", TypeBit, "DVHH", 1},
                      ResolveCase{"DV.31", TypeBit, "DVHHH", 7}, ResolveCase{"FV.24", TypeBit, "FVHHH", 0},
                      ResolveCase{"PORTB.LED", TypeBit, "PORTB", 3}, ResolveCase{"WV.$A", TypeBit, "WVH", 2}));

struct RefusalCase {
    const char* word;
    const char* message;
};
void PrintTo(const RefusalCase& t, std::ostream* os) { *os << t.word; }

class Refusals : public Operands, public ::testing::WithParamInterface<RefusalCase> {};

// Comparing the whole list shows that one bad word gives exactly one error, with no follow-up
// message.
TEST_P(Refusals, ReportThePart) {
    ResolveOperand(c, 1, GetParam().word);
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{GetParam().message});
    // After an error the cursor stands at the line's end, so the rest of the line is not parsed.
    EXPECT_EQ(c.cur.LinePos, c.cur.LineLength);
}

// BYTE0 is reported under the name LOWBYTE, and WORD0 and WORD1 as LOWWORD and HIGHWORD. A
// variable after the dot, as in BV.WV, is refused because only a number or a constant can name a
// bit.
INSTANTIATE_TEST_SUITE_P(
    Parts, Refusals,
    ::testing::Values(RefusalCase{"BV.HIGHBYTE", "Cannot extract a HIGHBYTE from a BYTE type Variable"},
                      RefusalCase{"BITV.HIGHBYTE", "Cannot extract a HIGHBYTE from a BIT type Variable"},
                      RefusalCase{"BITV.BYTE0", "Cannot extract a LOWBYTE from a BIT type Variable"},
                      RefusalCase{"BV.LOWWORD", "Cannot extract a LOWWORD from a BYTE type Variable"},
                      RefusalCase{"BITV.WORD0", "Cannot extract a LOWWORD from a BIT type Variable"},
                      RefusalCase{"WV.HIGHWORD", "Cannot extract a HIGHWORD from a WORD type Variable"},
                      RefusalCase{"BV.WORD1", "Cannot extract a HIGHWORD from a BYTE type Variable"},
                      RefusalCase{"WV.BYTE2", "Cannot extract BYTE2 from a variable type other than DWORD, or FLOAT"},
                      RefusalCase{"BV.BYTE3", "Cannot extract BYTE3 from a variable type other than DWORD, or FLOAT"},
                      RefusalCase{"BV.WV", "'WV' is no bit of BV: a bit of a variable is written by its number (BV.0 to BV.7) or by a constant"}));

// The numbers are the first ones past each type's last bit: 8, 16 and 32. An unknown name is
// reported as undefined when it stands alone, but as no bit of the variable when it follows a dot.
INSTANTIATE_TEST_SUITE_P(
    Bits, Refusals,
    ::testing::Values(RefusalCase{"BV.8", "Bit value too large for variable BV.8"},
                      RefusalCase{"WV.16", "Bit value too large for variable WV.16"},
                      RefusalCase{"DV.32", "Bit value too large for variable DV.32"},
                      RefusalCase{"BITV.1", "Variable BITV.1 is already a BIT type"},
                      RefusalCase{"LED.1", "Cannot assign a bit to a Constant value"},
                      RefusalCase{"FK.1", "Cannot assign a bit to a Constant value"},
                      RefusalCase{"NOPE", "Variable ' NOPE ' not defined"}, RefusalCase{"Q", "Variable ' Q ' not defined"},
                      RefusalCase{"BV.NOPE", "'NOPE' is no bit of BV: a bit of a variable is written by its number (BV.0 to BV.7) or by a constant"}));

// The error does not clear the operand: the caller still gets the variable itself, with the type
// and name the lookup found.
TEST_F(Operands, ARefusedPartLeavesTheLookup) {
    const Operand refused = ResolveOperand(c, 1, "BV.HIGHBYTE");
    EXPECT_EQ(refused.type, TypeByte);
    EXPECT_EQ(refused.asmName, "BV");
}

// Mode 0 lets a caller ask whether a name exists. The same word in mode 1 is reported as not
// defined, so here Found() and the type carry the answer.
TEST_F(Operands, UnknownNameInModeZeroIsQuiet) {
    const Operand unknown = ResolveOperand(c, 0, "NOPE");
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
    EXPECT_FALSE(unknown.Found());
    EXPECT_EQ(unknown.type, kUnresolvedType);
}

TEST_F(Operands, UnknownBitConstantIsRefusedWhateverTheLastLookupLeft) {
    // This lookup finds the constant 3. If the failed lookup of NOPE kept that answer, the next
    // word would pass as PORTB.3. Mode 0 does not silence the refusal of a bad bit.
    ResolveOperand(c, 0, "LED");
    ResolveOperand(c, 0, "PORTB.NOPE");
    EXPECT_EQ(ErrorTexts(c),
              std::vector<std::string>{"'NOPE' is no bit of PORTB: a bit of a variable is written by its number (PORTB.0 to PORTB.7) or by a constant"});
}

TEST_F(Operands, LabelTakesPrecedenceOverAVariable) {
    c.labels.names = {"BV"};
    const Operand label = ResolveOperand(c, 1, "BV");
    EXPECT_EQ(label.type, TypeLabel);
    EXPECT_EQ(label.asmName, "BV");
    // The label list still holds BV, so it is the pass number, not an empty list, that makes the
    // variable win here.
    c.PassNumber = PassKind::Collect;
    EXPECT_EQ(ResolveOperand(c, 1, "BV").type, TypeByte) << "no label is known in pass 1";
}

TEST_F(Operands, LookupFillsTheRecordAndTheFirstRowWins) {
    // This second WV differs in type and address from the first, so the checks below can tell
    // which row answered.
    AddRow(c, "WV", TypeByte, 0x99);
    // The name is passed as a string the lookup can change, because a one-letter name is rewritten
    // in place.
    std::string name = "WV";
    const auto found = LookupVariable(c, 1, name);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->type, TypeWord);
    EXPECT_EQ(found->value, 0x21u);
    EXPECT_EQ(found->address, 0x21u);
    EXPECT_EQ(found->name, "WV");
    EXPECT_EQ(found->asmName, "WV");

    name = "I";
    ASSERT_TRUE(LookupVariable(c, 1, name));
    EXPECT_EQ(name, "_I") << "the caller's buffer gets the short-name rule";
    name = "NOPE";
    EXPECT_FALSE(LookupVariable(c, 0, name));
}

TEST_F(Operands, VariableAddressOfNamesAndParts) {
    EXPECT_EQ(GetVariableAddress(c, "X2"), 0x110u);
    // A part suffix does not move the address: the result is DV's first byte at 0x23, not its top
    // byte at 0x26.
    EXPECT_EQ(GetVariableAddress(c, "DV.HIGHBYTE"), 0x23u);
}

TEST_F(Operands, ConstantsAndLabelsHaveNoAddress) {
    // This call comes first so that an address left over from it, 0x110, would show up in the
    // checks below in place of 0.
    GetVariableAddress(c, "X2");
    // A register written as a number is that address (POKE 401 selects bank 3).
    EXPECT_EQ(GetVariableAddress(c, "5"), 5u);
    EXPECT_EQ(GetVariableAddress(c, "START"), 0u);
    EXPECT_EQ(GetVariableAddress(c, "1.5"), 0u);
}

// The expected bank is a number or one of two special answers: kAccessBank for the 16-bit core's
// access RAM, or kNoRamBank for an address outside the banks' RAM.
struct BankCase {
    int core;
    uint32_t address;
    int bank;
};
void PrintTo(const BankCase& t, std::ostream* os) { *os << "core " << t.core << " address " << t.address; }

class RamBanks : public ::testing::TestWithParam<BankCase> {};

TEST_P(RamBanks, EachAddressMapsOnceToOneBank) {
    Compiler c;
    PrepareCompiler(c, 3, GetParam().core);
    // The 16-bit core needs its ranges set by hand: access RAM up to 0x7F, then six banks of 256
    // bytes. Bank 0 starts at 0x80 instead of 0, so that no address belongs to both the access RAM
    // and a bank.
    if (GetParam().core == 18) {
        c.device.AccessBankStart = 0;
        c.device.AccessBankEnd = 0x7F;
        c.device.BankRamRanges = {};
        for (uint32_t k = 0; k < 6; ++k) c.device.BankRamRanges[k] = {k == 0 ? 0x80 : k * 0x100, k * 0x100 + 0xFF};
    }
    EXPECT_EQ(RamBankOfAddress(c, GetParam().address), GetParam().bank) << GetParam().address;
}

// On the 14-bit core banks are 0x80 apart, so 0x110 / 0x80 gives bank 2; addresses below or above
// a bank's general RAM, such as 0x80 and 0x1F0, have none. On the 16-bit core they are 0x100
// apart, so 0x5A0 is in bank 5 and 0x600 is the first address past the last range.
INSTANTIATE_TEST_SUITE_P(
    Addresses, RamBanks,
    ::testing::Values(BankCase{14, 0x20, 0}, BankCase{14, 0x7F, 0}, BankCase{14, 0xA0, 1}, BankCase{14, 0x110, 2},
                      BankCase{14, 0x1EF, 3}, BankCase{14, 0x02, kNoRamBank}, BankCase{14, 0x80, kNoRamBank},
                      BankCase{14, 0x1F0, kNoRamBank}, BankCase{14, 0, kNoRamBank}, BankCase{12, 0x20, 0},
                      BankCase{18, 0x10, kAccessBank}, BankCase{18, 0x7F, kAccessBank}, BankCase{18, 0x80, 0},
                      BankCase{18, 0x1FF, 1}, BankCase{18, 0x5A0, 5}, BankCase{18, 0x600, kNoRamBank},
                      BankCase{18, 0xF80, kNoRamBank}));

TEST_F(Operands, SameRamBank) {
    EXPECT_TRUE(SameRamBank(c, "BV", "WV"));
    EXPECT_FALSE(SameRamBank(c, "BV", "X1"));
    EXPECT_FALSE(SameRamBank(c, "X1", "X2"));
    // PCL lies in no bank's RAM: its address 2 must not pass for bank 1's number.
    EXPECT_FALSE(SameRamBank(c, "PCL", "X1"));
    // Two addresses without a bank do not count as sharing one, even when they are the same
    // register.
    EXPECT_FALSE(SameRamBank(c, "PCL", "PCL"));
}

// A1 at 0x10 and B0 at 0x70 have the same high byte, yet the access RAM ends at 0x5F, so one is
// access RAM and the other is in bank 0. Comparing address / 0x100 alone would wrongly join them.
TEST_F(Operands, SameRamBankOnTheSixteenBitCore) {
    c.device.core = Core::Bits18;
    c.device.AccessBankStart = 0;
    c.device.AccessBankEnd = 0x5F;
    // Clearing the ranges first leaves banks 0 and 5 as the only ones, so the answers depend on
    // nothing the setup put there.
    c.device.BankRamRanges = {};
    c.device.BankRamRanges[0] = {0x60, 0xFF};
    c.device.BankRamRanges[5] = {0x500, 0x5FF};
    AddRow(c, "A1", TypeByte, 0x10);
    AddRow(c, "A2", TypeByte, 0x50);
    AddRow(c, "B0", TypeByte, 0x70);
    AddRow(c, "B5", TypeByte, 0x510);
    AddRow(c, "C5", TypeByte, 0x5F0);
    EXPECT_TRUE(SameRamBank(c, "A1", "A2"));
    EXPECT_FALSE(SameRamBank(c, "A1", "B0"));
    EXPECT_TRUE(SameRamBank(c, "B5", "C5"));
    EXPECT_FALSE(SameRamBank(c, "B0", "B5"));
}

// Besides the index text, kind and bit, a case holds the text that must remain on the line after
// the closing bracket.
struct IndexCase {
    const char* line;
    const char* text;
    uint8_t kind;
    uint8_t bit;
    const char* rest;
};
void PrintTo(const IndexCase& t, std::ostream* os) { *os << t.line; }

class ArrayIndexes : public Operands, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(ArrayIndexes, ReadsTheIndexInModeZero) {
    const auto& t = GetParam();
    SetLine(c, t.line);
    // Parsing starts with the cursor on the opening bracket, just past the three letters of ARR.
    c.cur.LinePos = 3;
    c.cur.TokenBuffer = "ARR";
    EXPECT_EQ(ParseArrayIndex(c, 0), t.text);
    // The index is both returned and left in c.arrayIndex, where its kind and bit are also kept,
    // so both copies must agree.
    EXPECT_EQ(c.arrayIndex.IndexText, t.text);
    EXPECT_EQ(c.arrayIndex.IndexKind, t.kind);
    EXPECT_EQ(c.arrayIndex.IndexBit, t.bit);
    EXPECT_EQ(RestOfLine(c), t.rest);
    EXPECT_TRUE(c.msg.ErrorMemo.empty()) << c.msg.ErrorMemo.front();
    // Reading the index goes through words of its own, but the array's name must still be in the
    // token buffer afterwards.
    EXPECT_EQ(c.cur.TokenBuffer, "ARR");
}

INSTANTIATE_TEST_SUITE_P(
    Indexes, ArrayIndexes,
    ::testing::Values(IndexCase{"ARR[5] = 1", "5", TypeConstant, 0, " = 1"}, IndexCase{"ARR[ $10 ]", "16", TypeConstant, 0, ""},
                      IndexCase{"ARR[-1]", "255", TypeConstant, 0, ""}, IndexCase{"ARR[\"A\"]", "65", TypeConstant, 0, ""},
                      IndexCase{"ARR[LED]", "3", TypeConstant, 0, ""}, IndexCase{"ARR[BV], 2", "BV", TypeByte, 0, ", 2"},
                      IndexCase{"ARR[I]", "_I", TypeByte, 0, ""}, IndexCase{"ARR[WV]", "WV", TypeWord, 0, ""},
                      IndexCase{"ARR[DV]", "DV", TypeDword, 0, ""}, IndexCase{"ARR[FV]", "FV", TypeFloat, 0, ""},
                      IndexCase{"ARR[BITV]", "_B#VR1", TypeBit, 5, ""}, IndexCase{"ARR[WV.9]", "WVH", TypeBit, 1, ""},
                      // An expression index leaves its value to W and is only skipped here.
                      IndexCase{"ARR[I+1] = 2", "WREG", kIndexInW, 0, " = 2"},
                      IndexCase{"ARR[(BV + 1) * 2]", "WREG", kIndexInW, 0, ""}));

// A label numbers no element: indexing by it would read a work byte that nothing loaded.
TEST_F(Operands, ALabelIndexIsRefused) {
    SetLine(c, "ARR[START]");
    c.cur.LinePos = 3;
    c.cur.TokenBuffer = "ARR";
    ParseArrayIndex(c, 0);
    // ASSERT ends the test here when there is no error, so front() below is not called on an empty
    // list.
    ASSERT_FALSE(c.msg.ErrorMemo.empty());
    EXPECT_NE(c.msg.ErrorMemo.front().find("START is an unsupported variable type/value at this position"), std::string::npos)
        << c.msg.ErrorMemo.front();
}

// Mode 1 and PeekArrayIndex read the index but leave the cursor on the bracket, so the same index
// can be parsed again. This also holds for an expression, which still answers WREG.
TEST_F(Operands, IndexModeOneAndPeekLeaveTheCursor) {
    SetLine(c, "ARR[BV] = 1");
    c.cur.LinePos = 3;
    EXPECT_EQ(ParseArrayIndex(c, 1), "BV");
    EXPECT_EQ(c.cur.LinePos, 3u);
    EXPECT_EQ(PeekArrayIndex(c), "BV");
    EXPECT_EQ(c.cur.LinePos, 3u);
    SetLine(c, "ARR[BV+1] = 1");
    c.cur.LinePos = 3;
    EXPECT_EQ(PeekArrayIndex(c), "WREG");
    EXPECT_EQ(c.cur.LinePos, 3u);
}

struct IndexErrorCase {
    const char* line;
    int mode;
    const char* message;
};
void PrintTo(const IndexErrorCase& t, std::ostream* os) { *os << t.line; }

class ArrayIndexErrors : public Operands, public ::testing::WithParamInterface<IndexErrorCase> {};

TEST_P(ArrayIndexErrors, ReportAndKeepTheDefaultIndex) {
    SetLine(c, GetParam().line);
    c.cur.LinePos = 3;
    // A failed parse returns the default index PP0. The exception is ARR[5, where the index has
    // already been read by the time the closing bracket is found missing, so 5 is returned.
    EXPECT_EQ(ParseArrayIndex(c, GetParam().mode), GetParam().mode == 0 && std::string(GetParam().line) == "ARR[5" ? "5" : "PP0");
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{GetParam().message});
}

INSTANTIATE_TEST_SUITE_P(Errors, ArrayIndexErrors,
                         ::testing::Values(IndexErrorCase{"ARR 5]", 0, "Square opening bracket '[' missing"},
                                           IndexErrorCase{"ARR[5", 0, "Square closing bracket ']' missing"},
                                           IndexErrorCase{"ARR[]", 0, "Variable or Value is Missing"},
                                           IndexErrorCase{"ARR[ARR]", 0, "ARRAY variables not supported within ARRAY variables"},
                                           IndexErrorCase{"ARR[NOPE]", 0, "Variable ' NOPE ' not defined"}));

TEST_F(Operands, IndexOfMoreThanThreeOperandsIsReported) {
    // This index has four operands, one past the limit; the next test compiles one with exactly
    // three.
    SetLine(c, "ARR[BV + 1 + 2 + BV] = 1");
    c.cur.LinePos = 3;
    ParseArrayIndex(c, 0);
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Cannot have more than 3 part expressions as an array's index"});
}

// In mode 2 the index expression is compiled into W; the cursor moves past the brackets.
TEST_F(Operands, IndexExpressionIsCompiledIntoW) {
    // The test sets the output pass because it expects instructions in asmlist, which the mode 0
    // tests do not look for.
    c.PassNumber = PassKind::WriteOutput;
    SetLine(c, "ARR[BV + X1 - 1] = 1");
    c.cur.LinePos = 3;
    c.cur.TokenBuffer = "ARR";
    EXPECT_EQ(ParseArrayIndex(c, 2), "WREG");
    EXPECT_EQ(c.arrayIndex.IndexKind, kIndexInW);
    EXPECT_EQ(RestOfLine(c), " = 1");
    // Compiling the expression reads other operands, BV and X1, yet the array's name must survive
    // in the token buffer.
    EXPECT_EQ(c.cur.TokenBuffer, "ARR");
    EXPECT_FALSE(c.out.asmlist.empty());
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
}

TEST_F(Operands, DuplicateVariable) {
    std::string name = "BV";
    EXPECT_TRUE(CheckDuplicateVariable(c, name));
    // The first duplicate leaves the line marked as in error. The mark is cleared so that the
    // second duplicate on the same line is reported too.
    c.msg.ErrorOnLine = false;
    name = "I";
    EXPECT_TRUE(CheckDuplicateVariable(c, name));
    EXPECT_EQ(name, "_I");
    name = "NEW";
    EXPECT_FALSE(CheckDuplicateVariable(c, name));
    EXPECT_EQ(ErrorTexts(c), (std::vector<std::string>{"Duplicate Variable 'BV' ", "Duplicate Variable 'I' "}));
}

TEST_F(Operands, TrisRegisterOfEachPort) {
    // GPIO is the one name here whose register does not follow from its last letter: it maps to
    // TRISB.
    const std::vector<std::pair<std::string, std::string>> ports = {{"GPIO", "TRISB"},  {"PORTA", "TRISA"}, {"PORTB", "TRISB"},
                                                                    {"PORTC", "TRISC"}, {"PORTD", "TRISD"}, {"PORTE", "TRISE"},
                                                                    {"PORTF", "TRISF"}, {"PORTG", "TRISG"}, {"PORTH", "TRISH"},
                                                                    {"PORTJ", "TRISJ"}, {"PORTK", "TRISK"}};
    for (const auto& [port, tris] : ports) EXPECT_EQ(GetTrisRegisterOfPort(c, port), tris);
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
    // An unknown port still returns a usable name, TRISB, so the error message is the only sign
    // that the port was refused.
    EXPECT_EQ(GetTrisRegisterOfPort(c, "PORTI"), "TRISB");
    EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{"Unknown PORT"});
}

TEST(SupportFiles, CheckIncFolderFileWritesItsMessageInAnyPass) {
    TempDir dir;
    // The file is empty because only its presence is tested.
    dir.Write("INC/REG_LD14.INC", "");
    Compiler c;
    c.paths.IncFolder = dir.path() + "INC/";
    EXPECT_TRUE(CheckIncFolderFile(c, "REG_LD14.INC"));
    // The lower-case name must find the upper-case file, even where the file system tells the two
    // apart.
    EXPECT_TRUE(CheckIncFolderFile(c, "reg_ld14.inc"));
    EXPECT_FALSE(CheckIncFolderFile(c, "FL14SC.INC"));
    EXPECT_EQ(c.msg.ErrorMemo,
              std::vector<std::string>{"Cannot find file 'FL14SC.INC'!. Make sure it is present in the compiler's INC folder"});
    EXPECT_EQ(c.msg.ErrorCount, 1u);
}

TEST_F(Operands, PassStartClearsTheAnswers) {
    ResolveOperand(c, 1, "WV.9");
    ParseArrayIndex(c, 0);
    // Any value but 0 would do: it makes the reset visible in the last check.
    c.cur.ItemCount = 7;
    ResetPassState(c);
    EXPECT_EQ(c.arrayIndex.IndexText, "PP0");
    EXPECT_EQ(c.cur.ItemCount, 0u);
}

} // namespace
