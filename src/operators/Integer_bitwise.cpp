#include "operators/Integer_bitwise.h"

#include <optional>

#include "Compiler.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "operators/Operand_bytes.h"
#include "operators/Operator_helpers.h"

namespace {

using opbytes::Operand;

enum class BitOp { And, Or, Xor };

uint32_t Fold(BitOp op, uint32_t a, uint32_t b) {
    switch (op) {
    case BitOp::And: return a & b;
    case BitOp::Or: return a | b;
    default: return a ^ b;
    }
}

// One operand's byte k: a register, a constant byte (0 where the operand has no such byte), or the
// value of a BIT (byte 0 only).
struct ByteSource {
    enum Kind { Register, Constant, Bit } kind = Constant;
    std::string name;
    uint8_t bit = 0;
    uint32_t value = 0;
};

ByteSource SourceByte(const Operand& o, int k) {
    switch (o.letter) {
    case 'C': return {ByteSource::Constant, "", 0, (o.value >> (8 * k)) & 0xFFu};
    case 'T':
        if (k == 0) return {ByteSource::Bit, o.name, o.bit, 0};
        return {};
    default:
        if (k < o.bytes) return {ByteSource::Register, o.Byte(k), 0, 0};
        return {};
    }
}

void EmitRegisterForm(Compiler& c, BitOp op, std::string_view reg, uint8_t dest) {
    switch (op) {
    case BitOp::And: return EmitAndwf(c, reg, dest);
    case BitOp::Or: return EmitIorwf(c, reg, dest);
    default: return EmitXorwf(c, reg, dest);
    }
}

void EmitLiteralForm(Compiler& c, BitOp op, uint32_t literal) {
    const std::string text = Decimal(literal);
    switch (op) {
    case BitOp::And: return EmitAndlw(c, text);
    case BitOp::Or: return EmitIorlw(c, text);
    default: return EmitXorlw(c, text);
    }
}

// A constant that leaves the other byte as it is: 255 for AND, 0 for OR and XOR.
bool Neutral(BitOp op, uint32_t value) { return value == (op == BitOp::And ? 0xFFu : 0u); }

// W := a BIT (0 or 1) combined with W: the bit guards one literal instruction, so no bank selection
// stands between the skip and what it guards.
void CombineBitIntoW(Compiler& c, BitOp op, const ByteSource& bit) {
    if (op == BitOp::And) {
        EmitAndlw(c, "1");
        EmitBtfss(c, bit.name, bit.bit);
        return EmitClrw(c);
    }
    EmitBtfsc(c, bit.name, bit.bit);
    EmitLiteralForm(c, op, 1);
}

// Byte k of the result: left in W, or known at compile time (the returned value).
std::optional<uint32_t> CombineInW(Compiler& c, BitOp op, ByteSource a, ByteSource b) {
    // The order of the kinds is Register, Constant, Bit: a is never later than b.
    if (a.kind > b.kind) std::swap(a, b);
    if (a.kind == ByteSource::Constant && b.kind == ByteSource::Constant) return Fold(op, a.value, b.value);
    if (a.kind == ByteSource::Register) {
        switch (b.kind) {
        case ByteSource::Register:
            EmitMovfw(c, a.name);
            EmitRegisterForm(c, op, b.name, 0);
            return std::nullopt;
        case ByteSource::Constant:
            if (op == BitOp::And && b.value == 0) return 0u;
            if (op == BitOp::Or && b.value == 0xFFu) return 0xFFu;
            if (op == BitOp::Xor && b.value == 0xFFu) {
                EmitComfW(c, a.name);
                return std::nullopt;
            }
            if (Neutral(op, b.value)) {
                EmitMovfw(c, a.name);
                return std::nullopt;
            }
            EmitMovlw(c, Decimal(b.value));
            EmitRegisterForm(c, op, a.name, 0);
            return std::nullopt;
        case ByteSource::Bit:
            EmitMovfw(c, a.name);
            CombineBitIntoW(c, op, b);
            return std::nullopt;
        }
    }
    if (a.kind == ByteSource::Constant) {
        // b is a BIT.
        if (op == BitOp::And && (a.value & 1u) == 0) return 0u;
        if (op == BitOp::And) {
            MoveBitToW(c, b.name, b.bit);
            return std::nullopt;
        }
        EmitMovlw(c, Decimal(a.value));
        CombineBitIntoW(c, op, b);
        return std::nullopt;
    }
    // Two BITs.
    MoveBitToW(c, a.name, a.bit);
    CombineBitIntoW(c, op, b);
    return std::nullopt;
}

// The destination's byte `reg` combined with the other operand's byte k, in place.
void CombineInPlace(Compiler& c, BitOp op, std::string_view reg, const ByteSource& other) {
    switch (other.kind) {
    case ByteSource::Register:
        EmitMovfw(c, other.name);
        return EmitRegisterForm(c, op, reg, 1);
    case ByteSource::Constant:
        if (Neutral(op, other.value)) return;
        if (op == BitOp::And && other.value == 0) return EmitClrf(c, reg);
        EmitMovlw(c, Decimal(other.value));
        return EmitRegisterForm(c, op, reg, 1);
    case ByteSource::Bit:
        MoveBitToW(c, other.name, other.bit);
        return EmitRegisterForm(c, op, reg, 1);
    }
}

void StoreByte(Compiler& c, const Operand& dest, int k, std::optional<uint32_t> known) {
    if (dest.letter == 'A') {
        if (known) LoadWConstant(c, Decimal(*known));
        return;
    }
    if (dest.letter == 'T') {
        if (!known) return StoreWToBit(c, dest.name, dest.bit);
        if (*known & 1u) return EmitBsf(c, dest.name, dest.bit);
        return EmitBcf(c, dest.name, dest.bit);
    }
    const std::string reg = dest.Byte(k);
    if (!known) return StoreWToByte(c, reg);
    if (*known == 0) return EmitClrf(c, reg);
    EmitMovlw(c, Decimal(*known));
    StoreWToByte(c, reg);
}

// The operand that the destination is, when it is one; the other one then combines into it.
const Operand* InPlaceOperand(Compiler& c, const Operand& dest, const Operand& left, const Operand& right) {
    if (!dest.IsVariable()) return nullptr;
    if (left.IsVariable() && SameVariable(c, dest.name, left.name)) return &left;
    if (right.IsVariable() && SameVariable(c, dest.name, right.name)) return &right;
    return nullptr;
}

void EmitBitwise(Compiler& c, BitOp op, const BinaryStep& s, std::string_view triple) {
    const Operand left = opbytes::ReadOperand(triple[0], s.left);
    const Operand right = opbytes::ReadOperand(triple[1], s.right);
    const Operand dest = opbytes::ReadOperand(triple[2], s.dest);
    if (left.letter == 'C' && right.letter == 'C') return opbytes::LoadFoldedResult(c, dest, Fold(op, left.value, right.value));
    const Operand* self = InPlaceOperand(c, dest, left, right);
    const Operand& other = self == &left ? right : left;
    for (int k = 0; k < opbytes::ResultBytes(dest.letter); ++k) {
        if (self && k < self->bytes) {
            CombineInPlace(c, op, dest.Byte(k), SourceByte(other, k));
            continue;
        }
        StoreByte(c, dest, k, CombineInW(c, op, SourceByte(left, k), SourceByte(right, k)));
    }
}

void EmitAnd(Compiler& c, const BinaryStep& s, std::string_view triple) { EmitBitwise(c, BitOp::And, s, triple); }
void EmitOr(Compiler& c, const BinaryStep& s, std::string_view triple) { EmitBitwise(c, BitOp::Or, s, triple); }
void EmitXor(Compiler& c, const BinaryStep& s, std::string_view triple) { EmitBitwise(c, BitOp::Xor, s, triple); }

} // namespace

HandlerRows IntegerAndHandlers() { return opbytes::CellsOf<"GenAnd", EmitAnd>::kRows; }
HandlerRows IntegerOrHandlers() { return opbytes::CellsOf<"GenOr", EmitOr>::kRows; }
HandlerRows IntegerXorHandlers() { return opbytes::CellsOf<"GenXor", EmitXor>::kRows; }
