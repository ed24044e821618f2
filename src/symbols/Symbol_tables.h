// Adding rows to the symbol table, and the label and macro tables. Searching the symbol table is
// LookupVariable (symbols/Operands.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "symbols/Operand.h"

struct Compiler;
struct Device;

// True for the fixed names of the compiler's work registers, which always become SymbolKind 3.
bool IsWorkRegisterName(std::string_view name);

// The short-name rule, applied in place: a one-letter name that is not a label, and any name whose
// second character is "#", get "_" in front, so that they cannot clash with assembler names.
void MangleShortName(Compiler& c, std::string& name);
// How the .ASM writes a declared name: as the label of an equate (a variable), or in a #Define
// (a constant, a SYMBOL, an alias, an EDATA name), which only the lines after it read.
enum class WrittenAs { Equate, Define };
// True, after a report, when a name the program declares (variable, constant, alias) is a protected
// word, or is written in the .ASM like a name the device's assembler include already defines (a bit
// such as DONE or TX, a fuse, a macro), which the assembler would read as a second definition, or
// like one of the assembler's own words that it would read as that word.
bool RefuseDeclaredName(Compiler& c, std::string_view name, WrittenAs form = WrittenAs::Equate);
// The same for a label or macro name, which the .ASM writes as it stands.
bool RefuseDeclaredLabel(Compiler& c, std::string_view name);
// True for a name (upper case) the compiler's own code may define for the assembler: a work or
// context-save byte, the crystal (XTAL), a name of the library file's head (_CORE, BANK0_END ...)
// or a line label. The DECLARE options, which the declarations know, are the caller's to add.
bool IsCompilerAssemblerName(const Compiler& c, std::string_view name);
// True, after a report, when a name the program's own assembler text defines (upper case) is one of
// the compiler's own or one the device's include defines: the assembler would find it defined twice.
bool RefuseCompilerOrDeviceName(Compiler& c, std::string_view name);

// Appends a row with the entry's type, value, bit and asmName (a BIT's bit number, an array's element
// count in bit). A RAM row takes NextRamAddress as its value instead (the caller advances it) and
// counts one byte. Refused with a report: RAM full (passes 3 and 4), table full, a name longer than
// 34 characters.
bool AddSymbol(Compiler& c, bool isRam, std::string name, uint8_t kind, bool listed, Operand entry);
// The refusal of a RAM row when the RAM is full, in its bare form (no line: the RAM of the whole
// program is short, which the driver then reports with the bytes needed).
inline constexpr const char* kTooManyVariables = "Too Many Variables used for this device";
// Appends a BYTE device register or pre-registered system byte at NextRamAddress, without the tests
// of AddSymbol (except the table's capacity).
bool AddPredefinedRegister(Compiler& c, const std::string& name, uint8_t kind);
// Moves NextRamAddress out of the gaps between RAM banks 0 to 3.
void SkipBankGap(Compiler& c);
// Moves an address out of the gaps between RAM banks 0 to 3 of the device.
void SkipGapOf(const Device& device, uint32_t& address);

// Records a label definition in pass 1; in later passes reports a label that is also a variable,
// is longer than 32 characters, or found the label table full.
void AddLabel(Compiler& c, const std::string& name);
// True, after a report, when the name is already a label.
bool CheckNameNotLabel(Compiler& c, std::string name);
// Records a macro name in pass 1; in later passes reports a macro that is also a variable.
void AddMacroName(Compiler& c, const std::string& name);
// True when the name is a macro; sets MacroReturnType (WORD when not found).
bool FindMacro(Compiler& c, int report, std::string_view name);

// True when the label was defined (never in pass 1, never for an empty name); mode 1 reports a
// label that is not found.
bool FindLabel(Compiler& c, int mode, std::string_view name);
// FindLabel for a name a statement jumps to, calls or takes the address of: a name declared for a
// label counts as that label, and name becomes the label itself. FindJumpLabel (Handler_work_bytes.h)
// also notes the jump for the interrupt handlers' reach.
bool FindJumpLabelName(Compiler& c, int mode, std::string& name);
// A name of the program's assembler text that is a label, of the BASIC program or of its assembler
// text, which the line cannot reach (in the body of a macro no statement calls, #LOCAL to another
// macro's body): refused as a jump to it is. True when refused.
bool RefusedUnreachableLabel(Compiler& c, std::string_view name);
