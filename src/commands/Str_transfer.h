// Whole BYTE arrays moved through a device one element at a time: a counted loop over a temporary
// index, sending each element through a routine (OWRITE, SHOUT, BUSOUT, HBUSOUT) or filling each
// from a receive routine (OREAD, SHIN, BUSIN, HBUSIN). Both take two "st@lab" numbers and the loop
// label, so label numbering is the same in every pass.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Compiler;

// A "STR" operand after its word: the array and the count of elements to move.
struct StrOperand {
    std::string array; // assembler name
    uint32_t length = 0;
};

// Reads the array name and an optional "\" count; error 22 (no name), 26 (not a BYTE array), 15 or 27
// (count missing or not a constant), and a count of 0 or beyond the array is refused. False after a
// report.
bool ReadStrOperand(Compiler& c, StrOperand& str);

// Sends elements 0 .. length-1: each loaded into W and stored into the destination of TypeCode
// destKind (0 BYTE, 1 WORD, 4 DWORD, 22 FLOAT, 12 W), then the routine called.
void GenStrOut(Compiler& c, const StrOperand& str, std::string_view routine, std::string_view destName, uint8_t destKind);

// Fills elements 0 .. length-1 with the byte that the receive routine leaves in `source`. The I2C
// routines pick their variant: "Businl"/"HBusinl" read the last element with the "2" entry (the
// transfer's end), "businb"/"hbusinb" acknowledge every element but the last.
void GenStrIn(Compiler& c, const StrOperand& str, std::string_view routine, std::string_view source);
