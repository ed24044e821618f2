// The 12-bit core's software return stack holds as many entries as the program's GOSUBs can be open
// at once, read from the program's flow: control runs on from a label into the code after it, jumps
// wherever a word names a label, and calls where a GOSUB names one. Where the flow cannot be known
// (a subroutine that reaches itself, a handler run from every statement) the stack keeps all four
// entries, as it does for nesting four or more deep. Nesting deeper than four that the text shows,
// with no recursion, is warned of: a return from the fifth level goes astray.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

namespace {

using kxtest::TempDir;

struct NestingCase {
    const char* name;
    const char* device;
    std::string body; // the program after its DEVICE line
    uint32_t entries; // S@ST and the entries after it; 0: no stack at all
    bool tooDeep = false; // warned that the text nests deeper than the stack holds
};

void PrintTo(const NestingCase& t, std::ostream* os) { *os << t.name << " on " << t.device; }

class GosubNesting : public testing::TestWithParam<NestingCase> {};

TEST_P(GosubNesting, TheStackHoldsAsManyEntriesAsTheGosubsNest) {
    const NestingCase& t = GetParam();
    TempDir dir;
    const auto out = kxtest::CompileText(dir, "DEVICE " + std::string(t.device) + "\n" + t.body);
    const std::string result = out.ResultText();
    ASSERT_TRUE(out.succeeded) << result;
    EXPECT_EQ(result.find("GOSUBs nest more than 4 deep") != std::string::npos, t.tooDeep) << result;
    uint32_t entries = 0;
    for (const auto& [name, value] : out.values)
        if (name.starts_with("S@ST") && name != "S@STP") ++entries;
    EXPECT_EQ(entries, t.entries);
    // The pointer follows the last entry: a push beyond the stack would land on it. GOSUBs that
    // never nest keep their one entry without a pointer.
    EXPECT_EQ(out.values.contains("S@STP"), entries > 1);
    if (entries > 1) {
        ASSERT_TRUE(out.values.contains("S@ST") && out.values.contains("S@STP"));
        EXPECT_EQ(out.values.at("S@STP"), out.values.at("S@ST") + entries);
    }
}

const std::string kLeaf = "LEAF: X = X + 1\nRETURN\n";

INSTANTIATE_TEST_SUITE_P(
    Programs, GosubNesting,
    testing::Values(
        NestingCase{"NoGosub", "12F509", "DIM X AS BYTE\nX = 1\nEND\n", 0},
        NestingCase{"OneLevel", "12F509", "DIM X AS BYTE\nGOSUB LEAF\nGOSUB LEAF\nEND\n" + kLeaf, 1},
        NestingCase{"OneLevelInASingleLineIf", "16F57", "DIM X AS BYTE\nIF X = 0 THEN GOSUB LEAF\nEND\n" + kLeaf, 1},
        NestingCase{"OneLevelAfterComments", "16F505",
                    "DIM X AS BYTE\nGOSUB LEAF ' GOSUB MID\nEND\nREM GOSUB MID\nMID: GOSUB LEAF\nRETURN\n" + kLeaf, 1},
        NestingCase{"TwoLevels", "12F509", "DIM X AS BYTE\nGOSUB MID\nEND\nMID: GOSUB LEAF\nRETURN\n" + kLeaf, 2},
        NestingCase{"ThreeLevels", "12F509",
                    "DIM X AS BYTE\nGOSUB TOP\nEND\nTOP: GOSUB MID\nRETURN\nMID: GOSUB LEAF\nRETURN\n" + kLeaf, 3},
        NestingCase{"FourLevels", "16F57",
                    "DIM X AS BYTE\nGOSUB A1\nEND\nA1: GOSUB A2\nRETURN\nA2: GOSUB A3\nRETURN\nA3: GOSUB LEAF\nRETURN\n" + kLeaf, 4},
        NestingCase{"FiveLevelsKeepTheWholeStack", "12F509",
                    "DIM X AS BYTE\nGOSUB A1\nEND\nA1: GOSUB A2\nRETURN\nA2: GOSUB A3\nRETURN\nA3: GOSUB A4\nRETURN\nA4: GOSUB LEAF\nRETURN\n" +
                        kLeaf,
                    4, true},
        // A subroutine that jumps on into code holding a GOSUB calls from its own level.
        NestingCase{"GotoIntoAGosub", "12F509",
                    "DIM X AS BYTE\nGOSUB JUMPER\nEND\nJUMPER: X = 2\nGOTO SHARED\nSHARED: GOSUB LEAF\nRETURN\n" + kLeaf, 2},
        NestingCase{"BranchIntoAGosub", "12F509",
                    "DIM X AS BYTE\nGOSUB CHOOSER\nEND\nCHOOSER: BRANCH X, [PLAIN, DEEPER]\nPLAIN: RETURN\nDEEPER: GOSUB LEAF\nRETURN\n" + kLeaf,
                    2},
        NestingCase{"InAssemblerText", "12F509", "DIM X AS BYTE\nGOSUB MID\nEND\nMID:\nASM\n\tgosub LEAF\nENDASM\nRETURN\n" + kLeaf, 2},
        NestingCase{"InAMacroBody", "12F509",
                    "DIM X AS BYTE\nDEEP MACRO\nGOSUB LEAF\nENDM\nGOSUB MID\nEND\nMID: DEEP\nRETURN\n" + kLeaf, 2},
        NestingCase{"Recursion", "12F509", "DIM X AS BYTE\nGOSUB LOOPS\nEND\nLOOPS: X = X + 1\nIF X < 3 THEN GOSUB LOOPS\nRETURN\n", 4}),
    [](const auto& info) { return std::string(info.param.name); });

// The line store frames an included file with lines that name it: a label spelt like the file's stem
// is no place those lines jump to (it made the subroutine below reach its own caller, a recursion
// that took the whole stack).
TEST(GosubNestingOfIncludes, ALabelSpeltLikeAnIncludedFileIsNotJumpedToByItsFrame) {
    TempDir dir;
    kxtest::CompileOptions options;
    options.extraFiles["SUBS.INC"] = "SETIT: X = 5\nRETURN\n";
    const auto out = kxtest::CompileText(dir, "DEVICE 12F509\nDIM X AS BYTE\nGOTO SUBS\nSUBS: GOSUB SETIT\nEND\nINCLUDE \"SUBS.INC\"\n", options);
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    EXPECT_TRUE(out.values.contains("S@ST"));
    EXPECT_FALSE(out.values.contains("S@ST1")) << "one GOSUB level needs one stack entry";
}

} // namespace
