// The operator - on integer operands, one generator per type triple (left, right, result: B byte,
// C constant, T bit, W word, D dword; result A leaves the value in W). Arguments are the operands'
// names (a constant as its decimal text), then the destination's name.
#pragma once

#include <string_view>

struct Compiler;

// BYTE := BYTE - constant. In place (destination at the operand's address) it is Decf for 1, else
// Movlw and Subwf to the register, so Z describes the new value; otherwise the difference is formed
// in W and stored.
void GenSub_BCB(Compiler& c, std::string_view left, std::string_view constant, std::string_view dest);
