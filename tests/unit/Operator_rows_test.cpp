// The rows of the operator units: a cell whose row exchanges the operands writes exactly the code of
// its mirrored cell given the operands the other way round, and a cell that names another cell's
// code writes that cell's code, on every core. The rows' names follow their triples.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LineFixture.h"
#include "expr/Binary_dispatcher.h"
#include "operators/Dword_addition.h"
#include "operators/Dword_subtraction.h"
#include "operators/Integer_addition.h"
#include "operators/Integer_bitwise.h"
#include "operators/Integer_reversebits.h"
#include "operators/Integer_shifts.h"
#include "operators/Integer_subtraction.h"

using namespace kxtest;

namespace {

const char* const kDevices[] = {"12F509", "16F877A", "18F452"};

// The operands in two RAM banks (the 12-bit core's second bank at 0x30).
struct Row {
    const char* name;
    uint32_t address12, address14, address16;
};
constexpr Row kOperandRows[] = {
    {"XB", 0x10, 0x20, 0x080},  {"XW", 0x11, 0x21, 0x081},  {"XWH", 0x12, 0x22, 0x082}, {"XD", 0x13, 0x23, 0x100},
    {"XDH", 0x14, 0x24, 0x101}, {"XDHH", 0x15, 0x25, 0x102}, {"XDHHH", 0x16, 0x26, 0x103}, {"YB", 0x30, 0xA0, 0x200},
    {"YW", 0x31, 0xA1, 0x201},  {"YWH", 0x32, 0xA2, 0x202}, {"YD", 0x33, 0xA3, 0x203},   {"YDH", 0x34, 0xA4, 0x204},
    {"YDHH", 0x35, 0xA5, 0x205}, {"YDHHH", 0x36, 0xA6, 0x206}, {"QB", 0x37, 0x110, 0x300}, {"QW", 0x38, 0x111, 0x301},
    {"QWH", 0x39, 0x112, 0x302}, {"QD", 0x3A, 0x113, 0x303}, {"QDH", 0x3B, 0x114, 0x304}, {"QDHH", 0x3C, 0x115, 0x305},
    {"QDHHH", 0x3D, 0x116, 0x306}, {"FA", 0x17, 0x27, 0x084}, {"FR", 0x3E, 0x117, 0x307},
};

// The first (X) or second (Y) operand of a letter, so that exchanged operands stay distinguishable.
OperandSlot Operand(char letter, bool first) {
    switch (letter) {
    case 'B': return {first ? "XB" : "YB", 0, 0};
    case 'W': return {first ? "XW" : "YW", 0, 0};
    case 'D': return {first ? "XD" : "YD", 0, 0};
    case 'T': return {"FA", static_cast<uint8_t>(first ? 3 : 5), 0};
    default: return {first ? "200" : "7", 0, 0};
    }
}

OperandSlot Destination(char letter) {
    switch (letter) {
    case 'B': return {"QB", 0, 0};
    case 'W': return {"QW", 0, 0};
    case 'D': return {"QD", 0, 0};
    case 'T': return {"FR", 2, 0};
    default: return {};
    }
}

// The code and errors of one dispatch, in a fresh compilation of the device (no bank state carried).
std::vector<std::string> CodeOf(const std::string& device, uint8_t op, const std::string& triple, BinaryStep step) {
    auto c = std::make_unique<Compiler>();
    if (!PrepareDevice(*c, device, 4)) return {"no device " + device};
    const int bits = c->device.CoreBits;
    for (const Row& row : kOperandRows) AddRow(*c, row.name, TypeByte, bits == 12 ? row.address12 : bits == 14 ? row.address14 : row.address16);
    c->symbols.NextRamAddress = bits == 12 ? 0x07 : bits == 14 ? 0x40 : 0x00;
    DispatchBinaryOp(*c, op, step, triple);
    std::vector<std::string> lines = c->out.asmlist;
    for (const std::string& error : ErrorTexts(*c)) lines.push_back("error: " + error);
    return lines;
}

struct Family {
    const char* name;
    uint8_t op;
    HandlerRows (*rows)();
    const char* stem;
};
void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }

constexpr Family kFamilies[] = {
    {"IntegerAddition", OpAdd, IntegerAdditionHandlers, "GenAdd_"},
    {"IntegerSubtraction", OpSub, IntegerSubtractionHandlers, "GenSub_"},
    {"DwordAddition", OpAdd, DwordAdditionHandlers, "GenAdd_"},
    {"DwordSubtraction", OpSub, DwordSubtractionHandlers, "GenSub_"},
    {"IntegerAnd", OpAnd, IntegerAndHandlers, "GenAnd_"},
    {"IntegerOr", OpOr, IntegerOrHandlers, "GenOr_"},
    {"IntegerXor", OpXor, IntegerXorHandlers, "GenXor_"},
    {"IntegerShiftLeft", OpShl, IntegerShiftLeftHandlers, "GenShl_"},
    {"IntegerShiftRight", OpShr, IntegerShiftRightHandlers, "GenShr_"},
    {"IntegerReverse", OpRev, IntegerReverseHandlers, "GenRev_"},
};

bool Commutes(uint8_t op) { return op == OpAdd || op == OpAnd || op == OpOr || op == OpXor; }

class OperatorRows : public ::testing::TestWithParam<Family> {};

TEST_P(OperatorRows, AreNamedByTheirUnitsStemAndTriple) {
    const Family& f = GetParam();
    for (const HandlerRow& row : f.rows()) {
        EXPECT_EQ(row.name.substr(0, row.name.size() - 3), f.stem) << row.name;
        EXPECT_EQ(ClassifyCell(f.op, row.Triple()), CellOutcome::Handler) << row.name;
        EXPECT_NE(row.handler == nullptr, row.cellTemplate == nullptr) << row.name << ": a row names one code";
    }
}

// a op b in a mirrored cell is b op a in the cell it mirrors: the same instructions.
TEST_P(OperatorRows, AMirroredCellWritesItsOriginalsCodeWithTheOperandsExchanged) {
    const Family& f = GetParam();
    int mirrored = 0;
    for (const HandlerRow& row : f.rows()) {
        if (!row.exchanged) continue;
        ++mirrored;
        const std::string cell(row.Triple());
        const std::string original{cell[1], cell[0], cell[2]};
        for (const char* device : kDevices) {
            if (std::string(device) == "12F509" && cell.find('D') != std::string::npos) continue;
            const OperandSlot a = Operand(cell[0], true), b = Operand(cell[1], false), d = Destination(cell[2]);
            const auto viaMirror = CodeOf(device, f.op, cell, {a, b, d});
            const auto viaOriginal = CodeOf(device, f.op, original, {b, a, d});
            EXPECT_FALSE(viaMirror.empty()) << row.name << " on " << device;
            EXPECT_EQ(viaMirror, viaOriginal) << row.name << " against " << f.stem << original << " on " << device;
        }
    }
    // Subtraction, the shifts and REV do not commute: their units mirror nothing.
    EXPECT_EQ(mirrored > 0, Commutes(f.op)) << mirrored;
}

INSTANTIATE_TEST_SUITE_P(Units, OperatorRows, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

// Cells whose rows name another cell's code: the low byte or low word of a wider operand takes part
// as the narrower operand, so the code is the other cell's with the same operands.
struct SharedCase {
    uint8_t op;
    const char* cell;
    const char* original;
};
void PrintTo(const SharedCase& t, std::ostream* os) { *os << (t.op == OpAdd ? "+" : "-") << t.cell; }

class SharedCells : public ::testing::TestWithParam<SharedCase> {};

TEST_P(SharedCells, WriteTheCodeOfTheCellTheyName) {
    const SharedCase& t = GetParam();
    const std::string cell = t.cell;
    for (const char* device : {"16F877A", "18F452"}) {
        const BinaryStep step{Operand(cell[0], true), Operand(cell[1], false), Destination(cell[2])};
        const auto shared = CodeOf(device, t.op, cell, step);
        EXPECT_FALSE(shared.empty()) << cell << " on " << device;
        EXPECT_EQ(shared, CodeOf(device, t.op, t.original, step)) << cell << " on " << device;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SharedCells,
                         ::testing::Values(SharedCase{OpAdd, "BDA", "BBA"}, SharedCase{OpAdd, "WDW", "WWW"}, SharedCase{OpAdd, "TDT", "TWT"},
                                           SharedCase{OpAdd, "CDB", "CWB"}, SharedCase{OpAdd, "DWB", "WWB"}, SharedCase{OpSub, "BWB", "BBB"},
                                           SharedCase{OpSub, "WTT", "BTT"}, SharedCase{OpSub, "CWT", "CBT"}, SharedCase{OpSub, "DCT", "BCT"},
                                           SharedCase{OpSub, "TDW", "TWW"}, SharedCase{OpSub, "DDA", "BBA"}));

} // namespace
