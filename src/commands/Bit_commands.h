// Bit commands on BYTE, WORD and DWORD variables: ROL and ROR (one place through the carry), SETBIT,
// CLEARBIT and LOADBIT (bit n written), and the value function GETBIT (bit n read as 0 or 1). A
// constant bit number becomes one bit instruction on the byte that holds the bit; a bit number
// known only at run time becomes a mask or rotation loop, or for LOADBIT an indirect write through
// the library (a@bit, c2@fb).
#pragma once

struct Compiler;
struct ValueDestination;

void CompileRol(Compiler& c);
void CompileRor(Compiler& c);
void CompileSetBit(Compiler& c);
void CompileClearBit(Compiler& c);
void CompileLoadBit(Compiler& c);
void CompileGetBit(Compiler& c, const ValueDestination& dest);
