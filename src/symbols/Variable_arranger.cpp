#include "symbols/Variable_arranger.h"

#include "Compiler.h"

// Interim: no variables are declared yet, so there is nothing to place.
bool ArrangeVariables(Compiler& c) { return true; }
void WriteVariableEquates(Compiler& c) {}
void RegisterSystemVariablesPass2(Compiler& c) {}
void RegisterSystemVariablesPass3(Compiler& c) {}
