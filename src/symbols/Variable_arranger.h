// RAM placement of every variable and the equates that name their addresses.
#pragma once

struct Compiler;

// Gives every RAM row its final address; false when the system variables do not fit.
bool ArrangeVariables(Compiler& c);
// Writes the variable equates into the assembler text.
void WriteVariableEquates(Compiler& c);
// The system rows that passes 2 and 3 enter before their statements.
void RegisterSystemVariablesPass2(Compiler& c);
void RegisterSystemVariablesPass3(Compiler& c);
