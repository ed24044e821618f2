// The commands that also yield a value (ADIN, PEEK, RANDOM, LOOKUP ...): one table from the keyword
// to the command's value handler, for the assignment, FOR limits, conditions and the other places
// where such a command stands for a value.
#pragma once

#include <string>
#include <string_view>

#include "expr/Value_destination.h"

struct Compiler;

// When the word is a value function: reads it, runs its handler (or, while the command's unit is
// not built, refuses it naming the word) and returns true. Any other word: false, nothing emitted.
// Either way the array index kind is as it was at entry, and the cursor is on
// the next non-blank character.
bool CompileValueFunction(Compiler& c, std::string_view word, const ValueDestination& dest);

// True when the word is one of the value functions.
bool IsValueFunction(std::string_view word);

// The miss label for a value that is sent on (an output item's character or number): a table
// command (LOOKUP, LOOKDOWN, LOOKUPL, LOOKDOWNL) that finds no entry has nothing to send, and jumps
// there, past the sending. Empty for every other word. Posted by the caller after the sending.
std::string NewMissLabel(Compiler& c, std::string_view word);
