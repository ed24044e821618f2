// PEEK through an address held in a variable, run in gpsim: a WORD that holds the VARPTR of a byte
// above address 255 (bank 2 of the 16F877A, bank 1 of the 18F452) must read that byte, not the one
// 256 below it; a BYTE address reads the first 256 bytes.
#include <gtest/gtest.h>

#include <string>

#include "SimHarness.h"

namespace {

struct PeekRun {
    const char* device;
    const char* highAddress; // where HIGHB stands: above 255
    const char* lowAddress;  // a byte below 256, away from the variables placed from the start of RAM
};

class PeekThroughVariables : public testing::TestWithParam<PeekRun> {};

INSTANTIATE_TEST_SUITE_P(Cores, PeekThroughVariables,
                         testing::Values(PeekRun{"16F877A", "0x120", "0x60"}, PeekRun{"18F452", "0x150", "0x50"}),
                         [](const auto& info) { return std::string("PIC") + info.param.device; });

TEST_P(PeekThroughVariables, WordAddressesReachAboveByteRange) {
    const PeekRun run = GetParam();
    const std::string text = std::string("DEVICE ") + run.device + "\n" +
                             "DIM HIGHB AS BYTE AT " + run.highAddress + "\n" +
                             "DIM LOWB AS BYTE AT " + run.lowAddress + "\n" +
                             "DIM AW AS WORD\nDIM AB AS BYTE\nDIM FROMWORD AS BYTE\nDIM FROMBYTE AS BYTE\n"
                             "HIGHB = 77\nLOWB = 11\n"
                             "AW = VARPTR (HIGHB)\nAB = VARPTR (LOWB)\n"
                             "FROMWORD = PEEK AW\nFROMBYTE = PEEK AB\n"
                             "FINISH: GOTO FINISH\n";
    kxsim::SimOptions options;
    options.device = run.device;
    options.end = "FINISH";
    options.expect = {{{"FROMWORD", 1}, 77, false, "77 (HIGHB, through its WORD address)"},
                      {{"FROMBYTE", 1}, 11, false, "11 (LOWB, through its BYTE address)"}};
    const auto outcome = kxsim::RunSimProgram(text, options, "PEEK.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

} // namespace
