// The assembler text in the spelling of its definitions: gpasm runs case-sensitive.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "driver/Assembler_spelling.h"
#include "driver/Driver.h"

using namespace kxtest;

namespace assembler_spelling_test {

struct RespellCase {
    const char* what;
    std::vector<std::string> defining; // lines whose definitions are taken
    std::string line;                  // a line written
    std::string expected;              // as the assembler is given it
};

const RespellCase kRespellCases[] = {
    {"a label in the first column", {"loop\tnop"}, "\tgoto LOOP", "\tgoto loop"},
    {"a label with a colon", {"Again:"}, "\tgoto AGAIN", "\tgoto Again"},
    {"an EQU", {"Total Equ 12"}, "\tmovwf total", "\tmovwf Total"},
    {"a = definition", {"WSAVE = 127"}, "\tmovwf wsave", "\tmovwf WSAVE"},
    {"a macro name called as an opcode", {"movfw\tmacro reg", "\tmovf reg,W", "\tendm"}, "\tMovfw X", "\tmovfw X"},
    {"a #define's name", {"\t#define LED PORTB,0"}, "\tbsf led", "\tbsf LED"},
    {"names with @ and #", {"f@call macro dest", "TVQ#RND = 1"}, "\tF@Call X\n\tmovlw tvq#rnd", "\tf@call X\n\tmovlw TVQ#RND"},
    {"every name of a line", {"STATUS EQU 3", "Z EQU 2"}, "\tbtfss status,z", "\tbtfss STATUS,Z"},
    {"the first definition wins", {"Count Equ 1", "COUNT Equ 2"}, "\tincf count,F", "\tincf Count,F"},
    {"a name defined as written is left", {"Count Equ 1"}, "\tincf Count,F", "\tincf Count,F"},
    {"an undefined name is left", {"Count Equ 1"}, "\tincf Counter,F", "\tincf Counter,F"},
    {"an indented line defines nothing", {"\tmovwf Count"}, "\tmovwf COUNT", "\tmovwf COUNT"},
    {"a comment is left", {"Count Equ 1"}, "\tclrf count ; count is cleared", "\tclrf Count ; count is cleared"},
    {"quoted text is left", {"Hi Equ 1"}, "\tdt \"hi\", 'h', HI", "\tdt \"hi\", 'h', Hi"},
    {"an escaped quote stays inside the text", {"Hi Equ 1"}, "\tdt \"a\\\"hi\", hi", "\tdt \"a\\\"hi\", Hi"},
    {"a number is no name", {"X1F Equ 1"}, "\tmovlw 0x1f\n\tmovlw 1fh", "\tmovlw 0x1f\n\tmovlw 1fh"},
    {"an include line names a file", {"prog Equ 1"}, "\t#include \"prog.tvq\"\n\tinclude prog.inc", "\t#include \"prog.tvq\"\n\tinclude prog.inc"},
    {"each line of a text with line breaks", {"loop\tnop"}, "\r\n\tgoto Loop\r\nLOOP2\tgoto LOOP", "\r\n\tgoto loop\r\nLOOP2\tgoto loop"},
    {"a mnemonic in the first column defines nothing", {"movlw 3", "Bcf STATUS,0"}, "\tMovlw 5\n\tbcf STATUS,0", "\tMovlw 5\n\tbcf STATUS,0"},
    {"a directive in the first column defines nothing", {"endm", "ENDIF"}, "\tEndm\n\tendif", "\tEndm\n\tendif"},
    {"a macro named like a mnemonic is defined", {"rlf macro reg,dest"}, "\tRlf X,F", "\trlf X,F"},
    {"a LIST line's options are the directive's own", {"F EQU 1", "R EQU 2"}, "\tLIST P=16F84, f=INHX8M, r=DEC", "\tLIST P=16F84, f=INHX8M, r=DEC"},
};

// A few of the assembler's own words, as the device file lists them.
const std::set<std::string, std::less<>> kAssemblerWords = {"BCF", "ENDIF", "ENDM", "LIST", "MACRO", "MOVLW", "NOP", "RLF"};

TEST(AssemblerSpelling, NamesAreWrittenAsDefined) {
    for (const RespellCase& row : kRespellCases) {
        AssemblerSpellings spellings(&kAssemblerWords);
        spellings.DefineNamesOf(row.defining);
        std::vector<std::string> lines{row.line};
        const bool changed = spellings.Respell(lines);
        EXPECT_EQ(lines[0], row.expected) << row.what;
        EXPECT_EQ(changed, row.line != row.expected) << row.what;
    }
}

// The check: each name written in other letters than its definition, once; a macro's parameters are
// the body's own names, and gpasm reads the destinations w and f in any letters.
TEST(AssemblerSpelling, TheCheckFindsNamesInOtherLetters) {
    AssemblerSpellings spellings;
    spellings.DefineNamesOf({"Total EQU 12", "W EQU 0", "F EQU 1", "print\treturn", "WORDIN EQU 20"});
    const std::vector<std::string> lines = {"\tCall Print", "\tmovwf TOTAL", "\tmovwf total", "\tCall Print", "\tmovf Total,w",
                                            "\tincf Total,f", "word_wreg macro wordin", "\tmovf wordin,W", "\tendm",
                                            "\tmovf wordin,W", "\tLIST r=DEC, w=2"};
    EXPECT_EQ(spellings.Misspelled(lines), (std::vector<std::string>{"Print (defined as print)", "TOTAL (defined as Total)",
                                                                     "total (defined as Total)", "wordin (defined as WORDIN)"}));
}

TEST(AssemblerSpelling, IncludeLinesNameTheirFiles) {
    const std::vector<std::string> lines = {"\t#include \"A.TVQ\" ", "\tINCLUDE <p16f84.inc>", "\tinclude b.inc ; comment", "\tmovlw 1",
                                            "; #include \"no.inc\"", "\t#define X 1"};
    EXPECT_EQ(IncludedFiles(lines), (std::vector<std::string>{"A.TVQ", "p16f84.inc", "b.inc"}));
}

// Whole programs: every name the compiler and the program's own assembler text write is found by the
// case-sensitive assembler; only a program that includes an assembler file of its own runs with -i.
struct WholeCase {
    const char* what;
    std::string program;
    bool ignoresCase;
};

const WholeCase kWholeCases[] = {
    {"14-bit, library routines and names in lower case",
     "DEVICE 16F877A\nDIM Total AS BYTE\nDIM W1 AS WORD\nW1 = W1 * Total\nHSEROUT [DEC W1]\nASM\n movwf total\n bsf status, c\nENDASM\n@ clrf portb\nEND\n",
     false},
    {"16-bit, the device include's macros", "DEVICE 18F452\nDIM Total AS BYTE\nDIM W1 AS WORD\nW1 = W1 * Total\nTotal = W1 >> 1\nRLF Total\n@ movfw total\nEND\n", false},
    {"12-bit, a fuse name the header writes in mixed case", "DEVICE 12F509\nCONFIG INTRC_OSC, WDT_OFF\nDIM Total AS BYTE\nTotal = Total + 1\nEND\n", false},
    {"an assembler file of the program's own", "DEVICE 16F877A\nDIM Total AS BYTE\nASM\n #include \"OWN.INC\"\nENDASM\nEND\n", true},
    {"16-bit, a register, a bit and a variable in lower case",
     "DEVICE 18F452\nDIM Total AS BYTE\nDIM Tally AS WORD\nASM\n movlw 5\n movwf total\n bsf latb, 2\n bcf status, c\n incf tally, f\nENDASM\nEND\n", false},
    {"12-bit, a register and a variable in lower case", "DEVICE 12F509\nDIM Total AS BYTE\nASM\n movwf total\n bsf gpio, 1\nENDASM\n@ clrf fsr\nEND\n", false},
    {"a label of the block, defined in lower case and jumped to in upper case",
     "DEVICE 16F877A\nASM\n goto SKIP\nskip\n nop\nENDASM\nEND\n", false},
    {"an @ line in a macro body whose labels are made local",
     "DEVICE 16F877A\nDIM Total AS BYTE\nMAC MACRO\nIF Total = 1 THEN Total = 2\n@ incf total, f\nENDM\nMAC\nMAC\nEND\n", false},
    {"a #DEFINE naming a register in lower case", "DEVICE 16F877A\n#DEFINE LED portb,0\n@ bsf LED\nEND\n", false},
    {"a library routine called by its name in other letters", "DEVICE 16F877A\nHSEROUT [\"A\"]\n@ call HRSOUT\nEND\n", false},
};

TEST(AssemblerSpelling, ProgramsAssembleCaseSensitive) {
    for (const WholeCase& row : kWholeCases) {
        TempDir dir;
        dir.Write("OWN.INC", " movlw 1\n movwf TOTAL\n");
        const CompileOutcome outcome = CompileText(dir, row.program);
        EXPECT_EQ(outcome.exitStatus, 0) << row.what << "\n" << outcome.ResultText();
        EXPECT_TRUE(dir.Exists("PROG.HEX")) << row.what;
        // The assembler's own file of errors is empty: no name was missed.
        EXPECT_EQ(dir.Read("PROG.err"), "") << row.what;
        EXPECT_EQ(outcome.assemblerIgnoredCase, row.ignoresCase) << row.what;
    }
}

} // namespace assembler_spelling_test
