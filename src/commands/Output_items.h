// The item list shared by the text-output statements: quoted strings and plain values go straight
// to the statement's own character routine; numbers (DEC, HEX, BIN, their signed and "I" forms, "@"
// and "#"), byte arrays (STR) and repeated characters (REP) are turned into text by library routines
// that hand every character to ch@snd, which sends it to the device whose code the statement wrote
// into BPFH.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "statements/Quoted_output.h"

struct Compiler;

// What a statement's own item handler made of the item at the cursor.
enum class OwnItem : uint8_t {
    NotOwn, // not one of its items: the shared list takes it
    Next,   // compiled: go on with the next item
    End,    // an error was reported: the statement ends
};

// What one output statement sends through.
struct OutputDevice {
    std::string_view code;        // its device code in BPFH, as decimal text
    std::string_view routine;     // the character routine, character in W
    CharacterOutput quotedOutput; // which character routine a quoted string calls
    bool bracketed;               // the list stands in "[" ... "]"
    bool prefixDeclaresPp3;       // IDEC and ISDEC declare PP3 as DEC does
    // The routine that takes a display address worked out from an AT item with two constants (the
    // command byte after 254); empty where the statement has no AT item yet.
    std::string_view cursorRoutine = {};
    // Items of the statement's own, tried before the shared ones; the word is the item's dotted word.
    OwnItem (*ownItem)(Compiler& c, const std::string& word) = nullptr;
    // SEROUT's senders: BPFH is written before the list, they do not keep W (a quoted string loads
    // it for every character), and STR across banks must keep GEN3, which holds the pace.
    bool serout = false;
};

// The list from the cursor to the end of the statement (the head and its declarations are the
// caller's).
// timeoutLabel: SEROUT with a time-out, where every send that timed out (carry clear) jumps.
void CompileOutputItems(Compiler& c, const OutputDevice& device, std::string_view timeoutLabel = {});
// True when the item at the cursor is a number modifier (DEC, HEX, BIN, their signed and "I" forms,
// with a count), REP, "@" or "#": an item whose characters go out through ch@snd.
bool IsModifierItemAt(Compiler& c);
// Loads the indirect pointer with the element a RAM-array item's next character goes to, given the
// characters the item has already stored. It runs right before each routine that stores: the code
// that loads the value (an element by a variable index, VAL) moves the pointer itself.
using PointTarget = std::function<void(uint32_t stored)>;
// One such item, for a statement that sends its other items itself (BUSOUT, HBUSOUT); codeLoaded
// records, across the statement's items, that the device code has been written into BPFH.
// pointTarget: given when the characters are stored through the indirect pointer (STR$).
bool CompileModifierItem(Compiler& c, const OutputDevice& device, bool& codeLoaded, const PointTarget& pointTarget = {});
