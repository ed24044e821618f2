#include "operators/Integer_dig.h"

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "emit/Stores.h"
#include "operators/Operator_helpers.h"
#include "operators/Routine_operands.h"
#include "symbols/LibraryRequests.h"
#include "symbols/System_variables.h"

// PP0 to PP0HHH := its magnitude, without a jump: a negative value is complemented under a mask
// of its sign and 1 is added with the carry passed up (Movlw 0 / Skpnc / Movlw 1 keeps the flag
// until the Addwf takes it).
void MakeMagnitude(Compiler& c) {
    EmitClrw(c);
    EmitBtfsc(c, "PP0HHH", 7);
    EmitMovlw(c, "255");
    for (const char* name : {"PP0", "PP0H", "PP0HH", "PP0HHH"}) EmitXorwfF(c, name);
    EmitAndlw(c, "1");
    EmitAddwfF(c, "PP0");
    for (const char* name : {"PP0H", "PP0HH", "PP0HHH"}) {
        EmitMovlw(c, "0");
        EmitSkpnc(c);
        EmitMovlw(c, "1");
        EmitAddwfF(c, name);
    }
}

namespace {

// The position into W: the operand's low byte (a BIT as 0 or 1).
void LoadPositionIntoW(Compiler& c, const OperandSlot& position, char letter) {
    switch (letter) {
    case 'B': return MoveByteToW(c, position.text);
    case 'W': return MoveWordToW(c, position.text);
    case 'D': return MoveDwordToW(c, position.text);
    case 'T': return MoveBitToW(c, position.text, position.bit);
    default: return LoadWConstant(c, position.text);
    }
}

void Digit(Compiler& c, const BinaryStep& s, std::string_view triple) {
    DeclareDigWork(c);
    LoadWordOperand(c, s.left, triple[0], "PP0");
    LoadPositionIntoW(c, s.right, triple[1]);
    EmitCall(c, "dig");
    // The 12-bit routine returns through Retlw 0: the digit is in PP2.
    if (c.device.core == Core::Bits12) MoveByteToW(c, "PP2");
    StoreWByResult(c, triple[2], s.dest);
}

// A DWORD value: its decimal digits go beyond the 16-bit routine's reach (70000 is not 4464). The
// 32-bit division divides unsigned, or signed when DWORD terms are signed: then a negative DWORD
// gives the digits of its magnitude, as it prints, not a negative remainder. DWORDs exist only on
// the 14- and 16-bit cores, whose dig@32 returns the digit in W.
void LongDigit(Compiler& c, const BinaryStep& s, std::string_view triple) {
    for (const char* name : {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP2", "PP2H", "PP2HH", "PP2HHH", "PP3", "PP3H", "PPZ", "PPZH", "PPZHH",
                             "PPZHHH", "GEN3H"})
        UseSystemVariable(c, name);
    RequestRoutine(c, &LibraryRequests::NeedDig32);
    LoadDwordOperand(c, s.left, triple[0], "PP0");
    if (c.set.SignedDwordTerms) MakeMagnitude(c);
    LoadPositionIntoW(c, s.right, triple[1]);
    EmitCall(c, "dig@32");
    StoreWByResult(c, triple[2], s.dest);
}

// Digit n (0 for the units) of a value known when compiling; 0 beyond its highest digit.
uint32_t DigitOf(uint32_t value, uint32_t position) {
    for (uint32_t k = 0; k < position && value != 0; ++k) value /= 10;
    return value % 10;
}

// The 12-bit core has no 32-bit division. A constant position picks the digit when compiling; a
// position known at run time picks one of the constant's groups of four digits (v mod 10^4,
// v / 10^4 mod 10^4, v / 10^8), each within the 16-bit routine's reach, and its place in the group.
// PP3H holds the position until dig takes its own count there.
void DigitOfLongConstantCore12(Compiler& c, const BinaryStep& s, std::string_view triple) {
    const uint32_t value = ConstantValue(s.left.text);
    if (triple[1] == 'C') return LoadFoldedResult(c, DigitOf(value, ConstantValue(s.right.text) & 0xFFu), triple[2], s.dest);
    DeclareDigWork(c);
    struct Group {
        uint32_t value;
        uint32_t firstPosition;
    };
    const Group groups[] = {{value / 100000000u, 8}, {value / 10000u % 10000u, 4}, {value % 10000u, 0}};
    const ExprLabels labels = MakeExprLabels(c, 3);
    LoadPositionIntoW(c, s.right, triple[1]);
    EmitMovwf(c, "PP3H");
    for (int g = 0; g < 2; ++g) {
        EmitMovlw(c, Decimal(groups[g].firstPosition));
        EmitSubwfW(c, "PP3H");
        EmitBitTestJump(c, 1, "STATUS", 0, labels[g]);
    }
    for (int g = 2; g >= 0; --g) {
        if (g < 2) PostLabel(c, labels[g]);
        LoadWordConstant(c, Decimal(groups[g].value), "PP0");
        EmitMovlw(c, Decimal(groups[g].firstPosition));
        EmitSubwfW(c, "PP3H");
        if (g > 0) EmitJump(c, labels[2]);
    }
    PostLabel(c, labels[2]);
    EmitCall(c, "dig");
    MoveByteToW(c, "PP2");
    StoreWByResult(c, triple[2], s.dest);
}

// A constant value beyond 16 bits has digits beyond the 16-bit routine's reach too: the digit is
// taken of the whole value on every core, never of its low 16 bits.
void DigitOfConstant(Compiler& c, const BinaryStep& s, std::string_view triple) {
    if (ConstantValue(s.left.text) <= 0xFFFFu) return Digit(c, s, triple);
    if (c.device.core == Core::Bits12) return DigitOfLongConstantCore12(c, s, triple);
    LongDigit(c, s, triple);
}

constexpr HandlerRow kRows[] = {
    {"GenDig_BBA", Digit},
    {"GenDig_BBB", Digit},
    {"GenDig_BBT", Digit},
    {"GenDig_BBW", Digit},
    {"GenDig_BBD", Digit},
    {"GenDig_BCA", Digit},
    {"GenDig_BCB", Digit},
    {"GenDig_BCT", Digit},
    {"GenDig_BCW", Digit},
    {"GenDig_BCD", Digit},
    {"GenDig_BTA", Digit},
    {"GenDig_BTB", Digit},
    {"GenDig_BTT", Digit},
    {"GenDig_BTW", Digit},
    {"GenDig_BTD", Digit},
    {"GenDig_BWA", Digit},
    {"GenDig_BWB", Digit},
    {"GenDig_BWT", Digit},
    {"GenDig_BWW", Digit},
    {"GenDig_BWD", Digit},
    {"GenDig_BDA", Digit},
    {"GenDig_BDB", Digit},
    {"GenDig_BDT", Digit},
    {"GenDig_BDW", Digit},
    {"GenDig_BDD", Digit},
    {"GenDig_CBA", DigitOfConstant},
    {"GenDig_CBB", DigitOfConstant},
    {"GenDig_CBT", DigitOfConstant},
    {"GenDig_CBW", DigitOfConstant},
    {"GenDig_CBD", DigitOfConstant},
    {"GenDig_CCA", DigitOfConstant},
    {"GenDig_CCB", DigitOfConstant},
    {"GenDig_CCT", DigitOfConstant},
    {"GenDig_CCW", DigitOfConstant},
    {"GenDig_CCD", DigitOfConstant},
    {"GenDig_CTA", DigitOfConstant},
    {"GenDig_CTB", DigitOfConstant},
    {"GenDig_CTT", DigitOfConstant},
    {"GenDig_CTW", DigitOfConstant},
    {"GenDig_CTD", DigitOfConstant},
    {"GenDig_CWA", DigitOfConstant},
    {"GenDig_CWB", DigitOfConstant},
    {"GenDig_CWT", DigitOfConstant},
    {"GenDig_CWW", DigitOfConstant},
    {"GenDig_CWD", DigitOfConstant},
    {"GenDig_CDA", DigitOfConstant},
    {"GenDig_CDB", DigitOfConstant},
    {"GenDig_CDT", DigitOfConstant},
    {"GenDig_CDW", DigitOfConstant},
    {"GenDig_CDD", DigitOfConstant},
    {"GenDig_TBA", Digit},
    {"GenDig_TBB", Digit},
    {"GenDig_TBT", Digit},
    {"GenDig_TBW", Digit},
    {"GenDig_TBD", Digit},
    {"GenDig_TCA", Digit},
    {"GenDig_TCB", Digit},
    {"GenDig_TCT", Digit},
    {"GenDig_TCW", Digit},
    {"GenDig_TCD", Digit},
    {"GenDig_TTA", Digit},
    {"GenDig_TTB", Digit},
    {"GenDig_TTT", Digit},
    {"GenDig_TTW", Digit},
    {"GenDig_TTD", Digit},
    {"GenDig_TWA", Digit},
    {"GenDig_TWB", Digit},
    {"GenDig_TWT", Digit},
    {"GenDig_TWW", Digit},
    {"GenDig_TWD", Digit},
    {"GenDig_TDA", Digit},
    {"GenDig_TDB", Digit},
    {"GenDig_TDT", Digit},
    {"GenDig_TDW", Digit},
    {"GenDig_TDD", Digit},
    {"GenDig_WBA", Digit},
    {"GenDig_WBB", Digit},
    {"GenDig_WBT", Digit},
    {"GenDig_WBW", Digit},
    {"GenDig_WBD", Digit},
    {"GenDig_WCA", Digit},
    {"GenDig_WCB", Digit},
    {"GenDig_WCT", Digit},
    {"GenDig_WCW", Digit},
    {"GenDig_WCD", Digit},
    {"GenDig_WTA", Digit},
    {"GenDig_WTB", Digit},
    {"GenDig_WTT", Digit},
    {"GenDig_WTW", Digit},
    {"GenDig_WTD", Digit},
    {"GenDig_WWA", Digit},
    {"GenDig_WWB", Digit},
    {"GenDig_WWT", Digit},
    {"GenDig_WWW", Digit},
    {"GenDig_WWD", Digit},
    {"GenDig_WDA", Digit},
    {"GenDig_WDB", Digit},
    {"GenDig_WDT", Digit},
    {"GenDig_WDW", Digit},
    {"GenDig_WDD", Digit},
    {"GenDig_DBA", LongDigit},
    {"GenDig_DBB", LongDigit},
    {"GenDig_DBT", LongDigit},
    {"GenDig_DBW", LongDigit},
    {"GenDig_DBD", LongDigit},
    {"GenDig_DCA", LongDigit},
    {"GenDig_DCB", LongDigit},
    {"GenDig_DCT", LongDigit},
    {"GenDig_DCW", LongDigit},
    {"GenDig_DCD", LongDigit},
    {"GenDig_DTA", LongDigit},
    {"GenDig_DTB", LongDigit},
    {"GenDig_DTT", LongDigit},
    {"GenDig_DTW", LongDigit},
    {"GenDig_DTD", LongDigit},
    {"GenDig_DWA", LongDigit},
    {"GenDig_DWB", LongDigit},
    {"GenDig_DWT", LongDigit},
    {"GenDig_DWW", LongDigit},
    {"GenDig_DWD", LongDigit},
    {"GenDig_DDA", LongDigit},
    {"GenDig_DDB", LongDigit},
    {"GenDig_DDT", LongDigit},
    {"GenDig_DDW", LongDigit},
    {"GenDig_DDD", LongDigit},
};

} // namespace

HandlerRows IntegerDigHandlers() { return kRows; }

void DeclareDigWork(Compiler& c) {
    for (const char* name : {"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H"}) UseSystemVariable(c, name);
    RequestRoutine(c, &LibraryRequests::NeedDig);
}
