#include "emit/Code_pages.h"

#include <string>

#include "Compiler.h"
#include "emit/Instruction_lines.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Ram_banks.h"
#include "emit/Status_bits.h"
#include "emit/Stores.h"
#include "frontend/Messages.h"
#include "symbols/Regs.h"

namespace {

constexpr uint8_t kOverflow = 3, kNegative = 4;
constexpr uint32_t kFirstSfr16 = 0xF80;

bool Paged(const Compiler& c) { return JumpPageCount(c) > 1; }

// The 16-bit core's branches on a STATUS flag: the one taken when the flag is set, and when clear.
struct FlagBranch {
    uint8_t bit;
    std::string_view whenSet;
    std::string_view whenClear;
};
constexpr FlagBranch kFlagBranches[] = {{kCarry, "Bc", "Bnc"}, {kZero, "Bz", "Bnz"}, {kOverflow, "Bov", "Bnov"}, {kNegative, "Bn", "Bnn"}};

const FlagBranch* FindFlagBranch(std::string_view reg, uint8_t bit) {
    if (reg != "STATUS") return nullptr;
    for (const FlagBranch& row : kFlagBranches)
        if (row.bit == bit) return &row;
    return nullptr;
}

// The next jump or call of the 16-bit core, whose first line is the next one written: pass 4 notes
// where it stands; its reach is what the assembly before measured there (Far on the first).
JumpReach TakeJumpSite(Compiler& c, std::string_view target) {
    const uint32_t site = c.out.JumpSitesWritten++;
    if (c.PassNumber == PassKind::WriteOutput) c.out.JumpSites.push_back({c.out.asmlist.size(), std::string(target)});
    const std::vector<JumpReach>& reach = c.drv.measure.reach;
    return site < reach.size() ? reach[site] : JumpReach::Far;
}

// The jump after a 16-bit bit test: Bra where the target lies within its reach, else Goto (through
// the macro name the line writer turns into it).
void WriteTestedJump16(Compiler& c, std::string_view label, JumpReach reach) {
    if (reach == JumpReach::Far) return EmitInstructionLine(c, "Go@to", label);
    EmitBra(c, label);
}

void WriteBitTest(Compiler& c, uint8_t whenSet, const Reg& reg, uint8_t bit) {
    if (whenSet)
        EmitBtfscNoBank(c, reg, bit);
    else
        EmitBtfssNoBank(c, reg, bit);
}

// How a bit-test jump reads its register: where the jump may not leave in the register's bank, the
// result is carried across the bank change in a STATUS flag; a jump that may, tests the register
// in its bank; a register every bank reaches is tested after the jump's bank is settled. A label
// that keeps the bank takes the register's bank while nothing was placed there yet, or when it is
// the bank the code at it assumes; jumps to the other labels go by the bank-0 rule of the core.
struct BitTestForm {
    bool carried;
    bool inRegisterBank;
};

BitTestForm FormFor(Compiler& c, std::string_view label, const Reg& reg, bool unbanked, BitTestForm bankZeroRule) {
    if (!KeepsBankAtLabel(c, label)) return bankZeroRule;
    if (unbanked) return {false, false};
    if (JumpMayArriveIn(c, label, RamBankAfterSelecting(c, reg))) return {false, true};
    return {true, false};
}

void BitTestJump12(Compiler& c, uint8_t whenSet, const Reg& reg, uint8_t bit, std::string_view label, bool unbanked) {
    EmitInstructionLine(c, "set@page", label);
    const BitTestForm form = FormFor(c, label, reg, unbanked, {(reg.address & 0xFFE0) != 0, false});
    if (!form.carried) {
        if (form.inRegisterBank)
            SelectRamBank(c, reg);
        else
            SettleRamBankForTest(c, label);
        WriteBitTest(c, whenSet, reg, bit);
        return EmitGoto(c, label);
    }
    // The digit carry holds the result while the bank goes back to 0.
    if (!unbanked) SelectRamBank(c, reg);
    EmitBcfNoBank(c, "STATUS", kDigitCarry);
    WriteBitTest(c, whenSet, reg, bit);
    EmitBsfNoBank(c, "STATUS", kDigitCarry);
    SettleRamBankForTest(c, label);
    EmitBtfscNoBank(c, "STATUS", kDigitCarry);
    EmitGoto(c, label);
}

void BitTestJump14(Compiler& c, uint8_t whenSet, const Reg& reg, uint8_t bit, std::string_view label, bool unbanked) {
    if (Paged(c)) EmitInstructionLine(c, "set@page", label);
    const bool aboveBank0 = (reg.address & 0xFF80) != 0;
    const bool optimised = c.set.OptimiseBitTest;
    const BitTestForm form = FormFor(c, label, reg, unbanked, {aboveBank0 && !optimised, aboveBank0 && !unbanked && optimised});
    if (form.carried) {
        if (!unbanked) SelectRamBank(c, reg);
        EmitClrdc(c);
        WriteBitTest(c, whenSet, reg, bit);
        EmitSetdc(c);
        SettleRamBankForTest(c, label);
        EmitSkpndc(c);
        return EmitGoto(c, label);
    }
    if (form.inRegisterBank) {
        SelectRamBank(c, reg);
        WriteBitTest(c, whenSet, reg, bit);
        return EmitGoto(c, label);
    }
    SettleRamBankForTest(c, label);
    WriteBitTest(c, whenSet, reg, bit);
    EmitGoto(c, label);
}

void BitTestJump16(Compiler& c, uint8_t whenSet, const Reg& reg, uint8_t bit, std::string_view label, bool unbanked) {
    EmitClrwdtBeforeReading(c, reg.text);
    const bool banked = reg.address > c.device.AccessBankEnd && reg.address < kFirstSfr16;
    const bool optimised = c.set.OptimiseBitTest;
    const BitTestForm form = FormFor(c, label, reg, unbanked, {banked && !optimised, banked && optimised});
    if (form.carried) {
        // The overflow flag holds the result while the bank goes back to 0; G@oto jumps on it.
        EmitBcfNoBank(c, "STATUS", kOverflow);
        if (!unbanked) SelectRamBank(c, reg);
        WriteBitTest(c, whenSet, reg, bit);
        EmitBsfNoBank(c, "STATUS", kOverflow);
        SettleRamBankForTest(c, label);
        const JumpReach reach = TakeJumpSite(c, label);
        if (reach == JumpReach::Branch) return EmitInstructionLine(c, "Bov", label);
        if (reach == JumpReach::Far) return EmitInstructionLine(c, "G@oto", label);
        EmitBtfscNoBank(c, "STATUS", kOverflow);
        return EmitBra(c, label);
    }
    if (form.inRegisterBank)
        SelectRamBank(c, reg);
    else
        SettleRamBankForTest(c, label);
    // A flag of STATUS within a branch's reach: one branch instead of the test and the jump.
    const JumpReach reach = TakeJumpSite(c, label);
    if (const FlagBranch* branch = FindFlagBranch(reg.text, bit); branch && reach == JumpReach::Branch)
        return EmitInstructionLine(c, whenSet ? branch->whenSet : branch->whenClear, label);
    WriteBitTest(c, whenSet, reg, bit);
    WriteTestedJump16(c, label, reach);
}

// The port groups of the 12-bit direction setting: the shadow byte and the Tris operand.
struct PortDirection12 {
    std::string_view shadow;
    std::string_view trisOperand;
};

bool FindPortDirection12(const Compiler& c, std::string_view port, PortDirection12& found) {
    const auto& d = c.device;
    if (port == "PORTA" && d.HasPortA) found = {"TRISA", "PORTA"};
    else if ((port == "PORTB" || port == "GPIO") && d.HasPortB) found = {"TRISB", "PORTB"};
    else if (port == "PORTC" && d.HasPortC) found = {"TRISC", "PORTC"};
    else return false;
    return true;
}

// The leading decimal digits of the text; none reads as 0.
uint32_t LeadingNumber(std::string_view text) {
    uint32_t value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') break;
        value = value * 10 + static_cast<uint32_t>(ch - '0');
    }
    return value;
}

} // namespace

uint32_t JumpPageCount(const Compiler& c) {
    const CodeMeasure& measure = c.drv.measure;
    return measure.inPageZero && !measure.watchdog ? 1 : c.device.CodePageCount;
}

uint32_t PageSettingInstructions(const Compiler& c) {
    if (c.device.CodePageCount <= 1 || c.drv.measure.inPageZero) return 0;
    return c.device.CodePageCount > 2 ? 2 : 1;
}

void EmitCall(Compiler& c, std::string_view name) {
    const bool guarded = SkipIsPending(c);
    ResetRamBank(c);
    if (c.device.core == Core::Bits18) {
        if (c.out.listeners.libraryCalled) c.out.listeners.libraryCalled(c);
        if (TakeJumpSite(c, name) != JumpReach::Far) return EmitInstructionLine(c, "Rcall", name);
        return EmitInstructionLine(c, Paged(c) ? "F@Call" : "Call", name);
    }
    // On the 12-bit core the macro also refuses a destination that a call cannot reach, on one page too.
    const bool checked = c.device.core == Core::Bits12 && c.device.ProgramMemorySize > 256;
    // A routine called from an interrupt handler (the library's, or the compiler's own DATA reader)
    // may use the registers the library uses.
    if (c.out.listeners.libraryCalled) c.out.listeners.libraryCalled(c);
    // F@Call is several instructions on these cores; a skip must skip exactly the Call, so the page
    // is set ahead of the skip. The reach that F@Call checks holds without it: the library lies in
    // the first 256 words, and the driver checks where each CALL of the program lands.
    if (guarded && (Paged(c) || checked)) {
        if (Paged(c)) WriteAheadOfPendingSkip(c, [&] { EmitInstructionLine(c, "set@page", name); });
        return EmitInstructionLine(c, "Call", name);
    }
    EmitInstructionLine(c, Paged(c) || checked ? "F@Call" : "Call", name);
}

void EmitJump(Compiler& c, std::string_view label) {
    const bool guarded = SkipIsPending(c);
    if (guarded)
        SettleRamBankForTest(c, label);
    else
        SettleRamBankForJump(c, label);
    // A jump to itself waits for ever (for an interrupt's handler to do the work): it clears the
    // watchdog on every round, whatever bank selection the label's code begins with.
    if (!guarded && JumpsToItself(c, label)) EmitClrwdt(c);
    if (c.device.core == Core::Bits18) return EmitFJump(c, label);
    if (!Paged(c)) return EmitGoto(c, label);
    // F@Jump is several instructions on these cores; a skip must skip exactly the Goto, so the page
    // is set ahead of the skip.
    if (guarded) {
        WriteAheadOfPendingSkip(c, [&] { EmitInstructionLine(c, "set@page", label); });
        return EmitGoto(c, label);
    }
    EmitInstructionLine(c, "F@Jump", label);
}

void EmitJumpToTopWords(Compiler& c, uint32_t address) {
    const std::string target = std::to_string(address);
    if (!c.drv.measure.inPageZero) return EmitJump(c, target);
    // Every jump and call of a program in page 0 leaves the page bits clear: only those of the top
    // words' page are set.
    ResetRamBank(c);
    if (address & 512) EmitBsfNoBank(c, "STATUS", 5);
    if (address & 1024) EmitBsfNoBank(c, "STATUS", 6);
    EmitGoto(c, target);
}

void EmitFJump(Compiler& c, std::string_view label) {
    if (c.device.core == Core::Bits18 && TakeJumpSite(c, label) != JumpReach::Far) return EmitBra(c, label);
    EmitInstructionLine(c, "F@Jump", label);
}

void EmitBitTestJump(Compiler& c, uint8_t whenSet, std::string_view name, uint8_t bit, std::string_view label) {
    RefuseSequenceAfterSkip(c, "A bit-test jump");
    // Looked up once, for the bank class, the address and every selection and test that follows.
    const Reg reg = RegOf(c, name);
    const bool unbanked = IsUnbankedRegister(c, reg);
    if (unbanked && !Paged(c)) {
        SettleRamBankForTest(c, label);
        WriteBitTest(c, whenSet, reg, bit);
        return EmitGoto(c, label);
    }
    switch (c.device.core) {
    case Core::Bits12: return BitTestJump12(c, whenSet, reg, bit, label, unbanked);
    case Core::Bits18: return BitTestJump16(c, whenSet, reg, bit, label, unbanked);
    default: return BitTestJump14(c, whenSet, reg, bit, label, unbanked);
    }
}

// On the 16-bit core the branch follows the register's own bank selection; the bank the label
// takes is settled in between (Movlb leaves the flags alone).
void EmitIncfJumpIfZero(Compiler& c, std::string_view reg, std::string_view target, uint8_t dest) {
    EmitIncf(c, reg, dest);
    if (c.device.core != Core::Bits18) return EmitBitTestJump(c, 1, "STATUS", kZero, target);
    SettleRamBankForTest(c, target);
    EmitBz(c, target);
}

void EmitDecfJumpIfNotZero(Compiler& c, std::string_view reg, std::string_view target, uint8_t dest) {
    EmitDecf(c, reg, dest);
    if (c.device.core != Core::Bits18) return EmitBitTestJump(c, 0, "STATUS", kZero, target);
    SettleRamBankForTest(c, target);
    EmitBnz(c, target);
}

void EmitDebugHook(Compiler& c, std::string_view handlerLabel, const std::optional<Reg>& lineVariable) {
    const std::string returnLabel = NewLabel(c, kDebugReturnLabel);
    if (lineVariable) LoadWordConstant(c, std::to_string(c.cur.CurrentSourceLine), lineVariable->text);
    EmitMovlw(c, returnLabel + " & 255");
    EmitMovwf(c, "DBG#ADDR");
    EmitMovlw(c, returnLabel + " >> 8");
    EmitMovwf(c, "DBG#ADDRH");
    EmitJump(c, handlerLabel);
    EmitAsmLine(c, returnLabel);
}

namespace {

// 12-bit core: where code stands that goes into the free lower-half stretch (tb@hole up to
// tb@end) when it fits there: the flag that it went and the address the code goes on at. A table
// and the called subroutine around a table each have their own, since one may stand in the other.
struct HoleReturn {
    std::string_view flag, back;
};
constexpr HoleReturn kTableHole{"tb@inhole", "tb@back"};
constexpr HoleReturn kSubroutineHole{"tb@sinhole", "tb@sback"};

// Opens the test whether `words` fit the stretch (with a further condition, when given); when
// they do the code goes there. The caller writes the else part after the flag's clearing.
void EnterHoleIfRoom(Compiler& c, const HoleReturn& hole, std::string_view words, std::string_view condition = {}) {
    EmitAsmLine(c, "\tif ((tb@end - tb@hole) > " + std::string(words) + ")" + std::string(condition));
    EmitAsmLine(c, std::string(hole.back) + " set $");
    EmitAsmLine(c, "\tOrg tb@hole");
    EmitAsmLine(c, std::string(hole.flag) + " set 1");
    EmitAsmLine(c, "\telse");
    EmitAsmLine(c, std::string(hole.flag) + " set 0");
}

// After the code that may have gone into the stretch: the stretch now starts after it, and the
// code goes on where it was met.
void LeaveHole(Compiler& c, const HoleReturn& hole) {
    EmitAsmLine(c, "\tif " + std::string(hole.flag));
    EmitAsmLine(c, "tb@hole set $");
    EmitAsmLine(c, "\tOrg " + std::string(hole.back));
    EmitAsmLine(c, "\tendif");
}

// 12-bit core: a table that would stand across a 256-word boundary or in the upper half of its page
// (where a computed jump, which clears bit 8 of the program counter, cannot reach it) goes into the
// free lower-half words that an earlier table left behind when it moved on to the next page, if it
// fits there, and the code goes on where it stood; otherwise it moves on to the next page's lower
// half itself, leaving the rest of its own lower half as the free stretch when that is the larger.
// Assembler variables carry the stretch (tb@hole up to tb@end, set to 0 in the library file), so
// that the tables find room whatever their order in the program. A table of Gotos without page
// bits of their own (a short BRANCH's) takes a stretch only in its own page, where its labels are.
void AlignTableToPage12(Compiler& c, const std::string& label, std::string_view length, TableEntries entries) {
    const std::string misplaced = "\tif((($ >> 8) != (($ + " + std::string(length) + ") >> 8)) || (($ & 256) != 0))";
    EmitAsmLine(c, misplaced);
    if (Paged(c)) EmitInstructionLine(c, "set@page", label);
    EmitGoto(c, label);
    const std::string_view samePage = entries == TableEntries::JumpInPage ? " && (((tb@hole ^ $) >> 9) == 0)" : "";
    EnterHoleIfRoom(c, kTableHole, length, samePage);
    // The jump may itself have carried the table over the boundary, to the start of a stretch where
    // it stands whole: it moves on only if it still stands across, or it would skip a whole page
    // and fall off the end of a small part.
    EmitAsmLine(c, misplaced);
    EmitAsmLine(c, "\tif (($ & 256) == 0) && (((($ | 255) + 1) - $) > (tb@end - tb@hole))");
    EmitAsmLine(c, "tb@hole set $");
    EmitAsmLine(c, "tb@end set ($ | 255) + 1");
    EmitAsmLine(c, "\tendif");
    EmitAsmLine(c, "\tOrg (($ + 511) & 65024)");
    EmitAsmLine(c, "\tendif");
    EmitAsmLine(c, "\tendif");
    EmitAsmLine(c, label);
    EmitAsmLine(c, "\telse");
    EmitAsmLine(c, "tb@inhole set 0");
    EmitAsmLine(c, "\tendif");
}

} // namespace

std::string AlignTableToPage(Compiler& c, std::string_view length, TableEntries entries) {
    const std::string label = NewLabel(c, kTableAlignLabel);
    if (c.device.core == Core::Bits18) return {};
    if (c.device.core == Core::Bits12) {
        AlignTableToPage12(c, label, length, entries);
        return label;
    }
    const std::string misplaced = "\tif($ >> 8) != (($ + " + std::string(length) + ") >> 8)";
    EmitAsmLine(c, misplaced);
    // The next 256-word boundary may start another code page, which a Goto reaches only with the
    // page bits set for it.
    if (Paged(c)) EmitInstructionLine(c, "set@page", label);
    EmitGoto(c, label);
    // The jump may itself have carried the table over the boundary, to the start of a stretch where
    // it stands whole: it moves on only if it still stands across.
    EmitAsmLine(c, misplaced);
    EmitAsmLine(c, "\tOrg (($ + 255) & 65280)");
    EmitAsmLine(c, "\tendif");
    EmitAsmLine(c, label);
    EmitAsmLine(c, "\tendif");
    return label;
}

void EndTableAlignment(Compiler& c) {
    if (c.device.core != Core::Bits12) return;
    LeaveHole(c, kTableHole);
}

std::string AlignCalledTable12(Compiler& c, uint32_t words) {
    const std::string label = NewLabel(c, kTableAlignLabel);
    EmitAsmLine(c, "\tif(($ & 256) != 0)");
    EnterHoleIfRoom(c, kSubroutineHole, std::to_string(words));
    EmitAsmLine(c, "\tOrg (($ + 511) & 65024)");
    EmitAsmLine(c, label);
    EmitAsmLine(c, "\tendif");
    EmitAsmLine(c, "\telse");
    EmitAsmLine(c, "tb@sinhole set 0");
    EmitAsmLine(c, "\tendif");
    return label;
}

void EndCalledTableAlignment12(Compiler& c) { LeaveHole(c, kSubroutineHole); }

void SetPortDirection12(Compiler& c, std::string_view value, std::string_view port) {
    PortDirection12 group;
    if (!FindPortDirection12(c, port, group)) return;
    if (LeadingNumber(value) != 0) {
        EmitMovlw(c, value);
        EmitMovwf(c, group.shadow);
    } else {
        EmitClrf(c, group.shadow);
        EmitClrw(c);
    }
    EmitTris(c, group.trisOperand);
}

void SetPinDirection12(Compiler& c, std::string_view value, std::string_view port, uint8_t bit) {
    PortDirection12 group;
    if (!FindPortDirection12(c, port, group)) return;
    if (LeadingNumber(value) & 1)
        EmitBsf(c, group.shadow, bit);
    else
        EmitBcf(c, group.shadow, bit);
    EmitMovfw(c, group.shadow);
    EmitTris(c, group.trisOperand);
}

void SettleRamBankAtLabel(Compiler& c) {
    if (c.set.OptimiseBitTest && c.device.core != Core::Bits12) return MarkRamBankUnknown(c);
    ResetRamBank(c);
}

void PostLabel(Compiler& c, std::string_view text) {
    if (PlaceBankJoinLabel(c, text)) return;
    PlaceLabelLine(c, text);
    SettleRamBankAtLabel(c);
}

std::string MakeFreshLabel(Compiler& c) {
    const std::string label = NewLabel(c, kFreshLabel);
    PostLabel(c, label);
    return label;
}
