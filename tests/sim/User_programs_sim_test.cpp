// Whole programs as a user writes them whose text LCD is part of what they do: each is a program file
// of tests/sim/programs/ (which also runs with its own expectations there); here the writes to its
// display lines are logged as well and fed to the HD44780 model, which must show what the user
// would read at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Lcd_decoder.h"
#include "SimHarness.h"
#include "TestSupport.h"

namespace {

struct DisplayCase {
    std::string file;
    kxsim::Hd44780Wiring wiring;
    int columns;
    std::vector<std::string> lines; // the display lines, top first
};

// The compiler's default wiring: data on RB4-RB7, E on RB2, RS on RB3.
const kxsim::Hd44780Wiring kDefaultWiring{"portb", 2, "portb", 3, "portb", 4, true};

std::string ReadProgram(const std::string& file) {
    std::string text;
    for (const std::string& line : kxtest::ReadLines(kxsim::SimProgramsDir() + file)) text += line + "\n";
    return text;
}

void CheckDisplay(const DisplayCase& d) {
    const std::string text = ReadProgram(d.file);
    ASSERT_FALSE(text.empty()) << d.file;
    auto parsed = kxsim::ParseDirectives(text, kxsim::SourceKind::Basic);
    ASSERT_TRUE(parsed.errors.empty()) << d.file << ": " << parsed.errors.front();
    kxsim::SimOptions options = parsed.options;
    for (const std::string& reg : {d.wiring.enReg, d.wiring.rsReg, d.wiring.dtReg})
        if (std::find(options.logWrites.begin(), options.logWrites.end(), reg) == options.logWrites.end()) options.logWrites.push_back(reg);
    const auto outcome = kxsim::RunSimProgram(text, options, d.file);
    ASSERT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    const kxsim::Hd44780Screen screen = kxsim::DecodeHd44780(outcome.writes, d.wiring);
    EXPECT_EQ(screen.fourBit, d.wiring.fourBitWiring) << d.file;
    for (size_t line = 0; line < d.lines.size(); ++line)
        EXPECT_EQ(screen.Line(static_cast<int>(line), d.columns), d.lines[line]) << d.file << " line " << line + 1;
}

TEST(UserPrograms, TheDisplayShowsWhatTheUserReads) {
    const std::vector<DisplayCase> cases = {
        {"qa_lcd_menu_16f877a.bas", kDefaultWiring, 16, {"SET LIGHT       ", "VALUE=750       "}},
        {"qa_keypad_adder_16f877a.bas", kDefaultWiring, 16, {"14+7+41         ", "=62             "}},
    };
    for (const DisplayCase& d : cases) CheckDisplay(d);
}

} // namespace
