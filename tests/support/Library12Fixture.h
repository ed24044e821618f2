// A compilation context for tests of the 12-bit library writer: a device loaded from the built INC
// folder with its registers, the TRIS and OPTION shadows placed as pass 3 places them, pass 4's state
// with the watchdog off, and work variables declared the way the generators declare them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

#include "symbols/LibraryRequests.h"

#include "Library14Fixture.h"

namespace kxtest {

struct Library12Fixture : Library14Fixture {
    explicit Library12Fixture(const std::string& device = "12F508", int xtalMHz = 4);

    // Declares work variables through UseSystemVariable, in this order.
    void Use(std::initializer_list<const char*> names);
    // Every work variable the arithmetic, comparison, pin, GOSUB and delay routines name.
    void UseRoutineWork();
    // RAM for a test's own variable, named by an equate of the program; AddressOf knows it.
    uint32_t Reserve(const std::string& name, int bytes);
    // The RAM address of a declared or reserved name.
    uint32_t AddressOf(const std::string& name);
    // The fuse line of a program that runs in gpsim, and the watchdog setting.
    void SetFuses(bool watchdog);

    // Sets a routine's request flag as the generators do: HIGH, LOW, INPUT and OUTPUT with a pin
    // number request c@pin themselves, since it stands before their routines.
    void Need(bool LibraryRequests::*flag);

    // Writes the library file with the 12-bit writer and reads it back.
    uint32_t Write();

private:
    std::map<std::string, uint32_t> reserved;
};

} // namespace kxtest
