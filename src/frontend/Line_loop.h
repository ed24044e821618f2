// The line reader and the line and statement loops that every pass, and every block statement
// compiling its body, goes through.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/FrontendState.h"

struct Compiler;

// The deepest that blocks (IF, SELECT, FOR, WHILE, REPEAT, MACRO) may enclose each other.
inline constexpr uint32_t kMaxBlockDepth = 256;

// Compiles the whole program in the current pass. Blocks nested deeper than kMaxBlockDepth end the
// pass at an error on the line of the block too many; the result is false then in pass 3.
bool CompileProgramLines(Compiler& c);
// Compiles lines until the last one or, after pass 1, a block-closing word; false only in pass 3
// when it stopped at a misplaced closing word.
bool CompileLines(Compiler& c, const std::string& exitLabel);
// Compiles the statements of the current line from LinePos, split at ':'.
void CompileLineStatements(Compiler& c, const std::string& exitLabel);
// Steps over empty statements at the cursor (colons with nothing between them, as in
// "B = 1 :: C = 2" or "ELSE : C = 3"), which compile to nothing; false when the line ends there.
bool SkipEmptyStatements(Compiler& c);
// ':' when the next non-blank character is a colon (the cursor then stands on it); otherwise the
// cursor moves to the end of the line and the result is 0.
char AtStatementSeparator(Compiler& c);
// After a statement: true, with the cursor on the colon, when another statement follows on the line;
// otherwise the cursor moves to the end of the line, after reporting any text other than a comment.
bool StatementEndsAtColon(Compiler& c);

// True for the words that close a block and end the statement loop of their line, ENDM included:
// a block part (ELSE, CASE ELSE ...) that compiles the rest of its line hands it on like the others.
bool IsBlockClosingWord(std::string_view word);
// A closing word that ends no block open where it stands (a WEND inside an IF, a NEXT inside a
// SELECT): reported at its line, never passed over.
void ReportMisplacedClosingWord(Compiler& c, std::string_view word);

// Holds a block on the stack of open blocks while its handler compiles it. A closing word that
// closes none of the open blocks (an ENDIF inside a FOR with no IF open) is reported at its own
// line, naming the innermost open block, and the body goes on. One that closes an enclosing block
// (a NEXT inside an IF inside a FOR) crosses the inner blocks: see EndedByOuterClosingWord.
// Called by a block handler when its body ended at the closing word in StatementWord: true when the
// word is not the block's own but closes a block around it. The crossing is reported at the word's
// line, naming both blocks; the block then ends without a message of its own and leaves the word
// (and the cursor) to the block it closes, and its own closing word, met later, ends it quietly.
bool EndedByOuterClosingWord(Compiler& c);
// True while a block of that opening word, ended so, waits for its own closing word.
bool CrossedBlockWaits(const Compiler& c, std::string_view opener);
// "IF without corresponding ENDIF", "FOR without NEXT" ...: the message of a block left open.
std::string LeftOpenMessage(std::string_view opener);

class OpenBlockScope {
public:
    OpenBlockScope(Compiler& c, std::string_view opener, const SourcePlace& opened);
    ~OpenBlockScope();
    OpenBlockScope(const OpenBlockScope&) = delete;
    OpenBlockScope& operator=(const OpenBlockScope&) = delete;

private:
    Compiler& c_;
};
