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
    // The tests that jump to the label select bank 0 first (the ways in disagreed in this pass or
    // the one before, and the label cleared the bank bits).
    bool resetAhead = false;
    // The jumps written after the label (back to a loop's top): the banks they leave with before
    // the jump selects the label's, for the next pass to decide the label's bank with.
    BankArrivals after;
};

// What the pass before learned of a label: the jumps written after it, which this pass's label
// counts as ways in, and whether the tests jumping to it select bank 0 first. A jump that arrives
// otherwise selects the label's bank itself, so either guess costs words at worst, never a wrong
// bank.
struct LearnedJoin {
    BankArrivals after;
    bool resetAhead = false;
};

struct BankJoins {
    std::unordered_map<std::string, BankJoin, WordHash, std::equal_to<>> labels; // this pass
    std::unordered_map<std::string, LearnedJoin, WordHash, std::equal_to<>> learned; // the pass before
    uint32_t labelsPass = 0; // the PassKind the labels were drawn in
    // LinesWritten right after a jump or return that is always taken: until another line (a label)
    // is written, no code falls into what follows.
    uint64_t deadAfterLine = std::numeric_limits<uint64_t>::max();
};
