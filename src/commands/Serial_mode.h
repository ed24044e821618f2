// The mode word of SERIN and SEROUT (SERIN2, SEROUT2) as the crystal keeps it: the library's bit loops
// wait the mode's bit time less their own instructions through the microsecond delay, which cannot
// wait less than its own entry takes, so with a slow crystal the fastest modes are out of reach.
#pragma once

#include <cstdint>

struct Compiler;

enum class SerialWay { Send, Receive };

// The smallest bit-time field (the mode word's low 13 bits: the bit time less 20 microseconds) whose
// bits the loop of that way keeps exactly with the program's crystal and core; 0 where every mode is.
uint32_t SerialModeFloor(const Compiler& c, SerialWay way);

// When the mode operand at the cursor is a constant (or an expression of constants) whose bit time
// is below the floor, reports it at the statement's line and returns true. The cursor stays at the
// operand; a mode that is a variable is the program's to keep in reach.
bool RefuseSerialModeTooFast(Compiler& c, SerialWay way);
