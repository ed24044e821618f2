// The cursor of a text LCD: CURSOR's operands and the AT item that moves the cursor inside an output
// list (PRINT, and the serial LCD modules of SEROUT). The display address of a character cell is one
// command byte: the line's base (128, 192, 148, 212 for lines 1 to 4) plus the column counted from 0.
// The library sends it after the prefix 254.
#pragma once

#include <string>
#include <string_view>

struct Compiler;

// The operands of AT or CURSOR, the cursor just after the word: two constants give the display
// address (as decimal text); otherwise the cursor is put back (NotConstants), or an error in them
// was reported (Refused). A routine "curs@" (a serial module) allows 4 lines whatever LCD_LINES says.
enum class LcdAtOperands { Address, NotConstants, Refused };
LcdAtOperands ReadLcdAtAddress(Compiler& c, std::string_view routine, std::string& address);

// AT or CURSOR with two constants, the cursor just after the word: the address is worked out here and
// handed in W to the routine (on a 12-bit core sent as 254 and the address through Rsout). True when
// the operands were taken (or an error was reported in them); false, the cursor put back and nothing
// emitted, when they are not both constants.
bool GenLcdAt(Compiler& c, std::string_view routine);

// The AT item of an output list, the cursor on the word AT: constants through GenLcdAt with the
// routine, otherwise the line into GEN and the column into W for the library's "Cursor". False when
// an error ended the statement.
bool CompileAtItem(Compiler& c, std::string_view routine);
