// In-line assembler blocks and directives: the lines reach the assembler as typed, the directives'
// mistakes are the compiler's errors, and an #ERROR that assembles stops the build.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

TEST(AsmBlock, DirectivesWithoutTheirArgumentAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"#IF\n#ENDIF\n", "Variable or Value is Missing"},
        {"#DEFINE\n", "Variable or Value is Missing"},
        {"#INCLUDE\n", "Variable or Value is Missing"},
        {"#ERROR boom\n", "Missing quotes from error directive"},
    };
    for (const auto& [source, message] : cases) {
        TempDir dir;
        const auto out = CompileText(dir, std::string("DEVICE 16F877A\n") + source);
        EXPECT_FALSE(out.succeeded) << source;
        EXPECT_NE(out.ResultText().find(message), std::string::npos) << source << "\n" << out.ResultText();
    }
}

TEST(AsmBlock, AnErrorDirectiveTheAssemblerReachesStopsTheBuild) {
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 16F877A\n#IF 1\n#ERROR \"Boom here\"\n#ENDIF\n");
    EXPECT_FALSE(out.succeeded);
    EXPECT_NE(out.ResultText().find("(In Asm) Boom here"), std::string::npos) << out.ResultText();
}

// The block's lines are copied as typed, with the remarks around them, and nothing after ENDASM is
// taken into the block.
TEST(AsmBlock, LinesAreCopiedAsTyped) {
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 16F877A\nDIM B AS BYTE\nASM\n  Movlw 0x12 ; Keep Case\nENDASM\nB = 1\n");
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    EXPECT_TRUE(out.AsmContains("Movlw 0x12 ; Keep Case"));
    EXPECT_TRUE(out.AsmContains("; Start of Inline Code."));
    EXPECT_TRUE(out.AsmContains("; End of Inline Code."));
    EXPECT_FALSE(out.AsmContains("ENDASM"));
}

} // namespace
