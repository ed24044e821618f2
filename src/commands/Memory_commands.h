// The data EEPROM and program memory commands: EREAD and CREAD as values, the statements EWRITE,
// CWRITE and CERASE. The library routines do the hardware sequences and step the address after
// every byte (program word on the 14-bit core), so consecutive bytes go to consecutive addresses,
// the lowest byte first.
#pragma once

#include "expr/Value_destination.h"

struct Compiler;

// EREAD address: 1, 2 or 4 EEPROM bytes by the destination's width.
void CompileEread(Compiler& c, const ValueDestination& dest);
// EWRITE address, [item, ...]: every byte of every item, one after another.
void CompileEwrite(Compiler& c);
// CREAD address: program memory from the address (bytes on the 16-bit core, words on the 14-bit).
void CompileCread(Compiler& c, const ValueDestination& dest);
// CWRITE address, [item, ...]
void CompileCwrite(Compiler& c);
// CERASE address: the program memory block that holds the address.
void CompileCerase(Compiler& c);
