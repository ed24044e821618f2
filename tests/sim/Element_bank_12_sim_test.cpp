// 12-bit element stores and loads whose value or destination lies in another RAM bank than the
// array. FSR holds the element's address, bank bits included, so selecting the other variable's
// bank moves the pointer unless the array's bits are put back. The array starts in the RAM all banks
// share (running on into bank 0's own), in bank 0 or in bank 1; the values and destinations lie in
// banks 0 to 3, the loads' destinations in bank 3; values are BYTE, WORD and BIT; indexes BYTE, WORD, BIT and an
// expression. Pad arrays fill the RAM around, and must stay 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

namespace element_bank_12_sim_test {

enum class ArrayStart { Shared, Bank0, Bank1 };
// The shared start is wherever the first free byte is: it must lie below 16.
constexpr uint32_t kArrayAt[] = {0, 16, 48};
// The values' group in banks 0 to 3 (the work bytes leave no room for it in the shared RAM).
constexpr uint32_t kValuesAt[] = {24, 56, 80, 112};
constexpr uint32_t kIndexesAt = 120; // with the loads' destinations

struct Case {
    const char* device;
    ArrayStart start;
    int valueBank;
    bool word;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.device << " array " << static_cast<int>(c.start) << " values " << c.valueBank << (c.word ? " WORD" : " BYTE");
}

// An address counted through the general-purpose RAM of the four banks without the gaps.
uint32_t Linear(uint32_t address) {
    const uint32_t block = address >> 5, offset = address & 31;
    return block == 0 ? address : 32 + (block - 1) * 16 + (offset - 16);
}

struct Group {
    std::string pad;   // the pad array's name in front of the group
    std::string first; // the group's first name
    uint32_t at;       // where it must start; 0: wherever it falls
    std::string text;  // its declarations
};

std::vector<Group> Groups(const Case& c) {
    std::vector<Group> groups = {
        {"PADA", "TA", kArrayAt[static_cast<int>(c.start)], std::string("DIM TA[4] AS ") + (c.word ? "WORD" : "BYTE") + "\n"},
        {"PADV", "VB", kValuesAt[c.valueBank], "DIM VB AS BYTE, VW AS WORD, VX AS BYTE\n"},
        {"PADI", "IB", kIndexesAt, "DIM IB AS BYTE, IW AS WORD, IX AS BYTE, RB AS BYTE, RW AS WORD, BAD AS BYTE\n"}};
    // Declared in address order.
    if (groups[1].at < groups[0].at) std::swap(groups[0], groups[1]);
    return groups;
}

// Stores of each value kind by each index kind, each checked through the element's own name; then
// loads into destinations in bank 3.
std::string Statements(bool word) {
    struct Store {
        const char* index;
        int element;
    };
    const Store indexes[] = {{"IB", 1}, {"IW", 2}, {"IX.0", 1}, {"IB + 2", 3}};
    struct Value {
        const char* text;
        int expected;
    };
    const Value values[] = {{"VB", 201}, {"VW", word ? 1502 : 1502 & 255}, {"VX.0", 1}};
    std::string text = "IB = 1 : IW = 2 : IX = 1 : VB = 201 : VW = 1502 : VX = 1 : BAD = 0\n";
    for (const Store& s : indexes)
        for (const Value& v : values) {
            const std::string e = "TA[" + std::to_string(s.element) + "]";
            text += e + " = 0\nTA[" + s.index + "] = " + v.text + "\nIF " + e + " <> " + std::to_string(v.expected) + " THEN BAD = BAD + 1\n";
        }
    text += "TA[1] = 77 : TA[2] = " + std::string(word ? "1234" : "12") + "\nRB = TA[IB]\nRW = TA[IW]\n";
    return text;
}

std::string Program(const Case& c, const std::vector<uint32_t>& pads) {
    std::string text = std::string("DEVICE ") + c.device + "\n";
    const std::vector<Group> groups = Groups(c);
    for (size_t g = 0; g < groups.size(); ++g) {
        if (pads[g] > 0) text += "DIM " + groups[g].pad + "[" + std::to_string(pads[g]) + "] AS BYTE\n";
        text += groups[g].text;
    }
    return text + Statements(c.word) + "FIN: GOTO FIN\n";
}

class ElementBank12 : public ::testing::TestWithParam<Case> {};

TEST_P(ElementBank12, StoresAndLoadsReachTheElementFromEveryBank) {
    const Case& c = GetParam();
    const std::vector<Group> groups = Groups(c);
    // Placed by declaration order: each pad is moved by the distance its group still lies from its
    // place, counted through the banks.
    std::vector<uint32_t> pads(groups.size(), 0);
    kxtest::CompileOutcome out;
    for (int round = 0; round < 4; ++round) {
        kxtest::TempDir dir;
        // The last round's build is the one the simulator runs.
        out = kxsim::CompileForSim(dir, Program(c, pads));
        ASSERT_TRUE(out.succeeded) << out.ResultText();
        bool placed = true;
        for (size_t g = 0; g < groups.size(); ++g) {
            if (groups[g].at == 0) continue;
            const int64_t off = static_cast<int64_t>(Linear(groups[g].at)) - static_cast<int64_t>(Linear(out.values.at(groups[g].first)));
            if (off == 0) continue;
            placed = false;
            ASSERT_GE(static_cast<int64_t>(pads[g]) + off, 0) << "no room in front of " << groups[g].first << "\n" << Program(c, pads);
            pads[g] = static_cast<uint32_t>(static_cast<int64_t>(pads[g]) + off);
            break;
        }
        if (placed) break;
    }
    for (const Group& g : groups) {
        if (g.at == 0) continue;
        ASSERT_EQ(out.values.at(g.first), g.at) << g.first << " is not where the case needs it\n" << Program(c, pads);
    }
    if (c.start == ArrayStart::Shared) {
        ASSERT_LE(out.values.at("TA"), 15u) << Program(c, pads);
        ASSERT_GE(out.values.at("TA#3"), 16u) << Program(c, pads);
    }

    kxsim::SimOptions options;
    options.device = c.device;
    options.end = "FIN";
    options.cycleLimit = 100000;
    options.expect = {kxsim::Expect("BAD", 1, 0), kxsim::Expect("RB", 1, 77), kxsim::Expect("RW", 2, c.word ? 1234 : 12)};
    for (size_t g = 0; g < groups.size(); ++g)
        for (uint32_t k = 0; k < pads[g]; ++k) options.expect.push_back(kxsim::Expect(groups[g].pad + "#" + std::to_string(k), 1, 0));
    const std::string program = Program(c, pads);
    const kxsim::SimOutcome outcome = kxsim::RunSimProgram(program, options, "BANK12.BAS");
    EXPECT_TRUE(outcome.Passed()) << program << outcome.Diagnosis();
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const char* device : {"16F505", "16F57"}) {
        for (const ArrayStart start : {ArrayStart::Shared, ArrayStart::Bank0, ArrayStart::Bank1}) {
            for (const int bank : {0, 1, 2, 3}) {
                for (const bool word : {false, true}) cases.push_back({device, start, bank, word});
            }
        }
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    const char* starts[] = {"shared", "bank0", "bank1"};
    return std::string("D") + c.device + "_array_" + starts[static_cast<int>(c.start)] + "_values_bank" +
           std::to_string(c.valueBank) + (c.word ? "_word" : "_byte");
}

INSTANTIATE_TEST_SUITE_P(Layouts, ElementBank12, ::testing::ValuesIn(AllCases()), CaseName);

} // namespace element_bank_12_sim_test
