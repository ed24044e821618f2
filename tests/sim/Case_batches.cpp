/*
 * Splits a run of cases over several simulated programs, run in parallel, and returns the problems
 * as text, empty when there are none. A program passes only by reporting exactly one failure, at
 * the canary number its builder sets, so one that detects nothing fails too.
 */
#include "Case_batches.h"

#include <mutex>

#include "Parallel.h"
#include "SimHarness.h"

namespace kxsim {

std::string RunCaseBatches(const CaseBatches& b) {
    // Rounds up: 25 cases at 10 per program give 34 / 10 = 3 programs. casesPerProgram must not be
    // 0.
    const size_t programs = (b.caseCount + b.casesPerProgram - 1) / b.casesPerProgram;
    std::mutex lock;
    std::string failures;
    kxtest::RunInParallel(programs, [&](size_t p) {
        const size_t first = p * b.casesPerProgram;
        size_t canary = 0;
        const std::string text = b.program(first, canary);
        SimOptions options;
        options.device = b.device;
        options.end = "FINISH";
        options.cycleLimit = b.cycleLimit;
        options.reads = {{"FAILS", 1}, {"FIRSTF", 1}};
        const auto outcome = RunSimProgram(text, options, b.stem + std::to_string(p) + ".BAS");
        // A value that could not be read becomes 0, which cannot pass as the one expected failure.
        const uint64_t fails = outcome.Value("FAILS:1").value_or(0);
        const uint64_t firstFailure = outcome.Value("FIRSTF:1").value_or(0);
        if (outcome.built && outcome.reachedEnd && fails == 1 && firstFailure == canary) return;
        std::string problem = b.device + " program " + std::to_string(p) + ": " + std::to_string(fails) + " failures";
        if (!outcome.built || !outcome.reachedEnd) problem += "\n" + outcome.Diagnosis();
        else if (firstFailure >= 1 && firstFailure != canary && first + firstFailure - 1 < b.caseCount)
            problem += ", the first: " + b.describe(first + firstFailure - 1);
        // Held only for the append, so simulations still overlap; problems are listed in order of
        // completion.
        std::lock_guard<std::mutex> guard(lock);
        failures += problem + "\n";
    });
    return failures;
}

} // namespace kxsim
