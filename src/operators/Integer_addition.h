// The operator + on integer operands, one generator per type triple (left, right, result: B byte,
// C constant, T bit, W word, D dword; result A leaves the value in W). Arguments are the operands'
// names (a constant as its decimal text), then the destination's name.
#pragma once

#include <string_view>

struct Compiler;

// BYTE := BYTE + constant. In place (destination at the operand's address) it is Incf for 1, else
// Movlw and Addwf to the register, so Z describes the new value; otherwise the sum is formed in W
// and stored.
void GenAdd_BCB(Compiler& c, std::string_view left, std::string_view constant, std::string_view dest);
