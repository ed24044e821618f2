/*
 * Plugs the handler-work and layout callbacks into the emitter in one assignment.
 */
#include "symbols/Emit_listeners.h"

#include "Compiler.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/Variable_arranger.h"

// Matched by position: keep the order of the listeners' members.
void ListenToEmittedCode(Compiler& c) { c.out.listeners = {NoteHandlerInstruction, NoteHandlerLibraryCall, LayoutIsProvisional}; }
