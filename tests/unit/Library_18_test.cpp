// The 16-bit library writer's text: the frame's sections in their order, the vectors, the equates it
// computes (serial baud rate, I2C bit rate), the start-up code, the common exit, the gating and
// closure of the routine blocks and the writer's own error reports. What the routines compute and how
// long they take is shown by running them (tests/sim).
#include <gtest/gtest.h>

#include <filesystem>

#include "Library14Fixture.h"
#include "library/Library_18/Library_18.h"
#include "library/Library_writers.h"

using namespace kxtest;
namespace fs = std::filesystem;

namespace {

using LR = LibraryRequests;

// A fixture on an 18F452 with no bootloader, so that nothing but what a test asks for is written.
struct Library18 : Library14Fixture {
    // The crystal is given in whole MHz and reaches the writer's equates unchanged, as in "XTAL =
    // 20". Both arguments have defaults, so a test names a device or a crystal only where its
    // numbers depend on them.
    explicit Library18(const std::string& device = "18F452", int xtal = 20) : Library14Fixture(device, xtal) {
        c.set.BootloaderEnabled = false;
        // The order of these 19 names matters. PP0 takes the first address of bank 0 and the
        // others follow a byte apart, so PP0H is at start + 1, GPR at start + 17 and PP4 at start
        // + 18. The routine lines expected further down hold such addresses as plain numbers, and
        // a name added or moved here shifts them.
        Declare({"PP0", "PP0H", "PP0HH", "PP0HHH", "PP1", "PP1H", "PP2", "PP2H", "PP2HH", "PP2HHH", "PP3", "PP3H", "PPZ", "PPZH", "PPZHH",
                 "PPZHHH", "GEN3H", "GPR", "PP4"});
    }
    // The lines after the first line equal to `first`, up to the end.
    std::vector<std::string> After(const std::string& first) const {
        // IndexOf gives an index at or past the end when no line matches. That case yields an
        // empty vector, so a comparison with expected lines fails instead of reading out of range.
        const size_t at = IndexOf(first);
        return at < lines.size() ? std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1, lines.end())
                                 : std::vector<std::string>{};
    }
};

TEST(Library18Frame, AProgramWithoutRequestsGetsTheResetJumpAndStartAlone) {
    Library18 f;
    ASSERT_TRUE(f.loaded);
    EXPECT_EQ(f.Write(), 1u);
    // The comparison runs to the end of the file, so it also proves that no routine, include or
    // start-up instruction follows Start@.
    EXPECT_EQ(f.After("\torg 0"), (std::vector<std::string>{"\tgoto Start@", "Start@ equ $"}));
    EXPECT_EQ(f.c.msg.ErrorCount, 0u);
}

TEST(Library18Frame, HeaderSectionsStandInTheirOrder) {
    Library18 f;
    // Slot 0 of the table is not listed from here: F1 is the main source path, and slots 1 and 2
    // come out as F2 and F3.
    f.c.source.IncludeTable = {"", "/src/ONE.INC", "/src/TWO.INC"};
    // SHOUT and QUIET differ in their flag, and SHOUT alone may yield a #REQ equate.
    f.c.macros.entries = {{"SHOUT", true, 0}, {"QUIET", false, 0}};
    f.c.set.WatchdogEnabled = true;
    f.c.set.PllReq = true;
    f.Write();
    const std::vector<std::string> head = {"\tLIST", ";{", ";FILE F1 = " + f.c.paths.SourceFilePath, ";FILE F2 = /src/ONE.INC",
                                           ";FILE F3 = /src/TWO.INC", ";}", ";[Variable Listing]", ";[End Listing]", "\tNOLIST"};
    // The head has 9 lines, the banner 6 and the LIST after it is one more, hence 7. Stopping here
    // when the file is shorter keeps the iterators and the index below within the vector.
    ASSERT_GE(f.lines.size(), head.size() + 7);
    EXPECT_EQ(std::vector<std::string>(f.lines.begin(), f.lines.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
    // The banner: six comment lines 56 characters wide, framed by asterisks.
    const std::vector<std::string> banner(f.lines.begin() + static_cast<std::ptrdiff_t>(head.size()),
                                          f.lines.begin() + static_cast<std::ptrdiff_t>(head.size()) + 6);
    EXPECT_EQ(banner.front(), ";" + std::string(55, '*'));
    EXPECT_EQ(banner.back(), ";" + std::string(55, '*'));
    EXPECT_EQ(banner[1], ";*                 Code Produced by the                *");
    for (const std::string& line : banner) {
        EXPECT_EQ(line.size(), 56u) << line;
        EXPECT_EQ(line.back(), '*') << line;
    }
    EXPECT_EQ(f.lines[head.size() + 6], "\tLIST");
    // These lines need only follow one another in this order; other lines may stand between them.
    // The bank limits and the address of PP0 are taken from the loaded device, so the test holds
    // no copy of the device data.
    const std::vector<std::string> ordered = {" #define WATCHDOG_REQ 1",
                                              " #define PLL@REQ 1",
                                              "\tLIST  P = 18F452,f = INHX32 ,w = 2, x = on, r = DEC, mm = ON, n = 0, c = 255",
                                              "XTAL = 20",
                                              "_CORE = 16",
                                              "BANKA_START = " + std::to_string(f.c.device.AccessBankStart),
                                              "BANKA_END = " + std::to_string(f.c.device.AccessBankEnd),
                                              "ram_bank = 0",
                                              "SHOUT#REQ = 1",
                                              "PP0 = " + std::to_string(f.c.device.BankRamRanges[0].start),
                                              "\torg 0"};
    size_t last = 0;
    for (const std::string& line : ordered) {
        // A missing line would give an index past the end, which would still pass the order check,
        // so presence is asserted first.
        const size_t at = f.IndexOf(line);
        ASSERT_LT(at, f.lines.size()) << "missing: " << line << "\n" << f.Text();
        EXPECT_GT(at, last) << line;
        last = at;
    }
    EXPECT_FALSE(f.Has("QUIET#REQ = 1"));
    // The device include must stand directly before XTAL and the register include directly after
    // the last macro request. Only the end of each line is matched, because the folder in front
    // depends on the installation. The loop above has already proved that both anchor lines exist.
    EXPECT_TRUE(f.lines[f.IndexOf("XTAL = 20") - 1].find("P18F452.tvm\"") != std::string::npos);
    EXPECT_TRUE(f.lines[f.IndexOf("SHOUT#REQ = 1") + 1].find("REG_LD16.INC\"") != std::string::npos);
}

TEST(Library18Frame, BankEquatesFollowTheDevicesBankCount) {
    // None, some and the full 16 banks are tried. With 2, BANK0_START and BANK1_START must be
    // present and BANK2_START to BANK15_START absent. Only the count is changed; the address
    // ranges stay those of the device, so they can be read for unlisted banks too.
    for (const uint32_t banks : {0u, 2u, 16u}) {
        Library18 f;
        f.c.device.RamBankCount = banks;
        f.Write();
        for (uint32_t k = 0; k < 16; ++k) {
            const bool listed = k < banks;
            EXPECT_EQ(f.Has("BANK" + std::to_string(k) + "_START = " + std::to_string(f.c.device.BankRamRanges[k].start)), listed) << k;
        }
        // The access bank pair does not depend on the bank count: its two equates are written even
        // with 0 banks, one directly after the other.
        EXPECT_EQ(f.IndexOf("BANKA_START = " + std::to_string(f.c.device.AccessBankStart)) + 1,
                  f.IndexOf("BANKA_END = " + std::to_string(f.c.device.AccessBankEnd)));
    }
}

// ---- vectors -------------------------------------------------------------------------------------------

TEST(Library18Vectors, EachInterruptLayoutGetsItsVectors) {
    struct Case {
        std::string what;
        // The rows below fill these flags by position, so a flag added or moved here changes the
        // meaning of every row.
        bool bootloader, lowMemory, icd, high, low, soft;
        std::vector<std::string> expected; // from the org line to Start@
    };
    // The bootloader alone still gets "org 8", with no jump after it, and a clrf after Start@. ICD
    // puts a nop before the reset jump. Software interrupts alone put bare returns at 8 and 24.
    // The low memory bootloader moves the vectors up by 512, so 8 becomes 520 and 24 becomes 536,
    // and there the ICD flag adds no nop. Lines are compared whole, including the trailing space
    // of the first return.
    const std::vector<Case> cases = {
        {"none", false, false, false, false, false, false, {"\torg 0", "\tgoto Start@", "Start@ equ $"}},
        {"bootloader", true, false, false, false, false, false, {"\torg 0", "\tgoto Start@", "\torg 8", "Start@ equ $", "\tclrf 4011"}},
        {"ICD", false, false, true, false, false, false, {"\torg 0", "\tnop", "\tgoto Start@", "Start@ equ $"}},
        {"high and low", false, false, false, true, true, false,
         {"\torg 0", "\tgoto Start@", "\torg 8", "\tgoto HighInt", "\torg 24", "\tgoto LowInt", "Start@ equ $"}},
        {"bootloader and high", true, false, false, true, false, false,
         {"\torg 0", "\tgoto Start@", "\torg 8", "\tgoto HighInt", "Start@ equ $", "\tclrf 4011"}},
        {"software only", false, false, false, false, false, true, {"\torg 0", "\tgoto Start@", "\torg 8", "\treturn ", "\torg 24", "\treturn", "Start@ equ $"}},
        {"low memory bootloader", false, true, true, true, true, false,
         {"\torg 512", "\tgoto Start@", "\torg 520", "\tgoto HighInt", "\torg 536", "\tgoto LowInt", "Start@ equ $"}},
    };
    for (const Case& k : cases) {
        Library18 f;
        f.c.set.BootloaderEnabled = k.bootloader;
        f.c.set.BootloaderLowMemory = k.lowMemory;
        f.c.set.IcdEnabled = k.icd;
        f.c.decl.HighPriorityVector = {k.high, "HighInt"};
        f.c.decl.LowPriorityVector = {k.low, "LowInt"};
        f.c.decl.soft.declared = k.soft;
        f.Write();
        // One of the two org lines is expected in a file. The missing one gives an index past the
        // end, so the smaller index is the one that was found; if neither exists, the assertion
        // below stops the test.
        const size_t org = std::min(f.IndexOf("\torg 0"), f.IndexOf("\torg 512"));
        ASSERT_LT(org, f.lines.size()) << k.what;
        EXPECT_EQ(std::vector<std::string>(f.lines.begin() + static_cast<std::ptrdiff_t>(org), f.lines.end()), k.expected) << k.what;
    }
}

// ---- equates the writer computes --------------------------------------------------------------------

struct BaudCase {
    int xtal;
    // The TXSTA value asked for. Its 0x04 bit picks the divider: set means / 16, clear means / 64.
    // The writer may flip it, which is why the expected value is kept apart in txstaAfter.
    uint32_t baud, txsta;
    uint32_t spbrg, txstaAfter; // expected, from the divider formulas F / (16 (n + 1)) and F / (64 (n + 1))
};

TEST(Library18Serial, TheBaudRegisterComesFromTheCrystalAndTheBaud) {
    // The divider asked for is kept while its n fits in a byte and the rate comes close enough;
    // otherwise the other one is tried. The fourth row asks for / 64, misses by 7 %, and comes
    // back as 0x24 with n = 25. The seventh asks for / 16, needs n = 259, and comes back as 0x20
    // with n = 64.
    const BaudCase cases[] = {
        {20, 9600, 0x20, 32, 0x20},  // 20 MHz / 64 / 33 = 9470
        {20, 9600, 0x24, 129, 0x24}, // 20 MHz / 16 / 130 = 9615
        {3, 9600, 0x20, 22, 0x24},   // 3.58 MHz / 64 / 6 = 9322 is 2.9 % slow: / 16 / 23 = 9727 is 1.3 % fast
        {4, 9600, 0x20, 25, 0x24},   // 4 MHz / 64 / 7 = 8929 is 7 % slow: / 16 / 26 = 9615
        {4, 2400, 0x20, 25, 0x20},   // 4 MHz / 64 / 26 = 2404
        {20, 115200, 0x24, 10, 0x24}, // 20 MHz / 16 / 11 = 113636, 1.4 % slow; / 64 would be 8.5 % fast
        {40, 9600, 0x24, 64, 0x20},  // /16 would need 259: the /64 divider is taken, 40 MHz / 64 / 65 = 9615
        {4, 250000, 0x20, 0, 0x24},  // /64 cannot come near: /16 with 0 gives 250000
    };
    for (const BaudCase& k : cases) {
        Library18 f("18F452", k.xtal);
        f.c.need.NeedHrsout = true;
        f.c.need.NeedHserialInit = true;
        f.c.set.HserialSettings.Baud = k.baud;
        f.c.set.HserialSettings.Txsta = k.txsta;
        f.Write();
        EXPECT_EQ(f.c.msg.ErrorCount, 0u) << k.xtal << " MHz, " << k.baud;
        EXPECT_TRUE(f.Has("HSERIAL_SPBRG = " + std::to_string(k.spbrg))) << k.xtal << " MHz, " << k.baud << "\n" << f.Text();
        EXPECT_TRUE(f.Has("HSERIAL_TXSTA = " + std::to_string(k.txstaAfter))) << k.xtal << " MHz, " << k.baud;
        // The start-up code must load the same two values that the equates name: the divider goes
        // to 4015 and the TXSTA value to 4012. A change to one place without the other fails here.
        const std::vector<std::string> init = {"\tmovlw " + std::to_string(k.spbrg), "\tmovwf 4015", "\tmovlw " + std::to_string(k.txstaAfter),
                                               "\tmovwf 4012", "\tmovlw 144", "\tmovwf 4011"};
        EXPECT_EQ(f.LinesFrom("\tmovlw " + std::to_string(k.spbrg), 6), init);
    }
}

// A rate that no divider reaches, a zero baud and a zero crystal are reported, never divided by.
TEST(Library18Serial, ABaudOutOfReachIsReported) {
    // Also a rate the nearest divider misses by more than 3%: 38400 at 4 MHz came out 7% slow.
    const std::pair<int, uint32_t> cases[] = {{40, 2400}, {20, 0}, {0, 9600}, {4, 1000000}, {4, 38400}, {4, 115200}, {16, 115200}};
    for (const auto& [xtal, baud] : cases) {
        Library18 f("18F452", xtal);
        f.c.need.NeedHrsin = true;
        f.c.set.HserialSettings.Baud = baud;
        // This marks the rate as declared by the program, which selects the wording that names
        // HSERIAL_BAUD. Without it the message speaks of the default rate, as in the fallback case
        // below.
        f.c.set.DeclareOnceGuards.HserialBaud = true;
        f.Write();
        ASSERT_EQ(f.c.msg.ErrorCount, 1u) << xtal << " MHz, " << baud;
        EXPECT_EQ(f.c.msg.ErrorMemo.front(),
                  "HSERIAL_BAUD " + std::to_string(baud) + " is out of reach of the hardware serial port with a " + std::to_string(xtal) + "MHz crystal");
    }
    // The default rate, never declared, is named as the default.
    Library18 fallback("18F452", 40);
    fallback.c.need.NeedHrsout = true;
    fallback.Write();
    ASSERT_EQ(fallback.c.msg.ErrorCount, 1u);
    EXPECT_EQ(fallback.c.msg.ErrorMemo.front(),
              "The default baud rate of 2400 (no HSERIAL_BAUD declared) is out of reach of the hardware serial port with a 40MHz crystal");
    // An unused port is not checked.
    Library18 unused("18F452", 40);
    unused.c.set.HserialSettings.Baud = 2400;
    unused.Write();
    EXPECT_EQ(unused.c.msg.ErrorCount, 0u);
}

TEST(Library18Serial, GivenValuesAndTheSecondPort) {
    Library18 f("18F8722", 20); // two serial ports
    f.c.need.NeedHrsout = true;
    f.c.need.NeedHrsin2 = true;
    f.c.need.NeedHserial2Init = true;
    // A divider the program gives itself is written as it stands: 77 appears though no rate was
    // set to match it.
    f.c.set.DeclareOnceGuards.HserialSpbrg = true;
    f.c.set.HserialSettings.Spbrg = 77;
    f.c.set.DeclareOnceGuards.Hserial2Parity = true;
    f.c.set.Hserial2Settings.Baud = 19200;
    f.c.set.Hserial2Settings.Txsta = 0x24;
    f.Write();
    EXPECT_EQ(f.c.msg.ErrorCount, 0u);
    EXPECT_TRUE(f.Has("HSERIAL_SPBRG = 77"));
    EXPECT_TRUE(f.Has("HSERIAL2_PARITY = 1"));
    // Write turns this request on itself, from the parity declared for the second port. The first
    // port's flag must stay clear, so the two ports do not leak into each other.
    EXPECT_TRUE(f.c.need.NeedHsPar2);
    EXPECT_FALSE(f.c.need.NeedHsPar);
    EXPECT_TRUE(f.Has("HSERIAL2_SPBRG = 64")); // 20 MHz / 16 / 65 = 19231
    EXPECT_TRUE(f.Has("HSERIAL2_BAUD = 19200"));
    EXPECT_TRUE(f.Has("\tmovlw 64"));
}

TEST(Library18Serial, TheI2cBitRateBecomesTheClockDivider) {
    // The rate is in kHz and the divider is F / (4 * rate) - 1 in whole numbers. At 20 MHz, 100
    // gives 20000 / 400 - 1 = 49, and 400 gives 20000 / 1600 = 12, less 1 = 11.
    const std::pair<uint32_t, std::string> cases[] = {{100, "\tmovlw 49"}, {400, "\tmovlw 11"}};
    for (const auto& [rate, line] : cases) {
        Library18 f("18F452", 20);
        f.c.need.NeedMsspInit = true;
        f.c.set.DeclareOnceGuards.HbusBitrate = true;
        f.c.set.HbusBitrate = rate;
        f.Write();
        EXPECT_EQ(f.c.msg.ErrorCount, 0u);
        EXPECT_EQ(f.LinesFrom("\tmovlw 40", 6),
                  (std::vector<std::string>{"\tmovlw 40", "\tmovwf 4038", line, "\tmovwf 4040", "\tmovlw 10000000b", "\tmovwf 4039"}));
    }
    // A rate of 0 would divide by zero. 10 kHz at 40 MHz would need 40000 / 40 - 1 = 999, which
    // does not fit in the byte that movlw loads. Both must end in one error.
    for (const uint32_t rate : {0u, 10u}) {
        Library18 f("18F452", 40);
        f.c.need.NeedMsspInit = true;
        f.c.set.DeclareOnceGuards.HbusBitrate = true;
        f.c.set.HbusBitrate = rate;
        f.Write();
        EXPECT_EQ(f.c.msg.ErrorCount, 1u) << rate;
    }
}

// ---- requests, start-up and exit ------------------------------------------------------------------

TEST(Library18Requests, FloatRequestsNameThePackageRoutinesAndIncludeThePackage) {
    Library18 f;
    // The sine is requested before the addition on purpose: the equates come out in the writer's
    // own order, with the addition first.
    f.c.need.NeedFpSin = true;
    f.c.need.NeedFpAdd = true;
    f.Write();
    EXPECT_LT(f.IndexOf("FPA@32_REQ = 1"), f.IndexOf("FP@SIN_REQ = 1"));
    // The two package includes are the last lines before Start@, the trigonometry one first, so it
    // is found two lines up.
    const size_t trig = f.IndexOf("Start@ equ $") - 2;
    EXPECT_NE(f.lines[trig].find("FLM_TRIG.INC\""), std::string::npos);
    EXPECT_NE(f.lines[trig + 1].find("FLM_SRC.INC\""), std::string::npos);
    Library18 plain;
    plain.c.need.NeedFpAdd = true;
    plain.Write();
    // Write derives these flags from the single request. An addition pulls in the package but not
    // the trigonometry include, which the sine above needed.
    EXPECT_TRUE(plain.c.need.NeedFloatPackage);
    EXPECT_FALSE(plain.c.need.NeedFloatTrigInclude);
}

TEST(Library18Requests, TheCommonExitFollowsTheWatchdogSetting) {
    for (const bool watchdog : {false, true}) {
        Library18 f;
        f.c.set.WatchdogEnabled = watchdog;
        f.c.need.NeedFin = true;
        f.Write();
        // Only the middle instruction depends on the setting. Without the watchdog a nop takes the
        // place of clrwdt, so the exit has the same length and labels either way.
        EXPECT_EQ(f.LinesFrom("i@nt movlb 0", 3),
                  (std::vector<std::string>{"i@nt movlb 0", watchdog ? "i@nt3 clrwdt" : "i@nt3 nop", "i@ntr return"}));
    }
}

// Every routine that a block calls is written, after the caller, whatever the program asked for
// directly; no request names a block already passed.
TEST(Library18Requests, ClosureWritesEveryCalleeOnce) {
    struct Case {
        // A pointer to a member lets a row name the request flag it sets; the loop applies it to
        // the fixture's own request record.
        bool LR::*request;
        std::vector<std::string> written; // first lines, in file order
    };
    // A row sets one request and lists the blocks that must then appear. NeedDiv32, for example,
    // brings dv@32, its dv@32w entry, the d@vd division and the common exit. The order is that of
    // the file, which the request does not change: c@bt follows a@bit but stands before dc@d. The
    // numbers in the lines are the work variable addresses set by the fixture, such as 17 for GPR
    // and 18 for PP4.
    const std::vector<Case> cases = {
        {&LR::NeedDig, {"dig addlw 1", "d@vd clrf 7", "i@nt movlb 0"}},
        {&LR::NeedDig32, {"dig@32", "l@div", "i@nt movlb 0"}},
        {&LR::NeedDiv32, {"dv@32 clrf 5", "dv@32w movwf 4", "d@vd clrf 7", "i@nt movlb 0"}},
        {&LR::NeedTLtb, {"t@ltb clrf 1", "t@ltw clrf 5", "t@lt movwf 4", "t@st movwf 17", "i@nt movlb 0"}},
        {&LR::NeedABit, {"a@bit movwf 18", "c@bt movlw 1"}},
        {&LR::NeedDcd, {"c@bt movlw 1", "dc@d movwf 18", "i@nt movlb 0"}},
        {&LR::NeedNcd, {"nc@d clrf 1", "ncd@w movwf 0", "i@nt movlb 0"}},
        {&LR::NeedDelayms, {"dl@ms clrf 5", "i@nt movlb 0"}},
        {&LR::NeedLongModulus, {"l@div", "i@nt movlb 0"}},
        {&LR::NeedMin, {"t@gt movwf 4", "t@st movwf 17"}},
        {&LR::NeedMax, {"t@lt movwf 4", "t@st movwf 17"}},
    };
    for (const Case& k : cases) {
        Library18 f;
        f.c.set.SignedDwordTerms = true;
        f.c.need.*k.request = true;
        f.Write();
        EXPECT_EQ(f.c.msg.ErrorCount, 0u) << k.written.front() << ": " << (f.c.msg.ErrorMemo.empty() ? "" : f.c.msg.ErrorMemo.front());
        size_t last = 0;
        for (const std::string& line : k.written) {
            const size_t at = f.IndexOf(line);
            ASSERT_LT(at, f.lines.size()) << "missing: " << line << "\n" << f.Text();
            // Different lines cannot share an index, so "not less" already means "later"; it also
            // allows a first line at index 0.
            EXPECT_GE(at, last) << line;
            last = at;
        }
    }
}

TEST(Library18Requests, TheStartupCodeClearsWhatThePackagesDeclared) {
    Library18 f;
    // These come after the fixture's 19 names, so BPF lands at the start of bank 0 plus 19, the
    // address expected in the clrf below.
    f.Declare({"BPF", "_FP_FLAGS", "_GLCD_FONT"});
    f.Write();
    // The start-up order is the writer's, not that of the declarations: _FP_FLAGS is loaded before
    // BPF is cleared, though BPF was declared first. Since the list runs to the end of the file,
    // nothing else may be initialised.
    EXPECT_EQ(f.After("Start@ equ $"),
              (std::vector<std::string>{"\tmovlw 0100000b", "\tmovwf _FP_FLAGS", "\tclrf " + std::to_string(f.c.device.BankRamRanges[0].start + 19),
                                        "\tclrf _GLCD_FONT"}));
}

TEST(Library18Requests, LibraryCoreOffEndsTheFileAfterTheOrg) {
    Library18 f;
    f.c.set.LibraryCore = false;
    // A routine is requested to show that the switch outweighs it: neither the block nor the reset
    // jump and Start@ may follow the org.
    f.c.need.NeedDivide = true;
    f.Write();
    EXPECT_EQ(f.lines.back(), "\torg 0");
}

// ---- delays ----------------------------------------------------------------------------------------------

// Beside the microsecond delay, dl@ms waits in it for most of each millisecond.
TEST(Library18Delays, TheMillisecondStepFollowsTheCrystal) {
    // The loop around the delay costs less time on a faster crystal, so the step grows towards
    // 1000: 990 at 3 leaves 10 microseconds of the millisecond for it, 999 at 40 leaves 1.
    const std::pair<int, uint32_t> cases[] = {{3, 990}, {4, 991}, {8, 995}, {10, 996}, {12, 997}, {16, 998}, {20, 998}, {24, 998}, {25, 999}, {40, 999}};
    for (const auto& [xtal, step] : cases) {
        Library18 f("18F452", xtal);
        f.c.need.NeedDelayms = true;
        f.c.need.NeedDelayus = true;
        f.Write();
        // The step is passed in two bytes, the high one in address 1 (PP0H) and the low one left
        // in W for the call. For 990 these are 3 and 222, since 3 * 256 + 222 = 990. The order
        // matters: loading the high byte last would overwrite W.
        const std::vector<std::string> load = {"\tmovlw " + std::to_string(step >> 8), "\tmovwf 1", "\tmovlw " + std::to_string(step & 255), "\trcall dlus@w"};
        EXPECT_EQ(f.LinesFrom(load.front(), 4), load) << xtal;
    }
}

TEST(Library18Delays, At24MHzTheBranchesAreTabSeparated) {
    Library18 f("18F452", 24);
    f.c.need.NeedDelayus = true;
    f.Write();
    // Whole lines are compared, so a space in place of the tab after bra would fail.
    EXPECT_TRUE(f.Has("\tbra\tdl@h"));
    EXPECT_TRUE(f.Has("\tbra\tdlus@lp"));
    EXPECT_TRUE(f.Has("\tbra\tdlus@lp0"));
}

TEST(Library18Delays, AnUnsupportedCrystalIsReportedOnlyWhenADelayIsWritten) {
    Library18 quiet("18F452", 6);
    // A division needs no timing, so an unsupported crystal must not stop a program that uses no
    // delay.
    quiet.c.need.NeedDivide = true;
    quiet.Write();
    EXPECT_EQ(quiet.c.msg.ErrorCount, 0u);
    Library18 f("18F452", 6);
    f.c.need.NeedDelayms = true;
    f.Write();
    ASSERT_EQ(f.c.msg.ErrorCount, 1u);
    EXPECT_NE(f.c.msg.ErrorMemo.front().find("Crystal Frequency of 6MHz is not supported"), std::string::npos);
}

// ---- faults of the writer ------------------------------------------------------------------------------

// The routines address their work variables without a bank: one placed beyond the access bank is a
// fault of the compiler, reported rather than written into code that would use whatever bank is
// selected.
TEST(Library18Faults, AWorkVariableBeyondTheAccessBankIsReported) {
    // The base fixture is used because Library18 declares the work variables in its constructor,
    // at the bottom of bank 0, before a test could move them.
    Library14Fixture f("18F452", 20);
    f.c.set.BootloaderEnabled = false;
    // This has to come before Declare, which places the names from the next free address on. 0x180
    // lies in bank 1, outside the low access RAM of this device.
    f.c.symbols.NextRamAddress = 0x180;
    f.Declare({"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3"});
    f.c.need.NeedDivide = true;
    f.Write();
    // More than one of the variables is out of reach, so the number of reports is left open and
    // the first is checked.
    ASSERT_GE(f.c.msg.ErrorCount, 1u);
    EXPECT_NE(f.c.msg.ErrorMemo.front().find("which the access bank does not reach"), std::string::npos) << f.c.msg.ErrorMemo.front();
}

TEST(Library18Faults, AnUnwritableLibraryFileIsReported) {
    Library18 f;
    // The folder does not exist, so creating the file fails with "No such file or directory", the
    // reason that both messages must carry.
    f.c.paths.LibraryFilePath = f.dir.path() + "missing/folder/PROG.TVQ";
    std::vector<std::string> boxes;
    // The replaced message box stores its text instead of opening a window that would block the
    // run. It holds a reference to boxes, which must therefore outlive the write.
    f.c.ui.MessageBox = [&boxes](const std::string& text) { boxes.push_back(text); };
    // The writer is called directly and answers 0 on failure. The user is told once in a box, and
    // the error list gets its own shorter wording without the advice.
    EXPECT_EQ(WriteLibraryFile16(f.c), 0u);
    EXPECT_EQ(f.c.msg.ErrorCount, 1u);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front(), "Unable to Create " + f.c.paths.LibraryFilePath + ": No such file or directory\r\nMake sure it's not Write Protected and that its disk has room");
    EXPECT_EQ(f.c.msg.ErrorMemo.back(), "Unable to Create Library file " + f.c.paths.LibraryFilePath + ": No such file or directory");
    EXPECT_FALSE(fs::exists(f.c.paths.LibraryFilePath));
}

} // namespace
