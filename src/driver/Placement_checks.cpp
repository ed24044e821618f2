#include "driver/Placement_checks.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "Compiler.h"
#include "files/File_names.h"
#include "frontend/Messages.h"

namespace {


void ReportAt(Compiler& c, uint32_t line, const std::string& file, std::string_view message) {
    c.msg.ErrorMemo.push_back(ErrorLineAt(line, file, message));
    ++c.msg.ErrorCount;
}

} // namespace

std::unordered_map<std::string, uint32_t> ListingSymbols(const Compiler& c) {
    std::unordered_map<std::string, uint32_t> symbols;
    std::vector<std::string> lines;
    if (!ReadTextLines(c.paths.ListingFilePath, lines)) return symbols;
    bool inTable = false;
    for (const std::string& line : lines) {
        if (!inTable) {
            inTable = line.find("SYMBOL TABLE") != std::string::npos;
            continue;
        }
        const size_t nameEnd = line.find(' ');
        if (nameEnd == 0 || nameEnd == std::string::npos) continue;
        const size_t value = line.find_first_not_of(' ', nameEnd);
        if (value == std::string::npos) continue;
        char* end = nullptr;
        const unsigned long address = std::strtoul(line.c_str() + value, &end, 16);
        if (end == line.c_str() + value) continue;
        symbols.emplace(UpperAscii(std::string_view(line).substr(0, nameEnd)), static_cast<uint32_t>(address));
    }
    return symbols;
}

namespace {

// An error line of the assembler that overwrote an address: the file and line it names and the
// address, or false for any other line.
struct Overwrite {
    std::string file;
    size_t line = 0;
    uint32_t address = 0;
};

bool ReadOverwrite(const std::string& text, Overwrite& o) {
    static constexpr std::string_view kOverwrite = " : Overwriting previous address contents: 0x";
    const size_t at = text.find(kOverwrite);
    const size_t kind = text.find(']');
    if (at == std::string::npos || kind == std::string::npos || kind > at) return false;
    const size_t lineStart = text.rfind(' ', at - 1);
    if (lineStart == std::string::npos || lineStart <= kind) return false;
    o.line = std::strtoul(text.c_str() + lineStart + 1, nullptr, 10);
    const size_t fileStart = text.find_first_not_of(' ', kind + 1);
    if (fileStart == std::string::npos || fileStart >= lineStart) return false;
    o.file = text.substr(fileStart, lineStart - fileStart);
    o.address = static_cast<uint32_t>(std::strtoul(text.c_str() + at + kOverwrite.size(), nullptr, 16));
    return o.line > 0;
}

} // namespace

namespace {

// Each site's index in the assembler text becomes its line in the .ASM file: an entry of the text may
// hold line breaks of its own (the library's include line does). The sites stand in the text's order.
template <typename Site>
void PlaceSitesInAsmFile(std::vector<Site>& sites, const std::vector<std::string>& asmText) {
    size_t entry = 0;
    size_t fileLine = 1;
    for (auto& site : sites) {
        for (; entry < site.asmLine && entry < asmText.size(); ++entry)
            fileLine += 1 + static_cast<size_t>(std::count(asmText[entry].begin(), asmText[entry].end(), '\n'));
        site.asmLine = fileLine;
    }
}

// The file and line an error line of the assembler names ("Error[101]   PROG.ASM 69 : ERROR: ..."),
// or false for a line that names none.
bool ReadErrorPlace(const std::string& text, std::string& file, size_t& line) {
    const size_t kind = text.find(']');
    const size_t colon = text.find(" : ");
    if (kind == std::string::npos || colon == std::string::npos || colon <= kind) return false;
    const size_t lineStart = text.rfind(' ', colon - 1);
    if (lineStart == std::string::npos || lineStart <= kind) return false;
    line = std::strtoul(text.c_str() + lineStart + 1, nullptr, 10);
    const size_t fileStart = text.find_first_not_of(' ', kind + 1);
    if (fileStart == std::string::npos || fileStart >= lineStart) return false;
    file = text.substr(fileStart, lineStart - fileStart);
    return line > 0;
}

} // namespace

void PlaceOrgSitesInAsmFile(Compiler& c, const std::vector<std::string>& asmText) {
    PlaceSitesInAsmFile(c.stmt.OrgSites, asmText);
    PlaceSitesInAsmFile(c.stmt.BranchSites, asmText);
    PlaceSitesInAsmFile(c.out.JumpSites, asmText);
    PlaceSitesInAsmFile(c.out.ProgramTextSites, asmText);
}

bool RefuseCallsPastReach(Compiler& c) {
    if (c.device.core != Core::Bits12 || c.stmt.CallSites.empty() || c.device.ProgramMemorySize <= 256) return false;
    const auto symbols = ListingSymbols(c);
    bool refused = false;
    std::set<std::pair<std::string, uint32_t>> told;
    for (const auto& call : c.stmt.CallSites) {
        uint32_t address = 0;
        if (const auto found = symbols.find(UpperAscii(call.target)); found != symbols.end()) {
            address = found->second;
        } else {
            char* end = nullptr;
            address = static_cast<uint32_t>(std::strtoul(call.target.c_str(), &end, 10));
            if (call.target.empty() || *end != '\0') continue;
        }
        if ((address & 256) == 0 || !told.emplace(call.file, call.line).second) continue;
        ReportAt(c, call.line, call.file,
                 "CALL reaches only the first 256 words of each 512-word page on this core: use GOSUB for this label, or place it earlier");
        refused = true;
    }
    return refused;
}

bool RefuseOrgOverlaps(Compiler& c) {
    const std::string asmName = UpperAscii(FileNamePart(c.paths.AsmFilePath));
    std::set<size_t> told;
    for (const std::string& text : c.drv.AssemblerErrorLines) {
        Overwrite o;
        if (!ReadOverwrite(text, o) || UpperAscii(FileNamePart(o.file)) != asmName) continue;
        // The ORG that placed the code: the last one before the overwriting line.
        const auto& orgs = c.stmt.OrgSites;
        const auto after = std::find_if(orgs.begin(), orgs.end(), [&](const auto& org) { return org.asmLine >= o.line; });
        if (after == orgs.begin()) continue;
        const auto& org = *(after - 1);
        if (!told.insert(static_cast<size_t>(after - orgs.begin())).second) continue;
        ReportAt(c, org.line, org.file,
                 "The code after ORG " + std::to_string(org.address) + " overwrites code already placed at address " + std::to_string(o.address));
    }
    return !told.empty();
}

bool RefuseBranchesPastPage(Compiler& c) {
    const std::string asmName = UpperAscii(FileNamePart(c.paths.AsmFilePath));
    const auto& sites = c.stmt.BranchSites;
    std::set<std::pair<std::string, uint32_t>> told;
    bool refused = false;
    for (const std::string& text : c.drv.AssemblerErrorLines) {
        std::string file;
        size_t line = 0;
        if (text.find("BRANCH cannot reach") == std::string::npos || !ReadErrorPlace(text, file, line) ||
            UpperAscii(FileNamePart(file)) != asmName)
            continue;
        const auto site = std::find_if(sites.begin(), sites.end(), [&](const auto& s) { return s.asmLine == line; });
        if (site == sites.end()) continue;
        refused = true;
        if (!told.emplace(site->file + '\0' + site->label, site->line).second) continue;
        ReportAt(c, site->line, site->file, "BRANCH cannot reach " + site->label + " in another code page: use BRANCHL");
    }
    return refused;
}

namespace {

// The program's #INCLUDE line of the .ASM that takes in the file named `file` itself, or none.
const AsmOutput::ProgramTextSite* IncludingSite(const Compiler& c, const std::vector<std::string>& asmText, const std::string& file) {
    const std::string name = UpperAscii(FileNamePart(file));
    for (const auto& site : c.out.ProgramTextSites) {
        if (site.asmLine == 0 || site.asmLine > asmText.size()) continue;
        const std::string text = UpperAscii(asmText[site.asmLine - 1]);
        const size_t include = text.find("#INCLUDE");
        if (include == std::string::npos) continue;
        const size_t open = text.find_first_of("\"<", include);
        const size_t close = open == std::string::npos ? open : text.find_first_of("\">", open + 1);
        if (close != std::string::npos && FileNamePart(text.substr(open + 1, close - open - 1)) == name) return &site;
    }
    return nullptr;
}

// An error line of the listing ("Error[113]  : Symbol ...") and the last numbered line above it: the
// line the error was found on, or the invocation of the macro whose expansion it was found in, whose
// lines (marked M where a line number stands, or not listed) come between them.
struct ListedError {
    std::string text;
    size_t line = 0;
    std::string lineText;
};

bool IsMessageLine(const std::string& line) {
    return line.starts_with("Error[") || line.starts_with("Warning[") || line.starts_with("Message[");
}

// The number of a listing line that shows a line of a source file, and its text; false for any
// other line (an expanded line shows an M in the number's last column).
bool ReadNumberedLine(const std::string& line, size_t& number, std::string& text) {
    constexpr size_t kNumberColumn = 22;
    constexpr size_t kNumberDigits = 5;
    if (line.size() <= kNumberColumn + kNumberDigits || IsMessageLine(line)) return false;
    size_t end = kNumberColumn;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
    if (end < kNumberColumn + kNumberDigits || (end < line.size() && line[end] != ' ')) return false;
    number = std::strtoul(line.c_str() + kNumberColumn, nullptr, 10);
    text = line.substr(std::min(end + 1, line.size()));
    return true;
}

std::vector<ListedError> ListedErrors(const std::vector<std::string>& listing) {
    std::vector<ListedError> errors;
    size_t number = 0;
    std::string text;
    for (const std::string& line : listing) {
        if (line.starts_with("Error[")) {
            const size_t colon = line.find(" : ");
            errors.push_back({colon == std::string::npos ? std::string() : line.substr(colon + 3), number, text});
        } else {
            ReadNumberedLine(line, number, text);
        }
    }
    return errors;
}

// The program's own line of assembler text at a line of the .ASM, or none.
const AsmOutput::ProgramTextSite* SiteAtLine(const std::vector<AsmOutput::ProgramTextSite>& sites, size_t line) {
    const auto site = std::lower_bound(sites.begin(), sites.end(), line, [](const auto& s, size_t l) { return s.asmLine < l; });
    return site == sites.end() || site->asmLine != line ? nullptr : &*site;
}

bool SameTextBlanksAside(std::string_view a, std::string_view b) {
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
    size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && blank(a[i])) ++i;
        while (j < b.size() && blank(b[j])) ++j;
        if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
        if (a[i++] != b[j++]) return false;
    }
}

} // namespace

bool RefuseProgramTextErrors(Compiler& c) {
    const auto& sites = c.out.ProgramTextSites;
    if (sites.empty()) return false;
    const std::string asmName = UpperAscii(FileNamePart(c.paths.AsmFilePath));
    std::vector<std::string> asmText;
    struct Told {
        const AsmOutput::ProgramTextSite* site;
        std::string reason;
    };
    std::vector<Told> told;
    std::optional<std::vector<ListedError>> listed;
    size_t errorIndex = 0;
    for (const std::string& text : c.drv.AssemblerErrorLines) {
        if (!text.starts_with("Error")) continue;
        std::string file;
        size_t line = 0;
        if (!ReadErrorPlace(text, file, line)) return false;
        std::string reason = text.substr(text.find(" : ") + 3);
        const std::string asListed = reason;
        const size_t listedIndex = errorIndex++;
        while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
        if (UpperAscii(FileNamePart(file)) == asmName) {
            const AsmOutput::ProgramTextSite* site = SiteAtLine(sites, line);
            if (site == nullptr) return false;
            told.push_back({site, "The assembler refused this line's assembler text: " + reason});
            continue;
        }
        // A file of the program's own that its #INCLUDE line takes in; the library file is none.
        if (asmText.empty() && !ReadTextLines(c.paths.AsmFilePath, asmText)) return false;
        if (const AsmOutput::ProgramTextSite* including = IncludingSite(c, asmText, file)) {
            told.push_back({including, "The assembler refused line " + std::to_string(line) + " of " + FileNamePart(file) + ", which this line includes: " + reason});
            continue;
        }
        // A line of the library file or the device's include, in the expansion of a macro that a line
        // of the program's text invoked (`@ num_byte 5, NOSUCH`): the listing shows which line, and
        // gives its errors in the order of the error file.
        if (!listed) {
            std::vector<std::string> listing;
            if (!ReadTextLines(c.paths.ListingFilePath, listing)) return false;
            listed = ListedErrors(listing);
        }
        if (listedIndex >= listed->size()) return false;
        const ListedError& e = (*listed)[listedIndex];
        if (e.text != asListed || e.line == 0 || e.line > asmText.size() || !SameTextBlanksAside(asmText[e.line - 1], e.lineText))
            return false;
        const AsmOutput::ProgramTextSite* site = SiteAtLine(sites, e.line);
        if (site == nullptr) return false;
        told.push_back({site, "The assembler refused this line's assembler text: " + reason});
    }
    if (told.empty()) return false;
    std::set<std::pair<std::string, uint32_t>> lines;
    for (const Told& t : told)
        if (lines.emplace(t.site->file, t.site->line).second) ReportAt(c, t.site->line, t.site->file, t.reason);
    return true;
}

void NoteTablesPastEnd(Compiler& c) {
    c.drv.TablesPastEnd.clear();
    if (c.stmt.TableSites.empty() || c.device.core == Core::Bits18) return;
    const auto symbols = ListingSymbols(c);
    const bool core12 = c.device.core == Core::Bits12;
    const uint32_t block = core12 ? 512 : 256;
    const uint64_t size = c.device.ProgramMemorySize;
    std::set<std::pair<std::string, uint32_t>> told;
    for (const auto& site : c.stmt.TableSites) {
        // The label is defined only where the table was moved; it then starts a block.
        const auto found = symbols.find(UpperAscii(site.label));
        if (found == symbols.end() || found->second % block != 0) continue;
        // The last word of program memory stays free, as for all code.
        if (found->second + uint64_t{site.words} + 1 <= size) continue;
        if (!told.emplace(site.file, site.line).second) continue;
        // A short BRANCH's table must also stand in its labels' page; BRANCHL's may stand in any.
        if (site.jumpsInPage) {
            c.drv.TablesPastEnd.push_back(ErrorLineAt(site.line, site.file,
                                                      "BRANCH cannot reach its labels: its jump table must stand in the lower half of their "
                                                      "code page, and no room is left there. Use BRANCHL"));
            continue;
        }
        const std::string where = core12 ? "in the lower half of a 512-word code page" : "within one 256-word block of program memory";
        c.drv.TablesPastEnd.push_back(ErrorLineAt(site.line, site.file,
                                                  "The program code does not fit in the PICmicro: the jump table of this line must stand " + where +
                                                      ", and no room is left there. Reduce the program size, or switch to a larger device"));
    }
}
