// LOOKUP index, [entry, ...], destination delivers the entry at the index's position (0 for the
// first); LOOKDOWN value, [entry, ...], destination delivers the position of the first entry equal
// to the value. Entries are byte constants (a quoted string gives one entry per character as typed),
// kept as a table of Retlw words. When the index is past the list, or the value is not in it, the
// destination is left unchanged. Each has a statement form and a value form (destination =
// LOOKUP ...), which the value-command table enters.
#pragma once

struct Compiler;
struct ValueDestination;

void CompileLookupStatement(Compiler& c);
void CompileLookupValue(Compiler& c, const ValueDestination& dest);
void CompileLookdownStatement(Compiler& c);
void CompileLookdownValue(Compiler& c, const ValueDestination& dest);
