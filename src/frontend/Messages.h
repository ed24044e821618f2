// Message reporters and the assembler line emitter. Errors are written in pass 3 only (one per
// source line, at most 21), warnings and reminders in pass 4 only, assembler lines in pass 4 only,
// so handlers can run identically in passes 2, 3 and 4.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Compiler;

void ReportError(Compiler& c, int code, std::string_view text);
void ReportErrorCode(Compiler& c, int code);
void ReportWarning(Compiler& c, int code, std::string_view text);
void ReportReminder(Compiler& c, int code, std::string_view text);

// Appends one line of assembler text; kept only in pass 4.
void EmitAsmLine(Compiler& c, std::string_view text);
// The equate that ties the code to its BASIC line, written once per source line.
void EmitSourceLineMarker(Compiler& c);

// An error line for a place that is not the current line (a label defined twice, an INCLUDE or
// DEVICE line found wanting before or after the passes): line counted from 1.
std::string ErrorLineAt(uint32_t line, std::string_view file, std::string_view message);

// The message sentence of each code, as it stands between "*** " and "! ***".
std::string ErrorMessageText(int code, std::string_view text);
std::string WarningMessageText(int code, std::string_view text);
std::string ReminderMessageText(int code, std::string_view text);
