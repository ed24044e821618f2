#pragma once

#include <cstdint>

// The STATUS register's flag bits, at the same places on every core: C, the carry out of bit 7 (after
// a subtraction it is set when nothing was borrowed); DC, the carry out of the low nibble; Z, set
// when a result is zero.
inline constexpr uint8_t kCarry = 0, kDigitCarry = 1, kZero = 2;
