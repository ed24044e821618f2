// The 12-bit library writer's text: the frame's sections, the reset vector, the macros fitted to the
// device, the start-up code, gating and closure, the word count, the writer's own error reports, and
// what the driver does with the count. What the routines compute and how long they take is shown by
// running them (tests/sim/Library_12_routines_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Library12Fixture.h"
#include "driver/Driver.h"
#include "library/Library_writers.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

using namespace kxtest;
namespace fs = std::filesystem;

namespace {

using LR = LibraryRequests;

bool HasLineContaining(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// The lines of a macro definition, from "NAME macro" to its "endm".
std::vector<std::string> MacroLines(const Library12Fixture& f, const std::string& head) {
    const size_t start = f.IndexOf(head);
    std::vector<std::string> lines;
    for (size_t k = start; k < f.lines.size(); ++k) {
        lines.push_back(f.lines[k]);
        if (f.lines[k].rfind("\tendm", 0) == 0 || f.lines[k] == "endm") break;
    }
    return lines;
}

// ---- the frame -----------------------------------------------------------------------------------------

TEST(Library12Frame, AProgramWithoutRoutinesIsTheResetJumpAlone) {
    Library12Fixture f("12F508");
    ASSERT_TRUE(f.loaded);
    EXPECT_EQ(f.Write(), 1u);
    EXPECT_EQ(f.c.msg.ErrorCount, 0u);
    EXPECT_EQ(f.LinesFrom("\torg\t511", 4), (std::vector<std::string>{"\torg\t511", "\tnop", "\torg\t0", "\tgoto Start@"}));
    EXPECT_FALSE(f.Has("i@nt bcf 4,6")) << "no routine uses the common exit";
}

TEST(Library12Frame, SectionsStandInTheirOrder) {
    Library12Fixture f("12F509");
    f.c.source.IncludeTable = {"", "/src/ONE.INC"};
    f.c.decl.config = {true, "\t__CONFIG _IntRC_OSC & _WDT_OFF"};
    f.c.set.WatchdogEnabled = true;
    f.c.macros.entries = {{"SHOUT", true, 0}, {"QUIET", false, 0}};
    f.Write();
    const std::vector<std::string> head = {"\tLIST", ";{", ";FILE F1 = " + f.c.paths.SourceFilePath, ";FILE F2 = /src/ONE.INC", ";}",
                                           ";[Variable Listing]", ";[End Listing]", "\tNOLIST"};
    ASSERT_GE(f.lines.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(f.lines.begin(), f.lines.begin() + head.size()), head);
    const std::string include = "\t#include \"" + f.c.paths.IncFolder + "P12F509.tvm\"";
    const std::vector<std::string> ordered = {
        "\tLIST",
        " #define CONFIG_REQ 1",
        " #define WATCHDOG_REQ 1",
        "\tLIST  P = 12F509, f = INHX8M, w = 2, x = on, r = DEC, mm = ON, n = 0, c = 255",
        include,
        "XTAL = 4",
        "_CORE = 12",
        "_MAXMEM = 1024",
        "_PAGES = 2",
        "_BANKS = 1",
        "RAM_BANKS = 2",
        "BANK0_START = 7",
        "BANK1_START = 48",
        "BANK1_END = 63",
        "ram_bank = 0",
        "G@C = 0",
        "SHOUT#REQ = 1",
        "\t__CONFIG _IntRC_OSC & _WDT_OFF",
        "TRISB = 7",
        "\t#Define TRISIO TRISB",
        "tris_wreg_byte macro byteout",
        "\torg\t1023",
        "\torg\t0",
        "\tgoto Start@",
        "Start@ equ $",
    };
    size_t at = 0;
    for (const auto& line : ordered) {
        const auto it = std::find(f.lines.begin() + static_cast<std::ptrdiff_t>(at), f.lines.end(), line);
        ASSERT_NE(it, f.lines.end()) << "missing or out of order: " << line << "\n" << f.Text();
        at = static_cast<size_t>(it - f.lines.begin());
    }
    EXPECT_FALSE(f.Has("QUIET#REQ = 1"));
    EXPECT_FALSE(f.Has("BANK2_START = 0")) << "banks without RAM get no lines";
}

TEST(Library12Frame, TheBannerIsSixFramedLines) {
    Library12Fixture f("12F508");
    f.Write();
    const size_t start = f.IndexOf("\tNOLIST") + 1;
    ASSERT_LT(start + 6, f.lines.size());
    for (size_t k = start; k < start + 6; ++k) {
        EXPECT_EQ(f.lines[k].size(), 56u) << f.lines[k];
        EXPECT_EQ(f.lines[k].front(), ';');
    }
    EXPECT_EQ(f.lines[start], ";" + std::string(55, '*'));
    EXPECT_EQ(f.lines[start + 1], ";*                 Code Produced by the                *");
    EXPECT_EQ(f.lines[start + 5], ";" + std::string(55, '*'));
    EXPECT_EQ(f.lines[start + 6], "\tLIST");
}

TEST(Library12Frame, TheSystemVariablesAreListedWhenAsked) {
    Library12Fixture f("12F508");
    f.c.set.ShowSystemVariables = true;
    f.Use({"PP0"});
    f.Write();
    EXPECT_TRUE(f.Has(";PP0,000A,DT_BYTE,1")) << f.Text();
    EXPECT_TRUE(f.Has("PP0 = 10"));
}

// SET_OSCCAL with a value puts the calibration load in the top word, which runs first after reset;
// without one the part's own calibration word stays there. Either way address 0 stores it in OSCCAL.
TEST(Library12Frame, TheCalibrationWordAndTheResetJump) {
    Library12Fixture f("12F509");
    f.c.decl.osccal = {true, 112, false, true, false};
    EXPECT_EQ(f.Write(), 2u);
    EXPECT_EQ(f.LinesFrom("\torg\t1023", 5), (std::vector<std::string>{"\torg\t1023", "\tmovlw 112", "\torg 0", "\tmovwf OSCCAL", "\tgoto Start@"}));

    Library12Fixture own("12F508");
    own.c.decl.osccal = {true, 0, false, false, false};
    EXPECT_EQ(own.Write(), 2u);
    EXPECT_FALSE(HasLineContaining(own.lines, "\torg\t511"));
    EXPECT_EQ(own.LinesFrom("\torg 0", 3), (std::vector<std::string>{"\torg 0", "\tmovwf OSCCAL", "\tgoto Start@"}));
}

TEST(Library12Frame, AnUnwritableLibraryIsReported) {
    Library12Fixture f("12F508");
    f.c.paths.LibraryFilePath = f.dir.path() + "no-such-folder/PROG.TVQ";
    std::string shown;
    f.c.ui.MessageBox = [&](const std::string& text) { shown = text; };
    EXPECT_EQ(f.Write(), 0u);
    EXPECT_EQ(f.c.msg.ErrorCount, 1u);
    EXPECT_EQ(shown, "Unable to Create " + f.c.paths.LibraryFilePath + ": No such file or directory\r\nMake sure it's not Write Protected and that its disk has room");
    EXPECT_EQ(f.c.msg.ErrorMemo, (std::vector<std::string>{"Unable to Create Library file " + f.c.paths.LibraryFilePath + ": No such file or directory"}));
}

// A routine whose work variables no generator declared cannot be written with their addresses: the
// names stand in the text and the compilation fails with an error naming them, never address 0.
TEST(Library12Frame, UndeclaredWorkVariablesAreReportedNotWrittenAsZero) {
    Library12Fixture f("12F508");
    f.c.need.NeedDivide = true;
    f.Write();
    EXPECT_TRUE(f.Has("d@vd clrf PP2H")) << f.Text();
    EXPECT_FALSE(f.Has("d@vd clrf 0"));
    ASSERT_EQ(f.c.msg.ErrorCount, 1u);
    EXPECT_NE(f.c.msg.ErrorMemo.front().find("PP2H"), std::string::npos) << f.c.msg.ErrorMemo.front();
}

// The timing routines exist for a few crystals; any other, 0 included, is refused before anything is
// divided by it.
TEST(Library12Frame, AnUnsupportedCrystalIsReported) {
    for (const int xtal : {0, 3, 40}) {
        Library12Fixture f("12F508", xtal);
        f.UseRoutineWork();
        f.c.need.NeedDelayms = true;
        f.Write();
        ASSERT_EQ(f.c.msg.ErrorCount, 1u) << xtal;
        EXPECT_NE(f.c.msg.ErrorMemo.front().find("Crystal Frequency of " + std::to_string(xtal) + "MHz"), std::string::npos);
        EXPECT_FALSE(HasLineContaining(f.lines, "dl@us clrf")) << xtal;
    }
}

// ---- the macros -----------------------------------------------------------------------------------------

// A call reaches the first 256 words of a 512-word page: F@Call refuses a destination past them.
const std::vector<std::string> kCallReachCheck = {
    "\tif ((dest & 256) != 0)",
    "\terror \"CALL reaches only the first 256 words of each 512-word page on this core: use GOSUB for this label, or place it earlier\"",
    "\tendif"};

std::vector<std::string> CallMacro(std::vector<std::string> pageBits) {
    std::vector<std::string> lines = {"F@Call macro dest"};
    lines.insert(lines.end(), kCallReachCheck.begin(), kCallReachCheck.end());
    lines.insert(lines.end(), pageBits.begin(), pageBits.end());
    lines.insert(lines.end(), {"\tcall dest", "\tendm"});
    return lines;
}

TEST(Library12Macros, OnOnePageTheTransfersAreACheckedCallAndAPlainJump) {
    Library12Fixture f("12F508");
    f.Write();
    EXPECT_EQ(MacroLines(f, "F@Call macro dest"), CallMacro({}));
    // gpasm crashes when it expands a macro whose body is empty.
    EXPECT_EQ(MacroLines(f, "set@page macro dest"),
              (std::vector<std::string>{"set@page macro dest", "; one code page: no page bits to set", "\tendm"}));
    EXPECT_EQ(MacroLines(f, "F@Jump macro dest").back(), "\tendm ");
    EXPECT_TRUE(f.Has("\tOrg (512 - (G@C * (3 + (512 >> 10))) - 1)"));
}

TEST(Library12Macros, PageBitsFollowTheProgramMemory) {
    Library12Fixture two("12F509");
    two.c.set.WatchdogEnabled = true;
    two.Write();
    const auto setPage = MacroLines(two, "set@page macro dest");
    EXPECT_EQ(setPage, (std::vector<std::string>{"set@page macro dest", "\tif(dest == $)", "\tclrwdt", "\tendif", "\tif ((dest & 512) == 0)",
                                                 "\tbcf 3,5", "\telse", "\tbsf 3,5", "\tendif", "\tendm"}));
    const auto call = MacroLines(two, "F@Call macro dest");
    // Page 0 is chosen by clearing the page bit alone: a clrf of STATUS would take the carry with it.
    EXPECT_EQ(call, CallMacro({"\tif ((dest & 512) == 0)", "\tbcf 3,5", "\telse", "\tbsf 3,5", "\tendif"}));
    EXPECT_EQ(MacroLines(two, "F@Jump macro dest")[1], "\tif ($ == dest)");

    Library12Fixture four("16F57");
    four.Write();
    const auto jump = MacroLines(four, "F@Jump macro dest");
    EXPECT_TRUE(HasLineContaining(jump, "\tif ((dest & 1024) == 0)"));
    EXPECT_TRUE(HasLineContaining(jump, "\tbsf 3,6"));
    EXPECT_FALSE(HasLineContaining(jump, "clrwdt")) << "no watchdog, no clrwdt";
    // Stubs of 5 words, the page of the return label set with both bits.
    const auto gosub = MacroLines(four, "Gosub macro dest");
    EXPECT_TRUE(HasLineContaining(gosub, "\tif (((ret@lab) & 1024) == 0)"));
    EXPECT_TRUE(HasLineContaining(gosub, "\tgoto $ - 4 - (2048 >> 10)"));
}

// The return chain's words below the top word: stubs of 3 + size/1024 words, and one slot more
// where the chain crosses into the next page down (it holds the bridge that selects that page).
TEST(Library12Macros, TheReturnChainTakesABridgeSlotWhereItCrossesAPage) {
    struct ChainCase {
        uint32_t size, gosubs;
        uint64_t words;
    };
    const ChainCase cases[] = {
        {512, 0, 0},      {512, 10, 30},     {512, 170, 510},  // one page: no bridge however long
        {1024, 126, 504}, {1024, 127, 512},  {1024, 130, 524}, // slot 127 (515-518) is the bridge
        {2048, 101, 505}, {2048, 102, 515},  {2048, 202, 1015}, {2048, 203, 1025}, // bridges at slots 102 and 204
    };
    for (const ChainCase& t : cases)
        EXPECT_EQ(GosubChainWords(t.size, t.gosubs), t.words) << t.size << " words, " << t.gosubs << " GOSUBs";

    Library12Fixture four("16F57");
    four.Write();
    const auto gosub = MacroLines(four, "Gosub macro dest");
    EXPECT_TRUE(HasLineContaining(gosub, "\tgoto G@B"));
    EXPECT_TRUE(HasLineContaining(gosub, "\tOrg (2048 - (G@S * (3 + (2048 >> 10))) - 1)"));
    Library12Fixture one("12F508");
    one.Write();
    EXPECT_FALSE(HasLineContaining(MacroLines(one, "Gosub macro dest"), "G@S")) << "one page needs no bridge";
}

TEST(Library12Macros, BankSelectionCoversTheBanksTheDeviceHas) {
    Library12Fixture one("12F508");
    one.Write();
    const auto single = MacroLines(one, "s@b macro varin");
    EXPECT_TRUE(HasLineContaining(single, "\tif ((varin & 96) == 0)"));
    EXPECT_FALSE(HasLineContaining(single, "\tif ((varin & 96) == 32)"));

    Library12Fixture four("16F505");
    four.Write();
    const auto all = MacroLines(four, "s@b macro varin");
    // From bank 1 to bank 2: bit 5 cleared, then bit 6 set.
    const size_t bank2 = static_cast<size_t>(std::find(all.begin(), all.end(), "\tif ((varin & 96) == 64)") - all.begin());
    ASSERT_LT(bank2 + 8, all.size());
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(bank2) + 4, all.begin() + static_cast<std::ptrdiff_t>(bank2) + 8),
              (std::vector<std::string>{"\tif (ram_bank == 1)", "\tbcf 4,5", "\tbsf 4,6", "\tendif"}));
    EXPECT_TRUE(HasLineContaining(all, "\tif ((varin & 96) == 96)"));
}

// The typed moves and TRIS macros test only the ports the device has; a name of an absent port's
// shadow would be undefined when the assembler expands the macro.
TEST(Library12Macros, OnlyThePortsTheDeviceHasAreTested) {
    Library12Fixture gpio("12F508");
    gpio.Write();
    const auto numByte = MacroLines(gpio, "num_byte macro numin,byteout");
    EXPECT_TRUE(HasLineContaining(numByte, "\tif ((byteout == TRISB) | (byteout == 9))"));
    EXPECT_FALSE(HasLineContaining(numByte, "TRISA"));
    EXPECT_EQ(MacroLines(gpio, "tris_byte_wreg macro bytein"),
              (std::vector<std::string>{"tris_byte_wreg macro bytein", "\tif (bytein == 6)", "\tmovfw 7", "\tendif", "\tendm"}));

    Library12Fixture three("16C55");
    three.Write();
    EXPECT_TRUE(HasLineContaining(MacroLines(three, "num_byte macro numin,byteout"),
                                  "\tif ((byteout == TRISA) | (byteout == TRISB) | (byteout == TRISC) | (byteout == 12))"));
    EXPECT_EQ(std::count(three.lines.begin(), three.lines.end(), "tris_num_bit macro numin,varout,bitout"), 1);
}

TEST(Library12Macros, NineteenTypedMovesInTheirOrder) {
    Library12Fixture f("12F509");
    f.Write();
    const std::vector<std::string> heads = {
        "wreg_byte macro byteout",      "wreg_bit macro varout,bitout",         "wreg_word macro wordout",
        "byte_wreg macro bytein",       "byte_byte macro bytein,byteout",       "byte_bit macro bytein,varout,bitout",
        "byte_word macro bytein,wordout", "num_wreg macro numin",               "num_byte macro numin,byteout",
        "num_bit macro numin,varout,bitout", "num_word macro numin,wordout",    "bit_wreg macro varin,bitin",
        "bit_byte macro varin,bitin,byteout", "bit_bit macro varin,bitin,varout,bitout", "bit_word macro varin,bitin,wordout",
        "word_wreg macro wordin",       "word_byte macro wordin,byteout",       "word_bit macro wordin,varout,bitout",
        "word_word macro wordin,wordout"};
    size_t at = 0;
    for (const auto& head : heads) {
        const size_t k = f.IndexOf(head);
        ASSERT_LT(k, f.lines.size()) << head;
        EXPECT_GT(k, at) << head;
        at = k;
    }
}

// ---- the start-up code ----------------------------------------------------------------------------------

// The wake-up test stands before the shadows are set, so that a wake-up restores the values the
// program had; the stack pointer is set last.
TEST(Library12Startup, TheWakeUpTestComesBeforeTheShadowsAreSet) {
    Library12Fixture f("16C55");
    f.UseRoutineWork();
    f.Use({"BPF"});
    f.c.need.NeedWakeRestore = true;
    f.c.need.NeedGoSub = true;
    f.Write();
    const std::vector<std::string> expected = {
        "Start@ equ $", "\tclrf 4", "\tbtfsc 3,NOT_TO", "\tgoto W@U", "\tbtfsc 3,NOT_PD", "\tgoto W@U", "\tmovfw 12", "\toption",
        "\tmovfw 10", "\ttris 5", "\tmovfw 8", "\ttris 6", "\tmovfw 11", "\ttris 7", "\tretlw 0", "W@U", "\tmovlw 255", "\tmovwf 10",
        "\tmovwf 8", "\tmovwf 11", "\tmovwf 12", "\tclrf " + std::to_string(f.AddressOf("BPF")), "\tmovlw " + std::to_string(f.AddressOf("S@ST")),
        "\tmovwf " + std::to_string(f.AddressOf("S@STP"))};
    EXPECT_EQ(f.LinesFrom("Start@ equ $", expected.size() + 1), expected);
}

TEST(Library12Startup, WithoutSleepThereIsNoWakeUpTest) {
    Library12Fixture f("12F508");
    f.Write();
    EXPECT_EQ(f.LinesFrom("Start@ equ $", 10), (std::vector<std::string>{"Start@ equ $", "\tclrf 4", "\tmovlw 255", "\tmovwf 7", "\tmovwf 9"}));
}

// ---- gating, closure and the count ------------------------------------------------------------------

TEST(Library12Blocks, MinAndMaxBringTheirComparisons) {
    Library12Fixture f("12F508");
    f.UseRoutineWork();
    f.c.need.NeedMin = true;
    f.c.need.NeedMax = true;
    f.Write();
    EXPECT_TRUE(HasLineContaining(f.lines, "t@gt movwf"));
    EXPECT_TRUE(HasLineContaining(f.lines, "t@lt movwf"));
    EXPECT_TRUE(HasLineContaining(f.lines, "t@st movwf"));
    EXPECT_FALSE(HasLineContaining(f.lines, "t@gtb")) << "MIN compares words";
    EXPECT_EQ(f.c.msg.ErrorCount, 0u) << f.c.msg.ErrorMemo.front();
}

// Words added by blocks whose size the device shapes: find@address by the banks, the direction
// entries by the ports; and the delay variants by the crystal.
TEST(Library12Blocks, BlockSizesFollowTheDevice) {
    const auto wordsOf = [](const std::string& device, int xtal, std::initializer_list<bool LR::*> flags) {
        Library12Fixture f(device, xtal);
        f.UseRoutineWork();
        for (const auto flag : flags) f.Need(flag);
        const uint32_t words = f.Write();
        EXPECT_EQ(f.c.msg.ErrorCount, 0u) << device;
        return words - 1 - (f.c.need.NeedFin ? 4 : 0); // less the reset jump and the common exit
    };
    EXPECT_EQ(wordsOf("12F508", 4, {&LR::NeedFindAddress}), 4u);
    EXPECT_EQ(wordsOf("12F509", 4, {&LR::NeedFindAddress}), 10u);
    EXPECT_EQ(wordsOf("16F505", 4, {&LR::NeedFindAddress}), 22u);
    // find@addressw clears the carry and doubles the index; find@next steps to a WORD's high byte.
    EXPECT_EQ(wordsOf("16F505", 4, {&LR::NeedFindAddress, &LR::NeedFindAddressW}), 31u);
    EXPECT_EQ(wordsOf("12F508", 4, {&LR::NeedIBi}), 4u);
    EXPECT_EQ(wordsOf("16C55", 4, {&LR::NeedIBi}), 16u);
    EXPECT_EQ(wordsOf("12F508", 4, {&LR::NeedOBi}), 3u);
    EXPECT_EQ(wordsOf("16C55", 4, {&LR::NeedOBi}), 15u);
    // dl@ms takes 13 words beside dl@us; alone its own loop takes 17, and a word more where the
    // counts leave one or two cycles of pad.
    struct DelayWords {
        int xtal;
        uint32_t microseconds;
        uint32_t ownMilliseconds;
    };
    const DelayWords variants[] = {{4, 22, 18}, {8, 20, 17}, {10, 21, 17}, {12, 22, 18}, {16, 16, 18}, {20, 17, 18}, {24, 24, 17}};
    for (const auto& [xtal, words, own] : variants) {
        EXPECT_EQ(wordsOf("12F508", xtal, {&LR::NeedDelayus}), words) << xtal << " MHz";
        EXPECT_EQ(wordsOf("12F508", xtal, {&LR::NeedDelayus, &LR::NeedDelayms}), words + 13) << xtal << " MHz";
        EXPECT_EQ(wordsOf("12F508", xtal, {&LR::NeedDelayms}), own) << xtal << " MHz";
    }
}

// The text LCD's print counts its TRIS macro lines by the words they expand to: 76 words on a 4-bit bus
// on bits 4 to 7, 11 fewer on an 8-bit bus (no nibble loop, no switch to 4 bits), 4 more with the
// decimal printer's return path.
TEST(Library12Blocks, PrintCountsItsMacroLines) {
    const auto printWords = [](uint32_t bus, bool decimal) {
        Library12Fixture f("16C55", 4);
        f.UseRoutineWork();
        for (const char* name : {"GPR", "BPF", "BPFH", "PP0", "PP0H", "PP3", "PP3H"}) UseSystemVariable(f.c, name);
        f.c.set.LcdInterface = bus;
        f.Need(&LR::NeedPrint);
        f.c.need.NeedPrDec = decimal;
        const uint32_t words = f.Write();
        EXPECT_EQ(f.c.msg.ErrorCount, 0u) << (f.c.msg.ErrorMemo.empty() ? "" : f.c.msg.ErrorMemo.front());
        return words - 1 - 4 - 22; // less the reset jump, the common exit and dl@us
    };
    // printb loads its character from PP3 before print's own first word.
    EXPECT_EQ(printWords(4, false), 77u);
    EXPECT_EQ(printWords(8, false), 66u);
    // With the decimal printer: print's 81 words, pr@dec and the divide it calls.
    EXPECT_EQ(printWords(4, true), 154u);
}

// ---- through the driver ---------------------------------------------------------------------------------

TEST(Library12Driver, ACommentOnlyProgramCompilesToAHexFile) {
    TempDir dir;
    const auto outcome = CompileText(dir, "' nothing but a comment\nDEVICE 12F509\n' and another\n");
    EXPECT_TRUE(outcome.succeeded) << outcome.ResultText();
    EXPECT_TRUE(dir.Exists("PROG.HEX")) << outcome.ResultText();
    EXPECT_TRUE(std::find(outcome.library.begin(), outcome.library.end(), "Start@ equ $") != outcome.library.end());
}

// A program whose routines pass the first 256 words is refused with the excess, which is the
// assembler's own measure of the library.
TEST(Library12Driver, ALibraryPastTheLimitIsRefused) {
    TempDir dir;
    const std::string source = dir.Write("PROG.BAS", "DEVICE 12F508\n' the statements' requests are made below\n");
    Compiler c;
    DerivePaths(c, source, BuildDir());
    // As the generators of pass 4 would: declare the work variables in pass 3 and request in pass 4.
    c.ui.CancelRequested = [&c] {
        if (c.PassNumber >= PassKind::ReportErrors)
            for (const char* name : {"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H", "GEN", "GENH", "S@ST", "S@ST1", "S@ST2", "S@ST3", "S@STP"})
                UseSystemVariable(c, name);
        if (c.PassNumber == PassKind::WriteOutput)
            for (const auto flag : {&LR::NeedTEb, &LR::NeedTGeb, &LR::NeedTGtb, &LR::NeedTLeb, &LR::NeedTLtb, &LR::NeedABit, &LR::NeedC2Fb,
                                    &LR::NeedFindAddress, &LR::NeedGoSub, &LR::NeedDcd, &LR::NeedNcd, &LR::NeedClR, &LR::NeedDelayms, &LR::NeedDelayus,
                                    &LR::NeedPGen, &LR::NeedPGen2, &LR::NeedToggle, &LR::NeedDig, &LR::NeedDiv32, &LR::NeedMultiply,
                                    &LR::NeedVG, &LR::NeedHighN, &LR::NeedLowN, &LR::NeedInput, &LR::NeedOutput})
                c.need.*flag = true;
        return false;
    };
    EXPECT_FALSE(CompileProgram(c));
    const auto library = ReadLines(c.paths.LibraryFilePath);
    ASSERT_FALSE(library.empty());
    // Where the assembler puts Start@ when the library is assembled alone.
    dir.Write("ALONE.asm", "\t#include \"" + c.paths.LibraryFilePath + "\"\n\tEND\n");
    RunProcess({"gpasm", "-k", "-w", "2", "-i", "-e", "OFF", "ALONE.asm"}, dir.path(), 60);
    uint64_t start = 0;
    for (const auto& line : ReadLines(dir.path() + "ALONE.lst"))
        if (line.rfind("Start@", 0) == 0) start = std::stoull(line.substr(line.find_last_of(' ') + 1), nullptr, 16);
    ASSERT_GT(start, 256u);
    const std::vector<std::string> result = ReadLines(c.paths.ResultFilePath);
    const std::string expected = "The Library has exceeded the first 256 bytes of memory by " + std::to_string(start - 256) +
                                 " Words. Reduce the amount of commands, or switch to a 14-bit device.";
    EXPECT_TRUE(std::find(result.begin(), result.end(), expected) != result.end()) << expected << "\n" << ReadLines(c.paths.ResultFilePath).size();
    EXPECT_FALSE(fs::exists(dir.path() + "PROG.HEX"));
}

} // namespace
