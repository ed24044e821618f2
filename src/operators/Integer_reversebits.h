// The operator REV on integer operands: x REV n is the lowest n bits of x in reverse order (bit 0 of x
// becomes bit n - 1), every higher bit 0. The value goes to r@bs (16 bits, in PP0:PP0H) or, when a
// DWORD takes part as value or result, to r@bs32 (PP2 to PP2HHH, result in PP0 to PP0HHH); the count
// is the low byte of the right operand, in W. Two constants are no exception: the routine runs.
#pragma once

#include "expr/Binary_step.h"

struct Compiler;

HandlerRows IntegerReverseHandlers();

// The work bytes of r@bs and r@bs32, with their request flags.
void DeclareReverseWork(Compiler& c);
void DeclareLongReverseWork(Compiler& c);
