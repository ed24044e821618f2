// A label named after an instruction or pseudo-instruction of the part's core (NOP:, SKIP:, RET:, CLRW:,
// SKPZ:, B: on the 12- and 14-bit cores, RESET: on the PIC18 ...) is refused at its line, as a
// reserved word is, and nothing reaches the assembler: compiled as the instruction, it would run
// ahead of the statement behind the colon. The same words with a blank before the colon stay the
// instruction followed by a statement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

namespace instruction_label_test {

using kxtest::CompileText;
using kxtest::TempDir;

enum : unsigned { k12 = 1, k14 = 2, k16 = 4, kAll = 7, kNot12 = 6, kNot16 = 3 };

struct Word {
    const char* word;
    unsigned cores;
};

// Every instruction and pseudo-instruction a statement may be written as, by the cores that have it.
const Word kWords[] = {
    {"NOP", kAll},    {"CLRWDT", kAll}, {"CLRW", kAll},   {"RETFIE", kAll}, {"RET", kAll},     {"SKIP", kAll},   {"SKPZ", kAll},
    {"SKPNZ", kAll},  {"SKPC", kAll},   {"SKPNC", kAll},  {"SKPDC", kAll},  {"SKPNDC", kAll},  {"CLRC", kAll},   {"SETC", kAll},
    {"CLRZ", kAll},   {"SETZ", kAll},   {"CLRDC", kAll},  {"SETDC", kAll},  {"RESET", k16},    {"PUSH", k16},    {"POP", k16},
    {"DAW", k16},     {"TBLRD", k16},   {"TBLWT", k16},   {"MOVLW", kAll},  {"MOVWF", kAll},   {"ADDLW", kNot12}, {"OPTION", kNot16},
    {"TRIS", kNot16}, {"BTFSC", kAll},  {"DECFSZ", kAll}, {"MOVFW", kAll},  {"TSTF", kAll},    {"BRA", kAll},    {"LGOTO", kAll},
    {"BNOV", k16},    {"MULLW", k16},   {"SETF", kAll},   {"JUMP", kAll},   {"RLNCF", k16},   {"B", kNot16},
};

struct Part {
    const char* device;
    unsigned core;
};

const Part kParts[] = {{"16F505", k12}, {"16F877A", k14}, {"18F452", k16}};

std::string Program(const Part& p, const std::string& head) {
    return "DEVICE " + std::string(p.device) + "\nDIM XQ AS BYTE\nXQ = 0\n" + head + " XQ = 1\nFIN: GOTO FIN\n";
}

TEST(InstructionLabel, ALabelNamedAfterAnInstructionOfTheCoreIsRefusedAtItsLine) {
    for (const Part& p : kParts) {
        for (const Word& w : kWords) {
            if (!(w.cores & p.core)) continue;
            TempDir dir;
            const std::string program = Program(p, std::string(w.word) + ":");
            const auto out = CompileText(dir, program);
            ASSERT_FALSE(out.result.empty()) << program;
            EXPECT_EQ(out.result[0], "ERROR") << program << out.ResultText();
            EXPECT_NE(out.ResultText().find("Line [4]"), std::string::npos) << program << out.ResultText();
            EXPECT_NE(out.ResultText().find("'" + std::string(w.word) + "' is a PROTECTED keyword"), std::string::npos) << program << out.ResultText();
            EXPECT_FALSE(out.succeeded) << program;
        }
    }
}

// A mnemonic of another core is an ordinary name: as a label it names the statement behind it, on
// every core (the first pass, which records the labels before the program's device is read, takes
// them all).
TEST(InstructionLabel, AnotherCoresInstructionIsAnOrdinaryLabel) {
    for (const Part& p : kParts) {
        for (const Word& w : kWords) {
            if (w.cores & p.core) continue;
            kxsim::SimOptions options;
            options.device = p.device;
            options.end = "FIN";
            options.cycleLimit = 20'000;
            options.expect = {kxsim::Expect("XQ", 1, 1)};
            const std::string program = "DEVICE " + std::string(p.device) + "\nDIM XQ AS BYTE\nXQ = 0\nGOTO " + std::string(w.word) +
                                        "\nXQ = 2\n" + w.word + ": XQ = XQ + 1\nFIN: GOTO FIN\n";
            const auto outcome = kxsim::RunSimProgram(program, options, std::string(w.word) + "_label.bas");
            EXPECT_TRUE(outcome.Passed()) << program << outcome.Diagnosis();
        }
    }
}

// With a blank before the colon the word is the statement, and the colon ends it.
TEST(InstructionLabel, ABlankBeforeTheColonKeepsTheInstruction) {
    kxsim::SimOptions options;
    options.device = "16F877A";
    options.end = "FIN";
    options.cycleLimit = 20'000;
    options.expect = {kxsim::Expect("XQ", 1, 3)};
    const std::string program = "DEVICE 16F877A\nDIM XQ AS BYTE\nXQ = 0\nNOP : XQ = XQ + 1\nCLRWDT : XQ = XQ + 1\nCLRC : XQ = XQ + 1\nFIN: GOTO FIN\n";
    const auto outcome = kxsim::RunSimProgram(program, options, "blank_colon.bas");
    EXPECT_TRUE(outcome.Passed()) << program << outcome.Diagnosis();
}

} // namespace instruction_label_test
