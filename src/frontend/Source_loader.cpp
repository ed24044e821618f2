#include "frontend/Source_loader.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "Compiler.h"
#include "files/File_names.h"
#include "frontend/Messages.h"

namespace {

bool IsTrimmed(char ch) { return static_cast<unsigned char>(ch) <= ' '; }

// Collects one bracketed prefix field starting at pos (just after its '['), leaving pos after ']'
// and, when another field follows, after that field's '[' (a '[' after the last field is text).
std::string PrefixField(const std::string& line, size_t& pos, bool anotherFollows) {
    const size_t close = line.find(']', pos);
    std::string field = line.substr(pos, close == std::string::npos ? std::string::npos : close - pos);
    pos = close == std::string::npos ? line.size() : close + 1;
    if (anotherFollows && pos < line.size() && line[pos] == '[') ++pos;
    return field;
}

// Slot 0 of the include table is unused, so 49 includes fit.
constexpr size_t kIncludeSlots = 50;

std::string Prefix(uint32_t fileNumber, const std::string& name, size_t line) {
    const std::string number = fileNumber == 0 ? std::string() : std::to_string(fileNumber);
    return "[" + number + "][" + name + "][" + std::to_string(line) + "]";
}

std::string CanonicalPath(const std::string& path) {
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : canonical.string();
}

// Skips the three bracketed prefix fields of a stored line.
size_t SkipPrefix(const std::string& line) {
    size_t pos = 1;
    for (int field = 0; field < 3; ++field) {
        const size_t close = line.find(']', pos);
        if (close == std::string::npos) return line.size();
        pos = close + 2;
    }
    return pos > line.size() ? line.size() : pos - 1;
}

bool IsWordChar(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

struct Loader {
    Compiler& c;
    std::vector<std::string> chain; // canonical paths of the files being expanded, outermost first

    // The INCLUDE line's file name, or nullopt when the line is no INCLUDE; sets the error text.
    enum class IncludeScan { NotInclude, Name, Error };
    IncludeScan ScanInclude(const std::string& stored, std::string& name) {
        const std::string line = UpperAscii(stored);
        size_t pos = SkipPrefix(line);
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        const size_t start = pos;
        while (pos < line.size() && IsWordChar(line[pos])) ++pos;
        if (line.compare(start, pos - start, "INCLUDE") != 0 || pos - start != 7) return IncludeScan::NotInclude;
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        if (pos >= line.size() || line[pos] != '"') {
            c.drv.LoadErrorText = "\tQuotes missing in INCLUDE directive!";
            return IncludeScan::Error;
        }
        ++pos;
        name.clear();
        while (pos < line.size() && line[pos] != '"') {
            name += line[pos];
            if (line[pos] == '\'') break;
            ++pos;
        }
        return IncludeScan::Name;
    }

    std::optional<std::string> FindInclude(const std::string& name) {
        const std::string sourceFolder = FolderPart(c.paths.SourceFilePath);
        for (const std::string& folder : {sourceFolder, c.paths.CompilerFolder, c.paths.IncFolder}) {
            if (auto found = FindFileNoCase(folder, name)) return found;
        }
        return std::nullopt;
    }

    // Appends one file's lines to the store, expanding its INCLUDE lines in place.
    bool AppendFile(const std::vector<std::string>& lines, uint32_t fileNumber, const std::string& name) {
        auto& store = c.source.workfile;
        for (size_t i = 0; i < lines.size(); ++i) {
            store.push_back(Prefix(fileNumber, name, i) + lines[i]);
            c.drv.GaugePos = static_cast<uint32_t>(store.size());
            ProcessPendingMessages(c);
            std::string includeName;
            switch (ScanInclude(store.back(), includeName)) {
            case IncludeScan::NotInclude: break;
            case IncludeScan::Error: return false;
            case IncludeScan::Name:
                if (!AppendInclude(includeName)) return false;
                break;
            }
        }
        return true;
    }

    bool AppendInclude(const std::string& name) {
        const auto path = FindInclude(name);
        if (!path) {
            c.drv.LoadErrorText = "\tInclude file " + name + " Cannot be found!";
            return false;
        }
        const std::string canonical = CanonicalPath(*path);
        for (const auto& open : chain) {
            if (open == canonical) {
                c.drv.LoadErrorText = "\tInclude file " + name + " includes itself, directly or through other files!";
                return false;
            }
        }
        auto& table = c.source.IncludeTable;
        if (table.size() >= kIncludeSlots) {
            c.drv.LoadErrorText = "\tToo many INCLUDE files. Include file " + name + " is more than the 49 allowed!";
            return false;
        }
        std::vector<std::string> lines;
        if (const std::string why = ReadProgramLines(*path, lines); !why.empty()) {
            c.drv.LoadErrorText = "\tInclude file " + name + " " + why + "!";
            return false;
        }
        if (lines.empty()) lines.emplace_back(); // an empty include still gives one line

        const auto k = static_cast<uint32_t>(table.size());
        const std::string upperName = UpperAscii(FileNamePart(*path));
        table.push_back(*path);
        auto& store = c.source.workfile;
        store.push_back(Prefix(k, upperName, 0) + "FILE_REF S " + std::to_string(k + 1) + "," + upperName);
        c.drv.GaugeMax = static_cast<uint32_t>(store.size() + lines.size());
        chain.push_back(canonical);
        const bool ok = AppendFile(lines, k, upperName);
        chain.pop_back();
        if (!ok) return false;
        store.push_back(Prefix(k, upperName, lines.size()) + "FILE_REF E " + std::to_string(k + 1) + "," + upperName);
        return true;
    }
};

} // namespace

bool LoadSource(Compiler& c) {
    auto& store = c.source.workfile;
    store.clear();
    c.source.IncludeTable.assign(1, std::string()); // slot 0 unused; the next include is 1

    std::vector<std::string> lines;
    if (const std::string why = ReadProgramLines(c.paths.SourceFilePath, lines); !why.empty()) {
        c.drv.LoadErrorText = why == "cannot be opened" ? "\tCannot open the source file " + c.paths.SourceFilePath + "!"
                                                        : "\tThe source file " + c.paths.SourceFilePath + " " + why + "!";
        return false;
    }
    lines.emplace_back(); // line Count reads as the empty text
    c.drv.GaugeMax = static_cast<uint32_t>(lines.size());

    const std::string mainName = FileNamePart(c.paths.SourceFilePath);
    store.push_back("[][][0]FILE_REF S 1," + mainName);
    Loader loader{c, {CanonicalPath(c.paths.SourceFilePath)}};
    bool ok = loader.AppendFile(lines, 0, "");
    c.drv.GaugeMax = static_cast<uint32_t>(store.size());
    store.push_back("[][][0]FILE_REF E 1," + mainName);
    // The passes read no line at or past the limit: refused here rather than left out in silence.
    // The passes read the store up to its last two lines (the empty line and the end marker); the
    // start marker takes one line of the limit, each INCLUDE file's two markers count as lines.
    if (ok && store.size() - 2 > kLineStoreLimit) {
        c.drv.LoadErrorText = "\tThe program is too long: with its INCLUDE files it has " + std::to_string(store.size() - 3) +
                              " lines, and at most " + std::to_string(kLineStoreLimit - 1) + " can be compiled";
        ok = false;
    }
    return ok;
}

void CompileFileRef(Compiler& c) {
    auto& cur = c.cur;
    auto skipBlanks = [&] {
        while (cur.LinePos < cur.LineLength && (cur.Here() == ' ' || cur.Here() == '\t')) ++cur.LinePos;
    };
    skipBlanks();
    std::string suffix = "_SOF";
    if (cur.Here() == 'E') suffix = "_EOF";
    if (cur.LinePos < cur.LineLength) ++cur.LinePos;
    skipBlanks();
    std::string number;
    while (cur.LinePos < cur.LineLength && cur.Here() >= '0' && cur.Here() <= '9') number += cur.LineText[cur.LinePos++];
    skipBlanks();
    if (cur.Here() == ',') ++cur.LinePos;
    skipBlanks();
    std::string name;
    for (uint32_t p = cur.LinePos; p < cur.LineLength && cur.At(p) != ' ' && cur.At(p) != '\t' && cur.At(p) != ':'; ++p)
        name += cur.At(p);
    if (c.set.RemarksEnabled) EmitAsmLine(c, "F" + number + suffix + " equ $ ; " + name);
    // The marker is the loader's own line: the file name ends it, whatever characters it holds.
    cur.LinePos = cur.LineLength;
}

bool ReadSourceLine(Compiler& c) {
    auto& cur = c.cur;
    cur.LineText.clear();
    cur.LineTextAsTyped.clear();
    cur.RawLineText.clear();
    cur.LineLength = 0;
    // Block handlers and continuations advance the index themselves: past the end reads as the end.
    if (cur.CurrentLineIndex >= cur.LineLimit || cur.CurrentLineIndex >= c.source.workfile.size()) return false;

    const std::string& stored = c.source.workfile[cur.CurrentLineIndex];
    size_t pos = stored.empty() || stored[0] != '[' ? 0 : 1;
    std::string text;
    if (pos == 1) {
        const std::string number = PrefixField(stored, pos, true);
        const std::string name = PrefixField(stored, pos, true);
        const std::string line = PrefixField(stored, pos, false);
        cur.CurrentFileIndex = number.empty() ? 0 : static_cast<uint32_t>(std::strtoul(number.c_str(), nullptr, 10));
        cur.CurrentFileName = FileNamePart(name.empty() ? c.paths.SourceFilePath : name);
        cur.CurrentSourceLine = static_cast<uint32_t>(std::strtoul(line.c_str(), nullptr, 10));
        text = stored.substr(pos);
    } else {
        text = stored;
    }

    size_t first = 0;
    while (first < text.size() && IsTrimmed(text[first])) ++first;
    text.erase(0, first);
    cur.RawLineText = text;
    size_t last = text.size();
    while (last > 0 && IsTrimmed(text[last - 1])) --last;
    text.resize(last);

    cur.LineLength = static_cast<uint32_t>(text.size());
    if (cur.LineLength > kMaxLineLength) {
        cur.LineLength = kMaxLineLength;
        ReportWarning(c, 1, "Line longer than 250 characters. Any characters after 250 will be ignored");
    }
    if (cur.LineLength == 0) return false;
    cur.LineTextAsTyped = text.substr(0, cur.LineLength);
    cur.LineText = cur.LineTextAsTyped;
    for (char& ch : cur.LineText) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return true;
}

// What the progress window did between source lines, done for the terminal: redraw the progress
// and take a cancel request as the Cancel button took it.
namespace {

void CancelClick(Compiler& c) {
    c.cur.CurrentLineIndex = c.cur.LineLimit; // the running pass ends after its current line
    c.drv.CancelFlag = true;
    c.out.asmlist.clear();
    c.drv.AssemblerRan = false;
}

} // namespace

void ProcessPendingMessages(Compiler& c) {
    if (!c.drv.CancelFlag && c.ui.CancelRequested && c.ui.CancelRequested()) CancelClick(c);
    if (c.ui.Progress) c.ui.Progress(c);
}
