#include "operators/Integer_subtraction.h"

#include <string>

#include "Compiler.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "operators/Operator_helpers.h"
#include "symbols/Regs.h"
#include "symbols/System_variables.h"

// After a Subwf or Sublw the carry is set when no borrow occurred; the WORD results carry the
// borrow of the low byte into the high byte. The 12-bit core has no Sublw and no Addlw, so a
// constant or a bit that is subtracted from goes into the work byte PP4 first.

namespace {

void UsePP4(Compiler& c) { UseSystemVariable(c, "PP4"); }

// PP4 := the constant's low byte (12-bit core).
void ConstantIntoPP4(Compiler& c, uint32_t value) {
    UsePP4(c);
    LoadByteConstant(c, Decimal(value & 0xFFu), "PP4");
}

// PP4 := the bit as 0 or 1 (12-bit core).
void BitIntoPP4(Compiler& c, const OperandSlot& t) {
    UsePP4(c);
    MoveBitToByte(c, t.text, t.bit, "PP4");
}

// ---- the low byte of left - right into W, by operand pair

// BYTE or WORD minus BYTE or WORD: the low bytes.
void SubtractBytesInW(Compiler& c, std::string_view left, std::string_view right) {
    EmitMovfw(c, right);
    EmitSubwfW(c, left);
}

void SubtractConstantInW(Compiler& c, std::string_view left, uint32_t lo, bool decrement) {
    if (decrement) return EmitDecfW(c, left);
    EmitMovlw(c, Decimal(lo));
    EmitSubwfW(c, left);
}

// BYTE or WORD minus BIT.
void SubtractBitInW(Compiler& c, std::string_view left, const OperandSlot& t) {
    if (c.device.core == Core::Bits12) {
        MoveBitToW(c, t.text, t.bit);
        return EmitSubwfW(c, left);
    }
    EmitMovfw(c, left);
    EmitBtfsc(c, t.text, t.bit);
    EmitAddlw(c, "255");
}

// Constant minus BYTE or WORD.
void SubtractFromConstantInW(Compiler& c, uint32_t value, std::string_view right) {
    if (c.device.core == Core::Bits12) {
        ConstantIntoPP4(c, value);
        EmitMovfw(c, right);
        return EmitSubwfW(c, "PP4");
    }
    EmitMovfw(c, right);
    EmitSublw(c, Decimal(value & 0xFFu));
}

// Constant minus BIT.
void SubtractBitFromConstantInW(Compiler& c, uint32_t value, const OperandSlot& t) {
    EmitMovlw(c, Decimal(value & 0xFFu));
    EmitBtfsc(c, t.text, t.bit);
    if (c.device.core == Core::Bits12) return EmitMovlw(c, Decimal(value - 1));
    EmitAddlw(c, "255");
}

// BIT minus BYTE or WORD; into a BIT only bit 0 counts, which an addition gives as well.
void SubtractFromBitInW(Compiler& c, const OperandSlot& t, std::string_view right, char result) {
    if (c.device.core == Core::Bits12) {
        BitIntoPP4(c, t);
        EmitMovfw(c, right);
        return EmitSubwfW(c, "PP4");
    }
    if (result == 'T') {
        EmitMovfw(c, right);
    } else {
        EmitComfW(c, right);
        EmitAddlw(c, "1");
    }
    EmitBtfsc(c, t.text, t.bit);
    EmitAddlw(c, "1");
}

// BIT minus constant.
void SubtractConstantFromBitInW(Compiler& c, const OperandSlot& t, uint32_t value) {
    if (c.device.core == Core::Bits12) {
        BitIntoPP4(c, t);
        LoadWConstant(c, Decimal(value & 0xFFu));
        return EmitSubwfW(c, "PP4");
    }
    EmitMovlw(c, Decimal((256u - value) & 0xFFu));
    EmitBtfsc(c, t.text, t.bit);
    EmitAddlw(c, "1");
}

// BIT minus BIT.
void SubtractBitsInW(Compiler& c, const OperandSlot& a, const OperandSlot& b) {
    if (c.device.core == Core::Bits12) {
        BitIntoPP4(c, a);
        MoveBitToW(c, b.text, b.bit);
        return EmitSubwfW(c, "PP4");
    }
    EmitClrw(c);
    EmitBtfsc(c, a.text, a.bit);
    EmitMovlw(c, "1");
    EmitBtfsc(c, b.text, b.bit);
    EmitAddlw(c, "255");
}

// The 14- and 16-bit W := bit - right with the carry set exactly when no borrow occurred: the
// subtraction from 0 or from 1 is chosen by the bit, so the carry is the one of the whole
// difference (Comf and two Addlw would lose it when right is 0 and the bit is set).
void SubtractFromBitWithBorrow(Compiler& c, const OperandSlot& t, std::string_view right) {
    EmitMovfw(c, right);
    EmitBtfss(c, t.text, t.bit);
    EmitSublw(c, "0");
    EmitBtfsc(c, t.text, t.bit);
    EmitSublw(c, "1");
}

// dH := dH - the borrow, for a high byte that is 0 or the left operand's: a decrement under the
// carry test, dH's bank selected ahead of the test.
void DecrementOnBorrow(Compiler& c, const std::string& dH) {
    SelectRamBank(c, RegForSelection(c, dH));
    EmitSkpc(c);
    EmitAsmLine(c, "\tDecf " + dH + ",F");
}

} // namespace

// ---- BYTE and BYTE

void GenSub_BBA(Compiler& c, const BinaryStep& s) { SubtractBytesInW(c, s.left.text, s.right.text); }

void GenSub_BBB(Compiler& c, const BinaryStep& s) {
    if (SameVariable(c, s.dest.text, s.left.text)) {
        EmitMovfw(c, s.right.text);
        return EmitSubwfF(c, s.dest.text);
    }
    SubtractBytesInW(c, s.left.text, s.right.text);
    StoreWToByte(c, s.dest.text);
}

void GenSub_BBT(Compiler& c, const BinaryStep& s) {
    SubtractBytesInW(c, s.left.text, s.right.text);
    StoreWToBit(c, s.dest.text, s.dest.bit);
}

void GenSub_BBW(Compiler& c, const BinaryStep& s) {
    const std::string dH = MakeHighName1(s.dest.text);
    SubtractBytesInW(c, s.left.text, s.right.text);
    EmitMovwf(c, s.dest.text);
    EmitClrf(c, dH);
    EmitSkpc(c);
    EmitDecfF(c, dH);
}

// ---- BYTE and constant

void GenSub_BCA(Compiler& c, const BinaryStep& s) {
    const uint32_t lo = LowByte(s.right.text);
    SubtractConstantInW(c, s.left.text, lo, lo == 1);
}

void GenSub_BCB(Compiler& c, const BinaryStep& s) {
    const uint32_t lo = LowByte(s.right.text);
    const auto& d = s.dest.text;
    if (SameVariable(c, d, s.left.text)) {
        // DEC, DJNZ and DJZ rely on the single Decf, which sets the zero flag.
        if (lo == 1) return EmitDecfF(c, d);
        EmitMovlw(c, Decimal(lo));
        return EmitSubwfF(c, d);
    }
    GenSub_BCA(c, s);
    StoreWToByte(c, d);
}

void GenSub_BCT(Compiler& c, const BinaryStep& s) {
    SubtractConstantInW(c, s.left.text, LowByte(s.right.text), false);
    StoreWToBit(c, s.dest.text, s.dest.bit);
}

void GenSub_BCW(Compiler& c, const BinaryStep& s) {
    // L - c is L + (-c): the assembler forms the negated constant's bytes.
    const std::string k = Decimal(ConstantValue(s.right.text) & 0xFFFFu);
    const std::string high = "low ((-" + k + ") >> 8)";
    EmitMovlw(c, "low (-" + k + ")");
    EmitAddwfW(c, s.left.text);
    EmitMovwf(c, s.dest.text);
    EmitMovlw(c, high);
    EmitSkpnc(c);
    if (c.device.core == Core::Bits12)
        EmitMovlw(c, high + " + 1");
    else
        EmitAddlw(c, "1");
    EmitMovwf(c, MakeHighName1(s.dest.text));
}

// ---- BYTE and BIT

void GenSub_BTA(Compiler& c, const BinaryStep& s) { SubtractBitInW(c, s.left.text, s.right); }

void GenSub_BTB(Compiler& c, const BinaryStep& s) {
    const auto& d = s.dest.text;
    const auto& t = s.right;
    // In place the bit is subtracted by a decrement under its test; d's bank is selected first and
    // the test must not need another.
    if (c.device.core != Core::Bits18 && SameVariable(c, d, s.left.text) && SkipCanGuard(c, t.text, d)) {
        SelectRamBank(c, RegForSelection(c, d));
        EmitBtfsc(c, t.text, t.bit);
        return EmitAsmLine(c, "\tDecf " + d + ",F");
    }
    SubtractBitInW(c, s.left.text, t);
    StoreWToByte(c, d);
}

void GenSub_BTT(Compiler& c, const BinaryStep& s) {
    SubtractBitInW(c, s.left.text, s.right);
    StoreWToBit(c, s.dest.text, s.dest.bit);
}

void GenSub_BTW(Compiler& c, const BinaryStep& s) {
    const std::string dH = MakeHighName1(s.dest.text);
    if (c.device.core == Core::Bits12) {
        MoveBitToW(c, s.right.text, s.right.bit);
        EmitSubwfW(c, s.left.text);
        StoreWToWord(c, s.dest.text);
        SelectRamBank(c, RegForSelection(c, dH));
        EmitBtfssNoBank(c, "STATUS", 0);
        return EmitAsmLine(c, "\tDecf " + dH + ",F");
    }
    EmitSetc(c);
    EmitMovfw(c, s.left.text);
    EmitBtfsc(c, s.right.text, s.right.bit);
    EmitAddlw(c, "255");
    EmitMovwf(c, s.dest.text);
    EmitClrf(c, dH);
    DecrementOnBorrow(c, dH);
}

// ---- BYTE and WORD

void GenSub_BWW(Compiler& c, const BinaryStep& s) {
    const std::string dH = MakeHighName1(s.dest.text);
    // The high byte is 0 - RH - borrow, that is the complement of RH plus the carry.
    SubtractBytesInW(c, s.left.text, s.right.text);
    EmitMovwf(c, s.dest.text);
    EmitComfW(c, MakeHighName2(s.right.text));
    if (c.device.core == Core::Bits12) {
        EmitMovwf(c, dH);
        EmitBtfscNoBank(c, "STATUS", 0);
        return EmitAsmLine(c, "\tIncf\t" + dH + ",F");
    }
    EmitSkpnc(c);
    EmitAddlw(c, "1");
    EmitMovwf(c, dH);
}

// ---- constant and BYTE

void GenSub_CBA(Compiler& c, const BinaryStep& s) { SubtractFromConstantInW(c, ConstantValue(s.left.text), s.right.text); }

void GenSub_CBB(Compiler& c, const BinaryStep& s) {
    GenSub_CBA(c, s);
    StoreWToByte(c, s.dest.text);
}

void GenSub_CBT(Compiler& c, const BinaryStep& s) {
    GenSub_CBA(c, s);
    StoreWToBit(c, s.dest.text, s.dest.bit);
}

namespace {

// D := c - right, a byte or (with its high byte) a word; c taken modulo 65536.
void SubtractFromConstantIntoWord(Compiler& c, uint32_t value, std::string_view right, const std::string& rightHigh,
                                  const std::string& d) {
    const uint32_t k = value & 0xFFFFu;
    const uint32_t hi = k >> 8;
    const std::string dH = MakeHighName1(d);
    SubtractFromConstantInW(c, k, right);
    EmitMovwf(c, d);
    if (rightHigh.empty()) {
        // A byte: the high byte is c's, less the borrow.
        EmitMovlw(c, Decimal(hi));
        if (c.device.core == Core::Bits12) {
            EmitBtfssNoBank(c, "STATUS", 0);
            EmitMovlw(c, Decimal(hi - 1));
        } else {
            EmitSkpc(c);
            EmitAddlw(c, "255");
        }
        return EmitMovwf(c, dH);
    }
    if (c.device.core == Core::Bits12) {
        ConstantIntoPP4(c, hi);
        EmitMovfw(c, rightHigh);
        EmitBtfssNoBank(c, "STATUS", 0);
        EmitAsmLine(c, "\tIncf\t" + rightHigh + ",W");
        EmitSubwfW(c, "PP4");
        return EmitMovwf(c, dH);
    }
    if (c.device.core == Core::Bits18) {
        EmitMovlw(c, Decimal(hi));
        EmitSubfwb(c, rightHigh, kToW);
        return EmitMovwf(c, dH);
    }
    EmitMovfw(c, rightHigh);
    EmitSkpc(c);
    EmitAddlw(c, "1");
    EmitSublw(c, Decimal(hi));
    EmitMovwf(c, dH);
}

} // namespace

void GenSub_CBW(Compiler& c, const BinaryStep& s) { SubtractFromConstantIntoWord(c, ConstantValue(s.left.text), s.right.text, "", s.dest.text); }

// ---- constant and constant: folded

void GenSub_CCA(Compiler& c, const BinaryStep& s) {
    LoadWConstant(c, SignedDecimalText(ConstantValue(s.left.text) - ConstantValue(s.right.text)));
}
void GenSub_CCB(Compiler& c, const BinaryStep& s) {
    LoadByteConstant(c, SignedDecimalText(ConstantValue(s.left.text) - ConstantValue(s.right.text)), s.dest.text);
}
void GenSub_CCT(Compiler& c, const BinaryStep& s) {
    LoadBitConstant(c, SignedDecimalText(ConstantValue(s.left.text) - ConstantValue(s.right.text)), s.dest.text, s.dest.bit);
}
void GenSub_CCW(Compiler& c, const BinaryStep& s) {
    LoadWordConstant(c, SignedDecimalText(ConstantValue(s.left.text) - ConstantValue(s.right.text)), s.dest.text);
}

// ---- constant and BIT

void GenSub_CTA(Compiler& c, const BinaryStep& s) { SubtractBitFromConstantInW(c, ConstantValue(s.left.text), s.right); }

void GenSub_CTB(Compiler& c, const BinaryStep& s) {
    GenSub_CTA(c, s);
    StoreWToByte(c, s.dest.text);
}

// Into a BIT only bit 0 of the constant counts: even copies the bit, odd inverts it.
void GenSub_CTT(Compiler& c, const BinaryStep& s) {
    const auto& t = s.right;
    if ((LowByte(s.left.text) & 1u) == 0) return MoveBitToBit(c, t.text, t.bit, s.dest.text, s.dest.bit);
    StoreInvertedBit(c, t.text, t.bit, s.dest.text, s.dest.bit);
}

void GenSub_CTW(Compiler& c, const BinaryStep& s) {
    const uint32_t value = ConstantValue(s.left.text);
    const auto& t = s.right;
    const std::string dH = MakeHighName1(s.dest.text);
    if (c.device.core == Core::Bits12) {
        ConstantIntoPP4(c, value);
        MoveBitToW(c, t.text, t.bit);
        EmitSubwfW(c, "PP4");
        EmitMovwf(c, s.dest.text);
        EmitMovlw(c, Decimal(value >> 8));
        EmitBtfssNoBank(c, "STATUS", 0);
        EmitMovlw(c, Decimal((value >> 8) - 1));
        return EmitMovwf(c, dH);
    }
    EmitSetc(c);
    EmitMovlw(c, Decimal(value & 0xFFu));
    EmitBtfsc(c, t.text, t.bit);
    EmitAddlw(c, "255");
    EmitClrf(c, dH);
    EmitMovwf(c, s.dest.text);
    EmitMovlw(c, Decimal(value >> 8));
    EmitSkpc(c);
    EmitAddlw(c, "255");
    EmitMovwf(c, dH);
}

// ---- constant and WORD

void GenSub_CWW(Compiler& c, const BinaryStep& s) {
    SubtractFromConstantIntoWord(c, ConstantValue(s.left.text), s.right.text, MakeHighName2(s.right.text), s.dest.text);
}

// ---- BIT and BYTE

void GenSub_TBA(Compiler& c, const BinaryStep& s) { SubtractFromBitInW(c, s.left, s.right.text, 'A'); }

void GenSub_TBB(Compiler& c, const BinaryStep& s) {
    GenSub_TBA(c, s);
    StoreWToByte(c, s.dest.text);
}

void GenSub_TBT(Compiler& c, const BinaryStep& s) {
    SubtractFromBitInW(c, s.left, s.right.text, 'T');
    StoreWToBit(c, s.dest.text, s.dest.bit);
}

void GenSub_TBW(Compiler& c, const BinaryStep& s) {
    const std::string dH = MakeHighName1(s.dest.text);
    if (c.device.core == Core::Bits12) {
        SubtractFromBitInW(c, s.left, s.right.text, 'A');
        StoreWToWord(c, s.dest.text);
        SelectRamBank(c, RegForSelection(c, dH));
        EmitBtfssNoBank(c, "STATUS", 0);
        return EmitAsmLine(c, "\tDecf " + dH + ",F");
    }
    SubtractFromBitWithBorrow(c, s.left, s.right.text);
    EmitMovwf(c, s.dest.text);
    EmitClrf(c, dH);
    DecrementOnBorrow(c, dH);
}

// ---- BIT and constant

void GenSub_TCA(Compiler& c, const BinaryStep& s) { SubtractConstantFromBitInW(c, s.left, ConstantValue(s.right.text)); }

void GenSub_TCB(Compiler& c, const BinaryStep& s) {
    if (ConstantValue(s.right.text) > 1) ReportWarning(c, 1, "Possible incorrect SUBTRACTION");
    GenSub_TCA(c, s);
    StoreWToByte(c, s.dest.text);
}

void GenSub_TCT(Compiler& c, const BinaryStep& s) {
    const auto& t = s.left;
    if ((LowByte(s.right.text) & 1u) == 0) return MoveBitToBit(c, t.text, t.bit, s.dest.text, s.dest.bit);
    StoreInvertedBit(c, t.text, t.bit, s.dest.text, s.dest.bit);
}

void GenSub_TCW(Compiler& c, const BinaryStep& s) {
    const uint32_t value = ConstantValue(s.right.text);
    const auto& t = s.left;
    const std::string dH = MakeHighName1(s.dest.text);
    if (c.device.core == Core::Bits12) {
        // The high byte is 0 - c's high byte, less the borrow of the low byte.
        const uint32_t high = (0u - ((value >> 8) & 0xFFu)) & 0xFFu;
        SubtractConstantFromBitInW(c, t, value);
        EmitMovwf(c, s.dest.text);
        EmitMovlw(c, Decimal((high - 1u) & 0xFFu));
        EmitBtfscNoBank(c, "STATUS", 0);
        EmitMovlw(c, Decimal(high));
        return EmitMovwf(c, dH);
    }
    // bit - c is bit + (-c): the assembler forms the negated constant's bytes.
    const std::string k = Decimal(value);
    const std::string high = "low(-(" + k + ") >> 8)";
    EmitClrw(c);
    EmitBtfsc(c, t.text, t.bit);
    EmitMovlw(c, "1");
    EmitAddlw(c, "low(-" + k + ")");
    EmitMovwf(c, s.dest.text);
    EmitMovlw(c, high);
    EmitSkpnc(c);
    EmitAddlw(c, "1");
    EmitMovwf(c, dH);
}

// ---- BIT and BIT

void GenSub_TTA(Compiler& c, const BinaryStep& s) { SubtractBitsInW(c, s.left, s.right); }

void GenSub_TTB(Compiler& c, const BinaryStep& s) {
    SubtractBitsInW(c, s.left, s.right);
    StoreWToByte(c, s.dest.text);
}

// Bit 0 of a difference of two bits is their exclusive or.
void GenSub_TTT(Compiler& c, const BinaryStep& s) {
    if (c.device.core == Core::Bits12) {
        SubtractBitsInW(c, s.left, s.right);
        return StoreWToBit(c, s.dest.text, s.dest.bit);
    }
    EmitClrw(c);
    EmitBtfsc(c, s.left.text, s.left.bit);
    EmitAddlw(c, "1");
    EmitBtfsc(c, s.right.text, s.right.bit);
    EmitXorlw(c, "1");
    StoreNonZeroAsBit(c, s.dest.text, s.dest.bit);
}

void GenSub_TTW(Compiler& c, const BinaryStep& s) {
    const std::string dH = MakeHighName1(s.dest.text);
    if (c.device.core == Core::Bits12) {
        SubtractBitsInW(c, s.left, s.right);
        EmitMovwf(c, s.dest.text);
        EmitClrf(c, dH);
        EmitBtfssNoBank(c, "STATUS", 0);
        return EmitDecfF(c, dH);
    }
    EmitSetc(c);
    SubtractBitsInW(c, s.left, s.right);
    EmitMovwf(c, s.dest.text);
    EmitClrf(c, dH);
    EmitSkpc(c);
    EmitDecfF(c, dH);
}

// ---- BIT and WORD

void GenSub_TWW(Compiler& c, const BinaryStep& s) {
    const std::string dH = MakeHighName1(s.dest.text);
    const std::string rH = MakeHighName2(s.right.text);
    // The high byte is 0 - RH - borrow, the complement of RH plus the carry.
    if (c.device.core == Core::Bits12) {
        SubtractFromBitInW(c, s.left, s.right.text, 'A');
        EmitMovwf(c, s.dest.text);
        EmitComfW(c, rH);
        EmitMovwf(c, dH);
        EmitBtfscNoBank(c, "STATUS", 0);
        return EmitIncfF(c, dH);
    }
    SubtractFromBitWithBorrow(c, s.left, s.right.text);
    EmitMovwf(c, s.dest.text);
    EmitComfW(c, rH);
    EmitSkpnc(c);
    EmitAddlw(c, "1");
    EmitMovwf(c, dH);
}

// ---- WORD and BYTE, WORD and BIT

void GenSub_WBB(Compiler& c, const BinaryStep& s) {
    SubtractBytesInW(c, s.left.text, s.right.text);
    StoreWToByte(c, s.dest.text);
}

namespace {

// D := L - (the right byte or bit that loadRight brings into W), L a WORD; in place when D is L.
template <typename LoadRight>
void SubtractFromWord(Compiler& c, const BinaryStep& s, LoadRight loadRight) {
    const auto& l = s.left.text;
    const auto& d = s.dest.text;
    const std::string lH = MakeHighName2(l);
    const std::string dH = MakeHighName1(d);
    if (SameVariable(c, d, l)) {
        loadRight();
        EmitSubwfF(c, d);
        if (c.device.core != Core::Bits18) {
            SelectRamBank(c, RegForSelection(c, dH));
            EmitSkpc(c);
            return EmitDecfF(c, dH);
        }
        EmitMovlw(c, "0");
        return EmitSubwfb(c, dH, kToF);
    }
    if (c.device.core == Core::Bits12) {
        EmitMovfw(c, lH);
        EmitMovwf(c, dH);
        loadRight();
        EmitSubwfW(c, l);
        EmitMovwf(c, d);
        SelectRamBank(c, RegForSelection(c, dH));
        EmitBtfssNoBank(c, "STATUS", 0);
        return EmitDecfF(c, dH);
    }
    loadRight();
    EmitSubwfW(c, l);
    EmitMovwf(c, d);
    if (c.device.core == Core::Bits18) {
        EmitMovlw(c, "0");
        EmitSubwfbW(c, lH);
        return EmitMovwf(c, dH);
    }
    EmitMovfw(c, lH);
    EmitSkpc(c);
    EmitAddlw(c, "255");
    EmitMovwf(c, dH);
}

} // namespace

void GenSub_WBW(Compiler& c, const BinaryStep& s) {
    SubtractFromWord(c, s, [&] { EmitMovfw(c, s.right.text); });
}

// ---- WORD and constant

void GenSub_WCA(Compiler& c, const BinaryStep& s) {
    const uint32_t value = ConstantValue(s.right.text);
    SubtractConstantInW(c, s.left.text, value & 0xFFu, value == 1);
}

void GenSub_WCB(Compiler& c, const BinaryStep& s) {
    GenSub_WCA(c, s);
    StoreWToByte(c, s.dest.text);
}

namespace {

void SubtractConstantFromWordInPlace16(Compiler& c, uint32_t value, const std::string& d, const std::string& dH) {
    // Incf and Decf set the carry on this core, so Subwfb takes the low byte's borrow.
    switch (value) {
    case 1:
        EmitDecfF(c, d);
        break;
    case 255:
        EmitIncfF(c, d);
        break;
    case 256: return EmitDecfF(c, dH);
    case 1024:
    case 2048:
    case 32768:
        EmitMovlw(c, Decimal(value >> 8));
        return EmitSubwfF(c, dH);
    default:
        EmitMovlw(c, Decimal(value & 0xFFu));
        EmitSubwfF(c, d);
        EmitMovlw(c, Decimal((value >> 8) & 0xFFu));
        return EmitSubwfb(c, dH, kToF);
    }
    EmitMovlw(c, "0");
    EmitSubwfb(c, dH, kToF);
}

void SubtractConstantFromWord16(Compiler& c, uint32_t value, const std::string& l, const std::string& lH, const std::string& d,
                                const std::string& dH) {
    switch (value) {
    case 1:
        EmitDecfW(c, l);
        break;
    case 255:
        EmitIncfW(c, l);
        break;
    case 256:
        EmitMovfw(c, l);
        EmitMovwf(c, d);
        EmitDecfW(c, lH);
        return EmitMovwf(c, dH);
    default:
        EmitMovlw(c, Decimal(value & 0xFFu));
        EmitSubwfW(c, l);
        EmitMovwf(c, d);
        EmitMovlw(c, Decimal((value >> 8) & 0xFFu));
        EmitSubwfbW(c, lH);
        return EmitMovwf(c, dH);
    }
    EmitMovwf(c, d);
    EmitMovlw(c, "0");
    EmitSubwfbW(c, lH);
    EmitMovwf(c, dH);
}

} // namespace

void GenSub_WCW(Compiler& c, const BinaryStep& s) {
    const uint32_t value = ConstantValue(s.right.text);
    const auto& l = s.left.text;
    const auto& d = s.dest.text;
    const std::string lH = MakeHighName2(l);
    const std::string dH = MakeHighName1(d);
    const bool inPlace = SameVariable(c, d, l);
    if (c.device.core == Core::Bits18) {
        if (inPlace) return SubtractConstantFromWordInPlace16(c, value, d, dH);
        return SubtractConstantFromWord16(c, value, l, lH, d, dH);
    }
    if (inPlace && value == 1) {
        // Only a low byte of 0 borrows from the high byte: Movf tests it before it is decremented.
        EmitMovfTest(c, d);
        EmitSkpnz(c);
        EmitDecfF(c, dH);
        return EmitDecfF(c, d);
    }
    if (inPlace && (value & 0xFFu) == 0) {
        // A constant of whole 256s leaves the low byte as it is and never borrows.
        if (value == 256) return EmitDecfF(c, dH);
        EmitMovlw(c, Decimal(value >> 8));
        return EmitSubwfF(c, dH);
    }
    // The high byte's subtrahend is c's high byte, plus 1 after a borrow.
    const auto subtractHigh = [&](const std::string& high) {
        EmitMovlw(c, Decimal(value >> 8));
        EmitSkpc(c);
        if (c.device.core == Core::Bits12)
            EmitMovlw(c, Decimal((value >> 8) + 1));
        else
            EmitAddlw(c, "1");
        EmitSubwf(c, high, inPlace ? kToF : kToW);
    };
    EmitMovlw(c, Decimal(value & 0xFFu));
    if (inPlace) {
        EmitSubwfF(c, d);
        return subtractHigh(dH);
    }
    EmitSubwfW(c, l);
    EmitMovwf(c, d);
    subtractHigh(lH);
    EmitMovwf(c, dH);
}

// ---- WORD and BIT

void GenSub_WTB(Compiler& c, const BinaryStep& s) {
    SubtractBitInW(c, s.left.text, s.right);
    StoreWToByte(c, s.dest.text);
}

void GenSub_WTW(Compiler& c, const BinaryStep& s) {
    SubtractFromWord(c, s, [&] { MoveBitToW(c, s.right.text, s.right.bit); });
}

// ---- WORD and WORD

void GenSub_WWB(Compiler& c, const BinaryStep& s) {
    SubtractBytesInW(c, s.left.text, s.right.text);
    StoreWToByte(c, s.dest.text);
}

void GenSub_WWW(Compiler& c, const BinaryStep& s) {
    const auto& l = s.left.text;
    const auto& r = s.right.text;
    const auto& d = s.dest.text;
    const std::string lH = MakeHighName2(l);
    const std::string rH = MakeHighName2(r);
    const std::string dH = MakeHighName1(d);
    const bool inPlace = SameVariable(c, d, l);
    EmitMovfw(c, r);
    if (inPlace) {
        EmitSubwfF(c, d);
    } else {
        EmitSubwfW(c, l);
        EmitMovwf(c, d);
    }
    EmitMovfw(c, rH);
    if (c.device.core == Core::Bits18) {
        EmitSubwfb(c, inPlace ? dH : lH, inPlace ? kToF : kToW);
    } else {
        // A borrow adds 1 to the high byte's subtrahend.
        EmitSkpc(c);
        if (c.device.core == Core::Bits12)
            EmitIncfW(c, rH);
        else
            EmitAddlw(c, "1");
        EmitSubwf(c, inPlace ? dH : lH, inPlace ? kToF : kToW);
    }
    if (!inPlace) EmitMovwf(c, dH);
}

HandlerRows IntegerSubtractionHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenSub_BBA", GenSub_BBA},
        {"GenSub_BBB", GenSub_BBB},
        {"GenSub_BBT", GenSub_BBT},
        {"GenSub_BBW", GenSub_BBW},
        {"GenSub_BCA", GenSub_BCA},
        {"GenSub_BCB", GenSub_BCB},
        {"GenSub_BCT", GenSub_BCT},
        {"GenSub_BCW", GenSub_BCW},
        {"GenSub_BTA", GenSub_BTA},
        {"GenSub_BTB", GenSub_BTB},
        {"GenSub_BTT", GenSub_BTT},
        {"GenSub_BTW", GenSub_BTW},
        {"GenSub_BWA", GenSub_BBA},
        {"GenSub_BWB", GenSub_BBB},
        {"GenSub_BWT", GenSub_BBT},
        {"GenSub_BWW", GenSub_BWW},
        {"GenSub_CBA", GenSub_CBA},
        {"GenSub_CBB", GenSub_CBB},
        {"GenSub_CBT", GenSub_CBT},
        {"GenSub_CBW", GenSub_CBW},
        {"GenSub_CCA", GenSub_CCA},
        {"GenSub_CCB", GenSub_CCB},
        {"GenSub_CCT", GenSub_CCT},
        {"GenSub_CCW", GenSub_CCW},
        {"GenSub_CTA", GenSub_CTA},
        {"GenSub_CTB", GenSub_CTB},
        {"GenSub_CTT", GenSub_CTT},
        {"GenSub_CTW", GenSub_CTW},
        {"GenSub_CWA", GenSub_CBA},
        {"GenSub_CWB", GenSub_CBB},
        {"GenSub_CWT", GenSub_CBT},
        {"GenSub_CWW", GenSub_CWW},
        {"GenSub_TBA", GenSub_TBA},
        {"GenSub_TBB", GenSub_TBB},
        {"GenSub_TBT", GenSub_TBT},
        {"GenSub_TBW", GenSub_TBW},
        {"GenSub_TCA", GenSub_TCA},
        {"GenSub_TCB", GenSub_TCB},
        {"GenSub_TCT", GenSub_TCT},
        {"GenSub_TCW", GenSub_TCW},
        {"GenSub_TTA", GenSub_TTA},
        {"GenSub_TTB", GenSub_TTB},
        {"GenSub_TTT", GenSub_TTT},
        {"GenSub_TTW", GenSub_TTW},
        {"GenSub_TWA", GenSub_TBA},
        {"GenSub_TWB", GenSub_TBB},
        {"GenSub_TWT", GenSub_TBT},
        {"GenSub_TWW", GenSub_TWW},
        {"GenSub_WBA", GenSub_BBA},
        {"GenSub_WBB", GenSub_WBB},
        {"GenSub_WBT", GenSub_BBT},
        {"GenSub_WBW", GenSub_WBW},
        {"GenSub_WCA", GenSub_WCA},
        {"GenSub_WCB", GenSub_WCB},
        {"GenSub_WCT", GenSub_BCT},
        {"GenSub_WCW", GenSub_WCW},
        {"GenSub_WTA", GenSub_BTA},
        {"GenSub_WTB", GenSub_WTB},
        {"GenSub_WTT", GenSub_BTT},
        {"GenSub_WTW", GenSub_WTW},
        {"GenSub_WWA", GenSub_BBA},
        {"GenSub_WWB", GenSub_WWB},
        {"GenSub_WWT", GenSub_BBT},
        {"GenSub_WWW", GenSub_WWW},
    };
    return kRows;
}
