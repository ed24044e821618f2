// Where graphic PRINT takes its characters from, beyond the code-memory table: a 24xx EEPROM on the
// I2C bus on a 14-bit core device (the 16-bit core's case is in Lcd_graphic18_sim_test.cpp), and a
// print routine of the program's own named by GLCD_EXTERNAL_PRINT, on both cores. The displays are
// decoded from the port writes (Lcd_decoder.h) and compared dot by dot (Glcd_model.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "Glcd_model.h"
#include "Lcd_decoder.h"
#include "SimHarness.h"
#include "TestSupport.h"

namespace {

using namespace kxsim;

// The control lines on one port (EN 0, RW 1, RS 2, CS1 3, CS2 4), the data on PORTD.
std::string Declares(const std::string& device, int xtal, const std::string& control = "PORTC") {
    return "DEVICE " + device + "\nXTAL " + std::to_string(xtal) + "\nDECLARE LCD_TYPE 1\nDECLARE LCD_DTPORT PORTD\nDECLARE LCD_ENPIN " +
           control + ".0\nDECLARE LCD_RWPIN " + control + ".1\nDECLARE LCD_RSPIN " + control + ".2\nDECLARE LCD_CS1PIN " + control +
           ".3\nDECLARE LCD_CS2PIN " + control + ".4\n";
}

struct GlcdRun {
    GlcdScreen screen;
    SimOutcome outcome;
};

GlcdRun RunGlcd(const std::string& device, int xtal, const std::string& name, const std::string& program, SimOptions options,
                const std::string& control = "portc") {
    options.device = device;
    options.xtalMHz = xtal;
    options.cycleLimit = 8'000'000;
    options.logWrites = {control, "portd"};
    GlcdRun run;
    run.outcome = RunSimProgram(program, options, name + ".BAS");
    EXPECT_TRUE(run.outcome.Passed()) << device << " " << run.outcome.Diagnosis();
    EXPECT_TRUE(run.outcome.reachedEnd) << name << " on " << device << " did not reach its END";
    run.screen = DecodeGlcd(run.outcome.writes, {control, 0, 2, 1, 3, 4, "portd"});
    return run;
}

// One way to reach the font EEPROM: the software bus on any two pins, with the display's control
// lines on PORTC, or the MSSP module on its own pins (RC4, RC3) when the program uses it (here for a
// byte written far from the font), with the control lines on PORTB.
struct FontBus {
    std::string sda, scl, declares, control, gpsimControl;
};

const FontBus kFontBuses[] = {
    {"portb1", "portb2", "DECLARE SDA_PIN PORTB.1\nDECLARE SCL_PIN PORTB.2\n", "PORTC", "portc"},
    {"portc4", "portc3", "DECLARE SDA_PIN PORTC.4\nDECLARE SCL_PIN PORTC.3\nHBUSOUT $A0, 30000, [7]\n", "PORTB", "portb"},
};

// The font in a 24xx256 EEPROM (two address bytes) at address pins 0: the glyphs of the characters
// printed are preloaded at 6 x code (768 further for font 1); INVERSE complements them as they are
// read.
TEST(LcdGraphicFontsSim, PrintReadsTheFontFromAnI2cEepromOn14BitCores) {
    for (const FontBus& bus : kFontBuses) {
        SimOptions options;
        options.gpsimLines = FontEepromLines(bus.sda, bus.scl, false, {{0, 'O'}, {0, 'k'}, {1, 'O'}, {0, '4'}, {0, '2'}});
        const GlcdRun run = RunGlcd("16F877A", 20, "EEFONT14", Declares("16F877A", 20, bus.control) + "DECLARE INTERNAL_FONT 0\n" + bus.declares + R"(DIM N AS BYTE
N = 42
PRINT AT 4, 1, "Ok", FONT 1, INVERSE 1, "O", FONT 0, INVERSE 0, DEC N
END
)",
                                    options, bus.gpsimControl);
        Dots expected;
        Glyph(expected, 4, 6, GlyphBytes(0, 'O'));
        Glyph(expected, 4, 12, GlyphBytes(0, 'k'));
        std::vector<int> inverse;
        for (const int byte : GlyphBytes(1, 'O')) inverse.push_back(byte ^ 255);
        Glyph(expected, 4, 18, inverse);
        Glyph(expected, 4, 24, GlyphBytes(0, '4'));
        Glyph(expected, 4, 30, GlyphBytes(0, '2'));
        EXPECT_EQ(run.screen.Dots(), expected) << bus.sda;
    }
}

// A print routine of the program's own, as a user would put it in the INC folder: it writes each
// character's code as one column byte at the position AT gave, through LCDWRITE's routine; set@font
// writes the font table's address (low byte, then high byte) at the right end of the last line.
constexpr const char* kExternalPrint = R"(; a graphic print routine of the program's own: one column byte per character
print
	movwf _PPRINT#DATA
	movf _GLCD_YPOS,w
	movwf GEN
	movf _GLCD_XPOS,w
	movwf GENH
	movf _PPRINT#DATA,w
	call glcd@p
	incf _GLCD_XPOS,f
	movf _PPRINT#DATA,w
	return
set@font
	movlw 7
	movwf GEN
	movlw 126
	movwf GENH
	movf _PFONT_TBL#ADDRS,w
	call glcd@p
	movf _PFONT_TBL#ADDRSH,w
	call glcd@p
	return
)";

// The routine is put into the INC folder beside the compiler, where GLCD_EXTERNAL_PRINT looks for it;
// written under another name and renamed, so that a compilation running alongside never reads half
// a file.
void InstallExternalPrint() {
    const std::string folder = kxtest::BuildDir() + "/INC/";
    const std::string temporary = folder + "KXTESTPRT.INC." + std::to_string(::getpid());
    std::ofstream(temporary) << kExternalPrint;
    ASSERT_EQ(std::rename(temporary.c_str(), (folder + "KXTESTPRT.INC").c_str()), 0);
}

TEST(LcdGraphicFontsSim, AnExternalPrintRoutineDrawsTheCharacters) {
    InstallExternalPrint();
    for (const auto& [device, xtal] : {std::pair<std::string, int>{"16F877A", 20}, {"18F452", 20}}) {
        SimOptions options;
        options.reads = {{"ADDR", 2}};
        const GlcdRun run = RunGlcd(device, xtal, "EXTPRINT", Declares(device, xtal) + R"(DECLARE INTERNAL_FONT 1
DECLARE GLCD_EXTERNAL_PRINT KXTESTPRT
DIM ADDR AS WORD
CLS
ADDR = MYFONT
PRINT AT 2, 10, "AB", AT 5, 100, "C"
PRINT FONT MYFONT
END
MYFONT:
CDATA 1, 2, 3, 4
)",
                                    options);
        const auto address = run.outcome.Value("ADDR:2");
        ASSERT_TRUE(address.has_value()) << device;
        Dots expected;
        Glyph(expected, 2, 10, {'A', 'B'});
        Glyph(expected, 5, 100, {'C'});
        Glyph(expected, 7, 126, {static_cast<int>(*address & 255), static_cast<int>(*address >> 8)});
        EXPECT_EQ(run.screen.Dots(), expected) << device;
        EXPECT_EQ(run.screen.cleared.size(), 1024u) << device;
    }
}

} // namespace
