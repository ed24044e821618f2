// The operand loader: one operand of a command (a constant, a variable of any type, a bit, a label,
// an array element, an expression or a command used as a value, with an optional "-" or "~") read
// from the cursor and stored into a destination of any type, converting as a move between the two
// types would.
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;

// Destination kind: TypeByte, TypeWord, TypeDword, TypeBit, TypeFloat, or TypeWReg (W; the name is
// not used). Returns false after a refusal of its own (a macro name, a keyword that yields no value,
// a missing operand, an operand the destination cannot take), when the caller stops parsing the
// statement; true otherwise, also when a routine it called reported an error. The cursor is left
// after the operand. TokenBuffer and the literal buffers are overwritten.
bool LoadOperandInto(Compiler& c, uint8_t kind, std::string_view name, uint8_t bit);
