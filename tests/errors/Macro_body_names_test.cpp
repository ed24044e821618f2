// Names that would change what a macro's body does once the assembler expands it, and macro programs
// the assembler would stop at: each is refused at its line, on every core family, and no HEX is
// written. The assembler puts a parameter's argument, or a #LOCAL name's own symbol, wherever the
// body's code writes that name; a label the body's assembler text places is written once per call;
// a call used as a value reads what the body handed back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace macro_body_names_test {

constexpr const char* kDevices[] = {"16F57", "16F877A", "18F452"};

std::string At(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** " + text + "! ***";
}

std::string Clash(const std::string& what, const std::string& meaning, const std::string& replacement) {
    return what + " is " + meaning + ": the assembler would put " + replacement + " in its place wherever the body's code names it. Choose another name";
}

std::string Parameter(const std::string& name, const std::string& macro, const std::string& meaning) {
    return Clash("The parameter " + name + " of MACRO " + macro, meaning, "the argument");
}

std::string Local(const std::string& name, const std::string& macro, const std::string& meaning) {
    return Clash("#LOCAL " + name + " of MACRO " + macro, meaning, "a symbol of the body's own");
}

std::string Unreached(const std::string& label, const std::string& macro) {
    return "Label '" + label + "' not found: it stands in the body of MACRO " + macro + ", which no statement calls";
}

std::string NoValue(const std::string& macro) {
    return "MACRO " + macro + " gives no value back: only a MACRO whose body holds a RETURN_ move can stand as a value";
}

std::string SecondCall(const std::string& macro, const std::string& label) {
    return "MACRO " + macro + " is called a second time, which would define its label " + label + " again. Name the label in a #LOCAL line of the body";
}

std::string SecondCallThrough(const std::string& macro, const std::string& label, const std::string& inner) {
    return "MACRO " + macro + " is called a second time, which would define again the label " + label + " of MACRO " + inner +
           ", whose body it expands. Name the label in a #LOCAL line of that body";
}

std::string Nested(const std::string& inner, const std::string& outer) {
    return "MACRO " + inner + " is defined inside the body of MACRO " + outer + ". Define each MACRO on its own, outside every other";
}

struct Case {
    const char* what;
    std::string body; // the lines after DEVICE and DIM X, CNT (lines 1 and 2); {DEV} is the device
    int line;
    std::string error;
    std::string error12Bit = {}; // where the 12-bit core refuses the statement itself
};

// The assembler include of each device names its registers and bits.
const std::string kIncludeName = "a name the assembler include of the {DEV} defines";
// W and F, which every core's compiled code writes as an instruction's destination.
const std::string kDestination = "the assembler's name of an instruction's destination";

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // The head.
        {"a parameter with a dollar", "MAC1 MACRO P$\nX = 1\nENDM\nEND\n", 3, "'P$' cannot be a name. A name holds letters, digits and '_' only, not '$'"},
        {"a parameter that starts with a digit", "MAC1 MACRO 1P\nX = 1\nENDM\nEND\n", 3, "'1P' cannot be a name. A name starts with a letter or '_'"},
        {"a parameter named W", "MAC1 MACRO W\nX = X + 1\nENDM\nMAC1 5\nEND\n", 3, Parameter("W", "MAC1", kDestination)},
        {"a parameter named F", "MAC1 MACRO SRC, F\nX = X + 1\nENDM\nMAC1 5, 6\nEND\n", 3, Parameter("F", "MAC1", kDestination)},
        {"a parameter named STATUS", "MAC1 MACRO SRC, STATUS\nX = X + 1\nENDM\nEND\n", 3, Parameter("STATUS", "MAC1", kIncludeName)},
        {"a parameter named like a work variable", "MAC1 MACRO PP0\nX = X + 1\nENDM\nEND\n", 3,
         Parameter("PP0", "MAC1", "the name of one of the compiler's own work variables")},
        {"a parameter named like an argument's kind", "MAC1 MACRO CHAR\nX = X + 1\nENDM\nEND\n", 3,
         Parameter("CHAR", "MAC1", "a name the assembler gives every macro's body (MACRO_PARAMS)")},
        {"a parameter named like a call's Variable", "MAC1 MACRO RETURN_VAR\nX = X + 1\nENDM\nEND\n", 3,
         Parameter("RETURN_VAR", "MAC1", "a name the assembler gives every macro's body (MACRO_PARAMS)")},
        {"a parameter named like a variable", "MAC1 MACRO CNT\nCNT = CNT + 1\nENDM\nMAC1 5\nEND\n", 3, Parameter("CNT", "MAC1", "the variable CNT")},
        {"a parameter named like a constant", "LIMIT CON 9\nMAC1 MACRO LIMIT\nX = LIMIT\nENDM\nEND\n", 4, Parameter("LIMIT", "MAC1", "the constant LIMIT")},
        {"a parameter named like a label below", "MAC1 MACRO AGAIN\nGOTO AGAIN\nENDM\nAGAIN: X = 1\nEND\n", 3, Parameter("AGAIN", "MAC1", "the label AGAIN")},
        // Names declared below the definition: the assembler substitutes over the whole expansion.
        {"a parameter named like a variable below", "MAC1 MACRO yy\n@ movwf YY\nENDM\nDIM YY AS BYTE\nMAC1 5\nEND\n", 3,
         Parameter("YY", "MAC1", "the variable YY")},
        {"a parameter named like a constant below", "MAC1 MACRO KK\n@ movlw KK\nENDM\nKK CON 7\nMAC1 5\nEND\n", 3,
         Parameter("KK", "MAC1", "the constant KK")},
        {"a parameter named like a SYMBOL below", "MAC1 MACRO SY\n@ movlw SY\nENDM\nSYMBOL SY = 9\nMAC1 5\nEND\n", 3,
         Parameter("SY", "MAC1", "the constant SY")},
        {"a parameter named like an array below", "MAC1 MACRO AR\nINC X\nENDM\nDIM AR[3] AS BYTE\nMAC1 5\nEND\n", 3,
         Parameter("AR", "MAC1", "the variable AR")},
        {"a parameter named like another macro", "MAC2 MACRO\nINC X\nENDM\nMAC1 MACRO MAC2\nMAC2\nENDM\nEND\n", 6, Parameter("MAC2", "MAC1", "the MACRO MAC2")},
        {"a macro defined inside another's body", "OUTR MACRO\nINNR MACRO\nX = 1\nENDM\nENDM\nOUTR\nEND\n", 4, Nested("INNR", "OUTR")},
        {"an assembler macro defined in @ lines of a body", "OUTR MACRO\n@Inner macro\n@ nop\n@ endm\nINC X\nENDM\nOUTR\nEND\n", 4,
         Nested("INNER", "OUTR")},
        {"an assembler macro defined in an ASM block of a body", "OUTR MACRO\nASM\nInner macro\n nop\n endm\nENDASM\nENDM\nEND\n", 5,
         Nested("INNER", "OUTR")},
        {"a DATA statement in a body", "MAC1 MACRO\nDATA 7, 8\nENDM\nMAC1\nEND\n", 4,
         "DATA cannot stand in the body of MACRO MAC1, which the assembler writes out at each call: the one DATA table would be placed "
         "once per call, or never. Put the DATA statements outside every MACRO",
         "DATA not supported with 12-bit core devices"},
        {"a body without ENDM, which its own calls would stand in", "INC2 MACRO\nINC X : INC X\nX = 0\nINC2\nIF X = 2 THEN INC2\nEND\n", 3,
         "MACRO without ENDM"},
        // #LOCAL.
        {"#LOCAL naming a variable", "MAC1 MACRO\n#LOCAL CNT\nINC CNT\nENDM\nMAC1\nEND\n", 4, Local("CNT", "MAC1", "the variable CNT")},
        {"#LOCAL naming a register", "MAC1 MACRO\n#LOCAL PORTB\nPORTB = 1\nENDM\nMAC1\nEND\n", 4, Local("PORTB", "MAC1", kIncludeName)},
        {"#LOCAL naming a parameter", "MAC1 MACRO PA\n#LOCAL PA\nENDM\nEND\n", 4, "#LOCAL PA of MACRO MAC1 is a parameter of the MACRO. Choose another name"},
        {"#LOCAL naming a label outside the body", "AGAIN: X = 1\nMAC1 MACRO\n#LOCAL AGAIN\nGOTO AGAIN\nENDM\nMAC1\nEND\n", 5,
         "#LOCAL AGAIN of MACRO MAC1 is the label AGAIN, which stands outside the body: its jumps to AGAIN would reach a symbol of the body's "
         "own. Choose another name"},
        {"#LOCAL naming a constant below", "MAC1 MACRO\n#LOCAL KK\n@ movlw KK\nENDM\nKK CON 3\nMAC1\nEND\n", 4,
         Local("KK", "MAC1", "the constant KK")},
        // Labels the body's assembler text places.
        {"an ASM block's label in a macro called twice", "MAC1 MACRO\nASM\nLpA\nENDASM\nINC X\nENDM\nMAC1\nMAC1\nEND\n", 10, SecondCall("MAC1", "LPA")},
        {"an @ label in a macro called twice", "MAC1 MACRO\n@LpB: nop\nINC X\nENDM\nMAC1\nX = 0 : MAC1\nEND\n", 8, SecondCall("MAC1", "LPB")},
        {"a GOTO to an ASM block's label of a macro no statement calls", "MAC1 MACRO\nASM\nLpA\nENDASM\nINC X\nENDM\nGOTO LPA\nEND\n", 9,
         Unreached("LPA", "MAC1")},
        {"a GOSUB to an @ label of a macro no statement calls", "MAC1 MACRO\n@LpB: nop\nENDM\nGOSUB lpb\nEND\n", 6, Unreached("LPB", "MAC1")},
        {"an @ jump to a BASIC label of a macro no statement calls", "NEVER MACRO\nLPA: INC X\nENDM\n@ goto lpa\nEND\n", 6, Unreached("LPA", "NEVER")},
        {"an ASM block's jump to an @ label of a macro no statement calls", "NEVER MACRO\n@LpB nop\nENDM\nASM\n goto LPB\nENDASM\nEND\n", 7,
         Unreached("LPB", "NEVER")},
        {"an @ jump to a #LOCAL label from outside its body", "MAC1 MACRO\n#LOCAL LQ\nLQ: INC X\nENDM\nMAC1\n@ goto LQ\nEND\n", 8,
         "Label 'LQ' not found: it is #LOCAL to MACRO MAC1, known only inside its body"},
        {"a jump to a label of a macro that only an uncalled body calls", "INNR MACRO\nPLI: INC X\nENDM\nNEVER MACRO\nINNR\nENDM\n@ goto PLI\nEND\n", 9,
         "Label 'PLI' not found: it stands in the body of MACRO INNR, which only the bodies of macros no statement calls call"},
        // A body expanded again by the second call of a macro whose body calls it.
        {"an @ label of a macro called in a body called twice", "INNR MACRO\n@PlaceI\nINC X\nENDM\nOUTR MACRO\nINNR\nENDM\nX = 0\nOUTR\nOUTR\nEND\n",
         12, SecondCallThrough("OUTR", "PLACEI", "INNR")},
        {"a BASIC label two bodies down, the outer called twice",
         "INNR MACRO\nPlaceI: INC X\nENDM\nMIDL MACRO\nINNR\nENDM\nOUTR MACRO\nMIDL\nENDM\nOUTR\nOUTR\nEND\n", 13,
         SecondCallThrough("OUTR", "PLACEI", "INNR")},
        {"a label of a macro called in a body and by a statement", "INNR MACRO\nPlaceI: INC X\nENDM\nOUTR MACRO\nINNR\nENDM\nOUTR\nINNR\nEND\n",
         10, SecondCall("INNR", "PLACEI")},
        {"an argument naming a BASIC label of a macro no statement calls",
         "TAKEL MACRO P1\n@ goto P1\nENDM\nMACB MACRO\nMLAB: INC X\nENDM\nTAKEL MLAB\nEND\n", 9, Unreached("MLAB", "MACB")},
        {"an argument naming an @ label of a macro no statement calls",
         "TAKEL MACRO P1\n@ goto P1\nENDM\nMACB MACRO\n@MLAB nop\nENDM\nTAKEL MLAB\nEND\n", 9, Unreached("MLAB", "MACB")},
        // A variable whose name the body's Local lines give an argument's kind.
        {"a variable named like an argument's kind, in a body", "DIM CHAR AS BYTE\nMAC1 MACRO\nCHAR = CHAR + 1\nENDM\nMAC1\nEND\n", 5,
         "'CHAR' cannot be named inside a MACRO's body, where the assembler knows CHAR as the kind of an argument: rename the variable"},
        {"a variable named like an argument's kind, in a body's typed move", "DIM NUM8 AS BYTE\nMAC1 MACRO\nBYTE_BYTE X, NUM8\nENDM\nEND\n", 5,
         "'NUM8' cannot be named inside a MACRO's body, where the assembler knows NUM8 as the kind of an argument: rename the variable"},
        // A value the body never hands back.
        {"a plain macro as an IF's value", "MAC1 MACRO\nINC X\nENDM\nIF MAC1 = 1 THEN X = 2\nEND\n", 6, NoValue("MAC1")},
        {"a plain macro assigned", "MAC1 MACRO\nINC X\nENDM\nCNT = MAC1\nEND\n", 6, NoValue("MAC1")},
        {"a plain macro as a FOR's limit", "MAC1 MACRO\nINC X\nENDM\nFOR CNT = 1 TO MAC1\nNEXT\nEND\n", 6, NoValue("MAC1")},
        {"a plain macro as a SELECT's value", "MAC1 MACRO\nINC X\nENDM\nSELECT MAC1\nCASE 1\nX = 1\nENDSELECT\nEND\n", 6, NoValue("MAC1")},
        {"a plain macro as a WHILE's value", "MAC1 MACRO\nINC X\nENDM\nWHILE MAC1 < 3\nWEND\nEND\n", 6, NoValue("MAC1")},
        {"a macro with a return type but no RETURN_ move", "MAC1 MACRO \\ BYTE\nINC X\nENDM\nCNT = MAC1\nEND\n", 6, NoValue("MAC1")},
        // The limit of a definition's parameters.
        {"a head with too many parameters", "MAX_MACRO_PARAMS 2\nMAC1 MACRO P1, P2, P3\nENDM\nEND\n", 4, "Macro parameter limit of 2 exceeded"},
    };
    return cases;
}

std::string ForDevice(std::string text, const std::string& device) {
    for (size_t at = text.find("{DEV}"); at != std::string::npos; at = text.find("{DEV}", at)) text.replace(at, 5, device);
    return text;
}

TEST(MacroBodyNames, EachIsRefusedAtItsLine) {
    for (const char* device : kDevices) {
        for (const Case& k : Cases()) {
            TempDir dir;
            const auto out = CompileText(dir, "DEVICE " + std::string(device) + "\nDIM X AS BYTE, CNT AS BYTE\n" + k.body);
            const std::string& error = std::string(device) == "16F57" && !k.error12Bit.empty() ? k.error12Bit : k.error;
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(k.line, ForDevice(error, device))})) << k.what << " on the " << device;
            EXPECT_FALSE(dir.Exists("PROG.HEX")) << k.what << " on the " << device;
        }
    }
}

// A one-line macro refused at its head ends on its own line: the lines below it are compiled as the
// program's (their own mistakes reported), not passed over up to some later ENDM.
TEST(MacroBodyNames, AOneLineBodyRefusedAtItsHeadEndsOnItsLine) {
    for (const char* device : kDevices) {
        TempDir dir;
        const auto out = CompileText(dir, "DEVICE " + std::string(device) +
                                              "\nDIM X AS BYTE\nMAC1 MACRO P$ : INC X : ENDM\nX = 1 2\nW MACRO : INC X : ENDM\nX = 1 3\nEND\n");
        EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(3, "'P$' cannot be a name. A name holds letters, digits and '_' only, not '$'"),
                                                        At(4, "Unrecognised character ' 2 '"),
                                                        At(5, "'W' is a name the assembler include of the " + std::string(device) +
                                                                  " already defines. Choose another name"),
                                                        At(6, "Unrecognised character ' 3 '")}))
            << device;
    }
}

// What the refusals leave alone: parameters named after BASIC words (PRINT) or a one-letter variable
// (written _X in the .ASM), #LOCAL on the body's own labels of each kind, a body's jump to its own
// label in a macro that no statement calls, a value handed back through RETURN_VAR, a label of a
// body that another body calls, placed once and reached from the assembler text of the caller's
// body, and a variable named like an argument's kind outside every body.
TEST(MacroBodyNames, NamesThatChangeNothingAssemble) {
    for (const char* device : kDevices) {
        TempDir dir;
        const auto out = CompileText(dir, "DEVICE " + std::string(device) +
                                              "\nDIM X AS BYTE, CNT AS BYTE\n"
                                              "COPY MACRO FROM, PRINT\nBYTE_BYTE FROM, PRINT\nENDM\n"
                                              "ONE MACRO X\nBYTE_BYTE X, CNT\nENDM\n"
                                              "LOOPS MACRO\n#LOCAL LP, LQ, LR\nCNT = 2\nLP: DEC CNT\nIF CNT > 0 THEN GOTO LP\n"
                                              "ASM\nLQ\nENDASM\n@LR: nop\nENDM\n"
                                              "UNCALLED MACRO\nAGAIN: INC X\nIF X < 3 THEN GOTO AGAIN\nENDM\n"
                                              "GIVE MACRO\nBYTE_BYTE X, RETURN_VAR\nENDM\n"
                                              "INNR MACRO\nPLI: INC X\nENDM\nOUTR MACRO\nINNR\n@ goto PLI\nENDM\n"
                                              "DIM CHAR AS BYTE\nCOPY X, CNT\nONE 7\nLOOPS\nLOOPS\nOUTR\nCHAR = X\nEND\n");
        EXPECT_TRUE(out.succeeded) << device << "\n" << out.ResultText();
    }
}

} // namespace macro_body_names_test
