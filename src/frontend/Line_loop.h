// The line reader and the line and statement loops that every pass, and every block statement
// compiling its body, goes through.
#pragma once

#include <string>
#include <string_view>

struct Compiler;

// Compiles lines until the last one or, after pass 1, a block-closing word; false only in pass 3
// when it stopped at a misplaced closing word.
bool CompileLines(Compiler& c, const std::string& exitLabel);
// Compiles the statements of the current line from LinePos, split at ':'.
void CompileLineStatements(Compiler& c, const std::string& exitLabel);
// ':' when the next non-blank character is a colon (the cursor then stands on it); otherwise the
// cursor moves to the end of the line and the result is 0.
char AtStatementSeparator(Compiler& c);

// True for the words that close a block and end the statement loop of their line.
bool IsBlockClosingWord(std::string_view word);
