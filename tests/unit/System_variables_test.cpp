// Work variables declared on first use, typed system variables, the temporaries stack, and the
// rows that passes 2 and 3 enter before the statements, with the interrupt save bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DeclarationRun.h"
#include "LineFixture.h"
#include "TestSupport.h"
#include "driver/Device_files.h"
#include "driver/Driver.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_arranger.h"

using namespace kxtest;

namespace {

class SystemVariables : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareCompiler(c);
        SetLine(c, "X = 1");
    }
    Compiler c;
};

TEST_F(SystemVariables, FirstUseAddsOneRow) {
    UseSystemVariable(c, "PP0");
    ASSERT_EQ(c.symbols.rows.size(), 1u);
    const SymbolRow& row = c.symbols.rows[0];
    EXPECT_EQ(row.Name, "PP0");
    EXPECT_EQ(row.AsmName, "PP0");
    EXPECT_EQ(row.Type, TypeByte);
    EXPECT_EQ(row.Kind, KindWorkRegister);
    EXPECT_FALSE(row.Listed);
    EXPECT_EQ(row.Value, 0x20u);
    EXPECT_EQ(c.symbols.NextRamAddress, 0x21u);

    UseSystemVariable(c, "PP0");
    EXPECT_EQ(c.symbols.rows.size(), 1u);
    EXPECT_EQ(c.symbols.NextRamAddress, 0x21u);
}

TEST_F(SystemVariables, NamesOutsideTheWorkRegisterListAreOtherSystemVariables) {
    for (const auto& [name, kind] : {std::pair<const char*, uint8_t>{"PP11", KindSystemVariable},
                                     {"PP10HHH", KindWorkRegister},
                                     {"_AEXP", KindSystemVariable},
                                     {"_SIGN", KindWorkRegister},
                                     {"S@STP", KindSystemVariable}}) {
        UseSystemVariable(c, name);
        ASSERT_NE(FindRow(c, name), nullptr) << name;
        EXPECT_EQ(FindRow(c, name)->Kind, kind) << name;
    }
}

TEST_F(SystemVariables, TypedSystemVariablesGetTheirParts) {
    DeclareSystemVariable(c, TypeWord, "SYSW");
    DeclareSystemVariable(c, TypeFloat, "SYSF");
    DeclareSystemVariable(c, TypeWord, "SYSW");
    const std::vector<std::pair<std::string, uint8_t>> expected = {{"SYSW", TypeWord}, {"SYSWH", TypeByte}, {"SYSF", TypeFloat},
                                                                   {"SYSFH", TypeByte}, {"SYSFHH", TypeWord}, {"SYSFHHH", TypeByte}};
    ASSERT_EQ(c.symbols.rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(c.symbols.rows[i].Name, expected[i].first);
        EXPECT_EQ(c.symbols.rows[i].Type, expected[i].second) << expected[i].first;
        EXPECT_EQ(c.symbols.rows[i].Kind, KindSystemVariable) << expected[i].first;
        EXPECT_EQ(c.symbols.rows[i].Value, 0x20 + i) << expected[i].first;
    }
}

TEST_F(SystemVariables, TemporariesAreAStackOfSharedNames) {
    EXPECT_EQ(PushTempVariable(c, TypeFloat), "TVQ#VAR0");
    const std::vector<std::pair<std::string, uint8_t>> floatRows = {
        {"TVQ#VAR0", TypeFloat}, {"TVQ#VAR0H", TypeByte}, {"TVQ#VAR0HH", TypeWord}, {"TVQ#VAR0HHH", TypeByte}};
    ASSERT_EQ(c.symbols.rows.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(c.symbols.rows[i].Name, floatRows[i].first);
        EXPECT_EQ(c.symbols.rows[i].Type, floatRows[i].second);
        EXPECT_EQ(c.symbols.rows[i].Kind, KindWorkRegister);
    }
    EXPECT_EQ(c.decl.TempVarDepth, 1u);
    EXPECT_EQ(PushTempVariable(c, TypeByte), "TVQ#VAR1");
    EXPECT_EQ(c.symbols.rows.size(), 5u);
    PopTempVariable(c);
    EXPECT_EQ(PushTempVariable(c, TypeWord), "TVQ#VAR1") << "the same depth, the same name";
    EXPECT_EQ(c.symbols.rows.size(), 6u) << "a wider push adds only the missing part";
    EXPECT_EQ(FindRow(c, "TVQ#VAR1")->Type, TypeByte) << "the first push fixes the base row's type";
    PopTempVariable(c);
    PopTempVariable(c);
    EXPECT_EQ(c.decl.TempVarDepth, 0u);
    EXPECT_TRUE(ErrorTexts(c).empty());
}

// A held value never shares RAM with the numbered temporaries nor with another statement's held
// value; a later pass that numbers its statements the same way finds the rows already there.
TEST_F(SystemVariables, HeldValuesAreVariablesOfTheirOwn) {
    PushTempVariable(c, TypeByte);
    EXPECT_EQ(TakeHeldVariable(c, TypeWord), "TVQ#HOLD0");
    EXPECT_EQ(TakeHeldVariable(c, TypeDword), "TVQ#HOLD1");
    EXPECT_EQ(c.decl.TempVarDepth, 1u) << "the temporaries' stack is not moved";
    const std::vector<std::pair<std::string, uint8_t>> held = {{"TVQ#HOLD0", TypeWord}, {"TVQ#HOLD0H", TypeByte},
                                                               {"TVQ#HOLD1", TypeDword}, {"TVQ#HOLD1H", TypeByte},
                                                               {"TVQ#HOLD1HH", TypeWord}, {"TVQ#HOLD1HHH", TypeByte}};
    ASSERT_EQ(c.symbols.rows.size(), 1 + held.size());
    for (size_t i = 0; i < held.size(); ++i) {
        const SymbolRow& row = c.symbols.rows[i + 1];
        EXPECT_EQ(row.Name, held[i].first);
        EXPECT_EQ(row.Type, held[i].second) << held[i].first;
        EXPECT_EQ(row.Kind, KindUnlistedVariable) << held[i].first << " is placed like the program's variables";
        EXPECT_EQ(row.Value, 0x21 + i) << held[i].first;
    }
    c.decl.HeldVariableCount = 0;
    EXPECT_EQ(TakeHeldVariable(c, TypeWord), "TVQ#HOLD0");
    EXPECT_EQ(c.symbols.rows.size(), 1 + held.size()) << "the next pass adds nothing";
}

// The variables are arranged when the assembler text starts: a work byte, a typed system variable or a
// temporary entered only then would share another's RAM, so each such row is noted for the driver
// to refuse the compilation; rows that were there already, and rows of the earlier passes, are not.
TEST_F(SystemVariables, RowsFirstEnteredInTheLastPassAreNoted) {
    c.PassNumber = PassKind::ReportErrors;
    UseSystemVariable(c, "PP0");
    EXPECT_TRUE(c.symbols.LateRamRows.empty());
    c.PassNumber = PassKind::WriteOutput;
    UseSystemVariables(c, {"PP0", "PP2"});
    DeclareSystemVariable(c, TypeWord, "GEN4");
    PushTempVariable(c, TypeByte);
    EXPECT_EQ(c.symbols.LateRamRows, (std::vector<std::string>{"PP2", "GEN4", "GEN4H", "TVQ#VAR0"}));
}

TEST_F(SystemVariables, DeepTemporariesAreWorkRegistersToo) {
    for (int i = 0; i < 8; ++i) PushTempVariable(c, TypeByte);
    EXPECT_EQ(c.decl.TempVarName, "TVQ#VAR7");
    EXPECT_EQ(FindRow(c, "TVQ#VAR7")->Kind, KindWorkRegister);
}

TEST_F(SystemVariables, PopAtDepthZeroReportsOnceAndStaysAtZero) {
    PopTempVariable(c);
    const auto errors = ErrorTexts(c);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Compiler's internal STACK underflow. Please contact ", 0), 0u) << errors[0];
    EXPECT_EQ(PushTempVariable(c, TypeByte), "TVQ#VAR0");
}

// The registration of each pass on real device files.
class Registration : public ::testing::Test {
protected:
    void Load(const std::string& device, bool interrupt) {
        DerivePaths(c, "PROG.BAS", BuildDir());
        c.device.DeviceName = device;
        c.device.DeviceLoaded = true;
        c.PassNumber = PassKind::CompileSilent;
        ResetPassState(c);
        ASSERT_TRUE(LoadDeviceInfo(c)) << device;
        c.drv.HardwareInterruptUsed = interrupt;
        original = c.device;
        c.symbols.rows.clear();
        RegisterHardwareRegisters(c);
        RegisterSystemVariablesPass2(c);
    }
    void Pass3() {
        c.PassNumber = PassKind::ReportErrors;
        ResetPassState(c);
        c.symbols.rows.clear();
        RegisterHardwareRegisters(c);
        RegisterSystemVariablesPass3(c);
        ArrangeVariables(c);
    }
    uint32_t ValueOf(const std::string& name) {
        const SymbolRow* row = FindRow(c, name);
        EXPECT_NE(row, nullptr) << name;
        return row ? row->Value : 0;
    }
    Compiler c;
    Device original;
};

TEST_F(Registration, PassTwoEntersTheWorkRegistersOfTheCore) {
    Load("16F877A", false);
    const SymbolRow* gen = FindRow(c, "GEN");
    ASSERT_NE(gen, nullptr);
    EXPECT_EQ(gen->Value, 0x20u);
    EXPECT_EQ(gen->Kind, KindWorkRegister);
    EXPECT_EQ(ValueOf("RPFH"), 0x20u + 29);
    EXPECT_EQ(FindRow(c, "WSAVE"), nullptr);
    EXPECT_EQ(c.device.BankRamRanges[0].end, 0x7Fu);
}

TEST_F(Registration, PassThreeEntersOnlyTheFixedRows) {
    Load("16F877A", false);
    c.XtalMHz = 20;
    Pass3();
    EXPECT_EQ(FindRow(c, "GEN"), nullptr);
    const SymbolRow* xtal = nullptr;
    for (const SymbolRow& row : c.symbols.rows)
        if (row.Name == "XTAL") xtal = &row;
    ASSERT_NE(xtal, nullptr);
    EXPECT_EQ(xtal->Value, 20u) << "the last XTAL row is the one this pass entered";
}

TEST_F(Registration, TwelveBitShadowsStandFirstInBankZero) {
    Load("12F509", false);
    Pass3();
    const uint32_t start = c.device.BankRamRanges[0].start;
    EXPECT_EQ(ValueOf("PP4"), start + 1);
    EXPECT_EQ(ValueOf("OPTION_REG"), start + 2) << "12F509 has GPIO only: no TRISA or TRISC";
}

// With n context bytes the save bytes take the top of bank 0, WSAVE the very top, and the bank
// ends n lower from pass 2 on.
TEST_F(Registration, ContextBytesTakeTheTopOfBankZero) {
    Load("16F877A", true);
    EXPECT_EQ(c.device.BankRamRanges[0].end, 0x7Fu - 4) << "WSAVE, SSAVE, PSAVE (4 pages) and FSRSAVE";
    Pass3();
    EXPECT_EQ(ValueOf("WSAVE"), 0x7Fu);
    EXPECT_EQ(ValueOf("SSAVE"), 0x7Eu);
    EXPECT_EQ(ValueOf("PSAVE"), 0x7Du);
    EXPECT_EQ(ValueOf("FSRSAVE"), 0x7Cu);
    EXPECT_EQ(FindRow(c, "WSAVE")->Kind, KindContextSave);
    EXPECT_EQ(c.symbols.SystemVariableBytes, 4u);
}

TEST_F(Registration, OnePageDevicesHaveNoPageSaveByte) {
    Load("16F84A", true);
    Pass3();
    EXPECT_EQ(FindRow(c, "PSAVE"), nullptr);
    EXPECT_EQ(ValueOf("WSAVE"), 0x4Fu);
    EXPECT_EQ(c.device.BankRamRanges[0].end, 0x4Cu);
}

TEST_F(Registration, SixteenBitInterruptsReserveNoContextBytesInPassThree) {
    Load("18F452", true);
    EXPECT_NE(FindRow(c, "WSAVE"), nullptr) << "pass 2 assumes them";
    Pass3();
    EXPECT_EQ(FindRow(c, "WSAVE"), nullptr);
    EXPECT_EQ(c.device.BankRamRanges[0].end, original.BankRamRanges[0].end);
}

// W is saved before the entry can select a bank, so it lands at WSAVE's offset in whatever bank
// the program was in. That byte must be WSAVE itself (RAM shared by every bank) or a byte no
// variable uses. The devices with four banks share 0x70-0x7F; the 16F84A mirrors its one bank;
// the 16F73 has two banks and no shared RAM, so 0xFF must be kept free.
struct SaveByteCase {
    const char* device;
    uint32_t wsave;
    std::array<uint32_t, 4> bankEnds; // after the reservation
};
void PrintTo(const SaveByteCase& t, std::ostream* os) { *os << t.device; }

class SaveByte : public Registration, public ::testing::WithParamInterface<SaveByteCase> {};

TEST_P(SaveByte, EveryBankReachesTheWSaveByteOrKeepsItsOffsetFree) {
    const auto& param = GetParam();
    Load(param.device, true);
    Pass3();
    EXPECT_EQ(ValueOf("WSAVE"), param.wsave);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(c.device.BankRamRanges[k].end, param.bankEnds[k]) << "bank " << k;
    const uint32_t reserved = (original.BankRamRanges[1].end - c.device.BankRamRanges[1].end);
    EXPECT_EQ(c.device.AvailableRam, original.AvailableRam - reserved) << "the kept byte leaves the RAM count too";
}

INSTANTIATE_TEST_SUITE_P(Devices, SaveByte,
                         ::testing::Values(SaveByteCase{"16F84A", 0x4F, {0x4C, 0, 0, 0}},
                                           SaveByteCase{"16F628A", 0x7F, {0x7C, 0xEF, 0x14F, 0}},
                                           SaveByteCase{"16F877A", 0x7F, {0x7B, 0xEF, 0x16F, 0x1EF}},
                                           SaveByteCase{"16F88", 0x7F, {0x7B, 0xEF, 0x16F, 0x1EF}},
                                           SaveByteCase{"16F73", 0x7F, {0x7B, 0xFE, 0, 0}}));

// Over every 14-bit device file: no bank that a program can select holds a variable at WSAVE's
// offset, apart from WSAVE itself.
TEST_F(Registration, NoVariableOfAnyBankSitsWhereTheEntrySavesW) {
    size_t devices = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BuildDir() + "/INC")) {
        const std::string file = entry.path().filename().string();
        if (file.size() < 5 || file[0] != 'P' || entry.path().extension() != ".INF") continue;
        std::ifstream in(entry.path());
        std::string first;
        std::getline(in, first);
        if (first.find("14") == std::string::npos) continue;
        Compiler fresh;
        c = std::move(fresh);
        Load(file.substr(1, file.size() - 5), true);
        const uint32_t offset = original.BankRamRanges[0].end % 0x80;
        for (uint32_t bank = 1; bank <= std::min<uint32_t>(c.device.RamBankLimit, 3); ++bank) {
            const BankRange& range = c.device.BankRamRanges[bank];
            const uint32_t address = bank * 0x80 + offset;
            EXPECT_FALSE(range.end != 0 && address >= range.start && address <= range.end) << file << " bank " << bank;
        }
        ++devices;
    }
    EXPECT_GT(devices, 100u);
}

} // namespace
