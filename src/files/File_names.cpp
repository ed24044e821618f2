#include "files/File_names.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::string ChangeExtension(std::string_view path, std::string_view extension) {
    std::string p(path);
    const auto slash = p.find_last_of('/');
    const auto dot = p.find_last_of('.');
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

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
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
    // A name from the root is looked for where it points, not inside the folder.
    const bool absolute = name.front() == '/';
    std::string base = absolute ? std::string() : folder.empty() ? std::string("./") : folder;
    if (!absolute && base.back() != '/') base += '/';
    if (FileExists(base + std::string(name))) return base + std::string(name);

    // Walk the components of name, matching each one without regard to case.
    fs::path current(absolute ? std::string("/") : base);
    std::string rest(name);
    std::error_code ec;
    size_t start = 0;
    while (start <= rest.size()) {
        const size_t slash = rest.find('/', start);
        const std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? rest.size() + 1 : slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            current /= "..";
            continue;
        }
        const std::string wanted = UpperAscii(part);
        bool found = false;
        for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
            if (UpperAscii(it->path().filename().string()) == wanted) {
                current = it->path();
                found = true;
                break;
            }
        }
        if (!found) return std::nullopt;
    }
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
    lines = SplitTextLines(std::move(buffer).str());
    return true;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    // A device file or a long program has thousands of lines: counted first, they are stored
    // without the vector growing under them.
    lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    const char* const data = text.data();
    size_t start = 0;
    while (start < text.size()) {
        // The line ends at the nearer of its LF and a CR before it, each found by memchr, which
        // reads many characters a step where a loop of our own asks about every one.
        const void* lf = std::memchr(data + start, '\n', text.size() - start);
        size_t end = lf ? static_cast<size_t>(static_cast<const char*>(lf) - data) : text.size();
        if (const void* cr = std::memchr(data + start, '\r', end - start)) end = static_cast<size_t>(static_cast<const char*>(cr) - data);
        lines.emplace_back(text.substr(start, end - start));
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

std::string ReadProgramLines(const std::string& path, std::vector<std::string>& lines) {
    lines.clear();
    // Checked before opening: opening a FIFO would wait for a writer, and a device (or a link to
    // one) may never end.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return "cannot be opened";
    if (S_ISDIR(info.st_mode)) return "is a folder, not a file";
    if (!S_ISREG(info.st_mode)) return "is not a regular file";
    if (static_cast<uint64_t>(info.st_size) > kMaxProgramFileBytes) return "is larger than the " + std::to_string(kMaxProgramFileBytes >> 20) + " MB allowed";
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "cannot be opened";
    // The size is read again as the data comes: the file may grow after the check.
    std::string text;
    std::vector<char> block(65536);
    bool failed = false;
    while (text.size() <= kMaxProgramFileBytes) {
        const ssize_t n = read(fd, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        text.append(block.data(), static_cast<size_t>(n));
    }
    close(fd);
    if (failed) return "cannot be read";
    if (text.size() > kMaxProgramFileBytes) return "is larger than the " + std::to_string(kMaxProgramFileBytes >> 20) + " MB allowed";
    // A file saved as UTF-16 holds each character in two bytes, one of them NUL for the ASCII of a
    // program: read as bytes it would be garbage on twice its lines. Known by its byte-order mark,
    // or without one by a NUL in the first character.
    const bool utf16 = text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF") ||
                       (text.size() >= 2 && (text[0] == '\0') != (text[1] == '\0'));
    if (utf16) return "is saved as UTF-16: save it as UTF-8 or ASCII";
    // Editors that save UTF-8 may put its byte-order mark first: it is no part of the first line.
    // Files joined into one carry theirs to the start of a line in the middle.
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    lines = SplitTextLines(text);
    for (std::string& line : lines)
        if (line.starts_with(kUtf8Bom)) line.erase(0, kUtf8Bom.size());
    return std::string();
}

std::string AbsolutePath(const std::string& path) {
    std::error_code ec;
    const auto absolute = fs::absolute(path, ec);
    return ec ? path : absolute.string();
}

std::string CanonicalPath(const std::string& path) {
    std::error_code ec;
    const auto canonical = fs::weakly_canonical(path, ec);
    return ec ? path : canonical.string();
}

bool SameFileOrName(const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    if (stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev && first.st_ino == second.st_ino)
        return true;
    return UpperAscii(CanonicalPath(a)) == UpperAscii(CanonicalPath(b));
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines, std::string* why) {
    // Gathered in runs between the CR LF pairs (each CR dropped) and written in one piece: the .ASM
    // of a long program has tens of thousands of lines.
    size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 1;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        size_t start = 0;
        for (size_t cr = line.find("\r\n"); cr != std::string::npos; cr = line.find("\r\n", start)) {
            text.append(line, start, cr - start);
            start = cr + 1;
        }
        text.append(line, start);
        text += '\n';
    }
    const auto fail = [&](int error, bool created) {
        if (why) *why = std::strerror(error);
        if (created) unlink(path.c_str());
        return false;
    };
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return fail(errno, false);
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            close(fd);
            return fail(error, true);
        }
        done += static_cast<size_t>(n);
    }
    // A file system may report a full disk only when the file is closed.
    if (close(fd) != 0) return fail(errno, true);
    return true;
}

std::string DamagedFileReason(const std::string& path, std::string_view lastLine) {
    errno = 0;
    const auto unreadable = [] { return std::string("it cannot be read: ") + std::strerror(errno != 0 ? errno : EIO); };
    std::ifstream in(path, std::ios::binary);
    if (!in) return unreadable();
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return unreadable();
    // Only the last line that holds more than blanks counts, with the line ends as ReadTextLines
    // reads them (CR, LF or CR LF): found from the end, without splitting the whole file (a
    // device include has thousands of lines, checked on every compilation).
    const std::string text = buffer.str();
    const size_t lastCharacter = text.find_last_not_of(" \t\r\n");
    if (lastCharacter == std::string::npos) return "it is empty";
    const size_t lineBreak = text.find_last_of("\r\n", lastCharacter);
    const size_t lineStart = lineBreak == std::string::npos ? 0 : lineBreak + 1;
    const std::string last = text.substr(lineStart, lastCharacter + 1 - lineStart);
    if (UpperAscii(last) != UpperAscii(lastLine)) return "it does not end with its last line \"" + std::string(lastLine) + "\" (cut short, or changed)";
    return "";
}

std::string UnwritableFileMessage(const std::string& path, const std::string& why) {
    return "Unable to Create " + path + ": " + why + "\r\nMake sure it's not Write Protected and that its disk has room";
}

bool RemoveFileIfPresent(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(path, ec))) return false;
    fs::remove(path, ec);
    return !ec;
}

bool EmptyRegularFile(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}
