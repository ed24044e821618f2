// Code moved towards the end of program memory by ORG: the count of words used stays small, so
// only the highest address written tells that the code runs past the device's end. Such a program
// is refused with the compiler's own message and leaves no HEX file; one that ends on the last
// word it may use still builds.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "driver/Driver.h"

using namespace kxtest;

namespace {

constexpr const char* kDoesNotFit =
    "The program code does not fit in the PICmicro. Reduce the program size, or switch to a larger device.";

struct OrgDevice {
    const char* name;
    uint32_t size; // program memory in addresses: words, bytes on the 16-bit core
    uint32_t step; // one instruction word in addresses
};

enum class Fit { Fits, DoesNotFit, Other };

std::string Program(const OrgDevice& d, uint32_t org) {
    return std::string("DEVICE ") + d.name + "\nDIM VC AS BYTE\nORG " + std::to_string(org) + "\nVC = 1\nFINISH: GOTO FINISH\n";
}

Fit Compile(const OrgDevice& d, uint32_t org, std::string& why) {
    TempDir dir;
    const auto out = CompileText(dir, Program(d, org));
    why = std::string(d.name) + " ORG " + std::to_string(org) + ":\n" + out.ResultText();
    if (out.succeeded) return out.exitStatus == ExitSuccess && dir.Exists("PROG.HEX") ? Fit::Fits : Fit::Other;
    const bool message = out.result.size() == 2 && out.result[0] == "ERROR" && out.result[1] == kDoesNotFit;
    return message && !dir.Exists("PROG.HEX") ? Fit::DoesNotFit : Fit::Other;
}

class CodeFitOrg : public testing::TestWithParam<OrgDevice> {};

INSTANTIATE_TEST_SUITE_P(Devices, CodeFitOrg,
                         testing::Values(OrgDevice{"16F505", 1024, 1}, OrgDevice{"16F877A", 8192, 1}, OrgDevice{"18F452", 32768, 2}),
                         [](const auto& info) { return std::string("PIC") + info.param.name; });

// Moving the code up one word at a time: it fits until its last word passes the last usable
// address, and from the next word on it is refused, also far past the end.
TEST_P(CodeFitOrg, CodeMovedPastTheEndDoesNotFit) {
    const OrgDevice& d = GetParam();
    std::string why;
    uint32_t org = d.size - 16 * d.step;
    ASSERT_EQ(Compile(d, org, why), Fit::Fits) << why;
    Fit fit = Fit::Fits;
    while (fit == Fit::Fits && org < d.size) {
        org += d.step;
        fit = Compile(d, org, why);
    }
    EXPECT_EQ(fit, Fit::DoesNotFit) << why;
    EXPECT_LT(org, d.size) << "code ending on the last word was refused only at the end itself";
    EXPECT_EQ(Compile(d, org - d.step, why), Fit::Fits) << why;
    // Far past the end the ORG itself is refused, at its line.
    TempDir dir;
    const uint32_t far = d.size + 16 * d.step;
    const auto out = CompileText(dir, Program(d, far));
    ASSERT_EQ(out.result.size(), 2u) << out.ResultText();
    EXPECT_TRUE(out.result[1].starts_with("Error at Line [3]") && out.result[1].find("ORG " + std::to_string(far) + " is past the end") != std::string::npos)
        << out.ResultText();
    EXPECT_FALSE(dir.Exists("PROG.HEX"));
}

} // namespace
