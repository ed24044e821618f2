// One binary operation of an expression as the operator handlers receive it: the left and right
// operands and the destination, each a name (or a constant's decimal text) with a bit number.
//
// Cells are named Gen<Op>_<Triple> (GenAdd_BCB: BYTE + constant into a BYTE), the triple being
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
// A template that serves several cells: it receives the triple of the cell it runs for (in the
// template's operand order), so one body can write several result letters or operand pairs.
using CellTemplate = void (*)(Compiler& c, const BinaryStep& s, std::string_view triple);

// The step with its operands exchanged (the destination stays).
inline BinaryStep Exchanged(const BinaryStep& s) { return {s.right, s.left, s.dest}; }

constexpr bool kOwn = false;
constexpr bool kExchanged = true;

// One cell of an operator unit. A row says which code compiles the cell and how:
//     {"GenAdd_BCB", GenAdd_BCB}             a handler of its own
//     {"GenAdd_CBB", GenAdd_BCB, kExchanged} the handler of the mirrored cell, operands exchanged
//     {"GenAdd_BWT", AddLowBytes}            a template, told the triple (here its result letter T)
//     {"GenAdd_WBT", AddLowBytes, kExchanged}
// The name is the unit's stem, '_' and the cell's triple (left, right, result letters), so that every
// cell can be found by its name; the dispatcher reads the triple from it. A template of an
// exchanged row receives the triple with the left and right letters exchanged too. A new operator
// adds its templates and one row per cell.
struct HandlerRow {
    std::string_view name;
    BinaryHandler handler = nullptr;
    CellTemplate cellTemplate = nullptr;
    bool exchanged = kOwn;

    constexpr HandlerRow(std::string_view n, BinaryHandler h, bool x = kOwn) : name(n), handler(h), exchanged(x) {}
    constexpr HandlerRow(std::string_view n, CellTemplate t, bool x = kOwn) : name(n), cellTemplate(t), exchanged(x) {}
    constexpr std::string_view Triple() const { return name.size() < 3 ? std::string_view{} : name.substr(name.size() - 3); }
};

using HandlerRows = std::span<const HandlerRow>;

// Runs the row's code on the step, exchanging the operands when the row says so.
void RunHandlerRow(Compiler& c, const HandlerRow& row, const BinaryStep& s);
