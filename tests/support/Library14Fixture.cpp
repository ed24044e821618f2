/*
 * Sets up a compiler context in a temporary folder, so that a library writer can run without a
 * whole compilation. Declare and Reserve both take addresses from NextRamAddress, so their calls
 * may be mixed without overlap. Write fills lines, which the search methods read, and Program
 * wraps test code with the library include and the collected equates.
 */
#include "Library14Fixture.h"

#include <algorithm>

#include "driver/Device_files.h"
#include "driver/Driver.h"
#include "library/Library_18/Library_18.h"
#include "library/Library_writers.h"
#include "symbols/Settings.h"
#include "symbols/Symbol_tables.h"

namespace kxtest {

Library14Fixture::Library14Fixture(const std::string& device, int xtalMHz) {
    DerivePaths(c, dir.path() + "PROG.BAS", BuildDir());
    c.PassNumber = PassKind::WriteOutput;
    c.XtalMHz = xtalMHz;
    // Must come before the watchdog is turned off, or the reset could undo it.
    ResetSettings(c);
    // Tests turn the watchdog on where they mean it.
    c.set.WatchdogEnabled = false;
    c.device.DeviceName = device;
    loaded = LoadDeviceInfo(c);
    if (loaded) RegisterHardwareRegisters(c);
    // Runs even when loading failed, so a test has to check loaded itself.
    c.symbols.NextRamAddress = c.device.BankRamRanges[0].start;
}

void Library14Fixture::Declare(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        AddSymbol(c, true, name, KindWorkRegister, false, {.type = TypeByte, .asmName = name});
        ++c.symbols.NextRamAddress;
    }
}

void Library14Fixture::DeclareArithmeticWork() {
    Declare({"PP0", "PP0H", "PP0HH", "PP0HHH", "PP1", "PP1H", "PP2", "PP2H", "PP2HH", "PP2HHH", "PP3", "PP3H", "PP6H", "PPZ", "PPZH",
             "PPZHH", "PPZHHH", "GEN3H"});
}

uint32_t Library14Fixture::Reserve(const std::string& name, int bytes) {
    const uint32_t address = c.symbols.NextRamAddress;
    const char* suffixes[] = {"", "H", "HH", "HHH"};
    // Two bytes of V at address 32 add "V equ 32" and "VH equ 33".
    for (int b = 0; b < bytes; ++b) equates += name + suffixes[b] + " equ " + std::to_string(address + b) + "\n";
    c.symbols.NextRamAddress += bytes;
    return address;
}

uint32_t Library14Fixture::Write() {
    // Only the 16-bit writer fills codeBytes; otherwise it keeps its earlier value.
    result = c.device.core == Core::Bits18 ? lib18::WriteLibraryFile18(c, codeBytes) : WriteLibraryFile14(c);
    lines = ReadLines(c.paths.LibraryFilePath);
    return result;
}

size_t Library14Fixture::IndexOf(const std::string& line) const {
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

bool Library14Fixture::Has(const std::string& line) const { return IndexOf(line) < lines.size(); }

std::vector<std::string> Library14Fixture::LinesFrom(const std::string& first, size_t count) const {
    const size_t start = IndexOf(first);
    const size_t end = std::min(lines.size(), start + count);
    // A missing first line gives an empty result, and a count past the end is cut: from index 8 of
    // 10 lines, a count of 5 returns two.
    return start < lines.size() ? std::vector<std::string>(lines.begin() + start, lines.begin() + end) : std::vector<std::string>{};
}

std::string Library14Fixture::Text() const {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

std::string Library14Fixture::Program(const std::string& code) const {
    return "\tNOLIST\n\t#include \"" + c.paths.LibraryFilePath + "\"\n\tLIST\n" + equates + code + "\tEND\n";
}

} // namespace kxtest
