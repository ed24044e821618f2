// The operator * on integer operands: one row per type triple (see Binary_step.h). Products are
// unsigned and cut to the destination's width (a BIT receives bit 0). Variables are multiplied by
// the routine m@py (16 by 16 bits, 32-bit product) or, on the 16-bit core, by its hardware
// multiplier; constants with a BYTE or WORD mostly inline; a BIT selects the other operand or 0; a
// DWORD result comes from the 32-bit routine al@mul.
#pragma once

#include "expr/Binary_step.h"

struct Compiler;

HandlerRows IntegerMultiplyHandlers();

// The work bytes of m@py (PP3:PP3H times PP1:PP1H, the product in PP2, PP2H, PP0, PP0H) and its
// request; the operators ** and */ share them.
void DeclareMultiplyWork(Compiler& c);
// m@py on two operands of at most 16 bits: the left into PP3:PP3H, the right into PP1:PP1H, each
// by its letter (B C W, or T as 0 or 1); the call. The product is then in PP2, PP2H, PP0, PP0H.
void CallMultiplyRoutine(Compiler& c, const BinaryStep& s, char left, char right);
// The work bytes of al@mul (PP0 to PP0HHH times PP2 to PP2HHH, the low 32 bits back in PP0 to
// PP0HHH) and its request.
void DeclareLongMultiplyWork(Compiler& c);
// After al@mul, in a program that divides by DIV32: the product is copied where DIV32 reads one.
void LeaveProductForDiv32(Compiler& c);
// ** and */ beside a constant above 65535, which m@py would take by its low 16 bits: the product's
// low 32 bits by al@mul, which hold every bit the operator delivers; `delivered` names the low
// byte of the word it takes from them. The 12-bit core, without al@mul, refuses such a constant.
// False when no operand is such a constant.
bool MultiplyByWideConstant(Compiler& c, const BinaryStep& s, std::string_view triple, std::string_view delivered,
                            std::string_view operatorName);
