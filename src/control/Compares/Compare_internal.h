// What the comparison templates share: the relation they receive, the table runner, the local
// labels and jumps with their RAM-bank bookkeeping, flags into W, and the operand moves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "control/Compares.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "operators/Operator_helpers.h"
#include "symbols/LibraryRequests.h"

struct Compiler;

namespace compares {

// One relation as a template receives it: after any exchange of the operands, with the operator
// that holds for the operands in their new order.
struct Relation {
    CompareOp op = CompareOp::Eq;
    bool value = false; // truth value in W rather than a jump
    CompareOperand left, right;
    std::string label; // jump forms: where to go when the relation holds
};

using Template = void (*)(Compiler& c, const Relation& r);

// The operator that holds with the operands exchanged (a < b is b > a).
CompareOp Mirror(CompareOp op);
// The operator that holds exactly when op does not.
CompareOp Complement(CompareOp op);

// Runs the table's emitter for the relation, inside an emitter that is running (local labels of
// the caller stay valid). A relation a constant decides is settled here.
void RunJump(Compiler& c, CompareOp op, const CompareOperand& left, const CompareOperand& right, std::string_view label);
void RunValue(Compiler& c, CompareOp op, const CompareOperand& left, const CompareOperand& right);
// Runs t on the relation with its operands exchanged and its operator mirrored.
void RunExchanged(Compiler& c, const Relation& r, Template t);

// Constants (their 32-bit pattern is ConstantValue of emit/Name_helpers.h): the text read as a
// single-precision number.
float ConstantFloat(std::string_view text);

// The 16-bit core with every variable in the access bank: compare-and-skip instructions may be
// followed by a jump with no bank change between them.
bool SingleBank16(const Compiler& c);

// The Clrwdt a relation's test begins with while the watchdog runs, so that a loop that waits on a
// condition keeps it from running out: none when an operand holds the reset cause (see
// EmitClrwdtBeforeReading), so that a program can test why it was reset.
void ClearWatchdogBefore(Compiler& c, const Relation& r);

// Local labels: "cp@lb" and the next CompareLabelCounter. They keep the bank every jump to them and
// the code falling into them agree on (emit/Ram_banks, PlaceBankJoinLabel).
std::string DrawLabel(Compiler& c);
void PostLocalLabel(Compiler& c, const std::string& label);
// A point reached both by falling into it and by a jump over the last instruction (Goto $ + 2),
// taken from a bank recorded before the jump.
void JoinSkippedBank(Compiler& c, int bankAtJump);

// Jumps to a label (the caller's or a local one).
void JumpIfBit(Compiler& c, uint8_t whenSet, std::string_view reg, uint8_t bit, std::string_view target);
void JumpIfZ(Compiler& c, std::string_view target);
void JumpIfNZ(Compiler& c, std::string_view target);
void JumpIfC(Compiler& c, std::string_view target);
void JumpIfNC(Compiler& c, std::string_view target);
void JumpAlways(Compiler& c, std::string_view target);
// The jump guarded by a 16-bit compare-and-skip: F@Jump, with the bank the target takes (bank 0, or
// a block's label's own) selected ahead of the skip.
void FJumpAfterSkip(Compiler& c, std::string_view target);
// 16-bit branches to a local label a few instructions ahead (no bank change).
void BranchNZ(Compiler& c, std::string_view target);
void BranchZ(Compiler& c, std::string_view target);
void BranchAlways(Compiler& c, std::string_view target);
// To a local label on Z clear or set: the branch on the 16-bit core, the bit test on STATUS elsewhere.
void LocalJumpIfNZ(Compiler& c, std::string_view target);
void LocalJumpIfZ(Compiler& c, std::string_view target);
// Skips the next instruction word: Goto $ + 2 on the 12- and 14-bit cores, Bra $ + 4 on the 16-bit
// core; returns the bank at the jump for JoinSkippedBank. The Goto takes its page from the page
// bits, not from where it stands, so on the 12- and 14-bit cores it serves only devices of one
// code page (see LoadOneAtLabel).
int SkipNextWord(Compiler& c);
// W keeps the value the code before loaded on the way that falls in here, and becomes 1 on the
// way that jumps to `holds`, which is posted here. The fall-through passes over the Movlw 1 with
// SkipNextWord, or with labelledJump through a page-aware jump to a label of its own. On the 12-
// and 14-bit cores with several code pages it must be the labelled jump: a Goto takes the upper
// bits of its target from the page bits, which hold the page the last page setting chose (here
// the page of `holds`), and when `holds` is the last word of a page the word after it is not in
// that page.
void LoadOneAtLabel(Compiler& c, const std::string& holds, bool labelledJump);
// Several code pages on the 12- or 14-bit core: where Goto $ + n is not safe.
bool PagedGoto(const Compiler& c);

// W := 1 when the flag is set, else 0.
void ZeroFlagToW(Compiler& c);
void CarryFlagToW(Compiler& c);
// Btfss STATUS,2; Movlw 1: W := 1 unless the zero flag is set (W is 0 then).
void OneUnlessZero(Compiler& c);

// Operand moves (the typed moves of emit/Moves.h besides). A BIT is 0 or 1; widening clears the
// upper bytes.
void BitToW(Compiler& c, std::string_view var, uint8_t bit);
void LoadByteConstant(Compiler& c, uint32_t value, std::string_view dst);
void LoadWConstant(Compiler& c, uint32_t value);
void LoadWordConstantTo(Compiler& c, uint32_t value, std::string_view dst);
// PP2 .. PP2HHH := the operand (B, W or T zero-extended, C as its 32-bit pattern).
void WidenIntoDword(Compiler& c, const CompareOperand& x);
// W := the operand's lowest byte (B, C modulo 256, T 0 or 1).
void LoadByteOperandToW(Compiler& c, const CompareOperand& x);

// Float registers of the float package: the accumulator TVQ_AARG and operand B TVQ_BARG.
void LoadToFloatAccumulator(Compiler& c, const CompareOperand& x);
void LoadToFloatOperandB(Compiler& c, const CompareOperand& x);
// W := 1 - W after a float test, so Z is set when the test returned 1 (Xorlw 1 on the 12-bit core).
void FloatTestToZero(Compiler& c);

// A library test routine (t@eb ... t@lt): its request, the call, and on the 12-bit core, whose
// routines answer in the zero flag, W := 1 when the flag is clear.
void CallTestRoutine(Compiler& c, std::string_view routine, bool LibraryRequests::*flag);

} // namespace compares
