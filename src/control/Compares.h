// Comparisons: every relation (=, <>, >, <, >=, <=) between every pair of operand kinds (BYTE,
// WORD, DWORD, FLOAT, BIT, constant), compiled either as a jump taken when the relation holds or
// as its truth value, 1 or 0, in W. 432 emitters, one per form, operator and pair, are the rows of
// one table (Compare_table.cpp); most rows name one of a few dozen templates, many with the
// operands exchanged (a <= b is b >= a).
//
// Values: BYTE, WORD and BIT compare unsigned; a DWORD is a signed 32-bit number, and a narrower
// operand compared with it is zero-extended; FLOAT compares through the float package. A constant
// is its decimal text, read as a 32-bit number (a negative text wraps, so it is large unsigned);
// two constants, or a constant with a FLOAT, compare as single-precision numbers. A floating-point
// constant with a BYTE, WORD, BIT or DWORD compares by its value (w < 612.5 holds for 612), through
// the integer bound that gives the same truth for every value of the operand. A relation that
// a constant decides for every value of a BYTE, WORD or BIT (b > 255, w < 0, t >= 2) is settled
// while compiling: an unconditional jump or none, or W := 1 or 0.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct Compiler;

enum class CompareOp : uint8_t { Eq, Ne, Gt, Lt, Ge, Le };

// The operand letters: B BYTE, C constant, T BIT, W WORD, D DWORD, F FLOAT.
struct CompareOperand {
    char letter = 'B';
    std::string name; // assembler name of the lowest byte, a BIT's variable, or a constant's decimal text
    uint8_t bit = 0;  // the bit of a T operand
};

// The letter of an operand of a resolved TypeCode; '?' for a type no comparison takes.
char ComparisonLetter(uint32_t type);

// ConditionForm: the truth value in W, a jump to the label when the relation does not hold, or
// (any other value) a jump when it holds.
constexpr int kConditionValue = 1;
constexpr int kConditionJumpWhenFalse = 2;
constexpr int kConditionJumpWhenTrue = 3;

// Compiles one relation of a condition. code is a ComparisonCode: the operator ("E", "NE", "G",
// "L", "GE", "LE") and the letters of the left and right operands, e.g. "GEWB". Names are as
// ResolveOperand leaves them; a constant written with a minus sign arrives as its magnitude with
// NegativeLiteralFlag (c.cond) set to "-". Bits count only for T operands; the label only for the
// jump forms. Reports reminder 41 for a zero constant ordered against an unsigned operand, refuses
// an ordering of a negative constant with a BYTE, WORD or BIT, and resets the relation state.
void DispatchComparison(Compiler& c, int form, std::string_view code, std::string_view leftName, uint8_t leftBit,
                        std::string_view rightName, uint8_t rightBit, std::string_view label);

// The emitters themselves, for callers that build their relations without the dispatcher (FOR's
// loop test, SELECT CASE): the jump form continues at label exactly when `left op right` holds and
// falls through otherwise; the value form leaves exactly 1 or 0 in W. W and STATUS are not kept.
void EmitCompareJump(Compiler& c, CompareOp op, const CompareOperand& left, const CompareOperand& right,
                     std::string_view label);
void EmitCompareValue(Compiler& c, CompareOp op, const CompareOperand& left, const CompareOperand& right);

// The table's name of an emitter, e.g. "EmitCompareJumpGe_BW" or "EmitCompareValueNe_FF".
std::string ComparisonEmitterName(bool value, CompareOp op, char left, char right);
// All 432 names in table order: the jump forms, then the value forms; within each the operators
// Eq, Ne, Gt, Lt, Ge, Le, and for each the left letters B, C, T, W, D, F with the right letters in
// the same order.
std::span<const std::string_view> ComparisonEmitterNames();
// Runs the emitter of that name; false when the table has none.
bool EmitComparisonNamed(Compiler& c, std::string_view emitter, const CompareOperand& left,
                         const CompareOperand& right, std::string_view label);

// Support routines shared with other generators.

// Turns a jump form just written, which jumps to label when the relation holds, into W := 1 (it
// jumped) or 0 (it fell through).
void EmitCompareResult(Compiler& c, std::string_view label);
// The work bytes of the library's test routines t@eb ... t@lt: GPR (PP4 on the 12-bit core), PP0,
// PP0H, PP1, PP1H.
void DeclareCompareWorkVars(Compiler& c);
// The float registers of the float package's tests, and their request: TAEQB@32 (= and <>),
// TAGEB@32 (>= and <=), TAGTB@32 (> and <).
void PrepareFloatCompareEq(Compiler& c);
void PrepareFloatCompareGe(Compiler& c);
void PrepareFloatCompareGt(Compiler& c);

// Per-pass reset of the condition state and the comparisons' label bookkeeping.
void ResetConditionState(Compiler& c);
