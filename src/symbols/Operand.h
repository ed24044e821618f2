// An operand as a value: what one word of the program denotes, resolved once and then handed on to
// whoever emits code for it, so that no emitter has to look the name up again.
#pragma once

#include <cstdint>
#include <string>

// The type of an operand that no symbol row, number or label answered.
constexpr uint32_t kUnresolvedType = 255;

struct Operand {
    uint32_t type = 0;    // TypeCode, including the parse-only codes 12, 14 and 15
    uint32_t value = 0;   // the symbol row's value
    uint32_t address = 0; // the same value, read as a RAM address
    uint32_t bit = 0;     // bit number of a BIT operand; element count of an array
    // Empty initializers, so that designated initializers may leave the strings out unwarned.
    std::string name{};    // the symbol row's name; empty when the lookup found nothing
    std::string asmName{}; // the text for the assembler: a name, or a constant's decimal text

    // True when a symbol row answered the lookup.
    bool Found() const { return !name.empty(); }
};
