// The unsigned 32-bit division of the run-time library (inc/DIV32_SRC.INC, entries l@div and l@mod), run
// in gpsim on a 14-bit and a PIC18 part and checked against C++'s own unsigned arithmetic; and the size and
// timing that the file's header documents for the library writer, checked against gpasm and gpsim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

using namespace kxsim;

namespace {

std::string Div32Path() { return kxtest::TestsDir() + "../inc/DIV32_SRC.INC"; }

std::string Hex(uint32_t value) {
    std::ostringstream s;
    s << "0x" << std::uppercase << std::hex << std::setw(8) << std::setfill('0') << value;
    return s.str();
}

// ---- the two cores -------------------------------------------------------------------------------------

struct DivisionCore {
    const char* device;
    const char* header;     // LIST and the device header
    const char* config;     // the configuration line
    int coreSymbol;         // the value of _CORE that selects the file's part
    unsigned ramStart;      // first RAM byte that the code reaches without a bank switch
    const char* endLoop;    // the line that ends the run
    const char* part;       // the line that opens the file's part for this core
};

const DivisionCore kMidrange = {"16F877A", "\tLIST p=16F877A, r=dec\n\t#include <p16f877a.inc>\n",
                        "\t__CONFIG _HS_OSC & _WDT_OFF & _LVP_OFF\n", 14, 0x20, "Finish\tgoto Finish\n", "\tELSE"};
const DivisionCore kPic18 = {"18F452", "\tLIST p=18F452, r=dec\n\t#include <p18f452.inc>\n", "\tCONFIG OSC=HS, WDT=OFF, LVP=OFF\n", 16,
                     0x00, "Finish\tbra Finish\n", "\tIF _CORE == 16"};
const DivisionCore* const kCores[] = {&kMidrange, &kPic18};

const char* const kWorkBytes[] = {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP2", "PP2H", "PP2HH", "PP2HHH",
                                  "PP3", "PPZ", "PPZH", "PPZHH", "PPZHHH"};
// Bank 0 of the 16F877A holds 96 bytes from 0x20: the work bytes and eight result bytes per division.
constexpr size_t kDivisionsPerProgram = 10;
static_assert(std::size(kWorkBytes) + 8 * kDivisionsPerProgram <= 96);
const char* const kByteSuffixes[] = {"", "H", "HH", "HHH"};

// A program's RAM: the work bytes, then the named result bytes, from the core's first RAM byte.
std::string RamBlock(const DivisionCore& core, const std::vector<std::string>& resultNames) {
    std::ostringstream s;
    s << "_CORE = " << core.coreSymbol << "\n\tCBLOCK " << core.ramStart << "\n";
    for (const char* name : kWorkBytes) s << "\t" << name << "\n";
    for (const auto& name : resultNames) s << "\t" << name << "\n";
    s << "\tENDC\n";
    return s.str();
}

void LoadLong(std::ostringstream& s, const char* low, uint32_t value) {
    for (int b = 0; b < 4; ++b)
        s << "\tmovlw " << ((value >> (8 * b)) & 0xFF) << "\n\tmovwf " << low << kByteSuffixes[b] << "\n";
}

void StoreLong(std::ostringstream& s, const char* from, const std::string& to) {
    for (const char* suffix : kByteSuffixes) s << "\tmovf " << from << suffix << ",w\n\tmovwf " << to << suffix << "\n";
}

struct DividePair {
    uint32_t dividend;
    uint32_t divisor;
};

// What l@div and l@mod promise: unsigned quotient and remainder; a zero divisor gives the quotient 0xFFFFFFFF
// and the dividend as remainder.
uint32_t Quotient(const DividePair& p) { return p.divisor == 0 ? 0xFFFFFFFFu : p.dividend / p.divisor; }
uint32_t Remainder(const DividePair& p) { return p.divisor == 0 ? p.dividend : p.dividend % p.divisor; }

std::string QuotientName(size_t i) { return "QUOT" + std::to_string(i); }
std::string RemainderName(size_t i) { return "REM" + std::to_string(i); }

// One program that divides the pairs one after the other, each through the entry given, and keeps each
// quotient and remainder in its own bytes. The work bytes start with junk, so nothing relies on cleared RAM.
std::string DivisionProgram(const DivisionCore& core, const std::vector<DividePair>& pairs, const char* entry) {
    std::vector<std::string> names;
    for (size_t i = 0; i < pairs.size(); ++i)
        for (const auto& base : {QuotientName(i), RemainderName(i)})
            for (const char* suffix : kByteSuffixes) names.push_back(base + suffix);
    std::ostringstream s;
    s << core.header << core.config << RamBlock(core, names) << "\tORG 0\n\tgoto Start\n";
    s << "\t#include " << Div32Path() << "\n";
    s << "Start\tmovlw 0xA5\n";
    for (const char* name : {"PP3", "PPZ", "PPZH", "PPZHH", "PPZHHH"}) s << "\tmovwf " << name << "\n";
    for (size_t i = 0; i < pairs.size(); ++i) {
        LoadLong(s, "PP0", pairs[i].dividend);
        LoadLong(s, "PP2", pairs[i].divisor);
        s << "\tcall " << entry << "\n";
        StoreLong(s, "PP0", QuotientName(i));
        StoreLong(s, "PP2", RemainderName(i));
    }
    s << core.endLoop << "\tEND\n";
    return s.str();
}

// ---- the pairs -----------------------------------------------------------------------------------------

const DividePair kEdgePairs[] = {
    {0x80000000u, 0x0000FFFFu}, {0xFFFFFFFFu, 0xFFFFFFFFu}, {0xFFFFFFFFu, 1},           {0xFFFFFFFEu, 0xFFFFFFFFu},
    {0, 7},                     {0, 0xFFFFFFFFu},           {1, 1},                     {12345678, 10},
    {0x00010000u, 0x00000100u}, {5, 7},                     {99, 100},                  {100, 100},
    // zero divisors
    {0, 0},                     {1234, 0},                  {0xFFFFFFFFu, 0},           {0x80000001u, 0},
    // divisors above 0x7FFFFFFF: quotients of 0 and 1, remainders that use all 32 bits
    {0xFFFFFFFFu, 0x80000000u}, {0xFFFFFFFFu, 0x80000001u}, {0x80000000u, 0x80000000u}, {0x7FFFFFFFu, 0x80000000u},
    {0xC0000001u, 0xA0000000u}, {0xFFFFFFFEu, 0xFFFFFFFEu}, {0xFFFFFFFDu, 0xFFFFFFFEu}, {0x80000000u, 0xFFFFFFFFu},
    // divisor bytes of 0xFF and 0x00, where the byte-to-byte borrow and carry wrap
    {0xFFFFFFFFu, 0x00FF00FFu}, {0xFFFF0000u, 0x0000FFFFu}, {0xFFFFFFFFu, 0xFFFFFF00u}, {0x12345678u, 0xFF00FF00u},
    {0xFEFFFFFFu, 0x00FFFFFFu}, {0x01000000u, 0x00FFFFFFu}, {0xFFFFFFFFu, 0x000000FFu}, {0x00FF0000u, 0x000100FFu},
    // quotients of one bit, all bits and alternating bits
    {0xFFFFFFFFu, 2},           {0x55555555u, 1},           {0xAAAAAAAAu, 1},           {0xFFFFFFFFu, 0x00010000u},
    {0x12345678u, 0x00001234u}, {0x7FFFFFFFu, 0x7FFFFFFFu}, {0x80000000u, 0x7FFFFFFFu}, {4000000000u, 3},
};

// Random-looking pairs from a fixed generator: divisors of every length from 1 to 32 bits, dividends of
// 25 to 32 bits, so small quotients and large ones both occur.
std::vector<DividePair> GeneratedPairs() {
    uint64_t state = 0x9E3779B97F4A7C15u;
    const auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<uint32_t>(state >> 32);
    };
    std::vector<DividePair> pairs;
    for (unsigned length = 1; length <= 32; ++length) {
        const uint32_t dividend = next() >> (next() % 8);
        uint32_t divisor = next() >> (32 - length);
        divisor |= 1u << (length - 1);
        pairs.push_back({dividend, divisor});
    }
    return pairs;
}

std::vector<DividePair> AllPairs() {
    std::vector<DividePair> pairs(std::begin(kEdgePairs), std::end(kEdgePairs));
    const auto generated = GeneratedPairs();
    pairs.insert(pairs.end(), generated.begin(), generated.end());
    return pairs;
}

// Runs the pairs in programs of kDivisionsPerProgram divisions and checks every quotient and remainder.
void CheckDivisions(const DivisionCore& core, const std::vector<DividePair>& pairs, const char* entry) {
    for (size_t first = 0; first < pairs.size(); first += kDivisionsPerProgram) {
        const std::vector<DividePair> chunk(pairs.begin() + first, pairs.begin() + std::min(pairs.size(), first + kDivisionsPerProgram));
        SimOptions options;
        options.device = core.device;
        options.end = "Finish";
        options.cycleLimit = 100'000;
        for (size_t i = 0; i < chunk.size(); ++i) {
            options.reads.push_back({QuotientName(i), 4});
            options.reads.push_back({RemainderName(i), 4});
        }
        const auto outcome = RunSimAssembler(DivisionProgram(core, chunk, entry), options, "DIV32.asm");
        ASSERT_TRUE(outcome.Passed() && outcome.reachedEnd) << core.device << "\n" << outcome.Diagnosis();
        for (size_t i = 0; i < chunk.size(); ++i) {
            const auto& p = chunk[i];
            const std::string what = std::string(core.device) + " " + entry + ": " + Hex(p.dividend) + " / " + Hex(p.divisor);
            const auto quotient = outcome.Value(QuotientName(i) + ":4");
            const auto remainder = outcome.Value(RemainderName(i) + ":4");
            ASSERT_TRUE(quotient && remainder) << what << "\n" << outcome.Diagnosis();
            EXPECT_EQ(Hex(static_cast<uint32_t>(*quotient)), Hex(Quotient(p))) << what << " quotient";
            EXPECT_EQ(Hex(static_cast<uint32_t>(*remainder)), Hex(Remainder(p))) << what << " remainder";
        }
    }
}

TEST(Div32, QuotientAndRemainderOnBothCores) {
    const auto pairs = AllPairs();
    for (const DivisionCore* core : kCores) CheckDivisions(*core, pairs, "l@div");
}

TEST(Div32, ModulusEntryGivesTheSameResults) {
    const std::vector<DividePair> pairs = {{12345678, 10}, {0xFFFFFFFFu, 0x80000001u}, {1234, 0}, {5, 7}, {0x00010000u, 0x00000100u}};
    for (const DivisionCore* core : kCores) CheckDivisions(*core, pairs, "l@mod");
}

// ---- size --------------------------------------------------------------------------------------------------

// The number that follows the first occurrence of prefix (and any blanks) that a number follows; -1 if none.
int NumberAfter(const std::string& text, const std::string& prefix) {
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
        size_t i = at + prefix.size();
        while (i < text.size() && text[i] == ' ') ++i;
        int value = -1;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = (value < 0 ? 0 : value * 10) + (text[i] - '0');
        if (value >= 0) return value;
    }
    return -1;
}

std::string FileHeader() {
    std::string header;
    for (const auto& line : kxtest::ReadLines(Div32Path())) {
        if (line.empty() || line[0] != ';') break;
        header += line + "\n";
    }
    return header;
}

bool IsLowerLetter(char ch) { return ch >= 'a' && ch <= 'z'; }

// The header's counting rule: from the line opening a core's part to the next ELSE or ENDIF, a line that
// starts with a TAB and a lower-case letter, or with a label followed by a TAB and text, is one word.
int CountedWords(const DivisionCore& core) {
    const auto lines = kxtest::ReadLines(Div32Path());
    int words = 0;
    bool inPart = false;
    for (const auto& line : lines) {
        if (line == core.part) {
            inPart = true;
            continue;
        }
        if (!inPart) continue;
        if (line == "\tELSE" || line == "\tENDIF") break;
        if (line.size() > 1 && line[0] == '\t' && IsLowerLetter(line[1])) ++words;
        else if (!line.empty() && line[0] != '\t' && line[0] != ';' && line.find('\t') != std::string::npos) ++words;
    }
    return inPart ? words : -1;
}

// Program words (14-bit) or bytes (PIC18) that gpasm lists for a program holding nothing but the file.
int ListedSize(const DivisionCore& core) {
    kxtest::TempDir dir;
    // No configuration line: gpasm counts PIC18 configuration bytes as program bytes.
    dir.Write("SIZE.asm", core.header + RamBlock(core, {}) + "\tORG 0\n\t#include " + Div32Path() + "\n\tEND\n");
    const auto run = kxtest::RunProcess({"gpasm", "-k", "-w", "2", "-i", "-e", "OFF", "SIZE.asm"}, dir.path(), 60);
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
    const std::string listing = dir.Read("SIZE.lst");
    return NumberAfter(listing, core.coreSymbol == 16 ? "Program Memory Bytes Used:" : "Program Memory Words Used:");
}

TEST(Div32, DocumentedSizeMatchesTheAssembler) {
    const std::string header = FileHeader();
    const int words14 = NumberAfter(header, "14-bit core ");
    const int words18 = NumberAfter(header, "PIC18 ");
    const int bytes18 = NumberAfter(header, "PIC18 " + std::to_string(words18) + " words (");
    ASSERT_GT(words14, 0) << header;
    ASSERT_GT(words18, 0) << header;
    EXPECT_EQ(bytes18, 2 * words18);
    EXPECT_EQ(CountedWords(kMidrange), words14);
    EXPECT_EQ(CountedWords(kPic18), words18);
    EXPECT_EQ(ListedSize(kMidrange), words14);
    EXPECT_EQ(ListedSize(kPic18), bytes18);
}

// ---- timing --------------------------------------------------------------------------------------------

int ZeroBits(uint32_t value) {
    int zeros = 0;
    for (int b = 0; b < 32; ++b) zeros += ((value >> b) & 1) == 0;
    return zeros;
}

// Cycles to the end of a program that loads one pair and, when called is set, divides it.
uint64_t CyclesToFinish(const DivisionCore& core, const DividePair& pair, bool called) {
    std::ostringstream s;
    s << core.header << core.config << RamBlock(core, {}) << "\tORG 0\n\tgoto Start\n\t#include " << Div32Path() << "\nStart\n";
    LoadLong(s, "PP0", pair.dividend);
    LoadLong(s, "PP2", pair.divisor);
    if (called) s << "\tcall l@div\n";
    s << core.endLoop << "\tEND\n";
    SimOptions options;
    options.device = core.device;
    options.end = "Finish";
    options.cycleLimit = 100'000;
    const auto outcome = RunSimAssembler(s.str(), options, "TIME.asm");
    EXPECT_TRUE(outcome.Passed() && outcome.reachedEnd) << outcome.Diagnosis();
    return outcome.cycles;
}

TEST(Div32, DocumentedCycleCountsHold) {
    const std::string header = FileHeader();
    const std::string timing = header.substr(std::min(header.size(), header.find("Cycles per division")));
    const DividePair pairs[] = {{0xFFFFFFFFu, 1}, {5, 7}, {12345678, 10}, {0xFFFFFFFFu, 0x80000001u}, {1234, 0}};
    for (const DivisionCore* core : kCores) {
        const std::string name = core->coreSymbol == 14 ? "14-bit" : "PIC18";
        const int base = NumberAfter(timing, name + " ");
        const int perZero = NumberAfter(timing, name + " " + std::to_string(base) + " + ");
        ASSERT_GT(base, 0) << header;
        ASSERT_GT(perZero, 0) << header;
        const uint64_t start = CyclesToFinish(*core, pairs[0], false);
        for (const auto& p : pairs) {
            const uint64_t cycles = CyclesToFinish(*core, p, true) - start;
            EXPECT_EQ(cycles, static_cast<uint64_t>(base + perZero * ZeroBits(Quotient(p))))
                << core->device << " " << Hex(p.dividend) << " / " << Hex(p.divisor);
        }
    }
}

} // namespace
