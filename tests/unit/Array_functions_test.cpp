// Array element access: which arrays are reached directly, the entry points' contracts on the cursor,
// the word buffer and W, the assignment's refusals and its temporaries, and the library text of
// find@address and the array blocks.
#include <gtest/gtest.h>

#include <algorithm>

#include "Library14Fixture.h"
#include "LineFixture.h"
#include "statements/Array_functions/Array_assignment.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

using namespace kxtest;

namespace {

class ArrayFixture : public ::testing::Test {
protected:
    explicit ArrayFixture(uint32_t pass = 4) {
        PrepareCompiler(c, pass);
        AddRow(c, "ARR", TypeByteArray, 0x40, KindByteArrayHead, 8);
        AddRow(c, "WAR", TypeWordArray, 0x50, KindWordArrayHead, 4);
        for (int i = 0; i < 8; ++i) AddRow(c, "ARR#" + std::to_string(i), TypeByte, 0x40 + i, KindByteArrayElement);
        for (int i = 0; i < 4; ++i) {
            AddRow(c, "WAR#" + std::to_string(i), TypeWord, 0x50 + 2 * i, KindWordArrayElement);
            AddRow(c, "WAR#" + std::to_string(i) + "H", TypeByte, 0x51 + 2 * i, KindWordArrayElement);
        }
        AddRow(c, "IDX", TypeByte, 0x30);
        AddRow(c, "VW1", TypeWord, 0x31);
        AddRow(c, "VW1H", TypeByte, 0x32);
        AddRow(c, "FL", TypeFloat, 0x33);
        AddRow(c, "TVQ#VAR0", TypeWord, 0x38, KindWorkRegister);
        c.symbols.NextRamAddress = 0x60;
    }
    std::vector<std::string> Code() const {
        std::vector<std::string> code;
        for (const auto& line : c.out.asmlist)
            if (!line.empty() && line[0] == '\t') code.push_back(line);
        return code;
    }
    Compiler c;
};

TEST_F(ArrayFixture, OneBankTestCountsEveryByteOfTheArray) {
    struct Case {
        uint8_t type;
        uint32_t address;
        uint16_t count;
        bool oneBank;
    };
    // Bank 0 is 0x20-0x7F, bank 1 0xA0-0xEF.
    const Case cases[] = {{TypeByteArray, 0x70, 16, true},  {TypeByteArray, 0x70, 17, false}, {TypeWordArray, 0x78, 4, true},
                          {TypeWordArray, 0x78, 5, false},  {TypeByteArray, 0xA0, 80, true},  {TypeByteArray, 0xE0, 17, false},
                          {TypeWordArray, 0x190, 48, true}, {TypeWordArray, 0x190, 49, false}};
    for (const Case& k : cases) {
        Compiler t;
        PrepareCompiler(t);
        AddRow(t, "ARRX", k.type, k.address, k.type == TypeWordArray ? KindWordArrayHead : KindByteArrayHead, k.count);
        EXPECT_EQ(ArrayInOneBank(t, "ARRX"), k.oneBank) << k.address << " x" << k.count;
    }
    Compiler t16;
    PrepareCompiler(t16, 4, 18);
    AddRow(t16, "ARRX", TypeByteArray, 0xF0, KindByteArrayHead, 200);
    EXPECT_TRUE(ArrayInOneBank(t16, "ARRX"));
}

TEST_F(ArrayFixture, ByteLoadWithWOrNoDestinationLeavesTheElementInW) {
    for (const auto& [kind, name] : {std::pair<uint8_t, std::string>{TypeWReg, "WREG"}, {TypeByte, ""}}) {
        c.out.asmlist.clear();
        SetLine(c, "ARR[IDX] + 1");
        c.cur.LinePos = 3;
        c.cur.TokenBuffer = "ARR";
        LoadByteArrayElement(c, kind, name, 0);
        const auto code = Code();
        ASSERT_FALSE(code.empty());
        EXPECT_EQ(code.back(), "\tMovfw INDF");
        EXPECT_EQ(c.cur.TokenBuffer, "ARR");
        EXPECT_EQ(RestOfLine(c), " + 1");
    }
}

TEST_F(ArrayFixture, StoreEntryPointLeavesTheCursorBehindTheIndex) {
    SetLine(c, "WAR [2] , X");
    c.cur.LinePos = 3;
    c.cur.TokenBuffer = "WAR";
    StoreWordArrayElement(c, {.type = TypeWordArray, .asmName = "WAR"}, TypeWord, "VW1", 0);
    EXPECT_EQ(RestOfLine(c), " , X");
    EXPECT_EQ(c.cur.TokenBuffer, "");
    // A constant index is one plain move of the element's symbols.
    const auto code = Code();
    EXPECT_NE(std::find(code.begin(), code.end(), "\tMovwf WAR#2"), code.end());
    EXPECT_NE(std::find(code.begin(), code.end(), "\tMovwf WAR#2H"), code.end());
}

// INC and DEC read and write one element: an index expression is compiled once and kept in a BYTE
// temporary for both accesses; any other index is kept as it was parsed.
TEST_F(ArrayFixture, HeldElementEvaluatesAnIndexExpressionOnce) {
    SetLine(c, "ARR[IDX + 1]");
    c.cur.LinePos = 3;
    const HeldElement held = HoldArrayElement(c, "ARR", false);
    EXPECT_TRUE(held.saved);
    EXPECT_EQ(held.index.form, 'B');
    EXPECT_EQ(held.index.name, "TVQ#VAR0");
    EXPECT_EQ(c.decl.TempVarDepth, 1u);
    EXPECT_EQ(RestOfLine(c), "");
    PopTempVariable(c);

    SetLine(c, "WAR[IDX]");
    c.cur.LinePos = 3;
    const HeldElement plain = HoldArrayElement(c, "WAR", true);
    EXPECT_FALSE(plain.saved);
    EXPECT_EQ(plain.index.form, 'B');
    EXPECT_EQ(plain.index.name, "IDX");
    EXPECT_EQ(c.decl.TempVarDepth, 0u);
}

TEST(ArrayElementSymbol, ReadsTheIndexAsANumber) {
    EXPECT_EQ(ArrayElementSymbol("BUF", "3"), "BUF#3");
    EXPECT_EQ(ArrayElementSymbol("BUF", "$0A"), "BUF#10");
    EXPECT_EQ(ArrayElementSymbol("BUF", "0x1F"), "BUF#31");
}

class ArrayAssignment : public ArrayFixture {
protected:
    ArrayAssignment() : ArrayFixture(3) {}
    void Compile(const std::string& line) {
        c.msg.ErrorMemo.clear();
        c.msg.ErrorCount = 0;
        SetLine(c, line);
        const size_t end = line.find_first_of("[ =");
        c.cur.LinePos = static_cast<uint32_t>(end);
        ASSERT_TRUE(CompileArrayAssignmentStatement(c, line.substr(0, end))) << line;
    }
};

TEST_F(ArrayAssignment, RefusalsNameTheirCause) {
    const std::pair<std::string, std::string> cases[] = {
        {"ARR[IDX] = 1.5", "INVALID value for a BYTE ARRAY variable"},
        {"WAR[IDX] = 2.25", "INVALID value for a BYTE ARRAY variable"},
        {"ARR[FL] = 1", "FLOAT is an unsupported variable type/value at this position"},
        {"ARR[IDX] = WAR[FL]", "FLOAT is an unsupported variable type/value at this position"},
        {"ARR[IDX] = FL", "FLOAT is an unsupported variable type/value at this position"},
        {"ARR[IDX] = ", "Variable or Value is Missing"},
    };
    for (const auto& [line, message] : cases) {
        Compile(line);
        EXPECT_EQ(ErrorTexts(c), std::vector<std::string>{message}) << line;
        EXPECT_EQ(c.decl.TempVarDepth, 0u) << line;
    }
}

TEST_F(ArrayAssignment, TemporariesAreReleasedOnEveryPath) {
    for (const std::string line : {"ARR[IDX] = WAR[2]", "WAR[IDX] = WAR[IDX]", "ARR[1] = ARR[IDX]", "WAR[IDX] = 70", "WAR[0] = VW1"}) {
        Compile(line);
        EXPECT_EQ(c.msg.ErrorCount, 0u) << line << ": " << (c.msg.ErrorMemo.empty() ? "" : c.msg.ErrorMemo.front());
        EXPECT_EQ(c.decl.TempVarDepth, 0u) << line;
    }
}

TEST_F(ArrayAssignment, NoArrayNoAssignmentIsLeftToTheCaller) {
    SetLine(c, "IDX VAR BYTE");
    c.cur.LinePos = 3;
    EXPECT_FALSE(CompileArrayAssignmentStatement(c, "IDX"));
    EXPECT_EQ(c.cur.LinePos, 3u);
}

// ---- library text ----

TEST(ArrayLibrary14, FindAddressForOneBankIsTheHeadAndTail) {
    Library14Fixture f("16F84");
    ASSERT_TRUE(f.loaded);
    f.Declare({"PP3H", "PP4", "PP6", "PP6H"});
    f.c.device.RamBankCount = 1;
    f.c.need.NeedFindAddress = true;
    f.Write();
    const auto at = [&](const char* name) { return std::to_string(GetVariableAddress(f.c, name)); };
    const std::vector<std::string> expected = {"find@address",  "\tbcf 3,IRP",   "\tmovwf " + at("PP6"), "\tclrf " + at("PP6H"),
                                               "\trlf " + at("PP6H") + ",f", "\tmovfw " + at("PP3H"), "\taddwf " + at("PP6H") + ",f",
                                               "fa@ext movfw " + at("PP6"), "\tmovwf 4", "\treturn"};
    EXPECT_EQ(f.LinesFrom("find@address", 10), expected) << f.Text();
    EXPECT_TRUE(f.Has("i@nt bcf 3,7")) << "find@address requests the common exit";
}

TEST(ArrayLibrary14, ArrayBlocksInPageZeroClearNoPclath) {
    Library14Fixture f("16F877A");
    ASSERT_TRUE(f.loaded);
    f.DeclareArithmeticWork();
    f.Declare({"PP4", "PP6", "GEN4", "GEN4H"});
    f.c.need.NeedPutArray = f.c.need.NeedGetArray = f.c.need.NeedPutWarray = f.c.need.NeedGetWarray = true;
    const uint32_t withBlocks = f.Write();
    for (const char* label : {"put@array", "put@arrayw", "get@array", "get@arrayW", "put@warray", "put@warrayw", "get@warray", "get@warrayw"})
        EXPECT_TRUE(f.Has(label)) << label;
    EXPECT_TRUE(f.Has("find@address"));
    const size_t first = f.IndexOf("put@array");
    const size_t startup = f.IndexOf("Start@");
    ASSERT_LT(first, startup);
    EXPECT_EQ(std::count(f.lines.begin() + static_cast<std::ptrdiff_t>(first), f.lines.begin() + static_cast<std::ptrdiff_t>(startup), "\tclrf 10"), 0)
        << "no PCLATH clearing while the library stays in page 0";
    // The blocks stand after the counted part: the result is the same without them, except for the
    // find@address and exit they requested.
    Library14Fixture g("16F877A");
    g.DeclareArithmeticWork();
    g.Declare({"PP4", "PP6", "GEN4", "GEN4H"});
    g.c.need.NeedFindAddress = true;
    EXPECT_EQ(g.Write(), withBlocks);
}

} // namespace
