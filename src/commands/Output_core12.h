// RSOUT, DEBUG and PRINT on 12-bit cores: a list of quoted strings, characters and decimal numbers (DEC for
// a word, DEC3 for a byte, "@" and "#"), sent through the 12-bit library's own serial or display routines, since
// this core's library has no character dispatcher. Every other modifier is refused.
#pragma once

struct Compiler;

// The keyword has been consumed.
void CompileRsoutCore12(Compiler& c);
// A number item of a BUSOUT list, the cursor on it: DEC, DEC3, "@" or "#" through the bus's decimal
// printer b@dec; any other modifier is refused as on RSOUT. False after a report.
bool CompileBusNumberItemCore12(Compiler& c);
// PRINT on this core's text display, through print and pr@dec; the source-line marker and the
// display checks are the caller's.
void CompilePrintCore12(Compiler& c);
