// DATA, READ and RESTORE: one table of constant bytes in program memory, built by the DATA
// statements that stand together, and read back one byte at a time through the reader routine
// "Dat@rd" from the position in the WORD pointer DT@PTR. 14-bit core: one Retlw per byte, reached by
// a computed jump that carries into PCLATH, so the table may be of any length. 16-bit core: bytes
// packed two to a word in DB rows, read with the table pointer. Not on the 12-bit core.
//
// The item rules (sizes, strings, constant expressions, labels, variable addresses) are shared by
// the other data statements.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Compiler;
struct ValueDestination;

void CompileData(Compiler& c);
void CompileRead(Compiler& c);
void CompileReadValue(Compiler& c, const ValueDestination& dest);
void CompileRestore(Compiler& c);

// LDATA and CDATA place bytes (CDATA on the 14-bit core: whole program words) where they stand,
// with nothing jumping over them; the program labels them and reads them with LREAD (LDATA) or the
// program-memory commands (CDATA). LREAD address reads the byte there and as many following ones
// as the destination is wide, lowest first.
void CompileLdata(Compiler& c);
void CompileCdata(Compiler& c);
void CompileLreadValue(Compiler& c, const ValueDestination& dest);
// EDATA appends its bytes to the data EEPROM's initial contents.
void CompileEdata(Compiler& c);

// Places the table's end label (the jump over the table lands there) when a table is open: before
// the first statement after the DATA statements, or at the end of the program.
void CloseDataTable(Compiler& c);
// 16-bit core: writes the odd last byte of an LDATA or CDATA table with its pad byte, unless the
// next statement (empty for a label or the program's end) continues the same table.
void EndPlacedTableRow(Compiler& c, std::string_view nextStatement);

// Reads the items of a data statement up to the statement's end into byte texts, lowest byte first:
// decimal numbers 0 to 255 or assembler expressions on labels. statement names the statement in its
// messages. False after a report.
bool ReadDataItems(Compiler& c, std::string_view statement, std::vector<std::string>& bytes);
