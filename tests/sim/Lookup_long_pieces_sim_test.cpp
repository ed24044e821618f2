// LOOKUPL and LOOKDOWNL with up to 255 entries on every core. On the 12- and 14-bit cores a computed
// jump reaches one 256-word page, 85 entries of three words, so longer lists are kept in pieces that
// the index chooses between; the lengths at and just past each piece's end are run. Every entry is
// read back (LOOKUPL at every index, LOOKDOWNL finding every value), and indexes past the list (the
// count, and 256 in a WORD) and a value in no entry leave the destination unchanged.
#include <gtest/gtest.h>

#include <string>

#include "SimHarness.h"

namespace {

struct LongTableRun {
    const char* device;
    const char* statement; // LOOKUPL or LOOKDOWNL
    int count;
};

// Entry k is k * 251 + 7: every entry differs in both bytes from its neighbours.
std::string EntryList(int count) {
    std::string list;
    for (int k = 0; k < count; ++k) {
        if (k > 0) list += k % 12 == 0 ? ", _\n" : ", ";
        list += std::to_string(k * 251 + 7);
    }
    return list;
}

// LOOKUPL at every index from 0 to count + 1 (a WORD, so that the last is 256 for 255 entries);
// past the list R keeps 60000.
std::string LookupProgram(const LongTableRun& run) {
    const std::string n = std::to_string(run.count);
    return "DIM I AS WORD\nDIM R AS WORD\nDIM E AS WORD\nDIM BAD AS BYTE\nDIM SEEN AS WORD\n"
           "BAD = 0\nSEEN = 0\nI = 0\nREPEAT\nR = 60000\nLOOKUPL I, [" +
           EntryList(run.count) + "], R\nIF I < " + n + " THEN\nE = I * 251\nE = E + 7\nELSE\nE = 60000\nENDIF\n" +
           "IF R <> E THEN BAD = BAD + 1\nSEEN = SEEN + 1\nI = I + 1\nUNTIL I = " + std::to_string(run.count + 2) + "\n";
}

// LOOKDOWNL of every entry's value must give its position; past the last index the value is 3,
// which is in no entry and leaves P at 255. One statement, so that the 12-bit parts hold it.
std::string LookdownProgram(const LongTableRun& run) {
    const std::string n = std::to_string(run.count);
    return "DIM I AS WORD\nDIM P AS BYTE\nDIM X AS BYTE\nDIM E AS WORD\nDIM BAD AS BYTE\nDIM SEEN AS WORD\n"
           "BAD = 0\nSEEN = 0\nI = 0\nREPEAT\nIF I < " + n + " THEN\nE = I * 251\nE = E + 7\nX = I\nELSE\nE = 3\nX = 255\nENDIF\n"
           "P = 255\nLOOKDOWNL E, [" + EntryList(run.count) + "], P\nIF P <> X THEN BAD = BAD + 1\nSEEN = SEEN + 1\nI = I + 1\nUNTIL I = " +
           std::to_string(run.count + 1) + "\n";
}

class LongTables : public testing::TestWithParam<LongTableRun> {};

INSTANTIATE_TEST_SUITE_P(Cores, LongTables,
                         testing::Values(LongTableRun{"16F57", "LOOKUPL", 85}, LongTableRun{"16F57", "LOOKUPL", 86},
                                         LongTableRun{"16F57", "LOOKUPL", 170}, LongTableRun{"16F57", "LOOKUPL", 255},
                                         LongTableRun{"16F57", "LOOKDOWNL", 255}, LongTableRun{"16F505", "LOOKUPL", 85},
                                         LongTableRun{"16F505", "LOOKUPL", 86}, LongTableRun{"12F509", "LOOKDOWNL", 85},
                                         LongTableRun{"16F877A", "LOOKUPL", 85}, LongTableRun{"16F877A", "LOOKUPL", 86},
                                         LongTableRun{"16F877A", "LOOKUPL", 170}, LongTableRun{"16F877A", "LOOKUPL", 255},
                                         LongTableRun{"16F877A", "LOOKDOWNL", 171}, LongTableRun{"16F628A", "LOOKUPL", 255},
                                         LongTableRun{"16F628A", "LOOKDOWNL", 255}, LongTableRun{"18F452", "LOOKUPL", 255},
                                         LongTableRun{"18F452", "LOOKDOWNL", 255}),
                         [](const auto& info) {
                             return std::string(info.param.device) + "_" + info.param.statement + "_" + std::to_string(info.param.count);
                         });

TEST_P(LongTables, EveryEntryReadsBackAndNothingPastTheList) {
    const LongTableRun& run = GetParam();
    const bool lookup = std::string(run.statement) == "LOOKUPL";
    kxsim::SimOptions options;
    options.device = run.device;
    options.cycleLimit = 30'000'000;
    const int checks = lookup ? run.count + 2 : run.count + 1;
    options.expect = {kxsim::Expect("BAD", 1, 0), kxsim::Expect("SEEN", 2, checks)};
    const std::string body = lookup ? LookupProgram(run) : LookdownProgram(run);
    // The searches run longer than the watchdog that the erased fuses leave on: the loops clear it.
    const auto outcome = kxsim::RunSimProgram("DEVICE " + std::string(run.device) + "\nDECLARE WATCHDOG ON\n" + body + "END\n", options, "LONGTAB.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

} // namespace
