// Faults the assembler would find on lines of the library or device file, or never finish finding,
// that belong to a line of the program: a CALL of a name nothing defines, and a macro that reaches
// itself from an ASM block. Each is the compiler's error at the program's line, on every core family;
// the names a CALL may rightly take (labels of the program or of its assembler text, EQU and #DEFINE
// names, constant addresses) still assemble.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace {

constexpr const char* kDevices[] = {"16F57", "16F877A", "18F452"};

std::string At(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** " + text + "! ***";
}

std::string Recursive(int line, const std::string& name) {
    return At(line, "MACRO " + name + " calls itself, directly or through another MACRO. It would never stop expanding");
}

// The program lines after DEVICE and DIM X (lines 1 and 2).
CompileOutcome Compile(const TempDir& dir, const std::string& device, const std::string& body) {
    return CompileText(dir, "DEVICE " + device + "\nDIM X AS BYTE\n" + body);
}

TEST(CallTargets, ANameNothingDefinesIsRefusedAtItsLine) {
    for (const char* device : kDevices) {
        for (const char* call : {"CALL NOWHERE", "SCALL NOWHERE", "X = 1 : CALL NOWHERE"}) {
            TempDir dir;
            const auto out = Compile(dir, device, std::string(call) + "\nEND\n");
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(3, "Label 'NOWHERE' not found")})) << device << " " << call;
            EXPECT_FALSE(dir.Exists("PROG.HEX")) << device;
        }
    }
}

// Each program calls a name it defines in one of the ways the assembler accepts, and assembles.
TEST(CallTargets, NamesTheProgramDefinesAreCalled) {
    const std::vector<std::pair<std::string, std::string>> programs = {
        {"a BASIC label", "CALL SUB1\nEND\nSUB1:\nRETURN\n"},
        {"a BASIC label defined before", "GOTO OVER\nSUB1:\nRETURN\nOVER:\nCALL SUB1\nEND\n"},
        {"an ASM label in the first column", "CALL SUB1\nEND\nASM\nSUB1\n  nop\n  return\nENDASM\n"},
        {"an ASM label with a colon", "CALL SUB1\nEND\nASM\nSUB1: nop\n  return\nENDASM\n"},
        {"an ASM label before an instruction", "CALL SUB1\nEND\nASM\nSUB1 nop\n  return\nENDASM\n"},
        {"an ASM block in an include file", "CALL SUB1\nEND\nINCLUDE \"PART.INC\"\n"},
        {"an ASM EQU", "ASM\nTARGET equ 0x10\nENDASM\nCALL TARGET\nEND\n"},
        {"a #DEFINE", "#DEFINE TARGET 0x10\nCALL TARGET\nEND\n"},
        {"a constant", "SYMBOL TARGET = $10\nCALL TARGET\nEND\n"},
        {"a number", "CALL $10\nEND\n"},
        {"an expression in brackets", "CALL (SUB1+0)\nEND\nSUB1:\nRETURN\n"},
    };
    for (const char* device : kDevices) {
        for (const auto& [what, body] : programs) {
            // The 12-bit core has no RETURN instruction for an assembler routine.
            std::string text = body;
            if (std::string(device) == "16F57")
                for (size_t at = text.find("  return"); at != std::string::npos; at = text.find("  return", at)) text.replace(at, 8, "  retlw 0");
            TempDir dir;
            CompileOptions options;
            options.extraFiles = {{"PART.INC", "ASM\nSUB1 nop\n  " + std::string(std::string(device) == "16F57" ? "retlw 0" : "return") + "\nENDASM\n"}};
            const auto out = CompileText(dir, "DEVICE " + std::string(device) + "\nDIM X AS BYTE\n" + text, options);
            EXPECT_TRUE(out.succeeded) << what << " on the " << device << "\n" << out.ResultText();
        }
    }
}

// A program that hands the assembler a file of its own may call what that file defines: the compiler
// cannot tell, and leaves the name to the assembler.
TEST(CallTargets, AnAssemblerIncludeLeavesTheNameToTheAssembler) {
    TempDir dir;
    CompileOptions options;
    options.extraFiles = {{"ROUTINES.ASM", "OUTSIDE\n  return\n"}};
    const auto out = CompileText(dir, "DEVICE 16F877A\nCALL OUTSIDE\nEND\n#INCLUDE ROUTINES.ASM\n", options);
    EXPECT_TRUE(out.succeeded) << out.ResultText();
}

// The names an included assembler file defines are known: a CALL of any other name is refused at
// its line, and a file the assembler would not find is refused at the line that includes it.
TEST(CallTargets, AnAssemblerIncludeBringsTheNamesItsFileDefines) {
    const std::vector<std::pair<std::string, std::string>> includes = {
        {"an #INCLUDE statement", "#INCLUDE \"ROUTINES.ASM\""},
        {"an @ line", "@ #INCLUDE \"ROUTINES.ASM\""},
        {"an ASM block", "ASM\n  #include ROUTINES.ASM\nENDASM"},
    };
    for (const char* device : kDevices) {
        for (const auto& [what, include] : includes) {
            CompileOptions options;
            options.extraFiles = {{"ROUTINES.ASM", "OUTSIDE\n  nop\n  #include \"MORE.ASM\"\n"}, {"MORE.ASM", "FARTHER: nop\n"}};
            const std::string program = "DEVICE " + std::string(device) + "\nCALL OUTSIDE\nCALL FARTHER\nEND\n" + include + "\n";
            TempDir dir;
            EXPECT_TRUE(CompileText(dir, program, options).succeeded) << what << " on the " << device;
            TempDir other;
            const auto out = CompileText(other, "DEVICE " + std::string(device) + "\nCALL NOWHERE\nEND\n" + include + "\n", options);
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(2, "Label 'NOWHERE' not found")})) << what << " on the " << device;
        }
    }
}

// A target with a character that no name or assembler expression holds (here a typographic dash, as
// a word processor writes it) is refused at its line by every statement that calls or jumps.
TEST(CallTargets, ATargetThatIsNoNameIsRefusedAtItsLine) {
    const char* statements[] = {"CALL SUBR\u2013X",  "SCALL SUBR\u2013X",     "GOTO SUBR\u2013X",  "GOSUB SUBR\u2013X",
                                "LGOTO SUBR\u2013X", "LJUMP SUBR\u2013X",     "JUMP SUBR\u2013X",  "BRA SUBR\u2013X",
                                "RCALL SUBR\u2013X", "BZ SUBR\u2013X",        "GOTO (SUBR\u2013X)", "CALL (SUBR\u2013X)",
                                "CALL SUBR.X",       "BRANCH X,[SUBR\u2013X]", "BRANCHL X,[SUBR\u2013X]"};
    for (const char* device : kDevices) {
        for (const char* statement : statements) {
            TempDir dir;
            const auto out = Compile(dir, device, std::string(statement) + "\nEND\nSUBR: X = 1\nRETURN\n");
            ASSERT_GE(out.result.size(), 2u) << statement;
            EXPECT_EQ(out.result[0], "ERROR") << statement << " on the " << device << "\n" << out.ResultText();
            EXPECT_TRUE(out.result[1].starts_with("Error at Line [3]")) << statement << " on the " << device << "\n" << out.ResultText();
        }
        // The same statements with the name written right still compile and assemble.
        TempDir dir;
        const auto out = Compile(dir, device, "GOTO (SUBR + 0)\nJUMP SUBR\nCALL SUBR+0\nGOSUB SUBR\nEND\nSUBR: X = 1\nRETURN\n");
        EXPECT_TRUE(out.succeeded) << device << "\n" << out.ResultText();
    }
}

TEST(CallTargets, AnAssemblerFileThatIsNotThereIsRefusedAtItsLine) {
    const std::vector<std::pair<std::string, int>> includes = {
        {"#INCLUDE \"MISSING.ASM\"", 3}, {"#INCLUDE MISSING.ASM", 3}, {"@ #include \"MISSING.ASM\"", 3},
        {"ASM\n  #include \"MISSING.ASM\"\nENDASM", 4},
    };
    for (const char* device : kDevices) {
        for (const auto& [include, line] : includes) {
            TempDir dir;
            const auto out = CompileText(dir, "DEVICE " + std::string(device) + "\nEND\n" + include + "\n");
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(line, "Assembler file 'MISSING.ASM' not found beside the program")}))
                << include << " on the " << device;
        }
    }
}

TEST(AsmMacros, AMacroThatReachesItselfFromAnAsmBlockIsRefused) {
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {"a BASIC macro naming itself in its ASM block", "MAC1 MACRO\nASM\n  MAC1\nENDASM\nENDM\nMAC1\nEND\n", {Recursive(5, "MAC1")}},
        {"after a label", "MAC1 MACRO\nASM\nHERE MAC1\nENDASM\nENDM\nMAC1\nEND\n", {Recursive(5, "MAC1")}},
        {"in an ASM- block", "MAC1 MACRO\nASM-\n  MAC1 1\nENDASM-\nENDM\nMAC1\nEND\n", {Recursive(5, "MAC1")}},
        {"on an @ line", "MAC1 MACRO\n@ MAC1 0,0\nENDM\nMAC1\nEND\n", {Recursive(4, "MAC1")}},
        {"on an @ line through another BASIC macro", "MAC2 MACRO\nMAC1\nENDM\nMAC1 MACRO\n@ mac2\nENDM\nMAC1\nEND\n",
         {Recursive(4, "MAC1"), Recursive(7, "MAC2")}},
        {"through another BASIC macro", "MAC2 MACRO\nMAC1\nENDM\nMAC1 MACRO\nASM\n  MAC2\nENDASM\nENDM\nMAC1\nEND\n",
         {Recursive(4, "MAC1"), Recursive(8, "MAC2")}},
        {"an assembler macro naming itself", "ASM\nLOOPY macro\n  LOOPY\n  endm\nENDASM\nEND\n", {Recursive(5, "LOOPY")}},
        {"two assembler macros naming each other", "ASM\nPING macro\n  PONG\n  endm\nPONG macro\n  PING\n  endm\nENDASM\nEND\n",
         {Recursive(5, "PONG"), Recursive(8, "PING")}},
    };
    for (const char* device : kDevices) {
        for (const Case& k : cases) {
            TempDir dir;
            const auto out = Compile(dir, device, k.body);
            std::vector<std::string> expected = {"ERROR"};
            expected.insert(expected.end(), k.errors.begin(), k.errors.end());
            EXPECT_EQ(out.result, expected) << k.what << " on the " << device;
            EXPECT_FALSE(dir.Exists("PROG.HEX")) << k.what;
        }
    }
}

// Macros that call other macros, from BASIC and from ASM blocks, without a cycle still assemble.
TEST(AsmMacros, MacrosWithoutACycleAssemble) {
    for (const char* device : kDevices) {
        TempDir dir;
        const auto out = Compile(dir, device,
                                 "ASM\nTWICE macro\n  nop\n  endm\nTHRICE macro\n  TWICE\n  endm\nENDASM\n"
                                 "MAC2 MACRO\nX = X + 1\nENDM\nMAC1 MACRO\nASM\n  THRICE\nENDASM\nMAC2\nENDM\nMAC1\n@ THRICE\nEND\n");
        EXPECT_TRUE(out.succeeded) << device << "\n" << out.ResultText();
    }
}

} // namespace
