// What the operators that work through run-time routines share (multiplication, division, modulus,
// DIG, MAX and MIN): operands widened into the routines' work bytes by their letter, results taken
// back from them by the result letter, and the folding of two constants.
#pragma once

#include <cstdint>
#include <string_view>

#include "expr/Binary_step.h"

struct Compiler;

// The operand, by its letter (B C T W D), as an unsigned 16-bit value into work:workH (a DWORD
// gives its low word, a constant its low 16 bits).
void LoadWordOperand(Compiler& c, const OperandSlot& operand, char letter, std::string_view work);
// A BYTE, or a constant's low byte, into the byte work.
void LoadByteOperand(Compiler& c, const OperandSlot& operand, char letter, std::string_view work);
// The same as a 32-bit value into work to workHHH (a constant whole).
void LoadDwordOperand(Compiler& c, const OperandSlot& operand, char letter, std::string_view work);

// The 16-bit value in work:workH into the destination by the result letter (A: its low byte in W).
void DeliverWord(Compiler& c, std::string_view work, char result, const OperandSlot& dest);
// As DeliverWord after a routine that returns the low byte in W as well (the 14- and 16-bit cores'
// routines do; on the 12-bit core this is DeliverWord).
void DeliverWordFromW(Compiler& c, std::string_view work, char result, const OperandSlot& dest);
// The 32-bit value in work to workHHH into the destination by the result letter.
void DeliverDword(Compiler& c, std::string_view work, char result, const OperandSlot& dest);
// W (one byte) into the destination by the result letter, the upper bytes of a wider one cleared.
void StoreWByResult(Compiler& c, char result, const OperandSlot& dest);

// A value folded at compile time, loaded by the result letter (cut to the destination's width).
void LoadFoldedResult(Compiler& c, uint32_t value, char result, const OperandSlot& dest);

// True when the 16-bit core may use its hardware multiplier: a program using DIV32 divides the
// product that the multiply routine leaves in its work bytes, so there every product goes through it.
bool HardwareMultiply(const Compiler& c);
// True when the program names DIV32 anywhere: then a product by a constant is not made inline
// either, on any core.
bool Div32InProgram(const Compiler& c);

// The exact power of two a value is (its exponent), or -1.
int PowerOfTwo(uint32_t value);
