// SEROUT's and RSOUT's bit timing, measured on the pin: the program sends "U" (0x55, a level change at
// every bit boundary from the start bit to the stop bit), gpsim logs every write to the port with its
// cycle, and each edge must fall where a UART expects it: within a fifth of a bit of its place counted
// from the start edge, and the whole character at the nominal rate within 2% (for RSOUT, whose bit
// delay is timed in whole microseconds, 3% and three tenths of a bit: a 12-bit part at 20 MHz and
// 38400 baud runs 2.9% slow, still sampled inside each bit by a receiver that samples mid-bit). SEROUT rows cover both cores, several crystals and baud rates,
// true and inverted levels, and parity mode; RSOUT rows every core at the rates a crystal reaches.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

using namespace kxtest;

namespace {

struct TimingCase {
    const char* device;
    int xtalMHz;
    int baud;
    int mode; // SEROUT's mode word: bit time (1000000 / baud - 20) and the option bits; -1 for RSOUT
    bool inverted;
};

constexpr int kRsout = -1;

const TimingCase kSeroutCases[] = {
    {"16F877A", 4, 9600, 84, false},          {"16F877A", 4, 2400, 396 + 16384, true},   {"16F877A", 20, 19200, 32, false},
    {"16F877A", 8, 4800, 188 + 16384, true},  {"16F877A", 20, 2400, 396 + 8192, false},
    {"18F452", 4, 9600, 84 + 16384, true},    {"18F452", 20, 9600, 84, false},    {"18F452", 10, 19200, 32 + 16384, true},
    {"18F452", 20, 2400, 396 + 8192, false},
    // The fastest modes a crystal keeps: 19200 baud at 4 MHz, 38400 at 8 and 10 MHz, 50000 (mode 0).
    {"16F877A", 4, 19200, 32, false},         {"16F877A", 4, 19200, 32 + 16384, true}, {"16F877A", 4, 14400, 49, false},
    {"16F877A", 8, 38400, 6, false},          {"16F877A", 10, 38400, 6 + 16384, true}, {"16F877A", 20, 50000, 0, false},
    {"16F877A", 12, 38400, 6 + 8192, false},
    {"18F452", 4, 19200, 32, false},          {"18F452", 4, 19200, 32 + 16384, true},  {"18F452", 8, 38400, 6, false},
    {"18F452", 10, 38400, 6, false},          {"18F452", 40, 38400, 6 + 16384, true},  {"18F452", 20, 50000, 0, false},
    {"18F452", 4, 19200, kRsout, false},      {"18F452", 8, 38400, kRsout, true},   {"18F452", 20, 38400, kRsout, false},
    {"18F452", 20, 9600, kRsout, false},      {"16F877A", 4, 19200, kRsout, false}, {"16F877A", 8, 38400, kRsout, true},
    {"16F877A", 20, 38400, kRsout, false},    {"12F509", 4, 19200, kRsout, false},  {"12F509", 20, 38400, kRsout, true},
    {"12F509", 8, 9600, kRsout, false},
};

struct Edge {
    uint64_t cycle;
    int level;
};

// The level changes of bit 0 of the port, from gpsim's write log.
std::vector<Edge> PinEdges(const std::vector<std::string>& log, const std::string& port) {
    const std::regex written(R"(^\s+Wrote: 0x([0-9A-Fa-f]+) to )" + port + R"(\(0x[0-9A-Fa-f]+\) was 0x([0-9A-Fa-f]+))");
    std::vector<Edge> edges;
    uint64_t cycle = 0;
    std::optional<int> level;
    for (const std::string& line : log) {
        if (line.rfind("0x", 0) == 0) {
            cycle = std::stoull(line.substr(0, line.find(' ')), nullptr, 16);
            continue;
        }
        std::smatch m;
        if (!std::regex_search(line, m, written)) continue;
        if (!level) level = static_cast<int>(std::stoul(m[2].str(), nullptr, 16) & 1);
        const int now = static_cast<int>(std::stoul(m[1].str(), nullptr, 16) & 1);
        if (now != *level) edges.push_back({cycle, now});
        level = now;
    }
    return edges;
}

class SeroutTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(SeroutTiming, EveryEdgeFallsWhereAUartSamples) {
    const TimingCase& k = GetParam();
    const int idle = k.inverted ? 0 : 1;
    // The 12-bit parts here have one port, GPIO.
    const bool gpio = std::string(k.device).rfind("12F", 0) == 0;
    const std::string pin = gpio ? "GPIO.0" : "PORTB.0";
    std::string source = std::string("DEVICE ") + k.device + "\nXTAL " + std::to_string(k.xtalMHz) + "\n";
    if (k.mode == kRsout)
        source += "DECLARE RSOUT_PIN " + pin + "\nDECLARE RSOUT_MODE " + (k.inverted ? "INVERTED" : "TRUE") + "\nDECLARE SERIAL_BAUD " +
                  std::to_string(k.baud) + "\n" + pin + " = " + std::to_string(idle) + "\nDELAYMS 1\nRSOUT \"U\"\nEND\n";
    else
        source += "PORTB.0 = " + std::to_string(idle) + "\nTRISB.0 = 0\nDELAYMS 1\nSEROUT PORTB.0, " + std::to_string(k.mode) + ", [\"U\"]\nEND\n";
    TempDir dir;
    const auto out = CompileText(dir, source);
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    const double cyclesPerBit = k.xtalMHz * 1e6 / 4 / k.baud;
    const auto limit = static_cast<uint64_t>(k.xtalMHz * 1000 + 20 * cyclesPerBit);
    std::string processor = std::string("p") + k.device;
    for (char& ch : processor) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    dir.Write("run.stc", "processor " + processor + "\nload PROG.cod\nfrequency " + std::to_string(k.xtalMHz * 1000000) +
                             "\nlog on pin.log\nlog w " + std::string(gpio ? "gpio" : "portb") + "\nbreak c " + std::to_string(limit) + "\nrun\nlog off\nquit\n");
    const auto run = RunProcess({"gpsim", "-i", "-c", "run.stc"}, out.folder, 120);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const auto edges = PinEdges(ReadLines(out.folder + "pin.log"), gpio ? "gpio" : "portb");
    // The start edge is the first change to the start level; "U" then changes at every boundary.
    size_t start = 0;
    while (start < edges.size() && edges[start].level == idle) ++start;
    ASSERT_GE(edges.size(), start + 10) << "too few edges on the pin: " << edges.size();
    for (size_t bit = 1; bit <= 9; ++bit) {
        const double at = static_cast<double>(edges[start + bit].cycle - edges[start].cycle);
        EXPECT_NEAR(at, bit * cyclesPerBit, cyclesPerBit * (k.mode == kRsout ? 0.3 : 0.2)) << k.device << " " << k.xtalMHz << " MHz " << k.baud << " baud, edge " << bit;
        // Odd edges rise to a 1 bit of "U" (falling in inverted mode), even ones fall to a 0 bit.
        const int expected = ((bit % 2 == 1) != k.inverted) ? 1 : 0;
        EXPECT_EQ(edges[start + bit].level, expected) << "edge " << bit;
    }
    const double rate = static_cast<double>(edges[start + 9].cycle - edges[start].cycle) / 9;
    EXPECT_NEAR(rate, cyclesPerBit, cyclesPerBit * (k.mode == kRsout ? 0.03 : 0.02)) << k.device << " " << k.xtalMHz << " MHz " << k.baud << " baud";
}

std::string CaseName(const ::testing::TestParamInfo<TimingCase>& info) {
    const TimingCase& k = info.param;
    return std::string("P") + k.device + "_" + std::to_string(k.xtalMHz) + "MHz_" + std::to_string(k.baud) +
           (k.mode == kRsout ? std::string("_rsout") + (k.inverted ? "_inverted" : "") : "_mode" + std::to_string(k.mode));
}

INSTANTIATE_TEST_SUITE_P(Rows, SeroutTiming, ::testing::ValuesIn(kSeroutCases), CaseName);

} // namespace
