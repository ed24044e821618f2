// The 12-bit core model that runs the parts gpsim lacks. It is held against gpsim: the simulator
// programs of the 12-bit parts that gpsim runs, which check only RAM, must pass in the model too;
// and an assembler program on a 2048-word part checks what those programs cannot reach (page 3,
// bank 3, the computed jump's cleared bit 8, the two-level stack).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "SimHarness.h"
#include "TestSupport.h"

namespace {

// A program file, and the 12-bit part to run it for when the file names several.
struct TwelveBitProgram {
    const char* file;
    const char* device;
};
void PrintTo(const TwelveBitProgram& p, std::ostream* os) { *os << p.file << " " << p.device; }

class ModelAgainstGpsim : public ::testing::TestWithParam<TwelveBitProgram> {};

TEST_P(ModelAgainstGpsim, TheProgramPassesInTheModelAsInGpsim) {
    const std::string name = GetParam().file;
    std::string text;
    for (const std::string& line : kxtest::ReadLines(kxsim::SimProgramsDir() + name)) text += line + "\n";
    ASSERT_FALSE(text.empty()) << name;
    auto parsed = kxsim::ParseDirectives(text, kxsim::SourceKind::Basic);
    ASSERT_TRUE(parsed.errors.empty()) << name;
    ASSERT_FALSE(parsed.options.expect.empty()) << name;
    parsed.options.coreModel = true;
    parsed.options.device = GetParam().device;
    const auto program = kxsim::ProgramForDevice(text, parsed.options.device);
    ASSERT_TRUE(program) << name;
    const auto outcome = kxsim::RunSimProgram(*program, parsed.options, name);
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    EXPECT_EQ(outcome.simulatorOutput, "core model: reached the end");
}

INSTANTIATE_TEST_SUITE_P(
    TwelveBitPrograms, ModelAgainstGpsim,
    ::testing::Values(TwelveBitProgram{"arrays_every_form_16f505.bas", "16F505"}, TwelveBitProgram{"bits_16f505.bas", "16F505"},
                      TwelveBitProgram{"lookup_16f505.bas", "16F505"}, TwelveBitProgram{"lookup_long_16f505.bas", "16F505"},
                      TwelveBitProgram{"set_clear_swap_16f505.bas", "16F505"},
                      TwelveBitProgram{"signed_elements_16f505_16f877a_18f452.bas", "16F505"},
                      TwelveBitProgram{"arrays_word_across_banks_12f509.bas", "12F509"}, TwelveBitProgram{"branch_12f509.bas", "12F509"},
                      TwelveBitProgram{"for_loops_12f509.bas", "12F509"},
                      TwelveBitProgram{"operators_in_conditions_12f509_16f877a_18f452.bas", "12F509"},
                      TwelveBitProgram{"select_12f509.bas", "12F509"}, TwelveBitProgram{"shift_edges_12f509.bas", "12F509"}));

// Page 3 reached by a call from page 0 and left by a return; a computed jump in page 1 (bit 8 of the
// counter cleared, bits 9 and 10 from STATUS); bank 3 through FSR; the carry of an addition and of
// a rotation; a call nested two deep.
constexpr const char* kCoreProgram = R"(	LIST p=16F57, r=DEC
	#include <p16f57.inc>
SUM3	EQU 0x70
LOW0	EQU 0x10
TABLED	EQU 0x11
CARRIES	EQU 0x12
DEEP	EQU 0x0A
	ORG 0x7FF
	goto Start
	ORG 0
Start	bcf FSR,5
	bcf FSR,6
	clrf LOW0
	clrf CARRIES
	clrf DEEP
	bsf STATUS,PA0
	bsf STATUS,PA1
	call AddInPage3
	clrf STATUS
	movlw 2
	bsf STATUS,PA0
	call Table
	bcf STATUS,PA0
	movwf TABLED
	movlw 200
	movwf LOW0
	movlw 100
	addwf LOW0,f
	rlf CARRIES,f
	rlf CARRIES,f
	call Outer
Finish	goto Finish
Outer	call Inner
	incf DEEP,f
	retlw 0
Inner	incf DEEP,f
	retlw 0
	ORG 0x200
Table	addwf PCL,f
	retlw 10
	retlw 20
	retlw 30
	ORG 0x600
AddInPage3
	bsf FSR,5
	bsf FSR,6
	movlw 7
	movwf SUM3
	addwf SUM3,f
	bcf FSR,5
	bcf FSR,6
	retlw 0
	END
)";

TEST(BaselineModel, RunsPagesBanksComputedJumpsAndTheStackAsTheCoreDoes) {
    kxsim::SimOptions options;
    options.end = "Finish";
    options.cycleLimit = 10000;
    options.expect = {{{"SUM3", 1}, 14, false, "14"},     {{"TABLED", 1}, 30, false, "30"}, {{"LOW0", 1}, 44, false, "44"},
                      {{"CARRIES", 1}, 2, false, "2"},    {{"DEEP", 1}, 2, false, "2"}};
    const auto outcome = kxsim::RunSimAssembler(kCoreProgram, options, "core57.asm");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    EXPECT_TRUE(outcome.reachedEnd);
}

// What the model cannot show is refused, not passed over.
TEST(BaselineModel, PinsAndSerialLinesAreRefused) {
    kxsim::SimOptions options;
    options.end = "Finish";
    options.expectPins = {{"portb0", "PORTB.0", 1}};
    const auto outcome = kxsim::RunSimAssembler(kCoreProgram, options, "pins57.asm");
    EXPECT_FALSE(outcome.Passed());
    EXPECT_NE(outcome.Diagnosis().find("runs in the core model, which has no pins"), std::string::npos) << outcome.Diagnosis();
}

} // namespace
