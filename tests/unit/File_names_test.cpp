// Text files as the compiler reads and writes them: LF endings out, CR LF or LF in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "files/File_names.h"

using namespace kxtest;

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

TEST(TextLines, ContainsUpperAsciiMatchesWhatTheUpperCaseCopyWouldContain) {
    for (const char* text : {"Program Memory Words Used:  1234", "MEMORY WORDS USED", "memory words used:", "x Memory words used", "MEMORY WORDS", "",
                             "memory words usedx", "MEMORY  WORDS USED", "\xE9memory words used"})
        EXPECT_EQ(ContainsUpperAscii(text, "MEMORY WORDS USED"), UpperAscii(text).find("MEMORY WORDS USED") != std::string::npos) << text;
    EXPECT_TRUE(ContainsUpperAscii("anything", ""));
}

} // namespace
