/*
 * Emits the code for +, -, * and / when an operand or the result is a FLOAT. The tables at the end
 * map a type triple (left, right, result) to its handler, and rows marked kExchanged hand over the
 * operands swapped. A handler loads registers A and B and runs a floating-point package routine,
 * forms an integer result and converts it, folds two constants while compiling, or, for a power of
 * two, changes just the exponent byte. Load order matters because integers are converted in A
 * only; the exponent shortcuts record overflow and underflow in _FP_FLAGS.
 */
#include <cmath>
#include <string>

#include "Compiler.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Binary_dispatcher.h"
#include "expr/Float_registers.h"
#include "operators/Float_internal.h"
#include "operators/Float_operators.h"
#include "operators/Operator_helpers.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

using namespace floatops;

namespace {

// Each constant pairs the function that declares a routine's work registers with the label of that
// routine. The two have to match, since the routine relies on its own registers being declared.
constexpr PackageRoutine kAdd{DeclareFloatAddWork, "FPA@32"};
constexpr PackageRoutine kSubtract{DeclareFloatSubtractWork, "FPS@32"};
constexpr PackageRoutine kMultiply{DeclareFloatMultiplyWork, "FPM@32"};
constexpr PackageRoutine kDivide{DeclareFloatDivideWork, "FPD@32"};

// True for the letters of variables that emitted code has to convert to a FLOAT; a BIT ('T')
// counts as the integer 0 or 1. 'C' is left out because a constant's value is known while
// compiling, and 'F' because it needs no conversion.
bool IntegerVariable(char letter) { return letter == 'B' || letter == 'T' || letter == 'W' || letter == 'D'; }

// + and *: an integer variable, when there is one, is the operand converted, and only A is ever
// converted, so A is loaded first and B needs nothing of A.
PackageLoads CommutativeLoads(const BinaryStep& s, std::string_view t) {
    // A constant on the left of an integer variable changes places with it, so that the variable
    // lands in A: "CWF" puts the WORD in A and the constant in B. This is allowed only because a
    // sum or product does not depend on the order.
    if (t[0] == 'C' && IntegerVariable(t[1])) return {&s.right, t[1], &s.left, t[0], false};
    // Everything else keeps its order, so a pair such as "FB" must not arrive here: the BYTE would
    // go to B, where nothing is converted. The tables see to that by marking the rows with a FLOAT
    // left and an integer right as kExchanged, which turns FBF into BFF.
    return {&s.left, t[0], &s.right, t[1], false};
}

// - and /: the left operand in A, the right one in B. A right operand converted in A goes to B
// first; a constant divisor or subtrahend of a FLOAT goes first too.
PackageLoads OrderedLoads(const BinaryStep& s, std::string_view t, bool bFirst) { return {&s.left, t[0], &s.right, t[1], bFirst}; }

// Rounds an operand to single precision before the folding of +, - and /. A single has 24
// significant bits, so 16777217 becomes 16777216.
float Single(std::string_view text) { return static_cast<float>(ConstantNumber(text)); }

// ---------------------------------------------------------------- +

void AddFloats(Compiler& c, const BinaryStep& s, std::string_view t) { ThroughPackage(c, kAdd, CommutativeLoads(s, t), t[2], s.dest); }

// The sum of two bits fits W, of BYTEs and BITs a WORD; with a WORD (65535 + 1 is beyond a WORD
// too), or with a DWORD, it is formed in a DWORD.
void AddIntegersIntoFloat(Compiler& c, const BinaryStep& s, std::string_view t) {
    // Only the operand letters decide the width; the result letter is cut off so that it cannot
    // take part in the searches below.
    const std::string_view pair = t.substr(0, 2);
    // Enough for two BYTEs, 255 + 255 = 510, and for a BYTE with a BIT.
    char width = 'W';
    if (pair == "TT") width = 'A';
    // Comes last so that it overrides the default: two WORDs can reach 65535 + 65535 = 131070,
    // which needs 17 bits.
    if (pair.find('D') != std::string_view::npos || pair.find('W') != std::string_view::npos) width = 'D';
    IntegerIntoFloat(c, OpAdd, s, t, width);
}

// The triple is not needed here, but the parameter stays so that the signature matches the other
// handlers in the rows.
void AddConstants(Compiler& c, const BinaryStep& s, std::string_view) {
    StoreFoldedFloat(c, Single(s.left.text) + Single(s.right.text), s.dest);
}

// ---------------------------------------------------------------- -

void SubtractFloats(Compiler& c, const BinaryStep& s, std::string_view t) {
    // An integer on the right is converted in A and then moved to B, which would destroy a left
    // operand already loaded. So "FBF" converts the BYTE, moves it to B and only then loads the
    // FLOAT into A. "FCF" also fills B first. With "BCF" the flag is false: the BYTE is converted
    // in A and the constant follows into B.
    const bool bFirst = IntegerVariable(t[1]) || (t[1] == 'C' && t[0] == 'F');
    ThroughPackage(c, kSubtract, OrderedLoads(s, t, bFirst), t[2], s.dest);
}

// A difference of integers may be negative: it is formed as a signed DWORD whatever the operands'
// widths, so 3 - 5 gives -2.0 and not 65534.0.
void SubtractIntegersIntoFloat(Compiler& c, const BinaryStep& s, std::string_view t) { IntegerIntoFloat(c, OpSub, s, t, 'D'); }

// Both operands are rounded before they are subtracted, so 16777217 - 16777216 folds to 0.
void SubtractConstants(Compiler& c, const BinaryStep& s, std::string_view) {
    StoreFoldedFloat(c, Single(s.left.text) - Single(s.right.text), s.dest);
}

// ---------------------------------------------------------------- *

void MultiplyFloats(Compiler& c, const BinaryStep& s, std::string_view t) {
    // The product is formed as a FLOAT even for a narrower result, and t[2] decides how it is
    // stored. 2.5 * 2 into a BYTE therefore gives 5, where cutting 2.5 to an integer first would
    // give 4.
    ThroughPackage(c, kMultiply, CommutativeLoads(s, t), t[2], s.dest);
}

// The product of two bits is a bit, of BYTEs and BITs with a BIT or BYTE a WORD. Two WORDs give up to
// 32 bits of an unsigned product, converted unsigned; with a DWORD operand the product is the low
// 32 bits of a signed one.
void MultiplyIntegersIntoFloat(Compiler& c, const BinaryStep& s, std::string_view t) {
    const std::string_view pair = t.substr(0, 2);
    // Holds the pairs that no test below changes: 255 * 255 = 65025 for two BYTEs, and at most 1 *
    // 65535 for a BIT with a WORD.
    char width = 'W';
    if (pair == "TT") width = 'B';
    // 255 * 65535 = 16711425 is too large for a WORD but well below 2^31, so a signed conversion
    // reads it correctly. Only the order "BW" is matched: the row for WBF has to stay kExchanged,
    // or "WB" would keep the width of a WORD.
    if (pair == "BW") width = 'D';
    // 65535 * 65535 = 4294836225 has its top bit set; converted as a signed number it would come
    // out as -131071.
    if (pair == "WW") width = 'U';
    if (pair.find('D') != std::string_view::npos) width = 'D';
    IntegerIntoFloat(c, OpMul, s, t, width);
}

// In double precision, as written, without rounding the operands to single precision first.
void MultiplyConstants(Compiler& c, const BinaryStep& s, std::string_view) {
    // 16777217 * 3 is formed as 50331651 here; with operands rounded by Single first it would be
    // 50331648.
    StoreFoldedFloat(c, ConstantNumber(s.left.text) * ConstantNumber(s.right.text), s.dest);
}

// d's exponent := x's raised by n, the fraction copied. Zero (exponent byte 0) stays zero; a sum
// beyond 255 sets the overflow flag and stays at 255. Skips guard only instructions on W, and the
// flag is ORed in after the store, so no bank selection ever stands between a skip and its
// instruction, wherever x, d and _FP_FLAGS lie.
void RaiseExponent(Compiler& c, std::string_view x, std::string_view d, int n) {
    // A FLOAT's bare name addresses its exponent byte, which is why the fraction is moved
    // separately and the steps below touch only x and d themselves. x's exponent is read before
    // d's is written, so both may be the same variable.
    CopyFraction(c, x, d);
    // Needed for a zero operand: its addition is skipped, so the tests below would otherwise see a
    // carry left by earlier code and could turn 0 into 255 with the overflow flag set.
    EmitClrc(c);
    EmitMovfw(c, x);
    // MOVFW has set the zero bit from the exponent, so an exponent of 0 skips the addition. With n
    // = 3 an exponent of 130 becomes 133 without a carry; with n = 2 an exponent of 254 makes 256,
    // which leaves 0 in W and sets the carry, and the next two instructions replace that 0 by 255.
    EmitSkpz(c);
    EmitAddlw(c, std::to_string(n));
    EmitSkpnc(c);
    EmitMovlw(c, "255");
    EmitMovwf(c, d);
    // Neither MOVLW nor MOVWF changes the carry, so it still tells whether the addition
    // overflowed. W becomes 2 after a carry and 0 otherwise, and the OR keeps flags that are
    // already set.
    EmitMovlw(c, "0");
    EmitSkpnc(c);
    EmitMovlw(c, "2");
    EmitIorwfF(c, "_FP_FLAGS");
}

// d's exponent := x's lowered by n, the fraction copied. An exponent of n or less underflows to zero
// and sets the underflow flag; zero stays zero without it. The flag is formed first, from x's
// exponent e before an in-place store overwrites it: e - 1 + (256 - n) carries unless 1 <= e <= n.
void LowerExponent(Compiler& c, std::string_view x, std::string_view d, int n) {
    CopyFraction(c, x, d);
    // The decrement wraps 0 to 255, which sets a zero operand apart from the small exponents that
    // underflow.
    EmitDecfW(c, x);
    // With n = 2, an exponent of 2 gives 1 + 254 = 255 and no carry, an underflow; 3 gives 2 + 254
    // = 256 and carries; 0 gives 255 + 254 = 509 and carries too, so it raises no flag. n must be
    // at least 1, because 256 - 0 does not fit a byte literal.
    EmitAddlw(c, std::to_string(256 - n));
    EmitMovlw(c, "0");
    EmitSkpc(c);
    EmitMovlw(c, "4");
    EmitIorwfF(c, "_FP_FLAGS");
    // The flag value has overwritten W, so the new exponent is computed afresh from x. SUBWF sets
    // the carry when there is no borrow: with n = 2, an exponent of 5 gives 3 and one of 2 gives
    // 0. Exponents 1 and 0 borrow, and the wrapped 255 or 254 is replaced by 0 before the store.
    EmitMovlw(c, std::to_string(n));
    EmitSubwfW(c, x);
    EmitSkpc(c);
    EmitMovlw(c, "0");
    EmitMovwf(c, d);
}

} // namespace

// Expects the constant on the left; a FLOAT times a constant arrives with its operands exchanged.
// It stands between two parts of the unnamed namespace because it has external linkage yet uses
// the helpers above. The exponent and copy branches come before the package call, which handles
// the remaining factors.
void GenMul_CFF(Compiler& c, const BinaryStep& s) {
    const double v = ConstantNumber(s.left.text);
    UseSystemVariable(c, "_FP_FLAGS");
    const OperandSlot& x = s.right;
    // Comparing for equality works because 0.25, 0.5 and 1 have exact binary forms. 0.25 is 2^-2,
    // so the exponent drops by 2.
    if (v == 0.25) return LowerExponent(c, x.text, s.dest.text, 2);
    if (v == 0.5) return LowerExponent(c, x.text, s.dest.text, 1);
    // 1 is 2^0, and an n of 0 counts as no match in the test below, so the plain copy needs a
    // branch of its own.
    if (v == 1) return MoveFloat(c, x.text, s.dest.text);
    // n is the power itself: a factor of 8 adds 3 to the exponent.
    if (const int n = PowerOfTwo(v)) return RaiseExponent(c, x.text, s.dest.text, n);
    MultiplyFloats(c, s, "CFF");
}

namespace {

// ---------------------------------------------------------------- /

// Both operands become FLOATs: integers are divided as FLOATs, never in integers first.
void DivideFloats(Compiler& c, const BinaryStep& s, std::string_view t) {
    // Any right operand that is not a FLOAT goes first: with "BBF" the divisor is converted in A
    // and moved to B before the dividend is converted, or the second conversion would overwrite
    // the first. A FLOAT divisor goes first only when an integer is divided into a FLOAT result,
    // so "BFF" loads B first, while "FFF" and "BFA" load A first.
    const bool bFirst = t[1] != 'F' || (t[2] == 'F' && IntegerVariable(t[0]));
    ThroughPackage(c, kDivide, OrderedLoads(s, t, bFirst), t[2], s.dest);
}

// A divisor of 0 is taken as 1.
void DivideConstants(Compiler& c, const BinaryStep& s, std::string_view) {
    // The test for 0 comes after the rounding, so it also catches a divisor too small for single
    // precision, such as 1e-50. 7 / 0 folds to 7 here, whereas a FLOAT variable divided by a
    // constant 0 gives 0 in GenDiv_FCF.
    float divisor = Single(s.right.text);
    if (divisor == 0) divisor = 1;
    StoreFoldedFloat(c, Single(s.left.text) / divisor, s.dest);
}

} // namespace

// A constant divisor of 0 gives 0.
void GenDiv_FCF(Compiler& c, const BinaryStep& s) {
    const double v = ConstantNumber(s.right.text);
    UseSystemVariable(c, "_FP_FLAGS");
    const OperandSlot& x = s.left;
    // Tested before the other branches, so that no division by 0 is emitted; x is not read at all.
    if (v == 0) return LoadFloatConstant(c, "0", s.dest.text);
    // Dividing by 0.5 doubles the value, so the exponent goes up by 1 and may overflow as in a
    // multiplication.
    if (v == 0.5) return RaiseExponent(c, x.text, s.dest.text, 1);
    // The mirror image of the multiplication: dividing by 8 takes 3 off the exponent, for example
    // 130 becomes 127, and a result too small becomes 0 with the underflow flag.
    if (const int n = PowerOfTwo(v)) return LowerExponent(c, x.text, s.dest.text, n);
    DivideFloats(c, s, "FCF");
}

// The swap and the triple go together: after Exchanged the constant is on the left, which "CFF"
// states. Changing one without the other would load an operand as the wrong type. The table row
// for FCF reaches the same handler through kExchanged.
void GenAdd_FCF(Compiler& c, const BinaryStep& s) { AddFloats(c, Exchanged(s), "CFF"); }
// The operands are not exchanged, because a difference depends on their order; "FCF" makes
// SubtractFloats load the constant into B first.
void GenSub_FCF(Compiler& c, const BinaryStep& s) { SubtractFloats(c, s, "FCF"); }

// 91 rows: the 25 operand pairs without a FLOAT appear with a FLOAT result only, the 11 pairs with
// one appear with each of six result letters. Every row with a FLOAT left and another type right
// is kExchanged, as CommutativeLoads requires. CTF, CWF and CDF need no mark, since
// CommutativeLoads swaps a constant with an integer itself.
HandlerRows FloatAdditionHandlers() {
    // Static storage keeps the rows alive after the return, so the result may refer to them.
    static constexpr HandlerRow kRows[] = {
        {"GenAdd_BBF", AddIntegersIntoFloat},
        {"GenAdd_BCF", AddFloats},
        {"GenAdd_BTF", AddIntegersIntoFloat},
        {"GenAdd_BWF", AddIntegersIntoFloat},
        {"GenAdd_BDF", AddIntegersIntoFloat},
        {"GenAdd_BFA", AddFloats},
        {"GenAdd_BFB", AddFloats},
        {"GenAdd_BFT", AddFloats},
        {"GenAdd_BFW", AddFloats},
        {"GenAdd_BFD", AddFloats},
        {"GenAdd_BFF", AddFloats},
        {"GenAdd_CBF", AddFloats, kExchanged},
        {"GenAdd_CCF", AddConstants},
        {"GenAdd_CTF", AddFloats},
        {"GenAdd_CWF", AddFloats},
        {"GenAdd_CDF", AddFloats},
        {"GenAdd_CFA", AddFloats},
        {"GenAdd_CFB", AddFloats},
        {"GenAdd_CFT", AddFloats},
        {"GenAdd_CFW", AddFloats},
        {"GenAdd_CFD", AddFloats},
        {"GenAdd_CFF", AddFloats},
        {"GenAdd_TBF", AddIntegersIntoFloat, kExchanged},
        {"GenAdd_TCF", AddFloats, kExchanged},
        {"GenAdd_TTF", AddIntegersIntoFloat},
        {"GenAdd_TWF", AddIntegersIntoFloat},
        {"GenAdd_TDF", AddIntegersIntoFloat},
        {"GenAdd_TFA", AddFloats},
        {"GenAdd_TFB", AddFloats},
        {"GenAdd_TFT", AddFloats},
        {"GenAdd_TFW", AddFloats},
        {"GenAdd_TFD", AddFloats},
        {"GenAdd_TFF", AddFloats},
        {"GenAdd_WBF", AddIntegersIntoFloat, kExchanged},
        {"GenAdd_WCF", AddFloats, kExchanged},
        {"GenAdd_WTF", AddIntegersIntoFloat, kExchanged},
        {"GenAdd_WWF", AddIntegersIntoFloat},
        {"GenAdd_WDF", AddIntegersIntoFloat},
        {"GenAdd_WFA", AddFloats},
        {"GenAdd_WFB", AddFloats},
        {"GenAdd_WFT", AddFloats},
        {"GenAdd_WFW", AddFloats},
        {"GenAdd_WFD", AddFloats},
        {"GenAdd_WFF", AddFloats},
        {"GenAdd_DBF", AddIntegersIntoFloat},
        {"GenAdd_DCF", AddFloats, kExchanged},
        {"GenAdd_DTF", AddIntegersIntoFloat},
        {"GenAdd_DWF", AddIntegersIntoFloat},
        {"GenAdd_DDF", AddIntegersIntoFloat},
        {"GenAdd_DFA", AddFloats},
        {"GenAdd_DFB", AddFloats},
        {"GenAdd_DFT", AddFloats},
        {"GenAdd_DFW", AddFloats},
        {"GenAdd_DFD", AddFloats},
        {"GenAdd_DFF", AddFloats},
        {"GenAdd_FBA", AddFloats, kExchanged},
        {"GenAdd_FBB", AddFloats, kExchanged},
        {"GenAdd_FBT", AddFloats, kExchanged},
        {"GenAdd_FBW", AddFloats, kExchanged},
        {"GenAdd_FBD", AddFloats, kExchanged},
        {"GenAdd_FBF", AddFloats, kExchanged},
        {"GenAdd_FCA", AddFloats, kExchanged},
        {"GenAdd_FCB", AddFloats, kExchanged},
        {"GenAdd_FCT", AddFloats, kExchanged},
        {"GenAdd_FCW", AddFloats, kExchanged},
        {"GenAdd_FCD", AddFloats, kExchanged},
        {"GenAdd_FCF", AddFloats, kExchanged},
        {"GenAdd_FTA", AddFloats, kExchanged},
        {"GenAdd_FTB", AddFloats, kExchanged},
        {"GenAdd_FTT", AddFloats, kExchanged},
        {"GenAdd_FTW", AddFloats, kExchanged},
        {"GenAdd_FTD", AddFloats, kExchanged},
        {"GenAdd_FTF", AddFloats, kExchanged},
        {"GenAdd_FWA", AddFloats, kExchanged},
        {"GenAdd_FWB", AddFloats, kExchanged},
        {"GenAdd_FWT", AddFloats, kExchanged},
        {"GenAdd_FWW", AddFloats, kExchanged},
        {"GenAdd_FWD", AddFloats, kExchanged},
        {"GenAdd_FWF", AddFloats, kExchanged},
        {"GenAdd_FDA", AddFloats, kExchanged},
        {"GenAdd_FDB", AddFloats, kExchanged},
        {"GenAdd_FDT", AddFloats, kExchanged},
        {"GenAdd_FDW", AddFloats, kExchanged},
        {"GenAdd_FDD", AddFloats, kExchanged},
        {"GenAdd_FDF", AddFloats, kExchanged},
        {"GenAdd_FFA", AddFloats},
        {"GenAdd_FFB", AddFloats},
        {"GenAdd_FFT", AddFloats},
        {"GenAdd_FFW", AddFloats},
        {"GenAdd_FFD", AddFloats},
        {"GenAdd_FFF", AddFloats},
    };
    return kRows;
}

// The same triples as for addition, but no row may be kExchanged: swapping would change the sign
// of the result. Pairs of integer variables are subtracted as integers and then converted. An
// integer with a constant goes through the package instead, since the constant may have a
// fraction, as in b - 0.5, that an integer difference would lose.
HandlerRows FloatSubtractionHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenSub_BBF", SubtractIntegersIntoFloat},
        {"GenSub_BCF", SubtractFloats},
        {"GenSub_BTF", SubtractIntegersIntoFloat},
        {"GenSub_BWF", SubtractIntegersIntoFloat},
        {"GenSub_BDF", SubtractIntegersIntoFloat},
        {"GenSub_BFA", SubtractFloats},
        {"GenSub_BFB", SubtractFloats},
        {"GenSub_BFT", SubtractFloats},
        {"GenSub_BFW", SubtractFloats},
        {"GenSub_BFD", SubtractFloats},
        {"GenSub_BFF", SubtractFloats},
        {"GenSub_CBF", SubtractFloats},
        {"GenSub_CCF", SubtractConstants},
        {"GenSub_CTF", SubtractFloats},
        {"GenSub_CWF", SubtractFloats},
        {"GenSub_CDF", SubtractFloats},
        {"GenSub_CFA", SubtractFloats},
        {"GenSub_CFB", SubtractFloats},
        {"GenSub_CFT", SubtractFloats},
        {"GenSub_CFW", SubtractFloats},
        {"GenSub_CFD", SubtractFloats},
        {"GenSub_CFF", SubtractFloats},
        {"GenSub_TBF", SubtractIntegersIntoFloat},
        {"GenSub_TCF", SubtractFloats},
        {"GenSub_TTF", SubtractIntegersIntoFloat},
        {"GenSub_TWF", SubtractIntegersIntoFloat},
        {"GenSub_TDF", SubtractIntegersIntoFloat},
        {"GenSub_TFA", SubtractFloats},
        {"GenSub_TFB", SubtractFloats},
        {"GenSub_TFT", SubtractFloats},
        {"GenSub_TFW", SubtractFloats},
        {"GenSub_TFD", SubtractFloats},
        {"GenSub_TFF", SubtractFloats},
        {"GenSub_WBF", SubtractIntegersIntoFloat},
        {"GenSub_WCF", SubtractFloats},
        {"GenSub_WTF", SubtractIntegersIntoFloat},
        {"GenSub_WWF", SubtractIntegersIntoFloat},
        {"GenSub_WDF", SubtractIntegersIntoFloat},
        {"GenSub_WFA", SubtractFloats},
        {"GenSub_WFB", SubtractFloats},
        {"GenSub_WFT", SubtractFloats},
        {"GenSub_WFW", SubtractFloats},
        {"GenSub_WFD", SubtractFloats},
        {"GenSub_WFF", SubtractFloats},
        {"GenSub_DBF", SubtractIntegersIntoFloat},
        {"GenSub_DCF", SubtractFloats},
        {"GenSub_DTF", SubtractIntegersIntoFloat},
        {"GenSub_DWF", SubtractIntegersIntoFloat},
        {"GenSub_DDF", SubtractIntegersIntoFloat},
        {"GenSub_DFA", SubtractFloats},
        {"GenSub_DFB", SubtractFloats},
        {"GenSub_DFT", SubtractFloats},
        {"GenSub_DFW", SubtractFloats},
        {"GenSub_DFD", SubtractFloats},
        {"GenSub_DFF", SubtractFloats},
        {"GenSub_FBA", SubtractFloats},
        {"GenSub_FBB", SubtractFloats},
        {"GenSub_FBT", SubtractFloats},
        {"GenSub_FBW", SubtractFloats},
        {"GenSub_FBD", SubtractFloats},
        {"GenSub_FBF", SubtractFloats},
        {"GenSub_FCA", SubtractFloats},
        {"GenSub_FCB", SubtractFloats},
        {"GenSub_FCT", SubtractFloats},
        {"GenSub_FCW", SubtractFloats},
        {"GenSub_FCD", SubtractFloats},
        {"GenSub_FCF", SubtractFloats},
        {"GenSub_FTA", SubtractFloats},
        {"GenSub_FTB", SubtractFloats},
        {"GenSub_FTT", SubtractFloats},
        {"GenSub_FTW", SubtractFloats},
        {"GenSub_FTD", SubtractFloats},
        {"GenSub_FTF", SubtractFloats},
        {"GenSub_FWA", SubtractFloats},
        {"GenSub_FWB", SubtractFloats},
        {"GenSub_FWT", SubtractFloats},
        {"GenSub_FWW", SubtractFloats},
        {"GenSub_FWD", SubtractFloats},
        {"GenSub_FWF", SubtractFloats},
        {"GenSub_FDA", SubtractFloats},
        {"GenSub_FDB", SubtractFloats},
        {"GenSub_FDT", SubtractFloats},
        {"GenSub_FDW", SubtractFloats},
        {"GenSub_FDD", SubtractFloats},
        {"GenSub_FDF", SubtractFloats},
        {"GenSub_FFA", SubtractFloats},
        {"GenSub_FFB", SubtractFloats},
        {"GenSub_FFT", SubtractFloats},
        {"GenSub_FFW", SubtractFloats},
        {"GenSub_FFD", SubtractFloats},
        {"GenSub_FFF", SubtractFloats},
    };
    return kRows;
}

// The exchanges follow the addition table. CFF and FCF lead to GenMul_CFF for its power-of-two
// shortcuts; a constant times a FLOAT with any other result letter runs the package routine.
HandlerRows FloatMultiplicationHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenMul_BBF", MultiplyIntegersIntoFloat},
        {"GenMul_BCF", MultiplyFloats},
        {"GenMul_BTF", MultiplyIntegersIntoFloat},
        {"GenMul_BWF", MultiplyIntegersIntoFloat},
        {"GenMul_BDF", MultiplyIntegersIntoFloat},
        {"GenMul_BFA", MultiplyFloats},
        {"GenMul_BFB", MultiplyFloats},
        {"GenMul_BFT", MultiplyFloats},
        {"GenMul_BFW", MultiplyFloats},
        {"GenMul_BFD", MultiplyFloats},
        {"GenMul_BFF", MultiplyFloats},
        {"GenMul_CBF", MultiplyFloats, kExchanged},
        {"GenMul_CCF", MultiplyConstants},
        {"GenMul_CTF", MultiplyFloats},
        {"GenMul_CWF", MultiplyFloats},
        {"GenMul_CDF", MultiplyFloats},
        {"GenMul_CFA", MultiplyFloats},
        {"GenMul_CFB", MultiplyFloats},
        {"GenMul_CFT", MultiplyFloats},
        {"GenMul_CFW", MultiplyFloats},
        {"GenMul_CFD", MultiplyFloats},
        {"GenMul_CFF", GenMul_CFF},
        {"GenMul_TBF", MultiplyIntegersIntoFloat, kExchanged},
        {"GenMul_TCF", MultiplyFloats, kExchanged},
        {"GenMul_TTF", MultiplyIntegersIntoFloat},
        {"GenMul_TWF", MultiplyIntegersIntoFloat},
        {"GenMul_TDF", MultiplyIntegersIntoFloat},
        {"GenMul_TFA", MultiplyFloats},
        {"GenMul_TFB", MultiplyFloats},
        {"GenMul_TFT", MultiplyFloats},
        {"GenMul_TFW", MultiplyFloats},
        {"GenMul_TFD", MultiplyFloats},
        {"GenMul_TFF", MultiplyFloats},
        {"GenMul_WBF", MultiplyIntegersIntoFloat, kExchanged},
        {"GenMul_WCF", MultiplyFloats, kExchanged},
        {"GenMul_WTF", MultiplyIntegersIntoFloat, kExchanged},
        {"GenMul_WWF", MultiplyIntegersIntoFloat},
        {"GenMul_WDF", MultiplyIntegersIntoFloat},
        {"GenMul_WFA", MultiplyFloats},
        {"GenMul_WFB", MultiplyFloats},
        {"GenMul_WFT", MultiplyFloats},
        {"GenMul_WFW", MultiplyFloats},
        {"GenMul_WFD", MultiplyFloats},
        {"GenMul_WFF", MultiplyFloats},
        {"GenMul_DBF", MultiplyIntegersIntoFloat},
        {"GenMul_DCF", MultiplyFloats, kExchanged},
        {"GenMul_DTF", MultiplyIntegersIntoFloat},
        {"GenMul_DWF", MultiplyIntegersIntoFloat},
        {"GenMul_DDF", MultiplyIntegersIntoFloat},
        {"GenMul_DFA", MultiplyFloats},
        {"GenMul_DFB", MultiplyFloats},
        {"GenMul_DFT", MultiplyFloats},
        {"GenMul_DFW", MultiplyFloats},
        {"GenMul_DFD", MultiplyFloats},
        {"GenMul_DFF", MultiplyFloats},
        {"GenMul_FBA", MultiplyFloats, kExchanged},
        {"GenMul_FBB", MultiplyFloats, kExchanged},
        {"GenMul_FBT", MultiplyFloats, kExchanged},
        {"GenMul_FBW", MultiplyFloats, kExchanged},
        {"GenMul_FBD", MultiplyFloats, kExchanged},
        {"GenMul_FBF", MultiplyFloats, kExchanged},
        {"GenMul_FCA", MultiplyFloats, kExchanged},
        {"GenMul_FCB", MultiplyFloats, kExchanged},
        {"GenMul_FCT", MultiplyFloats, kExchanged},
        {"GenMul_FCW", MultiplyFloats, kExchanged},
        {"GenMul_FCD", MultiplyFloats, kExchanged},
        {"GenMul_FCF", GenMul_CFF, kExchanged},
        {"GenMul_FTA", MultiplyFloats, kExchanged},
        {"GenMul_FTB", MultiplyFloats, kExchanged},
        {"GenMul_FTT", MultiplyFloats, kExchanged},
        {"GenMul_FTW", MultiplyFloats, kExchanged},
        {"GenMul_FTD", MultiplyFloats, kExchanged},
        {"GenMul_FTF", MultiplyFloats, kExchanged},
        {"GenMul_FWA", MultiplyFloats, kExchanged},
        {"GenMul_FWB", MultiplyFloats, kExchanged},
        {"GenMul_FWT", MultiplyFloats, kExchanged},
        {"GenMul_FWW", MultiplyFloats, kExchanged},
        {"GenMul_FWD", MultiplyFloats, kExchanged},
        {"GenMul_FWF", MultiplyFloats, kExchanged},
        {"GenMul_FDA", MultiplyFloats, kExchanged},
        {"GenMul_FDB", MultiplyFloats, kExchanged},
        {"GenMul_FDT", MultiplyFloats, kExchanged},
        {"GenMul_FDW", MultiplyFloats, kExchanged},
        {"GenMul_FDD", MultiplyFloats, kExchanged},
        {"GenMul_FDF", MultiplyFloats, kExchanged},
        {"GenMul_FFA", MultiplyFloats},
        {"GenMul_FFB", MultiplyFloats},
        {"GenMul_FFT", MultiplyFloats},
        {"GenMul_FFW", MultiplyFloats},
        {"GenMul_FFD", MultiplyFloats},
        {"GenMul_FFF", MultiplyFloats},
    };
    return kRows;
}

// No row is exchanged, as a quotient depends on the order. Pairs of integer variables use
// DivideFloats too, so 7 / 2 gives 3.5 and not 3. Only CCF, which is folded, and FCF, which has
// the exponent shortcuts, have handlers of their own.
HandlerRows FloatDivisionHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenDiv_BBF", DivideFloats},
        {"GenDiv_BCF", DivideFloats},
        {"GenDiv_BTF", DivideFloats},
        {"GenDiv_BWF", DivideFloats},
        {"GenDiv_BDF", DivideFloats},
        {"GenDiv_BFA", DivideFloats},
        {"GenDiv_BFB", DivideFloats},
        {"GenDiv_BFT", DivideFloats},
        {"GenDiv_BFW", DivideFloats},
        {"GenDiv_BFD", DivideFloats},
        {"GenDiv_BFF", DivideFloats},
        {"GenDiv_CBF", DivideFloats},
        {"GenDiv_CCF", DivideConstants},
        {"GenDiv_CTF", DivideFloats},
        {"GenDiv_CWF", DivideFloats},
        {"GenDiv_CDF", DivideFloats},
        {"GenDiv_CFA", DivideFloats},
        {"GenDiv_CFB", DivideFloats},
        {"GenDiv_CFT", DivideFloats},
        {"GenDiv_CFW", DivideFloats},
        {"GenDiv_CFD", DivideFloats},
        {"GenDiv_CFF", DivideFloats},
        {"GenDiv_TBF", DivideFloats},
        {"GenDiv_TCF", DivideFloats},
        {"GenDiv_TTF", DivideFloats},
        {"GenDiv_TWF", DivideFloats},
        {"GenDiv_TDF", DivideFloats},
        {"GenDiv_TFA", DivideFloats},
        {"GenDiv_TFB", DivideFloats},
        {"GenDiv_TFT", DivideFloats},
        {"GenDiv_TFW", DivideFloats},
        {"GenDiv_TFD", DivideFloats},
        {"GenDiv_TFF", DivideFloats},
        {"GenDiv_WBF", DivideFloats},
        {"GenDiv_WCF", DivideFloats},
        {"GenDiv_WTF", DivideFloats},
        {"GenDiv_WWF", DivideFloats},
        {"GenDiv_WDF", DivideFloats},
        {"GenDiv_WFA", DivideFloats},
        {"GenDiv_WFB", DivideFloats},
        {"GenDiv_WFT", DivideFloats},
        {"GenDiv_WFW", DivideFloats},
        {"GenDiv_WFD", DivideFloats},
        {"GenDiv_WFF", DivideFloats},
        {"GenDiv_DBF", DivideFloats},
        {"GenDiv_DCF", DivideFloats},
        {"GenDiv_DTF", DivideFloats},
        {"GenDiv_DWF", DivideFloats},
        {"GenDiv_DDF", DivideFloats},
        {"GenDiv_DFA", DivideFloats},
        {"GenDiv_DFB", DivideFloats},
        {"GenDiv_DFT", DivideFloats},
        {"GenDiv_DFW", DivideFloats},
        {"GenDiv_DFD", DivideFloats},
        {"GenDiv_DFF", DivideFloats},
        {"GenDiv_FBA", DivideFloats},
        {"GenDiv_FBB", DivideFloats},
        {"GenDiv_FBT", DivideFloats},
        {"GenDiv_FBW", DivideFloats},
        {"GenDiv_FBD", DivideFloats},
        {"GenDiv_FBF", DivideFloats},
        {"GenDiv_FCA", DivideFloats},
        {"GenDiv_FCB", DivideFloats},
        {"GenDiv_FCT", DivideFloats},
        {"GenDiv_FCW", DivideFloats},
        {"GenDiv_FCD", DivideFloats},
        {"GenDiv_FCF", GenDiv_FCF},
        {"GenDiv_FTA", DivideFloats},
        {"GenDiv_FTB", DivideFloats},
        {"GenDiv_FTT", DivideFloats},
        {"GenDiv_FTW", DivideFloats},
        {"GenDiv_FTD", DivideFloats},
        {"GenDiv_FTF", DivideFloats},
        {"GenDiv_FWA", DivideFloats},
        {"GenDiv_FWB", DivideFloats},
        {"GenDiv_FWT", DivideFloats},
        {"GenDiv_FWW", DivideFloats},
        {"GenDiv_FWD", DivideFloats},
        {"GenDiv_FWF", DivideFloats},
        {"GenDiv_FDA", DivideFloats},
        {"GenDiv_FDB", DivideFloats},
        {"GenDiv_FDT", DivideFloats},
        {"GenDiv_FDW", DivideFloats},
        {"GenDiv_FDD", DivideFloats},
        {"GenDiv_FDF", DivideFloats},
        {"GenDiv_FFA", DivideFloats},
        {"GenDiv_FFB", DivideFloats},
        {"GenDiv_FFT", DivideFloats},
        {"GenDiv_FFW", DivideFloats},
        {"GenDiv_FFD", DivideFloats},
        {"GenDiv_FFF", DivideFloats},
    };
    return kRows;
}
