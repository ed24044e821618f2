// Stores of W into typed variables and constant loaders, written through the instruction emitters.
#pragma once

#include <string_view>

struct Compiler;

// byte := W. On the 12-bit core a store into a TRIS or OPTION shadow (TRISA, TRISB, TRISIO, TRISC,
// OPTION_REG) is followed by the Tris or Option instruction that copies W to the hardware.
void StoreWToByte(Compiler& c, std::string_view var);
// The copy of a 12-bit TRIS or OPTION shadow to the hardware, from W (nothing for other names).
void EmitShadowUpdate(Compiler& c, std::string_view var);

// A word constant into var (low byte) and var + "H", top byte first: 0 is Clrf, 255 is Setf on the
// 16-bit core, and a low byte equal to the high one reuses W. Into FSR0L, FSR1L or FSR2L on a
// 16-bit device with Lfsr it is one Lfsr.
void LoadWordConstant(Compiler& c, std::string_view text, std::string_view var);
// The same into a named pair of registers. A text that is not a number (a label, an assembler
// expression) is loaded through the assembler's high and low operators.
void LoadWordConstantInto(Compiler& c, std::string_view text, std::string_view high, std::string_view low);
