// The operator ** on integer operands: bits 16 to 31 of the unsigned 32-bit product of two operands
// of at most 16 bits, made by m@py on every core (two constants folded). A BIT operand is refused.
// A DWORD destination is served by the WORD cell after the dispatcher clears its upper bytes.
#pragma once

#include "expr/Binary_step.h"

HandlerRows IntegerMulHighHandlers();
