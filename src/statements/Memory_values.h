// Value functions that read RAM or its layout: PEEK (one RAM byte through the indirect-addressing
// registers) and VARPTR (a variable's RAM address as a constant).
#pragma once

#include "expr/Value_destination.h"

struct Compiler;

// PEEK address: the address is a constant or a variable holding it; the byte goes to the
// destination. An address above 255 on the 14-bit core is read through the upper half of the RAM.
void CompilePeek(Compiler& c, const ValueDestination& dest);
// VARPTR (variable): the variable's address, loaded like a constant (cut to the destination).
void CompileVarptr(Compiler& c, const ValueDestination& dest);
