// SHIN (SHIFTIN) and SHOUT (SHIFTOUT): values moved bit by bit through a data pin and a clock pin
// for synchronous serial devices. The first pin is the data pin, the second the clock; a constant
// mode gives the bit order, the clock's resting level and (SHIN) whether the clock pulse comes before
// or after each sample. Each item moves 8 bits, or the count written after "\" (up to 16), through
// the library's sh@in and sh@ot, with the value in PP0 (PP0H above 8 bits).
#pragma once

struct Compiler;
struct ValueDestination;

void CompileShin(Compiler& c);
void CompileShout(Compiler& c);
void CompileShinValue(Compiler& c, const ValueDestination& dest);
