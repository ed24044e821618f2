// The keyword table: every word the compiler gives a meaning of its own, with its token code and
// keyword class. The dispatcher chooses handlers by token code; operand parsers ask whether a word
// is a keyword at all; declarations and assignments refuse protected words (error 14, reported by
// whoever read the word).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Keyword classes. A word's class says what kind of word it is; protection follows from it.
enum KeywordClassCode : int {
    ClassNone = -1,       // not a keyword
    ClassStatement = 0,   // statements, declarations, block words, option words, VAR BYTE WORD BIT FLOAT
    ClassFunction = 1,    // commands that yield a value
    ClassSpecial = 3,     // DWORD, FILE_REF, WARNINGS, REMINDERS, LABEL_BANK_RESETS
    ClassAssembler = 6,   // assembler directives, in-line macro mnemonics, macro parameter names
    ClassItemModifier = 7 // modifiers of input and output items (HEX4, DEC, BIN8, REP, WAIT ...)
};

struct Keyword {
    std::string_view word; // upper case
    int TokenCode;         // 0 to 356; synonyms (and a few unrelated words) share a code
    int KeywordClass;      // a KeywordClassCode
};

// The result of a lookup: TokenCode and KeywordClass are both -1 for a word that is no keyword.
struct KeywordMatch {
    int TokenCode = -1;
    int KeywordClass = ClassNone;
    bool IsKeyword() const { return TokenCode >= 0; }
};

// Exact, case-sensitive match of the whole word; callers pass words from the upper-cased line.
KeywordMatch KeywordLookup(std::string_view word);
// True when the word may not stand where a program names something of its own (a label, a macro,
// a variable, a constant, an assignment target): keywords of classes 0, 3 and 6, and the function
// words MAX, MIN and REV, which would otherwise read as operators.
bool IsReservedWord(std::string_view word);
// True for a keyword that also names a value the compiler defines, which a program reads like any
// constant of its own: XTAL, the crystal's frequency in MHz.
bool IsConstantKeyword(std::string_view word);
// KeywordLookup and IsReservedWord where a value is read: there a constant keyword is the constant.
KeywordMatch ValueKeywordLookup(std::string_view word);
bool IsReservedValueWord(std::string_view word);
// The whole table, in its fixed order.
std::span<const Keyword> KeywordTable();

// Token codes compared by name outside the table itself.
inline constexpr int TokenMax = 115;
inline constexpr int TokenMin = 116;
inline constexpr int TokenRev = 240;
