// Code that stands across the end of a code page on the 12- and 14-bit cores, where a Goto takes
// the upper bits of its target from the page bits rather than from where it stands. The statement
// is placed with ORG so that each word of its code stands once on the last word of the first page,
// whatever the size of the start-up code and the library before it; its length is read from the
// listing of a probe program.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Parallel.h"
#include "SimHarness.h"
#include "TestSupport.h"

namespace {

struct PageEnd {
    const char* device;
    uint64_t lastWord; // the last word of the first code page
};

class PageEndSweep : public testing::TestWithParam<PageEnd> {};

INSTANTIATE_TEST_SUITE_P(Cores, PageEndSweep, testing::Values(PageEnd{"12F509", 0x1FF}, PageEnd{"16F877A", 0x7FF}),
                         [](const auto& info) { return std::string("PIC") + info.param.device; });

// The statement between the labels SWEEPA and SWEEPB, placed at `origin`; VR counts the
// statements that took the branch they should.
std::string Program(const std::string& device, const std::string& statements, uint64_t origin) {
    return "DEVICE " + device + "\nDIM VB AS BYTE\nDIM VW AS WORD\nDIM VR AS BYTE\nVW = 3 : VB = 7 : VR = 0\n" +
           "GOTO SWEEPA\nFINISH: GOTO FINISH\nORG " + std::to_string(origin) + "\nSWEEPA:\n" + statements +
           "SWEEPB:\nGOTO FINISH\n";
}

// The number of words of the statement's code.
uint64_t ProbeLength(const std::string& device, const std::string& statements, uint64_t origin) {
    kxtest::TempDir dir;
    const auto outcome = kxtest::CompileText(dir, Program(device, statements, origin));
    EXPECT_TRUE(outcome.succeeded) << outcome.ResultText();
    const auto listing = kxsim::ReadListing(kxtest::ReadLines(dir.path() + "/PROG.lst"));
    const auto a = listing.symbols.find("SWEEPA");
    const auto b = listing.symbols.find("SWEEPB");
    if (a == listing.symbols.end() || b == listing.symbols.end() || b->second <= a->second) {
        ADD_FAILURE() << "the probe's listing has no SWEEPA and SWEEPB in order";
        return 0;
    }
    return b->second - a->second;
}

// The statements placed at each origin from their last word on the page's last word to their first
// word on the next page.
struct Placement {
    std::string what; // the statements' name in the report
    uint64_t origin;
    std::string program;
    int64_t expectedVr;
};

void AddPlacements(std::vector<Placement>& placements, const PageEnd& page, const std::string& statements, int64_t expectedVr,
                   const std::string& what = "") {
    const uint64_t length = ProbeLength(page.device, statements, page.lastWord - 0x40);
    EXPECT_GT(length, 0u) << what;
    if (length == 0) return;
    for (uint64_t origin = page.lastWord + 1 - length; origin <= page.lastWord + 1; ++origin)
        placements.push_back({what, origin, Program(page.device, statements, origin), expectedVr});
}

// Each placement is a whole gpsim run: on a few threads at once. Of each statement, the first origin
// where it goes wrong is reported.
void Sweep(const PageEnd& page, const std::vector<Placement>& placements) {
    std::vector<std::string> diagnoses(placements.size());
    kxtest::RunInParallel(placements.size(), [&](size_t k) {
        kxsim::SimOptions options;
        options.device = page.device;
        options.end = "FINISH";
        options.cycleLimit = 5000;
        kxsim::ValueExpectation e;
        e.variable = {"VR", 1};
        e.value = placements[k].expectedVr;
        e.written = std::to_string(placements[k].expectedVr);
        options.expect = {e};
        const auto outcome = kxsim::RunSimProgram(placements[k].program, options, "SWEEP.BAS");
        if (!outcome.Passed()) diagnoses[k] = outcome.Diagnosis();
    });
    std::string failures;
    std::set<std::string> reported;
    for (size_t k = 0; k < placements.size(); ++k) {
        const Placement& p = placements[k];
        if (diagnoses[k].empty() || !reported.insert(p.what).second) continue;
        failures += (p.what.empty() ? "" : p.what + ": ") + "the statement at " + std::to_string(p.origin) + ":\n" + diagnoses[k] + "\n";
    }
    EXPECT_EQ(failures, "");
}

void Sweep(const PageEnd& page, const std::string& statements, int64_t expectedVr) {
    std::vector<Placement> placements;
    AddPlacements(placements, page, statements, expectedVr);
    Sweep(page, placements);
}

// The truth value of a WORD >= BYTE relation joins the jump that found the relation true, in front
// of its Movlw 1, with the way that found it false (VW 3 is below VB 7), which passes over it.
TEST_P(PageEndSweep, WordAgainstByteTruthValuesAcrossThePageEnd) {
    Sweep(GetParam(), "IF VW >= VB OR VB = 7 THEN VR = VR + 1\n", 1);
}

// Relations joined by AND jump to the false part one by one: each skip and its jump, with the page
// bits between them, stand once across the page end. The first IF fails in its second relation (VW
// 3 is below 5), the second holds in all three.
TEST_P(PageEndSweep, RelationsJoinedByAndAcrossThePageEnd) {
    Sweep(GetParam(), "IF VB = 7 AND VW > 4 THEN VR = VR + 10\nIF VB = 7 AND VW < VB AND VW = 3 THEN VR = VR + 1\n", 1);
}

// The statements that jump into a table through PCL: a table that would stand across a 256-word
// boundary (or, on the 12-bit core, in the upper half of its page) is moved on behind a Goto. When
// that Goto itself ends on the boundary, the table stands right where it is: moved on once more, a
// 12-bit table skipped a whole page and the program no longer fitted the part.
struct TableStatement {
    const char* name;
    const char* statements;
    int64_t vr;
    bool twelveBitOnly; // BRANCH's labels stand on the next page of a 14-bit part: refused there
};

TEST_P(PageEndSweep, TablesEnteredThroughPclAcrossThePageEnd) {
    const std::string labels =
        "VR = 99\nGOTO SWEEPB\nTA: VR = 1\nGOTO SWEEPB\nTB: VR = 2\nGOTO SWEEPB\nTC: VR = 3\nGOTO SWEEPB\nTD: VR = 4\n";
    const TableStatement rows[] = {
        {"BRANCH", "BRANCH VW, [TA, TB, TC, TD]\n", 4, true},
        {"BRANCHL", "BRANCHL VW, [TA, TB, TC, TD]\n", 4, false},
        {"LOOKUP", "VR = LOOKUP VB, [1, 2, 3, 4, 5, 6, 7, 8, 9]\n", 8, false},
        {"LOOKUPL", "VR = LOOKUPL VW, [10, VB, 30, 40, 50]\n", 40, false},
    };
    std::vector<Placement> placements;
    for (const auto& row : rows) {
        if (row.twelveBitOnly && std::string(GetParam().device) != "12F509") continue;
        SCOPED_TRACE(row.name);
        const bool branches = std::string(row.name).starts_with("BRANCH");
        AddPlacements(placements, GetParam(), row.statements + (branches ? labels : std::string()), row.vr, row.name);
    }
    Sweep(GetParam(), placements);
}

} // namespace
