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

// Arguments that reach the body through a temporary: negated and complemented variables, and
// expressions, whose values the body copies out.
std::string SignedArgumentProgram(const std::string& device) {
    return "DEVICE " + device + R"(
DIM SRC AS BYTE
DIM NEG AS BYTE
DIM CPL AS BYTE
DIM TOTAL AS WORD
DIM SUM AS WORD
DIM BIG AS DWORD
DIM NBIG AS DWORD
DIM DIFF AS WORD
COPYB MACRO SRCV, DSTV
  BYTE_BYTE SRCV, DSTV
ENDM
COPYW MACRO SRCV, DSTV
  WORD_WORD SRCV, DSTV
ENDM
COPYD MACRO SRCV, DSTV
  DWORD_DWORD SRCV, DSTV
ENDM
NUM_BYTE 7, SRC
NUM_WORD 1000, TOTAL
NUM_DWORD 100000, BIG
COPYB -SRC, NEG
COPYB ~SRC, CPL
COPYW TOTAL + 5, SUM
COPYD -BIG, NBIG
COPYW TOTAL - SRC, DIFF
FINISHED:
NUM_WREG 0
)";
}

TEST(MacroPrograms, SignedVariablesAndExpressionsArriveComputed) {
    // The temporaries get their RAM from the library file, which only the 14-bit core has so far.
    for (const char* device : {"16F877A", "16F628A"}) {
        kxsim::SimOptions options;
        options.device = device;
        options.end = "FINISHED";
        options.cycleLimit = 5000;
        options.expect = {{{"NEG"}, 256 - 7, false, ""},
                          {{"CPL"}, 255 - 7, false, ""},
                          {{"SUM"}, 1005, false, ""},
                          {{"NBIG"}, 0x100000000LL - 100000, false, ""},
                          {{"DIFF"}, 1000 - 7, false, ""},
                          {{"SRC"}, 7, false, ""},
                          {{"BIG"}, 100000, false, ""}};
        const kxsim::SimOutcome outcome = kxsim::RunSimProgram(SignedArgumentProgram(device), options, "SIGNED.BAS");
        EXPECT_TRUE(outcome.Passed()) << device << "\n" << outcome.Diagnosis();
    }
}

} // namespace
