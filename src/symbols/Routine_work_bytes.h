// The work bytes that each run-time library routine addresses, and the routines that it calls.
//
// The library is written after the last pass, but its routines' bytes need RAM before the pass that
// writes the code places the variables. So whatever requests a routine (a statement, #ENABLE, the
// request of a routine that calls it) declares the routine's bytes, at their full width, in the same
// pass: RequestRoutine (LibraryRequests.h) does it for every request. The library writers still
// report a name that nothing declared as an internal error; the table here keeps that from happening.
#pragma once

#include "symbols/LibraryRequestState.h"

struct Compiler;

using RoutineRequest = bool LibraryRequests::*;

// Declares the work bytes of the routine on the current core, and those of the routines it calls.
void DeclareRoutineWorkBytes(Compiler& c, RoutineRequest routine);
// Whether the library will hold the routine: the program requested it, or a routine it requested
// calls it.
bool RoutineRequestedOrCalled(const Compiler& c, RoutineRequest routine);
// Whether a routine the program requested calls it, itself or through the routines it calls.
bool RoutineCalledByAnother(const Compiler& c, RoutineRequest routine);
