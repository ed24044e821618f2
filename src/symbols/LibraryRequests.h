// Setting and clearing the library request flags (LibraryRequestState.h): the per-pass reset, the
// DIV32 note of pass 1, and #ENABLE by routine name.
#pragma once

#include <span>
#include <string_view>

#include "symbols/LibraryRequestState.h"

struct Compiler;
// Requests a library routine: sets its flag and declares, in this pass, the work bytes that the
// routine and the routines it calls address (Routine_work_bytes.h). Every request made while the
// statements compile goes through here.
void RequestRoutine(Compiler& c, bool LibraryRequests::*routine);

// Clears every per-pass request flag; the once-per-compilation and never-cleared flags stay.
void ResetLibraryRequests(Compiler& c);

// Pass 1: notes a line that names DIV32 outside quotes and comments (DriverState::Div32Named).
void NoteDiv32Named(Compiler& c, std::string_view lineText);
// True when a multiplication may use the 16-bit core's multiplier: on the 16-bit core, in a
// program that never names DIV32. The same answer in passes 2, 3 and 4.
bool HardwareMultiplyAllowed(const Compiler& c);

// #ENABLE word {, word}: requests library routines by name, for hand-written assembler that calls
// routines no statement asked for. An unknown word is an error; the words before it stay applied.
void CompileEnableRoutine(Compiler& c);

// One #ENABLE word and the flags it sets.
struct EnableRoutineWord {
    std::string_view word;
    bool LibraryRequests::*flag;
    bool LibraryRequests::*alsoNeeds = nullptr; // a start-up initialisation the routine relies on
};
// The #ENABLE words in their comparison order.
std::span<const EnableRoutineWord> EnableRoutineWords();
