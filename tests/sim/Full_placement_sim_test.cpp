// Programs whose variables fill every free byte of the RAM, on parts where the compiler's bytes, the
// reserved bytes of an interrupt or of USB, an AT variable and the bank ends cut the RAM into
// stretches: the variables fit only when they fill the holes those leave. Each program is run in
// three orders of its declarations; it writes every byte of every variable (every element of the
// arrays by a variable index, the scalars and the AT byte by name), reads them all back and counts
// the values that are not what was written. A byte placed twice, on a register or on a reserved
// byte shows as a wrong value.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DeclarationRun.h"
#include "LineFixture.h"
#include "SimHarness.h"
#include "symbols/Operands.h"

using namespace kxtest;

namespace full_placement_sim_test {

// The value written into variable k (element I of an array): no two variables nearby hold the same.
// A BYTE array's elements stay below 256: at most 200 elements from at most 49.
std::string Value(const DeclaredVar& v, size_t k) {
    const int64_t low = static_cast<int64_t>(7 * k + 3) % 200;
    const int64_t high = static_cast<int64_t>(11 * k + 60) % 200;
    switch (v.shape) {
    case VarShape::Byte: return std::to_string(low + 1);
    case VarShape::Word: return std::to_string(high * 256 + low);
    case VarShape::Dword: return std::to_string(((low + 5) * 256 + high) * 65536 + high * 256 + low);
    case VarShape::ByteArray: return "IX + " + std::to_string(low % 50);
    case VarShape::WordArray: return "(IX + " + std::to_string(high) + ") * 256 + IX + " + std::to_string(low);
    }
    return "";
}

struct Part {
    std::string device;
    std::vector<std::string> head; // after DEVICE: the interrupt, the AT byte
    std::vector<std::string> isr;  // the handler's lines, if any
};

// The program: the loop index, the count of wrong values and the WORD the checks compare through
// come first, then the variables in the order given; each is written and read back.
std::string Program(const Part& p, const std::vector<DeclaredVar>& vars, bool withAt) {
    std::string text = "DEVICE " + p.device + "\n";
    for (const std::string& line : p.head) text += line + "\n";
    text += "DIM IX AS BYTE\nDIM BAD AS BYTE\nDIM TW AS WORD\n";
    for (const DeclaredVar& v : vars) text += v.Declaration() + "\n";
    if (!p.isr.empty()) {
        text += "GOTO START\n";
        for (const std::string& line : p.isr) text += line + "\n";
        text += "START:\n";
    }
    text += "BAD = 0\n";
    if (withAt) text += "ATB = 165\n";
    std::vector<DeclaredVar> sorted = vars;
    std::sort(sorted.begin(), sorted.end(), [](const DeclaredVar& a, const DeclaredVar& b) { return a.name < b.name; });
    std::string writes, checks;
    for (size_t k = 0; k < sorted.size(); ++k) {
        const DeclaredVar& v = sorted[k];
        const std::string value = Value(v, k);
        if (v.IsArray()) {
            const std::string loop = "FOR IX = 0 TO " + std::to_string(v.count - 1) + "\n";
            writes += loop + v.name + "[IX] = " + value + "\nNEXT\n";
            checks += loop + "TW = " + value + "\nIF " + v.name + "[IX] <> TW THEN BAD = BAD + 1\nNEXT\n";
        } else {
            writes += v.name + " = " + value + "\n";
            checks += "IF " + v.name + " <> " + value + " THEN BAD = BAD + 1\n";
        }
    }
    text += writes + checks;
    if (withAt) text += "IF ATB <> 165 THEN BAD = BAD + 1\n";
    return text + "FINISH: GOTO FINISH\n";
}

std::vector<std::string> Labels(const Part& p) {
    std::vector<std::string> labels = {"FINISH"};
    if (!p.isr.empty()) labels.insert(labels.end(), {"ISR", "START"});
    return labels;
}

// The addresses the program's RAM offers its variables: every RAM address that no compiler byte,
// reserved byte or AT byte takes, nor the three variables every program declares.
std::vector<uint32_t> FreeAddresses(const Compiler& c) {
    return FreeRamAddresses(c, [](const SymbolRow& row) {
        return row.Kind == KindUserVariable && (row.Name == "IX" || row.Name == "BAD" || row.Name == "TW" || row.Name == "TWH");
    });
}

// `bytes` bytes of variables: arrays of 200 bytes while they last, then a shorter array, a WORD
// array, a DWORD, a WORD and a BYTE as the rest allows.
void Fill(std::vector<DeclaredVar>& vars, const std::string& stem, int bytes, bool dwords = true) {
    int n = 0;
    const auto name = [&] { return stem + std::to_string(++n); };
    for (; bytes >= 220; bytes -= 200) vars.push_back({name(), VarShape::ByteArray, 200});
    if (bytes >= 20) {
        vars.push_back({name(), VarShape::ByteArray, bytes - 19});
        bytes = 19;
    }
    if (bytes >= 10) {
        vars.push_back({name(), VarShape::WordArray, 4});
        bytes -= 8;
    }
    if (dwords && bytes >= 4) {
        vars.push_back({name(), VarShape::Dword, 0});
        bytes -= 4;
    }
    for (; bytes >= 2; bytes -= 2) vars.push_back({name(), VarShape::Word, 0});
    if (bytes == 1) vars.push_back({name(), VarShape::Byte, 0});
}

struct FullCase {
    Part part;
    uint32_t at = 0; // where ATB stands, 0 for none
    // Makes the variables from the free addresses.
    std::vector<DeclaredVar> (*vars)(const Compiler& c, const std::vector<uint32_t>& free, uint32_t at);
};

void PrintTo(const FullCase& f, std::ostream* os) { *os << f.part.device; }

// The stretches below and above a cut (an AT byte, the reserved bytes): each filled exactly.
std::vector<DeclaredVar> AroundCut(const Compiler&, const std::vector<uint32_t>& free, uint32_t cut) {
    const auto below = static_cast<int>(std::count_if(free.begin(), free.end(), [&](uint32_t a) { return a < cut; }));
    std::vector<DeclaredVar> vars;
    Fill(vars, "LO", below);
    Fill(vars, "HI", static_cast<int>(free.size()) - below);
    return vars;
}

// A 12-bit part: an array from bank 0 into bank 1, then WORDs, which may not cross a bank end, and
// a BYTE where a bank's count is odd.
std::vector<DeclaredVar> TwelveBitBanks(const Compiler& c, const std::vector<uint32_t>& free, uint32_t) {
    std::vector<int> perBank(c.device.RamBankCount, 0);
    for (const uint32_t a : free) ++perBank[static_cast<size_t>(RamBankOfAddress(c, a))];
    std::vector<DeclaredVar> vars = {{"LONGRUN", VarShape::ByteArray, perBank[0] + 3}};
    Fill(vars, "B1", perBank[1] - 3, false);
    for (size_t bank = 2; bank < perBank.size(); ++bank) Fill(vars, "B" + std::to_string(bank), perBank[bank], false);
    return vars;
}

std::vector<DeclaredVar> Sized(std::vector<DeclaredVar> vars, int count) {
    for (DeclaredVar& v : vars)
        if (v.IsArray()) v.count = count;
    return vars;
}

class FullPlacement : public ::testing::TestWithParam<FullCase> {};

TEST_P(FullPlacement, EveryVariableHoldsWhatWasWrittenInEveryOrder) {
    const FullCase& f = GetParam();
    const bool withAt = f.at != 0;
    Part part = f.part;
    if (withAt) part.head.push_back("DIM ATB AS BYTE AT " + std::to_string(f.at));
    // The compiler's bytes depend on the statements, not on the sizes: a first compilation with the
    // same variables, arrays of two elements, shows the RAM left for them.
    std::vector<DeclaredVar> vars;
    {
        Compiler probe;
        RunDeclarations(probe, {{"DEVICE " + part.device}, {}});
        vars = f.vars(probe, FreeAddresses(probe), f.at);
    }
    for (int round = 0; round < 2; ++round) {
        Compiler probe;
        std::string text = Program(part, Sized(vars, 2), withAt);
        std::vector<std::string> lines;
        for (size_t at = 0, end; at < text.size(); at = end + 1) {
            end = text.find('\n', at);
            lines.push_back(text.substr(at, end - at));
        }
        RunDeclarations(probe, {lines, Labels(part)});
        ASSERT_EQ(ErrorTexts(probe), std::vector<std::string>{});
        vars = f.vars(probe, FreeAddresses(probe), f.at);
    }
    int bytes = 0;
    for (const DeclaredVar& v : vars) bytes += v.ByteCount();
    ASSERT_GT(bytes, 0);
    // As made, reversed, and the second first with the rest reversed after it.
    for (const int order : {0, 1, 2}) {
        std::vector<DeclaredVar> ordered = vars;
        if (order > 0) std::reverse(ordered.begin(), ordered.end());
        if (order == 2) std::rotate(ordered.begin(), ordered.end() - 2, ordered.end());
        const char* const orderNames[] = {"", " reversed", " second first"};
        kxsim::SimOptions options;
        options.device = part.device;
        options.end = "FINISH";
        options.cycleLimit = 3000000;
        options.expect = {kxsim::Expect("BAD", 1, 0)};
        const auto outcome = kxsim::RunSimProgram(Program(part, ordered, withAt), options, "FULL.BAS");
        EXPECT_TRUE(outcome.Passed()) << part.device << orderNames[order] << ", " << bytes << " bytes of variables\n"
                                      << outcome.Diagnosis();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, FullPlacement,
    ::testing::Values(
        // The 12-bit core: two banks, and four of which three are 16 bytes each.
        FullCase{{"12F509", {}, {}}, 0, TwelveBitBanks}, FullCase{{"16F505", {}, {}}, 0, TwelveBitBanks},
        // The 14-bit core: the interrupt's reserved bytes (top of bank 0, WSAVE's offset in banks 1
        // and 2) and an AT byte in bank 1.
        FullCase{{"16F628A", {"ON_INTERRUPT GOTO ISR"}, {"ISR:", "CONTEXT RESTORE"}}, 0xC0,
                 [](const Compiler& c, const std::vector<uint32_t>& free, uint32_t at) { return AroundCut(c, free, at); }},
        // The 16-bit core: an AT byte in the middle of the RAM; the USB parts' reserved bytes at the
        // top of bank 0.
        FullCase{{"18F1220", {}, {}}, 0x80, [](const Compiler& c, const std::vector<uint32_t>& free, uint32_t at) { return AroundCut(c, free, at); }},
        FullCase{{"18F2455", {}, {}}, 0, [](const Compiler& c, const std::vector<uint32_t>& free, uint32_t) { return AroundCut(c, free, 0xFA); }}));

} // namespace full_placement_sim_test
