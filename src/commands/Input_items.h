// The item list shared by the serial input statements (RSIN, HRSIN, HSERIN, SERIN and their second
// forms): variables that take one received byte, STR arrays, SKIP, WAIT and the number items HEX,
// DEC and BIN, which read a number as text through the library's ch@rcv from the device whose code
// the statement writes into RPFH.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <vector>

#include "statements/Array_functions/Array_functions.h"
#include "symbols/LibraryRequests.h"

struct Compiler;

// The index of an item's element, computed before the statement's first receive: its code (a
// division, say) would otherwise run between two characters and lose the next one.
struct HeldItemIndex {
    uint32_t namePos = 0; // where the array's name stands in the line
    uint32_t endPos = 0;  // just behind the "]"
    ElementIndex index;
    bool saved = false;   // a temporary holds it
};

using InputRequest = bool LibraryRequests::*;

// What one input statement receives through, set up by its header.
struct ReceiveContext {
    std::string routine;         // receives one byte into W
    std::string timeoutLabel;    // empty: no time-out; else the jump when the carry is clear
    std::string parityLabel;     // empty: no parity test; else the jump when PP4 bit 0 is set
    int deviceCode = 0;          // RPFH for the number items
    InputRequest request = nullptr; // set with every receive, STR, SKIP and number item (null: none)
    InputRequest numberRequest = nullptr; // set again by number items (null: none)
    bool bracketed = false;      // the list stands in "[" ... "]"
    bool waitFloat = true;       // WAIT compares with a FLOAT variable's named byte
    bool codeWritten = false;    // RPFH loaded in this statement
    // The 12-bit core: the byte comes back in PP1 (library routines return with W cleared), the
    // time-out in milliseconds is loaded into PP3 before each call, and there are no number or STR
    // items.
    bool core12 = false;
    uint32_t timeoutMilliseconds = 0;
    std::vector<HeldItemIndex> held{}; // filled by CompileInputItems
};

// One receive: the call, then the time-out and parity jumps. W holds the byte afterwards.
void EmitReceive(Compiler& c, const ReceiveContext& r);

// Receives and drops as many bytes as GEN4H holds.
void EmitSkipLoop(Compiler& c, const ReceiveContext& r);

// The list from the cursor to the end of the statement ("]" and the statement end included for a
// bracketed list).
void CompileInputItems(Compiler& c, ReceiveContext& r);
