// What the assembly of a clean compilation shows that a second compilation can write in fewer words
// (CodeMeasure): whether all the code lies in code page 0, so that no jump or call needs page bits
// (12- and 14-bit cores), and how far each jump and call of the 16-bit core reaches, so that Bra,
// Rcall and the conditional branches take the place of Goto, Call and a bit test with Goto.
#pragma once

struct Compiler;
struct CodeMeasure;

// After a clean compilation: the measure for a second one. False when the second would write the
// same code, or when the program is too long for a second assembly to be worth its time.
bool MeasureForShorterCode(const Compiler& c, CodeMeasure& measure);
// After the second compilation: its code lies where the measure it was written on said (in page 0).
bool CodeStillAsMeasured(const Compiler& c);
