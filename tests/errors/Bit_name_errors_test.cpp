// A name after a dot that is no bit of the register or variable before it (a bit of another register,
// a bit no register has, a name that is no constant) is refused at its line, in every place a bit is
// written: an assignment's target, an operand, a condition, a pin, and the SYMBOL, VAR and DIM
// aliases. The message names the register that holds a bit of that name, or how a bit is written.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

// Where a bit stands in a statement; {B} is the bit as written.
const char* const kBitPlaces[] = {
    "{B} = 1",           "XX = {B}",         "IF {B} = 1 THEN XX = 2", "HIGH {B}", "SYMBOL AL = {B}",
    "AL VAR {B}",        "DIM AL AS {B}",    "WHILE {B} = 0 : WEND",
};

struct WrongBit {
    const char* device;
    const char* bit;
    const char* message;
};

const WrongBit kWrongBits[] = {
    {"16F877A", "INTCON.RCIF", "'RCIF' is no bit of INTCON: the bit of that name is PIR1.RCIF"},
    {"16F877A", "PORTB.RB9", "'RB9' is no bit of PORTB: a bit is written by its number (PORTB.0 to PORTB.7), by a constant, or by its name in the device's include"},
    {"16F877A", "XX.GIE", "'GIE' is no bit of XX: the bit of that name is INTCON.GIE"},
    {"16F877A", "WW.NOPE", "'NOPE' is no bit of WW: a bit of a variable is written by its number (WW.0 to WW.15) or by a constant"},
    {"16F877A", "PORTB.XX", "'XX' is no bit of PORTB: a bit is written by its number (PORTB.0 to PORTB.7), by a constant, or by its name in the device's include"},
    {"18F452", "PORTB.GIE", "'GIE' is no bit of PORTB: the bits of that name are INTCON.GIE, INTCON1.GIE"},
    {"12F509", "GPIO.RB3", "'RB3' is no bit of GPIO: a bit is written by its number (GPIO.0 to GPIO.7), by a constant, or by its name in the device's include"},
};

std::string AtLine(int line, const std::string& text) { return "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** " + text + "! ***"; }

TEST(BitNameErrors, ANameThatIsNoBitOfItsRegisterIsRefusedAtItsLine) {
    for (const WrongBit& wrong : kWrongBits) {
        for (std::string place : kBitPlaces) {
            place.replace(place.find("{B}"), 3, wrong.bit);
            TempDir dir;
            const std::string source = std::string("DEVICE ") + wrong.device + "\nDIM XX AS BYTE, WW AS WORD\n" + place + "\nEND\n";
            const auto out = CompileText(dir, source);
            EXPECT_EQ(out.exitStatus, 1) << source;
            EXPECT_TRUE(out.HasResultLine(AtLine(3, wrong.message))) << source << "\n" << out.ResultText();
            // One message for the one mistake.
            const std::string text = out.ResultText();
            size_t errors = 0;
            for (size_t at = text.find("Error at Line"); at != std::string::npos; at = text.find("Error at Line", at + 1)) ++errors;
            EXPECT_EQ(errors, 1u) << source << "\n" << text;
        }
    }
}

} // namespace
