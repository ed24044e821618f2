// Every relation between every pair of BYTE, WORD, DWORD, BIT and constant operands, as a jump and
// as a truth value, run in gpsim on each core family with the operands in different RAM banks.
// Variables take boundary values in loops; constants take them one instance each. Each instance
// keeps a signature of its outcomes, which the program compares with the signature of the
// outcomes that the rules of the language give (CompareReference), and marks its result bit in RAM
// when they differ. The program also flags any RAM bank that is not the one the compiler assumed,
// and any truth value other than 0 or 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CompareReference.h"
#include "LineFixture.h"
#include "SimHarness.h"
#include "control/Compares.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Ram_banks.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "library/Library_compare.h"
#include "symbols/Regs.h"

using namespace kxtest;

namespace {

// Where a configuration keeps its bytes. The left operands, the right operands, the test routines'
// work bytes and the four-byte work bytes lie in different banks where the device has them; the
// driver's own bytes lie in RAM that every bank reaches.
struct SimConfig {
    const char* name;
    const char* device;
    const char* config;
    uint32_t leftBase, rightBase, workBase, pp2Base, sharedBase, resultBase, resultBytes;
    uint32_t programWords; // where the code must end
    bool oneBank, watchdog, optimiseBitTest;
    const char* probe; // a byte in a bank other than 0, or empty where every byte is unbanked
};

const std::vector<uint32_t> kByteValues = {0, 1, 127, 128, 254, 255};
const std::vector<uint32_t> kWordValues = {0, 1, 127, 128, 254, 255, 256, 32767, 32768, 65535};
const std::vector<uint32_t> kDwordValues = {0,     1,     127,   128,        254,        255,        256,
                                            32767, 32768, 65535, 65536,      0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
const std::vector<uint32_t> kBitValues = {0, 1};
const std::vector<uint32_t>& kConstantValues = kDwordValues;

// A variable operand: its name, letter and bit, and for a BIT the byte's other bits.
struct SimVariable {
    std::string name;
    char letter;
    uint8_t bit;
    uint8_t otherBits;
};

const SimVariable kLeft[] = {{"LBYTE", 'B', 0, 0}, {"LWORD", 'W', 0, 0}, {"LDWORD", 'D', 0, 0}, {"LBITS", 'T', 3, 0xA5}};
const SimVariable kRight[] = {{"RBYTE", 'B', 0, 0}, {"RWORD", 'W', 0, 0}, {"RDWORD", 'D', 0, 0}, {"RBITS", 'T', 5, 0x5A}, {"SBITS", 'T', 3, 0x3C}};

const std::vector<uint32_t>& ValuesOf(char letter) {
    switch (letter) {
    case 'B': return kByteValues;
    case 'W': return kWordValues;
    case 'D': return kDwordValues;
    case 'T': return kBitValues;
    default: return kConstantValues;
    }
}

int BytesOf(char letter) { return letter == 'W' ? 2 : letter == 'D' ? 4 : 1; }

// One side of an instance: a variable looped over its kind's values, or one constant.
struct Side {
    char letter;
    const SimVariable* variable = nullptr;
    uint32_t constant = 0;
};

struct Instance {
    CompareOp op;
    bool value;
    Side left, right;
};

constexpr std::string_view kOpNames[] = {"Eq", "Ne", "Gt", "Lt", "Ge", "Le"};
constexpr std::string_view kCodes[] = {"E", "NE", "G", "L", "GE", "LE"};

std::string Describe(const Instance& in) {
    const auto side = [](const Side& s) {
        if (!s.variable) return "constant " + std::to_string(s.constant);
        return std::string(1, s.letter) + " " + s.variable->name + (s.letter == 'T' ? "." + std::to_string(s.variable->bit) : "");
    };
    return std::string(in.value ? "value " : "jump ") + std::string(kOpNames[static_cast<int>(in.op)]) + " " + side(in.left) +
           " with " + side(in.right);
}

const SimVariable* FindVariable(const SimVariable* list, size_t count, char letter, uint8_t bit) {
    for (size_t k = 0; k < count; ++k)
        if (list[k].letter == letter && (letter != 'T' || list[k].bit == bit)) return &list[k];
    return nullptr;
}

std::vector<Instance> Instances(CompareOp op, bool value) {
    std::vector<Instance> all;
    const std::string_view kinds = "BCTWD";
    for (const char l : kinds)
        for (const char r : kinds) {
            // Two constants are compared while compiling (Compares_test checks those decisions).
            if (l == 'C' && r == 'C') continue;
            std::vector<Side> lefts, rights;
            if (l == 'C')
                for (const uint32_t v : kConstantValues) lefts.push_back({'C', nullptr, v});
            else
                lefts.push_back({l, FindVariable(kLeft, std::size(kLeft), l, 3)});
            if (r == 'C') {
                for (const uint32_t v : kConstantValues) rights.push_back({'C', nullptr, v});
            } else {
                rights.push_back({r, FindVariable(kRight, std::size(kRight), r, 5)});
                // Two BITs with one bit number take other instructions than two with different ones.
                if (l == 'T' && r == 'T') rights.push_back({r, FindVariable(kRight, std::size(kRight), r, 3)});
            }
            for (const Side& a : lefts)
                for (const Side& b : rights) all.push_back({op, value, a, b});
        }
    return all;
}

// The outcomes in the order the program's loops produce them: left values outside, right inside.
std::vector<bool> ExpectedOutcomes(const Instance& in) {
    const auto values = [](const Side& s) { return s.variable ? ValuesOf(s.letter) : std::vector<uint32_t>{s.constant}; };
    std::vector<bool> outcomes;
    for (const uint32_t a : values(in.left))
        for (const uint32_t b : values(in.right)) outcomes.push_back(RelationHolds(in.op, in.left.letter, a, in.right.letter, b));
    return outcomes;
}

uint32_t VariableBits(const SimVariable& v, uint32_t value) {
    const uint32_t mask = 1u << v.bit;
    return (v.otherBits & ~mask) | (value ? mask : 0);
}

class ProgramBuilder {
public:
    explicit ProgramBuilder(const SimConfig& cfg) : cfg_(cfg) {}

    bool Prepare() {
        if (!PrepareDevice(c_, cfg_.device)) return false;
        c_.set.WatchdogEnabled = cfg_.watchdog;
        c_.set.OptimiseBitTest = cfg_.optimiseBitTest;
        c_.symbols.OneBankFlag = cfg_.oneBank;
        AddBlock(cfg_.leftBase, {"LBYTE", "LWORD", "LWORDH", "LDWORD", "LDWORDH", "LDWORDHH", "LDWORDHHH", "LBITS"});
        AddBlock(cfg_.rightBase, {"RBYTE", "RWORD", "RWORDH", "RDWORD", "RDWORDH", "RDWORDHH", "RDWORDHHH", "RBITS", "SBITS"});
        AddBlock(cfg_.workBase, Core12() ? std::vector<std::string>{"PP0", "PP0H", "PP1", "PP1H"}
                                         : std::vector<std::string>{"PP0", "PP0H", "PP1", "PP1H", "GPR", "PP4"});
        AddBlock(cfg_.pp2Base, {"PP2", "PP2H", "PP2HH", "PP2HHH"});
        std::vector<std::string> shared = {"X_IL", "X_IR", "X_IX", "X_CRC", "X_TMP", "X_ERR", "X_DONE"};
        if (Core12()) shared.push_back("PP4");
        AddBlock(cfg_.sharedBase, shared);
        std::vector<std::string> results;
        for (uint32_t k = 0; k < cfg_.resultBytes; ++k) results.push_back("RES" + std::to_string(k));
        AddBlock(cfg_.resultBase, results);
        rowsPrepared_ = c_.symbols.rows.size();
        return true;
    }

    Compiler& compiler() { return c_; }
    bool Core12() const { return c_.device.core == Core::Bits12; }
    bool Core16() const { return c_.device.core == Core::Bits18; }
    // Every work byte the emitters asked for was one the layout placed.
    bool DeclaredNothingElse() const { return c_.symbols.rows.size() == rowsPrepared_; }

    // The tables, the signature routine and the loaders: the first part of the program, which the
    // 12-bit core's calls must reach in the lower half of page 0.
    void EmitSupport() {
        for (const char letter : {'B', 'W', 'D'})
            for (int k = 0; k < BytesOf(letter); ++k) EmitTable(letter, k);
        EmitSignatureRoutine();
        for (const SimVariable& v : kLeft) EmitLoader(v);
        for (const SimVariable& v : kRight) EmitLoader(v);
    }

    void EmitMainStart() {
        EmitAsmLine(c_, "main");
        ResetRamBankState(c_);
        ForceRamBankZero(c_);
        EmitClrf(c_, "X_ERR");
        EmitClrf(c_, "X_DONE");
        for (uint32_t k = 0; k < cfg_.resultBytes; ++k) EmitClrf(c_, "RES" + std::to_string(k));
    }

    // One instance: its loops, the comparison through the dispatcher, and the signature check that
    // sets result bit `index` when the outcomes differ from the expected ones.
    void EmitInstance(const Instance& in, size_t index) {
        const std::string tag = std::to_string(index);
        EmitMovlw(c_, "255");
        EmitMovwf(c_, "X_CRC");
        if (in.left.variable) OpenLoop("X_IL", "ol" + tag, *in.left.variable);
        if (in.right.variable) OpenLoop("X_IR", "il" + tag, *in.right.variable);
        if (in.value)
            EmitValueBody(in);
        else
            EmitJumpBody(in, tag);
        if (in.right.variable) CloseLoop("X_IR", "il" + tag, ValuesOf(in.right.letter).size());
        if (in.left.variable) CloseLoop("X_IL", "ol" + tag, ValuesOf(in.left.letter).size());
        ResetRamBank(c_);
        EmitMovlw(c_, std::to_string(OutcomeSignature(ExpectedOutcomes(in))));
        EmitXorwfW(c_, "X_CRC");
        EmitSkpz(c_);
        EmitBsf(c_, "RES" + std::to_string(index / 8), static_cast<uint8_t>(index % 8));
    }

    void EmitFinish() {
        ResetRamBank(c_);
        EmitMovlw(c_, "165");
        EmitMovwf(c_, "X_DONE");
        EmitAsmLine(c_, "finish");
        EmitGoto(c_, "finish");
    }

    // The program: head, the jump to main, the support part, the library's routines, then main.
    std::string Program(size_t supportLines) {
        std::string text = StandaloneProgramHead(c_, cfg_.config);
        text += "\tgoto main\n";
        if (Core16()) text += "\torg 256\n";
        for (size_t k = 0; k < supportLines; ++k) text += c_.out.asmlist[k] + "\n";
        for (const std::string& line : LibraryLines()) text += line + "\n";
        text += CommonExit();
        for (size_t k = supportLines; k < c_.out.asmlist.size(); ++k) text += c_.out.asmlist[k] + "\n";
        return text + "\tEND\n";
    }

private:
    // The comparison routines that the emitted code requested, as a library writer places them.
    std::vector<std::string> LibraryLines() {
        libtext::LibraryText f(c_, c_.device.core);
        constexpr auto blocks = libcompare::CompareBlocks<libtext::LibraryText>();
        libcompare::RequestMinMaxTests(c_);
        libtext::WriteRoutineBlocks(f, std::vector<libtext::RoutineBlock<libtext::LibraryText>>(blocks.begin(), blocks.end()));
        EXPECT_TRUE(f.undeclaredNames.empty() && f.internalErrors.empty()) << "the comparison routines name work bytes the layout does not place";
        return f.lines;
    }

    void AddBlock(uint32_t base, const std::vector<std::string>& names) {
        for (const std::string& name : names) AddRow(c_, name, 0, base++, 3);
    }

    std::string Raw(const std::string& line) {
        EmitAsmLine(c_, "\t" + line);
        return line;
    }

    void EmitTable(char letter, int byte) {
        EmitAsmLine(c_, std::string("tb_") + letter + std::to_string(byte));
        Raw("addwf PCL,F");
        for (const uint32_t v : ValuesOf(letter)) Raw("retlw " + std::to_string((v >> (8 * byte)) & 0xFF));
    }

    // W = one outcome, 0 or 1: bit 2 of X_ERR for anything else; X_CRC takes the bit.
    void EmitSignatureRoutine() {
        EmitAsmLine(c_, "crcbit");
        for (const char* line : {"movwf X_TMP", "movlw 254", "andwf X_TMP,W", "btfss STATUS,Z", "bsf X_ERR,2", "movf X_TMP,W", "btfsc X_CRC,7",
                                 "xorlw 1", "movwf X_TMP", "bcf STATUS,C"})
            Raw(line);
        Raw(Core16() ? "rlcf X_CRC,F" : "rlf X_CRC,F");
        for (const char* line : {"movlw 7", "btfsc X_TMP,0", "xorwf X_CRC,F"}) Raw(line);
        Raw(Core12() ? "retlw 0" : "return");
    }

    // ld_NAME: W = the index of a value of the variable's kind; loads the variable with it.
    void EmitLoader(const SimVariable& v) {
        EmitAsmLine(c_, "ld_" + v.name);
        ResetRamBankState(c_);
        EmitMovwf(c_, "X_IX");
        if (v.letter == 'T') {
            EmitMovlw(c_, std::to_string(VariableBits(v, 0)));
            Raw("btfsc X_IX,0");
            Raw("iorlw " + std::to_string(1u << v.bit));
            EmitMovwf(c_, v.name);
        } else {
            static constexpr std::string_view kSuffixes[] = {"", "H", "HH", "HHH"};
            for (int k = 0; k < BytesOf(v.letter); ++k) {
                const std::string table = std::string("tb_") + v.letter + std::to_string(k);
                // The computed jump takes the high bits of its target from PCLATH (and PCLATU).
                if (!Core12()) {
                    Raw("movlw high " + table);
                    Raw("movwf PCLATH");
                }
                if (Core16()) {
                    Raw("clrf PCLATU");
                    Raw("rlncf X_IX,W");
                } else {
                    Raw("movf X_IX,W");
                }
                Raw("call " + table);
                EmitMovwf(c_, v.name + std::string(kSuffixes[k]));
            }
        }
        ResetRamBank(c_);
        EmitReturn(c_);
    }

    std::string CommonExit() const {
        if (Core12()) return "i@nt\tbcf FSR,5\n\tretlw 0\n";
        if (Core16()) return "i@nt\tmovlb 0\n\treturn\n";
        return "i@nt\tbcf STATUS,7\n\tbcf STATUS,5\n\tbcf STATUS,6\n\treturn\n";
    }

    // Sets bit `bit` of X_ERR unless bank 0 is selected; W is kept.
    void CheckBankZero(int bit) {
        const std::string flag = "bsf X_ERR," + std::to_string(bit);
        if (Core16()) {
            Raw("movf BSR,F");
            Raw("btfss STATUS,Z");
            Raw(flag);
            return;
        }
        for (const int bankBit : Core12() ? std::vector<int>{5} : std::vector<int>{5, 6}) {
            Raw(std::string(Core12() ? "btfsc FSR," : "btfsc STATUS,") + std::to_string(bankBit));
            Raw(flag);
        }
    }

    void OpenLoop(const std::string& counter, const std::string& label, const SimVariable& v) {
        EmitClrf(c_, counter);
        ResetRamBank(c_);
        EmitAsmLine(c_, label);
        EmitMovfw(c_, counter);
        EmitCall(c_, "ld_" + v.name);
    }

    void CloseLoop(const std::string& counter, const std::string& label, size_t count) {
        EmitIncfF(c_, counter);
        EmitMovlw(c_, std::to_string(count));
        EmitXorwfW(c_, counter);
        EmitSkpz(c_);
        EmitJump(c_, label);
    }

    struct Operand {
        std::string name;
        uint8_t bit;
    };

    Operand OperandOf(const Side& s) const {
        if (!s.variable) return {SignedDecimalText(s.constant), 0};
        return {s.variable->name, s.variable->bit};
    }

    std::string Code(const Instance& in) const {
        return std::string(kCodes[static_cast<int>(in.op)]) + in.left.letter + in.right.letter;
    }

    void Dispatch(const Instance& in, int form, const std::string& label) {
        const Operand l = OperandOf(in.left), r = OperandOf(in.right);
        c_.cond.NegativeLiteralFlag = ' ';
        DispatchComparison(c_, form, Code(in), l.name, l.bit, r.name, r.bit, label);
    }

    // Selects the probe's bank from the bank the compiler assumes and sets bit 3 of ERR unless
    // that is the bank selected: a wrong assumption selects another. W is kept.
    void CheckAssumedBank() {
        if (*cfg_.probe == 0) return;
        SelectRamBank(c_, RegForSelection(c_, cfg_.probe));
        const int bank = c_.out.CurrentRamBank;
        if (Core16()) {
            Raw("movwf X_IX");
            Raw("movlw " + std::to_string(bank));
            Raw("xorwf BSR,W");
            Raw("btfss STATUS,Z");
            Raw("bsf X_ERR,3");
            Raw("movf X_IX,W");
            return;
        }
        for (const int bankBit : Core12() ? std::vector<int>{5} : std::vector<int>{5, 6}) {
            const bool set = (bank >> (bankBit - 5)) & 1;
            Raw(std::string(set ? "btfss " : "btfsc ") + (Core12() ? "FSR," : "STATUS,") + std::to_string(bankBit));
            Raw("bsf X_ERR,3");
        }
    }

    void EmitValueBody(const Instance& in) {
        Dispatch(in, kConditionValue, "");
        CheckAssumedBank();
        ResetRamBank(c_);
        CheckBankZero(0);
        EmitCall(c_, "crcbit");
    }

    // Jumping to the caller's label must arrive in bank 0 (unless OPTIMISE_BIT_TEST lets a bit
    // test arrive in its own bank); falling through, the compiler's assumed bank must be true.
    void EmitJumpBody(const Instance& in, const std::string& tag) {
        const std::string holds = "ct" + tag, record = "cr" + tag;
        Dispatch(in, kConditionJumpWhenTrue, holds);
        CheckAssumedBank();
        ResetRamBank(c_);
        CheckBankZero(0);
        EmitMovlw(c_, "0");
        EmitJump(c_, record);
        EmitAsmLine(c_, holds);
        if (cfg_.optimiseBitTest) {
            MarkRamBankUnknown(c_);
        } else {
            CheckBankZero(1);
        }
        ForceRamBankZero(c_);
        EmitMovlw(c_, "1");
        EmitAsmLine(c_, record);
        EmitCall(c_, "crcbit");
    }

    SimConfig cfg_;
    Compiler c_;
    size_t rowsPrepared_ = 0;
};

// Program words of an emitted line, with the paging macros as the test head defines them.
uint32_t LineWords(const std::string& line, const Compiler& c) {
    if (line.empty() || line[0] != '\t') return 0;
    std::istringstream in(line);
    std::string word;
    in >> word;
    for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (word == "org" || word == "end" || word.find('=') != std::string::npos) return 0;
    const uint32_t pagesel = c.device.CodePageCount <= 1 ? 0 : c.device.core == Core::Bits12 ? 1 : 2;
    if (c.device.core == Core::Bits18) {
        if (word == "goto" || word == "call" || word == "movff" || word == "lfsr" || word == "f@jump" || word == "f@call" ||
            word == "go@to")
            return 2;
        return word == "g@oto" ? 3 : 1;
    }
    if (word == "f@call") return 1 + 2 * pagesel;
    if (word == "f@jump") return 1 + pagesel;
    if (word == "set@page") return pagesel;
    return 1;
}

// The comparison routines and the common exit at most: five relations of three entries, t@st, i@nt.
constexpr uint32_t kLibraryWordsBound = 5 * 5 + 17 + 5;

uint32_t Words(const Compiler& c, size_t from, size_t to) {
    uint32_t words = 0;
    for (size_t k = from; k < to; ++k) words += LineWords(c.out.asmlist[k], c);
    return words;
}

struct RunPlan {
    std::vector<Instance> instances;
};

// Splits the instances into programs that fit the device, by the size each instance takes.
std::vector<RunPlan> PlanRuns(const SimConfig& cfg, const std::vector<Instance>& all, std::string& failure) {
    ProgramBuilder scratch(cfg);
    if (!scratch.Prepare()) {
        failure = "no device file for " + std::string(cfg.device);
        return {};
    }
    Compiler& c = scratch.compiler();
    scratch.EmitSupport();
    const uint32_t supportWords = Words(c, 0, c.out.asmlist.size()) + kLibraryWordsBound;
    const size_t mainStart = c.out.asmlist.size();
    scratch.EmitMainStart();
    const uint32_t fixedWords = supportWords + Words(c, mainStart, c.out.asmlist.size()) + 16;
    std::vector<RunPlan> runs(1);
    uint32_t used = fixedWords;
    for (const Instance& in : all) {
        const size_t before = c.out.asmlist.size();
        scratch.EmitInstance(in, 0);
        const uint32_t words = Words(c, before, c.out.asmlist.size());
        const bool full = runs.back().instances.size() >= cfg.resultBytes * 8 || used + words > cfg.programWords;
        if (full && !runs.back().instances.empty()) {
            runs.emplace_back();
            used = fixedWords;
        }
        runs.back().instances.push_back(in);
        used += words;
    }
    return runs;
}


struct RunResult {
    std::vector<size_t> failed; // indexes into the run's instances
    std::string problem;        // a failure of the run itself
};

RunResult RunProgram(const SimConfig& cfg, const RunPlan& run) {
    RunResult result;
    ProgramBuilder builder(cfg);
    if (!builder.Prepare()) {
        result.problem = "no device file for " + std::string(cfg.device);
        return result;
    }
    Compiler& c = builder.compiler();
    builder.EmitSupport();
    const size_t supportLines = c.out.asmlist.size();
    builder.EmitMainStart();
    for (size_t k = 0; k < run.instances.size(); ++k) builder.EmitInstance(run.instances[k], k);
    builder.EmitFinish();
    for (const std::string& message : c.msg.ErrorMemo)
        if (message.rfind("Error", 0) == 0) {
            result.problem = "the emitters reported: " + message;
            return result;
        }
    if (!builder.DeclaredNothingElse()) {
        result.problem = "an emitter declared a work byte the layout does not place: " + c.symbols.rows.back().Name;
        return result;
    }
    const std::string program = builder.Program(supportLines);
    if (const char* dump = std::getenv("CMP_DUMP")) {
        std::ofstream(std::string(dump) + "/" + cfg.name + ".asm") << program;
    }
    kxsim::SimOptions options;
    options.device = cfg.device;
    options.end = "finish";
    options.cycleLimit = 50'000'000;
    const uint32_t resultBytes = static_cast<uint32_t>((run.instances.size() + 7) / 8);
    options.expect = {{{"X_DONE", 1}, 165, false, "165"}, {{"X_ERR", 1}, 0, false, "0"}};
    for (uint32_t k = 0; k < resultBytes; ++k) options.reads.push_back({"RES" + std::to_string(k), 1});
    const auto outcome = kxsim::RunSimAssembler(program, options, std::string(cfg.device) + ".asm");
    if (!outcome.Passed()) {
        result.problem = outcome.Diagnosis();
        return result;
    }
    for (size_t k = 0; k < run.instances.size(); ++k) {
        const auto byte = outcome.Value("RES" + std::to_string(k / 8) + ":1");
        if (!byte || ((*byte >> (k % 8)) & 1)) result.failed.push_back(k);
    }
    return result;
}

std::string ShowOutcomes(const std::vector<bool>& outcomes) {
    std::string text;
    for (const bool b : outcomes) text += b ? '1' : '0';
    return text;
}

struct SimCase {
    SimConfig cfg;
    CompareOp op;
    bool value;
};

void PrintTo(const SimCase& s, std::ostream* os) {
    *os << s.cfg.name << " " << kOpNames[static_cast<int>(s.op)] << (s.value ? " value" : " jump");
}

class ComparisonsRun : public ::testing::TestWithParam<SimCase> {};

TEST_P(ComparisonsRun, EveryPairAtBoundaryValues) {
    const SimCase& sc = GetParam();
    std::string failure;
    const std::vector<RunPlan> runs = PlanRuns(sc.cfg, Instances(sc.op, sc.value), failure);
    ASSERT_TRUE(failure.empty()) << failure;
    if (std::getenv("CMP_RUNS")) std::fprintf(stderr, "RUNS %zu\n", runs.size());
    for (const RunPlan& run : runs) {
        const RunResult result = RunProgram(sc.cfg, run);
        ASSERT_TRUE(result.problem.empty()) << result.problem;
        for (const size_t k : result.failed)
            ADD_FAILURE() << Describe(run.instances[k]) << ": expected outcomes " << ShowOutcomes(ExpectedOutcomes(run.instances[k]));
    }
}

// 12F509: two banks of 16 bytes and 9 shared bytes, two code pages. 16F877A: four banks, four code
// pages, WATCHDOG on. 16F628A: three banks, one code page, OPTIMISE_BIT_TEST. 18F452 with every
// variable in the access bank, and with the operands in banks 2, 3 and 5.
const SimConfig kConfigs[] = {
    {"P12F509", "12F509", "_IntRC_OSC & _WDT_OFF & _MCLRE_ON", 0x10, 0x30, 0x18, 0x1C, 0x07, 0x39, 7, 1023, false, false, false, "RBYTE"},
    {"P16F877A", "16F877A", "_HS_OSC & _WDT_OFF & _LVP_OFF", 0x190, 0xA0, 0x20, 0x110, 0x70, 0x30, 64, 8190, false, true, false, "LBYTE"},
    {"P16F628A", "16F628A", "_INTOSC_OSC_NOCLKOUT & _WDT_OFF & _LVP_OFF & _MCLRE_ON", 0x120, 0xA0, 0x20, 0xC0, 0x70, 0x30, 64, 2046,
     false, false, true, "LBYTE"},
    {"P18F452OneBank", "18F452", "OSC=HS, WDT=OFF, LVP=OFF", 0x00, 0x10, 0x20, 0x28, 0x30, 0x40, 64, 16000, true, false, false, ""},
    {"P18F452Banked", "18F452", "OSC=HS, WDT=OFF, LVP=OFF", 0x200, 0x500, 0x00, 0x310, 0x10, 0x100, 128, 16000, false, true, true, "RBYTE"},
};

std::vector<SimCase> AllCases() {
    std::vector<SimCase> cases;
    for (const SimConfig& cfg : kConfigs)
        for (int op = 0; op < 6; ++op)
            for (const bool value : {false, true}) cases.push_back({cfg, static_cast<CompareOp>(op), value});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Families, ComparisonsRun, ::testing::ValuesIn(AllCases()), [](const auto& info) {
    return std::string(info.param.cfg.name) + "_" + std::string(kOpNames[static_cast<int>(info.param.op)]) +
           (info.param.value ? "_Value" : "_Jump");
});

} // namespace
