// Runs a few lines of a program through the line loop in passes 1, 3 and 4, as the driver does after
// its per-pass reset, without device files: labels and macro names come from pass 1, errors from
// pass 3, warnings, reminders and the assembler text from pass 4, and the settings are those pass 4
// leaves. For the statements that set options, request routines and define macros.
#pragma once

#include <string>
#include <vector>

#include "Compiler.h"

namespace kxtest {

struct OptionRun {
    Compiler c;
    // A device of the core with ports A to E (port layout 5), a bit alias LED of PORTB bit 5, flash
    // that programs can write, and RAM that ends at 0x600.
    explicit OptionRun(int coreBits = 18);
    // Compiles the lines; each call starts afresh with the same device state.
    OptionRun& Run(const std::vector<std::string>& lines);

    std::vector<std::string> Errors() const;   // the error texts of pass 3
    std::vector<std::string> Warnings() const; // the warning texts of pass 4
    std::vector<std::string> Reminders() const;
    bool HasMessage(const std::string& fragment) const;
    // The assembler lines of pass 4 without the source-line markers.
    std::vector<std::string> Code() const;
};

} // namespace kxtest
