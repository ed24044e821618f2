// Macro statements the assembler would stop at, on a line of the device file or of the expansion:
// each is the compiler's error at the program's line, on every core family, and no HEX is written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace macro_errors_test {

// Drives the compiler with small faulty macro programs and compares its whole reply with the
// expected one. A table holds each program's body, the line of its mistake and the message text;
// the first test puts a two-line head before each body, compiles it once per device and has the
// error line built from the table's number and text. The second test compiles one program of
// correct macro calls on the same devices and asks only that it succeeds.
constexpr const char* kDevices[] = {"16F57", "16F877A", "18F452"};

// The closing "! ***" is added here, so the texts in the table end without an exclamation mark.
// The tabs count too, since the tests compare whole strings.
std::string At(int line, const std::string& text) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** " + text + "! ***";
}

// Only a wanted count of exactly 1 takes the singular: Count("MAC1", 1, 0) gives "MACRO MAC1 takes
// 1 argument, but this call gives 0".
std::string Count(const std::string& name, int wanted, int given) {
    return "MACRO " + name + " takes " + std::to_string(wanted) + (wanted == 1 ? " argument" : " arguments") + ", but this call gives " +
           std::to_string(given);
}

struct Case {
    const char* what;
    std::string body; // the lines after DEVICE and DIM X, Y (lines 1 and 2)
    // Counted in the complete program, so the body's first line is 3. A call that is the body's
    // fourth line, after a head, one statement and ENDM, is expected at 6.
    int line;
    std::string error;
    // Defaults to false, so a row names it only to be left out on the 16F57.
    bool not12Bit = false; // the RETURN_ forms have no 12-bit form: refused there for that
};

const std::vector<Case>& Cases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the loops. In the rows a quoted text counts one argument per character: "ABC" for
    // two parameters is expected as 3 given.
    static const std::vector<Case> cases = {
        {"RETURN_BYTE outside a body", "RETURN_BYTE X\nEND\n", 3, "RETURN_BYTE is only allowed inside a MACRO", true},
        {"RETURN_WORD after a body", "MAC1 MACRO\nENDM\nRETURN_WORD X\nEND\n", 5,
         "RETURN_WORD is only allowed inside a MACRO", true},
        {"EXITM outside a body", "X = 1 : EXITM\nEND\n", 3, "EXITM outside a MACRO body"},
        {"a macro defined twice", "MAC1 MACRO\nX = 1\nENDM\nMAC1 MACRO\nX = 2\nENDM\nMAC1\nEND\n", 6,
         "MACRO MAC1 is already defined. A MACRO can be defined only once"},
        {"a parameter named twice", "MAC1 MACRO SRC, DST, SRC\nBYTE_BYTE SRC, DST\nENDM\nEND\n", 3, "The parameter SRC is named twice in MACRO MAC1"},
        {"an argument too many", "MAC1 MACRO SRC\nBYTE_BYTE SRC, X\nENDM\nMAC1 Y, X\nEND\n", 6, Count("MAC1", 1, 2)},
        {"an argument too few", "MAC1 MACRO SRC, DST\nBYTE_BYTE SRC, DST\nENDM\nMAC1 Y\nEND\n", 6, Count("MAC1", 2, 1)},
        {"a first argument left out", "MAC1 MACRO SRC, DST\nBYTE_BYTE SRC, DST\nENDM\nMAC1 , X\nEND\n", 6, "Value Expected"},
        {"no argument for a parameter", "MAC1 MACRO SRC\nBYTE_BYTE SRC, X\nENDM\nMAC1\nEND\n", 6, Count("MAC1", 1, 0)},
        {"a text of more characters than parameters", "MAC1 MACRO C1, C2\nNUM_BYTE C1, X\nENDM\nMAC1 \"ABC\"\nEND\n", 6, Count("MAC1", 2, 3)},
        {"a call before the definition", "MAC1 Y, X\nEND\nMAC1 MACRO SRC\nBYTE_BYTE SRC, X\nENDM\n", 3,
         "MACRO MAC1 is defined below this call. A MACRO must be defined above its first call"},
        {"a call whose macro calls one defined below it", "MAC2 MACRO\nMAC1 Y, X\nENDM\nMAC2\nEND\nMAC1 MACRO SRC, DST\nBYTE_BYTE SRC, DST\nENDM\n", 6,
         "MACRO MAC1, which MACRO MAC2 calls, is defined below this call. A MACRO must be defined above its first call"},
        {"#LOCAL outside a body", "#LOCAL FOO\nX = 1\nEND\n", 3, "#LOCAL is only allowed inside a MACRO"},
        {"#LOCAL after a body", "MAC1 MACRO\nX = 1\nENDM\nMAC1\n#LOCAL FOO\nEND\n", 7, "#LOCAL is only allowed inside a MACRO"},
        {"a plain label in a macro called twice", "MAC1 MACRO\nMLAB: X = X + 1\nENDM\nMAC1\nMAC1\nEND\n", 7,
         "MACRO MAC1 is called a second time, which would define its label MLAB again. Name the label in a #LOCAL line of the body"},
        {"a plain label in a macro called twice on one line", "MAC1 MACRO\nMLAB: X = X + 1\nENDM\nX = 0 : MAC1 : MAC1\nEND\n", 6,
         "MACRO MAC1 is called a second time, which would define its label MLAB again. Name the label in a #LOCAL line of the body"},
        {"a value call with an argument too few", "MAC1 MACRO SRC, DST \\ BYTE\nRETURN_BYTE SRC\nENDM\nX = MAC1 Y\nEND\n", 6, Count("MAC1", 2, 1), true},
    };
    return cases;
}

TEST(MacroErrors, EachIsReportedAtItsLine) {
    for (const char* device : kDevices) {
        for (const Case& k : Cases()) {
            // The conversion to std::string makes this compare characters; two const char pointers
            // would compare addresses.
            if (k.not12Bit && std::string(device) == "16F57") continue;
            TempDir dir;
            // These two lines fix the numbering of every row: one more line here would shift all
            // expected line numbers by one.
            const auto out = CompileText(dir, "DEVICE " + std::string(device) + "\nDIM X AS BYTE, Y AS BYTE\n" + k.body);
            // Equality of the whole list means that a second error, or a warning beside the
            // expected one, fails the row as well.
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(k.line, k.error)})) << k.what << " on the " << device;
            EXPECT_FALSE(dir.Exists("PROG.HEX")) << k.what << " on the " << device;
        }
    }
}

// What the refusals leave alone: a call that gives every parameter its argument (a text one per
// character), two macros of different names, and EXITM among the body's own statements.
TEST(MacroErrors, CallsThatMatchTheirDefinitionAssemble) {
    for (const char* device : kDevices) {
        TempDir dir;
        // "AB" supplies both C1 and C2 of MAC2, one character each. The X = 5 after EXITM only has
        // to compile; its effect at run time is not checked.
        const auto out = CompileText(dir, "DEVICE " + std::string(device) +
                                              "\nDIM X AS BYTE, Y AS BYTE\nMAC1 MACRO SRC, DST\nBYTE_BYTE SRC, DST\nEXITM\nX = 5\nENDM\n"
                                              "MAC2 MACRO C1, C2\nNUM_BYTE C1, X\nNUM_BYTE C2, Y\nENDM\nMAC3 MACRO\nX = 1\nENDM\n"
                                              "MAC1 Y, X\nMAC2 \"AB\"\nMAC3\nEND\n");
        EXPECT_TRUE(out.succeeded) << device << "\n" << out.ResultText();
    }
}

} // namespace macro_errors_test
