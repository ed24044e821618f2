/*
 * Routes the integer operators with a FLOAT destination to their integer cells. Each handler
 * refuses the operand types its operator does not take, picks a width from the type triple and the
 * constants' values, and passes both to IntegerIntoFloat, which computes, converts and stores. The
 * width settles two things at once: how many bits survive the operation, and whether bit 31 of the
 * result counts as a sign. The row tables at the end bind the cells to these handlers, so one
 * handler serves a whole operator and tells its cells apart by the triple.
 */
#include <string_view>

#include "Compiler.h"
#include "emit/Name_helpers.h"
#include "expr/Binary_dispatcher.h"
#include "expr/Float_registers.h"
#include "frontend/Messages.h"
#include "operators/Float_internal.h"
#include "operators/Float_operators.h"

using namespace floatops;

namespace {

// Looks at both operands but not at t[2], the destination letter, so a DWORD on either side is
// enough to widen a step.
bool HasDword(std::string_view t) { return t[0] == 'D' || t[1] == 'D'; }
bool TwoConstants(std::string_view t) { return t[0] == 'C' && t[1] == 'C'; }

// A constant operand of 65536 or more: a WORD step would cut it.
bool HasWideConstant(const BinaryStep& s, std::string_view t) {
    // The letter is tested first, so ConstantValue is given only text that belongs to a constant.
    // 65535 still fits a WORD; 70000 does not and would be cut to 4464.
    return (t[0] == 'C' && ConstantValue(s.left.text) > 0xFFFFu) || (t[1] == 'C' && ConstantValue(s.right.text) > 0xFFFFu);
}

// ^ | &: a pair with a DWORD or a constant above 65535, and two constants, through a signed DWORD;
// the others through an unsigned WORD.
char BitwiseWidth(const BinaryStep& s, std::string_view t) { return HasDword(t) || TwoConstants(t) || HasWideConstant(s, t) ? 'D' : 'W'; }

// A WORD variable 40000 XOR 0 takes width 'W' and becomes 40000.0. If one operand is a DWORD the
// step takes 'D', and a result of 0xFFFFFFFF becomes -1.0.
void XorIntoFloat(Compiler& c, const BinaryStep& s, std::string_view t) { IntegerIntoFloat(c, OpXor, s, t, BitwiseWidth(s, t)); }
// The constant's value matters as well as its type: a BYTE OR 300 fits width 'W', while a BYTE OR
// 70000 needs 'D' to keep bit 16.
void OrIntoFloat(Compiler& c, const BinaryStep& s, std::string_view t) { IntegerIntoFloat(c, OpOr, s, t, BitwiseWidth(s, t)); }
// An AND with a WORD could never exceed 65535, yet a DWORD on either side still selects 'D',
// because the width follows the operands and not the possible result.
void AndIntoFloat(Compiler& c, const BinaryStep& s, std::string_view t) { IntegerIntoFloat(c, OpAnd, s, t, BitwiseWidth(s, t)); }

// A digit is never above 9: through a WORD, two constants through a DWORD; a DWORD value has no
// digit routine.
void DigIntoFloat(Compiler& c, const BinaryStep& s, std::string_view t) {
    // The test covers both sides, so a DWORD digit position is refused just like a DWORD value.
    // The return keeps any code from being emitted for the step.
    if (HasDword(t)) return ReportError(c, 1, "Unsupported DIG operation");
    // A wide constant needs no test of its own here, unlike in the other handlers: beside a
    // variable it still takes width 'W'.
    IntegerIntoFloat(c, OpDig, s, t, TwoConstants(t) ? 'D' : 'W');
}

// The shifts, REV, MIN, MAX and //: a BIT cannot be their left operand. A pair with a DWORD (a BYTE
// against a DWORD too: BYTE MAX DWORD is the DWORD's whole value) or a constant above 65535, and two
// constants, go into a DWORD of the width given (signed 'D', or unsigned 'U' for MIN and MAX, which
// compare unsigned); the rest into an unsigned WORD.
void NarrowedIntoFloat(Compiler& c, uint8_t op, std::string_view refusal, const BinaryStep& s, std::string_view t, char dwordWidth = 'D') {
    // Checked before the width, so a BIT on the left is refused whatever stands on the right. A
    // BIT on the right passes.
    if (t[0] == 'T') return ReportError(c, 9, refusal);
    // One wide operand widens the whole step: for a BYTE 200 MAX 70000, a WORD step would compare
    // 200 with 4464 and lose the true result.
    const bool dword = HasDword(t) || TwoConstants(t) || HasWideConstant(s, t);
    // dwordWidth counts only in the wide case. A WORD result is converted unsigned for every
    // operator, so 65535 never turns into -1.
    IntegerIntoFloat(c, op, s, t, dword ? dwordWidth : 'W');
}

// A left shift carries bits above the 16th, which the FLOAT holds: it works in 32 bits, as the
// last step into a FLOAT does. A BYTE or WORD shifted so is a positive value (65535 << 16 is
// 4294901760); a DWORD keeps its sign, as a DWORD does into a FLOAT.
void ShiftLeftIntoFloat(Compiler& c, const BinaryStep& s, std::string_view t) {
    if (t[0] == 'T') return ReportError(c, 9, "SHIFT LEFT");
    // Only the left operand decides the sign; the type of the shift count has no say, so WORD <<
    // DWORD is still 'U'. A BYTE 1 << 31 becomes 2147483648.0, but a DWORD 1 << 31 sets the sign
    // bit and becomes -2147483648.0. Width 'W' is never chosen, even for small counts, as the
    // count may be a variable.
    IntegerIntoFloat(c, OpShl, s, t, t[0] == 'D' || TwoConstants(t) ? 'D' : 'U');
}
// Keeps the default 'D', so a wide result with bit 31 set becomes a negative FLOAT. Unlike a left
// shift, a right shift of a WORD cannot grow, so 'W' is enough for it.
void ShiftRightIntoFloat(Compiler& c, const BinaryStep& s, std::string_view t) { NarrowedIntoFloat(c, OpShr, "SHIFT RIGHT", s, t); }
// In a wide step a reversal that leaves a 1 in bit 31 gives a negative FLOAT, since 'D' is read as
// signed.
void ReverseIntoFloat(Compiler& c, const BinaryStep& s, std::string_view t) { NarrowedIntoFloat(c, OpRev, "REVERSE", s, t); }
// With 'U' a DWORD holding 0xFFFFFFFF counts as 4294967295, so its MIN with 5 is 5. The conversion
// must agree with that unsigned comparison.
void MinIntoFloat(Compiler& c, const BinaryStep& s, std::string_view t) { NarrowedIntoFloat(c, OpMin, "MIN", s, t, 'U'); }
// The MAX of 5 and a DWORD 0xFFFFFFFF is the DWORD. Converted with 'D' it would come out as -1.0,
// less than the operand it had just beaten.
void MaxIntoFloat(Compiler& c, const BinaryStep& s, std::string_view t) { NarrowedIntoFloat(c, OpMax, "MAX", s, t, 'U'); }
// A wide remainder is converted as signed, while a WORD remainder such as 40000 // 50000 stays
// 40000.0.
void ModulusIntoFloat(Compiler& c, const BinaryStep& s, std::string_view t) { NarrowedIntoFloat(c, OpMod, "MODULUS", s, t); }

} // namespace

// XOR gives the same result in either operand order. Of two mirrored cells, such as BCF and CBF,
// just one carries kExchanged, and pairs of equal types carry none. BitwiseWidth tests both
// operands alike, so an exchange does not alter the width it picks.
HandlerRows FloatXorHandlers() {
    // Static storage keeps the rows alive after the return; as a plain local array they would be
    // gone before the dispatcher could read them.
    static constexpr HandlerRow kRows[] = {
        {"GenXor_BBF", XorIntoFloat},
        {"GenXor_BCF", XorIntoFloat},
        {"GenXor_BTF", XorIntoFloat},
        {"GenXor_BWF", XorIntoFloat},
        {"GenXor_BDF", XorIntoFloat},
        {"GenXor_CBF", XorIntoFloat, kExchanged},
        {"GenXor_CCF", XorIntoFloat},
        {"GenXor_CTF", XorIntoFloat},
        {"GenXor_CWF", XorIntoFloat},
        {"GenXor_CDF", XorIntoFloat},
        {"GenXor_TBF", XorIntoFloat, kExchanged},
        {"GenXor_TCF", XorIntoFloat, kExchanged},
        {"GenXor_TTF", XorIntoFloat},
        {"GenXor_TWF", XorIntoFloat},
        {"GenXor_TDF", XorIntoFloat},
        {"GenXor_WBF", XorIntoFloat, kExchanged},
        {"GenXor_WCF", XorIntoFloat, kExchanged},
        {"GenXor_WTF", XorIntoFloat, kExchanged},
        {"GenXor_WWF", XorIntoFloat},
        {"GenXor_WDF", XorIntoFloat},
        {"GenXor_DBF", XorIntoFloat, kExchanged},
        {"GenXor_DCF", XorIntoFloat, kExchanged},
        {"GenXor_DTF", XorIntoFloat, kExchanged},
        {"GenXor_DWF", XorIntoFloat, kExchanged},
        {"GenXor_DDF", XorIntoFloat},
    };
    return kRows;
}

// Flags the same pairs as the XOR table, as OR is commutative too. A change to the flag of one row
// has to be weighed against its mirrored row.
HandlerRows FloatOrHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenOr_BBF", OrIntoFloat},
        {"GenOr_BCF", OrIntoFloat},
        {"GenOr_BTF", OrIntoFloat},
        {"GenOr_BWF", OrIntoFloat},
        {"GenOr_BDF", OrIntoFloat},
        {"GenOr_CBF", OrIntoFloat, kExchanged},
        {"GenOr_CCF", OrIntoFloat},
        {"GenOr_CTF", OrIntoFloat},
        {"GenOr_CWF", OrIntoFloat},
        {"GenOr_CDF", OrIntoFloat},
        {"GenOr_TBF", OrIntoFloat, kExchanged},
        {"GenOr_TCF", OrIntoFloat, kExchanged},
        {"GenOr_TTF", OrIntoFloat},
        {"GenOr_TWF", OrIntoFloat},
        {"GenOr_TDF", OrIntoFloat},
        {"GenOr_WBF", OrIntoFloat, kExchanged},
        {"GenOr_WCF", OrIntoFloat, kExchanged},
        {"GenOr_WTF", OrIntoFloat, kExchanged},
        {"GenOr_WWF", OrIntoFloat},
        {"GenOr_WDF", OrIntoFloat},
        {"GenOr_DBF", OrIntoFloat, kExchanged},
        {"GenOr_DCF", OrIntoFloat, kExchanged},
        {"GenOr_DTF", OrIntoFloat, kExchanged},
        {"GenOr_DWF", OrIntoFloat, kExchanged},
        {"GenOr_DDF", OrIntoFloat},
    };
    return kRows;
}

// The flags again follow the operand order B, C, T, W, D: a row whose left type comes later in it
// than its right type is the flagged one.
HandlerRows FloatAndHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenAnd_TBF", AndIntoFloat, kExchanged},
        {"GenAnd_TCF", AndIntoFloat, kExchanged},
        {"GenAnd_TTF", AndIntoFloat},
        {"GenAnd_TWF", AndIntoFloat},
        {"GenAnd_TDF", AndIntoFloat},
        {"GenAnd_WBF", AndIntoFloat, kExchanged},
        {"GenAnd_WCF", AndIntoFloat, kExchanged},
        {"GenAnd_WTF", AndIntoFloat, kExchanged},
        {"GenAnd_WWF", AndIntoFloat},
        {"GenAnd_WDF", AndIntoFloat},
        {"GenAnd_DBF", AndIntoFloat, kExchanged},
        {"GenAnd_DCF", AndIntoFloat, kExchanged},
        {"GenAnd_DTF", AndIntoFloat, kExchanged},
        {"GenAnd_DWF", AndIntoFloat, kExchanged},
        {"GenAnd_DDF", AndIntoFloat},
    };
    return kRows;
}

// No row is exchanged, because the value and the digit position play different parts. The nine
// rows with a D operand stay in the table so that DigIntoFloat can report them.
HandlerRows FloatDigHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenDig_BBF", DigIntoFloat},
        {"GenDig_BCF", DigIntoFloat},
        {"GenDig_BTF", DigIntoFloat},
        {"GenDig_BWF", DigIntoFloat},
        {"GenDig_BDF", DigIntoFloat},
        {"GenDig_CBF", DigIntoFloat},
        {"GenDig_CCF", DigIntoFloat},
        {"GenDig_CTF", DigIntoFloat},
        {"GenDig_CWF", DigIntoFloat},
        {"GenDig_CDF", DigIntoFloat},
        {"GenDig_TBF", DigIntoFloat},
        {"GenDig_TCF", DigIntoFloat},
        {"GenDig_TTF", DigIntoFloat},
        {"GenDig_TWF", DigIntoFloat},
        {"GenDig_TDF", DigIntoFloat},
        {"GenDig_WBF", DigIntoFloat},
        {"GenDig_WCF", DigIntoFloat},
        {"GenDig_WTF", DigIntoFloat},
        {"GenDig_WWF", DigIntoFloat},
        {"GenDig_WDF", DigIntoFloat},
        {"GenDig_DBF", DigIntoFloat},
        {"GenDig_DCF", DigIntoFloat},
        {"GenDig_DTF", DigIntoFloat},
        {"GenDig_DWF", DigIntoFloat},
        {"GenDig_DDF", DigIntoFloat},
    };
    return kRows;
}

// Exchanging operands would swap the value with the count, and would also hand ShiftLeftIntoFloat
// the wrong left type for its sign choice. The rows with T on the left lead to its error message.
HandlerRows FloatShiftLeftHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenShl_BBF", ShiftLeftIntoFloat},
        {"GenShl_BCF", ShiftLeftIntoFloat},
        {"GenShl_BTF", ShiftLeftIntoFloat},
        {"GenShl_BWF", ShiftLeftIntoFloat},
        {"GenShl_BDF", ShiftLeftIntoFloat},
        {"GenShl_CBF", ShiftLeftIntoFloat},
        {"GenShl_CCF", ShiftLeftIntoFloat},
        {"GenShl_CTF", ShiftLeftIntoFloat},
        {"GenShl_CWF", ShiftLeftIntoFloat},
        {"GenShl_CDF", ShiftLeftIntoFloat},
        {"GenShl_TBF", ShiftLeftIntoFloat},
        {"GenShl_TCF", ShiftLeftIntoFloat},
        {"GenShl_TTF", ShiftLeftIntoFloat},
        {"GenShl_TWF", ShiftLeftIntoFloat},
        {"GenShl_TDF", ShiftLeftIntoFloat},
        {"GenShl_WBF", ShiftLeftIntoFloat},
        {"GenShl_WCF", ShiftLeftIntoFloat},
        {"GenShl_WTF", ShiftLeftIntoFloat},
        {"GenShl_WWF", ShiftLeftIntoFloat},
        {"GenShl_WDF", ShiftLeftIntoFloat},
        {"GenShl_DBF", ShiftLeftIntoFloat},
        {"GenShl_DCF", ShiftLeftIntoFloat},
        {"GenShl_DTF", ShiftLeftIntoFloat},
        {"GenShl_DWF", ShiftLeftIntoFloat},
        {"GenShl_DDF", ShiftLeftIntoFloat},
    };
    return kRows;
}

// Operand order matters here as in the left shift, so no row carries kExchanged.
HandlerRows FloatShiftRightHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenShr_BBF", ShiftRightIntoFloat},
        {"GenShr_BCF", ShiftRightIntoFloat},
        {"GenShr_BTF", ShiftRightIntoFloat},
        {"GenShr_BWF", ShiftRightIntoFloat},
        {"GenShr_BDF", ShiftRightIntoFloat},
        {"GenShr_CBF", ShiftRightIntoFloat},
        {"GenShr_CCF", ShiftRightIntoFloat},
        {"GenShr_CTF", ShiftRightIntoFloat},
        {"GenShr_CWF", ShiftRightIntoFloat},
        {"GenShr_CDF", ShiftRightIntoFloat},
        {"GenShr_TBF", ShiftRightIntoFloat},
        {"GenShr_TCF", ShiftRightIntoFloat},
        {"GenShr_TTF", ShiftRightIntoFloat},
        {"GenShr_TWF", ShiftRightIntoFloat},
        {"GenShr_TDF", ShiftRightIntoFloat},
        {"GenShr_WBF", ShiftRightIntoFloat},
        {"GenShr_WCF", ShiftRightIntoFloat},
        {"GenShr_WTF", ShiftRightIntoFloat},
        {"GenShr_WWF", ShiftRightIntoFloat},
        {"GenShr_WDF", ShiftRightIntoFloat},
        {"GenShr_DBF", ShiftRightIntoFloat},
        {"GenShr_DCF", ShiftRightIntoFloat},
        {"GenShr_DTF", ShiftRightIntoFloat},
        {"GenShr_DWF", ShiftRightIntoFloat},
        {"GenShr_DDF", ShiftRightIntoFloat},
    };
    return kRows;
}

// Unflagged as well: the value to reverse must stay on the left, where NarrowedIntoFloat looks for
// a BIT.
HandlerRows FloatReverseHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenRev_BBF", ReverseIntoFloat},
        {"GenRev_BCF", ReverseIntoFloat},
        {"GenRev_BTF", ReverseIntoFloat},
        {"GenRev_BDF", ReverseIntoFloat},
        {"GenRev_CBF", ReverseIntoFloat},
        {"GenRev_CCF", ReverseIntoFloat},
        {"GenRev_CTF", ReverseIntoFloat},
        {"GenRev_CWF", ReverseIntoFloat},
        {"GenRev_CDF", ReverseIntoFloat},
        {"GenRev_TBF", ReverseIntoFloat},
        {"GenRev_TCF", ReverseIntoFloat},
        {"GenRev_TTF", ReverseIntoFloat},
        {"GenRev_TWF", ReverseIntoFloat},
        {"GenRev_TDF", ReverseIntoFloat},
        {"GenRev_WBF", ReverseIntoFloat},
        {"GenRev_WCF", ReverseIntoFloat},
        {"GenRev_WTF", ReverseIntoFloat},
        {"GenRev_WWF", ReverseIntoFloat},
        {"GenRev_WDF", ReverseIntoFloat},
        {"GenRev_DBF", ReverseIntoFloat},
        {"GenRev_DCF", ReverseIntoFloat},
        {"GenRev_DTF", ReverseIntoFloat},
        {"GenRev_DWF", ReverseIntoFloat},
        {"GenRev_DDF", ReverseIntoFloat},
    };
    return kRows;
}

// MIN is commutative, yet only CBF is flagged. The rows with T on the left must keep their order,
// since NarrowedIntoFloat refuses a BIT by looking at t[0] alone; exchanged, TBF would pass as
// BTF.
HandlerRows FloatMinHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenMin_BBF", MinIntoFloat},
        {"GenMin_BCF", MinIntoFloat},
        {"GenMin_BTF", MinIntoFloat},
        {"GenMin_BWF", MinIntoFloat},
        {"GenMin_BDF", MinIntoFloat},
        {"GenMin_CBF", MinIntoFloat, kExchanged},
        {"GenMin_CCF", MinIntoFloat},
        {"GenMin_CTF", MinIntoFloat},
        {"GenMin_CWF", MinIntoFloat},
        {"GenMin_CDF", MinIntoFloat},
        {"GenMin_TBF", MinIntoFloat},
        {"GenMin_TCF", MinIntoFloat},
        {"GenMin_TTF", MinIntoFloat},
        {"GenMin_TWF", MinIntoFloat},
        {"GenMin_TDF", MinIntoFloat},
        {"GenMin_WBF", MinIntoFloat},
        {"GenMin_WCF", MinIntoFloat},
        {"GenMin_WTF", MinIntoFloat},
        {"GenMin_WWF", MinIntoFloat},
        {"GenMin_WDF", MinIntoFloat},
        {"GenMin_DBF", MinIntoFloat},
        {"GenMin_DCF", MinIntoFloat},
        {"GenMin_DTF", MinIntoFloat},
        {"GenMin_DWF", MinIntoFloat},
        {"GenMin_DDF", MinIntoFloat},
    };
    return kRows;
}

// Mirrors the MIN table row for row, flag included; the two operators share the same refusal rule
// and the same 'U' width.
HandlerRows FloatMaxHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenMax_BBF", MaxIntoFloat},
        {"GenMax_BCF", MaxIntoFloat},
        {"GenMax_BTF", MaxIntoFloat},
        {"GenMax_BWF", MaxIntoFloat},
        {"GenMax_BDF", MaxIntoFloat},
        {"GenMax_CBF", MaxIntoFloat, kExchanged},
        {"GenMax_CCF", MaxIntoFloat},
        {"GenMax_CTF", MaxIntoFloat},
        {"GenMax_CWF", MaxIntoFloat},
        {"GenMax_CDF", MaxIntoFloat},
        {"GenMax_TBF", MaxIntoFloat},
        {"GenMax_TCF", MaxIntoFloat},
        {"GenMax_TTF", MaxIntoFloat},
        {"GenMax_TWF", MaxIntoFloat},
        {"GenMax_TDF", MaxIntoFloat},
        {"GenMax_WBF", MaxIntoFloat},
        {"GenMax_WCF", MaxIntoFloat},
        {"GenMax_WTF", MaxIntoFloat},
        {"GenMax_WWF", MaxIntoFloat},
        {"GenMax_WDF", MaxIntoFloat},
        {"GenMax_DBF", MaxIntoFloat},
        {"GenMax_DCF", MaxIntoFloat},
        {"GenMax_DTF", MaxIntoFloat},
        {"GenMax_DWF", MaxIntoFloat},
        {"GenMax_DDF", MaxIntoFloat},
    };
    return kRows;
}

// Dividend and divisor cannot change places: 7 // 3 is 1 but 3 // 7 is 3. For that reason both
// orders of a mixed pair are plain rows.
HandlerRows FloatModulusHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenMod_BBF", ModulusIntoFloat},
        {"GenMod_BCF", ModulusIntoFloat},
        {"GenMod_BTF", ModulusIntoFloat},
        {"GenMod_BWF", ModulusIntoFloat},
        {"GenMod_BDF", ModulusIntoFloat},
        {"GenMod_CBF", ModulusIntoFloat},
        {"GenMod_CCF", ModulusIntoFloat},
        {"GenMod_CTF", ModulusIntoFloat},
        {"GenMod_CWF", ModulusIntoFloat},
        {"GenMod_CDF", ModulusIntoFloat},
        {"GenMod_TBF", ModulusIntoFloat},
        {"GenMod_TCF", ModulusIntoFloat},
        {"GenMod_TTF", ModulusIntoFloat},
        {"GenMod_TWF", ModulusIntoFloat},
        {"GenMod_TDF", ModulusIntoFloat},
        {"GenMod_WBF", ModulusIntoFloat},
        {"GenMod_WCF", ModulusIntoFloat},
        {"GenMod_WTF", ModulusIntoFloat},
        {"GenMod_WWF", ModulusIntoFloat},
        {"GenMod_WDF", ModulusIntoFloat},
        {"GenMod_DBF", ModulusIntoFloat},
        {"GenMod_DCF", ModulusIntoFloat},
        {"GenMod_DTF", ModulusIntoFloat},
        {"GenMod_DWF", ModulusIntoFloat},
        {"GenMod_DDF", ModulusIntoFloat},
    };
    return kRows;
}
