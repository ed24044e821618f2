// The commands that also yield a value (ADIN, PEEK, RANDOM, LOOKUP ...): one table from the keyword
// to the command's value handler, for the assignment, FOR limits, conditions and the other places
// where such a command stands for a value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Compiler;

// Where a value handler leaves its value.
struct ValueDestination {
    uint8_t kind = 0;  // TypeCode: 0 BYTE, 1 WORD, 4 DWORD, 8 BIT, 22 FLOAT, 12 the W register (name
                       // not read), 20 and 21 a value bound for a BYTE or WORD array element
    std::string name;  // the destination variable's (or temporary's) name, its lowest byte's
    uint8_t bit = 0;   // the bit of a BIT destination
};

// A command's value form; the cursor stands after the keyword. Commands that also exist as
// statements (ADIN, COUNTER, LOOKUP, LOOKDOWN, LOOKUPL, LOOKDOWNL, POT, PULSIN, RANDOM, RCIN) are
// entered in their value form.
using ValueHandler = void (*)(Compiler& c, const ValueDestination& dest);

// When the word is a value function: reads it, runs its handler (or, while the command's unit is
// not built, refuses it naming the word) and returns true. Any other word: false, nothing emitted.
// Either way the array index kind is as it was at entry, and the cursor is on
// the next non-blank character.
bool CompileValueFunction(Compiler& c, std::string_view word, const ValueDestination& dest);

// True when the word is one of the value functions.
bool IsValueFunction(std::string_view word);
