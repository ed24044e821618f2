// The statement head scanner: reads the first word of every statement into StatementWord and deals
// with whatever may stand in front of a statement or be one on its own: an in-line assembler line
// ("@"), the one-word commands, a label definition with its RAM-bank form, and the heads of a macro
// definition (name MACRO) and of an EEPROM data table (name EDATA).
#pragma once

#include <string_view>

#include "frontend/FrontendState.h"

struct Compiler;

// Scans the head of the statement that starts at LinePos. Leaves LinePos on the character that
// ended StatementWord and the next word peeked into TokenBuffer (not for the one-word commands);
// sets StatementHasLabel after a label and LabelOnlyStatement when nothing follows the label.
void ScanStatementHead(Compiler& c);

// True for the words that are whole statements by themselves: the scanner looks at nothing after
// them, so END: or NEXT: is never taken for a label.
bool IsSingleWordCommand(std::string_view word);

// A MACRO refused at its head (its name, its parameters) writes no macro, but its body is still the
// macro's: its lines are passed over up to its ENDM (where the line loop goes on), so that the ENDM
// closes the body rather than being a second mistake. opened is the MACRO line's place.
void SkipRefusedMacroBody(Compiler& c, const SourcePlace& opened);

// True when an ENDM closes the body of the MACRO whose head is the current line: a statement of the
// head's line after a colon, or one of a line below, is ENDM. The cursor is left as it was.
bool MacroBodyClosed(Compiler& c);
