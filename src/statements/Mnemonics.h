// PIC instructions, PIC18 instructions and the usual assembler pseudo-instructions written as
// statements, with the program's own names as operands. Their lines select no RAM bank and leave
// the assumed bank alone: the program's mnemonics address registers as written.
#pragma once

#include <string_view>

struct Compiler;

// True when the word is one of the mnemonic statements (ANDWF ... LJUMP).
bool IsMnemonicStatementWord(std::string_view word);
// True when the word is a mnemonic statement that the device's core has (RESET only on the 16-bit
// core, TRIS and OPTION not there).
bool IsMnemonicOfCore(const Compiler& c, std::string_view word);
// Compiles the mnemonic statement whose word is StatementWord, with the cursor just behind the word;
// the statement reads all of its operand. Statements the core lacks are refused here.
void CompileMnemonicStatement(Compiler& c);

// True for the counting jumps DJNZ, IJNZ, DJZ, IJZ, DJNC, IJNC, DJC and IJC.
bool IsCountingJumpWord(std::string_view word);
// Compiles "DJNZ var, label" and its family (StatementWord names which): the BYTE variable is
// stepped by one and the jump taken on the result's zero or carry flag.
void CompileCountingJump(Compiler& c);
