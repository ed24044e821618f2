// ORG places the code after it at an address of program memory: an address past its end (which the
// assembler would wrap round, or put among the ID, configuration or EEPROM data) and, on the 16-bit
// core, an odd byte address are refused at the ORG line; an address inside it still builds. An ORG
// whose code runs over code already placed is refused at the ORG, not by the assembler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace org_statement_test {

struct OrgDevice {
    const char* name;
    uint32_t size;     // program memory in addresses: words, bytes on the 16-bit core
    const char* unit;
};

constexpr OrgDevice kDevices[] = {{"16F505", 1024, "words"}, {"16F877A", 8192, "words"}, {"18F452", 32768, "bytes"}};

CompileOutcome CompileOrg(const TempDir& dir, const OrgDevice& d, uint32_t address) {
    return CompileText(dir, "DEVICE " + std::string(d.name) + "\nDIM X AS BYTE\nORG " + std::to_string(address) + "\nX = 1\nEND\n");
}

std::string At3(const std::string& text) { return "Error at Line [3]\tIn file [PROG.BAS]\t\t*** " + text + "! ***"; }

TEST(OrgStatement, AnAddressPastProgramMemoryIsRefusedAtItsLine) {
    for (const OrgDevice& d : kDevices) {
        for (const uint32_t address : {d.size, d.size + 2, 0x2100u, 0x10000u, 0x300000u}) {
            if (address < d.size) continue;
            TempDir dir;
            const auto out = CompileOrg(dir, d, address);
            const std::string text = "ORG " + std::to_string(address) + " is past the end of the " + d.name + "'s program memory (" +
                                     std::to_string(d.size) + " " + d.unit + ")";
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At3(text)})) << d.name << " ORG " << address;
            EXPECT_FALSE(dir.Exists("PROG.HEX")) << d.name;
        }
        TempDir dir;
        EXPECT_TRUE(CompileOrg(dir, d, d.size / 2).succeeded) << d.name;
    }
}

TEST(OrgStatement, AnOddAddressIsRefusedOnThe16BitCore) {
    TempDir dir;
    const auto out = CompileOrg(dir, kDevices[2], 0x401);
    EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At3("ORG 1025 is an odd address: an instruction starts at an even one")}));
}

TEST(OrgStatement, CodeOverCodeAlreadyPlacedIsRefusedAtTheOrg) {
    for (const OrgDevice& d : kDevices) {
        const uint32_t back = d.unit == std::string("bytes") ? 4 : 2;
        TempDir dir;
        const auto out = CompileText(dir, "DEVICE " + std::string(d.name) + "\nDIM X AS BYTE\nX = 1\nX = 2\nX = 3\nORG " +
                                              std::to_string(back) + "\nX = 4\nX = 5\nEND\n");
        ASSERT_EQ(out.result.size(), 2u) << d.name << ": " << out.ResultText();
        EXPECT_EQ(out.result[0], "ERROR") << d.name;
        const std::string head = "Error at Line [6]\tIn file [PROG.BAS]\t\t*** The code after ORG " + std::to_string(back) +
                                 " overwrites code already placed at address ";
        EXPECT_EQ(out.result[1].rfind(head, 0), 0u) << d.name << ": " << out.result[1];
        EXPECT_EQ(out.exitStatus, 1) << d.name;
        EXPECT_FALSE(dir.Exists("PROG.HEX")) << d.name;
    }
}

// An ORG into free memory past the code still builds.
TEST(OrgStatement, AnOrgPastTheCodeBuilds) {
    for (const OrgDevice& d : kDevices) {
        TempDir dir;
        const auto out = CompileText(dir, "DEVICE " + std::string(d.name) + "\nDIM X AS BYTE\nX = 1\nORG " + std::to_string(d.size / 2) +
                                              "\nX = 4\nEND\n");
        EXPECT_TRUE(out.succeeded) << d.name << ": " << out.ResultText();
    }
}

} // namespace org_statement_test
