/*
 * Turns the text of a gpsim write log into the level changes of one register bit, then measures
 * pulses on them. ReadPinLevels walks the lines in order, since a write line carries no cycle of
 * its own and takes that of the record line before it. It keeps a write only if the bit's level
 * differs from the last one kept, so the changes alternate, and PulseWidths and HighShare rely on
 * this.
 */
#include "Pin_log.h"

#include <charconv>

namespace kxsim {

namespace {

std::optional<uint64_t> HexNumber(std::string_view text) {
    // from_chars accepts no 0x prefix in base 16, so it is cut off first.
    if (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X") text.remove_prefix(2);
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The whole text must be digits: a bare "0x", trailing characters or a value beyond 64 bits
    // gives no number.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "0x0000000000003ED6 p16f877a 0x000C ...": the cycle a record starts with.
std::optional<uint64_t> RecordCycle(std::string_view line) {
    if (line.substr(0, 2) != "0x") return std::nullopt;
    return HexNumber(line.substr(0, line.find(' ')));
}

struct Write {
    uint64_t value = 0;
    uint64_t was = 0;
};

// "  Wrote: 0x0038 to portb(0x0006) was 0x0030", for the register asked.
std::optional<Write> ParseRegisterWrite(std::string_view line, std::string_view reg) {
    const size_t wrote = line.find("Wrote: ");
    const size_t to = line.find(" to ");
    const size_t was = line.find(" was ");
    if (wrote == std::string_view::npos || to == std::string_view::npos || was == std::string_view::npos) return std::nullopt;
    const std::string_view target = line.substr(to + 4, was - to - 4);
    // The name must be followed at once by the bracket, so "port" does not match "portb(0x0006)".
    if (target.substr(0, reg.size()) != reg || target.size() <= reg.size() || target[reg.size()] != '(') return std::nullopt;
    const auto value = HexNumber(line.substr(wrote + 7, to - wrote - 7));
    const auto before = HexNumber(line.substr(was + 5));
    if (!value || !before) return std::nullopt;
    return Write{*value, *before};
}

} // namespace

std::optional<std::pair<std::string, int>> PinRegisterBit(std::string_view gpsimPin) {
    if (gpsimPin.empty() || gpsimPin.back() < '0' || gpsimPin.back() > '7') return std::nullopt;
    return std::pair{std::string(gpsimPin.substr(0, gpsimPin.size() - 1)), gpsimPin.back() - '0'};
}

PinLevels ReadPinLevels(const std::vector<std::string>& logLines, std::string_view reg, int bit) {
    PinLevels levels;
    bool seen = false;
    uint64_t cycle = 0;
    for (const auto& line : logLines) {
        if (const auto start = RecordCycle(line)) {
            cycle = *start;
            continue;
        }
        const auto write = ParseRegisterWrite(line, reg);
        if (!write) continue;
        const int level = static_cast<int>((write->value >> bit) & 1);
        // The old value of the first matching write gives the level before the log; it must be set
        // before the comparison below uses it.
        if (!seen) levels.initial = static_cast<int>((write->was >> bit) & 1);
        seen = true;
        const int current = levels.changes.empty() ? levels.initial : levels.changes.back().level;
        if (level != current) levels.changes.push_back({cycle, level});
    }
    return levels;
}

std::vector<uint64_t> PulseWidths(const PinLevels& levels, int level) {
    std::vector<uint64_t> widths;
    // Writing k + 1 < size keeps an empty list from wrapping below zero; the last change has no
    // end, so it yields no width.
    for (size_t k = 0; k + 1 < levels.changes.size(); ++k)
        if (levels.changes[k].level == level) widths.push_back(levels.changes[k + 1].cycle - levels.changes[k].cycle);
    return widths;
}

std::optional<double> HighShare(const PinLevels& levels) {
    const auto& changes = levels.changes;
    if (changes.size() < 2) return std::nullopt;
    uint64_t high = 0;
    for (size_t k = 0; k + 1 < changes.size(); ++k)
        if (changes[k].level == 1) high += changes[k + 1].cycle - changes[k].cycle;
    // Changes at 5 (high), 8, 20 (high) and 30 give (3 + 10) / 25 = 0.52.
    return static_cast<double>(high) / static_cast<double>(changes.back().cycle - changes.front().cycle);
}

} // namespace kxsim
