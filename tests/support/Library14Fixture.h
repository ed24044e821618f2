// A compilation context for tests of the library writers: a device loaded from the built INC folder
// with its registers, pass 4's state with the watchdog off, and work variables declared as the
// generators would. Write() runs the 16-bit writer for a PIC18, the 14-bit writer otherwise.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "Compiler.h"
#include "TestSupport.h"

namespace kxtest {

struct Library14Fixture {
    explicit Library14Fixture(const std::string& device = "16F84", int xtalMHz = 4);

    // Declares one-byte work variables at consecutive RAM addresses of bank 0, as UseSystemVariable
    // and the variable arranger leave them.
    void Declare(std::initializer_list<const char*> names);
    // Declares every work variable that the division, multiplication and delay routines name.
    void DeclareArithmeticWork();
    // A variable of the test program's own, at the next free bank-0 address; returns its address.
    uint32_t Reserve(const std::string& name, int bytes);

    // Writes the library file and reads it back. On a 16-bit core codeBytes receives the bytes the
    // writer counted.
    uint32_t Write();
    bool Has(const std::string& line) const;
    // The index of the first line equal to the text; lines.size() when there is none.
    size_t IndexOf(const std::string& line) const;
    // The count lines that start at the first line equal to the text.
    std::vector<std::string> LinesFrom(const std::string& first, size_t count) const;
    std::string Text() const; // all lines joined with '\n', for failure messages

    // The compiler's .ASM shape around the given code: the include of the library, the equates of the
    // reserved variables, the code, END.
    std::string Program(const std::string& code) const;

    TempDir dir;
    Compiler c;
    bool loaded = false;
    uint32_t result = 0;
    uint32_t codeBytes = 0;
    std::vector<std::string> lines;
    std::string equates;
};

} // namespace kxtest
