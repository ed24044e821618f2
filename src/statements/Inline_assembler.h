// Assembler written in the BASIC source, and the labels the compiler posts for a statement's own
// loop.
#pragma once

#include <string>

struct Compiler;

// A statement that begins with "@": the rest of the line as typed, after a blank, goes to the
// assembler text unchanged. No bank is selected or assumed changed: the program's assembler is its own.
void EmitInlineAsmLine(Compiler& c);

// ASM ... ENDASM: the lines between go to the assembler text as typed, neither compiled nor
// examined. ASM selects bank 0 for them and ENDASM selects it again after them; ASM- and ENDASM-
// leave the banks to the block. A block ends at the end of the file it starts in: without its
// ENDASM it is reported there, on the ASM line. The statement word becomes "NULL" for the
// statement loop.
void CopyAsmBlock(Compiler& c);

// Pass 1, at an ASM statement or an #INCLUDE directive: notes the names the program's assembler text
// may define, for the check of CALL's label.
void NoteAssemblerText(Compiler& c);

// #INCLUDE, #IF, #ELSE, #ENDIF, #WHILE, #ENDW, #IFDEF, #IFNDEF, #DEFINE, #UNDEFINE (the statement
// word): the assembler's directive, with the rest of the statement as typed as its argument.
void CompileAssemblerDirective(Compiler& c);
// #ERROR "text": the assembler's Error directive, raised when the assembler reaches it.
void CompileErrorDirective(Compiler& c);

// A #define of the name (upper case) that a DEFINE line or a DECLARE of no known option writes: true
// after the report when the name is defined already (by the program, its assembler text, the
// compiler's own code or the device's include), which the #define would rewrite.
bool RefusedDefineName(Compiler& c, const std::string& name);
