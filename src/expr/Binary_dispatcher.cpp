#include "expr/Binary_dispatcher.h"

#include <array>

#include "Compiler.h"
#include "emit/Instructions.h"
#include "emit/Name_helpers.h"
#include "emit/Stores.h"
#include "expr/Interpreter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "operators/Dword_addition.h"
#include "operators/Dword_subtraction.h"
#include "operators/Float_operators.h"
#include "operators/Integer_addition.h"
#include "operators/Integer_bitwise.h"
#include "operators/Integer_dig.h"
#include "operators/Integer_division.h"
#include "operators/Integer_maxmin.h"
#include "operators/Integer_mulhigh.h"
#include "operators/Integer_mulmiddle.h"
#include "operators/Integer_multiply.h"
#include "operators/Integer_reversebits.h"
#include "operators/Integer_shifts.h"
#include "operators/Integer_subtraction.h"
#include "symbols/Symbol_tables.h"

namespace {

// Which triples an operator supports; the others are refused with error 9.
enum class Accepts : uint8_t {
    All,
    IntegerOperands,     // no FLOAT operand
    IntegerAnd,          // no FLOAT operand, and no FLOAT result of a BYTE or constant left operand
    NarrowOperands,      // operands B C T W, result A B T W D
    IntegerReverse,      // no FLOAT operand, and not BWF (no unit would handle it)
};

using UnitRows = HandlerRows (*)();

struct OperatorRow {
    uint8_t code;
    std::string_view text;    // as written in the program
    std::string_view refusal; // the name error 9 gives (+ - / * refuse nothing)
    Accepts accepts;
    std::array<UnitRows, 4> units; // the operator units built so far
};

constexpr OperatorRow kOperators[] = {
    {OpAdd, "+", "", Accepts::All, {IntegerAdditionHandlers, DwordAdditionHandlers, FloatAdditionHandlers}},
    {OpSub, "-", "", Accepts::All, {IntegerSubtractionHandlers, DwordSubtractionHandlers, FloatSubtractionHandlers}},
    {OpDiv, "/", "", Accepts::All, {IntegerDivisionHandlers, FloatDivisionHandlers}},
    {OpMod, "//", "MODULUS", Accepts::IntegerOperands, {IntegerModulusHandlers, FloatModulusHandlers}},
    {OpMul, "*", "", Accepts::All, {IntegerMultiplyHandlers, FloatMultiplicationHandlers}},
    {OpMulHigh, "**", "MULTIPLY HIGH", Accepts::NarrowOperands, {IntegerMulHighHandlers}},
    {OpMulMid, "*/", "MULTIPLY MIDDLE", Accepts::NarrowOperands, {IntegerMulMiddleHandlers}},
    {OpAnd, "&", "BITWISE AND", Accepts::IntegerAnd, {IntegerAndHandlers, FloatAndHandlers}},
    {OpOr, "|", "BITWISE OR", Accepts::IntegerOperands, {IntegerOrHandlers, FloatOrHandlers}},
    {OpXor, "^", "BITWISE XOR", Accepts::IntegerOperands, {IntegerXorHandlers, FloatXorHandlers}},
    {OpShl, "<<", "BITWISE SHIFT LEFT", Accepts::IntegerOperands, {IntegerShiftLeftHandlers, FloatShiftLeftHandlers}},
    {OpShr, ">>", "BITWISE SHIFT RIGHT", Accepts::IntegerOperands, {IntegerShiftRightHandlers, FloatShiftRightHandlers}},
    {OpMax, "MAX", "MAX", Accepts::IntegerOperands, {IntegerMaximumHandlers, FloatMaxHandlers}},
    {OpMin, "MIN", "MIN", Accepts::IntegerOperands, {IntegerMinimumHandlers, FloatMinHandlers}},
    {OpRev, "REV", "REVERSE", Accepts::IntegerReverse, {IntegerReverseHandlers, FloatReverseHandlers}},
    {OpDig, "DIG", "DIG", Accepts::IntegerOperands, {IntegerDigHandlers, FloatDigHandlers}},
};

const OperatorRow* FindOperator(uint8_t code) {
    for (const auto& row : kOperators)
        if (row.code == code) return &row;
    return nullptr;
}

constexpr std::string_view kOperandLetters = "BCTWDF";
constexpr std::string_view kResultLetters = "ABTWDF";
constexpr size_t kCells = kOperandLetters.size() * kOperandLetters.size() * kResultLetters.size();

// The letter's place in the set, or npos. A loop of its own: string_view::find calls memchr for
// each letter, and every binary step asks about its three letters several times.
constexpr size_t LetterIndex(std::string_view letters, char ch) {
    for (size_t k = 0; k < letters.size(); ++k)
        if (letters[k] == ch) return k;
    return std::string_view::npos;
}

bool IsOperandLetter(char ch) { return LetterIndex(kOperandLetters, ch) != std::string_view::npos; }
bool IsResultLetter(char ch) { return LetterIndex(kResultLetters, ch) != std::string_view::npos; }
bool IsNarrowLetter(char ch) { return LetterIndex("BCTW", ch) != std::string_view::npos; }

bool IsKnownTriple(std::string_view triple) {
    return triple.size() == 3 && IsOperandLetter(triple[0]) && IsOperandLetter(triple[1]) && IsResultLetter(triple[2]);
}

bool Accepted(Accepts accepts, std::string_view t) {
    const bool integerOperands = t[0] != 'F' && t[1] != 'F';
    switch (accepts) {
    case Accepts::All: return true;
    case Accepts::IntegerOperands: return integerOperands;
    case Accepts::IntegerAnd: return integerOperands && !(t[2] == 'F' && (t[0] == 'B' || t[0] == 'C'));
    case Accepts::NarrowOperands: return IsNarrowLetter(t[0]) && IsNarrowLetter(t[1]) && t[2] != 'F';
    case Accepts::IntegerReverse: return integerOperands && t != "BWF";
    }
    return false;
}

// The cell of a known triple among an operator's kCells.
size_t CellOf(std::string_view triple) {
    const size_t left = LetterIndex(kOperandLetters, triple[0]);
    const size_t right = LetterIndex(kOperandLetters, triple[1]);
    return (left * kOperandLetters.size() + right) * kResultLetters.size() + LetterIndex(kResultLetters, triple[2]);
}

// Every operator's handler rows by cell, gathered once from its units' lists (the first unit that
// lists a triple serves it): every binary step finds its row by its letters.
using HandlerCells = std::array<std::array<const HandlerRow*, kCells>, std::size(kOperators)>;

HandlerCells GatherHandlerCells() {
    HandlerCells cells{};
    for (size_t k = 0; k < std::size(kOperators); ++k)
        for (const UnitRows unit : kOperators[k].units) {
            if (!unit) continue;
            for (const HandlerRow& row : unit()) {
                const std::string_view triple = row.Triple();
                if (!IsKnownTriple(triple)) continue;
                const HandlerRow*& cell = cells[k][CellOf(triple)];
                if (!cell) cell = &row;
            }
        }
    return cells;
}

const HandlerRow* FindHandler(const OperatorRow& op, std::string_view triple) {
    if (!IsKnownTriple(triple)) return nullptr;
    static const HandlerCells cells = GatherHandlerCells();
    return cells[static_cast<size_t>(&op - kOperators)][CellOf(triple)];
}

// ** and */ into a DWORD: the WORD member writes the two low bytes, the dispatcher clears the others.
bool IntoDwordThroughWord(const OperatorRow& op, std::string_view triple) {
    return (op.code == OpMulHigh || op.code == OpMulMid) && triple[2] == 'D';
}

std::string HandledTriple(const OperatorRow& op, std::string_view triple) {
    std::string handled(triple);
    if (IntoDwordThroughWord(op, triple)) handled[2] = 'W';
    return handled;
}

CellOutcome Classify(const OperatorRow* op, std::string_view triple) {
    if (!op) return CellOutcome::NoOperator;
    if (!IsKnownTriple(triple)) return CellOutcome::UnknownTriple;
    if (!Accepted(op->accepts, triple)) return CellOutcome::Refused;
    return FindHandler(*op, HandledTriple(*op, triple)) ? CellOutcome::Handler : CellOutcome::NotBuiltYet;
}

// An operator built for narrower values names what it lacks: FLOAT values when the step has one,
// else DWORD values.
void RefuseNotBuilt(Compiler& c, const OperatorRow& op, std::string_view triple) {
    std::string text = "'" + std::string(op.text) + "'";
    if (FindHandler(op, "BBB")) {
        if (triple.find('F') != std::string_view::npos)
            text += " with FLOAT values";
        else if (triple.find('D') != std::string_view::npos)
            text += " with DWORD values";
    }
    ReportError(c, 1, text + " is not supported yet");
}

// An S or N operand becomes a C operand: its value at the width the step computes in. A constant of
// more than 16 bits (-70000, ~65535) makes its step a 32-bit one, beside any partner, where the
// library has 32-bit routines.
void FoldConstant(Compiler& c, OperandSlot& slot, char& letter, char partner, char result) {
    if (letter != 'S' && letter != 'N') return;
    const uint32_t magnitude = ConstantValue(slot.text);
    const int64_t written = letter == 'S' ? -int64_t{magnitude} : -int64_t{magnitude} - 1;
    if (HoldsMoreThan16Bits(written) && c.device.core != Core::Bits12) partner = 'D';
    const bool byteMath = c.set.ByteMath;
    const uint32_t value =
        letter == 'S' ? FoldNegatedConstant(magnitude, partner, result, byteMath) : FoldComplementedConstant(magnitude, partner, result, byteMath);
    slot.text = SignedDecimalText(value);
    letter = 'C';
}

} // namespace

char GetTypeLetter(uint32_t type) {
    switch (type) {
    case TypeByte:
    case TypeByteArray: return 'B';
    case TypeWord:
    case TypeWordArray: return 'W';
    case TypeDword: return 'D';
    case TypeFloat: return 'F';
    case TypeBit: return 'T';
    case TypeConstant: return 'C';
    case TypeNegatedConstant: return 'S';
    case TypeComplementedConstant: return 'N';
    case TypeWReg: return 'A';
    default: return '\0';
    }
}

// The width a step computes in: all 32 bits beside another constant (as the constant evaluator
// folds), a DWORD or a FLOAT, or into a DWORD or FLOAT; one byte for BYTE operands into a BYTE under
// BYTE_MATH; otherwise 16 bits, whatever the widths of a BYTE or BIT operand and of the result.
// A negative constant beside a BYTE is therefore -1 in the step's width (65535 beside a BYTE into a
// WORD), not 255, which a wider result would read as a positive value.
uint32_t StepWidthMask(char partner, char result, bool byteMath) {
    const auto wide = [](char letter) { return letter == 'C' || letter == 'S' || letter == 'N' || letter == 'D' || letter == 'F'; };
    if (wide(partner) || result == 'D' || result == 'F') return 0xFFFFFFFFu;
    if (byteMath && result == 'B' && (partner == 'B' || partner == 'T')) return 0xFFu;
    return 0xFFFFu;
}

uint32_t FoldNegatedConstant(uint32_t magnitude, char partner, char result, bool byteMath) {
    return (0u - magnitude) & StepWidthMask(partner, result, byteMath);
}

uint32_t FoldComplementedConstant(uint32_t magnitude, char partner, char result, bool byteMath) {
    return ~magnitude & StepWidthMask(partner, result, byteMath);
}

CellOutcome ClassifyCell(uint8_t operatorCode, std::string_view triple) { return Classify(FindOperator(operatorCode), triple); }

void DispatchBinaryOp(Compiler& c, uint8_t operatorCode, BinaryStep& step, const std::string& triple) {
    std::string folded = triple;
    if (folded.size() == 3) {
        const char leftPartner = folded[1];
        const char rightPartner = folded[0];
        FoldConstant(c, step.left, folded[0], leftPartner, folded[2]);
        FoldConstant(c, step.right, folded[1], rightPartner, folded[2]);
    }
    const OperatorRow* op = FindOperator(operatorCode);
    switch (Classify(op, folded)) {
    case CellOutcome::NoOperator: return;
    case CellOutcome::UnknownTriple: return ReportError(c, 1, "Unrecognised, or Unsupported Expression type");
    case CellOutcome::Refused: return ReportError(c, 9, op->refusal);
    case CellOutcome::NotBuiltYet: return RefuseNotBuilt(c, *op, folded);
    case CellOutcome::Handler: break;
    }
    if (IntoDwordThroughWord(*op, folded)) {
        const UpperByteNames names = SplitDwordNames2(step.dest.text);
        EmitClrf(c, names.HH);
        EmitClrf(c, names.HHH);
    }
    RunHandlerRow(c, *FindHandler(*op, HandledTriple(*op, folded)), step);
}

bool RunOperatorCell(Compiler& c, uint8_t operatorCode, const BinaryStep& step, std::string_view triple) {
    const OperatorRow* op = FindOperator(operatorCode);
    switch (Classify(op, triple)) {
    case CellOutcome::NoOperator:
    case CellOutcome::UnknownTriple: ReportError(c, 1, "Unrecognised, or Unsupported Expression type"); return false;
    case CellOutcome::Refused: ReportError(c, 9, op->refusal); return false;
    case CellOutcome::NotBuiltYet: RefuseNotBuilt(c, *op, triple); return false;
    case CellOutcome::Handler: break;
    }
    RunHandlerRow(c, *FindHandler(*op, HandledTriple(*op, triple)), step);
    return true;
}

namespace {

void RunRowCode(Compiler& c, const HandlerRow& row, const BinaryStep& s, std::string_view triple) {
    if (row.handler) return row.handler(c, s);
    row.cellTemplate(c, s, triple);
}

} // namespace

// Every binary step meets here: a 12-bit direction or option shadow that the step writes, in place
// or by a store, is passed on to its register once, after the step's last write.
void RunHandlerRow(Compiler& c, const HandlerRow& row, const BinaryStep& s) {
    WriteShadowOnce(c, s.dest.text, [&] {
        if (!row.exchanged) return RunRowCode(c, row, s, row.Triple());
        const std::string_view own = row.Triple();
        const std::string triple{own[1], own[0], own[2]};
        RunRowCode(c, row, Exchanged(s), triple);
    });
}
