// The item list shared by the text-output statements: quoted strings and plain values go straight
// to the statement's own character routine; numbers (DEC, HEX, BIN, their signed and "I" forms, "@"
// and "#") are turned into text by library routines that hand every character to ch@snd, which
// sends it to the device whose code the statement wrote into BPFH.
#pragma once

#include <cstdint>
#include <string_view>

#include "statements/Quoted_output.h"

struct Compiler;

// What one output statement sends through.
struct OutputDevice {
    std::string_view code;        // its device code in BPFH, as decimal text
    std::string_view routine;     // the character routine, character in W
    CharacterOutput quotedOutput; // which character routine a quoted string calls
    bool bracketed;               // the list stands in "[" ... "]"
    bool prefixDeclaresPp3;       // IDEC and ISDEC declare PP3 as DEC does
};

// The list from the cursor to the end of the statement (the head and its declarations are the
// caller's).
void CompileOutputItems(Compiler& c, const OutputDevice& device);

// True when the item at the cursor is a number modifier (DEC, HEX, BIN, their signed and "I" forms,
// with a count), REP, "@" or "#": an item whose characters go out through ch@snd.
bool IsModifierItemAt(Compiler& c);
// One such item, for a statement that sends its other items itself (BUSOUT, HBUSOUT); codeLoaded
// records, across the statement's items, that the device code has been written into BPFH.
bool CompileModifierItem(Compiler& c, const OutputDevice& device, bool& codeLoaded);
