// The jump forms of = and <>: each template jumps to the label when the operands are equal (=) or
// differ (<>) and falls through otherwise. The two operators share a template and differ in the
// final jump, on Z set or clear, unless a template says otherwise.
#include "Compiler.h"
#include "control/Compares/Compare_templates.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

namespace compares {

namespace {

// An operator other than Eq is handled as <>, so an ordering relation must not reach the templates
// that ask this.
bool IsEq(const Relation& r) { return r.op == CompareOp::Eq; }

// Z is all that counts here: each path that ends in this call must leave it set for equal operands
// and clear for different ones. Nothing that changes Z may be emitted in between.
void FinalJump(Compiler& c, const Relation& r) {
    if (IsEq(r)) return JumpIfZ(c, r.label);
    JumpIfNZ(c, r.label);
}

// The lowest byte pair decides last; a difference found in a higher pair reaches K with Z clear.
void CompareDwordBytes(Compiler& c, const Relation& r, const std::string& high, const std::string& low) {
    // high and low name two whole DWORDs, not the halves of one. Since = and <> are symmetric,
    // swapping them would not change the result.
    const UpperByteNames h = SplitDwordNames(high), l = SplitDwordNames(low);
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    const std::pair<const std::string&, const std::string&> pairs[] = {{h.HHH, l.HHH}, {h.HH, l.HH}, {h.H, l.H}};
    for (const auto& [a, b] : pairs) {
        EmitMovfw(c, a);
        EmitXorwfW(c, b);
        LocalJumpIfNZ(c, k);
    }
    EmitMovfw(c, high);
    EmitXorwfW(c, low);
    PostLocalLabel(c, k);
    FinalJump(c, r);
}

} // namespace

void JumpEqualBytes(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    EmitMovfw(c, r.left.name);
    // Cpfseq skips the next instruction when the bytes match, so the jump behind it is taken only
    // when they differ. That suits <> alone; = goes through the subtraction and Z.
    if (!IsEq(r) && SingleBank16(c)) {
        EmitCpfseq(c, r.right.name);
        return FJumpAfterSkip(c, r.label);
    }
    EmitSubwfW(c, r.right.name);
    FinalJump(c, r);
}

// The constants 0 and 255, and 1 in the skip form, are tested on the byte itself; other values are
// loaded into W first. In the skip forms the equal case is the one that skips, so the jump behind
// it serves <>.
void JumpEqualByteConstant(Compiler& c, const Relation& r) {
    const std::string& b = r.left.name;
    const uint32_t v = ConstantValue(r.right.name);
    const bool skipForm = !IsEq(r) && SingleBank16(c);
    ClearWatchdogBefore(c, r);
    if (v == 0) {
        if (skipForm) {
            EmitTstfsz(c, b);
            return FJumpAfterSkip(c, r.label);
        }
        EmitMovfw(c, b);
        return FinalJump(c, r);
    }
    // Decfsz puts b - 1 in W and skips on 0: b = 1 passes over the jump, b = 2 leaves 1 and takes
    // it. Without the skip form, 1 is handled by the subtraction at the end.
    if (v == 1 && skipForm) {
        EmitDecfszW(c, b);
        return FJumpAfterSkip(c, r.label);
    }
    // In eight bits b + 1 wraps to 0 only for b = 255, so a zero test on the increment replaces
    // the comparison.
    if (v == 255) {
        if (skipForm) {
            EmitIncfszW(c, b);
            return FJumpAfterSkip(c, r.label);
        }
        EmitIncfW(c, b);
        return FinalJump(c, r);
    }
    LoadWConstant(c, v);
    if (skipForm) {
        EmitCpfseq(c, b);
        return FJumpAfterSkip(c, r.label);
    }
    EmitSubwfW(c, b);
    FinalJump(c, r);
}

// The 12-bit core has no Sublw: W := the bit, then the subtraction.
void JumpEqualByteBit(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    if (c.device.core == Core::Bits12) {
        BitToW(c, r.right.name, r.right.bit);
        EmitSubwfW(c, r.left.name);
    } else {
        // Movfw sets Z for a byte of 0, and that flag stands when the bit is clear and Sublw is
        // skipped. With the bit set, Sublw forms 1 - byte, which is 0 only for a byte of 1.
        EmitMovfw(c, r.left.name);
        EmitBtfsc(c, r.right.name, r.right.bit);
        EmitSublw(c, "1");
    }
    FinalJump(c, r);
}

// The operands are equal only if the word's high byte is 0 and the low bytes match. For = a failed
// test leaves through k; for <> one failed test is enough, so each jumps straight to r.label. With
// byte 5 and word 261 (high 1, low 5) the low bytes match and the high byte decides.
void JumpEqualByteWord(Compiler& c, const Relation& r) {
    const std::string& b = r.left.name;
    const std::string& w = r.right.name;
    const std::string wH = MakeHighName2(w);
    if (IsEq(r)) {
        const std::string k = DrawLabel(c);
        ClearWatchdogBefore(c, r);
        // Cpfseq passes over the branch when the low bytes match, and Movfw then sets Z from the
        // high byte for the JumpIfZ below.
        if (c.device.core == Core::Bits18) {
            EmitMovfw(c, w);
            EmitCpfseq(c, b);
            BranchAlways(c, k);
            EmitMovfw(c, wH);
        } else {
            EmitMovfw(c, wH);
            LocalJumpIfNZ(c, k);
            EmitMovfw(c, w);
            EmitSubwfW(c, b);
        }
        JumpIfZ(c, r.label);
        return PostLocalLabel(c, k);
    }
    ClearWatchdogBefore(c, r);
    if (SingleBank16(c)) {
        EmitMovfw(c, w);
        EmitCpfseq(c, b);
        FJumpAfterSkip(c, r.label);
        EmitTstfsz(c, wH);
        return FJumpAfterSkip(c, r.label);
    }
    EmitMovfw(c, wH);
    JumpIfNZ(c, r.label);
    EmitMovfw(c, w);
    EmitSubwfW(c, b);
    JumpIfNZ(c, r.label);
}

// A BYTE, WORD or BIT against a DWORD (widened into PP2), or two DWORDs.
void JumpEqualDword(Compiler& c, const Relation& r) {
    if (r.left.letter == 'D') return CompareDwordBytes(c, r, r.right.name, r.left.name);
    for (const std::string_view name : {"PP2", "PP2H", "PP2HH", "PP2HHH"}) UseSystemVariable(c, name);
    const UpperByteNames d = SplitDwordNames(r.right.name);
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    // Must come before the loop, which reads the widened value from PP2H, PP2HH and PP2HHH.
    WidenIntoDword(c, r.left);
    const std::pair<const std::string&, std::string_view> pairs[] = {{d.HHH, "PP2HHH"}, {d.HH, "PP2HH"}, {d.H, "PP2H"}};
    for (const auto& [a, b] : pairs) {
        EmitMovfw(c, a);
        EmitXorwfW(c, b);
        LocalJumpIfNZ(c, k);
    }
    EmitMovfw(c, r.right.name);
    EmitXorwfW(c, "PP2");
    PostLocalLabel(c, k);
    FinalJump(c, r);
}

// Both operands must be loaded before the call. FinalJump reads Z, not W, so FloatTestToZero has
// to stand between the routine's answer and the jump.
void JumpEqualFloat(Compiler& c, const Relation& r) {
    PrepareFloatCompareEq(c);
    LoadToFloatAccumulator(c, r.left);
    LoadToFloatOperandB(c, r.right);
    RequestRoutine(c, &LibraryRequests::NeedTaeqb32);
    EmitCall(c, "TAEQB@32");
    FloatTestToZero(c);
    FinalJump(c, r);
}

// The jump is unconditional because the relation is already decided; when it fails, control simply
// falls through.
void JumpConstants(Compiler& c, const Relation& r) {
    if (ConstantsRelate(r.op, r.left.name, r.right.name)) JumpAlways(c, r.label);
}

// The constant must be 0 or 1, as any value other than 1 is handled as 0.
void JumpEqualConstantBit(Compiler& c, const Relation& r) {
    const uint32_t v = ConstantValue(r.left.name);
    ClearWatchdogBefore(c, r);
    // = 1 and <> 0 jump on a set bit, = 0 and <> 1 on a clear one.
    const uint8_t whenSet = (v == 1) == IsEq(r) ? 1 : 0;
    JumpIfBit(c, whenSet, r.right.name, r.right.bit, r.label);
}

// Picks a sequence by the value of the constant, and each one ends with Z set only if both bytes
// match. The order of the cases matters: the later ones rely on the small values and 65535 being
// gone.
void JumpEqualConstantWord(Compiler& c, const Relation& r) {
    const uint32_t v = ConstantValue(r.left.name);
    const std::string& w = r.right.name;
    const std::string wH = MakeHighName2(w);
    const std::string lo = Decimal(v & 0xFF), hi = Decimal(v >> 8);
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    // Folds two bytes into one zero test: the first instruction gives 0 only when its byte
    // matches, and Iorwf keeps 0 only if the other byte is 0. For v = 256 Decf turns a high byte
    // of 1 into 0, and the low byte is merged as it is.
    const auto pairOr = [&](void (*first)(Compiler&, std::string_view), std::string_view a, std::string_view b) {
        first(c, a);
        EmitIorwfW(c, b);
        FinalJump(c, r);
    };
    if (v == 0) return pairOr(EmitMovfw, wH, w);
    if (v == 1) return pairOr(EmitDecfW, w, wH);
    if (v == 255) return pairOr(EmitIncfW, w, wH);
    if (v == 256) return pairOr(EmitDecfW, wH, w);
    // For v = 10 the word 10 gives 0 after Xorlw and stays 0 with its high byte; the word 266
    // (high 1, low 10) also gives 0, but merging the high byte makes it 1 and clears Z.
    if (v < 255) {
        EmitMovfw(c, w);
        EmitXorlw(c, lo);
        EmitIorwfW(c, wH);
        return FinalJump(c, r);
    }
    if (v == 65535) {
        EmitIncfW(c, w);
        // Bit 2 of STATUS is Z. Btfsc skips just one instruction, so this form needs both bytes in
        // one bank, with no bank switch between the skip and the Incf.
        if (IsEq(r) && SameRamBank(c, w, wH)) {
            EmitBtfscNoBank(c, "STATUS", 2);
            EmitIncfW(c, wH);
        } else {
            LocalJumpIfNZ(c, k);
            EmitIncfW(c, wH);
            PostLocalLabel(c, k);
        }
        return FinalJump(c, r);
    }
    // A low byte of 0 needs no constant of its own: for v = 768 the high byte is compared with 3
    // and the low byte merged in.
    if ((v & 0xFF) == 0) {
        EmitMovfw(c, wH);
        EmitXorlw(c, hi);
        EmitIorwfW(c, w);
        return FinalJump(c, r);
    }
    // With the low byte tested by Decf or Incf (low 1 or 255) W keeps the high byte for the second
    // test; otherwise the high byte goes first and W keeps the low one. Movlw leaves Z alone.
    const bool lowFirst = (v & 0xFF) == 1 || (v & 0xFF) == 255;
    // For v = 513 (high 2, low 1) Decf sets Z if the low byte is 1, W takes 2, and the high byte
    // is compared with it only if Z is set.
    if (lowFirst) {
        if ((v & 0xFF) == 1)
            EmitDecfW(c, w);
        else
            EmitIncfW(c, w);
        EmitMovlw(c, hi);
    } else {
        // For v = 770 (high 3, low 2) the high byte is compared with 3, then W takes 2 for the low
        // byte.
        EmitMovfw(c, wH);
        EmitXorlw(c, hi);
        EmitMovlw(c, lo);
    }
    const std::string& second = lowFirst ? wH : w;
    if (SameRamBank(c, w, wH)) {
        EmitBtfscNoBank(c, "STATUS", 2);
        EmitXorwfW(c, second);
    } else {
        LocalJumpIfNZ(c, k);
        EmitXorwfW(c, second);
        PostLocalLabel(c, k);
    }
    FinalJump(c, r);
}

void JumpEqualConstantDword(Compiler& c, const Relation& r) {
    const uint32_t v = ConstantValue(r.left.name);
    const std::string& d = r.right.name;
    const UpperByteNames p = SplitDwordNames(d);
    const uint32_t b0 = v & 0xFF, b1 = (v >> 8) & 0xFF, b2 = (v >> 16) & 0xFF, b3 = v >> 24;
    ClearWatchdogBefore(c, r);
    if (v == 0) {
        EmitMovfw(c, p.HHH);
        EmitIorwfW(c, p.HH);
        EmitIorwfW(c, p.H);
        EmitIorwfW(c, d);
        return FinalJump(c, r);
    }
    // The three upper bytes must all be 0, so they are merged into the low byte's difference and a
    // single Z test covers all four.
    if (v <= 255) {
        EmitMovfw(c, d);
        EmitXorlw(c, Decimal(v));
        EmitIorwfW(c, p.H);
        EmitIorwfW(c, p.HH);
        EmitIorwfW(c, p.HHH);
        return FinalJump(c, r);
    }
    if (v <= 65535 && b0 != 0) {
        // The low byte is not 0, so W keeps a non-zero value through the last Iorwf when the
        // second byte differs.
        const std::string k = DrawLabel(c);
        // For v = 258 (b1 = 1, b0 = 2) a second byte other than 1 skips the Xorwf and leaves 2 in
        // W, which no Iorwf can turn into 0. With b0 = 0 that difference would be lost, so such
        // values take the general path.
        EmitMovfw(c, p.H);
        EmitXorlw(c, Decimal(b1));
        EmitMovlw(c, Decimal(b0));
        if (IsEq(r) && c.device.core != Core::Bits18 && SameRamBank(c, p.H, d))
            EmitBtfscNoBank(c, "STATUS", 2);
        else
            LocalJumpIfNZ(c, k);
        EmitXorwfW(c, d);
        PostLocalLabel(c, k);
        EmitIorwfW(c, p.HH);
        EmitIorwfW(c, p.HHH);
        return FinalJump(c, r);
    }
    // Byte by byte from the top: each Movlw loads the next byte of v and keeps Z, so a difference
    // found early reaches the last label with Z clear.
    const std::string k1 = DrawLabel(c), k2 = DrawLabel(c), k3 = DrawLabel(c);
    if (IsEq(r)) DrawLabel(c);
    // The bytes are tested in the order highest, lowest, second, third. For 0x12345678 that is
    // 0x12, 0x78, 0x56, 0x34. After a mismatch each later jump is taken too, since only Movlw runs
    // in between.
    EmitMovfw(c, p.HHH);
    EmitXorlw(c, Decimal(b3));
    EmitMovlw(c, Decimal(b0));
    LocalJumpIfNZ(c, k1);
    EmitXorwfW(c, d);
    PostLocalLabel(c, k1);
    EmitMovlw(c, Decimal(b1));
    LocalJumpIfNZ(c, k2);
    EmitXorwfW(c, p.H);
    PostLocalLabel(c, k2);
    EmitMovlw(c, Decimal(b2));
    LocalJumpIfNZ(c, k3);
    EmitXorwfW(c, p.HH);
    PostLocalLabel(c, k3);
    FinalJump(c, r);
}

// Zero is the one FLOAT whose exponent byte is 0.
void JumpEqualConstantFloat(Compiler& c, const Relation& r) {
    if (ConstantFloat(r.left.name) == 0.0f) {
        EmitMovfw(c, r.right.name);
        return FinalJump(c, r);
    }
    JumpEqualFloat(c, r);
}

void JumpEqualBits(Compiler& c, const Relation& r) {
    const std::string& t1 = r.left.name;
    const std::string& t2 = r.right.name;
    const uint8_t i = r.left.bit, j = r.right.bit;
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    // Bits at the same position line up, so the exclusive or compares them directly and the mask
    // drops the other seven: for i = 3 it is 8.
    if (i == j) {
        EmitMovfw(c, t1);
        EmitXorwfW(c, t2);
        EmitAndlw(c, Decimal(1u << i));
        return FinalJump(c, r);
    }
    if (c.device.core == Core::Bits12) {
        // PP4 takes the right bit at the left bit's place.
        UseSystemVariable(c, "PP4");
        EmitClrf(c, "PP4");
        // Skips the Bsf when the right bit is clear, so PP4 stays 0 from the Clrf above.
        JumpIfBit(c, 0, t2, j, k);
        EmitBsf(c, "PP4", i);
        PostLocalLabel(c, k);
        EmitMovfw(c, t1);
        EmitXorwfW(c, "PP4");
        EmitAndlw(c, Decimal(1u << i));
        return FinalJump(c, r);
    }
    // W ends 0 exactly when the bits agree; with both clear Z is the one Clrw left.
    EmitClrw(c);
    // Addlw makes W 1 for a set left bit, and a set right bit turns W into 1 - W. Both set gives
    // 1, then 0 with Z set; one set ends at 1 with Z clear.
    EmitBtfsc(c, t1, i);
    EmitAddlw(c, "1");
    EmitBtfsc(c, t2, j);
    EmitSublw(c, "1");
    FinalJump(c, r);
}

void JumpEqualBitWord(Compiler& c, const Relation& r) {
    const std::string& w = r.right.name;
    const std::string wH = MakeHighName2(w);
    const std::string k = IsEq(r) ? DrawLabel(c) : std::string();
    ClearWatchdogBefore(c, r);
    EmitClrw(c);
    EmitBtfsc(c, r.left.name, r.left.bit);
    EmitMovlw(c, "1");
    // Tests the high byte without touching W, which still holds the bit's value for the
    // subtraction from the low byte.
    EmitMovfTest(c, wH);
    if (IsEq(r)) {
        LocalJumpIfNZ(c, k);
        EmitSubwfW(c, w);
        JumpIfZ(c, r.label);
        return PostLocalLabel(c, k);
    }
    JumpIfNZ(c, r.label);
    EmitSubwfW(c, w);
    JumpIfNZ(c, r.label);
}

// Equal words must pass both byte tests, so = leaves through k at the first mismatch, while <>
// jumps to r.label at either one.
void JumpEqualWords(Compiler& c, const Relation& r) {
    const std::string& w1 = r.left.name;
    const std::string& w2 = r.right.name;
    const std::string w1H = MakeHighName2(w1), w2H = MakeHighName2(w2);
    if (IsEq(r)) {
        const std::string k = DrawLabel(c);
        ClearWatchdogBefore(c, r);
        if (c.device.core == Core::Bits18) {
            EmitMovfw(c, w1);
            EmitCpfseq(c, w2);
            BranchAlways(c, k);
            EmitMovfw(c, w1H);
            EmitXorwfW(c, w2H);
        } else {
            EmitMovfw(c, w2H);
            EmitSubwfW(c, w1H);
            LocalJumpIfNZ(c, k);
            EmitMovfw(c, w2);
            EmitSubwfW(c, w1);
        }
        JumpIfZ(c, r.label);
        return PostLocalLabel(c, k);
    }
    ClearWatchdogBefore(c, r);
    // Each Cpfseq skips its jump when the bytes match, so control falls through only after both
    // pairs agree.
    if (SingleBank16(c)) {
        EmitMovfw(c, w1);
        EmitCpfseq(c, w2);
        FJumpAfterSkip(c, r.label);
        EmitMovfw(c, w1H);
        EmitCpfseq(c, w2H);
        return FJumpAfterSkip(c, r.label);
    }
    EmitMovfw(c, w2H);
    EmitSubwfW(c, w1H);
    JumpIfNZ(c, r.label);
    EmitMovfw(c, w2);
    EmitSubwfW(c, w1);
    JumpIfNZ(c, r.label);
}

} // namespace compares
