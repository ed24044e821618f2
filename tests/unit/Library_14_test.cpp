// The 14-bit library writer's text: the frame's sections, the vectors, the macros, the start-up code,
// the gating and closure of the routine blocks, the word counter and the writer's own error reports.
// What the routines compute and how long they take is shown by running them (tests/sim).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Library14Fixture.h"
#include "LineFixture.h"
#include "library/Library_writers.h"
#include "library/Library_14/Library_14.h"

using namespace kxtest;
namespace fs = std::filesystem;

namespace {

using LR = LibraryRequests;

// Looks for a fragment anywhere in a line, so a negative check made with it also rules out the
// text when a label or an operand surrounds it. An empty list gives false.
bool HasLineContaining(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// ---- lines and words ---------------------------------------------------------------------------------

TEST(Library14Words, EachLineCountsTheWordsOfItsInstruction) {
    // A label in column 0 does not hide the instruction after it, and upper and lower case count
    // alike. Assembler directives, equates, comments, macro definitions and the set@page macro
    // call take no program word. bz counts 2 because the assembler expands it to a status bit test
    // followed by a goto, while skpnz is the bit test alone.
    const std::pair<std::string, uint32_t> cases[] = {
        {"\tmovwf 12", 1},           {"dig addlw 1", 1},        {"i@nt bcf 3,7", 1},     {"dl@us\tclrf 13", 1},
        {"\tMOVWF 12", 1},           {"\tskpnz", 1},            {"\tgoto $ - 2", 1},     {"\tbz Somewhere", 2},
        {"Start@", 0},               {"XTAL = 4", 0},           {"ram_bank = 0", 0},     {"\torg 4", 0},
        {"\t#include \"/x/y.INC\"", 0}, {"f@call macro dest", 0}, {"\tif (dest < 1)", 0}, {"\tendm", 0},
        {"\tset@page print", 0},     {"; movwf 12", 0},         {"", 0},                 {"s@b\tmacro varin", 0},
    };
    for (const auto& [line, words] : cases) EXPECT_EQ(lib14::InstructionWords(line), words) << line;
}

// The text is read as the assembler would read it with _CORE equal to 14: the IFNDEF body and both
// ERROR branches drop out, the _CORE == 16 half is skipped with its bra, and the ELSE half is
// counted. The nested IF (_CORE == 14) || 0 holds, so its nop counts too. A label standing alone,
// such as l@div, adds nothing.
TEST(Library14Words, AnIncludeCountsOnlyTheCodeThatAssemblesOnA14BitCore) {
    const std::vector<std::string> include = {
        "; a support file",          "\tIFNDEF _CORE",           "\tERROR \"set _CORE\"",   "\tENDIF",
        "\tIF _CORE != 14 && _CORE != 16", "\tERROR \"bad core\"", "\tENDIF",             "\tIF _CORE == 16",
        "l@div\tclrf PPZ",           "\tbra l@div",              "\tELSE",                 "l@div",
        "l@mod\tclrf PPZ",           "\tmovlw 32",               "lp@\trlf PP0,f",         "\tcall helper@",
        "\tgoto lp@",                "\tgoto $ + 1",             "\tgoto i@nt",            "\tIF (_CORE == 14) || 0",
        "\tnop",                     "\tENDIF",                  "\tENDIF",
    };
    const lib14::IncludeFacts facts = lib14::ReadIncludeFacts(include);
    EXPECT_EQ(facts.error, "");
    EXPECT_EQ(facts.size, 8u); // clrf, movlw, rlf, call, three gotos, nop
    // A jump target counts as outside when no counted line of the include defines it. lp@ is
    // defined there and $ + 1 is relative, so helper@ and i@nt remain, in the order they are met.
    EXPECT_EQ(facts.outsideTargets, (std::vector<std::string>{"helper@", "i@nt"}));
}

// Four ways to lose track of the conditions: a symbol whose value is unknown, an IFDEF on an
// unknown name, an IF left open at the end, and an ENDIF without its IF. Each must fill the error
// field, because a guessed branch would make the word count wrong without a sign of it.
TEST(Library14Words, AnIncludeWhoseConditionsCannotBeFollowedIsReported) {
    EXPECT_NE(lib14::ReadIncludeFacts({"\tIF DEBUG_LEVEL > 2", "\tnop", "\tENDIF"}).error, "");
    EXPECT_NE(lib14::ReadIncludeFacts({"\tIFDEF SOMETHING", "\tnop", "\tENDIF"}).error, "");
    EXPECT_NE(lib14::ReadIncludeFacts({"\tIF _CORE == 14", "\tnop"}).error, "");
    EXPECT_NE(lib14::ReadIncludeFacts({"\tnop", "\tENDIF"}).error, "");
}

// ---- the frame ---------------------------------------------------------------------------------------

TEST(Library14Frame, AProgramWithoutRequestsGetsTheResetJumpAndStartAlone) {
    Library14Fixture f("16F84");
    ASSERT_TRUE(f.loaded);
    // The single word is the goto. The org directive and the bare Start@ label take no program
    // memory.
    EXPECT_EQ(f.Write(), 1u);
    ASSERT_GE(f.lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(f.lines.end() - 3, f.lines.end()), (std::vector<std::string>{"\torg 0", "\tgoto Start@", "Start@"}));
    EXPECT_EQ(f.c.msg.ErrorCount, 0u);
}

TEST(Library14Frame, HeaderSectionsStandInTheirOrder) {
    Library14Fixture f("16F84");
    // Entry 0 of the include table is a blank slot. The main source is listed as F1, and table
    // entry 1 becomes F2 and entry 2 becomes F3.
    f.c.source.IncludeTable = {"", "/src/ONE.INC", "/src/TWO.INC"};
    f.c.decl.config = {true, "\t__CONFIG _XT_OSC & _WDT_OFF"};
    // The flag in each macro entry decides whether a request equate is written: SHOUT gets its
    // #REQ line, and QUIET, whose flag is false, must leave no trace.
    f.c.macros.entries = {{"SHOUT", true, 0}, {"QUIET", false, 0}};
    f.Write();
    const std::vector<std::string> head = {"\tLIST", ";{", ";FILE F1 = " + f.c.paths.SourceFilePath, ";FILE F2 = /src/ONE.INC",
                                           ";FILE F3 = /src/TWO.INC", ";}", ";[Variable Listing]", ";[End Listing]"};
    ASSERT_GE(f.lines.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(f.lines.begin(), f.lines.begin() + head.size()), head);
    const std::vector<std::string> ordered = {
        ";*             KAMBRIX Compiler. Version 2.1.3         *", " #define CONFIG_REQ 1",
        "\tLIST  P = 16F84,f = INHX8M ,w = 2, x = on, r = DEC, mm = ON, n = 0, c = 255",
        "\t#include \"" + BuildDir() + "INC/P16F84.tvm\"", "XTAL = 4", "_CORE = 14", "BANK0_START = 12", "BANK0_END = 79",
        "ram_bank = 0", "SHOUT#REQ = 1", "\t__CONFIG _XT_OSC & _WDT_OFF", "F@Call macro dest",
        "\t#include \"" + BuildDir() + "INC/REG_LD14.INC\"", "\torg 0"};
    // Each line must stand strictly after the one before it. An index that reaches lines.size()
    // means the line was not found, so the ASSERT_LT has to come before the comparison. Starting
    // from 0 also demands that the first expected line is not the first line of the file, which
    // here is the LIST line.
    size_t previous = 0;
    for (const auto& line : ordered) {
        const size_t at = f.IndexOf(line);
        ASSERT_LT(at, f.lines.size()) << line << "\n" << f.Text();
        EXPECT_GT(at, previous) << line;
        previous = at;
    }
    EXPECT_FALSE(f.Has("QUIET#REQ = 1"));
    EXPECT_FALSE(f.Has("BANK1_START = 0")); // banks without RAM get no equates
}

TEST(Library14Frame, BannerLinesKeepTheBoxWidth) {
    Library14Fixture f;
    f.Write();
    // The top border is found by its full text and the four lines after it complete the box. The
    // bounds check on top + 4 covers a missing border as well, since the index is then past the
    // end.
    const size_t top = f.IndexOf(";*******************************************************");
    ASSERT_LT(top + 4, f.lines.size());
    for (size_t i = top; i <= top + 4; ++i) EXPECT_EQ(f.lines[i].size(), 56u) << f.lines[i];
    EXPECT_EQ(f.lines[top + 4], f.lines[top]);
}

TEST(Library14Frame, VariableListingShowsArraysBitsAndScalars) {
    Library14Fixture f;
    // Adds a symbol row and marks it for the listing. It sets the flag on rows.back(), so it
    // depends on AddRow having appended the new row last.
    const auto listed = [&f](const std::string& name, uint8_t type, uint32_t address, uint8_t kind, uint16_t bit) {
        AddRow(f.c, name, type, address, kind, bit);
        f.c.symbols.rows.back().Listed = true;
    };
    // Addresses and array sizes are listed in hexadecimal, while the size of a scalar is its plain
    // byte count. A bit is shown as address, dot and bit number. The last argument of the helper
    // is thus an element count for the arrays and a bit number for FLAG.
    listed("TABLE", TypeWordArray, 0x30, KindWordArrayHead, 40);
    listed("BYTES", TypeByteArray, 0x22, KindByteArrayHead, 5);
    listed("COUNT", TypeDword, 0x20, KindUserVariable, 0);
    listed("FLAG", TypeBit, 0x21, KindAlias, 3);
    // SECRET is added without the Listed mark and PP0 is a system variable, so neither may appear
    // in this listing. The second fixture shows that ShowSystemVariables alone brings PP0 in, at
    // address 12, printed as 000C.
    AddRow(f.c, "SECRET", TypeByte, 0x40, KindUserVariable);
    f.Declare({"PP0"});
    f.Write();
    EXPECT_TRUE(f.Has(";TABLE,0030,DT_BYTE,50")); // 40 words are 0x50 bytes
    EXPECT_TRUE(f.Has(";BYTES,0022,DT_BYTE,05"));
    EXPECT_TRUE(f.Has(";COUNT,0020,DT_DWORD,4"));
    EXPECT_TRUE(f.Has(";FLAG,0021.3,DT_BIT"));
    EXPECT_FALSE(HasLineContaining(f.lines, ";SECRET"));
    EXPECT_FALSE(HasLineContaining(f.lines, ";PP0,"));

    Library14Fixture shown;
    shown.Declare({"PP0"});
    shown.c.set.ShowSystemVariables = true;
    shown.Write();
    EXPECT_TRUE(shown.Has(";PP0,000C,DT_BYTE,1"));
}

TEST(Library14Frame, SystemVariablesAreEquatedByName) {
    Library14Fixture f;
    // The declared names receive consecutive addresses starting at 12. Many expected lines further
    // down contain such addresses as plain numbers, so the order in which names are declared is
    // part of what those tests expect.
    f.Declare({"PP0", "PP0H"});
    f.Write();
    EXPECT_TRUE(f.Has("PP0 = 12"));
    EXPECT_TRUE(f.Has("PP0H = 13"));
    EXPECT_LT(f.IndexOf("\t#include \"" + BuildDir() + "INC/REG_LD14.INC\""), f.IndexOf("PP0 = 12"));
}

TEST(Library14Frame, EepromDataIsWrittenAtTheDevicesEepromAddress) {
    Library14Fixture f;
    f.c.stmt.EdataTable = {"1", "\"AB\""};
    f.c.need.NeedEdataTable = true;
    f.Write();
    // The data directives move the assembler's location to 8448, hexadecimal 2100, so an org 0
    // must follow them before any program code is written. The data entries are copied as they
    // stand, quotes included.
    EXPECT_EQ(f.LinesFrom("\tOrg 8448", 4), (std::vector<std::string>{"\tOrg 8448", "\tDE 1", "\tDE \"AB\"", "\torg 0"}));
}

// With the core switched off, neither the reset jump nor Start@ is written, even though a delay
// routine was requested, and the returned word count is 0.
TEST(Library14Frame, RoutineBlocksSwitchedOffEndTheFileAtOrgZero) {
    Library14Fixture f;
    f.c.set.LibraryCore = false;
    f.c.need.NeedDelayms = true;
    f.DeclareArithmeticWork();
    EXPECT_EQ(f.Write(), 0u);
    EXPECT_EQ(f.lines.back(), "\torg 0");
}

TEST(Library14Frame, AFileThatCannotBeCreatedIsReportedAndCountsNothing) {
    Library14Fixture f;
    // The folder does not exist, so opening the file fails whatever the permissions are. The
    // failure is expected in two places with different wording: the message box, caught here by
    // replacing the callback, and the error memo, which also raises the error count by one.
    f.c.paths.LibraryFilePath = f.dir.path() + "missing/folder/PROG.TVQ";
    std::string box;
    f.c.ui.MessageBox = [&box](const std::string& text) { box = text; };
    EXPECT_EQ(WriteLibraryFile14(f.c), 0u);
    EXPECT_EQ(box, "Unable to Create " + f.c.paths.LibraryFilePath + ": No such file or directory\r\nMake sure it's not Write Protected and that its disk has room");
    EXPECT_EQ(f.c.msg.ErrorMemo, std::vector<std::string>{"Unable to Create Library file " + f.c.paths.LibraryFilePath + ": No such file or directory"});
    EXPECT_EQ(f.c.msg.ErrorCount, 1u);
}

// ---- reset code and interrupt vector -----------------------------------------------------------------

TEST(Library14Vectors, TheBootloaderLayoutFillsWordsZeroToThree) {
    // The layout always occupies words 0 to 3, with the goto in word 3. On a device with several
    // code pages, words 1 and 2 load register 10, PCLATH, with the page of Start@. On a device
    // with one page two nops take their place, so the position of the goto and the count of 4 stay
    // the same.
    Library14Fixture f("16F877A");
    EXPECT_EQ(f.Write(), 4u);
    EXPECT_EQ(f.LinesFrom("\torg 0", 6),
              (std::vector<std::string>{"\torg 0", "\tnop", "\tmovlw high Start@", "\tmovwf 10", "\tgoto Start@", "\torg 4"}));

    Library14Fixture onePage("16F818");
    EXPECT_EQ(onePage.Write(), 4u);
    EXPECT_EQ(onePage.LinesFrom("\torg 0", 6), (std::vector<std::string>{"\torg 0", "\tnop", "\tnop", "\tnop", "\tgoto Start@", "\torg 4"}));
}

TEST(Library14Vectors, ADeviceThatCannotWriteItsFlashGetsNoBootloaderLayout) {
    Library14Fixture f("16F628A");
    // The request is switched on explicitly and the writer is expected to clear it in the shared
    // settings, so code that reads the flag after the write sees the layout that was really used.
    f.c.set.BootloaderEnabled = true;
    EXPECT_EQ(f.Write(), 1u);
    EXPECT_FALSE(f.c.set.BootloaderEnabled);
}

// Start@ follows every routine and may lie beyond page 0: the reset jump must select its page.
TEST(Library14Vectors, TheResetJumpSelectsTheStartupPageOnDevicesOfSeveralPages) {
    // A goto carries only 11 address bits and the upper bits come from PCLATH, so the page has to
    // be loaded first: two words plus the goto make 3. With the debugger option a nop is placed in
    // word 0, which makes 4.
    Library14Fixture f("16F877A");
    f.c.set.BootloaderEnabled = false;
    EXPECT_EQ(f.Write(), 3u);
    EXPECT_EQ(f.LinesFrom("\torg 0", 4), (std::vector<std::string>{"\torg 0", "\tmovlw high Start@", "\tmovwf 10", "\tgoto Start@"}));

    Library14Fixture icd("16F877A");
    icd.c.set.BootloaderEnabled = false;
    icd.c.set.IcdEnabled = true;
    EXPECT_EQ(icd.Write(), 4u);
    EXPECT_EQ(icd.LinesFrom("\torg 0", 5),
              (std::vector<std::string>{"\torg 0", "\tnop", "\tmovlw high Start@", "\tmovwf 10", "\tgoto Start@"}));
}

TEST(Library14Vectors, AHardwareInterruptSavesTheContextAndJumpsToItsHandler) {
    Library14Fixture f("16F628A");
    f.c.drv.HardwareInterruptUsed = true;
    f.c.decl.InterruptHandlerLabel = "MyIsr";
    // The result counts up to the highest word reached, so the gap between the reset jump and the
    // vector is included: words 0 to 3 give 4, and the seven instructions from word 4 on bring it
    // to 11.
    EXPECT_EQ(f.Write(), 4u + 7u);
    // The order of the save matters. W is stored first because the next instruction overwrites it.
    // Register 3, the status register, is read into W before it is cleared, and clearing it
    // selects bank 0 before SSAVE is written.
    EXPECT_EQ(f.LinesFrom("\torg 0", 10), (std::vector<std::string>{"\torg 0", "\tgoto Start@", "\torg 4", "\tmovwf WSAVE", "\tmovfw 3",
                                                                     "\tclrf 3", "\tmovwf SSAVE", "\tmovfw 4", "\tmovwf FSRSAVE",
                                                                     "\tgoto MyIsr"}));

    // On a device with several pages PCLATH is saved as well, and it must be saved before the
    // handler's page is loaded into it. The ten words are clrwdt, four for W and status, two for
    // PCLATH, two for the page of MyIsr and the goto. With FsrContextSave off, the two
    // instructions that save register 4 are absent.
    Library14Fixture paged("16F877A");
    paged.c.drv.HardwareInterruptUsed = true;
    paged.c.decl.InterruptHandlerLabel = "MyIsr";
    paged.c.set.WatchdogEnabled = true;
    paged.c.set.FsrContextSave = false;
    EXPECT_EQ(paged.Write(), 4u + 10u);
    EXPECT_EQ(paged.LinesFrom("\torg 4", 11),
              (std::vector<std::string>{"\torg 4", "\tclrwdt", "\tmovwf WSAVE", "\tmovfw 3", "\tclrf 3", "\tmovwf SSAVE", "\tmovfw 10",
                                        "\tmovwf PSAVE", "\tmovlw high MyIsr", "\tmovwf 10", "\tgoto MyIsr"}));
    EXPECT_EQ(std::count(paged.lines.begin(), paged.lines.end(), "\torg 4"), 1); // the bootloader layout wrote it
}

TEST(Library14Vectors, ASoftwareInterruptGetsAReturnAtTheVector) {
    Library14Fixture f("16F84");
    f.c.decl.soft.declared = true;
    // One goto, three unused words and the return at word 4 make 5, since the gap before the
    // vector is counted.
    EXPECT_EQ(f.Write(), 5u);
    EXPECT_EQ(f.LinesFrom("\torg 4", 2), (std::vector<std::string>{"\torg 4", "\treturn"}));
}

// ---- macros ------------------------------------------------------------------------------------------

TEST(Library14Macros, OnePageMacrosManageNoPageBits) {
    Library14Fixture f("16F84");
    f.Write();
    // With one page the two conditions have empty branches, so the macro comes down to a plain
    // call. The backward and forward cases differ only on devices that have page bits to manage.
    EXPECT_EQ(f.LinesFrom("F@Call macro dest", 9), (std::vector<std::string>{"F@Call macro dest", "\tif (dest < 1)", "\telse",
                                                                             "\tif (dest > $)", "\telse", "\tendif", "\tendif",
                                                                             "\tcall dest", "\tendm"}));
    // No instruction; a comment keeps the body from being empty, which gpasm cannot expand.
    EXPECT_EQ(f.LinesFrom("set@page macro dest", 3),
              (std::vector<std::string>{"set@page macro dest", "; one code page: no page bits to set", "\tendm"}));
    EXPECT_FALSE(HasLineContaining(f.lines, "clrwdt"));
}

// Bits 3 and 4 of register 10 supply bits 11 and 12 of a program address. The mask 2048 therefore
// tests the bit that goes to 10,3 and 4096 the one that goes to 10,4. A page holds 2048 words, so
// a two-page device needs the first test alone. The mask 6144 is 2048 + 4096: when both bits are
// zero, the destination is in page 0.
TEST(Library14Macros, TwoPagesManageBitThreeAndFourPagesBitFourToo) {
    Library14Fixture two("16F88");
    two.Write();
    EXPECT_TRUE(two.Has("\tbsf 10,3"));
    EXPECT_FALSE(two.Has("\tbsf 10,4"));
    EXPECT_EQ(two.LinesFrom("set@page macro dest", 7), (std::vector<std::string>{"set@page macro dest", "\tif ((dest & 2048) == 0)",
                                                                                 "\tbcf 10,3", "\telse", "\tbsf 10,3", "\tendif",
                                                                                 "\tendm"}));
    Library14Fixture four("16F877A");
    four.Write();
    EXPECT_TRUE(four.Has("\tif ((dest & 4096) == 0)"));
    EXPECT_TRUE(four.Has("\tbsf 10,4"));
    // A backward destination in page 0 is reached with one clrf.
    EXPECT_TRUE(four.Has("\tif ((dest & 6144) == 0)"));
    EXPECT_TRUE(four.Has("\tclrf 10"));
}

TEST(Library14Macros, TheWatchdogAddsAClearToJumpsOntoThemselves) {
    Library14Fixture f("16F84");
    f.c.set.WatchdogEnabled = true;
    f.Write();
    // A jump whose destination is its own address never leaves that instruction, so the watchdog
    // would run out unless it is cleared there. The check compares dest with $ while assembling,
    // so other jumps pay no extra word. F@Call keeps its usual first line, because the clear
    // belongs to jumps and not to calls.
    EXPECT_EQ(f.LinesFrom("F@Jump macro dest", 4), (std::vector<std::string>{"F@Jump macro dest", "\tif($ == dest)", "\tclrwdt", "\tendif"}));
    EXPECT_EQ(f.LinesFrom("set@page macro dest", 4), (std::vector<std::string>{"set@page macro dest", "\tif(dest == $)", "\tclrwdt", "\tendif"}));
    EXPECT_EQ(f.LinesFrom("F@Call macro dest", 2)[1], "\tif (dest < 1)");
}

TEST(Library14Macros, BankMacrosHandleTheBanksTheDeviceHas) {
    Library14Fixture f("16F84");
    // Forces a device with a single RAM bank, so s@b may record no bank other than 0.
    f.c.device.RamBankLimit = 0;
    f.Write();
    const size_t sb = f.IndexOf("s@b\tmacro varin");
    const size_t rb = f.IndexOf("r@b\tmacro");
    ASSERT_LT(rb, f.lines.size());
    // Cuts out the body of s@b, from its first line up to the first line of r@b, so that ram_bank
    // lines belonging to other macros do not enter the count. This relies on s@b being written
    // before r@b.
    const std::vector<std::string> sbLines(f.lines.begin() + sb, f.lines.begin() + rb);
    EXPECT_EQ(std::count(sbLines.begin(), sbLines.end(), "ram_bank = 0"), 1);
    EXPECT_FALSE(HasLineContaining(sbLines, "ram_bank = 1"));
    // ram_bank is an assembler symbol that holds the bank currently selected. r@b emits the bcf
    // only if that bank bit is set, then records bank 0, so a reset from bank 0 costs no word.
    // With four banks the second bit, mask 2, is tested too.
    EXPECT_EQ(f.LinesFrom("r@b\tmacro", 6), (std::vector<std::string>{"r@b\tmacro", "\tif((ram_bank & 1) != 0)", "\tbcf 3,5", "\tendif",
                                                                     "ram_bank = 0", "\tendm"}));
    Library14Fixture four("16F877A");
    four.Write();
    EXPECT_TRUE(four.Has("ram_bank = 3"));
    EXPECT_TRUE(four.Has("\tif((ram_bank & 2) != 0)"));
}

// ---- start-up and common exit ------------------------------------------------------------------------

TEST(Library14Startup, TheCommonExitClearsTheBankBitsAndReturns) {
    // The exit has two entries: i@nt clears status bit 7 as well, and i@nt2 starts one instruction
    // later and clears the two bank bits alone. With the watchdog on the block still has 5 words,
    // so the clrwdt must not lengthen it. Unless the exit is requested, nothing of it is written.
    Library14Fixture f;
    f.c.need.NeedFin = true;
    EXPECT_EQ(f.Write(), 1u + 5u);
    EXPECT_EQ(f.LinesFrom("i@nt bcf 3,7", 5), (std::vector<std::string>{"i@nt bcf 3,7", "i@nt2 bcf 3,5", "\tbcf 3,6", "\tnop", "\treturn"}));

    Library14Fixture guarded;
    guarded.c.need.NeedFin = true;
    guarded.c.set.WatchdogEnabled = true;
    EXPECT_EQ(guarded.Write(), 1u + 5u);
    EXPECT_TRUE(guarded.Has("\tclrwdt"));

    Library14Fixture none;
    none.Write();
    EXPECT_FALSE(HasLineContaining(none.lines, "i@nt"));
}

TEST(Library14Startup, DeclaredStateBytesAreClearedAtStart) {
    Library14Fixture f;
    // BPF is declared first and so lies at address 12, which is why it is cleared by number while
    // the other two are cleared by name. The bytes are cleared in the writer's own order, not in
    // the order of declaration, and bits 6 and 7 of _FP_FLAGS are set right after its clear.
    f.Declare({"BPF", "_FP_FLAGS", "_GLCD_FONT"});
    f.Write();
    EXPECT_EQ(f.LinesFrom("Start@", 6), (std::vector<std::string>{"Start@", "\tclrf _FP_FLAGS", "\tbsf _FP_FLAGS,6", "\tbsf _FP_FLAGS,7", "\tclrf 12", "\tclrf _GLCD_FONT"}));
    EXPECT_EQ(f.lines.back(), "\tclrf _GLCD_FONT");
}

TEST(Library14Startup, SerialAndI2cTogetherAreInterleaved) {
    Library14Fixture f("16F877A", 20);
    f.c.need.NeedHserialInit = true;
    f.c.need.NeedMsspInit = true;
    f.c.set.HserialSettings.Txsta = 36;
    f.c.set.HserialSettings.Baud = 9600;
    f.Write();
    // Sharing the bank switch is the point of the combined form: the four bank 1 registers are
    // loaded between one bsf 3,5 and one bcf 3,5, and the two bank 0 registers follow. At 20 MHz,
    // 129 gives 20,000,000 / (16 * 130) = 9615 baud, and 49 gives 20,000,000 / (4 * 50) = 100 kHz.
    EXPECT_EQ(f.LinesFrom("Start@", 15),
              (std::vector<std::string>{"Start@", "\tbsf 3,5", "\tmovlw 129", "\tmovwf 153", "\tmovlw 36", "\tmovwf 152", "\tmovlw 49",
                                        "\tmovwf 147", "\tmovlw 10000000b", "\tmovwf 148", "\tbcf 3,5", "\tmovlw 144", "\tmovwf 24",
                                        "\tmovlw 40", "\tmovwf 20"}));
}

// Alone, the serial port is set up in bank 1 first and then in bank 0, while the I2C port does its
// bank 0 register first. Both end with bank 0 selected. At 4 MHz the value 25 gives 4,000,000 /
// (64 * 26) = 2404 baud, and 9 gives 4,000,000 / (4 * 10) = 100 kHz.
TEST(Library14Startup, SerialAloneAndI2cAloneHaveTheirOwnForms) {
    Library14Fixture serial("16F877A");
    serial.c.need.NeedHserialInit = true;
    serial.Write();
    EXPECT_EQ(serial.LinesFrom("Start@", 9), (std::vector<std::string>{"Start@", "\tbsf 3,5", "\tmovlw 25", "\tmovwf 153", "\tmovlw 32",
                                                                      "\tmovwf 152", "\tbcf 3,5", "\tmovlw 144", "\tmovwf 24"}));
    Library14Fixture i2c("16F877A");
    i2c.c.need.NeedMsspInit = true;
    i2c.Write();
    EXPECT_EQ(i2c.LinesFrom("Start@", 9), (std::vector<std::string>{"Start@", "\tmovlw 40", "\tmovwf 20", "\tbsf 3,5", "\tmovlw 9",
                                                                   "\tmovwf 147", "\tmovlw 10000000b", "\tmovwf 148", "\tbcf 3,5"}));
}

TEST(Library14Startup, TheOscillatorCalibrationIsReadFromTheLastWord) {
    Library14Fixture f("16F84");
    f.c.decl.osccal.for1024 = true;
    f.Write();
    // The call to word 1023, the last of 1024, has to come back with the calibration value in W.
    // Only the bank select stands between the call and the store, and bsf leaves W unchanged.
    EXPECT_EQ(f.LinesFrom("Start@", 5), (std::vector<std::string>{"Start@", "\tcall 1023", "\tbsf 3,5", "\tmovwf OSCCAL", "\tbcf 3,5"}));
}

// An include in the start-up code would run at reset: the external print routine stands before
// Start@ with the other routines.
TEST(Library14Startup, TheExternalGraphicPrintRoutineStandsOutOfTheStartupPath) {
    Library14Fixture f("16F877A");
    f.c.set.GlcdExternalPrint = {"MYPRINT", true};
    f.c.set.LcdType = 1;
    f.c.need.NeedPrint = true;
    f.Declare({"_GLCD_XPOS", "_GLCD_YPOS"});
    f.Write();
    const std::string include = "\t#include \"" + BuildDir() + "INC/MYPRINT.INC\"";
    // The include is the line directly before Start@, and the last line of the file is a plain
    // clear. Together these show that the reset path holds the start-up code and nothing of the
    // print routine.
    EXPECT_EQ(f.IndexOf(include) + 1, f.IndexOf("Start@"));
    EXPECT_EQ(f.LinesFrom("Start@", 3), (std::vector<std::string>{"Start@", "\tclrf _GLCD_XPOS", "\tclrf _GLCD_YPOS"}));
    EXPECT_EQ(f.lines.back(), "\tclrf _GLCD_YPOS");
}

// ---- hardware serial equates -------------------------------------------------------------------------

TEST(Library14Serial, TheBaudRateRegisterIsComputedUnlessTheProgramGaveIt) {
    // spbrg and txstaAfter are what the writer must produce, and txsta is what the program asked
    // for. Bit 2 of TXSTA chooses the divider: 32 means 64, and 36 means 16. For 4 MHz and 9600
    // the writer changes 32 to 36, since 4,000,000 / (16 * 26) = 9615. For 20 MHz and 2400 it goes
    // the other way, since 520 does not fit the 8-bit register and 20,000,000 / (64 * 130) = 2404.
    struct Case {
        int xtal;
        uint32_t baud, txsta, spbrg, txstaAfter;
    };
    // The divider TXSTA selects, unless it misses the rate by more than a receiver allows (4 MHz / 64 /
    // 7 = 8929 for 9600) or cannot reach it (20 MHz / 16 needs 520 for 2400), while the other comes closer.
    for (const Case& k : {Case{4, 2400, 32, 25, 32}, Case{20, 9600, 36, 129, 36}, Case{4, 9600, 32, 25, 36}, Case{20, 2400, 36, 129, 32}}) {
        Library14Fixture f("16F877A", k.xtal);
        f.c.need.NeedHrsout = true;
        f.c.set.HserialSettings.Baud = k.baud;
        f.c.set.HserialSettings.Txsta = k.txsta;
        f.Write();
        EXPECT_EQ(f.c.msg.ErrorCount, 0u) << k.xtal << " MHz, " << k.baud;
        EXPECT_TRUE(f.Has("HSERIAL_SPBRG = " + std::to_string(k.spbrg))) << k.xtal << " MHz, " << k.baud;
        EXPECT_TRUE(f.Has("HSERIAL_TXSTA = " + std::to_string(k.txstaAfter))) << k.xtal << " MHz, " << k.baud;
        EXPECT_TRUE(f.Has("HSERIAL_BAUD = " + std::to_string(k.baud)));
    }
    // A register value given by the program is written as it is, with no calculation from the baud
    // rate. Declaring parity has a second effect: besides the equate, the writer itself raises the
    // request for the parity routine.
    Library14Fixture given("16F877A");
    given.c.need.NeedHrsin = true;
    given.c.set.DeclareOnceGuards.HserialSpbrg = true;
    given.c.set.HserialSettings.Spbrg = 77;
    given.c.set.DeclareOnceGuards.HserialParity = true;
    given.Write();
    EXPECT_TRUE(given.Has("HSERIAL_SPBRG = 77"));
    EXPECT_TRUE(given.Has("HSERIAL_PARITY = 1"));
    EXPECT_TRUE(given.c.need.NeedHsPar);
}

// A rate that neither divider reaches is reported, not written as a register value that does not fit,
// and so is one the nearest divider misses by more than 3% (38400 at 4 MHz came out 7% slow, 115200
// at 16 MHz 3.6% slow).
TEST(Library14Serial, ABaudOutOfReachIsReported) {
    // The cases cover both ends and the middle. At 20 MHz, 300 baud needs about 1041 even with the
    // divider 64, far above 255. At 4 MHz the fastest rate is 4,000,000 / 16 = 250,000. At 8 MHz,
    // 57600 lands between 8,000,000 / (16 * 9) = 55,556, which is 3.5% slow, and 62,500, which is
    // 8.5% fast.
    for (const auto& [xtal, baud] : {std::pair{20, 300u}, std::pair{4, 1000000u}, std::pair{4, 38400u}, std::pair{16, 115200u}, std::pair{8, 57600u}}) {
        Library14Fixture f("16F877A", xtal);
        f.c.need.NeedHrsout = true;
        f.c.set.HserialSettings.Baud = baud;
        f.c.set.DeclareOnceGuards.HserialBaud = true;
        f.Write();
        ASSERT_EQ(f.c.msg.ErrorCount, 1u) << xtal << " MHz, " << baud;
        EXPECT_EQ(f.c.msg.ErrorMemo.front(),
                  "HSERIAL_BAUD " + std::to_string(baud) + " is out of reach of the hardware serial port with a " + std::to_string(xtal) + "MHz crystal");
    }
}

TEST(Library14Serial, AnI2cRateGivenInKilohertzBecomesTheClockDivider) {
    Library14Fixture f("16F877A", 20);
    f.c.need.NeedMsspInit = true;
    f.c.set.DeclareOnceGuards.HbusBitrate = true;
    f.c.set.HbusBitrate = 100;
    f.Write();
    // The setting is converted in place: the same field holds kilohertz before the write and the
    // register value after it. Code that reads it must know on which side of the write it stands.
    EXPECT_EQ(f.c.set.HbusBitrate, 49u); // 20 MHz / (4 * 100 kHz) - 1
}

// Rates of 0 and crystals the routines are not written for must never reach a division.
TEST(Library14Serial, ZeroRatesAreReportedInsteadOfDividedBy) {
    // Both ports take a rate given by the program as a divisor, so a zero has to be caught before
    // the calculation. One error is expected for each port, and its text must name the declaration
    // and the value 0.
    Library14Fixture serial("16F877A");
    serial.c.need.NeedHserialInit = true;
    serial.c.set.HserialSettings.Baud = 0;
    serial.Write();
    EXPECT_EQ(serial.c.msg.ErrorCount, 1u);
    EXPECT_TRUE(HasLineContaining(serial.c.msg.ErrorMemo, "HSERIAL_BAUD 0"));

    Library14Fixture i2c("16F877A");
    i2c.c.need.NeedMsspInit = true;
    i2c.c.set.DeclareOnceGuards.HbusBitrate = true;
    i2c.c.set.HbusBitrate = 0;
    i2c.Write();
    EXPECT_EQ(i2c.c.msg.ErrorCount, 1u);
    EXPECT_TRUE(HasLineContaining(i2c.c.msg.ErrorMemo, "HBUS_BITRATE 0"));
}

TEST(Library14Timing, AnUnsupportedCrystalIsReportedAndGetsNoDelayRoutine) {
    // Covers zero, a value above the supported range and a negative one. The delay and the serial
    // port both depend on the crystal, yet one error is expected, so the crystal is reported once
    // and not once for each routine that needs it.
    for (const int xtal : {0, 25, -4}) {
        Library14Fixture f("16F628A", xtal);
        f.DeclareArithmeticWork();
        f.c.need.NeedDelayms = true;
        f.c.need.NeedHserialInit = true;
        f.Write();
        EXPECT_EQ(f.c.msg.ErrorCount, 1u) << xtal;
        ASSERT_FALSE(f.c.msg.ErrorMemo.empty());
        // rfind with position 0 can match only at the start of the string, so this checks how the
        // message begins and leaves the rest of its wording free.
        EXPECT_EQ(f.c.msg.ErrorMemo[0].rfind("Crystal Frequency of " + std::to_string(xtal) + "MHz is not supported", 0), 0u);
        EXPECT_FALSE(HasLineContaining(f.lines, "dl@us clrf"));
    }
}

// ---- gating, closure and the word counter ------------------------------------------------------------

TEST(Library14Blocks, ARequestedBlockBringsTheRoutinesItCalls) {
    // Each case sets a single request, and the labels name that block together with the blocks it
    // must pull in, directly or through another one. NeedSleep, for example, brings m@py, and the
    // common exit i@nt comes last in each list.
    struct Case {
        lib14::RequestFlag flag;
        std::vector<std::string> labels; // first lines of the blocks that must be written, in file order
    };
    const Case cases[] = {
        {&LR::NeedDig, {"dig addlw 1", "d@vd clrf 19", "i@nt bcf 3,7"}},
        {&LR::NeedDiv32, {"dv@32 clrf 17", "dv@32w movwf 16", "d@vd clrf 19", "i@nt bcf 3,7"}},
        {&LR::NeedSleep, {"dl@s clrf 23", "m@py movlw 16", "i@nt bcf 3,7"}},
        {&LR::NeedDelayms, {"dl@ms clrf 17", "i@nt bcf 3,7"}},
        {&LR::NeedLongModulus, {"l@div", "l@mod", "i@nt bcf 3,7"}},
    };
    for (const Case& k : cases) {
        Library14Fixture f;
        f.DeclareArithmeticWork();
        // Signed terms are switched on so that l@div and l@mod are written as library blocks. With
        // the setting off, the 32-bit divide comes from the support include, which the fixture
        // would have to provide.
        f.c.set.SignedDwordTerms = true;
        f.c.need.*k.flag = true;
        f.Write();
        size_t previous = 0;
        for (const auto& label : k.labels) {
            const size_t at = f.IndexOf(label);
            EXPECT_LT(at, f.lines.size()) << label << "\n" << f.Text();
            EXPECT_GT(at, previous) << label;
            previous = at;
        }
        EXPECT_EQ(f.c.msg.ErrorCount, 0u) << f.c.msg.ErrorMemo.front();
    }
}

TEST(Library14Blocks, BlocksStandInTheirFixedOrder) {
    Library14Fixture f;
    f.DeclareArithmeticWork();
    // The flags are set in an order unlike that of the file, which shows that the position of a
    // block does not depend on when it was requested. l@div, d@vd, m@py and i@nt have no flag
    // here: they are written because other blocks call them, and each must still stand after its
    // callers.
    for (bool LR::*flag : {&LR::NeedSnooze, &LR::NeedSleep, &LR::NeedDelayms, &LR::NeedDelayus, &LR::NeedDig, &LR::NeedDig32,
                           &LR::NeedDiv32, &LR::NeedLongMultiply})
        f.c.need.*flag = true;
    f.c.set.SignedDwordTerms = true;
    f.Write();
    const std::vector<std::string> order = {"sn@ze bsf 3,5", "dl@s clrf 23", "dl@ms clrf 17", "dl@us clrf 13", "dig addlw 1", "dig@32",
                                            "l@div", "dv@32 clrf 17", "dv@32w movwf 16", "d@vd clrf 19", "al@mul", "m@py movlw 16",
                                            "i@nt bcf 3,7"};
    size_t previous = 0;
    for (const auto& line : order) {
        const size_t at = f.IndexOf(line);
        ASSERT_LT(at, f.lines.size()) << line << "\n" << f.Text();
        EXPECT_GT(at, previous) << line;
        previous = at;
    }
}

// The library is written in one pass, so a block can request only blocks that are still to come.
// Here two of the three blocks count as passed, the second being the one in progress. Asking for
// the third is accepted, while asking for the first could no longer be met and must be recorded
// with the names of both routines.
TEST(Library14Blocks, ARequestForABlockAlreadyBehindIsAnInternalError) {
    Library14Fixture fixture;
    lib14::LibraryFile14 f(fixture.c);
    f.order = {{"a@first", &LR::NeedDig}, {"b@second", &LR::NeedDivide}, {"c@third", &LR::NeedMultiply}};
    f.blocksPassed = 2;
    // writing points into order, so order has to be filled first and must not change its size
    // while the pointer is in use.
    f.writing = &f.order[1];
    lib14::Request(f, &LR::NeedMultiply);
    EXPECT_TRUE(f.internalErrors.empty());
    lib14::Request(f, &LR::NeedDig);
    EXPECT_EQ(f.internalErrors, std::vector<std::string>{"the library routine b@second calls a@first, which stands before it"});
}

// The sizes the routines are documented with, counted from the text written.
TEST(Library14Blocks, EachBlockCountsItsDocumentedWords) {
    struct Case {
        const char* name;
        bool LR::*flag;
        bool signedTerms;
        uint32_t words;
    };
    const Case cases[] = {
        {"sn@ze", &LR::NeedSnooze, false, 10},
        {"al@mul unsigned", &LR::NeedLongMultiply, false, 34},
        {"al@mul signed", &LR::NeedLongMultiply, true, 45},
        {"m@py", &LR::NeedMultiply, false, 22},
        {"l@div signed", &LR::NeedLongDivide, true, 156},
    };
    for (const Case& k : cases) {
        Library14Fixture f;
        f.DeclareArithmeticWork();
        f.c.set.SignedDwordTerms = k.signedTerms;
        f.c.need.NeedFin = true;
        f.c.need.*k.flag = true;
        // The common exit is requested explicitly so that its 5 words are a known part of the sum,
        // next to 1 for the reset jump. For the unsigned al@mul the file must come to 1 + 5 + 34 =
        // 40 words, and for the signed one to 1 + 5 + 45 = 51.
        EXPECT_EQ(f.Write(), 1u + 5u + k.words) << k.name;
    }
    // dl@ms stands on dl@us, whose size depends on the crystal.
    Library14Fixture us, ms;
    for (Library14Fixture* f : {&us, &ms}) {
        f->DeclareArithmeticWork();
        f->c.need.NeedFin = true;
        f->c.need.NeedDelayus = true;
    }
    ms.c.need.NeedDelayms = true;
    // Both files contain dl@us and the common exit, so these cancel in the difference and 13 is
    // the size of dl@ms by itself.
    EXPECT_EQ(ms.Write() - us.Write(), 13u);
}

// The reversal, sign, MAX/MIN, square root and shift blocks: their documented sizes (the reversals
// one word more, for the carry they clear so that a count beyond the value's width brings in zeros),
// a word more with the watchdog where a routine clears it, and the blocks each one brings.
TEST(Library14Blocks, SignAndShiftBlocksCountTheirWordsAndBringTheirCallees) {
    // words is the difference between two files that are alike except for the one request, so
    // whatever both contain, the reset jump and the common exit among it, drops out. A sum such as
    // 5 + 5 + 2 + 4 lists the sizes of the blocks that the single request brings in.
    struct Case {
        const char* name;
        bool LR::*flag;
        bool watchdog;
        uint32_t words; // with the common exit's 5 and the reset jump's 1
    };
    const Case cases[] = {
        {"r@bs32", &LR::NeedReverse32, false, 19},
        {"r@bs", &LR::NeedReverse, false, 16},
        {"abs@w32, n@gt32", &LR::NeedAbs32, false, 5 + 12},
        {"ab@s, abs@w, n@gt, i@pp0", &LR::NeedAbs, false, 5 + 5 + 2 + 4},
        {"nc@d, ncd@w", &LR::NeedNcd, false, 1 + 9},
        {"max@min", &LR::NeedMaxMin, false, 8},
        {"sq@r, sqr@w", &LR::NeedSqR, false, 1 + 42},
        {"sq@r, sqr@w with the watchdog", &LR::NeedSqR, true, 1 + 43},
        {"ll@sll", &LR::NeedLeftshift32, false, 11},
        {"ll@slr with the watchdog", &LR::NeedRightshift32, true, 12},
        {"l@sh", &LR::NeedLeftshift, false, 8},
        {"r@sh", &LR::NeedRightshift, false, 8},
    };
    for (const Case& k : cases) {
        Library14Fixture plain, with;
        for (Library14Fixture* f : {&plain, &with}) {
            f->DeclareArithmeticWork();
            f->Declare({"PP4"});
            // The setting applies to both files, so a clrwdt in the common exit cannot show up in
            // the difference. For the square root, the step from 42 to 43 words is then the clear
            // inside the routine itself.
            f->c.set.WatchdogEnabled = k.watchdog;
            f->c.need.NeedFin = true;
        }
        with.c.need.*k.flag = true;
        EXPECT_EQ(with.Write() - plain.Write(), k.words) << k.name << "\n" << with.Text();
        EXPECT_EQ(with.c.msg.ErrorCount, 0u) << k.name;
    }
}

// MAX alone falls from ma@x into max@min; with MIN the MIN entries stand between them, so ma@x jumps.
TEST(Library14Blocks, MaxJoinsTheSharedTailOnlyWhenMinStandsBetween) {
    // Returns the line that follows the given one, or an empty string if that line is missing or
    // is the last. The empty result makes the comparisons below fail with the file's text instead
    // of reading past the end.
    const auto lineAfter = [](const Library14Fixture& f, const std::string& first) {
        const size_t at = f.IndexOf(first);
        return at + 1 < f.lines.size() ? f.lines[at + 1] : std::string();
    };
    Library14Fixture maxOnly, both;
    for (Library14Fixture* f : {&maxOnly, &both}) {
        f->DeclareArithmeticWork();
        f->Declare({"GPR"});
        f->c.need.NeedMaxB = true;
    }
    both.c.need.NeedMinW = true;
    maxOnly.Write();
    both.Write();
    EXPECT_NE(maxOnly.Text().find("t@lt "), std::string::npos) << maxOnly.Text();
    // The next line must begin with the label max@min, which proves that no jump and no other
    // block lies between. With MIN requested as well, the same place must hold a goto, since
    // falling through would run into the MIN entries.
    EXPECT_EQ(lineAfter(maxOnly, "ma@x call t@lt").rfind("max@min ", 0), 0u) << maxOnly.Text();
    EXPECT_EQ(lineAfter(both, "ma@x call t@lt"), "\tgoto max@min") << both.Text();
    EXPECT_NE(both.Text().find("mi@n call t@gt"), std::string::npos);
    EXPECT_NE(both.Text().find("t@gt "), std::string::npos) << both.Text();
    for (const Library14Fixture* f : {&maxOnly, &both})
        EXPECT_EQ(f->c.msg.ErrorCount, 0u) << (f->c.msg.ErrorMemo.empty() ? "" : f->c.msg.ErrorMemo.front());
}

// One variant per crystal; the watchdog turns its fillers into clrwdt without changing a word.
TEST(Library14Blocks, TheMicrosecondDelayHasOneVariantPerCrystal) {
    // The file is written twice for each crystal, and watchdog serves as the index: words[0] is
    // the size without it and words[1] the size with it. Equal sizes show that each clrwdt took
    // the place of a filler, so the timing is not shifted by an added instruction.
    for (const int xtal : {4, 8, 10, 12, 16, 20, 24}) {
        uint32_t words[2] = {0, 0};
        for (const bool watchdog : {false, true}) {
            Library14Fixture f("16F84", xtal);
            f.DeclareArithmeticWork();
            f.c.set.WatchdogEnabled = watchdog;
            f.c.need.NeedDelayus = true;
            words[watchdog] = f.Write();
            EXPECT_EQ(std::count(f.lines.begin(), f.lines.end(), "dl@us clrf 13"), 1) << xtal << " MHz";
            EXPECT_EQ(HasLineContaining(f.lines, "clrwdt"), watchdog) << xtal << " MHz";
        }
        EXPECT_EQ(words[0], words[1]) << xtal << " MHz";
    }
}

TEST(Library14Blocks, The10MHzDelayNamesItsWorkBytes) {
    Library14Fixture f("16F84", 10);
    f.DeclareArithmeticWork();
    f.c.need.NeedDelayus = true;
    f.Write();
    // Adding 246 in eight bits is the same as subtracting 10, because 246 = 256 - 10. The entry
    // dlus@w stands one line below dl@us and so skips the clear of address 13, leaving that byte
    // for its caller to supply.
    EXPECT_EQ(f.LinesFrom("dl@us clrf 13", 4), (std::vector<std::string>{"dl@us clrf 13", "dlus@w addlw 246", "\tmovwf PP0", "\tcomf PP0H,F"}));
}

// DELAYMS alone counts its milliseconds in a loop of its own, and dl@us is not written; beside
// another user of the microsecond delay it waits in dlus@w, which is there anyway. With the watchdog
// on, the own loop clears it once a millisecond. The 16-bit writer chooses alike.
TEST(Library14Blocks, TheMillisecondDelayHasItsOwnLoopUnlessTheMicrosecondDelayIsWritten) {
    // The first device runs through the 14-bit writer and the second through the 16-bit one, with
    // the same expectations for all four settings of each.
    for (const char* device : {"16F877A", "18F452"}) {
        for (const bool microseconds : {false, true}) {
            for (const bool watchdog : {false, true}) {
                Library14Fixture f(device, 4);
                f.DeclareArithmeticWork();
                f.c.set.WatchdogEnabled = watchdog;
                f.c.need.NeedDelayms = true;
                f.c.need.NeedDelayus = microseconds;
                f.Write();
                const std::string what = std::string(device) + (microseconds ? " with DELAYUS" : "") + (watchdog ? " with the watchdog" : "");
                EXPECT_EQ(f.c.msg.ErrorCount, 0u) << what;
                std::vector<std::string> block;
                // Collects the dl@ms block: it starts at the line with its label and ends at the
                // jump back to dl@lp. Cutting it out matters because clrwdt and dlus@w may also
                // occur in other routines, and the checks below are about this one alone.
                for (const std::string& line : f.lines) {
                    if (line.starts_with("dl@ms ") || !block.empty()) block.push_back(line);
                    if (!block.empty() && line.ends_with(" dl@lp")) break;
                }
                ASSERT_FALSE(block.empty()) << what << "\n" << f.Text();
                EXPECT_EQ(HasLineContaining(block, "dlus@w"), microseconds) << what;
                EXPECT_EQ(HasLineContaining(f.lines, "dl@us clrf"), microseconds) << what;
                // One clear is expected in just one of the four settings, the watchdog on and no
                // microsecond delay requested. In the shared form, dl@ms holds no clear of its
                // own.
                EXPECT_EQ(std::count(block.begin(), block.end(), "\tclrwdt"), watchdog && !microseconds ? 1 : 0) << what;
            }
        }
    }
}

// Beside the microsecond delay, dl@ms waits in it for most of each millisecond.
TEST(Library14Blocks, TheMillisecondLoopCountFollowsTheCrystal) {
    // The count stays below 1000 because the loop's own instructions use up the rest of the
    // millisecond, and a faster crystal needs less for them: 9 are left at 4 MHz and 1 at 24 MHz.
    const std::pair<int, uint32_t> counts[] = {{4, 991}, {8, 996}, {10, 997}, {12, 997}, {16, 998}, {20, 999}, {24, 999}};
    for (const auto& [xtal, m] : counts) {
        Library14Fixture f("16F84", xtal);
        f.DeclareArithmeticWork();
        f.c.need.NeedDelayms = true;
        f.c.need.NeedDelayus = true;
        f.Write();
        // The count is loaded in two bytes, high byte first. For 991 that is 3 and 223, since 3 *
        // 256 + 223 = 991. Each count in the table has the high byte 3, so it is the third line
        // that tells the crystals apart.
        EXPECT_EQ(f.LinesFrom("\tmovlw " + std::to_string(m >> 8), 3),
                  (std::vector<std::string>{"\tmovlw " + std::to_string(m >> 8), "\tmovwf 13", "\tmovlw " + std::to_string(m & 255)}))
            << xtal;
    }
}

TEST(Library14Blocks, AWorkVariableThatNoStatementDeclaredIsNamedAndReported) {
    Library14Fixture f;
    // The list stops at PP3H on purpose, while m@py also needs PP6H. The routine is still written
    // with the name in place of an address, and the missing variable is reported once.
    f.Declare({"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H"});
    f.c.need.NeedMultiply = true;
    f.Write();
    EXPECT_TRUE(f.Has("\tmovwf PP6H")); // never address 0, which is INDF
    EXPECT_FALSE(f.Has("\tmovwf 0"));
    EXPECT_EQ(f.c.msg.ErrorCount, 1u);
    EXPECT_EQ(f.c.msg.ErrorMemo, std::vector<std::string>{"Internal error: the library routines use PP6H, which no statement declared"});
}

// With SIGNED_DWORD_TERMS off the 32-bit divide comes from the support include, counted from its own
// text and bringing the library routines it calls.
TEST(Library14Blocks, TheDivideIncludeIsCountedFromItsText) {
    Library14Fixture f;
    f.DeclareArithmeticWork();
    f.c.paths.IncFolder = f.dir.path() + "INC/";
    fs::create_directories(f.c.paths.IncFolder);
    f.dir.Write("INC/DIV32_SRC.INC", "\tIF _CORE == 16\nl@div\tclrf PPZ\n\tELSE\nl@div\nl@mod\tclrf PPZ\n\tmovlw 32\n\tgoto i@nt\n\tENDIF\n");
    f.c.need.NeedLongDivide = true;
    // One word for the reset jump, three for the clrf, movlw and goto of the ELSE half, and five
    // for the common exit, which is there because the include jumps to i@nt. The clrf in the _CORE
    // == 16 half must not be counted.
    EXPECT_EQ(f.Write(), 1u + 3u + 5u);
    EXPECT_TRUE(f.Has("\t#include \"" + f.c.paths.IncFolder + "DIV32_SRC.INC\""));
    EXPECT_TRUE(f.c.need.NeedFin);
    EXPECT_EQ(f.c.msg.ErrorCount, 0u);

    f.dir.Write("INC/DIV32_SRC.INC", "l@div\nl@mod\tcall far@away\n\treturn\n");
    // The first write raised requests in this structure, NeedFin among them, so it is reset to let
    // the second include be judged by its own calls. This text calls a label that no library block
    // defines, which must be reported with the file and the label.
    f.c.need = LibraryRequests{};
    f.c.need.NeedLongDivide = true;
    f.Write();
    EXPECT_EQ(f.c.msg.ErrorMemo.back(), "Internal error: DIV32_SRC.INC calls far@away, which the library does not provide");
}

// ---- number readers ------------------------------------------------------------------------------------

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Numbers of one base read into a WORD and into a DWORD share the 32-bit reader: the 16-bit label
// stands on its entry and the 16-bit reader's own loop is not written. An interrupt handler that
// reads into a WORD keeps the 16-bit reader, whose bytes are the ones its context save keeps.
TEST(Library14NumberReaders, BothWidthsShareTheWideReaderUnlessAHandlerReadsTheNarrowOne) {
    // These two tests compile a whole program instead of setting requests by hand, so the choice
    // of reader follows from the statements and from where they stand.
    const std::string both = "DEVICE 16F877A\nXTAL 4\nDIM W AS WORD, D AS DWORD\nHSERIN [DEC W, HEX W, BIN W, DEC D, HEX D, BIN D]\nEND\n";
    TempDir shared;
    const CompileOutcome one = CompileText(shared, both);
    ASSERT_TRUE(one.succeeded) << Joined(one.result);
    for (const std::string stem : {"in@dec", "in@hex", "in@bin"}) {
        // The search is for a line that consists of the bare label. Such a line takes no word, so
        // when the 32-bit label starts the next line, both names mean the same address and a call
        // to either enters the same reader.
        const auto at = std::find(one.library.begin(), one.library.end(), stem);
        ASSERT_NE(at, one.library.end()) << stem << "\n" << Joined(one.library);
        ASSERT_NE(at + 1, one.library.end());
        EXPECT_EQ((at + 1)->rfind(stem + "32 ", 0), 0u) << stem << " is not the wide reader's entry: " << *(at + 1);
        EXPECT_FALSE(HasLineContaining(one.library, stem + "b call")) << stem << "'s own loop is written";
    }
    EXPECT_FALSE(HasLineContaining(one.library, "in@bnf ")) << "the 16-bit finish is written for no reader";

    // The GOTO START keeps the main path out of the handler. DEC into a WORD is used inside the
    // handler alone and DEC into a DWORD outside it, so both loops have to be present. The two
    // searches cannot match each other's line, because the 32-bit label has its digits before the
    // space.
    const std::string handler = "DEVICE 16F877A\nXTAL 4\nON_INTERRUPT GOTO ISR\nDIM W AS WORD, D AS DWORD\nGOTO START\n"
                                "ISR:\nHSERIN 1, DONE, [DEC W]\nDONE:\nCONTEXT RESTORE\nSTART:\nHSERIN [DEC D]\nEND\n";
    TempDir apart;
    const CompileOutcome two = CompileText(apart, handler);
    ASSERT_TRUE(two.succeeded) << Joined(two.result);
    EXPECT_TRUE(HasLineContaining(two.library, "in@decb call")) << Joined(two.library);
    EXPECT_TRUE(HasLineContaining(two.library, "in@decb32 call")) << Joined(two.library);
}

} // namespace
