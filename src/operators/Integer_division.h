// The operators / and // on integer operands: the unsigned quotient and remainder, one row per type
// triple (see Binary_step.h). Values of at most 16 bits are divided by the routine d@vd (quotient
// in PP0:PP0H, remainder in PP2:PP2H), two bytes by d@vd8 and a value of 16 bits by a constant of one
// byte by d@vdb (remainder in PP2; d@vd instead where the program needs d@vd anyway), a BYTE by a
// constant on the 16-bit core by a product with its reciprocal; a division with a DWORD by l@div and
// l@mod (quotient in PP0 to PP0HHH, remainder in PP2 to PP2HHH; DWORDs divide as signed numbers).
// Constant divisors that are 0, 1, powers of two or beyond the dividend's range are compiled inline;
// two constants are folded, a constant divisor of 0 with a warning. A BIT divisor of a 16-bit
// division is refused.
#pragma once

#include "expr/Binary_step.h"

struct Compiler;

HandlerRows IntegerDivisionHandlers();
HandlerRows IntegerModulusHandlers();

// The work bytes and request of d@vd; of l@div and l@mod.
void DeclareDivideWork(Compiler& c);
void DeclareLongDivideWork(Compiler& c);
