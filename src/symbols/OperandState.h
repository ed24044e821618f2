// What the scanner, the literal readers and operand resolution leave behind for the handlers and
// code generators. Every read overwrites these answers; a handler copies what it needs before the
// next read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "symbols/Operand.h"

// The four bytes of an encoded FLOAT constant: biased exponent, sign with fraction bits 22-16,
// fraction bits 15-8, fraction bits 7-0; each with its decimal text.
struct EncodedFloat {
    std::array<uint8_t, 4> bytes{};
    std::array<std::string, 4> texts{"0", "0", "0", "0"};
};

// Constants reach the code generators as decimal texts.
struct LiteralBuffers {
    std::string LiteralValueText; // the last literal's value, as a signed 32-bit decimal
    struct {
        std::string High = "0"; // value >> 8, not cut to a byte
        std::string Low = "0";  // value & 255
    } LiteralByteTexts;
    uint32_t LiteralLowByte = 0;
    EncodedFloat EncodedFloatBytes;
};

// IndexKind values that are no TypeCode.
constexpr uint8_t kIndexInW = 9; // an index expression whose value is in W

// The index of the array element last parsed.
struct ArrayIndexState {
    std::string IndexText = "PP0"; // a constant's decimal text, a variable's name, "WREG" or "PP0"
    uint8_t IndexKind = 0;         // TypeCode of the index, or kIndexInW
    uint8_t IndexBit = 0;          // bit number of a BIT index
};
