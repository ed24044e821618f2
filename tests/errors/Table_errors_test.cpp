// BRANCH, BRANCHL, LOOKUP and LOOKDOWN programs that must fail, with the message each must give.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

// Feeds small BASIC programs with faulty table commands to the compiler and checks that each build
// fails with the expected message. The first test walks a table of cases, puts a shared head of
// declarations before each faulty statement and looks for the message in the joined result text.
// The second builds programs whose far label lies in another code page, and also checks the line
// number and how often the error is told. Each program is compiled in its own temporary directory.
struct TableErrorCase {
    std::string source;
    const char* message; // a text the result's messages must contain
};

// The cases rely on these names: B, D, T and F give one variable of each type, M1 is an empty
// macro and L is a label that exists. Renaming or dropping one would make cases fail for a
// different reason than the one they test.
const char* const kTableHead = "DEVICE 16F877A\nDIM B AS BYTE\nDIM D AS DWORD\nDIM T AS BIT\nDIM F AS FLOAT\n"
                          "M1 MACRO\nENDM\nL: B = 1\n";

// The items as a list over several lines, each ending in the continuation "_".
std::string Repeated(const std::string& item, int count) {
    // The first item is placed before the loop, so a count below 1 still gives one item.
    std::string list = item;
    // Breaks the line before items 50, 100 and so on, counting from 0: 128 items take three lines,
    // of 50, 50 and 28.
    for (int i = 1; i < count; ++i) list += (i % 50 == 0 ? ", _\n" : ", ") + item;
    return list;
}

// The long lists probe the size limits: 128 labels is one more than the 127 named in the BRANCHL
// message, and the two LOOKUP strings make 200 + 60 = 260 characters across a continued line.
const TableErrorCase kTableCases[] = {
    {"BRANCH M1, [L]\n", "Cannot use macro call M1 at this position"},
    {"BRANCH , [L]\n", "Variable or Value is Missing"},
    {"BRANCH F, [L]\n", "Floating point not supported with BRANCH"},
    {"BRANCHL 1.5, [L]\n", "Floating point not supported with BRANCHL"},
    {"BRANCH B, []\n", "LABEL name missing"},
    {"BRANCH B, [NOWHERE]\n", "Label 'NOWHERE' not found"},
    {"BRANCH B [L]\n", "Comma missing, or command terminated incorrectly"},
    {"BRANCH B, L]\n", "Square opening bracket '[' missing"},
    {"BRANCH B, [L\n", "Square closing bracket ']' missing"},
    {"BRANCH B, [L,]\n", "Extra Comma found"},
    {"BRANCH L, [L]\n", "L is an unsupported variable type/value at this position"},
    {"BRANCH B, [" + Repeated("L", 256) + "]\n", "Command terminated incorrectly"},
    {"BRANCHL B, [" + Repeated("L", 128) + "]\n", "BRANCHL table too large for one code page: at most 127 labels on this device"},
    {"LOOKUP B, [1, 300], B\n", "Constant value too large for LOOKUP command. Use LOOKUPL instead"},
    {"LOOKUP B, [1, B], B\n", "Only Constant values allowed in LOOKUP table"},
    {"LOOKUP B, [\"abc], B\n", "'LOOKUP' Character String End Quote Missing"},
    {"LOOKUP B, [\"\"], B\n", "Variable or Value is Missing"},
    {"LOOKUP F, [1], B\n", "Floating point not supported with LOOKUP"},
    {"LOOKUP M1, [1], B\n", "Cannot use macro call M1 at this position"},
    {"LOOKUP B, [1], 5\n", "5 is an unsupported variable type/value at this position"},
    {"LOOKUP B, [1], L\n", "L is an unsupported variable type/value at this position"},
    {"LOOKUP B, [1] B\n", "Comma missing, or command terminated incorrectly"},
    {"LOOKUP B, [1], B B\n", "Unrecognised character"},
    {"LOOKUP B, [\"" + std::string(200, 'a') + "\", _\n\"" + std::string(60, 'b') + "\"], B\n", "Command terminated incorrectly"},
    {"LOOKDOWN D, [1], B\n", "DWORD type variables not supported with LOOKDOWN"},
    {"LOOKDOWN T, [1], B\n", "BIT type variables not supported with LOOKDOWN"},
    {"LOOKDOWN B, [1, 256], B\n", "Constant value too large for LOOKDOWN command. Use LOOKDOWNL instead"},
    {"LOOKDOWN B, [1, B], B\n", "Only Constant values allowed in LOOKDOWN table"},
    {"LOOKDOWN F, [1], B\n", "Floating point not supported with LOOKDOWN"},
    {"B = LOOKUP F, [1]\n", "Floating point not supported with LOOKUP"},
    {"LOOKUPL B, [1, 70000], B\n", "Value out of range for LOOKUPL"},
    {"LOOKUPL B, [1, F], B\n", "Floating point not supported with LOOKUPL"},
    {"LOOKUPL B, [1, 2.5], B\n", "Floating point not supported with LOOKUPL"},
    {"LOOKUPL F, [1], B\n", "Floating point not supported with LOOKUPL"},
    {"LOOKUPL B, [\"abc], B\n", "'LOOKUPL' Character String End Quote Missing"},
    {"LOOKUPL B, [" + Repeated("1", 256) + "], B\n", "Command terminated incorrectly"},
    {"LOOKDOWNL B, [" + Repeated("1", 256) + "], B\n", "Command terminated incorrectly"},
    {"LOOKDOWNL B, % [1], B\n", "Unknown operator"},
    {"LOOKDOWNL B, [1, 70000], B\n", "Value out of range for LOOKDOWNL"},
    {"LOOKDOWNL F, [1], B\n", "Floating point not supported with LOOKDOWNL"},
    {"LOOKDOWNL B, [\"\"], B\n", "Variable or Value is Missing"},
};

TEST(TableErrors, EachMistakeIsReportedWithItsMessage) {
    for (const TableErrorCase& k : kTableCases) {
        TempDir dir;
        const auto out = CompileText(dir, std::string(kTableHead) + k.source);
        EXPECT_FALSE(out.succeeded) << k.source;
        // Guards the index below. A failed ASSERT leaves the whole test, so the remaining cases
        // are not run, while a failed EXPECT goes on to the next.
        ASSERT_FALSE(out.result.empty()) << k.source;
        EXPECT_EQ(out.result[0], "ERROR") << k.source;
        // A substring match, so the reported line number is not checked here.
        EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << k.source << "\n" << out.ResultText();
    }
}

// A short BRANCH jumps with the page bits of its table: a label in another code page must stop the
// build rather than send the jump into the wrong page, and it is told at the BRANCH's own line (only
// the assembler's addresses show it), on every paged core, each BRANCH that misses once.
struct FarBranchCase {
    const char* device;
    const char* far; // where the far label is placed
};

TEST(TableErrors, AShortBranchToAnotherCodePageIsReportedAtItsLine) {
    // The mid-range devices have pages of $800 words and the baseline ones pages of $200, so $900,
    // $280 and $250 fall in the second page and $1000 starts the third.
    const FarBranchCase cases[] = {{"16F877A", "$900"}, {"16F887", "$1000"}, {"12F509", "$280"}, {"16F505", "$250"}};
    for (const FarBranchCase& k : cases) {
        TempDir dir;
        const std::string source = std::string("DEVICE ") + k.device + "\nDIM B AS BYTE\nBRANCH B, [NEAR, FAR]\nNEAR: GOTO NEAR\n" +
                                   "BRANCH B, [FAR, NEAR, FAR]\nORG " + k.far + "\nFAR: GOTO FAR\n";
        const auto out = CompileText(dir, source);
        EXPECT_FALSE(out.succeeded) << k.device;
        ASSERT_FALSE(out.result.empty()) << k.device;
        EXPECT_EQ(out.result[0], "ERROR") << k.device << "\n" << out.ResultText();
        const std::string text = out.ResultText();
        for (const char* line : {"Error at Line [3]", "Error at Line [5]"}) {
            // Line number, file and message are searched as one piece, so the right message at the
            // wrong line does not pass.
            const size_t at = text.find(std::string(line) + "\tIn file [PROG.BAS]\t\t*** BRANCH cannot reach FAR in another code page: use BRANCHL");
            EXPECT_NE(at, std::string::npos) << k.device << " " << line << "\n" << text;
        }
        // The BRANCH of line 5 misses FAR twice, and is told once.
        size_t told = 0;
        for (size_t at = text.find("Error at Line [5]"); at != std::string::npos; at = text.find("Error at Line [5]", at + 1)) ++told;
        EXPECT_EQ(told, 1u) << k.device << "\n" << text;
        // The refusal has to come as the compiler's own error, with no mention of the assembler in
        // the result.
        EXPECT_EQ(text.find("ASSEMBLER"), std::string::npos) << k.device << "\n" << text;
    }
}

} // namespace
