// PIC instruction emitters: one entry point per instruction in its per-core form. Each selects
// the RAM bank of its file register where the instruction addresses one (Ram_banks.h), then writes
// its one line through the instruction line writer (Instruction_lines.h). Generators write
// instructions only through these, the paged jumps of Code_pages.h and the stores and loaders
// built on them.
//
// Operand texts pass through unchanged: a register or byte name as the caller resolved it, a
// literal (a decimal number or an assembler expression), a jump target.
//
// Skips: the instruction after a skip (Btfsc, Btfss, Decfsz, Incfsz, Skpz ...) is the one it
// guards. When that instruction's register needs a bank change, the change is written ahead of the
// skip if the skip reads a register reachable from every bank; a skip on a banked register cannot
// guard an instruction in another bank, and asking for one is reported as an internal error.
#pragma once

#include <cstdint>
#include <string_view>

#include "emit/Reg.h"

struct Compiler;

// Destination flags of the register instructions: 0 writes the result to W, any other value to
// the register.
constexpr uint8_t kToW = 0;
constexpr uint8_t kToF = 1;

// Register instructions with a destination: the W form, the F form, and the selector. The bank of
// the register is selected first.
void EmitAddwfW(Compiler& c, std::string_view reg);
void EmitAddwfF(Compiler& c, std::string_view reg);
void EmitAddwf(Compiler& c, std::string_view reg, uint8_t dest);
void EmitAndwfW(Compiler& c, std::string_view reg);
void EmitAndwfF(Compiler& c, std::string_view reg);
void EmitAndwf(Compiler& c, std::string_view reg, uint8_t dest);
void EmitComfW(Compiler& c, std::string_view reg);
void EmitComfF(Compiler& c, std::string_view reg);
void EmitComf(Compiler& c, std::string_view reg, uint8_t dest);
void EmitDecfW(Compiler& c, std::string_view reg);
void EmitDecfF(Compiler& c, std::string_view reg);
void EmitDecf(Compiler& c, std::string_view reg, uint8_t dest);
void EmitDecfszW(Compiler& c, std::string_view reg);
void EmitDecfszF(Compiler& c, std::string_view reg);
void EmitDecfsz(Compiler& c, std::string_view reg, uint8_t dest);
void EmitIncfW(Compiler& c, std::string_view reg);
void EmitIncfF(Compiler& c, std::string_view reg);
void EmitIncf(Compiler& c, std::string_view reg, uint8_t dest);
void EmitIncfszW(Compiler& c, std::string_view reg);
void EmitIncfszF(Compiler& c, std::string_view reg);
void EmitIncfsz(Compiler& c, std::string_view reg, uint8_t dest);
void EmitIorwfW(Compiler& c, std::string_view reg);
void EmitIorwfF(Compiler& c, std::string_view reg);
void EmitIorwf(Compiler& c, std::string_view reg, uint8_t dest);
// Movf to W is written "Movfw reg" ("Movf reg,W" on the 16-bit core, which lacks Movfw). EmitMovfTest
// writes the F form: the register is unchanged and Z tells whether it is zero.
void EmitMovfw(Compiler& c, std::string_view reg);
void EmitMovfF(Compiler& c, std::string_view reg);
void EmitMovfTest(Compiler& c, std::string_view reg);
void EmitMovf(Compiler& c, std::string_view reg, uint8_t dest);
// The same for a register the caller already holds as a value: its address is not looked up again.
void EmitMovfw(Compiler& c, const Reg& reg);
void EmitMovfF(Compiler& c, const Reg& reg);
void EmitRlfW(Compiler& c, std::string_view reg);
void EmitRlfF(Compiler& c, std::string_view reg);
void EmitRlf(Compiler& c, std::string_view reg, uint8_t dest);
void EmitRrfW(Compiler& c, std::string_view reg);
void EmitRrfF(Compiler& c, std::string_view reg);
void EmitRrf(Compiler& c, std::string_view reg, uint8_t dest);
void EmitSubwfW(Compiler& c, std::string_view reg);
void EmitSubwfF(Compiler& c, std::string_view reg);
void EmitSubwf(Compiler& c, std::string_view reg, uint8_t dest);
void EmitSwapfW(Compiler& c, std::string_view reg);
void EmitSwapfF(Compiler& c, std::string_view reg);
void EmitSwapf(Compiler& c, std::string_view reg, uint8_t dest);
void EmitXorwfW(Compiler& c, std::string_view reg);
void EmitXorwfF(Compiler& c, std::string_view reg);
void EmitXorwf(Compiler& c, std::string_view reg, uint8_t dest);
// 16-bit core instructions.
void EmitAddwfcW(Compiler& c, std::string_view reg);
void EmitAddwfcF(Compiler& c, std::string_view reg);
void EmitAddwfc(Compiler& c, std::string_view reg, uint8_t dest);
void EmitSubwfbW(Compiler& c, std::string_view reg);
void EmitSubwfb(Compiler& c, std::string_view reg, uint8_t dest);
void EmitSubfwb(Compiler& c, std::string_view reg, uint8_t dest);
void EmitInfsnzW(Compiler& c, std::string_view reg);

// Register instructions without a destination; the bank of the register is selected first.
void EmitClrf(Compiler& c, std::string_view reg);
void EmitMovwf(Compiler& c, std::string_view reg);
void EmitMovwf(Compiler& c, const Reg& reg); // a register held as a value
// Setf on the 16-bit core; Movlw 255 and Movwf on the others (W then holds 255).
void EmitSetf(Compiler& c, std::string_view reg);
// 16-bit core instructions.
void EmitMulwf(Compiler& c, std::string_view reg);
void EmitTstfsz(Compiler& c, std::string_view reg);
void EmitCpfseq(Compiler& c, std::string_view reg);
void EmitCpfsgt(Compiler& c, std::string_view reg);
void EmitCpfslt(Compiler& c, std::string_view reg);
// Movff src,dst without a bank selection (it addresses all data memory). Movff cannot write PCL,
// TOSL, TOSH or TOSU: those get Movfw and Movwf, with a warning.
void EmitMovff(Compiler& c, std::string_view src, std::string_view dst);

// Bit instructions. The NoBank forms select no bank: for registers that need none (STATUS, FSR,
// WREG) and for code that has selected the bank itself.
void EmitBcf(Compiler& c, std::string_view reg, uint8_t bit);
void EmitBsf(Compiler& c, std::string_view reg, uint8_t bit);
void EmitBtfsc(Compiler& c, std::string_view reg, uint8_t bit);
void EmitBtfss(Compiler& c, std::string_view reg, uint8_t bit);
void EmitBcfNoBank(Compiler& c, std::string_view reg, uint8_t bit);
void EmitBsfNoBank(Compiler& c, std::string_view reg, uint8_t bit);
void EmitBtfscNoBank(Compiler& c, std::string_view reg, uint8_t bit);
void EmitBtfssNoBank(Compiler& c, std::string_view reg, uint8_t bit);
// The same for a register the caller already holds as a value: its address is not looked up again.
void EmitBcfNoBank(Compiler& c, const Reg& reg, uint8_t bit);
void EmitBsfNoBank(Compiler& c, const Reg& reg, uint8_t bit);
void EmitBtfscNoBank(Compiler& c, const Reg& reg, uint8_t bit);
void EmitBtfssNoBank(Compiler& c, const Reg& reg, uint8_t bit);
void EmitBtg(Compiler& c, std::string_view reg, uint8_t bit); // 16-bit core

// Literal instructions (no bank selection).
void EmitAddlw(Compiler& c, std::string_view lit); // 14- and 16-bit cores
void EmitAndlw(Compiler& c, std::string_view lit);
void EmitIorlw(Compiler& c, std::string_view lit);
void EmitMovlw(Compiler& c, std::string_view lit);
void EmitRetlw(Compiler& c, std::string_view lit);
void EmitSublw(Compiler& c, std::string_view lit); // 14- and 16-bit cores
void EmitXorlw(Compiler& c, std::string_view lit);
void EmitMullw(Compiler& c, std::string_view lit); // 16-bit core
void EmitMovlb(Compiler& c, std::string_view lit); // 16-bit core: the bank number

// Instructions without operands.
void EmitClrw(Compiler& c);
void EmitClrwdt(Compiler& c); // only while WATCHDOG is on; otherwise nothing
// The Clrwdt in front of a test that reads reg and other (none when empty), a test a program may
// wait in: none when either holds the reset cause (TO and PD: STATUS on the 12- and 14-bit cores,
// RCON on the 16-bit core), which the Clrwdt would set before the test could see a watchdog reset.
void EmitClrwdtBeforeReading(Compiler& c, std::string_view reg, std::string_view other = {});
void EmitNop(Compiler& c);
void EmitOption(Compiler& c); // 12-bit core: OPTION := W
void EmitRetfie(Compiler& c); // 14- and 16-bit cores
void EmitReturn(Compiler& c); // Retlw 0 on the 12-bit core, which has no Return
void EmitTris(Compiler& c, std::string_view port); // 12-bit core: the port's direction := W

// Jumps and branches: no bank selection, no change of the assumed bank, no page handling (the
// paged and bank-resetting jumps are EmitJump, EmitCall, EmitBitTestJump and the counting jumps of
// Code_pages.h).
void EmitGoto(Compiler& c, std::string_view target);
void EmitBra(Compiler& c, std::string_view target); // 16-bit core, as the branches below
void EmitBc(Compiler& c, std::string_view target);
void EmitBnc(Compiler& c, std::string_view target);
void EmitBz(Compiler& c, std::string_view target);
void EmitBnz(Compiler& c, std::string_view target);

// STATUS-bit pseudo-instructions: their own mnemonic on the 14- and 16-bit cores, the equivalent
// bit instruction on STATUS bit 0 (C), 1 (DC) or 2 (Z) on the 12-bit core. Never a bank selection.
void EmitClrc(Compiler& c);
void EmitSetc(Compiler& c);
void EmitClrdc(Compiler& c);
void EmitSetdc(Compiler& c);
void EmitClrz(Compiler& c);
void EmitSetz(Compiler& c);
void EmitSkpc(Compiler& c);
void EmitSkpnc(Compiler& c);
void EmitSkpdc(Compiler& c);
void EmitSkpndc(Compiler& c);
void EmitSkpz(Compiler& c);
void EmitSkpnz(Compiler& c);

// Short sequences.
// Bank of reg, Movlw lit, Movwf reg.
void LoadLiteralToRegister(Compiler& c, std::string_view lit, std::string_view reg);
