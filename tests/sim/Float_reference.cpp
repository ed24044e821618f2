/*
 * Works each operation out exactly in 128-bit integers and rounds the result once, so it can serve
 * as the expected value for a float package. Operands pass through Unpack into sign, biased
 * exponent and 24-bit mantissa; the arithmetic yields an integer and a power of two, which Round
 * turns back into bytes through Pack. Subtract and Add share Sum, while Compare goes through Value
 * instead. The functions keep no state between calls.
 */
#include "Float_reference.h"

#include <bit>
#include <cmath>

namespace kxfloat {

namespace {

using u128 = unsigned __int128;
using i128 = __int128;

struct Parts {
    bool negative = false;
    int exponent = 0;      // biased; 0 for zero
    uint32_t mantissa = 0; // 24 bits with the leading 1, 0 for zero
};

// An exponent byte of 0 drops the sign and mantissa bits, so callers recognise zero by the
// exponent alone.
Parts Unpack(uint32_t bytes) {
    Parts p;
    p.exponent = static_cast<int>(bytes & 255);
    p.negative = (bytes >> 15) & 1;
    if (p.exponent == 0) {
        p.negative = false;
        return p;
    }
    p.mantissa = 0x800000u | ((bytes >> 8) & 0x7F) << 16 | ((bytes >> 16) & 255) << 8 | (bytes >> 24);
    return p;
}

uint32_t Pack(bool negative, int exponent, uint32_t mantissa) {
    return static_cast<uint32_t>(exponent) | ((negative ? 0x80u : 0u) | ((mantissa >> 16) & 0x7F)) << 8 | ((mantissa >> 8) & 255) << 16 |
           (mantissa & 255) << 24;
}

int BitLength(u128 value) {
    int n = 0;
    while (value != 0) {
        value >>= 1;
        ++n;
    }
    return n;
}

// The value magnitude * 2^exp2, exact, rounded to 24 bits. Underflow is decided on the value before
// rounding, as the packages decide it.
Result Round(bool negative, u128 magnitude, int exp2) {
    if (magnitude == 0) return {};
    const int n = BitLength(magnitude);
    // The top bit of the magnitude weighs 2^(exp2 + n - 1). For 5 * 2^0, n is 3 and the exponent
    // 129: 1.25 * 2^2.
    int exponent = exp2 + n - 1 + 127;
    if (exponent < 1) return {0, kUnderflow};
    u128 mantissa;
    if (n > 24) {
        const int shift = n - 24;
        mantissa = magnitude >> shift;
        const u128 rest = magnitude & ((u128{1} << shift) - 1);
        const u128 half = u128{1} << (shift - 1);
        // 2^24 + 1 is a tie over an even mantissa and stays at 2^24; 2^24 + 3 is a tie over an odd
        // one and goes up to 2^24 + 4.
        if (rest > half || (rest == half && (mantissa & 1))) ++mantissa;
    } else {
        mantissa = magnitude << (24 - n);
    }
    // Rounding up 0xFFFFFF carries into a 25th bit. This comes before the overflow test because
    // the carry can lift exponent 255 to 256.
    if (mantissa == (u128{1} << 24)) {
        mantissa >>= 1;
        ++exponent;
    }
    if (exponent > 255) return {Largest(negative), kOverflow};
    return {Pack(negative, exponent, static_cast<uint32_t>(mantissa)), 0};
}

// Bits of headroom below the larger operand's mantissa in a sum: enough that a smaller operand further
// down only acts as a sticky bit.
constexpr int kSumHeadroom = 90;

Result Sum(Parts a, Parts b) {
    if (b.exponent == 0) return {a.exponent == 0 ? 0u : Pack(a.negative, a.exponent, a.mantissa), 0};
    if (a.exponent == 0) return {Pack(b.negative, b.exponent, b.mantissa), 0};
    if (b.exponent > a.exponent) std::swap(a, b);
    const int difference = a.exponent - b.exponent;
    const i128 x = static_cast<i128>(a.mantissa) << kSumHeadroom;
    // Past the headroom, 1 stands in for the smaller operand: it keeps the sum inexact on the
    // correct side without reaching the rounding position.
    const i128 y = difference <= kSumHeadroom ? static_cast<i128>(b.mantissa) << (kSumHeadroom - difference) : 1;
    const i128 sum = (a.negative ? -x : x) + (b.negative ? -y : y);
    const bool negative = sum < 0;
    // Equal operands of opposite sign cancel to 0, which Round returns as plain zero with no flag.
    return Round(negative, static_cast<u128>(negative ? -sum : sum), a.exponent - 127 - 23 - kSumHeadroom);
}

} // namespace

uint32_t FromIeee(float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    if ((bits & 0x7FFFFFFF) == 0) return 0;
    return Pack(bits >> 31, static_cast<int>((bits >> 23) & 255), 0x800000u | (bits & 0x7FFFFF));
}

std::optional<float> ToIeee(uint32_t bytes) {
    const Parts p = Unpack(bytes);
    if (p.exponent == 0) return 0.0f;
    // IEEE reserves this exponent for infinities and NaN, while here it holds ordinary values.
    if (p.exponent == 255) return std::nullopt;
    return std::bit_cast<float>((p.negative ? 0x80000000u : 0u) | static_cast<uint32_t>(p.exponent) << 23 | (p.mantissa & 0x7FFFFF));
}

long double Value(uint32_t bytes) {
    const Parts p = Unpack(bytes);
    if (p.exponent == 0) return 0;
    const long double magnitude = std::ldexp(static_cast<long double>(p.mantissa), p.exponent - 127 - 23);
    return p.negative ? -magnitude : magnitude;
}

uint32_t Largest(bool negative) { return Pack(negative, 255, 0xFFFFFF); }

Result Add(uint32_t a, uint32_t b) { return Sum(Unpack(a), Unpack(b)); }

Result Subtract(uint32_t a, uint32_t b) {
    Parts negated = Unpack(b);
    // Turning the sign of a zero is harmless, as Sum tests the exponent first.
    negated.negative = !negated.negative;
    return Sum(Unpack(a), negated);
}

Result Multiply(uint32_t a, uint32_t b) {
    const Parts x = Unpack(a), y = Unpack(b);
    if (x.exponent == 0 || y.exponent == 0) return {};
    // Each mantissa counts units of 2^(exponent - 150), hence the doubled offset. The product has
    // at most 48 bits.
    return Round(x.negative != y.negative, u128{x.mantissa} * y.mantissa, x.exponent + y.exponent - 2 * (127 + 23));
}

Result Divide(uint32_t a, uint32_t b) {
    const Parts x = Unpack(a), y = Unpack(b);
    // Tested before the zero dividend, so 0 / 0 gives zero with the divide-by-zero flag.
    if (y.exponent == 0) return {x.exponent == 0 ? 0u : Largest(x.negative), kDivideByZero};
    if (x.exponent == 0) return {};
    // 62 quotient bits below the point and one sticky bit for the remainder.
    const u128 dividend = u128{x.mantissa} << 62;
    const u128 quotient = dividend / y.mantissa;
    const bool remainder = dividend % y.mantissa != 0;
    // The biases cancel; 63 is the 62 quotient bits plus the sticky bit, which stops an inexact
    // quotient from looking like a tie.
    return Round(x.negative != y.negative, quotient * 2 + (remainder ? 1 : 0), x.exponent - y.exponent - 63);
}

Result FromInteger(int64_t value) { return Round(value < 0, static_cast<u128>(value < 0 ? -value : value), 0); }

IntegerResult ToInteger(uint32_t bytes) {
    const Parts p = Unpack(bytes);
    if (p.exponent < 127) return {};
    const int shift = p.exponent - 127 - 23;
    // Exponent 255 would shift by 105 and push the mantissa out of 128 bits, so large shifts use
    // 2^100, which saturates either way.
    const u128 magnitude = shift >= 0 ? (shift > 64 ? u128{1} << 100 : u128{p.mantissa} << shift) : u128{p.mantissa} >> -shift;
    if (p.negative) {
        // -2^31 itself fits and raises no flag.
        if (magnitude > (u128{1} << 31)) return {INT32_MIN, kOverflow};
        return {static_cast<int32_t>(-static_cast<int64_t>(magnitude)), 0};
    }
    if (magnitude > 0x7FFFFFFF) return {INT32_MAX, kOverflow};
    return {static_cast<int32_t>(magnitude), 0};
}

int Compare(uint32_t a, uint32_t b) {
    const long double x = Value(a), y = Value(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace kxfloat
