// Quoted strings of the output commands: one call of the character routine per character, W loaded
// once for a run of one character (every time on the 12-bit core, whose routines return with W
// cleared), characters as numbers so that a backslash reaches the routine as itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineFixture.h"
#include "statements/Quoted_output.h"

using namespace kxtest;
using Lines = std::vector<std::string>;

namespace {

struct StringCase {
    int core;
    CharacterOutput output;
    const char* line;
    Lines code;
    uint32_t endPosition; // of the closing quote
};

const StringCase kCases[] = {
    {14, CharacterOutput::Print, "\"AAB\"", {"\tMovlw 65", "\tCall print", "\tCall print", "\tMovlw 66", "\tCall print"}, 4},
    {12, CharacterOutput::Print, "\"AAB\"",
     {"\tMovlw 65", "\tCall print", "\tMovlw 65", "\tCall print", "\tMovlw 66", "\tCall print"}, 4},
    {18, CharacterOutput::Rsout, "\"\\'\"", {"\tMovlw 92", "\tCall rsout", "\tMovlw 39", "\tCall rsout"}, 3},
    {14, CharacterOutput::Hrsout, "\"\", 1", {}, 1},
    {14, CharacterOutput::Hrsout2, "\"aA\"", {"\tMovlw 97", "\tCall hrsout@2", "\tMovlw 65", "\tCall hrsout@2"}, 3},
};

TEST(QuotedOutput, OneCallPerCharacter) {
    for (const StringCase& k : kCases) {
        Compiler c;
        PrepareCompiler(c, 4, k.core);
        c.device.CodePageCount = 1;
        SetLine(c, k.line);
        EmitStringLiteralOutput(c, k.output);
        EXPECT_EQ(c.out.asmlist, k.code) << k.line;
        EXPECT_EQ(c.cur.LinePos, k.endPosition) << k.line;
    }
}

TEST(QuotedOutput, AMissingEndQuoteNamesTheStatement) {
    const std::pair<CharacterOutput, std::string> cases[] = {
        {CharacterOutput::Print, "'PRINT' Character String End Quote Missing"},
        {CharacterOutput::Rsout, "'RSOUT' Character String End Quote Missing"},
        {CharacterOutput::Hrsout, "'' Character String End Quote Missing"},
    };
    for (const auto& [output, message] : cases) {
        Compiler c;
        PrepareCompiler(c, 3, 14);
        SetLine(c, "\"AB");
        EmitStringLiteralOutput(c, output);
        const auto errors = ErrorTexts(c);
        ASSERT_EQ(errors.size(), 1u) << message;
        EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
    }
}

} // namespace
