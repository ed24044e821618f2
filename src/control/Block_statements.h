// The block statements built on conditions: IF ... THEN with ELSEIF, ELSE and ENDIF (a block over
// several lines, or the single-line form), WHILE ... WEND and REPEAT ... UNTIL (a body on the
// following lines or on the statement's own line). Bodies are compiled by the line loop; the label
// that BREAK jumps to is handed to them: a loop's own exit label, or for IF the label it received.
//
// line is the opening statement's source line counted from 1 and file its file name: an unclosed
// block is reported there.
#pragma once

#include <cstdint>
#include <string>

struct Compiler;

void CompileIf(Compiler& c, int32_t line, const std::string& file, const std::string& breakLabel);
void CompileWhile(Compiler& c, int32_t line, const std::string& file);
void CompileRepeat(Compiler& c, int32_t line, const std::string& file);
