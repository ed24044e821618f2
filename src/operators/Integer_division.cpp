#include "operators/Integer_division.h"

#include <string>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "expr/Interpreter.h"
#include "frontend/Messages.h"
#include "operators/Operator_helpers.h"
#include "operators/Routine_operands.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

namespace {

uint32_t RangeOf(char letter) { return letter == 'B' ? 0xFFu : 0xFFFFu; }

// The left operand unchanged, by the result letter: a quotient by 1, a remainder by a divisor
// beyond the dividend's range.
void CopyDividend(Compiler& c, const BinaryStep& s, std::string_view triple) {
    const std::string& x = s.left.text;
    switch (triple[2]) {
    case 'A': return MoveByteToW(c, x);
    case 'B': return MoveByte(c, x, s.dest.text);
    case 'T': return MoveByteToBit(c, x, s.dest.text, s.dest.bit);
    case 'W': return triple[0] == 'B' ? MoveByteToWord(c, x, s.dest.text) : MoveWord(c, x, s.dest.text);
    }
}

// d@vd: the dividend into PP0:PP0H, the divisor into PP1:PP1H.
void CallDivideRoutine(Compiler& c, const BinaryStep& s, std::string_view triple) {
    DeclareDivideWork(c);
    LoadWordOperand(c, s.left, triple[0], "PP0");
    LoadWordOperand(c, s.right, triple[1], "PP1");
    EmitCall(c, "d@vd");
}

// A divisor written as a constant of one byte; 0 is not one (its results are made inline).
bool ByteConstantDivisor(const BinaryStep& s, std::string_view triple) {
    if (triple[1] != 'C') return false;
    const uint32_t v = ConstantValue(s.right.text);
    return v >= 1 && v <= 0xFFu;
}

// A dividend and a divisor of one byte each (BYTE variables, constants below 256) need only the 8-step
// division d@vd8. A quotient from it goes into a byte, or is one by a constant divisor: a BYTE divided
// by a variable holding 0 gives 65535 into a WORD, as the 16-bit division gives it.
bool OneByte(const OperandSlot& operand, char letter) { return letter == 'B' || (letter == 'C' && ConstantValue(operand.text) <= 0xFFu); }

bool ByteDivision(const BinaryStep& s, std::string_view triple, bool quotient) {
    if (!OneByte(s.left, triple[0]) || !OneByte(s.right, triple[1])) return false;
    return !quotient || triple[2] == 'A' || triple[2] == 'B' || triple[2] == 'T' || ByteConstantDivisor(s, triple);
}

// The divisor of d@vd8 and d@vdb into W: a BYTE or a constant below 256.
void LoadDivisorIntoW(Compiler& c, const BinaryStep& s, std::string_view triple) {
    if (triple[1] == 'C') return LoadWConstant(c, Decimal(ConstantValue(s.right.text)));
    MoveByteToW(c, s.right.text);
}

// d@vd8: the dividend into PP0, the divisor into W.
void CallByteDivideRoutine(Compiler& c, const BinaryStep& s, std::string_view triple) {
    for (const char* name : {"PP0", "PP1", "PP2", "PP3"}) UseSystemVariable(c, name);
    RequestRoutine(c, &LibraryRequests::NeedDivide8);
    LoadByteOperand(c, s.left, triple[0], "PP0");
    LoadDivisorIntoW(c, s, triple);
    EmitCall(c, "d@vd8");
}

// d@vdb: the dividend into PP0:PP0H, the constant divisor into W.
void CallWordByByteDivideRoutine(Compiler& c, const BinaryStep& s, std::string_view triple) {
    for (const char* name : {"PP0", "PP0H", "PP1", "PP2", "PP3"}) UseSystemVariable(c, name);
    RequestRoutine(c, &LibraryRequests::NeedDivideByByte);
    LoadWordOperand(c, s.left, triple[0], "PP0");
    LoadDivisorIntoW(c, s, triple);
    EmitCall(c, "d@vdb");
}

// The words of d@vdb, and the words each of its calls takes less than a call of d@vd (no high byte
// of the divisor, the divisor left in W).
constexpr uint32_t kWordByByteRoutineWords = 18;
constexpr uint32_t kWordByByteCallSaving = 2;

// A dividend of up to 16 bits by a constant of one byte takes d@vdb, shorter than d@vd, while nothing
// else in the program needs d@vd, or while such divisions are so many that their shorter calls
// outweigh the second routine. The tally of the pass before decides, and it counts these divisions
// whichever routine they take, so every pass makes the same choice.
bool WordByByteDivision(const Compiler& c, const BinaryStep& s, std::string_view triple) {
    if (!ByteConstantDivisor(s, triple)) return false;
    return !c.choices.DivideNeededBefore || c.choices.ByteDivisorCallsBefore * kWordByByteCallSaving > kWordByByteRoutineWords;
}

uint32_t BytesOf(char letter) { return letter == 'W' ? 2 : letter == 'D' ? 4 : 1; }

// True when storing the result may change the operand: the same name, bytes in common, or an address
// not known.
bool StoresOver(Compiler& c, const OperandSlot& dest, char result, const OperandSlot& operand, char letter) {
    if (letter == 'C') return false;
    if (dest.text == operand.text) return true;
    const uint32_t d = GetVariableAddress(c, dest.text);
    const uint32_t o = GetVariableAddress(c, operand.text);
    if (d == 0 || o == 0) return true;
    return d < o + BytesOf(letter) && o < d + BytesOf(result);
}

// The division just made by the routine, held as long as nothing else is written: a result left in
// W goes on into more code, and a result stored over an operand makes the held results another
// division's.
void HoldDivision(Compiler& c, const BinaryStep& s, std::string_view triple, std::string_view routine) {
    HeldDivision& held = c.out.LastDivision;
    held = {};
    if (triple[2] == 'A' || StoresOver(c, s.dest, triple[2], s.left, triple[0]) || StoresOver(c, s.dest, triple[2], s.right, triple[1])) return;
    held = {std::string(routine), s.left.text, s.right.text, triple[0], triple[1], c.out.LinesWritten - c.out.MarkerLinesWritten};
}

bool DivisionHeld(const Compiler& c, const BinaryStep& s, std::string_view triple, std::string_view routine) {
    const HeldDivision& held = c.out.LastDivision;
    return !held.routine.empty() && held.routine == routine && held.left == s.left.text && held.right == s.right.text &&
           held.leftLetter == triple[0] && held.rightLetter == triple[1] && held.lines == c.out.LinesWritten - c.out.MarkerLinesWritten;
}

// A BYTE's quotient by the constant d (3 to 255) is x * m / 2^k for the least k with m = ceil(2^k / d)
// that gives it for every byte; m takes at most 9 bits.
struct Reciprocal {
    uint32_t m;
    int k;
};

Reciprocal ReciprocalOf(uint32_t d) {
    for (int k = 8;; ++k) {
        const uint32_t m = ((1u << k) + d - 1) / d;
        bool exact = true;
        for (uint32_t x = 0; x < 256 && exact; ++x) exact = (x * m) >> k == x / d;
        if (exact) return {m, k};
    }
}

// W shifted right by j (0 to 7) in place: rotations through the carry, a nibble swap for four of
// them, and one mask for the bits they bring in at the top.
void ShiftWRight(Compiler& c, int j) {
    if (j == 0) return;
    int left = j;
    if (j >= 4) {
        EmitSwapfF(c, "WREG");
        left -= 4;
    }
    for (; left > 0; --left) EmitRrfF(c, "WREG");
    EmitAndlw(c, Decimal(0xFFu >> j));
}

// On the 16-bit core a BYTE divided by a constant of one byte multiplies instead: the quotient is
// the product's high byte shifted right, the remainder the dividend less the quotient times the
// divisor. A multiplier of 9 bits adds the dividend to the high byte of its low 8 bits' product,
// the carry of that sum coming back in with the first shift. No work byte and no call, and fewer
// words than the call of d@vd8 alone with the routine.
bool DivideByteByReciprocal(Compiler& c, const BinaryStep& s, std::string_view triple, bool quotient) {
    if (c.device.core != Core::Bits18 || triple[0] != 'B' || !ByteConstantDivisor(s, triple)) return false;
    const uint32_t d = ConstantValue(s.right.text);
    if (PowerOfTwo(d) >= 0) return false;
    const Reciprocal r = ReciprocalOf(d);
    const std::string& x = s.left.text;
    EmitMovfw(c, x);
    EmitMullw(c, Decimal(r.m & 0xFFu));
    EmitMovfw(c, "PRODH");
    if (r.m > 0xFFu) {
        EmitAddwfW(c, x);
        EmitRrfF(c, "WREG");
        ShiftWRight(c, r.k - 9);
    } else {
        ShiftWRight(c, r.k - 8);
    }
    if (!quotient) {
        EmitMullw(c, Decimal(d));
        EmitMovfw(c, "PRODL");
        EmitSubwfW(c, x);
    }
    StoreWByResult(c, triple[2], s.dest);
    return true;
}

// The quotient (PP0) or the remainder (PP2) of a division by d@vd, d@vd8 or d@vdb, by the result
// letter. The routine leaves both: a quotient and a remainder of the same operands one after the
// other, with nothing written between them (no instruction, no label a jump could reach), take one
// call, as in XX = WW // 10 : WW = WW / 10. A routine just called returns the quotient's low byte in W
// as well (not on the 12-bit core, whose return loads W).
void DivideAndDeliver(Compiler& c, const BinaryStep& s, std::string_view triple, bool quotient) {
    if (DivideByteByReciprocal(c, s, triple, quotient)) return;
    const bool bytes = ByteDivision(s, triple, quotient);
    const bool byByte = !bytes && WordByByteDivision(c, s, triple);
    const std::string_view routine = bytes ? "d@vd8" : byByte ? "d@vdb" : "d@vd";
    const std::string_view work = quotient ? "PP0" : "PP2";
    const bool called = !DivisionHeld(c, s, triple, routine);
    if (called && !bytes) {
        if (ByteConstantDivisor(s, triple))
            ++c.choices.ByteDivisorCalls;
        else
            c.choices.DivideNeeded = true;
    }
    if (called) {
        if (bytes)
            CallByteDivideRoutine(c, s, triple);
        else if (byByte)
            CallWordByByteDivideRoutine(c, s, triple);
        else
            CallDivideRoutine(c, s, triple);
    }
    const bool inW = called && quotient && c.device.core != Core::Bits12;
    if (bytes || (byByte && !quotient)) {
        if (!inW) MoveByteToW(c, work);
        StoreWByResult(c, triple[2], s.dest);
    } else if (inW) {
        DeliverWordFromW(c, work, triple[2], s.dest);
    } else {
        DeliverWord(c, work, triple[2], s.dest);
    }
    HoldDivision(c, s, triple, routine);
}

// l@div and l@mod: the dividend into PP0 to PP0HHH, the divisor into PP2 to PP2HHH.
void CallLongDivideRoutine(Compiler& c, const BinaryStep& s, std::string_view triple, std::string_view routine) {
    DeclareLongDivideWork(c);
    LoadDwordOperand(c, s.left, triple[0], "PP0");
    LoadDwordOperand(c, s.right, triple[1], "PP2");
    EmitCall(c, routine);
}

// A constant divisor above 65535 would reach d@vd cut to its low 16 bits (65537 as 1); the quotient
// of a 16-bit dividend is then 0 and the remainder the dividend.
bool DivisorBeyondWord(const BinaryStep& s, std::string_view triple) { return triple[1] == 'C' && ConstantValue(s.right.text) > 0xFFFFu; }

// A constant dividend above 65535 would reach d@vd cut to 16 bits: such a division is made in 32 bits.
bool DividendBeyondWord(const BinaryStep& s, std::string_view triple) { return triple[0] == 'C' && ConstantValue(s.left.text) > 0xFFFFu; }

// The 12-bit core has no 32-bit division routine: a dividend it cannot hold is refused at its line
// rather than divided by its low 16 bits.
bool RefuseWideDividend12(Compiler& c, std::string_view quotientOrRemainder) {
    if (c.device.core != Core::Bits12) return false;
    ReportError(c, 11, "The " + std::string(quotientOrRemainder) + " of a constant above 65535");
    return true;
}

// A BYTE, WORD or BIT divided by a constant of one byte into a DWORD: the quotient and the remainder
// fit 16 bits, and the 16-bit divisions make them.
bool NarrowByByteConstant(const BinaryStep& s, std::string_view triple) { return triple[0] != 'D' && triple[0] != 'C' && ByteConstantDivisor(s, triple); }

void DivideLong(Compiler& c, const BinaryStep& s, std::string_view triple);
void ModulusLong(Compiler& c, const BinaryStep& s, std::string_view triple);

// ---- division

// A constant dividend, 0 too, is divided at run time: 0 by a variable holding 0 is the largest
// value, as every dividend by a variable 0 is.
void DivideByRoutine(Compiler& c, const BinaryStep& s, std::string_view triple) {
    if (DividendBeyondWord(s, triple)) {
        if (!RefuseWideDividend12(c, "quotient")) DivideLong(c, s, triple);
        return;
    }
    if (DivisorBeyondWord(s, triple)) return LoadFoldedResult(c, 0, triple[2], s.dest);
    DivideAndDeliver(c, s, triple, true);
}

// x shifted right by k (1 to 7) into the destination: through W for one step or a nibble swap,
// then in the destination; a WORD destination's high byte is cleared last.
void ShiftByteRightInto(Compiler& c, std::string_view x, int k, std::string_view d, bool word) {
    int left = k;
    if (k >= 4) {
        EmitSwapfW(c, x);
        EmitAndlw(c, "15");
        left -= 4;
    } else {
        EmitClrc(c);
        EmitRrfW(c, x);
        left -= 1;
    }
    StoreWToByte(c, d);
    for (; left > 0; --left) {
        EmitClrc(c);
        EmitRrfF(c, d);
    }
    if (word) EmitClrf(c, MakeHighName1(d));
}

// The WORD x shifted right by k (1 to 7) into d, the high byte going into dH, or into PP0H for a
// BYTE result: the first shift reads x, the others shift in place, from three on in a counted loop
// on PP0. Read before written, so d may be x.
void ShiftWordRightInto(Compiler& c, std::string_view x, int k, std::string_view d, bool word) {
    const std::string high = word ? MakeHighName1(d) : "PP0H";
    if (!word) UseSystemVariable(c, "PP0H");
    EmitClrc(c);
    EmitRrfW(c, MakeHighName2(x));
    StoreWToByte(c, high);
    EmitRrfW(c, x);
    StoreWToByte(c, d);
    const int rest = k - 1;
    if (rest == 0) return;
    std::string label;
    if (rest > 1) {
        UseSystemVariable(c, "PP0");
        label = NewLabel(c, kDivideLoopLabel);
        EmitMovlw(c, Decimal(rest));
        EmitMovwf(c, "PP0");
        EmitAsmLine(c, label);
        // The jump back may arrive with another bank selected (the paged jump of the 12- and 14-bit
        // cores returns to bank 0), so the body selects its banks afresh.
        MarkRamBankUnknown(c);
    }
    EmitClrc(c);
    EmitRrfF(c, high);
    EmitRrfF(c, d);
    if (rest > 1) EmitDecfJumpIfNotZero(c, "PP0", label, kToF);
}

// x (a BYTE, or a WORD's low byte) / 2 or / 16 into W; false for other divisors.
bool HalveOrSwapIntoW(Compiler& c, const BinaryStep& s, std::string_view triple, uint32_t v) {
    const std::string& x = s.left.text;
    if (triple[0] == 'W' && v == 2) {
        EmitRrfW(c, MakeHighName2(x));
        EmitRrfW(c, x);
        return true;
    }
    if (triple[0] == 'B' && v == 2) {
        EmitClrc(c);
        EmitRrfW(c, x);
        return true;
    }
    if (triple[0] == 'B' && v == 16) {
        EmitSwapfW(c, x);
        EmitAndlw(c, "15");
        return true;
    }
    return false;
}

// A constant divisor of 0 is a slip in the program; its quotient or remainder is still compiled.
void WarnZeroDivisor(Compiler& c, const BinaryStep& s, std::string_view triple) {
    if (triple[1] == 'C' && ConstantValue(s.right.text) == 0) ReportWarning(c, 1, "Division by the constant 0");
}

// A quotient by the constant 0 follows the dividend, whatever the destination: a BYTE, WORD or BIT
// divided so gives 0 (into a DWORD as into a BYTE); a DWORD gives what the routine gives for a
// variable holding 0.
bool ZeroQuotientOfNarrowDividend(Compiler& c, const BinaryStep& s, std::string_view triple) {
    if (triple[0] == 'D' || triple[1] != 'C' || ConstantValue(s.right.text) != 0) return false;
    LoadFoldedResult(c, 0, triple[2], s.dest);
    return true;
}

// A BYTE, WORD or BIT divided by a constant; a BYTE or WORD into W, a BYTE or a WORD inline where
// the divisor allows.
void DivideByConstant(Compiler& c, const BinaryStep& s, std::string_view triple) {
    WarnZeroDivisor(c, s, triple);
    if (ZeroQuotientOfNarrowDividend(c, s, triple)) return;
    const uint32_t v = ConstantValue(s.right.text);
    const char result = triple[2];
    if (triple[0] == 'T' || result == 'T') return DivideByRoutine(c, s, triple);
    if (v > RangeOf(triple[0])) return LoadFoldedResult(c, 0, result, s.dest);
    if (v == 1) return CopyDividend(c, s, triple);
    const bool wordDividend = triple[0] == 'W';
    const int k = PowerOfTwo(v);
    if (result == 'A' || (wordDividend && k == 1 && result == 'B')) {
        if (HalveOrSwapIntoW(c, s, triple, v)) return StoreWByResult(c, result, s.dest);
        if (wordDividend && k == 8) return EmitMovfw(c, MakeHighName2(s.left.text));
        return DivideByRoutine(c, s, triple);
    }
    if (k < 0) return DivideByRoutine(c, s, triple);
    if (wordDividend && k < 8) return ShiftWordRightInto(c, s.left.text, k, s.dest.text, result == 'W');
    if (!wordDividend) return ShiftByteRightInto(c, s.left.text, k, s.dest.text, result == 'W');
    // A WORD by 256 to 32768: its high byte shifted right by k - 8.
    const std::string high = MakeHighName2(s.left.text);
    if (k > 8) return ShiftByteRightInto(c, high, k - 8, s.dest.text, result == 'W');
    EmitMovfw(c, high);
    StoreWByResult(c, result, s.dest);
}

// Two constants: folded, a divisor of 0 (written so, or a group that folds to 0) refused as the
// constant evaluator refuses it.
void DivideConstants(Compiler& c, const BinaryStep& s, std::string_view triple) {
    LoadFoldedResult(c, FoldDivision(c, ConstantValue(s.left.text), ConstantValue(s.right.text), false), triple[2], s.dest);
}

void DivideLong(Compiler& c, const BinaryStep& s, std::string_view triple) {
    WarnZeroDivisor(c, s, triple);
    if (ZeroQuotientOfNarrowDividend(c, s, triple)) return;
    const bool constantDivisor = triple[1] == 'C';
    const uint32_t v = constantDivisor ? ConstantValue(s.right.text) : 2;
    if (triple == "DCA" && v == 1) return MoveDwordToW(c, s.left.text);
    if (triple == "BCD" && v == 1) return MoveByteToDword(c, s.left.text, s.dest.text);
    if (NarrowByByteConstant(s, triple)) return DivideAndDeliver(c, s, triple, true);
    CallLongDivideRoutine(c, s, triple, "l@div");
    DeliverDword(c, "PP0", triple[2], s.dest);
}

void RefuseBitDivisor(Compiler& c, const BinaryStep&, std::string_view) { ReportError(c, 9, "DIVIDE"); }

// ---- modulus

void ModulusByRoutine(Compiler& c, const BinaryStep& s, std::string_view triple) {
    if (DividendBeyondWord(s, triple)) {
        if (!RefuseWideDividend12(c, "remainder")) ModulusLong(c, s, triple);
        return;
    }
    if (DivisorBeyondWord(s, triple)) {
        LoadWordOperand(c, s.left, triple[0], "PP2");
        return DeliverWord(c, "PP2", triple[2], s.dest);
    }
    DivideAndDeliver(c, s, triple, false);
}

// dst := src AND mask: cleared for 0, copied for 255, in place when dst is src.
void MaskByteInto(Compiler& c, std::string_view src, uint32_t mask, std::string_view dst) {
    if (mask == 0) return EmitClrf(c, dst);
    if (mask == 0xFFu) return MoveByte(c, src, dst);
    EmitMovlw(c, Decimal(mask));
    if (SameVariable(c, src, dst)) return EmitAndwfF(c, dst);
    EmitAndwfW(c, src);
    StoreWToByte(c, dst);
}

// A BYTE or WORD modulo a constant: into W, a BYTE or a WORD a power of two is a mask.
void ModulusByConstant(Compiler& c, const BinaryStep& s, std::string_view triple) {
    WarnZeroDivisor(c, s, triple);
    const uint32_t v = ConstantValue(s.right.text);
    const char result = triple[2];
    if (result == 'T') return ModulusByRoutine(c, s, triple);
    if (v == 1) return LoadFoldedResult(c, 0, result, s.dest);
    if (v > RangeOf(triple[0])) return CopyDividend(c, s, triple);
    if (PowerOfTwo(v) < 0) return ModulusByRoutine(c, s, triple);
    const uint32_t mask = v - 1;
    const std::string& x = s.left.text;
    if (result == 'A') {
        EmitMovfw(c, x);
        if (mask < 0xFFu) EmitAndlw(c, Decimal(mask));
        return;
    }
    MaskByteInto(c, x, mask & 0xFFu, s.dest.text);
    if (result != 'W') return;
    const std::string dH = MakeHighName1(s.dest.text);
    if (triple[0] == 'B') return EmitClrf(c, dH);
    MaskByteInto(c, MakeHighName2(x), mask >> 8, dH);
}

void ModulusOfConstants(Compiler& c, const BinaryStep& s, std::string_view triple) {
    LoadFoldedResult(c, FoldDivision(c, ConstantValue(s.left.text), ConstantValue(s.right.text), true), triple[2], s.dest);
}

void ModulusLong(Compiler& c, const BinaryStep& s, std::string_view triple) {
    WarnZeroDivisor(c, s, triple);
    if (NarrowByByteConstant(s, triple)) return DivideAndDeliver(c, s, triple, false);
    CallLongDivideRoutine(c, s, triple, "l@mod");
    DeliverDword(c, "PP2", triple[2], s.dest);
}

void RefuseBitModulus(Compiler& c, const BinaryStep&, std::string_view) { ReportError(c, 9, "MODULUS"); }

constexpr HandlerRow kDivisionRows[] = {
    {"GenDiv_BBA", DivideByRoutine},
    {"GenDiv_BBB", DivideByRoutine},
    {"GenDiv_BBT", DivideByRoutine},
    {"GenDiv_BBW", DivideByRoutine},
    {"GenDiv_BBD", DivideLong},
    {"GenDiv_BCA", DivideByConstant},
    {"GenDiv_BCB", DivideByConstant},
    {"GenDiv_BCT", DivideByConstant},
    {"GenDiv_BCW", DivideByConstant},
    {"GenDiv_BCD", DivideLong},
    {"GenDiv_BTA", RefuseBitDivisor},
    {"GenDiv_BTB", RefuseBitDivisor},
    {"GenDiv_BTT", RefuseBitDivisor},
    {"GenDiv_BTW", RefuseBitDivisor},
    {"GenDiv_BTD", DivideLong},
    {"GenDiv_BWA", DivideByRoutine},
    {"GenDiv_BWB", DivideByRoutine},
    {"GenDiv_BWT", DivideByRoutine},
    {"GenDiv_BWW", DivideByRoutine},
    {"GenDiv_BWD", DivideLong},
    {"GenDiv_BDA", DivideLong},
    {"GenDiv_BDB", DivideLong},
    {"GenDiv_BDT", DivideLong},
    {"GenDiv_BDW", DivideLong},
    {"GenDiv_BDD", DivideLong},
    {"GenDiv_CBA", DivideByRoutine},
    {"GenDiv_CBB", DivideByRoutine},
    {"GenDiv_CBT", DivideByRoutine},
    {"GenDiv_CBW", DivideByRoutine},
    {"GenDiv_CBD", DivideLong},
    {"GenDiv_CCA", DivideConstants},
    {"GenDiv_CCB", DivideConstants},
    {"GenDiv_CCT", DivideConstants},
    {"GenDiv_CCW", DivideConstants},
    {"GenDiv_CCD", DivideConstants},
    {"GenDiv_CTA", RefuseBitDivisor},
    {"GenDiv_CTB", RefuseBitDivisor},
    {"GenDiv_CTT", RefuseBitDivisor},
    {"GenDiv_CTW", RefuseBitDivisor},
    {"GenDiv_CTD", DivideLong},
    {"GenDiv_CWA", DivideByRoutine},
    {"GenDiv_CWB", DivideByRoutine},
    {"GenDiv_CWT", DivideByRoutine},
    {"GenDiv_CWW", DivideByRoutine},
    {"GenDiv_CWD", DivideLong},
    {"GenDiv_CDA", DivideLong},
    {"GenDiv_CDB", DivideLong},
    {"GenDiv_CDT", DivideLong},
    {"GenDiv_CDW", DivideLong},
    {"GenDiv_CDD", DivideLong},
    {"GenDiv_TBA", DivideByRoutine},
    {"GenDiv_TBB", DivideByRoutine},
    {"GenDiv_TBT", DivideByRoutine},
    {"GenDiv_TBW", DivideByRoutine},
    {"GenDiv_TBD", DivideLong},
    {"GenDiv_TCA", DivideByConstant},
    {"GenDiv_TCB", DivideByConstant},
    {"GenDiv_TCT", DivideByConstant},
    {"GenDiv_TCW", DivideByConstant},
    {"GenDiv_TCD", DivideLong},
    {"GenDiv_TTA", RefuseBitDivisor},
    {"GenDiv_TTB", RefuseBitDivisor},
    {"GenDiv_TTT", RefuseBitDivisor},
    {"GenDiv_TTW", RefuseBitDivisor},
    {"GenDiv_TTD", DivideLong},
    {"GenDiv_TWA", DivideByRoutine},
    {"GenDiv_TWB", DivideByRoutine},
    {"GenDiv_TWT", DivideByRoutine},
    {"GenDiv_TWW", DivideByRoutine},
    {"GenDiv_TWD", DivideLong},
    {"GenDiv_TDA", DivideLong},
    {"GenDiv_TDB", DivideLong},
    {"GenDiv_TDT", DivideLong},
    {"GenDiv_TDW", DivideLong},
    {"GenDiv_TDD", DivideLong},
    {"GenDiv_WBA", DivideByRoutine},
    {"GenDiv_WBB", DivideByRoutine},
    {"GenDiv_WBT", DivideByRoutine},
    {"GenDiv_WBW", DivideByRoutine},
    {"GenDiv_WBD", DivideLong},
    {"GenDiv_WCA", DivideByConstant},
    {"GenDiv_WCB", DivideByConstant},
    {"GenDiv_WCT", DivideByConstant},
    {"GenDiv_WCW", DivideByConstant},
    {"GenDiv_WCD", DivideLong},
    {"GenDiv_WTA", RefuseBitDivisor},
    {"GenDiv_WTB", RefuseBitDivisor},
    {"GenDiv_WTT", RefuseBitDivisor},
    {"GenDiv_WTW", RefuseBitDivisor},
    {"GenDiv_WTD", DivideLong},
    {"GenDiv_WWA", DivideByRoutine},
    {"GenDiv_WWB", DivideByRoutine},
    {"GenDiv_WWT", DivideByRoutine},
    {"GenDiv_WWW", DivideByRoutine},
    {"GenDiv_WWD", DivideLong},
    {"GenDiv_WDA", DivideLong},
    {"GenDiv_WDB", DivideLong},
    {"GenDiv_WDT", DivideLong},
    {"GenDiv_WDW", DivideLong},
    {"GenDiv_WDD", DivideLong},
    {"GenDiv_DBA", DivideLong},
    {"GenDiv_DBB", DivideLong},
    {"GenDiv_DBT", DivideLong},
    {"GenDiv_DBW", DivideLong},
    {"GenDiv_DBD", DivideLong},
    {"GenDiv_DCA", DivideLong},
    {"GenDiv_DCB", DivideLong},
    {"GenDiv_DCT", DivideLong},
    {"GenDiv_DCW", DivideLong},
    {"GenDiv_DCD", DivideLong},
    {"GenDiv_DTA", DivideLong},
    {"GenDiv_DTB", DivideLong},
    {"GenDiv_DTT", DivideLong},
    {"GenDiv_DTW", DivideLong},
    {"GenDiv_DTD", DivideLong},
    {"GenDiv_DWA", DivideLong},
    {"GenDiv_DWB", DivideLong},
    {"GenDiv_DWT", DivideLong},
    {"GenDiv_DWW", DivideLong},
    {"GenDiv_DWD", DivideLong},
    {"GenDiv_DDA", DivideLong},
    {"GenDiv_DDB", DivideLong},
    {"GenDiv_DDT", DivideLong},
    {"GenDiv_DDW", DivideLong},
    {"GenDiv_DDD", DivideLong},
};

constexpr HandlerRow kModulusRows[] = {
    {"GenMod_BBA", ModulusByRoutine},
    {"GenMod_BBB", ModulusByRoutine},
    {"GenMod_BBT", ModulusByRoutine},
    {"GenMod_BBW", ModulusByRoutine},
    {"GenMod_BBD", ModulusLong},
    {"GenMod_BCA", ModulusByConstant},
    {"GenMod_BCB", ModulusByConstant},
    {"GenMod_BCT", ModulusByConstant},
    {"GenMod_BCW", ModulusByConstant},
    {"GenMod_BCD", ModulusLong},
    {"GenMod_BTA", RefuseBitModulus},
    {"GenMod_BTB", RefuseBitModulus},
    {"GenMod_BTT", RefuseBitModulus},
    {"GenMod_BTW", RefuseBitModulus},
    {"GenMod_BTD", ModulusLong},
    {"GenMod_BWA", ModulusByRoutine},
    {"GenMod_BWB", ModulusByRoutine},
    {"GenMod_BWT", ModulusByRoutine},
    {"GenMod_BWW", ModulusByRoutine},
    {"GenMod_BWD", ModulusLong},
    {"GenMod_BDA", ModulusLong},
    {"GenMod_BDB", ModulusLong},
    {"GenMod_BDT", ModulusLong},
    {"GenMod_BDW", ModulusLong},
    {"GenMod_BDD", ModulusLong},
    {"GenMod_CBA", ModulusByRoutine},
    {"GenMod_CBB", ModulusByRoutine},
    {"GenMod_CBT", ModulusByRoutine},
    {"GenMod_CBW", ModulusByRoutine},
    {"GenMod_CBD", ModulusLong},
    {"GenMod_CCA", ModulusOfConstants},
    {"GenMod_CCB", ModulusOfConstants},
    {"GenMod_CCT", ModulusOfConstants},
    {"GenMod_CCW", ModulusOfConstants},
    {"GenMod_CCD", ModulusOfConstants},
    {"GenMod_CTA", RefuseBitModulus},
    {"GenMod_CTB", RefuseBitModulus},
    {"GenMod_CTT", RefuseBitModulus},
    {"GenMod_CTW", RefuseBitModulus},
    {"GenMod_CTD", ModulusLong},
    {"GenMod_CWA", ModulusByRoutine},
    {"GenMod_CWB", ModulusByRoutine},
    {"GenMod_CWT", ModulusByRoutine},
    {"GenMod_CWW", ModulusByRoutine},
    {"GenMod_CWD", ModulusLong},
    {"GenMod_CDA", ModulusLong},
    {"GenMod_CDB", ModulusLong},
    {"GenMod_CDT", ModulusLong},
    {"GenMod_CDW", ModulusLong},
    {"GenMod_CDD", ModulusLong},
    {"GenMod_TBA", RefuseBitModulus},
    {"GenMod_TBB", RefuseBitModulus},
    {"GenMod_TBT", RefuseBitModulus},
    {"GenMod_TBW", RefuseBitModulus},
    {"GenMod_TBD", ModulusLong},
    {"GenMod_TCA", RefuseBitModulus},
    {"GenMod_TCB", RefuseBitModulus},
    {"GenMod_TCT", RefuseBitModulus},
    {"GenMod_TCW", RefuseBitModulus},
    {"GenMod_TCD", ModulusLong},
    {"GenMod_TTA", RefuseBitModulus},
    {"GenMod_TTB", RefuseBitModulus},
    {"GenMod_TTT", RefuseBitModulus},
    {"GenMod_TTW", RefuseBitModulus},
    {"GenMod_TTD", ModulusLong},
    {"GenMod_TWA", RefuseBitModulus},
    {"GenMod_TWB", RefuseBitModulus},
    {"GenMod_TWT", RefuseBitModulus},
    {"GenMod_TWW", RefuseBitModulus},
    {"GenMod_TWD", ModulusLong},
    {"GenMod_TDA", ModulusLong},
    {"GenMod_TDB", ModulusLong},
    {"GenMod_TDT", ModulusLong},
    {"GenMod_TDW", ModulusLong},
    {"GenMod_TDD", ModulusLong},
    {"GenMod_WBA", ModulusByRoutine},
    {"GenMod_WBB", ModulusByRoutine},
    {"GenMod_WBT", ModulusByRoutine},
    {"GenMod_WBW", ModulusByRoutine},
    {"GenMod_WBD", ModulusLong},
    {"GenMod_WCA", ModulusByConstant},
    {"GenMod_WCB", ModulusByConstant},
    {"GenMod_WCT", ModulusByConstant},
    {"GenMod_WCW", ModulusByConstant},
    {"GenMod_WCD", ModulusLong},
    {"GenMod_WTA", ModulusByRoutine},
    {"GenMod_WTB", RefuseBitModulus},
    {"GenMod_WTT", RefuseBitModulus},
    {"GenMod_WTW", RefuseBitModulus},
    {"GenMod_WTD", ModulusLong},
    {"GenMod_WWA", ModulusByRoutine},
    {"GenMod_WWB", ModulusByRoutine},
    {"GenMod_WWT", ModulusByRoutine},
    {"GenMod_WWW", ModulusByRoutine},
    {"GenMod_WWD", ModulusLong},
    {"GenMod_WDA", ModulusLong},
    {"GenMod_WDB", ModulusLong},
    {"GenMod_WDT", ModulusLong},
    {"GenMod_WDW", ModulusLong},
    {"GenMod_WDD", ModulusLong},
    {"GenMod_DBA", ModulusLong},
    {"GenMod_DBB", ModulusLong},
    {"GenMod_DBT", ModulusLong},
    {"GenMod_DBW", ModulusLong},
    {"GenMod_DBD", ModulusLong},
    {"GenMod_DCA", ModulusLong},
    {"GenMod_DCB", ModulusLong},
    {"GenMod_DCT", ModulusLong},
    {"GenMod_DCW", ModulusLong},
    {"GenMod_DCD", ModulusLong},
    {"GenMod_DTA", ModulusLong},
    {"GenMod_DTB", ModulusLong},
    {"GenMod_DTT", ModulusLong},
    {"GenMod_DTW", ModulusLong},
    {"GenMod_DTD", ModulusLong},
    {"GenMod_DWA", ModulusLong},
    {"GenMod_DWB", ModulusLong},
    {"GenMod_DWT", ModulusLong},
    {"GenMod_DWW", ModulusLong},
    {"GenMod_DWD", ModulusLong},
    {"GenMod_DDA", ModulusLong},
    {"GenMod_DDB", ModulusLong},
    {"GenMod_DDT", ModulusLong},
    {"GenMod_DDW", ModulusLong},
    {"GenMod_DDD", ModulusLong},
};

} // namespace

HandlerRows IntegerDivisionHandlers() { return kDivisionRows; }
HandlerRows IntegerModulusHandlers() { return kModulusRows; }

void DeclareDivideWork(Compiler& c) {
    for (const char* name : {"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3"}) UseSystemVariable(c, name);
    RequestRoutine(c, &LibraryRequests::NeedDivide);
}

void DeclareLongDivideWork(Compiler& c) {
    for (const char* name : {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP2", "PP2H", "PP2HH", "PP2HHH", "PP3", "PP3H", "PPZ", "PPZH", "PPZHH", "PPZHHH"})
        UseSystemVariable(c, name);
    RequestRoutine(c, &LibraryRequests::NeedLongDivide);
}
