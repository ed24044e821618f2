/*
 * Generates the code for additions that involve a DWORD, chosen by a table keyed on the type
 * triple. DWORD results end in one shared sum emitter, after a BIT operand has been turned into a
 * work byte; two constants are added at compile time instead. Narrower results go to byte and word
 * handlers that read just the low part of the DWORD. Because addition commutes, many cells reuse
 * the handler of the mirrored cell with the operands exchanged.
 */
#include "operators/Dword_addition.h"

#include <string>

#include "Compiler.h"
#include "emit/Name_helpers.h"
#include "emit/Stores.h"
#include "frontend/Literals.h"
#include "operators/Dword_chains.h"
#include "operators/Integer_addition.h"
#include "operators/Operator_helpers.h"

namespace {

// The DWORD destination := left + right, the operands read by the triple's letters.
void Sum(Compiler& c, const BinaryStep& s, std::string_view triple) {
    // Only the first two letters are used, each saying how its operand's text is read. A caller
    // that exchanges the operands must pass the letters in the exchanged order too.
    EmitDwordSum(c, OperandOfLetter(triple[0], s.left.text), OperandOfLetter(triple[1], s.right.text), s.dest.text);
}

} // namespace

// ---- a BIT as a byte 0 or 1 (PP3, and PP3H for a second BIT)

void GenAdd_BTD(Compiler& c, const BinaryStep& s) { Sum(c, {s.left, BitAsByte(c, s.right, "PP3"), s.dest}, "BBD"); }
// The BIT's byte is made first and then exchanged to the left, so the pair is read as B then C
// although the cell is named CTD. WTD and DTD do the same.
void GenAdd_CTD(Compiler& c, const BinaryStep& s) { Sum(c, Exchanged({s.left, BitAsByte(c, s.right, "PP3"), s.dest}), "BCD"); }
void GenAdd_TBD(Compiler& c, const BinaryStep& s) { Sum(c, {BitAsByte(c, s.left, "PP3"), s.right, s.dest}, "BBD"); }
void GenAdd_TCD(Compiler& c, const BinaryStep& s) { Sum(c, {BitAsByte(c, s.left, "PP3"), s.right, s.dest}, "BCD"); }

void GenAdd_TTD(Compiler& c, const BinaryStep& s) {
    // Two BITs need separate work bytes: with both in PP3, the second would overwrite the first
    // before the sum reads it.
    const OperandSlot left = BitAsByte(c, s.left, "PP3");
    Sum(c, {left, BitAsByte(c, s.right, "PP3H"), s.dest}, "BBD");
}

void GenAdd_TWD(Compiler& c, const BinaryStep& s) { Sum(c, {BitAsByte(c, s.left, "PP3"), s.right, s.dest}, "BWD"); }
void GenAdd_TDD(Compiler& c, const BinaryStep& s) { Sum(c, {BitAsByte(c, s.left, "PP3"), s.right, s.dest}, "BDD"); }
void GenAdd_WTD(Compiler& c, const BinaryStep& s) { Sum(c, Exchanged({s.left, BitAsByte(c, s.right, "PP3"), s.dest}), "BWD"); }
void GenAdd_DTD(Compiler& c, const BinaryStep& s) { Sum(c, Exchanged({s.left, BitAsByte(c, s.right, "PP3"), s.dest}), "BDD"); }

// ---- constants: folded

void GenAdd_CCD(Compiler& c, const BinaryStep& s) {
    // No addition is left for run time: 70000 + 5 simply loads 75005 into the destination.
    LoadDwordConstant(c, SignedDecimalText(ConstantValue(s.left.text) + ConstantValue(s.right.text)), s.dest.text);
}

// ---- entry points of INC and NEXT, as their rows run them

void GenAdd_DBD(Compiler& c, const BinaryStep& s) { Sum(c, Exchanged(s), "BDD"); }
// The sum is the last code emitted here, so the carry that the loop step tests still comes from
// the addition. Code added after it could destroy that carry.
void GenAdd_DCD(Compiler& c, const BinaryStep& s) { Sum(c, Exchanged(s), "CDD"); }
void GenAdd_DWD(Compiler& c, const BinaryStep& s) { Sum(c, s, "DWD"); }
void GenAdd_DDD(Compiler& c, const BinaryStep& s) { Sum(c, s, "DDD"); }

// A narrower result takes the DWORD's low byte or low word through the BYTE and WORD cells.
HandlerRows DwordAdditionHandlers() {
    // Low bits of a sum depend only on the low bits of its operands, which is why a DWORD can
    // stand in a BYTE or WORD handler: 0x12345 + 0xFF has the low byte 0x44, as does 0x45 + 0xFF.
    // A row marked kExchanged must name a handler written for the mirrored order, as DCW does with
    // the handler for CWW.
    static constexpr HandlerRow kRows[] = {
        {"GenAdd_BBD", Sum},
        {"GenAdd_BCD", Sum},
        {"GenAdd_BTD", GenAdd_BTD},
        {"GenAdd_BWD", Sum},
        {"GenAdd_BDA", AddLowBytes},
        {"GenAdd_BDB", GenAdd_BBB},
        {"GenAdd_BDT", AddLowBytes},
        {"GenAdd_BDW", GenAdd_BWW},
        {"GenAdd_BDD", Sum},
        {"GenAdd_CBD", Sum, kExchanged},
        {"GenAdd_CCD", GenAdd_CCD},
        {"GenAdd_CTD", GenAdd_CTD},
        {"GenAdd_CWD", Sum},
        {"GenAdd_CDA", GenAdd_CWA},
        {"GenAdd_CDB", GenAdd_CWB},
        {"GenAdd_CDT", GenAdd_CWT},
        {"GenAdd_CDW", GenAdd_CWW},
        {"GenAdd_CDD", Sum},
        {"GenAdd_TBD", GenAdd_TBD},
        {"GenAdd_TCD", GenAdd_TCD},
        {"GenAdd_TTD", GenAdd_TTD},
        {"GenAdd_TWD", GenAdd_TWD},
        {"GenAdd_TDA", AddBitToLowByte},
        {"GenAdd_TDB", AddBitToLowByte},
        {"GenAdd_TDT", AddBitToLowByte},
        {"GenAdd_TDW", GenAdd_TWW},
        {"GenAdd_TDD", GenAdd_TDD},
        {"GenAdd_WBD", Sum, kExchanged},
        {"GenAdd_WCD", Sum, kExchanged},
        {"GenAdd_WTD", GenAdd_WTD},
        {"GenAdd_WWD", Sum},
        {"GenAdd_WDA", AddLowBytes},
        {"GenAdd_WDB", AddLowBytes},
        {"GenAdd_WDT", AddLowBytes},
        {"GenAdd_WDW", GenAdd_WWW},
        {"GenAdd_WDD", Sum},
        {"GenAdd_DBA", AddLowBytes, kExchanged},
        {"GenAdd_DBB", GenAdd_BBB, kExchanged},
        {"GenAdd_DBT", AddLowBytes, kExchanged},
        {"GenAdd_DBW", GenAdd_BWW, kExchanged},
        {"GenAdd_DBD", Sum, kExchanged},
        {"GenAdd_DCA", GenAdd_CWA, kExchanged},
        {"GenAdd_DCB", GenAdd_CWB, kExchanged},
        {"GenAdd_DCT", GenAdd_CWT, kExchanged},
        {"GenAdd_DCW", GenAdd_CWW, kExchanged},
        {"GenAdd_DCD", Sum, kExchanged},
        {"GenAdd_DTA", AddBitToLowByte, kExchanged},
        {"GenAdd_DTB", AddBitToLowByte, kExchanged},
        {"GenAdd_DTT", AddBitToLowByte, kExchanged},
        {"GenAdd_DTW", GenAdd_TWW, kExchanged},
        {"GenAdd_DTD", GenAdd_DTD},
        {"GenAdd_DWA", AddLowBytes, kExchanged},
        {"GenAdd_DWB", AddLowBytes},
        {"GenAdd_DWT", AddLowBytes},
        {"GenAdd_DWW", GenAdd_WWW},
        {"GenAdd_DWD", Sum},
        {"GenAdd_DDA", AddLowBytes},
        {"GenAdd_DDB", AddLowBytes},
        {"GenAdd_DDT", AddLowBytes},
        {"GenAdd_DDW", GenAdd_WWW},
        {"GenAdd_DDD", Sum},
    };
    return kRows;
}
