// What gputils knows about a PIC: gpasm's processor table, the device's MPASM header and its
// linker script, read as plain data for the device-file generator.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Runs a program with an argument vector (no shell) and returns what it wrote on its standard
// output; nothing when it could not be started. exitStatus, when given, receives the program's exit
// status, or -1 when a signal ended it.
std::optional<std::string> CaptureOutput(const std::vector<std::string>& argv, int* exitStatus = nullptr);

// The processor names of one "gpasm -l<family>" listing ("p16f877a", "ps500" ...).
std::vector<std::string> ParseProcessorList(const std::string& listing);

// "gpasm -s -p DEV": the unindented "Key : Value" lines; empty when gpasm has no entry.
using ProcessorSummary = std::map<std::string, std::string>;
ProcessorSummary ParseProcessorSummary(const std::string& text);

// The leading number of a summary value ("8192 words" -> 8192, "0x1FF" -> 511).
std::optional<uint32_t> SummaryNumber(const ProcessorSummary& summary, const std::string& key);
// A "0x2100 - 0x21FF" summary value.
std::optional<std::pair<uint32_t, uint32_t>> SummaryRange(const ProcessorSummary& summary, const std::string& key);

struct NamedValue {
    std::string name;
    uint32_t value = 0;
};

struct DeviceHeader {
    std::vector<NamedValue> registers;                      // the "Register Files" section, in file order
    std::vector<NamedValue> configNames;                    // the "Configuration Bits" section
    // A fuse option -> the configuration word whose "Options" list holds it ("_CONFIG2").
    std::map<std::string, std::string> fuseWords;
    // register -> the names of its "Bits" section -> the bit each names
    std::map<std::string, std::map<std::string, uint32_t>> bits;
    std::set<std::string> definedNames;                     // every EQU and #define name, upper case
    // The EQU names written with lower-case letters (_IntRC_OSC), upper case -> as written; a name
    // written in two spellings is left out.
    std::map<std::string, std::string> mixedCaseNames;
    std::optional<uint32_t> maxRam;                         // __MAXRAM
    std::vector<std::pair<uint32_t, uint32_t>> badRam;      // __BADRAM: addresses with no memory behind them
};
DeviceHeader ParseDeviceHeader(const std::vector<std::string>& lines);

struct MemoryRegion {
    std::string directive; // CODEPAGE, DATABANK, SHAREBANK or ACCESSBANK
    std::string name;      // upper case
    uint32_t start = 0;
    uint32_t end = 0; // inclusive
    bool isProtected = false;
    // A directive of the script as Microchip wrote it, which gputils kept as a "////" comment where it
    // changed the memory description (it renames shared blocks so that its linker can place them).
    bool isOriginal = false;
};
// The memory directives of a linker script, with every "#IFDEF" taken as false (so the branch for
// the classic, non-extended instruction set and no debugger is the one read), and the SHAREBANK
// directives among the commented originals.
std::vector<MemoryRegion> ParseLinkerScript(const std::vector<std::string>& lines);

bool ReadLines(const std::string& path, std::vector<std::string>& lines);
std::string Upper(std::string text);
