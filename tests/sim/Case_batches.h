// Running a long table of checked cases in gpsim, a batch of them per program. Each program counts its
// failing checks in FAILS and keeps the first failing case's number (1 for the batch's first case) in
// FIRSTF; its last case is a canary whose expected value is wrong, so a sound program ends at FINISH
// with exactly one failure, the canary's. A program that fails to build, never ends, misses its canary
// or fails another case is reported with the case's description.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace kxsim {

struct CaseBatches {
    std::string device;
    size_t caseCount;
    size_t casesPerProgram;
    uint64_t cycleLimit;
    std::string stem; // the programs' file names: stem0.BAS, stem1.BAS ...
    // The program for the cases from `first` on (at most casesPerProgram of them), setting the
    // canary's case number.
    std::function<std::string(size_t first, size_t& canary)> program;
    // A case by its index in the table, for the report.
    std::function<std::string(size_t index)> describe;
};

// Runs every batch, several at once; the failures, one line a program, or "" when all hold.
std::string RunCaseBatches(const CaseBatches& batches);

} // namespace kxsim
