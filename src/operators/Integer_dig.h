// The operator DIG on integer operands: x DIG n is decimal digit n of x, counted from 0 for the
// units (0 past the last digit). The routine dig takes a value of at most 16 bits in PP0:PP0H and
// the position in W; a DWORD value goes to the 32-bit routine dig@32 (value in PP0 to PP0HHH) whole.
// The position is the right operand's low byte. The digit is one byte, stored by the result letter.
#pragma once

#include "expr/Binary_step.h"

struct Compiler;

HandlerRows IntegerDigHandlers();

void DeclareDigWork(Compiler& c);
// PP0 to PP0HHH := its magnitude (a signed DWORD's digits are those of its magnitude).
void MakeMagnitude(Compiler& c);
