#include "frontend/Source_loader.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <set>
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
std::string_view PrefixField(std::string_view line, size_t& pos, bool anotherFollows) {
    // The fields are a few characters long: stepped over here rather than searched for.
    size_t close = pos;
    while (close < line.size() && line[close] != ']') ++close;
    const std::string_view field = line.substr(pos, close - pos);
    pos = close == line.size() ? line.size() : close + 1;
    if (anotherFollows && pos < line.size() && line[pos] == '[') ++pos;
    return field;
}

// The number a prefix field holds (its digits are the loader's own); 0 for an empty field.
uint32_t FieldNumber(std::string_view field) {
    // Its leading digits, as std::from_chars reads them: 0 without any, or past 32 bits.
    uint64_t number = 0;
    for (const char ch : field) {
        if (ch < '0' || ch > '9') break;
        number = number * 10 + static_cast<uint64_t>(ch - '0');
        if (number > 0xFFFFFFFFull) return 0;
    }
    return static_cast<uint32_t>(number);
}

// Slot 0 of the include table is unused, so 49 includes fit.
constexpr size_t kIncludeSlots = 50;

// The stored line: its prefix, then the text. Made in one piece, once for every line of the program.
std::string StoredLine(uint32_t fileNumber, const std::string& name, size_t line, std::string_view text) {
    const std::string number = fileNumber == 0 ? std::string() : std::to_string(fileNumber);
    const std::string lineNumber = std::to_string(line);
    std::string stored;
    stored.reserve(number.size() + name.size() + lineNumber.size() + text.size() + 6);
    stored.append("[").append(number).append("][").append(name).append("][").append(lineNumber).append("]").append(text);
    return stored;
}

// An included file's name as the store's prefix and the messages give it.
std::string IncludeFileName(const std::string& path) { return UpperAscii(FileNamePart(path)); }

// The name field of a stored line of include `number`, starting at pos, leaving pos after its
// ']' and the '[' of the line field. The name is known from the include table, so a ']' inside it
// does not end the field early.
std::string_view NameField(const Compiler& c, std::string_view number, std::string_view line, size_t& pos) {
    const uint32_t k = FieldNumber(number);
    if (!number.empty() && k < c.source.IncludeTable.size()) {
        const std::string name = IncludeFileName(c.source.IncludeTable[k]);
        if (line.compare(pos, name.size() + 2, name + "][") == 0) {
            const std::string_view field = line.substr(pos, name.size());
            pos += name.size() + 2;
            return field;
        }
    }
    return PrefixField(line, pos, true);
}

// Whether a comment began before the limit, so that what the limit cuts off is only comment. A
// quote or apostrophe inside a string is text; REM counts where a statement starts.
bool CommentBeginsBefore(std::string_view text, size_t limit) {
    bool quoted = false;
    bool statementStart = true;
    for (size_t p = 0; p < limit && p < text.size(); ++p) {
        const char ch = text[p];
        if (ch == '"') quoted = !quoted;
        if (quoted || ch == '"') {
            statementStart = false;
            continue;
        }
        if (ch == '\'' || ch == ';') return true;
        if (ch == ':') {
            statementStart = true;
            continue;
        }
        if (ch == ' ' || ch == '\t') continue;
        if (statementStart && UpperAscii(text.substr(p, 3)) == "REM" && (p + 3 >= text.size() || IsTrimmed(text[p + 3]))) return true;
        statementStart = false;
    }
    return false;
}

bool IsWordChar(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

// Where the first word of a line stands, after the label that may begin it ("START:", "START::",
// "START:-", "START:+"): the word an INCLUDE line begins with.
size_t IncludeWordPlace(std::string_view line) {
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
    size_t pos = 0;
    while (pos < line.size() && blank(line[pos])) ++pos;
    size_t end = pos;
    while (end < line.size() && (IsWordChar(line[end]) || line[end] == '_')) ++end;
    if (end == pos || end >= line.size() || line[end] != ':') return pos;
    ++end;
    if (end < line.size() && (line[end] == ':' || line[end] == '-' || line[end] == '+')) ++end;
    while (end < line.size() && blank(line[end])) ++end;
    return end;
}

struct Loader {
    Compiler& c;
    std::vector<std::string> chain; // canonical paths of the files being expanded, outermost first
    // After the first failure, the one reported, the files are still walked without storing a
    // line: every file the program names must be known before the run removes its old outputs.
    bool failed = false;
    std::set<std::string> listed; // canonical paths of the files in ProgramFiles

    // Whether a line of a file is an INCLUDE line, and the file name it gives. The line is read as
    // the file holds it, so that no character of a file name in the store's prefix can move it.
    enum class IncludeScan { NotInclude, Name, NoQuotes };
    // Every line of every file is asked: only a line that starts with the word, or with a label
    // and the word, is copied from.
    static IncludeScan ScanInclude(const std::string& line, std::string& name) {
        size_t pos = IncludeWordPlace(line);
        const size_t start = pos;
        while (pos < line.size() && IsWordChar(line[pos])) ++pos;
        if (pos - start != 7 || UpperAscii(std::string_view(line).substr(start, 7)) != "INCLUDE") return IncludeScan::NotInclude;
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        if (pos >= line.size() || line[pos] != '"') return IncludeScan::NoQuotes;
        ++pos;
        const size_t nameStart = pos;
        // The name runs to its closing quote: an apostrophe inside it is part of the name, not a
        // comment (a file may be called IT'S.INC).
        while (pos < line.size() && line[pos] != '"') ++pos;
        name = line.substr(nameStart, pos - nameStart);
        return IncludeScan::Name;
    }

    // A failed INCLUDE line, named by its file and line as an error line is. Only the first is
    // reported.
    void Refuse(const std::string& file, size_t line, const std::string& message) {
        if (!failed) c.drv.LoadErrorText = ErrorLineAt(static_cast<uint32_t>(line + 1), file, message);
        failed = true;
    }

    std::optional<std::string> FindInclude(const std::string& name) {
        const std::string sourceFolder = FolderPart(c.paths.SourceFilePath);
        for (const std::string& folder : {sourceFolder, c.paths.CompilerFolder, c.paths.IncFolder}) {
            if (auto found = FindFileNoCase(folder, name)) return found;
        }
        return std::nullopt;
    }

    void List(const std::string& canonical, ProgramFile file) {
        listed.insert(canonical);
        c.source.ProgramFiles.push_back(std::move(file));
    }

    // Appends one file's lines to the store, expanding its INCLUDE lines in place. The main file
    // has no name in the prefix; its messages name it as the command line did.
    void AppendFile(const std::vector<std::string>& lines, uint32_t fileNumber, const std::string& name) {
        auto& store = c.source.workfile;
        const std::string shownName = fileNumber == 0 ? FileNamePart(c.paths.SourceFilePath) : name;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!failed) {
                store.push_back(StoredLine(fileNumber, name, i, lines[i]));
                c.drv.GaugePos = static_cast<uint32_t>(store.size());
                ProcessPendingMessages(c);
            }
            std::string includeName;
            switch (ScanInclude(lines[i], includeName)) {
            case IncludeScan::NotInclude: break;
            case IncludeScan::NoQuotes: Refuse(shownName, i, "Quotes missing in INCLUDE directive"); break;
            case IncludeScan::Name: AppendInclude(includeName, shownName, i); break;
            }
        }
    }

    // The file that line `line` of file `from` names, looked for as it is written first (a folder
    // of a path from the root may hold lower-case letters), then in any case of its letters.
    void AppendInclude(const std::string& written, const std::string& from, size_t line) {
        const std::string name = UpperAscii(written);
        const auto path = FindInclude(written);
        if (!path) return Refuse(from, line, "Include file " + name + " Cannot be found");
        const std::string canonical = CanonicalPath(*path);
        for (const auto& open : chain) {
            if (open == canonical) return Refuse(from, line, "Include file " + name + " includes itself, directly or through other files");
        }
        // Once failed, a file is walked once: a file included twice names nothing new the second time.
        if (failed && listed.count(canonical)) return;
        List(canonical, {*path, name, from, static_cast<uint32_t>(line + 1)});
        auto& table = c.source.IncludeTable;
        if (table.size() >= kIncludeSlots) Refuse(from, line, "Too many INCLUDE files. Include file " + name + " is more than the 49 allowed");
        std::vector<std::string> lines;
        if (const std::string why = ReadProgramLines(*path, lines); !why.empty()) return Refuse(from, line, "Include file " + name + " " + why);
        if (lines.empty()) lines.emplace_back(); // an empty include still gives one line
        chain.push_back(canonical);
        if (failed) {
            AppendFile(lines, 0, "");
            chain.pop_back();
            return;
        }

        const auto k = static_cast<uint32_t>(table.size());
        const std::string upperName = IncludeFileName(*path);
        table.push_back(*path);
        auto& store = c.source.workfile;
        store.push_back(StoredLine(k, upperName, 0, "FILE_REF S " + std::to_string(k + 1) + "," + upperName));
        c.drv.GaugeMax = static_cast<uint32_t>(store.size() + lines.size());
        AppendFile(lines, k, upperName);
        chain.pop_back();
        if (!failed) store.push_back(StoredLine(k, upperName, lines.size(), "FILE_REF E " + std::to_string(k + 1) + "," + upperName));
    }
};

} // namespace

bool LoadSource(Compiler& c) {
    auto& store = c.source.workfile;
    store.clear();
    c.source.IncludeTable.assign(1, std::string()); // slot 0 unused; the next include is 1
    c.source.ProgramFiles.assign(1, ProgramFile{c.paths.SourceFilePath, "", "", 0});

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
    const std::string canonical = CanonicalPath(c.paths.SourceFilePath);
    Loader loader{c, {canonical}, false, {canonical}};
    loader.AppendFile(lines, 0, "");
    bool ok = !loader.failed;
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
    // The loader writes each file's two markers once; a FILE_REF the program writes itself that
    // names no file number, or one already marked, would define the assembler's label again.
    const std::string marker = "F" + number + suffix;
    if (number.empty() || !c.stmt.FileMarkers.insert(marker).second)
        return ReportError(c, 1, "FILE_REF marks where an included file starts and ends, once for each file: the compiler writes it itself");
    if (c.set.RemarksEnabled) EmitAsmLine(c, marker + " equ $ ; " + name);
    // The marker is the loader's own line: the file name ends it, whatever characters it holds.
    cur.LinePos = cur.LineLength;
}

bool IsIncludeLine(std::string_view line) {
    std::string name;
    return Loader::ScanInclude(std::string(line), name) != Loader::IncludeScan::NotInclude;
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
    if (pos == 1) {
        // Read in place: every pass reads the prefix of every line.
        const std::string_view number = PrefixField(stored, pos, true);
        const std::string_view name = NameField(c, number, stored, pos);
        const std::string_view line = PrefixField(stored, pos, false);
        cur.CurrentFileIndex = FieldNumber(number);
        const std::string_view path = name.empty() ? std::string_view(c.paths.SourceFilePath) : name;
        const size_t slash = path.find_last_of('/');
        cur.CurrentFileName.assign(slash == std::string_view::npos ? path : path.substr(slash + 1));
        cur.CurrentSourceLine = FieldNumber(line);
    }
    // Every pass reads every line: the text is cut from the stored line without copies of its own.
    std::string_view text = std::string_view(stored).substr(pos);
    while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
    cur.RawLineText.assign(text);
    while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);

    cur.LineLength = static_cast<uint32_t>(text.size());
    // Only a comment may be cut off: a statement cut short, or one after the cut, would be compiled
    // wrong or not at all, so the line is refused.
    cur.LineLosesCode = false;
    if (cur.LineLength > kMaxLineLength) {
        cur.LineLength = kMaxLineLength;
        if (CommentBeginsBefore(text, kMaxLineLength)) {
            ReportWarning(c, 1, "Line longer than 250 characters. Any characters after 250 will be ignored");
        } else {
            cur.LineLosesCode = true;
            // The error is this line's, whatever the line before it reported.
            c.msg.ErrorOnLine = false;
            const uint32_t pos = cur.LinePos;
            ReportError(c, 1, "Line longer than 250 characters. Its statements after character 250 would be lost: split it over more lines");
            cur.LinePos = pos;
        }
    }
    if (cur.LineLength == 0) return false;
    cur.LineTextAsTyped.assign(text.substr(0, cur.LineLength));
    cur.LineText = cur.LineTextAsTyped;
    // Every pass upper-cases every line: a subtraction for each character rather than a branch, so
    // that the loop takes many characters a step.
    for (char& ch : cur.LineText) ch = static_cast<char>(ch - (static_cast<unsigned char>(ch - 'a') < 26 ? 'a' - 'A' : 0));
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
