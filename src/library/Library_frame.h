// Sections that the library files of every core family share: the table of source files and the
// variable listing that open the file, the macro requests, the equates of the compiler's own
// variables, the EEPROM data, and saving the file with the writer's error reports.
#pragma once

#include <string>
#include <string_view>

#include "library/Library_text.h"

namespace libtext {

// "\tLIST" and the table of the program's source files.
void WriteFileTable(LibraryText& f);
// The listed variables (and, when the program asks, the compiler's own) with address and type.
void WriteVariableListing(LibraryText& f);
// NAME#REQ = 1 for every macro the program invoked.
void WriteMacroRequests(LibraryText& f);
// NAME = address (or value) of every compiler variable and unlisted constant.
void WriteSystemVariableEquates(LibraryText& f);
// The EDATA bytes at the device's EEPROM address.
void WriteEepromData(LibraryText& f);

// A fault of the program or its settings that the library cannot be written for: one line of the
// error list, counted as an error.
void ReportLibraryError(Compiler& c, std::string text);
// Writes the file. When it cannot be created: the message box, the error line and the count, and
// false. Otherwise the writer's internal faults are reported and the result is true.
bool SaveLibraryFile(LibraryText& f);

} // namespace libtext
