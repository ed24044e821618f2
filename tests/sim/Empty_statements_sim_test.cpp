// An empty statement (a colon with nothing before it, where a statement starts) compiles to nothing,
// wherever it stands: at the start, in the middle or at the end of a line, after THEN and ELSE, after
// each block's opening and closing word, in a macro body. Every position is a row that sets a variable
// of its own; the rows make one program, run on each core.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "SimHarness.h"

namespace {

struct EmptyStatementCase {
    const char* position;
    const char* code;     // lines of the program; B is 1 and K 0 when they run
    const char* variable; // the variable the row sets
    int value;
};

const EmptyStatementCase kEmptyStatementCases[] = {
    {"start of a line", ": R1 = 1\n", "R1", 1},
    {"two at the start and the end", "::R2 = 2 ::\n", "R2", 2},
    {"between two statements", "R4 = 3 : : R4 = R4 + 1 :\n", "R4", 4},
    {"between two statements, no blank", "R3 = 3 :: R3 = R3 + 1\n", "R3", 4},
    {"after THEN and before ELSE", "IF B = 1 THEN : R5 = 5 :: R5 = R5 + 1 : ELSE : R5 = 0 :\n", "R5", 6},
    {"after a single-line ELSE", "IF B = 2 THEN R6 = 0 ELSE : R6 = 6 :: R6 = R6 + 1\n", "R6", 7},
    {"after a block ELSE and ENDIF", "IF B = 2 THEN\n  R7 = 0\nELSE : R7 = 7 :\n  R7 = R7 + 1 ::\nENDIF : : R7 = R7 + 2\n", "R7", 10},
    {"after ENDIF", "IF B = 1 THEN\nENDIF : : R8 = 8\n", "R8", 8},
    {"on a line of its own in a block", "IF B = 1 THEN\n  :\n  R18 = 18\nENDIF\n", "R18", 18},
    {"after FOR and in its body", "FOR K = 1 TO 3 : : R9 = R9 + 1 : : NEXT\n", "R9", 3},
    {"after NEXT", "FOR K = 1 TO 2 : NEXT : : R10 = 10\n", "R10", 10},
    {"after a block FOR and NEXT", "FOR K = 1 TO 3 ::\n  R11 = R11 + 1 :\nNEXT ::\n", "R11", 3},
    {"after WHILE and in its body", "K = 3 : WHILE K > 0 : : DEC K : : R12 = R12 + 1 :: WEND\n", "R12", 3},
    {"after WEND", "WHILE K > 0 : DEC K : WEND : : R13 = 13\n", "R13", 13},
    {"after REPEAT and in its body", "K = 0 : REPEAT : : INC K : : R19 = R19 + 1 : UNTIL K = 4\n", "R19", 4},
    {"after UNTIL", "REPEAT : INC K : UNTIL K > 5 : : R14 = 14\n", "R14", 14},
    {"after SELECT and CASE", "SELECT B : :\n  CASE 1 : : R15 = 15 ::\n  CASE ELSE : : R15 = 0\nENDSELECT\n", "R15", 15},
    {"after ENDSELECT", "SELECT B\n  CASE 1 : R16 = 1\nENDSELECT : : R16 = 16\n", "R16", 16},
    {"after CASE ELSE and END SELECT", "SELECT B\n  CASE 2 : R17 = 0\n  CASE ELSE : : R17 = 17 ::\nEND SELECT :: R17 = R17 + 1\n", "R17", 18},
    {"in a macro body and between its calls", "M1 : : M1\n", "R20", 6},
};

// The macro's body begins and ends with an empty statement and holds one in its middle.
const char* const kEmptyStatementMacro = "M1 MACRO\n: R20 = R20 + 1 :: R20 = R20 + 2 :\nENDM\n";

std::string EmptyStatementProgram(const std::string& device) {
    std::string program = "DEVICE " + device + "\nDIM B AS BYTE, K AS BYTE\n";
    for (const EmptyStatementCase& k : kEmptyStatementCases) program += std::string("DIM ") + k.variable + " AS BYTE\n";
    program += kEmptyStatementMacro;
    program += "B = 1 : K = 0\n";
    for (const EmptyStatementCase& k : kEmptyStatementCases) program += k.code;
    return program + "END\n";
}

TEST(EmptyStatements, CompileToNothingInEveryPositionOnEveryCore) {
    for (const char* device : {"16F877A", "12F509", "18F452"}) {
        kxsim::SimOptions options;
        options.device = device;
        options.cycleLimit = 50000;
        for (const EmptyStatementCase& k : kEmptyStatementCases) options.expect.push_back(kxsim::Expect(k.variable, 0, k.value));
        const std::string program = EmptyStatementProgram(device);
        const kxsim::SimOutcome outcome = kxsim::RunSimProgram(program, options, "EMPTYSTMT.BAS");
        ASSERT_TRUE(outcome.ran) << device << "\n" << program << outcome.Diagnosis();
        for (const EmptyStatementCase& k : kEmptyStatementCases)
            EXPECT_EQ(outcome.Value(k.variable), static_cast<uint64_t>(k.value)) << device << ": an empty statement " << k.position;
        EXPECT_TRUE(outcome.Passed()) << device << "\n" << program << outcome.Diagnosis();
    }
}

} // namespace
