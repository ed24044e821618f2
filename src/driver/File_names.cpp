/*
 * Cuts path strings, changes and compares ASCII case, finds files whose names differ only in case,
 * and moves whole text files to and from vectors of lines. Paths are split at '/' only. The
 * case-blind search tries the exact path first and otherwise reads the directories, upper-casing
 * both names before comparing them. Filesystem failures are reported through the return value,
 * since those calls take an error_code instead of throwing.
 */
#include "driver/File_names.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

std::string ChangeExtension(std::string_view path, std::string_view extension) {
    std::string p(path);
    const auto slash = p.find_last_of('/');
    const auto dot = p.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/PROG" with ".ASM" gives
    // "a.b/PROG.ASM", not "a.ASM".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) p.erase(dot);
    p += extension;
    return p;
}

std::string FileNamePart(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FolderPart(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string UpperAscii(std::string_view text) {
    std::string s(text);
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

bool ContainsUpperAscii(std::string_view text, std::string_view upperKey) {
    const auto upper = [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; };
    if (upperKey.size() > text.size()) return false;
    // An empty key matches at once, even in an empty text. The key is compared as given, so one
    // holding a lower-case letter never matches.
    for (size_t start = 0; start + upperKey.size() <= text.size(); ++start) {
        size_t k = 0;
        while (k < upperKey.size() && upper(text[start + k]) == upperKey[k]) ++k;
        if (k == upperKey.size()) return true;
    }
    return false;
}

std::string LowerAscii(std::string_view text) {
    std::string s(text);
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::string base = folder.empty() ? std::string("./") : folder;
    if (base.back() != '/') base += '/';
    if (FileExists(base + std::string(name))) return base + std::string(name);

    // Walk the components of name, matching each one without regard to case.
    fs::path current(base);
    std::string rest(name);
    std::error_code ec;
    size_t start = 0;
    while (start <= rest.size()) {
        const size_t slash = rest.find('/', start);
        const std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Stepping past the end stops the loop after the last component: for "Inc/Defs.bas" start
        // goes 0, 4, 13, with a size of 12.
        start = slash == std::string::npos ? rest.size() + 1 : slash + 1;
        if (part.empty() || part == ".") continue;
        // Directory iteration leaves out "..", so a search for it would fail.
        if (part == "..") {
            current /= "..";
            continue;
        }
        const std::string wanted = UpperAscii(part);
        bool found = false;
        // A folder that cannot be opened gives no entries, so the search ends with nothing found.
        // Among entries that differ only in case, the first one listed wins, and that order is
        // unspecified.
        for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
            if (UpperAscii(it->path().filename().string()) == wanted) {
                current = it->path();
                found = true;
                break;
            }
        }
        if (!found) return std::nullopt;
    }
    // The last component may have matched a directory.
    if (!FileExists(current.string())) return std::nullopt;
    return current.string();
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    const std::string text = buffer.str();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        size_t stop = end;
        // Without the stop > start test, an empty first line would read before the text.
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.emplace_back(text, start, stop - start);
        start = end + 1;
    }
    return true;
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    // Written in runs between the CR LF pairs (each CR dropped), not a character at a time: the
    // .ASM of a long program has hundreds of thousands of characters.
    for (const std::string& line : lines) {
        size_t start = 0;
        for (size_t cr = line.find("\r\n"); cr != std::string::npos; cr = line.find("\r\n", start)) {
            out.write(line.data() + start, static_cast<std::streamsize>(cr - start));
            // The next run starts at the LF, which keeps it: "A\r\nB" is written as "A", then
            // "\nB". A CR without an LF after it stays.
            start = cr + 1;
        }
        out.write(line.data() + start, static_cast<std::streamsize>(line.size() - start));
        out.put('\n');
    }
    // Flushing first lets a failed write of buffered data show in the result.
    out.flush();
    return static_cast<bool>(out);
}

bool RemoveFileIfPresent(const std::string& path) {
    std::error_code ec;
    // The status is that of a link itself, so a link to a directory is removed, while a real
    // directory is refused even when empty.
    if (fs::is_directory(fs::symlink_status(path, ec))) return false;
    fs::remove(path, ec);
    // Removing an absent file sets no error and counts as success.
    return !ec;
}
