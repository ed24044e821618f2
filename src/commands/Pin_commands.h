// HIGH, LOW, TOGGLE, INPUT and OUTPUT: a pin's level and direction. A pin known when compiling (a
// port bit, a whole port, a constant pin number) becomes bit or byte instructions on the port and
// its direction register; a pin number known only at run time goes in W to a library routine
// (high@n, low@n, t@gl, input, output). On the 12-bit core the direction register cannot be read,
// so a RAM shadow of it is changed and copied with Tris.
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;

void CompileHigh(Compiler& c);
void CompileLow(Compiler& c);
void CompileToggle(Compiler& c);
void CompileInput(Compiler& c);
void CompileOutput(Compiler& c);

// Inverts reg.bit (bit 8-15: the bit - 8 of reg + "H").
void EmitToggleBit(Compiler& c, std::string_view reg, uint32_t bit);
// EmitToggleBit, then the pin made an output.
void EmitTogglePortBit(Compiler& c, std::string_view reg, uint32_t bit);
