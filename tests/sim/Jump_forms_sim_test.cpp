// Jumps and calls written in the fewest words an assembly of the program has shown to be enough: no
// page bits in a program whose code lies in code page 0 (12- and 14-bit cores), Bra, Rcall and the
// conditional branches on the PIC18 where the first assembly measured the target within their
// reach. Each program counts the places it reaches and runs in the simulator; its program words show
// the forms it was given: the page bits gone in page 0 and kept across pages, the short forms up to
// the edge of their reach and the long ones past it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

namespace {

// The program words of the HEX file (INHX8M or INHX32, little-endian byte pairs), by word address.
std::map<uint32_t, uint16_t> ProgramImageWords(const std::vector<std::string>& records) {
    std::map<uint32_t, uint16_t> words;
    uint32_t upper = 0;
    for (const std::string& record : records) {
        if (record.size() < 11 || record[0] != ':') continue;
        const auto field = [&](size_t at) { return static_cast<uint32_t>(std::stoul(record.substr(at, 2), nullptr, 16)); };
        const uint32_t count = field(1), offset = field(3) << 8 | field(5), type = field(7);
        if (type == 4) upper = (field(9) << 8 | field(11)) << 16;
        if (type != 0) continue;
        for (uint32_t k = 0; k < count; ++k) {
            const uint32_t address = upper + offset + k;
            uint16_t& word = words[address / 2];
            word = address % 2 == 0 ? static_cast<uint16_t>((word & 0xFF00) | field(9 + 2 * k))
                                    : static_cast<uint16_t>((word & 0x00FF) | field(9 + 2 * k) << 8);
        }
    }
    return words;
}

struct Built {
    kxtest::CompileOutcome out;
    std::map<uint32_t, uint16_t> words;
    kxsim::Listing listing;
};

Built Build(const kxtest::TempDir& dir, const std::string& program) {
    Built b;
    b.out = kxtest::CompileText(dir, program);
    b.words = ProgramImageWords(kxtest::ReadLines(dir.path() + "/PROG.HEX"));
    b.listing = kxsim::ReadListing(kxtest::ReadLines(dir.path() + "/PROG.lst"));
    return b;
}

// The words below `end` that write a page bit: Bcf or Bsf of PCLATH bits 3 and 4, or Clrf PCLATH, on
// the 14-bit core; Bcf or Bsf of STATUS bits 5 and 6 on the 12-bit core.
int PageBitWrites(const Built& b, bool core12, uint32_t end) {
    const std::vector<uint16_t> writes = core12 ? std::vector<uint16_t>{0x4A3, 0x5A3, 0x4C3, 0x5C3}
                                                : std::vector<uint16_t>{0x118A, 0x158A, 0x120A, 0x160A, 0x018A};
    int count = 0;
    for (const auto& [address, word] : b.words)
        for (const uint16_t write : writes) count += address < end && word == write;
    return count;
}

// The two-word jumps and calls of the program's own code (the .ASM from its first source line on).
int LongTransfers(const Built& b) {
    int count = 0;
    bool code = false;
    for (const std::string& line : b.out.asmText) {
        code = code || line.find("_SOF equ $") != std::string::npos;
        count += code && (line.rfind("\tGoto ", 0) == 0 || line.rfind("\tCall ", 0) == 0);
    }
    return count;
}

kxsim::SimOptions RunOptions(const std::string& device, std::vector<kxsim::ValueExpectation> expect, const std::string& end = "FIN") {
    kxsim::SimOptions options;
    options.device = device;
    options.end = end;
    options.cycleLimit = 200000;
    options.expect = std::move(expect);
    return options;
}

// ---- Programs whose code lies in page 0, and programs across pages, on the three cores ----

enum class CoreKind { Mid, Base, P18 };

struct PartCase {
    const char* device;
    CoreKind core;
};

void PrintTo(const PartCase& p, std::ostream* os) { *os << p.device; }

constexpr PartCase kParts[] = {{"16F877A", CoreKind::Mid}, {"16F505", CoreKind::Base}, {"18F452", CoreKind::P18}};

// Calls both ways (a GOSUB ahead, twice), jumps ahead and back, a FOR loop over a BRANCH table, a
// LOOKUP, a WHILE loop and an IF: HITS counts 1 + 1 + 1 + (1 + 2 + 4) + 10 + 1 = 21.
std::string PageZeroProgram(const PartCase& p) {
    return "DEVICE " + std::string(p.device) + R"(
DIM HITS AS BYTE, I AS BYTE, K AS BYTE, V AS BYTE, W1 AS WORD
HITS = 0 : K = 2
GOSUB ADDONE
GOTO FWD
BACK:
HITS = HITS + 1
GOTO ONWARD
FWD:
HITS = HITS + 1
GOTO BACK
ONWARD:
FOR I = 0 TO 2
  BRANCH I, [P0, P1, P2]
P0: HITS = HITS + 1 : GOTO NX
P1: HITS = HITS + 2 : GOTO NX
P2: HITS = HITS + 4
NX:
NEXT
V = LOOKUP K, [5, 6, 9]
W1 = 1000
WHILE W1 > 990 : DEC W1 : WEND
IF W1 = 990 THEN HITS = HITS + 10
GOSUB ADDONE
FIN: GOTO FIN
ADDONE:
HITS = HITS + 1
RETURN
)";
}

// Timer 0 interrupts the main loop until the handler has counted three of them.
std::string InterruptProgram(const PartCase& p) {
    const bool p18 = p.core == CoreKind::P18;
    return "DEVICE " + std::string(p.device) + "\nON_INTERRUPT GOTO ISR\nDIM TICKS AS BYTE, SEEN AS BYTE\nTICKS = 0 : SEEN = 0\nGOTO START\nISR:\n" +
           (p18 ? "CONTEXT SAVE\n" : "") + "INTCON.2 = 0\nINC TICKS\nCONTEXT RESTORE\nSTART:\n" +
           (p18 ? "T0CON = %11001000\n" : "OPTION_REG = %10000000\n") + "INTCON = %10100000\nWHILE TICKS < 3 : WEND\nINTCON = 0\nSEEN = 1\nFIN: GOTO FIN\n";
}

class JumpForms : public testing::TestWithParam<PartCase> {};

INSTANTIATE_TEST_SUITE_P(Parts, JumpForms, testing::ValuesIn(kParts), [](const auto& info) { return std::string("PIC") + info.param.device; });

// No page bits in page 0: on the 12-bit core only RETURN's jump to the return stubs at the top of
// memory selects their page, and a LOOKUP calls its table's subroutine (in the lower half of page
// 0) itself rather than through v@g. On the PIC18 no Goto or Call is left.
void ExpectShortForms(const PartCase& p, const Built& b, int returns) {
    switch (p.core) {
    case CoreKind::Mid: EXPECT_EQ(PageBitWrites(b, false, 2048), 0); break;
    case CoreKind::Base:
        EXPECT_EQ(PageBitWrites(b, true, 512), returns);
        EXPECT_FALSE(b.out.AsmContains("v@g"));
        break;
    case CoreKind::P18: EXPECT_EQ(LongTransfers(b), 0); break;
    }
}

TEST_P(JumpForms, AProgramInPageZeroRunsWithoutPageBits) {
    const PartCase& p = GetParam();
    const std::string program = PageZeroProgram(p);
    const auto outcome = kxsim::RunSimProgram(program, RunOptions(p.device, {kxsim::Expect("HITS", 1, 21), kxsim::Expect("V", 1, 9), kxsim::Expect("W1", 2, 990)}));
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    kxtest::TempDir dir;
    const Built b = Build(dir, program);
    ASSERT_TRUE(b.out.succeeded) << b.out.ResultText();
    ExpectShortForms(p, b, 1);
}

TEST_P(JumpForms, AnInterruptHandlerInPageZeroRunsWithoutPageBits) {
    const PartCase& p = GetParam();
    if (p.core == CoreKind::Base) GTEST_SKIP() << "the 12-bit core has no interrupts";
    const std::string program = InterruptProgram(p);
    const auto outcome = kxsim::RunSimProgram(program, RunOptions(p.device, {kxsim::Expect("SEEN", 1, 1), kxsim::Expect("TICKS", 1, 3)}));
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    kxtest::TempDir dir;
    const Built b = Build(dir, program);
    ASSERT_TRUE(b.out.succeeded) << b.out.ResultText();
    ExpectShortForms(p, b, 0);
}

// With the watchdog on, the paging macros stay, without page bits, for the watchdog clear of a jump
// to itself: the program runs right, and on past a watchdog period (2.3 s, 2.3 million cycles at
// 4 MHz) in its closing jump to itself without a watchdog reset stopping the run.
TEST_P(JumpForms, AProgramInPageZeroWithTheWatchdogOnKeepsItsClears) {
    const PartCase& p = GetParam();
    if (p.core == CoreKind::P18) GTEST_SKIP() << "the PIC18 has no page bits";
    std::string program = PageZeroProgram(p);
    program.insert(program.find('\n') + 1, "DECLARE WATCHDOG ON\n");
    const auto outcome = kxsim::RunSimProgram(program, RunOptions(p.device, {kxsim::Expect("HITS", 1, 21), kxsim::Expect("V", 1, 9)}));
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    kxsim::SimOptions longRun = RunOptions(p.device, {kxsim::Expect("HITS", 1, 21)}, "none");
    longRun.cycleLimit = 3'000'000;
    const auto staying = kxsim::RunSimProgram(program, longRun);
    EXPECT_TRUE(staying.Passed()) << staying.Diagnosis();
    EXPECT_GE(staying.cycles, longRun.cycleLimit) << staying.simulatorOutput;
    kxtest::TempDir dir;
    const Built b = Build(dir, program);
    ASSERT_TRUE(b.out.succeeded) << b.out.ResultText();
    ExpectShortForms(p, b, 1);
    EXPECT_TRUE(b.out.AsmContains("F@Jump FIN"));
}

// The 16F877A's code on pages 0 to 3, the 16F505's on its two pages, the 18F452's beyond the reach of
// Bra and Rcall: calls and jumps ahead and back between them, a GOSUB into another page and back,
// a BRANCH table in another page, a LOOKUP whose table the page end moves into the next page, and
// (on the 14- and 16-bit cores) an interrupt handler on a page of its own. HITS counts
// 1 + 1 + 7 + 1 + 10 = 20.
std::string CrossPageProgram(const PartCase& p) {
    const std::string branch = "FOR I = 0 TO 2\n  BRANCH I, [Q0, Q1, Q2]\nQ0: HITS = HITS + 1 : GOTO QN\nQ1: HITS = HITS + 2 : GOTO QN\nQ2: HITS = HITS + 4\nQN:\nNEXT\n";
    const std::string head = "DEVICE " + std::string(p.device) + "\n" + (p.core == CoreKind::Base ? "" : "ON_INTERRUPT GOTO ISR\n") +
                             "DIM HITS AS BYTE, I AS BYTE, K AS BYTE, V AS BYTE, TICKS AS BYTE\nHITS = 0 : K = 2 : TICKS = 0\n";
    const std::string lookup = "V = LOOKUP K, [5, 6, 9, 11, 13, 17]\n";
    const std::string ticks = p.core == CoreKind::P18 ? "T0CON = %11001000\nINTCON = %10100000\nWHILE TICKS < 3 : WEND\nINTCON = 0\n"
                                                      : "OPTION_REG = %10000000\nINTCON = %10100000\nWHILE TICKS < 3 : WEND\nINTCON = 0\n";
    const std::string isr = std::string("ISR:\n") + (p.core == CoreKind::P18 ? "CONTEXT SAVE\n" : "") + "INTCON.2 = 0\nINC TICKS\nCONTEXT RESTORE\n";
    switch (p.core) {
    case CoreKind::Mid:
        return head + "GOTO PAGE1\nSUB0:\nHITS = HITS + 1\nRETURN\nBACK0:\nHITS = HITS + 1\nGOTO PAGE3\n" + "ORG $800\nPAGE1:\nGOSUB SUB2\nGOTO PAGE2\n" +
               "ORG $1000\nSUB2:\nHITS = HITS + 1\nRETURN\nPAGE2:\nGOSUB SUB0\n" + branch + "GOTO BACK0\n" + "ORG $17F8\nPAGE3:\n" + lookup +
               ticks + "HITS = HITS + 10\nFIN: GOTO FIN\n" + isr;
    case CoreKind::Base:
        return head + "GOSUB SUB1\nGOTO PAGE1\nSUB0:\nHITS = HITS + 1\nRETURN\nBACK0:\nHITS = HITS + 1\nGOTO TAB0\n" + "ORG $1F8\nTAB0:\n" + lookup +
               "HITS = HITS + 10\nFIN: GOTO FIN\n" + "ORG $280\nSUB1:\nHITS = HITS + 1\nRETURN\nPAGE1:\nGOSUB SUB0\n" + branch + "GOTO BACK0\n";
    case CoreKind::P18:
        return head + "GOSUB FARSUB\nGOTO FAR1\nSUB0:\nHITS = HITS + 1\nRETURN\nBACK0:\nHITS = HITS + 1\nIF HITS > 0 THEN GOTO FAR2\nHITS = 100\n" +
               "ORG $1000\nFARSUB:\nHITS = HITS + 1\nRETURN\nFAR1:\nGOSUB SUB0\n" + branch + "GOTO BACK0\n" + "ORG $2000\nFAR2:\n" + lookup + ticks +
               "HITS = HITS + 10\nFIN: GOTO FIN\nORG $3000\n" + isr;
    }
    return {};
}

TEST_P(JumpForms, AProgramAcrossPagesKeepsItsPageBits) {
    const PartCase& p = GetParam();
    const std::string program = CrossPageProgram(p);
    std::vector<kxsim::ValueExpectation> expect = {kxsim::Expect("HITS", 1, 20), kxsim::Expect("V", 1, 9)};
    if (p.core != CoreKind::Base) expect.push_back(kxsim::Expect("TICKS", 1, 3));
    const auto outcome = kxsim::RunSimProgram(program, RunOptions(p.device, expect));
    EXPECT_TRUE(outcome.Passed()) << program << outcome.Diagnosis();
    kxtest::TempDir dir;
    const Built b = Build(dir, program);
    ASSERT_TRUE(b.out.succeeded) << b.out.ResultText();
    switch (p.core) {
    case CoreKind::Mid: EXPECT_GT(PageBitWrites(b, false, 8192), 10); break;
    case CoreKind::Base: EXPECT_GT(PageBitWrites(b, true, 1024), 10); break;
    case CoreKind::P18: EXPECT_GT(LongTransfers(b), 5); break;
    }
}

// The code's last word decides: a tail of fixed words placed with ORG so that the code ends on the
// last word of page 0 (on the PIC18, of the first 2048 bytes, the span within which every Bra and
// Rcall reaches) and then one word further on. HITS counts the call and the tail.
std::string TailProgram(const PartCase& p, uint32_t origin) {
    const std::string loop = p.core == CoreKind::P18 ? "@ bra $\n" : "@ goto $\n";
    return "DEVICE " + std::string(p.device) + "\nDIM HITS AS BYTE\nHITS = 0\nGOSUB ADDONE\nGOTO TAIL\nADDONE:\nHITS = HITS + 1\nRETURN\nORG " +
           std::to_string(origin) + "\nTAIL:\nHITS = HITS + 1\n@ nop\n@ nop\n@ nop\nFIN:\n" + loop;
}

TEST_P(JumpForms, TheLastWordOfTheCodeDecides) {
    const PartCase& p = GetParam();
    const bool p18 = p.core == CoreKind::P18;
    const uint32_t span = p.core == CoreKind::Mid ? 2048 : p.core == CoreKind::Base ? 512 : 2048;
    // The tail's length, the same in every form: it holds no jump but its last word.
    uint32_t tail = 0;
    {
        kxtest::TempDir dir;
        const Built probe = Build(dir, TailProgram(p, span / 2));
        ASSERT_TRUE(probe.out.succeeded) << probe.out.ResultText();
        ASSERT_TRUE(probe.listing.symbols.count("FIN"));
        tail = static_cast<uint32_t>(probe.listing.symbols.at("FIN")) + (p18 ? 2 : 1) - span / 2;
    }
    for (const bool inside : {true, false}) {
        const uint32_t origin = span - tail + (inside ? 0 : (p18 ? 2 : 1));
        const std::string program = TailProgram(p, origin);
        const auto outcome = kxsim::RunSimProgram(program, RunOptions(p.device, {kxsim::Expect("HITS", 1, 2)}));
        EXPECT_TRUE(outcome.Passed()) << program << outcome.Diagnosis();
        kxtest::TempDir dir;
        const Built b = Build(dir, program);
        ASSERT_TRUE(b.out.succeeded) << b.out.ResultText();
        SCOPED_TRACE(inside ? "the code ends on the last word" : "the code ends one word further on");
        switch (p.core) {
        case CoreKind::Mid: EXPECT_EQ(PageBitWrites(b, false, span) == 0, inside); break;
        case CoreKind::Base: EXPECT_EQ(PageBitWrites(b, true, span) == 1, inside); break;
        case CoreKind::P18: EXPECT_EQ(LongTransfers(b) == 0, inside); break;
        }
    }
}

// ---- The PIC18's short forms at the edge of their reach ----

// A transfer over a filler of `n` Nop words: where it jumps, the BASIC statement that writes it, and
// what the run counts.
struct ReachCase {
    const char* name;
    const char* statement; // the statement whose jump crosses the filler
    bool conditional;      // a conditional branch (reach 128 words) rather than Bra (1024 words)
    std::string (*body)(const std::string& filler);
    int inside, after; // INSIDE and AFTER after the run; WRONG stays 0
};

void PrintTo(const ReachCase& r, std::ostream* os) { *os << r.name; }

const ReachCase kReaches[] = {
    {"ConditionalAhead", "IF J <> 5 THEN", true, [](const std::string& f) { return "J = 5\nIF J <> 5 THEN\nINC WRONG\n" + f + "ENDIF\nINC AFTER\n"; }, 0, 1},
    {"ConditionalBack", "NEXT", true, [](const std::string& f) { return "FOR J = 0 TO 1\nINC INSIDE\n" + f + "NEXT\nINC AFTER\n"; }, 2, 1},
    {"BraAhead", "GOTO OVER", false, [](const std::string& f) { return "GOTO OVER\nINC WRONG\n" + f + "OVER:\nINC AFTER\n"; }, 0, 1},
    {"BraBack", "GOTO TOP", false,
     [](const std::string& f) { return "GOTO START\nTOP:\nINC AFTER\nGOTO FIN\n" + f + "START:\nINC INSIDE\nGOTO TOP\n"; }, 1, 1},
};

std::string ReachProgram(const ReachCase& r, int fillerWords) {
    std::string filler = "ASM\n";
    for (int k = 0; k < fillerWords; ++k) filler += "nop\n";
    return "DEVICE 18F452\nDIM J AS BYTE, INSIDE AS BYTE, AFTER AS BYTE, WRONG AS BYTE\nINSIDE = 0 : AFTER = 0 : WRONG = 0\n" + r.body(filler + "ENDASM\n") +
           "FIN:\nSTAY: GOTO STAY\n";
}

// The jump the statement wrote: its mnemonic and its label.
std::optional<std::pair<std::string, std::string>> StatementJump(const Built& b, const std::string& statement) {
    bool inside = false;
    for (const std::string& line : b.out.asmText) {
        if (line.find(" equ $ ; in [") != std::string::npos) {
            if (inside) break;
            inside = line.size() >= statement.size() && line.compare(line.size() - statement.size(), statement.size(), statement) == 0;
            continue;
        }
        if (!inside || line.size() < 2 || line[0] != '\t') continue;
        const size_t blank = line.find(' ');
        const std::string mnemonic = line.substr(1, blank - 1);
        for (const char* jump : {"Goto", "Bra", "Bz", "Bnz", "Bc", "Bnc", "Bov", "Bnov", "Bn", "Bnn"})
            if (mnemonic == jump) return std::make_pair(mnemonic, line.substr(blank + 1));
    }
    return std::nullopt;
}

// The offset in words that the short form at the label's jump holds, read from the program words: a
// Bra (11 bits) or a conditional branch (8 bits) whose target is the label.
std::optional<int> ShortOffset(const Built& b, const std::string& label, bool conditional) {
    const auto target = b.listing.symbols.find(label);
    if (target == b.listing.symbols.end()) return std::nullopt;
    for (const auto& [address, word] : b.words) {
        int offset = 0;
        if (!conditional && (word & 0xF800) == 0xD000) offset = (word & 0x7FF) - ((word & 0x400) ? 0x800 : 0);
        else if (conditional && (word & 0xF800) == 0xE000) offset = (word & 0xFF) - ((word & 0x80) ? 0x100 : 0);
        else continue;
        if (static_cast<int64_t>(address) + 1 + offset == static_cast<int64_t>(target->second / 2)) return offset;
    }
    return std::nullopt;
}

class ShortReach18 : public testing::TestWithParam<ReachCase> {};

INSTANTIATE_TEST_SUITE_P(Transfers, ShortReach18, testing::ValuesIn(kReaches), [](const auto& info) { return std::string(info.param.name); });

// The filler grows a word at a time: the short form is written while the first assembly's distance
// lies within its reach, and then the long one (a bit test and Bra, or Goto). The last short form
// stands within a few words of its reach's edge and reaches its label; both run right.
TEST_P(ShortReach18, TheShortFormHoldsUpToTheEdgeOfItsReach) {
    const ReachCase& r = GetParam();
    const int reach = r.conditional ? 127 : 1023;
    const auto isShort = [&](const Built& b) {
        const auto jump = StatementJump(b, r.statement);
        return jump && (r.conditional ? jump->first != "Bra" && jump->first != "Goto" : jump->first == "Bra");
    };
    const auto build = [&](const kxtest::TempDir& dir, int n) {
        Built b = Build(dir, ReachProgram(r, n));
        EXPECT_TRUE(b.out.succeeded) << b.out.ResultText();
        return b;
    };
    // Short well inside, long well past: the last short filler lies between.
    int low = reach - 40, high = reach + 8;
    {
        kxtest::TempDir a, z;
        ASSERT_TRUE(isShort(build(a, low))) << "filler " << low;
        ASSERT_FALSE(isShort(build(z, high))) << "filler " << high;
    }
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        kxtest::TempDir dir;
        (isShort(build(dir, middle)) ? low : high) = middle;
    }
    kxtest::TempDir lastDir, pastDir;
    const Built last = build(lastDir, low);
    const Built past = build(pastDir, low + 1);
    // The program's own end loop stays a Bra on both sides: the long form is this jump's alone, not
    // a return to the first compilation's forms.
    for (const Built* b : {&last, &past}) {
        const auto end = StatementJump(*b, "GOTO STAY");
        ASSERT_TRUE(end.has_value());
        EXPECT_EQ(end->first, "Bra");
    }
    const auto jump = StatementJump(last, r.statement);
    ASSERT_TRUE(jump.has_value());
    std::string label = jump->second;
    for (char& ch : label) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const auto offset = ShortOffset(last, label, r.conditional);
    ASSERT_TRUE(offset.has_value()) << "no short form reaches " << jump->second;
    // How many more words the short form would still have reached.
    const int spare = *offset >= 0 ? reach - *offset : *offset + reach + 1;
    EXPECT_GE(spare, 0);
    EXPECT_LE(spare, 6) << "the short form stops " << spare << " words short of its reach";
    for (const int n : {low, low + 1}) {
        const auto outcome = kxsim::RunSimProgram(ReachProgram(r, n), RunOptions("18F452", {kxsim::Expect("INSIDE", 1, r.inside), kxsim::Expect("AFTER", 1, r.after),
                                                                                    kxsim::Expect("WRONG", 1, 0)}, "STAY"));
        EXPECT_TRUE(outcome.Passed()) << "filler " << n << ": " << outcome.Diagnosis();
    }
}

} // namespace
