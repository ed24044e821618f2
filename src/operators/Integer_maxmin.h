// The operators MAX and MIN on integer operands: the larger or the smaller of two values, compared
// unsigned. Two BYTEs, or a BYTE and a constant up to 255, are chosen in line; other values of at most
// 16 bits go through the library routines max@b, max@w and ma@x (min@b, min@w and mi@n); when either operand is a DWORD or a constant beyond 16 bits all 32 bits compare,
// in line. Two constants are folded.
#pragma once

#include "expr/Binary_step.h"

HandlerRows IntegerMaximumHandlers();
HandlerRows IntegerMinimumHandlers();
