// The graphic LCD commands run in gpsim: the writes to the data and control ports are decoded into the
// two controllers' memory (Lcd_decoder.h), and the dots drawn are compared with the dots each shape
// should have (Glcd_model.h): PLOT, LINE and LINETO (stepped as on the 16-bit core), BOX, CIRCLE
// (midpoint), PRINT from the program's font table, LCDWRITE and CLS. Shapes whose operands could once
// make the drawing loops run on (half side 255, ends 128 and 255 apart, radius 0) must end and draw
// what they describe, and rows of 64 and more are not drawn.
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
LINETO 1, 40, 2
X = 64
BOX 1, X, 32, 3
CIRCLE 1, 100, 40, 5
CIRCLE 1, 2, 60, 4
LINE 1, 120, 60, 90, 20
END
)" + std::string(kFontTable));
    Dots expected;
    Dot(expected, 10, 20);
    Dot(expected, 127, 63);
    SteppedLine(expected, 0, 0, 5, 2);
    SteppedLine(expected, 5, 2, 5, 9);
    SteppedLine(expected, 5, 9, 40, 2);
    Box(expected, 64, 32, 3);
    Circle(expected, 100, 40, 5);
    Circle(expected, 2, 60, 4);
    SteppedLine(expected, 120, 60, 90, 20);
    EXPECT_EQ(screen.Dots(), expected);
    EXPECT_EQ(screen.cleared.size(), 1024u) << "CLS writes 0 to every byte of both controllers";
}

// The line's dots in order for ends whose error lands exactly on a step threshold, where a line that
// steps by the error's sign would draw a different dot: (10, 3) steps y after x = 1, 4 and 8.
TEST(LcdGraphicSim, LineModelStepsAtTheThresholds) {
    using Path = std::vector<std::pair<int, int>>;
    EXPECT_EQ(SteppedLinePath(0, 0, 10, 3),
              (Path{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 3}, {10, 3}}));
    EXPECT_EQ(SteppedLinePath(0, 0, 3, 10),
              (Path{{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {3, 9}, {3, 10}}));
    EXPECT_EQ(SteppedLinePath(0, 0, 5, 2), (Path{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
    EXPECT_EQ(SteppedLinePath(10, 10, 7, 7), (Path{{10, 10}, {9, 9}, {8, 8}, {7, 7}}));
    EXPECT_EQ(SteppedLinePath(3, 3, 3, 3), (Path{{3, 3}}));
}

// Lines of every octant, many with the error on a step threshold at some dot, each in a cell of the
// display of its own (Glcd_model.h); the 16-bit core draws the same table.
TEST(LcdGraphicSim, LinesOfATableOfDistancesDrawTheirDots) {
    const LineTable table = LinesInCells();
    const auto screen = RunGlcdProgram("LINES", table.program + "END\n" + kFontTable);
    EXPECT_EQ(screen.Dots(), table.expected);
}

// The square of half side 255 is drawn about a centre whose sides, one dot beside it modulo 256, are
// all off the display, so that its 2048 dots cost no display access. The lines run 128 and 255 dots
// in each direction, the last rows and columns of them off the display; the big circle runs past the
// bottom edge, and its rows of 128 and more must not come back at the top.
TEST(LcdGraphicSim, LoopsThatCouldRunOnEnd) {
    const auto screen = RunGlcdProgram("BOUNDS", R"(BOX 1, 200, 100, 255
LINE 1, 0, 20, 128, 20
LINE 1, 127, 63, 0, 0
LINE 1, 0, 0, 255, 1
LINE 1, 5, 0, 6, 255
CIRCLE 1, 50, 50, 0
CIRCLE 1, 64, 60, 70
END
)" + std::string(kFontTable));
    Dots expected;
    Box(expected, 200, 100, 255);
    SteppedLine(expected, 0, 20, 128, 20);
    SteppedLine(expected, 127, 63, 0, 0);
    SteppedLine(expected, 0, 0, 255, 1);
    SteppedLine(expected, 5, 0, 6, 255);
    Circle(expected, 50, 50, 0);
    Circle(expected, 64, 60, 70);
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

// PIXEL and LCDREAD as operands of longer expressions, their coordinates expressions of their own (the
// last one running to the end of the enclosing expression), and in conditions. The read routines
// work in PP7: a product computed first waits elsewhere while they run.
TEST(LcdGraphicSim, PixelAndLcdReadAreOperandsOfExpressions) {
    const auto expect = [](const char* name, int bytes, int64_t value) {
        kxsim::ValueExpectation e;
        e.variable = {name, bytes};
        e.value = value;
        e.written = std::to_string(value);
        return e;
    };
    const auto screen = RunGlcdProgram("OPERANDS", R"(DIM A AS BYTE, B AS BYTE, SUM AS BYTE, MIXED AS BYTE, LS AS WORD, OK AS BYTE
A = 3 : B = 5
SUM = 7 + PIXEL A * 8, B + 5
MIXED = A * B + PIXEL 20, 10
LS = 300 + LCDREAD 7, 100 + 2
OK = 0
IF PIXEL 3, 4 + 0 = 0 THEN OK = 1
IF 1 + LCDREAD A, B = 1 THEN OK = OK + 2
END
)" + std::string(kFontTable),
                                       {expect("SUM", 1, 7), expect("MIXED", 1, 15), expect("LS", 2, 300), expect("OK", 1, 3)});
    const std::vector<std::pair<int, int>> expected = {{10, 3}, {10, 3}, {10, 2}, {10, 2}, {102, 7}, {102, 7}, {4, 0}, {4, 0}, {5, 3}, {5, 3}};
    EXPECT_EQ(screen.reads, expected);
}

} // namespace
