// Where the value form of a command leaves its value, and the handler type of those forms: what the
// value commands (ADIN, PEEK, RANDOM, LOOKUP ...) and the places that call them agree on.
#pragma once

#include <cstdint>
#include <string>

struct Compiler;

// Where a value handler leaves its value.
struct ValueDestination {
    uint8_t kind = 0;  // TypeCode: 0 BYTE, 1 WORD, 4 DWORD, 8 BIT, 22 FLOAT, 12 the W register (name
                       // not read), 20 and 21 a value bound for a BYTE or WORD array element
    std::string name;  // the destination variable's (or temporary's) name, its lowest byte's
    uint8_t bit = 0;   // the bit of a BIT destination
    // Where a table command (LOOKUP, LOOKDOWN and their long forms) goes when it has no value to
    // deliver (an index past the list, a value not in it); empty: past the command, the destination
    // unchanged. A caller that sends W or a work byte on gives a label past the sending.
    std::string missLabel{};
};

// A command's value form; the cursor stands after the keyword. Commands that also exist as
// statements (ADIN, COUNTER, LOOKUP, LOOKDOWN, LOOKUPL, LOOKDOWNL, POT, PULSIN, RANDOM, RCIN) are
// entered in their value form.
using ValueHandler = void (*)(Compiler& c, const ValueDestination& dest);
