// The maths value functions: ABS, NCD, DCD and the 8-bit integer forms of SQR, SIN and COS on every
// core; the floating-point SIN, COS, TAN, ATAN, ASIN, ACOS, SQR, LOG and LOG10 on the 16-bit core.
// Each loads its argument into the library routine's registers, calls the routine and stores the
// result into the destination; the caller has consumed the keyword and goes on with its statement.
#pragma once

#include "expr/Value_destination.h"

struct Compiler;

void CompileAbs(Compiler& c, const ValueDestination& dest);
void CompileNcd(Compiler& c, const ValueDestination& dest);
void CompileDcd(Compiler& c, const ValueDestination& dest);
void CompileSqrInteger(Compiler& c, const ValueDestination& dest);
void CompileSinInteger(Compiler& c, const ValueDestination& dest);
void CompileCosInteger(Compiler& c, const ValueDestination& dest);

// SIN, COS and SQR: the float routine on the 16-bit core unless the function's integer form is set;
// the integer form elsewhere, with a reminder.
void CompileSin(Compiler& c, const ValueDestination& dest);
void CompileCos(Compiler& c, const ValueDestination& dest);
void CompileSqr(Compiler& c, const ValueDestination& dest);
// Float only: refused on the 12-bit and 14-bit cores.
void CompileTan(Compiler& c, const ValueDestination& dest);
void CompileAtan(Compiler& c, const ValueDestination& dest);
void CompileAsin(Compiler& c, const ValueDestination& dest);
void CompileAcos(Compiler& c, const ValueDestination& dest);
void CompileLog(Compiler& c, const ValueDestination& dest);
void CompileLog10(Compiler& c, const ValueDestination& dest);
