// SET, CLEAR and SWAP: a variable given its largest value or zero, all of RAM cleared (CLEAR
// alone), and two variables of any integer, bit or FLOAT kind exchanged. A numeric constant operand
// is the address of a byte register.
#pragma once

struct Compiler;

void CompileSet(Compiler& c);
void CompileClear(Compiler& c);
void CompileSwap(Compiler& c);
