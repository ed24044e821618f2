// The LOADBIT bit writers: a value into bit N of a BYTE, WORD or DWORD target, N known only at run
// time. The target is addressed indirectly: a@bit finds the byte that holds bit N (N in W, the target's
// address in FSR (14-bit), FSR0 (16-bit) or PP0 (12-bit)) and its mask, and c2@fb writes the carry
// into that bit. The name's letters: the value (B bit 0 of a variable, C a constant, T a BIT), then
// the bit number (B a byte variable, T a BIT). offset is added to the bit number.
//
// The caller keeps the bit number in range: the writers address the byte N / 8 past the target.
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;

void EmitLoadBit_BB(Compiler& c, std::string_view value, std::string_view target, uint8_t offset, std::string_view number);
void EmitLoadBit_BT(Compiler& c, std::string_view value, std::string_view target, uint8_t offset, std::string_view number,
                    uint8_t numberBit);
void EmitLoadBit_CB(Compiler& c, std::string_view constant, std::string_view target, uint8_t offset, std::string_view number);
void EmitLoadBit_CT(Compiler& c, std::string_view constant, std::string_view target, uint8_t offset, std::string_view number,
                    uint8_t numberBit);
void EmitLoadBit_TB(Compiler& c, std::string_view value, uint8_t valueBit, std::string_view target, uint8_t offset,
                    std::string_view number);
void EmitLoadBit_TT(Compiler& c, std::string_view value, uint8_t valueBit, std::string_view target, uint8_t offset,
                    std::string_view number, uint8_t numberBit);
