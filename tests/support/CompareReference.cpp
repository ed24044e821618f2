/*
 * Computes in plain C++ how two operand values should relate, and folds a run of such outcomes
 * into one byte that stands for the whole sequence.
 */
#include "CompareReference.h"

namespace kxtest {

namespace {

template <typename T>
bool Relate(CompareOp op, T a, T b) {
    switch (op) {
    case CompareOp::Eq: return a == b;
    case CompareOp::Ne: return a != b;
    case CompareOp::Gt: return a > b;
    case CompareOp::Lt: return a < b;
    case CompareOp::Ge: return a >= b;
    case CompareOp::Le: return a <= b;
    }
    return false;
}

int64_t SignedValue(char letter, uint32_t value) {
    if (letter == 'D' || letter == 'C') return static_cast<int32_t>(value);
    return value;
}

} // namespace

bool RelationHolds(CompareOp op, char leftLetter, uint32_t left, char rightLetter, uint32_t right) {
    // Must precede the D test and the unsigned fallback. Rounding to float can merge neighbours:
    // 16777217 and 16777216 compare equal here.
    if (leftLetter == 'C' && rightLetter == 'C')
        return Relate(op, static_cast<float>(static_cast<int32_t>(left)), static_cast<float>(static_cast<int32_t>(right)));
    if (leftLetter == 'D' || rightLetter == 'D') return Relate(op, SignedValue(leftLetter, left), SignedValue(rightLetter, right));
    return Relate(op, left, right);
}

uint8_t OutcomeSignature(const std::vector<bool>& outcomes) {
    uint8_t crc = 0xFF;
    for (const bool outcome : outcomes) {
        // From 0xFF, a true outcome matches the top bit and gives 0xFE; a false one differs and
        // gives 0xFE ^ 0x07 = 0xF9.
        const bool feedback = ((crc >> 7) & 1) != static_cast<int>(outcome);
        crc = static_cast<uint8_t>(crc << 1);
        if (feedback) crc ^= 0x07;
    }
    return crc;
}

} // namespace kxtest
