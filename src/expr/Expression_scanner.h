// The character reader shared by the operand pre-scan (which reads an expression once for the
// parser) and the two constant evaluators: one look-ahead character (c.expr.LookChar) over the current line. Every routine is
// entered with the next unread character in LookChar and leaves the one after what it consumed.
// At the end of the line LookChar is NUL, which ends every loop of the readers.
#pragma once

#include <string>

#include "symbols/Operand.h"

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
// The text of a number at LookChar: a quoted character's code, or the run of letters, digits, "_",
// double quotes, "$", "%" and "." (its value is the literal readers' to find).
std::string ReadNumberText(Compiler& c);
// A double-quoted character whose opening quote is LookChar: the decimal code of the character,
// taken from the line as typed so that case is kept; the character and the closing quote are skipped.
// Any other quoted text is returned whole, quotes included (ReadQuotedWord), for its reader to refuse.
std::string ReadQuotedCharacter(Compiler& c);
// True when the letters from LookChar spell a word operator (MIN, MAX, REV, DIG). Any other word
// after an operand is no operator: the expression ends before it, and the statement names it.
bool WordOperatorAhead(const Compiler& c);
// A "-" or "~" in LookChar is consumed and becomes UnaryPrefix (a blank when there is none).
char TakeUnaryPrefix(Compiler& c);
// Reads a name into TokenBuffer ("Variable Expected" when none starts here).
void ParseName(Compiler& c);
// Reads a number, floating-point number or quoted character: its decimal text goes to
// LiteralValueText. Returns it as an operand: TypeConstant with its literal text, or
// TypeFloatConstant with the float's text before a "-" prefix is folded in.
Operand ParseNumber(Compiler& c);
