#include "operators/Dword_subtraction.h"

#include <string>

#include "Compiler.h"
#include "emit/Name_helpers.h"
#include "emit/Stores.h"
#include "frontend/Literals.h"
#include "operators/Dword_chains.h"
#include "operators/Integer_subtraction.h"
#include "operators/Operator_helpers.h"

namespace {

// The DWORD destination := left - right, the operands read by the triple's letters. Every pair gives
// the whole 32-bit difference, so a result below zero wraps the same way whatever the operands' widths.
void Difference(Compiler& c, const BinaryStep& s, std::string_view triple) {
    EmitDwordDifference(c, OperandOfLetter(triple[0], s.left.text), OperandOfLetter(triple[1], s.right.text), s.dest.text);
}

} // namespace

// ---- a BIT as a byte 0 or 1 (PP3, and PP3H for a second BIT); with a DWORD the whole DWORD takes
// part and the result is a DWORD

void GenSub_BTD(Compiler& c, const BinaryStep& s) { Difference(c, {s.left, BitAsByte(c, s.right, "PP3"), s.dest}, "BBD"); }
void GenSub_CTD(Compiler& c, const BinaryStep& s) { Difference(c, {s.left, BitAsByte(c, s.right, "PP3"), s.dest}, "CBD"); }
void GenSub_TBD(Compiler& c, const BinaryStep& s) { Difference(c, {BitAsByte(c, s.left, "PP3"), s.right, s.dest}, "BBD"); }
void GenSub_TCD(Compiler& c, const BinaryStep& s) { Difference(c, {BitAsByte(c, s.left, "PP3"), s.right, s.dest}, "BCD"); }

void GenSub_TTD(Compiler& c, const BinaryStep& s) {
    const OperandSlot left = BitAsByte(c, s.left, "PP3");
    Difference(c, {left, BitAsByte(c, s.right, "PP3H"), s.dest}, "BBD");
}

void GenSub_TWD(Compiler& c, const BinaryStep& s) { Difference(c, {BitAsByte(c, s.left, "PP3"), s.right, s.dest}, "BWD"); }
void GenSub_TDD(Compiler& c, const BinaryStep& s) { Difference(c, {BitAsByte(c, s.left, "PP3"), s.right, s.dest}, "BDD"); }
void GenSub_WTD(Compiler& c, const BinaryStep& s) { Difference(c, {s.left, BitAsByte(c, s.right, "PP3"), s.dest}, "WBD"); }
void GenSub_DTD(Compiler& c, const BinaryStep& s) { Difference(c, {s.left, BitAsByte(c, s.right, "PP3"), s.dest}, "DBD"); }

// ---- constants: folded

void GenSub_CCD(Compiler& c, const BinaryStep& s) {
    LoadDwordConstant(c, SignedDecimalText(ConstantValue(s.left.text) - ConstantValue(s.right.text)), s.dest.text);
}

// ---- entry points of DEC and NEXT, as their rows run them

void GenSub_DBD(Compiler& c, const BinaryStep& s) { Difference(c, s, "DBD"); }
void GenSub_DCD(Compiler& c, const BinaryStep& s) { Difference(c, s, "DCD"); }
void GenSub_DWD(Compiler& c, const BinaryStep& s) { Difference(c, s, "DWD"); }
void GenSub_DDD(Compiler& c, const BinaryStep& s) { Difference(c, s, "DDD"); }

// A narrower result takes the DWORD's low byte or low word through the BYTE and WORD cells.
HandlerRows DwordSubtractionHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenSub_BBD", Difference},
        {"GenSub_BCD", Difference},
        {"GenSub_BTD", GenSub_BTD},
        {"GenSub_BWD", Difference},
        {"GenSub_BDA", GenSub_BBA},
        {"GenSub_BDB", GenSub_BBB},
        {"GenSub_BDT", GenSub_BBT},
        {"GenSub_BDW", GenSub_BWW},
        {"GenSub_BDD", Difference},
        {"GenSub_CBD", Difference},
        {"GenSub_CCD", GenSub_CCD},
        {"GenSub_CTD", GenSub_CTD},
        {"GenSub_CWD", Difference},
        {"GenSub_CDA", GenSub_CBA},
        {"GenSub_CDB", GenSub_CBB},
        {"GenSub_CDT", GenSub_CBT},
        {"GenSub_CDW", GenSub_CWW},
        {"GenSub_CDD", Difference},
        {"GenSub_TBD", GenSub_TBD},
        {"GenSub_TCD", GenSub_TCD},
        {"GenSub_TTD", GenSub_TTD},
        {"GenSub_TWD", GenSub_TWD},
        {"GenSub_TDA", GenSub_TBA},
        {"GenSub_TDB", GenSub_TBB},
        {"GenSub_TDT", GenSub_TBT},
        {"GenSub_TDW", GenSub_TWW},
        {"GenSub_TDD", GenSub_TDD},
        {"GenSub_WBD", Difference},
        {"GenSub_WCD", Difference},
        {"GenSub_WTD", GenSub_WTD},
        {"GenSub_WWD", Difference},
        {"GenSub_WDA", GenSub_BBA},
        {"GenSub_WDB", GenSub_WWB},
        {"GenSub_WDT", GenSub_BBT},
        {"GenSub_WDW", GenSub_WWW},
        {"GenSub_WDD", Difference},
        {"GenSub_DBA", GenSub_BBA},
        {"GenSub_DBB", GenSub_WBB},
        {"GenSub_DBT", GenSub_BBT},
        {"GenSub_DBW", GenSub_WBW},
        {"GenSub_DBD", Difference},
        {"GenSub_DCA", GenSub_WCA},
        {"GenSub_DCB", GenSub_WCB},
        {"GenSub_DCT", GenSub_BCT},
        {"GenSub_DCW", GenSub_WCW},
        {"GenSub_DCD", Difference},
        {"GenSub_DTA", GenSub_BTA},
        {"GenSub_DTB", GenSub_WTB},
        {"GenSub_DTT", GenSub_BTT},
        {"GenSub_DTW", GenSub_WTW},
        {"GenSub_DTD", GenSub_DTD},
        {"GenSub_DWA", GenSub_BBA},
        {"GenSub_DWB", GenSub_WWB},
        {"GenSub_DWT", GenSub_BBT},
        {"GenSub_DWW", GenSub_WWW},
        {"GenSub_DWD", Difference},
        {"GenSub_DDA", GenSub_BBA},
        {"GenSub_DDB", GenSub_WWB},
        {"GenSub_DDT", GenSub_BBT},
        {"GenSub_DDW", GenSub_WWW},
        {"GenSub_DDD", Difference},
    };
    return kRows;
}
