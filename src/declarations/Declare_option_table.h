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

// The once-only warning; the option's value is skipped.
void RefuseRepeat(Compiler& c, const DeclareOption& option);
// True when the option's guard is set, after RefuseRepeat.
bool RefusedAsRepeat(Compiler& c, const DeclareOption& option);
void SetGuard(Compiler& c, const DeclareOption& option);
