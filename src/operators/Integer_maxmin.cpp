#include "operators/Integer_maxmin.h"

#include <algorithm>
#include <string>

#include "Compiler.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "operators/Operator_helpers.h"
#include "operators/Routine_operands.h"
#include "symbols/System_variables.h"

namespace {

const char* const kByteNames[] = {"", "H", "HH", "HHH"};

std::string Byte(std::string_view var, int k) { return std::string(var) + kByteNames[k]; }

// C := PP0 >= PP2 (no borrow), over n bytes. A borrow into a byte is taken by subtracting one more
// (Incfsz of the subtrahend into W); when that wraps to 0 the subtraction is skipped and the borrow
// stays, which is right since the byte then borrows whatever it holds. The work bytes share one
// bank, so the skips need no bank selection.
void CompareWorkBytes(Compiler& c, int n) {
    EmitMovfw(c, "PP2");
    EmitSubwfW(c, "PP0");
    for (int k = 1; k < n; ++k) {
        EmitMovfw(c, Byte("PP2", k));
        EmitSkpc(c);
        EmitIncfszW(c, Byte("PP2", k));
        EmitSubwfW(c, Byte("PP0", k));
    }
}

// Signed order is unsigned order with the sign bits inverted.
void FlipSigns(Compiler& c) {
    EmitMovlw(c, "128");
    EmitXorwfF(c, "PP0HHH");
    EmitXorwfF(c, "PP2HHH");
}

// A DWORD, or a constant beyond 16 bits, takes part with all 32 bits.
bool IsWide(const OperandSlot& operand, char letter) { return letter == 'D' || (letter == 'C' && ConstantValue(operand.text) > 0xFFFFu); }

void Choose(Compiler& c, const BinaryStep& s, std::string_view triple, bool larger) {
    const bool wide = IsWide(s.left, triple[0]) || IsWide(s.right, triple[1]);
    const int n = wide ? 4 : 2;
    UseSystemVariable(c, "PP0");
    UseSystemVariable(c, "PP0H");
    if (wide) {
        UseSystemVariable(c, "PP0HH");
        UseSystemVariable(c, "PP0HHH");
        DeclareWorkPP2Dword(c);
    } else {
        DeclareWorkPP2Word(c);
    }
    UseSystemVariable(c, "PP3");
    if (wide) {
        LoadDwordOperand(c, s.left, triple[0], "PP0");
        LoadDwordOperand(c, s.right, triple[1], "PP2");
        FlipSigns(c);
    } else {
        LoadWordOperand(c, s.left, triple[0], "PP0");
        LoadWordOperand(c, s.right, triple[1], "PP2");
    }
    CompareWorkBytes(c, n);
    // PP3 := 255 where PP2 is the answer: MAX when PP0 < PP2 (borrow), MIN when PP0 >= PP2.
    EmitClrf(c, "PP3");
    if (larger)
        EmitSkpc(c);
    else
        EmitSkpnc(c);
    EmitDecfF(c, "PP3");
    for (int k = 0; k < n; ++k) {
        EmitMovfw(c, Byte("PP0", k));
        EmitXorwfW(c, Byte("PP2", k));
        EmitAndwfW(c, "PP3");
        EmitXorwfF(c, Byte("PP0", k));
    }
    if (!wide) return DeliverWord(c, "PP0", triple[2], s.dest);
    EmitMovlw(c, "128");
    EmitXorwfF(c, "PP0HHH");
    DeliverDword(c, "PP0", triple[2], s.dest);
}

void Fold(Compiler& c, const BinaryStep& s, std::string_view triple, bool larger) {
    const uint32_t a = ConstantValue(s.left.text);
    const uint32_t b = ConstantValue(s.right.text);
    LoadFoldedResult(c, larger ? std::max(a, b) : std::min(a, b), triple[2], s.dest);
}

void Maximum(Compiler& c, const BinaryStep& s, std::string_view triple) {
    if (triple[0] == 'C' && triple[1] == 'C') return Fold(c, s, triple, true);
    Choose(c, s, triple, true);
}

void Minimum(Compiler& c, const BinaryStep& s, std::string_view triple) {
    if (triple[0] == 'C' && triple[1] == 'C') return Fold(c, s, triple, false);
    Choose(c, s, triple, false);
}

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
