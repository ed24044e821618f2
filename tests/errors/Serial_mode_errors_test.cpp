// A constant mode whose bit time the crystal cannot keep is refused at the SEROUT's or SERIN's line,
// naming the fastest rate there is: the bit loops wait the bit time less their own instructions
// through the microsecond delay, which waits no less than its entry takes (24 microseconds at 4 MHz,
// 12 at 8 MHz). The fastest mode itself compiles, on each core and crystal with a floor, as do the
// flag bits above the bit time, a mode that is a variable and every mode at a faster crystal.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

using namespace kxtest;

namespace {

struct ModeCase {
    const char* device;
    int xtalMHz;
    const char* statement; // on line 5 of its program
    const char* message;   // "" for a clean compilation
};

const ModeCase kModeCases[] = {
    {"16F877A", 4, "SEROUT PORTB.0, 28, [\"U\"]", "Mode 28 is too fast for SEROUT with a 4MHz crystal: at most 20408 baud (mode 29)"},
    {"16F877A", 4, "SEROUT PORTB.0, 29, [\"U\"]", ""},
    {"16F877A", 4, "SERIN PORTB.1, 16384 + 20, [B]", "Mode 20 is too fast for SERIN with a 4MHz crystal: at most 20408 baud (mode 29)"},
    {"16F877A", 4, "SERIN PORTB.1, 16384 + 29, [B]", ""},
    {"16F877A", 4, "SEROUT2 PORTB.0\\PORTB.1, 0, 10, 100, L, [\"U\"]", "Mode 0 is too fast for SEROUT2 with a 4MHz crystal: at most 20408 baud (mode 29)"},
    {"16F877A", 4, "SERIN PORTB.1, W, [B]", ""},
    {"16F877A", 8, "SERIN PORTB.1, 4, [B]", "Mode 4 is too fast for SERIN with a 8MHz crystal: at most 40000 baud (mode 5)"},
    {"16F877A", 8, "SEROUT PORTB.0, 5, [\"U\"]", ""},
    {"16F877A", 10, "SEROUT PORTB.0, 0, [\"U\"]", ""},
    {"18F452", 4, "SEROUT PORTB.0, 26, [\"U\"]", "Mode 26 is too fast for SEROUT with a 4MHz crystal: at most 21276 baud (mode 27)"},
    {"18F452", 4, "SEROUT PORTB.0, 27 + 8192, [\"U\"]", ""},
    {"18F452", 4, "SERIN PORTB.1, 28, [B]", "Mode 28 is too fast for SERIN with a 4MHz crystal: at most 20408 baud (mode 29)"},
    {"18F452", 4, "SERIN2 PORTB.1, 29, [B]", ""},
    {"18F452", 8, "SEROUT PORTB.0, 3, [\"U\"]", "Mode 3 is too fast for SEROUT with a 8MHz crystal: at most 41666 baud (mode 4)"},
    {"18F452", 8, "SERIN PORTB.1, 5, [B]", ""},
    {"18F452", 20, "SERIN PORTB.1, 0, [B]", ""},
};

TEST(SerialModeErrors, AModeTheCrystalCannotKeepIsRefusedAtItsLine) {
    for (const ModeCase& k : kModeCases) {
        TempDir dir;
        const std::string source = std::string("DEVICE ") + k.device + "\nXTAL " + std::to_string(k.xtalMHz) +
                                   "\nDIM B AS BYTE\nDIM W AS WORD\n" + k.statement + "\nL:\nEND\n";
        const auto out = CompileText(dir, source);
        if (std::string(k.message).empty()) {
            EXPECT_TRUE(out.succeeded) << source << "\n" << out.ResultText();
            continue;
        }
        EXPECT_FALSE(out.succeeded) << source;
        EXPECT_NE(out.ResultText().find(std::string("Error at Line [5]") + "\tIn file [PROG.BAS]\t\t*** " + k.message), std::string::npos)
            << source << "\n" << out.ResultText();
    }
}

} // namespace
