/*
 * Reads constant operands as numbers and sends an operand to the typed move or constant loader
 * that matches its source and destination types. Two readings of a constant exist side by side: a
 * wrapped 32-bit pattern, which the moves load, and a signed 64-bit value, which the expression
 * parser uses for folding and width checks. Moves try integer constants first, then floating-point
 * text, then named storage, and the order matters because a slot typed as an integer constant may
 * hold floating-point text.
 */
#include "expr/Operand_moves.h"

#include <string>

#include "Compiler.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "emit/Stores.h"
#include "expr/Binary_dispatcher.h"
#include "expr/Float_moves.h"
#include "expr/Interpreter.h"
#include "frontend/Literals.h"

// The value of a constant operand as a 32-bit pattern: a negated or complemented constant's text
// holds the magnitude.
uint32_t ConstantOperandValue(const OperandSlot& slot) {
    const uint32_t magnitude = ConstantValue(slot.text);
    // Unsigned subtraction wraps, so a magnitude of 5 gives 4294967291, the 32 bits of -5.
    if (slot.type == TypeNegatedConstant) return 0u - magnitude;
    if (slot.type == TypeComplementedConstant) return ~magnitude;
    return magnitude;
}

// Works in 64 bits so that negating a large magnitude does not wrap: 4294967295 becomes
// -4294967295, which a range check can still see as too wide.
int64_t ConstantSlotValue(const OperandSlot& slot) {
    const int64_t written = ConstantTextValue(slot.text);
    if (slot.type == TypeNegatedConstant) return -written;
    if (slot.type == TypeComplementedConstant) return ComplementConstant(written);
    return written;
}

// Judges the type alone. The parser also gives TypeConstant to literals such as 0.5, so callers
// that need a true integer test the text with IsFloatText as well.
bool IsIntegerConstantType(uint32_t type) {
    return type == TypeConstant || type == TypeNegatedConstant || type == TypeComplementedConstant;
}

// dest := the operand, converting between the types as the typed moves do. A constant is cut to
// the destination's width by its loader.
void MoveOperand(Compiler& c, const OperandSlot& src, const OperandSlot& dest) {
    const char to = GetTypeLetter(dest.type);
    const std::string& s = src.text;
    const std::string& d = dest.text;
    if (IsIntegerConstantType(src.type) && !IsFloatText(s)) {
        const uint32_t value = ConstantOperandValue(src);
        // For -5 the pattern is 4294967291, so the byte-wide destinations get 251, while the wider
        // ones get the signed text of the full pattern.
        const std::string low = SignedDecimalText(value & 0xFFu);
        const std::string whole = SignedDecimalText(value);
        switch (to) {
        case 'B': return LoadByteConstant(c, low, d);
        case 'W': return LoadWordConstant(c, whole, d);
        case 'D': return LoadDwordConstant(c, whole, d);
        case 'F': return LoadFloatConstant(c, whole, d);
        case 'T': return LoadBitConstant(c, low, d, dest.bit);
        case 'A': return LoadWConstant(c, low);
        default: return;
        }
    }
    // An integer constant type gets here only with floating-point text. Its type is not consulted
    // for a sign, so a minus must already be in the text.
    if (src.type == TypeFloatConstant || IsIntegerConstantType(src.type)) {
        switch (to) {
        case 'B': return LoadFloatLiteralToByte(c, s, d);
        case 'W': return LoadFloatLiteralToWord(c, s, d);
        case 'D': return LoadFloatLiteralToDword(c, s, d);
        case 'F': return LoadFloatLiteralToFloat(c, s, d);
        case 'T': return LoadFloatLiteralToBit(c, s, d, dest.bit);
        case 'A': return LoadFloatLiteralToW(c, s);
        default: return;
        }
    }
    // Both constant branches return on every path, so from here the text names storage.
    switch (GetTypeLetter(src.type)) {
    case 'B':
        switch (to) {
        case 'B': return MoveByte(c, s, d);
        case 'W': return MoveByteToWord(c, s, d);
        case 'D': return MoveByteToDword(c, s, d);
        case 'F': return MoveByteToFloat(c, s, d);
        case 'T': return MoveByteToBit(c, s, d, dest.bit);
        case 'A': return MoveByteToW(c, s);
        default: return;
        }
    case 'W':
        switch (to) {
        case 'B': return MoveWordToByte(c, s, d);
        case 'W': return MoveWord(c, s, d);
        case 'D': return MoveWordToDword(c, s, d);
        case 'F': return MoveWordToFloat(c, s, d);
        case 'T': return MoveWordToBit(c, s, d, dest.bit);
        case 'A': return MoveWordToW(c, s);
        default: return;
        }
    case 'D':
        switch (to) {
        case 'B': return MoveDwordToByte(c, s, d);
        case 'W': return MoveDwordToWord(c, s, d);
        case 'D': return MoveDword(c, s, d);
        case 'F': return MoveDwordToFloat(c, s, d);
        case 'T': return MoveDwordToBit(c, s, d, dest.bit);
        case 'A': return MoveDwordToW(c, s);
        default: return;
        }
    case 'F':
        switch (to) {
        case 'B': return MoveFloatToByte(c, s, d);
        case 'W': return MoveFloatToWord(c, s, d);
        case 'D': return MoveFloatToDword(c, s, d);
        case 'F': return MoveFloat(c, s, d);
        case 'T': return MoveFloatToBit(c, s, d, dest.bit);
        case 'A': return MoveFloatToW(c, s);
        default: return;
        }
    // A bit source needs its bit number beside the name; a bit destination takes its own from
    // dest.bit.
    case 'T':
        switch (to) {
        case 'B': return MoveBitToByte(c, s, src.bit, d);
        case 'W': return MoveBitToWord(c, s, src.bit, d);
        case 'D': return MoveBitToDword(c, s, src.bit, d);
        case 'F': return MoveBitToFloat(c, s, src.bit, d);
        case 'T': return MoveBitToBit(c, s, src.bit, d, dest.bit);
        case 'A': return MoveBitToW(c, s, src.bit);
        default: return;
        }
    default: return;
    }
}

