// The block statements built on conditions: IF ... THEN with ELSEIF, ELSE and ENDIF (a block over
// several lines, or the single-line form), WHILE ... WEND and REPEAT ... UNTIL (a body on the
// following lines or on the statement's own line). Bodies are compiled by the line loop; the label
// that BREAK jumps to is handed to them: a loop's own exit label, or for IF the label it received.
//
// opened is the place of the opening statement: an unclosed block is reported there.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/FrontendState.h"

struct Compiler;

void CompileIf(Compiler& c, const SourcePlace& opened, const std::string& breakLabel);
void CompileWhile(Compiler& c, const SourcePlace& opened);
void CompileRepeat(Compiler& c, const SourcePlace& opened);
