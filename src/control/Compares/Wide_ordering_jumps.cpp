// The ordering jumps with a DWORD or FLOAT operand. DWORDs compare as signed 32-bit numbers: the
// top bytes with their sign bit inverted, the lower bytes unsigned, from the top down until a pair
// differs. A FLOAT goes through the float package's tests, except against a constant whose answer
// the sign and the raw bytes give.
#include "Compiler.h"
#include "control/Compares/Compare_templates.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "frontend/Literals.h"
#include "symbols/System_variables.h"

namespace compares {

namespace {

bool OrEqual(CompareOp op) { return op == CompareOp::Ge || op == CompareOp::Le; }

// The relation holds when A >= B (>=, <=) or A < B (>, <), A minus B being the subtraction.
void JumpOnFloatTest(Compiler& c, const Relation& r, std::string_view routine) {
    EmitCall(c, routine);
    FloatTestToZero(c);
    JumpIfZ(c, r.label);
}

} // namespace

// Members: >= and > of every pair with a DWORD, <= and < of two DWORDs.
void JumpOrderDword(Compiler& c, const Relation& r) {
    const bool mixed = r.left.letter != 'D' || r.right.letter != 'D';
    if (mixed)
        for (const std::string_view name : {"PP2", "PP2H", "PP2HH", "PP2HHH"}) UseSystemVariable(c, name);
    UseSystemVariable(c, "PP4");
    const std::string k = DrawLabel(c);
    ClearWatchdogBefore(c, r);
    CompareOperand left = r.left, right = r.right;
    if (left.letter != 'D') {
        WidenIntoDword(c, left);
        left = {'D', "PP2", 0};
    }
    if (right.letter != 'D') {
        WidenIntoDword(c, right);
        right = {'D', "PP2", 0};
    }
    // >= and <= of (x, y) are x - y and y - x without borrow; > and < are y - x and x - y with one.
    const bool leftFirst = r.op == CompareOp::Ge || r.op == CompareOp::Lt;
    const std::string& a = leftFirst ? left.name : right.name;
    const std::string& b = leftFirst ? right.name : left.name;
    const UpperByteNames pa = SplitDwordNames(a), pb = SplitDwordNames(b);
    EmitMovfw(c, pa.HHH);
    EmitXorlw(c, "128");
    EmitMovwf(c, "PP4");
    EmitMovfw(c, pb.HHH);
    EmitXorlw(c, "128");
    EmitSubwfW(c, "PP4");
    LocalJumpIfNZ(c, k);
    EmitMovfw(c, pb.HH);
    EmitSubwfW(c, pa.HH);
    LocalJumpIfNZ(c, k);
    EmitMovfw(c, pb.H);
    EmitSubwfW(c, pa.H);
    LocalJumpIfNZ(c, k);
    EmitMovfw(c, b);
    EmitSubwfW(c, a);
    PostLocalLabel(c, k);
    if (OrEqual(r.op)) return JumpIfC(c, r.label);
    JumpIfNC(c, r.label);
}

// >= and > with a FLOAT on either side (not a FLOAT against a constant): operand B is loaded
// first, because an integer reaches it through the accumulator.
void JumpOrderFloat(Compiler& c, const Relation& r) {
    const bool ge = r.op == CompareOp::Ge;
    if (ge)
        PrepareFloatCompareGe(c);
    else
        PrepareFloatCompareGt(c);
    if (r.right.letter == 'F') {
        LoadToFloatAccumulator(c, r.left);
        LoadToFloatOperandB(c, r.right);
    } else {
        LoadToFloatOperandB(c, r.right);
        LoadToFloatAccumulator(c, r.left);
    }
    JumpOnFloatTest(c, r, ge ? "TAGEB@32" : "TAGTB@32");
}

// f >= c. For two values of one sign the order of the four bytes read as one number, exponent
// first, is the order of their magnitudes.
void JumpGeFloatConstant(Compiler& c, const Relation& r) {
    const std::string& f = r.left.name;
    const UpperByteNames parts = SplitDwordNames(f);
    const std::string &fH = parts.H, &fHH = parts.HH, &fHHH = parts.HHH;
    const float v = ConstantFloat(r.right.name);
    const FloatEncoding e = EncodeFloatValue(v);
    const uint32_t number = (uint32_t{e.bytes[0]} << 24) | (uint32_t{e.bytes[1]} << 16) | (uint32_t{e.bytes[2]} << 8) | e.bytes[3];
    if (v == 0.0f) {
        EmitMovfw(c, f);
        JumpIfZ(c, r.label);
        return JumpIfBit(c, 0, fH, 7, r.label);
    }
    if (v > 0.0f && e.bytes[0] > 0 && e.bytes[1] == 0 && e.bytes[2] == 0 && e.bytes[3] == 0) {
        // A positive power of two: a positive f is at least as large when its exponent is.
        const std::string k = DrawLabel(c);
        JumpIfBit(c, 1, fH, 7, k);
        RunJump(c, CompareOp::Le, {'C', Decimal(e.bytes[0]), 0}, {'B', f, 0}, r.label);
        return PostLocalLabel(c, k);
    }
    if (c.device.core != Core::Bits18) {
        PrepareFloatCompareGe(c);
        LoadToFloatAccumulator(c, r.left);
        LoadToFloatOperandB(c, r.right);
        return JumpOnFloatTest(c, r, "TAGEB@32");
    }
    const auto subtract = [&](uint32_t n) {
        EmitMovlw(c, Decimal(n & 0xFF));
        EmitSubwfW(c, fHHH);
        EmitMovlw(c, Decimal((n >> 8) & 0xFF));
        EmitSubwfbW(c, fHH);
        EmitMovlw(c, Decimal((n >> 16) & 0xFF));
        EmitSubwfbW(c, fH);
        EmitMovlw(c, Decimal(n >> 24));
        EmitSubwfbW(c, f);
    };
    if (v < 0.0f) {
        // Any f of sign 0 is above; a negative f is not below c when its magnitude is at most c's.
        JumpIfBit(c, 0, fH, 7, r.label);
        subtract(number + 1);
        return JumpIfNC(c, r.label);
    }
    const std::string k = DrawLabel(c);
    EmitBtfsc(c, fH, 7);
    BranchAlways(c, k);
    subtract(number);
    JumpIfC(c, r.label);
    PostLocalLabel(c, k);
}

void JumpGtFloatConstant(Compiler& c, const Relation& r) {
    const std::string& f = r.left.name;
    if (ConstantFloat(r.right.name) == 0.0f) {
        const std::string k = DrawLabel(c);
        EmitMovfw(c, f);
        LocalJumpIfZ(c, k);
        JumpIfBit(c, 0, MakeHighName2(f), 7, r.label);
        return PostLocalLabel(c, k);
    }
    PrepareFloatCompareGt(c);
    LoadToFloatAccumulator(c, r.left);
    LoadToFloatOperandB(c, r.right);
    JumpOnFloatTest(c, r, "TAGTB@32");
}

} // namespace compares
