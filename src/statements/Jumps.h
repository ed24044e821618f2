// GOTO, GOSUB, CALL and SCALL, RETURN, the jump of the mnemonic statements, and POKE. Each handler
// is called with the cursor after its keyword.
#pragma once

#include <string_view>

struct Compiler;

// A call or jump target is a name or an assembler expression of names and numbers (SUB1 + 2, $ + 2):
// each name in it must be one the program or its assembler text defines, and a character that no
// expression holds (a typographic dash, say) is refused, here rather than by the assembler.
void CheckTargetText(Compiler& c, std::string_view target);

// GOTO label (a paged jump in bank 0), or GOTO (assembler expression) written as it stands.
void CompileGotoStatement(Compiler& c);
// CALL (paged 1) or SCALL (paged 0): a label, a constant address, or (assembler expression). CALL
// of a name is a paged call in bank 0; SCALL and the bracketed form are a plain Call.
void CompileCall(Compiler& c, int paged);
// GOSUB label: through the library's software return stack on the 12-bit core; elsewhere a call,
// recording its return address for a debugger when the program declares DEBUG_STACK (and the
// table DEBUG_STACK_ADDR).
void CompileGosub(Compiler& c);
// A use of the 12-bit library's gosub macro (a GOSUB, or `gosub` in the program's assembler text):
// the bytes of the software return stack it pushes onto (and go@sub, where GOSUBs nest) are asked
// for, and its return stub at the top of program memory counted. Nothing on the other cores.
void UseGosubStack(Compiler& c);
// POKE destination, value: the value's low byte into a register, a variable or a RAM address.
void CompilePoke(Compiler& c);

// The RETURN statement: a hardware Return in bank 0 on the 14- and 16-bit cores (counting down
// DEBUG_STACK when the program has it); on the 12-bit core the top of the software return stack
// goes to PP4 and control enters the library's chain of return stubs near the top of memory.
void CompileReturn(Compiler& c);

// Reads the rest of the statement as a jump target and writes a plain Goto to it (no bank reset,
// no page macro): JUMP and the two-instruction branches of the mnemonic statements. An empty
// target is the general syntax error.
void CompileBranchTarget(Compiler& c);
