// What every command generator shares: the macro-name refusal, the operand word, and a pin given
// either as a register bit (PORTB.3, a BIT variable) or as a pin number converted at run time.
//
// Pin numbers 0-7 are bits 0-7 of the port in the first entry of PortNameSlots, 8-15 bits 0-7 of
// the port in the second entry. A pin is handed to the library as an address (GEN, with GENL on
// the 16-bit core) and a one-bit mask (GENH); a second pin as GEN2 (GEN2L) and GEN2H, or PP2 and
// PP2H on the 12-bit core. The caller declares GEN, GENH (GENL) and GEN2, GEN2H (GEN2L) itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "expr/Constant_operand.h"
#include "symbols/Operand.h"

struct Compiler;

// Error 34 when the word at the cursor is a macro name; true when refused.
bool RefuseMacroOperand(Compiler& c);

// The range of a count loaded into a destination of that kind: 0 to 65535 into a WORD, 0 to 255
// into a BYTE or W.
ConstantRange CountRange(uint8_t kind);

// The one rule for every command operand that takes a constant is RefuseConstantOutside
// (expr/Constant_operand.h): a delay of 70000 ms in a 16-bit count, NAP 8, a negative count (PULSOUT
// -1 would run as 65535) are errors at their line naming the range, never cut counts.
// A count into a work variable of kind TypeByte, TypeWord or TypeWReg: refused as above when a
// constant lies outside range (by default the kind's width), otherwise loaded as LoadOperandInto
// loads it. False after a refusal.
bool LoadCountInto(Compiler& c, uint8_t kind, std::string_view name);
bool LoadCountInto(Compiler& c, uint8_t kind, std::string_view name, ConstantRange range);
// The operand word at the cursor; error 15 and the empty text when there is none.
std::string ReadOperandWord(Compiler& c);
// The operand word at the cursor into word, resolved; nothing after a report (missing, error 15, or
// not defined).
std::optional<Operand> ReadOperand(Compiler& c, std::string& word);

// A statement that stores a value (a received byte, a random number, a swapped value) stores it
// into a variable, an array element or a device register. A number or a CON or SYMBOL constant
// there names no storage: taken as a register address it would overwrite whatever register has that
// number (5 is PORTA on a 14-bit device), so it is refused, as is a label or a floating-point
// constant: error 21 naming `shown` (the word as written), at its line. True when refused.
bool IsStorageKind(uint32_t kind);
bool RefuseNonStorageTarget(Compiler& c, const Operand& target, std::string_view shown);
// How the bus receivers (BUSIN, HBUSIN, OREAD) name a refused item: a floating-point constant by its
// kind, anything else by its word.
std::string_view BusItemName(const Operand& item, std::string_view word);

// W := 1 shifted left by (bit AND 7).
void EmitBitMaskW(Compiler& c, uint32_t bit);
// The pin reg.bit as address and mask: GEN (GENL), GENH. A bit of 8-15 addresses the next register.
void LoadPinToGen(Compiler& c, std::string_view reg, uint32_t bit);
// The same into the second pin's variables (PP2 and PP2H on the 12-bit core, which it declares).
void LoadPinToGen2(Compiler& c, std::string_view reg, uint32_t bit);
// FSR := the pin's register address, W := its mask (12- and 14-bit cores).
void LoadPinAddressFsr(Compiler& c, std::string_view reg, uint32_t bit);
// 14-bit core: bit 8 of reg.bit's address into highVar (GENL, GEN2L) once the program names a pin
// above address 255, from which the library's pin routines set IRP; nothing in any other program.
void LoadPinBank14(Compiler& c, std::string_view reg, uint32_t bit, std::string_view highVar);
// 14-bit core: the high address byte that p@gen and the number entries clear, declared when pins
// carry one.
void DeclarePinNumberBank14(Compiler& c, std::string_view highVar);

// The kinds that hold a pin number: BYTE, WORD, DWORD, FLOAT and numeric or floating-point constants.
bool IsPinNumberKind(uint32_t kind);
// A constant pin number converted at run time (p@gen reads bit 3 for the port and bits 0 to 2 for
// the bit, so 16 would be pin 0) is held to 0 to 15 as a pin converted at compile time is, and
// reported with the word as written. True when refused.
bool RefuseConstantPinNumber(Compiler& c, const Operand& operand, std::string_view word);
// "Pin number 16 is out of range (0 to 15)".
void ReportPinNumberOutside(Compiler& c, std::string_view written);
// The low byte of a pin-number operand of that kind into W (a FLOAT's integer part, a floating-point
// constant truncated); nothing for other kinds.
void LoadPinNumberToW(Compiler& c, uint32_t kind, const std::string& name);

// A pin operand at the cursor, first (second == false) or second pin, into its address and mask
// variables: a bit through LoadPinToGen(2), anything else as a number through p@gen (p@gen2).
// Refuses a macro name (34), an expression (12), an array element (13), a missing operand (15);
// false after a refusal.
bool ReadPinOperand(Compiler& c, bool second);

// The high byte of a variable: its name + "H".
std::string SwapHighByteName(std::string_view name);
std::string EepromHighByteName(std::string_view name);

// A constant pin number (its decimal text) as the PortNameSlots entry of its port (0 or 1) and its
// bit. Numbers above 15 name no pin: reported, false.
bool ConstantPinSlot(Compiler& c, std::string_view text, int& slot, uint8_t& bit);
