// STR$ and VAL with their BYTE array at every start address around each bank edge of the 16F877A:
// pad arrays in front move the array byte by byte from wholly below a bank's end, across it, to the
// start of the next bank. Each program either compiles and converts right in gpsim, or is refused with
// an error against its line; it never compiles "OK" to code that leaves the conversion out. Whether
// the array crosses an edge is decided on the addresses of the whole program, whose work bytes come
// after the statements that use them, so the positions around each edge are where a check made on
// other addresses than the final ones would show.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

namespace {

struct Bank {
    uint32_t start;
    uint32_t end;
};

// The general-purpose RAM of the 16F877A's four banks.
constexpr std::array<Bank, 4> kBanks = {{{0x20, 0x7F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}}};
constexpr uint32_t kTextElements = 8;

// An address counted through the banks' RAM without the gaps between them.
uint32_t LinearOf(uint32_t address) {
    uint32_t before = 0;
    for (const Bank& bank : kBanks) {
        if (address <= bank.end) return before + (address < bank.start ? 0 : address - bank.start);
        before += bank.end - bank.start + 1;
    }
    return before;
}

enum class Conversion { Str, Val };

struct EdgeCase {
    Conversion conversion;
    size_t bank;  // the edge at this bank's end
    int offset;   // the array's first element this many bytes before (negative) or after the edge
};

void PrintTo(const EdgeCase& e, std::ostream* os) {
    *os << (e.conversion == Conversion::Str ? "STR$" : "VAL") << " at bank " << e.bank << " end " << (e.offset >= 0 ? "+" : "")
        << e.offset;
}

// The pad in front of the array, in arrays of at most 96 bytes.
std::string PadLines(uint32_t bytes) {
    std::string lines;
    for (int k = 0; bytes > 0; ++k) {
        const uint32_t part = bytes > 96 ? 96 : bytes;
        lines += "DIM PAD" + std::to_string(k) + "[" + std::to_string(part) + "] AS BYTE\n";
        bytes -= part;
    }
    return lines;
}

// STR$ writes 4660's text and its terminator; VAL reads a text the program wrote. BAD counts wrong
// bytes, so a conversion left out shows as well as a wrong one.
std::string Program(Conversion conversion, uint32_t pad) {
    std::string text = "DEVICE 16F877A\n" + PadLines(pad) + "DIM TX[" + std::to_string(kTextElements) +
                       "] AS BYTE\nDIM W AS WORD\nDIM V AS WORD\nDIM BAD AS BYTE\nBAD = 0\nW = 4660\n";
    if (conversion == Conversion::Str) {
        text += "STR TX = STR$(DEC W)\n";
        const int expected[] = {52, 54, 54, 48, 0};
        for (int k = 0; k < 5; ++k) text += "IF TX[" + std::to_string(k) + "] <> " + std::to_string(expected[k]) + " THEN BAD = BAD + 1\n";
    } else {
        text += "STR TX = \"4660\", 0\nV = VAL(TX, DEC)\nIF V <> W THEN BAD = BAD + 1\n";
    }
    return text + "FINISH: GOTO FINISH\n";
}

// The address that the compiler gave TX, in the table of the last pass it compiled: for a refused
// program, the address its STR$ or VAL was checked on; 0 when none.
uint32_t TextAddress(const kxtest::CompileOutcome& out) {
    const auto row = out.values.find("TX");
    return row == out.values.end() ? 0 : row->second;
}

// A program with its pad, its compilation and where TX lies in it, counted through the banks.
struct Placed {
    uint32_t pad = 0;
    kxtest::CompileOutcome out;
    uint32_t linear = 0;
};

Placed Place(Conversion conversion, uint32_t pad) {
    kxtest::TempDir dir;
    Placed placed{pad, kxtest::CompileText(dir, Program(conversion, pad)), 0};
    placed.linear = LinearOf(TextAddress(placed.out));
    return placed;
}

// The program whose TX lies at the target. The work bytes stand before the pads, and how many there
// are is the compiler's: a program with one pad byte shows where the pads begin, and a program that
// landed elsewhere is moved by the difference. A work byte that only an array from address 256 up
// takes can jump over the target: then the nearest program above it, the one below lying under it.
Placed PlaceAt(Conversion conversion, uint32_t target) {
    Placed placed = Place(conversion, 1);
    for (int tries = 0; tries < 4 && placed.linear != target; ++tries)
        placed = Place(conversion, placed.pad + target - placed.linear);
    for (int step = 0; step < 4 && placed.linear < target; ++step) placed = Place(conversion, placed.pad + 1);
    for (int step = 0; step < 4 && placed.linear > target; ++step) {
        Placed below = Place(conversion, placed.pad - 1);
        if (below.linear < target) break;
        placed = std::move(below);
    }
    return placed;
}

class StrValBankEdges : public ::testing::TestWithParam<EdgeCase> {};

// The number, counted from 1, of the program's line that holds the text.
int LineOf(const std::string& program, const std::string& text) {
    int line = 1;
    for (size_t at = 0; at < program.find(text); ++at)
        if (program[at] == '\n') ++line;
    return line;
}

TEST_P(StrValBankEdges, ConvertsOrIsRefusedWithAMessage) {
    const EdgeCase& e = GetParam();
    const uint32_t edge = LinearOf(kBanks[e.bank].end);
    const Placed placed = PlaceAt(e.conversion, edge + static_cast<uint32_t>(e.offset));
    const kxtest::CompileOutcome& out = placed.out;
    ASSERT_NE(TextAddress(out), 0u) << out.ResultText();
    // Within a step of the target: only a position that no program reaches is passed over.
    const int offset = static_cast<int>(placed.linear) - static_cast<int>(edge);
    ASSERT_LE(offset - e.offset, 1) << "the sweep must reach the position: " << out.ResultText();
    ASSERT_GE(offset, e.offset) << "the sweep must reach the position: " << out.ResultText();
    const std::string program = Program(e.conversion, placed.pad);
    // The array must lie in one bank: from its last element on the bank's end to its first element
    // on it, it runs into the next bank.
    const bool crosses = offset > 1 - static_cast<int>(kTextElements) && offset <= 0;
    if (!out.succeeded) {
        EXPECT_TRUE(crosses) << "refused, though the array lies in one bank: " << out.ResultText();
        ASSERT_FALSE(out.result.empty());
        EXPECT_EQ(out.result[0], "ERROR") << out.ResultText();
        const std::string line = "Error at Line [" + std::to_string(LineOf(program, e.conversion == Conversion::Str ? "STR$" : "VAL(")) + "]";
        EXPECT_NE(out.ResultText().find(line), std::string::npos) << "the refusal names the conversion's line: " << out.ResultText();
        EXPECT_NE(out.ResultText().find("must fit into a single RAM bank"), std::string::npos) << out.ResultText();
        return;
    }
    EXPECT_FALSE(crosses) << "an array across a bank edge compiled";
    kxsim::SimOptions options;
    options.device = "16F877A";
    options.end = "FINISH";
    options.cycleLimit = 60000;
    options.expect = {kxsim::Expect("BAD", 1, 0)};
    const auto run = kxsim::RunSimProgram(program, options, "EDGE.BAS");
    EXPECT_TRUE(run.Passed()) << run.Diagnosis();
}

// From the array wholly below the bank's end (its last element on the end) to its first element at
// the start of the next bank, for each edge a bank of the 16F877A has above it.
std::vector<EdgeCase> EdgeCases() {
    std::vector<EdgeCase> cases;
    for (const Conversion conversion : {Conversion::Str, Conversion::Val})
        for (size_t bank = 0; bank + 1 < kBanks.size(); ++bank)
            for (int offset = -static_cast<int>(kTextElements); offset <= 1; ++offset) cases.push_back({conversion, bank, offset});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Core14, StrValBankEdges, ::testing::ValuesIn(EdgeCases()));

} // namespace
