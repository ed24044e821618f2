// Macros written in BASIC. A definition becomes an assembler macro (Macro ... Endm) whose body is the
// compiled code of the lines up to ENDM; a call becomes one invocation line of it, every argument
// reduced to one assembler operand (a variable's name, a number, a label, a character, or a
// temporary filled with a computed value). With DisplayParams on, assembler Variable lines around
// each invocation tell the body how many arguments came and of which class each is, so that one
// body can serve bytes, words, constants and labels alike.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/FrontendState.h"

struct Compiler;

// name MACRO [param {, param}] [\ BYTE | WORD | DWORD | FLOAT]. opened: the statement's place,
// for the error of a body without ENDM; exitLabel: where a BREAK of the enclosing loop jumps, for
// the statements after ENDM on its line.
void CompileMacroDefinition(Compiler& c, std::string name, const SourcePlace& opened, const std::string& exitLabel);

enum class MacroCallForm {
    Statement, // name [arg {, arg}]
    Value,     // as the value of an assignment, condition or output item: the result goes to the destination
};

// Where a macro used as a value leaves its result.
struct MacroDestination {
    uint32_t type = 0; // TypeCode of the destination
    std::string name;  // its assembler name
    uint32_t bit = 0;  // its bit number, for a BIT destination
};

// A call of a macro, with the cursor after its name. Reads the arguments up to a keyword, an
// operator, "}" or the statement's end, and leaves the cursor on the character that ended them.
void CompileMacroCall(Compiler& c, MacroCallForm form, std::string name, const MacroDestination& destination = {});

// The label at the end of the body being defined, drawn the first time it is asked for: EXITM
// inside a block of the body jumps there.
std::string MacroBodyExitLabel(Compiler& c);

// A RETURN_ form in the body being defined: a call of it written as a statement must tell that
// body that no destination waits for the value.
void NoteMacroGivesValue(Compiler& c);

// MACRO_PARAMS [=] switch: the Variable lines around macro invocations.
void CompileMacroParamsSwitch(Compiler& c);
// #LOCAL names: names local to the assembler macro expansion the line stands in.
void CompileLocal(Compiler& c);

// The name of an unnamed parameter position n (from 1): the assembler takes it, and no BASIC name
// can be spelt so.
std::string MacroPaddingParameter(uint32_t position);
