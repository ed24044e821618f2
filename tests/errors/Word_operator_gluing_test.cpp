// The word operators (MIN, MAX, REV, DIG) stand apart from the names and numbers around them:
// 1 REVX is the number 1 followed by the name REVX, not 1 REV X, and X REV1 names REV1. Glued on
// either side, the word is refused at its line wherever an expression is read, declared as a
// name or not; written apart, the same expressions compile.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "Parallel.h"
#include "TestSupport.h"

using namespace kxtest;

namespace word_operator_gluing {

// Where the expression stands: "@" is replaced by it.
constexpr std::string_view kPlaces[] = {
    "Y = @",
    "W = @",
    "IF Y = @ THEN Y = 2",
    "WHILE Y < @\nINC Y\nWEND",
    "FOR Y = 1 TO @\nNEXT",
    "SELECT Y\nCASE @\nY = 2\nENDSELECT",
};

struct Gluing {
    std::string_view glued; // refused
    std::string_view apart; // compiles
};

constexpr Gluing kGluings[] = {
    {"1 REVX", "1 REV X"},   {"X REV1", "X REV 1"},   {"1 DIGX", "1 DIG X"},   {"X DIG1", "X DIG 1"},
    {"Y MAXX", "Y MAX X"},   {"X MAX1", "X MAX 1"},   {"1MAX X", "1 MAX X"},   {"X MINY", "X MIN Y"},
    {"W DIG1", "W DIG 1"},   {"X1MIN Y", "X1 MIN Y"}, {"X MIN2 + 1", "X MIN 2 + 1"}, {"X + 1 REVX", "X + 1 REV X"},
};

const std::string kDeclarations = "DIM X AS BYTE\nDIM Y AS BYTE\nDIM W AS WORD\nDIM X1 AS BYTE\n";

CompileOutcome CompileIn(std::string_view device, std::string_view place, std::string_view expression, const std::string& more,
                         bool assemble) {
    std::string statement(place);
    statement.replace(statement.find('@'), 1, expression);
    const std::string program = "DEVICE " + std::string(device) + "\n" + kDeclarations + more + statement + "\nEND\n";
    TempDir dir;
    CompileOptions options;
    options.assemble = assemble;
    return CompileText(dir, program, options);
}

constexpr std::string_view kDevices[] = {"12F509", "16F877A", "18F452"};

TEST(WordOperatorGluing, AGluedWordIsRefusedAtItsLine) {
    struct Run {
        std::string more;
        std::string_view device;
        std::string_view place;
        std::string_view glued;
        int line;
        CompileOutcome out;
    };
    std::vector<Run> runs;
    // The names the glued words spell, declared or not.
    for (const std::string& more : {std::string(), std::string("DIM REVX AS BYTE\nDIM MAXX AS BYTE\nDIM DIGX AS BYTE\n")}) {
        const int first = 6 + static_cast<int>(std::count(more.begin(), more.end(), '\n'));
        for (const std::string_view device : kDevices) {
            for (const std::string_view place : kPlaces) {
                const int line = first + static_cast<int>(std::count(place.begin(), place.begin() + place.find('@'), '\n'));
                for (const Gluing& g : kGluings) runs.push_back({more, device, place, g.glued, line, {}});
            }
        }
    }
    // The programs are compiled on a few threads at once, and checked afterwards in order.
    RunInParallel(runs.size(), [&](size_t k) { runs[k].out = CompileIn(runs[k].device, runs[k].place, runs[k].glued, runs[k].more, false); });
    for (const Run& run : runs) {
        const CompileOutcome& out = run.out;
        const std::string what =
            std::string(run.device) + ": " + std::string(run.place) + " with " + std::string(run.glued) + "\n" + out.ResultText();
        EXPECT_FALSE(out.succeeded) << what;
        EXPECT_EQ(out.result.size(), 2u) << what;
        if (out.result.size() < 2) continue;
        EXPECT_NE(out.result[1].find("Error at Line [" + std::to_string(run.line) + "]"), std::string::npos) << what;
    }
}

TEST(WordOperatorGluing, TheWordWrittenApartCompiles) {
    struct Case {
        std::string_view device;
        std::string_view place;
        std::string_view apart;
    };
    std::vector<Case> cases;
    for (const std::string_view device : kDevices)
        for (const std::string_view place : kPlaces)
            for (const Gluing& g : kGluings) cases.push_back({device, place, g.apart});
    // Each case compiles and assembles a whole program: on a few threads at once.
    std::mutex lock;
    std::string failures;
    RunInParallel(cases.size(), [&](size_t k) {
        const Case& c = cases[k];
        const CompileOutcome out = CompileIn(c.device, c.place, c.apart, "", true);
        if (out.succeeded) return;
        const std::lock_guard<std::mutex> guard(lock);
        failures += std::string(c.device) + ": " + std::string(c.place) + " with " + std::string(c.apart) + "\n" + out.ResultText() + "\n";
    });
    EXPECT_EQ(failures, "");
}

} // namespace word_operator_gluing
