/*
 * Turns each assembler instruction the generators ask for into one output line, or a short fixed
 * sequence where the core has no single instruction for it. An emitter that takes a register
 * selects its RAM bank first, then writes the line through WriteInstruction, which counts it and
 * records a skip or a jump; the NoBank forms and Movff leave out the selection. Literal and
 * operand-less instructions go straight to the line. The state shared between calls lives in the
 * Compiler: the bank assumed to be selected and the last skip written. A sequence of several
 * instructions must therefore first check that no skip is pending, since a skip guards just one.
 */
#include "emit/Instructions.h"

#include <string>

#include "Compiler.h"
#include "emit/Instruction_lines.h"
#include "emit/Ram_banks.h"
#include "emit/Status_bits.h"
#include "frontend/Messages.h"
#include "symbols/Regs.h"

namespace {

// A register instruction's line. Only a skip asks whether its register is reachable from every
// bank: lines may be moved ahead of such a skip alone.
void WriteLine(Compiler& c, Pic op, std::string_view operands, const Reg& reg) {
    // The tests run left to right, so the bank question is asked only for a skip with a named
    // register. For other instructions the flag is true and has no effect, as WriteInstruction
    // reads it just when it records a skip.
    WriteInstruction(c, op, operands, !IsSkip(op) || reg.text.empty() || IsUnbankedRegister(c, reg));
}

// A line with no register of its own, or one whose bank nothing needs to know.
void WriteLine(Compiler& c, Pic op, std::string_view operands) { WriteInstruction(c, op, operands, true); }

std::string Join(std::string_view a, std::string_view b) { return std::string(a) + "," + std::string(b); }

// On the 12-bit core FSR's bits 5 and up are the RAM bank bits: a value written into FSR (an
// address for INDF) selects whatever bank its bits say, so the bank assumed before is gone. A
// caller that knows the address's bank says so after the write.
void NoteFsrWritten(Compiler& c, std::string_view reg) {
    // The match is on the exact text FSR, so callers pass the name as it is written in the line.
    // On the other cores this does nothing.
    if (c.device.core == Core::Bits12 && reg == "FSR") MarkRamBankUnknown(c);
}

// A cleared FSR holds address 0 (INDF's), whose bank bits are those of bank 0.
void NoteFsrCleared(Compiler& c, std::string_view reg) {
    if (c.device.core == Core::Bits12 && reg == "FSR") AssumeRamBank(c, Reg{"INDF", 0});
}

// The register, as looked up once, serves its bank selection and a skip's test alike.
void RegisterWithDest(Compiler& c, Pic op, const Reg& reg, uint8_t dest) {
    // The selection has to precede the line, which is assembled for the bank then in force. When a
    // skip is pending, the selection's lines are moved ahead of that skip, so this instruction
    // remains the guarded one.
    SelectRamBank(c, reg);
    // Movf to W goes out under its own row, Movfw, with the bare register as operand; on the
    // 16-bit core WriteInstruction turns that into Movf reg,W. No FSR note is needed, because the
    // register is only read.
    if (op == Pic::Movf && dest == kToW) return WriteInstruction(c, Pic::Movfw, reg.text);
    WriteLine(c, op, Join(reg.text, dest == kToW ? "W" : "F"), reg);
    // Noted after the line, since the instruction itself still runs in the old bank. Movf to F is
    // left out because it writes back the value it read, so FSR's bank bits stay the same.
    if (dest == kToF && op != Pic::Movf) NoteFsrWritten(c, reg.text);
}

void RegisterWithDest(Compiler& c, Pic op, std::string_view name, uint8_t dest) { RegisterWithDest(c, op, RegForSelection(c, name), dest); }

void Register(Compiler& c, Pic op, const Reg& reg) {
    SelectRamBank(c, reg);
    WriteLine(c, op, reg.text, reg);
    // Movwf stores a value unknown here, so the bank becomes unknown; Clrf stores a known 0, so
    // the bank becomes bank 0. The other instructions sent through this function make no bank
    // note.
    if (op == Pic::Movwf) NoteFsrWritten(c, reg.text);
    if (op == Pic::Clrf) NoteFsrCleared(c, reg.text);
}

void Register(Compiler& c, Pic op, std::string_view name) { Register(c, op, RegForSelection(c, name)); }

// With selectBank false the caller answers for the bank: it is already selected, or the register
// is reachable from any bank.
void Bit(Compiler& c, Pic op, const Reg& reg, uint8_t bit, bool selectBank) {
    if (selectBank) SelectRamBank(c, reg);
    WriteLine(c, op, Join(reg.text, std::to_string(bit)), reg);
    // One changed bit is enough to move the bank: Bsf FSR,5 on the 12-bit core makes it unknown,
    // while Bsf FSR,4 changes only the address within the bank and keeps it.
    if ((op == Pic::Bcf || op == Pic::Bsf) && bit >= 5) NoteFsrWritten(c, reg.text);
}

// A bit instruction that neither selects a bank nor skips reads no address: nothing is looked up.
void Bit(Compiler& c, Pic op, std::string_view name, uint8_t bit, bool selectBank) {
    const bool readsBank = selectBank || IsSkip(op);
    // The address 0 in the unlooked-up Reg is only a filler: with no selection and no skip, the
    // name alone reaches the line.
    Bit(c, op, readsBank ? RegForSelection(c, name) : Reg{std::string(name), 0}, bit, selectBank);
}

void Literal(Compiler& c, Pic op, std::string_view lit) { WriteLine(c, op, lit); }
void Bare(Compiler& c, Pic op) { WriteLine(c, op, {}); }

// A STATUS flag instruction: its pseudo-instruction on the 14- and 16-bit cores, the bit
// instruction on STATUS on the 12-bit core.
struct StatusPseudo {
    // A skip's two forms must skip on the same outcome: Skpc skips when carry is set, so its bit
    // instruction is Btfss, and Skpnc pairs with Btfsc.
    Pic pseudo;
    Pic core12;
    uint8_t bit;
};

void WriteStatusPseudo(Compiler& c, const StatusPseudo& p) {
    // STATUS is reachable from every bank, so no selection is made. A skip form still looks the
    // register up, to record that lines may be moved ahead of it.
    if (c.device.core == Core::Bits12) return Bit(c, p.core12, "STATUS", p.bit, false);
    WriteInstruction(c, p.pseudo);
}

// The program counter's low byte and the top-of-stack registers, which Movff cannot take as its
// destination.
bool IsMovffForbiddenDestination(std::string_view dst) { return dst == "PCL" || dst == "TOSL" || dst == "TOSH" || dst == "TOSU"; }

} // namespace

// In this family the W and F suffixes fix where the result goes, and the form without a suffix
// takes it as dest. Pass only kToW or kToF: the line gets F for anything but kToW, whereas the FSR
// note is made only for exactly kToF.
void EmitAddwfW(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Addwf, reg, kToW); }
void EmitAddwfF(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Addwf, reg, kToF); }
void EmitAddwf(Compiler& c, std::string_view reg, uint8_t dest) { RegisterWithDest(c, Pic::Addwf, reg, dest); }
void EmitAndwfW(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Andwf, reg, kToW); }
void EmitAndwfF(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Andwf, reg, kToF); }
void EmitAndwf(Compiler& c, std::string_view reg, uint8_t dest) { RegisterWithDest(c, Pic::Andwf, reg, dest); }
void EmitComfW(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Comf, reg, kToW); }
void EmitComfF(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Comf, reg, kToF); }
void EmitComf(Compiler& c, std::string_view reg, uint8_t dest) { RegisterWithDest(c, Pic::Comf, reg, dest); }
void EmitDecfW(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Decf, reg, kToW); }
void EmitDecfF(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Decf, reg, kToF); }
void EmitDecf(Compiler& c, std::string_view reg, uint8_t dest) { RegisterWithDest(c, Pic::Decf, reg, dest); }
// A skip: the next instruction written is the one it guards, and it is passed over when the
// decremented value is zero. The W form leaves the register itself unchanged.
void EmitDecfszW(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Decfsz, reg, kToW); }
void EmitDecfszF(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Decfsz, reg, kToF); }
void EmitDecfsz(Compiler& c, std::string_view reg, uint8_t dest) { RegisterWithDest(c, Pic::Decfsz, reg, dest); }
void EmitIncfW(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Incf, reg, kToW); }
void EmitIncfF(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Incf, reg, kToF); }
void EmitIncf(Compiler& c, std::string_view reg, uint8_t dest) { RegisterWithDest(c, Pic::Incf, reg, dest); }
void EmitIncfszW(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Incfsz, reg, kToW); }
void EmitIncfszF(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Incfsz, reg, kToF); }
void EmitIncfsz(Compiler& c, std::string_view reg, uint8_t dest) { RegisterWithDest(c, Pic::Incfsz, reg, dest); }
void EmitIorwfW(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Iorwf, reg, kToW); }
void EmitIorwfF(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Iorwf, reg, kToF); }
void EmitIorwf(Compiler& c, std::string_view reg, uint8_t dest) { RegisterWithDest(c, Pic::Iorwf, reg, dest); }
void EmitMovfw(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Movf, reg, kToW); }
void EmitMovfF(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Movf, reg, kToF); }
// For a caller that already holds the looked-up register: it saves the lookup by name that the
// text forms make.
void EmitMovfw(Compiler& c, const Reg& reg) { RegisterWithDest(c, Pic::Movf, reg, kToW); }
void EmitMovfF(Compiler& c, const Reg& reg) { RegisterWithDest(c, Pic::Movf, reg, kToF); }
// Writes the same line as EmitMovfF. Moving the register onto itself sets the zero flag from its
// value and leaves W intact, which a load into W would not.
void EmitMovfTest(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Movf, reg, kToF); }
void EmitMovf(Compiler& c, std::string_view reg, uint8_t dest) { RegisterWithDest(c, Pic::Movf, reg, dest); }
void EmitRlfW(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Rlf, reg, kToW); }
void EmitRlfF(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Rlf, reg, kToF); }
void EmitRlf(Compiler& c, std::string_view reg, uint8_t dest) { RegisterWithDest(c, Pic::Rlf, reg, dest); }
void EmitRrfW(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Rrf, reg, kToW); }
void EmitRrfF(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Rrf, reg, kToF); }
void EmitRrf(Compiler& c, std::string_view reg, uint8_t dest) { RegisterWithDest(c, Pic::Rrf, reg, dest); }
// The register is the minuend: with 7 in the register and 5 in W the result is 2, and carry is set
// because there was no borrow.
void EmitSubwfW(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Subwf, reg, kToW); }
void EmitSubwfF(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Subwf, reg, kToF); }
void EmitSubwf(Compiler& c, std::string_view reg, uint8_t dest) { RegisterWithDest(c, Pic::Subwf, reg, dest); }
void EmitSwapfW(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Swapf, reg, kToW); }
void EmitSwapfF(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Swapf, reg, kToF); }
void EmitSwapf(Compiler& c, std::string_view reg, uint8_t dest) { RegisterWithDest(c, Pic::Swapf, reg, dest); }
void EmitXorwfW(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Xorwf, reg, kToW); }
void EmitXorwfF(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Xorwf, reg, kToF); }
void EmitXorwf(Compiler& c, std::string_view reg, uint8_t dest) { RegisterWithDest(c, Pic::Xorwf, reg, dest); }
void EmitAddwfcW(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Addwfc, reg, kToW); }
void EmitAddwfcF(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Addwfc, reg, kToF); }
void EmitAddwfc(Compiler& c, std::string_view reg, uint8_t dest) { RegisterWithDest(c, Pic::Addwfc, reg, dest); }
void EmitSubwfbW(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Subwfb, reg, kToW); }
void EmitSubwfb(Compiler& c, std::string_view reg, uint8_t dest) { RegisterWithDest(c, Pic::Subwfb, reg, dest); }
// The operands are reversed against Subwfb: here the register and the borrow are taken from W.
void EmitSubfwb(Compiler& c, std::string_view reg, uint8_t dest) { RegisterWithDest(c, Pic::Subfwb, reg, dest); }
void EmitInfsnzW(Compiler& c, std::string_view reg) { RegisterWithDest(c, Pic::Infsnz, reg, kToW); }

void EmitClrf(Compiler& c, std::string_view reg) { Register(c, Pic::Clrf, reg); }
void EmitMovwf(Compiler& c, std::string_view reg) { Register(c, Pic::Movwf, reg); }
void EmitMovwf(Compiler& c, const Reg& reg) { Register(c, Pic::Movwf, reg); }
// The product goes to the product registers, not to the operand, so WriteInstruction tells its
// listener of that implicit write.
void EmitMulwf(Compiler& c, std::string_view reg) { Register(c, Pic::Mulwf, reg); }
void EmitTstfsz(Compiler& c, std::string_view reg) { Register(c, Pic::Tstfsz, reg); }
// The compare skips set the register against W, unsigned: Cpfsgt skips when the register is
// greater than W, Cpfslt when it is less.
void EmitCpfseq(Compiler& c, std::string_view reg) { Register(c, Pic::Cpfseq, reg); }
void EmitCpfsgt(Compiler& c, std::string_view reg) { Register(c, Pic::Cpfsgt, reg); }
void EmitCpfslt(Compiler& c, std::string_view reg) { Register(c, Pic::Cpfslt, reg); }

// Only the 16-bit core has Setf, which is one instruction and may stand under a skip. The other
// cores load 255 and store it, which overwrites W.
void EmitSetf(Compiler& c, std::string_view reg) {
    if (c.device.core == Core::Bits18) return Register(c, Pic::Setf, reg);
    // The check must come before Movlw: once that line is written, the skip is no longer the last
    // line and would not be found pending.
    RefuseSequenceAfterSkip(c, "Setf");
    SelectRamBank(c, RegForSelection(c, reg));
    Literal(c, Pic::Movlw, "255");
    WriteLine(c, Pic::Movwf, reg);
}

// No bank is selected, because Movff carries the full address of both registers.
void EmitMovff(Compiler& c, std::string_view src, std::string_view dst) {
    if (!IsMovffForbiddenDestination(dst)) return WriteLine(c, Pic::Movff, Join(src, dst));
    ReportWarning(c, 1, "Using two part mnemonic MOVFW/MOVWF bacause of destination being " + std::string(dst));
    RefuseSequenceAfterSkip(c, "Movff");
    // The replacement pair passes the byte through W and sets the zero flag, both of which Movff
    // leaves alone. It also selects banks, for each register in turn.
    EmitMovfw(c, src);
    EmitMovwf(c, dst);
}

void EmitBcf(Compiler& c, std::string_view reg, uint8_t bit) { Bit(c, Pic::Bcf, reg, bit, true); }
void EmitBsf(Compiler& c, std::string_view reg, uint8_t bit) { Bit(c, Pic::Bsf, reg, bit, true); }
void EmitBtfsc(Compiler& c, std::string_view reg, uint8_t bit) { Bit(c, Pic::Btfsc, reg, bit, true); }
void EmitBtfss(Compiler& c, std::string_view reg, uint8_t bit) { Bit(c, Pic::Btfss, reg, bit, true); }
// The NoBank forms write no selection. The skips among them still look the register up by name, so
// that a later bank change knows whether it may go ahead of the skip.
void EmitBcfNoBank(Compiler& c, std::string_view reg, uint8_t bit) { Bit(c, Pic::Bcf, reg, bit, false); }
void EmitBsfNoBank(Compiler& c, std::string_view reg, uint8_t bit) { Bit(c, Pic::Bsf, reg, bit, false); }
void EmitBtfscNoBank(Compiler& c, std::string_view reg, uint8_t bit) { Bit(c, Pic::Btfsc, reg, bit, false); }
void EmitBtfssNoBank(Compiler& c, std::string_view reg, uint8_t bit) { Bit(c, Pic::Btfss, reg, bit, false); }
void EmitBcfNoBank(Compiler& c, const Reg& reg, uint8_t bit) { Bit(c, Pic::Bcf, reg, bit, false); }
void EmitBsfNoBank(Compiler& c, const Reg& reg, uint8_t bit) { Bit(c, Pic::Bsf, reg, bit, false); }
void EmitBtfscNoBank(Compiler& c, const Reg& reg, uint8_t bit) { Bit(c, Pic::Btfsc, reg, bit, false); }
void EmitBtfssNoBank(Compiler& c, const Reg& reg, uint8_t bit) { Bit(c, Pic::Btfss, reg, bit, false); }
void EmitBtg(Compiler& c, std::string_view reg, uint8_t bit) { Bit(c, Pic::Btg, reg, bit, true); }

void EmitAddlw(Compiler& c, std::string_view lit) { Literal(c, Pic::Addlw, lit); }
void EmitAndlw(Compiler& c, std::string_view lit) { Literal(c, Pic::Andlw, lit); }
void EmitIorlw(Compiler& c, std::string_view lit) { Literal(c, Pic::Iorlw, lit); }
void EmitMovlw(Compiler& c, std::string_view lit) { Literal(c, Pic::Movlw, lit); }
void EmitRetlw(Compiler& c, std::string_view lit) { Literal(c, Pic::Retlw, lit); }
// W is subtracted from the literal, not the other way round: Sublw 10 with 3 in W gives 7.
void EmitSublw(Compiler& c, std::string_view lit) { Literal(c, Pic::Sublw, lit); }
void EmitXorlw(Compiler& c, std::string_view lit) { Literal(c, Pic::Xorlw, lit); }
void EmitMullw(Compiler& c, std::string_view lit) { Literal(c, Pic::Mullw, lit); }
void EmitMovlb(Compiler& c, std::string_view lit) { Literal(c, Pic::Movlb, lit); }

void EmitClrw(Compiler& c) { Bare(c, Pic::Clrw); }
void EmitClrwdt(Compiler& c) {
    // With the watchdog off no line is written, so a skip placed just before would guard whatever
    // line comes next.
    if (c.set.WatchdogEnabled) Bare(c, Pic::Clrwdt);
}
// Clears the watchdog unless one of the two registers about to be read holds the reset cause.
// Clrwdt sets the time-out and power-down bits there, so the program would read the changed bits
// instead of those the reset left.
void EmitClrwdtBeforeReading(Compiler& c, std::string_view reg, std::string_view other) {
    if (!c.set.WatchdogEnabled) return;
    const std::string_view resetCause = c.device.core == Core::Bits18 ? "RCON" : "STATUS";
    const uint32_t address = RegOf(c, resetCause).address;
    // The address is compared as well as the name, so another name for the same register also
    // counts. An empty name stands for an absent operand and is passed over; one match is enough
    // to leave the instruction out.
    for (const std::string_view read : {reg, other})
        if (!read.empty() && (read == resetCause || RegOf(c, read).address == address)) return;
    Bare(c, Pic::Clrwdt);
}
void EmitNop(Compiler& c) { Bare(c, Pic::Nop); }
void EmitOption(Compiler& c) { Bare(c, Pic::Option); }
void EmitRetfie(Compiler& c) { Bare(c, Pic::Retfie); }
// The baseline core has no Return: Retlw 0 is what assemblers make of it where they accept it.
void EmitReturn(Compiler& c) {
    // Unlike Return, Retlw 0 leaves 0 in W, so on this core a caller cannot get a result back in W
    // through it.
    if (c.device.core == Core::Bits12) return Literal(c, Pic::Retlw, "0");
    Bare(c, Pic::Return);
}
// The port is part of the instruction itself, so it is passed as a plain operand and no bank is
// selected.
void EmitTris(Compiler& c, std::string_view port) { Literal(c, Pic::Tris, port); }

// Jumps and branches write no page selection. WriteInstruction notes the target with the bank in
// force there, and counts Goto and Bra as always taken unless a skip guards them; the flag
// branches may fall through.
void EmitGoto(Compiler& c, std::string_view target) { Literal(c, Pic::Goto, target); }
void EmitBra(Compiler& c, std::string_view target) { Literal(c, Pic::Bra, target); }
void EmitBc(Compiler& c, std::string_view target) { Literal(c, Pic::Bc, target); }
void EmitBnc(Compiler& c, std::string_view target) { Literal(c, Pic::Bnc, target); }
void EmitBz(Compiler& c, std::string_view target) { Literal(c, Pic::Bz, target); }
void EmitBnz(Compiler& c, std::string_view target) { Literal(c, Pic::Bnz, target); }

void EmitClrc(Compiler& c) { WriteStatusPseudo(c, {Pic::Clrc, Pic::Bcf, kCarry}); }
void EmitSetc(Compiler& c) { WriteStatusPseudo(c, {Pic::Setc, Pic::Bsf, kCarry}); }
void EmitClrdc(Compiler& c) { WriteStatusPseudo(c, {Pic::Clrdc, Pic::Bcf, kDigitCarry}); }
void EmitSetdc(Compiler& c) { WriteStatusPseudo(c, {Pic::Setdc, Pic::Bsf, kDigitCarry}); }
void EmitClrz(Compiler& c) { WriteStatusPseudo(c, {Pic::Clrz, Pic::Bcf, kZero}); }
void EmitSetz(Compiler& c) { WriteStatusPseudo(c, {Pic::Setz, Pic::Bsf, kZero}); }
void EmitSkpc(Compiler& c) { WriteStatusPseudo(c, {Pic::Skpc, Pic::Btfss, kCarry}); }
void EmitSkpnc(Compiler& c) { WriteStatusPseudo(c, {Pic::Skpnc, Pic::Btfsc, kCarry}); }
void EmitSkpdc(Compiler& c) { WriteStatusPseudo(c, {Pic::Skpdc, Pic::Btfss, kDigitCarry}); }
void EmitSkpndc(Compiler& c) { WriteStatusPseudo(c, {Pic::Skpndc, Pic::Btfsc, kDigitCarry}); }
void EmitSkpz(Compiler& c) { WriteStatusPseudo(c, {Pic::Skpz, Pic::Btfss, kZero}); }
void EmitSkpnz(Compiler& c) { WriteStatusPseudo(c, {Pic::Skpnz, Pic::Btfsc, kZero}); }

// Overwrites W, which afterwards holds the literal: a call with 10 and count gives Movlw 10, then
// Movwf count. As two instructions it cannot stand under a skip, so that is checked before
// anything is written.
void LoadLiteralToRegister(Compiler& c, std::string_view lit, std::string_view reg) {
    RefuseSequenceAfterSkip(c, "A literal load");
    SelectRamBank(c, RegForSelection(c, reg));
    Literal(c, Pic::Movlw, lit);
    WriteLine(c, Pic::Movwf, reg);
}
