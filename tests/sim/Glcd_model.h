// The dots the graphic LCD commands should draw, worked out here to compare with what a simulated
// program wrote into the display (Lcd_decoder.h): coordinates are bytes, so sums wrap modulo 256, and
// the display keeps only the dots inside 128 x 64.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kxsim {

using Dots = std::set<std::pair<int, int>>;

void Dot(Dots& dots, int x, int y);
// Bresenham's line, both ends drawn, stepping x and y by the error's sign (the 14-bit routine).
void Line(Dots& dots, int x, int y, int x2, int y2);
// The line of the 16-bit routine: with A = 2dx, B = 2dy, D = 2dx - dy and the error e from 0, x
// steps while e <= D (e += B), then y steps when e >= dx or dy >= dx (e -= A). The directions
// follow the unsigned order of the coordinates.
void SteppedLine(Dots& dots, int x, int y, int x2, int y2);
// The eight dots (cx +- b, cy +- a) and (cx +- a, cy +- b).
void Eight(Dots& dots, int cx, int cy, int a, int b);
void Box(Dots& dots, int cx, int cy, int half);
// The midpoint circle with the decision value 3 - 2r; radius 0 is the centre.
void Circle(Dots& dots, int cx, int cy, int r);
// Column bytes from character column x (in dots) on a page.
void Glyph(Dots& dots, int page, int x, const std::vector<int>& bytes);

// The test font: column k of character code in font 0 or 1, distinct across the six columns.
int FontByte(int font, int code, int column);
std::vector<int> GlyphBytes(int font, int code);

// gpsim lines for a 24xx256 EEPROM (two address bytes) on the given pins with pull-ups, its address
// pin A1 pulled high when asked (FONT_ADDR 2), preloaded with the glyphs (font, code) of the test
// font at 768 x font + 6 x code.
std::vector<std::string> FontEepromLines(const std::string& sda, const std::string& scl, bool a1High,
                                         const std::vector<std::pair<int, int>>& glyphs);

} // namespace kxsim
