// The statement scanner. Handlers read their own operands from the current line (c.cur) one word,
// comma or bracket at a time; the readers share the cursor LinePos and the word buffer TokenBuffer.
// Every reader tolerates a cursor at or past the end of the line, where it finds nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Compiler;

// Character classes (ASCII letters and digits).
bool IsNumberStartChar(char ch); // digit, double quote, "$" or "%"
bool IsNameStartChar(char ch);   // letter or "_"
bool IsDelimiterChar(char ch);   // , : ; = [ \ ]
bool IsStatementEndChar(char ch); // NUL, CR, LF, apostrophe, ":" or ";"
bool IsWordChar(char ch);        // name start or number start
bool IsAddOpChar(char ch);       // + -
bool IsMulOpChar(char ch);       // * /
bool IsBitOpChar(char ch);       // & ^ |
bool IsAndChar(char ch);         // &
bool IsOrXorChar(char ch);       // | ^
bool IsShiftChar(char ch);       // < >
bool IsBlankChar(char ch);       // blank or tab
bool IsOperatorChar(char ch);    // any operator class above, or "="

// Moves the cursor onto the next character in "!".."~" and returns it; NUL at the end of the line;
// a blank (cursor on the last character) when only blanks remain.
char PeekNonBlank(Compiler& c);
// True, after error 15, when no operand stands at the cursor (the statement ends, or a comma
// follows): the expression pre-scan would report it as a missing value instead.
bool OperandMissing(Compiler& c);
// The word that the double quote at `open` starts, and the position after it. One character in
// quotes is a number, its code in decimal (taken from the line as typed, so case is kept). Any
// other quoted text ("AB", "", "A without its closing quote) is given whole, quotes included, for
// the number reader that meets it to refuse: no reader of a number takes a part of it.
struct QuotedWord {
    std::string text;
    uint32_t end = 0;
};
QuotedWord ReadQuotedWord(const Compiler& c, uint32_t open);
// A double-quoted word at the cursor (as ReadQuotedWord) goes into TokenBuffer; the cursor moves
// past it.
bool ReadQuotedCharCode(Compiler& c);

// Word readers: skip blanks, then read into TokenBuffer and leave the cursor on the character that
// ended the word. A quoted character reads as its code.
char ReadWord(Compiler& c);                // word characters, "#", "-", "~"; returns the end character (1 after a quoted character)
std::string ReadDottedWord(Compiler& c);   // as ReadWord, and "."
std::string ReadStatementText(Compiler& c); // the rest of the statement as typed
std::string ReadLetters(Compiler& c);      // letters and "$"
// The same without moving the cursor.
std::string PeekDottedWord(Compiler& c);
std::string PeekDottedName(Compiler& c); // as PeekDottedWord without "-"
std::string PeekLetters(Compiler& c);

// Consume a required "," (with the "_" line continuation after it) or "["; report and return
// false when it is missing.
bool ExpectComma(Compiler& c);
// Error 3 (a comma missing) at the cursor, where a list's next item stands; a string right after
// a string ("A""B", "A" "B") is named as such.
void ReportCommaMissing(Compiler& c);
bool ExpectOpenBracket(Compiler& c);
// True when ch, the character the caller peeked, is "]"; reports otherwise. Does not move.
bool ExpectCloseBracket(Compiler& c, char ch);
// True when the next word is ELSE, ELSEIF or ENDIF: the next part of a single-line IF, which follows
// a statement without a colon, a statement whose last operand is a list too (RSOUT "A" ELSE ...).
bool AtIfPartWord(Compiler& c);
// After one item of a comma list, or of a list inside square brackets: true when the list may go on
// or has ended correctly (at the statement's end or at the next part of a single-line IF), false
// after a report. They count ItemCount.
bool CheckItemEnd(Compiler& c);
bool CheckBracketItemEnd(Compiler& c);
// Just after a list comma: true when an item follows (a lone "_" carries the list to the next line);
// a list that ends at the comma is reported as a missing item on the comma's line.
bool ItemAfterComma(Compiler& c);
// Over the rest of a statement that is not compiled (strings included), up to its colon or comment.
void SkipStatementRest(Compiler& c);
// True, after a report, when something other than a statement end is left.
bool CheckStatementEnd(Compiler& c);
// True, after a report, when anything but a comment is left on the line (a colon and the
// statements after it included): for a line whose statement must stand alone.
bool CheckLineEnd(Compiler& c);
// "Unrecognised character(s) ' text '", for text that nothing reads.
void ReportUnrecognised(Compiler& c, std::string_view text);
// A "_" where no list comma stands before it (W = 1 + _): refused at its line; when it ends the line,
// the lines it was written to join are passed over by PassOverRefusedContinuation, which the line
// loop calls before it reads each line.
void RefuseStrayContinuation(Compiler& c);
void PassOverRefusedContinuation(Compiler& c);
// The line's last word, its comment left out, is a "_" of its own: the line was written to go on.
bool LineEndsInContinuation(std::string_view line);
// The current line, or the last of the lines a "_" ending it was written to join (upper case); the
// current line stays the one read.
std::string LastJoinedLine(Compiler& c);

// The next non-blank character of the statement, consumed when it is "-" or "~".
char ReadUnaryPrefix(Compiler& c);

// Why `name` cannot be a name, naming its first character that no name holds (a name holds letters,
// digits and "_"); empty when every character may stand in a name.
std::string NameCharacterFault(std::string_view name);
// After a name read at the cursor: appends to `name` the characters glued to it that no name holds
// and that no statement reads right after a name (the "@B" of A@B, the bytes of an accented
// letter), moving the cursor past them, so the name can be refused as it is written.
void TakeGluedNameCharacters(Compiler& c, std::string& name);
// The place of the first byte above 127 in the code of a line (outside quoted text, before its
// comment), std::string_view::npos when there is none.
size_t FirstByteOutsideAscii(std::string_view line);

// A character of a name as the whole-line scans below see it: letter, digit, "_", "#", "@" or "$".
bool IsLineNameChar(char ch);
// The code of a line of source as the whole-line scans read it before the line is compiled: up to
// its comment (an apostrophe, ";" or the word REM), quoted text skipped (and the rest of the line
// after a quote that is not closed). `visit(piece, pos)` gets each piece of code with its place: a
// run of name characters, or any other single byte; it stops the walk by returning false.
template <typename Visit>
void ForEachLineCodePiece(std::string_view line, Visit&& visit) {
    size_t pos = 0;
    while (pos < line.size()) {
        const char ch = line[pos];
        if (ch == '\'' || ch == ';') return;
        if (ch == '"') {
            const size_t close = line.find('"', pos + 1);
            if (close == std::string_view::npos) return;
            pos = close + 1;
            continue;
        }
        size_t end = pos + 1;
        if (IsLineNameChar(ch))
            while (end < line.size() && IsLineNameChar(line[end])) ++end;
        const std::string_view piece = line.substr(pos, end - pos);
        // REM glued to a byte outside ASCII (REMé) is no comment: it is written as a name, which
        // the line is refused for.
        if (piece == "REM" && (end == line.size() || static_cast<unsigned char>(line[end]) <= 0x7F)) return;
        if (!visit(piece, pos)) return;
        pos = end;
    }
}
// The names in the code of a line (as ForEachLineCodePiece walks it): `visit(name, after)` gets
// each with the first character after it that is not a blank (NUL at the end), and stops the scan
// by returning false.
template <typename Visit>
void ForEachLineName(std::string_view line, Visit&& visit) {
    ForEachLineCodePiece(line, [&](std::string_view piece, size_t pos) {
        if (!IsLineNameChar(piece.front())) return true;
        size_t next = pos + piece.size();
        while (next < line.size() && IsBlankChar(line[next])) ++next;
        return static_cast<bool>(visit(piece, next < line.size() ? line[next] : '\0'));
    });
}
