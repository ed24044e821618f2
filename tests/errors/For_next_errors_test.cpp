// FOR, NEXT, INC and DEC programs that must fail, with the message each must give.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct ErrorCase {
    const char* source;
    const char* message; // a text the result's messages must contain
};

const char* const kHead = "DEVICE 16F877A\nDIM B AS BYTE\nDIM T AS BIT\nDIM F AS FLOAT\nDIM A[4] AS BYTE\nM1 MACRO\nENDM\n";

const ErrorCase kCases[] = {
    {"FOR T = 0 TO 1\nNEXT\n", "BYTE, WORD,or DWORD type variable Required. Try a REPEAT-UNTIL loop instead"},
    {"FOR F = 0 TO 1\nNEXT\n", "BYTE, WORD,or DWORD type variable Required. Try a REPEAT-UNTIL loop instead"},
    {"FOR 5 = 0 TO 1\nNEXT\n", "BYTE, WORD,or DWORD type variable Required. Try a REPEAT-UNTIL loop instead"},
    {"FOR A = 0 TO 1\nNEXT\n", "Cannot use an array as first variable in a FOR-NEXT statement. Try a REPEAT-UNTIL loop instead"},
    {"FOR M1 = 0 TO 1\nNEXT\n", "Cannot use macro call M1 at this position"},
    {"FOR B 0 TO 1\nNEXT\n", "Equals operator '=' missing"},
    {"FOR B = 0\nNEXT\n", "FOR statement's 'TO' directive missing"},
    {"FOR B = 1.5 TO 5\nNEXT\n", "Floating point constants are not valid in FOR-NEXT. Try a REPEAT-UNTIL loop instead"},
    {"FOR B = F TO 5\nNEXT\n", "BYTE, WORD,or DWORD type variable Required. Try a REPEAT-UNTIL loop instead"},
    {"FOR B = 0 TO F\nNEXT\n", "Floating point variables are not valid in FOR-NEXT. Try a REPEAT-UNTIL loop instead"},
    {"FOR B = 0 TO 2.5\nNEXT\n", "Floating point constants are not valid in FOR-NEXT. Try a REPEAT-UNTIL loop instead"},
    {"FOR B = 0 TO 5 STEP\nNEXT\n", "Variable or Value is Missing"},
    {"FOR B = 0 TO 5 STEP T\nNEXT\n", "BIT type variables are not valid for STEP"},
    {"FOR B = 0 TO 5 STEP F\nNEXT\n", "Floating point variables are not valid for STEP"},
    {"FOR B = 0 TO 5 STEP 0.5\nNEXT\n", "Floating point constants are not valid for STEP"},
    {"FOR B = 0 TO 5\nNEXT M1\n", "Cannot use macro call M1 at this position"},
    {"INC 5\n", "Cannot increment a numeric constant"},
    {"DEC 5\n", "Cannot decrement a numeric constant"},
    {"INC M1\n", "Cannot use macro call M1 at this position"},
    {"INC B 1\n", "Unrecognised character ' 1 '"},
    {"BREAK\n", "Misplaced BREAK command"},
};

std::string Messages(const CompileOutcome& out) { return out.ResultText(); }

TEST(ForNextErrors, EachMistakeIsReportedWithItsMessage) {
    for (const ErrorCase& k : kCases) {
        TempDir dir;
        const auto out = CompileText(dir, std::string(kHead) + k.source);
        EXPECT_FALSE(out.succeeded) << k.source;
        ASSERT_FALSE(out.result.empty()) << k.source;
        EXPECT_EQ(out.result[0], "ERROR") << k.source;
        EXPECT_NE(Messages(out).find(k.message), std::string::npos) << k.source << "\n" << Messages(out);
    }
}

// The loop's labels must never reach the assembler half made: a FOR whose NEXT never comes is the
// compiler's error, naming the FOR's line, whether the source ends or another block closes first.
TEST(ForNextErrors, AForWithoutNextIsReportedAtItsOwnLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"DEVICE 16F877A\nDIM B AS BYTE\nFOR B = 0 TO 5\nB = 1\n", "Error at Line [3]\tIn file [PROG.BAS]\t\t*** FOR without NEXT! ***"},
        {"DEVICE 16F877A\nDIM B AS BYTE\nFOR B = 0 TO 5 : B = 1\n", "Error at Line [3]\tIn file [PROG.BAS]\t\t*** FOR without NEXT! ***"},
        {"DEVICE 16F877A\nDIM B AS BYTE\nM2 MACRO\nFOR B = 0 TO 5\nENDM\nM2\n", "Error at Line [4]\tIn file [PROG.BAS]\t\t*** FOR without NEXT! ***"},
        {"DEVICE 16F877A\nDIM B AS BYTE\nFOR B = 0 TO 5\nB = 1\nWEND\n", "Error at Line [3]\tIn file [PROG.BAS]\t\t*** FOR without NEXT! ***"},
    };
    for (const auto& [source, message] : cases) {
        TempDir dir;
        const auto out = CompileText(dir, source);
        ASSERT_FALSE(out.result.empty()) << source;
        EXPECT_EQ(out.result[0], "ERROR") << source << "\n" << Messages(out);
        EXPECT_NE(Messages(out).find(message), std::string::npos) << source << "\n" << Messages(out);
    }
}

// The closing word that ended the FOR's body still gets its own message when nothing claims it.
TEST(ForNextErrors, AStrayClosingWordInTheBodyIsStillReported) {
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 16F877A\nDIM B AS BYTE\nFOR B = 0 TO 5\nWEND\nNEXT\n");
    // At its own line, naming the FOR that is open; the NEXT then closes the FOR.
    EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", "Error at Line [4]\tIn file [PROG.BAS]\t\t*** WEND without WHILE; FOR of line 3 is still open! ***"}))
        << Messages(out);
}

// NEXT closes the innermost open FOR: a name after it must be that loop's variable (or a VAR alias
// of it), or the loops would run otherwise than written. Another declared variable is refused at
// the NEXT's line, an undeclared one too; on every core and loop width, whether the body spans lines
// or stands on the FOR's line.
TEST(ForNextErrors, ANextNamesTheVariableOfTheLoopItCloses) {
    struct NextCase {
        const char* loop;
        std::vector<std::pair<int, std::string>> errors; // line and message of each; none: it compiles
    };
    const NextCase cases[] = {
        {"FOR BV = 1 TO 3\nINC CNT\nNEXT BV\n", {}},
        {"FOR BV = 1 TO 3\nINC CNT\nNEXT\n", {}},
        {"FOR BV = 1 TO 3\nINC CNT\nNEXT ALIAS\n", {}},
        {"FOR I = 3 TO 1 STEP -1\nINC CNT\nNEXT I\n", {}},
        {"FOR BV = 1 TO 3 : INC CNT : NEXT BV\n", {}},
        {"FOR BV = 1 TO 3\nFOR BV2 = 1 TO 2\nINC CNT\nNEXT BV2\nNEXT BV\n", {}},
        {"FOR BV = 1 TO 3\nINC CNT\nNEXT BV2\n", {{6, "NEXT BV2 does not close the FOR of BV"}}},
        {"FOR WV = 1 TO 3\nINC CNT\nNEXT BV\n", {{6, "NEXT BV does not close the FOR of WV"}}},
        // Crossed: each NEXT names the other loop's variable.
        {"FOR BV = 1 TO 3\nFOR BV2 = 1 TO 2\nINC CNT\nNEXT BV\nNEXT BV2\n",
         {{7, "NEXT BV does not close the FOR of BV2"}, {8, "NEXT BV2 does not close the FOR of BV"}}},
        {"FOR I = 3 TO 1 STEP -1\nINC CNT\nNEXT J\n", {{6, "NEXT J does not close the FOR of I"}}},
        {"FOR BV = 1 TO 3 : INC CNT : NEXT BV2\n", {{4, "NEXT BV2 does not close the FOR of BV"}}},
        {"FOR BV = 1 TO 3\nINC CNT\nNEXT NOSUCH\n", {{6, "Variable ' NOSUCH ' not defined"}}},
    };
    for (const char* device : {"12F509", "16F877A", "18F452"}) {
        for (const NextCase& k : cases) {
            const std::string source = std::string("DEVICE ") + device +
                                       "\nDIM BV AS BYTE, BV2 AS BYTE, CNT AS BYTE, WV AS WORD, I AS BYTE, J AS BYTE\nALIAS VAR BV\n" + k.loop + "END\n";
            TempDir dir;
            const auto out = CompileText(dir, source);
            if (k.errors.empty()) {
                EXPECT_TRUE(out.succeeded) << device << "\n" << source << Messages(out);
                continue;
            }
            ASSERT_EQ(out.result.size(), k.errors.size() + 1) << device << "\n" << source << Messages(out);
            for (size_t e = 0; e < k.errors.size(); ++e)
                EXPECT_EQ(out.result[e + 1], "Error at Line [" + std::to_string(k.errors[e].first) + "]\tIn file [PROG.BAS]\t\t*** " + k.errors[e].second + "! ***")
                    << device << "\n" << source << Messages(out);
        }
    }
}

// STEP takes an expression as the start and the limit do: its mistakes are reported at the FOR's
// line, one each, on every core, whether the body stands on the line or below it.
TEST(ForNextErrors, AStepExpressionMistakeIsReportedAtTheForLine) {
    struct StepMistake {
        const char* step;
        const char* message;
    };
    const StepMistake mistakes[] = {
        {"1.5 * 2", "Floating point constants are not valid for STEP"},
        {"(1.5)", "Floating point constants are not valid for STEP"},
        {"(2 - 2)", "STEP 0 never reaches the limit: the FOR-NEXT loop would not end"},
        {"3 * 4 - 12", "STEP 0 never reaches the limit: the FOR-NEXT loop would not end"},
        {"B *", "Value Expected"},
        {"B * 2 X", "Unrecognised character ' X '"},
        {"2 * ZZ", "Variable ' ZZ ' not defined"},
    };
    for (const char* device : {"12F509", "16F877A", "18F452"}) {
        for (const StepMistake& k : mistakes) {
            for (const char* body : {" : INC B : NEXT\n", "\nINC B\nNEXT\n"}) {
                const std::string source = std::string("DEVICE ") + device + "\nDIM B AS BYTE, W AS WORD\nFOR W = 1 TO 10 STEP " + k.step + body + "END\n";
                TempDir dir;
                const auto out = CompileText(dir, source);
                ASSERT_EQ(out.result.size(), 2u) << device << "\n" << source << Messages(out);
                EXPECT_EQ(out.result[1], "Error at Line [3]\tIn file [PROG.BAS]\t\t*** " + std::string(k.message) + "! ***")
                    << device << "\n" << source << Messages(out);
            }
        }
    }
}

} // namespace
