// The comparison templates: each compiles the relations of the table rows that name it, in the
// operand order the row gives (after its exchange, if any).
#pragma once

#include "control/Compares/Compare_internal.h"

namespace compares {

// True when the two constants, read as single-precision numbers, stand in the relation.
bool ConstantsRelate(CompareOp op, std::string_view left, std::string_view right);

// = and <> as jumps.
void JumpEqualBytes(Compiler& c, const Relation& r);
// The register byte has to be r.left and the constant r.right, because the body passes only the
// right name through ConstantValue.
void JumpEqualByteConstant(Compiler& c, const Relation& r);
void JumpEqualByteBit(Compiler& c, const Relation& r);
void JumpEqualByteWord(Compiler& c, const Relation& r);
// r.right has to be a DWORD. A narrower r.left is widened into PP2 to PP2HHH, so whatever those
// four bytes held is lost; two DWORDs are compared in place.
void JumpEqualDword(Compiler& c, const Relation& r);
void JumpEqualFloat(Compiler& c, const Relation& r);
// Settled while compiling: a relation that holds becomes an unconditional jump, and one that fails
// emits nothing. It hands r.op on to ConstantsRelate instead of reading it as = or <>.
void JumpConstants(Compiler& c, const Relation& r);
// In this and the next three templates the constant is r.left and the variable r.right, the
// reverse of JumpEqualByteConstant.
void JumpEqualConstantBit(Compiler& c, const Relation& r);
void JumpEqualConstantWord(Compiler& c, const Relation& r);
void JumpEqualConstantDword(Compiler& c, const Relation& r);
void JumpEqualConstantFloat(Compiler& c, const Relation& r);
void JumpEqualBits(Compiler& c, const Relation& r);
void JumpEqualBitWord(Compiler& c, const Relation& r);
void JumpEqualWords(Compiler& c, const Relation& r);

// >= and <= as jumps.
void JumpGeBytes(Compiler& c, const Relation& r);
void JumpGeByteConstant(Compiler& c, const Relation& r);
void JumpGeConstantByte(Compiler& c, const Relation& r);
void JumpGeByteBit(Compiler& c, const Relation& r);
void JumpGeBitByte(Compiler& c, const Relation& r);
void JumpGeByteWord(Compiler& c, const Relation& r);
void JumpGeWordByte(Compiler& c, const Relation& r);
void JumpGeConstantBit(Compiler& c, const Relation& r);
void JumpGeBitConstant(Compiler& c, const Relation& r);
void JumpGeBits(Compiler& c, const Relation& r);
void JumpGeBitWord(Compiler& c, const Relation& r);
void JumpGeWordBit(Compiler& c, const Relation& r);
void JumpGeWords(Compiler& c, const Relation& r);
void JumpGeWordConstant(Compiler& c, const Relation& r);
void JumpGeConstantWord(Compiler& c, const Relation& r);
void JumpLeByteConstant(Compiler& c, const Relation& r);
void JumpLeWordConstant(Compiler& c, const Relation& r);
void JumpLeBits(Compiler& c, const Relation& r);

// > and < as jumps.
void JumpGtBytes(Compiler& c, const Relation& r);
void JumpGtByteConstant(Compiler& c, const Relation& r);
void JumpGtConstantByte(Compiler& c, const Relation& r);
void JumpGtByteBit(Compiler& c, const Relation& r);
void JumpGtBitByte(Compiler& c, const Relation& r);
void JumpGtByteWord(Compiler& c, const Relation& r);
void JumpGtWordByte(Compiler& c, const Relation& r);
void JumpGtConstantBit(Compiler& c, const Relation& r);
void JumpGtBitConstant(Compiler& c, const Relation& r);
void JumpGtBits(Compiler& c, const Relation& r);
void JumpGtBitWord(Compiler& c, const Relation& r);
void JumpGtWordBit(Compiler& c, const Relation& r);
void JumpGtWords(Compiler& c, const Relation& r);
void JumpGtWordConstant(Compiler& c, const Relation& r);
void JumpGtConstantWord(Compiler& c, const Relation& r);
void JumpLtBytes(Compiler& c, const Relation& r);
void JumpLtConstantByte(Compiler& c, const Relation& r);
void JumpLtConstantWord(Compiler& c, const Relation& r);
void JumpLtWords(Compiler& c, const Relation& r);

// Ordering jumps with a DWORD or a FLOAT.
void JumpOrderDword(Compiler& c, const Relation& r);
void JumpOrderFloat(Compiler& c, const Relation& r);
void JumpGeFloatConstant(Compiler& c, const Relation& r);
void JumpGtFloatConstant(Compiler& c, const Relation& r);

// = and <> as values.
void ValueEqualBytes(Compiler& c, const Relation& r);
// For = on Core::Bits18 the byte goes to PP0 and the constant to W for the routine t@eb, so PP0 is
// overwritten. In the other cases the test is inline and works in W alone.
void ValueEqualByteConstant(Compiler& c, const Relation& r);
void ValueEqualByteBit(Compiler& c, const Relation& r);
void ValueEqualByteWord(Compiler& c, const Relation& r);
// Sets W to 1 or clears it from ConstantsRelate's answer; no variable is read when the program
// runs.
void ValueConstants(Compiler& c, const Relation& r);
// Tells only 1 from the rest, so a left constant of 2 would be handled as 0; the table must send
// it 0 or 1.
void ValueEqualConstantBit(Compiler& c, const Relation& r);
void ValueEqualBits(Compiler& c, const Relation& r);
void ValueEqualBitWord(Compiler& c, const Relation& r);
void ValueEqualWords(Compiler& c, const Relation& r);
// Does not look at r.op: W becomes 1 for a differing word whatever the operator, so a row for =
// must not name it.
void ValueNotEqualConstantWord(Compiler& c, const Relation& r);
// TAEQB@32 leaves 1 in W for equal operands, and <> flips that with an exclusive or of 1.
void ValueEqualFloat(Compiler& c, const Relation& r);
// Draws its own label as the jump target and does not use r.label, so the relation needs none.
void ValueViaJump(Compiler& c, const Relation& r);

// >=, <=, > and < as values.
void ValueLibrary(Compiler& c, const Relation& r);
void ValueLibraryUnlessZero(Compiler& c, const Relation& r);
void ValueGeBytes(Compiler& c, const Relation& r);
void ValueGeByteConstant(Compiler& c, const Relation& r);
void ValueGeByteBit(Compiler& c, const Relation& r);
void ValueGeByteWord(Compiler& c, const Relation& r);
void ValueGeConstantByte(Compiler& c, const Relation& r);
void ValueGeConstantBit(Compiler& c, const Relation& r);
void ValueGeWordByte(Compiler& c, const Relation& r);
void ValueGtLtBytes(Compiler& c, const Relation& r);
void ValueGtByteConstant(Compiler& c, const Relation& r);
void ValueLtByteConstant(Compiler& c, const Relation& r);
void ValueOrderFloat(Compiler& c, const Relation& r);

} // namespace compares
