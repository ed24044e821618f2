// Typed moves into and out of FLOAT: conversions between a BIT, BYTE, WORD or DWORD variable (or
// W) and a FLOAT variable, done by the float library through the float registers (Float_registers.h)
// and setting its request flags. They stand above the integer moves and the float registers, on
// which both are built.
//
// Into a FLOAT the integer goes into the float accumulator A and FLO@0832U (a BIT or a BYTE, from
// W), FLO@1632U (a WORD) or FLO@3232S (a DWORD, signed) converts it in place; A is then copied to
// the destination. Out of a FLOAT, INT@3232 converts the float in A to a 32-bit integer, whose low
// bytes go to the destination as the core's float package leaves them. Multi-byte variables are
// named by their lowest byte (var, varH, varHH, varHHH); none of the moves reports an error.
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;

// A FLOAT into W or an integer variable: the 32-bit integer INT@3232 makes of it, cut to the
// destination (a BIT takes bit 0).
void MoveFloatToW(Compiler& c, std::string_view src);
void MoveFloatToByte(Compiler& c, std::string_view src, std::string_view dst);
void MoveFloatToBit(Compiler& c, std::string_view src, std::string_view dst, uint8_t dstBit);
void MoveFloatToWord(Compiler& c, std::string_view src, std::string_view dst);
void MoveFloatToDword(Compiler& c, std::string_view src, std::string_view dst);

// An integer into a FLOAT. The library routines come with the float package of the core's library
// file.
void MoveBitToFloat(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst);
void MoveByteToFloat(Compiler& c, std::string_view src, std::string_view dst);
void MoveWordToFloat(Compiler& c, std::string_view src, std::string_view dst);
void MoveDwordToFloat(Compiler& c, std::string_view src, std::string_view dst);
// float := the unsigned byte in W (FLO@0832U through the float accumulator; requests
// NeedByteToFloat).
void StoreWToFloat(Compiler& c, std::string_view var);
