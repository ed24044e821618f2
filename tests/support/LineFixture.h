// A compilation context for statement-level tests: no files, a pass, a core family, a RAM layout
// and a current line with the cursor at its start, as the line reader leaves it for a handler.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Compiler.h"

namespace kxtest {

// Pass 3 (errors are written) on a 14-bit device with four RAM banks: bank 0 0x20-0x7F, bank 1
// 0xA0-0xEF, bank 2 0x110-0x16F, bank 3 0x190-0x1EF; 368 bytes of RAM; source "PROG.BAS".
void PrepareCompiler(Compiler& c, uint32_t pass = 3, int coreBits = 14);

// A compilation for a real device of the build's INC folder, its parameters and registers loaded,
// in the given pass. False when the device has no file there.
bool PrepareDevice(Compiler& c, const std::string& device, uint32_t pass = 4);

// The head of an assembler program around code the emitters wrote for a device prepared with
// PrepareDevice: LIST, the device's .tvm, the configuration (CONFIG on the 16-bit core, __CONFIG
// elsewhere), the page macros the 12- and 14-bit library files define (in their simplest correct
// form), ram_bank, an equate for every row that is no device register, and "org 0".
std::string StandaloneProgramHead(const Compiler& c, const std::string& config);

// A stored line of the main file with its 0-based file line number, as the source loader writes it.
std::string MainFileLine(uint32_t fileLine, const std::string& text);
// A stored line of include file number n.
std::string IncludeFileLine(uint32_t fileNumber, const std::string& fileName, uint32_t fileLine, const std::string& text);

// Makes the stored lines the line store and reads line `current` as the current line, cursor at 0.
void SetStoredLines(Compiler& c, const std::vector<std::string>& stored, uint32_t current = 0);
// One main-file line (file line 0) as the whole line store and the current line.
void SetLine(Compiler& c, const std::string& text);
// The characters of the current line from the cursor on.
std::string RestOfLine(const Compiler& c);

// Appends a symbol row directly, without the rules of AddSymbol; the assembler name defaults to
// the name.
void AddRow(Compiler& c, const std::string& name, uint8_t type, uint32_t value, uint8_t kind = 2, uint16_t bit = 0,
            const std::string& asmName = "");

// Declares variables with DIM statements as pass 3 compiles them (a one-letter name stored as
// "_B", an array with a row per element), then returns to the compiler's pass with no line read:
// the last pass keeps the table of pass 3. Addresses follow NextRamAddress.
void DeclareVariables(Compiler& c, const std::vector<std::string>& dims);

// The texts of the error lines written so far: what stands between "*** " and "! ***" (or " ***").
std::vector<std::string> ErrorTexts(const Compiler& c);
// The file line numbers (as printed, from 1) of the error lines written so far.
std::vector<uint32_t> ErrorLineNumbers(const Compiler& c);

} // namespace kxtest
