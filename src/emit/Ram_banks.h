// RAM bank tracking: the bank that the generated code is known to have selected (CurrentRamBank)
// and the fewest bank-bit changes to move between banks. Every change of the assumption is also
// written as a "ram_bank = n" line, which the library's bank macros read at assembly time.
//
// Bank of a register, from its RAM address: 12-bit core address bits 5-6 (selected by FSR bits 5-6),
// 14-bit core address bits 7-8 (STATUS bits 5-6, RP0 and RP1), 16-bit core address >> 8 (Movlb).
// Bank n > 0 is selected only when RamBankLimit >= n on the 12- and 14-bit cores.
//
// Every register comes as a Reg its caller built (RegForSelection, symbols/Regs.h), and its address
// is used as it stands: the bank code looks no name up.
//
// The assumption may be unknown (kUnknownRamBank): the next selection then writes every bank bit.
//
// The bank bits are written through the instruction line writer alone: FSR on the 12-bit core and
// STATUS on the 14-bit core are reachable from every bank, and Movlb needs no bank, so a bank
// change never needs a bank of its own. Right after a skip, a selection goes ahead of the skip.
#pragma once

#include <string_view>

#include "emit/Reg.h"

struct Compiler;

// True when an access to the register needs no bank selection on the current core: the access RAM
// and SFRs of the 16-bit core, addresses 0-15 on the 12-bit core, and on the 14-bit core INDF,
// FSR, STATUS, PCLATH, INTCON and PCL by name, plus the RAM at 0x70-0x7F of each bank when
// BANK_SELECT_SWITCH is 1 and the device shares it among all its banks.
bool IsUnbankedRegister(const Compiler& c, const Reg& reg);
// True when the register is reached with bank 0 selected: unbanked, or in bank 0.
bool ReachedFromBankZero(const Compiler& c, const Reg& reg);
// Makes the register reachable, writing only the bank bits that differ from the assumed bank.
void SelectRamBank(Compiler& c, const Reg& reg);
// 12-bit core: sets FSR's bank bits to the bank of the register's address (bits 5-6) even when the
// register is one that every bank reaches: an address formed in FSR keeps its own bank bits, which a
// selection for another register changes.
void SelectFsrBankOf(Compiler& c, const Reg& reg);
// Selects the register's bank writing every bank bit (or the Movlb), whatever is assumed; the
// bank line is always written. For SET_BANK.
void ForceRamBank(Compiler& c, const Reg& reg);
// Selects bank 0 explicitly, whatever is assumed: both bank bits cleared (Movlb 0 on the 16-bit
// core) and the bank line always written. For RESET_BANK and labels that force bank 0.
void ForceRamBankZero(Compiler& c);
// Returns to bank 0, clearing only the bank bits that the assumed bank has set (all of them when
// it is unknown); writes "ram_bank = 0" when the assumption was not 0.
void ResetRamBank(Compiler& c);
// Writes no instruction: the 12-bit FSR was just loaded with the register's address, so its bank
// bits are the address's. Writes the bank line.
void AssumeRamBank(Compiler& c, const Reg& reg);
// Writes nothing: from here on the selected bank is unknown (code reached from places that may have
// left different banks selected), so the next selection writes every bank bit.
void MarkRamBankUnknown(Compiler& c);

// The bank a selection for the register leaves selected: its own, or the assumed bank when it
// needs none (or lies above the banks the device selects).
int RamBankAfterSelecting(Compiler& c, const Reg& reg);

// Writes a label's line. A jump to the label with no instruction but bank selections written
// after it goes to itself (JumpsToItself), as a jump from a label that follows code in another
// bank does over the selection of bank 0 there.
void PlaceLabelLine(Compiler& c, std::string_view label);
bool JumpsToItself(const Compiler& c, std::string_view label);

// Labels the compiler makes for its blocks (IF, SELECT, the loops, FOR and NEXT) keep the bank all
// the ways into them agree on, instead of starting in bank 0 as a program's labels do: the jumps
// written ahead of the label and the code falling into it, known in this pass, and the jumps back
// to it written after it, known from the pass before. Where the ways in disagree, or one is
// unknown, the label clears the bank bits any of them may have set, and bank 0 is assumed.
//
// True when the label keeps the bank: it was written with its bank settled. Otherwise nothing is
// written (a label of another kind).
bool PlaceBankJoinLabel(Compiler& c, std::string_view label);
// A label just after a jump over the one word that follows the label (Goto $ + 2): no bank change
// may stand between them, so where the ways in disagree the code after it knows no bank.
void PlaceLabelOfSkippedWord(Compiler& c, std::string_view label);
// True for a label that keeps the bank.
bool KeepsBankAtLabel(Compiler& c, std::string_view label);
// True when a jump to the label may leave with bank selected: any bank ahead of a label that keeps
// the bank, the bank the code at it assumes once it is placed, bank 0 for every other label.
bool JumpMayArriveIn(Compiler& c, std::string_view label, int bank);
// Before a jump to the label that is always taken: bank 0 for a label of another kind
// (ResetRamBank); nothing ahead of a label that keeps the bank (the jump notes the bank it leaves
// with); after it, the bank the code there assumes.
void SettleRamBankForJump(Compiler& c, std::string_view label);
// Before a jump the code may pass (after a test or a skip): as SettleRamBankForJump, but ahead of
// a label that keeps the bank, bank 0 is selected first where the bank is unknown, or where the
// ways into the label disagreed in the pass before (and the bank bits were cleared there), so that
// the jump and the code after it reach the label in one bank.
void SettleRamBankForTest(Compiler& c, std::string_view label);

// Per-pass reset: bank 0 assumed, no skip pending, no label drawn.
void ResetRamBankState(Compiler& c);
