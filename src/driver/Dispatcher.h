// The statement head scanner and the statement dispatcher.
#pragma once

#include <string>

struct Compiler;

// Reads labels and the statement word at LinePos into StatementWord (peeking the next word into
// TokenBuffer); sets LabelOnlyStatement when the statement is a label alone.
void ScanStatementHead(Compiler& c);
// Hands the statement whose word is StatementWord to its handler.
void DispatchStatement(Compiler& c, const std::string& exitLabel);
