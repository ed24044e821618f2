// The operand of a PIC mnemonic written as a statement, as the assembler must see it.
#pragma once

struct Compiler;

// Reads the operand at the cursor and leaves its assembler text in TokenBuffer. kind 0: a literal
// or code address (a label, or a constant expression folded to decimal, with an optional sign and
// HIGH or LOW); kind 1: a file register (a variable's assembler name; a comma behind it is
// consumed, leaving the cursor at the destination letter); kind 2: register and bit ("reg,bit";
// a BIT variable gives both). An operand beginning with "(" is the rest of the statement as typed.
// Reports its own errors.
void ParseMnemonicOperand(Compiler& c, int kind);
