// DECLARE and the option words that may stand as statements of their own (XTAL = 20), the value
// readers the options share, and the statements SET_DEFAULTS, REMARKS and DEFINE. Every option sets
// one compiler setting (c.set), a device parameter (c.device) or the crystal (c.XtalMHz); the
// settings return to their defaults at every pass start, and each declaration is compiled again in
// passes 2, 3 and 4 with the same result.
#pragma once

#include <cstdint>
#include <span>
#include <optional>
#include <string_view>

#include "symbols/Operand.h"

struct Compiler;

// mode 1: the statement DECLARE, whose option word follows; mode 0: the statement word is itself
// the option word. An "=" before the value is optional. Most options may be given once per pass; a
// repetition is refused with a warning and the first value stays. A word that is no option becomes
// an assembler line "\t#Define " and the rest of the statement as typed.
void ApplyDeclare(Compiler& c, int mode);

// 1 for ON, TRUE or 1; 0 for OFF, FALSE or 0. An empty word reports error 15 and any other word
// "Invalid switch"; both give 0.
uint8_t ParseSwitchValue(Compiler& c, std::string_view word);
// Reads a port and bit (PORTB.4) or a bit alias. The BIT operand (the port's register name in
// asmName, the bit in bit) when its bit number is 0 to 7; nothing, after a report, otherwise.
std::optional<Operand> ParsePortBit(Compiler& c);
// True when the name is a port the device has (GPIO, PORTA to PORTE by its port layout); reports
// otherwise.
bool CheckPortName(Compiler& c, std::string_view name);

// SET_DEFAULTS [=] name: the settings of INC/DEFAULTS/name.INI.
void ApplyDefaultsFile(Compiler& c);
// REMARKS [=] switch: the source-line markers of the assembler text.
void CompileRemarks(Compiler& c);
// DEFINE ...: the whole source line goes to the assembler as a # directive.
void CompileDefine(Compiler& c);

// The option words in their comparison order (128 of them).
std::span<const std::string_view> DeclareOptionWords();
