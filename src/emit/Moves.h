// Typed moves between integers: the value of a BIT, BYTE, WORD or DWORD variable into W or into a
// variable of any of those types, and the four-byte copy of a FLOAT, written through the
// instruction emitters and the stores. The moves that convert to or from FLOAT need the float
// library and its registers, which are built on these moves: they are in Float_moves.h.
//
// Integers are unsigned: widening clears the upper bytes, narrowing keeps the low bytes, a BIT
// source gives 0 or 1 and a BIT destination takes bit 0 of an integer. Multi-byte variables are
// named by their lowest byte (var, varH, varHH, varHHH). Bit operands carry their bit number
// after the variable.
//
// Bit copies stay correct across RAM banks: when the source and destination cannot be reached
// from one bank selection, the bit travels through a STATUS flag (DC, or C for a byte's bit 0)
// while the bank changes. A port register is tested before the destination is written, and an
// output port as destination is written once, so no pin shows a passing wrong level.
//
// 12-bit core: a move into a TRIS or OPTION shadow is followed by its copy to the hardware (see
// Stores.h). None of the moves reports an error.
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;

// Into W.
void MoveBitToW(Compiler& c, std::string_view src, uint8_t srcBit);
void MoveByteToW(Compiler& c, std::string_view src);
void MoveWordToW(Compiler& c, std::string_view src);
void MoveDwordToW(Compiler& c, std::string_view src);

// Into a BYTE. MoveByte passes through W on the 12- and 14-bit cores and is one Movff on the
// 16-bit core (Movwf from WREG, Movfw into WREG); between two names of one address it is only a
// Movf x,F (Z set from the value).
void MoveBitToByte(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst);
void MoveByte(Compiler& c, std::string_view src, std::string_view dst);
void MoveWordToByte(Compiler& c, std::string_view src, std::string_view dst);
void MoveDwordToByte(Compiler& c, std::string_view src, std::string_view dst);

// Into a BIT. MoveBitToBit writes a comment line naming both bits first. MoveByteToBit overwrites
// W when the two bytes lie in banks that one selection cannot reach.
void MoveBitToBit(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst, uint8_t dstBit);
void MoveByteToBit(Compiler& c, std::string_view src, std::string_view dst, uint8_t dstBit);
void MoveWordToBit(Compiler& c, std::string_view src, std::string_view dst, uint8_t dstBit);
void MoveDwordToBit(Compiler& c, std::string_view src, std::string_view dst, uint8_t dstBit);

// Into a WORD.
void MoveBitToWord(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst);
void MoveByteToWord(Compiler& c, std::string_view src, std::string_view dst);
void MoveWord(Compiler& c, std::string_view src, std::string_view dst);
void MoveDwordToWord(Compiler& c, std::string_view src, std::string_view dst);

// Into a DWORD.
void MoveBitToDword(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dst);
void MoveByteToDword(Compiler& c, std::string_view src, std::string_view dst);
void MoveWordToDword(Compiler& c, std::string_view src, std::string_view dst);
void MoveDword(Compiler& c, std::string_view src, std::string_view dst);

// A FLOAT into a FLOAT: a four-byte copy, top byte first; nothing between two names of one
// address.
void MoveFloat(Compiler& c, std::string_view src, std::string_view dst);

// Values split between W (the low byte) and the upper bytes of another variable, the form in which
// library routines take and return them. src names the variable whose upper bytes are read. The
// stores write W into dst before any upper byte moves; the loads load W last.
// dst := W, dstH := srcH.
void StoreWordFromWAndHigh(Compiler& c, std::string_view src, std::string_view dst);
// dst := W, dstH := srcH, dstHH := 0, dstHHH := 0.
void StoreWordFromWAndHighToDword(Compiler& c, std::string_view src, std::string_view dst);
// dst := W; dstH, dstHH, dstHHH := srcH, srcHH, srcHHH.
void StoreDwordFromWAndHigh(Compiler& c, std::string_view src, std::string_view dst);
// dstH := srcH, then W := src.
void LoadWordToWAndHigh(Compiler& c, std::string_view src, std::string_view dst);
// dstHHH, dstHH, dstH := srcHHH, srcHH, srcH, then W := src.
void LoadDwordToWAndHigh(Compiler& c, std::string_view src, std::string_view dst);
