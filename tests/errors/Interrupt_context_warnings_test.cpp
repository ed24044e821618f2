// The 16-bit core saves nothing at its interrupt vectors, so a handler that ends with CONTEXT
// RESTORE must have saved with CONTEXT SAVE first: without it the interrupted code would go on with
// whatever the save bytes last held in W, STATUS and BSR. Such a handler compiles with a warning;
// handlers that saved, with one exit or several, compile without one.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

namespace {

using kxtest::CompileText;
using kxtest::TempDir;

const char* const kWarning = "CONTEXT RESTORE without a CONTEXT SAVE in its handler. 16-bit core devices save nothing at the interrupt vector";

struct ContextCase {
    const char* name;
    const char* source;
    bool warned;
};

const ContextCase kCases[] = {
    {"no save", "ON_INTERRUPT GOTO TICK_ISR\nGOTO START\nTICK_ISR:\nINTCON.2 = 0\nCONTEXT RESTORE\nSTART:\nEND\n", true},
    {"saved", "ON_INTERRUPT GOTO TICK_ISR\nGOTO START\nTICK_ISR:\nCONTEXT SAVE\nINTCON.2 = 0\nCONTEXT RESTORE\nSTART:\nEND\n", false},
    {"two exits",
     "ON_INTERRUPT GOTO TICK_ISR\nGOTO START\nTICK_ISR:\nCONTEXT SAVE\nIF PORTB.0 = 1 THEN CONTEXT RESTORE\nINTCON.2 = 0\nCONTEXT RESTORE\n"
     "START:\nEND\n",
     false},
    {"the low handler forgot",
     "ON_INTERRUPT GOTO TICK_ISR\nON_LOW_INTERRUPT GOTO SLOW_ISR\nGOTO START\nTICK_ISR:\nCONTEXT SAVE\nCONTEXT RESTORE\nSLOW_ISR:\nPIR1.0 = 0\n"
     "CONTEXT RESTORE\nSTART:\nEND\n",
     true},
    {"both saved",
     "ON_INTERRUPT GOTO TICK_ISR\nON_LOW_INTERRUPT GOTO SLOW_ISR\nGOTO START\nTICK_ISR:\nCONTEXT SAVE\nCONTEXT RESTORE\nSLOW_ISR:\nCONTEXT SAVE\n"
     "CONTEXT RESTORE\nSTART:\nEND\n",
     false},
};

TEST(InterruptContextWarnings, ARestoreWithoutASaveIsWarnedAboutOnTheSixteenBitCore) {
    for (const ContextCase& k : kCases) {
        TempDir dir;
        const auto out = CompileText(dir, std::string("DEVICE 18F452\n") + k.source);
        const std::string messages = out.ResultText();
        EXPECT_TRUE(out.succeeded) << k.name << "\n" << messages;
        EXPECT_EQ(messages.find(kWarning) != std::string::npos, k.warned) << k.name << "\n" << messages;
    }
}

// On the 14-bit core the vector saves the context itself: a handler's CONTEXT RESTORE alone is right.
TEST(InterruptContextWarnings, TheFourteenBitCoreSavesAtTheVector) {
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 16F877A\nON_INTERRUPT GOTO TICK_ISR\nGOTO START\nTICK_ISR:\nINTCON.2 = 0\nCONTEXT RESTORE\nSTART:\nEND\n");
    EXPECT_TRUE(out.succeeded) << out.ResultText();
    EXPECT_EQ(out.ResultText().find(kWarning), std::string::npos) << out.ResultText();
}

} // namespace
