// Running gpasm, reading its error file and listing, and the success lines of the result file.
#include <gtest/gtest.h>

#include <limits>
#include <sys/stat.h>

#include "TestSupport.h"
#include "driver/Assembler.h"
#include "driver/Driver.h"

using namespace kxtest;

namespace {

Compiler ForAsm(const TempDir& dir, const std::string& asmText, int coreBits) {
    Compiler c;
    DerivePaths(c, dir.path() + "PROG.BAS", BuildDir());
    dir.Write("PROG.ASM", asmText);
    c.device.core = static_cast<Core>(coreBits);
    return c;
}

TEST(Assembler, CleanProgramGivesNoErrorsAndItsWordCount) {
    TempDir dir;
    auto c = ForAsm(dir, "\tLIST p=16F84\n\t#include <p16f84.inc>\n\torg 0\n\tnop\n\tnop\n\tgoto $\n\tEND\n", 14);
    ASSERT_TRUE(RunAssembler(c));
    EXPECT_EQ(c.drv.AssemblerExitStatus, 0);
    EXPECT_EQ(CountAssemblerErrors(c), 0);
    ASSERT_TRUE(ReadCodeSize(c));
    EXPECT_EQ(c.drv.CodeUsed, 3u);
}

TEST(Assembler, ErrorLinesAreCountedAndKeptForTheReport) {
    TempDir dir;
    auto c = ForAsm(dir, "\tLIST p=16F84\n\t#include <p16f84.inc>\n\tgoto Nowhere\n\tBogus 3\n\tEND\n", 14);
    ASSERT_TRUE(RunAssembler(c));
    EXPECT_NE(c.drv.AssemblerExitStatus, 0);
    EXPECT_EQ(CountAssemblerErrors(c), 2);
    ASSERT_EQ(c.drv.AssemblerErrorLines.size(), 2u);
    EXPECT_EQ(c.drv.AssemblerErrorLines[0].rfind("Error[", 0), 0u);
    EXPECT_FALSE(dir.Exists("PROG.hex"));
}

TEST(Assembler, NoErrorFileCountsAsOne) {
    TempDir dir;
    Compiler c;
    DerivePaths(c, dir.path() + "PROG.BAS", BuildDir());
    EXPECT_EQ(CountAssemblerErrors(c), 1);
}

TEST(Assembler, Pic18CodeSizeLeavesOutConfigurationAndEepromBytes) {
    TempDir dir;
    auto c = ForAsm(dir,
                    "\tLIST p=18F452\n\t#include <p18f452.inc>\n\tCONFIG OSC=HS, WDT=OFF, LVP=OFF\n\torg 0\n\tnop\n\tnop\n\tbra $\n"
                    "\torg 0xF00000\n\tde 1,2,3,4\n\tEND\n",
                    18);
    ASSERT_TRUE(RunAssembler(c));
    ASSERT_EQ(CountAssemblerErrors(c), 0);
    ASSERT_TRUE(ReadCodeSize(c));
    EXPECT_EQ(c.drv.CodeUsed, 6u);
}

TEST(Assembler, ListingWithoutSizeLineIsReported) {
    TempDir dir;
    Compiler c;
    DerivePaths(c, dir.path() + "PROG.BAS", BuildDir());
    c.device.core = Core::Bits14;
    dir.Write("PROG.lst", "gpasm listing\nno size here\n");
    EXPECT_FALSE(ReadCodeSize(c));
    dir.Write("PROG.lst", "Program Memory Words Used:  123\n");
    EXPECT_TRUE(ReadCodeSize(c));
    EXPECT_EQ(c.drv.CodeUsed, 123u);
}

TEST(Assembler, HungAssemblerIsKilledAtItsTimeLimit) {
    TempDir dir;
    const std::string script = dir.Write("slow-assembler", "#!/bin/sh\nsleep 30\n");
    chmod(script.c_str(), 0755);
    auto c = ForAsm(dir, "\tEND\n", 14);
    c.paths.AssemblerProgram = script;
    c.drv.AssemblerTimeLimitSeconds = 1;
    EXPECT_FALSE(RunAssembler(c));
    EXPECT_TRUE(c.drv.AssemblerTimedOut);
}

// gpasm's time grows with the square of the program's length: so does the time it is given.
TEST(Assembler, TimeLimitGrowsWithTheSquareOfTheProgram) {
    EXPECT_EQ(AssemblerTimeLimit(120, 0), 120);
    EXPECT_EQ(AssemblerTimeLimit(120, 999), 120);
    EXPECT_EQ(AssemblerTimeLimit(120, 15000), 345);
    EXPECT_EQ(AssemblerTimeLimit(1, 300000), 90001);
    for (const uint64_t lines : {2000u, 10000u, 60000u}) EXPECT_EQ(AssemblerTimeLimit(0, 2 * lines), 4 * AssemblerTimeLimit(0, lines)) << lines;
    EXPECT_EQ(AssemblerTimeLimit(120, uint64_t{1} << 40), std::numeric_limits<int>::max());
}

// The words an assembler text must take at least: instruction lines that are assembled, nothing
// that is only defined, skipped or after END.
TEST(Assembler, FewestProgramWordsCountsOnlyWhatIsAssembled) {
    Compiler c;
    DerivePaths(c, "/nowhere/PROG.BAS", BuildDir());
    const std::vector<std::string> text = {
        ";*** banner", "\tNOLIST", LibraryIncludeLine(c), "\tLIST", "_X equ 32", "F1_000001 equ $ ; in [PROG.BAS] X = 1",
        "\tMovlw 1", "\tmovwf _X ; stored", "LOOP", "\tGoto LOOP", "ram_bank = 0",
        "M1\tMacro P1", "\tNop", "\tEndm", "\tif 0", "\tNop", "\tIF 1", "\tNop", "\tENDIF", "\tendif",
        "\twhile 0", "\tNop", "\tendw", "nop", "LBL nop", " Call _X", "\tF@Call _X", "\tEND", "\tNop"};
    EXPECT_EQ(FewestProgramWords(c, text), 5u); // Movlw, movwf, Goto, nop, LBL nop
    for (const char* line : {"\t#define NOTHING", "\tinclude \"more.inc\"", "\t#Include more.inc"}) {
        std::vector<std::string> redefined = text;
        redefined.insert(redefined.begin() + 5, line);
        EXPECT_EQ(FewestProgramWords(c, redefined), 0u) << line;
    }
}

struct TailCase {
    const char* name;
    int coreBits;
    uint32_t programSize;
    uint32_t codeUsed;
    bool missingDevice;
    bool flash;
    std::vector<std::string> expected;
};

class SuccessTail : public ::testing::TestWithParam<TailCase> {};

TEST_P(SuccessTail, GivesTheResultLines) {
    const auto& t = GetParam();
    Compiler c;
    c.device.DeviceName = t.coreBits == 18 ? "18F452" : "16F877A";
    c.device.core = static_cast<Core>(t.coreBits);
    c.device.ProgramMemorySize = t.programSize;
    c.device.AvailableRam = 368;
    c.device.DeviceStatementMissing = t.missingDevice;
    c.device.FlashCapable = t.flash;
    c.drv.CodeUsed = t.codeUsed;
    c.symbols.VariableBytesUsed = 15;
    c.symbols.SystemVariableBytes = 5;
    AppendSuccessTail(c);
    EXPECT_EQ(c.msg.ErrorMemo, t.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SuccessTail,
    ::testing::Values(
        TailCase{"Words", 14, 8192, 100, false, false,
                 {"16F877A,100,20,", "\tPROGRAM COMPILED OK. 100 Words used", "\t20 Variables used in the 16F877A from a possible 368"}},
        TailCase{"BytesAndDefault", 18, 32768, 500, true, false,
                 {"18F452,500,20,", "\tPROGRAM COMPILED OK. 500 Bytes used", "\t20 Variables used in the DEFAULT 18F452 from a possible 368"}},
        TailCase{"BelowBootloader", 14, 8192, 7936, false, true,
                 {"16F877A,7936,20,", "\tPROGRAM COMPILED OK. 7936 Words used", "\t20 Variables used in the 16F877A from a possible 368"}},
        TailCase{"OverBootloader", 14, 8192, 7937, false, true,
                 {"16F877A,7937,20,", "\tPROGRAM COMPILED OK. 7937 Words used", "\t20 Variables used in the 16F877A from a possible 368",
                  "\tWarning! Code will overwrite bootloader routine at top of program area.", "\tTHERE ARE WARNINGS!"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
