// The compiler's own RAM bytes: work variables declared on first use, typed system variables, the
// stack of numbered temporaries, and the rows that passes 2 and 3 enter before the statements
// (work registers, interrupt context-save bytes, USB firmware bytes).
//
// Every work byte is one symbol row; a value of several bytes is the family name, nameH, nameHH
// and nameHHH. A generator calls UseSystemVariable once for every byte it addresses, before or
// while emitting the instruction, so that only the bytes a program uses get RAM. The rows take
// provisional addresses; ArrangeVariables gives the final ones.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct Compiler;

// Makes sure the one-byte system variable exists.
void UseSystemVariable(Compiler& c, std::string_view name);
// UseSystemVariable for each name, in order.
void UseSystemVariables(Compiler& c, std::initializer_list<std::string_view> names);
// Work bytes PP2 and PP2H; PP2 to PP2HHH.
void DeclareWorkPP2Word(Compiler& c);
void DeclareWorkPP2Dword(Compiler& c);
// Makes sure the system variable of the TypeCode (BYTE, WORD, DWORD or FLOAT) exists with all its
// byte parts; a variable that exists narrower gets the parts it lacks.
void DeclareSystemVariable(Compiler& c, uint8_t type, std::string_view name);

// Takes the next temporary ("TVQ#VAR" and the depth) of the TypeCode, with the byte parts a WORD,
// DWORD or FLOAT needs, and returns its name. Temporaries at the same depth share their RAM.
std::string PushTempVariable(Compiler& c, uint8_t type);
// The temporary at the current depth, declared as PushTempVariable declares it, without taking it:
// TempVarDepth is unchanged.
std::string DeclareTempVariable(Compiler& c, uint8_t type);
// A value that a statement computes once and reads again after code that may call a subroutine (a
// FOR limit across the loop's body, a SELECT selector across a body that runs on into a TCASE):
// a variable of the TypeCode for that statement alone, placed like the program's own variables.
// The numbered temporaries cannot hold it, since a subroutine's statements take them from depth 0
// again. Named "TVQ#HOLD" and the statement's number in the pass, so every pass finds the same one.
std::string TakeHeldVariable(Compiler& c, uint8_t type);
// Releases the temporary taken last; reports an underflow.
void PopTempVariable(Compiler& c);
// True for a temporary that is taken and not yet released (or a byte part of one): code compiled
// from here on takes only deeper ones, so it keeps its value.
bool IsTakenTempVariable(const Compiler& c, std::string_view name);

// True when the interrupt context-save bytes are reserved at the top of bank 0.
bool ContextBytesNeeded(const Compiler& c);

// Called by the driver after the device registers, before ArrangeVariables.
void RegisterSystemVariablesPass2(Compiler& c);
void RegisterSystemVariablesPass3(Compiler& c);
