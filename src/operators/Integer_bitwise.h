// The operators & (AND), | (OR) and ^ (XOR) on integer operands: one template serves the 125 triples
// of each. The result is computed byte by byte, byte k of the result from byte k of each operand, so
// every byte of a DWORD takes part whatever the other operand's width; a byte an operand lacks counts
// as 0, a BIT as the value 0 or 1. Results are cut to the destination's width (a BIT receives bit 0);
// when the destination is an operand (the same RAM address) the bytes are combined in place. All code
// is in line; no library routine is used.
#pragma once

#include "expr/Binary_step.h"

HandlerRows IntegerAndHandlers();
HandlerRows IntegerOrHandlers();
HandlerRows IntegerXorHandlers();
