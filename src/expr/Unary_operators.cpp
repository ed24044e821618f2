#include "expr/Unary_operators.h"

#include <array>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "expr/Float_registers.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "operators/Operator_helpers.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Regs.h"
#include "symbols/System_variables.h"

namespace {

// The bytes of a variable, lowest first, as many as its letter holds.
std::array<std::string, 4> ByteNames(std::string_view name) {
    const UpperByteNames upper = SplitDwordNames(name);
    return {std::string(name), upper.H, upper.HH, upper.HHH};
}

// The named upper bytes := 255.
void SetBytesTo255(Compiler& c, std::initializer_list<std::string> bytes) {
    if (c.device.core == Core::Bits18) {
        for (const auto& byte : bytes) EmitSetf(c, byte);
        return;
    }
    EmitMovlw(c, "255");
    for (const auto& byte : bytes) EmitMovwf(c, byte);
}

// ---------------------------------------------------------------- complement

// W := 255 when the bit is clear, 254 when it is set.
void ComplementBitIntoW(Compiler& c, const UnaryOperand& s) {
    EmitMovlw(c, "255");
    EmitBtfsc(c, s.text, s.bit);
    EmitMovlw(c, "254");
}

void ComplementConstant(Compiler& c, const UnaryOperand& s, const UnaryOperand& d) {
    const uint32_t value = ConstantValue(s.text);
    const uint32_t complement = ~value;
    switch (d.letter) {
    case 'A': return EmitMovlw(c, Decimal(complement));
    case 'B': return LoadByteConstant(c, Decimal(complement & 0xFFu), d.text);
    case 'T':
        if (value & 1u) return EmitBcf(c, d.text, d.bit);
        return EmitBsf(c, d.text, d.bit);
    case 'W': return LoadWordConstant(c, Decimal(complement & 0xFFFFu), d.text);
    case 'D': return LoadDwordConstant(c, SignedDecimalText(complement), d.text);
    case 'F': return LoadFloatConstant(c, Decimal(complement), d.text);
    default: return;
    }
}

// A bit complemented into itself is toggled: one exclusive-or of its mask into its register (Btg on the
// 16-bit core), the read-modify-write of that one register a hand-written toggle does too. A bit read
// through INDF may be another byte than the one written, so it keeps the general form.
bool TogglesInPlace(const UnaryOperand& s, const UnaryOperand& d) {
    return d.letter == 'T' && s.text == d.text && s.bit == d.bit && !s.text.starts_with("INDF");
}

void ComplementBit(Compiler& c, const UnaryOperand& s, const UnaryOperand& d) {
    if (TogglesInPlace(s, d)) {
        if (c.device.core == Core::Bits18) return EmitBtg(c, d.text, d.bit);
        EmitMovlw(c, Decimal(1u << d.bit));
        return EmitXorwfF(c, d.text);
    }
    if (d.letter == 'T') {
        // The source is read before the destination is written, so a bit inverts in place too.
        EmitClrw(c);
        EmitBtfss(c, s.text, s.bit);
        if (c.device.core == Core::Bits12)
            EmitXorlw(c, "1");
        else
            EmitAddlw(c, "1");
        SelectRamBank(c, RegForSelection(c, d.text));
        EmitBtfscNoBank(c, "STATUS", 2);
        EmitBcfNoBank(c, d.text, d.bit);
        EmitBtfssNoBank(c, "STATUS", 2);
        return EmitBsfNoBank(c, d.text, d.bit);
    }
    ComplementBitIntoW(c, s);
    const auto bytes = ByteNames(d.text);
    switch (d.letter) {
    case 'B': return StoreWToByte(c, d.text);
    case 'W':
        StoreWToByte(c, d.text);
        EmitMovlw(c, "255");
        return EmitMovwf(c, bytes[1]);
    case 'D':
        StoreWToByte(c, d.text);
        return SetBytesTo255(c, {bytes[1], bytes[2], bytes[3]});
    case 'F': return StoreWToFloat(c, d.text);
    default: return;
    }
}

// The complement of the source's first `count` bytes into the destination's, in place when both
// are one variable.
void ComplementBytes(Compiler& c, std::string_view src, std::string_view dst, size_t count) {
    const auto from = ByteNames(src);
    const auto to = ByteNames(dst);
    if (SameVariable(c, src, dst)) {
        for (size_t k = 0; k < count; ++k) EmitComfF(c, to[k]);
        return;
    }
    for (size_t k = 0; k < count; ++k) {
        EmitComfW(c, from[k]);
        StoreWToByte(c, to[k]);
    }
}

// A BYTE, WORD or DWORD source of `width` bytes.
void ComplementVariable(Compiler& c, const UnaryOperand& s, const UnaryOperand& d, size_t width) {
    const auto bytes = ByteNames(d.text);
    switch (d.letter) {
    case 'A': return EmitComfW(c, s.text);
    case 'T':
        EmitComfW(c, s.text);
        return StoreWToBit(c, d.text, d.bit);
    case 'B':
        if (width == 1) return ComplementBytes(c, s.text, d.text, 1);
        EmitComfW(c, s.text);
        return StoreWToByte(c, d.text);
    case 'W':
        if (width >= 2) return ComplementBytes(c, s.text, d.text, 2);
        EmitComfW(c, s.text);
        StoreWToByte(c, d.text);
        EmitMovlw(c, "255");
        return EmitMovwf(c, bytes[1]);
    case 'D':
        if (width == 4) return ComplementBytes(c, s.text, d.text, 4);
        ComplementBytes(c, s.text, d.text, width);
        if (width == 1) return SetBytesTo255(c, {bytes[1], bytes[2], bytes[3]});
        return SetBytesTo255(c, {bytes[2], bytes[3]});
    case 'F':
        // Only a DWORD: complemented into the float accumulator, converted as a signed DWORD.
        for (const std::string_view name : {"TVQ_AARG", "TVQ_AARGH", "TVQ_AARGHH", "TVQ_AARGHHH"}) UseSystemVariable(c, name);
        ComplementBytes(c, s.text, "TVQ_AARG", 4);
        return MoveDwordToFloat(c, "TVQ_AARG", d.text);
    default: return;
    }
}

void Complement(Compiler& c, const UnaryOperand& s, const UnaryOperand& d) {
    switch (s.letter) {
    case 'C': return ComplementConstant(c, s, d);
    case 'T': return ComplementBit(c, s, d);
    case 'B': return ComplementVariable(c, s, d, 1);
    case 'W': return ComplementVariable(c, s, d, 2);
    case 'D': return ComplementVariable(c, s, d, 4);
    case 'F': return RejectFloatComplement(c, s.text, d.text);
    default: return;
    }
}

// ---------------------------------------------------------------- negation

// The FLOAT sign is bit 7 of the second byte.
void InvertFloatSign(Compiler& c, const std::string& signByte) {
    if (c.device.core == Core::Bits18) return EmitBtg(c, signByte, 7);
    EmitMovlw(c, "128");
    EmitXorwfF(c, signByte);
}

void NegateFloatInPlace(Compiler& c, std::string_view name) { InvertFloatSign(c, MakeHighName1(name)); }

// W := -x for a byte x.
void NegateByteIntoW(Compiler& c, std::string_view x) {
    if (c.device.core == Core::Bits18) {
        EmitMovfw(c, x);
        return GenNegateW(c);
    }
    if (c.device.core == Core::Bits12) {
        UseSystemVariable(c, "PP4");
        EmitClrf(c, "PP4");
        EmitMovfw(c, x);
        EmitAddwfW(c, "PP4");
        return EmitSubwfW(c, "PP4");
    }
    EmitComfW(c, x);
    EmitAddlw(c, "1");
}

// d := -x, one byte (x a BYTE or a WORD's low byte).
void NegateByteIntoByte(Compiler& c, std::string_view x, std::string_view d) {
    EmitComfW(c, x);
    if (c.device.core == Core::Bits12) {
        StoreWToByte(c, d);
        return EmitIncfF(c, d);
    }
    EmitAddlw(c, "1");
    StoreWToByte(c, d);
}

// The increment of a negation carried up the higher bytes: each is incremented while the one below
// wrapped to 0 (Incf leaves the zero flag).
void CarryIncrementUp(Compiler& c, std::initializer_list<std::string> bytes) {
    for (const auto& byte : bytes) {
        SelectRamBank(c, RegForSelection(c, byte));
        EmitBtfscNoBank(c, "STATUS", 2);
        EmitAsmLine(c, "\tIncf " + byte + ",F");
    }
}

// Sign-extends the WORD d:dH into dHH and dHHH.
void SignExtendWord(Compiler& c, const std::array<std::string, 4>& d) {
    EmitMovlw(c, "0");
    EmitBtfsc(c, d[1], 7);
    EmitMovlw(c, "255");
    EmitMovwf(c, d[2]);
    EmitMovwf(c, d[3]);
}

void NegateByte(Compiler& c, const UnaryOperand& s, const UnaryOperand& d) {
    const auto dst = ByteNames(d.text);
    switch (d.letter) {
    case 'A': return NegateByteIntoW(c, s.text);
    case 'B':
        if (!SameVariable(c, s.text, d.text)) return NegateByteIntoByte(c, s.text, d.text);
        if (c.device.core == Core::Bits18) {
            SelectRamBank(c, RegForSelection(c, d.text));
            return EmitAsmLine(c, "\tNegf " + d.text);
        }
        EmitComfF(c, d.text);
        return EmitIncfF(c, d.text);
    case 'T': return MoveByteToBit(c, s.text, d.text, d.bit); // bit 0 of -x is bit 0 of x
    case 'W':
        EmitComfW(c, s.text);
        if (c.device.core == Core::Bits12 && SkipCanGuard(c, d.text, dst[1])) {
            StoreWToWord(c, d.text);
            SelectRamBank(c, RegForSelection(c, dst[1]));
            EmitIncfsz(c, d.text, kToF);
            return EmitAsmLine(c, "\tDecf " + dst[1] + ",F");
        }
        if (c.device.core == Core::Bits12) {
            // dH is 255 unless the byte was 0, which the increment's zero flag tells.
            StoreWToWord(c, d.text);
            EmitIncfF(c, d.text);
            SelectRamBank(c, RegForSelection(c, dst[1]));
            EmitBtfssNoBank(c, "STATUS", 2);
            return EmitAsmLine(c, "\tDecf " + dst[1] + ",F");
        }
        EmitAddlw(c, "1");
        StoreWToWord(c, d.text);
        SelectRamBank(c, RegForSelection(c, dst[1]));
        EmitBtfssNoBank(c, "STATUS", 0);
        return EmitAsmLine(c, "\tDecf " + dst[1] + ",F");
    case 'D':
        EmitMovfw(c, s.text);
        EmitMovwf(c, d.text);
        EmitClrf(c, dst[1]);
        EmitComfF(c, d.text);
        EmitComfF(c, dst[1]);
        EmitIncfF(c, d.text);
        CarryIncrementUp(c, {dst[1]});
        return SignExtendWord(c, dst);
    case 'F':
        MoveByteToFloat(c, s.text, d.text);
        return NegateFloatInPlace(c, d.text);
    default: return;
    }
}

void NegateConstant(Compiler& c, const UnaryOperand& s, const UnaryOperand& d) {
    const uint32_t value = ConstantValue(s.text);
    const uint32_t negated = 0u - value;
    switch (d.letter) {
    case 'A': return EmitMovlw(c, Decimal(negated & 0xFFu));
    case 'B':
        EmitMovlw(c, Decimal(negated & 0xFFu));
        return StoreWToByte(c, d.text);
    case 'T':
        if (value & 1u) return EmitBsf(c, d.text, d.bit);
        return EmitBcf(c, d.text, d.bit);
    case 'W': return LoadWordConstant(c, SignedDecimalText(negated), d.text);
    case 'D': return LoadDwordConstant(c, SignedDecimalText(negated), d.text);
    case 'F': return LoadFloatConstant(c, SignedDecimalText(negated), d.text);
    default: return;
    }
}

void NegateBit(Compiler& c, const UnaryOperand& s, const UnaryOperand& d) {
    if (d.letter == 'T') {
        // -1 and 1 share bit 0.
        if (SameVariable(c, s.text, d.text) && s.bit == d.bit) return;
        return MoveBitToBit(c, s.text, s.bit, d.text, d.bit);
    }
    if (d.letter == 'F') {
        MoveBitToFloat(c, s.text, s.bit, d.text);
        return NegateFloatInPlace(c, d.text);
    }
    EmitClrw(c);
    EmitBtfsc(c, s.text, s.bit);
    EmitMovlw(c, "255");
    if (d.letter == 'A') return;
    const auto dst = ByteNames(d.text);
    StoreWToByte(c, d.text);
    if (d.letter == 'W') return EmitMovwf(c, dst[1]);
    if (d.letter != 'D') return;
    for (size_t k = 1; k < 4; ++k) EmitMovwf(c, dst[k]);
}

// A WORD, or the low word of a DWORD, into a WORD.
void NegateWordIntoWord(Compiler& c, std::string_view x, std::string_view d) {
    const auto src = ByteNames(x);
    const auto dst = ByteNames(d);
    if (SameVariable(c, x, d)) {
        EmitComfF(c, dst[1]);
        EmitComfF(c, dst[0]);
        EmitIncfF(c, dst[0]);
        return CarryIncrementUp(c, {dst[1]});
    }
    if (c.device.core == Core::Bits12) {
        EmitComfW(c, src[0]);
        StoreWToByte(c, dst[0]);
        EmitComfW(c, src[1]);
        StoreWToByte(c, dst[1]);
        EmitIncfF(c, dst[0]);
        return CarryIncrementUp(c, {dst[1]});
    }
    EmitComfW(c, src[0]);
    EmitAddlw(c, "1");
    StoreWToByte(c, dst[0]);
    EmitComfW(c, src[1]);
    EmitBtfscNoBank(c, "STATUS", 0);
    EmitAddlw(c, "1");
    StoreWToByte(c, dst[1]);
}

// A WORD source, or a DWORD source into a destination narrower than a DWORD.
void NegateWord(Compiler& c, const UnaryOperand& s, const UnaryOperand& d) {
    const auto src = ByteNames(s.text);
    const auto dst = ByteNames(d.text);
    switch (d.letter) {
    case 'A': return NegateByteIntoW(c, s.text);
    case 'B': return NegateByteIntoByte(c, s.text, d.text);
    case 'T': return MoveWordToBit(c, s.text, d.text, d.bit);
    case 'W': return NegateWordIntoWord(c, s.text, d.text);
    case 'D':
        // The negation of the WORD widened with two zero bytes: the increment carries into the
        // upper word only when the WORD is 0.
        EmitComfW(c, src[0]);
        EmitMovwf(c, dst[0]);
        EmitComfW(c, src[1]);
        EmitMovwf(c, dst[1]);
        EmitMovlw(c, "255");
        EmitMovwf(c, dst[2]);
        EmitMovwf(c, dst[3]);
        EmitIncfF(c, dst[0]);
        return CarryIncrementUp(c, {dst[1], dst[2], dst[3]});
    case 'F':
        MoveWordToFloat(c, s.text, d.text);
        return NegateFloatInPlace(c, d.text);
    default: return;
    }
}

void NegateDword(Compiler& c, const UnaryOperand& s, const UnaryOperand& d) {
    if (d.letter == 'F') {
        MoveDwordToFloat(c, s.text, d.text);
        return NegateFloatInPlace(c, d.text);
    }
    if (d.letter != 'D') return NegateWord(c, s, d);
    const auto src = ByteNames(s.text);
    const auto dst = ByteNames(d.text);
    if (SameVariable(c, s.text, d.text) || c.device.core == Core::Bits12) {
        ComplementBytes(c, s.text, d.text, 4);
        EmitIncfF(c, dst[0]);
        return CarryIncrementUp(c, {dst[1], dst[2], dst[3]});
    }
    EmitComfW(c, src[0]);
    EmitAddlw(c, "1");
    StoreWToByte(c, dst[0]);
    for (size_t k = 1; k < 4; ++k) {
        EmitComfW(c, src[k]);
        EmitBtfscNoBank(c, "STATUS", 0);
        EmitAddlw(c, "1");
        StoreWToByte(c, dst[k]);
    }
}

// The FLOAT negated in the float accumulator and converted to an integer; the variable itself is
// not changed.
void NegateFloatIntoInteger(Compiler& c, const UnaryOperand& s, const UnaryOperand& d) {
    DeclareFloatToIntWork(c);
    RequestRoutine(c, &LibraryRequests::NeedFloatToDword);
    LoadFloatAccumulator(c, s.text);
    InvertFloatSign(c, MakeHighName1(kFloatAccumulator));
    EmitCall(c, "INT@3232");
    switch (d.letter) {
    case 'A': return StoreIntResultToW(c);
    case 'B': return StoreIntResultToByte(c, d.text);
    case 'T': return StoreIntResultToBit(c, d.text, d.bit);
    case 'W': return StoreIntResultToWord(c, d.text);
    case 'D': return StoreIntResultToDword(c, d.text);
    default: return;
    }
}

void NegateFloat(Compiler& c, const UnaryOperand& s, const UnaryOperand& d) {
    if (d.letter != 'F') return NegateFloatIntoInteger(c, s, d);
    if (SameVariable(c, s.text, d.text)) return NegateFloatInPlace(c, d.text);
    const auto src = ByteNames(s.text);
    const auto dst = ByteNames(d.text);
    MoveByte(c, src[3], dst[3]);
    MoveByte(c, src[2], dst[2]);
    MoveByte(c, src[1], dst[1]);
    InvertFloatSign(c, dst[1]);
    MoveByte(c, src[0], dst[0]);
}

void Negate(Compiler& c, const UnaryOperand& s, const UnaryOperand& d) {
    switch (s.letter) {
    case 'B': return NegateByte(c, s, d);
    case 'C': return NegateConstant(c, s, d);
    case 'T': return NegateBit(c, s, d);
    case 'W': return NegateWord(c, s, d);
    case 'D': return NegateDword(c, s, d);
    case 'F': return NegateFloat(c, s, d);
    default: return;
    }
}

// The operand of a float function: the FLOAT of ~x, x's complement taken in its own width through
// PP0 (a BYTE or WORD converts unsigned, a DWORD signed), as the complement into a FLOAT would give.
void ComplementIntoAccumulator(Compiler& c, const UnaryOperand& s) {
    switch (s.letter) {
    case 'C': return LoadConstantToFloatAccumulator(c, Decimal(~ConstantValue(s.text)));
    case 'T':
    case 'B':
        UseSystemVariable(c, "PP0");
        Complement(c, s, {'B', "PP0", 0});
        return LoadByteToFloatAccumulator(c, "PP0");
    case 'W':
        for (const char* name : {"PP0", "PP0H"}) UseSystemVariable(c, name);
        Complement(c, s, {'W', "PP0", 0});
        return LoadWordToFloatAccumulator(c, "PP0");
    case 'D':
        for (const char* name : {"PP0", "PP0H", "PP0HH", "PP0HHH"}) UseSystemVariable(c, name);
        Complement(c, s, {'D', "PP0", 0});
        return LoadDwordToFloatAccumulator(c, "PP0");
    default: return;
    }
}

// A constant's text with its sign turned: a float constant stays a float text.
std::string NegatedConstantText(std::string_view text) {
    if (!text.empty() && text.front() == '-') return std::string(text.substr(1));
    return "-" + std::string(text);
}

// The operand of a float function: the FLOAT of -x. The integer is converted as it stands and its
// sign bit turned; a DWORD is negated first, since its conversion is signed.
void NegateIntoAccumulator(Compiler& c, const UnaryOperand& s) {
    const std::string signByte = MakeHighName1(kFloatAccumulator);
    switch (s.letter) {
    case 'C': return LoadConstantToFloatAccumulator(c, NegatedConstantText(s.text));
    case 'T':
        LoadBitToFloatAccumulator(c, s.text, s.bit);
        return InvertFloatSign(c, signByte);
    case 'B':
        LoadByteToFloatAccumulator(c, s.text);
        return InvertFloatSign(c, signByte);
    case 'W':
        LoadWordToFloatAccumulator(c, s.text);
        return InvertFloatSign(c, signByte);
    case 'D':
        for (const char* name : {"PP0", "PP0H", "PP0HH", "PP0HHH"}) UseSystemVariable(c, name);
        NegateDword(c, s, {'D', "PP0", 0});
        return LoadDwordToFloatAccumulator(c, "PP0");
    default: return;
    }
}

} // namespace

// A 12-bit direction or option shadow negated or complemented (in place or from another variable)
// is passed on to its register after the last write.
void GenerateUnary(Compiler& c, char op, const UnaryOperand& src, const UnaryOperand& dst) {
    WriteShadowOnce(c, dst.text, [&] {
        if (op == '-') return Negate(c, src, dst);
        if (op == '~') return Complement(c, src, dst);
    });
}

void GenerateUnaryIntoAccumulator(Compiler& c, char op, const UnaryOperand& src) {
    if (op == '-') return NegateIntoAccumulator(c, src);
    if (op == '~') return ComplementIntoAccumulator(c, src);
}


void GenNegateW(Compiler& c) {
    if (c.device.core == Core::Bits18) return EmitAsmLine(c, "\tNegf WREG");
    if (c.device.core == Core::Bits12) {
        // PP4 ends holding the complement: PP4 - (W + PP4) = -W.
        UseSystemVariable(c, "PP4");
        StoreWToByte(c, "PP4");
        EmitComfF(c, "PP4");
        EmitAddwfW(c, "PP4");
        return EmitSubwfW(c, "PP4");
    }
    EmitSublw(c, "255");
    EmitAddlw(c, "1");
}

void GenComplementW(Compiler& c) {
    if (c.device.core != Core::Bits12) return EmitSublw(c, "255");
    UseSystemVariable(c, "PP4");
    StoreWToByte(c, "PP4");
    EmitComfW(c, "PP4");
}

void RejectFloatComplement(Compiler& c, std::string_view, std::string_view) {
    ReportError(c, 1, "Cannot Compliment a floating point variable");
}
