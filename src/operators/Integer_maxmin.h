// The operators MAX and MIN on integer operands: the larger or the smaller of two values. Values of
// at most 16 bits compare unsigned; when either operand is a DWORD all 32 bits compare, signed as
// DWORDs are. The choice is made inline without a jump: the operands go into PP0 and PP2, the borrow
// of PP0 - PP2 becomes a mask in PP3, and PP0 takes PP2's bytes where the mask is set. Two
// constants are folded (compared unsigned).
#pragma once

#include "expr/Binary_step.h"

HandlerRows IntegerMaximumHandlers();
HandlerRows IntegerMinimumHandlers();
