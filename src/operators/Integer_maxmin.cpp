#include "operators/Integer_maxmin.h"

#include <algorithm>
#include <string>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "emit/Stores.h"
#include "operators/Operator_helpers.h"
#include "operators/Routine_operands.h"
#include "symbols/System_variables.h"

namespace {

const char* const kByteNames[] = {"", "H", "HH", "HHH"};

std::string Byte(std::string_view var, int k) { return std::string(var) + kByteNames[k]; }

// The library routine of one operator: three entries, each falling into the next. The byte entry
// clears PP0H, the word entry PP1H; the full entry compares PP0:PP0H with PP1H:W unsigned and leaves
// the chosen value in PP0:PP0H.
struct Routine {
    std::string_view byteEntry;
    bool LibraryRequests::*byteFlag;
    std::string_view wordEntry;
    bool LibraryRequests::*wordFlag;
    std::string_view fullEntry;
    bool LibraryRequests::*fullFlag;
    bool larger;
};

constexpr Routine kMaximum{"max@b", &LibraryRequests::NeedMaxB, "max@w", &LibraryRequests::NeedMaxW,
                           "ma@x",  &LibraryRequests::NeedMax,  true};
constexpr Routine kMinimum{"min@b", &LibraryRequests::NeedMinB, "min@w", &LibraryRequests::NeedMinW,
                           "mi@n",  &LibraryRequests::NeedMin,  false};

// C := PP0 >= PP2 (no borrow), over the four bytes. A borrow into a byte is taken by subtracting one more
// (Incfsz of the subtrahend into W); when that wraps to 0 the subtraction is skipped and the borrow
// stays, which is right since the byte then borrows whatever it holds. The work bytes lie in bank 0
// with the other system bytes, so the skips need no bank selection.
void CompareWorkBytes(Compiler& c) {
    EmitMovfw(c, "PP2");
    EmitSubwfW(c, "PP0");
    for (int k = 1; k < 4; ++k) {
        EmitMovfw(c, Byte("PP2", k));
        EmitSkpc(c);
        EmitIncfszW(c, Byte("PP2", k));
        EmitSubwfW(c, Byte("PP0", k));
    }
}

// A DWORD, or a constant beyond 16 bits, takes part with all 32 bits.
bool IsWide(const OperandSlot& operand, char letter) { return letter == 'D' || (letter == 'C' && ConstantValue(operand.text) > 0xFFFFu); }

// 32 bits have no library routine: the choice is made in line without a jump. The operands go into
// PP0 and PP2, the borrow of PP0 - PP2 becomes a mask in PP3, and PP0 takes PP2's bytes where the
// mask is set. The values compare unsigned, as the 16-bit routines and the folded constants do.
void ChooseWide(Compiler& c, const BinaryStep& s, std::string_view triple, bool larger) {
    for (const char* name : {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP3"}) UseSystemVariable(c, name);
    DeclareWorkPP2Dword(c);
    LoadDwordOperand(c, s.left, triple[0], "PP0");
    LoadDwordOperand(c, s.right, triple[1], "PP2");
    CompareWorkBytes(c);
    // PP3 := 255 where PP2 is the answer: MAX when PP0 < PP2 (borrow), MIN when PP0 >= PP2.
    EmitClrf(c, "PP3");
    if (larger)
        EmitSkpc(c);
    else
        EmitSkpnc(c);
    EmitDecfF(c, "PP3");
    for (int k = 0; k < 4; ++k) {
        EmitMovfw(c, Byte("PP0", k));
        EmitXorwfW(c, Byte("PP2", k));
        EmitAndwfW(c, "PP3");
        EmitXorwfF(c, Byte("PP0", k));
    }
    DeliverDword(c, "PP0", triple[2], s.dest);
}

bool IsByteSized(char letter) { return letter == 'B' || letter == 'T'; }

// A BYTE or BIT operand into W.
void LoadByteIntoW(Compiler& c, const OperandSlot& operand, char letter) {
    if (letter == 'T') return MoveBitToW(c, operand.text, operand.bit);
    MoveByteToW(c, operand.text);
}

// A BYTE or BIT operand into PP0 (the byte entry clears PP0H).
void LoadByteIntoFirst(Compiler& c, const OperandSlot& operand, char letter) {
    if (letter == 'T') return MoveBitToByte(c, operand.text, operand.bit, "PP0");
    MoveByte(c, operand.text, "PP0");
}

// A WORD or constant operand into PP0:PP0H.
void LoadWordIntoFirst(Compiler& c, const OperandSlot& operand, char letter) {
    if (letter == 'W') return MoveWord(c, operand.text, "PP0");
    LoadWordConstant(c, operand.text, "PP0");
}

// A WORD or constant operand into PP1H and W.
void LoadWordIntoSecond(Compiler& c, const OperandSlot& operand, char letter) {
    if (letter == 'W') return LoadWordToWAndHigh(c, operand.text, "PP1");
    const uint32_t value = ConstantValue(operand.text);
    LoadByteConstant(c, Decimal((value >> 8) & 0xFFu), "PP1H");
    LoadWConstant(c, Decimal(value & 0xFFu));
}

// Up to 16 bits, through the library routine: two byte-sized operands enter at the byte entry, a
// byte-sized one against a wider one at the word entry (the wider one first), two wider ones at the
// full entry. The routine's bytes lie in bank 0, where it runs, so no skip of the handler's stands
// near another bank's register.
void ThroughRoutine(Compiler& c, const BinaryStep& s, std::string_view triple, const Routine& r) {
    for (const char* name : {"PP0", "PP0H", "PP1", "PP1H"}) UseSystemVariable(c, name);
    UseSystemVariable(c, c.device.core == Core::Bits12 ? "PP4" : "GPR");
    c.need.*r.fullFlag = true;
    const char l = triple[0];
    const char rt = triple[1];
    std::string_view entry = r.fullEntry;
    if (IsByteSized(l) && IsByteSized(rt)) {
        c.need.*r.byteFlag = true;
        entry = r.byteEntry;
        LoadByteIntoFirst(c, s.left, l);
        LoadByteIntoW(c, s.right, rt);
    } else if (IsByteSized(l) || IsByteSized(rt)) {
        c.need.*r.wordFlag = true;
        entry = r.wordEntry;
        const bool leftNarrow = IsByteSized(l);
        LoadWordIntoFirst(c, leftNarrow ? s.right : s.left, leftNarrow ? rt : l);
        LoadByteIntoW(c, leftNarrow ? s.left : s.right, leftNarrow ? l : rt);
    } else {
        LoadWordIntoFirst(c, s.left, l);
        LoadWordIntoSecond(c, s.right, rt);
    }
    EmitCall(c, entry);
    // The 12-bit routine returns through Retlw: the value is read back from PP0.
    DeliverWordFromW(c, "PP0", triple[2], s.dest);
}

// Two BYTEs, or a BYTE and a constant that fits a byte, need no routine: one subtraction (or, on the
// 16-bit core, one compare that skips) picks the operand in W, unsigned as the routine compares.
bool IsByteOperand(const OperandSlot& operand, char letter) {
    return letter == 'B' || (letter == 'C' && ConstantValue(operand.text) <= 0xFFu);
}

void LoadByteOrConstantToW(Compiler& c, const OperandSlot& operand, char letter) {
    if (letter == 'C') return LoadWConstant(c, operand.text);
    MoveByteToW(c, operand.text);
}

// The 16-bit core compares a register with W and skips: W := left, then the compare skips the load of
// right when left is already the answer. A constant can only stand in W, so it goes left. The load
// guarded by the skip reads the register the compare just read, so no bank change falls between them.
void ChooseByteBits18(Compiler& c, const OperandSlot& left, char l, const OperandSlot& right, bool larger) {
    LoadByteOrConstantToW(c, left, l);
    if (larger)
        EmitCpfslt(c, right.text);
    else
        EmitCpfsgt(c, right.text);
    MoveByteToW(c, right.text);
}

// W := right, left - right sets C when left >= right; W := left, kept when it is the answer, else W :=
// right. A constant goes right, where Movlw reloads it. Movf and Movlw leave C alone.
void ChooseByteBySubtraction(Compiler& c, const OperandSlot& left, const OperandSlot& right, char rt, bool larger) {
    LoadByteOrConstantToW(c, right, rt);
    EmitSubwfW(c, left.text);
    MoveByteToW(c, left.text);
    if (larger)
        EmitSkpc(c);
    else
        EmitSkpnc(c);
    LoadByteOrConstantToW(c, right, rt);
}

// MAX and MIN are symmetric, so the operands are ordered for the core's form.
void ChooseByte(Compiler& c, const BinaryStep& s, std::string_view triple, bool larger) {
    const bool constantLeft = triple[0] == 'C';
    const OperandSlot& variable = constantLeft ? s.right : s.left;
    const OperandSlot& other = constantLeft ? s.left : s.right;
    const char otherLetter = constantLeft ? triple[0] : triple[1];
    if (c.device.core == Core::Bits18)
        ChooseByteBits18(c, other, otherLetter, variable, larger);
    else
        ChooseByteBySubtraction(c, variable, other, otherLetter, larger);
    StoreWByResult(c, triple[2], s.dest);
}

void Fold(Compiler& c, const BinaryStep& s, std::string_view triple, bool larger) {
    const uint32_t a = ConstantValue(s.left.text);
    const uint32_t b = ConstantValue(s.right.text);
    LoadFoldedResult(c, larger ? std::max(a, b) : std::min(a, b), triple[2], s.dest);
}

void Choose(Compiler& c, const BinaryStep& s, std::string_view triple, const Routine& r) {
    if (triple[0] == 'C' && triple[1] == 'C') return Fold(c, s, triple, r.larger);
    if (IsWide(s.left, triple[0]) || IsWide(s.right, triple[1])) return ChooseWide(c, s, triple, r.larger);
    if (IsByteOperand(s.left, triple[0]) && IsByteOperand(s.right, triple[1])) return ChooseByte(c, s, triple, r.larger);
    ThroughRoutine(c, s, triple, r);
}

void Maximum(Compiler& c, const BinaryStep& s, std::string_view triple) { Choose(c, s, triple, kMaximum); }
void Minimum(Compiler& c, const BinaryStep& s, std::string_view triple) { Choose(c, s, triple, kMinimum); }

constexpr HandlerRow kMaximumRows[] = {
    {"GenMax_BBA", Maximum},
    {"GenMax_BBB", Maximum},
    {"GenMax_BBT", Maximum},
    {"GenMax_BBW", Maximum},
    {"GenMax_BBD", Maximum},
    {"GenMax_BCA", Maximum},
    {"GenMax_BCB", Maximum},
    {"GenMax_BCT", Maximum},
    {"GenMax_BCW", Maximum},
    {"GenMax_BCD", Maximum},
    {"GenMax_BTA", Maximum},
    {"GenMax_BTB", Maximum},
    {"GenMax_BTT", Maximum},
    {"GenMax_BTW", Maximum},
    {"GenMax_BTD", Maximum},
    {"GenMax_BWA", Maximum},
    {"GenMax_BWB", Maximum},
    {"GenMax_BWT", Maximum},
    {"GenMax_BWW", Maximum},
    {"GenMax_BWD", Maximum},
    {"GenMax_BDA", Maximum},
    {"GenMax_BDB", Maximum},
    {"GenMax_BDT", Maximum},
    {"GenMax_BDW", Maximum},
    {"GenMax_BDD", Maximum},
    {"GenMax_CBA", Maximum},
    {"GenMax_CBB", Maximum},
    {"GenMax_CBT", Maximum},
    {"GenMax_CBW", Maximum},
    {"GenMax_CBD", Maximum},
    {"GenMax_CCA", Maximum},
    {"GenMax_CCB", Maximum},
    {"GenMax_CCT", Maximum},
    {"GenMax_CCW", Maximum},
    {"GenMax_CCD", Maximum},
    {"GenMax_CTA", Maximum},
    {"GenMax_CTB", Maximum},
    {"GenMax_CTT", Maximum},
    {"GenMax_CTW", Maximum},
    {"GenMax_CTD", Maximum},
    {"GenMax_CWA", Maximum},
    {"GenMax_CWB", Maximum},
    {"GenMax_CWT", Maximum},
    {"GenMax_CWW", Maximum},
    {"GenMax_CWD", Maximum},
    {"GenMax_CDA", Maximum},
    {"GenMax_CDB", Maximum},
    {"GenMax_CDT", Maximum},
    {"GenMax_CDW", Maximum},
    {"GenMax_CDD", Maximum},
    {"GenMax_TBA", Maximum},
    {"GenMax_TBB", Maximum},
    {"GenMax_TBT", Maximum},
    {"GenMax_TBW", Maximum},
    {"GenMax_TBD", Maximum},
    {"GenMax_TCA", Maximum},
    {"GenMax_TCB", Maximum},
    {"GenMax_TCT", Maximum},
    {"GenMax_TCW", Maximum},
    {"GenMax_TCD", Maximum},
    {"GenMax_TTA", Maximum},
    {"GenMax_TTB", Maximum},
    {"GenMax_TTT", Maximum},
    {"GenMax_TTW", Maximum},
    {"GenMax_TTD", Maximum},
    {"GenMax_TWA", Maximum},
    {"GenMax_TWB", Maximum},
    {"GenMax_TWT", Maximum},
    {"GenMax_TWW", Maximum},
    {"GenMax_TWD", Maximum},
    {"GenMax_TDA", Maximum},
    {"GenMax_TDB", Maximum},
    {"GenMax_TDT", Maximum},
    {"GenMax_TDW", Maximum},
    {"GenMax_TDD", Maximum},
    {"GenMax_WBA", Maximum},
    {"GenMax_WBB", Maximum},
    {"GenMax_WBT", Maximum},
    {"GenMax_WBW", Maximum},
    {"GenMax_WBD", Maximum},
    {"GenMax_WCA", Maximum},
    {"GenMax_WCB", Maximum},
    {"GenMax_WCT", Maximum},
    {"GenMax_WCW", Maximum},
    {"GenMax_WCD", Maximum},
    {"GenMax_WTA", Maximum},
    {"GenMax_WTB", Maximum},
    {"GenMax_WTT", Maximum},
    {"GenMax_WTW", Maximum},
    {"GenMax_WTD", Maximum},
    {"GenMax_WWA", Maximum},
    {"GenMax_WWB", Maximum},
    {"GenMax_WWT", Maximum},
    {"GenMax_WWW", Maximum},
    {"GenMax_WWD", Maximum},
    {"GenMax_WDA", Maximum},
    {"GenMax_WDB", Maximum},
    {"GenMax_WDT", Maximum},
    {"GenMax_WDW", Maximum},
    {"GenMax_WDD", Maximum},
    {"GenMax_DBA", Maximum},
    {"GenMax_DBB", Maximum},
    {"GenMax_DBT", Maximum},
    {"GenMax_DBW", Maximum},
    {"GenMax_DBD", Maximum},
    {"GenMax_DCA", Maximum},
    {"GenMax_DCB", Maximum},
    {"GenMax_DCT", Maximum},
    {"GenMax_DCW", Maximum},
    {"GenMax_DCD", Maximum},
    {"GenMax_DTA", Maximum},
    {"GenMax_DTB", Maximum},
    {"GenMax_DTT", Maximum},
    {"GenMax_DTW", Maximum},
    {"GenMax_DTD", Maximum},
    {"GenMax_DWA", Maximum},
    {"GenMax_DWB", Maximum},
    {"GenMax_DWT", Maximum},
    {"GenMax_DWW", Maximum},
    {"GenMax_DWD", Maximum},
    {"GenMax_DDA", Maximum},
    {"GenMax_DDB", Maximum},
    {"GenMax_DDT", Maximum},
    {"GenMax_DDW", Maximum},
    {"GenMax_DDD", Maximum},
};

constexpr HandlerRow kMinimumRows[] = {
    {"GenMin_BBA", Minimum},
    {"GenMin_BBB", Minimum},
    {"GenMin_BBT", Minimum},
    {"GenMin_BBW", Minimum},
    {"GenMin_BBD", Minimum},
    {"GenMin_BCA", Minimum},
    {"GenMin_BCB", Minimum},
    {"GenMin_BCT", Minimum},
    {"GenMin_BCW", Minimum},
    {"GenMin_BCD", Minimum},
    {"GenMin_BTA", Minimum},
    {"GenMin_BTB", Minimum},
    {"GenMin_BTT", Minimum},
    {"GenMin_BTW", Minimum},
    {"GenMin_BTD", Minimum},
    {"GenMin_BWA", Minimum},
    {"GenMin_BWB", Minimum},
    {"GenMin_BWT", Minimum},
    {"GenMin_BWW", Minimum},
    {"GenMin_BWD", Minimum},
    {"GenMin_BDA", Minimum},
    {"GenMin_BDB", Minimum},
    {"GenMin_BDT", Minimum},
    {"GenMin_BDW", Minimum},
    {"GenMin_BDD", Minimum},
    {"GenMin_CBA", Minimum},
    {"GenMin_CBB", Minimum},
    {"GenMin_CBT", Minimum},
    {"GenMin_CBW", Minimum},
    {"GenMin_CBD", Minimum},
    {"GenMin_CCA", Minimum},
    {"GenMin_CCB", Minimum},
    {"GenMin_CCT", Minimum},
    {"GenMin_CCW", Minimum},
    {"GenMin_CCD", Minimum},
    {"GenMin_CTA", Minimum},
    {"GenMin_CTB", Minimum},
    {"GenMin_CTT", Minimum},
    {"GenMin_CTW", Minimum},
    {"GenMin_CTD", Minimum},
    {"GenMin_CWA", Minimum},
    {"GenMin_CWB", Minimum},
    {"GenMin_CWT", Minimum},
    {"GenMin_CWW", Minimum},
    {"GenMin_CWD", Minimum},
    {"GenMin_CDA", Minimum},
    {"GenMin_CDB", Minimum},
    {"GenMin_CDT", Minimum},
    {"GenMin_CDW", Minimum},
    {"GenMin_CDD", Minimum},
    {"GenMin_TBA", Minimum},
    {"GenMin_TBB", Minimum},
    {"GenMin_TBT", Minimum},
    {"GenMin_TBW", Minimum},
    {"GenMin_TBD", Minimum},
    {"GenMin_TCA", Minimum},
    {"GenMin_TCB", Minimum},
    {"GenMin_TCT", Minimum},
    {"GenMin_TCW", Minimum},
    {"GenMin_TCD", Minimum},
    {"GenMin_TTA", Minimum},
    {"GenMin_TTB", Minimum},
    {"GenMin_TTT", Minimum},
    {"GenMin_TTW", Minimum},
    {"GenMin_TTD", Minimum},
    {"GenMin_TWA", Minimum},
    {"GenMin_TWB", Minimum},
    {"GenMin_TWT", Minimum},
    {"GenMin_TWW", Minimum},
    {"GenMin_TWD", Minimum},
    {"GenMin_TDA", Minimum},
    {"GenMin_TDB", Minimum},
    {"GenMin_TDT", Minimum},
    {"GenMin_TDW", Minimum},
    {"GenMin_TDD", Minimum},
    {"GenMin_WBA", Minimum},
    {"GenMin_WBB", Minimum},
    {"GenMin_WBT", Minimum},
    {"GenMin_WBW", Minimum},
    {"GenMin_WBD", Minimum},
    {"GenMin_WCA", Minimum},
    {"GenMin_WCB", Minimum},
    {"GenMin_WCT", Minimum},
    {"GenMin_WCW", Minimum},
    {"GenMin_WCD", Minimum},
    {"GenMin_WTA", Minimum},
    {"GenMin_WTB", Minimum},
    {"GenMin_WTT", Minimum},
    {"GenMin_WTW", Minimum},
    {"GenMin_WTD", Minimum},
    {"GenMin_WWA", Minimum},
    {"GenMin_WWB", Minimum},
    {"GenMin_WWT", Minimum},
    {"GenMin_WWW", Minimum},
    {"GenMin_WWD", Minimum},
    {"GenMin_WDA", Minimum},
    {"GenMin_WDB", Minimum},
    {"GenMin_WDT", Minimum},
    {"GenMin_WDW", Minimum},
    {"GenMin_WDD", Minimum},
    {"GenMin_DBA", Minimum},
    {"GenMin_DBB", Minimum},
    {"GenMin_DBT", Minimum},
    {"GenMin_DBW", Minimum},
    {"GenMin_DBD", Minimum},
    {"GenMin_DCA", Minimum},
    {"GenMin_DCB", Minimum},
    {"GenMin_DCT", Minimum},
    {"GenMin_DCW", Minimum},
    {"GenMin_DCD", Minimum},
    {"GenMin_DTA", Minimum},
    {"GenMin_DTB", Minimum},
    {"GenMin_DTT", Minimum},
    {"GenMin_DTW", Minimum},
    {"GenMin_DTD", Minimum},
    {"GenMin_DWA", Minimum},
    {"GenMin_DWB", Minimum},
    {"GenMin_DWT", Minimum},
    {"GenMin_DWW", Minimum},
    {"GenMin_DWD", Minimum},
    {"GenMin_DDA", Minimum},
    {"GenMin_DDB", Minimum},
    {"GenMin_DDT", Minimum},
    {"GenMin_DDW", Minimum},
    {"GenMin_DDD", Minimum},
};

} // namespace

HandlerRows IntegerMaximumHandlers() { return kMaximumRows; }
HandlerRows IntegerMinimumHandlers() { return kMinimumRows; }
