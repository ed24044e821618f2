// The character reader shared by the expression parser, the operand pre-scan and the two constant
// evaluators: one look-ahead character (c.expr.LookChar) over the current line. Every routine is
// entered with the next unread character in LookChar and leaves the one after what it consumed.
// At the end of the line LookChar is NUL, which ends every loop of the readers.
#pragma once

struct Compiler;

// LookChar := the character at LinePos, and LinePos moves on (never beyond one past the end).
char NextChar(Compiler& c);
// The character after LookChar, not consumed.
char PeekChar(Compiler& c);
// Calls NextChar while LookChar is a blank or a tab.
void SkipBlanks(Compiler& c);
// True when LookChar is ch; otherwise reports "Syntax error". Either way it moves past LookChar
// and the blanks after it.
bool MatchChar(Compiler& c, char ch);
// Reads a name into TokenBuffer ("Variable Expected" when none starts here).
void ParseName(Compiler& c);
// Reads a number, floating-point number or quoted character: its decimal text goes to
// LiteralValueText and its type (TypeConstant or TypeFloatConstant) to OperandType.
void ParseNumber(Compiler& c);
