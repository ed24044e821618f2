// A BASIC macro reaches the assembler only in the compiler's own form of it (a parameter for each of
// the most arguments a call may give, with the Variable lines of each statement call around it): the
// program's assembler text that invokes one or names one as an operand would end in the assembler's
// errors. Each such line is refused at its BASIC line, wherever the text stands and on every core;
// the macros the assembler text defines itself and those of the device's include stay callable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace {

constexpr const char* kBasicMacroDevices[] = {"16F57", "16F505", "16F877A", "18F452"};

std::string RefusedAsBasicMacro(int line, const std::string& name) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** MACRO " + name +
           " is a BASIC MACRO: call it as a statement, not from assembler text! ***";
}

// Lines 1 to 6: the device, a byte, the BASIC macro BUMP and a statement call of it; the row's text
// follows from line 7 on.
std::string ProgramBesideBump(const std::string& device, const std::string& text) {
    return "DEVICE " + device + "\nDIM BV AS BYTE\nBUMP MACRO\nINC BV\nENDM\nBUMP\n" + text + "\nEND\n";
}

TEST(BasicMacroInAssembler, IsRefusedAtTheLineThatNamesIt) {
    struct Case {
        const char* where;
        std::string text;
        int line;
    };
    const std::vector<Case> cases = {
        {"an @ line", "@ BUMP", 7},
        {"an @ line in lower case", "@ bump", 7},
        {"an @ line against the @", "@Bump", 7},
        {"an @ line after statements", "BV = 1 : @ BUMP", 7},
        {"an @ line's call", "@ call BUMP", 7},
        {"an @ line's goto before a comment", "@ goto bump ; on", 7},
        {"an ASM block, indented", "ASM\n  BUMP\nENDASM", 8},
        {"an ASM block, in the first column", "ASM\nnop\nBUMP\nENDASM", 9},
        {"an ASM block, after a label", "ASM\nHERE bump\nENDASM", 8},
        {"an ASM block, after a label and colon", "ASM\nHERE: BUMP\nENDASM", 8},
        {"an ASM- block", "ASM-\n  Bump\nENDASM-", 8},
        {"an ASM block's call", "ASM\n  call BUMP\nENDASM", 8},
        {"an ASM block's goto after a label", "ASM\nAGAIN: goto bump\nENDASM", 8},
        {"an ASM block's operand expression", "ASM\n  movlw low (BUMP + 1)\nENDASM", 8},
        {"another BASIC macro's @ line", "TWICE MACRO\n@ BUMP\nENDM\nTWICE", 8},
        {"another BASIC macro's ASM block", "TWICE MACRO\nASM\n  call bump\nENDASM\nENDM\nTWICE", 9},
        {"an assembler macro's body", "ASM\nTWICE macro\n  BUMP\n  endm\nENDASM", 9},
        {"an assembler macro's body on @ lines", "@TWICE macro\n@ BUMP\n@ endm", 8},
    };
    for (const char* device : kBasicMacroDevices) {
        for (const Case& k : cases) {
            TempDir dir;
            const auto out = CompileText(dir, ProgramBesideBump(device, k.text));
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", RefusedAsBasicMacro(k.line, "BUMP")})) << k.where << " on the " << device;
            EXPECT_FALSE(dir.Exists("PROG.HEX")) << k.where << " on the " << device;
        }
    }
}

// A BASIC macro defined below the assembler text that names it is refused there too.
TEST(BasicMacroInAssembler, IsRefusedAboveItsDefinition) {
    for (const char* device : kBasicMacroDevices) {
        TempDir dir;
        const auto out = CompileText(dir, "DEVICE " + std::string(device) + "\nDIM BV AS BYTE\nGOTO OVER\nASM\n  call Later\nENDASM\n"
                                          "OVER:\nLATER MACRO\nINC BV\nENDM\nLATER\nEND\n");
        EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", RefusedAsBasicMacro(5, "LATER")})) << device;
    }
}

// A macro whose head is refused for a name of the device's include defines no BASIC macro: the
// assembler text's calls of the include's macro get no second report. (The 12-bit core's typed moves
// are the library file's, whose names a BASIC macro may take.)
TEST(BasicMacroInAssembler, ARefusedHeadLeavesTheNameToTheInclude) {
    for (const char* device : {"16F877A", "18F452"}) {
        TempDir dir;
        const auto out = CompileText(dir, "DEVICE " + std::string(device) + "\nDIM BV AS BYTE\nNUM_BYTE MACRO\nINC BV\nENDM\n"
                                          "@ num_byte 5, BV\nASM\n  NUM_BYTE 6, BV\nENDASM\nEND\n");
        ASSERT_EQ(out.result.size(), 2u) << device << "\n" << out.ResultText();
        EXPECT_EQ(out.result[1], "Error at Line [3]\tIn file [PROG.BAS]\t\t*** 'NUM_BYTE' is a name the assembler include of the " +
                                     std::string(device) + " already defines. Choose another name! ***")
            << device;
    }
}

// Assembler text beside the BASIC macro that names no BASIC macro, or names BUMP only in a quoted
// text or a comment, still assembles.
TEST(BasicMacroInAssembler, OtherMacrosAndTextStillAssemble) {
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"an assembler macro the ASM block defines and invokes", "ASM\nTWICE macro\n  incf BV, f\n  endm\n  TWICE\nENDASM\n@ twice"},
        {"an assembler macro on @ lines", "@ADDONE macro\n@ incf BV, f\n@ endm\n@ ADDONE"},
        {"a parameter of an assembler macro", "ASM\nADDTO macro BUMP\n  incf BUMP, f\n  endm\n  ADDTO BV\nENDASM"},
        {"the device include's typed move", "@ num_byte 5, BV"},
        {"the device include's typed move in an ASM block", "ASM\n  num_byte 7, bv\nENDASM"},
        {"a comment", "@ movlw 1 ; call BUMP\nASM\n  movwf BV ; then BUMP\nENDASM"},
        {"a quoted text", "GOTO OVER\nASM\nMSG dt \"BUMP\"\nENDASM\nOVER:"},
    };
    for (const char* device : kBasicMacroDevices) {
        for (const auto& [what, text] : rows) {
            TempDir dir;
            const auto out = CompileText(dir, ProgramBesideBump(device, text));
            EXPECT_TRUE(out.succeeded) << what << " on the " << device << "\n" << out.ResultText();
            EXPECT_TRUE(dir.Exists("PROG.HEX")) << what << " on the " << device;
        }
    }
}

} // namespace
