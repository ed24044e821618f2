// Programs that are not what they seem: text left after a complete statement, lines that start
// with punctuation, macros that call themselves, and the float literal whose constant evaluation
// once read freed memory. Each is reported at its line; none compiles as a success.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct BadCase {
    const char* what;
    std::string body;               // the program after its DIM lines
    std::vector<std::string> errors; // the error lines expected in the result file, in order
};

const std::string kHead = "DIM X AS BYTE\nDIM W AS WORD\n";

std::string At(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** " + text + "! ***";
}

std::string Unrecognised(int line, const std::string& rest) {
    return At(line, std::string(rest.size() <= 2 ? "Unrecognised character ' " : "Unrecognised characters ' ") + rest + " '");
}

// PEEK reads one byte at one address: an operator after it is named as PEEK's own mistake.
// A command that gives its value only to a whole assignment, with an operator after it.
std::string StandsAlone(int line, const std::string& command) {
    return At(line, "Command " + command + " cannot stand inside an expression: store its value in a variable first");
}

std::string PeekInExpression(int line) {
    return At(line, "PEEK takes one address, a number or a variable, and cannot stand inside an expression: put an "
                    "address to compute into a variable first, and compute with the byte PEEK read in a statement "
                    "of its own");
}

std::string Recursive(int line, const std::string& name) {
    return At(line, "MACRO " + name + " calls itself, directly or through another MACRO. It would never stop expanding");
}

class BadPrograms : public testing::TestWithParam<BadCase> {};

TEST_P(BadPrograms, AreReportedAtTheirLines) {
    const BadCase& k = GetParam();
    TempDir dir;
    CompileOptions options;
    options.extraFiles = {{"PART.INC", "W = 1\n"}};
    const auto out = CompileText(dir, kHead + k.body, options);
    EXPECT_FALSE(out.succeeded) << k.what;
    std::vector<std::string> expected = {"ERROR"};
    expected.insert(expected.end(), k.errors.begin(), k.errors.end());
    EXPECT_EQ(out.result, expected) << k.what;
    EXPECT_FALSE(dir.Exists("PROG.HEX")) << k.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPrograms,
    testing::Values(
        BadCase{"numbers after a constant", "X = 1 2 3\n", {Unrecognised(3, "2 3")}},
        BadCase{"a word after an expression", "X = X + 1 garbage\n", {Unrecognised(3, "GARBAGE")}},
        BadCase{"a word after a variable", "W = X junk\n", {Unrecognised(3, "JUNK")}},
        BadCase{"a word after POKE's value", "POKE PORTB, 1 garbage\n", {Unrecognised(3, "GARBAGE")}},
        BadCase{"a word after POKE's expression", "POKE PORTB, X + 1 garbage\n", {Unrecognised(3, "GARBAGE")}},
        BadCase{"an operator after a value command",
                "X = LOOKUP X, [1,2,3] + 1\nX = PEEK 5 + 1\nW = VARPTR(X) + 1\nX = LOOKDOWN X, [1,2] + 1\n"
                "W = LOOKUPL X, [1,2] + 1\nX = -PEEK 5 * 2\nX = PEEK 5 junk\n",
                {StandsAlone(3, "LOOKUP"), PeekInExpression(4), StandsAlone(5, "VARPTR"), StandsAlone(6, "LOOKDOWN"),
                 StandsAlone(7, "LOOKUPL"), PeekInExpression(8), Unrecognised(9, "JUNK")}},
        BadCase{"a relation as an assigned value", "X = W > X\nX = W >= 1\nX = W = X\n",
                {Unrecognised(3, "> X"), Unrecognised(4, ">= 1"), Unrecognised(5, "= X")}},
        BadCase{"text after UNTIL's condition", "REPEAT : UNTIL PEEK 5 + 1 = 2\nREPEAT\nUNTIL X = 2 junk\n",
                {PeekInExpression(3), Unrecognised(5, "JUNK")}},
        BadCase{"text after WEND", "WHILE X < 3\nWEND junk\nWHILE X < 3 : X = X + 1 : WEND ?\n",
                {Unrecognised(4, "JUNK"), Unrecognised(5, "?")}},
        BadCase{"text after ENDIF", "IF X = 1 THEN\nX = 2\nENDIF junk\n", {Unrecognised(5, "JUNK")}},
        BadCase{"punctuation lines",
                "! X\n& X\n( X )\n* X\n+ X\n, X\n- X\n/ X\n< X\n= X\n> X\n? X\n[ X\n\\ X\n] X\n^ X\n{ X\n| X\n} X\n~ X\n",
                {Unrecognised(3, "! X"),  Unrecognised(4, "& X"),  Unrecognised(5, "( X )"), Unrecognised(6, "* X"),
                 Unrecognised(7, "+ X"),  Unrecognised(8, ", X"),  Unrecognised(9, "- X"),   Unrecognised(10, "/ X"),
                 Unrecognised(11, "< X"), Unrecognised(12, "= X"), Unrecognised(13, "> X"),  Unrecognised(14, "? X"),
                 Unrecognised(15, "[ X"), Unrecognised(16, "\\ X"), Unrecognised(17, "] X"), Unrecognised(18, "^ X"),
                 Unrecognised(19, "{ X"), Unrecognised(20, "| X"), Unrecognised(21, "} X"),  Unrecognised(22, "~ X")}},
        BadCase{"a hash alone and a hashed name", "#\n#X = 1\n", {Unrecognised(3, "#"), Unrecognised(4, "#X")}},
        BadCase{"punctuation after a colon and after a label", "X = 1 : ) X\nHERE: ? X\n",
                {Unrecognised(3, ") X"), Unrecognised(4, "? X")}},
        // A byte outside ASCII is named by its code, never written raw to the user's terminal.
        BadCase{"binary bytes", "X = 1\n`\x80\x02\n",
                {At(4, "Unrecognised character: the byte $80 (no ASCII character) cannot stand outside a string or "
                       "comment, where a program is written in ASCII")}},
        BadCase{"a macro calling itself", "AGAIN MACRO\n X = X + 1\n AGAIN\nENDM\nAGAIN\n", {Recursive(5, "AGAIN")}},
        BadCase{"two macros calling each other", "PING MACRO\n PONG\nENDM\nPONG MACRO\n PING\nENDM\nPING\n",
                {Recursive(4, "PONG"), Recursive(7, "PING")}},
        BadCase{"a cycle through three macros, as a value too", "A1 MACRO\n B1\nENDM\nB1 MACRO\n X = C1\nENDM\nC1 MACRO\n A1\nENDM\n",
                {Recursive(4, "B1"), Recursive(7, "C1"), Recursive(10, "A1")}},
        BadCase{"text after a jump, a call and a return", "GOTO L1 X\nGOSUB L1 QZXJ\nL1:\nRETURN QZXJ\n",
                {Unrecognised(3, "X"), Unrecognised(4, "QZXJ"), Unrecognised(6, "QZXJ")}},
        BadCase{"text after an array element's value", "DIM A[4] AS BYTE\nA[1] = X 5\n", {Unrecognised(4, "5")}},
        BadCase{"text after a setting, a mnemonic and a bus command", "XTAL 4 QZXJ\nINCF X, F QZXJ\nBSTART QZXJ\nBSTOP QZXJ\n",
                {Unrecognised(3, "QZXJ"), Unrecognised(4, "QZXJ"), Unrecognised(5, "QZXJ"), Unrecognised(6, "QZXJ")}},
        BadCase{"text after INCLUDE, ORG and ENABLE", "INCLUDE \"PART.INC\" QZXJ\nORG $100 QZXJ\nENABLE QZXJ\n",
                {Unrecognised(3, "QZXJ"), Unrecognised(4, "QZXJ"), Unrecognised(5, "QZXJ")}},
        BadCase{"a DIM without AS", "DIM Z WORD\nDIM V[2] WORD\n",
                {At(3, "DIM statement requires an AS directive"), At(4, "DIM statement requires an AS directive")}},
        BadCase{"lists ending in a comma", "DIM Z AS BYTE,\nDATA 1, 2,\nDATA 3,\nRSOUT \"B\",\nPRINT X,\nEDATA 1,\nCDATA 1,\n",
                {At(3, "Variable or Value is Missing"), At(4, "Variable or Value is Missing"), At(5, "Variable or Value is Missing"),
                 At(6, "Variable or Value is Missing"), At(7, "Variable or Value is Missing"), At(8, "Variable or Value is Missing"),
                 At(9, "Variable or Value is Missing")}},
        BadCase{"a list ending in a comma before the next line", "RSOUT \"A\",\nX = 1\n", {At(3, "Variable or Value is Missing")}},
        BadCase{"numbers beyond 32 bits",
                "DIM A[4294967297] AS BYTE\nDIM B[3] AS BYTE\nB[4294967298] = 1\nW = $100000000\nW = %100000000000000000000000000000000\n"
                "X = 99999999999999999999\nC VAR BYTE[1E20]\nX = 5000000000.0\n",
                {At(3, "Value 4294967297 does not fit in 32 bits"), At(5, "Value 4294967298 does not fit in 32 bits"),
                 At(6, "Value $100000000 does not fit in 32 bits"), At(7, "Value %100000000000000000000000000000000 does not fit in 32 bits"),
                 At(8, "Value 99999999999999999999 does not fit in 32 bits"), At(9, "Value 1E20 does not fit in 32 bits"),
                 At(10, "Value 5000000000.0 does not fit in 32 bits"),
                 "Warning! Line [8]\tIn file [PROG.BAS]\t\t*** Value will overflow a BYTE size variable! ***",
                 "Warning! Line [10]\tIn file [PROG.BAS]\t\t*** Value will overflow a BYTE size variable! ***"}},
        // An ENDM that closes no macro is reported, and the lines after it are still compiled.
        BadCase{"a stray ENDM", "X = 1\nENDM\nX = 1 2\n", {At(4, "ENDM without MACRO"), Unrecognised(5, "2")}},
        BadCase{"the ENDM of a refused macro head", "MAX_MACRO_PARAMS 2\nTHREE MACRO A, B, C\nX = 1\nENDM\nX = 1 2\n",
                {At(4, "Macro parameter limit of 2 exceeded"), Unrecognised(7, "2")}},
        // The float literal's evaluation left a view of a name that the next lookup freed.
        BadCase{"a float constant, then a constant expression with an unknown name",
                "X = 1.00000000000000005\nINKEY\nXTAL = Q\n",
                {At(4, "Variable ' INKEY ' not defined"), At(5, "Variable ' Q ' not defined")}}),
    [](const testing::TestParamInfo<BadCase>& info) {
        std::string name;
        for (const char ch : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// What the checks above must not catch: the parts of a single-line IF follow their statements
// without a colon, comments follow anything, and a macro may call other macros.
TEST(BadPrograms, LegitimateLinesStillCompile) {
    TempDir dir;
    const auto out = CompileText(dir, kHead +
                                          "IF X = 1 THEN X = 2 ELSE X = 3\n"
                                          "IF X = 1 THEN W = X + 1 ELSEIF X = 2 THEN POKE PORTB, 1 ELSE X = 4\n"
                                          "X = X + 1 ' a comment\n"
                                          "X = 2 ; another\n"
                                          "  : X = 3\n"
                                          "INNER MACRO\n X = X + 1\nENDM\n"
                                          "OUTER MACRO\n INNER\n INNER\nENDM\n"
                                          "OUTER\n");
    EXPECT_TRUE(out.succeeded) << out.ResultText();
}

// What the end-of-statement, list and number checks must not catch: the words that complete a
// statement, comments after every kind of statement, and numbers that just fit 32 bits.
TEST(BadPrograms, CompleteStatementsAndThe32BitNumbersStillCompile) {
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 18F452\nDIM D AS DWORD\nDIM X AS BYTE\nDIM A[15] AS BYTE\n"
                                      "ON INTERRUPT GOTO ISR\nENABLE INTERRUPT\nDISABLE INTERRUPTS ' off\nENABLE\n"
                                      "FOR X = 1 TO 2 : NEXT X\nFOR X = 1 TO 2\nNEXT X ; done\n"
                                      "REM a remark\nREM : X = 1\nGOTO L1 ' jump\nL1: ' a label\n"
                                      "D = 4294967295\nD = $FFFFFFFF\nD = %11111111111111111111111111111111\nD = -2147483648\n"
                                      "D = -$80000000\nD = 4294967295.0\nB VAR BYTE[1.5E1]\nDATA 1, 2, _\n3\n"
                                      "ISR:\nRESUME\n");
    EXPECT_TRUE(out.succeeded) << out.ResultText();
}

// A value command may end its statement where any value may: before a colon, a comment or the
// next part of a single-line IF; and a loop's closing part may be followed by more statements.
TEST(BadPrograms, ValueCommandsAndLoopEndsBeforeTheirLinesRest) {
    const std::string forms[] = {
        "IF X = 1 THEN X = PEEK 5 ELSE X = 3\n",
        "IF X = 1 THEN X = LOOKUP X, [1,2] ELSEIF X = 2 THEN X = PEEK 6 ENDIF\n",
        "X = PEEK 5 : X = LOOKDOWN X, [1,2] ' a comment\n",
        "W = VARPTR(X) ; another\n",
        "REPEAT : X = X + 1 : UNTIL X = 4 : X = 5\n",
        "REPEAT\nUNTIL X = 2 ' done\n",
        "WHILE X < 3 : X = X + 1 : WEND : X = 6\n",
        "WHILE X < 3\nX = X + 1\nWEND : X = 7\n",
        "IF X = 1 THEN WHILE X < 3 : X = X + 1 : WEND ELSE X = 8\n",
    };
    for (const std::string& form : forms) {
        TempDir dir;
        const auto out = CompileText(dir, kHead + form);
        EXPECT_TRUE(out.succeeded) << form << out.ResultText();
    }
}

// The statements after a loop's or a block IF's closing part on its line are compiled, not dropped.
TEST(BadPrograms, StatementsAfterALoopsEndAreCompiled) {
    const std::string forms[] = {"REPEAT\nUNTIL X = 2 : W = 4660\n", "WHILE X < 3\nWEND : W = 4660\n",
                                 "REPEAT : X = X + 1 : UNTIL X = 2 : W = 4660\n",
                                 "IF X = 1 THEN\nX = 2\nENDIF : W = 4660\n"};
    for (const std::string& form : forms) {
        TempDir dir;
        const auto out = CompileText(dir, kHead + form);
        EXPECT_TRUE(out.succeeded) << form << out.ResultText();
        EXPECT_NE(dir.Read("PROG.ASM").find("Movlw 18"), std::string::npos) << form;
    }
}

} // namespace
