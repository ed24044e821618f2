// Whole programs run in gpsim where an operand is an array element or a macro used as a value:
// POKE, DELAYMS, PAUSE and DELAYUS given array elements (by constant, variable and expression
// index), and assignments whose value is a macro call, into BYTE, WORD, DWORD and BIT targets and
// into array elements. Expected values follow from the language's rules: a macro's RETURN_ form
// converts its value to the target's type (widened with zeros, cut to the low bytes, a BIT takes
// bit 0); "-" is the two's complement in the target's width; POKE stores one byte, a WORD element's
// low byte; a delay lasts its count of milliseconds or microseconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"

namespace {

kxsim::ValueExpectation Expect(const std::string& name, int64_t value, int bytes = 0) {
    return {{name, bytes}, value, false, std::to_string(value)};
}

// POKE into variables from elements of BYTE and WORD arrays; values in the elements are distinct so
// that a wrong element or byte shows.
std::string PokeProgram(const std::string& device) {
    return "DEVICE " + device + R"(
DIM BUF[6] AS BYTE
DIM WBUF[4] AS WORD
DIM IDX AS BYTE
DIM R1 AS BYTE
DIM R2 AS BYTE
DIM R3 AS BYTE
DIM R4 AS BYTE
DIM R5 AS BYTE
BUF[0] = 10 : BUF[1] = 11 : BUF[2] = 12 : BUF[3] = 13 : BUF[4] = 14 : BUF[5] = 15
WBUF[0] = 1001 : WBUF[1] = 1002 : WBUF[2] = 1003 : WBUF[3] = 1004
IDX = 2
POKE R1, BUF[IDX]
POKE R2, BUF[4]
POKE R3, BUF[IDX + 3]
POKE R4, WBUF[IDX]
POKE R5, WBUF[IDX - 1]
FINISHED:
GOTO FINISHED
)";
}

TEST(ElementOperandsOnEveryCore, PokeStoresTheElementsByte) {
    for (const char* device : {"16F877A", "18F452", "12F509"}) {
        kxsim::SimOptions options;
        options.device = device;
        options.end = "FINISHED";
        options.cycleLimit = 20000;
        options.expect = {Expect("R1", 12), Expect("R2", 14), Expect("R3", 15), Expect("R4", 1003 & 255), Expect("R5", 1002 & 255)};
        const auto outcome = kxsim::RunSimProgram(PokeProgram(device), options, "POKEEL.BAS");
        EXPECT_TRUE(outcome.Passed()) << device << "\n" << outcome.Diagnosis();
    }
}

// DWORD targets and the RETURN_ statements do not exist on the 12-bit core.
class ElementOperands : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Devices, ElementOperands, testing::Values("16F877A", "18F452"));

// Delays whose counts are array elements: a BYTE element of 3 (DELAYMS), a WORD element of 260
// (PAUSE, by an expression index), a BYTE element of 200 (DELAYUS) and a WORD element of 1000
// (DELAYUS). At 4 MHz a microsecond is one cycle; the whole run takes the delays' sum plus the
// few hundred cycles of the other statements and the library's allowance.
TEST_P(ElementOperands, DelaysLastTheElementsCount) {
    const std::string program = "DEVICE " + std::string(GetParam()) + R"(
XTAL = 4
DIM BUF[4] AS BYTE
DIM WBUF[3] AS WORD
DIM IDX AS BYTE
DIM OVER AS BYTE
BUF[1] = 3 : BUF[2] = 200
WBUF[0] = 7 : WBUF[2] = 260 : WBUF[1] = 1000
IDX = 1
DELAYMS BUF[IDX]
PAUSE WBUF[IDX + 1]
DELAYUS BUF[2]
DELAYUS WBUF[IDX]
OVER = 1
FINISHED:
GOTO FINISHED
)";
    kxsim::SimOptions options;
    options.device = GetParam();
    options.xtalMHz = 4;
    options.end = "FINISHED";
    options.cycleLimit = 400000;
    options.expect = {Expect("OVER", 1)};
    const auto outcome = kxsim::RunSimProgram(program, options, "DELAYEL.BAS");
    ASSERT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    const double expected = 3000 + 260000 + 200 + 1000;
    // Every millisecond is within two microseconds; the rest of the program is well below 1000 cycles.
    EXPECT_GE(static_cast<double>(outcome.cycles), expected - 2 * 263);
    EXPECT_LE(static_cast<double>(outcome.cycles), expected + 2 * 263 + 1000);
}

// Macros that return a value through their RETURN_ forms, used as the values of assignments: from a
// variable argument, a constant argument (through a work variable the body fills) and an
// expression argument (through a temporary), into every integer target and into array elements.
std::string MacroValueProgram(const std::string& device) {
    return "DEVICE " + device + R"(
DIM SRCB AS BYTE
DIM SRCW AS WORD
DIM SCRATCH AS WORD
DIM RB AS BYTE
DIM RW AS WORD
DIM RDW AS DWORD
DIM RNEG AS WORD
DIM RBW AS BYTE
DIM RE AS WORD
DIM FLAGS AS BYTE
DIM BUF[4] AS BYTE
DIM WBUF[3] AS WORD
DIM IDX AS BYTE
DIM E1 AS BYTE
DIM E3 AS BYTE
DIM E2W AS WORD
SYMBOL FLAG = FLAGS.3
PICKB MACRO V1 \ BYTE
  RETURN_BYTE V1
ENDM
SECONDW MACRO V1, V2 \ WORD
  RETURN_WORD V2
ENDM
SETW MACRO N1 \ WORD
  NUM_WORD N1, SCRATCH
  RETURN_WORD SCRATCH
ENDM
SRCB = 201
SRCW = 4660
FLAGS = 0
IDX = 1
RB = PICKB SRCB
RW = SECONDW SRCB, SRCW
RDW = SETW 1000
RNEG = -SETW 5
RBW = SECONDW 1, SRCW
RE = SECONDW 0, SRCW + 5
FLAG = PICKB SRCB
BUF[IDX] = PICKB SRCB
BUF[IDX + 2] = SETW 300
WBUF[2] = SETW 40000
E1 = BUF[1]
E3 = BUF[3]
E2W = WBUF[2]
FINISHED:
GOTO FINISHED
)";
}

TEST_P(ElementOperands, MacroCallsGiveTheValuesOfAssignments) {
    kxsim::SimOptions options;
    options.device = GetParam();
    options.end = "FINISHED";
    options.cycleLimit = 20000;
    options.expect = {Expect("RB", 201),          Expect("RW", 4660),         Expect("RDW", 1000, 4),
                      Expect("RNEG", 65536 - 5),  Expect("RBW", 4660 & 255),  Expect("RE", 4665),
                      Expect("FLAGS", 1 << 3),    Expect("E1", 201),          Expect("E3", 300 & 255),
                      Expect("E2W", 40000)};
    const auto outcome = kxsim::RunSimProgram(MacroValueProgram(GetParam()), options, "MACROVAL.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

} // namespace
