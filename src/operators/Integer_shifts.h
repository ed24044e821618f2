// The operators << and >> on integer operands: the left operand is the value, the right one the
// count. Bits shifted out are lost and zeros come in, at the bottom for << and at the top for >>, in
// every form. A result is the whole value shifted, then cut to the destination's width (a BIT
// receives bit 0); a count at or beyond the value's width gives 0, whether constant or variable (a
// WORD or DWORD count of 256 or more shifts as 255 does, not by its low byte).
//
// A constant count is compiled in line: whole bytes moved, then up to seven one-place rotations (a
// swap and a mask for four places of a single byte, a counted loop where rotations would be long).
// A variable count calls l@sh or r@sh (16 bits) or ll@sll or ll@slr (32 bits; on the 12-bit core,
// whose library has none, a loop in line). A BIT value or count is refused, except a BYTE shifted left
// by a BIT into a DWORD; a constant count above 255 shifting a DWORD (or a BYTE left into one) is
// refused as an overflow, and a DWORD shifted by 32 to 255 places gets a warning.
#pragma once

#include "expr/Binary_step.h"

HandlerRows IntegerShiftLeftHandlers();
HandlerRows IntegerShiftRightHandlers();
