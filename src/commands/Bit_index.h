// Bits set, cleared and read by an index known only at run time, where Bsf, Bcf and Btfsc cannot
// name the bit. One entry point per operand width (BYTE, WORD, DWORD).
//
// The loop counter is the work byte GEN on the 12- and 14-bit cores and W (WREG) on the 16-bit
// core; each loop runs index + 1 times and leaves the counter at 0.
//
// Set and clear build a mask with one 1 at the index in PP0 (PP0H:PP0, PP0HHH..PP0), low byte in
// PP0, and OR it into the variable, or AND its complement in, top byte first. Caller: the index is
// in GEN (12/14-bit) or W (16-bit).
//
// Read rotates the value in PP0 (PP0H:PP0, PP0HHH..PP0) right through the carry until the indexed
// bit has reached it, then W := 0 or 1; the value is left rotated. Caller: the value is in PP0 and
// its upper bytes, which it has declared with GEN; the counter holds the index, or index + 1 when
// the index is a constant (indexType 11).
//
// Nothing bounds the index: an index at or above the width keeps rotating through the carry, so
// the mask of index == width is 0 and the pattern repeats every width + 1 (9, 17 or 33); a read
// past the width returns a bit rotated round through the carry in the same way.
//
// On the 12- and 14-bit cores with several code pages each loop gets a label ("P@LB" for masks,
// "GB@LB" for reads, numbered by ExprLabelCounter) and closes through a page-aware jump; otherwise
// it closes with a relative jump.
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;

void GenBitMaskByte(Compiler& c);
void GenBitMaskWord(Compiler& c);
void GenBitMaskDword(Compiler& c);

void SetBitByIndexByte(Compiler& c, std::string_view var);
void SetBitByIndexWord(Compiler& c, std::string_view var);
void SetBitByIndexDword(Compiler& c, std::string_view var);

void ClearBitByIndexByte(Compiler& c, std::string_view var);
void ClearBitByIndexWord(Compiler& c, std::string_view var);
void ClearBitByIndexDword(Compiler& c, std::string_view var);

void GetBitByIndexByte(Compiler& c, uint8_t indexType);
void GetBitByIndexWord(Compiler& c, uint8_t indexType);
void GetBitByIndexDword(Compiler& c, uint8_t indexType);
