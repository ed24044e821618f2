// Whole programs with macros: definitions and calls compiled, assembled by gpasm and run in gpsim.
#include <gtest/gtest.h>

#include <string>

#include "SimHarness.h"

namespace {

// Macros whose bodies move their arguments with the typed-move statements, called with variables
// and constants, from the program and from another macro's body, with and without the Variable
// lines, twice with a local label: assembled and run.
std::string MacroProgram(const std::string& device) {
    return "DEVICE " + device + R"(
DIM SRC AS BYTE
DIM TOTAL AS WORD
DIM BIG AS DWORD
DIM FLAG AS BIT
DIM LAST AS BYTE
DIM FILL1[60] AS BYTE
DIM FILL2[60] AS BYTE
DIM FAR AS WORD
COPYW MACRO SRCV, DSTV
  BYTE_WORD SRCV, DSTV
ENDM
SETB MACRO NUMV, DSTV
  #LOCAL AGAIN
AGAIN:
  NUM_BYTE NUMV, DSTV
ENDM
FILLBIG MACRO
  SETB 7, SRC
  NUM_DWORD 305419896, BIG
ENDM
MAKEBIT MACRO NUMV, DSTV
  NUM_BIT NUMV, DSTV, PRM_2_BIT
ENDM
NUM_BYTE 200, SRC
COPYW SRC, TOTAL
SETB 99, LAST
FILLBIG
MAKEBIT 1, FLAG
MACRO_PARAMS OFF
COPYW LAST, FAR
FINISHED:
NUM_WREG 0
)";
}

TEST(MacroPrograms, DefinitionsAndCallsAssembleAndRun) {
    for (const char* device : {"16F877A", "18F452"}) {
        kxsim::SimOptions options;
        options.device = device;
        options.end = "FINISHED";
        options.cycleLimit = 5000;
        options.expect = {{{"SRC"}, 7, false, ""},   {{"TOTAL"}, 200, false, ""},      {{"LAST"}, 99, false, ""},
                          {{"FAR"}, 99, false, ""},  {{"BIG"}, 305419896, false, ""}, {{"_B#VR1"}, 1, false, ""}};
        const kxsim::SimOutcome outcome = kxsim::RunSimProgram(MacroProgram(device), options, "MACROS.BAS");
        EXPECT_TRUE(outcome.Passed()) << device << "\n" << outcome.Diagnosis();
    }
}

} // namespace
