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

// One number item (DEC, SDEC, HEX, SHEX, BIN, SBIN and their "I" forms) with the cursor on its
// modifier, for a caller that has already written the device code into BPFH; false after an error.
bool CompileNumberItem(Compiler& c, const OutputDevice& device);
