// The operator */ on integer operands: bits 8 to 23 of the unsigned 32-bit product of two operands of
// at most 16 bits (the product divided by 256), made by m@py on every core; a BIT operand selects
// the other operand's middle bits or 0 inline, two constants are folded. A DWORD destination is
// served by the WORD cell after the dispatcher clears its upper bytes.
#pragma once

#include "expr/Binary_step.h"

HandlerRows IntegerMulMiddleHandlers();
