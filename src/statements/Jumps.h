// GOTO, GOSUB, CALL and SCALL, and POKE. Each handler is called with the cursor after its keyword.
#pragma once

struct Compiler;

// GOTO label (a paged jump in bank 0), or GOTO (assembler expression) written as it stands.
void CompileGotoStatement(Compiler& c);
// CALL (paged 1) or SCALL (paged 0): a label, a constant address, or (assembler expression). CALL
// of a name is a paged call in bank 0; SCALL and the bracketed form are a plain Call.
void CompileCall(Compiler& c, int paged);
// GOSUB label: through the library's software return stack on the 12-bit core; elsewhere a call,
// recording its return address for a debugger when the program declares DEBUG_STACK (and the
// table DEBUG_STACK_ADDR).
void CompileGosub(Compiler& c);
// POKE destination, value: the value's low byte into a register, a variable or a RAM address.
void CompilePoke(Compiler& c);
