// What the operator handlers share: the core family, the in-place test, the bank rule for a skip
// that guards an instruction on another register, and the short sequences several units write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "expr/Binary_step.h"

struct Compiler;


// Two names of one variable: the same RAM address, so aliases count.
bool SameVariable(Compiler& c, std::string_view a, std::string_view b);

// True when a skip testing a bit of `tested` may guard an instruction on `guarded` written without a
// bank selection between them: either register is reachable from every bank (the selection for the
// guarded one then goes ahead of the skip) or both lie in one bank (14-bit: address & 0xFF80 equal,
// 12-bit: & 0xFFE0, 16-bit: the same Movlb bank).
bool SkipCanGuard(Compiler& c, std::string_view tested, std::string_view guarded);

// An unsigned 32-bit value as an instruction operand: decimal, as computed (the assembler keeps the
// low bits of a literal wider than the instruction's field).
std::string Decimal(uint32_t value);
// The low byte of a numeric constant's text.
uint32_t LowByte(std::string_view constant);
// A constant's value as ** and */ read it: a negative 16-bit value folded to 32 bits (-5 is
// 0xFFFFFFFB) by its low word, as every 16-bit operand; any other value whole.
uint32_t MultiplyConstantValue(std::string_view constant);

// dest,bit := the inverse of src,srcBit, carried through the digit-carry flag, so that it also
// inverts a bit in place.
void StoreInvertedBit(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dest, uint8_t destBit);
// dest,bit := 1 when W (as the zero flag left it) is non-zero: the flag was set by the instruction
// before; dest's bank is selected ahead of the skips.
void StoreNonZeroAsBit(Compiler& c, std::string_view dest, uint8_t destBit);

// A BIT operand in wider arithmetic: copied as a byte 0 or 1 into the work byte (declared here),
// which then stands in its place.
OperandSlot BitAsByte(Compiler& c, const OperandSlot& bit, std::string_view work);
