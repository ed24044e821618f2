#include "operators/Dword_subtraction.h"

#include <string>

#include "Compiler.h"
#include "emit/Literals.h"
#include "emit/Stores.h"
#include "expr/Name_helpers.h"
#include "operators/Dword_chains.h"
#include "operators/Integer_subtraction.h"
#include "operators/Operator_helpers.h"

namespace {

// The DWORD destination := left - right, the operands read by their letters. Every pair gives the
// whole 32-bit difference, so a result below zero wraps the same way whatever the operands' widths.
void Difference(Compiler& c, const BinaryStep& s, char left, char right) {
    EmitDwordDifference(c, OperandOfLetter(left, s.left.text), OperandOfLetter(right, s.right.text), s.dest.text);
}

} // namespace

// ---- BYTE minus ...

void GenSub_BBD(Compiler& c, const BinaryStep& s) { Difference(c, s, 'B', 'B'); }
void GenSub_BCD(Compiler& c, const BinaryStep& s) { Difference(c, s, 'B', 'C'); }
void GenSub_BTD(Compiler& c, const BinaryStep& s) { GenSub_BBD(c, {s.left, BitAsByte(c, s.right, "PP3"), s.dest}); }
void GenSub_BWD(Compiler& c, const BinaryStep& s) { Difference(c, s, 'B', 'W'); }
void GenSub_BDA(Compiler& c, const BinaryStep& s) { GenSub_BWA(c, s); }
void GenSub_BDB(Compiler& c, const BinaryStep& s) { GenSub_BWB(c, s); }
void GenSub_BDT(Compiler& c, const BinaryStep& s) { GenSub_BWT(c, s); }
void GenSub_BDW(Compiler& c, const BinaryStep& s) { GenSub_BWW(c, s); }
void GenSub_BDD(Compiler& c, const BinaryStep& s) { Difference(c, s, 'B', 'D'); }

// ---- constant minus ...

void GenSub_CBD(Compiler& c, const BinaryStep& s) { Difference(c, s, 'C', 'B'); }

void GenSub_CCD(Compiler& c, const BinaryStep& s) {
    LoadDwordConstant(c, SignedDecimalText(ConstantValue(s.left.text) - ConstantValue(s.right.text)), s.dest.text);
}

void GenSub_CTD(Compiler& c, const BinaryStep& s) { GenSub_CBD(c, {s.left, BitAsByte(c, s.right, "PP3"), s.dest}); }
void GenSub_CWD(Compiler& c, const BinaryStep& s) { Difference(c, s, 'C', 'W'); }
void GenSub_CDA(Compiler& c, const BinaryStep& s) { GenSub_CWA(c, s); }
void GenSub_CDB(Compiler& c, const BinaryStep& s) { GenSub_CWB(c, s); }
void GenSub_CDT(Compiler& c, const BinaryStep& s) { GenSub_CWT(c, s); }
void GenSub_CDW(Compiler& c, const BinaryStep& s) { GenSub_CWW(c, s); }
void GenSub_CDD(Compiler& c, const BinaryStep& s) { Difference(c, s, 'C', 'D'); }

// ---- BIT minus ...

void GenSub_TBD(Compiler& c, const BinaryStep& s) { GenSub_BBD(c, {BitAsByte(c, s.left, "PP3"), s.right, s.dest}); }
void GenSub_TCD(Compiler& c, const BinaryStep& s) { GenSub_BCD(c, {BitAsByte(c, s.left, "PP3"), s.right, s.dest}); }

void GenSub_TTD(Compiler& c, const BinaryStep& s) {
    const OperandSlot left = BitAsByte(c, s.left, "PP3");
    GenSub_BBD(c, {left, BitAsByte(c, s.right, "PP3H"), s.dest});
}

void GenSub_TWD(Compiler& c, const BinaryStep& s) { GenSub_BWD(c, {BitAsByte(c, s.left, "PP3"), s.right, s.dest}); }
void GenSub_TDA(Compiler& c, const BinaryStep& s) { GenSub_TWA(c, s); }
void GenSub_TDB(Compiler& c, const BinaryStep& s) { GenSub_TWB(c, s); }
void GenSub_TDT(Compiler& c, const BinaryStep& s) { GenSub_TWT(c, s); }
void GenSub_TDW(Compiler& c, const BinaryStep& s) { GenSub_TWW(c, s); }
// The whole DWORD takes part: the result is a DWORD.
void GenSub_TDD(Compiler& c, const BinaryStep& s) { GenSub_BDD(c, {BitAsByte(c, s.left, "PP3"), s.right, s.dest}); }

// ---- WORD minus ...

void GenSub_WBD(Compiler& c, const BinaryStep& s) { Difference(c, s, 'W', 'B'); }
void GenSub_WCD(Compiler& c, const BinaryStep& s) { Difference(c, s, 'W', 'C'); }
void GenSub_WTD(Compiler& c, const BinaryStep& s) { GenSub_WBD(c, {s.left, BitAsByte(c, s.right, "PP3"), s.dest}); }
void GenSub_WWD(Compiler& c, const BinaryStep& s) { Difference(c, s, 'W', 'W'); }
void GenSub_WDA(Compiler& c, const BinaryStep& s) { GenSub_WWA(c, s); }
void GenSub_WDB(Compiler& c, const BinaryStep& s) { GenSub_WWB(c, s); }
void GenSub_WDT(Compiler& c, const BinaryStep& s) { GenSub_WWT(c, s); }
void GenSub_WDW(Compiler& c, const BinaryStep& s) { GenSub_WWW(c, s); }
void GenSub_WDD(Compiler& c, const BinaryStep& s) { Difference(c, s, 'W', 'D'); }

// ---- DWORD minus ...: the DWORD's low word in narrower results

void GenSub_DBA(Compiler& c, const BinaryStep& s) { GenSub_WBA(c, s); }
void GenSub_DBB(Compiler& c, const BinaryStep& s) { GenSub_WBB(c, s); }
void GenSub_DBT(Compiler& c, const BinaryStep& s) { GenSub_WBT(c, s); }
void GenSub_DBW(Compiler& c, const BinaryStep& s) { GenSub_WBW(c, s); }
void GenSub_DBD(Compiler& c, const BinaryStep& s) { Difference(c, s, 'D', 'B'); }
void GenSub_DCA(Compiler& c, const BinaryStep& s) { GenSub_WCA(c, s); }
void GenSub_DCB(Compiler& c, const BinaryStep& s) { GenSub_WCB(c, s); }
void GenSub_DCT(Compiler& c, const BinaryStep& s) { GenSub_WCT(c, s); }
void GenSub_DCW(Compiler& c, const BinaryStep& s) { GenSub_WCW(c, s); }
void GenSub_DCD(Compiler& c, const BinaryStep& s) { Difference(c, s, 'D', 'C'); }
void GenSub_DTA(Compiler& c, const BinaryStep& s) { GenSub_WTA(c, s); }
void GenSub_DTB(Compiler& c, const BinaryStep& s) { GenSub_WTB(c, s); }
void GenSub_DTT(Compiler& c, const BinaryStep& s) { GenSub_WTT(c, s); }
void GenSub_DTW(Compiler& c, const BinaryStep& s) { GenSub_WTW(c, s); }
// The whole DWORD takes part: the result is a DWORD.
void GenSub_DTD(Compiler& c, const BinaryStep& s) { GenSub_DBD(c, {s.left, BitAsByte(c, s.right, "PP3"), s.dest}); }
void GenSub_DWA(Compiler& c, const BinaryStep& s) { GenSub_WWA(c, s); }
void GenSub_DWB(Compiler& c, const BinaryStep& s) { GenSub_WWB(c, s); }
void GenSub_DWT(Compiler& c, const BinaryStep& s) { GenSub_WWT(c, s); }
void GenSub_DWW(Compiler& c, const BinaryStep& s) { GenSub_WWW(c, s); }
void GenSub_DWD(Compiler& c, const BinaryStep& s) { Difference(c, s, 'D', 'W'); }
void GenSub_DDA(Compiler& c, const BinaryStep& s) { GenSub_WWA(c, s); }
void GenSub_DDB(Compiler& c, const BinaryStep& s) { GenSub_WWB(c, s); }
void GenSub_DDT(Compiler& c, const BinaryStep& s) { GenSub_WWT(c, s); }
void GenSub_DDW(Compiler& c, const BinaryStep& s) { GenSub_WWW(c, s); }
void GenSub_DDD(Compiler& c, const BinaryStep& s) { Difference(c, s, 'D', 'D'); }

HandlerRows DwordSubtractionHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"BBD", GenSub_BBD}, {"BCD", GenSub_BCD}, {"BTD", GenSub_BTD}, {"BWD", GenSub_BWD}, {"BDA", GenSub_BDA},
        {"BDB", GenSub_BDB}, {"BDT", GenSub_BDT}, {"BDW", GenSub_BDW}, {"BDD", GenSub_BDD}, {"CBD", GenSub_CBD},
        {"CCD", GenSub_CCD}, {"CTD", GenSub_CTD}, {"CWD", GenSub_CWD}, {"CDA", GenSub_CDA}, {"CDB", GenSub_CDB},
        {"CDT", GenSub_CDT}, {"CDW", GenSub_CDW}, {"CDD", GenSub_CDD}, {"TBD", GenSub_TBD}, {"TCD", GenSub_TCD},
        {"TTD", GenSub_TTD}, {"TWD", GenSub_TWD}, {"TDA", GenSub_TDA}, {"TDB", GenSub_TDB}, {"TDT", GenSub_TDT},
        {"TDW", GenSub_TDW}, {"TDD", GenSub_TDD}, {"WBD", GenSub_WBD}, {"WCD", GenSub_WCD}, {"WTD", GenSub_WTD},
        {"WWD", GenSub_WWD}, {"WDA", GenSub_WDA}, {"WDB", GenSub_WDB}, {"WDT", GenSub_WDT}, {"WDW", GenSub_WDW},
        {"WDD", GenSub_WDD}, {"DBA", GenSub_DBA}, {"DBB", GenSub_DBB}, {"DBT", GenSub_DBT}, {"DBW", GenSub_DBW},
        {"DBD", GenSub_DBD}, {"DCA", GenSub_DCA}, {"DCB", GenSub_DCB}, {"DCT", GenSub_DCT}, {"DCW", GenSub_DCW},
        {"DCD", GenSub_DCD}, {"DTA", GenSub_DTA}, {"DTB", GenSub_DTB}, {"DTT", GenSub_DTT}, {"DTW", GenSub_DTW},
        {"DTD", GenSub_DTD}, {"DWA", GenSub_DWA}, {"DWB", GenSub_DWB}, {"DWT", GenSub_DWT}, {"DWW", GenSub_DWW},
        {"DWD", GenSub_DWD}, {"DDA", GenSub_DDA}, {"DDB", GenSub_DDB}, {"DDT", GenSub_DDT}, {"DDW", GenSub_DDW},
        {"DDD", GenSub_DDD},
    };
    return kRows;
}
