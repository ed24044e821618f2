// What a comparison means, written from the language's rules rather than from the generated code,
// for the tests that check the comparison emitters.
#pragma once

#include <cstdint>
#include <vector>

#include "control/Compares.h"

namespace kxtest {

// The relation between two operands, each given by its letter (B, W, D, T, C) and value. BYTE,
// WORD and BIT values are unsigned. With a DWORD on either side both sides are signed 32-bit
// numbers: the DWORD and a constant by their 32-bit pattern, a BYTE, WORD or BIT zero-extended.
// Two constants compare as single-precision numbers of their signed 32-bit values. Otherwise a
// constant is its 32-bit pattern read unsigned.
bool RelationHolds(CompareOp op, char leftLetter, uint32_t left, char rightLetter, uint32_t right);

// The signature the simulator programs keep of a run of outcomes: an 8-bit CRC (polynomial 0x07,
// start 0xFF), one outcome bit at a time, first outcome first.
uint8_t OutcomeSignature(const std::vector<bool>& outcomes);

} // namespace kxtest
