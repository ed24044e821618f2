// The graphic LCD commands on 16-bit core devices, run in gpsim on two parts and crystals (the
// enable pulse is stretched above 20 MHz): the writes to the data and control ports are decoded into
// the two controllers' memory (Lcd_decoder.h) and compared dot by dot with what each command should
// draw (Glcd_model.h). PRINT reads its characters from a font table in code memory or from a 24xx
// EEPROM on the I2C bus; PIXEL, LCDREAD, XOR, OR, PLOT and UNPLOT read the display through data
// lines that pull-ups hold at a known value.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "Glcd_model.h"
#include "Lcd_decoder.h"
#include "Parallel.h"
#include "SimHarness.h"

namespace {

using namespace kxsim;

struct Target {
    std::string device;
    int xtal;
};

const Target kTargets[] = {{"18F452", 20}, {"18F4520", 40}};

// The control lines on one port (EN 0, RW 1, RS 2, CS1 3, CS2 4), the data on PORTD.
std::string Declares(const Target& t, int internalFont, const std::string& control = "PORTC") {
    return "DEVICE " + t.device + "\nXTAL " + std::to_string(t.xtal) + "\nDECLARE LCD_TYPE 1\nDECLARE LCD_DTPORT PORTD\nDECLARE LCD_ENPIN " +
           control + ".0\nDECLARE LCD_RWPIN " + control + ".1\nDECLARE LCD_RSPIN " + control + ".2\nDECLARE LCD_CS1PIN " + control +
           ".3\nDECLARE LCD_CS2PIN " + control + ".4\nDECLARE INTERNAL_FONT " + std::to_string(internalFont) + "\n";
}

GlcdWiring WiringOn(const std::string& gpsimPort) { return {gpsimPort, 0, 2, 1, 3, 4, "portd"}; }

// The two fonts as a code-memory table under the label FONT.
std::string FontTable() {
    std::string text = "FONT:\n";
    for (int font = 0; font < 2; ++font)
        for (int code = 0; code < 128; ++code) {
            text += "CDATA ";
            for (int k = 0; k < 6; ++k) text += std::to_string(FontByte(font, code, k)) + (k < 5 ? ", " : "\n");
        }
    return text;
}

struct GlcdRun {
    GlcdScreen screen;
    SimOutcome outcome;
};

// The run alone, which may go on a thread of its own; ExpectRanToEnd checks it.
GlcdRun SimulateGlcd(const Target& t, const std::string& name, const std::string& program, SimOptions options,
                     const std::string& control = "portc", bool csActiveHigh = false) {
    options.device = t.device;
    options.xtalMHz = t.xtal;
    options.cycleLimit = 8'000'000;
    options.logWrites = {control, "portd"};
    GlcdRun run;
    run.outcome = RunSimProgram(program, options, name + ".BAS");
    GlcdWiring wiring = WiringOn(control);
    wiring.csActiveHigh = csActiveHigh;
    run.screen = DecodeGlcd(run.outcome.writes, wiring);
    return run;
}

void ExpectRanToEnd(const GlcdRun& run, const Target& t, const std::string& name) {
    EXPECT_TRUE(run.outcome.Passed()) << t.device << " " << run.outcome.Diagnosis();
    EXPECT_TRUE(run.outcome.reachedEnd) << name << " on " << t.device << " did not reach its END: a loop ran on";
}

GlcdRun RunGlcd(const Target& t, const std::string& name, const std::string& program, SimOptions options, const std::string& control = "portc",
               bool csActiveHigh = false) {
    GlcdRun run = SimulateGlcd(t, name, program, std::move(options), control, csActiveHigh);
    ExpectRanToEnd(run, t, name);
    return run;
}

GlcdScreen RunWithFontTable(const Target& t, const std::string& name, const std::string& body, SimOptions options = {}) {
    return RunGlcd(t, name, Declares(t, 1) + body + "END\n" + FontTable(), std::move(options)).screen;
}

TEST(LcdGraphic18Sim, ShapesDrawTheirDots) {
    const std::string body = R"(DIM X AS BYTE, Y AS BYTE
CLS
PLOT 20, 10
PLOT 63, 127
UNPLOT 5, 5
LINE 1, 0, 0, 10, 3
LINETO 1, 5, 9
LINETO 1, 40, 2
X = 64 : Y = 32
BOX 1, X, Y, 3
CIRCLE 1, 100, 40, 5
CIRCLE 1, 2, 60, 4
LINE 1, 120, 60, 90, 20
)";
    // The long runs of the two parts go on two threads at once, and are checked afterwards.
    std::vector<GlcdRun> runs(std::size(kTargets));
    kxtest::RunInParallel(runs.size(), [&](size_t k) {
        runs[k] = SimulateGlcd(kTargets[k], "SHAPES", Declares(kTargets[k], 1) + body + "END\n" + FontTable(), {});
    });
    Dots expected;
    Dot(expected, 10, 20);
    Dot(expected, 127, 63);
    SteppedLine(expected, 0, 0, 10, 3);
    SteppedLine(expected, 10, 3, 5, 9);
    SteppedLine(expected, 5, 9, 40, 2);
    Box(expected, 64, 32, 3);
    Circle(expected, 100, 40, 5);
    Circle(expected, 2, 60, 4);
    SteppedLine(expected, 120, 60, 90, 20);
    for (size_t k = 0; k < runs.size(); ++k) {
        const Target& t = kTargets[k];
        const GlcdScreen& screen = runs[k].screen;
        ExpectRanToEnd(runs[k], t, "SHAPES");
        EXPECT_EQ(screen.Dots(), expected) << t.device;
        EXPECT_EQ(screen.cleared.size(), 1024u) << t.device << ": CLS writes 0 to every byte of both controllers";
    }
}

// The table of lines of the 14-bit core's test: the same statements draw the same dots. (The
// stepping does not depend on the part: one is enough.)
TEST(LcdGraphic18Sim, LinesOfATableOfDistancesDrawTheirDots) {
    const LineTable table = LinesInCells();
    EXPECT_EQ(RunWithFontTable(kTargets[0], "LINES", table.program).Dots(), table.expected);
}

// Operands that could make the loops run on or wrap: a half side of 255 (about a centre whose sides,
// one dot beside it modulo 256, are all off the display, so that the 2048 dots cost no display
// access), ends 128 and 255 apart, a radius of 0, and a circle that runs past the bottom edge, whose
// rows of 128 and more must not come back at the top. (Long: one part is enough.)
TEST(LcdGraphic18Sim, ShapesEndAndStayOnTheDisplay) {
    const GlcdScreen screen = RunWithFontTable(kTargets[0], "BOUNDS", R"(BOX 1, 200, 100, 255
LINE 1, 0, 20, 128, 20
LINE 1, 127, 63, 0, 0
LINE 1, 0, 0, 255, 1
CIRCLE 1, 50, 50, 0
CIRCLE 1, 64, 60, 70
)");
    Dots expected;
    Box(expected, 200, 100, 255);
    SteppedLine(expected, 0, 20, 128, 20);
    SteppedLine(expected, 127, 63, 0, 0);
    SteppedLine(expected, 0, 0, 255, 1);
    Circle(expected, 50, 50, 0);
    Circle(expected, 64, 60, 70);
    EXPECT_EQ(screen.Dots(), expected);
}

// Characters are the font's six bytes at 6 dots per character column; AT takes the line and the
// column, a number goes out as its digits, INVERSE complements, FONT 1 reads 768 bytes further, and
// a character begun at column 120 ends at 125 and the next starts at column 0 of the same line.
// LCDWRITE puts its bytes at successive columns, across the two controllers, going on at column 0
// past column 127; a page and column out of range are taken modulo 8 and 128. CURSOR takes the line
// and the column as AT does.
TEST(LcdGraphic18Sim, PrintAndLcdWritePutTheirBytes) {
    for (const Target& t : kTargets) {
        const GlcdScreen screen = RunWithFontTable(t, "PRINT", R"(DIM V AS WORD, C AS BYTE
V = 305 : C = 2
PRINT AT 1, 2, "A", C
PRINT AT 2, 0, DEC V
PRINT AT 3, 20, INVERSE 1, "Z", INVERSE 0, "K"
PRINT AT 5, 4, FONT 1, "a", FONT 0, "a"
LCDWRITE 7, 62, [$81, $42, $24]
LCDWRITE 6, 126, [$11, $22, $33]
LCDWRITE 9, 200, [$44]
CURSOR 6, 10
PRINT "Q"
)");
        Dots expected;
        Glyph(expected, 1, 12, GlyphBytes(0, 'A'));
        Glyph(expected, 1, 18, GlyphBytes(0, 2));
        Glyph(expected, 2, 0, GlyphBytes(0, '3'));
        Glyph(expected, 2, 6, GlyphBytes(0, '0'));
        Glyph(expected, 2, 12, GlyphBytes(0, '5'));
        std::vector<int> inverse;
        for (const int byte : GlyphBytes(0, 'Z')) inverse.push_back(byte ^ 255);
        Glyph(expected, 3, 120, inverse);
        Glyph(expected, 3, 0, GlyphBytes(0, 'K'));
        Glyph(expected, 5, 24, GlyphBytes(1, 'a'));
        Glyph(expected, 5, 30, GlyphBytes(0, 'a'));
        Glyph(expected, 7, 62, {0x81, 0x42, 0x24});
        Glyph(expected, 6, 126, {0x11, 0x22});
        Glyph(expected, 6, 0, {0x33});
        Glyph(expected, 1, 72, {0x44});
        Glyph(expected, 6, 60, GlyphBytes(0, 'Q'));
        EXPECT_EQ(screen.Dots(), expected) << t.device;
    }
}

// The settings that change the routines' text: chip selects active high, a strobe held 5
// microseconds through the delay routine, the watchdog running (cleared in the long loops). The
// same statements draw the same dots.
TEST(LcdGraphic18Sim, InvertedSelectsAStrobeDelayAndTheWatchdogDrawAlike) {
    const Target& t = kTargets[1];
    const GlcdRun run = RunGlcd(t, "VARIANTS", Declares(t, 1) + R"(DECLARE GLCD_CS_INVERT ON
DECLARE GLCD_STROBE_DELAY 5
DECLARE WATCHDOG ON
CLS
PLOT 3, 70
LINE 1, 60, 10, 70, 14
CIRCLE 1, 64, 32, 6
PRINT AT 7, 10, "W"
LCDWRITE 0, 63, [$0F, $F0]
END
)" + FontTable(),
                                SimOptions{}, "portc", true);
    Dots expected;
    Dot(expected, 70, 3);
    SteppedLine(expected, 60, 10, 70, 14);
    Circle(expected, 64, 32, 6);
    Glyph(expected, 7, 60, GlyphBytes(0, 'W'));
    Glyph(expected, 0, 63, {0x0F, 0xF0});
    EXPECT_EQ(run.screen.Dots(), expected);
    EXPECT_EQ(run.screen.cleared.size(), 1024u);
}

// With data lines 3 and 5 pulled up, every display byte reads $28: PIXEL gives bit (row mod 8) of it,
// LCDREAD all of it, XOR and OR combine the glyph with it, PLOT and UNPLOT change one bit of it.
TEST(LcdGraphic18Sim, ReadsSeeTheDataLines) {
    SimOptions options;
    options.gpsimLines = {"module library libgpsim_modules", "module load pullup PU3", "module load pullup PU5",
                          "node nD3",  "node nD5", "attach nD3 portd3 PU3.pin", "attach nD5 portd5 PU5.pin"};
    options.reads = {{"PX", 0}, {"PY", 0}, {"PZ", 0}, {"LR", 0}};
    for (const Target& t : kTargets) {
        const GlcdRun run = RunGlcd(t, "READS", Declares(t, 1) + R"(DIM PX AS BYTE, PY AS BYTE, PZ AS BYTE, LR AS WORD
PX = 99 : PY = 99 : PZ = 99 : LR = 999
PX = PIXEL 3, 10
PY = PIXEL 2, 10
PZ = PIXEL 13, 70
LR = LCDREAD 7, 100
PRINT AT 1, 0, XOR 1, "A"
PRINT AT 3, 0, XOR 0, OR 1, "B"
PLOT 40, 50
UNPLOT 43, 60
END
)" + FontTable(),
                                    options);
        EXPECT_EQ(run.outcome.Value("PX"), 1u) << t.device;
        EXPECT_EQ(run.outcome.Value("PY"), 0u) << t.device;
        EXPECT_EQ(run.outcome.Value("PZ"), 1u) << t.device;
        EXPECT_EQ(run.outcome.Value("LR"), 0x28u) << t.device;
        Dots expected;
        std::vector<int> xored, ored;
        for (const int byte : GlyphBytes(0, 'A')) xored.push_back(byte ^ 0x28);
        for (const int byte : GlyphBytes(0, 'B')) ored.push_back(byte | 0x28);
        Glyph(expected, 1, 0, xored);
        Glyph(expected, 3, 0, ored);
        Glyph(expected, 5, 50, {0x29});
        Glyph(expected, 5, 60, {0x20});
        EXPECT_EQ(run.screen.Dots(), expected) << t.device;
    }
}

// PIXEL and LCDREAD as operands of longer expressions and in conditions, each display byte reading
// $28. Their routines work in PP7: the product computed first waits elsewhere while they run.
TEST(LcdGraphic18Sim, ReadsAreOperandsOfExpressions) {
    SimOptions options;
    options.gpsimLines = {"module library libgpsim_modules", "module load pullup PU3", "module load pullup PU5",
                          "node nD3",  "node nD5", "attach nD3 portd3 PU3.pin", "attach nD5 portd5 PU5.pin"};
    options.reads = {{"PX", 0}, {"MIXED", 0}, {"LR", 0}, {"OK", 0}};
    for (const Target& t : kTargets) {
        const GlcdRun run = RunGlcd(t, "OPERANDS", Declares(t, 1) + R"(DIM A AS BYTE, B AS BYTE, PX AS BYTE, MIXED AS BYTE, LR AS WORD, OK AS BYTE
A = 3 : B = 5
PX = 1 + PIXEL 3, 5 + 5
MIXED = A * B + PIXEL 13, 70
LR = 2 * LCDREAD 7, 100
OK = 0
IF PIXEL 2, 10 + 0 = 0 THEN OK = 1
IF 1 + LCDREAD A, B = $29 THEN OK = OK + 2
END
)" + FontTable(),
                                    options);
        EXPECT_EQ(run.outcome.Value("PX"), 2u) << t.device;
        EXPECT_EQ(run.outcome.Value("MIXED"), 16u) << t.device;
        EXPECT_EQ(run.outcome.Value("LR"), 0x50u) << t.device;
        EXPECT_EQ(run.outcome.Value("OK"), 3u) << t.device;
    }
}

// One way to reach the font EEPROM: the software bus on any two pins, or the MSSP module on its own
// pins (RC4, RC3) when the program uses it, here for a byte written far from the font. The display's
// control lines are on PORTB, made digital.
struct FontBus {
    std::string sda, scl, declares;
};

const FontBus kFontBuses[] = {
    {"portc6", "portc5", "DECLARE SDA_PIN PORTC.6\nDECLARE SCL_PIN PORTC.5\n"},
    {"portc4", "portc3", "DECLARE SDA_PIN PORTC.4\nDECLARE SCL_PIN PORTC.3\nHBUSOUT $A4, 30000, [7]\n"},
};

// The font in a 24xx256 EEPROM (two address bytes) at address pins 2: the glyphs of the characters
// printed are preloaded at 6 x code (768 further for font 1).
TEST(LcdGraphic18Sim, PrintReadsTheFontFromAnI2cEeprom) {
    for (const FontBus& bus : kFontBuses) {
        SimOptions options;
        options.gpsimLines = FontEepromLines(bus.sda, bus.scl, true, {{0, 'H'}, {0, 'i'}, {1, 'H'}, {0, '7'}});
        for (const Target& t : kTargets) {
            const GlcdRun run = RunGlcd(t, "EEFONT", Declares(t, 0, "PORTB") + "ALL_DIGITAL = TRUE\nDECLARE FONT_ADDR 2\n" + bus.declares + R"(DIM N AS BYTE
N = 7
PRINT AT 2, 3, "Hi", FONT 1, "H", FONT 0, DEC N
END
)",
                                        options, "portb");
            Dots expected;
            Glyph(expected, 2, 18, GlyphBytes(0, 'H'));
            Glyph(expected, 2, 24, GlyphBytes(0, 'i'));
            Glyph(expected, 2, 30, GlyphBytes(1, 'H'));
            Glyph(expected, 2, 36, GlyphBytes(0, '7'));
            EXPECT_EQ(run.screen.Dots(), expected) << t.device << " " << bus.sda;
        }
    }
}

} // namespace
