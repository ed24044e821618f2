#include "Glcd_model.h"

#include <cstdlib>

namespace kxsim {

void Dot(Dots& dots, int x, int y) {
    x &= 255;
    y &= 255;
    if (x < 128 && y < 64) dots.insert({x, y});
}

std::vector<std::pair<int, int>> SteppedLinePath(int x, int y, int x2, int y2) {
    const int dx = std::abs(x2 - x), dy = std::abs(y2 - y);
    const int sx = x2 >= x ? 1 : -1, sy = y2 >= y ? 1 : -1;
    std::vector<std::pair<int, int>> path;
    int e = 0;
    while (true) {
        path.emplace_back(x, y);
        if (x == x2 && y == y2) return path;
        if (e <= 2 * dx - dy) {
            x += sx;
            e += 2 * dy;
        }
        if (e >= dx || dy >= dx) {
            y += sy;
            e -= 2 * dx;
        }
    }
}

void SteppedLine(Dots& dots, int x, int y, int x2, int y2) {
    for (const auto& [px, py] : SteppedLinePath(x, y, x2, y2)) Dot(dots, px, py);
}

LineTable LinesInCells() {
    struct Distance {
        int dx, dy;
    };
    const Distance kDistances[] = {{10, 3},  {3, 10}, {-10, 3},  {10, -3},  {-3, -10}, {-3, 10},   {3, -10}, {-10, -3},
                                   {1, 2},   {2, 1},  {-2, -1},  {4, 3},    {-4, -3},  {8, 7},     {-7, 8},  {6, 5},
                                   {12, 1},  {1, 12}, {-12, -1}, {13, 13},  {-13, 13}, {0, 13},    {0, -13}, {13, 0},
                                   {-13, 0}, {0, 0},  {5, 2},    {2, -5},   {12, 11},  {-11, -12}, {8, 1},   {9, 10}};
    LineTable table;
    int cell = 0;
    for (const Distance& d : kDistances) {
        const int x = cell % 8 * 16 + (d.dx < 0 ? 14 : 1), y = cell / 8 * 16 + (d.dy < 0 ? 14 : 1);
        table.program += "LINE 1, " + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(x + d.dx) + ", " +
                         std::to_string(y + d.dy) + "\n";
        SteppedLine(table.expected, x, y, x + d.dx, y + d.dy);
        ++cell;
    }
    return table;
}

void Eight(Dots& dots, int cx, int cy, int a, int b) {
    for (const auto& [x, y] : {std::pair{cx + b, cy + a}, {cx - b, cy + a}, {cx + b, cy - a}, {cx - b, cy - a}, {cx + a, cy + b},
                               {cx - a, cy + b}, {cx + a, cy - b}, {cx - a, cy - b}})
        Dot(dots, x, y);
}

void Box(Dots& dots, int cx, int cy, int half) {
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
            d += 4 * (b - a) + 10;
            --a;
        }
        ++b;
    }
}

void Glyph(Dots& dots, int page, int x, const std::vector<int>& bytes) {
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
