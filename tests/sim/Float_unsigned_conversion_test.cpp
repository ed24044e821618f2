// The conversion of an unsigned 32-bit integer in the float accumulator (the product of two WORDs
// into a FLOAT) run in gpsim on a 16F877A and an 18F452 against the exact reference: the code the
// compiler writes for it, with the real float package, over values on both sides of 2^31, the
// largest products of two WORDs, and ties of the rounding that the halving must not decide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Float_reference.h"
#include "Library14Fixture.h"
#include "SimHarness.h"
#include "operators/Float_operators.h"

using namespace kxtest;

namespace {

constexpr const char* kSuffixes[] = {"", "H", "HH", "HHH"};

std::string Load(const std::string& name, uint32_t bytes) {
    std::string code;
    for (int k = 0; k < 4; ++k) code += "\tmovlw " + std::to_string((bytes >> (8 * k)) & 255) + "\n\tmovwf " + name + kSuffixes[k] + "\n";
    return code;
}

// A's four bytes against the expected ones in XP..XPHHH; a mismatch counts in FBAD and the first
// keeps its case number (in W on the call) in FFIRST.
constexpr const char* kCheck = R"(chk	movwf FCASE
	movf TVQ_AARG,w
	xorwf XP,w
	btfss STATUS,Z
	goto bad
	movf TVQ_AARGH,w
	xorwf XPH,w
	btfss STATUS,Z
	goto bad
	movf TVQ_AARGHH,w
	xorwf XPHH,w
	btfss STATUS,Z
	goto bad
	movf TVQ_AARGHHH,w
	xorwf XPHHH,w
	btfss STATUS,Z
	goto bad
	return
bad	incf FBAD,f
	btfsc FSEEN,0
	return
	bsf FSEEN,0
	movf FCASE,w
	movwf FFIRST
	return
)";

class UnsignedDwordIntoFloat : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Cores, UnsignedDwordIntoFloat, testing::Values("16F877A", "18F452"));

TEST_P(UnsignedDwordIntoFloat, RoundsEveryValueAsTheReference) {
    const std::vector<uint32_t> values = {0,          1,          65535,      0x7FFFFFFF, 0x80000000, 0x80000001, 2500000000u, 4294836225u,
                                          0xFFFFFFFF, 0x80000080, 0x80000081, 0x80000180, 0x800000FF, 0xFFFFFF80,  0xFFFFFF7F,  0x12345678};
    Library14Fixture f(GetParam());
    f.Declare({"_SIGN", "_AEXP", "_BEXP", "_FP_TEMP", "_FP_FLAGS", "TVQ_AARG", "TVQ_AARGH", "TVQ_AARGHH", "TVQ_AARGHHH", "TVQ_BARG", "TVQ_BARGH",
               "TVQ_BARGHH", "TVQ_BARGHHH", "PPZ", "_AARGB4"});
    for (const char* name : {"FCASE", "FBAD", "FSEEN", "FFIRST"}) f.Reserve(name, 1);
    f.Reserve("XP", 4);
    std::string code = GetParam() == "18F452" ? "\tCONFIG WDT = OFF\n" : "";
    code += "\tclrf FBAD\n\tclrf FSEEN\n";
    for (size_t k = 0; k < values.size(); ++k) {
        code += Load("TVQ_AARG", values[k]);
        f.c.out.asmlist.clear();
        ConvertUnsignedDwordInAccumulator(f.c);
        for (const std::string& line : f.c.out.asmlist) code += line + "\n";
        code += Load("XP", kxfloat::FromInteger(values[k]).bytes);
        code += "\tmovlw " + std::to_string(k) + "\n\tcall chk\n";
    }
    code += "Finish\tgoto Finish\n" + std::string(kCheck);
    f.Write();
    ASSERT_EQ(f.c.msg.ErrorCount, 0u);
    kxsim::SimOptions options;
    options.device = GetParam();
    options.end = "Finish";
    options.cycleLimit = 500'000;
    options.reads = {{"FBAD", 1}, {"FFIRST", 1}};
    const auto outcome = kxsim::RunSimAssembler(f.Program(code), options);
    ASSERT_TRUE(outcome.Passed() && outcome.reachedEnd) << outcome.Diagnosis();
    EXPECT_EQ(outcome.Value("FBAD:1").value_or(255), 0u) << "the first mismatch: " << values[outcome.Value("FFIRST:1").value_or(0)];
}

} // namespace
