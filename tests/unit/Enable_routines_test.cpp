// #ENABLE brings a routine with everything it needs: for every word #ENABLE accepts, on each core
// family, a program that holds only the #ENABLE line and, where the core's library has the routine, an
// in-line call of it compiles and assembles. Nothing else in the program requests the routine, so its
// work bytes come from the request alone.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "Library12Fixture.h"
#include "Library14Fixture.h"
#include "Parallel.h"
#include "TestSupport.h"
#include "library/Library_writers.h"
#include "symbols/LibraryRequests.h"

namespace {

using kxtest::CompileOutcome;
using kxtest::CompileText;
using kxtest::RunInParallel;
using kxtest::TempDir;

struct CoreFamily {
    std::string device;
    std::vector<libtext::BlockPlace> (*places)();
};

// The first label of the routine the flag gates on this core; empty when the core has no such block or
// the block is named by a description rather than a label.
std::string RoutineLabel(const CoreFamily& core, bool LibraryRequests::*flag) {
    for (const libtext::BlockPlace& place : core.places())
        if (place.gate == flag && place.label.find_first_of(" '") == std::string_view::npos) return std::string(place.label);
    return "";
}

std::string EnableProgram(const std::string& device, std::string_view word, const std::string& label) {
    std::string text = "DEVICE " + device + "\n#ENABLE " + std::string(word) + "\n";
    if (!label.empty()) text += "ASM\n\tcall " + label + "\nENDASM\n";
    return text + "END\n";
}

// The compilations that failed, one block each with the program's result file.
std::string FailedCompilations(const std::vector<std::string>& programs) {
    std::mutex lock;
    std::string failures;
    RunInParallel(programs.size(), [&](size_t k) {
        TempDir dir;
        const CompileOutcome outcome = CompileText(dir, programs[k]);
        if (outcome.succeeded) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += "--- program:\n" + programs[k] + "--- result:\n" + outcome.ResultText() + "\n";
    });
    return failures;
}

class EnableRoutines : public testing::TestWithParam<CoreFamily> {};

TEST_P(EnableRoutines, EveryWordCompilesAndAssemblesWithAnInlineCall) {
    const CoreFamily& core = GetParam();
    std::vector<std::string> programs;
    for (const EnableRoutineWord& word : EnableRoutineWords()) {
        // The 12F509 has none of the hardware a routine may drive: those words are refused there with
        // their statements' refusals (tests/errors/Enable_peripheral_errors_test.cpp).
        if (core.device == "12F509" && word.needs != Peripheral::None) continue;
        programs.push_back(EnableProgram(core.device, word.word, RoutineLabel(core, word.flag)));
    }
    EXPECT_EQ(FailedCompilations(programs), "");
}

INSTANTIATE_TEST_SUITE_P(Cores, EnableRoutines,
                         testing::Values(CoreFamily{"12F509", RoutinePlaces12}, CoreFamily{"16F877A", RoutinePlaces14},
                                         CoreFamily{"18F452", RoutinePlaces16}),
                         [](const auto& info) { return "P" + info.param.device; });

// Two words meet in the character dispatchers: ch@snd tests a device code for every sending routine
// requested, ch@rcv one for every receiving routine, so the text of a dispatcher that one word brings
// grows with the other. Each pair of a word whose library holds a dispatcher with a word that changes
// that dispatcher's text compiles and assembles, on one device of each core family: the pairs in which
// the bytes of one word's routines could be missing from the other's.
constexpr std::string_view kDispatchers[] = {"ch@snd", "ch@rcv"};

// The library written for the requests; its lines.
std::vector<std::string> LibraryFor(const std::string& device, std::initializer_list<const EnableRoutineWord*> words) {
    const auto write = [&](auto& f) {
        for (const EnableRoutineWord* word : words) {
            f.c.need.*word->flag = true;
            if (word->alsoNeeds) f.c.need.*word->alsoNeeds = true;
        }
        f.Write();
        return f.lines;
    };
    if (device == "12F509") {
        kxtest::Library12Fixture f(device);
        return write(f);
    }
    kxtest::Library14Fixture f(device);
    return write(f);
}

// The dispatcher's lines: from its label to the next line with a label of another routine (one that
// does not start with the dispatcher's own name); empty when the library has no such dispatcher.
std::vector<std::string> DispatcherText(const std::vector<std::string>& lines, std::string_view label) {
    std::vector<std::string> text;
    bool inside = false;
    for (const std::string& line : lines) {
        const bool labelled = !line.empty() && line[0] != '\t' && line[0] != ' ' && line[0] != ';';
        if (labelled) inside = line.starts_with(label);
        if (inside) text.push_back(line);
    }
    return text;
}

TEST_P(EnableRoutines, EveryPairThatMeetsInADispatcherCompilesAndAssembles) {
    const CoreFamily& core = GetParam();
    const auto words = EnableRoutineWords();
    std::vector<std::vector<std::string>> alone(words.size());
    RunInParallel(words.size(), [&](size_t k) { alone[k] = LibraryFor(core.device, {&words[k]}); });
    std::vector<std::string> programs;
    for (const std::string_view dispatcher : kDispatchers) {
        // The words whose library holds the dispatcher, and the words that add a test to it (seen
        // against the first of the former).
        std::vector<size_t> users;
        for (size_t k = 0; k < words.size(); ++k)
            if (!DispatcherText(alone[k], dispatcher).empty()) users.push_back(k);
        if (users.empty()) continue;
        const std::vector<std::string> probe = DispatcherText(alone[users[0]], dispatcher);
        std::vector<char> adds(words.size(), 0);
        RunInParallel(words.size(), [&](size_t k) {
            adds[k] = DispatcherText(LibraryFor(core.device, {&words[users[0]], &words[k]}), dispatcher) != probe;
        });
        // Every word on each side of the dispatcher meets the first word of the other side: a sample
        // of the pairs that keeps the suite fast, while the rows' table test holds for all of them.
        std::vector<size_t> senders;
        for (size_t k = 0; k < words.size(); ++k)
            if (adds[k]) senders.push_back(k);
        if (senders.empty()) continue;
        const auto pair = [&](size_t a, size_t b) {
            if (a != b) programs.push_back("DEVICE " + core.device + "\n#ENABLE " + std::string(words[a].word) + ", " + std::string(words[b].word) + "\nEND\n");
        };
        for (const size_t user : users) pair(user, senders[0]);
        for (const size_t sender : senders) pair(users[0], sender);
    }
    // The 12-bit library has no dispatcher; the others must show the pairs this test is for.
    if (core.places != RoutinePlaces12) {
        EXPECT_FALSE(programs.empty());
    }
    EXPECT_EQ(FailedCompilations(programs), "");
}

// A graphic LCD program whose only LCD statements clear the screen or place the cursor.
TEST(EnableRoutines, GraphicLcdClsAndCursorAloneCompile) {
    std::vector<std::string> programs;
    for (const std::string device : {"16F877A", "18F452"})
        for (const std::string statements : {"CLS\n", "CURSOR 1, 1\n", "CLS\nCURSOR 2, 3\n"})
            programs.push_back("DEVICE " + device + "\nDECLARE LCD_TYPE 1\n" + statements + "END\n");
    EXPECT_EQ(FailedCompilations(programs), "");
}

} // namespace
