// The assignment statement: "target = value" (LET optional), where the value is a variable, a
// constant, a label's address, a command that yields a value, a macro call or an expression, with
// an optional "-" or "~" before it. "name VAR type" and "name CON value" are declarations and are
// handed to the declaration unit.
#pragma once

struct Compiler;

// The statement word holds the target and the cursor stands after it. Scalar targets (BYTE, WORD,
// DWORD, BIT, FLOAT) receive the value converted to their type: an integer value cut to the
// target's width, "-" the two's complement in the target's width (the arithmetic negation for a
// FLOAT target), "~" the bitwise complement. On return the cursor is on the first non-blank
// character after the statement, or at the end of the line after an error.
void CompileAssignment(Compiler& c);
