// The value readers that DECLARE's options and the pin-taking commands share: switches, numbers,
// ports and port bits, read at the cursor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "symbols/Operand.h"

struct Compiler;

// The value readers. Each reads at the cursor, after the option word and an optional "=".
bool ReadSwitch(Compiler& c);
// A constant expression; the cursor is left on the character that ended it, so a ':' there ends
// the statement for the statement loop.
uint32_t ReadNumber(Compiler& c);
// A port and bit into the port and pin settings; false (settings unchanged) after a report.
bool ReadPin(Compiler& c, std::string& port, uint32_t& pin);
// A port register name into the port setting; false (setting unchanged) after a report.
bool ReadPort(Compiler& c, std::string& port);
// The next word, upper case.
std::string ReadValueWord(Compiler& c);
// Reads over the value of an option that is not applied (a repeat, an option this core ignores):
// a quoted name, a constant expression or one word. Nothing is set; text after the value is left
// for the statement's end check, so it is reported rather than dropped.
void ReadIgnoredOptionValue(Compiler& c);

// 1 for ON, TRUE or 1; 0 for OFF, FALSE or 0. An empty word reports error 15 and any other word
// "Invalid switch"; both give 0.
uint8_t ParseSwitchValue(Compiler& c, std::string_view word);
// Reads a port and bit (PORTB.4) or a bit alias. The BIT operand (the port's register name in
// asmName, the bit in bit) when its bit number is 0 to 7; nothing, after a report, otherwise.
std::optional<Operand> ParsePortBit(Compiler& c);
// True when the name is a port the device has; reports PortNameFault otherwise.
bool CheckPortName(Compiler& c, std::string_view name);
