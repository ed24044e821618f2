// The operands of the byte-by-byte operators (AND, OR, XOR, the shifts, REV) as those templates see
// them: each operand read once into its kind, its width in bytes and, for a constant, its value.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "expr/Binary_step.h"

struct Compiler;

namespace opbytes {

// An operand or destination of a step, by the letter of its triple.
struct Operand {
    char letter = 'A';  // B W D T C, or A for a destination in W
    std::string name;   // the variable (the byte holding a BIT); empty for C and A
    uint8_t bit = 0;    // the bit number of a BIT
    uint32_t value = 0; // a constant's 32-bit pattern
    int bytes = 1;      // B, T, A, C 1; W 2; D 4
    bool IsVariable() const { return letter == 'B' || letter == 'W' || letter == 'D'; }
    // The name of byte k of a variable: name, nameH, nameHH, nameHHH.
    std::string Byte(int k) const;
};

Operand ReadOperand(char letter, const OperandSlot& slot);
// Result letters A, B and T take one byte, W two, D four.
int ResultBytes(char letter);
// The bytes a constant needs: 1 up to 255, 2 up to 65535, else 4.
int ConstantBytes(uint32_t value);

// Loads a folded result by the destination's letter.
void LoadFoldedResult(Compiler& c, const Operand& dest, uint32_t value);

// Runs `body` as many times as W says on entry, counting in PP4; a count of 0 runs it not at all
// when `mayBeZero`, 256 times otherwise. The loop's labels are "SL@LB" and the expression label
// count; with several code pages its jumps are page-aware.
void EmitCountedLoop(Compiler& c, bool mayBeZero, const std::function<void()>& body);

} // namespace opbytes
