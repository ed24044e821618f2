// What the loaders, stores and moves do that a run cannot show: the warnings of the floating-point
// literals, the library calls, request flags and work bytes of the float conversions, the 12-bit
// shadow copies, W reuse in multi-byte constants, and the forms chosen for one address or for WREG.
// The values themselves are run in gpsim (Moves_sim_test).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "LineFixture.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "expr/Float_registers.h"

using namespace kxtest;
using Lines = std::vector<std::string>;

namespace {

// Sets up a compiler for one core with warnings on and a small symbol table, and returns the same
// object. It runs in the writing pass unless a test asks for another one. Tests choose
// destinations by these names, so a changed address can change which instructions are expected.
Compiler& Prepared(Compiler& c, int core, uint32_t pass = 4) {
    PrepareCompiler(c, pass, core);
    c.device.CodePageCount = 1;
    c.set.WarningsEnabled = true;
    if (core == 18) c.device.AccessBankEnd = 0x7F;
    AddRow(c, "WREG", 0, 0xFE8, 1);
    const uint32_t base = core == 12 ? 0x10 : 0x30; // bank 0, or the access RAM
    uint32_t address = base;
    // Consecutive addresses, low byte first: on a 14-bit core VX is 0x30, VXH 0x31, and so on up
    // to VYHHH at 0x37. The names with H suffixes are the upper bytes that the multi-byte loaders
    // reach from the base name.
    for (const char* name : {"VX", "VXH", "VXHH", "VXHHH", "VY", "VYH", "VYHH", "VYHHH"}) AddRow(c, name, 0, address++);
    // A second name for the address of VXH, used to show that moves compare addresses and not
    // names.
    AddRow(c, "ALIAS", 0, base + 1); // the address of XH
    // The shadows are ordinary RAM bytes at 0x07 to 0x0A, below the variables that start at 0x10
    // on this core, so the two groups do not overlap.
    if (core == 12) {
        AddRow(c, "TRISA", 0, 0x07, 3);
        AddRow(c, "TRISB", 0, 0x08, 3);
        AddRow(c, "TRISC", 0, 0x09, 3);
        AddRow(c, "OPTION_REG", 0, 0x0A, 3);
    }
    return c;
}

// Searching backwards from position 0 can match at the start alone, which makes this a prefix
// test.
size_t CountStartingWith(const Lines& lines, std::string_view head) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; }));
}

// The registers that the Clrf, Setf and Movwf lines write, in order.
std::vector<std::string> WrittenRegisters(const Lines& lines) {
    // Movff lines and bit instructions are not collected, so this suits listings that store
    // through W or by Clrf and Setf. A Movff move would leave the list empty.
    std::vector<std::string> regs;
    for (const auto& line : lines)
        for (const std::string_view head : {"\tClrf ", "\tSetf ", "\tMovwf "})
            if (line.rfind(head, 0) == 0) regs.push_back(line.substr(head.size()));
    return regs;
}

// ---- floating-point literals: the warning names the value stored ----------------------------------

struct LiteralWarningCase {
    const char* name;
    // A callable instead of a function pointer and arguments, because the loaders differ in their
    // parameters: W takes no destination and a bit needs its number.
    std::function<void(Compiler&)> load;
    std::vector<std::string> warnings;
};

// GoogleTest finds this by argument type and prints the row's name in place of its raw bytes. The
// other case types have one for the same reason.
void PrintTo(const LiteralWarningCase& t, std::ostream* os) { *os << t.name; }

class FloatLiteralWarnings : public ::testing::TestWithParam<LiteralWarningCase> {};

// The texts have to match in number and order, and the error count must stay 0, so a message that
// turned from a warning into an error fails here.
TEST_P(FloatLiteralWarnings, NameTheStoredValue) {
    Compiler c;
    Prepared(c, 14);
    GetParam().load(c);
    EXPECT_EQ(ErrorTexts(c), GetParam().warnings);
    EXPECT_EQ(c.msg.ErrorCount, 0u);
}

const LiteralWarningCase kLiteralWarnings[] = {
    {"ByteCutsTheFraction", [](Compiler& c) { LoadFloatLiteralToByte(c, "3.7", "VX"); },
     {"Value will be truncated to 3 in order to fit a BYTE variable"}},
    {"NegativeIntoW", [](Compiler& c) { LoadFloatLiteralToW(c, "-1.5"); }, {"Value will be truncated to 255"}},
    {"BitAboveOne", [](Compiler& c) { LoadFloatLiteralToBit(c, "2.5", "VX", 3); },
     {"Value will be truncated to 1 in order to fit a BIT variable", "Values larger than 1 will be treated as 1"}},
    // A whole number loses nothing: it warns only as the integer literal of its value would.
    {"NegativeEvenIntoBit", [](Compiler& c) { LoadFloatLiteralToBit(c, "-2.0", "VX", 3); }, {}},
    {"WordKeepsTheLowSixteenBits", [](Compiler& c) { LoadFloatLiteralToWord(c, "70000.0", "VX"); },
     {"Value will overflow a WORD size variable"}},
    {"DwordOfTheLargestUnsignedValue", [](Compiler& c) { LoadFloatLiteralToDword(c, "4294967295.0", "VX"); }, {}},
    {"DwordKeepsAnUnsignedValueBelowTwoToThe32", [](Compiler& c) { LoadFloatLiteralToDword(c, "3E9", "VX"); }, {}},
    {"WordOfALargeValueIsItsLowPart", [](Compiler& c) { LoadFloatLiteralToWord(c, "3E9", "VX"); }, {"Value will overflow a WORD size variable"}},
    {"WholeIntoByte", [](Compiler& c) { LoadFloatLiteralToByte(c, "2.0", "VX"); }, {}},
    {"WholeIntoWord", [](Compiler& c) { LoadFloatLiteralToWord(c, "1000.0", "VX"); }, {}},
    {"WholeIntoBit", [](Compiler& c) { LoadFloatLiteralToBit(c, "1.0", "VX", 3); }, {}},
    {"NegativeWholeIntoDword", [](Compiler& c) { LoadFloatLiteralToDword(c, "-2.0", "VX"); }, {}},
    {"NegativeWholeIntoByte", [](Compiler& c) { LoadFloatLiteralToByte(c, "-2.0", "VX"); }, {}},
    {"WholeExponentIntoWord", [](Compiler& c) { LoadFloatLiteralToWord(c, "2.5E+2", "VX"); }, {}},
    {"WholeIntoW", [](Compiler& c) { LoadFloatLiteralToW(c, "7.0"); }, {}},
    {"WholeAboveAByte", [](Compiler& c) { LoadFloatLiteralToByte(c, "300.0", "VX"); }, {"Value will overflow a BYTE size variable"}},
    {"WholeBelowAByte", [](Compiler& c) { LoadFloatLiteralToByte(c, "-129.0", "VX"); }, {"Value will overflow a BYTE size variable"}},
    {"FractionIntoDword", [](Compiler& c) { LoadFloatLiteralToDword(c, "-2.5", "VX"); },
     {"Value will be truncated to 4294967294 in order to fit a DWORD variable"}},
    {"SmallFractionIntoWord", [](Compiler& c) { LoadFloatLiteralToWord(c, "1000.25", "VX"); },
     {"Value will be truncated to 1000 in order to fit a WORD variable"}},
    {"FloatKeepsTheValue", [](Compiler& c) { LoadFloatLiteralToFloat(c, "2.5", "VX"); }, {}},
    {"BitConstantAboveOne", [](Compiler& c) { LoadBitConstant(c, "2", "VX", 0); }, {"Values larger than 1 will be treated as 1"}},
    {"BitConstantWhoseLowByteIsZero", [](Compiler& c) { LoadBitConstant(c, "256", "VX", 0); }, {}},
};

// The same names serve as test names, so each row needs its own, written without spaces.
INSTANTIATE_TEST_SUITE_P(Loaders, FloatLiteralWarnings, ::testing::ValuesIn(kLiteralWarnings),
                         [](const ::testing::TestParamInfo<LiteralWarningCase>& info) { return std::string(info.param.name); });

// An integer part beyond 32 bits is an error; the saturated value is still the one named and loaded.
TEST(FloatLiterals, AnIntegerPartBeyond32BitsIsAnError) {
    Compiler c;
    Prepared(c, 14);
    // The message quotes the literal as it was written, 1E12, and comes alone: no truncation or
    // overflow warning may follow it.
    LoadFloatLiteralToDword(c, "1E12", "VX");
    EXPECT_EQ(ErrorTexts(c), (std::vector<std::string>{"Value 1E12 does not fit in 32 bits"}));
    EXPECT_EQ(c.msg.ErrorCount, 1u);
}

TEST(FloatLiterals, SaturatedValueIsTheOneLoaded) {
    Compiler fromLiteral, fromInteger;
    Prepared(fromLiteral, 14);
    Prepared(fromInteger, 14);
    // The oversized literal saturates at 2147483647, the largest signed value, so its listing must
    // equal the one of that integer. Comparing whole listings checks the instructions chosen as
    // well as the bytes.
    LoadFloatLiteralToDword(fromLiteral, "1E30", "VX");
    LoadDwordConstant(fromInteger, "2147483647", "VX");
    EXPECT_EQ(fromLiteral.out.asmlist, fromInteger.out.asmlist);
}

TEST(FloatLiterals, WarningsFollowTheWarningsSetting) {
    Compiler c;
    Prepared(c, 14);
    // Must come after Prepared, which switches warnings on. The literal 3.7 into a byte is a case
    // that warns in the table above.
    c.set.WarningsEnabled = false;
    LoadFloatLiteralToByte(c, "3.7", "VX");
    EXPECT_TRUE(c.msg.ErrorMemo.empty());
}

// ---- multi-byte constants: top byte first, W loaded once per distinct byte -----------------------

struct ConstantCase {
    int core;
    const char* text;
    // The number of Movlw lines expected. Bytes written by Clrf or Setf need none, and neither
    // does a byte whose value W still holds.
    size_t movlw;
};

void PrintTo(const ConstantCase& t, std::ostream* os) { *os << t.text << " on core " << t.core; }

class DwordConstants : public ::testing::TestWithParam<ConstantCase> {};

TEST_P(DwordConstants, TopByteFirstReusingW) {
    Compiler c;
    Prepared(c, GetParam().core);
    LoadDwordConstant(c, GetParam().text, "VX");
    // Each of the four bytes must be written exactly once, the top one first, whichever
    // instruction is used for it.
    EXPECT_EQ(WrittenRegisters(c.out.asmlist), (std::vector<std::string>{"VXHHH", "VXHH", "VXH", "VX"}));
    EXPECT_EQ(CountStartingWith(c.out.asmlist, "\tMovlw "), GetParam().movlw);
}

// On the 14-bit core -1 is four bytes of 255, so one Movlw serves four stores, while the 18 core
// sets each byte with Setf and needs none. 65537 is 0x00010001: the zero bytes are cleared without
// touching W, so the 1 loaded for VXHH is still there for VX. -16777216 is 0xFF000000, one Setf
// and three clears.
INSTANTIATE_TEST_SUITE_P(Values, DwordConstants,
                         ::testing::Values(ConstantCase{14, "-1", 1}, ConstantCase{18, "-1", 0}, ConstantCase{14, "65537", 1},
                                           ConstantCase{14, "16843009", 1},  // 0x01010101
                                           ConstantCase{14, "83886085", 1},  // 0x05000005: W still holds 5 after a 0
                                           ConstantCase{14, "305419896", 4}, // 0x12345678
                                           ConstantCase{12, "0", 0}, ConstantCase{18, "-16777216", 0}));

// Floating-point zero has four zero bytes here, so no value has to pass through W. The top byte is
// cleared first, as with the integer constants.
TEST(Constants, FloatConstantZeroIsFourClears) {
    Compiler c;
    Prepared(c, 14);
    LoadFloatConstant(c, "0", "VX");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tClrf VXHHH", "\tClrf VXHH", "\tClrf VXH", "\tClrf VX"}));
}

// Movlw already leaves the value in WREG, so a store after it would be redundant.
TEST(Constants, ByteIntoWRegIsOnlyTheLiteral) {
    Compiler c;
    Prepared(c, 18);
    LoadByteConstant(c, "77", "WREG");
    EXPECT_EQ(c.out.asmlist, Lines{"\tMovlw 77"});
}

// A constant only the assembler knows (a label) is loaded through assembler expressions.
TEST(Constants, LabelTextsGoToTheAssembler) {
    Compiler c;
    Prepared(c, 14);
    // The second load repeats Movlw TABLE although W already holds that value: LoadWConstant does
    // not rely on what the call before it left there.
    LoadByteConstant(c, "TABLE", "VX");
    LoadWConstant(c, "TABLE");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovlw TABLE", "\tMovwf VX", "\tMovlw TABLE"}));
    // The listing grows from call to call, so it is emptied to compare the DWORD load by itself.
    c.out.asmlist.clear();
    // With the value unknown, no two bytes can be seen to be equal and none can be seen to be 0,
    // so each byte gets its own Movlw and none is cleared. The lowest byte keeps the same shape
    // with a shift by 0.
    LoadDwordConstant(c, "TABLE", "VX");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovlw ((TABLE) >> 24) & 255", "\tMovwf VXHHH", "\tMovlw ((TABLE) >> 16) & 255", "\tMovwf VXHH",
                                    "\tMovlw ((TABLE) >> 8) & 255", "\tMovwf VXH", "\tMovlw ((TABLE) >> 0) & 255", "\tMovwf VX"}));
}

// ---- 12-bit shadows: every store into a TRIS or OPTION shadow reaches the hardware ----------------

struct ShadowCase {
    const char* name;
    std::function<void(Compiler&)> store;
    Lines expected;
};

void PrintTo(const ShadowCase& t, std::ostream* os) { *os << t.name; }

class TwelveBitShadows : public ::testing::TestWithParam<ShadowCase> {};

// Comparing the whole listing makes a copy that is missing, doubled or placed too early fail, not
// just a wrong store.
TEST_P(TwelveBitShadows, CopyToTheHardware) {
    Compiler c;
    Prepared(c, 12);
    GetParam().store(c);
    EXPECT_EQ(c.out.asmlist, GetParam().expected);
}

// The Tris and Option instructions copy W, so W must equal the shadow just before them. Clrf
// leaves W alone, hence the added Clrw; a bit instruction changes the register only, hence the
// reload with Movfw. After Movlw and Movwf, W is already right. In StoreFromWAndHigh the Option
// line has to come before Movfw VXH, which overwrites W with the high byte.
const ShadowCase kShadowCases[] = {
    {"ZeroLoadsWForTheCopy", [](Compiler& c) { LoadByteConstant(c, "0", "TRISB"); }, {"\tClrf TRISB", "\tClrw", "\tTris PORTB"}},
    {"Constant", [](Compiler& c) { LoadByteConstant(c, "5", "TRISB"); }, {"\tMovlw 5", "\tMovwf TRISB", "\tTris PORTB"}},
    {"BitConstantReloadsW", [](Compiler& c) { LoadBitConstant(c, "1", "OPTION_REG", 3); },
     {"\tBsf OPTION_REG,3", "\tMovfw OPTION_REG", "\tOption"}},
    {"FloatLiteral", [](Compiler& c) { LoadFloatLiteralToByte(c, "3.7", "TRISA"); }, {"\tMovlw 3", "\tMovwf TRISA", "\tTris PORTA"}},
    {"FloatLiteralBit", [](Compiler& c) { LoadFloatLiteralToBit(c, "0.5", "TRISC", 2); },
     {"\tBcf TRISC,2", "\tMovfw TRISC", "\tTris PORTC"}},
    {"ByteMove", [](Compiler& c) { MoveByte(c, "VX", "TRISC"); }, {"\tMovfw VX", "\tMovwf TRISC", "\tTris PORTC"}},
    {"StoreFromWAndHigh", [](Compiler& c) { StoreWordFromWAndHigh(c, "VX", "OPTION_REG"); },
     {"\tMovwf OPTION_REG", "\tOption", "\tMovfw VXH", "\tMovwf OPTION_REGH"}},
    {"OtherNamesGetNoCopy", [](Compiler& c) { LoadByteConstant(c, "0", "VX"); }, {"\tClrf VX"}},
};

INSTANTIATE_TEST_SUITE_P(Stores, TwelveBitShadows, ::testing::ValuesIn(kShadowCases),
                         [](const ::testing::TestParamInfo<ShadowCase>& info) { return std::string(info.param.name); });

// ---- one address, WREG, Movff --------------------------------------------------------------------

TEST(Moves, OneAddressIsOnlyAFlagTest) {
    // A byte move onto its own address still writes Movf VXH,F, which leaves the value alone but
    // sets the zero flag from it. ALIAS and VXH are different names, so the match must be made by
    // address.
    for (const int core : {12, 14, 18}) {
        Compiler c;
        Prepared(c, core);
        MoveByte(c, "VXH", "ALIAS");
        EXPECT_EQ(c.out.asmlist, Lines{"\tMovf VXH,F"}) << core;
        c.out.asmlist.clear();
        // The wider moves onto themselves write nothing, not even a flag test. The same holds for
        // storing the float accumulator into TVQ_AARG, which is where it already lies.
        MoveWord(c, "VX", "VX");
        MoveDword(c, "VY", "VY");
        MoveFloat(c, "VY", "VY");
        StoreFloatAccumulator(c, "TVQ_AARG");
        EXPECT_TRUE(c.out.asmlist.empty()) << core;
    }
}

// Movff copies between two registers without passing through W. When WREG is itself the source or
// the destination, the one-word Movwf or Movf does the job instead of the two-word Movff.
TEST(Moves, SixteenBitByteMovesAvoidW) {
    Compiler c;
    Prepared(c, 18);
    MoveByte(c, "VX", "VY");
    MoveByte(c, "WREG", "VY");
    MoveByte(c, "VX", "WREG");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovff VX,VY", "\tMovwf VY", "\tMovf VX,W"}));
}

// The value byte VY is written last, after the three upper bytes. The 14-bit core is used because
// its stores appear as Clrf and Movwf, which WrittenRegisters can list.
TEST(Moves, WideningClearsTheUpperBytesFirst) {
    Compiler c;
    Prepared(c, 14);
    MoveByteToDword(c, "VX", "VY");
    EXPECT_EQ(WrittenRegisters(c.out.asmlist), (std::vector<std::string>{"VYHHH", "VYHH", "VYH", "VY"}));
}

// ---- float conversions: the library call, its request and its work bytes -------------------------

struct ConversionCase {
    // One conversion with what it must leave behind: the routine called, the request flag raised
    // and the direction, which selects the work bytes and the side of the call where the
    // accumulator is checked.
    const char* name;
    std::function<void(Compiler&)> move;
    const char* routine;
    // A pointer to a member, so each row can name the flag to be read from that test's own
    // compiler.
    bool LibraryRequests::*request;
    bool toInteger;
};

void PrintTo(const ConversionCase& t, std::ostream* os) { *os << t.name; }

class FloatConversions : public ::testing::TestWithParam<std::tuple<ConversionCase, int>> {};

// Picks the rows by kind, in the order they were declared, so the variables added by Prepared do
// not have to appear in the expected lists.
std::vector<std::string> SystemRowNames(const Compiler& c) {
    std::vector<std::string> names;
    for (const auto& row : c.symbols.rows)
        if (row.Kind == 3 || row.Kind == 4) names.push_back(row.Name);
    return names;
}

// Pass 3 declares the work bytes; pass 4 writes the lines, as the driver runs them.
TEST_P(FloatConversions, CallTheLibraryAndDeclareItsRegisters) {
    const auto& [t, core] = GetParam();
    Compiler c;
    Prepared(c, core, 3);
    // The same move runs twice on one compiler. The rows declared in pass 3 are still there in
    // pass 4, so the comparison of names at the end also shows that the second run declared
    // nothing twice.
    t.move(c);
    c.PassNumber = PassKind::WriteOutput;
    t.move(c);
    // Reads the flag that the row points to. Several moves share a routine and therefore a flag.
    EXPECT_TRUE(c.need.*(t.request));
    const Lines& lines = c.out.asmlist;
    const auto call = std::find(lines.begin(), lines.end(), "\tCall " + std::string(t.routine));
    // Must stop here when the call is not found, because the checks below use its position as the
    // limit of their search.
    ASSERT_NE(call, lines.end()) << ::testing::PrintToString(lines);
    std::vector<std::string> expectedRows;
    // Conversions to an integer need one operand, so no TVQ_BARG bytes are declared. The cores
    // differ after the common seven names: the 14-bit one adds _AARGB4, the 18 core PPZ and
    // _FP_TEMP.
    if (t.toInteger) {
        expectedRows = {"_SIGN", "_FP_FLAGS", "_AEXP", "TVQ_AARGHHH", "TVQ_AARGHH", "TVQ_AARGH", "TVQ_AARG"};
        if (core == 14)
            expectedRows.push_back("_AARGB4");
        else
            expectedRows.insert(expectedRows.end(), {"PPZ", "_FP_TEMP"});
        // The float reaches the accumulator before the call.
        EXPECT_NE(std::find(lines.begin(), call, core == 14 ? "\tMovwf TVQ_AARGHHH" : "\tMovff VYHHH,TVQ_AARGHHH"), call);
    } else {
        expectedRows = {"_SIGN",       "_FP_FLAGS",  "_FP_TEMP",  "_AEXP",    "TVQ_AARGHHH", "TVQ_AARGHH",
                        "TVQ_AARGH",   "TVQ_AARG",   "TVQ_BARGHHH", "TVQ_BARGHH", "TVQ_BARGH", "TVQ_BARG"};
        // The result leaves the accumulator after the call, its top byte first.
        const Lines result = core == 14 ? Lines{"\tMovfw TVQ_AARGHHH", "\tMovwf VYHHH"} : Lines{"\tMovff TVQ_AARGHHH,VYHHH"};
        // On the 14-bit core the two lines must follow each other directly, since W carries the
        // byte from one to the next; on the 18 core the pattern is a single Movff. The search
        // starts at the call, so a copy made before it does not count.
        EXPECT_NE(std::search(call, lines.end(), result.begin(), result.end()), lines.end()) << ::testing::PrintToString(lines);
    }
    // The order of declaration is compared as well as the names, so moving a declaration in the
    // conversions changes this result.
    EXPECT_EQ(SystemRowNames(c), expectedRows);
    EXPECT_EQ(c.msg.ErrorCount, 0u) << ::testing::PrintToString(c.msg.ErrorMemo);
}

// Bit, byte and W sources share FLO@0832U and its request, since each supplies at most 8 bits. In
// the other direction each destination uses INT@3232, which delivers a DWORD, and the narrowing
// happens when the result is stored.
const ConversionCase kConversions[] = {
    {"ByteToFloat", [](Compiler& c) { MoveByteToFloat(c, "VX", "VY"); }, "FLO@0832U", &LibraryRequests::NeedByteToFloat, false},
    {"BitToFloat", [](Compiler& c) { MoveBitToFloat(c, "VX", 4, "VY"); }, "FLO@0832U", &LibraryRequests::NeedByteToFloat, false},
    {"WToFloat", [](Compiler& c) { StoreWToFloat(c, "VY"); }, "FLO@0832U", &LibraryRequests::NeedByteToFloat, false},
    {"WordToFloat", [](Compiler& c) { MoveWordToFloat(c, "VX", "VY"); }, "FLO@1632U", &LibraryRequests::NeedWordToFloat, false},
    {"DwordToFloat", [](Compiler& c) { MoveDwordToFloat(c, "VX", "VY"); }, "FLO@3232S", &LibraryRequests::NeedDwordToFloat, false},
    {"FloatToW", [](Compiler& c) { MoveFloatToW(c, "VY"); }, "INT@3232", &LibraryRequests::NeedFloatToDword, true},
    {"FloatToByte", [](Compiler& c) { MoveFloatToByte(c, "VY", "VX"); }, "INT@3232", &LibraryRequests::NeedFloatToDword, true},
    {"FloatToBit", [](Compiler& c) { MoveFloatToBit(c, "VY", "VX", 1); }, "INT@3232", &LibraryRequests::NeedFloatToDword, true},
    {"FloatToWord", [](Compiler& c) { MoveFloatToWord(c, "VY", "VX"); }, "INT@3232", &LibraryRequests::NeedFloatToDword, true},
    {"FloatToDword", [](Compiler& c) { MoveFloatToDword(c, "VY", "VX"); }, "INT@3232", &LibraryRequests::NeedFloatToDword, true},
};

// Ten conversions on two cores give twenty tests. The core is appended to the name, as in
// ByteToFloat_14, because the row name alone would occur twice.
INSTANTIATE_TEST_SUITE_P(Moves, FloatConversions, ::testing::Combine(::testing::ValuesIn(kConversions), ::testing::Values(14, 18)),
                         [](const ::testing::TestParamInfo<std::tuple<ConversionCase, int>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param));
                         });

// Both multi-byte stores of the 14-bit INT@3232 result read byte 1 from the same register.
TEST(IntResult, WordAndDwordAgreeOnTheFourteenBitLayout) {
    // Two compilers keep the listings apart, so each can be compared whole.
    Compiler word, dword;
    Prepared(word, 14);
    Prepared(dword, 14);
    StoreIntResultToWord(word, "VX");
    StoreIntResultToDword(dword, "VY");
    // The WORD store takes the two low bytes, TVQ_AARGH and TVQ_AARG, and passes over the upper
    // two. If one of the stores read byte 1 from another register, the same result would differ
    // between a WORD and a DWORD variable.
    EXPECT_EQ(word.out.asmlist, (Lines{"\tMovfw TVQ_AARGH", "\tMovwf VXH", "\tMovfw TVQ_AARG", "\tMovwf VX"}));
    EXPECT_EQ(dword.out.asmlist, (Lines{"\tMovfw TVQ_AARGHHH", "\tMovwf VYHHH", "\tMovfw TVQ_AARGHH", "\tMovwf VYHH", "\tMovfw TVQ_AARGH",
                                        "\tMovwf VYH", "\tMovfw TVQ_AARG", "\tMovwf VY"}));
}

} // namespace
