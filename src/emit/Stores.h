// Stores of W into typed variables and constant loaders, written through the instruction emitters.
// W into a FLOAT needs the float library and its registers: StoreWToFloat is with the float moves
// (Float_moves.h).
//
// A variable of several bytes is named by its lowest byte, var; the higher bytes are var + "H",
// "HH" and "HHH" (the names are built by appending, never looked up). A FLOAT is the biased
// exponent at var, the sign and fraction bits 22-16 at varH, fraction bits 15-8 at varHH and 7-0
// at varHHH.
//
// Constant texts are signed 32-bit decimals as the operand readers leave them (hexadecimal after
// "$" or "0x" is read too). A text that is no number (a label, an assembler expression) is loaded
// through the assembler's own operators, except into a BIT, where it counts as 0. Values are cut to
// the destination's width; nothing here reports an error.
//
// 12-bit core: TRISA, TRISB, TRISC, TRISIO and OPTION_REG are RAM shadows of registers the core
// can only write from W, so every store into one is followed by the Tris or Option that copies it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "emit/Reg.h"

struct Compiler;

// A constant as generators pass it: a signed 32-bit decimal, or hexadecimal after "$" or "0x";
// leading blanks and a sign allowed. Anything else (a label, an expression) is no number.
std::optional<int32_t> ReadConstantText(std::string_view text);

// byte := W, then the shadow copy from W.
void StoreWToByte(Compiler& c, std::string_view var);
void StoreWToByte(Compiler& c, const Reg& var); // a register held as a value
// bit := bit 0 of W. W is changed on the 12- and 14-bit cores (Andlw 1).
void StoreWToBit(Compiler& c, std::string_view var, uint8_t bit);
// word or dword := W, the upper bytes cleared.
void StoreWToWord(Compiler& c, std::string_view var);
void StoreWToDword(Compiler& c, std::string_view var);

// The copy of a 12-bit shadow to the hardware when W holds its new value (nothing for other names
// and other cores).
void EmitShadowUpdate(Compiler& c, std::string_view var);
// The same after only a bit of the shadow changed: each copy reloads W from the shadow first.
void EmitShadowUpdateFromRam(Compiler& c, std::string_view var);
// True when var is a 12-bit shadow whose copy to its register now waits for PassHeldShadowOn.
bool HoldShadowWrites(Compiler& c, std::string_view var);
// Copies the held shadow to its register, from W when the last store left its value there.
void PassHeldShadowOn(Compiler& c, std::string_view var);
// Runs `write`, which changes var by any number of instructions (an in-place form rotates, carries,
// loops, stores more than once), and copies a 12-bit TRIS or OPTION shadow to its register once,
// after the last write: the port never takes an intermediate direction, and no form can leave the
// copy out. From W when the last store left the value there, else from the shadow.
// A template, not a std::function: every binary step passes here.
template <typename Write>
void WriteShadowOnce(Compiler& c, std::string_view var, Write&& write) {
    if (!HoldShadowWrites(c, var)) return write();
    write();
    PassHeldShadowOn(c, var);
}

// W := the constant's low byte (Clrw for 0).
void LoadWConstant(Compiler& c, std::string_view text);
// byte := the constant: Clrf for 0, Setf for 255 (14- and 16-bit cores), else Movlw and Movwf.
// Into WREG on the 16-bit core only the Movlw.
void LoadByteConstant(Compiler& c, std::string_view text, std::string_view var);
// bit := the constant's low byte, a value above 1 counting as 1 (with a warning).
void LoadBitConstant(Compiler& c, std::string_view text, std::string_view var, uint8_t bit);
// A word constant into var and varH, top byte first: 0 is Clrf, 255 is Setf on the 16-bit core,
// and a low byte equal to the high one reuses W. Into FSR0L, FSR1L or FSR2L on a 16-bit device
// with Lfsr it is one Lfsr.
void LoadWordConstant(Compiler& c, std::string_view text, std::string_view var);
// Lfsr n,lit where the device has it; otherwise the pointer FSRn (n "0", "1" or "2") is loaded as
// a word through its own high and low registers. Any other n writes nothing.
void EmitLfsr(Compiler& c, std::string_view pointer, std::string_view lit);
// A word constant into a named pair of registers, without the Lfsr form.
void LoadWordConstantInto(Compiler& c, std::string_view text, std::string_view high, std::string_view low);
// A dword constant into varHHH, varHH, varH and var in that order, with the W reuse of the word.
void LoadDwordConstant(Compiler& c, std::string_view text, std::string_view var);
// A FLOAT variable := the floating-point or integer literal encoded as a FLOAT (W reuse as for a
// dword, the fraction's low byte first and the exponent last).
void LoadFloatConstant(Compiler& c, std::string_view text, std::string_view var);

// A floating-point literal into an integer destination: truncated toward zero, saturated at the
// signed 32-bit limits, cut to the destination. A fraction dropped gives the warning "Value will be
// truncated to N" (plus " in order to fit a BYTE variable" and the like) that names the value stored;
// a whole number warns only as the integer literal of its value would.
void LoadFloatLiteralToW(Compiler& c, std::string_view text);
void LoadFloatLiteralToByte(Compiler& c, std::string_view text, std::string_view var);
void LoadFloatLiteralToBit(Compiler& c, std::string_view text, std::string_view var, uint8_t bit);
void LoadFloatLiteralToWord(Compiler& c, std::string_view text, std::string_view var);
void LoadFloatLiteralToDword(Compiler& c, std::string_view text, std::string_view var);
// The literal encoded as a FLOAT, byte by byte (no warning).
void LoadFloatLiteralToFloat(Compiler& c, std::string_view text, std::string_view var);

// A label's code address, as an assembler expression, into a variable: the low byte into a BYTE or
// a BIT's bit (from bit 0 of the low byte), both bytes into a WORD, and into a DWORD with its upper
// word cleared.
void LoadLabelAddressToByte(Compiler& c, std::string_view label, std::string_view var);
void LoadLabelAddressToWord(Compiler& c, std::string_view label, std::string_view var);
void LoadLabelAddressToDword(Compiler& c, std::string_view label, std::string_view var);
void LoadLabelAddressToBit(Compiler& c, std::string_view label, std::string_view var, uint8_t bit);
