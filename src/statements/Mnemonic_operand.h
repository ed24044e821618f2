// The operand of a PIC mnemonic written as a statement, as the assembler must see it.
#pragma once

#include <string>

#include "frontend/Literals.h"

struct Compiler;

// Reads the operand at the cursor and leaves its assembler text in TokenBuffer. kind 0: a literal
// or code address (a label, or a constant expression folded to decimal, with an optional sign and
// HIGH or LOW); kind 1: a file register (a variable's assembler name; a comma behind it is
// consumed, leaving the cursor at the destination letter); kind 2: register and bit ("reg,bit";
// a BIT variable gives both). An operand beginning with "(" is the rest of the statement as typed.
// Reports its own errors.
void ParseMnemonicOperand(Compiler& c, int kind);
// A file register operand's word, already read, as the assembler must see it: a variable's or an
// array's assembler name (an array stands for its first element), or the word as written (a
// device register, an address). Empty after a report (a BIT, a FLOAT constant).
std::string FileRegisterText(Compiler& c, const std::string& word);

// The literal fields of the instructions: eight bits (MOVLW, RETLW, ADDLW ...; a byte holds -128 to
// 255 as two's complement or unsigned); the 16-bit core's LFSR address (12 bits) and pointer (FSR0
// to FSR2), and MOVLB's bank (0 to 15).
constexpr ConstantRange kByteLiteral{-128, 255};
constexpr ConstantRange kLfsrAddress{0, 4095};
constexpr ConstantRange kLfsrPointer{0, 2};
constexpr ConstantRange kBankLiteral{0, 15};
// A literal as kind 0 reads it, refused at its line when its value lies outside range.
void ParseMnemonicLiteral(Compiler& c, ConstantRange range);
