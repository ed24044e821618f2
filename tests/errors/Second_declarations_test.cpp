// A declaration that chooses one thing for the whole program (its device, the handler an interrupt
// vector jumps to, polled or not) stands once: a second that chooses another is refused at its line
// instead of silently winning or being passed over, and RESUME with no ON INTERRUPT above it (no
// handler to return from) is refused instead of compiling to nothing. A repeat that chooses the same
// thing changes nothing and compiles.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct SecondDeclaration {
    const char* what;
    const char* devices;  // the parts it is compiled for, blank-separated
    const char* lines;    // after the DEVICE line (line 1) and "DIM XX AS BYTE" (line 2)
    int line;             // the refused line, 0 when the program compiles
    const char* message;
};

// Two handlers, each ending as the core returns from an interrupt.
const char* const kHandlers = "GOTO MAIN\nISR:\nXX = 1\nCONTEXT RESTORE\nISR2:\nXX = 2\nCONTEXT RESTORE\nMAIN:\nEND\n";

const SecondDeclaration kSecondDeclarations[] = {
    {"a second DEVICE after code", "16F877A 12F509 18F452", "XX = 1\nDEVICE 16F628A\nEND\n", 4,
     "DEVICE 16F628A: the program's device is the {D} of line 1, and a program names one device"},
    {"a second DEVICE before code", "16F877A 18F452", "DEVICE 18F4520\nXX = 1\nEND\n", 3,
     "DEVICE 18F4520: the program's device is the {D} of line 1, and a program names one device"},
    {"the same DEVICE again", "16F877A 12F509 18F452", "DEVICE {D}\nXX = 1\nEND\n", 0, ""},
    {"a second ON_INTERRUPT", "16F877A 18F452", "ON_INTERRUPT GOTO ISR\nON_INTERRUPT GOTO ISR2\n{H}", 4,
     "ON_INTERRUPT names the handler ISR already: a program has one hardware interrupt handler"},
    {"ON_HARDWARE_INTERRUPT after ON_INTERRUPT", "16F877A", "ON_INTERRUPT ISR\nON_HARDWARE_INTERRUPT GOTO ISR2\n{H}", 4,
     "ON_INTERRUPT names the handler ISR already: a program has one hardware interrupt handler"},
    {"the same ON_INTERRUPT again", "16F877A 18F452", "ON_INTERRUPT GOTO ISR\nON_INTERRUPT GOTO ISR\n{H}", 0, ""},
    {"a second ON_LOW_INTERRUPT", "18F452", "ON_LOW_INTERRUPT GOTO ISR\nON_LOW_INTERRUPT GOTO ISR2\n{H}", 4,
     "ON_LOW_INTERRUPT names the handler ISR already: a program has one low-priority interrupt handler"},
    {"a second ON INTERRUPT", "16F877A 18F452",
     "ON INTERRUPT GOTO PH\nON INTERRUPT GOTO PH2\nEND\nPH:\nXX = 1\nRESUME\nPH2:\nXX = 2\nRESUME\n", 4,
     "ON INTERRUPT names the handler PH already: a program has one polled interrupt handler"},
    {"ON_INTERRUPT after ON INTERRUPT", "16F877A 18F452", "ON INTERRUPT GOTO PH\nON_INTERRUPT GOTO ISR\n{H}PH:\nXX = 3\nRESUME\n", 4,
     "ON_INTERRUPT: the interrupt vector serves the handler PH of ON INTERRUPT already, and a vector has one handler"},
    {"ON INTERRUPT after ON_INTERRUPT", "16F877A 18F452", "ON_INTERRUPT GOTO ISR\nON INTERRUPT GOTO PH\n{H}PH:\nXX = 3\n", 4,
     "ON INTERRUPT: the interrupt vector serves the handler ISR of ON_INTERRUPT already, and a vector has one handler"},
    {"RESUME with no ON INTERRUPT", "16F877A 18F452", "XX = 1\nRESUME\nEND\n", 4,
     "RESUME returns from the handler of ON INTERRUPT, and no ON INTERRUPT stands above it"},
    {"RESUME above the ON INTERRUPT", "16F877A 18F452", "GOTO MAIN\nPH:\nXX = 1\nRESUME\nMAIN:\nON INTERRUPT GOTO PH\nEND\n", 6,
     "RESUME returns from the handler of ON INTERRUPT, and no ON INTERRUPT stands above it"},
    {"RESUME on the 12-bit core", "12F509", "RESUME\nEND\n", 3, "Interrupts not supported with 12-bit core devices"},
    {"DE as a statement", "16F877A", "DE\nEND\n", 3, "'DE' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position"},
};

std::string Filled(std::string text, const std::string& device) {
    for (size_t at; (at = text.find("{D}")) != std::string::npos;) text.replace(at, 3, device);
    for (size_t at; (at = text.find("{H}")) != std::string::npos;) text.replace(at, 3, kHandlers);
    return text;
}

TEST(SecondDeclarations, ASecondChoiceIsRefusedAtItsLineAndARepeatCompiles) {
    for (const SecondDeclaration& k : kSecondDeclarations) {
        std::string devices = k.devices;
        for (size_t start = 0; start < devices.size();) {
            const size_t end = std::min(devices.find(' ', start), devices.size());
            const std::string device = devices.substr(start, end - start);
            start = end + 1;
            const std::string source = "DEVICE " + device + "\nDIM XX AS BYTE\n" + Filled(k.lines, device);
            TempDir dir;
            const auto out = CompileText(dir, source);
            const std::string what = std::string(k.what) + " on the " + device + "\n" + source + out.ResultText();
            if (k.line == 0) {
                EXPECT_TRUE(out.succeeded) << what;
                continue;
            }
            // The one error (a handler's warnings may follow it).
            ASSERT_GE(out.result.size(), 2u) << what;
            EXPECT_EQ(out.result[1], "Error at Line [" + std::to_string(k.line) + "]\tIn file [PROG.BAS]\t\t*** " + Filled(k.message, device) + "! ***")
                << what;
            for (size_t n = 2; n < out.result.size(); ++n) EXPECT_FALSE(out.result[n].starts_with("Error")) << what;
        }
    }
}

} // namespace
