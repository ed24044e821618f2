// Calls and jumps across code pages and variables in several RAM banks, written by the emitters and
// run in gpsim: the values prove that each access reached its bank and each transfer its page.
#include <gtest/gtest.h>

#include <string>

#include "LineFixture.h"
#include "SimHarness.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Ram_banks.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "operators/Integer_addition.h"

using namespace kxtest;

namespace {

struct SimDevice {
    const char* device;
    const char* config;
    const char* v1; // addresses of the three banked bytes, and of RESULT and FLAG in bank 0
    const char* v2;
    const char* v3;
    uint32_t bank0;
    uint32_t farJump; // FARJUMP and FARSUB stand in other code pages where the device has them
    uint32_t farSub;
};

void PrintTo(const SimDevice& d, std::ostream* os) { *os << d.device; }

uint32_t Hex(const char* text) { return static_cast<uint32_t>(std::stoul(text, nullptr, 16)); }

// Stores 90 in V2, calls FARSUB (V3 := V2 + 1, sets bit 0 of V1), copies V3 to RESULT, then jumps
// to FARJUMP on bit 0 of V1, which sets FLAG to 119; FLAG is 238 if the jump is not taken.
std::string BuildProgram(const SimDevice& d) {
    Compiler c;
    if (!PrepareDevice(c, d.device)) return {};
    c.set.WatchdogEnabled = false;
    AddRow(c, "V1", 0, Hex(d.v1));
    AddRow(c, "V2", 0, Hex(d.v2));
    AddRow(c, "V3", 0, Hex(d.v3));
    AddRow(c, "RESULT", 0, d.bank0);
    AddRow(c, "FLAG", 0, d.bank0 + 1);

    EmitClrf(c, "V1");
    EmitMovlw(c, "90");
    EmitMovwf(c, "V2");
    EmitCall(c, "FARSUB");
    EmitMovfw(c, "V3");
    EmitMovwf(c, "RESULT");
    EmitBitTestJump(c, 1, "V1", 0, "FARJUMP");
    EmitMovlw(c, "238");
    EmitMovwf(c, "FLAG");
    PostLabel(c, "FINISH");
    EmitJump(c, "FINISH");

    EmitAsmLine(c, "\torg " + std::to_string(d.farJump));
    PostLabel(c, "FARJUMP");
    EmitMovlw(c, "119");
    EmitMovwf(c, "FLAG");
    EmitJump(c, "FINISH");

    EmitAsmLine(c, "\torg " + std::to_string(d.farSub));
    PostLabel(c, "FARSUB");
    GenAdd_BCB(c, {{"V2"}, {"1"}, {"V3"}});
    EmitBsf(c, "V1", 0);
    ResetRamBank(c);
    EmitReturn(c);

    std::string text = StandaloneProgramHead(c, d.config);
    for (const auto& line : c.out.asmlist) text += line + "\n";
    return text + "\tEND\n";
}

class PagesAndBanksRun : public ::testing::TestWithParam<SimDevice> {};

TEST_P(PagesAndBanksRun, InGpsim) {
    const SimDevice& d = GetParam();
    const std::string program = BuildProgram(d);
    ASSERT_FALSE(program.empty()) << "no device file for " << d.device;
    kxsim::SimOptions options;
    options.device = d.device;
    options.end = "FINISH";
    options.cycleLimit = 100000;
    options.expect = {{{"RESULT", 1}, 91, false, "91"}, {{"FLAG", 1}, 119, false, "119"}, {{"V3", 1}, 91, false, "91"}, {{"V1", 1}, 1, false, "1"}};
    const auto outcome = kxsim::RunSimAssembler(program, options, std::string(d.device) + ".asm");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis() << "\n" << program;
}

INSTANTIATE_TEST_SUITE_P(
    Families, PagesAndBanksRun,
    ::testing::Values(SimDevice{"12F509", "_IntRC_OSC & _WDT_OFF & _MCLRE_ON", "30", "31", "32", 0x10, 0x280, 0x200},
                      SimDevice{"16F877A", "_HS_OSC & _WDT_OFF & _LVP_OFF", "A0", "120", "1A0", 0x20, 0x1000, 0x1800},
                      SimDevice{"18F452", "OSC=HS, WDT=OFF, LVP=OFF", "100", "250", "5A0", 0x10, 0x2000, 0x4000}));

} // namespace
