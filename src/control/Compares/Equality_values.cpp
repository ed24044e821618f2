// The value forms of = and <>: W := 1 when the relation holds, else 0. Inline code ends by turning
// the zero flag into W or by skipping a Movlw 1; the 16-bit core calls the library's equality
// tests for bytes and words; the pairs with a DWORD run the jump form into EmitCompareResult.
#include "Compiler.h"
#include "control/Compares/Compare_templates.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Status_bits.h"
#include "symbols/System_variables.h"

namespace compares {

namespace {

bool IsEq(const Relation& r) { return r.op == CompareOp::Eq; }

// Z set when equal; then W := Z for =, W := 1 unless Z for <> (W is 0 when Z is set).
void ZeroMeansEqual(Compiler& c, const Relation& r) {
    if (IsEq(r)) return ZeroFlagToW(c);
    OneUnlessZero(c);
}

} // namespace

void ValueEqualBytes(Compiler& c, const Relation& r) {
    if (IsEq(r) && c.device.core == Core::Bits18) {
        DeclareCompareWorkVars(c);
        MoveByte(c, r.left.name, "PP0");
        EmitMovfw(c, r.right.name);
        return CallTestRoutine(c, "t@eb", &LibraryRequests::NeedTEb);
    }
    ClearWatchdogBefore(c, r);
    EmitMovfw(c, r.left.name);
    EmitSubwfW(c, r.right.name);
    ZeroMeansEqual(c, r);
}

void ValueEqualByteConstant(Compiler& c, const Relation& r) {
    const std::string& b = r.left.name;
    const uint32_t v = ConstantValue(r.right.name);
    if (IsEq(r) && c.device.core == Core::Bits18) {
        DeclareCompareWorkVars(c);
        MoveByte(c, b, "PP0");
        LoadWConstant(c, v);
        return CallTestRoutine(c, "t@eb", &LibraryRequests::NeedTEb);
    }
    ClearWatchdogBefore(c, r);
    if (v == 0) {
        EmitMovfw(c, b);
    } else if (v == 255) {
        EmitIncfW(c, b);
    } else {
        LoadWConstant(c, v);
        EmitSubwfW(c, b);
    }
    ZeroMeansEqual(c, r);
}

void ValueEqualByteBit(Compiler& c, const Relation& r) {
    if (IsEq(r) && c.device.core == Core::Bits18) {
        DeclareCompareWorkVars(c);
        MoveByte(c, r.left.name, "PP0");
        BitToW(c, r.right.name, r.right.bit);
        return CallTestRoutine(c, "t@eb", &LibraryRequests::NeedTEb);
    }
    ClearWatchdogBefore(c, r);
    if (c.device.core == Core::Bits12) {
        BitToW(c, r.right.name, r.right.bit);
        EmitSubwfW(c, r.left.name);
    } else {
        EmitMovfw(c, r.left.name);
        EmitBtfsc(c, r.right.name, r.right.bit);
        EmitSublw(c, "1");
    }
    ZeroMeansEqual(c, r);
}

// =: the paths that reach Clrw find Z set by it, so the Btfss skips Movlw 1; only the jump to the
// second label gives W = 1.
void ValueEqualByteWord(Compiler& c, const Relation& r) {
    const std::string& b = r.left.name;
    const std::string& w = r.right.name;
    if (!IsEq(r)) {
        const std::string l = DrawLabel(c);
        ClearWatchdogBefore(c, r);
        EmitMovfw(c, MakeHighName2(w));
        JumpIfNZ(c, l);
        EmitMovfw(c, w);
        EmitSubwfW(c, b);
        PostLocalLabel(c, l);
        return OneUnlessZero(c);
    }
    const std::string a = DrawLabel(c), equal = DrawLabel(c);
    if (c.device.core == Core::Bits18) {
        DeclareCompareWorkVars(c);
        MoveWord(c, w, "PP0");
        EmitMovfw(c, b);
        return CallTestRoutine(c, "t@ew", &LibraryRequests::NeedTEw);
    }
    ClearWatchdogBefore(c, r);
    EmitMovfw(c, MakeHighName2(w));
    JumpIfNZ(c, a);
    EmitMovfw(c, w);
    EmitSubwfW(c, b);
    JumpIfZ(c, equal);
    PostLocalLabel(c, a);
    EmitClrw(c);
    EmitBtfssNoBank(c, "STATUS", kZero);
    PostLocalLabel(c, equal);
    EmitMovlw(c, "1");
}

void ValueConstants(Compiler& c, const Relation& r) {
    if (ConstantsRelate(r.op, r.left.name, r.right.name))
        EmitMovlw(c, "1");
    else
        EmitClrw(c);
}

// Reached only for the constants 0 and 1.
void ValueEqualConstantBit(Compiler& c, const Relation& r) {
    const bool one = ConstantValue(r.left.name) == 1;
    if (!IsEq(r)) ClearWatchdogBefore(c, r);
    // W starts as the answer for a clear bit and changes when the bit is set.
    const bool clearHolds = one != IsEq(r);
    if (clearHolds)
        EmitMovlw(c, "1");
    else
        EmitClrw(c);
    EmitBtfsc(c, r.right.name, r.right.bit);
    if (clearHolds)
        EmitClrw(c);
    else
        EmitMovlw(c, "1");
}

void ValueEqualBits(Compiler& c, const Relation& r) {
    const std::string& x = r.left.name;
    const std::string& y = r.right.name;
    const uint8_t a = r.left.bit, b = r.right.bit;
    const std::string l = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    if (a == b || c.device.core == Core::Bits12) {
        if (a == b) {
            EmitMovfw(c, x);
            EmitXorwfW(c, y);
        } else {
            // PP4 takes y's bit at x's bit's place.
            UseSystemVariable(c, "PP4");
            EmitClrf(c, "PP4");
            JumpIfBit(c, 0, y, b, l);
            EmitBsf(c, "PP4", a);
            PostLocalLabel(c, l);
            EmitMovfw(c, x);
            EmitXorwfW(c, "PP4");
        }
        EmitAndlw(c, Decimal(1u << a));
        return ZeroMeansEqual(c, r);
    }
    // W ends 1 when exactly one bit is set; with both clear Z is the one Clrw left.
    EmitClrw(c);
    EmitBtfsc(c, x, a);
    EmitAddlw(c, "1");
    EmitBtfsc(c, y, b);
    EmitSublw(c, "1");
    ZeroMeansEqual(c, r);
}

void ValueEqualBitWord(Compiler& c, const Relation& r) {
    const std::string& w = r.right.name;
    if (!IsEq(r)) {
        const std::string l = DrawLabel(c);
        ClearWatchdogBefore(c, r);
        EmitClrw(c);
        EmitBtfsc(c, r.left.name, r.left.bit);
        EmitMovlw(c, "1");
        EmitMovfTest(c, MakeHighName2(w));
        JumpIfNZ(c, l);
        EmitSubwfW(c, w);
        PostLocalLabel(c, l);
        return OneUnlessZero(c);
    }
    const std::string equal = DrawLabel(c), b = DrawLabel(c);
    if (c.device.core == Core::Bits18) {
        RunJump(c, CompareOp::Eq, r.left, r.right, equal);
        return EmitCompareResult(c, equal);
    }
    ClearWatchdogBefore(c, r);
    EmitClrw(c);
    EmitBtfsc(c, r.left.name, r.left.bit);
    EmitMovlw(c, "1");
    EmitMovfTest(c, MakeHighName2(w));
    JumpIfNZ(c, b);
    EmitSubwfW(c, w);
    JumpIfZ(c, equal);
    PostLocalLabel(c, b);
    EmitClrw(c);
    EmitBtfssNoBank(c, "STATUS", kZero);
    PostLocalLabel(c, equal);
    EmitMovlw(c, "1");
}

void ValueEqualWords(Compiler& c, const Relation& r) {
    const std::string& a = r.left.name;
    const std::string& b = r.right.name;
    if (!IsEq(r)) {
        const std::string l = DrawLabel(c);
        ClearWatchdogBefore(c, r);
        EmitMovfw(c, MakeHighName2(b));
        EmitSubwfW(c, MakeHighName2(a));
        JumpIfNZ(c, l);
        EmitMovfw(c, b);
        EmitSubwfW(c, a);
        PostLocalLabel(c, l);
        return OneUnlessZero(c);
    }
    if (c.device.core == Core::Bits18) {
        DeclareCompareWorkVars(c);
        MoveWord(c, a, "PP0");
        LoadWordToWAndHigh(c, b, "PP1");
        return CallTestRoutine(c, "t@e", &LibraryRequests::NeedTE);
    }
    // Equal words fall through with Z set, and Skpz keeps Movlw 1.
    const std::string l = DrawLabel(c);
    EmitMovfw(c, a);
    EmitXorwfW(c, b);
    JumpIfNZ(c, l);
    EmitMovfw(c, MakeHighName2(a));
    EmitXorwfW(c, MakeHighName2(b));
    JumpIfNZ(c, l);
    EmitMovlw(c, "1");
    EmitSkpz(c);
    PostLocalLabel(c, l);
    EmitClrw(c);
}

// <> with a constant: Movlw leaves Z as the last arithmetic set it; an equal word leaves 0 in W
// with Z set, and W stays 0.
void ValueNotEqualConstantWord(Compiler& c, const Relation& r) {
    const uint32_t v = ConstantValue(r.left.name);
    const std::string& w = r.right.name;
    const std::string wH = MakeHighName2(w);
    const uint32_t h = v >> 8, l = v & 0xFF;
    DrawLabel(c);
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    const auto pairOr = [&](void (*first)(Compiler&, std::string_view), std::string_view x, std::string_view y) {
        first(c, x);
        EmitIorwfW(c, y);
        OneUnlessZero(c);
    };
    // Two tests joined at k: the second runs only when the first found its byte equal.
    const auto twoTests = [&](auto first, std::string_view x, uint32_t load, auto second, std::string_view y) {
        first(c, x);
        EmitMovlw(c, Decimal(load));
        LocalJumpIfNZ(c, k);
        second(c, y);
        PostLocalLabel(c, k);
        OneUnlessZero(c);
    };
    if (v == 0) return pairOr(EmitMovfw, wH, w);
    if (v == 1) return pairOr(EmitDecfW, w, wH);
    if (v == 255) return pairOr(EmitIncfW, w, wH);
    if (v == 256) return pairOr(EmitDecfW, wH, w);
    if (v < 255) {
        EmitMovfw(c, w);
        EmitXorlw(c, Decimal(l));
        EmitIorwfW(c, wH);
        return OneUnlessZero(c);
    }
    if (v == 65534) return twoTests(EmitIncfW, wH, 254, EmitXorwfW, w);
    if (v == 65535) {
        EmitIncfW(c, w);
        LocalJumpIfNZ(c, k);
        EmitIncfW(c, wH);
        PostLocalLabel(c, k);
        return OneUnlessZero(c);
    }
    if (l == 0) {
        EmitMovfw(c, wH);
        EmitXorlw(c, Decimal(h));
        EmitIorwfW(c, w);
        return OneUnlessZero(c);
    }
    if (l == 1) return twoTests(EmitDecfW, w, h, EmitXorwfW, wH);
    if (l == 255) return twoTests(EmitIncfW, w, h, EmitXorwfW, wH);
    EmitMovfw(c, wH);
    EmitXorlw(c, Decimal(h));
    EmitMovlw(c, Decimal(l));
    LocalJumpIfNZ(c, k);
    EmitXorwfW(c, w);
    PostLocalLabel(c, k);
    OneUnlessZero(c);
}

// Float pairs: the float package's equality test answers in W; <> inverts it.
void ValueEqualFloat(Compiler& c, const Relation& r) {
    PrepareFloatCompareEq(c);
    LoadToFloatAccumulator(c, r.left);
    LoadToFloatOperandB(c, r.right);
    EmitCall(c, "TAEQB@32");
    if (!IsEq(r)) EmitXorlw(c, "1");
}

// The pairs whose value comes from their jump form: W := 1 where it jumps.
void ValueViaJump(Compiler& c, const Relation& r) {
    const std::string l = DrawLabel(c);
    RunJump(c, r.op, r.left, r.right, l);
    EmitCompareResult(c, l);
}

} // namespace compares
