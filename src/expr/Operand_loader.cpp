#include "expr/Operand_loader.h"

#include <string>

#include "Compiler.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "expr/Parser.h"
#include "expr/Unary_operators.h"
#include "expr/Variable_counter.h"
#include "frontend/Keywords.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "statements/Value_function_table.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

using Sv = std::string_view;

// One signature for every move and load: source text and bit, destination name and bit.
using Loader = void (*)(Compiler& c, Sv src, uint8_t srcBit, Sv dst, uint8_t dstBit);

template <void (*F)(Compiler&, Sv, Sv)>
void Into(Compiler& c, Sv src, uint8_t, Sv dst, uint8_t) { F(c, src, dst); }
template <void (*F)(Compiler&, Sv, Sv, uint8_t)>
void IntoBit(Compiler& c, Sv src, uint8_t, Sv dst, uint8_t dstBit) { F(c, src, dst, dstBit); }
template <void (*F)(Compiler&, Sv)>
void IntoW(Compiler& c, Sv src, uint8_t, Sv, uint8_t) { F(c, src); }
template <void (*F)(Compiler&, Sv, uint8_t, Sv)>
void FromBit(Compiler& c, Sv src, uint8_t srcBit, Sv dst, uint8_t) { F(c, src, srcBit, dst); }
void BitToBit(Compiler& c, Sv src, uint8_t srcBit, Sv dst, uint8_t dstBit) { MoveBitToBit(c, src, srcBit, dst, dstBit); }
void BitIntoW(Compiler& c, Sv src, uint8_t srcBit, Sv, uint8_t) { MoveBitToW(c, src, srcBit); }
// Constant loaders take the text first and the destination after it, as the moves do.
template <void (*F)(Compiler&, Sv, Sv)>
void LoadConstant(Compiler& c, Sv text, uint8_t, Sv dst, uint8_t) { F(c, text, dst); }
template <void (*F)(Compiler&, Sv, Sv, uint8_t)>
void LoadBit(Compiler& c, Sv text, uint8_t, Sv dst, uint8_t dstBit) { F(c, text, dst, dstBit); }
void LabelToW(Compiler& c, Sv label, uint8_t, Sv, uint8_t) { EmitMovlw(c, label); }

// The columns of the tables: the destination kinds in this order.
enum Column { ToByte, ToWord, ToDword, ToFloat, ToBitColumn, ToW, kColumns };

int ColumnOf(uint8_t kind) {
    switch (kind) {
    case TypeByte: return ToByte;
    case TypeWord: return ToWord;
    case TypeDword: return ToDword;
    case TypeFloat: return ToFloat;
    case TypeBit: return ToBitColumn;
    case TypeWReg: return ToW;
    default: return -1;
    }
}

// The letters of the unary generators: destinations by column, sources by type.
constexpr char kDestinationLetters[kColumns] = {'B', 'W', 'D', 'F', 'T', 'A'};

char SourceLetter(uint32_t type) {
    switch (type) {
    case TypeByte: return 'B';
    case TypeWord: return 'W';
    case TypeDword: return 'D';
    case TypeFloat: return 'F';
    case TypeBit: return 'T';
    default: return 'C';
    }
}

struct SourceRow {
    uint32_t type; // the source operand's type
    Loader to[kColumns];
};

// nullptr: refused (a label into a FLOAT or a BIT).
constexpr SourceRow kSourceRows[] = {
    {TypeByte, {Into<MoveByte>, Into<MoveByteToWord>, Into<MoveByteToDword>, Into<MoveByteToFloat>, IntoBit<MoveByteToBit>, IntoW<MoveByteToW>}},
    {TypeWord, {Into<MoveWordToByte>, Into<MoveWord>, Into<MoveWordToDword>, Into<MoveWordToFloat>, IntoBit<MoveWordToBit>, IntoW<MoveWordToW>}},
    {TypeDword, {Into<MoveDwordToByte>, Into<MoveDwordToWord>, Into<MoveDword>, Into<MoveDwordToFloat>, IntoBit<MoveDwordToBit>, IntoW<MoveDwordToW>}},
    {TypeFloat, {Into<MoveFloatToByte>, Into<MoveFloatToWord>, Into<MoveFloatToDword>, Into<MoveFloat>, IntoBit<MoveFloatToBit>, IntoW<MoveFloatToW>}},
    {TypeBit, {FromBit<MoveBitToByte>, FromBit<MoveBitToWord>, FromBit<MoveBitToDword>, FromBit<MoveBitToFloat>, BitToBit, BitIntoW}},
    {TypeConstant, {LoadConstant<LoadByteConstant>, LoadConstant<LoadWordConstant>, LoadConstant<LoadDwordConstant>, LoadConstant<LoadFloatConstant>, LoadBit<LoadBitConstant>, IntoW<LoadWConstant>}},
    {TypeFloatConstant, {LoadConstant<LoadFloatLiteralToByte>, LoadConstant<LoadFloatLiteralToWord>, LoadConstant<LoadFloatLiteralToDword>, LoadConstant<LoadFloatLiteralToFloat>, LoadBit<LoadFloatLiteralToBit>, IntoW<LoadFloatLiteralToW>}},
    {TypeLabel, {LoadConstant<LoadLabelAddressToByte>, LoadConstant<LoadLabelAddressToWord>, LoadConstant<LoadLabelAddressToDword>, nullptr, nullptr, LabelToW}},
};

const SourceRow* RowOf(uint32_t type) {
    for (const SourceRow& row : kSourceRows)
        if (row.type == type) return &row;
    return nullptr;
}

bool IsByteWide(int column) { return column == ToByte || column == ToBitColumn || column == ToW; }

// A numeric constant as its loader or unary generator takes it: the low byte for a byte-wide
// destination (a larger constant is cut without a warning), the whole value as a signed decimal
// otherwise.
std::string ConstantTextFor(uint32_t value, int column) {
    return IsByteWide(column) ? std::to_string(value & 255) : SignedDecimalText(value);
}

bool RefuseUnsupported(Compiler& c, std::string_view source) {
    ReportError(c, 21, source);
    return false;
}

// A loaded label address or array element negated or complemented where it landed.
void ApplyPrefixInPlace(Compiler& c, char prefix, int column, Sv name, uint8_t bit) {
    if (column == ToW) return prefix == '-' ? GenNegateW(c) : GenComplementW(c);
    const UnaryOperand operand{kDestinationLetters[column], std::string(name), bit};
    GenerateUnary(c, prefix, operand, operand);
}

// An element of a BYTE or WORD array, its name just read and its index at the cursor. The array
// unit stores into every integer kind and W; a FLOAT takes the element through the work bytes PP0
// (and PP0H for a WORD element) and the conversion a move of that width makes.
void LoadArrayElement(Compiler& c, const std::string& array, bool wordArray, int column, uint8_t kind, Sv name, uint8_t bit) {
    const auto load = wordArray ? LoadWordArrayElement : LoadByteArrayElement;
    c.cur.TokenBuffer = array;
    if (column == ToW) return load(c, TypeWReg, "", 0);
    if (column != ToFloat) return load(c, kind, name, bit);
    UseSystemVariable(c, "PP0");
    if (wordArray) UseSystemVariable(c, "PP0H");
    load(c, wordArray ? TypeWord : TypeByte, "PP0", 0);
    if (wordArray)
        MoveWordToFloat(c, "PP0", name);
    else
        MoveByteToFloat(c, "PP0", name);
}

// "~" refusals into a FLOAT and from a FLOAT, made before anything is loaded.
bool ComplementRefused(Compiler& c, const Operand& operand, int column) {
    const uint32_t source = operand.type;
    if (source == TypeFloat) return !RefuseUnsupported(c, operand.asmName);
    const bool narrowInteger = source == TypeByte || source == TypeWord || source == TypeByteArray || source == TypeWordArray;
    if (column == ToFloat && narrowInteger) {
        ReportErrorCode(c, 2);
        return true;
    }
    return false;
}

bool LoadSingleOperand(Compiler& c, char prefix, uint8_t kind, Sv name, uint8_t bit) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) {
        ReportErrorCode(c, 15);
        return false;
    }
    const Operand operand = ResolveOperand(c, 1, word);
    const int column = ColumnOf(kind);
    if (column < 0) return true;
    const uint32_t source = operand.type;
    if (prefix == '~' && ComplementRefused(c, operand, column)) return false;
    if (source == TypeByteArray || source == TypeWordArray) {
        LoadArrayElement(c, word, source == TypeWordArray, column, kind, name, bit);
        if (prefix != 0) ApplyPrefixInPlace(c, prefix, column, name, bit);
        return true;
    }

    const SourceRow* row = RowOf(source);
    if (row == nullptr) return true;
    const Loader load = row->to[column];
    if (load == nullptr) return RefuseUnsupported(c, operand.asmName);

    std::string text = operand.asmName;
    const auto srcBit = static_cast<uint8_t>(operand.bit);
    if (source == TypeConstant) text = ConstantTextFor(ReadNumericLiteral(text).value, column);
    if (prefix == 0 || source == TypeFloatConstant) {
        // A "~" in front of a floating-point literal is not applied.
        if (prefix == '-' && source == TypeFloatConstant) text = "-" + text;
        load(c, text, srcBit, name, bit);
        return true;
    }
    if (source == TypeLabel) {
        load(c, text, srcBit, name, bit);
        ApplyPrefixInPlace(c, prefix, column, name, bit);
        return true;
    }
    GenerateUnary(c, prefix, {SourceLetter(source), text, srcBit}, {kDestinationLetters[column], std::string(name), bit});
    return true;
}

} // namespace

bool LoadOperandInto(Compiler& c, uint8_t kind, std::string_view name, uint8_t bit) {
    const std::string peeked = PeekDottedWord(c);
    if (FindMacro(c, 0, peeked)) {
        ReportError(c, 1, "Cannot use macro call " + peeked + " at this position");
        return false;
    }
    // A value command that begins a longer expression goes to the expression compiler with it.
    if (ValueKeywordLookup(peeked).IsKeyword() && !CallStartsExpression(c, peeked)) {
        if (CompileValueFunction(c, peeked, {kind, std::string(name), bit})) {
            ReportWarning(c, 1, "Command " + peeked + " used at this position may overwrite the original command's SYSTEM variables. Use with caution");
            return true;
        }
        ReportError(c, 1, "Incorrect use of command " + peeked);
        return false;
    }
    if (OperandMissing(c)) return false;
    const uint32_t start = c.cur.LinePos;
    const char prefix = ReadUnaryPrefix(c);
    const bool hasPrefix = prefix == '-' || prefix == '~';
    if (CountOperandsPastPrefix(c, prefix) > 1) {
        // The expression compiler applies the prefix itself.
        if (hasPrefix) c.cur.LinePos = start;
        CompileExpression(c, kind, name, bit);
        return true;
    }
    return LoadSingleOperand(c, hasPrefix ? prefix : 0, kind, name, bit);
}
