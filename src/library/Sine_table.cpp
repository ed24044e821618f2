/*
 * Samples a quarter sine wave in floating point and lays the rounded bytes out as assembler data
 * lines. The line writer builds the table itself, so callers supply only the layout.
 */
#include "library/Sine_table.h"

#include <cmath>

namespace libtext {

std::array<uint8_t, kSineEntries> SineTable() {
    std::array<uint8_t, kSineEntries> table{};
    // The arc cosine of 0 is a quarter turn in radians: entry 32 gives 89.8, stored as 90.
    const double quarter = std::acos(0.0);
    for (size_t i = 0; i < kSineEntries; ++i)
        table[i] = static_cast<uint8_t>(std::lround(127.0 * std::sin(quarter * static_cast<double>(i) / 64.0)));
    return table;
}

std::vector<std::string> SineTableLines(const std::string& label, const std::string& directive, const std::vector<size_t>& perLine) {
    const auto table = SineTable();
    std::vector<std::string> lines;
    size_t next = 0;
    for (size_t row = 0; next < table.size(); ++row) {
        // Rows beyond perLine take everything left.
        const size_t count = row < perLine.size() ? perLine[row] : table.size() - next;
        std::string line = (row == 0 ? label : std::string()) + "\t" + directive + " ";
        for (size_t k = 0; k < count && next < table.size(); ++k, ++next) line += (k ? "," : "") + std::to_string(table[next]);
        lines.push_back(line);
    }
    return lines;
}

} // namespace libtext
