// LREAD and CREAD of a table under a label on the 16-bit core: the table pointer has a third byte,
// TBLPTRU, on parts of more than 64 Kbytes (the 18F8722 has 128), and a table the assembler places
// above 64K is read only with TBLPTRU holding the upper byte of its address. A read at a label loads
// it from the label, one more where the offset added to the label carries past the low 16 bits; a
// read at a number or a variable reads the first 64K. A DWORD read steps the whole pointer.
//
// gpsim has no model of a part with more than 64 Kbytes: the program runs in gpsim on the 18F4620
// with its tables below 64K, where every value must come out right, and the same program with its
// tables past 64K is checked on the 18F8722 in its listing: every label read loads TBLPTRU from the
// label, and the literals the assembler put into that code are the label's bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

namespace {

struct TableRead {
    const char* statement;
    const char* variable;
    int bytes;
    int64_t value;
    bool fromLabel; // the address is made from a label
};

// EDGE: LDATA 1, 2, 3, 4, 5, 6, 7, 8 stands 4 bytes below a 64K boundary on the 18F8722 (below 32K
// on the 18F4620); HIT: LDATA 11, 22, 33, 44, 55, 66 above it.
const TableRead kReads[] = {
    {"B1 = LREAD HIT", "B1", 1, 11, true},
    {"B2 = LREAD EDGE + I", "B2", 1, 7, true},
    {"W1 = LREAD HIT + 2", "W1", 2, 33 + 44 * 256, true},
    {"D1 = LREAD EDGE + 2", "D1", 4, 0x06050403, true},
    {"C1 = CREAD HIT + 1", "C1", 1, 22, true},
    {"C2 = CREAD HIT", "C2", 2, 11 + 22 * 256, true},
    {"D2 = CREAD EDGE + 1", "D2", 4, 0x05040302, true},
    {"B3 = LREAD EDGE", "B3", 1, 1, true},
    {"B4 = CREAD LOWADR", "B4", 1, 4, false},
};

std::string Program(const std::string& device, uint32_t edge, uint32_t hit) {
    std::string text = "DEVICE " + device + "\nDIM I AS BYTE\nDIM LOWADR AS WORD\n";
    for (const TableRead& read : kReads)
        text += std::string("DIM ") + read.variable + (read.bytes == 1 ? " AS BYTE\n" : read.bytes == 2 ? " AS WORD\n" : " AS DWORD\n");
    // LOWADR, a variable, holds EDGE + 3 as a number: an address in the first 64K, read after reads
    // that left TBLPTRU at 1 on the 18F8722.
    text += "I = 6\nLOWADR = " + std::to_string(edge + 3) + "\n";
    for (const TableRead& read : kReads) text += std::string(read.statement) + "\n";
    text += "END\nORG " + std::to_string(edge) + "\nEDGE: LDATA 1, 2, 3, 4, 5, 6, 7, 8\n";
    text += "ORG " + std::to_string(hit) + "\nHIT: LDATA 11, 22, 33, 44, 55, 66\n";
    return text;
}

TEST(TableReadUpper, ReadsBelow64KRunRightIn18F4620) {
    kxsim::SimOptions options;
    options.device = "18F4620";
    options.end = "sleep";
    options.cycleLimit = 200'000;
    for (const TableRead& read : kReads) options.expect.push_back(kxsim::Expect(read.variable, read.bytes, read.value));
    const auto outcome = kxsim::RunSimProgram(Program("18F4620", 0x7FFC, 0x8100), options, "TBLRD4620.BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

struct ListedLine {
    uint32_t address = 0;
    uint32_t opcode = 0;
    std::string source;
};

// The code lines of a gpasm listing of a PIC18 program: address, first opcode word, source text.
std::vector<ListedLine> CodeLines(const std::vector<std::string>& lines) {
    static const std::regex code(R"(^([0-9A-Fa-f]{6})\s+([0-9A-Fa-f]{4})\s+(?:[0-9A-Fa-f]{4}\s+)?\d{5}\s+(.*)$)");
    std::vector<ListedLine> listed;
    for (const std::string& line : lines) {
        std::smatch m;
        if (!std::regex_match(line, m, code)) continue;
        listed.push_back({static_cast<uint32_t>(std::stoul(m[1], nullptr, 16)), static_cast<uint32_t>(std::stoul(m[2], nullptr, 16)), m[3]});
    }
    return listed;
}

TEST(TableReadUpper, LabelReadsPast64KLoadTheUpperByteOn18F8722) {
    kxtest::TempDir dir;
    const auto outcome = kxtest::CompileText(dir, Program("18F8722", 0xFFFC, 0x10100));
    ASSERT_TRUE(outcome.succeeded) << outcome.ResultText();
    const auto listing = kxtest::ReadLines(outcome.folder + "/PROG.lst");
    ASSERT_FALSE(listing.empty());
    const kxsim::Listing symbols = kxsim::ReadListing(listing);
    const auto edge = symbols.symbols.find("EDGE");
    const auto hit = symbols.symbols.find("HIT");
    ASSERT_NE(edge, symbols.symbols.end());
    ASSERT_NE(hit, symbols.symbols.end());
    ASSERT_EQ(edge->second, 0xFFFCu);
    ASSERT_EQ(hit->second, 0x10100u);

    // Each literal the code loads from a table label is the label's byte, the carry's upper byte + 1.
    static const std::regex literal(R"(movlw\s+(low|high|upper|\(upper)\s+(EDGE|HIT)\b(\)\s*\+\s*1)?)", std::regex::icase);
    static const std::regex upperStore(R"(movwf\s+TBLPTRU)", std::regex::icase);
    static const std::regex keepingRead(R"(call\s+c@rdu\b)", std::regex::icase);
    static const std::regex clearingRead(R"(call\s+c@read\b)", std::regex::icase);
    int upperLoads = 0;
    int readsKeepingUpper = 0;
    int readsClearingUpper = 0;
    const std::vector<ListedLine> code = CodeLines(listing);
    for (size_t k = 0; k < code.size(); ++k) {
        const ListedLine& line = code[k];
        std::smatch m;
        if (std::regex_search(line.source, m, literal)) {
            const uint64_t address = symbols.symbols.at(m[2] == "EDGE" || m[2] == "edge" ? "EDGE" : "HIT");
            const std::string part = m[1];
            uint32_t expected = 0;
            if (part == "low" || part == "LOW") expected = address & 0xFF;
            else if (part == "high" || part == "HIGH") expected = (address >> 8) & 0xFF;
            else expected = ((address >> 16) + (m[3].matched ? 1 : 0)) & 0xFF;
            EXPECT_EQ(line.opcode & 0xFF, expected) << line.source;
            // The upper byte goes into TBLPTRU (the instruction after the load, or after its carry test).
            if (part != "low" && part != "LOW" && part != "high" && part != "HIGH" && !m[3].matched) {
                ++upperLoads;
                bool stored = false;
                for (size_t n = k + 1; n < code.size() && n <= k + 3; ++n)
                    if (std::regex_search(code[n].source, upperStore)) stored = true;
                EXPECT_TRUE(stored) << "the upper byte of " << m[2] << " at " << std::hex << line.address << " is not stored into TBLPTRU";
            }
        }
        if (std::regex_search(line.source, keepingRead)) ++readsKeepingUpper;
        if (std::regex_search(line.source, clearingRead)) ++readsClearingUpper;
    }
    int labelReads = 0;
    for (const TableRead& read : kReads) labelReads += read.fromLabel ? 1 : 0;
    EXPECT_EQ(upperLoads, labelReads);
    // The DWORD reads call the routine twice; the read at a number calls c@read, which clears TBLPTRU.
    EXPECT_EQ(readsKeepingUpper, labelReads + 2);
    EXPECT_EQ(readsClearingUpper, 1);
    // c@rdu stands after c@read's clearing of TBLPTRU.
    const auto read = symbols.symbols.find("C@READ");
    const auto keep = symbols.symbols.find("C@RDU");
    ASSERT_NE(read, symbols.symbols.end());
    ASSERT_NE(keep, symbols.symbols.end());
    EXPECT_EQ(keep->second, read->second + 2);
}

} // namespace
