// The operand loader run in gpsim: operands of every kind loaded into destinations of every integer
// kind, in RAM banks other than the source's, on a 16F877A. The expected values follow from the
// documented semantics: integers are unsigned and cut to the destination's width; a constant into a
// byte-wide destination keeps its low byte; "-" and "~" negate and complement the constant first; a
// floating-point literal is truncated toward zero; a BIT gives 0 or 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineFixture.h"
#include "SimHarness.h"
#include "emit/Instructions.h"
#include "emit/Stores.h"
#include "expr/Operand_loader.h"

using namespace kxtest;

namespace {

constexpr const char* kSuffixes[] = {"", "H", "HH", "HHH"};

struct LoadCase {
    const char* operand;
    uint8_t kind;     // TypeByte, TypeWord, TypeDword, TypeBit (bit 5 of a byte) or TypeWReg (W, then stored)
    uint32_t expected; // the destination's value (for a BIT, the byte holding it)
};

int KindBytes(uint8_t kind) { return kind == TypeWord ? 2 : kind == TypeDword ? 4 : 1; }

class LoaderProgram {
public:
    LoaderProgram() {
        ok = PrepareDevice(c, "16F877A", 4);
        Variable("BV", TypeByte, 0x20, 1);
        Variable("WV", TypeWord, 0x22, 2);
        Variable("DV", TypeDword, 0x24, 4);
        Variable("FLAGS", TypeByte, 0x28, 1);
        AddRow(c, "LIMIT", TypeConstant, 10, KindConstant, 0, "10");
        code += Loads({{"BV", 200}, {"WV", 0x34}, {"WVH", 0x12}, {"DV", 0x78}, {"DVH", 0x56}, {"DVHH", 0x34}, {"DVHHH", 0x12}, {"FLAGS", 8}});
        // Arrays in bank 0 and an index variable; work bytes and temporaries go behind them.
        Variable("IX", TypeByte, 0x29, 1);
        AddRow(c, "ARR", TypeByteArray, 0x2A, KindByteArrayHead, 4);
        for (uint32_t i = 0; i < 4; ++i) AddRow(c, "ARR#" + std::to_string(i), TypeByte, 0x2A + i, KindByteArrayElement);
        AddRow(c, "WAR", TypeWordArray, 0x2E, KindWordArrayHead, 3);
        for (uint32_t i = 0; i < 3; ++i) {
            AddRow(c, "WAR#" + std::to_string(i), TypeWord, 0x2E + 2 * i, KindWordArrayElement);
            AddRow(c, "WAR#" + std::to_string(i) + "H", TypeByte, 0x2F + 2 * i, KindWordArrayElement);
        }
        c.symbols.NextRamAddress = 0x60;
        code += Loads({{"IX", 2}, {"ARR#0", 5}, {"ARR#1", 6}, {"ARR#2", 0x87}, {"ARR#3", 9}, {"WAR#0", 0x11}, {"WAR#0H", 0x22},
                       {"WAR#1", 0xCD}, {"WAR#1H", 0xAB}, {"WAR#2", 0x01}, {"WAR#2H", 0x80}});
    }

    // Destinations take turns in banks 1, 2 and 3, away from the sources in bank 0.
    void Load(const LoadCase& t) {
        static constexpr uint32_t kBankStarts[] = {0xA0, 0x110, 0x190};
        const std::string name = "R" + std::to_string(cases.size());
        uint32_t& next = nextFree[cases.size() % 3];
        if (next == 0) next = kBankStarts[cases.size() % 3];
        Variable(name, t.kind == TypeBit || t.kind == TypeWReg ? uint8_t{TypeByte} : t.kind, next, KindBytes(t.kind));
        next += 4;
        SetLine(c, t.operand);
        c.cur.LineMarkerPending = false;
        const bool handled = LoadOperandInto(c, t.kind, t.kind == TypeWReg ? "" : name, 5);
        EXPECT_TRUE(handled) << t.operand;
        if (t.kind == TypeWReg) StoreWToByte(c, name);
        kxsim::ValueExpectation e;
        e.variable = {name, KindBytes(t.kind)};
        e.value = t.expected;
        e.written = std::to_string(t.expected) + " (" + t.operand + ")";
        cases.push_back(e);
    }

    kxsim::SimOutcome Run() {
        EXPECT_EQ(c.msg.ErrorCount, 0u) << (c.msg.ErrorMemo.empty() ? "" : c.msg.ErrorMemo.front());
        std::string program = StandaloneProgramHead(c, "_HS_OSC & _WDT_OFF & _LVP_OFF") + code;
        for (const auto& line : c.out.asmlist) program += line + "\n";
        program += "Finish\tgoto Finish\n\tEND\n";
        kxsim::SimOptions options;
        options.device = "16F877A";
        options.end = "Finish";
        options.cycleLimit = 20000;
        options.expect = cases;
        return kxsim::RunSimAssembler(program, options, "LOADER.asm");
    }

    Compiler c;
    bool ok = false;

private:
    void Variable(const std::string& name, uint8_t type, uint32_t address, int bytes) {
        AddRow(c, name, type, address);
        for (int b = 1; b < bytes; ++b) AddRow(c, name + kSuffixes[b], TypeByte, address + b);
    }

    // Plain loads in bank 0, before the code under test, which starts from bank 0.
    static std::string Loads(std::initializer_list<std::pair<const char*, uint32_t>> values) {
        std::string text;
        for (const auto& [name, value] : values) text += "\tmovlw " + std::to_string(value) + "\n\tmovwf " + name + "\n";
        return text;
    }

    std::string code;
    uint32_t nextFree[3] = {0, 0, 0};
    std::vector<kxsim::ValueExpectation> cases;
};

TEST(OperandLoader, LoadsEveryKindOfOperandIntoEveryIntegerKind) {
    LoaderProgram p;
    ASSERT_TRUE(p.ok);
    const LoadCase cases[] = {
        {"300", TypeByte, 44},           {"300", TypeWord, 300},           {"70000", TypeDword, 70000},
        {"-5", TypeByte, 251},           {"-5", TypeWord, 65531},          {"-5", TypeDword, 0xFFFFFFFBu},
        {"~5", TypeByte, 250},           {"~5", TypeWord, 65530},          {"-300", TypeWord, 65236},
        {"- 300", TypeByte, 212},        {"LIMIT", TypeByte, 10},          {"-LIMIT", TypeWord, 65526},
        {"BV", TypeWord, 200},           {"BV", TypeDword, 200},           {"WV", TypeByte, 0x34},
        {"WV", TypeDword, 0x1234},       {"DV", TypeWord, 0x5678},         {"DV", TypeByte, 0x78},
        {"WV.HIGHBYTE", TypeByte, 0x12}, {"DV.BYTE2", TypeWord, 0x34},     {"2.75", TypeByte, 2},
        {"-1.5", TypeWord, 65535},       {"FLAGS.3", TypeByte, 1},         {"FLAGS.3", TypeWord, 1},
        {"3", TypeBit, 1 << 5},          {"FLAGS.3", TypeBit, 1 << 5},     {"\"A\"", TypeByte, 65},
        {"300", TypeWReg, 44},           {"WV", TypeWReg, 0x34},           {"-LIMIT", TypeWReg, 246},
        {"FLAGS.3", TypeWReg, 1},        {"DV", TypeWReg, 0x78},           {"BV", TypeByte, 200},
    };
    for (const LoadCase& t : cases) p.Load(t);
    const auto outcome = p.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// Array elements by constant, variable and expression index, plain and with "-" or "~" (applied in
// the destination's width), and commands that yield a value (PEEK of a RAM byte, VARPTR of a
// variable's address), compiled into the destination.
TEST(OperandLoader, LoadsArrayElementsAndValueCommands) {
    LoaderProgram p;
    ASSERT_TRUE(p.ok);
    const LoadCase cases[] = {
        {"ARR[IX]", TypeByte, 0x87},          {"ARR[1]", TypeWord, 6},               {"ARR[IX]", TypeDword, 0x87},
        {"ARR[IX + 1]", TypeWReg, 9},         {"ARR[IX]", TypeBit, 1 << 5},          {"ARR[0]", TypeBit, 1 << 5},
        {"ARR[1]", TypeBit, 0},               {"-ARR[IX]", TypeWord, 65536 - 0x87},  {"~ARR[3]", TypeByte, 255 - 9},
        {"~ARR[3]", TypeWord, 65535 - 9},     {"-ARR[0]", TypeWReg, 256 - 5},        {"WAR[IX]", TypeWord, 0x8001},
        {"WAR[1]", TypeByte, 0xCD},           {"WAR[IX - 2]", TypeDword, 0x2211},    {"WAR[IX - 1]", TypeWReg, 0xCD},
        {"-WAR[2]", TypeDword, 0u - 0x8001u}, {"~WAR[0]", TypeWord, 0xFFFF - 0x2211},
        {"WAR[2]", TypeBit, 1 << 5},          {"PEEK 32", TypeDword, 200},           {"PEEK 40", TypeWReg, 8},
        {"VARPTR (DV)", TypeWord, 0x24},      {"VARPTR (WV)", TypeWReg, 0x22},
    };
    for (const LoadCase& t : cases) p.Load(t);
    const auto outcome = p.Run();
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

} // namespace
