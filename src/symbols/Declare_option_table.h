// The table of DECLARE options and the value readers its rules use; shared by the option table and
// ApplyDeclare (Declare_options.cpp), not by the rest of the compiler.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "symbols/Settings.h"

struct Compiler;

// How an option treats a repetition in the same pass.
enum class OptionGuard : uint8_t {
    None,        // may be given any number of times; the last one wins
    Once,        // refused once applied, also when its value was reported invalid
    OnceIfValid, // refused once a valid value was applied
    Override,    // applied again after the warning "This DECLARE will overide the previous one"
    OwnRule,     // the rule tests and sets its guard itself
};

struct DeclareOption {
    std::string_view word;
    OptionGuard guard;
    bool OnceGuards::*flag; // the option's guard; nullptr without one
    // Reads the value and applies it; false when the value was refused (an OnceIfValid option then
    // stays open).
    bool (*apply)(Compiler& c, const DeclareOption& option);
};

std::span<const DeclareOption> DeclareOptionTable();
const DeclareOption* FindDeclareOption(std::string_view word);

// The value readers. Each reads at the cursor, after the option word and an optional "=".
bool ReadSwitch(Compiler& c);
// A constant expression; the cursor is left on the character that ended it, so a ':' there ends
// the statement for the statement loop.
uint32_t ReadNumber(Compiler& c);
// A port and bit into the port and pin settings; false (settings unchanged) after a report.
bool ReadPin(Compiler& c, std::string& port, uint32_t& pin);
// A port register name into the port setting; false (setting unchanged) after a report.
bool ReadPort(Compiler& c, std::string& port);
// The next word, upper case.
std::string ReadValueWord(Compiler& c);
// Moves the cursor to the end of the statement without reading what stands there: the value of a
// refused or ignored option. A ':' there still separates the next statement.
void SkipOptionValue(Compiler& c);

// The once-only warning; the option's value is skipped.
void RefuseRepeat(Compiler& c, const DeclareOption& option);
// True when the option's guard is set, after RefuseRepeat.
bool RefusedAsRepeat(Compiler& c, const DeclareOption& option);
void SetGuard(Compiler& c, const DeclareOption& option);
