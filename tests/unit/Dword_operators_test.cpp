// The DWORD addition and subtraction handlers beyond the values the simulator tests check: every
// handler writes only instructions its core has and never puts a bank selection under a skip; the
// forms INC, DEC and the loop steps get are the short ones; and a step of 0 still leaves the carry
// as its callers read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "LineFixture.h"
#include "expr/Binary_step.h"
#include "operators/Dword_addition.h"
#include "operators/Dword_subtraction.h"
#include "symbols/Symbol_tables.h"

using namespace kxtest;

namespace {

struct DwordCore {
    const char* device;
    int bits;
};
void PrintTo(const DwordCore& core, std::ostream* os) { *os << core.device; }

// Byte rows of the operands, the DWORDs in different RAM banks.
struct Row {
    const char* name;
    uint32_t address12, address14, address16;
};
constexpr Row kRows[] = {
    {"XB", 0x10, 0x20, 0x080}, {"XW", 0x11, 0x21, 0x081}, {"XWH", 0x12, 0x22, 0x082}, {"XD", 0x13, 0x23, 0x100},
    {"XDH", 0x14, 0x24, 0x101}, {"XDHH", 0x15, 0x25, 0x102}, {"XDHHH", 0x16, 0x26, 0x103}, {"YD", 0x30, 0xA0, 0x200},
    {"YDH", 0x31, 0xA1, 0x201}, {"YDHH", 0x32, 0xA2, 0x202}, {"YDHHH", 0x33, 0xA3, 0x203}, {"QD", 0x34, 0x110, 0x300},
    {"QDH", 0x35, 0x111, 0x301}, {"QDHH", 0x36, 0x112, 0x302}, {"QDHHH", 0x37, 0x113, 0x303}, {"QB", 0x38, 0x114, 0x304},
    {"QW", 0x39, 0x115, 0x305}, {"QWH", 0x3A, 0x116, 0x306}, {"FA", 0x17, 0x27, 0x084}, {"FR", 0x3B, 0x117, 0x307},
};

class DwordHandlers : public ::testing::TestWithParam<DwordCore> {
protected:
    void SetUp() override {
        ASSERT_TRUE(PrepareDevice(c, GetParam().device, 4));
        for (const Row& row : kRows) {
            const uint32_t address = GetParam().bits == 12 ? row.address12 : GetParam().bits == 14 ? row.address14 : row.address16;
            AddRow(c, row.name, TypeByte, address);
        }
        c.symbols.NextRamAddress = GetParam().bits == 12 ? 0x07 : GetParam().bits == 14 ? 0x40 : 0x00;
        c.set.WatchdogEnabled = false;
    }
    Compiler c;
};

OperandSlot Operand(char letter, bool left) {
    switch (letter) {
    case 'B': return {"XB", 0, 0};
    case 'W': return {"XW", 0, 0};
    case 'D': return {left ? "XD" : "YD", 0, 0};
    case 'T': return {"FA", static_cast<uint8_t>(left ? 3 : 5), 0};
    default: return {left ? "70000" : "-300", 0, 0};
    }
}

OperandSlot Destination(char letter) {
    switch (letter) {
    case 'B': return {"QB", 0, 0};
    case 'W': return {"QW", 0, 0};
    case 'D': return {"QD", 0, 0};
    case 'T': return {"FR", 2, 0};
    default: return {};
    }
}

std::string Mnemonic(const std::string& line) {
    if (line.empty() || line[0] != '\t') return "";
    const size_t end = line.find_first_of(" \t", 1);
    return line.substr(1, end == std::string::npos ? std::string::npos : end - 1);
}

bool IsSkip(const std::string& mnemonic) {
    static const std::vector<std::string> kSkips = {"Btfsc", "Btfss", "Incfsz", "Decfsz", "Skpc", "Skpnc", "Skpz", "Skpnz", "Skpdc", "Skpndc"};
    return std::find(kSkips.begin(), kSkips.end(), mnemonic) != kSkips.end();
}

// The bank bits of the 12-bit (FSR) and 14-bit cores (STATUS), or the 16-bit core's Movlb.
bool IsBankSelection(const std::string& line) {
    for (const char* set : {"\tBcf ", "\tBsf "})
        for (const char* bit : {"STATUS,5", "STATUS,6", "FSR,5", "FSR,6"})
            if (line == std::string(set) + bit) return true;
    return line.rfind("\tMovlb ", 0) == 0;
}

// Runs every handler with a D in its triple, for both operators, with the operands in several banks.
TEST_P(DwordHandlers, WriteOnlyTheirCoresInstructionsAndNoBankSelectionUnderASkip) {
    const std::vector<std::string> forbidden = GetParam().bits == 12   ? std::vector<std::string>{"Addlw", "Sublw", "Addwfc", "Subwfb", "Subfwb"}
                                               : GetParam().bits == 14 ? std::vector<std::string>{"Addwfc", "Subwfb", "Subfwb"}
                                                                       : std::vector<std::string>{};
    int handlers = 0;
    for (const HandlerRows rows : {DwordAdditionHandlers(), DwordSubtractionHandlers()})
        for (const HandlerRow& row : rows) {
            ++handlers;
            const std::string triple(row.Triple());
            ASSERT_NE(triple.find('D'), std::string::npos) << triple;
            c.out.asmlist.clear();
            c.msg.ErrorMemo.clear();
            RunHandlerRow(c, row, {Operand(triple[0], true), Operand(triple[1], false), Destination(triple[2])});
            EXPECT_TRUE(ErrorTexts(c).empty()) << triple << ": " << ErrorTexts(c).front();
            const auto& lines = c.out.asmlist;
            for (size_t k = 0; k < lines.size(); ++k) {
                const std::string mnemonic = Mnemonic(lines[k]);
                EXPECT_TRUE(std::find(forbidden.begin(), forbidden.end(), mnemonic) == forbidden.end()) << triple << ": " << lines[k];
                if (!IsSkip(mnemonic)) continue;
                ASSERT_LT(k + 1, lines.size()) << triple << ": a skip ends the code";
                EXPECT_FALSE(IsBankSelection(lines[k + 1])) << triple << ": " << lines[k] << " guards " << lines[k + 1];
                EXPECT_FALSE(Mnemonic(lines[k + 1]).empty()) << triple << ": " << lines[k] << " guards " << lines[k + 1];
            }
        }
    EXPECT_EQ(handlers, 122);
}

INSTANTIATE_TEST_SUITE_P(Cores, DwordHandlers,
                         ::testing::Values(DwordCore{"12F509", 12}, DwordCore{"16F877A", 14}, DwordCore{"18F452", 18}));

// ---- the forms the statements get

class DwordSteps : public ::testing::Test {
protected:
    // XD in bank 0 of the core.
    void Prepare(int coreBits) {
        Compiler fresh;
        std::swap(c, fresh);
        PrepareCompiler(c, 4, coreBits);
        const uint32_t base = coreBits == 12 ? 0x10 : 0x20;
        for (const std::string suffix : {"", "H", "HH", "HHH"}) AddRow(c, "XD" + suffix, TypeByte, base + static_cast<uint32_t>(suffix.size()));
        c.symbols.NextRamAddress = 0x40;
    }
    std::vector<std::string> Run(BinaryHandler handler, const std::string& constant) {
        c.out.asmlist.clear();
        handler(c, {{"XD", 0, 0}, {constant, 0, 0}, {"XD", 0, 0}});
        return c.out.asmlist;
    }
    Compiler c;
};

using Lines = std::vector<std::string>;

// The carry of the increment and the decrement links the bytes on the 16-bit core.
TEST_F(DwordSteps, IncAndDecOnTheSixteenBitCore) {
    Prepare(18);
    EXPECT_EQ(Run(GenAdd_DCD, "1"), (Lines{"\tIncf XD,F", "\tMovlw 0", "\tAddwfc XDH,F", "\tAddwfc XDHH,F", "\tAddwfc XDHHH,F"}));
    EXPECT_EQ(Run(GenSub_DCD, "1"), (Lines{"\tDecf XD,F", "\tMovlw 0", "\tSubwfb XDH,F", "\tSubwfb XDHH,F", "\tSubwfb XDHHH,F"}));
    // A step of 256 leaves the low byte alone.
    EXPECT_EQ(Run(GenAdd_DCD, "256"), (Lines{"\tIncf XDH,F", "\tMovlw 0", "\tAddwfc XDHH,F", "\tAddwfc XDHHH,F"}));
    EXPECT_EQ(Run(GenSub_DCD, "256"), (Lines{"\tDecf XDH,F", "\tMovlw 0", "\tSubwfb XDHH,F", "\tSubwfb XDHHH,F"}));
}

// Elsewhere the carry (or the borrow) into each upper byte is added (or taken) with W kept at 1.
TEST_F(DwordSteps, IncAndDecOnTheOtherCores) {
    for (const int core : {12, 14}) {
        Prepare(core);
        const std::string skipNoCarry = core == 12 ? "\tBtfsc STATUS,0" : "\tSkpnc";
        const std::string skipCarry = core == 12 ? "\tBtfss STATUS,0" : "\tSkpc";
        EXPECT_EQ(Run(GenAdd_DCD, "1"), (Lines{"\tMovlw 1", "\tAddwf XD,F", skipNoCarry, "\tAddwf XDH,F", skipNoCarry, "\tAddwf XDHH,F",
                                               skipNoCarry, "\tAddwf XDHHH,F"}));
        EXPECT_EQ(Run(GenSub_DCD, "1"), (Lines{"\tMovlw 1", "\tSubwf XD,F", skipCarry, "\tSubwf XDH,F", skipCarry, "\tSubwf XDHH,F",
                                               skipCarry, "\tSubwf XDHHH,F"}));
    }
}

// NEXT reads the carry right after the step: a step of 0 neither overflows nor borrows.
TEST_F(DwordSteps, AStepOfZeroStillSetsTheCarryItsCallersRead) {
    for (const int core : {12, 14, 18}) {
        Prepare(core);
        const Lines added = Run(GenAdd_DCD, "0");
        const Lines subtracted = Run(GenSub_DCD, "0");
        EXPECT_EQ(added, Lines{core == 12 ? "\tBcf STATUS,0" : "\tClrc"});
        EXPECT_EQ(subtracted, Lines{core == 12 ? "\tBsf STATUS,0" : "\tSetc"});
    }
}

} // namespace
