#include "operators/Dword_addition.h"

#include <string>

#include "Compiler.h"
#include "emit/Literals.h"
#include "emit/Stores.h"
#include "expr/Name_helpers.h"
#include "operators/Dword_chains.h"
#include "operators/Integer_addition.h"
#include "operators/Operator_helpers.h"

namespace {

BinaryStep Swapped(const BinaryStep& s) { return {s.right, s.left, s.dest}; }

// The DWORD destination := left + right, the operands read by their letters.
void Sum(Compiler& c, const BinaryStep& s, char left, char right) {
    EmitDwordSum(c, OperandOfLetter(left, s.left.text), OperandOfLetter(right, s.right.text), s.dest.text);
}

} // namespace

// ---- BYTE and ...

void GenAdd_BBD(Compiler& c, const BinaryStep& s) { Sum(c, s, 'B', 'B'); }
void GenAdd_BCD(Compiler& c, const BinaryStep& s) { Sum(c, s, 'B', 'C'); }
void GenAdd_BTD(Compiler& c, const BinaryStep& s) { GenAdd_BBD(c, {s.left, BitAsByte(c, s.right, "PP3"), s.dest}); }
void GenAdd_BWD(Compiler& c, const BinaryStep& s) { Sum(c, s, 'B', 'W'); }
void GenAdd_BDA(Compiler& c, const BinaryStep& s) { GenAdd_BBA(c, s); }
void GenAdd_BDB(Compiler& c, const BinaryStep& s) { GenAdd_BBB(c, s); }
void GenAdd_BDT(Compiler& c, const BinaryStep& s) { GenAdd_BBT(c, s); }
void GenAdd_BDW(Compiler& c, const BinaryStep& s) { GenAdd_BWW(c, s); }
void GenAdd_BDD(Compiler& c, const BinaryStep& s) { Sum(c, s, 'B', 'D'); }

// ---- constant and ...

void GenAdd_CBD(Compiler& c, const BinaryStep& s) { GenAdd_BCD(c, Swapped(s)); }

void GenAdd_CCD(Compiler& c, const BinaryStep& s) {
    LoadDwordConstant(c, SignedDecimalText(ConstantValue(s.left.text) + ConstantValue(s.right.text)), s.dest.text);
}

void GenAdd_CTD(Compiler& c, const BinaryStep& s) { GenAdd_CBD(c, {s.left, BitAsByte(c, s.right, "PP3"), s.dest}); }
void GenAdd_CWD(Compiler& c, const BinaryStep& s) { Sum(c, s, 'C', 'W'); }
void GenAdd_CDA(Compiler& c, const BinaryStep& s) { GenAdd_CWA(c, s); }
void GenAdd_CDB(Compiler& c, const BinaryStep& s) { GenAdd_CWB(c, s); }
void GenAdd_CDT(Compiler& c, const BinaryStep& s) { GenAdd_CWT(c, s); }
void GenAdd_CDW(Compiler& c, const BinaryStep& s) { GenAdd_CWW(c, s); }
void GenAdd_CDD(Compiler& c, const BinaryStep& s) { Sum(c, s, 'C', 'D'); }

// ---- BIT and ...

void GenAdd_TBD(Compiler& c, const BinaryStep& s) { GenAdd_BBD(c, {BitAsByte(c, s.left, "PP3"), s.right, s.dest}); }
void GenAdd_TCD(Compiler& c, const BinaryStep& s) { GenAdd_BCD(c, {BitAsByte(c, s.left, "PP3"), s.right, s.dest}); }

void GenAdd_TTD(Compiler& c, const BinaryStep& s) {
    const OperandSlot left = BitAsByte(c, s.left, "PP3");
    GenAdd_BBD(c, {left, BitAsByte(c, s.right, "PP3H"), s.dest});
}

void GenAdd_TWD(Compiler& c, const BinaryStep& s) { GenAdd_BWD(c, {BitAsByte(c, s.left, "PP3"), s.right, s.dest}); }
void GenAdd_TDA(Compiler& c, const BinaryStep& s) { GenAdd_TWA(c, s); }
void GenAdd_TDB(Compiler& c, const BinaryStep& s) { GenAdd_TWB(c, s); }
void GenAdd_TDT(Compiler& c, const BinaryStep& s) { GenAdd_TWT(c, s); }
void GenAdd_TDW(Compiler& c, const BinaryStep& s) { GenAdd_TWW(c, s); }
void GenAdd_TDD(Compiler& c, const BinaryStep& s) { GenAdd_BDD(c, {BitAsByte(c, s.left, "PP3"), s.right, s.dest}); }

// ---- WORD and ...

void GenAdd_WBD(Compiler& c, const BinaryStep& s) { GenAdd_BWD(c, Swapped(s)); }
void GenAdd_WCD(Compiler& c, const BinaryStep& s) { GenAdd_CWD(c, Swapped(s)); }
void GenAdd_WTD(Compiler& c, const BinaryStep& s) { GenAdd_WBD(c, {s.left, BitAsByte(c, s.right, "PP3"), s.dest}); }
void GenAdd_WWD(Compiler& c, const BinaryStep& s) { Sum(c, s, 'W', 'W'); }
void GenAdd_WDA(Compiler& c, const BinaryStep& s) { GenAdd_WWA(c, s); }
void GenAdd_WDB(Compiler& c, const BinaryStep& s) { GenAdd_WWB(c, s); }
void GenAdd_WDT(Compiler& c, const BinaryStep& s) { GenAdd_WWT(c, s); }
void GenAdd_WDW(Compiler& c, const BinaryStep& s) { GenAdd_WWW(c, s); }
void GenAdd_WDD(Compiler& c, const BinaryStep& s) { Sum(c, s, 'W', 'D'); }

// ---- DWORD and ...: the mirrors, and the DWORD's low word in narrower results

void GenAdd_DBA(Compiler& c, const BinaryStep& s) { GenAdd_BDA(c, Swapped(s)); }
void GenAdd_DBB(Compiler& c, const BinaryStep& s) { GenAdd_BDB(c, Swapped(s)); }
void GenAdd_DBT(Compiler& c, const BinaryStep& s) { GenAdd_BDT(c, Swapped(s)); }
void GenAdd_DBW(Compiler& c, const BinaryStep& s) { GenAdd_BDW(c, Swapped(s)); }
void GenAdd_DBD(Compiler& c, const BinaryStep& s) { GenAdd_BDD(c, Swapped(s)); }
void GenAdd_DCA(Compiler& c, const BinaryStep& s) { GenAdd_CDA(c, Swapped(s)); }
void GenAdd_DCB(Compiler& c, const BinaryStep& s) { GenAdd_CDB(c, Swapped(s)); }
void GenAdd_DCT(Compiler& c, const BinaryStep& s) { GenAdd_CDT(c, Swapped(s)); }
void GenAdd_DCW(Compiler& c, const BinaryStep& s) { GenAdd_CDW(c, Swapped(s)); }
void GenAdd_DCD(Compiler& c, const BinaryStep& s) { GenAdd_CDD(c, Swapped(s)); }
void GenAdd_DTA(Compiler& c, const BinaryStep& s) { GenAdd_WTA(c, s); }
void GenAdd_DTB(Compiler& c, const BinaryStep& s) { GenAdd_WTB(c, s); }
void GenAdd_DTT(Compiler& c, const BinaryStep& s) { GenAdd_WTT(c, s); }
void GenAdd_DTW(Compiler& c, const BinaryStep& s) { GenAdd_WTW(c, s); }
void GenAdd_DTD(Compiler& c, const BinaryStep& s) { GenAdd_DBD(c, {s.left, BitAsByte(c, s.right, "PP3"), s.dest}); }
void GenAdd_DWA(Compiler& c, const BinaryStep& s) { GenAdd_WDA(c, Swapped(s)); }
void GenAdd_DWB(Compiler& c, const BinaryStep& s) { GenAdd_WWB(c, s); }
void GenAdd_DWT(Compiler& c, const BinaryStep& s) { GenAdd_WWT(c, s); }
void GenAdd_DWW(Compiler& c, const BinaryStep& s) { GenAdd_WWW(c, s); }
void GenAdd_DWD(Compiler& c, const BinaryStep& s) { Sum(c, s, 'D', 'W'); }
void GenAdd_DDA(Compiler& c, const BinaryStep& s) { GenAdd_WWA(c, s); }
void GenAdd_DDB(Compiler& c, const BinaryStep& s) { GenAdd_WWB(c, s); }
void GenAdd_DDT(Compiler& c, const BinaryStep& s) { GenAdd_WWT(c, s); }
void GenAdd_DDW(Compiler& c, const BinaryStep& s) { GenAdd_WWW(c, s); }
void GenAdd_DDD(Compiler& c, const BinaryStep& s) { Sum(c, s, 'D', 'D'); }

HandlerRows DwordAdditionHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"BBD", GenAdd_BBD}, {"BCD", GenAdd_BCD}, {"BTD", GenAdd_BTD}, {"BWD", GenAdd_BWD}, {"BDA", GenAdd_BDA},
        {"BDB", GenAdd_BDB}, {"BDT", GenAdd_BDT}, {"BDW", GenAdd_BDW}, {"BDD", GenAdd_BDD}, {"CBD", GenAdd_CBD},
        {"CCD", GenAdd_CCD}, {"CTD", GenAdd_CTD}, {"CWD", GenAdd_CWD}, {"CDA", GenAdd_CDA}, {"CDB", GenAdd_CDB},
        {"CDT", GenAdd_CDT}, {"CDW", GenAdd_CDW}, {"CDD", GenAdd_CDD}, {"TBD", GenAdd_TBD}, {"TCD", GenAdd_TCD},
        {"TTD", GenAdd_TTD}, {"TWD", GenAdd_TWD}, {"TDA", GenAdd_TDA}, {"TDB", GenAdd_TDB}, {"TDT", GenAdd_TDT},
        {"TDW", GenAdd_TDW}, {"TDD", GenAdd_TDD}, {"WBD", GenAdd_WBD}, {"WCD", GenAdd_WCD}, {"WTD", GenAdd_WTD},
        {"WWD", GenAdd_WWD}, {"WDA", GenAdd_WDA}, {"WDB", GenAdd_WDB}, {"WDT", GenAdd_WDT}, {"WDW", GenAdd_WDW},
        {"WDD", GenAdd_WDD}, {"DBA", GenAdd_DBA}, {"DBB", GenAdd_DBB}, {"DBT", GenAdd_DBT}, {"DBW", GenAdd_DBW},
        {"DBD", GenAdd_DBD}, {"DCA", GenAdd_DCA}, {"DCB", GenAdd_DCB}, {"DCT", GenAdd_DCT}, {"DCW", GenAdd_DCW},
        {"DCD", GenAdd_DCD}, {"DTA", GenAdd_DTA}, {"DTB", GenAdd_DTB}, {"DTT", GenAdd_DTT}, {"DTW", GenAdd_DTW},
        {"DTD", GenAdd_DTD}, {"DWA", GenAdd_DWA}, {"DWB", GenAdd_DWB}, {"DWT", GenAdd_DWT}, {"DWW", GenAdd_DWW},
        {"DWD", GenAdd_DWD}, {"DDA", GenAdd_DDA}, {"DDB", GenAdd_DDB}, {"DDT", GenAdd_DDT}, {"DDW", GenAdd_DDW},
        {"DDD", GenAdd_DDD},
    };
    return kRows;
}
