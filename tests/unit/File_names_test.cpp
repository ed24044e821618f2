// Text files as the compiler reads and writes them: LF endings out, CR LF or LF in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "files/File_names.h"

using namespace kxtest;
namespace fs = std::filesystem;

namespace {

TEST(TextLines, WrittenWithLfEndingsEachCrLfInsideALineBecomingLf) {
    TempDir dir;
    const std::string path = dir.path() + "OUT.ASM";
    ASSERT_TRUE(WriteTextLines(path, {"\tMovlw 1", "", "one\r\ntwo", "\r\r\nend\r", "\r\n\r\n"}));
    EXPECT_EQ(dir.Read("OUT.ASM"), "\tMovlw 1\n\none\ntwo\n\r\nend\r\n\n\n\n");
}

TEST(TextLines, ReadWithCrLfOrLfEndingsAndAnUnendedLastLine) {
    TempDir dir;
    dir.Write("IN.BAS", "A = 1\r\nB = 2\n\r\nLAST");
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(dir.path() + "IN.BAS", lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"A = 1", "B = 2", "", "LAST"}));
    EXPECT_FALSE(ReadTextLines(dir.path() + "MISSING.BAS", lines));
}

// A support or device file is whole when its last line that holds more than blanks is the one it
// must end with (in any case, blanks after it): CR, LF and CR LF each end a line, as they do where
// the file is read.
TEST(TextLines, DamagedFileReasonReadsTheLastLineWithTextWhateverTheLineEnds) {
    const std::string cutShort = "it does not end with its last line \"; end of X.INC\" (cut short, or changed)";
    struct Case {
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {"A\r\n; end of X.INC\r\n", ""},
        {"A\n; End Of x.inc  \t\n  \n\t\r\n\r\n", ""},
        {"A\r; end of X.INC", ""},
        {"; end of X.INC", ""},
        {"; end of X.INC\nMORE\n", cutShort},
        {"A\n; end of\rX.INC\n", cutShort},
        {"A\n  ; end of X.INC\n", cutShort},
        {"A\n; end of X.INC\f\n", cutShort},
        {"", "it is empty"},
        {" \r\n\t\n\r\r", "it is empty"},
    };
    TempDir dir;
    for (const Case& k : cases) {
        dir.Write("X.INC", k.text);
        EXPECT_EQ(DamagedFileReason(dir.path() + "X.INC", "; end of X.INC"), k.reason) << k.text;
    }
    EXPECT_TRUE(DamagedFileReason(dir.path() + "MISSING.INC", "; end of X.INC").starts_with("it cannot be read: "));
}

TEST(TextLines, ContainsUpperAsciiMatchesWhatTheUpperCaseCopyWouldContain) {
    for (const char* text : {"Program Memory Words Used:  1234", "MEMORY WORDS USED", "memory words used:", "x Memory words used", "MEMORY WORDS", "",
                             "memory words usedx", "MEMORY  WORDS USED", "\xE9memory words used"})
        EXPECT_EQ(ContainsUpperAscii(text, "MEMORY WORDS USED"), UpperAscii(text).find("MEMORY WORDS USED") != std::string::npos) << text;
    EXPECT_TRUE(ContainsUpperAscii("anything", ""));
}

} // namespace

namespace {

// One file under two paths, whichever way: the run compares its outputs with the program's files so.
TEST(FileIdentity, SameFileThroughALinkASecondNameTheCaseOrARelativePath) {
    TempDir dir;
    const std::string program = dir.Write("P.ASM", "NOP\n");
    fs::create_directories(dir.path() + "sub");
    fs::create_symlink("P.ASM", dir.path() + "LINK.BAS");
    fs::create_hard_link(program, dir.path() + "SECOND.BAS");
    dir.Write("OTHER.ASM", "NOP\n");
    for (const std::string& other : {dir.path() + "LINK.BAS", dir.path() + "SECOND.BAS", dir.path() + "p.asm", dir.path() + "sub/../P.ASM"})
        EXPECT_TRUE(SameFileOrName(program, other)) << other;
    EXPECT_TRUE(SameFileOrName(dir.path() + "NONE.lst", dir.path() + "none.LST")); // neither there yet
    EXPECT_FALSE(SameFileOrName(program, dir.path() + "OTHER.ASM"));
    EXPECT_FALSE(SameFileOrName(program, dir.path() + "P.ASM.INC"));
}

// An old output that cannot be removed is emptied instead, but only when it is a file of its own:
// never through a link, whose target is some other file.
TEST(FileIdentity, EmptyRegularFileEmptiesOnlyARegularFile) {
    TempDir dir;
    const std::string hex = dir.Write("P.HEX", ":00000001FF\n");
    EXPECT_TRUE(EmptyRegularFile(hex));
    EXPECT_EQ(dir.Read("P.HEX"), "");
    dir.Write("TARGET.BAS", "NOP\n");
    fs::create_symlink("TARGET.BAS", dir.path() + "P.cod");
    EXPECT_FALSE(EmptyRegularFile(dir.path() + "P.cod"));
    EXPECT_EQ(dir.Read("TARGET.BAS"), "NOP\n");
    fs::create_directories(dir.path() + "P.lst");
    EXPECT_FALSE(EmptyRegularFile(dir.path() + "P.lst"));
    EXPECT_FALSE(EmptyRegularFile(dir.path() + "P.err"));
}

} // namespace
