// OREAD and OWRITE: bytes over a one-wire bus on one pin. A constant mode chooses a bus reset before
// the transfer (modes 1, 3, 5, 7), after it (2, 3, 6, 7), or none; a presence label makes both resets
// unconditional and jumps to the label when a reset finds no device. The bus timing is the library's
// (Ow@in, ow@out, Ow@rst2, Ow@rst1); the generators load the pin into GEN/GENH (GENL) and the mode
// into GPR and move each byte.
#pragma once

struct Compiler;
struct ValueDestination;

void CompileOread(Compiler& c);
void CompileOwrite(Compiler& c);
void CompileOreadValue(Compiler& c, const ValueDestination& dest);
