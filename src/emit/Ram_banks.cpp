#include "emit/Ram_banks.h"

#include <bit>
#include <string>

#include "Compiler.h"
#include "emit/Instruction_lines.h"
#include "emit/Labels.h"
#include "frontend/Messages.h"
#include "symbols/Regs.h"

namespace {

constexpr uint32_t kFirstSfr16 = 0xF80; // the 16-bit core's special-function registers start here


// FSR on the 12-bit core and STATUS on the 14-bit core are reachable from every bank, so the bank
// bits are written without a selection of their own.
std::string_view BankBitRegister(const Compiler& c) { return c.device.core == Core::Bits12 ? "FSR" : "STATUS"; }

void WriteBankBit(Compiler& c, uint8_t bit, bool set) {
    WriteInstruction(c, set ? Pic::Bsf : Pic::Bcf, std::string(BankBitRegister(c)) + "," + std::to_string(bit));
    ++c.out.BankSelectionsWritten;
}

void WriteMovlb(Compiler& c, int bank) {
    WriteInstruction(c, Pic::Movlb, std::to_string(bank));
    ++c.out.BankSelectionsWritten;
}

uint64_t WorkWritten(const Compiler& c) { return c.out.InstructionsWritten - c.out.BankSelectionsWritten; }

void WriteBankLine(Compiler& c, int bank) { EmitAsmLine(c, "ram_bank = " + std::to_string(bank)); }

int BankOfAddress(const Compiler& c, uint32_t address) {
    if (c.device.core == Core::Bits12) return static_cast<int>((address & 0x60) >> 5);
    if (c.device.core == Core::Bits18) return static_cast<int>(address >> 8);
    return static_cast<int>((address & 0x180) >> 7);
}

bool Selectable(const Compiler& c, int bank) { return bank == 0 || c.device.RamBankLimit >= static_cast<uint32_t>(bank); }

// Banked RAM of the 16-bit core: above the access RAM and below the SFRs.
bool Banked16(const Compiler& c, uint32_t address) { return address > c.device.AccessBankEnd && address < kFirstSfr16; }

// The top 16 bytes of each bank, where the device really gives every bank the same RAM there: the
// 16F73's banks keep their own 0x70-0x7F, and the 16F84A has no RAM there at all.
bool InSharedRam14(const Compiler& c, uint32_t address) {
    const uint32_t low = address & 0x7F;
    const BankRange& shared = c.device.SharedRam;
    return address <= 0x1FF && low >= 0x70 && shared.start != 0 && low >= shared.start && low <= shared.end;
}

// The bank bits that move the 12- or 14-bit core from the assumed bank to bank; every bit the
// device has when the assumption is unknown. Bit 5 is written before bit 6.
void WriteBankBitChanges(Compiler& c, int bank) {
    const int assumed = c.out.CurrentRamBank;
    if (assumed == kUnknownRamBank) {
        if (c.device.RamBankLimit >= 1) WriteBankBit(c, 5, bank & 1);
        if (c.device.RamBankLimit >= 2) WriteBankBit(c, 6, bank & 2);
        return;
    }
    const int changed = assumed ^ bank;
    if (changed & 1) WriteBankBit(c, 5, bank & 1);
    if (changed & 2) WriteBankBit(c, 6, bank & 2);
}

void ChangeAssumedBank(Compiler& c, int bank) {
    const int old = c.out.CurrentRamBank;
    c.out.CurrentRamBank = bank;
    if (old != bank) WriteBankLine(c, bank);
}

bool Unbanked(const Compiler& c, std::string_view name, uint32_t address) {
    if (c.device.core == Core::Bits18) return !Banked16(c, address);
    if (c.device.core == Core::Bits12) return address <= 15;
    return (c.set.BankSelectSwitch == 1 && InSharedRam14(c, address)) || IsCommonRegister14(c, name);
}

void SelectBank(Compiler& c, std::string_view name, uint32_t address) {
    if (Unbanked(c, name, address)) return;
    if (c.device.core == Core::Bits18) {
        const int bank = BankOfAddress(c, address);
        if (!Banked16(c, address) || bank == c.out.CurrentRamBank) return;
        WriteMovlb(c, bank);
        return ChangeAssumedBank(c, bank & 0xFF);
    }
    const int bank = BankOfAddress(c, address);
    if (!Selectable(c, bank)) return;
    WriteBankBitChanges(c, bank);
    ChangeAssumedBank(c, bank);
}

void ResetBank(Compiler& c) {
    const int assumed = c.out.CurrentRamBank;
    if (assumed == 0) return;
    if (c.device.core == Core::Bits18) {
        WriteMovlb(c, 0);
    } else if (assumed == kUnknownRamBank) {
        WriteBankBitChanges(c, 0);
    } else {
        if (assumed & 1) WriteBankBit(c, 5, false);
        if (c.device.RamBankLimit >= 2 && (assumed & 2)) WriteBankBit(c, 6, false);
    }
    ChangeAssumedBank(c, 0);
}

// Moves from the assumed bank to bank, by its number.
void SelectBankNumber(Compiler& c, int bank) {
    if (bank == c.out.CurrentRamBank) return;
    if (c.device.core == Core::Bits18)
        WriteMovlb(c, bank);
    else
        WriteBankBitChanges(c, bank);
    ChangeAssumedBank(c, bank);
}

// Where the ways into a label disagree: the bank bits any of them may have set are cleared after
// the label (Movlb 0 on the 16-bit core), so that every way in goes on in bank 0.
uint32_t ClearBanksAtLabel(Compiler& c, const BankArrivals& in) {
    uint32_t cleared = 0;
    if (in.unknown) {
        cleared = 3;
    } else {
        for (uint32_t banks = in.banks; banks != 0; banks &= banks - 1) cleared |= static_cast<uint32_t>(std::countr_zero(banks));
    }
    if (c.device.core == Core::Bits18) {
        WriteMovlb(c, 0);
    } else {
        if ((cleared & 1) && c.device.RamBankLimit >= 1) WriteBankBit(c, 5, false);
        if ((cleared & 2) && c.device.RamBankLimit >= 2) WriteBankBit(c, 6, false);
    }
    ChangeAssumedBank(c, 0);
    return cleared;
}

} // namespace

bool IsUnbankedRegister(const Compiler& c, const Reg& reg) { return Unbanked(c, reg.text, reg.address); }

bool ReachedFromBankZero(const Compiler& c, const Reg& reg) {
    return Unbanked(c, reg.text, reg.address) || BankOfAddress(c, reg.address) == 0;
}

void SelectRamBank(Compiler& c, const Reg& reg) {
    WriteAheadOfPendingSkip(c, [&] { SelectBank(c, reg.text, reg.address); });
}

void SelectFsrBankOf(Compiler& c, const Reg& reg) {
    const int bank = BankOfAddress(c, reg.address);
    if (c.device.core != Core::Bits12 || !Selectable(c, bank)) return;
    WriteAheadOfPendingSkip(c, [&] {
        WriteBankBitChanges(c, bank);
        ChangeAssumedBank(c, bank);
    });
}

void ForceRamBank(Compiler& c, const Reg& reg) {
    const uint32_t address = reg.address;
    if (Unbanked(c, reg.text, address)) return;
    const int bank = BankOfAddress(c, address);
    if (c.device.core == Core::Bits18) {
        if (!Banked16(c, address)) return;
        WriteMovlb(c, bank);
        c.out.CurrentRamBank = bank & 0xFF;
        return WriteBankLine(c, c.out.CurrentRamBank);
    }
    if (!Selectable(c, bank)) return;
    WriteBankBit(c, 5, bank & 1);
    // A two-bank 14-bit part has no RP1 to clear; everywhere else bit 6 is written too.
    if (bank != 1 || c.device.core == Core::Bits12 || c.device.RamBankLimit >= 2) WriteBankBit(c, 6, bank & 2);
    c.out.CurrentRamBank = bank;
    WriteBankLine(c, bank);
}

void ForceRamBankZero(Compiler& c) {
    if (c.device.core == Core::Bits18) {
        WriteMovlb(c, 0);
    } else {
        WriteBankBit(c, 5, false);
        WriteBankBit(c, 6, false);
    }
    c.out.CurrentRamBank = 0;
    WriteBankLine(c, 0);
}

void ResetRamBank(Compiler& c) {
    WriteAheadOfPendingSkip(c, [&] { ResetBank(c); });
}

void AssumeRamBank(Compiler& c, const Reg& reg) {
    const int bank = static_cast<int>((reg.address & 0x60) >> 5);
    c.out.CurrentRamBank = bank;
    WriteBankLine(c, bank);
}

void MarkRamBankUnknown(Compiler& c) { c.out.CurrentRamBank = kUnknownRamBank; }

int RamBankAfterSelecting(Compiler& c, const Reg& reg) {
    const uint32_t address = reg.address;
    if (Unbanked(c, reg.text, address)) return c.out.CurrentRamBank;
    const int bank = BankOfAddress(c, address);
    if (c.device.core == Core::Bits18) return bank & 0xFF;
    return Selectable(c, bank) ? bank : c.out.CurrentRamBank;
}

namespace {

// bound: the instruction after the label must follow it at once (a skip before the label guards
// it, or a jump over one word before the label skips it), so no bank change may stand after it.
bool PlaceJoin(Compiler& c, std::string_view label, bool bound) {
    BankJoin* join = FindBankJoin(c, label);
    if (join == nullptr || join->placed) return false;
    BankArrivals in = join->before;
    bool jumpsBack = false;
    if (const auto it = c.joins.learned.find(label); it != c.joins.learned.end()) {
        in.banks |= it->second.after.banks;
        in.unknown = in.unknown || it->second.after.unknown;
        jumpsBack = it->second.after.banks != 0 || it->second.after.unknown;
        join->resetAhead = it->second.resetAhead;
    }
    const bool fallsThrough = CodeFallsThrough(c);
    const bool guarded = SkipIsPending(c);
    bound = bound || guarded;
    // Where the jumps agree on a bank and the code falling in has another, that code selects the
    // jumps' bank before the label: a label between a skip and the instruction it guards (the 1 of
    // a comparison's value) can have no bank change after it, so the selection goes ahead of the
    // skip; and at a loop's top, which the jumps back reach, the selection is made once on the way
    // into the loop instead of on every round, and the body starts in the bank its end left.
    const bool jumpsAgree = !in.unknown && std::has_single_bit(in.banks);
    if (fallsThrough && jumpsAgree && (guarded || (jumpsBack && !bound)))
        WriteAheadOfPendingSkip(c, [&] { SelectBankNumber(c, std::countr_zero(in.banks)); });
    // A label nothing reaches yet keeps the bank the text holds; the jumps back to it select that.
    if (fallsThrough || (in.banks == 0 && !in.unknown)) AddArrival(in, c.out.CurrentRamBank);
    PlaceLabelLine(c, label);
    join->placed = true;
    if (!in.unknown && std::has_single_bit(in.banks)) {
        join->kept = std::countr_zero(in.banks);
        ChangeAssumedBank(c, join->kept);
    } else if (bound) {
        // Any bank may be selected here; the code after the label selects fully.
        join->cleared = 3;
        MarkRamBankUnknown(c);
    } else {
        join->cleared = ClearBanksAtLabel(c, in);
        join->resetAhead = true;
    }
    return true;
}

} // namespace

void PlaceLabelLine(Compiler& c, std::string_view label) {
    EmitAsmLine(c, label);
    c.out.LastLabel = label;
    c.out.WorkAtLastLabel = WorkWritten(c);
}

bool JumpsToItself(const Compiler& c, std::string_view label) {
    return label == c.out.LastLabel && WorkWritten(c) == c.out.WorkAtLastLabel;
}

bool PlaceBankJoinLabel(Compiler& c, std::string_view label) { return PlaceJoin(c, label, false); }

void PlaceLabelOfSkippedWord(Compiler& c, std::string_view label) {
    if (!PlaceJoin(c, label, true)) PlaceLabelLine(c, label);
}

bool KeepsBankAtLabel(Compiler& c, std::string_view label) { return FindBankJoin(c, label) != nullptr; }

bool JumpMayArriveIn(Compiler& c, std::string_view label, int bank) {
    const BankJoin* join = FindBankJoin(c, label);
    if (join == nullptr) return bank == 0;
    return !join->placed || JoinAccepts(c, *join, bank);
}

void SettleRamBankForJump(Compiler& c, std::string_view label) {
    BankJoin* join = FindBankJoin(c, label);
    if (join == nullptr) return ResetRamBank(c);
    if (!join->placed) return;
    // The bank this jump back leaves with unless it selects another, for the next pass. From an
    // unknown bank it selects every bank bit whatever the label assumes: no reason for the label
    // to clear banks.
    if (c.out.CurrentRamBank != kUnknownRamBank) AddArrival(join->after, c.out.CurrentRamBank);
    if (JoinAccepts(c, *join, c.out.CurrentRamBank)) return;
    if (join->kept == kUnknownRamBank) return ResetRamBank(c);
    WriteAheadOfPendingSkip(c, [&] { SelectBankNumber(c, join->kept); });
}

void SettleRamBankForTest(Compiler& c, std::string_view label) {
    const BankJoin* join = FindBankJoin(c, label);
    if (join == nullptr || join->placed) return SettleRamBankForJump(c, label);
    // Ahead of a label whose ways in disagreed in the pass before, and which cleared the bank bits:
    // bank 0 serves both the jump and the code after the test, which then meet the label in one
    // bank, as they did before labels kept banks. Once chosen, the label stays so in the passes
    // after, where it may not clear any more. A skip that reads a banked register keeps its bank.
    // An unknown bank goes back to 0 ahead of any such label.
    const auto it = c.joins.learned.find(label);
    const bool resetAhead = it != c.joins.learned.end() && it->second.resetAhead;
    const bool movable = !SkipIsPending(c) || c.out.LastSkip.bankFree;
    if ((resetAhead && movable) || c.out.CurrentRamBank == kUnknownRamBank) ResetRamBank(c);
}

void ResetRamBankState(Compiler& c) {
    c.out.CurrentRamBank = 0;
    c.out.LastLabel.clear();
    ForgetPendingSkip(c);
    StartBankJoinPass(c);
}
