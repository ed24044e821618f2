// What an interrupt handler changes that the code it interrupts may be holding: the compiler's work
// bytes (the library's PP0.., the expression temporaries, the float accumulators, the element
// routines' bytes) and the registers that compiled code keeps values in across instructions
// (PCLATH, FSR, the table pointer and latch, PROD). The code the handler interrupted may stand in the
// middle of a division, a table read or an element store that uses the same bytes, so the handler's
// context save keeps a copy of each one its code or the routines it calls can change, and its
// CONTEXT RESTORE puts them back.
//
// The handler's code is recorded from its label to its CONTEXT RESTORE: every work byte or such
// register an instruction names, and, for each library routine requested there, the bytes of the
// routine's row (Routine_work_bytes) and the registers the library uses. A GOSUB or CALL out of the
// handler and assembler inside it change what the compiler cannot see: they are warned about.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/LibraryRequestState.h"

struct Compiler;

// At the start of a pass: what the pass before found becomes what the saves are written from. The
// first pass of a compilation starts with nothing found.
void StartHandlerWorkPass(Compiler& c);
// At a handler's label; handler 1 is the 16-bit core's low-priority one.
void StartHandlerRecording(Compiler& c, int handler);
// At an unconditional CONTEXT RESTORE: the handler's code ends there.
void StopHandlerRecording(Compiler& c);
// The handler whose code is being compiled, or -1.
int RecordingHandler(const Compiler& c);
// A name an instruction of the handler addresses; kept when it is a work byte or a held register.
void NoteHandlerRegister(Compiler& c, std::string_view name);
// A library routine requested in the handler: the registers the library's routines use.
void NoteHandlerLibraryCall(Compiler& c);
// A library routine requested in the handler: the peripheral registers it changes that the main
// program may be holding values in (the EEPROM's address, data and selection, the converter's
// channel and result).
void NoteHandlerRoutine(Compiler& c, bool LibraryRequests::*routine);
// A handler's code requested the routine (in the pass before).
bool HandlerCallsRoutine(const Compiler& c, bool LibraryRequests::*routine);
// The bits of a kept register that its restore puts back: all of them but for EECON1, whose RD and
// WR would start an operation.
uint8_t HandlerRestoreMask(std::string_view name);
// A GOSUB, CALL or assembler in the handler: warned at its line. what names the statement, doer
// the code whose changes the compiler cannot see.
void WarnUnseenHandlerCode(Compiler& c, std::string_view what, std::string_view doer);

// The bytes the context save of the handler keeps beyond W, STATUS, BSR and the FSR and PCLATH
// that the fixed save keeps already, in the order of the save; the restore goes in reverse.
std::vector<std::string> HandlerSavedBytes(const Compiler& c, int handler);
// The byte the handler keeps name's value in.
std::string HandlerSaveByteName(std::string_view name, int handler);
// Declares the save bytes of what the handler's code has changed so far and of what the pass
// before found: they need RAM before the variables are placed for the pass that writes the code.
void DeclareHandlerSaveBytes(Compiler& c, int handler);
// After the last pass: its handlers changed nothing that the saves written from the pass before
// miss; otherwise an internal error, since the code would go wrong.
void CheckHandlerBytesSettled(Compiler& c);
