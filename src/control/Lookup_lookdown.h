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

// LOOKUPL and LOOKDOWNL: the entries are WORD constants, labels (their addresses) and BYTE, WORD and
// BIT variables, whose current value the library routine l@kl fetches when the entry is chosen.
// LOOKDOWNL compares under a relation written before the list (= when none): the first entry for
// which "entry relation value" holds gives its position.
void CompileLookupLStatement(Compiler& c);
void CompileLookupLValue(Compiler& c, const ValueDestination& dest);
void CompileLookdownLStatement(Compiler& c);
void CompileLookdownLValue(Compiler& c, const ValueDestination& dest);
