#include "operators/Integer_addition.h"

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

namespace {

// W := the byte + the bit. The 12-bit core has no Addlw: the bit is loaded into W and the byte
// added to it.
void AddBitToByteInW(Compiler& c, std::string_view byte, std::string_view bitVar, uint8_t bit) {
    if (c.device.core == Core::Bits12) {
        EmitClrw(c);
        EmitBtfsc(c, bitVar, bit);
        EmitMovlw(c, "1");
        return EmitAddwfW(c, byte);
    }
    EmitMovfw(c, byte);
    EmitBtfsc(c, bitVar, bit);
    EmitAddlw(c, "1");
}

// W := constant + bit (low byte).
void AddBitToConstantInW(Compiler& c, uint32_t lo, std::string_view bitVar, uint8_t bit) {
    EmitMovlw(c, Decimal(lo));
    EmitBtfsc(c, bitVar, bit);
    if (c.device.core == Core::Bits12) return EmitMovlw(c, Decimal(lo + 1));
    EmitAddlw(c, "1");
}

// W := x + y, the low bytes of two BYTE or WORD variables.
void AddBytesInW(Compiler& c, std::string_view x, std::string_view y) {
    EmitMovfw(c, x);
    EmitAddwfW(c, y);
}

// W := the constant's low byte + the variable's low byte; 1 is an increment.
void AddConstantInW(Compiler& c, uint32_t lo, std::string_view var) {
    if (lo == 1) return EmitIncfW(c, var);
    EmitMovlw(c, Decimal(lo));
    EmitAddwfW(c, var);
}

// The high byte of a WORD result: W := hi + the carry of the low byte, stored into dH (12-bit: no
// Addlw, so W is chosen between hi and hi + 1).
void StoreConstantHighWithCarry(Compiler& c, uint32_t hi, std::string_view dH) {
    EmitMovlw(c, Decimal(hi));
    if (c.device.core == Core::Bits12) {
        EmitSkpnc(c);
        EmitMovlw(c, Decimal(hi + 1));
    } else {
        EmitSkpnc(c);
        EmitAddlw(c, "1");
    }
    EmitMovwf(c, dH);
}

// dH := yH + the carry of the low byte.
void StoreHighWithCarry(Compiler& c, std::string_view yH, std::string_view dH) {
    EmitMovfw(c, yH);
    EmitSkpnc(c);
    if (c.device.core == Core::Bits12)
        EmitIncfW(c, yH);
    else
        EmitAddlw(c, "1");
    StoreWToByte(c, dH);
}

// dH += the carry, in place.
void AddCarryInPlace(Compiler& c, std::string_view dH) {
    SelectRamBank(c, RegForSelection(c, dH));
    EmitSkpnc(c);
    EmitIncfF(c, dH);
}

// Stores W by the result letter: nothing for A, a byte, or bit 0 into a BIT.
void StoreByteResult(Compiler& c, char result, const OperandSlot& dest) {
    if (result == 'B') StoreWToByte(c, dest.text);
    if (result == 'T') StoreWToBit(c, dest.text, dest.bit);
}

// ---- BYTE (or a WORD's low byte) and constant

void AddConstantToLowByte(Compiler& c, const BinaryStep& s, std::string_view triple) {
    AddConstantInW(c, LowByte(s.right.text), s.left.text);
    StoreByteResult(c, triple[2], s.dest);
}

// Into a BIT only bit 0 of the constant counts: even copies the byte's bit 0, odd inverts it.
void AddByteConstantToBit(Compiler& c, std::string_view byte, uint32_t lo, const OperandSlot& d) {
    if ((lo & 1u) == 0) return MoveByteToBit(c, byte, d.text, d.bit);
    EmitRrfW(c, byte);
    SelectRamBank(c, RegForSelection(c, d.text));
    EmitSkpnc(c);
    EmitBcfNoBank(c, d.text, d.bit);
    EmitSkpc(c);
    EmitBsfNoBank(c, d.text, d.bit);
}

// ---- constant and BIT

void AddConstantAndBit(Compiler& c, const BinaryStep& s, std::string_view triple) {
    AddBitToConstantInW(c, LowByte(s.left.text), s.right.text, s.right.bit);
    StoreByteResult(c, triple[2], s.dest);
}

// ---- BIT and BIT

// W := a + b (0, 1 or 2). On the 12-bit core, which has no Addlw, the bits are counted in PP4;
// PP4 is incremented under the bit tests only when no bank change can come between a test and the
// increment, otherwise the bits are added through W.
void AddBitsInW(Compiler& c, const OperandSlot& a, const OperandSlot& b) {
    if (c.device.core != Core::Bits12) {
        EmitClrw(c);
        EmitBtfsc(c, a.text, a.bit);
        EmitAddlw(c, "1");
        EmitBtfsc(c, b.text, b.bit);
        return EmitAddlw(c, "1");
    }
    UseSystemVariable(c, "PP4");
    if (SkipCanGuard(c, a.text, "PP4") && SkipCanGuard(c, b.text, "PP4")) {
        EmitClrf(c, "PP4");
        EmitBtfsc(c, a.text, a.bit);
        EmitAsmLine(c, "\tIncf\tPP4,F");
        EmitBtfsc(c, b.text, b.bit);
        EmitAsmLine(c, "\tIncf\tPP4,F");
        return EmitMovfw(c, "PP4");
    }
    MoveBitToW(c, a.text, a.bit);
    EmitMovwf(c, "PP4");
    MoveBitToW(c, b.text, b.bit);
    EmitAddwfW(c, "PP4");
}

} // namespace

// ---- BYTE, WORD and DWORD low bytes; BIT and a low byte

void AddLowBytes(Compiler& c, const BinaryStep& s, std::string_view triple) {
    AddBytesInW(c, s.left.text, s.right.text);
    StoreByteResult(c, triple[2], s.dest);
}

void AddBitToLowByte(Compiler& c, const BinaryStep& s, std::string_view triple) {
    AddBitToByteInW(c, s.right.text, s.left.text, s.left.bit);
    StoreByteResult(c, triple[2], s.dest);
}

// ---- BYTE and BYTE

void GenAdd_BBB(Compiler& c, const BinaryStep& s) {
    const auto& d = s.dest.text;
    if (SameVariable(c, d, s.left.text)) {
        EmitMovfw(c, s.right.text);
        return EmitAddwfF(c, d);
    }
    if (SameVariable(c, d, s.right.text)) {
        EmitMovfw(c, s.left.text);
        return EmitAddwfF(c, d);
    }
    AddLowBytes(c, s, "BBB");
}

void GenAdd_BBW(Compiler& c, const BinaryStep& s) {
    AddBytesInW(c, s.left.text, s.right.text);
    StoreWToByte(c, s.dest.text);
    const std::string dH = MakeHighName1(s.dest.text);
    EmitClrf(c, dH);
    EmitRlfF(c, dH);
}

// ---- BYTE and constant

void GenAdd_BCB(Compiler& c, const BinaryStep& s) {
    const auto& d = s.dest.text;
    const uint32_t lo = LowByte(s.right.text);
    if (!SameVariable(c, d, s.left.text)) return AddConstantToLowByte(c, s, "BCB");
    if (lo == 1) return EmitIncfF(c, d);
    EmitMovlw(c, Decimal(lo));
    EmitAddwfF(c, d);
}

void GenAdd_BCT(Compiler& c, const BinaryStep& s) { AddByteConstantToBit(c, s.left.text, LowByte(s.right.text), s.dest); }

void GenAdd_BCW(Compiler& c, const BinaryStep& s) {
    const ConstantBytes k = SplitConstant(Decimal(ConstantValue(s.right.text) & 0xFFFFu));
    const std::string dH = MakeHighName1(s.dest.text);
    EmitMovlw(c, k.lowText);
    EmitAddwfW(c, s.left.text);
    if (c.device.core == Core::Bits18) {
        StoreWToWord(c, s.dest.text);
        if (k.high == 0) return EmitRlfF(c, dH);
        EmitMovlw(c, k.highText);
        return EmitAddwfcF(c, dH);
    }
    StoreWToByte(c, s.dest.text);
    if (k.high == 0) {
        EmitClrf(c, dH);
        return EmitRlfF(c, dH);
    }
    StoreConstantHighWithCarry(c, k.high, dH);
}

// ---- BYTE and BIT

void GenAdd_BTA(Compiler& c, const BinaryStep& s) { AddBitToByteInW(c, s.left.text, s.right.text, s.right.bit); }

void GenAdd_BTB(Compiler& c, const BinaryStep& s) {
    const auto& d = s.dest.text;
    const auto& t = s.right;
    // In place the bit is added by an increment under its test, written without a bank selection
    // of its own: d's bank is selected first and the test must not need another.
    if (c.device.core != Core::Bits18 && SameVariable(c, d, s.left.text) && SkipCanGuard(c, t.text, d)) {
        SelectRamBank(c, RegForSelection(c, d));
        EmitBtfsc(c, t.text, t.bit);
        return EmitAsmLine(c, "\tIncf " + d + ",F");
    }
    AddBitToByteInW(c, s.left.text, t.text, t.bit);
    StoreWToByte(c, d);
}

void GenAdd_BTT(Compiler& c, const BinaryStep& s) {
    GenAdd_BTA(c, s);
    StoreWToBit(c, s.dest.text, s.dest.bit);
}

void GenAdd_BTW(Compiler& c, const BinaryStep& s) {
    const std::string dH = MakeHighName1(s.dest.text);
    if (c.device.core == Core::Bits12) {
        AddBitToByteInW(c, s.left.text, s.right.text, s.right.bit);
        StoreWToWord(c, s.dest.text);
        return EmitRlfF(c, dH);
    }
    EmitMovfw(c, s.left.text);
    // The carry is 0 when the bit is clear and the Addlw is skipped.
    EmitClrc(c);
    EmitBtfsc(c, s.right.text, s.right.bit);
    EmitAddlw(c, "1");
    StoreWToByte(c, s.dest.text);
    EmitClrf(c, dH);
    EmitRlfF(c, dH);
}

// ---- BYTE and WORD

void GenAdd_BWB(Compiler& c, const BinaryStep& s) {
    if (SameVariable(c, s.dest.text, s.left.text)) {
        EmitMovfw(c, s.right.text);
        return EmitAddwfF(c, s.dest.text);
    }
    AddLowBytes(c, s, "BWB");
}

void GenAdd_BWW(Compiler& c, const BinaryStep& s) {
    const auto& x = s.left.text;
    const auto& y = s.right.text;
    const auto& d = s.dest.text;
    const std::string dH = MakeHighName1(d);
    const std::string yH = MakeHighName2(y);
    if (SameVariable(c, d, y)) {
        EmitMovfw(c, x);
        EmitAddwfF(c, d);
        if (c.device.core != Core::Bits18) return AddCarryInPlace(c, dH);
        EmitMovlw(c, "0");
        return EmitAddwfcF(c, dH);
    }
    AddBytesInW(c, x, y);
    if (c.device.core == Core::Bits18) {
        EmitMovwf(c, d);
        EmitMovlw(c, "0");
        EmitAddwfcW(c, yH);
        return EmitMovwf(c, dH);
    }
    StoreWToByte(c, d);
    StoreHighWithCarry(c, yH, dH);
}

// ---- constant and BYTE: the mirror of BYTE and constant (the rows exchange the operands)

void GenAdd_CBB(Compiler& c, const BinaryStep& s) { GenAdd_BCB(c, Exchanged(s)); }

// ---- constant and constant: folded

void GenAdd_CCA(Compiler& c, const BinaryStep& s) {
    LoadWConstant(c, SignedDecimalText(ConstantValue(s.left.text) + ConstantValue(s.right.text)));
}
void GenAdd_CCB(Compiler& c, const BinaryStep& s) {
    LoadByteConstant(c, SignedDecimalText(ConstantValue(s.left.text) + ConstantValue(s.right.text)), s.dest.text);
}
void GenAdd_CCT(Compiler& c, const BinaryStep& s) {
    LoadBitConstant(c, SignedDecimalText(ConstantValue(s.left.text) + ConstantValue(s.right.text)), s.dest.text, s.dest.bit);
}
void GenAdd_CCW(Compiler& c, const BinaryStep& s) {
    LoadWordConstant(c, SignedDecimalText(ConstantValue(s.left.text) + ConstantValue(s.right.text)), s.dest.text);
}

// ---- constant and BIT

void GenAdd_CTT(Compiler& c, const BinaryStep& s) {
    const auto& t = s.right;
    if ((LowByte(s.left.text) & 1u) == 0) return MoveBitToBit(c, t.text, t.bit, s.dest.text, s.dest.bit);
    StoreInvertedBit(c, t.text, t.bit, s.dest.text, s.dest.bit);
}

void GenAdd_CTW(Compiler& c, const BinaryStep& s) {
    const ConstantBytes k = SplitConstant(Decimal(ConstantValue(s.left.text) & 0xFFFFu));
    const auto& t = s.right;
    const std::string dH = MakeHighName1(s.dest.text);
    if (c.device.core == Core::Bits12) {
        AddBitToConstantInW(c, k.low, t.text, t.bit);
        EmitBcfNoBank(c, "STATUS", 0);
        // Only 255 + 1 carries out of the low byte.
        if (k.low == 255) {
            EmitBtfsc(c, t.text, t.bit);
            EmitBsfNoBank(c, "STATUS", 0);
        }
        StoreWToByte(c, s.dest.text);
        if (k.high != 0) return StoreConstantHighWithCarry(c, k.high, dH);
        EmitClrf(c, dH);
        return EmitRlfF(c, dH);
    }
    EmitClrw(c);
    EmitBtfsc(c, t.text, t.bit);
    EmitMovlw(c, "1");
    EmitAddlw(c, k.lowText);
    if (c.device.core == Core::Bits18) {
        StoreWToWord(c, s.dest.text);
        if (k.high == 0) return EmitRlfF(c, dH);
        EmitMovlw(c, k.highText);
        return EmitAddwfcF(c, dH);
    }
    StoreWToByte(c, s.dest.text);
    if (k.high != 0) return StoreConstantHighWithCarry(c, k.high, dH);
    EmitClrf(c, dH);
    EmitRlfF(c, dH);
}

// ---- constant and WORD

void GenAdd_CWA(Compiler& c, const BinaryStep& s) { AddConstantInW(c, LowByte(s.left.text), s.right.text); }

void GenAdd_CWB(Compiler& c, const BinaryStep& s) {
    GenAdd_CWA(c, s);
    StoreWToByte(c, s.dest.text);
}

void GenAdd_CWT(Compiler& c, const BinaryStep& s) { AddByteConstantToBit(c, s.right.text, LowByte(s.left.text), s.dest); }

namespace {

void AddConstantToWordInPlace(Compiler& c, uint32_t v, const std::string& d) {
    const std::string dH = MakeHighName1(d);
    const uint32_t lo = v & 0xFFu;
    const uint32_t hi = v >> 8;
    if (v == 256) return EmitIncfF(c, dH);
    if (lo == 0) {
        EmitMovlw(c, Decimal(hi));
        return EmitAddwfF(c, dH);
    }
    if (v == 1) {
        EmitIncfF(c, d);
        if (c.device.core == Core::Bits18) {
            EmitClrw(c);
            return EmitAddwfcF(c, dH);
        }
        // The zero flag of the increment is its carry.
        SelectRamBank(c, RegForSelection(c, dH));
        EmitSkpnz(c);
        return EmitIncfF(c, dH);
    }
    EmitMovlw(c, Decimal(lo));
    EmitAddwfF(c, d);
    if (c.device.core == Core::Bits18) {
        EmitMovlw(c, Decimal(hi));
        return EmitAddwfcF(c, dH);
    }
    SelectRamBank(c, RegForSelection(c, dH));
    if (hi == 0) {
        EmitSkpnc(c);
        return EmitIncfF(c, dH);
    }
    EmitMovlw(c, Decimal(hi));
    EmitSkpnc(c);
    if (c.device.core == Core::Bits12)
        EmitMovlw(c, Decimal(hi + 1));
    else
        EmitAddlw(c, "1");
    EmitAddwfF(c, dH);
}

} // namespace

void GenAdd_CWW(Compiler& c, const BinaryStep& s) {
    const uint32_t v = ConstantValue(s.left.text) & 0xFFFFu;
    const auto& y = s.right.text;
    const auto& d = s.dest.text;
    if (SameVariable(c, d, y)) return AddConstantToWordInPlace(c, v, d);
    const uint32_t lo = v & 0xFFu;
    const uint32_t hi = v >> 8;
    const std::string dH = MakeHighName1(d);
    const std::string yH = MakeHighName2(y);
    if (lo == 0) {
        EmitMovfw(c, y);
        EmitMovwf(c, d);
        EmitMovlw(c, Decimal(hi));
        EmitAddwfW(c, yH);
        return EmitMovwf(c, dH);
    }
    EmitMovlw(c, Decimal(lo));
    EmitAddwfW(c, y);
    StoreWToByte(c, d);
    if (hi == 0) return StoreHighWithCarry(c, yH, dH);
    EmitMovlw(c, Decimal(hi));
    EmitSkpnc(c);
    if (c.device.core == Core::Bits12)
        EmitMovlw(c, Decimal(hi + 1));
    else
        EmitAddlw(c, "1");
    EmitAddwfW(c, yH);
    StoreWToByte(c, dH);
}

// ---- BIT and BYTE, BIT and constant: mirrors (the rows exchange the operands)

void GenAdd_TCT(Compiler& c, const BinaryStep& s) { GenAdd_CTT(c, Exchanged(s)); }

// ---- BIT and BIT

void GenAdd_TTA(Compiler& c, const BinaryStep& s) { AddBitsInW(c, s.left, s.right); }

void GenAdd_TTB(Compiler& c, const BinaryStep& s) {
    AddBitsInW(c, s.left, s.right);
    StoreWToByte(c, s.dest.text);
}

// Bit 0 of the sum of two bits is their exclusive or.
void GenAdd_TTT(Compiler& c, const BinaryStep& s) {
    EmitClrw(c);
    EmitBtfsc(c, s.left.text, s.left.bit);
    if (c.device.core == Core::Bits12) {
        EmitMovlw(c, "1");
        EmitBtfsc(c, s.right.text, s.right.bit);
        EmitXorlw(c, "1");
        return StoreWToBit(c, s.dest.text, s.dest.bit);
    }
    EmitAddlw(c, "1");
    EmitBtfsc(c, s.right.text, s.right.bit);
    EmitXorlw(c, "1");
    StoreNonZeroAsBit(c, s.dest.text, s.dest.bit);
}

void GenAdd_TTW(Compiler& c, const BinaryStep& s) {
    AddBitsInW(c, s.left, s.right);
    StoreWToWord(c, s.dest.text);
}

// ---- BIT and WORD

void GenAdd_TWW(Compiler& c, const BinaryStep& s) {
    const auto& t = s.left;
    const auto& y = s.right.text;
    const auto& d = s.dest.text;
    const std::string dH = MakeHighName1(d);
    EmitClrw(c);
    EmitBtfsc(c, t.text, t.bit);
    EmitMovlw(c, "1");
    if (SameVariable(c, d, y)) {
        EmitAddwfF(c, d);
        return AddCarryInPlace(c, dH);
    }
    EmitAddwfW(c, y);
    StoreWToByte(c, d);
    StoreHighWithCarry(c, MakeHighName2(y), dH);
}

// ---- WORD and BYTE, constant, BIT: mirrors (the rows exchange the operands)

void GenAdd_WCW(Compiler& c, const BinaryStep& s) { GenAdd_CWW(c, Exchanged(s)); }

// ---- WORD and WORD

void GenAdd_WWW(Compiler& c, const BinaryStep& s) {
    const auto& x = s.left.text;
    const auto& y = s.right.text;
    const auto& d = s.dest.text;
    const std::string xH = MakeHighName2(x);
    const std::string yH = MakeHighName2(y);
    const std::string dH = MakeHighName1(d);
    const bool intoLeft = SameVariable(c, d, x);
    if (intoLeft || SameVariable(c, d, y)) {
        // The other operand is added into the destination byte by byte.
        const std::string& other = intoLeft ? y : x;
        const std::string& otherH = intoLeft ? yH : xH;
        EmitMovfw(c, other);
        EmitAddwfF(c, d);
        EmitMovfw(c, otherH);
        if (c.device.core == Core::Bits18) return EmitAddwfcF(c, dH);
        EmitSkpnc(c);
        if (c.device.core == Core::Bits12)
            EmitIncfW(c, otherH);
        else
            EmitAddlw(c, "1");
        return EmitAddwfF(c, dH);
    }
    if (c.device.core == Core::Bits18) {
        EmitMovfw(c, y);
        EmitAddwfW(c, x);
        EmitMovwf(c, d);
        EmitMovfw(c, yH);
        EmitAddwfcW(c, xH);
        return EmitMovwf(c, dH);
    }
    AddBytesInW(c, x, y);
    StoreWToByte(c, d);
    EmitMovfw(c, xH);
    EmitSkpnc(c);
    if (c.device.core == Core::Bits12)
        EmitIncfW(c, xH);
    else
        EmitAddlw(c, "1");
    EmitAddwfW(c, yH);
    StoreWToByte(c, dH);
}

HandlerRows IntegerAdditionHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenAdd_BBA", AddLowBytes},
        {"GenAdd_BBB", GenAdd_BBB},
        {"GenAdd_BBT", AddLowBytes},
        {"GenAdd_BBW", GenAdd_BBW},
        {"GenAdd_BCA", AddConstantToLowByte},
        {"GenAdd_BCB", GenAdd_BCB},
        {"GenAdd_BCT", GenAdd_BCT},
        {"GenAdd_BCW", GenAdd_BCW},
        {"GenAdd_BTA", GenAdd_BTA},
        {"GenAdd_BTB", GenAdd_BTB},
        {"GenAdd_BTT", GenAdd_BTT},
        {"GenAdd_BTW", GenAdd_BTW},
        {"GenAdd_BWA", AddLowBytes},
        {"GenAdd_BWB", GenAdd_BWB},
        {"GenAdd_BWT", AddLowBytes},
        {"GenAdd_BWW", GenAdd_BWW},
        {"GenAdd_CBA", AddConstantToLowByte, kExchanged},
        {"GenAdd_CBB", GenAdd_BCB, kExchanged},
        {"GenAdd_CBT", GenAdd_BCT, kExchanged},
        {"GenAdd_CBW", GenAdd_BCW, kExchanged},
        {"GenAdd_CCA", GenAdd_CCA},
        {"GenAdd_CCB", GenAdd_CCB},
        {"GenAdd_CCT", GenAdd_CCT},
        {"GenAdd_CCW", GenAdd_CCW},
        {"GenAdd_CTA", AddConstantAndBit},
        {"GenAdd_CTB", AddConstantAndBit},
        {"GenAdd_CTT", GenAdd_CTT},
        {"GenAdd_CTW", GenAdd_CTW},
        {"GenAdd_CWA", GenAdd_CWA},
        {"GenAdd_CWB", GenAdd_CWB},
        {"GenAdd_CWT", GenAdd_CWT},
        {"GenAdd_CWW", GenAdd_CWW},
        {"GenAdd_TBA", GenAdd_BTA, kExchanged},
        {"GenAdd_TBB", GenAdd_BTB, kExchanged},
        {"GenAdd_TBT", GenAdd_BTT, kExchanged},
        {"GenAdd_TBW", GenAdd_BTW, kExchanged},
        {"GenAdd_TCA", AddConstantAndBit, kExchanged},
        {"GenAdd_TCB", AddConstantAndBit, kExchanged},
        {"GenAdd_TCT", GenAdd_CTT, kExchanged},
        {"GenAdd_TCW", GenAdd_CTW, kExchanged},
        {"GenAdd_TTA", GenAdd_TTA},
        {"GenAdd_TTB", GenAdd_TTB},
        {"GenAdd_TTT", GenAdd_TTT},
        {"GenAdd_TTW", GenAdd_TTW},
        {"GenAdd_TWA", AddBitToLowByte},
        {"GenAdd_TWB", AddBitToLowByte},
        {"GenAdd_TWT", AddBitToLowByte},
        {"GenAdd_TWW", GenAdd_TWW},
        {"GenAdd_WBA", AddLowBytes, kExchanged},
        {"GenAdd_WBB", GenAdd_BWB, kExchanged},
        {"GenAdd_WBT", AddLowBytes, kExchanged},
        {"GenAdd_WBW", GenAdd_BWW, kExchanged},
        {"GenAdd_WCA", GenAdd_CWA, kExchanged},
        {"GenAdd_WCB", GenAdd_CWB, kExchanged},
        {"GenAdd_WCT", GenAdd_CWT, kExchanged},
        {"GenAdd_WCW", GenAdd_CWW, kExchanged},
        {"GenAdd_WTA", AddBitToLowByte, kExchanged},
        {"GenAdd_WTB", AddBitToLowByte, kExchanged},
        {"GenAdd_WTT", AddBitToLowByte, kExchanged},
        {"GenAdd_WTW", GenAdd_TWW, kExchanged},
        {"GenAdd_WWA", AddLowBytes},
        {"GenAdd_WWB", AddLowBytes},
        {"GenAdd_WWT", AddLowBytes},
        {"GenAdd_WWW", GenAdd_WWW},
    };
    return kRows;
}
