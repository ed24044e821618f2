// SEED and RANDOM: the run-time pseudo-random generator rn@dm steps a 16-bit state, TVQ#RND and
// TVQ#RNDH on the 14-bit and 16-bit cores, PP0 and PP0H on the 12-bit core (whose library routines
// share those bytes, so the state there lasts only until the next routine that uses PP0).
#pragma once

#include "expr/Value_destination.h"

struct Compiler;

// SEED value: the state := the value as a WORD.
void CompileSeed(Compiler& c);
// RANDOM variable: one step, the new value stored into the variable.
void CompileRandomStatement(Compiler& c);
// RANDOM as a value: one step, the new value into the destination.
void CompileRandomValue(Compiler& c, const ValueDestination& dest);
