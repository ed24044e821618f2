// Assembler that the program writes in its own source: ASM ... ENDASM blocks copied line by line as
// typed, and the assembler's directives written with a leading "#" (#IF, #ELSE, #ENDIF, #WHILE,
// #ENDW, #IFDEF, #IFNDEF, #DEFINE, #UNDEFINE, #INCLUDE, #ERROR), passed on as directive lines.
#pragma once

struct Compiler;

// At the word ASM (or ASM-): copies the lines up to ENDASM (or ENDASM-). ASM and ENDASM make the
// code around the block start again from RAM bank 0; the "-" forms leave the assumed bank as it is.
void CopyAsmBlock(Compiler& c);
// The directive named by the statement word.
void CompileAsmDirective(Compiler& c);
