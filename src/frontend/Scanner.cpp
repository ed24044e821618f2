#include "frontend/Scanner.h"

#include <algorithm>
#include <cctype>

#include "Compiler.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Source_loader.h"

namespace {

constexpr uint32_t kMaxListItems = 32767;
constexpr uint32_t kMaxBracketItems = 255;

bool IsLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
// A byte above 127 (a part of a UTF-8 character such as an en dash or a non-breaking space) is
// never a blank: passed over, an en dash typed for a minus would leave X = 5 instead of an error.
bool IsPrintable(char ch) { return (ch >= '!' && ch <= '~') || static_cast<unsigned char>(ch) > 0x7F; }

bool InWordSet(char ch) { return IsWordChar(ch) || ch == '#' || ch == '-' || ch == '~'; }
bool InDottedWordSet(char ch) { return InWordSet(ch) || ch == '.'; }
bool InDottedNameSet(char ch) { return IsWordChar(ch) || ch == '#' || ch == '~' || ch == '.'; }
bool InLetterSet(char ch) { return IsLetter(ch) || ch == '$'; }

// Appends the characters of the set at the cursor to TokenBuffer and leaves the cursor on the first
// character outside it. The set is a template argument, so that its test is made in the loop
// without a call through a pointer: every statement's words are read several times a pass.
template <bool (*inSet)(char)>
void TakeWhile(Compiler& c) {
    auto& cur = c.cur;
    const uint32_t start = cur.LinePos;
    while (cur.LinePos < cur.LineLength && inSet(cur.Here())) ++cur.LinePos;
    // The cursor may stand past the text (a statement read to its end): then nothing is taken.
    if (cur.LinePos > start) cur.TokenBuffer.append(cur.LineText, start, cur.LinePos - start);
}

// Skips blanks, empties TokenBuffer and reads a word of the set (or a quoted character).
template <bool (*inSet)(char)>
void ReadWordOf(Compiler& c, bool quotedAllowed) {
    PeekNonBlank(c);
    c.cur.TokenBuffer.clear();
    if (quotedAllowed && ReadQuotedCharCode(c)) return;
    TakeWhile<inSet>(c);
    // 2.5E+2 is one literal: the sign after the exponent letter is the exponent's, not an operator.
    auto& cur = c.cur;
    const bool signedExponent = cur.LinePos + 1 < cur.LineLength && (cur.Here() == '+' || cur.Here() == '-') && IsDigit(cur.At(cur.LinePos + 1));
    if (!signedExponent || !EndsInExponentMark(cur.TokenBuffer)) return;
    cur.TokenBuffer += cur.LineText[cur.LinePos++];
    TakeWhile<IsDigit>(c);
}

template <bool (*inSet)(char)>
std::string PeekWordOf(Compiler& c) {
    const uint32_t saved = c.cur.LinePos;
    ReadWordOf<inSet>(c, true);
    c.cur.LinePos = saved;
    return c.cur.TokenBuffer;
}

// After a list comma: a lone "_" joins the next stored line to the statement. The line must follow
// directly; a missing one is reported at the line of the "_".
bool ContinueList(Compiler& c) {
    if (PeekDottedWord(c) != "_") return true;
    auto& cur = c.cur;
    PeekNonBlank(c);
    ++cur.LinePos; // over the "_", also when blanks stood before it
    CheckStatementEnd(c);
    const uint32_t sourceLine = cur.CurrentSourceLine;
    const uint32_t fileIndex = cur.CurrentFileIndex;
    const std::string fileName = cur.CurrentFileName;

    ++cur.CurrentLineIndex;
    if (ReadSourceLine(c)) {
        cur.LinePos = 0;
        return true;
    }
    const size_t end = std::min<size_t>(cur.LineLimit, c.source.workfile.size());
    while (cur.CurrentLineIndex + 1 < end) {
        ++cur.CurrentLineIndex;
        if (ReadSourceLine(c)) break;
    }
    cur.CurrentSourceLine = sourceLine;
    cur.CurrentFileIndex = fileIndex;
    cur.CurrentFileName = fileName;
    ReportError(c, 1, "Command continuation error");
    return false;
}

// After a list comma: a list that ends there lacks its last item, reported at the comma's line.
bool ItemFollows(Compiler& c) {
    const char next = PeekNonBlank(c);
    if (c.cur.LinePos < c.cur.LineLength && next != ' ' && !IsStatementEndChar(next)) return true;
    ReportErrorCode(c, 15);
    return false;
}

} // namespace

bool ItemAfterComma(Compiler& c) { return ContinueList(c) && ItemFollows(c); }

namespace {

bool CountItem(Compiler& c, uint32_t limit) {
    if (++c.cur.ItemCount <= limit) return true;
    ReportError(c, 1, "Command terminated incorrectly");
    return false;
}

} // namespace

bool IsNumberStartChar(char ch) { return IsDigit(ch) || ch == '"' || ch == '$' || ch == '%'; }
bool IsNameStartChar(char ch) { return IsLetter(ch) || ch == '_'; }
bool IsDelimiterChar(char ch) { return ch == ',' || ch == ':' || ch == ';' || ch == '=' || ch == '[' || ch == '\\' || ch == ']'; }
bool IsStatementEndChar(char ch) { return ch == '\0' || ch == '\r' || ch == '\n' || ch == '\'' || ch == ':' || ch == ';'; }
bool IsWordChar(char ch) { return IsNameStartChar(ch) || IsNumberStartChar(ch); }
bool IsAddOpChar(char ch) { return ch == '+' || ch == '-'; }
bool IsMulOpChar(char ch) { return ch == '*' || ch == '/'; }
bool IsBitOpChar(char ch) { return ch == '&' || ch == '^' || ch == '|'; }
bool IsAndChar(char ch) { return ch == '&'; }
bool IsOrXorChar(char ch) { return ch == '|' || ch == '^'; }
bool IsShiftChar(char ch) { return ch == '<' || ch == '>'; }
bool IsBlankChar(char ch) { return ch == ' ' || ch == '\t'; }
bool IsLineNameChar(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '#' || ch == '@' || ch == '$'; }
bool IsOperatorChar(char ch) {
    return IsAddOpChar(ch) || IsMulOpChar(ch) || IsBitOpChar(ch) || IsAndChar(ch) || IsOrXorChar(ch) || IsShiftChar(ch) || ch == '=';
}

std::string NameCharacterFault(std::string_view name) {
    for (const char ch : name)
        if (!IsNameStartChar(ch) && !IsDigit(ch))
            return "'" + PrintableText(name) + "' cannot be a name. A name holds letters, digits and '_' only, not " + ShownCharacter(ch);
    return {};
}

void TakeGluedNameCharacters(Compiler& c, std::string& name) {
    auto& cur = c.cur;
    // A blank, a list's or a statement's punctuation or a parenthesis ends the name as the
    // statement reads it; any other character stands in it.
    const auto glued = [](char ch) { return !IsBlankChar(ch) && !IsDelimiterChar(ch) && !IsStatementEndChar(ch) && ch != '(' && ch != ')'; };
    while (cur.LinePos < cur.LineLength && glued(cur.Here())) name += cur.LineText[cur.LinePos++];
}

size_t FirstByteOutsideAscii(std::string_view line) {
    // Nearly every line is plain ASCII, and every pass reads every line: without a byte above 127
    // there is nothing to place, so the line's code need not be walked.
    if (std::none_of(line.begin(), line.end(), [](char ch) { return static_cast<unsigned char>(ch) > 0x7F; }))
        return std::string_view::npos;
    size_t found = std::string_view::npos;
    ForEachLineCodePiece(line, [&](std::string_view piece, size_t pos) {
        if (static_cast<unsigned char>(piece.front()) > 0x7F) found = pos;
        return found == std::string_view::npos;
    });
    return found;
}

char PeekNonBlank(Compiler& c) {
    auto& cur = c.cur;
    if (cur.LinePos >= cur.LineLength) return '\0';
    uint32_t pos = cur.LinePos;
    while (pos < cur.LineLength && !IsPrintable(cur.At(pos))) ++pos;
    if (pos >= cur.LineLength) {
        cur.LinePos = cur.LineLength - 1;
        return ' ';
    }
    cur.LinePos = pos;
    return cur.At(pos);
}

bool OperandMissing(Compiler& c) {
    const char next = PeekNonBlank(c);
    if (!IsStatementEndChar(next) && next != ',') return false;
    ReportErrorCode(c, 15);
    return true;
}

QuotedWord ReadQuotedWord(const Compiler& c, uint32_t open) {
    const auto& cur = c.cur;
    if (cur.At(open + 2) == '"' && open + 2 < cur.LineLength)
        return {std::to_string(static_cast<unsigned char>(cur.TypedAt(open + 1))), open + 3};
    uint32_t end = open + 1;
    while (end < cur.LineLength && cur.At(end) != '"') ++end;
    end = std::min(end + 1, cur.LineLength);
    QuotedWord word;
    for (uint32_t pos = open; pos < end; ++pos) word.text += cur.TypedAt(pos);
    word.end = end;
    return word;
}

bool ReadQuotedCharCode(Compiler& c) {
    auto& cur = c.cur;
    if (cur.Here() != '"') return false;
    QuotedWord word = ReadQuotedWord(c, cur.LinePos);
    cur.LinePos = std::min(word.end, cur.LineLength);
    cur.TokenBuffer = std::move(word.text);
    PeekNonBlank(c);
    return true;
}

char ReadWord(Compiler& c) {
    PeekNonBlank(c);
    c.cur.TokenBuffer.clear();
    if (ReadQuotedCharCode(c)) return 1;
    TakeWhile<InWordSet>(c);
    return c.cur.Here();
}

std::string ReadDottedWord(Compiler& c) {
    ReadWordOf<InDottedWordSet>(c, true);
    return c.cur.TokenBuffer;
}

std::string ReadStatementText(Compiler& c) {
    auto& cur = c.cur;
    PeekNonBlank(c);
    cur.TokenBuffer.clear();
    if (ReadQuotedCharCode(c)) return cur.TokenBuffer;
    while (cur.LinePos < cur.LineLength && !IsStatementEndChar(cur.Here())) cur.TokenBuffer += cur.TypedAt(cur.LinePos++);
    return cur.TokenBuffer;
}

std::string ReadLetters(Compiler& c) {
    ReadWordOf<InLetterSet>(c, false);
    return c.cur.TokenBuffer;
}

std::string PeekDottedWord(Compiler& c) { return PeekWordOf<InDottedWordSet>(c); }
std::string PeekDottedName(Compiler& c) { return PeekWordOf<InDottedNameSet>(c); }
std::string PeekLetters(Compiler& c) { return PeekWordOf<InLetterSet>(c); }

void ReportCommaMissing(Compiler& c) {
    const auto& cur = c.cur;
    uint32_t before = cur.LinePos;
    while (before > 0 && IsBlankChar(cur.At(before - 1))) --before;
    const bool stringFollowsString = cur.Here() == '"' && before > 0 && cur.At(before - 1) == '"';
    if (!stringFollowsString) return ReportError(c, 3, "");
    // The language has no quote inside a string: "A""B" is the string "A" and the string "B" with
    // no comma between them, which is how the mistake is named.
    if (before == cur.LinePos)
        return ReportError(c, 1, "Two strings with no comma between them: a string cannot hold a double quote, so \"\" ends one "
                                 "string and opens the next. Send a double quote as its code, 34, an item of its own between commas");
    ReportError(c, 1, "Comma missing between two strings: the items of a list are separated by commas");
}

bool ExpectComma(Compiler& c) {
    if (PeekNonBlank(c) != ',') {
        ReportCommaMissing(c);
        return false;
    }
    ++c.cur.LinePos;
    return ContinueList(c);
}

bool ExpectOpenBracket(Compiler& c) {
    if (PeekNonBlank(c) != '[') {
        ReportError(c, 4, "");
        return false;
    }
    ++c.cur.LinePos;
    return true;
}

bool ExpectCloseBracket(Compiler& c, char ch) {
    if (ch == ']' && c.cur.LinePos < c.cur.LineLength) return true;
    ReportError(c, 5, "");
    return false;
}

bool CheckItemEnd(Compiler& c) {
    auto& cur = c.cur;
    bool ok = true;
    const char ch = PeekNonBlank(c);
    if (ch == ',') {
        ++cur.LinePos;
        ok = ItemAfterComma(c);
    } else if (!IsStatementEndChar(ch) && cur.LinePos < cur.LineLength && !AtIfPartWord(c)) {
        ReportCommaMissing(c);
        ok = false;
    }
    return CountItem(c, kMaxListItems) && ok;
}

bool CheckBracketItemEnd(Compiler& c) {
    auto& cur = c.cur;
    bool ok = true;
    const char ch = PeekNonBlank(c);
    if (ch == ',') {
        ++cur.LinePos;
        if (PeekNonBlank(c) == ']') {
            ReportError(c, 1, "Extra Comma found");
            ok = false;
        } else {
            ok = ContinueList(c);
        }
    } else if (ch != ']' && cur.LinePos < cur.LineLength) {
        ReportCommaMissing(c);
        ok = false;
    }
    return CountItem(c, kMaxBracketItems) && ok;
}

void SkipStatementRest(Compiler& c) {
    auto& cur = c.cur;
    bool quoted = false;
    for (; cur.LinePos < cur.LineLength; ++cur.LinePos) {
        const char ch = cur.Here();
        if (ch == '"') quoted = !quoted;
        if (!quoted && (ch == ':' || ch == ';' || ch == '\'' || ch == '\0')) return;
    }
}

namespace {

// The text from the cursor up to the first character that stop holds for, blanks after it dropped;
// reported when any is left. The cursor is left on that character.
template <typename Stop>
bool ReportRestUpTo(Compiler& c, Stop stop) {
    auto& cur = c.cur;
    const uint32_t start = cur.LinePos;
    while (cur.LinePos < cur.LineLength && !stop(cur.Here())) ++cur.LinePos;
    if (cur.LinePos == start) return false;
    std::string_view rest = std::string_view(cur.LineText).substr(start, cur.LinePos - start);
    while (!rest.empty() && IsBlankChar(rest.back())) rest.remove_suffix(1);
    if (rest.empty()) return false;
    ReportUnrecognised(c, rest);
    return true;
}

} // namespace

bool AtIfPartWord(Compiler& c) {
    auto& cur = c.cur;
    PeekNonBlank(c);
    // Read here without touching TokenBuffer, which callers may still hold.
    const uint32_t start = cur.LinePos;
    uint32_t end = start;
    while (end < cur.LineLength && IsWordChar(cur.At(end))) ++end;
    const std::string_view word = end > start ? std::string_view(cur.LineText).substr(start, end - start) : std::string_view();
    return word == "ELSE" || word == "ELSEIF" || word == "ENDIF";
}

bool CheckStatementEnd(Compiler& c) {
    if (AtIfPartWord(c)) return false;
    return ReportRestUpTo(c, [](char ch) { return ch == ':' || ch == ';' || ch == '\'' || ch == '\0'; });
}

bool CheckLineEnd(Compiler& c) {
    PeekNonBlank(c);
    return ReportRestUpTo(c, [](char ch) { return ch == ';' || ch == '\'' || ch == '\0'; });
}

bool LineEndsInContinuation(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (!quoted && (line[i] == '\'' || line[i] == ';')) {
            line = line.substr(0, i);
            break;
        }
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    return line.ends_with('_') && (line.size() == 1 || !IsWordChar(line[line.size() - 2]));
}

std::string LastJoinedLine(Compiler& c) {
    auto& cur = c.cur;
    std::string last = cur.LineText;
    if (!LineEndsInContinuation(last)) return last;
    const uint32_t here = cur.CurrentLineIndex;
    while (LineEndsInContinuation(last) && ++cur.CurrentLineIndex < cur.LastLineIndex && ReadSourceLine(c) && !cur.LineText.starts_with("FILE_REF "))
        last = cur.LineText;
    const uint32_t pos = cur.LinePos;
    cur.CurrentLineIndex = here;
    ReadSourceLine(c);
    cur.LinePos = pos;
    return last;
}

void RefuseStrayContinuation(Compiler& c) {
    ReportError(c, 1, "A line continuation '_' must follow the comma of a list, with the list going on on the next line");
    if (LineEndsInContinuation(c.cur.LineText)) c.cur.RefusedContinuationLine = c.cur.CurrentLineIndex;
}

void PassOverRefusedContinuation(Compiler& c) {
    auto& cur = c.cur;
    if (cur.RefusedContinuationLine == UINT32_MAX || cur.RefusedContinuationLine + 1 != cur.CurrentLineIndex) return;
    cur.RefusedContinuationLine = UINT32_MAX;
    // The lines the "_" was written to join are the rest of the refused statement: compiled alone,
    // each would be refused again for what it lacks. An empty line, or the end of an INCLUDE file,
    // is no part of it.
    while (cur.CurrentLineIndex < cur.LastLineIndex && ReadSourceLine(c) && !cur.LineText.starts_with("FILE_REF ")) {
        ++cur.CurrentLineIndex;
        if (!LineEndsInContinuation(cur.LineText)) break;
    }
}

namespace {

// The number after a minus, when one follows: a negative below -2147483648 does not fit 32 bits.
void RefuseNegatedNumberBeyond32Bits(Compiler& c) {
    const std::string word = PeekDottedWord(c);
    if (word.empty() || word[0] == '"' || !IsNumberStartChar(word[0]) || IsFloatText(word)) return;
    RefuseNegatedBeyond32Bits(c, ReadNumericLiteral(word).value, word);
}

} // namespace

void ReportUnrecognised(Compiler& c, std::string_view text) {
    // A "_" that no list comma stands before joins nothing: say what it is for.
    if (text == "_") return RefuseStrayContinuation(c);
    // The passes that drop the message still meet the fault: it counts, but its text is not made.
    if (!ErrorLineOpen(c)) return ReportError(c, 1, {});
    ReportError(c, 1, (text.size() <= 2 ? "Unrecognised character ' " : "Unrecognised characters ' ") + PrintableText(text) + " '");
}

char ReadUnaryPrefix(Compiler& c) {
    const char ch = PeekNonBlank(c);
    if (ch == '-' || ch == '~') ++c.cur.LinePos;
    if (ch == '-') RefuseNegatedNumberBeyond32Bits(c);
    return ch;
}
