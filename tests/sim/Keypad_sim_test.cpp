// INKEY run in gpsim with a keypad made of switches: each pressed key joins its column line (port
// bits 0 to 3, which the routine drives low one at a time) to its row line (bits 4 to 7, each held
// high by a pull-up). The key number is 4 x column + row of the first pressed key, 16 for none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimHarness.h"

namespace {

struct Key {
    int column, row;
};

// The gpsim lines of a keypad on PORTB with the given keys held down.
std::vector<std::string> Keypad(const std::vector<Key>& pressed) {
    std::vector<std::string> lines = {"module library libgpsim_modules"};
    for (int row = 0; row < 4; ++row) {
        const std::string r = std::to_string(row);
        lines.insert(lines.end(), {"module load pullup U" + r, "node nR" + r, "attach nR" + r + " portb" + std::to_string(4 + row) + " U" + r + ".pin"});
    }
    for (int column = 0; column < 4; ++column) lines.push_back("node nC" + std::to_string(column));
    for (int column = 0; column < 4; ++column) lines.push_back("attach nC" + std::to_string(column) + " portb" + std::to_string(column));
    for (size_t k = 0; k < pressed.size(); ++k) {
        const std::string s = "K" + std::to_string(k);
        lines.insert(lines.end(), {"module load switch " + s, "attach nC" + std::to_string(pressed[k].column) + " " + s + ".A",
                                   "attach nR" + std::to_string(pressed[k].row) + " " + s + ".B", s + ".state = true"});
    }
    return lines;
}

class Inkey : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Cores, Inkey, testing::Values("16C54", "16F877A", "18F452"), [](const auto& info) { return std::string("PIC") + info.param; });

TEST_P(Inkey, ReadsThePressedKey) {
    struct Case {
        std::vector<Key> pressed;
        int key;
    };
    const std::vector<Case> cases = {
        {{}, 16}, {{{2, 1}}, 9}, {{{3, 0}}, 12}, {{{0, 3}}, 3}, {{{2, 1}, {1, 2}}, 6},
    };
    for (const Case& k : cases) {
        kxsim::SimOptions options;
        options.device = GetParam();
        options.gpsimLines = Keypad(k.pressed);
        options.expect.push_back({{"KEY", 1}, k.key, false, std::to_string(k.key)});
        options.expect.push_back({{"WIDE", 2}, k.key, false, std::to_string(k.key)});
        options.expect.push_back({{"SUM", 1}, k.key + 1, false, std::to_string(k.key + 1)});
        options.expect.push_back({{"AFTER", 1}, k.key + 2, false, std::to_string(k.key + 2)});
        // The product waits in the first expression temporary while the keypad routine, which
        // counts in PP7, runs.
        options.expect.push_back({{"MIXED", 1}, 15 + k.key, false, std::to_string(15 + k.key)});
        const auto outcome = kxsim::RunSimProgram(std::string("DEVICE ") + GetParam() +
                                                      "\nDIM KEY AS BYTE\nDIM WIDE AS WORD\nDIM SUM AS BYTE\nDIM AFTER AS BYTE\n"
                                                      "DIM MIXED AS BYTE\nDIM A AS BYTE\nDIM B AS BYTE\nA = 3 : B = 5\n"
                                                      "KEY = INKEY\nWIDE = INKEY\nSUM = 1 + INKEY\nAFTER = INKEY + 2\n"
                                                      "MIXED = A * B + INKEY\nEND\n",
                                                  options, "KEYPAD.BAS");
        EXPECT_TRUE(outcome.Passed()) << k.key << ": " << outcome.Diagnosis();
    }
}

} // namespace
