// A FOR loop whose body stores into or reads from an array element, with the array, the loop variable
// and the value each in a RAM bank of their own. The element is reached through FSR: on the 12-bit
// core FSR's upper bits are the bank bits, so pointing FSR at the element selects the element's bank,
// and NEXT's step of the loop variable must select the variable's bank again; on the 14-bit core an
// array from address 256 up is reached with IRP, which must not stay set. Arrays start in the RAM
// every bank shares and run into bank 0's own block, start or end at a bank's edge; each loop must
// run its six passes and every element hold what was stored.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

namespace loop_element_bank_sim_test {

using kxtest::BasicHex;

// Where the program's bytes stand (AT addresses).
struct Layout {
    const char* device;
    uint32_t array;   // BA[6] (BYTE) and, for the WORD forms, WA[6]; 0: declared first, without AT, so
                      // that it takes the first free bytes of the RAM every bank shares
    uint32_t index;   // KK, the loop variable
    uint32_t value;   // V and VW
};

enum class Form { ConstantByte, VariableByte, ExpressionByte, LoadByte, ConstantWord, VariableWord, LoadWord };

struct Case {
    Layout layout;
    Form form;
};

const char* FormName(Form f) {
    switch (f) {
    case Form::ConstantByte: return "ConstantByte";
    case Form::VariableByte: return "VariableByte";
    case Form::ExpressionByte: return "ExpressionByte";
    case Form::LoadByte: return "LoadByte";
    case Form::ConstantWord: return "ConstantWord";
    case Form::VariableWord: return "VariableWord";
    case Form::LoadWord: return "LoadWord";
    }
    return "";
}

bool IsWord(Form f) { return f == Form::ConstantWord || f == Form::VariableWord || f == Form::LoadWord; }

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.layout.device << " array " << BasicHex(c.layout.array) << " KK " << BasicHex(c.layout.index) << " value " << BasicHex(c.layout.value) << " "
        << FormName(c.form);
}

std::string Program(const Case& c) {
    const Layout& l = c.layout;
    const bool word = IsWord(c.form);
    std::string p = "DEVICE " + std::string(l.device) + "\nXTAL 4\n";
    p += std::string("DIM ") + (word ? "WA[6] AS WORD" : "BA[6] AS BYTE") + (l.array != 0 ? " AT " + BasicHex(l.array) : "") + "\n";
    p += "DIM KK AS BYTE AT " + BasicHex(l.index) + "\n";
    p += "DIM V AS BYTE AT " + BasicHex(l.value) + "\nDIM VW AS WORD AT " + BasicHex(l.value + 1) + "\n";
    p += "DIM SUM AS WORD\n";
    p += "V = 77 : VW = 1234 : SUM = 0\n";
    switch (c.form) {
    case Form::ConstantByte: p += "FOR KK = 0 TO 5 : BA[KK] = 90 : NEXT\n"; break;
    case Form::VariableByte: p += "FOR KK = 0 TO 5 : BA[KK] = V : NEXT\n"; break;
    case Form::ExpressionByte: p += "FOR KK = 0 TO 5 : BA[KK] = KK + 1 : NEXT\n"; break;
    case Form::LoadByte:
        p += "BA[0] = 1 : BA[1] = 2 : BA[2] = 3 : BA[3] = 4 : BA[4] = 5 : BA[5] = 6\n";
        p += "FOR KK = 0 TO 5 : V = BA[KK] : SUM = SUM + V : NEXT\n";
        break;
    case Form::ConstantWord: p += "FOR KK = 0 TO 5 : WA[KK] = 1000 : NEXT\n"; break;
    case Form::VariableWord: p += "FOR KK = 0 TO 5 : WA[KK] = VW : NEXT\n"; break;
    case Form::LoadWord:
        p += "WA[0] = 100 : WA[1] = 200 : WA[2] = 300 : WA[3] = 400 : WA[4] = 500 : WA[5] = 600\n";
        p += "FOR KK = 0 TO 5 : VW = WA[KK] : SUM = SUM + VW : NEXT\n";
        break;
    }
    return p + "END\n";
}

// What each element holds after the loop, by plain arithmetic.
uint32_t ElementValue(Form f, uint32_t k) {
    switch (f) {
    case Form::ConstantByte: return 90;
    case Form::VariableByte: return 77;
    case Form::ExpressionByte: return k + 1;
    case Form::LoadByte: return k + 1;
    case Form::ConstantWord: return 1000;
    case Form::VariableWord: return 1234;
    case Form::LoadWord: return 100 * (k + 1);
    }
    return 0;
}

class LoopElementBank : public ::testing::TestWithParam<Case> {};

TEST_P(LoopElementBank, TheLoopRunsEveryPassAndEveryElementHoldsItsValue) {
    const Case& c = GetParam();
    kxsim::SimOptions options;
    options.device = c.layout.device;
    options.cycleLimit = 200'000;
    options.expect.push_back(kxsim::Expect("KK", 1, 6));
    const bool word = IsWord(c.form);
    for (uint32_t k = 0; k < 6; ++k)
        options.expect.push_back(kxsim::Expect((word ? "WA#" : "BA#") + std::to_string(k), word ? 2 : 1, ElementValue(c.form, k)));
    if (c.form == Form::LoadByte) options.expect.push_back(kxsim::Expect("SUM", 2, 21));
    if (c.form == Form::LoadWord) options.expect.push_back(kxsim::Expect("SUM", 2, 2100));
    const auto outcome = kxsim::RunSimProgram(Program(c), options, std::string(c.layout.device) + "_loop_bank.bas");
    EXPECT_TRUE(outcome.Passed()) << Program(c) << outcome.Diagnosis();
}

std::vector<Case> Cases() {
    // 12-bit parts: the bytes every bank shares at $08-$0F, bank 0's own $10-$1F, bank n's $n0+$10.
    // 14-bit: banks 2 and 3 from 256 up, reached through FSR with IRP.
    const std::vector<Layout> byteLayouts = {
        {"16F505", 0, 0x30, 0x50},    // the shared bytes into bank 0's block, KK in bank 1
        {"16F505", 0, 0x71, 0x52},    // the same, KK in bank 3
        {"16F505", 0x1A, 0x30, 0x50}, // the end of bank 0's block, KK in bank 1
        {"16F505", 0x30, 0x70, 0x10}, // bank 1, KK in bank 3
        {"16F505", 0x5A, 0x12, 0x33}, // the end of bank 2, KK in bank 0
        {"16F57", 0, 0x31, 0x52},     // the 2048-word parts, in the core model
        {"16F57", 0x7A, 0x12, 0x33},
        {"16F59", 0, 0x51, 0x72},
        {"16F877A", 0x1EA, 0xA0, 0x120}, // the end of bank 3, KK in bank 1
        {"16F877A", 0x110, 0x1A0, 0x20},  // bank 2, KK in bank 3
        {"16F877A", 0x7A, 0x120, 0xA0},   // the bytes every bank shares, KK in bank 2
        {"16F628A", 0x14A, 0xA0, 0x20},   // the end of bank 2, KK in bank 1
        {"18F452", 0x1FC, 0x300, 0x80},   // across a bank end on the PIC18
    };
    // A WORD array takes twelve bytes.
    const std::vector<Layout> wordLayouts = {
        {"16F505", 0, 0x30, 0x50}, {"16F505", 0, 0x71, 0x52}, {"16F505", 0x34, 0x70, 0x12}, {"16F57", 0, 0x31, 0x52},
        {"16F877A", 0x1E4, 0xA0, 0x120}, {"16F877A", 0x74, 0x120, 0xA0}, {"18F452", 0x1FA, 0x300, 0x80},
    };
    std::vector<Case> cases;
    for (const Layout& l : byteLayouts)
        for (const Form f : {Form::ConstantByte, Form::VariableByte, Form::ExpressionByte, Form::LoadByte}) cases.push_back({l, f});
    for (const Layout& l : wordLayouts)
        for (const Form f : {Form::ConstantWord, Form::VariableWord, Form::LoadWord}) cases.push_back({l, f});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ArraysAcrossBanks, LoopElementBank, ::testing::ValuesIn(Cases()), [](const auto& info) {
    const Case& c = info.param;
    return std::string(c.layout.device) + "_" + std::to_string(c.layout.array) + "_" + std::to_string(c.layout.index) + "_" + FormName(c.form);
});

} // namespace loop_element_bank_sim_test
