/*
 * Works out the set of lit dots that a drawing should leave on the display, and supplies the test
 * font those drawings use. Lines, boxes, circles and glyphs all end in Dot, which alone wraps and
 * clips, so the shape code can use plain, even negative, integers. FontByte feeds both GlyphBytes
 * and the EEPROM preload, which keeps expected and simulated glyphs in agreement.
 */
#include "Glcd_model.h"

#include <cstdlib>

namespace kxsim {

void Dot(Dots& dots, int x, int y) {
    // Masking also wraps negatives: -3 becomes 253 and is dropped, while 258 becomes 2 and is
    // drawn.
    x &= 255;
    y &= 255;
    if (x < 128 && y < 64) dots.insert({x, y});
}

void Line(Dots& dots, int x, int y, int x2, int y2) {
    const int dx = std::abs(x2 - x), dy = std::abs(y2 - y);
    const int sx = x2 >= x ? 1 : -1, sy = y2 >= y ? 1 : -1;
    int err = dx - dy;
    while (true) {
        Dot(dots, x, y);
        if (x == x2 && y == y2) return;
        // Both tests use this one doubled error, so a diagonal step is decided before either axis
        // changes err.
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

void SteppedLine(Dots& dots, int x, int y, int x2, int y2) {
    const int dx = std::abs(x2 - x), dy = std::abs(y2 - y);
    const int sx = x2 >= x ? 1 : -1, sy = y2 >= y ? 1 : -1;
    int e = 0;
    while (true) {
        Dot(dots, x, y);
        if (x == x2 && y == y2) return;
        if (e <= 2 * dx - dy) {
            x += sx;
            e += 2 * dy;
        }
        // This test sees e after the x step: with dx 4 and dy 2, e goes 0, 4, then -4 once y has
        // stepped.
        if (e >= dx || dy >= dx) {
            y += sy;
            e -= 2 * dx;
        }
    }
}

void Eight(Dots& dots, int cx, int cy, int a, int b) {
    for (const auto& [x, y] : {std::pair{cx + b, cy + a}, {cx - b, cy + a}, {cx + b, cy - a}, {cx - b, cy - a}, {cx + a, cy + b},
                               {cx - a, cy + b}, {cx + a, cy - b}, {cx - a, cy - b}})
        Dot(dots, x, y);
}

void Box(Dots& dots, int cx, int cy, int half) {
    // The corners come up twice at b = half; the set absorbs them.
    for (int b = 0; b <= half; ++b) Eight(dots, cx, cy, half, b);
}

void Circle(Dots& dots, int cx, int cy, int r) {
    int a = r, b = 0, d = 3 - 2 * r;
    while (a >= b) {
        Eight(dots, cx, cy, a, b);
        if (d < 0) {
            d += 4 * b + 6;
        } else {
            if (a == 0) return;
            // Uses a before its decrement: radius 3 gives d = -3, 3, 5 and the pairs (3,0), (3,1),
            // (2,2).
            d += 4 * (b - a) + 10;
            --a;
        }
        ++b;
    }
}

void Glyph(Dots& dots, int page, int x, const std::vector<int>& bytes) {
    // Bit 0 is the top row of the page.
    for (size_t k = 0; k < bytes.size(); ++k)
        for (int bit = 0; bit < 8; ++bit)
            if (bytes[k] >> bit & 1) Dot(dots, x + static_cast<int>(k), page * 8 + bit);
}

int FontByte(int font, int code, int column) { return (code * 37 + column * 11 + font * 101 + 3) & 255; }

std::vector<int> GlyphBytes(int font, int code) {
    std::vector<int> bytes;
    for (int k = 0; k < 6; ++k) bytes.push_back(FontByte(font, code, k));
    return bytes;
}

std::vector<std::string> FontEepromLines(const std::string& sda, const std::string& scl, bool a1High,
                                         const std::vector<std::pair<int, int>>& glyphs) {
    std::vector<std::string> lines = {"module library libgpsim_modules", "module load e24xx256 EE", "module load pullup PSDA",
                                      "module load pullup PSCL", "node nSDA", "node nSCL", "attach nSDA " + sda + " EE.SDA PSDA.pin",
                                      "attach nSCL " + scl + " EE.SCL PSCL.pin"};
    if (a1High) lines.insert(lines.end(), {"module load pullup PA1", "node nA1", "attach nA1 EE.A1 PA1.pin"});
    for (const auto& [font, code] : glyphs)
        for (int k = 0; k < 6; ++k)
            lines.push_back("EE.eeData[" + std::to_string(font * 768 + code * 6 + k) + "] = " + std::to_string(FontByte(font, code, k)));
    return lines;
}

} // namespace kxsim
