// RAM bank tracking: the bank that the generated code is known to have selected (CurrentRamBank)
// and the changes written to move between banks. Every change of the assumption is also written as
// a "ram_bank = n" line, which the library's bank macros read at assembly time.
#pragma once

struct Compiler;

// Returns to bank 0, clearing only the bank bits that the assumed bank has set; writes
// "ram_bank = 0" when the assumption was not 0.
void ResetRamBank(Compiler& c);
