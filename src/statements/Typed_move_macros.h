// The typed-move statements (BYTE_WORD, FLOAT_DWORD, RETURN_BYTE ...): each becomes one line that
// invokes the assembler macro of the same name in lower case, with the statement's operands passed
// on as typed. The macros come from the device include file (14- and 16-bit cores) or the 12-bit
// library; they move the value of the first kind into the second and leave RAM bank 0 selected,
// except the RETURN_ forms, which return a macro's value and keep the bank. The float forms declare
// the float work bytes and request the conversion routine that their macro calls.
#pragma once

#include <span>
#include <string_view>

struct Compiler;

// The statement whose word is StatementWord, with the cursor after the word.
void CompileTypedMoveMacro(Compiler& c);

// The FLOAT routines and work bytes a typed move (word in upper case) calls through its macro, asked
// for by its statement and by assembler text of the program that invokes the macro by name.
void RequestTypedMoveRoutines(Compiler& c, std::string_view word);

// The statement words, in the order of the dispatcher's tests.
std::span<const std::string_view> TypedMoveMacroWords();
