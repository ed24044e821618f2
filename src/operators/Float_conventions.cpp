/*
 * Emits the instruction sequences the FLOAT operators share: operands go into the accumulator and
 * operand B, a package routine or an integer cell runs, and the result leaves from the
 * accumulator. Both routes meet in the accumulator, so the order of loads, conversions and stores
 * matters throughout. The other helpers read and encode constants at compile time, or prepare a
 * value whose exponent byte is formed apart from its fraction.
 */
#include <cmath>
#include <string>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "expr/Binary_dispatcher.h"
#include "expr/Float_interpreter.h"
#include "expr/Float_registers.h"
#include "frontend/Literals.h"
#include "frontend/Scanner.h"
#include "operators/Float_internal.h"
#include "operators/Float_operators.h"
#include "operators/Operator_helpers.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Symbol_tables.h"

namespace floatops {

namespace {

// A letter outside the list emits nothing and leaves A with its former contents, so the letter
// must match the slot. Only a BIT needs the slot's bit number.
void LoadIntoA(Compiler& c, char letter, const OperandSlot& x) {
    switch (letter) {
    case 'F': return LoadFloatAccumulator(c, x.text);
    case 'C': return LoadConstantToFloatAccumulator(c, x.text);
    case 'B': return LoadByteToFloatAccumulator(c, x.text);
    case 'T': return LoadBitToFloatAccumulator(c, x.text, x.bit);
    case 'W': return LoadWordToFloatAccumulator(c, x.text);
    case 'D': return LoadDwordToFloatAccumulator(c, x.text);
    default: return;
    }
}

void LoadIntoB(Compiler& c, char letter, const OperandSlot& x) {
    switch (letter) {
    case 'F': return LoadFloatOperandB(c, x.text);
    case 'C': return LoadConstantToFloatOperandB(c, x.text);
    case 'B': return LoadByteToFloatOperandB(c, x.text);
    case 'T': return LoadBitToFloatOperandB(c, x.text, x.bit);
    case 'W': return LoadWordToFloatOperandB(c, x.text);
    case 'D': return LoadDwordToFloatOperandB(c, x.text);
    default: return;
    }
}

void StoreResult(Compiler& c, char result, const OperandSlot& dest) {
    // A FLOAT leaves before INT@3232 is called: ThroughPackage requests that routine only for the
    // other result letters.
    if (result == 'F') return StoreFloatAccumulator(c, dest.text);
    EmitCall(c, "INT@3232");
    switch (result) {
    case 'A': return StoreIntResultToW(c);
    case 'B': return StoreIntResultToByte(c, dest.text);
    case 'T': return StoreIntResultToBit(c, dest.text, dest.bit);
    case 'W': return StoreIntResultToWord(c, dest.text);
    case 'D': return StoreIntResultToDword(c, dest.text);
    default: return;
    }
}

uint8_t IntermediateType(char width) {
    switch (width) {
    case 'B': return TypeByte;
    case 'W': return TypeWord;
    default: return TypeDword;
    }
}

} // namespace

void ThroughPackage(Compiler& c, const PackageRoutine& routine, const PackageLoads& loads, char result, const OperandSlot& dest) {
    if (result != 'F') RequestRoutine(c, &LibraryRequests::NeedFloatToDword);
    routine.prologue(c);
    // INT@3232 works with bytes the arithmetic prologues leave out on some cores (PPZ on the 16-bit).
    if (result != 'F') DeclareFloatToIntWork(c);
    // With a FLOAT meant for A and a WORD meant for B, loading A first would lose the FLOAT when
    // the WORD is converted in A on its way to B.
    if (loads.bFirst) {
        LoadIntoB(c, loads.bLetter, *loads.intoB);
        LoadIntoA(c, loads.aLetter, *loads.intoA);
    } else {
        LoadIntoA(c, loads.aLetter, *loads.intoA);
        LoadIntoB(c, loads.bLetter, *loads.intoB);
    }
    EmitCall(c, routine.label);
    StoreResult(c, result, dest);
}

void IntegerIntoFloat(Compiler& c, uint8_t operatorCode, const BinaryStep& s, std::string_view triple, char width) {
    DeclareFloatRegisters(c);
    const char intermediate = width == 'U' ? 'D' : width;
    // The cell writes into the accumulator, not into s.dest, and only the last letter of the
    // triple changes: BWF runs as BWW for width 'W' and as BWD for 'U'.
    const BinaryStep step{s.left, s.right, {std::string(kFloatAccumulator), 0, IntermediateType(intermediate)}};
    // A false return also drops the conversion and the store, so the destination is not given
    // leftover accumulator bytes.
    if (!RunOperatorCell(c, operatorCode, step, std::string{triple[0], triple[1], intermediate})) return;
    switch (width) {
    case 'A':
    case 'B':
        RequestRoutine(c, &LibraryRequests::NeedByteToFloat);
        // The byte cell may leave W holding something else (an in-place form, a cleared byte).
        if (width == 'B') MoveByteToW(c, kFloatAccumulator);
        EmitCall(c, "FLO@0832U");
        break;
    case 'W':
        RequestRoutine(c, &LibraryRequests::NeedWordToFloat);
        EmitCall(c, "FLO@1632U");
        break;
    case 'U': ConvertUnsignedDwordInAccumulator(c); break;
    default:
        RequestRoutine(c, &LibraryRequests::NeedDwordToFloat);
        EmitCall(c, "FLO@3232S");
        break;
    }
    StoreFloatAccumulator(c, s.dest.text);
}

double ConstantNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return ReadDecimalFloat(text);
}

void StoreFoldedFloat(Compiler& c, double value, const OperandSlot& dest) {
    LoadFloatLiteralToFloat(c, FormatGeneral(value, 15), dest.text);
}

int PowerOfTwo(double value) {
    // Powers of two are exact in a double, so plain equality is enough. 1.0, 0.5 and negative
    // values give 0, and so does 8388608, one step past 4194304 = 2^22.
    for (int n = 1; n <= 22; ++n)
        if (value == std::ldexp(1.0, n)) return n;
    return 0;
}

void CopyFraction(Compiler& c, std::string_view x, std::string_view d) {
    // The lowest byte, the exponent, is not copied in either case; the caller has to write it.
    if (SameVariable(c, x, d)) return;
    const UpperByteNames from = SplitDwordNames2(x);
    const UpperByteNames to = SplitDwordNames2(d);
    MoveByte(c, from.HHH, to.HHH);
    MoveByte(c, from.HH, to.HH);
    MoveByte(c, from.H, to.H);
}

} // namespace floatops

// Halving keeps 31 significant bits, of which the float keeps 24: the lowest bit shifted out only
// decides ties, so ORing it into bit 0 (a sticky bit) rounds the halved value exactly as the whole.
void ConvertUnsignedDwordInAccumulator(Compiler& c) {
    RequestRoutine(c, &LibraryRequests::NeedDwordToFloat);
    const ExprLabels labels = MakeExprLabels(c, 2);
    // A clear bit 7 in the top byte means a value below 2^31, which reads the same signed or
    // unsigned and is converted directly at labels[0].
    EmitBitTestJump(c, 0, "TVQ_AARGHHH", 7, labels[0]);
    // The cleared carry becomes the new bit 31. The rotation must run from the highest byte down,
    // so that each byte's lowest bit passes through the carry into the next.
    EmitClrc(c);
    for (const std::string_view byte : {"TVQ_AARGHHH", "TVQ_AARGHH", "TVQ_AARGH", "TVQ_AARG"}) EmitRrfF(c, byte);
    // The carry now holds the bit shifted out, and MOVLW does not disturb it. 0x80000081 halves to
    // 0x40000040 with carry 1; without the OR it would look like an exact tie, with it 0x40000041
    // rounds up.
    EmitMovlw(c, "0");
    EmitSkpnc(c);
    EmitMovlw(c, "1");
    EmitIorwfF(c, kFloatAccumulator);
    EmitCall(c, "FLO@3232S");
    // The halved value lies between 2^30 and 2^31: its exponent byte is far from 255.
    EmitIncfF(c, kFloatAccumulator);
    EmitJump(c, labels[1]);
    PostLabel(c, labels[0]);
    EmitCall(c, "FLO@3232S");
    PostLabel(c, labels[1]);
}
