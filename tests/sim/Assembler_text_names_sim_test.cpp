// The names a program's own assembler text defines or uses (the parameters of its macros, the
// bytes of a cblock, EQU, SET, = and VARIABLE names, labels, #DEFINE names) swept on a 12-bit
// (16F505), a 14-bit (16F877A) and a 16-bit core (18F452): each program either runs in gpsim to
// the values its row states, every name written in other letters where it is defined and where it
// is used, or is refused at the row's line with the row's words, and nothing reaches the assembler.
// A name both the program declares (a variable, a constant, a SYMBOL, a label, a macro) and its
// assembler text defines is refused at whichever of the two lines comes second; the names of an
// included assembler file come first. A label of one letter is refused where the core keeps the
// letter (a bit or register of the include, B the 12- and 14-bit cores' jump) and runs elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Parallel.h"
#include "SimHarness.h"
#include "TestSupport.h"

namespace assembler_text_names_sim_test {

using kxtest::CompileOptions;
using kxtest::CompileText;
using kxtest::RunInParallel;
using kxtest::TempDir;

const char* const kDevices[] = {"16F505", "16F877A", "18F452"};

// Line 1 is the DEVICE line, line 2 the variables every row may name; a row's lines start at 3.
constexpr const char* kVariables = "DIM XX AS BYTE, YY AS BYTE, SPARE[4] AS BYTE\n";
constexpr int kFirstRowLine = 3;

struct Row {
    std::string what;
    std::string lines;
    int line = 0;        // the line of the refusal; 0: the program runs
    std::string words;   // what the refusal says
    int xx = 0, yy = 0;  // what a run leaves
    std::map<std::string, std::string> files; // assembler files beside the program
};

Row Runs(std::string what, std::string lines, int xx, int yy) { return {std::move(what), std::move(lines), 0, "", xx, yy, {}}; }

Row Refused(std::string what, std::string lines, int line, std::string words, std::map<std::string, std::string> files = {}) {
    return {std::move(what), std::move(lines), line, std::move(words), 0, 0, std::move(files)};
}

// Programs whose assembler text defines and uses names in other letters than each other.
std::vector<Row> FixedRows() {
    return {
        Runs("the parameter of an @ macro, in other letters in its head, its body and its calls",
             "@MyInc macro Reg\n@ incf reg, f\n@ endm\nXX = 5\n@ myinc xx\n@ MYINC Xx\n", 7, 0),
        Runs("two parameters of an @ macro, a literal and a register",
             "@Put2 macro Val, Dst\n@ movlw VAL\n@ movwf dst\n@ endm\n@ put2 9, yy\n", 0, 9),
        Runs("a macro an ASM block defines, its parameter in other letters",
             "ASM\nTwice macro aReg\n  movf AREG, w\n  addwf areg, f\n  endm\nENDASM\nXX = 4\n@ twice xx\n", 8, 0),
        Runs("the names of a cblock's line of @ lines, the second used in other letters",
             "@ cblock SPARE\n@ TmpA, tmpB\n@ endc\n@ movlw 5\n@ movwf tmpb\n@ movlw 0\n@ movf TMPB, w\n@ movwf XX\n", 5, 0),
        Runs("an indented cblock list of an ASM block",
             "ASM\n  cblock SPARE\n  TMPA, TMPB\n  endc\n  movlw 6\n  movwf TMPB\n  movlw 0\n  movf TMPB, W\n  movwf XX\nENDASM\n", 6, 0),
        Runs("a cblock name with a size in the first column, and the name after it",
             "ASM\n  cblock SPARE\nTmpC:2\n  TmpD\n  endc\n  movlw 7\n  movwf tmpd\n  movf TMPD, w\n  movwf YY\nENDASM\n", 0, 7),
        Runs("an EQU of an @ line", "@Kval equ 7\n@ movlw kVAL\n@ movwf xx\n", 7, 0),
        Runs("a name SET twice", "@Kset set 3\n@Kset set kset + 1\n@ movlw KSET\n@ movwf yy\n", 0, 4),
        Runs("a name given by =", "@Kq = 3\n@ movlw kq\n@ movwf YY\n", 0, 3),
        Runs("an assembler VARIABLE", "@ variable vq = 2\n@ movlw VQ\n@ movwf XX\n", 2, 0),
        Runs("a #DEFINE", "#DEFINE Kd 11\n@ movlw kd\n@ movwf YY\n", 0, 11),
        Runs("labels of an ASM block and an @ line, reached by GOTO in other letters",
             "GOTO AsmLab\nXX = 100\nASM\nasmlab\n  incf xx, f\nENDASM\nGOTO AtLab\nXX = 100\n@atLAB: incf XX, f\n", 2, 0),
        Runs("typed moves naming an EQU and a cblock byte", "@Ke equ 9\n@ cblock SPARE\n@ Tq\n@ endc\nNUM_BYTE ke, tq\nBYTE_BYTE TQ, xx\n", 9, 0),
        Runs("SET_BANK of a cblock byte", "@ cblock SPARE\n@ Tr\n@ endc\nSET_BANK tr\n@ movlw 3\n@ movwf TR\nBYTE_BYTE tr, XX\n", 3, 0),
        Runs("a variable, a constant and a label of the program named in @ lines",
             "KC CON 12\n@ movlw kc\n@ movwf yy\n@ goto lbl\nXX = 100\nLbl: XX = XX + 1\n", 1, 12),
        Runs("#WHILE around statements that place no label", "@Cnt2 set 0\n#WHILE cnt2 < 3\nXX = XX + 1\n@Cnt2 set CNT2 + 1\n#ENDW\n", 3, 0),
        Refused("SET_BANK of a name nothing defines", "SET_BANK NOSUCH\n", 3,
                "SET_BANK NOSUCH: 'NOSUCH' is no variable or register, nor a name the program's assembler text defines"),
        Refused("an IF between #WHILE and #ENDW", "@Cnt2 set 0\n#WHILE cnt2 < 2\nIF XX = 0 THEN XX = 1\n@Cnt2 set cnt2 + 1\n#ENDW\n", 5,
                "cannot stand between #WHILE and #ENDW, whose lines the assembler writes once a round"),
        Refused("a label between #WHILE and #ENDW", "@Cnt2 set 0\n#WHILE cnt2 < 2\nLBW: XX = 1\n@Cnt2 set cnt2 + 1\n#ENDW\n", 5,
                "cannot stand between #WHILE and #ENDW"),
        Refused("END between #WHILE and #ENDW", "@Cnt2 set 0\n#WHILE cnt2 < 2\nEND\n@Cnt2 set cnt2 + 1\n#ENDW\n", 5,
                "cannot stand between #WHILE and #ENDW"),
    };
}

// A definition of the name QN by the assembler text: its lines, and which of them defines it.
struct AsmDefinition {
    const char* what;
    const char* lines;
    int line;          // the defining line, from 0
    bool callsMacro;   // a name alone in the first column calls a BASIC macro of that name
};

const AsmDefinition kAsmDefinitions[] = {
    {"an @ label", "@QN: nop\n", 0, false},
    {"an @ EQU", "@Qn equ 1\n", 0, false},
    {"an @ SET", "@QN set 1\n", 0, false},
    {"an @ =", "@qn = 1\n", 0, false},
    {"a cblock's second name", "@ cblock SPARE\n@ KA, qn\n@ endc\n", 1, false},
    {"an @ VARIABLE", "@ variable qN = 1\n", 0, false},
    {"an @ MACRO", "@Qn macro\n@ nop\n@ endm\n", 0, false},
    {"a #DEFINE", "#DEFINE QN 1\n", 0, false},
    {"an ASM block's label", "ASM\nQn\nENDASM\n", 1, true},
    {"an ASM block's cblock", "ASM\n  cblock SPARE\n  KB, qn\n  endc\nENDASM\n", 2, false},
};

// A declaration of QN by the program, on its first line.
struct BasicDeclaration {
    const char* what;
    const char* lines;
    bool macro;
};

const BasicDeclaration kBasicDeclarations[] = {
    {"a variable", "DIM QN AS BYTE\n", false},
    {"a constant", "QN CON 3\n", false},
    {"a SYMBOL", "SYMBOL QN = 4\n", false},
    {"a label", "QN: XX = 1\n", false},
    {"a macro", "QN MACRO\nXX = 1\nENDM\n", true},
};

int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Every declaration beside every definition, in both orders: the second line is refused, naming
// the first; and beside the names of an included assembler file, which the BASIC line is refused
// for, wherever the file is included.
std::vector<Row> ClashRows() {
    std::vector<Row> rows;
    for (const AsmDefinition& a : kAsmDefinitions) {
        for (const BasicDeclaration& b : kBasicDeclarations) {
            if (a.callsMacro && b.macro) continue;
            const int asmFirstBasicLine = kFirstRowLine + LineCount(a.lines);
            rows.push_back(Refused(std::string(b.what) + " after " + a.what, std::string(a.lines) + b.lines, asmFirstBasicLine,
                                   "'QN' is also defined by the program's assembler text, at line " +
                                       std::to_string(kFirstRowLine + a.line) + " of PROG.BAS: choose another name"));
            const int basicFirstAsmLine = kFirstRowLine + LineCount(b.lines) + a.line;
            rows.push_back(Refused(std::string(a.what) + " after " + b.what, std::string(b.lines) + a.lines, basicFirstAsmLine,
                                   "'QN' is declared by the program at line " + std::to_string(kFirstRowLine) +
                                       " of PROG.BAS: its assembler text cannot define it again"));
        }
    }
    const std::map<std::string, std::string> file = {{"QFILE.ASM", "Qn\n  return\nqe equ 5\n"}};
    for (const BasicDeclaration& b : kBasicDeclarations) {
        for (const auto& [name, fileLine] : {std::pair<std::string, int>{"QN", 1}, {"QE", 3}}) {
            std::string declaration = b.lines;
            declaration.replace(declaration.find("QN"), 2, name);
            const std::string words = "'" + name + "' is also defined by the program's assembler text, at line " + std::to_string(fileLine) +
                                      " of QFILE.ASM: choose another name";
            const std::string include = "@ #INCLUDE \"QFILE.ASM\"\n";
            rows.push_back(Refused(std::string(b.what) + " before an included file's name", declaration + "GOTO FIN\n" + include, kFirstRowLine,
                                   words, file));
            rows.push_back(Refused(std::string(b.what) + " after an included file's name", "GOTO PAST\n" + include + "PAST:\n" + declaration,
                                   kFirstRowLine + 3, words, file));
        }
    }
    return rows;
}

std::string Program(const std::string& device, const Row& row) {
    return "DEVICE " + device + "\n" + kVariables + row.lines + "FIN: GOTO FIN\n";
}

TEST(AssemblerTextNames, EachRunsOrIsRefusedAtItsLineOnEveryCore) {
    std::vector<Row> rows = FixedRows();
    for (Row& row : ClashRows()) rows.push_back(std::move(row));
    ASSERT_GT(rows.size(), 100u);
    struct Job {
        const Row* row;
        const char* device;
    };
    std::vector<Job> jobs;
    for (const Row& row : rows)
        for (const char* device : kDevices) jobs.push_back({&row, device});
    std::mutex lock;
    std::string failures;
    RunInParallel(jobs.size(), [&](size_t k) {
        const Row& row = *jobs[k].row;
        const std::string device = jobs[k].device;
        const std::string program = Program(device, row);
        std::string failure;
        if (row.line == 0) {
            kxsim::SimOptions options;
            options.device = device;
            options.end = "FIN";
            options.cycleLimit = 20'000;
            options.expect = {kxsim::Expect("XX", 1, row.xx), kxsim::Expect("YY", 1, row.yy)};
            const auto outcome = kxsim::RunSimProgram(program, options, "PROG.BAS");
            if (!outcome.Passed()) failure = outcome.Diagnosis();
        } else {
            TempDir dir;
            CompileOptions options;
            options.extraFiles = row.files;
            const auto out = CompileText(dir, program, options);
            const std::string text = out.ResultText();
            const std::string at = "Error at Line [" + std::to_string(row.line) + "]";
            const size_t found = text.find(at);
            const std::string message = found == std::string::npos ? "" : text.substr(found, text.find('\n', found) - found);
            if (out.exitStatus != 1 || message.find(row.words) == std::string::npos) failure = "not refused at line " + std::to_string(row.line) + ":\n" + text;
        }
        if (failure.empty()) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += "--- " + row.what + " on the " + device + ":\n" + program + failure + "\n";
    });
    EXPECT_EQ(failures, "");
}

// The letters each core's assembler keeps, which no label may be named: the one-letter bits and
// registers its include names (C, Z, W, F ...) and, on the 12- and 14-bit cores, B, the jump.
struct KeptLetters {
    const char* device;
    std::string letters;
};

const KeptLetters kKeptLetters[] = {
    {"16F505", "BCFWZ"},
    {"16F877A", "BCDFPRSWZ"},
    {"18F452", "ACDNPRSWZ"},
};

TEST(AssemblerTextNames, ALabelOfOneLetterRunsOrIsRefusedAtItsLine) {
    struct Job {
        const char* device;
        char letter;
        bool kept;
    };
    std::vector<Job> jobs;
    for (const KeptLetters& k : kKeptLetters)
        for (char letter = 'A'; letter <= 'Z'; ++letter) jobs.push_back({k.device, letter, k.letters.find(letter) != std::string::npos});
    std::mutex lock;
    std::string failures;
    RunInParallel(jobs.size(), [&](size_t k) {
        const Job& job = jobs[k];
        const std::string name(1, job.letter);
        const std::string program =
            "DEVICE " + std::string(job.device) + "\nDIM XQ AS BYTE\nXQ = 0\nGOTO " + name + "\nXQ = 5\n" + name + ": XQ = XQ + 1\nFIN: GOTO FIN\n";
        std::string failure;
        if (job.kept) {
            TempDir dir;
            const auto out = CompileText(dir, program);
            const std::string text = out.ResultText();
            if (out.exitStatus != 1 || text.find("Error at Line [6]") == std::string::npos || text.find("'" + name + "'") == std::string::npos)
                failure = text;
        } else {
            kxsim::SimOptions options;
            options.device = job.device;
            options.end = "FIN";
            options.cycleLimit = 20'000;
            options.expect = {kxsim::Expect("XQ", 1, 1)};
            const auto outcome = kxsim::RunSimProgram(program, options, "PROG.BAS");
            if (!outcome.Passed()) failure = outcome.Diagnosis();
        }
        if (failure.empty()) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += "--- label " + name + " on the " + job.device + (job.kept ? " (refused)" : " (runs)") + ":\n" + failure + "\n";
    });
    EXPECT_EQ(failures, "");
}

} // namespace assembler_text_names_sim_test
