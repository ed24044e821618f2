// The comparison unit's support routines: local labels and the banks jumps reach them in, jumps,
// flags into W, operand moves, the float registers, and the shared routines of the interface.
#include <algorithm>

#include "Compiler.h"
#include "control/Compares/Compare_internal.h"
#include "emit/Code_pages.h"
#include "emit/Instruction_lines.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Moves.h"
#include "emit/Ram_banks.h"
#include "emit/Status_bits.h"
#include "expr/Float_registers.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "symbols/LibraryRequests.h"
#include "symbols/System_variables.h"

namespace compares {

namespace {

// The four flag jumps below share this: whenSet is the flag state that takes the jump, 1 for
// JumpIfZ and JumpIfC, 0 for JumpIfNZ and JumpIfNC.
void StatusJump(Compiler& c, uint8_t whenSet, uint8_t bit, std::string_view target) {
    JumpIfBit(c, whenSet, "STATUS", bit, target);
}

// An integer operand into the accumulator through the package's conversions: BYTE and BIT
// unsigned from W, WORD unsigned, DWORD signed.
void ConvertIntoAccumulator(Compiler& c, const CompareOperand& x) {
    DeclareFloatRegisters(c);
    // FLOAT and constant operands do not get here, because both callers return on them first; that
    // leaves default to DWORD alone. A new operand letter needs its own case, or it would be read
    // as four bytes.
    switch (x.letter) {
    case 'B':
        RequestRoutine(c, &LibraryRequests::NeedByteToFloat);
        EmitMovfw(c, x.name);
        return EmitCall(c, "FLO@0832U");
    case 'T':
        RequestRoutine(c, &LibraryRequests::NeedByteToFloat);
        // The conversion takes its argument in W, so nothing that changes W may be put between
        // this load and the call.
        BitToW(c, x.name, x.bit);
        return EmitCall(c, "FLO@0832U");
    case 'W':
        RequestRoutine(c, &LibraryRequests::NeedWordToFloat);
        MoveByte(c, x.name, "TVQ_AARG");
        MoveByte(c, MakeHighName2(x.name), "TVQ_AARGH");
        return EmitCall(c, "FLO@1632U");
    default:
        RequestRoutine(c, &LibraryRequests::NeedDwordToFloat);
        MoveDword(c, x.name, "TVQ_AARG");
        return EmitCall(c, "FLO@3232S");
    }
}

// The constant encoded while compiling, the bytes written from the lowest fraction byte up to the
// exponent.
void LoadCompareFloatConstant(Compiler& c, std::string_view text, std::string_view reg) {
    // The value is encoded on the host, so the program only stores four bytes: bytes[0] goes to
    // the register's plain name and bytes[3] to its HHH byte.
    const FloatEncoding encoded = EncodeFloatValue(ReadDecimalFloat(text));
    const std::string r(reg);
    LoadByteConstant(c, encoded.bytes[3], r + "HHH");
    LoadByteConstant(c, encoded.bytes[2], r + "HH");
    LoadByteConstant(c, encoded.bytes[1], r + "H");
    LoadByteConstant(c, encoded.bytes[0], r);
}

void PrepareFloatCompare(Compiler& c) {
    UseSystemVariable(c, "_AEXP");
    DeclareFloatAccumulator(c);
    UseSystemVariable(c, "_BEXP");
    DeclareFloatOperandB(c);
}

} // namespace

// Exchanging operands is not negation: Gt becomes Lt here but Le in Complement. The difference
// shows on equal operands: with both at 5, a > b and its mirror b < a are both false, while the
// complement a <= b is true.
CompareOp Mirror(CompareOp op) {
    switch (op) {
    case CompareOp::Gt: return CompareOp::Lt;
    case CompareOp::Lt: return CompareOp::Gt;
    case CompareOp::Ge: return CompareOp::Le;
    case CompareOp::Le: return CompareOp::Ge;
    default: return op;
    }
}

// Applying this twice gives the first operator back. DispatchComparison relies on it to turn "jump
// when false" into an ordinary jump taken when the complement holds. The default case is Ge.
CompareOp Complement(CompareOp op) {
    switch (op) {
    case CompareOp::Eq: return CompareOp::Ne;
    case CompareOp::Ne: return CompareOp::Eq;
    case CompareOp::Gt: return CompareOp::Le;
    case CompareOp::Le: return CompareOp::Gt;
    case CompareOp::Lt: return CompareOp::Ge;
    default: return CompareOp::Lt;
    }
}

// Narrowing to single precision can make different texts equal: 16777217 and 16777216 both give
// 16777216.
float ConstantFloat(std::string_view text) { return static_cast<float>(ReadDecimalFloat(text)); }

bool SingleBank16(const Compiler& c) { return c.device.core == Core::Bits18 && c.symbols.OneBankFlag; }
bool PagedGoto(const Compiler& c) { return c.device.core != Core::Bits18 && JumpPageCount(c) > 1; }

void ClearWatchdogBefore(Compiler& c, const Relation& r) {
    // A constant names no register that the test would read, so its digits are not passed on as a
    // register name.
    const auto read = [](const CompareOperand& o) { return o.letter == 'C' ? std::string_view() : std::string_view(o.name); };
    EmitClrwdtBeforeReading(c, read(r.left), read(r.right));
}

// Each call draws a new label, so a caller must keep the returned name and use the same one for
// the jump and for posting it.
std::string DrawLabel(Compiler& c) { return NewLabel(c, kCompareLabel); }

void PostLocalLabel(Compiler& c, const std::string& label) { PostLabel(c, label); }

// The jump over the last instruction left in bankAtJump; the code that fell here may have changed
// it. Where the two differ the code here goes back to bank 0 when the jump left in it, and
// otherwise knows no bank.
void JoinSkippedBank(Compiler& c, int bankAtJump) {
    if (c.out.CurrentRamBank == bankAtJump) return;
    // This code runs on both paths. For the one that jumped it selects the bank already in force,
    // and for the one that fell through it changes back. With the jump in bank 1 and the
    // fall-through in bank 0, no single bank is right, so the record is dropped.
    if (bankAtJump == 0) return ResetRamBank(c);
    MarkRamBankUnknown(c);
}

void JumpIfBit(Compiler& c, uint8_t whenSet, std::string_view reg, uint8_t bit, std::string_view target) {
    EmitBitTestJump(c, whenSet, reg, bit, target);
}

void JumpIfZ(Compiler& c, std::string_view target) { StatusJump(c, 1, kZero, target); }
void JumpIfNZ(Compiler& c, std::string_view target) { StatusJump(c, 0, kZero, target); }
void JumpIfC(Compiler& c, std::string_view target) { StatusJump(c, 1, kCarry, target); }
void JumpIfNC(Compiler& c, std::string_view target) { StatusJump(c, 0, kCarry, target); }

void JumpAlways(Compiler& c, std::string_view target) { EmitJump(c, target); }

void FJumpAfterSkip(Compiler& c, std::string_view target) {
    SettleRamBankForTest(c, target);
    EmitFJump(c, target);
}

// A conditional branch of this core reaches only about 127 words either way, so a distant label
// needs JumpIfNZ instead.
void BranchNZ(Compiler& c, std::string_view target) { EmitBnz(c, target); }

void BranchZ(Compiler& c, std::string_view target) { EmitBz(c, target); }

void BranchAlways(Compiler& c, std::string_view target) { EmitBra(c, target); }

void LocalJumpIfNZ(Compiler& c, std::string_view target) {
    if (c.device.core == Core::Bits18) return BranchNZ(c, target);
    JumpIfNZ(c, target);
}

void LocalJumpIfZ(Compiler& c, std::string_view target) {
    if (c.device.core == Core::Bits18) return BranchZ(c, target);
    JumpIfZ(c, target);
}

int SkipNextWord(Compiler& c) {
    // Read before the jump is written, since JoinSkippedBank needs the bank that the jumping path
    // carries with it.
    const int bank = c.out.CurrentRamBank;
    // The 16-bit core counts addresses in bytes, so $ + 4 passes the two-byte Bra and one two-byte
    // instruction; the other cores count words, so $ + 2 does the same. A two-word instruction
    // after the jump would be entered in its middle.
    if (c.device.core == Core::Bits18)
        EmitBra(c, "$ + 4");
    else
        EmitGoto(c, "$ + 2");
    return bank;
}

// Movlw leaves every flag alone on every core, so the flag is read after W is set.
void ZeroFlagToW(Compiler& c) {
    // Clrw would set the zero flag itself, and the result would then be 1 whatever the comparison
    // gave.
    EmitMovlw(c, "0");
    EmitBtfscNoBank(c, "STATUS", kZero);
    EmitMovlw(c, "1");
}

void CarryFlagToW(Compiler& c) {
    // Clrw is allowed here, unlike in ZeroFlagToW, because it leaves the carry flag alone.
    EmitClrw(c);
    EmitBtfscNoBank(c, "STATUS", kCarry);
    EmitMovlw(c, "1");
}

// W is not cleared here: with the zero flag set, Btfss skips the Movlw and W keeps what it had. It
// must therefore follow code that leaves W at 0 whenever it sets the flag.
void OneUnlessZero(Compiler& c) {
    EmitBtfssNoBank(c, "STATUS", kZero);
    EmitMovlw(c, "1");
}

void BitToW(Compiler& c, std::string_view var, uint8_t bit) {
    // Clrw would change the zero flag before a STATUS bit is read.
    if (var == "STATUS") {
        EmitMovlw(c, "0");
        EmitBtfsc(c, var, bit);
        EmitMovlw(c, "1");
        return;
    }
    MoveBitToW(c, var, bit);
}

void LoadByteConstant(Compiler& c, uint32_t value, std::string_view dst) {
    // Callers pass shifted but unmasked values; 4660 (0x1234) stores 52 here, and 4660 >> 8 stores
    // 18.
    value &= 0xFF;
    // Clrf and Setf bypass W while the general case leaves the constant in it, and Clrf also sets
    // the zero flag. Code after this call can count on neither W nor that flag.
    if (value == 0) return EmitClrf(c, dst);
    if (value == 255 && c.device.core == Core::Bits18) return EmitSetf(c, dst);
    EmitMovlw(c, Decimal(value));
    EmitMovwf(c, dst);
}

void LoadWConstant(Compiler& c, uint32_t value) {
    value &= 0xFF;
    // Clrw can change the zero flag where Movlw does not, so a flag still needed must be read
    // before this call.
    if (value == 0) return EmitClrw(c);
    EmitMovlw(c, Decimal(value));
}

void LoadWordConstantTo(Compiler& c, uint32_t value, std::string_view dst) {
    LoadByteConstant(c, value >> 8, MakeHighName2(dst));
    LoadByteConstant(c, value, dst);
}

// Only B, W, T and C belong here: default handles a BYTE, and a DWORD sent this way would lose its
// upper three bytes.
void WidenIntoDword(Compiler& c, const CompareOperand& x) {
    for (const std::string_view name : {"PP2", "PP2H", "PP2HH", "PP2HHH"}) UseSystemVariable(c, name);
    switch (x.letter) {
    case 'C': {
        // The pattern is already 32 bits wide, so a negative constant arrives sign-extended: -1
        // fills all four bytes with 255, while 300 gives 1 in PP2H and 44 in PP2.
        const uint32_t v = ConstantValue(x.name);
        LoadByteConstant(c, v >> 24, "PP2HHH");
        LoadByteConstant(c, v >> 16, "PP2HH");
        LoadByteConstant(c, v >> 8, "PP2H");
        return LoadByteConstant(c, v, "PP2");
    }
    case 'W':
        EmitClrf(c, "PP2HHH");
        EmitClrf(c, "PP2HH");
        return MoveWord(c, x.name, "PP2");
    case 'T':
        EmitClrf(c, "PP2HHH");
        EmitClrf(c, "PP2HH");
        EmitClrf(c, "PP2H");
        return MoveBitToByte(c, x.name, x.bit, "PP2");
    default:
        EmitClrf(c, "PP2HHH");
        EmitClrf(c, "PP2HH");
        EmitClrf(c, "PP2H");
        return MoveByte(c, x.name, "PP2");
    }
}

void LoadByteOperandToW(Compiler& c, const CompareOperand& x) {
    if (x.letter == 'C') return LoadWConstant(c, ConstantValue(x.name));
    if (x.letter == 'T') return BitToW(c, x.name, x.bit);
    EmitMovfw(c, x.name);
}

void LoadToFloatAccumulator(Compiler& c, const CompareOperand& x) {
    // A FLOAT is already in the package's format and is copied as four bytes; this path declares
    // no registers itself, unlike the other two.
    if (x.letter == 'F') return MoveDword(c, x.name, "TVQ_AARG");
    if (x.letter == 'C') {
        UseSystemVariable(c, "_AEXP");
        DeclareFloatAccumulator(c);
        return LoadCompareFloatConstant(c, x.name, "TVQ_AARG");
    }
    ConvertIntoAccumulator(c, x);
}

// Integers reach operand B through the accumulator, which they overwrite.
void LoadToFloatOperandB(Compiler& c, const CompareOperand& x) {
    if (x.letter == 'F') return MoveDword(c, x.name, "TVQ_BARG");
    if (x.letter == 'C') {
        UseSystemVariable(c, "_BEXP");
        DeclareFloatOperandB(c);
        return LoadCompareFloatConstant(c, x.name, "TVQ_BARG");
    }
    DeclareFloatRegisters(c);
    UseSystemVariable(c, "_BEXP");
    // When both operands must be loaded and this one is an integer, operand B has to be loaded
    // first, or the conversion destroys the value waiting in the accumulator.
    ConvertIntoAccumulator(c, x);
    MoveDword(c, "TVQ_AARG", "TVQ_BARG");
}

// Sublw computes 1 - W: a test result of 1 gives 0 and sets the zero flag, and 0 gives 1 and
// clears it. The 12-bit core has no Sublw, and Xorlw 1 gives the same two results, but only for a
// W of 0 or 1.
void FloatTestToZero(Compiler& c) {
    if (c.device.core == Core::Bits12) return EmitXorlw(c, "1");
    EmitSublw(c, "1");
}

// The routine name and the request flag must belong together, since the flag asks for the library
// code that the call needs. On the 12-bit core the routine must also leave W at 0 when it sets the
// zero flag, as OneUnlessZero does not clear it.
void CallTestRoutine(Compiler& c, std::string_view routine, bool LibraryRequests::*flag) {
    RequestRoutine(c, flag);
    EmitCall(c, routine);
    if (c.device.core == Core::Bits12) OneUnlessZero(c);
}

void LoadOneAtLabel(Compiler& c, const std::string& holds, bool labelledJump) {
    if (labelledJump) {
        const std::string end = DrawLabel(c);
        JumpAlways(c, end);
        PostLocalLabel(c, holds);
        EmitMovlw(c, "1");
        return PostLocalLabel(c, end);
    }
    const int bank = SkipNextWord(c);
    // Exactly one word may lie between the skip and its landing point. An extra instruction at
    // this label would make the skip land on the Movlw and turn a 0 into 1.
    PlaceLabelOfSkippedWord(c, holds);
    EmitMovlw(c, "1");
    JoinSkippedBank(c, bank);
}

} // namespace compares

using namespace compares;

// The Clrw stands ahead of the label, so only the fall-through runs it and keeps 0; a taken jump
// lands on the Movlw 1. The label is posted here, so the caller must not post it too.
void EmitCompareResult(Compiler& c, std::string_view label) {
    EmitClrw(c);
    LoadOneAtLabel(c, std::string(label), JumpPageCount(c) > 1);
}

void DeclareCompareWorkVars(Compiler& c) {
    for (const std::string_view name : {c.device.core == Core::Bits12 ? "PP4" : "GPR", "PP0", "PP0H", "PP1", "PP1H"}) UseSystemVariable(c, name);
}

void PrepareFloatCompareEq(Compiler& c) {
    PrepareFloatCompare(c);
    RequestRoutine(c, &LibraryRequests::NeedTaeqb32);
}

void PrepareFloatCompareGe(Compiler& c) {
    PrepareFloatCompare(c);
    // The two ordering tests declare this extra work byte; the equality test does without it.
    UseSystemVariable(c, "_FP_TEMPB0");
    RequestRoutine(c, &LibraryRequests::NeedTageb32);
}

void PrepareFloatCompareGt(Compiler& c) {
    PrepareFloatCompare(c);
    UseSystemVariable(c, "_FP_TEMPB0");
    RequestRoutine(c, &LibraryRequests::NeedTagtb32);
}

// The whole state is replaced by a newly built one, so a field added to ConditionState needs a
// default initializer to start each pass with a known value.
void ResetConditionState(Compiler& c) { c.cond = ConditionState{}; }
