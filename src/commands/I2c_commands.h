// The I2C bus commands: BUSOUT and BUSIN on two port pins driven by the library, HBUSOUT and HBUSIN
// on the MSSP module, the value forms of BUSIN and HBUSIN, and the one-step bus conditions BSTART,
// BRESTART, BSTOP, BUSACK and their MSSP twins.
//
// A transaction is a control byte, an optional address of one, two or four bytes and a bracketed
// list; multi-byte operands go high byte first. Every byte is one library call, and the last byte of
// the list goes through the routine's "2" entry, after which the library sends the stop condition.
// Short forms move a single value or a STR array with no control byte and no address.
#pragma once

#include <string>

struct Compiler;
struct ValueDestination;

void CompileBusout(Compiler& c);
void CompileBusin(Compiler& c);
void CompileBusinValue(Compiler& c, const ValueDestination& dest);
void CompileHbusout(Compiler& c);
void CompileHbusin(Compiler& c);
void CompileHbusinValue(Compiler& c, const ValueDestination& dest);

// The bus conditions, by statement word (BSTART ... HBUSACK).
void CompileBusCondition(Compiler& c, const std::string& word);
