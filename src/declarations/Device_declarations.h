// Declarations of the device, the code origin, the interrupt handlers and their context saving,
// the configuration fuses and the oscillator calibration. Most record settings that the driver,
// the dispatcher and the library writers act on; ORG, CONTEXT and ON_SOFTWARE_INTERRUPT write code.
// Each handler is called with the cursor after its statement word.
#pragma once

#include <string_view>

struct Compiler;

void CompileDevice(Compiler& c);              // DEVICE [=] name
void CompileOnInterrupt(Compiler& c);         // ON_INTERRUPT [GOTO] label (and its synonyms)
void CompileOnLowInterrupt(Compiler& c);      // ON_LOW_INTERRUPT [GOTO] label (16-bit core)
void CompileOnSoftwareInterrupt(Compiler& c); // ON_SOFTWARE_INTERRUPT [GOTO] label, ON INTERRUPT
void CompileOnDebug(Compiler& c);             // ON DEBUG [GOTO] label
void CompileContext(Compiler& c);             // CONTEXT SAVE | RESTORE
void CompileConfig(Compiler& c);              // CONFIG [=] fuse {, fuse}
void CompileOrg(Compiler& c);                 // ORG constant-expression
void CompileSetOscCal(Compiler& c);           // SET_OSCCAL [value]

// An assembler line of the program (@ or an ASM block): a watchdog fuse that a __CONFIG or CONFIG
// directive sets on or off sets the WATCHDOG setting to match, as the CONFIG statement's list does.
// On the 12- and 14-bit cores a __CONFIG line sets the fuses a CONFIG statement sets: beside one the
// later of the two is refused, as a second CONFIG is. False when the line is refused.
bool NoteFuseLine(Compiler& c, std::string_view line);

// The fuse line can hold no more than this.
constexpr unsigned kMaxFuseLineLength = 250;
