// GLCD_EXTERNAL_PRINT: with a print routine of the program's own found in the INC folder, the library
// of either core writes no print of its own, only the defines that tell the routine what the
// statements used, and includes the routine before the start-up code; the cursor routine only keeps
// the position for it, and the statements declare the variables the routine works in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace {

constexpr const char* kRoutine = "print\n\treturn\nset@font\n\treturn\n";

std::string Program(const std::string& device) {
    return "DEVICE " + device + R"(
DECLARE LCD_TYPE 1
DECLARE LCD_DTPORT PORTD
DECLARE INTERNAL_FONT 0
DECLARE FONT_ADDR 3
DECLARE GLCD_EXTERNAL_PRINT MYPRINT
PRINT AT 1, 2, FONT 1, INVERSE 1, "A"
END
)";
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

TEST(GlcdExternalPrint, TheLibraryWritesTheDefinesAndIncludesTheRoutine) {
    const CompilerFolder compiler("MYPRINT.INC", kRoutine);
    for (const std::string device : {"16F877A", "18F452"}) {
        TempDir dir;
        CompileOptions options;
        options.compilerFolder = compiler.path();
        const auto out = CompileText(dir, Program(device), options);
        ASSERT_TRUE(out.succeeded) << device << "\n" << out.ResultText();
        for (const std::string define : {"\t#define INTERNAL@FONT 0", "\t#define FONT_SLAVE@ADDR 3", "\t#define FONT@REQ 1", "\t#define MODIFIERS@REQ 1",
                                         "\t#define INVERSE_MOD@REQ 1", "\t#define XOR_MOD@REQ 0", "\t#define OR_MOD@REQ 0"})
            EXPECT_TRUE(HasLine(out.library, define)) << device << ": " << define;
        const auto include = std::find_if(out.library.begin(), out.library.end(),
                                          [](const std::string& line) { return line.starts_with("\t#include") && line.ends_with("MYPRINT.INC\""); });
        const auto start = std::find_if(out.library.begin(), out.library.end(), [](const std::string& line) { return line.starts_with("Start@"); });
        EXPECT_TRUE(include != out.library.end() && include < start) << device << ": the routine stands before the start-up code";
        EXPECT_FALSE(std::any_of(out.library.begin(), out.library.end(), [](const std::string& line) { return line.starts_with("print "); }))
            << device << ": no print of the library's own";
        // The cursor keeps the column and line for the routine and addresses nothing itself.
        const auto cursor = std::find_if(out.library.begin(), out.library.end(), [](const std::string& line) { return line.starts_with("glcd_cur "); });
        ASSERT_NE(cursor, out.library.end()) << device;
        ASSERT_GT(out.library.end() - cursor, 4) << device;
        EXPECT_EQ(*(cursor + 3), "\tmovwf _GLCD_YPOS") << device;
        EXPECT_EQ(*(cursor + 4), "\tgoto i@nt") << device;
        for (const std::string variable : {"_PFONT_CHR#ADDRS", "_PFONT_TBL#ADDRSH", "_OVERWRITE#MASKHHH", "_PCHAR#DATAHHH", "_PPRINT#DATA", "_GLCD_YPOS"})
            EXPECT_TRUE(std::any_of(out.library.begin(), out.library.end(), [&](const std::string& line) { return line.starts_with(variable + " = "); }))
                << device << ": " << variable;
    }
}

} // namespace
