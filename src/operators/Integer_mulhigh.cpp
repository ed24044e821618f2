/*
 * Supplies the handlers that generate the high word of an unsigned product. The step's three
 * letters, left operand, right operand and result, pick a row of the table. Variables go through a
 * multiply routine, whose high word is then delivered by the result letter. Two constants are
 * computed at compile time, and a BIT operand ends in an error message instead of code.
 */
#include "operators/Integer_mulhigh.h"

#include "Compiler.h"
#include "emit/Name_helpers.h"
#include "frontend/Messages.h"
#include "operators/Integer_multiply.h"
#include "operators/Routine_operands.h"

namespace {

// The high word of the product is PP0 (low) and PP0H (high); of al@mul's 32 bits, PP0HH and PP0HHH.
void HighByRoutine(Compiler& c, const BinaryStep& s, std::string_view triple) {
    // True means the step is finished: al@mul's product has been delivered, or a 12-bit core has
    // had error 11 reported. This test must come first, because m@py takes two 16-bit operands and
    // cannot hold a wider constant.
    if (MultiplyByWideConstant(c, s, triple, "PP0HH", "MULTIPLY HIGH")) return;
    CallMultiplyRoutine(c, s, triple[0], triple[1]);
    DeliverWord(c, "PP0", triple[2], s.dest);
}

void FoldHigh(Compiler& c, const BinaryStep& s, std::string_view triple) {
    // Example: 1000 * 1000 = 1000000, and shifted right by 16 that leaves 15.
    LoadFoldedResult(c, (ConstantValue(s.left.text) * ConstantValue(s.right.text)) >> 16, triple[2], s.dest);
}

void RefuseBit(Compiler& c, const BinaryStep&, std::string_view) { ReportError(c, 9, "MULTIPLY HIGH"); }

// No row needs kExchanged: HighByRoutine passes each operand with its own letter, and
// MultiplyByWideConstant tests both sides. Every pair with a T goes to RefuseBit, whatever the
// result letter.
constexpr HandlerRow kRows[] = {
    {"GenMulHigh_BBA", HighByRoutine},
    {"GenMulHigh_BBB", HighByRoutine},
    {"GenMulHigh_BBT", HighByRoutine},
    {"GenMulHigh_BBW", HighByRoutine},
    {"GenMulHigh_BCA", HighByRoutine},
    {"GenMulHigh_BCB", HighByRoutine},
    {"GenMulHigh_BCT", HighByRoutine},
    {"GenMulHigh_BCW", HighByRoutine},
    {"GenMulHigh_BTA", RefuseBit},
    {"GenMulHigh_BTB", RefuseBit},
    {"GenMulHigh_BTT", RefuseBit},
    {"GenMulHigh_BTW", RefuseBit},
    {"GenMulHigh_BWA", HighByRoutine},
    {"GenMulHigh_BWB", HighByRoutine},
    {"GenMulHigh_BWT", HighByRoutine},
    {"GenMulHigh_BWW", HighByRoutine},
    {"GenMulHigh_CBA", HighByRoutine},
    {"GenMulHigh_CBB", HighByRoutine},
    {"GenMulHigh_CBT", HighByRoutine},
    {"GenMulHigh_CBW", HighByRoutine},
    {"GenMulHigh_CCA", FoldHigh},
    {"GenMulHigh_CCB", FoldHigh},
    {"GenMulHigh_CCT", FoldHigh},
    {"GenMulHigh_CCW", FoldHigh},
    {"GenMulHigh_CTA", RefuseBit},
    {"GenMulHigh_CTB", RefuseBit},
    {"GenMulHigh_CTT", RefuseBit},
    {"GenMulHigh_CTW", RefuseBit},
    {"GenMulHigh_CWA", HighByRoutine},
    {"GenMulHigh_CWB", HighByRoutine},
    {"GenMulHigh_CWT", HighByRoutine},
    {"GenMulHigh_CWW", HighByRoutine},
    {"GenMulHigh_TBA", RefuseBit},
    {"GenMulHigh_TBB", RefuseBit},
    {"GenMulHigh_TBT", RefuseBit},
    {"GenMulHigh_TBW", RefuseBit},
    {"GenMulHigh_TCA", RefuseBit},
    {"GenMulHigh_TCB", RefuseBit},
    {"GenMulHigh_TCT", RefuseBit},
    {"GenMulHigh_TCW", RefuseBit},
    {"GenMulHigh_TTA", RefuseBit},
    {"GenMulHigh_TTB", RefuseBit},
    {"GenMulHigh_TTT", RefuseBit},
    {"GenMulHigh_TTW", RefuseBit},
    {"GenMulHigh_TWA", RefuseBit},
    {"GenMulHigh_TWB", RefuseBit},
    {"GenMulHigh_TWT", RefuseBit},
    {"GenMulHigh_TWW", RefuseBit},
    {"GenMulHigh_WBA", HighByRoutine},
    {"GenMulHigh_WBB", HighByRoutine},
    {"GenMulHigh_WBT", HighByRoutine},
    {"GenMulHigh_WBW", HighByRoutine},
    {"GenMulHigh_WCA", HighByRoutine},
    {"GenMulHigh_WCB", HighByRoutine},
    {"GenMulHigh_WCT", HighByRoutine},
    {"GenMulHigh_WCW", HighByRoutine},
    {"GenMulHigh_WTA", RefuseBit},
    {"GenMulHigh_WTB", RefuseBit},
    {"GenMulHigh_WTT", RefuseBit},
    {"GenMulHigh_WTW", RefuseBit},
    {"GenMulHigh_WWA", HighByRoutine},
    {"GenMulHigh_WWB", HighByRoutine},
    {"GenMulHigh_WWT", HighByRoutine},
    {"GenMulHigh_WWW", HighByRoutine},
};

} // namespace

HandlerRows IntegerMulHighHandlers() { return kRows; }
