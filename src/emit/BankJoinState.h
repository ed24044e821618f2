// State of the labels the compiler makes for its blocks, which keep the RAM bank their ways in
// agree on (emit/Ram_banks, PlaceBankJoinLabel).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>

#include "emit/EmitState.h"
#include "frontend/Word_hash.h"

// The ways into a label the compiler makes for a block (IF, SELECT, the loops, FOR and NEXT): the
// bank each jump to it leaves with, so that the code at the label keeps the bank they all agree on
// instead of selecting bank 0 again. Bit n of a mask stands for bank n (16 banks on the 16-bit
// core).
struct BankArrivals {
    uint32_t banks = 0;
    bool unknown = false; // a way in leaves with a bank the compiler does not know
};

struct BankJoin {
    BankArrivals before; // the jumps written ahead of the label, and the code falling into it
    bool placed = false;
    // Once placed: the bank the code at the label assumes, or kUnknownRamBank when the ways in
    // disagreed and the bank bits in `cleared` were cleared there (bank 0 from then on).
    int kept = kUnknownRamBank;
    uint32_t cleared = 0;
    // The jumps written after the label (back to a loop's top): the banks they leave with before
    // the jump selects the label's, for the next pass to decide the label's bank with.
    BankArrivals after;
};

struct BankJoins {
    std::unordered_map<std::string, BankJoin, WordHash, std::equal_to<>> labels; // this pass
    // The jumps written after each label in the silent pass, which the later passes' labels count
    // as ways in: every run of the reporting and output passes decides alike, so the output pass
    // writes the code the reporting pass checked.
    std::unordered_map<std::string, BankArrivals, WordHash, std::equal_to<>> learned;
    uint32_t labelsPass = 0; // the PassKind the labels were drawn in
    // LinesWritten right after a jump or return that is always taken: until another line (a label)
    // is written, no code falls into what follows.
    uint64_t deadAfterLine = std::numeric_limits<uint64_t>::max();
};
