// The data EEPROM and program memory commands: EREAD and CREAD as values, the statements EWRITE,
// CWRITE and CERASE. The library routines do the hardware sequences and step the address after
// every byte (program word on the 14-bit core), so consecutive bytes go to consecutive addresses,
// the lowest byte first.
#pragma once

#include <string>

#include "expr/Value_destination.h"

struct Compiler;

// EREAD address: 1, 2 or 4 EEPROM bytes by the destination's width.
void CompileEread(Compiler& c, const ValueDestination& dest);
// EWRITE address, [item, ...]: every byte of every item, one after another.
void CompileEwrite(Compiler& c);
// CREAD address: program memory from the address (bytes on the 16-bit core, words on the 14-bit).
void CompileCread(Compiler& c, const ValueDestination& dest);
// 16-bit core, the table pointer's low bytes just loaded with the address of a read: the entry of
// the table read routine to call. A number or a variable addresses the first 64K, which c@read
// reads with TBLPTRU cleared. An address made from a label (StatementState::AddressedLabel, which the
// caller cleared before loading) lies wherever the assembler placed the label, above 64K too: TBLPTRU
// is loaded with its upper byte, one more where the offset added to the label carried past the 16
// low bits, and c@rdu reads without clearing it. labelAlone: the address was the label itself.
std::string ProgramReadEntry(Compiler& c, bool labelAlone);
// The word at the cursor, when it is the only operand there and names a label.
bool AddressIsLabel(Compiler& c);
// 16-bit core, after a read whose next bytes follow: the table pointer moved on by one over its whole
// width, so that a table that crosses a 64K boundary reads on into the next 64K.
void StepTablePointer(Compiler& c);

// CWRITE address, [item, ...]
void CompileCwrite(Compiler& c);
// CERASE address: the program memory block that holds the address.
void CompileCerase(Compiler& c);
