// The quarter-wave table of the SIN and COS routines: entry i is 127 × sin(i × 90 / 64 degrees),
// rounded to the nearest integer, for i = 0 to 64. The libraries write it as data lines and count
// it from the entries written.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace libtext {

inline constexpr size_t kSineEntries = 65;
std::array<uint8_t, kSineEntries> SineTable();

// The table as data lines: `directive` ("dt" or "db") followed by the entries, `perLine` entries on
// each line (the last line takes what is left); the first line starts with `label`.
std::vector<std::string> SineTableLines(const std::string& label, const std::string& directive, const std::vector<size_t>& perLine);

} // namespace libtext
