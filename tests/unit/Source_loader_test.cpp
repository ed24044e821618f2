// Loading a program with its INCLUDE files into the line store.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "driver/Driver.h"
#include "frontend/Source_loader.h"

using namespace kxtest;

namespace {

// Copies of what the tests look at, taken out of the Compiler, which lives no longer than the call
// to Load.
struct Loaded {
    bool ok = false;
    std::vector<std::string> store;
    std::vector<std::string> includes;
    std::string error;
};

// Writes the main text as MAIN.BAS and loads it. An empty compilerFolder selects the compiler/
// folder inside the test's own directory. Other files that the program includes must be written to
// the directory before this call.
Loaded Load(const TempDir& dir, const std::string& mainText, const std::string& compilerFolder = "") {
    Compiler c;
    DerivePaths(c, dir.Write("MAIN.BAS", mainText), compilerFolder.empty() ? dir.path() + "compiler/" : compilerFolder);
    Loaded l;
    // The store, the table and the error text are copied whether or not loading succeeded, so the
    // failure tests can examine a store that was cut short.
    l.ok = LoadSource(c);
    l.store = c.source.workfile;
    l.includes = c.source.IncludeTable;
    l.error = c.drv.LoadErrorText;
    return l;
}

// Each stored line carries three bracketed fields before its text: include number, file name and
// line number counted from 0. The first two are empty for the main file. Three lines ending in a
// newline give a fourth, empty line numbered 3, and the main file's closing marker goes back to
// number 0.
TEST(SourceLoader, MainFileIsFramedByMarkersWithAClosingEmptyLine) {
    TempDir dir;
    const auto l = Load(dir, "a\nb\nc\n");
    ASSERT_TRUE(l.ok);
    const std::vector<std::string> expected = {"[][][0]FILE_REF S 1,MAIN.BAS", "[][][0]a", "[][][1]b", "[][][2]c", "[][][3]",
                                               "[][][0]FILE_REF E 1,MAIN.BAS"};
    EXPECT_EQ(l.store, expected);
}

// The bracketed number counts includes from 1, while the number in FILE_REF counts the main file
// too, so DEFS.INC is 1 in its lines and 2 in its markers. An include gets no closing empty line;
// its end marker carries the next line number instead, 3 for the three lines of DEFS.INC.
TEST(SourceLoader, IncludesAreExpandedInPlaceAndNumberedInTheOrderMet) {
    TempDir dir;
    dir.Write("defs.inc", "d0\nINCLUDE \"inner.inc\"\nd2\n");
    dir.Write("INNER.INC", "i0\n");
    const auto l = Load(dir, "m0\n  Include \"defs.inc\"  ' defaults\nm2\n");
    ASSERT_TRUE(l.ok) << l.error;
    const std::vector<std::string> expected = {
        "[][][0]FILE_REF S 1,MAIN.BAS",
        "[][][0]m0",
        "[][][1]  Include \"defs.inc\"  ' defaults",
        "[1][DEFS.INC][0]FILE_REF S 2,DEFS.INC",
        "[1][DEFS.INC][0]d0",
        "[1][DEFS.INC][1]INCLUDE \"inner.inc\"",
        "[2][INNER.INC][0]FILE_REF S 3,INNER.INC",
        "[2][INNER.INC][0]i0",
        "[2][INNER.INC][1]FILE_REF E 3,INNER.INC",
        "[1][DEFS.INC][2]d2",
        "[1][DEFS.INC][3]FILE_REF E 2,DEFS.INC",
        "[][][2]m2",
        "[][][3]",
        "[][][0]FILE_REF E 1,MAIN.BAS",
    };
    EXPECT_EQ(l.store, expected);
    ASSERT_EQ(l.includes.size(), 3u);
    // The table keeps the path as the file is spelled on disk, although the stored lines show the
    // name in capitals. The program asks for inner.inc and finds INNER.INC, so the lookup ignores
    // case.
    EXPECT_EQ(l.includes[1], dir.path() + "defs.inc");
    EXPECT_EQ(l.includes[2], dir.path() + "INNER.INC");
}

// Each name is placed so that one step of the search decides: ONLYINC.INC exists in INC alone,
// BOTH.INC in the compiler folder and INC, and SRCWINS.INC in the source folder and the compiler
// folder. The last is found as srcwins.inc, so a different case does not send the search on to the
// next folder.
TEST(SourceLoader, SearchesSourceFolderThenCompilerFolderThenInc) {
    TempDir dir;
    dir.Write("compiler/INC/ONLYINC.INC", "from inc\n");
    dir.Write("compiler/BOTH.INC", "from compiler\n");
    dir.Write("compiler/INC/BOTH.INC", "from inc\n");
    dir.Write("compiler/SRCWINS.INC", "from compiler\n");
    dir.Write("srcwins.inc", "from source\n");
    const auto l = Load(dir, "INCLUDE \"ONLYINC.INC\"\nINCLUDE \"BOTH.INC\"\nINCLUDE \"SRCWINS.INC\"\n");
    ASSERT_TRUE(l.ok) << l.error;
    ASSERT_EQ(l.includes.size(), 4u);
    EXPECT_EQ(l.includes[1], dir.path() + "compiler/INC/ONLYINC.INC");
    EXPECT_EQ(l.includes[2], dir.path() + "compiler/BOTH.INC");
    EXPECT_EQ(l.includes[3], dir.path() + "srcwins.inc");
}

TEST(SourceLoader, EmptyIncludeGivesOneEmptyLine) {
    TempDir dir;
    dir.Write("E.INC", "");
    const auto l = Load(dir, "INCLUDE \"E.INC\"\n");
    ASSERT_TRUE(l.ok);
    // Entries 0 and 1 are the main file's opening marker and its INCLUDE line, so the include's
    // own lines begin at index 2.
    EXPECT_EQ(l.store[2], "[1][E.INC][0]FILE_REF S 2,E.INC");
    EXPECT_EQ(l.store[3], "[1][E.INC][0]");
    EXPECT_EQ(l.store[4], "[1][E.INC][1]FILE_REF E 2,E.INC");
}

struct LoadFailure {
    std::string name;
    std::string mainText;
    std::map<std::string, std::string> files;
    std::string error;
};

class SourceLoaderFailure : public ::testing::TestWithParam<LoadFailure> {};

// The main file's closing marker must be the last line even after an error deep inside nested
// includes.
TEST_P(SourceLoaderFailure, StopsWithItsMessageAndStillClosesTheStore) {
    TempDir dir;
    for (const auto& [name, text] : GetParam().files) dir.Write(name, text);
    const auto l = Load(dir, GetParam().mainText);
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.error, GetParam().error);
    EXPECT_EQ(l.store.back(), "[][][0]FILE_REF E 1,MAIN.BAS");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SourceLoaderFailure,
    ::testing::Values(LoadFailure{"MissingQuotes", "INCLUDE defs.inc\n", {}, "Error at Line [1]\tIn file [MAIN.BAS]\t\t*** Quotes missing in INCLUDE directive! ***"},
                      LoadFailure{"NotFound", "INCLUDE \"nowhere.inc\"\n", {}, "Error at Line [1]\tIn file [MAIN.BAS]\t\t*** Include file NOWHERE.INC Cannot be found! ***"},
                      LoadFailure{"CycleThroughAnotherFile", "INCLUDE \"A.INC\"\n",
                                  {{"A.INC", "INCLUDE \"B.INC\"\n"}, {"B.INC", "INCLUDE \"A.INC\"\n"}},
                                  "Error at Line [1]\tIn file [B.INC]\t\t*** Include file A.INC includes itself, directly or through other files! ***"},
                      LoadFailure{"IncludesItself", "INCLUDE \"SELF.INC\"\n",
                                  {{"SELF.INC", "INCLUDE \"SELF.INC\"\n"}},
                                  "Error at Line [1]\tIn file [SELF.INC]\t\t*** Include file SELF.INC includes itself, directly or through other files! ***"}),
    [](const auto& info) { return info.param.name; });

// An apostrophe inside the quotes is part of the file's name, and a byte-order mark at the start
// of a line in the middle (files joined into one) is no character of the line.
TEST(SourceLoader, ApostrophesInNamesAndByteOrderMarksInTheMiddle) {
    TempDir dir;
    dir.Write("IT'S.INC", "X = 5 ' its own comment\n");
    // The mark is the three bytes EF BB BF. The letter after each escape must not be a hexadecimal
    // digit, or C++ would read it as part of the escape; the m here ends it.
    const auto l = Load(dir, "\xEF\xBB\xBFm0\nINCLUDE \"IT'S.INC\" ' the file\n\xEF\xBB\xBFm2\n");
    ASSERT_TRUE(l.ok) << l.error;
    EXPECT_EQ(l.store[1], "[][][0]m0");
    EXPECT_EQ(l.store[3], "[1][IT'S.INC][0]FILE_REF S 2,IT'S.INC");
    EXPECT_EQ(l.store[6], "[][][2]m2");
    ASSERT_EQ(l.includes.size(), 2u);
    EXPECT_EQ(l.includes[1], dir.path() + "IT'S.INC");

    // The same name goes through a whole compilation, so the later stages also have to cope with
    // an apostrophe in the file name and a mark in front of a statement.
    CompileOptions options;
    options.extraFiles["IT'S.INC"] = "X = X + 5 ' its own comment\n";
    const auto out = CompileText(dir, "DEVICE 16F877A\nDIM X AS BYTE\nINCLUDE \"IT'S.INC\"\n\xEF\xBB\xBFX = X + 1\n", options);
    EXPECT_TRUE(out.succeeded) << out.ResultText();
}

TEST(SourceLoader, IncludeTableLimitIsChecked) {
    TempDir dir;
    std::string mainText;
    for (int i = 0; i < 50; ++i) {
        dir.Write("I" + std::to_string(i) + ".INC", "x\n");
        mainText += "INCLUDE \"I" + std::to_string(i) + ".INC\"\n";
    }
    const auto l = Load(dir, mainText);
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.error, "Error at Line [50]\tIn file [MAIN.BAS]\t\t*** Too many INCLUDE files. Include file I49.INC is more than the 49 allowed! ***");
}

} // namespace
