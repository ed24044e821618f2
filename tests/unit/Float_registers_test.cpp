// What the float-register loaders write and declare that a run cannot show: nothing for a register
// onto itself, the order of the work-byte declarations per core, the request flags, the library
// call of each conversion, and the constant bytes as the encoding gives them. The values are run in
// gpsim by Float_registers_sim_test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LineFixture.h"
#include "expr/Float_registers.h"

using namespace kxtest;
using Lines = std::vector<std::string>;
using Names = std::vector<std::string>;

namespace {

Compiler& Prepared(Compiler& c, int core, uint32_t pass = 4) {
    PrepareCompiler(c, pass, core);
    c.device.CodePageCount = 1;
    if (core == 18) c.device.AccessBankEnd = 0x7F;
    AddRow(c, "VX", 0, 0x30);
    for (const char* name : {"VXH", "VXHH", "VXHHH"}) AddRow(c, name, 0, 0x31 + static_cast<uint32_t>(std::string(name).size() - 3));
    return c;
}

// The rows a call adds, by name, in order.
Names Declared(int core, const std::function<void(Compiler&)>& call) {
    Compiler c;
    Prepared(c, core, 3);
    const size_t before = c.symbols.rows.size();
    call(c);
    Names names;
    for (size_t k = before; k < c.symbols.rows.size(); ++k) names.push_back(c.symbols.rows[k].Name);
    return names;
}

const Names kA = {"TVQ_AARGHHH", "TVQ_AARGHH", "TVQ_AARGH", "TVQ_AARG"};
const Names kB = {"TVQ_BARGHHH", "TVQ_BARGHH", "TVQ_BARGH", "TVQ_BARG"};

Names Join(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(FloatRegisterDeclarations, RegisterSetPerCore) {
    const Names head = {"_SIGN", "_FP_FLAGS", "_FP_TEMP", "_AEXP"};
    EXPECT_EQ(Declared(14, DeclareFloatRegisters), Join({head, kA, kB}));
    EXPECT_EQ(Declared(18, DeclareFloatRegisters), Join({head, kA}));
}

TEST(FloatRegisterDeclarations, TwiceInOneStatementGivesEachByteOneRow) {
    EXPECT_EQ(Declared(14, [](Compiler& c) { DeclareFloatRegisters(c); DeclareFloatRegisters(c); }),
              Declared(14, DeclareFloatRegisters));
}

// B is written by the copy from A, so the loaders of B declare it even where the register set
// leaves it out.
TEST(FloatRegisterDeclarations, LoadersOfBDeclareBOnEveryCore) {
    const Names head = {"_SIGN", "_FP_FLAGS", "_FP_TEMP", "_AEXP"};
    EXPECT_EQ(Declared(18, [](Compiler& c) { LoadByteToFloatOperandB(c, "VX"); }), Join({head, kA, {"_BEXP"}, kB}));
    EXPECT_EQ(Declared(14, [](Compiler& c) { LoadWordToFloatOperandB(c, "VX"); }), Join({head, kA, kB, {"_BEXP"}}));
}

TEST(FloatRegisterDeclarations, ConstantLoadersDeclareTheirExponentByteFirst) {
    EXPECT_EQ(Declared(14, [](Compiler& c) { LoadConstantToFloatAccumulator(c, "1"); }), Join({{"_AEXP"}, kA}));
    EXPECT_EQ(Declared(18, [](Compiler& c) { LoadConstantToFloatOperandB(c, "1"); }), Join({{"_BEXP"}, kB}));
}

// The work of the float operator routines: the shared head and A, what the core's routine needs
// beside them, then _BEXP and B; each requests its own routine and no other.
struct OperatorWorkCase {
    const char* name;
    void (*declare)(Compiler&);
    Names core14Extra; // between A and _BEXP
    Names core16Extra;
    bool LibraryRequests::*flag;
};

void PrintTo(const OperatorWorkCase& t, std::ostream* os) { *os << t.name; }

class FloatOperatorWork : public ::testing::TestWithParam<OperatorWorkCase> {};

int OperatorRequests(const Compiler& c) {
    return c.need.NeedFpAdd + c.need.NeedFpSub + c.need.NeedFpMultiply + c.need.NeedFpDivide;
}

TEST_P(FloatOperatorWork, DeclaresItsBytesInOrderAndRequestsItsRoutine) {
    const OperatorWorkCase& t = GetParam();
    const Names head = {"_SIGN", "_FP_FLAGS", "_FP_TEMP", "_AEXP"};
    EXPECT_EQ(Declared(14, t.declare), Join({head, kA, t.core14Extra, {"_BEXP"}, kB}));
    EXPECT_EQ(Declared(18, t.declare), Join({head, kA, t.core16Extra, {"_BEXP"}, kB}));
    for (const int core : {14, 18}) {
        Compiler c;
        Prepared(c, core, 3);
        t.declare(c);
        EXPECT_TRUE(c.need.*t.flag) << "core " << core;
        EXPECT_EQ(OperatorRequests(c), 1) << "core " << core;
        EXPECT_TRUE(c.out.asmlist.empty()) << "core " << core;
    }
}

const Names kPpz = {"PPZ", "PPZH", "PPZHH"};
const OperatorWorkCase kOperatorWorks[] = {
    {"Add", DeclareFloatAddWork, {"_AARGB4", "_AARGB5"}, {}, &LibraryRequests::NeedFpAdd},
    {"Subtract", DeclareFloatSubtractWork, {"_AARGB4", "_AARGB5"}, {}, &LibraryRequests::NeedFpSub},
    {"Multiply", DeclareFloatMultiplyWork, {"_AARGB4", "_AARGB5"}, kPpz, &LibraryRequests::NeedFpMultiply},
    {"Divide", DeclareFloatDivideWork, {"_FP_TEMPB1", "_AARGB4", "_AARGB5"}, kPpz, &LibraryRequests::NeedFpDivide},
};

INSTANTIATE_TEST_SUITE_P(Operators, FloatOperatorWork, ::testing::ValuesIn(kOperatorWorks),
                         [](const auto& info) { return std::string(info.param.name); });

// The maths work: the three four-byte work variables first, then each operator's bytes as they are
// first met (addition's set, the division's extra byte or the multiplication's PPZ bytes), every
// operator routine requested; the float-to-integer work and the loaders' set add nothing new.
TEST(FloatMathWork, DeclaresTheWorkVariablesThenEveryOperatorsBytes) {
    const Names pp = {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP1", "PP1H", "PP1HH", "PP1HHH", "PP2", "PP2H", "PP2HH", "PP2HHH"};
    const Names head = {"_SIGN", "_FP_FLAGS", "_FP_TEMP", "_AEXP"};
    EXPECT_EQ(Declared(14, DeclareFloatMathWork), Join({pp, head, kA, {"_AARGB4", "_AARGB5", "_BEXP"}, kB, {"_FP_TEMPB1"}}));
    EXPECT_EQ(Declared(18, DeclareFloatMathWork), Join({pp, head, kA, {"_BEXP"}, kB, kPpz}));
    Compiler c;
    Prepared(c, 14, 3);
    DeclareFloatMathWork(c);
    EXPECT_EQ(OperatorRequests(c), 4);
    // The conversions are requested by the code that calls them, not by the declarations.
    EXPECT_FALSE(c.need.NeedByteToFloat || c.need.NeedFloatToDword);
}

TEST(FloatRegisterMoves, OntoItselfWritesNothing) {
    Compiler c;
    Prepared(c, 14);
    LoadFloatAccumulator(c, "TVQ_AARG");
    StoreFloatAccumulator(c, "TVQ_AARG");
    LoadFloatOperandB(c, "TVQ_BARG");
    EXPECT_TRUE(c.out.asmlist.empty());
}

struct ConversionCase {
    const char* name;
    std::function<void(Compiler&)> load;
    const char* routine;
    bool LibraryRequests::*flag;
};

void PrintTo(const ConversionCase& t, std::ostream* os) { *os << t.name; }

class FloatConversionCalls : public ::testing::TestWithParam<ConversionCase> {};

// Each loader calls its routine once and requests it, and no other conversion.
TEST_P(FloatConversionCalls, CallAndRequestTheirRoutine) {
    for (const int core : {14, 18}) {
        Compiler c;
        Prepared(c, core);
        GetParam().load(c);
        size_t calls = 0;
        for (const auto& line : c.out.asmlist) {
            if (line.rfind("\tCall ", 0) == 0) {
                EXPECT_EQ(line, std::string("\tCall ") + GetParam().routine) << "core " << core;
                ++calls;
            }
        }
        EXPECT_EQ(calls, 1u) << "core " << core;
        EXPECT_TRUE(c.need.*GetParam().flag) << "core " << core;
        const int requested = c.need.NeedByteToFloat + c.need.NeedWordToFloat + c.need.NeedDwordToFloat + c.need.NeedFloatToDword;
        EXPECT_EQ(requested, 1) << "core " << core;
    }
}

const ConversionCase kConversions[] = {
    {"ByteIntoA", [](Compiler& c) { LoadByteToFloatAccumulator(c, "VX"); }, "FLO@0832U", &LibraryRequests::NeedByteToFloat},
    {"BitIntoA", [](Compiler& c) { LoadBitToFloatAccumulator(c, "VX", 3); }, "FLO@0832U", &LibraryRequests::NeedByteToFloat},
    {"WordIntoA", [](Compiler& c) { LoadWordToFloatAccumulator(c, "VX"); }, "FLO@1632U", &LibraryRequests::NeedWordToFloat},
    {"DwordIntoA", [](Compiler& c) { LoadDwordToFloatAccumulator(c, "VX"); }, "FLO@3232S", &LibraryRequests::NeedDwordToFloat},
    {"ByteIntoB", [](Compiler& c) { LoadByteToFloatOperandB(c, "VX"); }, "FLO@0832U", &LibraryRequests::NeedByteToFloat},
    {"BitIntoB", [](Compiler& c) { LoadBitToFloatOperandB(c, "VX", 0); }, "FLO@0832U", &LibraryRequests::NeedByteToFloat},
    {"WordIntoB", [](Compiler& c) { LoadWordToFloatOperandB(c, "VX"); }, "FLO@1632U", &LibraryRequests::NeedWordToFloat},
    {"DwordIntoB", [](Compiler& c) { LoadDwordToFloatOperandB(c, "VX"); }, "FLO@3232S", &LibraryRequests::NeedDwordToFloat},
};

INSTANTIATE_TEST_SUITE_P(Loaders, FloatConversionCalls, ::testing::ValuesIn(kConversions),
                         [](const auto& info) { return std::string(info.param.name); });

// Loading B from a BYTE goes through A: the byte into W, the call, then A copied to B top byte first.
TEST(FloatRegisterMoves, ByteIntoBPassesThroughA) {
    Compiler c;
    Prepared(c, 14);
    LoadByteToFloatOperandB(c, "VX");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tMovfw VX", "\tCall FLO@0832U", "\tMovfw TVQ_AARGHHH", "\tMovwf TVQ_BARGHHH",
                                    "\tMovfw TVQ_AARGHH", "\tMovwf TVQ_BARGHH", "\tMovfw TVQ_AARGH", "\tMovwf TVQ_BARGH",
                                    "\tMovfw TVQ_AARG", "\tMovwf TVQ_BARG"}));
}

// 0 is four zero bytes; 1.0 is exponent 127 and nothing else; 2.0 is exponent 128.
TEST(FloatConstantLoaders, ZeroIsFourClrfFractionFirst) {
    Compiler c;
    Prepared(c, 14);
    LoadConstantToFloatAccumulator(c, "0");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tClrf TVQ_AARGHHH", "\tClrf TVQ_AARGHH", "\tClrf TVQ_AARGH", "\tClrf TVQ_AARG"}));
}

TEST(FloatConstantLoaders, OneAndTwoIntoB) {
    Compiler c;
    Prepared(c, 14);
    LoadConstantToFloatOperandB(c, "1");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tClrf TVQ_BARGHHH", "\tClrf TVQ_BARGHH", "\tClrf TVQ_BARGH", "\tMovlw 127", "\tMovwf TVQ_BARG"}));
    c.out.asmlist.clear();
    LoadConstantToFloatOperandB(c, "2.0");
    EXPECT_EQ(c.out.asmlist, (Lines{"\tClrf TVQ_BARGHHH", "\tClrf TVQ_BARGHH", "\tClrf TVQ_BARGH", "\tMovlw 128", "\tMovwf TVQ_BARG"}));
}

TEST(FloatConstantLoaders, BeyondTheRangeIsReported) {
    Compiler c;
    Prepared(c, 14, 3);
    LoadConstantToFloatAccumulator(c, "1E60");
    EXPECT_EQ(c.msg.ErrorCount, 1u);
}

} // namespace
