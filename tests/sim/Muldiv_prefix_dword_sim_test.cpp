// ** and */ with a negated or complemented BYTE or WORD in an expression that also holds a DWORD:
// the prefix is computed in 32 bits for the DWORD beside it, and ** and */ read it by its low WORD,
// the same negative or complement in 16 bits. Run in gpsim on the 14-bit (16F877A) and the 16-bit
// core (18F452), and checked against plain arithmetic: the upper (**) or the middle (*/) 16 bits of
// the product of two 16-bit values, then the DWORD step in 32 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SimHarness.h"

namespace muldiv_prefix_dword_sim_test {

struct Operand {
    std::string text;    // as written in the expression
    uint32_t value16;    // its value as ** and */ read it
};

constexpr uint32_t kByte = 6;     // VB
constexpr uint32_t kWord = 1234;  // VW
constexpr uint32_t kDword = 100000; // VD

uint32_t Low16(int64_t v) { return static_cast<uint32_t>(v) & 0xFFFFu; }

const std::vector<Operand>& Prefixed() {
    static const std::vector<Operand> operands = {
        {"~VB", Low16(~int64_t{kByte})},
        {"-VB", Low16(-int64_t{kByte})},
        {"~VW", Low16(~int64_t{kWord})},
        {"-VW", Low16(-int64_t{kWord})},
    };
    return operands;
}

const std::vector<Operand>& Partners() {
    static const std::vector<Operand> operands = {{"300", 300}, {"VW", kWord}, {"VB", kByte}};
    return operands;
}

struct Case {
    std::string statement; // into R
    uint32_t expected;
};

uint32_t Product(const std::string& op, uint32_t x, uint32_t y) {
    const uint64_t p = uint64_t{x} * y;
    return op == "**" ? static_cast<uint32_t>(p >> 16) : static_cast<uint32_t>((p >> 8) & 0xFFFFu);
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const std::string op : {"**", "*/"})
        for (const Operand& prefixed : Prefixed())
            for (const Operand& partner : Partners()) {
                const uint32_t left = Product(op, partner.value16, prefixed.value16);
                const uint32_t right = Product(op, prefixed.value16, partner.value16);
                // The DWORD in the step after the product, and in the step before it.
                cases.push_back({"VD + " + partner.text + " " + op + " " + prefixed.text, kDword + left});
                cases.push_back({prefixed.text + " " + op + " " + partner.text + " - VD", right - kDword});
            }
    return cases;
}

void RunOn(const std::string& device) {
    const std::vector<Case> cases = Cases();
    std::string program = "DEVICE " + device + "\nDIM VB AS BYTE\nDIM VW AS WORD\nDIM VD AS DWORD\n";
    for (size_t k = 0; k < cases.size(); ++k) program += "DIM R" + std::to_string(k) + " AS DWORD\n";
    program += "VB = " + std::to_string(kByte) + "\nVW = " + std::to_string(kWord) + "\nVD = " + std::to_string(kDword) + "\n";
    kxsim::SimOptions options;
    options.device = device;
    options.cycleLimit = 2'000'000;
    for (size_t k = 0; k < cases.size(); ++k) {
        const std::string name = "R" + std::to_string(k);
        program += name + " = " + cases[k].statement + "\n";
        options.expect.push_back(kxsim::Expect(name, 4, cases[k].expected));
    }
    program += "END\n";
    const kxsim::SimOutcome outcome = kxsim::RunSimProgram(program, options, "MULPRE.BAS");
    EXPECT_TRUE(outcome.Passed()) << device << "\n" << outcome.Diagnosis() << "\n" << program;
}

TEST(MuldivPrefixDwordSim, PrefixedNarrowOperandsBesideADwordOn14BitCore) { RunOn("16F877A"); }
TEST(MuldivPrefixDwordSim, PrefixedNarrowOperandsBesideADwordOn16BitCore) { RunOn("18F452"); }

} // namespace muldiv_prefix_dword_sim_test
