// Constants that make a program unable to do what it says are refused at their line: a FOR whose
// constant STEP is 0 (it never reaches its limit), a DATA, LDATA, CDATA or EDATA without a value (a
// table of nothing, read past its end), and an ADIN_RES the device's converter cannot give (ADIN
// would return another width than declared). Their sensible neighbours still compile: a STEP held
// in a variable, an EDATA value above 255 (two bytes, low first), the converter's own resolutions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace constant_sense_errors_test {

struct Refused {
    const char* device;
    const char* line4; // the statement at line 4, after DEVICE, a constant 0 and the DIMs
    const char* message;
};

const char* const kStepZero = "STEP 0 never reaches the limit: the FOR-NEXT loop would not end";
const char* const kMissing = "Variable or Value is Missing";

const std::vector<Refused> kRefused = {
    {"16F877A", "FOR B = 1 TO 10 STEP 0\nNEXT", kStepZero},
    {"16F877A", "FOR W = 10 TO 1 STEP -0\nNEXT", kStepZero},
    {"18F452", "FOR W = 1 TO 10 STEP $0\nNEXT", kStepZero},
    {"16F505", "FOR B = 1 TO 10 STEP NOUGHT\nNEXT", kStepZero},
    {"16F877A", "DATA", kMissing},
    {"18F452", "DATA : B = 1", kMissing},
    {"16F877A", "LDATA", kMissing},
    {"18F452", "LDATA ' no values", kMissing},
    {"16F877A", "CDATA", kMissing},
    {"18F452", "CDATA", kMissing},
    {"16F877A", "EDATA", kMissing},
    {"18F452", "EDATA", kMissing},
    {"16F877A", "DECLARE ADIN_RES 9", "ADIN_RES 9 is not a resolution of the 16F877A's converter: it gives 8 or 10 bits"},
    {"16F877A", "DECLARE ADIN_RES 12", "ADIN_RES 12 is not a resolution of the 16F877A's converter: it gives 8 or 10 bits"},
    {"18F452", "DECLARE ADIN_RES 16", "ADIN_RES 16 is not a resolution of the 18F452's converter: it gives 8 or 10 bits"},
    {"16F72", "DECLARE ADIN_RES 10", "ADIN_RES 10 is not a resolution of the 16F72's converter: it gives 8 bits"},
};

std::string Program(const char* device, const std::string& line4) {
    return "DEVICE " + std::string(device) + "\nSYMBOL NOUGHT = 0\nDIM B AS BYTE, W AS WORD\n" + line4 + "\nB = 0\nEND\n";
}

TEST(ConstantSense, AConstantThatMakesTheProgramUnableToDoWhatItSaysIsRefusedAtItsLine) {
    for (const Refused& r : kRefused) {
        TempDir dir;
        const auto out = CompileText(dir, Program(r.device, r.line4));
        const std::vector<std::string> expected = {"ERROR", "Error at Line [4]\tIn file [PROG.BAS]\t\t*** " + std::string(r.message) + "! ***"};
        EXPECT_EQ(out.result, expected) << r.device << ": " << r.line4;
        EXPECT_EQ(out.exitStatus, 1) << r.line4;
    }
}

TEST(ConstantSense, TheirSensibleNeighboursCompile) {
    for (const auto& [device, line4] : std::vector<std::pair<const char*, const char*>>{
             {"16F877A", "FOR B = 1 TO 10 STEP W : NEXT"},
             {"16F877A", "FOR B = 1 TO 10 STEP 3 : NEXT"},
             {"16F877A", "DECLARE ADIN_RES 10 : W = ADIN 0"},
             {"16F877A", "DECLARE ADIN_RES 8 : W = ADIN 0"},
             {"16F72", "DECLARE ADIN_RES 8 : W = ADIN 0"},
             {"16F877A", "DATA 1, 2 : B = READ"},
         }) {
        TempDir dir;
        const auto out = CompileText(dir, Program(device, line4));
        EXPECT_TRUE(out.succeeded) << device << ": " << line4 << ": " << out.ResultText();
    }
}

// EDATA 300 is a value of two bytes, low byte first: the EEPROM holds what the program says.
TEST(ConstantSense, AnEdataValueAbove255TakesTwoBytes) {
    TempDir dir;
    const auto out = CompileText(dir, Program("16F877A", "EDATA 300, 7"));
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    std::vector<std::string> bytes;
    for (const std::string& line : out.library)
        if (line.rfind("\tDE ", 0) == 0) bytes.push_back(line.substr(4));
    EXPECT_EQ(bytes, (std::vector<std::string>{std::to_string(300 & 255), std::to_string(300 >> 8), "7"}));
}

} // namespace constant_sense_errors_test
