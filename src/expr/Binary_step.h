// One binary operation of an expression as the operator handlers receive it: the left and right
// operands and the destination, each a name (or a constant's decimal text) with a bit number.
//
// Handlers are named Gen<Op>_<Triple> (GenAdd_BCB: BYTE + constant into a BYTE), the triple being
// the letters of left, right and result: B BYTE, W WORD, D DWORD, F FLOAT, T BIT (a byte and a bit
// number), C constant; result A leaves the value in W and has no destination. A multi-byte operand
// is named by its lowest byte; its higher bytes are the name followed by "H", "HH" and "HHH".
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct Compiler;

struct OperandSlot {
    std::string text; // a variable's name, a temporary's name, or a constant's decimal text
    uint8_t bit = 0;  // the bit number of a BIT
    uint8_t type = 0; // TypeCode, as the parser read it
};

struct BinaryStep {
    OperandSlot left;
    OperandSlot right;
    OperandSlot dest; // unused for result A
};

using BinaryHandler = void (*)(Compiler& c, const BinaryStep& s);

// One cell of an operator unit: the handler of one type triple.
struct HandlerRow {
    std::string_view triple;
    BinaryHandler handler;
};

using HandlerRows = std::span<const HandlerRow>;
