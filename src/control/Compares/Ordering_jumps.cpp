// The jump forms of >=, <=, > and < between BYTE, constant, BIT and WORD operands. Most <= and <
// rows exchange their operands and use the >= or > template; the few that keep their order have
// templates here too. Unsigned throughout: Subwf x,W leaves the carry set exactly when x is not
// below W; Cpfslt and Cpfsgt compare unsigned.
#include "Compiler.h"
#include "control/Compares/Compare_templates.h"
#include "emit/Instructions.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

namespace compares {

namespace {

// The byte that holds a BIT's value while a WORD is compared with it: PP4 on the 12-bit core, PP0
// on the others.
std::string BitWorkByte(Compiler& c) {
    const std::string p = c.device.core == Core::Bits12 ? "PP4" : "PP0";
    // The byte is requested here, so callers can emit the returned name without requesting it
    // themselves.
    UseSystemVariable(c, p);
    return p;
}

// word == 0 ? Z set : Z clear.
void TestWordZero(Compiler& c, const std::string& word) {
    // Z ends up describing both bytes at once: the low byte goes into W and the high byte is ORed
    // onto it. For 0x0100 that is 0 | 1 = 1, so Z is clear. W is overwritten.
    EmitMovfw(c, word);
    EmitIorwfW(c, MakeHighName2(word));
}

} // namespace

// Greater or equal.

void JumpGeBytes(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    EmitMovfw(c, r.right.name);
    // Cpfslt skips the jump when left is below W, so the jump runs when left >= right. The other
    // path gets the same answer from the carry of left - right.
    if (SingleBank16(c)) {
        EmitCpfslt(c, r.left.name);
        return FJumpAfterSkip(c, r.label);
    }
    EmitSubwfW(c, r.left.name);
    JumpIfC(c, r.label);
}

// byte >= constant, as the carry of b - v or as a compare that skips the jump when b is below v.
void JumpGeByteConstant(Compiler& c, const Relation& r) {
    const std::string& b = r.left.name;
    const uint32_t v = ConstantValue(r.right.name);
    ClearWatchdogBefore(c, r);
    if (SingleBank16(c)) {
        // Only 255 itself is >= 255, and only 255 wraps to 0 when incremented. Infsnz skips the
        // jump on a nonzero result, so the jump runs just for b = 255, with no constant to load.
        if (v == 255) {
            EmitInfsnzW(c, b);
        } else {
            EmitMovlw(c, Decimal(v));
            EmitCpfslt(c, b);
        }
        return FJumpAfterSkip(c, r.label);
    }
    LoadWConstant(c, v);
    EmitSubwfW(c, b);
    JumpIfC(c, r.label);
}

// 0 >= b holds only for 0.
void JumpGeConstantByte(Compiler& c, const Relation& r) {
    const std::string& b = r.right.name;
    const uint32_t v = ConstantValue(r.left.name);
    if (v == 0) {
        EmitMovfw(c, b);
        return JumpIfZ(c, r.label);
    }
    ClearWatchdogBefore(c, r);
    if (SingleBank16(c)) {
        EmitMovlw(c, Decimal(v));
        // Cpfsgt skips the jump when b exceeds v, which leaves it to run for b <= v.
        EmitCpfsgt(c, b);
        return FJumpAfterSkip(c, r.label);
    }
    // v >= b is tested as b < v + 1. With v = 9 the code subtracts 10: b = 9 borrows and jumps, b
    // = 10 leaves the carry set and falls through. v must be below 255 here, because v + 1 has to
    // fit a one-byte literal.
    EmitMovlw(c, Decimal(v + 1));
    EmitSubwfW(c, b);
    JumpIfNC(c, r.label);
}

// 12-bit: byte - bit. Elsewhere the carry stays set from Setc when the bit is clear; with the bit
// set, byte + 255 carries exactly when the byte is at least 1.
void JumpGeByteBit(Compiler& c, const Relation& r) {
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
    JumpIfC(c, r.label);
}

// bit >= byte, found from byte - bit with the bit as 0 or 1 in W. The relation holds when the two
// are equal (Z) or when the subtraction borrows (carry clear), which takes bit 1 and byte 0.
void JumpGeBitByte(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    // W starts at 0 and the Movlw is skipped when the bit is clear, so W becomes the bit's value
    // without a branch.
    EmitClrw(c);
    EmitBtfsc(c, r.left.name, r.left.bit);
    EmitMovlw(c, "1");
    EmitSubwfW(c, r.right.name);
    // Both tests read the flags of the same subtraction, so nothing that changes the carry may
    // come between them.
    JumpIfZ(c, r.label);
    JumpIfNC(c, r.label);
}

// byte >= word. A word with a nonzero high byte is at least 256 and above any byte, so control
// leaves for k without jumping. Otherwise the low byte alone is compared.
void JumpGeByteWord(Compiler& c, const Relation& r) {
    const std::string& b = r.left.name;
    const std::string& w = r.right.name;
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    EmitMovfw(c, MakeHighName2(w));
    if (SingleBank16(c)) {
        BranchNZ(c, k);
        EmitMovfw(c, w);
        EmitCpfslt(c, b);
        FJumpAfterSkip(c, r.label);
    } else {
        JumpIfNZ(c, k);
        EmitMovfw(c, w);
        EmitSubwfW(c, b);
        JumpIfC(c, r.label);
    }
    PostLocalLabel(c, k);
}

// word >= byte. A nonzero high byte settles it at once, since the word is then at least 256. With
// a zero high byte the low byte is compared as in JumpGeBytes.
void JumpGeWordByte(Compiler& c, const Relation& r) {
    const std::string& w = r.left.name;
    const std::string& b = r.right.name;
    DrawLabel(c);
    ClearWatchdogBefore(c, r);
    EmitMovfw(c, MakeHighName2(w));
    JumpIfNZ(c, r.label);
    EmitMovfw(c, b);
    if (SingleBank16(c)) {
        EmitCpfslt(c, w);
        return FJumpAfterSkip(c, r.label);
    }
    EmitSubwfW(c, w);
    JumpIfC(c, r.label);
}

// Reached only for the constant 0 (0 >= bit holds when the bit is clear).
void JumpGeConstantBit(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    JumpIfBit(c, 0, r.right.name, r.right.bit, r.label);
}

// Reached only for the constant 1.
void JumpGeBitConstant(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    JumpIfBit(c, 1, r.left.name, r.left.bit, r.label);
}

// x >= y fails only for x = 0 and y = 1. The first test takes both cases with x set, the second
// takes x = 0, y = 0, and the one failing pair falls through.
void JumpGeBits(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    JumpIfBit(c, 1, r.left.name, r.left.bit, r.label);
    JumpIfBit(c, 0, r.right.name, r.right.bit, r.label);
}

// bit >= word. The bit is stored as 0 or 1 in a work byte because Subwf subtracts W from a
// register and W is needed for the word's bytes. Only the words 0 and 1 can pass, and 1 only with
// the bit set.
void JumpGeBitWord(Compiler& c, const Relation& r) {
    const std::string& w = r.right.name;
    const std::string p = BitWorkByte(c);
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    EmitClrw(c);
    EmitBtfsc(c, r.left.name, r.left.bit);
    EmitMovlw(c, "1");
    EmitMovwf(c, p);
    EmitMovfw(c, MakeHighName2(w));
    // A nonzero high byte makes the word larger than any bit, so the low-byte test must not be
    // reached.
    LocalJumpIfNZ(c, k);
    EmitMovfw(c, w);
    EmitSubwfW(c, p);
    JumpIfC(c, r.label);
    PostLocalLabel(c, k);
}

// word >= bit. Any nonzero high byte is enough to jump. Otherwise the low byte minus the stored
// bit leaves the carry set unless the low byte is 0 and the bit is 1.
void JumpGeWordBit(Compiler& c, const Relation& r) {
    const std::string& w = r.left.name;
    UseSystemVariable(c, "PP0");
    DrawLabel(c);
    ClearWatchdogBefore(c, r);
    EmitClrw(c);
    EmitBtfsc(c, r.right.name, r.right.bit);
    EmitMovlw(c, "1");
    EmitMovwf(c, "PP0");
    EmitMovfw(c, MakeHighName2(w));
    JumpIfNZ(c, r.label);
    EmitMovfw(c, "PP0");
    EmitSubwfW(c, w);
    JumpIfC(c, r.label);
}

// The high bytes decide unless they are equal; the 16-bit core subtracts with the borrow.
void JumpGeWords(Compiler& c, const Relation& r) {
    const std::string& a = r.left.name;
    const std::string& b = r.right.name;
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    if (c.device.core == Core::Bits18) {
        // The low bytes go first so that their borrow enters the high subtraction, and the Movfw
        // between them leaves the carry alone. For a = 0x0200 and b = 0x01FF the low bytes borrow,
        // then 2 - 1 - 1 = 0 without a borrow, so the carry is set and the jump is taken.
        EmitMovfw(c, b);
        EmitSubwfW(c, a);
        EmitMovfw(c, MakeHighName2(b));
        EmitSubwfbW(c, MakeHighName2(a));
        return JumpIfC(c, r.label);
    }
    EmitMovfw(c, MakeHighName2(b));
    EmitSubwfW(c, MakeHighName2(a));
    // The borrow has to be tested before Z, because a smaller high byte also gives a nonzero
    // result and would otherwise take the jump. After both tests the high bytes are known to be
    // equal.
    JumpIfNC(c, k);
    JumpIfNZ(c, r.label);
    EmitMovfw(c, b);
    EmitSubwfW(c, a);
    JumpIfC(c, r.label);
    PostLocalLabel(c, k);
}

// word >= constant. Constants near a byte boundary get shorter tests, and the rest compare both
// bytes. The branches depend on their order, since each later one relies on the values already
// taken out.
void JumpGeWordConstant(Compiler& c, const Relation& r) {
    const std::string& w = r.left.name;
    const std::string wH = MakeHighName2(w);
    const uint32_t v = ConstantValue(r.right.name);
    const std::string lo = Decimal(v & 0xFF), hi = Decimal(v >> 8);
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    // w >= 1 means w is not zero, so ORing the two bytes is enough.
    if (v == 1) {
        TestWordZero(c, w);
        return JumpIfNZ(c, r.label);
    }
    if (SingleBank16(c)) {
        if (v <= 255) {
            EmitMovfw(c, wH);
            JumpIfNZ(c, r.label);
            // The high byte is 0 here, so w >= 255 needs a low byte of exactly 255, the one value
            // that increments to 0.
            if (v == 255) {
                EmitInfsnzW(c, w);
            } else {
                EmitMovlw(c, Decimal(v));
                EmitCpfslt(c, w);
            }
            return FJumpAfterSkip(c, r.label);
        }
        // w >= 256 holds exactly when the high byte is nonzero, and Tstfsz skips the jump when it
        // is 0.
        if (v == 256) {
            EmitTstfsz(c, wH);
            return FJumpAfterSkip(c, r.label);
        }
        // This is w - v over two bytes. Movlw changes no flags, so the borrow of the low bytes
        // survives until the high bytes are subtracted.
        EmitMovlw(c, lo);
        EmitSubwfW(c, w);
        EmitMovlw(c, hi);
        EmitSubwfbW(c, wH);
        return JumpIfC(c, r.label);
    }
    if (v <= 256) {
        EmitMovfw(c, wH);
        JumpIfNZ(c, r.label);
        // The high byte was 0, so the word is below 256 and nothing more needs to be emitted.
        if (v == 256) return;
        if (v == 255) {
            EmitIncfW(c, w);
            return JumpIfZ(c, r.label);
        }
        EmitMovlw(c, Decimal(v));
        EmitSubwfW(c, w);
        return JumpIfC(c, r.label);
    }
    // Movlw keeps the flags: with different high bytes their carry stands; with equal ones the
    // low-byte subtraction decides.
    EmitMovlw(c, hi);
    EmitSubwfW(c, wH);
    EmitMovlw(c, lo);
    // Btfsc skips a single instruction, so it can guard the low subtraction only when no bank
    // change is needed in front of it. Otherwise a jump goes around the subtraction. With v =
    // 0x0320, w = 0x0410 keeps the carry of 4 - 3 and jumps. For w = 0x0310 the high bytes match,
    // 0x10 - 0x20 borrows, and there is no jump.
    if (SameRamBank(c, wH, w)) {
        EmitBtfscNoBank(c, "STATUS", 2);
        EmitSubwfW(c, w);
    } else {
        JumpIfNZ(c, k);
        EmitSubwfW(c, w);
        PostLocalLabel(c, k);
    }
    JumpIfC(c, r.label);
}

// constant >= word, tested mostly as w < v + 1. Low bytes of 255 are handled apart because lo + 1
// would no longer fit a byte.
void JumpGeConstantWord(Compiler& c, const Relation& r) {
    const std::string& w = r.right.name;
    const std::string wH = MakeHighName2(w);
    const uint32_t v = ConstantValue(r.left.name);
    const uint32_t lo = v & 0xFF, hi = v >> 8;
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    if (v == 0) {
        TestWordZero(c, w);
        return JumpIfZ(c, r.label);
    }
    if (SingleBank16(c)) {
        if (v <= 254) {
            EmitMovfw(c, wH);
            BranchNZ(c, k);
            // With the high byte 0, w <= 254 fails only for a low byte of 255. Incfsz turns that
            // into 0 and skips the jump.
            if (v == 254) {
                EmitIncfszW(c, w);
            } else {
                EmitMovlw(c, Decimal(v));
                EmitCpfsgt(c, w);
            }
            FJumpAfterSkip(c, r.label);
            return PostLocalLabel(c, k);
        }
        // w <= 255 is the same as a zero high byte, so the low byte need not be read.
        if (v == 255) {
            EmitMovfw(c, wH);
            return JumpIfZ(c, r.label);
        }
        // With all low bits set the low byte of w cannot matter: for v = 0x03FF, w <= v exactly
        // when its high byte is at most 3.
        if (lo == 255) {
            EmitMovlw(c, Decimal(hi));
            EmitCpfsgt(c, wH);
            return FJumpAfterSkip(c, r.label);
        }
        // Subtracting v + 1 borrows exactly when w <= v. Since lo is not 255 here, the added 1
        // stays in the low byte and hi is unchanged.
        EmitMovlw(c, Decimal(lo + 1));
        EmitSubwfW(c, w);
        EmitMovlw(c, Decimal(hi));
        EmitSubwfbW(c, wH);
        return JumpIfNC(c, r.label);
    }
    if (v <= 254) {
        EmitMovfw(c, wH);
        JumpIfNZ(c, k);
        EmitMovlw(c, Decimal(v + 1));
        EmitSubwfW(c, w);
        JumpIfNC(c, r.label);
        return PostLocalLabel(c, k);
    }
    // This takes 255 as well: hi + 1 is then 1, and a high byte below 1 means w <= 255. In general
    // the high byte has to be below hi + 1.
    if (lo == 255) {
        EmitMovlw(c, Decimal(hi + 1));
        EmitSubwfW(c, wH);
        return JumpIfNC(c, r.label);
    }
    // A high byte other than 255 is below hi and settles the relation. The increment gives 0 only
    // for 255, and then the low bytes decide.
    if (hi == 255) {
        EmitIncfW(c, wH);
        JumpIfNZ(c, r.label);
        EmitMovlw(c, Decimal(lo + 1));
        EmitSubwfW(c, w);
        return JumpIfNC(c, r.label);
    }
    EmitMovlw(c, Decimal(hi));
    EmitSubwfW(c, wH);
    // A borrow means the high byte of w is below hi, so the relation holds. A nonzero result
    // without a borrow means it is above, so k is taken. Equal high bytes leave low < lo + 1 to
    // test.
    JumpIfNC(c, r.label);
    JumpIfNZ(c, k);
    EmitMovlw(c, Decimal(lo + 1));
    EmitSubwfW(c, w);
    JumpIfNC(c, r.label);
    PostLocalLabel(c, k);
}

// Less or equal: the templates that keep the operands' order.

// b <= 0 holds only for 0.
void JumpLeByteConstant(Compiler& c, const Relation& r) {
    // b <= v is the same relation as v >= b, so other constants use that template with the
    // operands exchanged.
    if (ConstantValue(r.right.name) != 0) return RunExchanged(c, r, JumpGeConstantByte);
    EmitMovfTest(c, r.left.name);
    JumpIfZ(c, r.label);
}

// w <= 0 holds only for 0.
void JumpLeWordConstant(Compiler& c, const Relation& r) {
    if (ConstantValue(r.right.name) != 0) return RunExchanged(c, r, JumpGeConstantWord);
    const std::string& w = r.left.name;
    const std::string k = DrawLabel(c);
    EmitMovfTest(c, w);
    // Either byte being nonzero makes the word nonzero. The low byte leaves for k at once, and the
    // jump is taken only if the high byte is 0 too.
    LocalJumpIfNZ(c, k);
    EmitMovfTest(c, MakeHighName2(w));
    JumpIfZ(c, r.label);
    PostLocalLabel(c, k);
}

// x <= y fails only for x = 1 and y = 0, the one pair that passes both tests without jumping.
void JumpLeBits(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    JumpIfBit(c, 0, r.left.name, r.left.bit, r.label);
    JumpIfBit(c, 1, r.right.name, r.right.bit, r.label);
}

// Greater.

void JumpGtBytes(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    EmitMovfw(c, r.left.name);
    // This is right - left, the reverse of JumpGeBytes. It borrows exactly when left is the
    // larger, and equal bytes leave the carry set, so they do not jump.
    EmitSubwfW(c, r.right.name);
    JumpIfNC(c, r.label);
}

// b > 0 holds for every byte but 0.
void JumpGtByteConstant(Compiler& c, const Relation& r) {
    const std::string& b = r.left.name;
    const uint32_t v = ConstantValue(r.right.name);
    if (v == 0) {
        DrawLabel(c);
        ClearWatchdogBefore(c, r);
        EmitMovfw(c, b);
        return JumpIfNZ(c, r.label);
    }
    ClearWatchdogBefore(c, r);
    // b > v is tested as b >= v + 1, so v must be below 255 for the literal to fit. For v = 9, b =
    // 10 jumps and b = 9 does not.
    EmitMovlw(c, Decimal(v + 1));
    if (SingleBank16(c)) {
        EmitCpfslt(c, b);
        return FJumpAfterSkip(c, r.label);
    }
    EmitSubwfW(c, b);
    JumpIfC(c, r.label);
}

// constant > byte. For 1 only a zero byte qualifies. Other values test b < v by the borrow of b -
// v, or b <= v - 1 where the skip instructions are used. The latter needs v to be at least 1.
void JumpGtConstantByte(Compiler& c, const Relation& r) {
    const std::string& b = r.right.name;
    const uint32_t v = ConstantValue(r.left.name);
    ClearWatchdogBefore(c, r);
    if (v == 1) {
        EmitMovfw(c, b);
        return JumpIfZ(c, r.label);
    }
    if (SingleBank16(c)) {
        // 255 > b fails only for b = 255, which Incfsz increments to 0, skipping the jump.
        if (v == 255) {
            EmitIncfszW(c, b);
        } else {
            EmitMovlw(c, Decimal(v - 1));
            EmitCpfsgt(c, b);
        }
        return FJumpAfterSkip(c, r.label);
    }
    EmitMovlw(c, Decimal(v));
    EmitSubwfW(c, b);
    JumpIfNC(c, r.label);
}

// byte > bit. The carry of byte - bit is also set when the two are equal, so Z is tested first and
// sends equality to k. Byte 1 with bit 1 gives 0 and does not jump, while byte 2 gives 1 and does.
void JumpGtByteBit(Compiler& c, const Relation& r) {
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    BitToW(c, r.right.name, r.right.bit);
    EmitSubwfW(c, r.left.name);
    LocalJumpIfZ(c, k);
    JumpIfC(c, r.label);
    PostLocalLabel(c, k);
}

// bit > byte holds only for bit 1 and byte 0, the one combination in which byte - bit borrows.
void JumpGtBitByte(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    BitToW(c, r.left.name, r.left.bit);
    EmitSubwfW(c, r.right.name);
    JumpIfNC(c, r.label);
}

// byte > word. A nonzero high byte rules it out. Otherwise low - b borrows exactly when b is
// larger.
void JumpGtByteWord(Compiler& c, const Relation& r) {
    const std::string& b = r.left.name;
    const std::string& w = r.right.name;
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    EmitMovfw(c, MakeHighName2(w));
    if (SingleBank16(c))
        BranchNZ(c, k);
    else
        JumpIfNZ(c, k);
    EmitMovfw(c, b);
    EmitSubwfW(c, w);
    JumpIfNC(c, r.label);
    PostLocalLabel(c, k);
}

// word > byte. A nonzero high byte is enough to jump, and with a zero one b - low borrows when the
// low byte is larger.
void JumpGtWordByte(Compiler& c, const Relation& r) {
    const std::string& w = r.left.name;
    DrawLabel(c);
    ClearWatchdogBefore(c, r);
    EmitMovfw(c, MakeHighName2(w));
    JumpIfNZ(c, r.label);
    EmitMovfw(c, w);
    EmitSubwfW(c, r.right.name);
    JumpIfNC(c, r.label);
}

// Reached only for the constant 1 (1 > bit holds when the bit is clear).
void JumpGtConstantBit(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    JumpIfBit(c, 0, r.right.name, r.right.bit, r.label);
}

// Reached only for the constant 0.
void JumpGtBitConstant(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    JumpIfBit(c, 1, r.left.name, r.left.bit, r.label);
}

// x > y: x set and y clear. Also serves x < y with the operands exchanged.
void JumpGtBits(Compiler& c, const Relation& r) {
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    // A clear x rules the relation out, so this test goes to the local label k, and only the
    // second one goes to the target.
    JumpIfBit(c, 0, r.left.name, r.left.bit, k);
    JumpIfBit(c, 0, r.right.name, r.right.bit, r.label);
    PostLocalLabel(c, k);
}

// bit > word, which only bit 1 with word 0 satisfies. After the high byte is found to be 0, the
// stored bit minus the low byte must be neither zero nor a borrow.
void JumpGtBitWord(Compiler& c, const Relation& r) {
    const std::string& w = r.right.name;
    const std::string p = BitWorkByte(c);
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    BitToW(c, r.left.name, r.left.bit);
    EmitMovwf(c, p);
    EmitMovfTest(c, MakeHighName2(w));
    LocalJumpIfNZ(c, k);
    EmitMovfw(c, w);
    EmitSubwfW(c, p);
    JumpIfZ(c, k);
    JumpIfC(c, r.label);
    PostLocalLabel(c, k);
}

// word > bit. A nonzero high byte jumps at once. Otherwise low - bit is formed, with equality sent
// to k first because it sets the carry as well.
void JumpGtWordBit(Compiler& c, const Relation& r) {
    const std::string& w = r.left.name;
    const std::string p = BitWorkByte(c);
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    BitToW(c, r.right.name, r.right.bit);
    EmitMovwf(c, p);
    EmitMovfTest(c, MakeHighName2(w));
    JumpIfNZ(c, r.label);
    EmitMovfw(c, p);
    EmitSubwfW(c, w);
    LocalJumpIfZ(c, k);
    JumpIfC(c, r.label);
    PostLocalLabel(c, k);
}

// word > word, computed as b - a so that a borrow means a is larger and equality does not jump.
void JumpGtWords(Compiler& c, const Relation& r) {
    const std::string& a = r.left.name;
    const std::string& b = r.right.name;
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    if (c.device.core == Core::Bits18) {
        EmitMovfw(c, a);
        EmitSubwfW(c, b);
        EmitMovfw(c, MakeHighName2(a));
        EmitSubwfbW(c, MakeHighName2(b));
        return JumpIfNC(c, r.label);
    }
    EmitMovfw(c, MakeHighName2(a));
    EmitSubwfW(c, MakeHighName2(b));
    // Here a borrow means a has the larger high byte, so it goes straight to the target. A nonzero
    // result without a borrow means a is smaller and goes to k.
    JumpIfNC(c, r.label);
    JumpIfNZ(c, k);
    EmitMovfw(c, a);
    EmitSubwfW(c, b);
    JumpIfNC(c, r.label);
    PostLocalLabel(c, k);
}

// w > 0 holds for every word but 0.
void JumpGtWordConstant(Compiler& c, const Relation& r) {
    const std::string& w = r.left.name;
    const std::string wH = MakeHighName2(w);
    const uint32_t v = ConstantValue(r.right.name);
    const uint32_t lo = v & 0xFF, hi = v >> 8;
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    if (v == 0) {
        DrawLabel(c);
        TestWordZero(c, w);
        return JumpIfNZ(c, r.label);
    }
    if (v <= 255) {
        // w > 255 needs only a nonzero high byte, and Tstfsz skips the jump when it is 0.
        if (v == 255 && SingleBank16(c)) {
            EmitTstfsz(c, wH);
            return FJumpAfterSkip(c, r.label);
        }
        EmitMovfw(c, wH);
        JumpIfNZ(c, r.label);
        if (v == 255) return;
        // With the high byte 0, w > 254 leaves only a low byte of 255, recognised by its increment
        // giving 0.
        if (v == 254) {
            if (SingleBank16(c)) {
                EmitInfsnzW(c, w);
                return FJumpAfterSkip(c, r.label);
            }
            EmitIncfW(c, w);
            return JumpIfZ(c, r.label);
        }
        EmitMovlw(c, Decimal(v + 1));
        if (SingleBank16(c)) {
            EmitCpfslt(c, w);
            return FJumpAfterSkip(c, r.label);
        }
        EmitSubwfW(c, w);
        return JumpIfC(c, r.label);
    }
    // For v = 0x03FF, w > v means a high byte of at least 4, so the low byte is not compared. hi
    // must be below 255 for hi + 1 to fit.
    if (lo == 255) {
        EmitMovlw(c, Decimal(hi + 1));
        EmitSubwfW(c, wH);
        return JumpIfC(c, r.label);
    }
    if (SingleBank16(c)) {
        // w > v is w >= v + 1, and lo is not 255 here, so the 1 is added without a carry into hi.
        EmitMovlw(c, Decimal(lo + 1));
        EmitSubwfW(c, w);
        EmitMovlw(c, Decimal(hi));
        EmitSubwfbW(c, wH);
        return JumpIfC(c, r.label);
    }
    EmitMovlw(c, Decimal(hi));
    EmitSubwfW(c, wH);
    JumpIfNC(c, k);
    JumpIfNZ(c, r.label);
    // Once the high bytes are equal, a constant such as 0x0200 is exceeded by any nonzero low
    // byte, so a zero test replaces the subtraction.
    if (lo == 0) {
        EmitMovfw(c, w);
        JumpIfNZ(c, r.label);
    } else {
        EmitMovlw(c, Decimal(lo + 1));
        EmitSubwfW(c, w);
        JumpIfC(c, r.label);
    }
    PostLocalLabel(c, k);
}

// constant > word, tested as w < v by the borrow of w - v. Unlike JumpGeConstantWord it can
// subtract the constant itself, so a low byte of 255 needs no special path.
void JumpGtConstantWord(Compiler& c, const Relation& r) {
    const std::string& w = r.right.name;
    const std::string wH = MakeHighName2(w);
    const uint32_t v = ConstantValue(r.left.name);
    const uint32_t lo = v & 0xFF, hi = v >> 8;
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    if (v == 1) {
        TestWordZero(c, w);
        return JumpIfZ(c, r.label);
    }
    // w < 256 is the same as a zero high byte.
    if (v == 256) {
        EmitMovfw(c, wH);
        return JumpIfZ(c, r.label);
    }
    if (SingleBank16(c)) {
        if (v <= 255) {
            EmitMovfw(c, wH);
            // The high byte must be 0 to get past the branch to k. For 255 every remaining low
            // byte but 255 jumps. For smaller constants Cpfsgt skips the jump when the low byte
            // exceeds v - 1.
            if (v == 255) {
                BranchNZ(c, k);
                EmitIncfszW(c, w);
            } else {
                JumpIfNZ(c, k);
                EmitMovlw(c, Decimal(v - 1));
                EmitCpfsgt(c, w);
            }
            FJumpAfterSkip(c, r.label);
            return PostLocalLabel(c, k);
        }
        EmitMovlw(c, Decimal(lo));
        EmitSubwfW(c, w);
        EmitMovlw(c, Decimal(hi));
        EmitSubwfbW(c, wH);
        return JumpIfNC(c, r.label);
    }
    if (v <= 255) {
        EmitMovfw(c, wH);
        JumpIfNZ(c, k);
        EmitMovlw(c, Decimal(v));
        EmitSubwfW(c, w);
        JumpIfNC(c, r.label);
        return PostLocalLabel(c, k);
    }
    EmitMovlw(c, Decimal(hi));
    EmitSubwfW(c, wH);
    // A smaller high byte decides for the jump and a larger one against it. Only equal high bytes
    // let low - lo decide.
    JumpIfNC(c, r.label);
    JumpIfNZ(c, k);
    EmitMovlw(c, Decimal(lo));
    EmitSubwfW(c, w);
    JumpIfNC(c, r.label);
    PostLocalLabel(c, k);
}

// Less: the templates that keep the operands' order.

void JumpLtBytes(Compiler& c, const Relation& r) {
    ClearWatchdogBefore(c, r);
    EmitMovfw(c, r.right.name);
    // left - right borrows exactly when left is smaller, so equal bytes do not jump.
    EmitSubwfW(c, r.left.name);
    JumpIfNC(c, r.label);
}

// 0 < b holds for every byte but 0. The 12-bit core has no Sublw; Movfw sets Z as well.
void JumpLtConstantByte(Compiler& c, const Relation& r) {
    if (ConstantValue(r.left.name) != 0) return RunExchanged(c, r, JumpGtByteConstant);
    EmitMovfw(c, r.right.name);
    if (c.device.core == Core::Bits12) return JumpIfNZ(c, r.label);
    // Sublw computes 0 - W, which borrows for any nonzero W. A byte of 5 clears the carry and
    // jumps, and 0 leaves it set.
    EmitSublw(c, "0");
    JumpIfNC(c, r.label);
}

// 0 < word holds when either byte is nonzero. The high byte is tested first and jumps on its own,
// then the low byte decides. Other constants are exchanged into word > constant.
void JumpLtConstantWord(Compiler& c, const Relation& r) {
    if (ConstantValue(r.left.name) != 0) return RunExchanged(c, r, JumpGtWordConstant);
    const std::string& w = r.right.name;
    EmitMovfTest(c, MakeHighName2(w));
    JumpIfNZ(c, r.label);
    EmitMovfw(c, w);
    if (c.device.core == Core::Bits12) return JumpIfNZ(c, r.label);
    EmitSublw(c, "0");
    JumpIfNC(c, r.label);
}

// word < word, with the same subtraction a - b as JumpGeWords but the opposite carry test. On the
// cores without the borrow chain, a smaller high byte jumps to the target, a larger one goes to k,
// and equal ones pass on to the low bytes.
void JumpLtWords(Compiler& c, const Relation& r) {
    const std::string& a = r.left.name;
    const std::string& b = r.right.name;
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    if (c.device.core == Core::Bits18) {
        EmitMovfw(c, b);
        EmitSubwfW(c, a);
        EmitMovfw(c, MakeHighName2(b));
        EmitSubwfbW(c, MakeHighName2(a));
        return JumpIfNC(c, r.label);
    }
    EmitMovfw(c, MakeHighName2(b));
    EmitSubwfW(c, MakeHighName2(a));
    JumpIfNC(c, r.label);
    JumpIfNZ(c, k);
    EmitMovfw(c, b);
    EmitSubwfW(c, a);
    JumpIfNC(c, r.label);
    PostLocalLabel(c, k);
}

} // namespace compares
