// The 12-bit library must fit the first 256 words, where a CALL reaches: a program whose library
// outgrows them is refused. Every 12-bit program of the simulator tests compiles, and so does a
// program whose library of software I2C, serial decimal output, multiply and divide stood a few words
// under the limit before the bus routines learned to stop on a missing acknowledge.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SimHarness.h"
#include "TestSupport.h"

namespace {

constexpr const char* kLibraryRefusal = "The Library has exceeded the first 256";

// The first DEVICE line's part, upper case.
std::string DeviceOf(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::string upper = line;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        const size_t at = upper.find("DEVICE ");
        if (at != 0) continue;
        std::string part = upper.substr(7);
        while (!part.empty() && (part.back() == '\r' || part.back() == ' ')) part.pop_back();
        return part;
    }
    return "";
}

// The 12-bit parts the programs name: the 12C5xx, 12F5xx, 16C5x and 16F5x families.
bool Is12Bit(const std::string& part) {
    for (const char* prefix : {"12C5", "12F5", "16C5", "16F5", "16CR5"})
        if (part.rfind(prefix, 0) == 0) return part.size() <= 6 || part.find('A') == std::string::npos || part.rfind("16F5", 0) == 0;
    return false;
}

TEST(Library12Fit, NoTwelveBitProgramOfTheTestsOutgrowsTheFirst256Words) {
    int checked = 0;
    for (const std::string& path : kxsim::FindSimPrograms()) {
        if (path.size() < 4 || path.substr(path.size() - 4) != ".bas") continue;
        std::ifstream in(kxsim::SimProgramsDir() + path);
        std::stringstream text;
        text << in.rdbuf();
        if (!Is12Bit(DeviceOf(text.str()))) continue;
        kxtest::TempDir dir;
        const auto out = kxtest::CompileText(dir, text.str());
        EXPECT_EQ(out.ResultText().find(kLibraryRefusal), std::string::npos) << path << "\n" << out.ResultText();
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

TEST(Library12Fit, BusDecimalAndArithmeticStillFit) {
    const std::string program = R"(DEVICE 16F505
XTAL 4
DECLARE RSOUT_PIN PORTC.0
DECLARE SERIAL_BAUD 9600
DECLARE SDA_PIN PORTB.0
DECLARE SCL_PIN PORTB.1
DIM K AS BYTE, V AS BYTE, T AS WORD
T = 0
FOR K = 0 TO 7
    V = K * 3
    T = T + V
    RSOUT DEC3 V, 13
    BUSOUT $A0, K + 8, [V]
NEXT
T = T / 3
END
)";
    kxtest::TempDir dir;
    const auto out = kxtest::CompileText(dir, program);
    EXPECT_EQ(out.exitStatus, 0) << out.ResultText();
    EXPECT_EQ(out.ResultText().find(kLibraryRefusal), std::string::npos) << out.ResultText();
}

} // namespace
