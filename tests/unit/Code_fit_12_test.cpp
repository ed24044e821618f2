// A 12-bit program too big for its device: the library places the reset word at the top of program
// memory and a return stub below it for every GOSUB line, so code that grows up into them does not
// fit. The compiler says so in its own words, never with the assembler's complaint about
// overwritten words.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "driver/Driver.h"

using namespace kxtest;

namespace {

constexpr const char* kDoesNotFit =
    "The program code does not fit in the PICmicro. Reduce the program size, or switch to a larger device.";

// `lines` one-word statements, with or without a GOSUB (and so a return stub) before them.
std::string Program(int lines, bool gosub) {
    std::string text = "DEVICE 12F509\nDIM VC AS BYTE\n";
    if (gosub) text += "GOSUB SUB1\n";
    for (int i = 0; i < lines; ++i) text += "INC VC\n";
    text += "FINISH: GOTO FINISH\n";
    if (gosub) text += "SUB1: RETURN\n";
    return text;
}

enum class Fit { Fits, DoesNotFit, Other };

Fit Compile(int lines, bool gosub, std::string& why) {
    TempDir dir;
    const auto out = CompileText(dir, Program(lines, gosub));
    why = std::to_string(lines) + " lines" + (gosub ? " after a GOSUB" : "") + ":\n" + out.ResultText();
    if (out.succeeded) return out.exitStatus == ExitSuccess && dir.Exists("PROG.HEX") ? Fit::Fits : Fit::Other;
    const bool message = out.result.size() == 2 && out.result[0] == "ERROR" && out.result[1] == kDoesNotFit;
    return message && out.exitStatus == ExitErrors ? Fit::DoesNotFit : Fit::Other;
}

class CodeFit12 : public testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Stubs, CodeFit12, testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("WithGosub") : std::string("WithoutGosub"); });

// The largest program that fits is found by halving; the next sizes up, which reach the reset word
// or the stub at different words, are refused with the compiler's message.
TEST_P(CodeFit12, ProgramsThatReachTheTopWordsDoNotFit) {
    const bool gosub = GetParam();
    std::string why;
    int fits = 200, refused = 1100;
    ASSERT_EQ(Compile(fits, gosub, why), Fit::Fits) << why;
    ASSERT_EQ(Compile(refused, gosub, why), Fit::DoesNotFit) << why;
    while (refused - fits > 1) {
        const int middle = (fits + refused) / 2;
        const Fit fit = Compile(middle, gosub, why);
        ASSERT_NE(fit, Fit::Other) << why;
        (fit == Fit::Fits ? fits : refused) = middle;
    }
    for (const int more : {1, 2, 3, 4, 5})
        EXPECT_EQ(Compile(fits + more, gosub, why), Fit::DoesNotFit) << why;
}

// A jump table that would stand across a 256-word block, or in the upper half of a 512-word page
// (a computed jump clears bit 8 of the program counter), is moved up to the next page's lower half;
// when that runs past the end of the part the statement's line is named with the reason. With fewer
// filler lines before it the same program fits. A short LOOKUP's called subroutine (a call reaches
// only a lower half) met in an upper half goes with its table into the words an earlier moved table
// left free in page 0's lower half, which the fillers use up.
TEST(CodeFit12Tables, ATableMovedPastTheEndIsNamedAtItsLine) {
    struct TableCase {
        const char* head;  // the lines before the fillers
        const char* table; // the statement with the table and what follows it
        int refusedFillers;
        int fittingFillers;
        const char* named = "L K"; // the start of the statement named, which ends at the next "]"
    };
    std::string lookup = "TW = LOOKUPL KI, [";
    // Twenty entries a line, the lines joined by " _".
    for (int k = 0; k < 100; ++k) lookup += (k ? (k % 20 ? ", " : ", _\n    ") : "") + std::to_string(17 + 331 * k);
    lookup += "]\nSUML = SUML + TW\nNEXT\nEND\n";
    lookup = "SUML = 0\nFOR KI = 0 TO 99\n" + lookup;
    const std::string lookupHead = "DEVICE 16F505\nCONFIG WDT_OFF\nDIM KI AS BYTE, TW AS WORD, SUML AS WORD, FW AS WORD\n";
    // 86 entries fill page 1's lower half: the LOOKUP after them stands in its upper half.
    std::string shortAfterLong = "TW = LOOKUPL KI, [";
    for (int k = 0; k < 86; ++k) shortAfterLong += (k ? (k % 20 ? ", " : ", _\n    ") : "") + std::to_string((13 + 977 * k) % 65536);
    shortAfterLong += "]\nLOOKUP KI, [";
    for (int k = 0; k < 60; ++k) shortAfterLong += (k ? (k % 20 ? ", " : ", _\n    ") : "") + std::to_string(k);
    shortAfterLong += "], TW\nEND\n";
    const TableCase cases[] = {
        {"DEVICE 12F509\nCONFIG IntRC_OSC, WDT_OFF, MCLRE_OFF\nDIM FW AS WORD, KX AS BYTE, BR AS BYTE\n",
         "BRANCHL KX, [T0L, T1L]\nEND\nT0L: BR = 1 : END\nT1L: BR = 2 : END\n", 200, 190},
        {lookupHead.c_str(), lookup.c_str(), 20, 10},
        {lookupHead.c_str(), shortAfterLong.c_str(), 20, 8, "LOOKUP KI"},
    };
    for (const TableCase& k : cases) {
        for (const bool refused : {true, false}) {
            const int fillers = refused ? k.refusedFillers : k.fittingFillers;
            std::string source = k.head;
            for (int f = 0; f < fillers; ++f) source += "FW = FW + " + std::to_string(f % 5 + 1) + "\n";
            source += k.table;
            // A statement continued over lines is told at its last line, where its table ends.
            const size_t at = source.find("]", source.find(k.named));
            const int line = 1 + static_cast<int>(std::count(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
            TempDir dir;
            const auto out = CompileText(dir, source);
            if (!refused) {
                EXPECT_TRUE(out.succeeded) << fillers << " fillers\n" << out.ResultText();
                continue;
            }
            const std::string expected =
                "Error at Line [" + std::to_string(line) +
                "]\tIn file [PROG.BAS]\t\t*** The program code does not fit in the PICmicro: the jump table of this line must stand in "
                "the lower half of a 512-word code page, and no room is left there. Reduce the program size, or switch to a larger "
                "device! ***";
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", expected})) << fillers << " fillers\n" << k.table;
            EXPECT_EQ(out.exitStatus, ExitErrors);
        }
    }
}

// A short BRANCH's Gotos reach only their own code page: after a LOOKUPL whose table filled the
// lower half of page 1, where the BRANCH's labels follow, its table has no place, and the BRANCH is
// refused at its line with the way out instead of the size of the part.
TEST(CodeFit12Tables, AShortBranchWithNoRoomInItsLabelsPageNamesBranchl) {
    std::string source = "DEVICE 16F505\nDIM IX AS BYTE, TV AS WORD, BS AS BYTE\nIX = 1\nTV = LOOKUPL IX, [";
    for (int k = 0; k < 86; ++k) source += (k ? (k % 20 ? ", " : ", _\n    ") : "") + std::to_string((13 + 977 * k) % 65536);
    source += "]\nBRANCH IX, [P0, P1]\nFIN: GOTO FIN\nP0: BS = 1 : GOTO FIN\nP1: BS = 2 : GOTO FIN\n";
    const int line = 1 + static_cast<int>(std::count(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(source.find("BRANCH")), '\n'));
    TempDir dir;
    const auto out = CompileText(dir, source);
    const std::string expected = "Error at Line [" + std::to_string(line) +
                                 "]\tIn file [PROG.BAS]\t\t*** BRANCH cannot reach its labels: its jump table must stand in the lower "
                                 "half of their code page, and no room is left there. Use BRANCHL! ***";
    EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", expected})) << out.ResultText();
    EXPECT_EQ(out.exitStatus, ExitErrors);
}

} // namespace
