// DECLARE and the option words that may stand as statements of their own (XTAL = 20), and the
// statements SET_DEFAULTS, REMARKS and DEFINE. Every option sets one compiler setting (c.set), a
// device parameter (c.device) or the crystal (c.XtalMHz); the settings return to their defaults at every pass start, and each declaration is compiled again in
// passes 2, 3 and 4 with the same result.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct Compiler;

// mode 1: the statement DECLARE, whose option word follows; mode 0: the statement word is itself
// the option word. An "=" before the value is optional. Most options may be given once per pass; a
// repetition is refused with a warning and the first value stays. A word that is no option becomes
// an assembler line "\t#Define " and the rest of the statement as typed.
void ApplyDeclare(Compiler& c, int mode);

// SET_DEFAULTS [=] name: the settings of INC/DEFAULTS/name.INI.
void ApplyDefaultsFile(Compiler& c);
// REMARKS [=] switch: the source-line markers of the assembler text.
void CompileRemarks(Compiler& c);
// DEFINE ...: the whole source line goes to the assembler as a # directive.
void CompileDefine(Compiler& c);

// The option words in their comparison order (128 of them).
std::span<const std::string_view> DeclareOptionWords();
// True for a word that names a DECLARE option.
bool IsDeclareOptionWord(std::string_view word);
