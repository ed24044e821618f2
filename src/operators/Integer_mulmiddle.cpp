/*
 * Supplies the handlers that generate bits 8 to 23 of an unsigned product. The operand and result
 * letters pick a table row: general products call a multiply routine and collect the two middle
 * bytes, while two constants are folded. A BIT operand avoids the call, since the product is then
 * either the other operand or 0. Those forms load the wanted byte into W, clear it if the bit is
 * 0, and store it by the result letter.
 */
#include "operators/Integer_mulmiddle.h"

#include "Compiler.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "emit/Stores.h"
#include "operators/Integer_multiply.h"
#include "operators/Operator_helpers.h"
#include "operators/Routine_operands.h"

namespace {

// The middle word of the product is PP2H (low) and PP0 (high); of al@mul's 32 bits, PP0H and PP0HH.
void MiddleByRoutine(Compiler& c, const BinaryStep& s, std::string_view triple) {
    // True means the step is finished, by delivery or by a reported error. Here DeliverWord
    // suffices even for a WORD, because al@mul's middle bytes PP0H and PP0HH follow each other.
    if (MultiplyByWideConstant(c, s, triple, "PP0H", "MULTIPLY MIDDLE")) return;
    CallMultiplyRoutine(c, s, triple[0], triple[1]);
    // A BYTE, W or BIT result needs only the low middle byte, PP2H. A WORD cannot be delivered as
    // one pair, because m@py leaves its upper half in PP0, the low byte of the other product word,
    // so the two bytes are moved separately.
    if (triple[2] != 'W') return DeliverWord(c, "PP2H", triple[2], s.dest);
    MoveByte(c, "PP2H", s.dest.text);
    MoveByte(c, "PP0", MakeHighName1(s.dest.text));
}

void FoldMiddle(Compiler& c, const BinaryStep& s, std::string_view triple) {
    // Example: 1000 * 1000 = 1000000, and shifted right by 8 that leaves 3906.
    LoadFoldedResult(c, (ConstantValue(s.left.text) * ConstantValue(s.right.text)) >> 8, triple[2], s.dest);
}

// A BYTE and a BIT, or two BITs: the product is below 256, so its middle bits are 0.
void MiddleOfByteAndBit(Compiler& c, const BinaryStep& s, std::string_view triple) { LoadFoldedResult(c, 0, triple[2], s.dest); }

// W must already hold the value to keep. Btfss skips exactly one instruction when the bit is set,
// so nothing may be emitted between the test and Clrw.
void ClearWUnlessBit(Compiler& c, const OperandSlot& bit) {
    EmitBtfss(c, bit.text, bit.bit);
    EmitClrw(c);
}

// A constant (left) and a BIT (right): the constant's bits 8 to 23 when the bit is set.
void MiddleOfConstantAndBit(Compiler& c, const BinaryStep& s, std::string_view triple) {
    // Example: 0x12345678 gives 0x3456, so the low byte is 86 and the high byte 52. A constant
    // below 256 gives 0.
    const uint32_t middle = (MultiplyConstantValue(s.left.text) >> 8) & 0xFFFFu;
    const char result = triple[2];
    if (result == 'T') {
        // A BIT result is bit 8 of the constant, multiplied by the bit. With 512 the middle is 2,
        // which is even, so the result is 0 whatever the bit holds; with 1000 it is 3, so the
        // result is a copy of the bit.
        if ((middle & 1u) == 0) return LoadBitConstant(c, "0", s.dest.text, s.dest.bit);
        return MoveBitToBit(c, s.right.text, s.right.bit, s.dest.text, s.dest.bit);
    }
    EmitMovlw(c, Decimal(middle & 0xFFu));
    ClearWUnlessBit(c, s.right);
    if (result != 'W') return StoreWByResult(c, result, s.dest);
    StoreWToByte(c, s.dest.text);
    EmitMovlw(c, Decimal((middle >> 8) & 0xFFu));
    ClearWUnlessBit(c, s.right);
    StoreWToByte(c, MakeHighName1(s.dest.text));
}

// A WORD (left) and a BIT (right): the WORD's high byte when the bit is set.
void MiddleOfWordAndBit(Compiler& c, const BinaryStep& s, std::string_view triple) {
    // The product is at most the WORD itself, so bits 16 to 23 are 0 and one byte in W carries the
    // whole result: 0x1234 times a set bit gives 0x12.
    EmitMovfw(c, MakeHighName2(s.left.text));
    ClearWUnlessBit(c, s.right);
    StoreWByResult(c, triple[2], s.dest);
}

// kExchanged marks the rows whose BIT comes first, since the handlers for a constant or a WORD
// read the BIT from the right. The MiddleByRoutine rows need no exchange, as that handler accepts
// either order.
constexpr HandlerRow kRows[] = {
    {"GenMulMid_BBA", MiddleByRoutine},
    {"GenMulMid_BBB", MiddleByRoutine},
    {"GenMulMid_BBT", MiddleByRoutine},
    {"GenMulMid_BBW", MiddleByRoutine},
    {"GenMulMid_BCA", MiddleByRoutine},
    {"GenMulMid_BCB", MiddleByRoutine},
    {"GenMulMid_BCT", MiddleByRoutine},
    {"GenMulMid_BCW", MiddleByRoutine},
    {"GenMulMid_BTA", MiddleOfByteAndBit},
    {"GenMulMid_BTB", MiddleOfByteAndBit},
    {"GenMulMid_BTT", MiddleOfByteAndBit},
    {"GenMulMid_BTW", MiddleOfByteAndBit},
    {"GenMulMid_BWA", MiddleByRoutine},
    {"GenMulMid_BWB", MiddleByRoutine},
    {"GenMulMid_BWT", MiddleByRoutine},
    {"GenMulMid_BWW", MiddleByRoutine},
    {"GenMulMid_CBA", MiddleByRoutine},
    {"GenMulMid_CBB", MiddleByRoutine},
    {"GenMulMid_CBT", MiddleByRoutine},
    {"GenMulMid_CBW", MiddleByRoutine},
    {"GenMulMid_CCA", FoldMiddle},
    {"GenMulMid_CCB", FoldMiddle},
    {"GenMulMid_CCT", FoldMiddle},
    {"GenMulMid_CCW", FoldMiddle},
    {"GenMulMid_CTA", MiddleOfConstantAndBit},
    {"GenMulMid_CTB", MiddleOfConstantAndBit},
    {"GenMulMid_CTT", MiddleOfConstantAndBit},
    {"GenMulMid_CTW", MiddleOfConstantAndBit},
    {"GenMulMid_CWA", MiddleByRoutine},
    {"GenMulMid_CWB", MiddleByRoutine},
    {"GenMulMid_CWT", MiddleByRoutine},
    {"GenMulMid_CWW", MiddleByRoutine},
    {"GenMulMid_TBA", MiddleOfByteAndBit, kExchanged},
    {"GenMulMid_TBB", MiddleOfByteAndBit, kExchanged},
    {"GenMulMid_TBT", MiddleOfByteAndBit, kExchanged},
    {"GenMulMid_TBW", MiddleOfByteAndBit, kExchanged},
    {"GenMulMid_TCA", MiddleOfConstantAndBit, kExchanged},
    {"GenMulMid_TCB", MiddleOfConstantAndBit, kExchanged},
    {"GenMulMid_TCT", MiddleOfConstantAndBit, kExchanged},
    {"GenMulMid_TCW", MiddleOfConstantAndBit, kExchanged},
    {"GenMulMid_TTA", MiddleOfByteAndBit},
    {"GenMulMid_TTB", MiddleOfByteAndBit},
    {"GenMulMid_TTT", MiddleOfByteAndBit},
    {"GenMulMid_TTW", MiddleOfByteAndBit},
    {"GenMulMid_TWA", MiddleOfWordAndBit, kExchanged},
    {"GenMulMid_TWB", MiddleOfWordAndBit, kExchanged},
    {"GenMulMid_TWT", MiddleOfWordAndBit, kExchanged},
    {"GenMulMid_TWW", MiddleOfWordAndBit, kExchanged},
    {"GenMulMid_WBA", MiddleByRoutine},
    {"GenMulMid_WBB", MiddleByRoutine},
    {"GenMulMid_WBT", MiddleByRoutine},
    {"GenMulMid_WBW", MiddleByRoutine},
    {"GenMulMid_WCA", MiddleByRoutine},
    {"GenMulMid_WCB", MiddleByRoutine},
    {"GenMulMid_WCT", MiddleByRoutine},
    {"GenMulMid_WCW", MiddleByRoutine},
    {"GenMulMid_WTA", MiddleOfWordAndBit},
    {"GenMulMid_WTB", MiddleOfWordAndBit},
    {"GenMulMid_WTT", MiddleOfWordAndBit},
    {"GenMulMid_WTW", MiddleOfWordAndBit},
    {"GenMulMid_WWA", MiddleByRoutine},
    {"GenMulMid_WWB", MiddleByRoutine},
    {"GenMulMid_WWT", MiddleByRoutine},
    {"GenMulMid_WWW", MiddleByRoutine},
};

} // namespace

HandlerRows IntegerMulMiddleHandlers() { return kRows; }
