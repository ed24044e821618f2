// XIN and XOUT: X-10 power-line codes over a data pin and a zero-crossing pin (14-bit and 16-bit
// cores; the dispatcher refuses them on the 12-bit core).
#pragma once

struct Compiler;

// XIN data pin, zero-crossing pin, [timeout, label,] [variable, ...]: one received code into each
// variable (the key code in the low byte, the house code in the high byte of a WORD); with a
// timeout, a jump to the label when no frame came in time.
void CompileXin(Compiler& c);
// XOUT data pin, zero-crossing pin, [house\key[\repeats], ...]: each item sent `repeats` times (2
// until a count is given; a count stays for the items after it).
void CompileXout(Compiler& c);
