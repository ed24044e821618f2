// Broken statements and names that the compiler refuses at their own line, in the words of the
// language, on each core family where the construct exists, instead of handing the assembler a
// program it cannot read or compiling code that runs wrong: a label a statement names that the
// program never places (an interrupt handler's, a label inside the body of a macro nobody calls),
// a name with a character no name may hold, a DECLARE value wider than the code it feeds can hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace statement_name_refusals_test {

enum Cores { k12 = 1, k14 = 2, k18 = 4, kAll = 7 };

struct Refusal {
    int cores;
    std::string lines; // after the DEVICE line, which is line 1
    int line;          // the line the error must name
    std::string words; // what the message must hold
};

const std::vector<Refusal>& Refusals() {
    static const std::vector<Refusal> cases = {
        // A handler's label that no line places.
        {k14 | k18, "DIM X AS BYTE\nON_INTERRUPT GOTO NOWHERE\nX = 1\nEND\n", 3, "Label 'NOWHERE' not found"},
        {k14 | k18, "DIM X AS BYTE\nON_HARDWARE_INTERRUPT NOWHERE\nX = 1\nEND\n", 3, "Label 'NOWHERE' not found"},
        {k18, "DIM X AS BYTE\nON_INTERRUPT GOTO ISR\nON_LOW_INTERRUPT GOTO NOWHERE\nX = 1\nEND\nISR: RETFIE\n", 4,
         "Label 'NOWHERE' not found"},
        {k14 | k18, "DIM X AS BYTE\nON_SOFTWARE_INTERRUPT GOTO NOWHERE\nX = 1\nEND\n", 3, "Label 'NOWHERE' not found"},
        // A label inside the body of a macro that is never called is never written out.
        {kAll, "DIM X AS BYTE\nMACB MACRO\nMLAB:\nNOP\nENDM\nGOTO MLAB\nEND\n", 7, "Label 'MLAB' not found"},
        {kAll, "DIM X AS BYTE\nMACB MACRO\nMLAB: X = 1\nENDM\nGOSUB MLAB\nEND\n", 6, "Label 'MLAB' not found"},
        {k14 | k18, "DIM X AS BYTE\nMACB MACRO\nMLAB: X = 1\nENDM\nX = 0\nBRANCH X, [MLAB]\nEND\n", 7, "Label 'MLAB' not found"},
        // Every statement that names a label refuses it alike.
        {kAll, "DIM X AS BYTE\nMACB MACRO\nMLAB: NOP\nENDM\nIF X = 1 THEN MLAB\nEND\n", 6,
         "Label 'MLAB' not found: it stands in the body of MACRO MACB, which no statement calls"},
        {kAll, "DIM X AS BYTE\nMACB MACRO\nMLAB: NOP\nENDM\nCALL MLAB\nEND\n", 6, "Label 'MLAB' not found: it stands in the body"},
        {k14 | k18, "DIM X AS WORD\nMACB MACRO\nMLAB: NOP\nENDM\nX = LOOKUPL 0, [MLAB]\nEND\n", 6, "Label 'MLAB' not found"},
        // A #LOCAL name is known only inside its own macro's body, a BASIC label or one of an ASM block.
        {kAll, "DIM X AS BYTE\nMACB MACRO\n#LOCAL MLAB\nMLAB: X = X + 1\nENDM\nMACB\nGOTO MLAB\nEND\n", 8,
         "Label 'MLAB' not found: it is #LOCAL to MACRO MACB, known only inside its body"},
        {kAll, "DIM X AS BYTE\nMACB MACRO\n#LOCAL mlab\nASM\nMLAB\nENDASM\nENDM\nMACB\nIF X = 1 THEN MLAB\nEND\n", 10,
         "Label 'MLAB' not found: it is #LOCAL to MACRO MACB"},
        // A label the program's assembler text defines too would be found twice by the assembler.
        {kAll, "DIM X AS BYTE\nASM\nFoo\nENDASM\nFOO: X = 1\nEND\n", 6,
         "'FOO' is also defined by the program's assembler text, at line 4 of PROG.BAS"},
        {kAll, "DIM X AS BYTE\n@foo: nop\nFOO: X = 1\nEND\n", 4, "'FOO' is also defined by the program's assembler text, at line 3 of PROG.BAS"},
        // The core's own instruction opening a VAR or CON line is the name declared, refused as every
        // declaration refuses it (another core's instruction is an ordinary name there).
        {kAll, "MOVWF CON 5\nEND\n", 2, "'MOVWF' is a PROTECTED keyword used by the compiler or assembler"},
        {kAll, "DECFSZ VAR BYTE\nEND\n", 2, "'DECFSZ' is a PROTECTED keyword used by the compiler or assembler"},
        {k14 | k18, "ADDLW CON 5\nEND\n", 2, "'ADDLW' is a PROTECTED keyword used by the compiler or assembler"},
        // A label stands at the start of its line: after another statement only a macro's call does.
        {kAll, "DIM X AS BYTE\nX = 1 : FOO: X = 2\nGOTO FOO\nEND\n", 3, "A label stands at the start of its line: 'FOO' follows another statement"},
        // Names hold letters, digits and "_" only, in every declaring form.
        {kAll, "DIM A$ AS BYTE\nA$ = 1\nEND\n", 2, "A name holds letters, digits and '_' only"},
        {kAll, "DIM A#B AS BYTE\nEND\n", 2, "A name holds letters, digits and '_' only"},
        {kAll, "DIM X AS BYTE, A#B AS WORD\nEND\n", 2, "A name holds letters, digits and '_' only"},
        {kAll, "A#B VAR BYTE\nEND\n", 2, "A name holds letters, digits and '_' only"},
        {kAll, "A#B CON 5\nEND\n", 2, "A name holds letters, digits and '_' only"},
        {kAll, "SYMBOL A#B = 5\nEND\n", 2, "A name holds letters, digits and '_' only"},
        {kAll, "DIM X AS BYTE\nA#B: X = 1\nEND\n", 3, "A name holds letters, digits and '_' only"},
        {kAll, "DIM X AS BYTE\nA#B MACRO\nX = 1\nENDM\nEND\n", 3, "A name holds letters, digits and '_' only"},
        // A character that stops the reading of a name is refused as part of it, named: ASCII between
        // quotes, the bytes of a character outside ASCII (UTF-8 or Latin-1) by their code.
        {kAll, "DIM A@B AS BYTE\nEND\n", 2, "'A@B' cannot be a name. A name holds letters, digits and '_' only, not '@'"},
        {kAll, "DIM A.B AS WORD\nEND\n", 2, "'A.B' cannot be a name. A name holds letters, digits and '_' only, not '.'"},
        {kAll, "DIM X AS BYTE, A@B AS WORD\nEND\n", 2, "'A@B' cannot be a name"},
        {kAll, "DIM BUF@1[4] AS BYTE\nEND\n", 2, "'BUF@1' cannot be a name"},
        {kAll, "A@B VAR BYTE\nEND\n", 2, "'A@B' cannot be a name. A name holds letters, digits and '_' only, not '@'"},
        {kAll, "A@B CON 5\nEND\n", 2, "'A@B' cannot be a name"},
        {kAll, "SYMBOL A@B = 5\nEND\n", 2, "'A@B' cannot be a name"},
        {kAll, "DIM X AS BYTE\nA@B: X = 1\nEND\n", 3, "'A@B' cannot be a name"},
        {kAll, "DIM X AS BYTE\nA?B:\nX = 1\nEND\n", 3, "'A?B' cannot be a name. A name holds letters, digits and '_' only, not '?'"},
        {kAll, "DIM X AS BYTE\nA@B MACRO\nX = 1\nENDM\nEND\n", 3, "'A@B' cannot be a name"},
        {k14 | k18, "A@B EDATA 1, 2\nEND\n", 2, "'A@B' cannot be a name"},
        {kAll, "DIM CAF\xC3\x89 AS BYTE\nEND\n", 2, "'CAF<$C3><$89>' cannot be a name. A name holds letters, digits and '_' only, not the byte $C3 (no ASCII character)"},
        {kAll, "DIM CAF\xE9 AS BYTE\nEND\n", 2, "'CAF<$E9>' cannot be a name. A name holds letters, digits and '_' only, not the byte $E9 (no ASCII character)"},
        {kAll, "DIM X AS BYTE, \xC3\x89T\xC3\x89 AS WORD\nEND\n", 2, "'<$C3><$89>T<$C3><$89>' cannot be a name"},
        {kAll, "CAF\xC3\x89 VAR BYTE\nEND\n", 2, "not the byte $C3 (no ASCII character)"},
        {kAll, "CAF\xE9 CON 5\nEND\n", 2, "not the byte $E9 (no ASCII character)"},
        {kAll, "SYMBOL CAF\xC3\x89 = 5\nEND\n", 2, "not the byte $C3 (no ASCII character)"},
        {kAll, "DIM X AS BYTE\nCAF\xC3\x89: X = 1\nEND\n", 3, "'CAF<$C3><$89>' cannot be a name"},
        {kAll, "DIM X AS BYTE\nCAF\xE9 MACRO\nX = 1\nENDM\nEND\n", 3, "'CAF<$E9>' cannot be a name"},
        // Such a byte anywhere else in a statement, outside its strings and comment.
        {kAll, "DIM X AS BYTE\nX = CAF\xC3\x89 + 1\nEND\n", 3, "'CAF<$C3><$89>' cannot be a name"},
        {kAll, "DIM X AS BYTE\nX = 5 \xE2\x80\x93 3\nEND\n", 3,
         "the byte $E2 (no ASCII character) cannot stand outside a string or comment, where a program is written in ASCII"},
        {kAll, "DIM X AS BYTE\nX = 5 : X = 3 \xD7 X ' times\nEND\n", 3, "the byte $D7 (no ASCII character) cannot stand outside a string"},
        {kAll, "DIM X AS BYTE\nIF X = 1 THEN\nX = 2\xA0\nENDIF\nEND\n", 4, "the byte $A0 (no ASCII character) cannot stand outside a string"},
        // REM glued to such a byte is a name, not a comment.
        {kAll, "DIM X AS BYTE\nREM\xE9 X = 1\nEND\n", 3, "'REM<$E9>' cannot be a name"},
        // An array named without an index, wherever a value is read: the message names the array and
        // its elements. An array has one index.
        {kAll, "DIM BUF[4] AS BYTE\nDIM X AS BYTE\nX = BUF\nEND\n", 4, "'BUF' is an array: an index names the element to use, BUF[0] to BUF[3]"},
        {kAll, "DIM WB[3] AS WORD\nDIM W AS WORD\nW = 1 + WB * 2\nEND\n", 4, "'WB' is an array: an index names the element to use, WB[0] to WB[2]"},
        {kAll, "DIM BUF[4] AS BYTE\nDIM X AS BYTE\nIF BUF = 1 THEN X = 1\nEND\n", 4, "'BUF' is an array"},
        {kAll, "DIM BUF[4] AS BYTE\nDIM X AS BYTE\nIF X = BUF THEN\nX = 1\nENDIF\nEND\n", 4, "'BUF' is an array"},
        {kAll, "DIM BUF[4] AS BYTE\nDIM X AS BYTE\nWHILE BUF < 3\nINC X\nWEND\nEND\n", 4, "'BUF' is an array"},
        {kAll, "DIM BUF[4] AS BYTE\nDIM X AS BYTE\nREPEAT\nINC X\nUNTIL BUF = 1\nEND\n", 6, "'BUF' is an array"},
        {kAll, "DIM BUF[4] AS BYTE\nDIM X AS BYTE\nSELECT BUF\nCASE 1\nX = 1\nENDSELECT\nEND\n", 4, "'BUF' is an array"},
        {kAll, "DIM BUF[4] AS BYTE\nDIM X AS BYTE\nSELECT X\nCASE BUF\nX = 1\nENDSELECT\nEND\n", 5, "'BUF' is an array"},
        {kAll, "DIM BUF[4] AS BYTE\nDIM X AS BYTE\nFOR X = BUF TO 3\nNEXT\nEND\n", 4, "'BUF' is an array"},
        {kAll, "DIM BUF[4] AS BYTE\nDIM X AS BYTE\nFOR X = 0 TO BUF\nNEXT\nEND\n", 4, "'BUF' is an array"},
        {kAll, "DIM BUF[4] AS BYTE\nRSOUT BUF, 13\nEND\n", 3, "'BUF' is an array"},
        {kAll, "DIM BUF[4] AS BYTE\nRSOUT DEC BUF\nEND\n", 3, "'BUF' is an array"},
        {k14 | k18, "DIM BUF[4] AS BYTE\nHSEROUT [HEX2 BUF]\nEND\n", 3, "'BUF' is an array"},
        {k14 | k18, "DIM BUF[4] AS BYTE\nSEROUT PORTB.1, 84, [BUF]\nEND\n", 3, "'BUF' is an array"},
        {kAll, "DIM BUF[4] AS BYTE\nPRINT BUF\nEND\n", 3, "'BUF' is an array"},
        {kAll, "DIM BUF[4] AS BYTE\nDELAYMS BUF\nEND\n", 3, "'BUF' is an array"},
        {kAll, "DIM BUF[4] AS BYTE\nHIGH BUF\nEND\n", 3, "'BUF' is an array"},
        {kAll, "DIM BUF[4] AS BYTE\nPULSOUT PORTB.0, BUF\nEND\n", 3, "'BUF' is an array"},
        {kAll, "DIM BUF[4] AS BYTE\nDIM X AS BYTE\nX = NCD BUF\nEND\n", 4, "'BUF' is an array"},
        {kAll, "DIM BUF[4] AS BYTE\nDIM X AS BYTE\nLOOKUP BUF, [1, 2], X\nEND\n", 4, "'BUF' is an array"},
        {kAll, "DIM BUF[4] AS BYTE\nBRANCH BUF, [L1]\nL1:\nEND\n", 3, "'BUF' is an array"},
        {k14 | k18, "DIM BUF[4] AS BYTE\nEWRITE 0, [BUF]\nEND\n", 3, "'BUF' is an array"},
        {kAll, "DIM BUF[4] AS BYTE\nDIM X AS BYTE\nX = BUF[1][2]\nEND\n", 4,
         "An array has one index: BUF[index] names an element, and no second '[' may follow it"},
        {kAll, "DIM BUF[4] AS BYTE\nBUF[1][2] = 3\nEND\n", 3, "An array has one index: BUF[index] names an element"},
        {kAll, "DIM BUF[4] AS BYTE\nDIM X AS BYTE\nX = BUF[1] + BUF[2][0]\nEND\n", 4, "An array has one index"},
        {kAll, "DIM BUF[2][3] AS BYTE\nEND\n", 2, "An array has one index: BUF[index] names an element"},
        // A string right after a string: the language has no quote inside a string, so "A""B" is two
        // strings without their comma, in every list that takes strings.
        {k14 | k18, "HSEROUT [\"A\"\"B\"]\nEND\n", 2, "Two strings with no comma between them: a string cannot hold a double quote"},
        {k14 | k18, "HRSOUT \"A\"\"B\", 13\nEND\n", 2, "Two strings with no comma between them"},
        {kAll, "RSOUT \"HELLO\"\"WORLD\", 13\nEND\n", 2, "Send a double quote as its code, 34, an item of its own between commas"},
        {k14 | k18, "SEROUT PORTB.1, 84, [\"A\"\"B\"]\nEND\n", 2, "Two strings with no comma between them"},
        {kAll, "PRINT \"A\"\"B\"\nEND\n", 2, "Two strings with no comma between them"},
        {kAll, "LCDOUT \"AB\"\"\"\nEND\n", 2, "Two strings with no comma between them"},
        {kAll, "DIM X AS BYTE\nLOOKUP X, [\"A\"\"B\"], X\nEND\n", 3, "Two strings with no comma between them"},
        {k14 | k18, "DIM X AS BYTE\nX = 1\nDATA \"A\"\"B\"\nEND\n", 4, "Two strings with no comma between them"},
        {kAll, "BUSOUT $A0, 0, [\"A\"\"B\"]\nEND\n", 2, "Two strings with no comma between them"},
        {kAll, "RSOUT \"A\" \"B\"\nEND\n", 2, "Comma missing between two strings: the items of a list are separated by commas"},
        {k14 | k18, "HSEROUT [\"A\" \"B\"]\nEND\n", 2, "Comma missing between two strings"},
        // PEEK reads one address, a number or a variable, and its byte stands alone.
        {kAll, "DIM B AS BYTE\nDIM W2 AS BYTE\nB = PEEK W2 + 1\nEND\n", 4,
         "PEEK takes one address, a number or a variable, and cannot stand inside an expression"},
        {kAll, "DIM B AS BYTE\nB = PEEK 5 * 2\nEND\n", 3, "PEEK takes one address, a number or a variable, and cannot stand inside an expression"},
        {kAll, "DIM B AS BYTE\nDIM W2 AS BYTE\nIF PEEK W2 & 1 = 1 THEN B = 1\nEND\n", 4, "cannot stand inside an expression"},
        {kAll, "DIM B AS BYTE\nDIM W2 AS BYTE\nB = PEEK (W2 + 1)\nEND\n", 4,
         "PEEK takes one address, a number or a variable, not an expression in parentheses: put the address into a variable first"},
        // DECLARE values the code they feed cannot hold.
        {kAll, "DECLARE SERIAL_BAUD 10\nDIM X AS BYTE\nEND\n", 2, "SERIAL_BAUD 10 is out of range: it takes 16 or more"},
        {kAll, "DECLARE SERIAL_BAUD 15\nDIM X AS BYTE\nEND\n", 2, "SERIAL_BAUD 15 is out of range"},
        {kAll, "DECLARE SHIFT_DELAYUS 100000\nDIM X AS BYTE\nEND\n", 2, "SHIFT_DELAYUS 100000 is out of range: it takes 0 to 65535"},
        {kAll, "DECLARE RSOUT_PACE 70000\nDIM X AS BYTE\nEND\n", 2, "RSOUT_PACE 70000 is out of range: it takes 0 to 65535"},
        {kAll, "DECLARE BUTTON_DELAY 300\nDIM X AS BYTE\nEND\n", 2, "BUTTON_DELAY 300 is out of range: it takes 0 to 255"},
        {kAll, "DECLARE GLCD_STROBE_DELAY 256\nDIM X AS BYTE\nEND\n", 2, "GLCD_STROBE_DELAY 256 is out of range: it takes 0 to 255"},
        {kAll, "DECLARE ADIN_STIME 65536\nDIM X AS BYTE\nEND\n", 2, "ADIN_STIME 65536 is out of range: it takes 0 to 65535"},
        {kAll, "DECLARE ADIN_DELAY 70000\nDIM X AS BYTE\nEND\n", 2, "ADIN_DELAY 70000 is out of range: it takes 0 to 65535"},
        {kAll, "DECLARE HSERIAL_SPBRG 256\nDIM X AS BYTE\nEND\n", 2, "HSERIAL_SPBRG 256 is out of range: it takes 0 to 255"},
        {kAll, "DECLARE HSERIAL_TXSTA 300\nDIM X AS BYTE\nEND\n", 2, "HSERIAL_TXSTA 300 is out of range: it takes 0 to 255"},
        {kAll, "DECLARE HSERIAL_RCSTA 256\nDIM X AS BYTE\nEND\n", 2, "HSERIAL_RCSTA 256 is out of range: it takes 0 to 255"},
        {kAll, "DECLARE HSERIAL2_SPBRG 999\nDIM X AS BYTE\nEND\n", 2, "HSERIAL2_SPBRG 999 is out of range: it takes 0 to 255"},
    };
    return cases;
}

struct Core {
    int bit;
    const char* device;
};
constexpr Core kCores[] = {{k12, "16F57"}, {k14, "16F877A"}, {k18, "18F452"}};

TEST(StatementNameRefusals, EachIsRefusedAtItsLineAndNothingReachesTheAssembler) {
    for (const Core& core : kCores) {
        for (const Refusal& r : Refusals()) {
            if ((r.cores & core.bit) == 0) continue;
            TempDir dir;
            const std::string program = "DEVICE " + std::string(core.device) + "\n" + r.lines;
            const auto out = CompileText(dir, program);
            const std::string where = std::string(core.device) + ":\n" + program + "\n" + out.ResultText();
            EXPECT_EQ(out.exitStatus, 1) << where;
            ASSERT_FALSE(out.result.empty()) << where;
            EXPECT_EQ(out.result[0], "ERROR") << where;
            EXPECT_NE(out.ResultText().find("Error at Line [" + std::to_string(r.line) + "]"), std::string::npos) << where;
            EXPECT_NE(out.ResultText().find(r.words), std::string::npos) << where;
            // No byte of the program's own encoding reaches the terminal as it stands.
            for (const char ch : out.ResultText()) EXPECT_LE(static_cast<unsigned char>(ch), 0x7F) << where;
        }
    }
}

// Characters outside ASCII in strings and comments are text: the program compiles.
TEST(StatementNameRefusals, BytesOutsideAsciiInStringsAndCommentsCompile) {
    const std::string lines = "DIM X AS BYTE ' caf\xC3\xA9\nX = 1 ; \xE9t\xE9\nREM \xE2\x80\x93 note\nX = \"\xE9\" : X = 2 ' \xC3\x89\n"
                              "RSOUT \"\xC3\xA9\", 13\nEND\n";
    for (const Core& core : kCores) {
        TempDir dir;
        const auto out = CompileText(dir, "DEVICE " + std::string(core.device) + "\nDIM BUF[4] AS BYTE\n" + lines);
        EXPECT_TRUE(out.succeeded) << core.device << "\n" << out.ResultText();
    }
}

// The edges of the DECLARE ranges compile.
TEST(StatementNameRefusals, TheEdgesOfEachDeclareRangeCompile) {
    const char* declarations[] = {"SERIAL_BAUD 16",    "SHIFT_DELAYUS 65535", "RSOUT_PACE 65535",    "BUTTON_DELAY 255",
                                  "GLCD_STROBE_DELAY 255", "ADIN_STIME 65535", "HSERIAL_SPBRG 255", "HSERIAL_TXSTA 0"};
    for (const Core& core : kCores) {
        for (const char* declaration : declarations) {
            TempDir dir;
            const std::string program = "DEVICE " + std::string(core.device) + "\nDECLARE " + declaration + "\nDIM X AS BYTE\nX = 1\nEND\n";
            const auto out = CompileText(dir, program);
            EXPECT_TRUE(out.succeeded) << core.device << ": " << declaration << "\n" << out.ResultText();
        }
    }
}

} // namespace statement_name_refusals_test
