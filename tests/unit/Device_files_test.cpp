// Reading device description files by line position, and entering a device's registers and the
// predefined names into the symbol table.
#include <gtest/gtest.h>

#include <sstream>

#include "files/Device_file_marks.h"
#include "TestSupport.h"
#include "driver/Device_files.h"
#include "driver/Driver.h"

using namespace kxtest;

namespace {

// A compiler whose INC folder is a fresh temporary folder.
struct DeviceFolder {
    // The folder is declared before the compiler, so it is destroyed after it and outlives the
    // object whose IncFolder points into it.
    TempDir dir;
    Compiler c;
    // The "INC/" here and the one in WriteFile must stay the same, or the compiler looks for its
    // files in a folder the test never fills.
    DeviceFolder() { c.paths.IncFolder = dir.path() + "INC/"; }
    void WriteFile(const std::string& fileName, const std::vector<std::string>& lines) {
        std::string text;
        // Lines end in CR LF, so the reader has to cope with the carriage return. The
        // whole-compilation test further down writes plain LF, which covers the other form.
        for (const auto& line : lines) text += line + "\r\n";
        dir.Write("INC/" + fileName, text);
    }
    bool Load(const std::string& device) {
        c.device.DeviceName = device;
        return LoadDeviceInfo(c);
    }
    // Returns the first row with exactly this name, or null. The pointer leads into the symbol
    // table's own rows, so don't keep it across a call that enters or replaces rows.
    const SymbolRow* Row(const std::string& name) const {
        for (const auto& row : c.symbols.rows)
            if (row.Name == name) return &row;
        return nullptr;
    }
};

// A 14-bit file in which every parameter has its own value, so that a value read from the wrong
// line shows.
std::vector<std::string> Distinct14() {
    // The index of an entry is what counts, not its label. Tests overwrite entries by number: 1 is
    // the RAM size, 2 the program size, 5 the port layout, and 10 is the end of bank 0. Inserting
    // or moving a line here breaks them as well as the reader's expectations.
    return {"CORE = 14",       "RAM = 101",      "SIZE = 2048",       "PAGES = 2",     "BANKS = 3",   "PORTS = 3",
            "ADC = 1",         "ADCBITS = 10",   "EEPROM = 128",      "B0S = $20",     "B0E = $7F",   "B1S = $A0",
            "B1E = $EF",       "B2S = $120",     "B2E = $16F",        "B3S = $1A0",    "B3E = $1EF",  "RAMBANKS = 4",
            "UART = 1",        "USB = 0",        "FLASH = 1",         "MSSP = 2",      "EEADDR = $2100", "OSC = 1",
            "SPARE = 0"};
}

TEST(DeviceFiles, TwelveAndFourteenBitParametersAreReadByLinePosition) {
    DeviceFolder f;
    f.WriteFile("P16X1.INF", Distinct14());
    ASSERT_TRUE(f.Load("16X1"));
    const Device& d = f.c.device;
    EXPECT_EQ(d.CoreBits(), 14);
    EXPECT_EQ(d.AvailableRam, 101u);
    EXPECT_EQ(d.ProgramMemorySize, 2048u);
    EXPECT_EQ(d.CodePageCount, 2u);
    EXPECT_EQ(d.RamBankLimit, 3u);
    EXPECT_EQ(d.PortLayout, 3u);
    EXPECT_EQ(d.OnboardAdc, 1u);
    EXPECT_EQ(d.AdcResolution, 10u);
    EXPECT_EQ(d.EepromSize, 128u);
    const uint32_t ranges[4][2] = {{0x20, 0x7F}, {0xA0, 0xEF}, {0x120, 0x16F}, {0x1A0, 0x1EF}};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(d.BankRamRanges[k].start, ranges[k][0]) << k;
        EXPECT_EQ(d.BankRamRanges[k].end, ranges[k][1]) << k;
    }
    EXPECT_EQ(d.RamBankCount, 4u);
    EXPECT_EQ(d.OnboardUart, 1u);
    EXPECT_EQ(d.OnboardUsb, 0u);
    EXPECT_EQ(d.FlashCapable, 1u);
    EXPECT_EQ(d.MsspType, 2u);
    EXPECT_EQ(d.EepromDataAddress, 0x2100u);
    EXPECT_EQ(d.OnboardOscillator, 1u);
}

// The RAM every bank reaches comes from two labelled lines after the fixed ones; a file without
// them (one written by hand) keeps 0x70-0x7F, and a file that says none has none.
TEST(DeviceFiles, SharedRamIsReadFromItsLabelledLines) {
    struct SharedCase {
        const char* what;
        std::vector<std::string> extra;
        uint32_t start, end;
    };
    // The two lines count only as a pair: in the last case the second label is right and gives
    // $1F, but the first is not, so the result is still 0x70-0x7F. A given pair of zeros, in
    // contrast, is taken as it is.
    const SharedCase cases[] = {
        {"given", {"SHARED_RAM_START = $40", "SHARED_RAM_END = $7F"}, 0x40, 0x7F},
        {"none", {"SHARED_RAM_START = $00", "SHARED_RAM_END = $00"}, 0, 0},
        {"absent", {}, 0x70, 0x7F},
        {"other labels", {"OTHER = $10", "SHARED_RAM_END = $1F"}, 0x70, 0x7F},
    };
    for (const SharedCase& t : cases) {
        DeviceFolder f;
        // Neither number is an expected result, so a load that left the field untouched would fail
        // every case, including the one where the lines are absent and the default has to be
        // stored.
        f.c.device.SharedRam = {1, 2};
        auto lines = Distinct14();
        // The labelled lines go straight after the 25 fixed ones and before the register header.
        // The register that follows makes sure the search for them also copes with a file that
        // goes on.
        lines.insert(lines.end(), t.extra.begin(), t.extra.end());
        lines.push_back("** HARDWARE REGISTERS **");
        lines.push_back("STATUS = $03");
        f.WriteFile("P16X1.INF", lines);
        ASSERT_TRUE(f.Load("16X1")) << t.what;
        EXPECT_EQ(f.c.device.SharedRam.start, t.start) << t.what;
        EXPECT_EQ(f.c.device.SharedRam.end, t.end) << t.what;
    }
}

TEST(DeviceFiles, TwelveAndFourteenBitFilesLeaveTheSixteenBitParametersAlone) {
    DeviceFolder f;
    f.WriteFile("P16X1.INF", Distinct14());
    Device& d = f.c.device;
    // These fields have no line in a 12- or 14-bit file, which ends at bank 3. They get values
    // beforehand because a fresh device could not show the difference between a field left alone
    // and one cleared.
    d.BankRamRanges[4] = {0x400, 0x4FF};
    d.BankRamRanges[15] = {0xF00, 0xF5F};
    d.RamEnd = 0x5FF;
    d.AccessBankStart = 1;
    d.AccessBankEnd = 0x7F;
    d.LfsrAllowed = 1;
    ASSERT_TRUE(f.Load("16X1"));
    EXPECT_EQ(d.BankRamRanges[4].end, 0x4FFu);
    EXPECT_EQ(d.BankRamRanges[15].start, 0xF00u);
    EXPECT_EQ(d.RamEnd, 0x5FFu);
    EXPECT_EQ(d.AccessBankStart, 1u);
    EXPECT_EQ(d.AccessBankEnd, 0x7Fu);
    EXPECT_EQ(d.LfsrAllowed, 1);
}

// A 16-bit file with the given number of bank pairs; pair k is (0x100 k + 1, 0x100 k + 0xFF) and
// the lines after the pairs hold 0x80, 0x7F and then 1, 2, 3 ...
std::vector<std::string> Distinct16(int pairs, int pairsWritten) {
    // Eight fixed lines come first, then two per written pair, then the tail, so the access bank
    // start is at index 8 + 2 * pairsWritten. The declared count is a separate argument so that a
    // file can claim more pairs than it holds.
    std::vector<std::string> lines = {"CORE = 18", "RAM = 1536", "SIZE = 32768", "PORTS = 5", "ADC = 1", "ADCBITS = 10",
                                      "EEPROM = 256", "RAMBANKS = " + std::to_string(pairs)};
    for (int k = 0; k < pairsWritten; ++k) {
        // The bounds are written in decimal: pair 2 becomes 513 and 767, which must read back as
        // 0x201 and 0x2FF.
        lines.push_back("S = " + std::to_string(0x100 * k + 1));
        lines.push_back("E = " + std::to_string(0x100 * k + 0xFF));
    }
    for (const char* tail : {"ACCESS_START = $80", "ACCESS_END = $7F", "LFSR = 5", "UART = 2", "USB = 1", "FLASH = 1", "MSSP = 1",
                             "EEADDR = $F00000", "SPARE = 9", "SPARE = 9"})
        lines.push_back(tail);
    return lines;
}

TEST(DeviceFiles, SixteenBitFilesReadAsManyBankPairsAsTheyDeclare) {
    DeviceFolder f;
    f.WriteFile("P18X1.INF", Distinct16(3, 3));
    Device& d = f.c.device;
    // Bank 5 lies beyond the three declared pairs and must be cleared, as the loop over banks 3 to
    // 15 checks. The oscillator flag has no line in this layout and must survive, while the page
    // count has none either but must change from 7 to 2.
    d.BankRamRanges[5] = {0x500, 0x5FF};
    d.OnboardOscillator = 1;
    d.CodePageCount = 7;
    ASSERT_TRUE(f.Load("18X1"));
    EXPECT_EQ(d.CoreBits(), 18);
    EXPECT_EQ(d.ProgramMemorySize, 32768u);
    EXPECT_EQ(d.PortLayout, 5u);
    EXPECT_EQ(d.EepromSize, 256u);
    EXPECT_EQ(d.RamBankCount, 3u);
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(d.BankRamRanges[k].start, 0x100 * k + 1) << k;
        EXPECT_EQ(d.BankRamRanges[k].end, 0x100 * k + 0xFF) << k;
    }
    for (size_t k = 3; k < 16; ++k) EXPECT_EQ(d.BankRamRanges[k].start + d.BankRamRanges[k].end, 0u) << k;
    // No line holds this value: it is the end of the last pair read, 0x100 * 2 + 0xFF.
    EXPECT_EQ(d.RamEnd, 0x2FFu);
    EXPECT_EQ(d.AccessBankStart, 0x80u);
    EXPECT_EQ(d.AccessBankEnd, 0x7Fu);
    // The file says 5, yet the field holds 1: it is a yes or no, not the number read.
    EXPECT_EQ(d.LfsrAllowed, 1);
    EXPECT_EQ(d.OnboardUart, 2u);
    EXPECT_EQ(d.OnboardUsb, 1u);
    EXPECT_EQ(d.FlashCapable, 1u);
    EXPECT_EQ(d.MsspType, 1u);
    EXPECT_EQ(d.EepromDataAddress, 0xF00000u);
    EXPECT_EQ(d.CodePageCount, 2u);
    EXPECT_EQ(d.RamBankLimit, 2u);
    EXPECT_EQ(d.OnboardOscillator, 1u);
}

TEST(DeviceFiles, SixteenBitFilesReadNoMoreThanSixteenBankPairs) {
    DeviceFolder f;
    // The file declares 20 pairs but writes 16. The count is stored as declared, while reading
    // stops after pair 15, so the access bank start is found at index 8 + 32 = 40. A reader that
    // consumed 20 pairs would take it from index 48, a spare line, and get 9 instead of 0x80.
    f.WriteFile("P18X2.INF", Distinct16(20, 16));
    ASSERT_TRUE(f.Load("18X2"));
    const Device& d = f.c.device;
    EXPECT_EQ(d.RamBankCount, 20u);
    EXPECT_EQ(d.BankRamRanges[15].start, 0xF01u);
    EXPECT_EQ(d.RamEnd, 0xFFFu);
    EXPECT_EQ(d.AccessBankStart, 0x80u);
}

TEST(DeviceFiles, ValuesTakeEveryWrittenForm) {
    struct Case {
        std::string line;
        uint32_t value;
    };
    // The less obvious results: 65535 in any notation becomes 0xFFFFFFFF, while 65536 passes
    // unchanged; -2 wraps round to 0xFFFFFFFE; a bare X marks hexadecimal; without a separator "L
    // 14" gives 4. Text that is not wholly a number, or a number too large for the field, gives 0
    // and not the part that could be read.
    const std::vector<Case> cases = {
        {"L = 14", 14},          {"L=14", 14},
        {"L =14", 14},           {"L: $E", 14},
        {"L = 0XE", 14},         {"L = XE", 14},
        {"L 14", 4},             {"L = -2", 0xFFFFFFFE},
        {"L = 65535", 0xFFFFFFFF}, {"L = $FFFF", 0xFFFFFFFF},
        {"L = 0XFFFF", 0xFFFFFFFF}, {"L = 65536", 65536},
        {"L = ABC", 0},          {"L = 12AB", 0},
        {"L =", 0},              {"", 0},
        {"L = 99999999999", 0},  {"\t L = 7 \t", 7},
        {"l = $ff", 255},
    };
    for (const auto& [line, value] : cases) {
        DeviceFolder f;
        std::vector<std::string> lines = Distinct14();
        // The RAM size suits this test because the load accepts any value there. On the program
        // size line, the cases that read as 0 or 0xFFFFFFFF would make the load itself fail.
        lines[1] = line; // AvailableRam
        f.WriteFile("P16X1.INF", lines);
        ASSERT_TRUE(f.Load("16X1")) << line;
        EXPECT_EQ(f.c.device.AvailableRam, value) << "'" << line << "'";
    }
}

TEST(DeviceFiles, LfsrIsAllowedForAnyValueButZero) {
    for (const auto& [text, allowed] : std::vector<std::pair<std::string, int>>{{"0", 0}, {"1", 1}, {"65535", 1}, {"7", 1}}) {
        DeviceFolder f;
        auto lines = Distinct16(1, 1);
        // With one bank pair the LFSR line is at index 12: eight fixed lines, two for the pair and
        // two for the access bank.
        lines[12] = "LFSR = " + text;
        f.WriteFile("P18X1.INF", lines);
        ASSERT_TRUE(f.Load("18X1"));
        EXPECT_EQ(f.c.device.LfsrAllowed, allowed) << text;
    }
}

TEST(DeviceFiles, MissingLinesReadAsZero) {
    DeviceFolder f;
    std::vector<std::string> lines = Distinct14();
    // Entries 0 to 10 remain, so the core and program size are still there and the load succeeds.
    lines.resize(11); // up to the end of bank 0
    f.WriteFile("P16X1.INF", lines);
    Device& d = f.c.device;
    // Values other than zero are set first to show that a missing line stores 0. This differs from
    // a parameter that the layout has no line for, which keeps its old value.
    d.MsspType = 9;
    d.BankRamRanges[3] = {1, 2};
    ASSERT_TRUE(f.Load("16X1"));
    EXPECT_EQ(d.BankRamRanges[0].end, 0x7Fu);
    EXPECT_EQ(d.BankRamRanges[1].start, 0u);
    EXPECT_EQ(d.BankRamRanges[3].end, 0u);
    EXPECT_EQ(d.RamBankCount, 0u);
    EXPECT_EQ(d.MsspType, 0u);
    EXPECT_EQ(d.EepromDataAddress, 0u);
}

TEST(DeviceFiles, DeviceFilesAreFoundWhateverTheCaseOfTheirName) {
    DeviceFolder f;
    // Both the name and the extension are in lower case, while the name built from the device is
    // P16X1.INF. On a case-sensitive file system this works only if the folder is searched without
    // regard to case.
    f.WriteFile("p16x1.inf", Distinct14());
    EXPECT_TRUE(f.Load("16X1"));
}

TEST(DeviceFiles, TheTwoRf509PartsAreNamedWithoutTheLetterP) {
    DeviceFolder f;
    f.WriteFile("RF509AF.INF", Distinct14());
    // This file has the usual leading P, so the refusal below proves that the prefix is not tried
    // for this part either.
    f.WriteFile("PRF509AG.INF", Distinct14());
    EXPECT_TRUE(f.Load("RF509AF"));
    EXPECT_FALSE(f.Load("RF509AG"));
}

TEST(DeviceFiles, ADeviceNameCannotReachOutsideTheIncFolder) {
    DeviceFolder f;
    // The KEEP file is there only so that a folder PX exists. The device name would then give
    // INC/PX/../16X1.INF, which leads to the real file written next, so a false result means the
    // name itself is refused and not that nothing was found.
    f.WriteFile("PX/KEEP", {});
    f.WriteFile("16X1.INF", Distinct14());
    EXPECT_FALSE(f.Load("X/../16X1"));
}

// A file that cannot drive a compilation is refused, and the device keeps its parameters.
TEST(DeviceFiles, AFileWithoutAUsableProgramSizeOrCoreIsRefused) {
    // A size of 65535 fails because it reads as 0xFFFFFFFF. A core of 16 fails because the 16-bit
    // family is written as 18 in these files; the accepted numbers seen here are 12, 14 and 18.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"size 0", {"CORE = 14", "RAM = 68", "SIZE = 0"}},
        {"size missing", {"CORE = 14", "RAM = 68"}},
        {"size not a number", {"CORE = 14", "RAM = 68", "SIZE = LOTS"}},
        {"size 65535", {"CORE = 14", "RAM = 68", "SIZE = 65535"}},
        {"no core", {"CORE = 16", "RAM = 68", "SIZE = 1024"}},
        {"empty file", {}},
    };
    for (const auto& [what, lines] : cases) {
        DeviceFolder f;
        f.WriteFile("P16X1.INF", lines);
        // The old values differ from those in the files, such as 25 against 68 for the RAM size. A
        // reader that stored parameters before checking core and size would be caught, since only
        // DeviceLoaded may change.
        f.c.device.core = Core::Bits12;
        f.c.device.ProgramMemorySize = 512;
        f.c.device.AvailableRam = 25;
        f.c.device.DeviceLoaded = true;
        EXPECT_FALSE(f.Load("16X1")) << what;
        EXPECT_FALSE(f.c.device.DeviceLoaded) << what;
        EXPECT_EQ(f.c.device.CoreBits(), 12) << what;
        EXPECT_EQ(f.c.device.ProgramMemorySize, 512u) << what;
        EXPECT_EQ(f.c.device.AvailableRam, 25u) << what;
    }
}

TEST(DeviceFiles, AMissingFileIsRefusedAndLeavesTheParameters) {
    DeviceFolder f;
    f.c.device.ProgramMemorySize = 512;
    f.c.device.DeviceLoaded = true;
    EXPECT_FALSE(f.Load("16X9"));
    EXPECT_FALSE(f.c.device.DeviceLoaded);
    EXPECT_EQ(f.c.device.ProgramMemorySize, 512u);
}

// The driver's own message appears when the device file gives no program size.
TEST(DeviceFiles, ADeviceFileWithoutProgramSizeFailsTheCompilation) {
    TempDir dir;
    // Each include holds just the line that IncludeFileLastLine gives for it, so that the device
    // message can be the whole of the expected result.
    for (const char* name : {"REG_LD14.INC", "REG_LD16.INC", "DIV32_SRC.INC", "FL14SC.INC", "FLM_SRC.INC", "FLM_TRIG.INC"})
        dir.Write(std::string("compiler/INC/") + name, IncludeFileLastLine(name) + "\n");
    std::vector<std::string> lines = Distinct14();
    lines[2] = "SIZE = 0";
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    // The program below has no DEVICE line, so the file must bear the name of the default device,
    // 16F84, which is also the name in the expected message.
    dir.Write("compiler/INC/P16F84.INF", text + "** HARDWARE REGISTERS **\nPORTB = 6\n");
    CompileOptions options;
    options.compilerFolder = dir.path() + "compiler/";
    const auto out = CompileText(dir, "' x\n", options);
    EXPECT_EQ(out.exitStatus, ExitErrors);
    const std::vector<std::string> expected = {"ERROR", "\t'16F84' PICmicro device not recognised by the compiler."};
    EXPECT_EQ(out.result, expected);
}

// The enhanced mid-range parts have no device file: the refusal says why.
TEST(DeviceFiles, EnhancedMidRangePartsAreRefusedWithTheirFamily) {
    for (const char* name : {"16F1827", "12F1822", "16LF1938", "16F18877"}) EXPECT_TRUE(IsEnhancedMidRangeName(name)) << name;
    // 18F1220 has the F1 but belongs to another family, and 16F1 has no digits after it. The rest
    // have some other digit after the F.
    for (const char* name : {"16F877A", "16F84", "12F675", "12F509", "18F1220", "16F1", "10F200", "16F628A"})
        EXPECT_FALSE(IsEnhancedMidRangeName(name)) << name;
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 16F1827\nEND\n");
    EXPECT_EQ(out.exitStatus, ExitErrors);
    const std::vector<std::string> expected = {
        "ERROR", "Error at Line [1]\tIn file [PROG.BAS]\t\t*** '16F1827' PICmicro device not recognised by the compiler! ***",
        "\tEnhanced mid-range devices (12F1xxx, 16F1xxx) are not supported: choose a classic 14-bit or a 16-bit core device."};
    EXPECT_EQ(out.result, expected);
}

std::vector<std::string> WithRegisters(std::vector<std::string> lines, const std::vector<std::string>& registers) {
    lines.insert(lines.end(), registers.begin(), registers.end());
    return lines;
}

TEST(DeviceFiles, RegistersFollowTheHeaderLineInFileOrder) {
    DeviceFolder f;
    // The lines mix spellings on purpose: a lower-case name without spaces is entered as PORTB,
    // the blank line is skipped, and 133 is decimal. TRISA comes last to show that rows keep file
    // order and are not sorted.
    f.WriteFile("P16X1.INF", WithRegisters(Distinct14(), {"** HARDWARE REGISTERS **", "PORTA = $05", "portb=6", "", "TRISB = $86",
                                                          "PORTC = 7", "TRISC = $87", "TRISA = 133"}));
    ASSERT_TRUE(f.Load("16X1"));
    // The table starts with one blank row, yet PORTA is expected in row 0, so registering has to
    // replace old contents and not append to them.
    f.c.symbols.rows = {SymbolRow{}};
    RegisterHardwareRegisters(f.c);
    const std::vector<std::pair<std::string, uint32_t>> expected = {{"PORTA", 5},   {"PORTB", 6},    {"TRISB", 0x86},
                                                                    {"PORTC", 7},   {"TRISC", 0x87}, {"TRISA", 133}};
    // More rows follow for the predefined names, hence "at least". It is an ASSERT because the
    // loop indexes the rows directly.
    ASSERT_GE(f.c.symbols.rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const SymbolRow& row = f.c.symbols.rows[i];
        EXPECT_EQ(row.Name, expected[i].first) << i;
        EXPECT_EQ(row.AsmName, expected[i].first) << i;
        EXPECT_EQ(row.Value, expected[i].second) << i;
        EXPECT_EQ(row.Kind, 1) << i;
        EXPECT_EQ(row.Type, TypeByte) << i;
        EXPECT_EQ(row.Bit, 0) << i;
    }
}

TEST(DeviceFiles, PredefinedNamesFollowTheRegisters) {
    DeviceFolder f;
    f.WriteFile("P16X1.INF", WithRegisters(Distinct14(), {"** HARDWARE REGISTERS **", "PORTB = 6", "PORTC = 7", "TRISB = $86",
                                                          "TRISC = $87"}));
    ASSERT_TRUE(f.Load("16X1"));
    // The frequency must be set before registering, because the XTAL row takes its value at that
    // moment.
    f.c.XtalMHz = 20;
    RegisterHardwareRegisters(f.c);
    const auto& rows = f.c.symbols.rows;
    const std::vector<std::pair<std::string, uint32_t>> aliases = {{"PORTLO", 6}, {"PORTHI", 7}, {"TRISLO", 0x86}, {"TRISHI", 0x87}};
    // Four registers, four port aliases, XTAL and 25 words make 34 rows. The fixed indices below
    // follow from this: aliases from 4, XTAL at 8, words from 9.
    ASSERT_EQ(rows.size(), 4 + aliases.size() + 1 + 25);
    for (size_t i = 0; i < aliases.size(); ++i) {
        EXPECT_EQ(rows[4 + i].Name, aliases[i].first);
        EXPECT_EQ(rows[4 + i].Value, aliases[i].second);
        // An alias carries its address as decimal text, for example "134" for TRISLO, whereas a
        // register row carries its own name there.
        EXPECT_EQ(rows[4 + i].AsmName, std::to_string(aliases[i].second));
        EXPECT_EQ(rows[4 + i].Kind, 1);
        EXPECT_EQ(rows[4 + i].Type, TypeByte);
    }
    EXPECT_EQ(rows[8].Name, "XTAL");
    EXPECT_EQ(rows[8].Type, TypeConstant);
    EXPECT_EQ(rows[8].Value, 20u);
    EXPECT_EQ(rows[8].AsmName, "20");
    EXPECT_EQ(rows[8].Kind, 1);
    const std::vector<std::string> words = {"PIXEL", "LCDREAD", "RSIN",  "HRSIN", "PULSIN", "RCIN",   "POT",  "DIG",  "SIN",
                                            "COS",   "TAN",     "ATAN",  "LOG",   "LOG10",  "RANDOM", "NCD",  "DCD",  "ABS",
                                            "SQR",   "CREAD",   "LREAD", "EREAD", "ADIN",   "READ",   "VAL"};
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(rows[9 + i].Name, words[i]);
        EXPECT_EQ(rows[9 + i].Value, 0u);
        EXPECT_EQ(rows[9 + i].Type, TypeByte);
        EXPECT_EQ(rows[9 + i].Kind, 1);
    }
}

TEST(DeviceFiles, PortSlotsFollowThePortLayout) {
    struct Case {
        std::string layout;
        std::vector<std::string> slots;
    };
    // The slots stand in the order PORTLO, PORTHI, TRISLO, TRISHI. Layout 1 has a single port, so
    // both halves name the same register; layouts 3 and 5 give the same slots.
    const std::vector<Case> cases = {{"1", {"GPIO", "GPIO", "TRISIO", "TRISIO"}},
                                     {"2", {"PORTB", "PORTA", "TRISB", "TRISA"}},
                                     {"3", {"PORTB", "PORTC", "TRISB", "TRISC"}},
                                     {"5", {"PORTB", "PORTC", "TRISB", "TRISC"}}};
    for (const auto& [layout, slots] : cases) {
        DeviceFolder f;
        auto lines = Distinct14();
        lines[5] = "PORTS = " + layout;
        // All eight registers are present with different addresses, so an alias that resolved to
        // the wrong port would show. With layout 2, for example, PORTHI must be $15 and not $17.
        f.WriteFile("P16X1.INF", WithRegisters(lines, {"** HARDWARE REGISTERS **", "GPIO = 5", "PORTA = $15", "PORTB = $16",
                                                       "PORTC = $17", "TRISIO = $85", "TRISA = $95", "TRISB = $96", "TRISC = $97"}));
        ASSERT_TRUE(f.Load("16X1"));
        RegisterHardwareRegisters(f.c);
        EXPECT_EQ(std::vector<std::string>(f.c.device.PortNameSlots.begin(), f.c.device.PortNameSlots.end()), slots) << layout;
        const char* aliases[] = {"PORTLO", "PORTHI", "TRISLO", "TRISHI"};
        for (size_t slot = 0; slot < 4; ++slot) {
            ASSERT_NE(f.Row(aliases[slot]), nullptr);
            EXPECT_EQ(f.Row(aliases[slot])->Value, f.Row(slots[slot])->Value) << layout << " " << aliases[slot];
        }
    }
}

TEST(DeviceFiles, LayoutZeroKeepsThePortSlots) {
    DeviceFolder f;
    auto lines = Distinct14();
    lines[5] = "PORTS = 0";
    f.WriteFile("P16X1.INF", WithRegisters(lines, {"** HARDWARE REGISTERS **", "GPIO = 5", "TRISIO = $85"}));
    ASSERT_TRUE(f.Load("16X1"));
    // The slots are set after loading and before registering, the step that fills them for other
    // layouts. PORTHI then resolves through the kept name GPIO to 5.
    f.c.device.PortNameSlots = {"GPIO", "GPIO", "TRISIO", "TRISIO"};
    RegisterHardwareRegisters(f.c);
    EXPECT_EQ(f.c.device.PortNameSlots[1], "GPIO");
    EXPECT_EQ(f.Row("PORTHI")->Value, 5u);
}

TEST(DeviceFiles, OnlyTheExactHeaderLineStartsTheRegisters) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"no header", {"PORTA = 5"}},
        {"lower case", {"** hardware registers **", "PORTA = 5"}},
        {"indented", {" ** HARDWARE REGISTERS **", "PORTA = 5"}},
        {"header last", {"PORTA = 5", "** HARDWARE REGISTERS **"}},
    };
    for (const auto& [what, tail] : cases) {
        DeviceFolder f;
        // The load succeeds in every case, as the header matters only when registers are entered.
        // PORTLO in row 0 shows that no register row came before the predefined names, which are
        // entered regardless.
        f.WriteFile("P16X1.INF", WithRegisters(Distinct14(), tail));
        ASSERT_TRUE(f.Load("16X1"));
        RegisterHardwareRegisters(f.c);
        EXPECT_EQ(f.Row("PORTA"), nullptr) << what;
        ASSERT_FALSE(f.c.symbols.rows.empty()) << what;
        EXPECT_EQ(f.c.symbols.rows[0].Name, "PORTLO") << what;
        EXPECT_NE(f.Row("XTAL"), nullptr) << what;
    }
}

TEST(DeviceFiles, APortRegisterMissingFromTheFileIsReportedInPass3Only) {
    // Layout 3 needs PORTC for PORTHI, and it is the one port register left out, so exactly one
    // error is due in pass 3.
    for (const uint32_t pass : {2u, 3u}) {
        DeviceFolder f;
        f.WriteFile("P16X1.INF", WithRegisters(Distinct14(), {"** HARDWARE REGISTERS **", "PORTB = 6", "TRISB = $86", "TRISC = $87"}));
        ASSERT_TRUE(f.Load("16X1"));
        f.c.PassNumber = static_cast<PassKind>(pass);
        RegisterHardwareRegisters(f.c);
        EXPECT_EQ(f.c.msg.ErrorCount, pass == 3 ? 1u : 0u) << pass;
        if (pass == 3) {
            ASSERT_EQ(f.c.msg.ErrorMemo.size(), 1u);
            EXPECT_NE(f.c.msg.ErrorMemo[0].find("Variable ' PORTC ' not defined"), std::string::npos) << f.c.msg.ErrorMemo[0];
        }
    }
}

TEST(DeviceFiles, RegisteringWithoutADeviceFileClearsDeviceLoadedAndEntersNothing) {
    DeviceFolder f;
    // The name is set directly, without Load, so the true flag is out of date and registering has
    // to find out for itself that there is no file. It must do so before it replaces the table, or
    // the KEEP row would be lost.
    f.c.device.DeviceName = "16X9";
    f.c.device.DeviceLoaded = true;
    f.c.symbols.rows = {SymbolRow{"KEEP", "KEEP", 1, 0, 0, 2, false}};
    RegisterHardwareRegisters(f.c);
    EXPECT_FALSE(f.c.device.DeviceLoaded);
    ASSERT_EQ(f.c.symbols.rows.size(), 1u);
    EXPECT_EQ(f.c.symbols.rows[0].Name, "KEEP");
}

TEST(DeviceFiles, DefaultDevicesOfTheCoreFamilies) {
    EXPECT_EQ(DefaultDeviceName(12), "12C508");
    EXPECT_EQ(DefaultDeviceName(14), "16F84");
    EXPECT_EQ(DefaultDeviceName(18), "18F442");
    // A number that is no core family falls back to the 14-bit default.
    EXPECT_EQ(DefaultDeviceName(0), "16F84");
}

} // namespace
