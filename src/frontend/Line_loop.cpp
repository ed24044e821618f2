#include "frontend/Line_loop.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "Compiler.h"
#include "emit/Messages.h"
#include "files/File_names.h"
#include "frontend/Dispatcher.h"
#include "frontend/Scanner.h"
#include "frontend/Source_loader.h"
#include "frontend/Statement_head.h"
#include "statements/Data_tables.h"
#include "symbols/LibraryRequests.h"

namespace {

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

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

// True, with the cursor on the word, when ELSE, ELSEIF or ENDIF comes next on the line.
bool StartsIfPart(Compiler& c) {
    const uint32_t pos = c.cur.LinePos;
    const std::string word = PeekDottedWord(c);
    if (word == "ELSE" || word == "ELSEIF" || word == "ENDIF") {
        PeekNonBlank(c);
        return true;
    }
    c.cur.LinePos = pos;
    return false;
}

// True when what follows the cursor (blanks skipped) can start no statement and ends no line.
bool StrayTextFollows(const Compiler& c) {
    const auto& cur = c.cur;
    uint32_t p = cur.LinePos;
    while (p < cur.LineLength && (cur.At(p) == ' ' || cur.At(p) == '\t')) ++p;
    const char ch = cur.At(p);
    return !IsStatementEndChar(ch) && !IsWordChar(ch) && ch != '.' && ch != '#' && ch != '@';
}

} // namespace

bool IsBlockClosingWord(std::string_view word) {
    return IsOneOf(word, {"ELSE", "ENDIF", "ELSEIF", "WEND", "CASE", "TCASE", "NEXT", "UNTIL", "ENDSELECT"});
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

bool CompileLines(Compiler& c, const std::string& exitLabel) {
    auto& cur = c.cur;
    cur.MisplacedBlockFlag = false;
    c.drv.GaugeMax = cur.LastLineIndex;
    for (;;) {
        if (ReadSourceLine(c) && cur.LineLength > 0) {
            cur.LineMarkerPending = true;
            cur.LinePos = 0;
            cur.StatementWord.clear();
            // Pass 1 compiles only the first statement of a line, and no value: whether DIV32
            // is used must be known before pass 2 compiles the first multiplication.
            if (c.PassNumber == PassKind::Collect) NoteDiv32Named(c, cur.LineText);
            CompileLineStatements(c, exitLabel);
            if (c.PassNumber > PassKind::Collect && (IsBlockClosingWord(cur.StatementWord) || cur.StatementWord == "ENDM")) break;
        }
        ++cur.CurrentLineIndex;
        c.drv.GaugePos = cur.CurrentLineIndex;
        ProcessPendingMessages(c);
        if (cur.CurrentLineIndex >= cur.LastLineIndex || cur.CurrentLineIndex >= cur.LineLimit) break;
    }
    // DATA statements at the end of the program: the jump over their table still needs its label.
    if (c.PassNumber > PassKind::Collect && cur.CurrentLineIndex >= cur.LastLineIndex) CloseDataTable(c);
    if (c.PassNumber == PassKind::ReportErrors && cur.CurrentLineIndex < cur.LastLineIndex &&
        IsOneOf(cur.StatementWord, {"NEXT", "ELSE", "ELSEIF", "ENDIF", "WEND", "ENDSELECT", "UNTIL"})) {
        cur.MisplacedBlockFlag = true;
        return false;
    }
    return true;
}

char AtStatementSeparator(Compiler& c) {
    auto& cur = c.cur;
    uint32_t p = cur.LinePos;
    while (p < cur.LineLength && (cur.At(p) == ' ' || cur.At(p) == '\t')) ++p;
    if (p < cur.LineLength && cur.At(p) == ':') {
        cur.LinePos = p;
        return ':';
    }
    cur.LinePos = cur.LineLength;
    return 0;
}

void CompileLineStatements(Compiler& c, const std::string& exitLabel) {
    auto& cur = c.cur;
    // A block statement that compiles the rest of its own line (a single-line IF or loop body) goes
    // on with the line it started: one error per line still holds.
    if (cur.LinePos == 0) c.msg.ErrorOnLine = false;
    do {
        cur.LabelOnlyStatement = false;
        ScanStatementHead(c);
        // No word where a statement starts (punctuation, or the bytes of a file that is no
        // program): reported, never compiled to nothing in silence.
        if (cur.StatementWord.empty() && StrayTextFollows(c)) {
            CheckStatementEnd(c);
            return;
        }
        if (!cur.LabelOnlyStatement) {
            DispatchStatement(c, exitLabel);
            if (cur.StatementWord.empty() || IsBlockClosingWord(cur.StatementWord)) return;
        }
        // The parts of a single-line IF follow its statements without a colon.
        if (StartsIfPart(c)) continue;
        bool colon = false;
        if (cur.LinePos < cur.LineLength) colon = AtStatementSeparator(c) == ':';
        if (cur.LinePos < cur.LineLength && colon) {
            ++cur.LinePos;
            while (cur.LinePos < cur.LineLength && (cur.Here() == ' ' || cur.Here() == '\t')) ++cur.LinePos;
        }
    } while (cur.LinePos + 1 < cur.LineLength);
}
