// An interrupt handler's context save keeps the work bytes and registers that the handler's own
// code and the library routines it calls change. Code the compiler does not write (a subroutine
// reached by GOSUB or CALL, assembler) changes what it cannot see: such a statement inside a handler
// is warned about at its line, and the same statement outside every handler is not. A handler that
// does no such work keeps nothing beyond the registers it kept before, and costs no more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

namespace interrupt_unseen_code_warnings_test {

using kxtest::CompileText;
using kxtest::TempDir;

const char* const kGosubWarning =
    "GOSUB inside an interrupt handler. The context save does not keep the work bytes and registers that the subroutine changes";
const char* const kCallWarning = "CALL inside an interrupt handler. The context save does not keep the work bytes and registers that the called code changes";
const char* const kAsmWarning = "Assembler inside an interrupt handler. The context save does not keep the work bytes and registers that the assembler changes";
const char* const kMainJumpWarning =
    "Jump to START inside an interrupt handler. START is code of the main program: the context save does not keep the work bytes and registers that it changes";

struct UnseenCase {
    const char* name;
    const char* body;    // from the handler's label on; SUBR is a subroutine of the program
    const char* warning; // nullptr: none
    int line;            // the line warned about, counted from the program's first
};

// The program's first lines: DEVICE, ON_INTERRUPT, GOTO START, the subroutine (lines 4 and 5),
// then the handler from line 6.
const UnseenCase kUnseenCases[] = {
    {"GOSUB", "ISR:\nGOSUB SUBR\nCONTEXT RESTORE\nSTART:\nEND\n", kGosubWarning, 7},
    {"CALL", "ISR:\nINTCON.2 = 0\nCALL SUBR\nCONTEXT RESTORE\nSTART:\nEND\n", kCallWarning, 8},
    {"assembler line", "ISR:\n@ movlw 3\nCONTEXT RESTORE\nSTART:\nEND\n", kAsmWarning, 7},
    {"assembler block", "ISR:\nASM\n movlw 3\nENDASM\nCONTEXT RESTORE\nSTART:\nEND\n", kAsmWarning, 7},
    {"after a conditional restore", "ISR:\nIF PORTB.0 = 1 THEN CONTEXT RESTORE\nGOSUB SUBR\nCONTEXT RESTORE\nSTART:\nEND\n", kGosubWarning, 8},
    {"inside a block of the handler", "ISR:\nIF PORTB.0 = 1 THEN\nGOSUB SUBR\nENDIF\nCONTEXT RESTORE\nSTART:\nEND\n", kGosubWarning, 8},
    {"in the main program", "ISR:\nINTCON.2 = 0\nCONTEXT RESTORE\nSTART:\nGOSUB SUBR\n@ nop\nEND\n", nullptr, 0},
    // The handler's code is what its label reaches: a second part after its first restore, reached
    // by GOTO, by IF ... THEN label, by BRANCH or BRANCHL, and the body of a macro it calls.
    {"in a second part reached by GOTO", "ISR:\nGOTO PART2\nCONTEXT RESTORE\nPART2:\nGOSUB SUBR\nCONTEXT RESTORE\nSTART:\nEND\n", kGosubWarning, 10},
    {"in a second part reached by THEN", "ISR:\nIF PORTB.0 = 1 THEN PART2\nCONTEXT RESTORE\nPART2:\nCALL SUBR\nCONTEXT RESTORE\nSTART:\nEND\n", kCallWarning, 10},
    {"in a piece reached by BRANCH", "ISR:\nBRANCH PORTB, [PA, PB]\nCONTEXT RESTORE\nPA:\nCONTEXT RESTORE\nPB:\n@ nop\nCONTEXT RESTORE\nSTART:\nEND\n",
     kAsmWarning, 12},
    {"in a piece reached by BRANCHL", "ISR:\nBRANCHL PORTB, [PA, PB]\nCONTEXT RESTORE\nPA:\nGOSUB SUBR\nCONTEXT RESTORE\nPB:\nCONTEXT RESTORE\nSTART:\nEND\n",
     kGosubWarning, 10},
    {"in a second part the main program does not run", "ISR:\nGOTO PART2\nCONTEXT RESTORE\nSTART:\nEND\nPART2:\nGOSUB SUBR\nCONTEXT RESTORE\n", kGosubWarning, 12},
    {"in a macro the handler calls", "MAC MACRO\nGOSUB SUBR\nENDM\nISR:\nMAC\nCONTEXT RESTORE\nSTART:\nEND\n", kGosubWarning, 7},
    {"in a macro a macro of the handler calls", "INNER MACRO\n@ nop\nENDM\nOUTER MACRO\nINNER\nENDM\nISR:\nOUTER\nCONTEXT RESTORE\nSTART:\nEND\n", kAsmWarning, 7},
    {"in a macro only the main program calls", "MAC MACRO\nGOSUB SUBR\nENDM\nISR:\nCONTEXT RESTORE\nSTART:\nMAC\nEND\n", nullptr, 0},
    {"in a part after the restore that no jump reaches", "ISR:\nCONTEXT RESTORE\nAFTER:\nGOSUB SUBR\nSTART:\nEND\n", nullptr, 0},
    // A jump into the main program's code leaves the handler: warned at the jump, not followed.
    {"a jump into the main program", "ISR:\nIF PORTB.0 = 1 THEN GOTO START\nCONTEXT RESTORE\nSTART:\nGOSUB SUBR\nEND\n", kMainJumpWarning, 7},
};

std::string UnseenProgram(const std::string& device, const UnseenCase& k, bool core16) {
    std::string body = k.body;
    // The 16-bit core saves at the handler's CONTEXT SAVE, on the handler's line after its label:
    // the lines are counted as on the 14-bit core, with the save on the label's line.
    if (core16) body.replace(body.find("ISR:\n"), 5, "ISR: CONTEXT SAVE\n");
    return "DEVICE " + device + "\nON_INTERRUPT GOTO ISR\nGOTO START\nSUBR: PORTB.1 = 1\nRETURN\n" + body;
}

TEST(InterruptUnseenCode, GosubCallAndAssemblerInAHandlerAreWarnedAtTheirLine) {
    for (const char* device : {"16F877A", "16F628A", "18F452"}) {
        for (const UnseenCase& k : kUnseenCases) {
            TempDir dir;
            const auto out = CompileText(dir, UnseenProgram(device, k, std::string(device) == "18F452"));
            const std::string messages = out.ResultText();
            const std::string where = std::string(device) + ", " + k.name + "\n" + messages;
            EXPECT_TRUE(out.succeeded) << where;
            for (const char* warning : {kGosubWarning, kCallWarning, kAsmWarning, kMainJumpWarning}) {
                const bool expected = k.warning && std::string(k.warning) == warning;
                EXPECT_EQ(messages.find(warning) != std::string::npos, expected) << warning << "\n" << where;
            }
            if (k.warning) {
                EXPECT_NE(messages.find("Line [" + std::to_string(k.line) + "]"), std::string::npos) << where;
            }
        }
    }
}

// The save bytes of the work bytes are named after them with "#S" (the low-priority handler's "#SL").
bool HasWorkSave(const kxtest::CompileOutcome& out) {
    for (const std::string& line : out.asmText)
        if (line.find("#S") != std::string::npos) return true;
    for (const std::string& line : out.library)
        if (line.find("#S") != std::string::npos) return true;
    return false;
}

struct CostCase {
    const char* name;
    const char* work;
    bool keeps;
};

const CostCase kCostCases[] = {
    {"flags and counts", "INTCON.2 = 0 : INC TICKS : FLAG = 1 : COPY = TICKS", false},
    {"a WORD product", "INTCON.2 = 0 : PROD2 = TICKS * COPY", true},
    {"a quotient", "INTCON.2 = 0 : COPY = TICKS / 3", true},
    {"a product in a second part", "INTCON.2 = 0 : GOTO PART2\nCONTEXT RESTORE\nPART2:\nPROD2 = TICKS * COPY", true},
    {"counts in a second part", "INTCON.2 = 0 : GOTO PART2\nCONTEXT RESTORE\nPART2:\nINC TICKS", false},
};

TEST(InterruptUnseenCode, AHandlerKeepsOnlyWhatItsWorkChanges) {
    for (const char* device : {"16F877A", "16F628A", "18F452"}) {
        const bool core16 = std::string(device) == "18F452";
        for (const CostCase& k : kCostCases) {
            TempDir dir;
            const std::string program = std::string("DEVICE ") + device +
                                        "\nON_INTERRUPT GOTO ISR\nDIM TICKS AS WORD, COPY AS WORD, PROD2 AS WORD, FLAG AS BIT\nGOTO START\nISR:\n" +
                                        (core16 ? "CONTEXT SAVE\n" : "") + k.work + "\nCONTEXT RESTORE\nSTART:\nCOPY = TICKS * 5\nEND\n";
            const auto out = CompileText(dir, program);
            EXPECT_TRUE(out.succeeded) << device << ", " << k.name << "\n" << out.ResultText();
            EXPECT_EQ(HasWorkSave(out), k.keeps) << device << ", " << k.name;
        }
    }
}

} // namespace interrupt_unseen_code_warnings_test

namespace interrupt_unseen_code_warnings_test {

// A high-priority interrupt may arrive inside the low-priority handler: each handler keeps the work
// bytes in save bytes of its own, or the high one's save would overwrite what the low one kept.
TEST(InterruptUnseenCode, TheTwoPriorityHandlersKeepWorkBytesInBytesOfTheirOwn) {
    TempDir dir;
    const auto out = CompileText(dir,
                                 "DEVICE 18F452\nON_INTERRUPT GOTO HIGHISR\nON_LOW_INTERRUPT GOTO LOWISR\nDIM A AS WORD, B AS WORD, C AS WORD\nGOTO MAIN\n"
                                 "HIGHISR:\nCONTEXT SAVE\nB = B * A\nCONTEXT RESTORE\nLOWISR:\nCONTEXT SAVE\nC = C * A\nCONTEXT RESTORE\nMAIN:\nA = B * C\nEND\n");
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    std::string handler;
    std::vector<std::string> high, low;
    for (const std::string& line : out.asmText) {
        if (line == "HIGHISR" || line == "LOWISR") handler = line;
        if (line == "MAIN") handler.clear();
        const size_t save = line.find("#S");
        if (handler.empty() || line.rfind("\tMovff ", 0) != 0 || save == std::string::npos || line.find(',') < save) continue;
        (handler == "HIGHISR" ? high : low).push_back(line.substr(save));
    }
    EXPECT_FALSE(high.empty());
    EXPECT_EQ(high.size(), low.size());
    for (const std::string& name : high) EXPECT_EQ(name.rfind("#S,", 0), 0u) << name;
    for (const std::string& name : low) EXPECT_EQ(name.rfind("#SL,", 0), 0u) << name;
}

} // namespace interrupt_unseen_code_warnings_test
