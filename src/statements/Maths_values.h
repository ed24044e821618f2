// Value functions that compute with the library's division routines: DIG (one decimal digit of a
// value) and DIV32 (the 32-bit product of the last multiplication divided by a 16-bit divisor).
#pragma once

#include "expr/Value_destination.h"

struct Compiler;

// DIG value, n: digit n (0 the units) of a WORD value, or of a DWORD value through the 32-bit
// routine. BYTE and BIT values are widened to a WORD first.
void CompileDig(Compiler& c, const ValueDestination& dest);
// DIV32 divisor: the quotient, a WORD, of the 32-bit product the library multiply left in its work
// bytes divided by the divisor (the byte routine for divisors of 8 bits, the word routine else).
void CompileDiv32(Compiler& c, const ValueDestination& dest);
