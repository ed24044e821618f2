// A declaration whose name the program uses for a label is refused at the declaring line, naming the
// label, whether the label stands before or after it: every declaring statement, every core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace name_taken_by_label {

constexpr std::string_view kDeclarations[] = {
    "DIM LAB1 AS BYTE", "DIM LAB1 AS WORD", "DIM LAB1 AS DWORD", "DIM LAB1 AS BIT", "DIM LAB1[4] AS BYTE", "DIM LAB1[4] AS WORD",
    "LAB1 VAR X",       "LAB1 VAR X.0",     "LAB1 CON 5",        "SYMBOL LAB1 = 5", "SYMBOL LAB1 = X",
};

constexpr std::string_view kDevices[] = {"12F509", "16F877A", "18F452"};

TEST(NameTakenByLabel, TheDeclarationIsRefusedAtItsOwnLine) {
    for (const std::string_view device : kDevices) {
        for (const std::string_view declaration : kDeclarations) {
            if (device == "12F509" && declaration.find("DWORD") != std::string_view::npos) continue;
            // The label before the declaration (line 3), then after it.
            for (const bool labelFirst : {true, false}) {
                const std::string head = "DEVICE " + std::string(device) + "\nDIM X AS BYTE\n";
                const std::string decl = std::string(declaration) + "\n";
                const std::string source = head + (labelFirst ? "LAB1: X = 1\n" + decl : decl + "LAB1: X = 1\n") + "GOTO LAB1\n";
                const int line = labelFirst ? 4 : 3;
                TempDir dir;
                CompileOptions options;
                options.assemble = false;
                const CompileOutcome out = CompileText(dir, source, options);
                const std::string what = std::string(device) + " " + std::string(declaration) + (labelFirst ? " after" : " before") +
                                         " the label\n" + out.ResultText();
                const std::string expected = "Error at Line [" + std::to_string(line) +
                                             "]\tIn file [PROG.BAS]\t\t*** The variable name 'LAB1' is already being used as a LABEL! ***";
                EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", expected})) << what;
            }
        }
    }
}

// A label and a macro of one name are refused at whichever of the two lines comes second: the
// assembler would read the label's line as a call of the macro. The macro's body is still read, so
// its ENDM is no stray.
TEST(NameTakenByLabel, ALabelAndAMacroOfOneNameAreRefusedAtTheSecond) {
    const std::string label = "MYM: X = 3\n";
    const std::string macro = "MYM MACRO\nX = 1\nENDM\n";
    struct PairCase {
        std::string body; // from line 3
        int line;
    };
    const PairCase cases[] = {
        {macro + label, 6},
        {label + macro, 4},
        {macro + label + "GOTO MYM\n", 6},
        {label + "GOTO MYM\n" + macro + "MYM\n", 5},
    };
    for (const std::string_view device : kDevices) {
        for (const PairCase& k : cases) {
            const std::string source = "DEVICE " + std::string(device) + "\nDIM X AS BYTE\n" + k.body + "END\n";
            TempDir dir;
            const CompileOutcome out = CompileText(dir, source);
            const std::string expected = "Error at Line [" + std::to_string(k.line) +
                                         "]\tIn file [PROG.BAS]\t\t*** Duplicate LABEL and MACRO name found 'MYM'! ***";
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", expected})) << device << "\n" << source << out.ResultText();
        }
    }
}

} // namespace name_taken_by_label
