#include "driver/Code_measure.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Compiler.h"
#include "driver/Assembler.h"
#include "driver/Placement_checks.h"
#include "files/File_names.h"
#include "library/Library_writers.h"

namespace {

// A second compilation costs a second assembly, whose time grows faster than the program: a 16-bit
// program is written again only while its code is short enough for that to go unnoticed.
constexpr uint32_t kRemeasuredBytes16 = 16384;

// The reaches of the 16-bit core's short forms, from the address of the word the form takes the
// place of to the target, in bytes. A conditional branch holds an offset of -128 to +127 words from
// the word after it. Bra and Rcall hold -1024 to +1023; where a bit test stays in front of the Bra,
// the Bra stands one word further on, so the reach taken is the one that holds from both places.
constexpr int64_t kBranchBack = -254, kBranchAhead = 256;
constexpr int64_t kShortBack = -2044, kShortAhead = 2048;
// Below this address every Bra and Rcall reaches every other address.
constexpr uint32_t kShortReachSpan = 2048;

// The top words of the 12-bit core (the reset word and the GOSUBs' return stubs), which select
// their own pages, start here; on the other cores nothing stands apart.
uint32_t TopWordsStart(const Compiler& c) {
    if (c.device.core != Core::Bits12) return UINT32_MAX;
    const uint32_t size = c.device.ProgramMemorySize;
    const uint64_t top = GosubChainWords(size, c.stmt.GosubStubCount) + 1;
    return top >= size ? 0 : static_cast<uint32_t>(size - top);
}

// Code page 0: 512 words on the 12-bit core, 2048 on the 14-bit core.
uint32_t PageZeroWords(const Compiler& c) { return c.device.core == Core::Bits12 ? 512 : 2048; }

// Program memory, with the floating-point package placed above the size the library lowered.
uint32_t ProgramMemory(const Compiler& c) { return c.device.ProgramMemorySize + (c.drv.FloatPackageHigh ? kHighFloatPackageWords : 0); }

bool CodeInPageZero(const Compiler& c) {
    // More words than page 0 and the top words hold: no need to read the listing.
    if (c.drv.CodeUsed > PageZeroWords(c) + (ProgramMemory(c) - std::min(TopWordsStart(c), ProgramMemory(c)))) return false;
    std::vector<std::string> listing;
    uint32_t end = 0;
    return ReadTextLines(c.paths.ListingFilePath, listing) && ListingCodeEnd(c, listing, ProgramMemory(c), TopWordsStart(c), end) &&
           end <= PageZeroWords(c);
}

// The page bits the first compilation wrote: the device has several code pages (on the 12-bit core
// the paging macros follow the size of program memory).
bool WritesPageBits(const Compiler& c) {
    if (c.device.core == Core::Bits12) return c.device.ProgramMemorySize >= 1024;
    return c.device.CodePageCount > 1;
}

// The words of a line, blanks collapsed: the listing writes the source line with its tabs expanded.
std::string Collapsed(std::string_view text) {
    std::string words;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
        const size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t' && text[at] != '\r' && text[at] != '\n') ++at;
        if (at == start) break;
        if (!words.empty()) words += ' ';
        words.append(text.substr(start, at - start));
    }
    return words;
}

bool IsHexDigit(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f'); }

// A line of the listing that holds code: its address, its line number in the file it comes from
// (at column 22) and its source text. False for any other line.
struct PlacedListingLine {
    uint32_t address = 0;
    size_t line = 0;
    std::string_view text;
};

bool ReadPlacedListingLine(std::string_view text, PlacedListingLine& out) {
    constexpr size_t kLineColumn = 22;
    if (text.size() <= kLineColumn || !IsHexDigit(text[0])) return false;
    size_t at = 0;
    uint32_t address = 0;
    for (; at < text.size() && IsHexDigit(text[at]); ++at)
        address = address * 16 + static_cast<uint32_t>(text[at] <= '9' ? text[at] - '0' : (text[at] | 0x20) - 'a' + 10);
    size_t line = 0;
    at = kLineColumn;
    if (text[at] < '0' || text[at] > '9') return false;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) line = line * 10 + static_cast<size_t>(text[at] - '0');
    out = {address, line, at < text.size() ? text.substr(at + 1) : std::string_view()};
    return true;
}

// Where each noted jump of the .ASM stands: the address of the listing line with its line number and
// its text (a line of an included file may carry the same number); -1 (unknown) where none, or more
// than one, does.
std::vector<int64_t> JumpSiteAddresses(const Compiler& c, const std::vector<std::string>& asmLines, const std::vector<std::string>& listing) {
    std::unordered_map<size_t, std::vector<size_t>> sitesOfLine;
    const auto& sites = c.out.JumpSites;
    for (size_t k = 0; k < sites.size(); ++k) sitesOfLine[sites[k].asmLine].push_back(k);
    std::vector<int64_t> address(sites.size(), -1);
    std::unordered_map<size_t, int> matches;
    for (const std::string& text : listing) {
        PlacedListingLine placed;
        if (!ReadPlacedListingLine(text, placed)) continue;
        const auto found = sitesOfLine.find(placed.line);
        if (found == sitesOfLine.end() || placed.line > asmLines.size()) continue;
        if (Collapsed(placed.text) != Collapsed(asmLines[placed.line - 1])) continue;
        if (++matches[placed.line] > 1) continue;
        for (const size_t k : found->second) address[k] = placed.address;
    }
    for (const auto& [line, count] : matches)
        if (count > 1)
            for (const size_t k : sitesOfLine[line]) address[k] = -1;
    return address;
}

// The program's own text moves the assembler's address (an ORG): code after it keeps its place
// while the code before it shrinks, so a distance across it may grow. Any word ORG counts.
bool TextPlacesCode(const std::vector<std::string>& asmLines) {
    for (const std::string& line : asmLines) {
        const std::string words = " " + UpperAscii(Collapsed(std::string_view(line).substr(0, line.find(';')))) + " ";
        if (words.find(" ORG ") != std::string::npos) return true;
    }
    return false;
}

bool MeasureJumpReach(const Compiler& c, CodeMeasure& measure) {
    if (c.out.JumpSites.empty() || c.drv.CodeUsed > kRemeasuredBytes16) return false;
    std::vector<std::string> listing, asmLines;
    uint32_t end = 0;
    if (!ReadTextLines(c.paths.ListingFilePath, listing) || !ReadTextLines(c.paths.AsmFilePath, asmLines) ||
        !ListingCodeEnd(c, listing, ProgramMemory(c), UINT32_MAX, end))
        return false;
    const bool placed = TextPlacesCode(asmLines);
    const auto symbols = ListingSymbols(c);
    const std::vector<int64_t> sites = JumpSiteAddresses(c, asmLines, listing);
    measure.reach.assign(sites.size(), JumpReach::Far);
    bool shorter = false;
    for (size_t k = 0; k < sites.size(); ++k) {
        const auto target = symbols.find(UpperAscii(c.out.JumpSites[k].target));
        if (sites[k] < 0 || target == symbols.end()) continue;
        const int64_t distance = static_cast<int64_t>(target->second) - sites[k];
        JumpReach& reach = measure.reach[k];
        if (!placed && distance >= kBranchBack && distance <= kBranchAhead) reach = JumpReach::Branch;
        else if (!placed && distance >= kShortBack && distance <= kShortAhead) reach = JumpReach::Short;
        else if (end <= kShortReachSpan && target->second < kShortReachSpan) reach = JumpReach::Short;
        shorter = shorter || reach != JumpReach::Far;
    }
    return shorter;
}

} // namespace

bool MeasureForShorterCode(const Compiler& c, CodeMeasure& measure) {
    if (!c.drv.AssemblerRan) return false;
    if (c.device.core == Core::Bits18) return MeasureJumpReach(c, measure);
    if (!WritesPageBits(c) || !CodeInPageZero(c)) return false;
    measure.inPageZero = true;
    measure.watchdog = c.set.WatchdogEnabled != 0;
    return true;
}

bool CodeStillAsMeasured(const Compiler& c) { return !c.drv.measure.inPageZero || CodeInPageZero(c); }
