// On the 12-bit core the direction registers and OPTION can only be written, so the program keeps
// copies in RAM and passes every change of a copy on with Tris or Option. An operator that changes a
// copy in place (AND, OR, XOR, a shift) must pass it on after its last write, as a store does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct Case {
    const char* statement;
    const char* copy;     // the RAM copy the statement changes
    const char* passOn;   // the instruction that passes it on
};

// Whether the line writes the register: its operand is the register, with ",F" or as Movwf, Clrf,
// Bsf or Bcf.
bool Writes(const std::string& line, const std::string& reg) {
    for (const std::string& form : {"\tMovwf " + reg, "\tClrf " + reg, "\tBsf " + reg + ",", "\tBcf " + reg + ","})
        if (line.rfind(form, 0) == 0 && (form.back() == ',' || line.size() == form.size())) return true;
    return line.find(" " + reg + ",F") != std::string::npos;
}

TEST(ShadowRegisters, AnOperatorChangingACopyInPlacePassesItOn) {
    const Case cases[] = {
        {"OPTION_REG = OPTION_REG & $DF", "OPTION_REG", "\tOption"},
        {"TRISB = TRISB | 1", "TRISB", "\tTris PORTB"},
        {"TRISB = TRISB ^ N", "TRISB", "\tTris PORTB"},
        {"TRISB = N & TRISB", "TRISB", "\tTris PORTB"},
        {"TRISB = TRISB >> 1", "TRISB", "\tTris PORTB"},
        {"TRISB = TRISB << 6", "TRISB", "\tTris PORTB"},
        {"TRISB = TRISB << N", "TRISB", "\tTris PORTB"},
        {"TRISB.3 = N & 1", "TRISB", "\tTris PORTB"},
        {"TRISB.3 = N >> 2", "TRISB", "\tTris PORTB"},
        {"TRISB = TRISB >> 8", "TRISB", "\tTris PORTB"},
    };
    for (const Case& k : cases) {
        TempDir dir;
        const auto out = CompileText(dir, std::string("DEVICE 12F509\nDIM N AS BYTE\nN = 3\n") + k.statement + "\n");
        ASSERT_TRUE(out.succeeded) << k.statement << "\n" << out.ResultText();
        size_t lastWrite = out.asmText.size();
        size_t lastPassOn = out.asmText.size();
        for (size_t i = 0; i < out.asmText.size(); ++i) {
            if (Writes(out.asmText[i], k.copy)) lastWrite = i;
            if (out.asmText[i].rfind(k.passOn, 0) == 0) lastPassOn = i;
        }
        ASSERT_LT(lastWrite, out.asmText.size()) << k.statement << ": the copy is never written";
        EXPECT_LT(lastPassOn, out.asmText.size()) << k.statement << ": the change is never passed on";
        EXPECT_GT(lastPassOn, lastWrite) << k.statement << ": the last change is not passed on";
    }
}

} // namespace
