// 32-bit sums and differences written byte by byte, lowest byte first, with the carry linking the
// bytes: the code the DWORD addition and subtraction handlers share.
//
// Each operand is seen as four bytes: a variable's bytes as far as it reaches (name, nameH, nameHH,
// nameHHH), zero above a narrower variable, or a constant's bytes. The 16-bit core chains with
// Addwfc and Subwfb; the 12- and 14-bit cores chain with skips on the carry (they have no add or
// subtract with carry, and the 12-bit core no Addlw or Sublw either), jumping around an instruction
// where the skip and the instruction it guards would need different RAM banks.
//
// Carry contract, relied on by the loop steps (NEXT) and INC and DEC, which test the carry right
// after: a sum leaves the carry set exactly when it overflowed 32 bits; a difference leaves the
// carry set exactly when no borrow left the top byte (the left operand was not smaller). This holds
// for every form, in place or not, on every core.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Compiler;

struct DwordOperand {
    std::string name;   // the variable's lowest byte; empty for a constant
    uint32_t value = 0; // the constant
    int width = 4;      // the variable's bytes: 1 BYTE, 2 WORD, 4 DWORD
};

DwordOperand ByteOperand(std::string_view name);
DwordOperand WordOperand(std::string_view name);
DwordOperand DwordVariable(std::string_view name);
// A constant text read as a signed 32-bit number, used as its 32-bit pattern.
DwordOperand ConstantOperand(std::string_view text);
// An operand by its letter: B BYTE, W WORD, C constant, D DWORD.
DwordOperand OperandOfLetter(char letter, std::string_view text);

// dest := left + right modulo 2^32; in place when dest is an operand (the same RAM address).
void EmitDwordSum(Compiler& c, DwordOperand left, DwordOperand right, std::string_view dest);
// dest := left - right modulo 2^32; in place when dest is the left operand. When dest is the right
// operand the 12- and 14-bit cores form the difference in PP2 to PP2HHH and copy it.
void EmitDwordDifference(Compiler& c, const DwordOperand& left, const DwordOperand& right, std::string_view dest);
