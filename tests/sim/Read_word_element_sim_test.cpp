// READ into an element of a WORD array, after each of the statements that take the work byte PP0 as a
// BYTE first (a BYTE element stored by a variable index, a READ into a BYTE element) and with nothing
// before it, with a constant, a variable and an expression index, on the 14-bit and 16-bit cores. The
// wider use must widen PP0 to a word, so the READ compiles and stores both bytes.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "Parallel.h"
#include "SimHarness.h"
#include "TestSupport.h"

namespace {

struct Prelude {
    const char* name;
    const char* statements;
};

constexpr Prelude kPreludes[] = {{"none", ""}, {"byte element store", "BA[J] = 9\n"}, {"byte READ", "READ BA[0]\nRESTORE\n"}};

struct IndexForm {
    const char* index;   // as written in the READ
    const char* element; // the element it names, with I = 1
};

constexpr IndexForm kIndexForms[] = {{"2", "2"}, {"I", "1"}, {"I + 1", "2"}};

std::string Program(const std::string& device, const Prelude& prelude, const IndexForm& form) {
    return "DEVICE " + device +
           "\nDIM WA[3] AS WORD, BA[2] AS BYTE, I AS BYTE, J AS BYTE, RESULT AS WORD\n"
           "DATA $34, $12, $78, $56\n"
           "I = 1\nJ = 0\n" +
           prelude.statements + "READ WA[" + form.index + "]\nRESULT = WA[" + form.element + "]\nEND\n";
}

TEST(ReadWordElement, AfterEveryByteUseOfTheWorkByteReadsBothBytes) {
    struct Run {
        std::string program;
        std::string device;
    };
    std::vector<Run> runs;
    for (const std::string device : {"16F877A", "18F452"})
        for (const Prelude& prelude : kPreludes)
            for (const IndexForm& form : kIndexForms) runs.push_back({Program(device, prelude, form), device});
    std::mutex lock;
    std::string failures;
    kxtest::RunInParallel(runs.size(), [&](size_t k) {
        kxsim::SimOptions options;
        options.device = runs[k].device;
        options.cycleLimit = 20000;
        kxsim::ValueExpectation read;
        read.variable = {"RESULT", 2};
        read.value = 0x1234;
        read.hex = true;
        read.written = "$1234";
        options.expect = {read};
        const kxsim::SimOutcome outcome = kxsim::RunSimProgram(runs[k].program, options, "READW.BAS");
        if (outcome.Passed()) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += "--- program:\n" + runs[k].program + outcome.Diagnosis() + "\n";
    });
    EXPECT_EQ(failures, "");
}

} // namespace
