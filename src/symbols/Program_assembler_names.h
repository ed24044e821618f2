// The one spelling of every name the program's own assembler text defines or uses. The language
// reads names in any letters, while gpasm runs case-sensitive; the compiler writes every name of the
// program (variables, constants, labels, macros and their parameters) in upper case, as the line
// reader gives them. So the program's own assembler text (ASM blocks, @ lines, # directives, #LOCAL
// lines, the operands of the typed moves) is written with each name of the program in upper case
// too: a label written MyLoop2 in an ASM block and reached by GOTO MYLOOP2, a parameter written Vx in
// the head and vx in the body, are one name to the assembler. The table is filled in pass 1 (the
// names the assembler text defines) and by the symbol, label and macro tables; the names of the
// device and the library are the driver's to spell as they are defined.
#pragma once

#include <string>
#include <string_view>

struct Compiler;

// Pass 1: a name (upper case) that the program's assembler text defines: a label or an EQU, SET or
// MACRO name of an ASM block, an @ line or an included assembler file, a #DEFINE or #LOCAL name.
void NoteProgramAssemblerName(Compiler& c, const std::string& name);

// True when the name (upper case) is one of the program's: a name its assembler text defines, a
// label, a macro, a parameter of the macro being defined or a name the call hands its body, or a
// declared symbol.
bool IsProgramName(const Compiler& c, std::string_view name);

// The assembler text with each name of the program in its one spelling, outside comments and quoted
// text; the assembler's own words (mnemonics, directives) and numbers stay as written.
std::string InProgramSpelling(const Compiler& c, std::string_view text);
