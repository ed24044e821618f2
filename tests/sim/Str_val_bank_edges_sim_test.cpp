// STR$ and VAL with their BYTE array at every start address around each bank edge of the 16F877A:
// pad arrays in front move the array byte by byte from wholly below a bank's end, across it, to the
// start of the next bank. The conversions step through the array with one bank selected, so an array
// they use is placed in one bank: where the pads would put it across an edge it starts the next bank
// instead. Each program compiles, its array lies in one bank, and it converts right in gpsim.
#include <gtest/gtest.h>

#include <array>
#include <string>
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

// Compiled as the simulator run compiles it, which then runs this build.
Placed Place(Conversion conversion, uint32_t pad) {
    kxtest::TempDir dir;
    Placed placed{pad, kxsim::CompileForSim(dir, Program(conversion, pad)), 0};
    placed.linear = LinearOf(TextAddress(placed.out));
    return placed;
}

// The bank that holds an address, or the number of banks for none.
size_t BankOf(uint32_t address) {
    for (size_t k = 0; k < kBanks.size(); ++k)
        if (address >= kBanks[k].start && address <= kBanks[k].end) return k;
    return kBanks.size();
}

class StrValBankEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(StrValBankEdges, TheArrayLiesInOneBankAndConverts) {
    const EdgeCase& e = GetParam();
    // One pad byte shows where the pads begin; the pad that puts TX at the target is counted from it.
    // The work bytes are the compiler's, so the target is where TX would lie were it not moved.
    const Placed base = Place(e.conversion, 1);
    ASSERT_NE(TextAddress(base.out), 0u) << base.out.ResultText();
    const uint32_t target = LinearOf(kBanks[e.bank].end) + static_cast<uint32_t>(e.offset);
    ASSERT_GE(target, base.linear);
    const Placed placed = Place(e.conversion, 1 + target - base.linear);
    const kxtest::CompileOutcome& out = placed.out;
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    const uint32_t first = TextAddress(out);
    const size_t bank = BankOf(first);
    ASSERT_LT(bank, kBanks.size()) << std::hex << first;
    EXPECT_LE(first + kTextElements - 1, kBanks[bank].end) << "the array runs past its bank's end from " << std::hex << first;
    // An array that fits below the edge stays there; one that would cross starts the next bank.
    const bool wouldCross = e.offset > 1 - static_cast<int>(kTextElements) && e.offset <= 0;
    if (wouldCross && placed.linear != target) {
        EXPECT_EQ(first, kBanks[e.bank + 1].start) << std::hex << first;
    }
    kxsim::SimOptions options;
    options.device = "16F877A";
    options.end = "FINISH";
    options.cycleLimit = 60000;
    options.expect = {kxsim::Expect("BAD", 1, 0)};
    const auto run = kxsim::RunSimProgram(Program(e.conversion, placed.pad), options, "EDGE.BAS");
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
