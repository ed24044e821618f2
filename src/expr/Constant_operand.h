// An operand that is a constant, held to the values the code it feeds can take.
#pragma once

#include <cstdint>
#include <optional>

#include "frontend/Literals.h"

struct Compiler;

// The operand at the cursor, when it is a constant alone (a number, a CON, a float constant, with
// its "-" or "~") or an expression of constants, is folded as the expression compiler folds it (a
// float cut toward zero; a negative value stays negative, below any count) and held to range: one
// outside it is reported at its line with the range and the operand as written (ReportConstantOutside:
// 1000 * 70 is 70000, not the 4464 a 16-bit count would keep). True when refused. The cursor stays
// at the operand; an operand that is no constant, or whose folding meets a fault of its own (a
// division by zero, a number beyond 32 bits), is left to the compilation that follows, which
// reports that fault once.
bool RefuseConstantOutside(Compiler& c, ConstantRange range);

// The value of the operand at the cursor when it is a constant alone or an expression of constants
// (a float cut toward zero), folded as above; nothing for any other operand or a fold that meets a
// fault of its own. The cursor and the messages stay as they were.
std::optional<double> PeekConstantValue(Compiler& c);

// The operand at the cursor, its "-" or "~" included, when it is an integer constant alone or an
// expression of integer constants: its value, the one value however it is written (-5, -(5), (-5),
// ~4, ~(4), (0 - 5) and a CON of -5 are all -5; 4294967291 is not), read with the cursor left on
// the character that ended it, as a compiled expression leaves it. A fault of the fold is reported.
// Nothing, the cursor unmoved, for any other operand.
std::optional<int64_t> ReadIntegerConstantOperand(Compiler& c);
