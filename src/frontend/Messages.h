// Message reporters and the assembler line emitter. Errors are written in pass 3 (one per source
// line, at most 21) and, when pass 3 did not report them, in pass 4; warnings and reminders in pass
// 4 only, assembler lines in pass 4 only, so handlers can run identically in passes 2, 3 and 4.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/FrontendState.h"

struct Compiler;

void ReportError(Compiler& c, int code, std::string_view text);
// Whether an error may be written now: in pass 3 or 4, none yet on this source line, fewer than 21.
bool ErrorLineOpen(const Compiler& c);
// Adds one whole error line and counts it; in pass 4 only a line that pass 3 did not write.
void AppendErrorLine(Compiler& c, std::string line);
void ReportErrorCode(Compiler& c, int code);
void ReportWarning(Compiler& c, int code, std::string_view text);
void ReportReminder(Compiler& c, int code, std::string_view text);

// Appends one line of assembler text; kept only in pass 4.
void EmitAsmLine(Compiler& c, std::string_view text);
// Appends a line of assembler text that the program wrote itself, whose names may be in other
// letters than their definitions.
void EmitProgramAsmLine(Compiler& c, std::string_view text);
// Pass 4: the lines asmlist received from index `from` on are assembler text the program wrote at
// the current line (AsmOutput::ProgramTextSites).
void NoteProgramTextLines(Compiler& c, size_t from);
// The equate that ties the code to its BASIC line, written once per source line.
void EmitSourceLineMarker(Compiler& c);

// The place of the statement at the cursor.
SourcePlace StatementPlace(const Compiler& c);
// A block left open (or crossed by the closing word of a block around it), named at its opening
// statement's line and file, in the shape of every other error line. It leaves the cursor and the
// current line's one error alone; at most 21 errors still hold.
void ReportBlockLeftOpen(Compiler& c, const SourcePlace& opened, std::string_view text);

// An error line for a place that is not the current line (a label defined twice, an INCLUDE or
// DEVICE line found wanting before or after the passes): line counted from 1.
std::string ErrorLineAt(uint32_t line, std::string_view file, std::string_view message);

// A character as a message names it: printable ASCII between quotes ('@'), any other byte by its
// code in hex ("the byte $C3 (no ASCII character)"), so that no byte of a file's own encoding
// reaches the terminal as it stands.
std::string ShownCharacter(char ch);
// Text as a message shows it: each byte outside printable ASCII written as <$C3>.
std::string PrintableText(std::string_view text);

// The message sentence of each code, as it stands between "*** " and "! ***".
std::string ErrorMessageText(int code, std::string_view text);
std::string WarningMessageText(int code, std::string_view text);
std::string ReminderMessageText(int code, std::string_view text);
