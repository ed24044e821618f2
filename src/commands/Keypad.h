// INKEY: the key number of a 4 x 4 keypad scan (16 when no key is down) as a value.
#pragma once

#include "expr/Value_destination.h"

struct Compiler;

void CompileInkey(Compiler& c, const ValueDestination& dest);
