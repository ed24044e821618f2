// A pin operand as the commands that take pins load it: a register bit becomes its register's
// address and a one-bit mask in the pin variables (with the address's high byte as well on the
// 16-bit core); anything else is a pin number in W for p@gen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineFixture.h"
#include "commands/Command_operands.h"
#include "symbols/SymbolState.h"

using namespace kxtest;

namespace {

struct PinCase {
    const char* device;
    const char* operand;
    bool second;
    std::vector<std::string> lines; // the instruction lines written, in order
};

const PinCase kCases[] = {
    {"16F877A", "PORTB.3", false, {"\tMovlw PORTB", "\tMovwf GEN", "\tMovlw 8", "\tMovwf GENH"}},
    {"16F877A", "PORTC.7", true, {"\tMovlw PORTC", "\tMovwf GEN2", "\tMovlw 128", "\tMovwf GEN2H"}},
    {"18F452", "PORTB.3", false, {"\tMovlw PORTB", "\tMovwf GEN", "\tMovlw 15", "\tMovwf GENL", "\tMovlw 8", "\tMovwf GENH"}},
    {"16F877A", "9", false, {"\tMovlw 9", "\tF@Call p@gen"}},
    {"16F877A", "0", true, {"\tClrw", "\tF@Call p@gen2"}},
};

std::vector<std::string> InstructionLines(const Compiler& c, size_t from) {
    std::vector<std::string> lines;
    for (size_t k = from; k < c.out.asmlist.size(); ++k)
        if (c.out.asmlist[k].starts_with("\t")) lines.push_back(c.out.asmlist[k]);
    return lines;
}

TEST(PinOperands, ABitIsAnAddressAndMaskAndANumberGoesToTheConverter) {
    for (const PinCase& k : kCases) {
        Compiler c;
        ASSERT_TRUE(PrepareDevice(c, k.device)) << k.device;
        AddRow(c, "GEN", TypeByte, 0x20);
        AddRow(c, "GENH", TypeByte, 0x21);
        AddRow(c, "GENL", TypeByte, 0x22);
        AddRow(c, "GEN2", TypeByte, 0x23);
        AddRow(c, "GEN2H", TypeByte, 0x24);
        AddRow(c, "GEN2L", TypeByte, 0x25);
        SetLine(c, k.operand);
        c.cur.LineMarkerPending = false;
        const size_t before = c.out.asmlist.size();
        EXPECT_TRUE(ReadPinOperand(c, k.second)) << k.operand;
        EXPECT_EQ(InstructionLines(c, before), k.lines) << k.device << " " << k.operand;
        EXPECT_EQ(c.msg.ErrorCount, 0u) << k.operand;
    }
}

TEST(PinOperands, ExpressionsArraysAndMissingOperandsAreRefused) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"B + 1", "Expressions not supported as a PIN declaration"},
        {"", "Variable or Value is Missing"},
    };
    for (const auto& [operand, message] : cases) {
        Compiler c;
        ASSERT_TRUE(PrepareDevice(c, "16F877A", 3));
        AddRow(c, "B", TypeByte, 0x30);
        SetLine(c, operand);
        EXPECT_FALSE(ReadPinOperand(c, false)) << operand;
        const auto errors = ErrorTexts(c);
        ASSERT_EQ(errors.size(), 1u) << operand;
        EXPECT_EQ(errors[0], message) << operand;
    }
}

} // namespace
