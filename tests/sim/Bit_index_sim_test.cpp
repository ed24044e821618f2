// Bits set, cleared and read by a run-time index, run in gpsim on one part of each core family, with
// the loops closed by relative jumps (one code page) and by page-aware jumps (several pages, where
// the programs also run past page 0). Every index of each width is tried, with the variable in each
// RAM bank of the part, and indexes past the width, up to the largest index a byte holds (255, the
// counter wrapping to 0 before the loop): there no bit is set or cleared, and a read gives 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheckedSimProgram.h"
#include "commands/Bit_index.h"
#include "emit/Instructions.h"
#include "emit/Stores.h"
#include "frontend/Literals.h"
#include "symbols/SymbolState.h"

using namespace kxtest;

namespace {

struct Family {
    SimDevice sim;
    int maxBytes;                   // 2 on the 12-bit core, which has no DWORD
    uint32_t workBytes;             // GEN, PP0 to PP0HHH and RESULT from here
    std::vector<std::pair<std::string, uint32_t>> vars; // four (or two) bytes each, in different banks
};

void PrintTo(const Family& f, std::ostream* os) { *os << f.sim.device << "_pages_" << f.sim.codePages; }

const Family kFamilies[] = {
    // shared RAM, bank 0, 1, 2, 3; the programs run past page 0
    {{"16F877A", "_HS_OSC & _WDT_OFF & _LVP_OFF", 0x20, 5000, 0}, 4, 0x23,
     {{"VU", 0x70}, {"V0", 0x40}, {"VA", 0xA0}, {"VB", 0x110}, {"VC", 0x190}}},
    // the same part as if it had one page: every loop closes with a relative jump
    {{"16F877A", "_HS_OSC & _WDT_OFF & _LVP_OFF", 0x20, 1800, 1}, 4, 0x23,
     {{"VU", 0x70}, {"V0", 0x40}, {"VA", 0xA0}, {"VB", 0x110}, {"VC", 0x190}}},
    // RAM that every bank reaches, bank 0, bank 1; two pages
    {{"12F509", "_IntRC_OSC & _WDT_OFF & _MCLRE_ON", 0x07, 700, 0}, 2, 0x0A, {{"VU", 0x0E}, {"V0", 0x10}, {"VB", 0x30}}},
    {{"12F509", "_IntRC_OSC & _WDT_OFF & _MCLRE_ON", 0x07, 400, 1}, 2, 0x0A, {{"VU", 0x0E}, {"V0", 0x10}, {"VB", 0x30}}},
    // access RAM, bank 0 above it, bank 1, bank 5; W is the counter
    {{"18F452", "OSC=HS, WDT=OFF, LVP=OFF", 0x01, 5000, 0}, 4, 0x04,
     {{"VU", 0x10}, {"V0", 0x90}, {"VA", 0x100}, {"VB", 0x5A0}}},
};

// ---- the semantics --------------------------------------------------------------------------------

// The bit of that index, none past the width.
uint32_t MaskFor(int bytes, uint32_t index) { return index < 8u * static_cast<uint32_t>(bytes) ? 1u << index : 0u; }

uint32_t Seed(uint32_t n) { return 0x6D2B79F5u ^ (n * 0x9E3779B1u); }

uint32_t WidthMask(int bytes) { return bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1; }

std::vector<uint32_t> IndexesFor(int bytes) {
    std::vector<uint32_t> indexes;
    for (uint32_t k = 0; k <= 8u * static_cast<uint32_t>(bytes) + 1; ++k) indexes.push_back(k);
    for (const uint32_t far : {40u, 127u, 255u}) indexes.push_back(far);
    return indexes;
}

// ---- the cases ------------------------------------------------------------------------------------

using SetClear = void (*)(Compiler&, std::string_view);
using Read = void (*)(Compiler&, uint8_t);

SetClear SetFor(int bytes) { return bytes == 1 ? SetBitByIndexByte : bytes == 2 ? SetBitByIndexWord : SetBitByIndexDword; }
SetClear ClearFor(int bytes) { return bytes == 1 ? ClearBitByIndexByte : bytes == 2 ? ClearBitByIndexWord : ClearBitByIndexDword; }
Read ReadFor(int bytes) { return bytes == 1 ? GetBitByIndexByte : bytes == 2 ? GetBitByIndexWord : GetBitByIndexDword; }

class BitIndexCases {
public:
    BitIndexCases(CheckedSimProgram& run, const Family& f) : run_(run), f_(f) {
        for (const auto& [name, address] : f.vars) {
            names_.push_back(name);
            for (int k = 0; k < f.maxBytes; ++k) run.Place(BytePart(name, k), address + static_cast<uint32_t>(k));
        }
        uint32_t address = f.workBytes;
        for (const char* name : {"GEN", "PP0", "PP0H", "PP0HH", "PP0HHH", "RESULT"}) {
            if ((std::string(name) == "PP0HH" || std::string(name) == "PP0HHH") && f.maxBytes < 4) continue;
            run.Place(name, address++, 3);
        }
    }

    bool Core16() { return run_.c().device.core == Core::Bits18; }

    void Fill(const std::string& var, uint32_t value) {
        if (f_.maxBytes == 4) return LoadDwordConstant(run_.c(), SignedDecimalText(value), var);
        LoadWordConstant(run_.c(), SignedDecimalText(value & 0xFFFF), var);
    }

    // The counter := value, leaving a bank that the variable does not lie in.
    void LoadCounterAndDisturb(const std::string& var, uint32_t value) {
        Compiler& c = run_.c();
        if (Core16()) {
            run_.Disturb(names_, var, "GEN");
            return LoadWConstant(c, std::to_string(value));
        }
        LoadByteConstant(c, std::to_string(value), "GEN");
        run_.Disturb(names_, var, "GEN");
    }

    void SetOrClear(bool set, int bytes, uint32_t index, uint32_t n) {
        const std::string var = names_[n % names_.size()];
        const uint32_t mask = MaskFor(bytes, index);
        const uint32_t full = WidthMask(f_.maxBytes);
        // Every bit outside the width is left as it was; the indexed bit starts opposite to its result.
        uint32_t pattern = Seed(n) & full;
        pattern = set ? pattern & ~mask : pattern | mask;
        const uint32_t expected = set ? pattern | mask : pattern & ~mask;
        run_.Begin(std::string(set ? "set" : "clear") + " bit " + std::to_string(index) + " of a " + std::to_string(bytes) +
                   "-byte " + var);
        Fill(var, pattern);
        LoadCounterAndDisturb(var, index);
        (set ? SetFor(bytes) : ClearFor(bytes))(run_.c(), var);
        run_.Check(var, f_.maxBytes, expected);
        run_.End();
    }

    // The value in PP0 and its upper bytes; a constant index comes as index + 1 in the counter.
    void Get(int bytes, uint32_t index, uint32_t value, bool constant) {
        Compiler& c = run_.c();
        run_.Begin("read bit " + std::to_string(index) + " of " + std::to_string(bytes) + "-byte " + SignedDecimalText(value) +
                   (constant ? " by a constant index" : " by a variable index"));
        Fill("PP0", value & WidthMask(bytes));
        LoadCounterAndDisturb("PP0", constant ? index + 1 : index);
        ReadFor(bytes)(c, constant ? TypeConstant : TypeByte);
        EmitMovwf(c, "RESULT");
        run_.Check("RESULT", 1, index < 8u * static_cast<uint32_t>(bytes) ? (value >> index) & 1 : 0);
        run_.End();
    }

    void Build() {
        uint32_t n = 0;
        for (const int bytes : {1, 2, 4}) {
            if (bytes > f_.maxBytes) continue;
            for (const uint32_t index : IndexesFor(bytes)) {
                SetOrClear(true, bytes, index, n++);
                SetOrClear(false, bytes, index, n++);
            }
            for (const uint32_t index : IndexesFor(bytes)) {
                Get(bytes, index, Seed(n++), false);
                if (index < 255) Get(bytes, index, ~Seed(n++), true);
            }
        }
    }

private:
    CheckedSimProgram& run_;
    const Family& f_;
    std::vector<std::string> names_;
};

class BitIndexRun : public ::testing::TestWithParam<Family> {};

TEST_P(BitIndexRun, EveryIndexInEveryBank) {
    const Family& f = GetParam();
    CheckedSimProgram run(f.sim);
    ASSERT_TRUE(run.ok()) << "no device file for " << f.sim.device;
    BitIndexCases cases(run, f);
    cases.Build();
    for (const std::string& failure : run.Run()) ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(Families, BitIndexRun, ::testing::ValuesIn(kFamilies));

} // namespace
