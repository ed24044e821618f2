// Every PIC mnemonic written as a statement, with each operand form it takes, on one device of each
// core family: where the core has the instruction the program compiles and assembles; where it has
// not, each line is refused at the BASIC line. The assembler never sees a line it would refuse.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"
#include "driver/Driver.h"

using namespace kxtest;

namespace mnemonic_statements_test {

using Forms = std::vector<std::string>;

// The operand forms: a file register with a destination, a file register, a literal (labels, folded
// constants with signs, HIGH and LOW, characters and radixes), a register and bit, a jump target.
const Forms kFileDest = {"X", "X,W", "X,F", "X, 0", "X,1", "WV", "PORTB, W", "ADDR"};
const Forms kFile = {"X", "WV", "PORTB", "ADDR"};
const Forms kLiteral = {"5",        "-3",       "-K",      "~K",   "K+1",       "-(~0)",       "-K+1",
                        "+K",       "HIGH LBL", "LOW LBL", "-LBL", "-HIGH LBL", "(LBL & 255)", "HIGH 300",
                        "-LOW 300", "LOW -K",   "\"A\"",   "$FF",  "%101",      "2*3"};
const Forms kBit = {"PORTB,3", "BV", "STATUS,Z", "X,C", "X,BNUM", "X, 7"};
const Forms kTarget = {"LBL"};
const Forms kNone = {""};

enum CoreMask : unsigned { C12 = 1, C14 = 2, C18 = 4, All = 7 };

struct MnemonicCase {
    const char* word;
    const Forms* forms;
    unsigned accepted; // the core families that have it
};

const MnemonicCase kCases[] = {
    {"ANDWF", &kFileDest, All},  {"ADDWF", &kFileDest, All},   {"COMF", &kFileDest, All},   {"DECF", &kFileDest, All},
    {"DECFSZ", &kFileDest, All}, {"INCF", &kFileDest, All},    {"INCFSZ", &kFileDest, All}, {"IORWF", &kFileDest, All},
    {"MOVF", &kFileDest, All},   {"RLF", &kFileDest, All},     {"RRF", &kFileDest, All},    {"SUBWF", &kFileDest, All},
    {"SWAPF", &kFileDest, All},  {"XORWF", &kFileDest, All},   {"RLCF", &kFileDest, All},   {"RRCF", &kFileDest, All},
    {"INFSNZ", &kFileDest, C18}, {"DCFSNZ", &kFileDest, C18},  {"RLNCF", &kFileDest, C18},  {"RRNCF", &kFileDest, C18},
    {"ADDWFC", &kFileDest, C18}, {"SUBFWB", &kFileDest, C18},  {"SUBWFB", &kFileDest, C18}, {"CLRF", &kFile, All},
    {"MOVWF", &kFile, All},      {"SETF", &kFile, All},        {"MOVFW", &kFile, All},      {"TSTF", &kFile, All},
    {"TSTFSZ", &kFile, C18},     {"MULWF", &kFile, C18},       {"CPFSEQ", &kFile, C18},     {"CPFSLT", &kFile, C18},
    {"CPFSGT", &kFile, C18},     {"ANDLW", &kLiteral, All},    {"IORLW", &kLiteral, All},   {"MOVLW", &kLiteral, All},
    {"RETLW", &kLiteral, All},   {"XORLW", &kLiteral, All},    {"ADDLW", &kLiteral, C14 | C18},
    {"SUBLW", &kLiteral, C14 | C18},                            {"MULLW", &kLiteral, C18},   {"BCF", &kBit, All},
    {"BSF", &kBit, All},         {"BTFSC", &kBit, All},        {"BTFSS", &kBit, All},       {"BTG", &kBit, C18},
    {"RCALL", &kTarget, All},    {"BRA", &kTarget, All},       {"BC", &kTarget, All},       {"BNC", &kTarget, All},
    {"BZ", &kTarget, All},       {"BNZ", &kTarget, All},       {"BDC", &kTarget, All},      {"BNDC", &kTarget, All},
    {"JUMP", &kTarget, All},     {"LGOTO", &kTarget, All},     {"LJUMP", &kTarget, All},    {"SCALL", &kTarget, All},
    {"BN", &kTarget, C18},       {"BNN", &kTarget, C18},       {"BOV", &kTarget, C18},      {"BNOV", &kTarget, C18},
    {"CLRW", &kNone, All},       {"CLRWDT", &kNone, All},      {"NOP", &kNone, All},        {"RET", &kNone, All},
    {"CLRC", &kNone, All},       {"CLRDC", &kNone, All},       {"CLRZ", &kNone, All},       {"SETC", &kNone, All},
    {"SETDC", &kNone, All},      {"SETZ", &kNone, All},        {"SKIP", &kNone, All},       {"SKPC", &kNone, All},
    {"SKPDC", &kNone, All},      {"SKPZ", &kNone, All},        {"SKPNC", &kNone, All},      {"SKPNDC", &kNone, All},
    {"SKPNZ", &kNone, All},      {"DAW", &kNone, C18},         {"RESET", &kNone, C18},      {"PUSH", &kNone, C18},
    {"POP", &kNone, C18},        {"OPTION", &kNone, C12 | C14},
};

// Mnemonics whose operands are words of their own.
const Forms kTrisPorts = {"PORTB", "6"};
const Forms kRetfie = {""};
const Forms kRetfieFast = {"FAST", "1", "0"};
const Forms kPointer = {"0, 300", "2, X", "1, LBL", "FSR1, 300"};
// An array without its index stands for its first element.
const Forms kMoves = {"X, Y", "X, PORTB", "WV, X", "X, AR"};
const Forms kTable = {"*", "*+", "*-", "+*"};
// A bank number: BSR holds 0 to 15 (ADDR, 16, would be cut to bank 0; it is refused).
const Forms kBank = {"1", "BNUM"};

const MnemonicCase kOwnOperands[] = {
    {"TRIS", &kTrisPorts, C12 | C14}, {"RETFIE", &kRetfie, C14 | C18}, {"RETFIE", &kRetfieFast, C18},
    {"LFSR", &kPointer, C18},         {"MOVFF", &kMoves, All},        {"TBLRD", &kTable, C18},
    {"TBLWT", &kTable, C18},          {"MOVLB", &kBank, C18},
};

struct Family {
    unsigned mask;
    const char* device;
};

constexpr Family kFamilies[] = {{C12, "16F505"}, {C14, "16F877A"}, {C18, "18F452"}};

constexpr int kFirstStatementLine = 6;

std::string Program(const Family& family, const MnemonicCase& m) {
    std::string text = "DEVICE " + std::string(family.device) +
                       "\nDIM X AS BYTE, Y AS BYTE, WV AS WORD, BV AS BIT, AR[4] AS BYTE\nSYMBOL K = -3\nSYMBOL BNUM = 4\nSYMBOL ADDR = $10\n";
    for (const std::string& form : *m.forms) text += std::string(m.word) + (form.empty() ? "" : " " + form) + "\n";
    // The 12-bit core's CALL reaches only the first half of a page: the called label stays low.
    return text + "GOTO FIN\nLBL: NOP\nRET\nFIN: GOTO FIN\n";
}

// What is wrong with the outcome: accepted on the core, it assembles; refused, each statement line
// has its error naming the mnemonic, and nothing reaches the assembler.
std::string Problem(const Family& family, const MnemonicCase& m, const CompileOutcome& out) {
    if (m.accepted & family.mask) return out.succeeded ? "" : "refused or not assembled:\n" + out.ResultText();
    if (out.exitStatus != 1) return "not refused at its line:\n" + out.ResultText();
    for (size_t k = 0; k < m.forms->size(); ++k) {
        const std::string at = "Error at Line [" + std::to_string(kFirstStatementLine + k) + "]";
        bool found = false;
        for (const std::string& line : out.result) found = found || (line.starts_with(at) && line.find(m.word) != std::string::npos);
        if (!found) return "no refusal naming " + std::string(m.word) + " at line " + std::to_string(kFirstStatementLine + k) + ":\n" + out.ResultText();
    }
    return "";
}

std::string Failures(const Family& family) {
    std::vector<const MnemonicCase*> cases;
    for (const MnemonicCase& m : kCases) cases.push_back(&m);
    for (const MnemonicCase& m : kOwnOperands) cases.push_back(&m);
    std::mutex lock;
    std::string failures;
    RunInParallel(cases.size(), [&](size_t k) {
        TempDir dir;
        const std::string program = Program(family, *cases[k]);
        const std::string problem = Problem(family, *cases[k], CompileText(dir, program));
        if (problem.empty()) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += "--- " + std::string(cases[k]->word) + " on the " + family.device + ": " + problem + "\n--- program:\n" + program;
    });
    return failures;
}

class MnemonicStatements : public testing::TestWithParam<Family> {};

TEST_P(MnemonicStatements, AssembleWhereTheCoreHasThemAndAreRefusedAtTheirLineElsewhere) { EXPECT_EQ(Failures(GetParam()), ""); }

INSTANTIATE_TEST_SUITE_P(Cores, MnemonicStatements, testing::ValuesIn(kFamilies), [](const auto& info) { return "P" + std::string(info.param.device); });

// An operand the instruction cannot take is refused at its line; assembler text that the program
// writes itself (an @ line, an ASM block, a branch's target) and the assembler refuses is told at
// the line that wrote it, in the assembler's words.
struct RefusedOperand {
    const char* device;
    const char* lines;   // after the declarations, from line 3
    int line;            // the line named
    const char* message; // the start of the message
};

const RefusedOperand kRefusedOperands[] = {
    {"18F452", "TBLRD *+, *+", 3, "TBLRD takes *, *+, *- or +* (the table pointer's mode), not *+,*+!"},
    {"18F452", "TBLWT", 3, "Variable or Value is Missing!"},
    {"18F452", "LFSR F, 100", 3, "LFSR's first operand names the pointer: 0, 1 or 2 (FSR0, FSR1 or FSR2), not F!"},
    {"16F877A", "MOVFF X, BV", 3, "BIT type variables are not compatible with this mnemonic!"},
    {"16F505", "COMF 2.5, F", 3, "A FLOAT constant cannot name a register: 2.5!"},
    {"16F877A", "@ MOVLW", 3, "The assembler refused this line's assembler text: Missing argument(s)!"},
    {"18F452", "NOP\n@ MOVL 5", 4, "The assembler refused this line's assembler text: Unknown opcode: \"MOVL\"!"},
    {"16F505", "ASM\n  nop\n  movlw\nENDASM", 5, "The assembler refused this line's assembler text: Missing argument(s)!"},
    {"18F452", "BNOV 70000", 3, "The assembler refused this line's assembler text: Argument out of range"},
    // MINE.INC holds "\tnop" and "\tBogus 3".
    {"16F877A", "NOP\n#INCLUDE \"MINE.INC\"", 4, "The assembler refused line 2 of MINE.INC, which this line includes: Unknown opcode: \"Bogus\"!"},
};

TEST(MnemonicOperands, ARefusedOperandIsToldAtItsLine) {
    std::mutex lock;
    std::string failures;
    RunInParallel(std::size(kRefusedOperands), [&](size_t k) {
        const RefusedOperand& r = kRefusedOperands[k];
        const std::string dims = std::string(r.device) == "16F505" ? "DIM X AS BYTE, BV AS BIT\n" : "DIM X AS BYTE, BV AS BIT, F AS FLOAT\n";
        const std::string program = "DEVICE " + std::string(r.device) + "\n" + dims + r.lines + "\nEND\n";
        TempDir dir;
        CompileOptions options;
        options.extraFiles = {{"MINE.INC", "\tnop\n\tBogus 3\n"}};
        const CompileOutcome out = CompileText(dir, program, options);
        const std::string expected = "Error at Line [" + std::to_string(r.line) + "]\tIn file [PROG.BAS]\t\t*** " + r.message;
        if (out.exitStatus == ExitErrors && out.result.size() == 2 && out.result[1].starts_with(expected)) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += "--- " + program + "expected the one error '" + expected + "', got exit " + std::to_string(out.exitStatus) + ":\n" + out.ResultText() + "\n";
    });
    EXPECT_EQ(failures, "");
}

} // namespace mnemonic_statements_test
