// The watchdog rules on the three cores, with the watchdog running at its shortest period (18 ms,
// 18000 cycles at 4 MHz):
// - a test of the reset cause (TO: STATUS.4 on the 12- and 14-bit cores, RCON.3 on the 16-bit core)
//   gets no watchdog clear in front of it, so after a real watchdog reset it reads TO = 0. The run
//   goes on past the reset (gpsim would end it there); its end is reached only after a watchdog
//   period, which proves the reset came first.
// - a jump to itself clears the watchdog on every round, whatever bank the code before its label
//   left selected (the selection of bank 0 at the label stands between label and jump): the run
//   goes to its cycle limit, several periods long, where gpsim would stop at a watchdog reset.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SimHarness.h"

namespace watchdog_rules {

struct WatchdogPart {
    std::string device;
    std::string setup;   // the watchdog on, at 18 ms
    std::string timeout; // the TO bit: 0 after a watchdog reset
    std::string farByte; // a byte of RAM bank 1
};

const WatchdogPart kParts[] = {
    {"12F509", "CONFIG IntRC_OSC, WDT_ON, MCLRE_OFF, CP_OFF\nOPTION_REG = %11001000\n", "STATUS.4", "$30"},
    {"16F505", "CONFIG IntRC_OSC_RB4EN, WDT_ON, MCLRE_OFF, CP_OFF\nOPTION_REG = %11001000\n", "STATUS.4", "$30"},
    {"16F877A", "CONFIG XT_OSC, WDT_ON, LVP_OFF\nOPTION_REG = %11001000\n", "STATUS.4", "$A0"},
    {"18F452", "@ CONFIG WDT = ON, WDTPS = 1\n", "RCON.3", "$140"},
};

enum class Run { ResetThenEnd, NoReset };

struct WatchdogCase {
    std::string name;
    std::string body; // {TO} stands for the part's TO bit
    Run run;
    std::vector<std::pair<std::string, int64_t>> expect;
};

// FAR is the byte in bank 1; the spin in assembler never clears the watchdog.
const WatchdogCase kCases[] = {
    {"ResetCauseTestAtTheStart",
     "IF {TO} = 0 THEN SEEN = 1 : GOTO PARKED\nSEEN = 2\nFAR = 5\nASM\nspin_l\n  goto spin_l\nENDASM\nPARKED: GOTO PARKED\n",
     Run::ResetThenEnd, {{"SEEN", 1}}},
    {"ResetCauseTestInAWhileLoop",
     "SEEN = 0\nWHILE {TO} = 0\n  INC SEEN\n  GOTO PARKED\nWEND\nFAR = 5\nASM\nspin_l\n  goto spin_l\nENDASM\nPARKED: GOTO PARKED\n",
     Run::ResetThenEnd, {{"SEEN", 1}}},
    {"JumpToItselfAfterBankOneCode", "FAR = 7\nHERE: GOTO HERE\n", Run::NoReset, {{"FAR", 7}}},
    // The label's bank is unknown: the jump selects every bank bit.
    {"JumpToItselfFromAnUnknownBank", "DECLARE OPTIMISE_BIT_TEST ON\nFAR = 7\nHERE: GOTO HERE\n", Run::NoReset, {{"FAR", 7}}},
    {"EndlessWhileAfterBankOneCode", "FAR = 7\nWHILE 1 = 1 : WEND\n", Run::NoReset, {{"FAR", 7}}},
};

std::string WithTimeoutBit(std::string body, const std::string& bit) {
    for (size_t at = body.find("{TO}"); at != std::string::npos; at = body.find("{TO}", at)) body.replace(at, 4, bit);
    return body;
}

TEST(WatchdogRules, ResetCauseTestsSeeTheResetAndJumpsToThemselvesKeepClearing) {
    for (const WatchdogPart& part : kParts) {
        for (const WatchdogCase& test : kCases) {
            const std::string program = "DEVICE " + part.device + "\n" + part.setup + "DIM SEEN AS BYTE\nDIM FAR AS BYTE AT " + part.farByte +
                                        "\n" + WithTimeoutBit(test.body, part.timeout);
            kxsim::SimOptions options;
            options.device = part.device;
            if (test.run == Run::ResetThenEnd) {
                options.continueAfterReset = true;
                options.end = "PARKED";
                options.cycleLimit = 100000;
                options.expectCycles = std::pair<uint64_t, uint64_t>{17000, 40000};
            } else {
                options.end = "none";
                options.cycleLimit = 100000;
            }
            for (const auto& [name, value] : test.expect) options.expect.push_back(kxsim::Expect(name, 1, value));
            const kxsim::SimOutcome outcome = kxsim::RunSimProgram(program, options, "WDT.BAS");
            EXPECT_TRUE(outcome.Passed()) << part.device << ", " << test.name << "\n" << program << outcome.Diagnosis();
        }
    }
}

} // namespace watchdog_rules
