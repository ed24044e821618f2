// The prologue of the 14- and 16-bit number printers that count digit positions (BIN, HEX and DEC of
// every width): leading zeros are suppressed only when no count was given (GEN4H), and GEN4 counts
// the positions down. Where two or more such printers are written, they share the lines as num@pro,
// which send@it's block holds, and each loads its count of positions and calls it.
#pragma once

#include "library/Library_text.h"

namespace libtext {

// True when two or more of the printers that count positions are in the library.
bool DigitPrologueShared(const Compiler& c);
// A printer's prologue for its count of positions: the lines themselves, or the call of num@pro.
void WriteDigitPrologue(LibraryText& f, int positions);
// num@pro itself, where the printers share it; nothing otherwise.
void WriteSharedDigitPrologue(LibraryText& f);

} // namespace libtext
