// Values a statement computes once and reads again after its body ran: a FOR limit computed into
// RAM (an expression, an array element, a command's value) is read by the exit test of every pass,
// and a SELECT selector computed into RAM is read by a TCASE after the body before it. Bodies here
// call subroutines whose own statements compute expressions and loop limits of their own, so any
// storage the caller's value shares with the callee's work is overwritten before it is read again.
// The same programs run on each core family.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"

namespace {

// Every result is counted in the program, never read from the generated code. SUB1 computes an
// expression into the first temporary; INNER runs a loop of its own to a computed limit (3).
constexpr const char* kSubroutines = R"(FINISH: GOTO FINISH
SUB1: VB3 = -VB2 + 0 : RETURN
INNER:
  FOR VK = 1 TO VB2 - 2
    CNT = CNT + 1
  NEXT
  RETURN
)";

constexpr const char* kCommonDims = R"(DIM VB2 AS BYTE
DIM VB3 AS BYTE
DIM VK AS BYTE
DIM CNT AS WORD
VB2 = 5 : CNT = 0
)";

// Limits from an expression, a byte element and a word expression, and a selector from an
// expression, read after statements and a body that call the subroutines.
constexpr const char* kExpressions = R"(DIM VB1 AS BYTE
DIM VB4 AS BYTE
DIM AB[2] AS BYTE
DIM VW AS WORD
DIM LW AS WORD
DIM VR AS BYTE
AB[0] = 4 : LW = 18 : VR = 0
FOR VB1 = 1 TO VB2 + 0
  GOSUB SUB1
NEXT
FOR VB4 = 1 TO AB[0] : GOSUB SUB1 : NEXT
FOR VW = 1 TO LW + 2
  GOSUB INNER
NEXT
SELECT VB2 + 0 : GOSUB SUB1
  CASE 5 : VR = 10 : GOSUB INNER
  TCASE 5 : VR = VR + 1
  CASE ELSE : VR = 99
ENDSELECT
)";

// Limits from a word element, a command's value and a macro's value.
constexpr const char* kElementsAndCommands = R"(DIM AW[2] AS WORD
DIM VB5 AS BYTE
DIM VM AS BYTE
DIM AD AS BYTE
AW[1] = 7
AD = VARPTR (VB2)
FOR VB5 = 1 TO AW[1]
  GOSUB SUB1
NEXT
FOR VM = 1 TO PEEK AD
  GOSUB INNER
NEXT
)";

// Limits and a selector from macros that return a value (the 12-bit core has no such macros).
constexpr const char* kMacroValues = R"(DIM VB6 AS BYTE
DIM VW6 AS WORD
DIM VW5 AS WORD
DIM VR6 AS BYTE
VR6 = 0 : VW5 = 5
PICKB MACRO V1 \ BYTE
  RETURN_BYTE V1
ENDM
PICKW MACRO V1 \ WORD
  RETURN_WORD V1
ENDM
FOR VB6 = 1 TO PICKB VB2
  GOSUB SUB1
NEXT
FOR VW6 = 1 TO PICKW VW5
  GOSUB INNER
NEXT
SELECT PICKB VB2 : GOSUB SUB1
  CASE 5 : VR6 = 10 : GOSUB SUB1
  TCASE 5 : VR6 = VR6 + 1
ENDSELECT
)";

class ValuesAcrossCalls : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Cores, ValuesAcrossCalls, testing::Values("12F509", "16F877A", "18F452"),
                         [](const auto& info) { return std::string("PIC") + info.param; });

kxsim::ValueExpectation Expect(const std::string& name, int bytes, int64_t value, const std::string& why) {
    kxsim::ValueExpectation e;
    e.variable = {name, bytes};
    e.value = value;
    e.written = std::to_string(value) + " (" + why + ")";
    return e;
}

void RunProgram(const std::string& device, const std::string& program, const std::vector<kxsim::ValueExpectation>& expect) {
    kxsim::SimOptions options;
    options.device = device;
    options.end = "FINISH";
    options.cycleLimit = 200000;
    options.expect = expect;
    const std::string text = "DEVICE " + device + "\n" + kCommonDims + program + kSubroutines;
    const auto outcome = kxsim::RunSimProgram(text, options, "HELD.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

TEST_P(ValuesAcrossCalls, ComputedLimitsAndSelectorsSurviveTheSubroutinesTheBodiesCall) {
    RunProgram(GetParam(), kExpressions,
        {
            Expect("VB1", 1, 6, "expression limit 5"),
            Expect("VB4", 1, 5, "byte element limit 4"),
            Expect("VW", 2, 21, "word expression limit 20"),
            // INNER runs its 3 passes for each of the 20 outer ones, then once more from the SELECT.
            Expect("CNT", 2, 20 * 3 + 3, "the subroutine's own loop"),
            Expect("VR", 1, 11, "CASE 5, then TCASE 5 after the body"),
        });
}

TEST_P(ValuesAcrossCalls, LimitsFromElementsAndCommandsSurviveTheSubroutinesTheBodiesCall) {
    RunProgram(GetParam(), kElementsAndCommands,
        {
            Expect("VB5", 1, 8, "word element limit 7"),
            Expect("VM", 1, 6, "PEEK limit 5"),
            Expect("CNT", 2, 5 * 3, "the subroutine's own loop"),
        });
}

class MacroValuesAcrossCalls : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Cores, MacroValuesAcrossCalls, testing::Values("16F877A", "18F452"),
                         [](const auto& info) { return std::string("PIC") + info.param; });

TEST_P(MacroValuesAcrossCalls, LimitsAndSelectorsFromMacrosSurviveTheSubroutinesTheBodiesCall) {
    RunProgram(GetParam(), kMacroValues,
               {
                   Expect("VB6", 1, 6, "byte macro limit 5"),
                   Expect("VW6", 2, 6, "word macro limit 5"),
                   Expect("CNT", 2, 5 * 3, "the subroutine's own loop"),
                   Expect("VR6", 1, 11, "CASE 5, then TCASE 5 after the body"),
               });
}

} // namespace
