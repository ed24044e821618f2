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
// ':' when the next non-blank character is a colon (the cursor then stands on it); otherwise the
// cursor moves to the end of the line and the result is 0.
char AtStatementSeparator(Compiler& c);
// After a statement: true, with the cursor on the colon, when another statement follows on the line;
// otherwise the cursor moves to the end of the line, after reporting any text other than a comment.
bool StatementEndsAtColon(Compiler& c);

// True for the words that close a block and end the statement loop of their line.
bool IsBlockClosingWord(std::string_view word);
// A closing word that ends no block open where it stands (a WEND inside an IF, a NEXT inside a
// SELECT): reported at its line, never passed over.
void ReportMisplacedClosingWord(Compiler& c, std::string_view word);

// Holds a block on the stack of open blocks while its handler compiles it. A closing word that
// closes none of the open blocks (an ENDIF inside a FOR with no IF open) is reported at its own
// line, naming the innermost open block, and the body goes on; one that closes an enclosing block
// ends the inner bodies, which report themselves left open.
class OpenBlockScope {
public:
    OpenBlockScope(Compiler& c, std::string_view opener, const SourcePlace& opened);
    ~OpenBlockScope();
    OpenBlockScope(const OpenBlockScope&) = delete;
    OpenBlockScope& operator=(const OpenBlockScope&) = delete;

private:
    Compiler& c_;
};
