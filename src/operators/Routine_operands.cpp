/*
 * Moves operands into work variables ahead of a calculation and carries its result from there, or
 * from W, to the destination. The type letter of the operand or result picks the move; in the word
 * and dword loads a letter other than B, W, D or T is taken as a constant. The deliveries emit
 * nothing for a result letter they do not list. The last functions answer questions that help
 * choose how to calculate.
 */
#include "operators/Routine_operands.h"

#include "Compiler.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "frontend/Literals.h"
#include "operators/Operator_helpers.h"
#include "symbols/LibraryRequests.h"

void LoadWordOperand(Compiler& c, const OperandSlot& operand, char letter, std::string_view work) {
    switch (letter) {
    case 'B': return MoveByteToWord(c, operand.text, work);
    case 'W': return MoveWord(c, operand.text, work);
    case 'D': return MoveDwordToWord(c, operand.text, work);
    case 'T': return MoveBitToWord(c, operand.text, operand.bit, work);
    default: return LoadWordConstant(c, operand.text, work);
    }
}

// A constant is cut to its low byte first: 300 is loaded as 44. The bit number is not read here,
// so a BIT has to be turned into a byte beforehand, as BitAsByte does.
void LoadByteOperand(Compiler& c, const OperandSlot& operand, char letter, std::string_view work) {
    if (letter == 'C') return LoadByteConstant(c, Decimal(ConstantValue(operand.text) & 0xFFu), work);
    MoveByte(c, operand.text, work);
}

void LoadDwordOperand(Compiler& c, const OperandSlot& operand, char letter, std::string_view work) {
    switch (letter) {
    case 'B': return MoveByteToDword(c, operand.text, work);
    case 'W': return MoveWordToDword(c, operand.text, work);
    case 'D': return MoveDword(c, operand.text, work);
    case 'T': return MoveBitToDword(c, operand.text, operand.bit, work);
    default: return LoadDwordConstant(c, operand.text, work);
    }
}

// A, B and T read only the byte named by work, so 0x0123 reaches a B as 0x23.
void DeliverWord(Compiler& c, std::string_view work, char result, const OperandSlot& dest) {
    switch (result) {
    case 'A': return MoveByteToW(c, work);
    case 'B': return MoveByte(c, work, dest.text);
    case 'T': return MoveByteToBit(c, work, dest.text, dest.bit);
    case 'W': return MoveWord(c, work, dest.text);
    case 'D': return MoveWordToDword(c, work, dest.text);
    }
}

// Except on a 12-bit core, W must still hold the low byte, so nothing that changes W may be
// emitted before this call; A then needs no code at all. On a 12-bit core the whole word is read
// from work, so its low byte must be there too.
void DeliverWordFromW(Compiler& c, std::string_view work, char result, const OperandSlot& dest) {
    if (c.device.core == Core::Bits12) return DeliverWord(c, work, result, dest);
    switch (result) {
    case 'A': return;
    case 'B': return StoreWToByte(c, dest.text);
    case 'T': return StoreWToBit(c, dest.text, dest.bit);
    case 'W': return StoreWordFromWAndHigh(c, work, dest.text);
    case 'D': return StoreWordFromWAndHighToDword(c, work, dest.text);
    }
}

void DeliverDword(Compiler& c, std::string_view work, char result, const OperandSlot& dest) {
    switch (result) {
    case 'A': return MoveDwordToW(c, work);
    case 'B': return MoveDwordToByte(c, work, dest.text);
    case 'T': return MoveDwordToBit(c, work, dest.text, dest.bit);
    case 'W': return MoveDwordToWord(c, work, dest.text);
    case 'D': return MoveDword(c, work, dest.text);
    }
}

// A has no case because the result is already in W.
void StoreWByResult(Compiler& c, char result, const OperandSlot& dest) {
    switch (result) {
    case 'B': return StoreWToByte(c, dest.text);
    case 'T': return StoreWToBit(c, dest.text, dest.bit);
    case 'W': return StoreWToWord(c, dest.text);
    case 'D': return StoreWToDword(c, dest.text);
    }
}

// Every letter gets the signed text, D included, while opbytes::LoadFoldedResult passes D as
// unsigned decimal.
void LoadFoldedResult(Compiler& c, uint32_t value, char result, const OperandSlot& dest) {
    const std::string text = SignedDecimalText(value);
    switch (result) {
    case 'A': return LoadWConstant(c, text);
    case 'B': return LoadByteConstant(c, text, dest.text);
    case 'T': return LoadBitConstant(c, text, dest.text, dest.bit);
    case 'W': return LoadWordConstant(c, text, dest.text);
    case 'D': return LoadDwordConstant(c, text, dest.text);
    }
}

bool HardwareMultiply(const Compiler& c) { return HardwareMultiplyAllowed(c); }

// Reads the flags as they stand at the call; one set later does not alter a choice already made.
bool Div32InProgram(const Compiler& c) { return c.drv.Div32Named || c.need.NeedDiv32 || c.need.NeedDv32w; }

int PowerOfTwo(uint32_t value) {
    // value & (value - 1) clears the lowest set bit, so 8 & 7 is 0 but 12 & 11 is 8, giving -1.
    // Zero would pass that test and is refused separately. 8 then shifts down to 1 in three steps
    // and returns 3; 1 returns 0, so callers must compare with -1, not with 0.
    if (value == 0 || (value & (value - 1)) != 0) return -1;
    int n = 0;
    while (value >>= 1) ++n;
    return n;
}
