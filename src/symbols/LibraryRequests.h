// Setting and clearing the library request flags (LibraryRequestState.h): the per-pass reset, the
// DIV32 note of pass 1, and #ENABLE by routine name.
#pragma once

#include <span>
#include <string_view>

#include "symbols/LibraryRequestState.h"

struct Compiler;
// Requests a library routine: sets its flag and declares, in this pass, the work bytes that the
// routine and the routines it calls address (Routine_work_bytes.h). Every request made while the
// statements compile goes through here.
void RequestRoutine(Compiler& c, bool LibraryRequests::*routine);

// Clears every per-pass request flag; the once-per-compilation and never-cleared flags stay.
void ResetLibraryRequests(Compiler& c);

// Pass 1: notes a line that names DIV32 outside quotes and comments (DriverState::Div32Named).
void NoteDiv32Named(Compiler& c, std::string_view lineText);
// Pass 1: notes a line that names HSEROUT, HRSOUT, HSEROUT2 or HRSOUT2 outside quotes and comments
// (DriverState::UsartSendNamed).
void NoteUsartSendNamed(Compiler& c, std::string_view lineText);
// True when a multiplication may use the 16-bit core's multiplier: on the 16-bit core, in a
// program that never names DIV32. The same answer in passes 2, 3 and 4.
bool HardwareMultiplyAllowed(const Compiler& c);

// #ENABLE word {, word}: requests library routines by name, for hand-written assembler that calls
// routines no statement asked for. An unknown word is an error; the words before it stay applied.
void CompileEnableRoutine(Compiler& c);

// A graphic LCD on a part that cannot drive one (a 12-bit core, too few pins, a pin on a port the
// part lacks), reported at the current line; true then.
bool RefuseGraphicLcdHardware(Compiler& c);
// The software I2C bus's SDA or SCL on a port the part lacks, reported at the current line (the port
// named as an undefined variable); true then.
bool RefuseBusPorts(Compiler& c);

// The hardware a routine drives, which the device must have for the routine to work: a module, a
// kind of memory, or the ports its pins are set on.
enum class Peripheral { None, Usart, MsspMaster, Adc, Ccp, Eeprom, FlashRead, FlashWrite, FlashErase, FlashStrings, GraphicLcdPins, BusPins };

// One #ENABLE word, the flags it sets and the hardware its routine drives.
struct EnableRoutineWord {
    std::string_view word;
    bool LibraryRequests::*flag;
    bool LibraryRequests::*alsoNeeds = nullptr; // a start-up initialisation the routine relies on
    Peripheral needs = Peripheral::None;
};
// The #ENABLE words in their comparison order.
std::span<const EnableRoutineWord> EnableRoutineWords();
