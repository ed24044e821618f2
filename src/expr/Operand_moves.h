// Moves of one whole operand of an expression (a variable, a bit, a constant, a temporary) into a
// destination of any type, converting as the typed moves and constant loaders do.
#pragma once

#include <cstdint>
#include <string_view>

#include "expr/Binary_step.h"

struct Compiler;

// The value of an integer constant operand as a 32-bit pattern: the text of a negated or
// complemented constant holds its magnitude.
uint32_t ConstantOperandValue(const OperandSlot& slot);
// The same constant as the value it stands for: negative for a negated or complemented constant
// and for a signed text ("-5", a CON of -5), as written otherwise.
int64_t ConstantSlotValue(const OperandSlot& slot);
// Constant, negated constant or complemented constant.
bool IsIntegerConstantType(uint32_t type);

// dest := src. Types are TypeCodes (the destination's 12 is the W register); an integer constant is
// cut to the destination's width by its loader, a floating-point one converted by its loader.
// Types that name no value (a label, an array) move nothing.
void MoveOperand(Compiler& c, const OperandSlot& src, const OperandSlot& dest);
