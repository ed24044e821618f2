/*
 * Runs an external program and turns the text of gputils' tools and data files into plain
 * structures. Output captured from gpasm goes to the list and summary parsers, while lines read
 * from disk go to the header and linker script parsers. The parsers keep no state between calls,
 * so the generator's worker threads can run them side by side. Input they don't recognise is
 * dropped without an error, so a caller notices bad data only as a missing key, range or region.
 * Names are compared in upper case throughout, except for the keys of the processor summary, which
 * must match exactly.
 */
#include "Gputils_data.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Returns what the program wrote to standard output, or nullopt when it could not be run. A
// program that ran and failed still returns its text, so a caller that cares must pass exitStatus,
// which may be null.
std::optional<std::string> CaptureOutput(const std::vector<std::string>& argv, int* exitStatus) {
    int fds[2];
    // Close-on-exec is set as the pipe is made, because several threads spawn at once: a write end
    // inherited by another thread's child would delay the end of file here. The copy made by dup2
    // for the child's standard output does not carry the flag.
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The argument array needs writable, null-terminated strings. The pointers in raw point into
    // this copy, so args must not change until the spawn is done.
    std::vector<std::string> args = argv;
    std::vector<char*> raw;
    for (auto& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own write end has to go before the read loop, or read would never report end of
    // file.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return std::nullopt;
    }
    std::string text;
    char buffer[8192];
    // The pipe is drained before waitpid: a child with more output than the pipe holds would block
    // on writing and never exit.
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) text.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR) break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // posix_spawnp reports a missing program only through the child's exit status 127.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return std::nullopt;
    // A child ended by a signal has no exit code and is reported as -1.
    if (exitStatus) *exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return text;
}

std::string Upper(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

// Leaves lines untouched when the file can't be opened and replaces its contents otherwise. The
// carriage return of CRLF files is removed, so the parsers never see it at the end of a value.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    lines.clear();
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

std::vector<std::string> ParseProcessorList(const std::string& listing) {
    std::vector<std::string> names;
    std::istringstream in(listing);
    for (std::string word; in >> word;) names.push_back(word);
    return names;
}

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Reads decimal, or hexadecimal after 0x; a leading zero does not mean octal, so "010" is 10. The
// first character must be a digit because strtoull would accept a minus sign and wrap the value.
std::optional<uint32_t> ParseNumber(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty() || !std::isdigit(static_cast<unsigned char>(t[0]))) return std::nullopt;
    // strtoull reports overflow only through errno, which it never resets itself.
    errno = 0;
    char* end = nullptr;
    const bool hex = t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
    const unsigned long long v = std::strtoull(t.c_str(), &end, hex ? 16 : 10);
    if (errno != 0 || end == t.c_str() || v > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<uint32_t>(v);
}

// A value in MPASM's H'...' form.
std::optional<uint32_t> HexQuoted(const std::string& text) {
    if (text.size() < 4 || (text[0] != 'H' && text[0] != 'h') || text[1] != '\'' || text.back() != '\'') return std::nullopt;
    // The length less three drops the H and both quotes: H'0110' has 7 characters, leaving the 4
    // digits 0110, which is 272. At most eight digits are let through, so the result fits in 32
    // bits.
    const std::string digits = text.substr(2, text.size() - 3);
    if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) return std::nullopt;
    return static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
}

bool IsSymbolName(const std::string& text) {
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) return false;
    for (const char ch : text)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
    return true;
}

// The address list of a "__BADRAM H'0110'-H'011F', H'0185'" line.
void AddBadRam(const std::string& line, std::vector<std::pair<uint32_t, uint32_t>>& ranges) {
    // The caller has already matched the directive, so find succeeds; 8 is the length of
    // "__BADRAM".
    std::string list = line.substr(Upper(line).find("__BADRAM") + 8);
    list.erase(std::remove_if(list.begin(), list.end(), [](char ch) { return std::isspace(static_cast<unsigned char>(ch)); }), list.end());
    std::istringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        const auto dash = item.find('-');
        const auto first = HexQuoted(item.substr(0, dash));
        // An address without a dash becomes a range of one, so H'0185' is stored as 0x185 to
        // 0x185.
        const auto last = dash == std::string::npos ? first : HexQuoted(item.substr(dash + 1));
        if (first && last && *first <= *last) ranges.emplace_back(*first, *last);
    }
}

} // namespace

ProcessorSummary ParseProcessorSummary(const std::string& text) {
    ProcessorSummary summary;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Only unindented "key: value" lines count. The split is at the first colon, so a value
        // may hold further colons, and a repeated key keeps its last value.
        if (line.empty() || std::isspace(static_cast<unsigned char>(line[0]))) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        summary[Trim(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }
    return summary;
}

std::optional<uint32_t> SummaryNumber(const ProcessorSummary& summary, const std::string& key) {
    const auto it = summary.find(key);
    if (it == summary.end()) return std::nullopt;
    const std::string& v = it->second;
    // Just the text up to the first blank is parsed, so a unit after the number does no harm.
    return ParseNumber(v.substr(0, v.find(' ')));
}

std::optional<std::pair<uint32_t, uint32_t>> SummaryRange(const ProcessorSummary& summary, const std::string& key) {
    const auto it = summary.find(key);
    if (it == summary.end()) return std::nullopt;
    const auto dash = it->second.find('-');
    if (dash == std::string::npos) return std::nullopt;
    const auto first = ParseNumber(it->second.substr(0, dash));
    const auto last = ParseNumber(it->second.substr(dash + 1));
    // Both ends belong to the range, so equal ends are valid and only a reversed pair is refused.
    if (!first || !last || *last < *first) return std::nullopt;
    return std::make_pair(*first, *last);
}

DeviceHeader ParseDeviceHeader(const std::vector<std::string>& lines) {
    // The headers are Microchip's MPASM headers: a "Register Files" list, then one "Bits" list per
    // register, the RAM definitions and the configuration options, each under its own comment.
    enum class Section { Preamble, Registers, Bits, Ram, Config };
    // Comment lines steer the section and the EQU lines below them are filed under it.
    // definedNames collects names from every section, including those before the first heading.
    DeviceHeader header;
    Section section = Section::Preamble;
    std::string bitsOf;
    std::string fuseWord; // the word whose "CONFIGn Options" list is being read, else empty
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        if (line[0] == ';') {
            // Without the semicolon, ";----- STATUS Bits" splits into "-----", "STATUS" and
            // "Bits", which makes STATUS the owner of the bits that follow.
            std::istringstream comment(line.substr(1));
            std::string first, second, third;
            comment >> first >> second >> third;
            if (line.rfind(";----- Register Files", 0) == 0) section = Section::Registers;
            else if (first == "-----" && third == "Bits" && (section == Section::Registers || section == Section::Bits)) {
                section = Section::Bits;
                bitsOf = Upper(second);
            } else if (first == "RAM" && second.rfind("Definition", 0) == 0) section = Section::Ram;
            else if (first == "Configuration" && second == "Bits" && third.empty()) section = Section::Config;
            // Each configuration word lists its options under ";----- CONFIG2 Options"; the
            // lists that follow (DEVID, IDLOC) are no fuses.
            if (section == Section::Config && first == "-----") fuseWord = third == "Options" && second.rfind("CONFIG", 0) == 0 ? "_" + Upper(second) : "";
            continue;
        }
        std::istringstream words(line.substr(0, line.find(';')));
        std::string name, verb, value;
        words >> name >> verb >> value;
        if (Upper(name) == "#DEFINE" && !verb.empty()) header.definedNames.insert(Upper(verb));
        if (Upper(name) == "__MAXRAM") header.maxRam = HexQuoted(verb);
        if (Upper(name) == "__BADRAM") AddBadRam(line.substr(0, line.find(';')), header.badRam);
        if (Upper(verb) != "EQU" || !IsSymbolName(name)) continue;
        // insert reports whether the name was new, so this one call both records the name and
        // tells whether any spelling of it came before.
        const bool known = !header.definedNames.insert(Upper(name)).second;
        // mixedCaseNames holds names that exist only with lower-case letters. "Foo" is stored
        // under FOO; a later "fOO" blanks the entry, as no single spelling is right any more, and
        // a later "FOO" removes it, since the upper-case name then exists. DeviceIncludeLines
        // skips blank entries and writes a twin for the others.
        if (name != Upper(name)) {
            if (!known) header.mixedCaseNames[Upper(name)] = name;
            else if (const auto it = header.mixedCaseNames.find(Upper(name)); it != header.mixedCaseNames.end() && it->second != name) it->second.clear();
        } else if (known) {
            header.mixedCaseNames.erase(name);
        }
        // A name whose value is not in the H'...' form stays in definedNames but is filed under no
        // section.
        const auto number = HexQuoted(value);
        if (!number) continue;
        const NamedValue equ{Upper(name), *number};
        if (section == Section::Registers) header.registers.push_back(equ);
        else if (section == Section::Bits) header.bits[bitsOf].emplace(equ.name, equ.value);
        else if (section == Section::Config) {
            header.configNames.push_back(equ);
            // Options listed before any configuration word's heading have no word and appear in
            // configNames alone.
            if (!fuseWord.empty()) header.fuseWords[equ.name] = fuseWord;
        }
    }
    return header;
}

std::vector<MemoryRegion> ParseLinkerScript(const std::vector<std::string>& lines) {
    std::vector<MemoryRegion> regions;
    // The first entry stands for the script outside all conditionals. It is never popped, so
    // back() is valid even after a stray #FI.
    std::vector<bool> active{true}; // one entry per open conditional
    for (const std::string& raw : lines) {
        const bool original = raw.rfind("////", 0) == 0;
        const std::string text = original ? raw.substr(4) : raw;
        std::istringstream words(Upper(text.substr(0, text.find("//"))));
        std::string directive;
        if (!(words >> directive)) continue;
        // Of the commented originals only the shared blocks matter: they tell which addresses are
        // copies of others.
        if (original && directive != "SHAREBANK") continue;
        if (directive == "#IFDEF" || directive == "#IFNDEF") {
            // Conditionals are read as if no symbol were defined: #IFNDEF is taken and #IFDEF is
            // not. Inside a skipped block both stay inactive.
            active.push_back(active.back() && directive == "#IFNDEF");
            continue;
        }
        if (directive == "#ELSE" && active.size() > 1) {
            // The other branch may open only if the enclosing block is active. For a top-level
            // #IFDEF the entry goes from false to true; inside a skipped block it remains false.
            const bool outer = active[active.size() - 2];
            active.back() = outer && !active.back();
            continue;
        }
        if (directive == "#FI" && active.size() > 1) {
            active.pop_back();
            continue;
        }
        if (!active.back()) continue;
        if (directive != "CODEPAGE" && directive != "DATABANK" && directive != "SHAREBANK" && directive != "ACCESSBANK") continue;
        MemoryRegion region{directive, "", 0, 0, false, original};
        // Zero is a valid address, so flags rather than the values tell whether START and END were
        // given.
        bool hasStart = false, hasEnd = false;
        for (std::string word; words >> word;) {
            const auto eq = word.find('=');
            if (word == "PROTECTED") region.isProtected = true;
            if (eq == std::string::npos) continue;
            const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
            if (key == "NAME") region.name = value;
            const auto number = ParseNumber(value);
            if (key == "START" && number) region.start = *number, hasStart = true;
            if (key == "END" && number) region.end = *number, hasEnd = true;
        }
        // A region lacking either bound, or ending before it starts, is left out. START equal to
        // END is a region of one address.
        if (hasStart && hasEnd && region.end >= region.start) regions.push_back(region);
    }
    return regions;
}
