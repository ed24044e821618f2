// A quoted string as an item of the output commands (PRINT, RSOUT, HRSOUT, HSEROUT, HRSOUT2,
// HSEROUT2): one call of the output device's character routine per character, taken as typed.
#pragma once

#include <cstdint>

struct Compiler;

// Which character routine the string goes to.
enum class CharacterOutput : uint8_t {
    Print,    // "print": PRINT (LCD)
    Rsout,    // "rsout": RSOUT
    Hrsout,   // "hrsout": HSEROUT, HRSOUT
    Hrsout2,  // "hrsout@2": HSEROUT2, HRSOUT2
};

// The cursor stands on the opening quote; it is left on the closing quote, which the caller steps
// over. The caller has requested the routine and prepared the device. On the 14- and 16-bit cores
// the character routines return with W unchanged, so a run of one character loads W once.
void EmitStringLiteralOutput(Compiler& c, CharacterOutput output);
