// The EEPROM and program-memory write routines: an interrupt between the unlock writes and WR makes
// a write fail without a sign, so every unlock sequence of the library runs with GIE clear, and GIE
// is set again only when it was set before. The simulator programs show the writes and reads; the
// interrupt window cannot be hit there on purpose, so the sequence is checked here, line by line.
// Likewise the two instructions that a 14-bit core ignores after starting a program-memory read,
// which the simulator runs as if they were not ignored.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct UnlockCase {
    const char* device;
    const char* statements;
    const char* routine; // the label whose sequence is checked
};

const UnlockCase kUnlockCases[] = {
    {"16F84A", "EWRITE 0, [1]", "ee_wr@w"},  {"16F628A", "EWRITE 0, [1]", "ee_wr@w"}, {"16F877A", "EWRITE 0, [1]", "ee_wr@w"},
    {"18F452", "EWRITE 0, [1]", "ee_wr@w"},  {"16F877A", "CWRITE 0, [1]", "c@write"},  {"18F452", "CWRITE 0, [1]", "c@write"},
    {"18F452", "CERASE 0", "c@erase2"},
};

// The library's lines from the label on, up to the routine's exit through i@nt.
std::vector<std::string> RoutineLines(const std::vector<std::string>& library, const std::string& label) {
    std::vector<std::string> lines;
    for (const std::string& line : library) {
        const bool start = line.rfind(label, 0) == 0 && (line.size() == label.size() || line[label.size()] == ' ');
        if (lines.empty() && !start) continue;
        lines.push_back(line);
        if (line.find("goto i@nt") != std::string::npos) break;
    }
    return lines;
}

size_t IndexOf(const std::vector<std::string>& lines, const std::string& text, size_t from = 0) {
    for (size_t k = from; k < lines.size(); ++k)
        if (lines[k].find(text) != std::string::npos) return k;
    return std::string::npos;
}

TEST(MemoryRoutines, EveryUnlockRunsWithInterruptsOffAndRestoresThem) {
    for (const UnlockCase& k : kUnlockCases) {
        TempDir dir;
        const auto out = CompileText(dir, "DEVICE " + std::string(k.device) + "\n" + k.statements + "\n");
        ASSERT_TRUE(out.succeeded) << k.device << " " << k.statements << "\n" << out.ResultText();
        const auto lines = RoutineLines(out.library, k.routine);
        ASSERT_FALSE(lines.empty()) << k.device << " " << k.routine;
        const std::string where = std::string(k.device) + " " + k.routine;
        // INTCON is the same register on every core of a family; its address differs by family.
        const std::string intcon = std::string(k.device).rfind("18", 0) == 0 ? "4082" : "11";
        const size_t save = IndexOf(lines, "btfsc " + intcon + ",GIE");
        const size_t kept = IndexOf(lines, "setc", save);
        const size_t off = IndexOf(lines, "bcf " + intcon + ",GIE", save);
        const size_t first = IndexOf(lines, "movlw 85", off);
        const size_t second = IndexOf(lines, "movlw 170", first);
        const size_t start = IndexOf(lines, ",WR", second);
        const size_t test = IndexOf(lines, "skpnc", start);
        const size_t on = IndexOf(lines, "bsf " + intcon + ",GIE", test);
        ASSERT_NE(save, std::string::npos) << where;
        EXPECT_EQ(kept, save + 1) << where;
        ASSERT_NE(off, std::string::npos) << where;
        ASSERT_NE(first, std::string::npos) << where;
        ASSERT_NE(second, std::string::npos) << where;
        ASSERT_NE(start, std::string::npos) << where;
        ASSERT_NE(test, std::string::npos) << where;
        EXPECT_EQ(on, test + 1) << where;
        // Nothing between the clear and the restore changes the carry that holds GIE.
        for (size_t n = off + 1; n < test; ++n)
            for (const char* changes : {"clrc", "setc", "rlf", "rrf", "add", "sub", "rlcf", "rrcf"})
                EXPECT_EQ(lines[n].find(changes), std::string::npos) << where << ": " << lines[n];
    }
}

// Multi-byte EEPROM values: the first byte through the entry that takes the address, each further
// one from the address the routine moved on.
TEST(MemoryRoutines, MultiByteValuesWalkTheAddress) {
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 16F877A\nDIM V AS WORD\nDIM D AS DWORD\nV = EREAD 4\nD = EREAD 8\nEWRITE 0, [V]\n");
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    std::vector<std::string> calls;
    for (const std::string& line : out.asmText)
        if (line.find("Call ") != std::string::npos) calls.push_back(line.substr(line.find("Call ") + 5));
    const std::vector<std::string> expected = {"ee_rd", "ee_rd@w", "ee_rd", "ee_rd@w", "ee_rd@w", "ee_rd@w", "ee_wr", "ee_wr"};
    EXPECT_EQ(calls, expected);
}

// A data EEPROM of more than 256 bytes takes a two-byte address: the program loads EEADRH:EEADR and
// calls the entry that keeps it, and the routines carry each step into EEADRH. (gpsim's models of
// these parts lack EEADRH, so no simulator program can show it.)
TEST(MemoryRoutines, LargeEepromAddressesTakeTwoBytes) {
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 18F4620\nDIM B AS BYTE\nB = EREAD 1000\nEWRITE 1000, [B]\n");
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    std::string code;
    for (const std::string& line : out.asmText) code += line + "\n";
    // The program is a few words long: the routines are called with Rcall.
    EXPECT_NE(code.find("\tMovlw 3\n\tMovwf EEADRH\n\tMovlw 232\n\tMovwf EEADR\n\tRcall ee_rd@w\n"), std::string::npos) << code;
    EXPECT_NE(code.find("\tMovlw 232\n\tMovwf EEADR\n\tMovf _B,W\n\tRcall ee_wr@w\n"), std::string::npos) << code;
    const auto read = RoutineLines(out.library, "ee_rd@w");
    const auto write = RoutineLines(out.library, "ee_wr@w");
    const std::string high = "4010"; // EEADRH
    const size_t step = IndexOf(read, "incf 4009,f");
    ASSERT_NE(step, std::string::npos);
    EXPECT_EQ(IndexOf(read, "skpnz", step), step + 1);
    EXPECT_EQ(IndexOf(read, "incf " + high + ",f", step), step + 2);
    const size_t wstep = IndexOf(write, "incf 4009,f");
    ASSERT_NE(wstep, std::string::npos);
    EXPECT_EQ(IndexOf(write, "clrw", wstep), wstep + 1);
    EXPECT_EQ(IndexOf(write, "addwfc " + high + ",f", wstep), wstep + 2);
}

// A 14-bit core ignores the two instructions after the one that sets RD with EEPGD set, while it
// fetches the program word; the data sheets show two NOPs there. An instruction in their place (a
// bank switch before EEDATA is read, say) would never run on the chip, though gpsim runs it. Every
// program-memory read of the library is checked: CREAD, CWRITE's read-back of its block, CSTR's text
// reader and the graphic LCD's font in code memory, on parts with the read in banks 2 and 3.
struct ProgramReadCase {
    const char* device;
    const char* statements;
};

constexpr const char* kGlcd = "DECLARE LCD_TYPE 1\nDECLARE LCD_DTPORT PORTD\nDECLARE LCD_ENPIN PORTC.0\nDECLARE LCD_RWPIN PORTC.1\n"
                              "DECLARE LCD_RSPIN PORTC.2\nDECLARE LCD_CS1PIN PORTC.3\nDECLARE LCD_CS2PIN PORTC.4\nDECLARE INTERNAL_FONT 1\n"
                              "PRINT AT 1, 1, \"A\"\nEND\nFONT:\nCDATA $7E, $11, $11, $11, $7E, $00\n";

const ProgramReadCase kProgramReadCases[] = {
    {"16F877A", "DIM W AS WORD\nW = CREAD 100\n"},
    {"16F876", "DIM W AS WORD\nW = CREAD 100\n"},
    {"16F88", "DIM W AS WORD\nW = CREAD 100\n"},
    {"16F877A", "CWRITE 2000, [1]\n"},
    {"16F88", "CWRITE 2000, [1]\n"},
    {"16F877A", "GOTO MAIN\nTEXT: CDATA \"Hi\", 0\nMAIN:\nHRSOUT CSTR TEXT\n"},
    {"16F877A", kGlcd},
    {"16F887", kGlcd},
};

TEST(MemoryRoutines, ProgramReadsLeaveTheTwoIgnoredInstructionsToNops) {
    const std::regex start(R"(^\s*bsf\s+(\w+),(0|RD)\s*$)", std::regex::icase);
    const std::regex flash(R"(^\s*bsf\s+(\w+),(7|EEPGD)\s*$)", std::regex::icase);
    for (const ProgramReadCase& k : kProgramReadCases) {
        TempDir dir;
        const std::string where = std::string(k.device) + ": " + k.statements;
        const auto out = CompileText(dir, "DEVICE " + std::string(k.device) + "\n" + k.statements);
        ASSERT_TRUE(out.succeeded) << where << "\n" << out.ResultText();
        int reads = 0;
        for (size_t n = 1; n + 2 < out.library.size(); ++n) {
            std::smatch rd, pgd;
            if (!std::regex_match(out.library[n], rd, start) || !std::regex_match(out.library[n - 1], pgd, flash)) continue;
            if (rd[1] != pgd[1]) continue;
            ++reads;
            EXPECT_EQ(out.library[n + 1], "\tnop") << where << " line " << n;
            EXPECT_EQ(out.library[n + 2], "\tnop") << where << " line " << n;
        }
        EXPECT_GE(reads, 1) << where << ": no program-memory read found";
    }
}

} // namespace
