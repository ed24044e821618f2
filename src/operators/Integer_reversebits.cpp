#include "operators/Integer_reversebits.h"

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Messages.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Name_helpers.h"
#include "operators/Operand_bytes.h"
#include "operators/Operator_helpers.h"
#include "symbols/System_variables.h"

namespace {

using opbytes::Operand;

void LoadCountToW(Compiler& c, const Operand& count) {
    switch (count.letter) {
    case 'C': return LoadWConstant(c, Decimal(count.value & 0xFFu));
    case 'T': return MoveBitToW(c, count.name, count.bit);
    default: return EmitMovfw(c, count.name);
    }
}

void LoadValue16(Compiler& c, const Operand& value) {
    switch (value.letter) {
    case 'B': return MoveByteToWord(c, value.name, "PP0");
    case 'C': return LoadWordConstant(c, Decimal(value.value & 0xFFFFu), "PP0");
    case 'T': return MoveBitToWord(c, value.name, value.bit, "PP0");
    default: return MoveWord(c, value.name, "PP0");
    }
}

void LoadValue32(Compiler& c, const Operand& value) {
    switch (value.letter) {
    case 'B': return MoveByteToDword(c, value.name, "PP2");
    case 'C': return LoadDwordConstant(c, Decimal(value.value), "PP2");
    case 'T': return MoveBitToDword(c, value.name, value.bit, "PP2");
    case 'W': return MoveWordToDword(c, value.name, "PP2");
    default: return MoveDword(c, value.name, "PP2");
    }
}

// The result, whose low byte is in W: the routines leave it there on the 14- and 16-bit cores; the
// 12-bit routines return with W = 0, so it is read back from PP0.
void StoreResult(Compiler& c, const Operand& dest, bool wide) {
    if (Core12(c)) EmitMovfw(c, "PP0");
    switch (dest.letter) {
    case 'A': return;
    case 'B': return StoreWToByte(c, dest.name);
    case 'T': return StoreWToBit(c, dest.name, dest.bit);
    case 'W': return StoreWordFromWAndHigh(c, "PP0", dest.name);
    default:
        if (wide) return MoveDword(c, "PP0", dest.name);
        return StoreWordFromWAndHighToDword(c, "PP0", dest.name);
    }
}

// The 12-bit library has no 32-bit reversal, and that core has no DWORD variables: only a constant
// above 65535 brings 32 bits, and only the 16 low bits of the result are kept. The bits turn in a
// loop in line, from PP2 to PP2HHH into PP0:PP0H.
void ReverseInLine12(Compiler& c, const Operand& value, const Operand& count, const Operand& dest) {
    DeclareWorkPP2Dword(c);
    UseSystemVariable(c, "PP0");
    UseSystemVariable(c, "PP0H");
    LoadDwordConstant(c, Decimal(value.value), "PP2");
    EmitClrf(c, "PP0");
    EmitClrf(c, "PP0H");
    LoadCountToW(c, count);
    opbytes::EmitCountedLoop(c, true, [&] {
        EmitClrc(c);
        for (const std::string_view b : {"PP2HHH", "PP2HH", "PP2H", "PP2"}) EmitRrfF(c, b);
        EmitRlfF(c, "PP0");
        EmitRlfF(c, "PP0H");
    });
    StoreResult(c, dest, false);
}

void EmitReverse(Compiler& c, const BinaryStep& s, std::string_view triple) {
    const Operand value = opbytes::ReadOperand(triple[0], s.left);
    const Operand count = opbytes::ReadOperand(triple[1], s.right);
    const Operand dest = opbytes::ReadOperand(triple[2], s.dest);
    if (triple == "TDD") return ReportError(c, 1, "Unsupported REV operation");
    // Up to 32 bits of the value can reach a DWORD result, and the bits of a DWORD value above its
    // low word reach the low word of the result when the count is above 16.
    const bool wide = value.bytes == 4 || dest.letter == 'D';
    if (wide && Core12(c)) return ReverseInLine12(c, value, count, dest);
    if (wide) {
        DeclareLongReverseWork(c);
        LoadValue32(c, value);
        LoadCountToW(c, count);
        EmitCall(c, "r@bs32");
    } else {
        DeclareReverseWork(c);
        LoadValue16(c, value);
        LoadCountToW(c, count);
        EmitCall(c, "r@bs");
    }
    StoreResult(c, dest, wide);
}

} // namespace

void DeclareReverseWork(Compiler& c) {
    for (const std::string_view name : {"PP0", "PP0H", "PP1", "PP1H"}) UseSystemVariable(c, name);
    if (Core12(c)) UseSystemVariable(c, "PP4");
    c.need.NeedReverse = true;
}

void DeclareLongReverseWork(Compiler& c) {
    for (const std::string_view name : {"PP0", "PP0H", "PP0HH", "PP0HHH", "PP2", "PP2H", "PP2HH", "PP2HHH"}) UseSystemVariable(c, name);
    c.need.NeedReverse32 = true;
}

HandlerRows IntegerReverseHandlers() { return opbytes::CellsOf<"GenRev", EmitReverse>::kRows; }
