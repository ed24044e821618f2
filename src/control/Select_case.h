// SELECT [CASE] selector ... ENDSELECT: the selector is compiled once (into a temporary when it is
// not a plain operand) and every CASE or TCASE line compares it with its values, a value list, a
// range (a TO b) or values with an operator of their own (CASE < 3, > 10), through the comparison
// dispatcher. CASE ELSE takes what no CASE before it took. A TCASE line leaves out the jump that
// ends the body before it, so that body runs on into the TCASE's tests. BREAK in any body leaves
// the SELECT.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/FrontendState.h"

struct Compiler;

// Called with the cursor after the word SELECT; opened points an unclosed SELECT's error at
// the statement. The enclosing break label goes only to statements that stand
// after ":" on the ENDSELECT line.
void CompileSelectCase(Compiler& c, const SourcePlace& opened, const std::string& exitLabel);

// One operand of a SELECT, as the comparison reads it.
struct CaseValue {
    std::string name;      // assembler name of the lowest byte, a BIT's variable, or a constant's magnitude
    uint8_t type = 0;      // TypeCode: 0, 1, 4, 8, 22, or 11 for every constant (integer or floating point)
    uint8_t bit = 0;       // the bit of a BIT
    bool negative = false; // a constant written with "-" (or "~", which is kept as the negative of
                           // one more than the value): name holds the magnitude
};

// Reads the selector (item false) or one CASE value (item true) at the cursor. A macro call, a
// value command, an expression, an array element or a variable with a "-" or "~" in front is
// compiled into RAM: the selector into a variable of the SELECT's own (TakeHeldVariable), since a
// TCASE reads it again after the body before it, which may call a subroutine; an item into a
// TVQ#VAR temporary that is released at once (its name stays valid until the next temporary is
// taken). False after an error was reported.
bool CaseOperand(Compiler& c, bool item, CaseValue& value);

// A value after ELSE (ELSE 5, a constant, a lone variable), where the ELSE part's statements stand:
// an IF's ELSE or a CASE ELSE takes none. The cursor stays where it was.
bool ValueAfterElse(Compiler& c);
