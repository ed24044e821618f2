// INC (INCREMENT) and DEC (DECREMENT): add or subtract 1 in place. BYTE, WORD and DWORD variables
// wrap silently; a BIT is inverted; an element of a BYTE or WORD array is read into a temporary,
// changed there and written back, its index evaluated once.
#pragma once

struct Compiler;

void CompileInc(Compiler& c);
void CompileDec(Compiler& c);
