// The commands that read list or label operands of their own (VARPTR, LOOKUP, LOOKDOWN ...) give
// their value whole: with an operator beside them, in an output item, a condition, a FOR limit or an
// assignment, each is refused at its line with the one message of that rule, never as a missing
// comma, a missing THEN or an incorrect use.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

// Where the value stands; {V} is the command with its operands.
const char* const kValuePlaces[] = {
    "HSEROUT [DEC {V} + 1]", "HSEROUT [{V} + 1, 13]", "RSOUT DEC {V} * 2",        "PRINT HEX {V} & 3",
    "IF {V} + 1 = X THEN X = 2", "IF X = {V} - 1 THEN X = 2", "WHILE {V} << 1 > X : WEND", "X = {V} + 1",
    "FOR X = 1 TO {V} + 1 : NEXT", "HSEROUT [DEC X + {V}]",
};

const char* const kStandaloneCommands[] = {"VARPTR", "LOOKUP", "LOOKDOWN", "LOOKUPL"};

std::string Written(const std::string& command) {
    return command == "VARPTR" ? "VARPTR(ARR)" : command + " X, [1, 2]";
}

TEST(StandaloneCommandErrors, AnOperatorBesideTheCommandIsRefusedWithItsRule) {
    for (const char* device : {"16F628A", "18F452"}) {
        for (const char* command : kStandaloneCommands) {
            for (std::string place : kValuePlaces) {
                place.replace(place.find("{V}"), 3, Written(command));
                const std::string source = std::string("DEVICE ") + device + "\nDIM ARR[4] AS BYTE, X AS BYTE\n" + place + "\nEND\n";
                TempDir dir;
                const auto out = CompileText(dir, source);
                ASSERT_EQ(out.result.size(), 2u) << source << out.ResultText();
                EXPECT_EQ(out.result[1], "Error at Line [3]\tIn file [PROG.BAS]\t\t*** Command " + std::string(command) +
                                             " cannot stand inside an expression: store its value in a variable first! ***")
                    << source << out.ResultText();
            }
        }
    }
}

// VARPTR has no form in a condition: compared alone it is refused with the same rule.
TEST(StandaloneCommandErrors, VarptrInAConditionIsRefusedWithItsRule) {
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 16F628A\nDIM ARR[4] AS BYTE, X AS BYTE\nIF VARPTR(ARR) = X THEN X = 2\nEND\n");
    EXPECT_TRUE(out.HasResultLine("Error at Line [3]\tIn file [PROG.BAS]\t\t*** Command VARPTR cannot stand inside an expression: store its value "
                                  "in a variable first! ***"))
        << out.ResultText();
}

} // namespace
