/*
 * Generates in-line PIC instructions for AND, OR and XOR on operands of one bit up to four bytes.
 * A handler row leads to EmitBitwise, which reads the three operands from the triple's letters,
 * folds two constants at once, and otherwise walks the result byte by byte from the low end. Each
 * byte is either combined straight into the destination's register, when the destination is also
 * an operand, or built in W and then stored. A byte whose value is settled while compiling travels
 * as a number instead of as code, so the store can pick a shorter instruction. W is the only
 * working register the code here uses by itself, so each byte must be stored before the next one
 * is begun.
 */
#include "operators/Integer_bitwise.h"

#include <optional>

#include "Compiler.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "operators/Operand_bytes.h"
#include "operators/Operator_helpers.h"

namespace {

// Chosen once by EmitAnd, EmitOr or EmitXor and passed down unchanged. The switches below handle
// Xor in their default branch, so a fourth value added here would silently behave as XOR.
enum class BitOp { And, Or, Xor };

// Serves two widths: EmitBitwise passes whole 32-bit constants, CombineInW passes single bytes.
// Two values in 0 to 255 give a result in 0 to 255 for all three operators, so the byte use needs
// no mask.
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
    // The order of the enumerators matters: CombineInW compares them as numbers to sort its two
    // sources. The defaults matter too, because an empty ByteSource{} is the constant 0, which is
    // how a byte the operand lacks is expressed.
    enum Kind { Register, Constant, Bit } kind = Constant;
    std::string name;
    // Set for a Bit only: the bit's number within the register called name.
    uint8_t bit = 0;
    // Read for a Constant only, and held within 0 to 255 by the mask in SourceByte.
    uint32_t value = 0;
};

// Turns an operand of any width into a uniform description of one byte, so the combining code
// needs no widths. It emits nothing. k counts from the low byte and must stay below 4, since a
// 32-bit value is shifted by 8 * k.
ByteSource SourceByte(const opbytes::Operand& o, int k) {
    switch (o.letter) {
    // For the constant 4660 (0x1234), k = 0 gives 0x34, k = 1 gives 0x12, and k = 2 and 3 give 0.
    case 'C': return {ByteSource::Constant, "", 0, (o.value >> (8 * k)) & 0xFFu};
    case 'T':
        if (k == 0) return {ByteSource::Bit, o.name, o.bit, 0};
        return {};
    default:
        // A BYTE operand in a WORD result gives its register for k = 0 and falls to the constant 0
        // below for k = 1, which extends it as unsigned.
        if (k < o.bytes) return {ByteSource::Register, o.Byte(k), 0, 0};
        return {};
    }
}

// W must already hold one operand and reg the other. dest is the instruction's destination bit: 0
// leaves the result in W and reg untouched, 1 writes it back to reg. As the three operators are
// commutative, it makes no difference which operand sits in W.
void EmitRegisterForm(Compiler& c, BitOp op, std::string_view reg, uint8_t dest) {
    switch (op) {
    case BitOp::And: return EmitAndwf(c, reg, dest);
    case BitOp::Or: return EmitIorwf(c, reg, dest);
    default: return EmitXorwf(c, reg, dest);
    }
}

// Emits one instruction that acts on W alone and names no register. That is what allows
// CombineBitIntoW to put it directly behind a skip.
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
    // A BIT stands for a byte whose upper seven bits are 0, so AND first cuts W to its bit 0. The
    // skip then passes over the clear when the BIT is 1. With W = 7, a BIT of 1 leaves 1 and a BIT
    // of 0 leaves 0.
    if (op == BitOp::And) {
        EmitAndlw(c, "1");
        EmitBtfss(c, bit.name, bit.bit);
        return EmitClrw(c);
    }
    // For OR and XOR a BIT of 0 changes nothing, so the literal instruction is skipped when the
    // bit is clear. With W = 7 and the BIT at 1, OR gives 7 and XOR gives 6.
    EmitBtfsc(c, bit.name, bit.bit);
    EmitLiteralForm(c, op, 1);
}

// Byte k of the result: left in W, or known at compile time (the returned value).
std::optional<uint32_t> CombineInW(Compiler& c, BitOp op, ByteSource a, ByteSource b) {
    // The order of the kinds is Register, Constant, Bit: a is never later than b.
    if (a.kind > b.kind) std::swap(a, b);
    // This also covers bytes that both operands lack: for two BYTEs into a WORD, byte 1 is 0 with
    // 0, and the known 0 later becomes a single clear. The sources were taken by value, so the
    // swap above leaves the caller's untouched.
    if (a.kind == ByteSource::Constant && b.kind == ByteSource::Constant) return Fold(op, a.value, b.value);
    if (a.kind == ByteSource::Register) {
        switch (b.kind) {
        case ByteSource::Register:
            EmitMovfw(c, a.name);
            EmitRegisterForm(c, op, b.name, 0);
            return std::nullopt;
        case ByteSource::Constant:
            // These two results do not depend on the register, so it is not even read: x AND 0 is
            // 0, and x OR 255 is 255. Nothing is emitted here, and StoreByte must then produce the
            // value.
            if (op == BitOp::And && b.value == 0) return 0u;
            if (op == BitOp::Or && b.value == 0xFFu) return 0xFFu;
            // XOR with 255 flips every bit, which one complement instruction does in place of a
            // literal load and an XOR. For x = 0xF0 it leaves 0x0F in W.
            if (op == BitOp::Xor && b.value == 0xFFu) {
                EmitComfW(c, a.name);
                return std::nullopt;
            }
            // The constant has no effect, so the byte is only copied to W. This is the usual path
            // for the high byte of a WORD combined with a BYTE by OR or XOR, where the lacking
            // byte counts as 0.
            if (Neutral(op, b.value)) {
                EmitMovfw(c, a.name);
                return std::nullopt;
            }
            // The constant goes into W and the register is the other operand, read but not
            // changed. For x = 0x35 AND 15, W is loaded with 15 and ends as 5.
            EmitMovlw(c, Decimal(b.value));
            EmitRegisterForm(c, op, a.name, 0);
            return std::nullopt;
        case ByteSource::Bit:
            // The register must be in W before the bit is tested, since CombineBitIntoW alters W
            // in place. For x = 0xF3 and a BIT of 1, AND leaves 1, OR leaves 0xF3 and XOR leaves
            // 0xF2.
            EmitMovfw(c, a.name);
            CombineBitIntoW(c, op, b);
            return std::nullopt;
        }
    }
    // After the sorting, and with two constants already dealt with, only a BIT can be left in b.
    // Under AND just bit 0 of the constant counts: 6 AND the BIT is a known 0, while 5 AND the BIT
    // is the BIT itself.
    if (a.kind == ByteSource::Constant) {
        // b is a BIT.
        if (op == BitOp::And && (a.value & 1u) == 0) return 0u;
        if (op == BitOp::And) {
            MoveBitToW(c, b.name, b.bit);
            return std::nullopt;
        }
        // For OR and XOR the upper bits of the constant survive, so it is loaded whole and the BIT
        // only affects bit 0. With the constant 6 and a BIT of 1, both operators leave 7; with a
        // BIT of 0, both leave 6.
        EmitMovlw(c, Decimal(a.value));
        CombineBitIntoW(c, op, b);
        return std::nullopt;
    }
    // Two BITs.
    MoveBitToW(c, a.name, a.bit);
    // W is 0 or 1 at this point and stays so under all three operators: 1 XOR 1, for example, ends
    // as 0.
    CombineBitIntoW(c, op, b);
    return std::nullopt;
}

// The destination's byte `reg` combined with the other operand's byte k, in place.
void CombineInPlace(Compiler& c, BitOp op, std::string_view reg, const ByteSource& other) {
    // Here reg is both an operand and the destination, so its old value has to be intact on entry.
    // The other operand goes through W, and the final instruction writes to reg itself.
    switch (other.kind) {
    case ByteSource::Register:
        EmitMovfw(c, other.name);
        return EmitRegisterForm(c, op, reg, 1);
    case ByteSource::Constant:
        // No code at all when the constant changes nothing. For a DWORD combined in place with a
        // BYTE by OR, bytes 1 to 3 end here, and only byte 0 costs instructions.
        if (Neutral(op, other.value)) return;
        // The same lacking bytes under AND clear the register, because x AND 0 is 0. Skipping them
        // as in OR would leave the old high bytes standing.
        if (op == BitOp::And && other.value == 0) return EmitClrf(c, reg);
        EmitMovlw(c, Decimal(other.value));
        return EmitRegisterForm(c, op, reg, 1);
    case ByteSource::Bit:
        // W becomes 0 or 1 as a full byte, so AND also clears the upper seven bits of reg, while
        // OR and XOR leave them as they were.
        MoveBitToW(c, other.name, other.bit);
        return EmitRegisterForm(c, op, reg, 1);
    }
}

// Second half of CombineInW: an empty known means the byte is waiting in W, otherwise W holds
// nothing of use and the value has to be produced here. No instruction that changes W may come
// between the two calls.
void StoreByte(Compiler& c, const opbytes::Operand& dest, int k, std::optional<uint32_t> known) {
    if (dest.letter == 'A') {
        // Letter A means that the result is delivered in W. A computed byte is already there, so
        // only a known value needs loading.
        if (known) LoadWConstant(c, Decimal(*known));
        return;
    }
    if (dest.letter == 'T') {
        if (!known) return StoreWToBit(c, dest.name, dest.bit);
        // Only bit 0 of the known value decides: 6 clears the destination bit and 7 sets it,
        // without going through W.
        if (*known & 1u) EmitBsf(c, dest.name, dest.bit);
        else EmitBcf(c, dest.name, dest.bit);
        return EmitShadowUpdateFromRam(c, dest.name);
    }
    const std::string reg = dest.Byte(k);
    if (!known) return StoreWToByte(c, reg);
    // A known 0 takes a single clear instead of loading W and storing it.
    if (*known == 0) return EmitClrf(c, reg);
    EmitMovlw(c, Decimal(*known));
    StoreWToByte(c, reg);
}

// The operand that the destination is, when it is one; the other one then combines into it.
const opbytes::Operand* InPlaceOperand(Compiler& c, const opbytes::Operand& dest, const opbytes::Operand& left, const opbytes::Operand& right) {
    // Returns a pointer to the caller's own left or right, or null when the destination is
    // neither. EmitBitwise compares that address with its local, so both operands must be passed
    // as the caller's objects, not copies. The left one is tested first: in X = X XOR X it is the
    // one returned, and the right one is then read from the same register.
    if (!dest.IsVariable()) return nullptr;
    if (left.IsVariable() && SameVariable(c, dest.name, left.name)) return &left;
    if (right.IsVariable() && SameVariable(c, dest.name, right.name)) return &right;
    return nullptr;
}

void EmitBitwise(Compiler& c, BitOp op, const BinaryStep& s, std::string_view triple) {
    // The triple's letters stand in the order left, right, destination, and each decides how the
    // matching slot is read.
    const opbytes::Operand left = opbytes::ReadOperand(triple[0], s.left);
    const opbytes::Operand right = opbytes::ReadOperand(triple[1], s.right);
    const opbytes::Operand dest = opbytes::ReadOperand(triple[2], s.dest);
    // Folded over the full 32 bits before any byte is taken, so the loop below meets at most one
    // constant operand. For example, 12 OR 3 arrives as the single value 15.
    if (left.letter == 'C' && right.letter == 'C') return opbytes::LoadFoldedResult(c, dest, Fold(op, left.value, right.value));
    const opbytes::Operand* self = InPlaceOperand(c, dest, left, right);
    // With no in-place operand the comparison fails and other refers to left, but the loop reads
    // it only when self is set.
    const opbytes::Operand& other = self == &left ? right : left;
    // The destination's width sets the number of bytes, whatever the operands' widths. For a BYTE
    // AND a WORD into another WORD, byte 0 combines two registers, and byte 1 is 0 AND the high
    // byte, a known 0 that is stored as a clear.
    for (int k = 0; k < opbytes::ResultBytes(dest.letter); ++k) {
        // In place only as far as the matching operand has bytes. Beyond them the destination's
        // registers are not part of that operand, so their old content must not take part, and the
        // byte is built afresh with 0 for the lacking one.
        if (self && k < self->bytes) {
            CombineInPlace(c, op, dest.Byte(k), SourceByte(other, k));
            continue;
        }
        StoreByte(c, dest, k, CombineInW(c, op, SourceByte(left, k), SourceByte(right, k)));
    }
}

// These three wrappers give the shared template the signature that a handler row stores, each
// fixing the operator.
void EmitAnd(Compiler& c, const BinaryStep& s, std::string_view triple) { EmitBitwise(c, BitOp::And, s, triple); }
void EmitOr(Compiler& c, const BinaryStep& s, std::string_view triple) { EmitBitwise(c, BitOp::Or, s, triple); }
void EmitXor(Compiler& c, const BinaryStep& s, std::string_view triple) { EmitBitwise(c, BitOp::Xor, s, triple); }

} // namespace

// Every cell runs the operator's template; a cell whose left letter comes after its right one (in the
// order B C T W D) mirrors the cell with the operands the other way round.
HandlerRows IntegerAndHandlers() {
    // The three letters in a name follow the order EmitBitwise reads: GenAnd_BCW is a BYTE AND a
    // constant into a WORD. A occurs only as a result letter and C only as an operand letter.
    // GenAnd_CBA carries kExchanged as the mirror of GenAnd_BCA, while cells with two equal
    // operand letters never carry it.
    static constexpr HandlerRow kRows[] = {
        {"GenAnd_BBA", EmitAnd}, {"GenAnd_BBB", EmitAnd}, {"GenAnd_BBT", EmitAnd}, {"GenAnd_BBW", EmitAnd},
        {"GenAnd_BCA", EmitAnd}, {"GenAnd_BCB", EmitAnd}, {"GenAnd_BCT", EmitAnd}, {"GenAnd_BCW", EmitAnd},
        {"GenAnd_BTA", EmitAnd}, {"GenAnd_BTB", EmitAnd}, {"GenAnd_BTT", EmitAnd}, {"GenAnd_BTW", EmitAnd},
        {"GenAnd_BWA", EmitAnd}, {"GenAnd_BWB", EmitAnd}, {"GenAnd_BWT", EmitAnd}, {"GenAnd_BWW", EmitAnd},
        {"GenAnd_CBA", EmitAnd, kExchanged}, {"GenAnd_CBB", EmitAnd, kExchanged}, {"GenAnd_CBT", EmitAnd, kExchanged},
        {"GenAnd_CBW", EmitAnd, kExchanged}, {"GenAnd_CCA", EmitAnd}, {"GenAnd_CCB", EmitAnd}, {"GenAnd_CCT", EmitAnd},
        {"GenAnd_CCW", EmitAnd}, {"GenAnd_CTA", EmitAnd}, {"GenAnd_CTB", EmitAnd}, {"GenAnd_CTT", EmitAnd},
        {"GenAnd_CTW", EmitAnd}, {"GenAnd_CWA", EmitAnd}, {"GenAnd_CWB", EmitAnd}, {"GenAnd_CWT", EmitAnd},
        {"GenAnd_CWW", EmitAnd}, {"GenAnd_TBA", EmitAnd, kExchanged}, {"GenAnd_TBB", EmitAnd, kExchanged},
        {"GenAnd_TBT", EmitAnd, kExchanged}, {"GenAnd_TBW", EmitAnd, kExchanged}, {"GenAnd_TCA", EmitAnd, kExchanged},
        {"GenAnd_TCB", EmitAnd, kExchanged}, {"GenAnd_TCT", EmitAnd, kExchanged}, {"GenAnd_TCW", EmitAnd, kExchanged},
        {"GenAnd_TTA", EmitAnd}, {"GenAnd_TTB", EmitAnd}, {"GenAnd_TTT", EmitAnd}, {"GenAnd_TTW", EmitAnd},
        {"GenAnd_TWA", EmitAnd}, {"GenAnd_TWB", EmitAnd}, {"GenAnd_TWT", EmitAnd}, {"GenAnd_TWW", EmitAnd},
        {"GenAnd_WBA", EmitAnd, kExchanged}, {"GenAnd_WBB", EmitAnd, kExchanged}, {"GenAnd_WBT", EmitAnd, kExchanged},
        {"GenAnd_WBW", EmitAnd, kExchanged}, {"GenAnd_WCA", EmitAnd, kExchanged}, {"GenAnd_WCB", EmitAnd, kExchanged},
        {"GenAnd_WCT", EmitAnd, kExchanged}, {"GenAnd_WCW", EmitAnd, kExchanged}, {"GenAnd_WTA", EmitAnd, kExchanged},
        {"GenAnd_WTB", EmitAnd, kExchanged}, {"GenAnd_WTT", EmitAnd, kExchanged}, {"GenAnd_WTW", EmitAnd, kExchanged},
        {"GenAnd_WWA", EmitAnd}, {"GenAnd_WWB", EmitAnd}, {"GenAnd_WWT", EmitAnd}, {"GenAnd_WWW", EmitAnd},
        {"GenAnd_BBD", EmitAnd}, {"GenAnd_BCD", EmitAnd}, {"GenAnd_BTD", EmitAnd}, {"GenAnd_BWD", EmitAnd},
        {"GenAnd_BDA", EmitAnd}, {"GenAnd_BDB", EmitAnd}, {"GenAnd_BDT", EmitAnd}, {"GenAnd_BDW", EmitAnd},
        {"GenAnd_BDD", EmitAnd}, {"GenAnd_CBD", EmitAnd, kExchanged}, {"GenAnd_CCD", EmitAnd}, {"GenAnd_CTD", EmitAnd},
        {"GenAnd_CWD", EmitAnd}, {"GenAnd_CDA", EmitAnd}, {"GenAnd_CDB", EmitAnd}, {"GenAnd_CDT", EmitAnd},
        {"GenAnd_CDW", EmitAnd}, {"GenAnd_CDD", EmitAnd}, {"GenAnd_TBD", EmitAnd, kExchanged},
        {"GenAnd_TCD", EmitAnd, kExchanged}, {"GenAnd_TTD", EmitAnd}, {"GenAnd_TWD", EmitAnd}, {"GenAnd_TDA", EmitAnd},
        {"GenAnd_TDB", EmitAnd}, {"GenAnd_TDT", EmitAnd}, {"GenAnd_TDW", EmitAnd}, {"GenAnd_TDD", EmitAnd},
        {"GenAnd_WBD", EmitAnd, kExchanged}, {"GenAnd_WCD", EmitAnd, kExchanged}, {"GenAnd_WTD", EmitAnd, kExchanged},
        {"GenAnd_WWD", EmitAnd}, {"GenAnd_WDA", EmitAnd}, {"GenAnd_WDB", EmitAnd}, {"GenAnd_WDT", EmitAnd},
        {"GenAnd_WDW", EmitAnd}, {"GenAnd_WDD", EmitAnd}, {"GenAnd_DBA", EmitAnd, kExchanged},
        {"GenAnd_DBB", EmitAnd, kExchanged}, {"GenAnd_DBT", EmitAnd, kExchanged}, {"GenAnd_DBW", EmitAnd, kExchanged},
        {"GenAnd_DBD", EmitAnd, kExchanged}, {"GenAnd_DCA", EmitAnd, kExchanged}, {"GenAnd_DCB", EmitAnd, kExchanged},
        {"GenAnd_DCT", EmitAnd, kExchanged}, {"GenAnd_DCW", EmitAnd, kExchanged}, {"GenAnd_DCD", EmitAnd, kExchanged},
        {"GenAnd_DTA", EmitAnd, kExchanged}, {"GenAnd_DTB", EmitAnd, kExchanged}, {"GenAnd_DTT", EmitAnd, kExchanged},
        {"GenAnd_DTW", EmitAnd, kExchanged}, {"GenAnd_DTD", EmitAnd, kExchanged}, {"GenAnd_DWA", EmitAnd, kExchanged},
        {"GenAnd_DWB", EmitAnd, kExchanged}, {"GenAnd_DWT", EmitAnd, kExchanged}, {"GenAnd_DWW", EmitAnd, kExchanged},
        {"GenAnd_DWD", EmitAnd, kExchanged}, {"GenAnd_DDA", EmitAnd}, {"GenAnd_DDB", EmitAnd}, {"GenAnd_DDT", EmitAnd},
        {"GenAnd_DDW", EmitAnd}, {"GenAnd_DDD", EmitAnd},
    };
    return kRows;
}

// The flags depend on the operand letters alone, so this table marks the same cells as the one for
// AND, and a change to one belongs in all three. As an example, GenOr_WBW into a separate WORD
// combines the low bytes in W, then just copies the high byte, since OR with the lacking 0 changes
// nothing.
HandlerRows IntegerOrHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenOr_BBA", EmitOr}, {"GenOr_BBB", EmitOr}, {"GenOr_BBT", EmitOr}, {"GenOr_BBW", EmitOr}, {"GenOr_BCA", EmitOr},
        {"GenOr_BCB", EmitOr}, {"GenOr_BCT", EmitOr}, {"GenOr_BCW", EmitOr}, {"GenOr_BTA", EmitOr}, {"GenOr_BTB", EmitOr},
        {"GenOr_BTT", EmitOr}, {"GenOr_BTW", EmitOr}, {"GenOr_BWA", EmitOr}, {"GenOr_BWB", EmitOr}, {"GenOr_BWT", EmitOr},
        {"GenOr_BWW", EmitOr}, {"GenOr_CBA", EmitOr, kExchanged}, {"GenOr_CBB", EmitOr, kExchanged},
        {"GenOr_CBT", EmitOr, kExchanged}, {"GenOr_CBW", EmitOr, kExchanged}, {"GenOr_CCA", EmitOr}, {"GenOr_CCB", EmitOr},
        {"GenOr_CCT", EmitOr}, {"GenOr_CCW", EmitOr}, {"GenOr_CTA", EmitOr}, {"GenOr_CTB", EmitOr}, {"GenOr_CTT", EmitOr},
        {"GenOr_CTW", EmitOr}, {"GenOr_CWA", EmitOr}, {"GenOr_CWB", EmitOr}, {"GenOr_CWT", EmitOr}, {"GenOr_CWW", EmitOr},
        {"GenOr_TBA", EmitOr, kExchanged}, {"GenOr_TBB", EmitOr, kExchanged}, {"GenOr_TBT", EmitOr, kExchanged},
        {"GenOr_TBW", EmitOr, kExchanged}, {"GenOr_TCA", EmitOr, kExchanged}, {"GenOr_TCB", EmitOr, kExchanged},
        {"GenOr_TCT", EmitOr, kExchanged}, {"GenOr_TCW", EmitOr, kExchanged}, {"GenOr_TTA", EmitOr}, {"GenOr_TTB", EmitOr},
        {"GenOr_TTT", EmitOr}, {"GenOr_TTW", EmitOr}, {"GenOr_TWA", EmitOr}, {"GenOr_TWB", EmitOr}, {"GenOr_TWT", EmitOr},
        {"GenOr_TWW", EmitOr}, {"GenOr_WBA", EmitOr, kExchanged}, {"GenOr_WBB", EmitOr, kExchanged},
        {"GenOr_WBT", EmitOr, kExchanged}, {"GenOr_WBW", EmitOr, kExchanged}, {"GenOr_WCA", EmitOr, kExchanged},
        {"GenOr_WCB", EmitOr, kExchanged}, {"GenOr_WCT", EmitOr, kExchanged}, {"GenOr_WCW", EmitOr, kExchanged},
        {"GenOr_WTA", EmitOr, kExchanged}, {"GenOr_WTB", EmitOr, kExchanged}, {"GenOr_WTT", EmitOr, kExchanged},
        {"GenOr_WTW", EmitOr, kExchanged}, {"GenOr_WWA", EmitOr}, {"GenOr_WWB", EmitOr}, {"GenOr_WWT", EmitOr},
        {"GenOr_WWW", EmitOr}, {"GenOr_BBD", EmitOr}, {"GenOr_BCD", EmitOr}, {"GenOr_BTD", EmitOr}, {"GenOr_BWD", EmitOr},
        {"GenOr_BDA", EmitOr}, {"GenOr_BDB", EmitOr}, {"GenOr_BDT", EmitOr}, {"GenOr_BDW", EmitOr}, {"GenOr_BDD", EmitOr},
        {"GenOr_CBD", EmitOr, kExchanged}, {"GenOr_CCD", EmitOr}, {"GenOr_CTD", EmitOr}, {"GenOr_CWD", EmitOr},
        {"GenOr_CDA", EmitOr}, {"GenOr_CDB", EmitOr}, {"GenOr_CDT", EmitOr}, {"GenOr_CDW", EmitOr}, {"GenOr_CDD", EmitOr},
        {"GenOr_TBD", EmitOr, kExchanged}, {"GenOr_TCD", EmitOr, kExchanged}, {"GenOr_TTD", EmitOr}, {"GenOr_TWD", EmitOr},
        {"GenOr_TDA", EmitOr}, {"GenOr_TDB", EmitOr}, {"GenOr_TDT", EmitOr}, {"GenOr_TDW", EmitOr}, {"GenOr_TDD", EmitOr},
        {"GenOr_WBD", EmitOr, kExchanged}, {"GenOr_WCD", EmitOr, kExchanged}, {"GenOr_WTD", EmitOr, kExchanged},
        {"GenOr_WWD", EmitOr}, {"GenOr_WDA", EmitOr}, {"GenOr_WDB", EmitOr}, {"GenOr_WDT", EmitOr}, {"GenOr_WDW", EmitOr},
        {"GenOr_WDD", EmitOr}, {"GenOr_DBA", EmitOr, kExchanged}, {"GenOr_DBB", EmitOr, kExchanged},
        {"GenOr_DBT", EmitOr, kExchanged}, {"GenOr_DBW", EmitOr, kExchanged}, {"GenOr_DBD", EmitOr, kExchanged},
        {"GenOr_DCA", EmitOr, kExchanged}, {"GenOr_DCB", EmitOr, kExchanged}, {"GenOr_DCT", EmitOr, kExchanged},
        {"GenOr_DCW", EmitOr, kExchanged}, {"GenOr_DCD", EmitOr, kExchanged}, {"GenOr_DTA", EmitOr, kExchanged},
        {"GenOr_DTB", EmitOr, kExchanged}, {"GenOr_DTT", EmitOr, kExchanged}, {"GenOr_DTW", EmitOr, kExchanged},
        {"GenOr_DTD", EmitOr, kExchanged}, {"GenOr_DWA", EmitOr, kExchanged}, {"GenOr_DWB", EmitOr, kExchanged},
        {"GenOr_DWT", EmitOr, kExchanged}, {"GenOr_DWW", EmitOr, kExchanged}, {"GenOr_DWD", EmitOr, kExchanged},
        {"GenOr_DDA", EmitOr}, {"GenOr_DDB", EmitOr}, {"GenOr_DDT", EmitOr}, {"GenOr_DDW", EmitOr}, {"GenOr_DDD", EmitOr},
    };
    return kRows;
}

// Laid out as the other two tables. In GenXor_BCB the constant 255 shows the two paths: into
// another BYTE the operand is complemented into W and stored, while in place W is loaded with 255
// and XORed into the register.
HandlerRows IntegerXorHandlers() {
    static constexpr HandlerRow kRows[] = {
        {"GenXor_BBA", EmitXor}, {"GenXor_BBB", EmitXor}, {"GenXor_BBT", EmitXor}, {"GenXor_BBW", EmitXor},
        {"GenXor_BCA", EmitXor}, {"GenXor_BCB", EmitXor}, {"GenXor_BCT", EmitXor}, {"GenXor_BCW", EmitXor},
        {"GenXor_BTA", EmitXor}, {"GenXor_BTB", EmitXor}, {"GenXor_BTT", EmitXor}, {"GenXor_BTW", EmitXor},
        {"GenXor_BWA", EmitXor}, {"GenXor_BWB", EmitXor}, {"GenXor_BWT", EmitXor}, {"GenXor_BWW", EmitXor},
        {"GenXor_CBA", EmitXor, kExchanged}, {"GenXor_CBB", EmitXor, kExchanged}, {"GenXor_CBT", EmitXor, kExchanged},
        {"GenXor_CBW", EmitXor, kExchanged}, {"GenXor_CCA", EmitXor}, {"GenXor_CCB", EmitXor}, {"GenXor_CCT", EmitXor},
        {"GenXor_CCW", EmitXor}, {"GenXor_CTA", EmitXor}, {"GenXor_CTB", EmitXor}, {"GenXor_CTT", EmitXor},
        {"GenXor_CTW", EmitXor}, {"GenXor_CWA", EmitXor}, {"GenXor_CWB", EmitXor}, {"GenXor_CWT", EmitXor},
        {"GenXor_CWW", EmitXor}, {"GenXor_TBA", EmitXor, kExchanged}, {"GenXor_TBB", EmitXor, kExchanged},
        {"GenXor_TBT", EmitXor, kExchanged}, {"GenXor_TBW", EmitXor, kExchanged}, {"GenXor_TCA", EmitXor, kExchanged},
        {"GenXor_TCB", EmitXor, kExchanged}, {"GenXor_TCT", EmitXor, kExchanged}, {"GenXor_TCW", EmitXor, kExchanged},
        {"GenXor_TTA", EmitXor}, {"GenXor_TTB", EmitXor}, {"GenXor_TTT", EmitXor}, {"GenXor_TTW", EmitXor},
        {"GenXor_TWA", EmitXor}, {"GenXor_TWB", EmitXor}, {"GenXor_TWT", EmitXor}, {"GenXor_TWW", EmitXor},
        {"GenXor_WBA", EmitXor, kExchanged}, {"GenXor_WBB", EmitXor, kExchanged}, {"GenXor_WBT", EmitXor, kExchanged},
        {"GenXor_WBW", EmitXor, kExchanged}, {"GenXor_WCA", EmitXor, kExchanged}, {"GenXor_WCB", EmitXor, kExchanged},
        {"GenXor_WCT", EmitXor, kExchanged}, {"GenXor_WCW", EmitXor, kExchanged}, {"GenXor_WTA", EmitXor, kExchanged},
        {"GenXor_WTB", EmitXor, kExchanged}, {"GenXor_WTT", EmitXor, kExchanged}, {"GenXor_WTW", EmitXor, kExchanged},
        {"GenXor_WWA", EmitXor}, {"GenXor_WWB", EmitXor}, {"GenXor_WWT", EmitXor}, {"GenXor_WWW", EmitXor},
        {"GenXor_BBD", EmitXor}, {"GenXor_BCD", EmitXor}, {"GenXor_BTD", EmitXor}, {"GenXor_BWD", EmitXor},
        {"GenXor_BDA", EmitXor}, {"GenXor_BDB", EmitXor}, {"GenXor_BDT", EmitXor}, {"GenXor_BDW", EmitXor},
        {"GenXor_BDD", EmitXor}, {"GenXor_CBD", EmitXor, kExchanged}, {"GenXor_CCD", EmitXor}, {"GenXor_CTD", EmitXor},
        {"GenXor_CWD", EmitXor}, {"GenXor_CDA", EmitXor}, {"GenXor_CDB", EmitXor}, {"GenXor_CDT", EmitXor},
        {"GenXor_CDW", EmitXor}, {"GenXor_CDD", EmitXor}, {"GenXor_TBD", EmitXor, kExchanged},
        {"GenXor_TCD", EmitXor, kExchanged}, {"GenXor_TTD", EmitXor}, {"GenXor_TWD", EmitXor}, {"GenXor_TDA", EmitXor},
        {"GenXor_TDB", EmitXor}, {"GenXor_TDT", EmitXor}, {"GenXor_TDW", EmitXor}, {"GenXor_TDD", EmitXor},
        {"GenXor_WBD", EmitXor, kExchanged}, {"GenXor_WCD", EmitXor, kExchanged}, {"GenXor_WTD", EmitXor, kExchanged},
        {"GenXor_WWD", EmitXor}, {"GenXor_WDA", EmitXor}, {"GenXor_WDB", EmitXor}, {"GenXor_WDT", EmitXor},
        {"GenXor_WDW", EmitXor}, {"GenXor_WDD", EmitXor}, {"GenXor_DBA", EmitXor, kExchanged},
        {"GenXor_DBB", EmitXor, kExchanged}, {"GenXor_DBT", EmitXor, kExchanged}, {"GenXor_DBW", EmitXor, kExchanged},
        {"GenXor_DBD", EmitXor, kExchanged}, {"GenXor_DCA", EmitXor, kExchanged}, {"GenXor_DCB", EmitXor, kExchanged},
        {"GenXor_DCT", EmitXor, kExchanged}, {"GenXor_DCW", EmitXor, kExchanged}, {"GenXor_DCD", EmitXor, kExchanged},
        {"GenXor_DTA", EmitXor, kExchanged}, {"GenXor_DTB", EmitXor, kExchanged}, {"GenXor_DTT", EmitXor, kExchanged},
        {"GenXor_DTW", EmitXor, kExchanged}, {"GenXor_DTD", EmitXor, kExchanged}, {"GenXor_DWA", EmitXor, kExchanged},
        {"GenXor_DWB", EmitXor, kExchanged}, {"GenXor_DWT", EmitXor, kExchanged}, {"GenXor_DWW", EmitXor, kExchanged},
        {"GenXor_DWD", EmitXor, kExchanged}, {"GenXor_DDA", EmitXor}, {"GenXor_DDB", EmitXor}, {"GenXor_DDT", EmitXor},
        {"GenXor_DDW", EmitXor}, {"GenXor_DDD", EmitXor},
    };
    return kRows;
}
