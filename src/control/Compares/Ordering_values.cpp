// The value forms of >=, <=, > and <: W := 1 when the relation holds, else 0. A few byte pairs
// are written inline and end in a carry test; most pairs of bytes, bits, words and constants call
// one of the library's unsigned tests (t@geb ... t@lt); the DWORD pairs and a few others run their
// jump form into EmitCompareResult; FLOATs call the float package.
#include "Compiler.h"
#include "control/Compares/Compare_templates.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Status_bits.h"

namespace compares {

namespace {

enum class Width { Byte, WordByte, Word };

struct TestRoutine {
    std::string_view name;
    bool LibraryRequests::*flag;
};

// By operator (Gt, Lt, Ge, Le) and width: both bytes; a word and a byte; two words.
constexpr TestRoutine kTestRoutines[4][3] = {
    {{"t@gtb", &LibraryRequests::NeedTGtb}, {"t@gtw", &LibraryRequests::NeedTGtw}, {"t@gt", &LibraryRequests::NeedTGt}},
    {{"t@ltb", &LibraryRequests::NeedTLtb}, {"t@ltw", &LibraryRequests::NeedTLtw}, {"t@lt", &LibraryRequests::NeedTLt}},
    {{"t@geb", &LibraryRequests::NeedTGeb}, {"t@gew", &LibraryRequests::NeedTGew}, {"t@ge", &LibraryRequests::NeedTGe}},
    {{"t@leb", &LibraryRequests::NeedTLeb}, {"t@lew", &LibraryRequests::NeedTLew}, {"t@le", &LibraryRequests::NeedTLe}},
};

// A constant takes the width of the WORD it is compared with.
bool Wordish(const CompareOperand& x, const CompareOperand& partner) {
    return x.letter == 'W' || (x.letter == 'C' && partner.letter == 'W');
}

Width WidthOf(const Relation& r) {
    if (Wordish(r.right, r.left)) return Width::Word;
    if (Wordish(r.left, r.right)) return Width::WordByte;
    return Width::Byte;
}

void LoadLeftByte(Compiler& c, const CompareOperand& x) {
    if (x.letter == 'C') return LoadByteConstant(c, ConstantValue(x.name), "PP0");
    if (x.letter == 'T') return MoveBitToByte(c, x.name, x.bit, "PP0");
    MoveByte(c, x.name, "PP0");
}

void LoadLeftWord(Compiler& c, const CompareOperand& x) {
    switch (x.letter) {
    case 'C': return LoadWordConstantTo(c, ConstantValue(x.name), "PP0");
    case 'T': return MoveBitToWord(c, x.name, x.bit, "PP0");
    case 'W': return MoveWord(c, x.name, "PP0");
    default: return MoveByteToWord(c, x.name, "PP0");
    }
}

void LoadRightWord(Compiler& c, const CompareOperand& x) {
    if (x.letter == 'W') return LoadWordToWAndHigh(c, x.name, "PP1");
    const uint32_t v = ConstantValue(x.name);
    LoadByteConstant(c, v >> 8, "PP1H");
    LoadWConstant(c, v);
}

int RoutineRow(CompareOp op) { return static_cast<int>(op) - static_cast<int>(CompareOp::Gt); }

// Movlw 1, then Clrw when the carry is set.
void OneUnlessCarry(Compiler& c) {
    EmitMovlw(c, "1");
    EmitBtfscNoBank(c, "STATUS", kCarry);
    EmitClrw(c);
}

bool HasZeroConstant(const Relation& r) {
    return (r.left.letter == 'C' && ConstantValue(r.left.name) == 0) || (r.right.letter == 'C' && ConstantValue(r.right.name) == 0);
}

} // namespace

// The left value into PP0 (or PP0:PP0H), the right into W (and PP1H for a word), then the test.
void ValueLibrary(Compiler& c, const Relation& r) {
    const Width width = WidthOf(r);
    TestRoutine routine = kTestRoutines[RoutineRow(r.op)][static_cast<int>(width)];
    // A BIT against a WORD asks for the byte entry of > and <, which brings in the word entry too.
    if (r.left.letter == 'T' && r.right.letter == 'W' && (r.op == CompareOp::Gt || r.op == CompareOp::Lt))
        routine.flag = kTestRoutines[RoutineRow(r.op)][0].flag;
    DeclareCompareWorkVars(c);
    if (width == Width::Byte)
        LoadLeftByte(c, r.left);
    else
        LoadLeftWord(c, r.left);
    if (width == Width::Word)
        LoadRightWord(c, r.right);
    else
        LoadByteOperandToW(c, r.right);
    CallTestRoutine(c, routine.name, routine.flag);
}

// The constant 0 leaves the relation to its jump form.
void ValueLibraryUnlessZero(Compiler& c, const Relation& r) {
    if (HasZeroConstant(r)) return ValueViaJump(c, r);
    ValueLibrary(c, r);
}

void ValueGeBytes(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    EmitMovfw(c, r.right.name);
    EmitSubwfW(c, r.left.name);
    CarryFlagToW(c);
}

void ValueGeByteConstant(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    LoadWConstant(c, ConstantValue(r.right.name));
    EmitSubwfW(c, r.left.name);
    CarryFlagToW(c);
}

// 12-bit: byte - bit. Elsewhere the carry stays set from Setc when the bit is clear; with the bit
// set, byte + 255 carries exactly when the byte is at least 1.
void ValueGeByteBit(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    if (c.device.core == Core::Bits12) {
        BitToW(c, r.right.name, r.right.bit);
        EmitSubwfW(c, r.left.name);
    } else {
        EmitSetc(c);
        EmitMovfw(c, r.left.name);
        EmitBtfsc(c, r.right.name, r.right.bit);
        EmitAddlw(c, "255");
    }
    CarryFlagToW(c);
}

// A word of 256 or more reaches the label with W = 0 from the Clrw.
void ValueGeByteWord(Compiler& c, const Relation& r) {
    const std::string& w = r.right.name;
    const std::string l = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    EmitClrw(c);
    EmitMovfTest(c, MakeHighName2(w));
    JumpIfNZ(c, l);
    EmitMovfw(c, w);
    EmitSubwfW(c, r.left.name);
    CarryFlagToW(c);
    PostLocalLabel(c, l);
}

// The carry is set exactly when the byte exceeds c.
void ValueGeConstantByte(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    EmitMovlw(c, Decimal(ConstantValue(r.left.name) + 1));
    EmitSubwfW(c, r.right.name);
    OneUnlessCarry(c);
}

// Reached only for the constant 0: 0 >= bit when the bit is clear.
void ValueGeConstantBit(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    EmitMovlw(c, "1");
    EmitBtfsc(c, r.right.name, r.right.bit);
    EmitClrw(c);
}

void ValueGeWordByte(Compiler& c, const Relation& r) {
    const std::string l = DrawLabel(c);
    RunJump(c, CompareOp::Ge, r.left, r.right, l);
    EmitMovlw(c, "0");
    LoadOneAtLabel(c, l, PagedGoto(c));
}

// x - y carries exactly when the relation fails: for > x is the left byte, for < the right.
void ValueGtLtBytes(Compiler& c, const Relation& r) {
    const bool gt = r.op == CompareOp::Gt;
    ClearWatchdogBefore(c, r);
    EmitMovfw(c, gt ? r.left.name : r.right.name);
    EmitSubwfW(c, gt ? r.right.name : r.left.name);
    OneUnlessCarry(c);
}

void ValueGtByteConstant(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    EmitMovlw(c, Decimal(ConstantValue(r.right.name) + 1));
    EmitSubwfW(c, r.left.name);
    CarryFlagToW(c);
}

void ValueLtByteConstant(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    LoadWConstant(c, ConstantValue(r.right.name));
    EmitSubwfW(c, r.left.name);
    OneUnlessCarry(c);
}

// >= and > with a FLOAT: operand B first when an integer must reach it through the accumulator.
void ValueOrderFloat(Compiler& c, const Relation& r) {
    const bool ge = r.op == CompareOp::Ge;
    if (ge)
        PrepareFloatCompareGe(c);
    else
        PrepareFloatCompareGt(c);
    if (r.left.letter == 'F' && r.right.letter != 'F' && r.right.letter != 'C') {
        LoadToFloatOperandB(c, r.right);
        LoadToFloatAccumulator(c, r.left);
    } else {
        LoadToFloatAccumulator(c, r.left);
        LoadToFloatOperandB(c, r.right);
    }
    EmitCall(c, ge ? "TAGEB@32" : "TAGTB@32");
}

} // namespace compares
