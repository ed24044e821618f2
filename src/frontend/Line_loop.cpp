#include "frontend/Line_loop.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "Compiler.h"
#include "files/File_names.h"
#include "frontend/Dispatcher.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "frontend/Source_loader.h"
#include "frontend/Statement_head.h"
#include "statements/Data_tables.h"
#include "symbols/Gosub_nesting.h"
#include "symbols/LibraryRequests.h"

namespace {

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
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

// Thrown to abandon the pass when blocks nest too deeply: every handler between the outermost
// statement loop and the one refused unwinds at once, compiling and reporting nothing more.
struct BlocksNestedTooDeep {};

[[noreturn]] void RefuseNesting(Compiler& c) {
    // The report stands at the statement that opened the block one too many.
    auto& cur = c.cur;
    cur.CurrentLineIndex = cur.DispatchedLineIndex;
    ReadSourceLine(c);
    c.msg.ErrorOnLine = false;
    ReportError(c, 1, "IF, SELECT, FOR, WHILE, REPEAT and MACRO blocks nested more than " + std::to_string(kMaxBlockDepth) + " deep");
    throw BlocksNestedTooDeep{};
}

// One running statement loop. A block compiles its body through a statement loop of its own, so
// each enclosing block holds a few frames of the C++ stack; without a bound a deeply nested program
// would overflow it (a few thousand levels under the sanitizers).
class StatementLoopLevel {
public:
    explicit StatementLoopLevel(Compiler& c) : depth_(c.cur.StatementLoopDepth) {
        if (depth_ > kMaxBlockDepth) RefuseNesting(c);
        ++depth_;
    }
    ~StatementLoopLevel() { --depth_; }
    StatementLoopLevel(const StatementLoopLevel&) = delete;
    StatementLoopLevel& operator=(const StatementLoopLevel&) = delete;

private:
    uint32_t& depth_;
};

// The opening word of the block each closing word closes.
struct ClosingWordOwner {
    std::string_view word;
    std::string_view opener;
};

constexpr ClosingWordOwner kClosingWordOwners[] = {
    {"ELSE", "IF"},     {"ELSEIF", "IF"}, {"ENDIF", "IF"},     {"WEND", "WHILE"},      {"NEXT", "FOR"},
    {"UNTIL", "REPEAT"}, {"CASE", "SELECT"}, {"TCASE", "SELECT"}, {"ENDSELECT", "SELECT"}, {"ENDM", "MACRO"},
};

std::string_view OpenerOf(std::string_view word) {
    for (const ClosingWordOwner& owner : kClosingWordOwners)
        if (owner.word == word) return owner.opener;
    return {};
}

// True when blocks are open and the closing word in StatementWord closes none of them.
bool ClosesNoOpenBlock(const Compiler& c) {
    const auto& open = c.cur.OpenBlocks;
    const std::string_view opener = OpenerOf(c.cur.StatementWord);
    return !open.empty() && std::none_of(open.begin(), open.end(), [&](const OpenBlock& b) { return b.opener == opener; });
}

// "line 4", or "line 4 in file B.INC" for a block of another file than the current line's.
std::string BlockPlace(const Compiler& c, const OpenBlock& block) {
    std::string where = "line " + std::to_string(block.opened.line);
    if (block.opened.file != c.cur.CurrentFileName) where += " in file " + block.opened.file;
    return where;
}

// "ENDIF without IF; FOR of line 4 is still open", at the closing word's line.
void ReportStrayClosingWord(Compiler& c) {
    auto& cur = c.cur;
    const OpenBlock& inner = cur.OpenBlocks.back();
    ReportError(c, 1, cur.StatementWord + " without " + std::string(OpenerOf(cur.StatementWord)) + "; " + inner.opener + " of " +
                          BlockPlace(c, inner) + " is still open");
    cur.StatementWord.clear();
}

bool IsLastClosingWord(std::string_view word) { return IsOneOf(word, {"ENDIF", "WEND", "NEXT", "UNTIL", "ENDSELECT", "ENDM"}); }

// The closing word in StatementWord, which no open block takes, belongs to a block that a closing
// word of a block around it ended (and which was reported then): it is that block's, and passes
// without a message; its last closing word ends it. False when no such block waits for it.
bool TakenByCrossedBlock(Compiler& c) {
    auto& cur = c.cur;
    auto& crossed = cur.CrossedBlocks;
    const std::string_view opener = OpenerOf(cur.StatementWord);
    const auto open = std::find_if(cur.OpenBlocks.begin(), cur.OpenBlocks.end(), [&](const OpenBlock& b) { return b.opener == opener; });
    const auto waiting = std::find_if(crossed.rbegin(), crossed.rend(), [&](const OpenBlock& b) { return b.opener == opener; });
    if (open != cur.OpenBlocks.end() || waiting == crossed.rend()) return false;
    if (IsLastClosingWord(cur.StatementWord)) crossed.erase(std::next(waiting).base());
    cur.StatementWord.clear();
    return true;
}

// True for a byte that may stand in a name as the program wrote it: an ASCII letter, digit or "_",
// or a byte of a character outside ASCII (an accented letter).
bool IsWrittenNameByte(char ch) { return IsNameStartChar(ch) || std::isdigit(static_cast<unsigned char>(ch)) || static_cast<unsigned char>(ch) > 0x7F; }

// A byte above 127 in a statement, outside its strings and comment: the bytes of a character
// outside ASCII (an accented letter, an en dash typed for a minus, a Latin-1 letter). The compiler
// reads ASCII there, so such a byte would end a name or a value and leave a message about
// something else; the line is refused naming the byte by its code. In a name the name is refused.
// The statements of the line are still compiled (silently, its error made), so that the blocks
// it opens or closes keep their pairs.
void RefuseBytesOutsideAscii(Compiler& c) {
    auto& cur = c.cur;
    const std::string_view line(cur.LineText.data(), cur.LineLength);
    // The loader's own marker of a file's start and end carries the file's name, which the file
    // system lets hold any character (café.bas): it is no text of the program.
    if (line.starts_with("FILE_REF ")) return;
    const size_t at = FirstByteOutsideAscii(line);
    if (at == std::string_view::npos) return;
    size_t start = at;
    while (start > 0 && IsWrittenNameByte(line[start - 1])) --start;
    size_t end = at;
    while (end < line.size() && IsWrittenNameByte(line[end])) ++end;
    const std::string_view word = line.substr(start, end - start);
    const bool name = std::any_of(word.begin(), word.end(), IsNameStartChar) && !std::isdigit(static_cast<unsigned char>(word.front()));
    const uint32_t pos = cur.LinePos;
    if (name)
        ReportError(c, 1, NameCharacterFault(word));
    else
        ReportError(c, 1, "Unrecognised character: " + ShownCharacter(line[at]) +
                              " cannot stand outside a string or comment, where a program is written in ASCII");
    cur.LinePos = pos;
}

} // namespace

bool SkipEmptyStatements(Compiler& c) {
    auto& cur = c.cur;
    while (cur.LinePos < cur.LineLength && (cur.Here() == ':' || cur.Here() == ' ' || cur.Here() == '\t')) ++cur.LinePos;
    return cur.LinePos < cur.LineLength;
}

bool CrossedBlockWaits(const Compiler& c, std::string_view opener) {
    const auto& crossed = c.cur.CrossedBlocks;
    return std::any_of(crossed.begin(), crossed.end(), [&](const OpenBlock& b) { return b.opener == opener; });
}

std::string LeftOpenMessage(std::string_view opener) {
    if (opener == "FOR") return "FOR without NEXT";
    if (opener == "MACRO") return "MACRO without ENDM";
    const auto closer = std::find_if(std::rbegin(kClosingWordOwners), std::rend(kClosingWordOwners),
                                     [&](const ClosingWordOwner& owner) { return owner.opener == opener; });
    return std::string(opener) + " without corresponding " + std::string(closer->word);
}

bool EndedByOuterClosingWord(Compiler& c) {
    auto& cur = c.cur;
    const std::string& word = cur.StatementWord;
    if (cur.OpenBlocks.empty() || !IsBlockClosingWord(word)) return false;
    const std::string_view opener = OpenerOf(word);
    const OpenBlock inner = cur.OpenBlocks.back();
    if (inner.opener == opener) return false;
    const auto outer = std::find_if(std::next(cur.OpenBlocks.rbegin()), cur.OpenBlocks.rend(), [&](const OpenBlock& b) { return b.opener == opener; });
    if (outer == cur.OpenBlocks.rend()) return false;
    // The word is read again by the block it closes (NEXT's variable, UNTIL's condition).
    const uint32_t pos = cur.LinePos;
    ReportError(c, 1, word + " closes the " + outer->opener + " of " + BlockPlace(c, *outer) + " while the " + inner.opener + " of " +
                          BlockPlace(c, inner) + " is still open: close the " + inner.opener + " first");
    cur.LinePos = pos;
    cur.CrossedBlocks.push_back(inner);
    return true;
}

OpenBlockScope::OpenBlockScope(Compiler& c, std::string_view opener, const SourcePlace& opened) : c_(c) {
    c.cur.OpenBlocks.push_back({std::string(opener), opened});
}

OpenBlockScope::~OpenBlockScope() { c_.cur.OpenBlocks.pop_back(); }

namespace {

// The blocks that closing words of blocks around them ended, and whose own closing word never came.
void ReportCrossedBlocksLeftOpen(Compiler& c) {
    auto& cur = c.cur;
    if (cur.CurrentLineIndex >= cur.LastLineIndex)
        for (const OpenBlock& block : cur.CrossedBlocks) ReportBlockLeftOpen(c, block.opened, LeftOpenMessage(block.opener));
    cur.CrossedBlocks.clear();
}

} // namespace

bool CompileProgramLines(Compiler& c) {
    c.cur.CrossedBlocks.clear();
    try {
        const bool completed = CompileLines(c, "");
        ReportCrossedBlocksLeftOpen(c);
        return completed;
    } catch (const BlocksNestedTooDeep&) {
        // The pass ends at the report; pass 2 hands on to pass 3, which makes it, and no pass follows that.
        c.cur.MisplacedBlockFlag = false;
        return c.PassNumber != PassKind::ReportErrors;
    }
}

bool IsBlockClosingWord(std::string_view word) {
    return IsOneOf(word, {"ELSE", "ENDIF", "ELSEIF", "WEND", "CASE", "TCASE", "NEXT", "UNTIL", "ENDSELECT", "ENDM"});
}

void ReportMisplacedClosingWord(Compiler& c, std::string_view word) {
    ReportError(c, 1, "Misplaced " + std::string(word) + " command");
}

bool CompileLines(Compiler& c, const std::string& exitLabel) {
    auto& cur = c.cur;
    cur.MisplacedBlockFlag = false;
    c.drv.GaugeMax = cur.LastLineIndex;
    for (;;) {
        PassOverRefusedContinuation(c);
        if (ReadSourceLine(c) && cur.LineLength > 0) {
            cur.LineMarkerPending = true;
            cur.LinePos = 0;
            cur.StatementWord.clear();
            // Pass 1 compiles only the first statement of a line, and no value: whether DIV32
            // is used must be known before pass 2 compiles the first multiplication, and how deep
            // the GOSUBs nest before pass 2 declares the first byte of their stack.
            // The line store's own file-frame lines name the included file, not a label or a
            // routine: a label spelt like the file's stem would otherwise be jumped to from there.
            if (c.PassNumber == PassKind::Collect && !cur.LineText.starts_with("FILE_REF ")) {
                NoteDiv32Named(c, cur.LineText);
                NoteUsartSendNamed(c, cur.LineText);
                NoteGosubFlow(c, cur.LineText);
            }
            const uint32_t reports = c.msg.ReportsMade;
            CompileLineStatements(c, exitLabel);
            // A statement refused on a line that ends in "_" (a list cut at a bad entry) leaves the
            // lines it joins unread: they are the rest of it, not statements of their own.
            if (c.msg.ReportsMade != reports && LineEndsInContinuation(cur.LineText)) cur.RefusedContinuationLine = cur.CurrentLineIndex;
            if (c.PassNumber > PassKind::Collect && IsBlockClosingWord(cur.StatementWord) && !TakenByCrossedBlock(c)) {
                if (!ClosesNoOpenBlock(c)) break;
                ReportStrayClosingWord(c);
            }
        }
        ++cur.CurrentLineIndex;
        c.drv.GaugePos = cur.CurrentLineIndex;
        ProcessPendingMessages(c);
        if (cur.CurrentLineIndex >= cur.LastLineIndex || cur.CurrentLineIndex >= cur.LineLimit) break;
    }
    // DATA statements at the end of the program: the jump over their table still needs its label.
    if (c.PassNumber > PassKind::Collect && cur.CurrentLineIndex >= cur.LastLineIndex) {
        CloseDataTable(c);
        EndPlacedTableRow(c, "");
    }
    if (c.PassNumber == PassKind::ReportErrors && cur.CurrentLineIndex < cur.LastLineIndex &&
        IsOneOf(cur.StatementWord, {"NEXT", "ELSE", "ELSEIF", "ENDIF", "WEND", "ENDSELECT", "UNTIL"})) {
        cur.MisplacedBlockFlag = true;
        return false;
    }
    return true;
}

bool StatementEndsAtColon(Compiler& c) {
    const uint32_t end = c.cur.LinePos;
    if (AtStatementSeparator(c) == ':') return true;
    // What the statement left must be a comment or nothing: any other text is reported, not dropped.
    c.cur.LinePos = end;
    CheckStatementEnd(c);
    c.cur.LinePos = c.cur.LineLength;
    return false;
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
    const StatementLoopLevel level(c);
    auto& cur = c.cur;
    // A block statement that compiles the rest of its own line (a single-line IF or loop body) goes
    // on with the line it started: one error per line still holds. A line cut in its code was
    // refused as it was read.
    if (cur.LinePos == 0 && !cur.LineLosesCode) {
        c.msg.ErrorOnLine = false;
        RefuseBytesOutsideAscii(c);
    }
    do {
        cur.LabelOnlyStatement = false;
        if (!SkipEmptyStatements(c)) return;
        ScanStatementHead(c);
        // No word where a statement starts (punctuation, or the bytes of a file that is no
        // program): reported, never compiled to nothing in silence.
        if (cur.StatementWord.empty() && StrayTextFollows(c)) {
            CheckStatementEnd(c);
            return;
        }
        if (!cur.LabelOnlyStatement) {
            cur.DispatchedLineIndex = cur.CurrentLineIndex;
            cur.RefusalPending = false;
            DispatchStatement(c, exitLabel);
            // A refusal ends the reading of its line: the statements after the refused one's colon
            // are still compiled (silently, the line's error made), so that the blocks they open or
            // close keep their pairs (FOR ... : a refused statement : NEXT reports that statement
            // alone, not a FOR without NEXT). A statement that compiles the rest of its own line (a
            // single-line IF) has gone on after the refusal already.
            if (cur.RefusalPending) {
                cur.RefusalPending = false;
                if (!cur.StatementWord.empty() && cur.RefusedAt < cur.LineLength) {
                    cur.LinePos = cur.RefusedAt;
                    SkipStatementRest(c);
                }
            }
            if (cur.StatementWord.empty() || IsBlockClosingWord(cur.StatementWord)) return;
        }
        // The parts of a single-line IF follow its statements without a colon.
        if (StartsIfPart(c)) continue;
        if (cur.LinePos < cur.LineLength && !StatementEndsAtColon(c)) return;
        if (cur.LinePos < cur.LineLength) {
            ++cur.LinePos;
            while (cur.LinePos < cur.LineLength && (cur.Here() == ' ' || cur.Here() == '\t')) ++cur.LinePos;
        }
    } while (cur.LinePos < cur.LineLength);
}
