/*
 * Builds on the 14-bit fixture for the 12-bit library writer. The base constructor loads the
 * device, then the port flags are set and the pass 3 variables registered. Tests declare work
 * variables and set request flags before Write, which leaves its outcome in the base's result and
 * lines.
 */
#include "Library12Fixture.h"

#include "library/Library_writers.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

namespace kxtest {

Library12Fixture::Library12Fixture(const std::string& device, int xtalMHz) : Library14Fixture(device, xtalMHz) {
    // The ports follow the layout, as at the start of every pass.
    Device& d = c.device;
    // Layout 2 gives ports A and B without C; layout 3 gives all of them. C is tested for
    // equality, so a higher layout does not have it.
    d.HasPortB = d.PortLayout >= 1;
    d.HasPortA = d.PortLayout >= 2;
    d.HasPortC = d.PortLayout == 3;
    if (loaded) RegisterSystemVariablesPass3(c);
}

void Library12Fixture::Use(std::initializer_list<const char*> names) {
    for (const char* name : names) UseSystemVariable(c, name);
}

void Library12Fixture::UseRoutineWork() {
    Use({"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H", "GEN", "GENH", "S@ST", "S@ST1", "S@ST2", "S@ST3", "S@STP"});
}

void Library12Fixture::Need(bool LibraryRequests::*flag) {
    c.need.*flag = true;
    using LR = LibraryRequests;
    for (const auto pinEntry : {&LR::NeedHighN, &LR::NeedLowN, &LR::NeedInput, &LR::NeedOutput})
        if (flag == pinEntry) c.need.NeedCPin = true;
}

uint32_t Library12Fixture::Reserve(const std::string& name, int bytes) {
    const uint32_t address = Library14Fixture::Reserve(name, bytes);
    const char* suffixes[] = {"", "H", "HH", "HHH"};
    // Two bytes of V at 0x10 record V as 0x10 and VH as 0x11.
    for (int b = 0; b < bytes && b < 4; ++b) reserved[name + suffixes[b]] = address + b;
    return address;
}

uint32_t Library12Fixture::AddressOf(const std::string& name) {
    const auto it = reserved.find(name);
    // Reserved names come first because Reserve makes equates for them, not symbol rows.
    return it != reserved.end() ? it->second : GetVariableAddress(c, name);
}

void Library12Fixture::SetFuses(bool watchdog) {
    // The internal oscillator leaves the oscillator pins to the program, where the part has one.
    std::string oscillator = "_INTRC_OSC";
    if (!LookupVariable(c, 0, oscillator)) oscillator = "_XT_OSC";
    c.decl.config = {true, "\t__CONFIG " + oscillator + " & " + std::string(watchdog ? "_WDT_ON" : "_WDT_OFF")};
    c.set.WatchdogEnabled = watchdog;
}

uint32_t Library12Fixture::Write() {
    result = WriteLibraryFile12(c);
    lines = ReadLines(c.paths.LibraryFilePath);
    return result;
}

} // namespace kxtest
