// The table of BASIC macros and the rules it states on its own: which macros a program defined,
// where and with how many parameters, which calls each body makes, and the refusals those facts
// decide (a call that leads back to its caller, a call above the definition, a definition made
// twice, a body expanded twice with a global label, a call with the wrong number of arguments).
// It compiles no lines, so the units that only ask it (the in-line assembler) stay below the line
// loop that compiles a macro's body.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "symbols/SymbolState.h"

struct Compiler;

// The macro table's entry of the name, or null.
MacroEntry* FindMacroEntry(Compiler& c, const std::string& name);

// Notes that the macro of the name is called; a call outside every body expands it, with the
// bodies of the macros it reaches through its calls.
void MarkMacroUsed(Compiler& c, const std::string& name);

// A call of the macro name made inside the body of the macro caller (a BASIC macro, or an assembler
// macro of an ASM block): recorded, and refused with an error when it leads back to the caller, since
// the assembler would expand it without end. True when refused.
bool RefusedAsSelfCall(Compiler& c, const std::string& caller, const std::string& name);

// The assembler knows a macro only from its definition on, and expands a macro's body where it is
// called: a call written above the definition of its macro, or of a macro its body calls, would be an
// unknown instruction there. Calls inside a body are checked where that body's macro is called.
bool RefusedBeforeDefinition(Compiler& c, const std::string& name);

// A macro, of the program or of its assembler text, defined inside the body of the BASIC macro
// being defined: the assembler would read the inner definition at every expansion of the outer body
// (and at none when it is never called), and its ENDM as the end of the outer one. Refused at the
// line that opens it. True when refused.
bool RefusedNestedDefinition(Compiler& c, const std::string& name);

// A second definition of a name, a definition inside another macro's body, or a parameter named
// twice would reach the assembler as a macro defined again, a definition its expansion repeats, or a
// parameter it cannot tell apart: refused at the definition's line. So is a parameter name that the
// body's compiled code may write for something else (see RefusedBodyName). The first definition
// records its place and its number of parameters for the calls.
bool RefusedDefinition(Compiler& c, const std::string& name, const std::vector<std::string>& names);

// The assembler puts a parameter's argument, or a #LOCAL name's own symbol, in the place of every
// word so spelt in the body's expansion, the code the compiler writes for the body's statements
// included: a name the assembler keeps (W and F, the registers and bits of the device, ACCESS and
// BANKED, its own words), a work variable of the compiler, a name the call hands the body (PRM_1,
// BYTE ...), or a variable, constant, label or macro of the program would make the body's code reach
// something else. Refused at the line that names it, saying what the name is; `what` names it there
// ("The parameter X of MACRO M1", "#LOCAL X of MACRO M1") and `replacement` what the assembler puts
// in its place ("the argument").
bool RefusedBodyName(Compiler& c, const std::string& name, const std::string& what, const std::string& replacement);

// A #LOCAL name of the body being defined: a name of the program (RefusedBodyName), a parameter of
// the macro, or a label the body does not place itself is refused at the #LOCAL line.
bool RefusedLocalName(Compiler& c, const std::string& name);

// A call used as a value reads what the body's RETURN_ move (or its text naming RETURN_VAR) left: a
// macro whose body has none would hand the statement a byte it never set. Refused at the call's line.
bool RefusedAsValueWithoutReturn(Compiler& c, const std::string& name);

// The assembler writes a body out afresh at each call: a label of the body that no #LOCAL line names
// would be defined a second time by a second call. Refused at the second call's line.
bool RefusedSecondExpansion(Compiler& c, const std::string& name);

// A call must give every parameter its argument (a quoted text gives one per character): the
// assembler would otherwise hand the body 0 for a parameter left out, and drop an argument too many.
bool RefusedArgumentCount(Compiler& c, const std::string& name, uint32_t given);
