// The graphic LCD commands run in gpsim: the writes to the data and control ports are decoded into the
// two controllers' memory (Lcd_decoder.h), and the dots drawn are compared with the dots each shape
// should have, worked out here: PLOT, LINE and LINETO (Bresenham), BOX, CIRCLE (midpoint), PRINT from
// the program's font table, LCDWRITE and CLS. Shapes whose operands could once make the drawing loops
// run on (half side 255, ends 128 apart, radius 0) must end and draw what they describe.
#include <gtest/gtest.h>

#include "Glcd_model.h"
#include "Lcd_decoder.h"
#include "SimHarness.h"

namespace {

using namespace kxsim;

const kxsim::GlcdWiring kWiring{"portc", 0, 2, 1, 3, 4, "portd"};

constexpr const char* kDeclares = R"(DEVICE 16F877A
XTAL 20
DECLARE LCD_TYPE 1
DECLARE LCD_DTPORT PORTD
DECLARE LCD_ENPIN PORTC.0
DECLARE LCD_RWPIN PORTC.1
DECLARE LCD_RSPIN PORTC.2
DECLARE LCD_CS1PIN PORTC.3
DECLARE LCD_CS2PIN PORTC.4
DECLARE INTERNAL_FONT 1
)";

kxsim::GlcdScreen RunGlcdProgram(const std::string& name, const std::string& body, std::vector<kxsim::ValueExpectation> expect = {}) {
    kxsim::SimOptions options;
    options.device = "16F877A";
    options.xtalMHz = 20;
    options.cycleLimit = 4'000'000;
    options.logWrites = {"portc", "portd"};
    options.expect = std::move(expect);
    const auto outcome = kxsim::RunSimProgram(kDeclares + body, options, name + ".BAS");
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
    EXPECT_TRUE(outcome.reachedEnd) << name << " did not reach its END: a drawing loop ran on";
    return kxsim::DecodeGlcd(outcome.writes, kWiring);
}

constexpr const char* kFontTable = R"(
FONT:
CDATA $00, $00, $00, $00, $00, $00
CDATA $7E, $11, $11, $11, $7E, $00
CDATA $7F, $49, $49, $49, $36, $00
)";

TEST(LcdGraphicSim, ShapesDrawTheirDots) {
    const auto screen = RunGlcdProgram("SHAPES", R"(DIM X AS BYTE
CLS
PLOT 20, 10
PLOT 63, 127
UNPLOT 5, 5
LINE 1, 0, 0, 5, 2
LINETO 1, 5, 9
X = 64
BOX 1, X, 32, 3
CIRCLE 1, 100, 40, 5
CIRCLE 1, 2, 60, 4
END
)" + std::string(kFontTable));
    Dots expected;
    Dot(expected, 10, 20);
    Dot(expected, 127, 63);
    Line(expected, 0, 0, 5, 2);
    Line(expected, 5, 2, 5, 9);
    Box(expected, 64, 32, 3);
    Circle(expected, 100, 40, 5);
    Circle(expected, 2, 60, 4);
    EXPECT_EQ(screen.Dots(), expected);
    EXPECT_EQ(screen.cleared.size(), 1024u) << "CLS writes 0 to every byte of both controllers";
}

TEST(LcdGraphicSim, LoopsThatCouldRunOnEnd) {
    const auto screen = RunGlcdProgram("BOUNDS", R"(BOX 1, 10, 10, 255
LINE 1, 0, 20, 128, 20
LINE 1, 127, 63, 0, 0
CIRCLE 1, 50, 50, 0
END
)" + std::string(kFontTable));
    Dots expected;
    Box(expected, 10, 10, 255);
    Line(expected, 0, 20, 128, 20);
    Line(expected, 127, 63, 0, 0);
    Circle(expected, 50, 50, 0);
    EXPECT_EQ(screen.Dots(), expected);
}

// Characters are six columns of the font table each, at 6 dots per character column; INVERSE
// complements them; LCDWRITE puts bytes at a page and successive columns, across the two controllers,
// going on at column 0 past column 127; a page and column out of range are taken modulo 8 and 128.
TEST(LcdGraphicSim, PrintAndLcdWritePutTheirBytes) {
    const auto screen = RunGlcdProgram("PRINT", R"(DIM C AS BYTE
C = 2
PRINT AT 1, 2, 1, C
PRINT AT 3, 20, INVERSE 1, 2
LCDWRITE 7, 62, [$81, $42, $24]
LCDWRITE 6, 126, [$11, $22, $33]
LCDWRITE 9, 200, [$44]
END
)" + std::string(kFontTable));
    Dots expected;
    Glyph(expected, 1, 12, {0x7E, 0x11, 0x11, 0x11, 0x7E, 0x00});
    Glyph(expected, 1, 18, {0x7F, 0x49, 0x49, 0x49, 0x36, 0x00});
    Glyph(expected, 3, 120, {0x80, 0xB6, 0xB6, 0xB6, 0xC9, 0xFF});
    Glyph(expected, 7, 62, {0x81, 0x42, 0x24});
    Glyph(expected, 6, 126, {0x11, 0x22});
    Glyph(expected, 6, 0, {0x33});
    Glyph(expected, 1, 72, {0x44});
    EXPECT_EQ(screen.Dots(), expected);
}

// PIXEL and LCDREAD address the byte they read: a dummy read, then the byte, the column set back
// after each, since a read moves it on. They store what the data lines gave, 0 in the simulator.
TEST(LcdGraphicSim, PixelAndLcdReadReadTheirByte) {
    kxsim::ValueExpectation dot, byte;
    dot.variable = {"PX", 1};
    dot.value = 0;
    byte.variable = {"LR", 2};
    byte.value = 0;
    const auto screen = RunGlcdProgram("READS", R"(DIM PX AS BYTE
DIM LR AS WORD
PX = 99
LR = 999
PX = PIXEL 20, 10
LR = LCDREAD 7, 100
END
)" + std::string(kFontTable), {dot, byte});
    const std::vector<std::pair<int, int>> expected = {{10, 2}, {10, 2}, {100, 7}, {100, 7}};
    EXPECT_EQ(screen.reads, expected);
}

} // namespace
