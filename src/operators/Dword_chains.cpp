#include "operators/Dword_chains.h"

#include <array>
#include <optional>
#include <utility>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "emit/Ram_banks.h"
#include "emit/Status_bits.h"
#include "emit/Stores.h"
#include "frontend/Messages.h"
#include "operators/Operator_helpers.h"
#include "symbols/Regs.h"
#include "symbols/System_variables.h"

namespace {

constexpr int kBytes = 4;

bool IsVariable(const DwordOperand& op) { return !op.name.empty(); }

// Byte k of an operand: a variable's byte by name, or a constant byte (0 above a narrower variable).
struct OperandByte {
    std::string name;
    uint32_t value = 0;
    bool IsName() const { return !name.empty(); }
};

using ByteNames = std::array<std::string, kBytes>;

ByteNames NamesOf(std::string_view name, bool destination) {
    const UpperByteNames upper = destination ? SplitDwordNames2(name) : SplitDwordNames(name);
    return {std::string(name), upper.H, upper.HH, upper.HHH};
}

std::array<OperandByte, kBytes> BytesOf(const DwordOperand& op) {
    std::array<OperandByte, kBytes> bytes;
    if (!IsVariable(op)) {
        for (int k = 0; k < kBytes; ++k) bytes[k].value = (op.value >> (8 * k)) & 0xFFu;
        return bytes;
    }
    const ByteNames names = NamesOf(op.name, false);
    for (int k = 0; k < op.width && k < kBytes; ++k) bytes[k].name = names[k];
    return bytes;
}

// What the two chains share: the operands' bytes, the destination's names, what W is known to hold
// (so that a run of equal constant bytes loads W once) and the guarded carry steps of the cores
// without an add or subtract with carry.
class ByteChain {
public:
    ByteChain(Compiler& c, const DwordOperand& a, const DwordOperand& b, std::string_view dest)
        : c_(c), a_(BytesOf(a)), b_(BytesOf(b)), d_(NamesOf(dest, true)),
          inPlace_(IsVariable(a) && SameVariable(c, dest, a.name)) {}

protected:
    // The destination byte already holds the left operand's byte: the step works on it in place.
    bool Own(int k) const { return inPlace_ && a_[k].IsName(); }

    // Every byte from k up is zero in both operands.
    bool RestZero(int k) const {
        for (int j = k; j < kBytes; ++j)
            if (a_[j].IsName() || b_[j].IsName() || a_[j].value != 0 || b_[j].value != 0) return false;
        return true;
    }

    void LoadW(uint32_t value) {
        if (w_ == value) return;
        EmitMovlw(c_, Decimal(value));
        w_ = value;
    }
    void ForgetW() { w_.reset(); }

    void CopyByte(const std::string& src, const std::string& dst) {
        MoveByte(c_, src, dst);
        ForgetW();
    }
    void LoadConstantByte(uint32_t value, const std::string& dst) {
        LoadByteConstant(c_, Decimal(value), dst);
        ForgetW();
    }

    // y := y + x + carry (add) or y := y - x - borrow (subtract), the carry out exact: with a carry
    // (or borrow) in, x is incremented first, and when that wraps to 0 the step is skipped, which
    // leaves the carry (or borrow) standing as it must. The increment guards the step as a skip
    // only when both registers are reachable in one bank; otherwise it jumps around it.
    void GuardedStep(const std::string& x, const std::string& y, bool add) {
        EmitMovfw(c_, x);
        ForgetW();
        if (SkipCanGuard(c_, x, y)) {
            add ? EmitSkpnc(c_) : EmitSkpc(c_);
            EmitIncfszW(c_, x);
            return add ? EmitAddwfF(c_, y) : EmitSubwfF(c_, y);
        }
        const ExprLabels labels = MakeExprLabels(c_, 2);
        EmitBitTestJump(c_, add ? 0 : 1, "STATUS", kCarry, labels[0]);
        EmitIncfJumpIfZero(c_, x, labels[1], kToW);
        EmitAsmLine(c_, labels[0]);
        add ? EmitAddwfF(c_, y) : EmitSubwfF(c_, y);
        // The jumps arrive in bank 0: the code after the label must find that bank either way.
        ResetRamBank(c_);
        EmitAsmLine(c_, labels[1]);
    }

    Compiler& c_;
    std::array<OperandByte, kBytes> a_;
    std::array<OperandByte, kBytes> b_;
    ByteNames d_;
    bool inPlace_;
    std::optional<uint32_t> w_;
};

// ---------------------------------------------------------------- sums

// The left operand is a variable; the right one may be a constant.
class SumChain : ByteChain {
public:
    using ByteChain::ByteChain;

    void Write() {
        bool carry = false;  // a carry may come in from the byte below
        bool defined = false; // some step has set the carry
        for (int k = 0; k < kBytes; ++k) {
            if (carry && RestZero(k)) {
                CarryIntoTop(k);
                return;
            }
            if (!carry) {
                carry = FirstStep(k);
                defined = defined || carry;
                continue;
            }
            c_.device.core == Core::Bits18 ? StepWithCarry16(k) : StepWithCarry(k);
        }
        // Nothing was added (a constant 0, or its zero bytes): no overflow.
        if (!defined) EmitClrc(c_);
    }

private:
    // The lowest byte that adds anything: no carry comes in. Returns whether it added (a byte
    // that only copies leaves no carry for the next one).
    bool FirstStep(int k) {
        const OperandByte& x = a_[k];
        const OperandByte& y = b_[k];
        const std::string& d = d_[k];
        if (x.IsName() && y.IsName()) {
            EmitMovfw(c_, y.name);
            ForgetW();
            if (Own(k)) {
                EmitAddwfF(c_, d);
                return true;
            }
            EmitAddwfW(c_, x.name);
            EmitMovwf(c_, d);
            return true;
        }
        if (!x.IsName() && !y.IsName()) {
            LoadConstantByte(x.value + y.value, d);
            return false;
        }
        const OperandByte& var = x.IsName() ? x : y;
        const uint32_t value = x.IsName() ? y.value : x.value;
        const bool own = x.IsName() && Own(k);
        if (value == 0) {
            if (!own) CopyByte(var.name, d);
            return false;
        }
        // The 16-bit core's increment sets the carry; the others' does not.
        const bool increment = value == 1 && c_.device.core == Core::Bits18;
        if (!increment) LoadW(value);
        if (own) {
            increment ? EmitIncfF(c_, d) : EmitAddwfF(c_, d);
            return true;
        }
        increment ? EmitIncfW(c_, var.name) : EmitAddwfW(c_, var.name);
        ForgetW();
        EmitMovwf(c_, d);
        return true;
    }

    void StepWithCarry16(int k) {
        const OperandByte& x = a_[k];
        const OperandByte& y = b_[k];
        const std::string& d = d_[k];
        if (x.IsName() && y.IsName()) {
            EmitMovfw(c_, y.name);
            ForgetW();
            if (Own(k)) return EmitAddwfcF(c_, d);
            EmitAddwfcW(c_, x.name);
            return EmitMovwf(c_, d);
        }
        if (x.IsName() || y.IsName()) {
            const OperandByte& var = x.IsName() ? x : y;
            LoadW(x.IsName() ? y.value : x.value);
            if (x.IsName() && Own(k)) return EmitAddwfcF(c_, d);
            EmitAddwfcW(c_, var.name);
            ForgetW();
            return EmitMovwf(c_, d);
        }
        LoadW(x.value + y.value);
        EmitClrf(c_, d);
        EmitAddwfcF(c_, d);
    }

    void StepWithCarry(int k) {
        const OperandByte& x = a_[k];
        const OperandByte& y = b_[k];
        const std::string& d = d_[k];
        if (x.IsName() && y.IsName()) {
            if (!Own(k)) CopyByte(x.name, d);
            return GuardedStep(y.name, d, true);
        }
        if (x.IsName() || y.IsName()) {
            const OperandByte& var = x.IsName() ? x : y;
            if (!(x.IsName() && Own(k))) CopyByte(var.name, d);
            return AddConstantWithCarry(x.IsName() ? y.value : x.value, d);
        }
        EmitClrf(c_, d);
        AddConstantWithCarry(x.value + y.value, d);
    }

    // d := d + value + carry on the cores without Addwfc (and the 12-bit core without Addlw): W is
    // chosen between value and value + 1 by the carry. Adding 255 with the carry in adds 256, which
    // leaves d as it is and the carry set, so the add is skipped then.
    void AddConstantWithCarry(uint32_t value, const std::string& d) {
        SelectRamBank(c_, RegForSelection(c_, d));
        if (value == 255) {
            LoadW(255);
            EmitSkpc(c_);
            return EmitAddwfF(c_, d);
        }
        if (value == 0) {
            LoadW(1);
            EmitSkpnc(c_);
            return EmitAddwfF(c_, d);
        }
        EmitMovlw(c_, Decimal(value));
        EmitSkpnc(c_);
        EmitMovlw(c_, Decimal(value + 1));
        ForgetW();
        EmitAddwfF(c_, d);
    }

    // Only the carry reaches byte k and nothing above it: the byte takes the carry, the others 0.
    void CarryIntoTop(int k) {
        EmitClrf(c_, d_[k]);
        EmitRlfF(c_, d_[k]);
        for (int j = k + 1; j < kBytes; ++j) EmitClrf(c_, d_[j]);
    }
};

// ---------------------------------------------------------------- differences

class DifferenceChain : ByteChain {
public:
    using ByteChain::ByteChain;

    void Write() {
        bool borrow = false;  // a borrow may come in from the byte below
        bool defined = false; // some step has set the carry
        for (int k = 0; k < kBytes; ++k) {
            if (borrow && RestZero(k)) return ExtendBorrow(k);
            if (!borrow) {
                borrow = FirstStep(k);
                defined = defined || borrow;
                continue;
            }
            c_.device.core == Core::Bits18 ? StepWithBorrow16(k) : StepWithBorrow(k);
        }
        // Nothing was subtracted (a constant 0, or its zero bytes): no borrow.
        if (!defined) EmitSetc(c_);
    }

private:
    bool FirstStep(int k) {
        const OperandByte& x = a_[k];
        const OperandByte& y = b_[k];
        const std::string& d = d_[k];
        if (x.IsName() && y.IsName()) {
            EmitMovfw(c_, y.name);
            ForgetW();
            if (Own(k)) {
                EmitSubwfF(c_, d);
                return true;
            }
            EmitSubwfW(c_, x.name);
            EmitMovwf(c_, d);
            return true;
        }
        if (x.IsName()) return FirstStepMinusConstant(k);
        if (y.IsName()) {
            // A constant byte minus the variable's byte. The 12-bit core has no Sublw.
            if (c_.device.core == Core::Bits12) {
                LoadConstantByte(x.value, d);
                EmitMovfw(c_, y.name);
                ForgetW();
                EmitSubwfF(c_, d);
                return true;
            }
            EmitMovfw(c_, y.name);
            EmitSublw(c_, Decimal(x.value));
            ForgetW();
            EmitMovwf(c_, d);
            return true;
        }
        LoadConstantByte(x.value, d);
        if (y.value == 0) return false;
        LoadW(y.value);
        EmitSubwfF(c_, d);
        return true;
    }

    bool FirstStepMinusConstant(int k) {
        const std::string& x = a_[k].name;
        const uint32_t value = b_[k].value;
        const std::string& d = d_[k];
        const bool own = Own(k);
        if (value == 0) {
            if (!own) CopyByte(x, d);
            return false;
        }
        // On the 16-bit core the decrement sets the carry as a subtraction of 1 does, and the
        // increment's carry serves subtracting 255: x - 255 is x + 1 with 256 borrowed from the
        // byte above unless the increment carried, which is how the next Subwfb reads the carry.
        if (c_.device.core == Core::Bits18 && (value == 1 || value == 255)) {
            const bool down = value == 1;
            if (own) {
                down ? EmitDecfF(c_, d) : EmitIncfF(c_, d);
                return true;
            }
            down ? EmitDecfW(c_, x) : EmitIncfW(c_, x);
            ForgetW();
            EmitMovwf(c_, d);
            return true;
        }
        LoadW(value);
        if (own) {
            EmitSubwfF(c_, d);
            return true;
        }
        EmitSubwfW(c_, x);
        ForgetW();
        EmitMovwf(c_, d);
        return true;
    }

    void StepWithBorrow16(int k) {
        const OperandByte& x = a_[k];
        const OperandByte& y = b_[k];
        const std::string& d = d_[k];
        if (x.IsName() && y.IsName()) {
            EmitMovfw(c_, y.name);
            ForgetW();
            if (Own(k)) return EmitSubwfb(c_, d, kToF);
            EmitSubwfbW(c_, x.name);
            return EmitMovwf(c_, d);
        }
        if (x.IsName()) {
            LoadW(y.value);
            if (Own(k)) return EmitSubwfb(c_, d, kToF);
            EmitSubwfbW(c_, x.name);
            ForgetW();
            return EmitMovwf(c_, d);
        }
        if (y.IsName()) {
            LoadW(x.value);
            EmitSubfwb(c_, y.name, kToW);
            ForgetW();
            return EmitMovwf(c_, d);
        }
        LoadConstantByte(x.value, d);
        LoadW(y.value);
        EmitSubwfb(c_, d, kToF);
    }

    void StepWithBorrow(int k) {
        const OperandByte& x = a_[k];
        const OperandByte& y = b_[k];
        const std::string& d = d_[k];
        if (x.IsName()) {
            if (!Own(k)) CopyByte(x.name, d);
        } else {
            LoadConstantByte(x.value, d);
        }
        if (y.IsName()) return GuardedStep(y.name, d, false);
        SubtractConstantWithBorrow(y.value, d);
    }

    // d := d - value - borrow on the cores without Subwfb: W is chosen between value and value + 1
    // by the carry. Subtracting 255 with a borrow in subtracts 256, which leaves d as it is and the
    // borrow standing, so the subtraction is skipped then.
    void SubtractConstantWithBorrow(uint32_t value, const std::string& d) {
        SelectRamBank(c_, RegForSelection(c_, d));
        if (value == 255) {
            LoadW(255);
            EmitSkpnc(c_);
            return EmitSubwfF(c_, d);
        }
        if (value == 0) {
            LoadW(1);
            EmitSkpc(c_);
            return EmitSubwfF(c_, d);
        }
        EmitMovlw(c_, Decimal(value));
        EmitSkpc(c_);
        EmitMovlw(c_, Decimal(value + 1));
        ForgetW();
        EmitSubwfF(c_, d);
    }

    // Only a borrow reaches byte k and the bytes above it: each becomes 255 with a borrow, 0
    // without. The borrow stands after each byte (the 16-bit core's decrement of 0 keeps it).
    void ExtendBorrow(int k) {
        for (int j = k; j < kBytes; ++j) {
            EmitClrf(c_, d_[j]);
            EmitSkpc(c_);
            EmitDecfF(c_, d_[j]);
        }
    }
};

} // namespace

DwordOperand ByteOperand(std::string_view name) { return {std::string(name), 0, 1}; }
DwordOperand WordOperand(std::string_view name) { return {std::string(name), 0, 2}; }
DwordOperand DwordVariable(std::string_view name) { return {std::string(name), 0, 4}; }
DwordOperand ConstantOperand(std::string_view text) { return {"", ConstantValue(text), 0}; }

DwordOperand OperandOfLetter(char letter, std::string_view text) {
    switch (letter) {
    case 'B': return ByteOperand(text);
    case 'W': return WordOperand(text);
    case 'C': return ConstantOperand(text);
    default: return DwordVariable(text);
    }
}

void EmitDwordSum(Compiler& c, DwordOperand left, DwordOperand right, std::string_view dest) {
    // The variable that is the destination goes first, else the wider variable; a constant last.
    bool exchange = !IsVariable(left);
    if (IsVariable(left) && IsVariable(right) && !SameVariable(c, dest, left.name))
        exchange = SameVariable(c, dest, right.name) || right.width > left.width;
    if (exchange) std::swap(left, right);
    SumChain(c, left, right, dest).Write();
}

void EmitDwordDifference(Compiler& c, const DwordOperand& left, const DwordOperand& right, std::string_view dest) {
    const bool intoLeft = IsVariable(left) && SameVariable(c, dest, left.name);
    const bool intoRight = IsVariable(right) && SameVariable(c, dest, right.name);
    // Byte by byte the 12- and 14-bit chains write a destination byte before they read the right
    // operand's byte; the 16-bit chain reads first.
    if (intoRight && !intoLeft && c.device.core != Core::Bits18) {
        DeclareWorkPP2Dword(c);
        DifferenceChain(c, left, right, "PP2").Write();
        return MoveDword(c, "PP2", dest);
    }
    DifferenceChain(c, left, right, dest).Write();
}
