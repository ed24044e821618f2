// RAM placement of every variable and the equates that name their addresses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "symbols/SymbolState.h"

struct Compiler;

// Gives every RAM row its final address and rewrites the symbol table in the order: device
// registers, work registers (sorted by name on 14- and 16-bit cores), other system variables,
// program variables, fixed-address rows, context-save bytes, USB bytes, constants and aliases.
// Sets SystemVariableBytes, SystemVariableCount and OneBankFlag; aliases take their targets' final
// addresses. False, with SystemVariableOverflow set, when the compiler's variables do not fit the
// first bank (the access bank on the 16-bit core); the placing goes on regardless.
bool ArrangeVariables(Compiler& c);
// The lowest RAM address the arrangement gave a program variable (not a compiler work byte or a
// fixed-address row); 0 when the program has none.
uint32_t LowestProgramVariableAddress(const Compiler& c);
// The layout that the arrangement would give the table as it stands: the table, its
// counts and the messages are left as they are.
LayoutPlan PlanOfTable(Compiler& c);
// The first row of the table that does not stand where the plan puts it (or the first-bank flag that
// differs), described for a message; nothing when the table stands as planned.
std::optional<std::string> FirstMovedRow(const Compiler& c, const LayoutPlan& plan);
// True while some RAM row of the pass has no place in the plan it is compiled on (every row of pass
// 2, which has no plan; a work byte that pass 3 meets first): its address is provisional, and the
// pass runs again on the layout it settles on.
bool LayoutIsProvisional(const Compiler& c);
// Writes the Equ, " Variable " and #Define lines of the program's variables, arrays, aliases and
// constants into the assembler text (pass 4 only), with the bank-crossing array warnings.
void WriteVariableEquates(Compiler& c);
