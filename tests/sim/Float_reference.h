// The compiler's FLOAT format computed exactly in C++, as the float packages must compute it: four
// bytes read lowest first into one number (the exponent byte, biased by 127, in bits 0 to 7; the sign
// in bit 15; the mantissa's bits 22 to 0 in bits 14 to 8, 23 to 16 and 31 to 24), rounding to nearest
// with ties to the even mantissa, no infinities and no denormals: the exponent byte 255 is an ordinary
// exponent, and any exponent byte 0 is zero. The flags are those of _FP_FLAGS.
#pragma once

#include <cstdint>
#include <optional>

namespace kxfloat {

constexpr uint8_t kOverflow = 2;
constexpr uint8_t kUnderflow = 4;
constexpr uint8_t kDivideByZero = 8;

struct Result {
    uint32_t bytes = 0;
    uint8_t flags = 0;
};

// An IEEE single (normal or zero) in the compiler's layout; its bias is the same.
uint32_t FromIeee(float value);
// The IEEE single with the same value, when the exponent byte is 1 to 254 (or the value is zero).
std::optional<float> ToIeee(uint32_t bytes);
// The exact value.
long double Value(uint32_t bytes);
// The largest magnitude of a sign.
uint32_t Largest(bool negative);

Result Add(uint32_t a, uint32_t b);
Result Subtract(uint32_t a, uint32_t b);
Result Multiply(uint32_t a, uint32_t b);
Result Divide(uint32_t a, uint32_t b);
Result FromInteger(int64_t value);
// The integer part, truncated towards zero, saturated to the signed 32-bit range with the overflow flag.
struct IntegerResult {
    int32_t value = 0;
    uint8_t flags = 0;
};
IntegerResult ToInteger(uint32_t bytes);
// -1, 0 or 1 as a is below, equal to or above b.
int Compare(uint32_t a, uint32_t b);

} // namespace kxfloat
