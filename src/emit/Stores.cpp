/*
 * Writes the instructions that put W, a constant, a float literal or a label address into a
 * variable. Constant text is first read as a number: if that succeeds the bytes are worked out
 * here and zeros or repeated bytes get shorter code, otherwise the text goes to the assembler as
 * an expression. Multi-byte values are written top byte first, and W may be overwritten on the
 * way. On the 12-bit core the single-byte and bit stores end by copying a TRIS or OPTION shadow to
 * the hardware; while a hold is active that copy is put off, and the state in HeldShadow records
 * whether W still has the value.
 */
#include "emit/Stores.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "Compiler.h"
#include "emit/Instruction_lines.h"
#include "emit/Instructions.h"
#include "emit/Ram_banks.h"
#include "emit/Status_bits.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "symbols/Regs.h"

namespace {

std::string Part(std::string_view var, std::string_view suffix) { return std::string(var) + std::string(suffix); }

// Must name the same registers as EmitShadowUpdate: one missing here would get no copy after a bit
// store, and could not be held.
bool IsShadowName(std::string_view var) {
    return var == "TRISA" || var == "TRISB" || var == "TRISC" || var == "TRISIO" || var == "OPTION_REG";
}

} // namespace

// Gives a number only when the whole text is one; anything left over, such as an operator or a
// symbol, returns nullopt and callers hand the text to the assembler.
std::optional<int32_t> ReadConstantText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative) value = -value;
    // Decimals must fit a signed 32-bit value, so 4294967295 is no number here, while hexadecimal
    // keeps its low 32 bits: $FFFFFFFF gives -1.
    if (base == 10 && (value < INT32_MIN || value > INT32_MAX)) return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

namespace {

// Writes the bytes of a multi-byte constant one after another, keeping track of what W holds:
// 0 is Clrf and 255 on the 16-bit core is Setf (neither touches W), a byte that W already holds
// is one Movwf, anything else Movlw and Movwf.
class ByteRun {
public:
    explicit ByteRun(Compiler& c) : c_(c) {}

    // One ByteRun must write its bytes with no other change of W in between, since w_ is only what
    // this object last loaded. The bytes 1, 0, 1, 1 become Movlw 1, Movwf, Clrf, Movwf, Movwf.
    void Write(uint32_t value, std::string_view reg) {
        if (value == 0) return EmitClrf(c_, reg);
        if (value == 255 && c_.device.core == Core::Bits18) return EmitSetf(c_, reg);
        if (w_ != value) {
            EmitMovlw(c_, std::to_string(value));
            w_ = value;
        }
        EmitMovwf(c_, reg);
    }

private:
    // A value no byte has: W holds nothing known yet.
    static constexpr uint32_t kNothingKnown = 0x100;
    Compiler& c_;
    uint32_t w_ = kNothingKnown;
};

// The bytes of value, top first, into the registers named top first.
template <size_t N>
void WriteBytesTopFirst(Compiler& c, uint32_t value, const std::array<std::string, N>& regs) {
    ByteRun run(c);
    // For N = 2 and 0x1234 the shifts are 8 and then 0, giving 0x12 and then 0x34.
    for (size_t k = 0; k < N; ++k) run.Write((value >> (8 * (N - 1 - k))) & 0xFF, regs[k]);
}

std::array<std::string, 4> DwordPartsTopFirst(std::string_view var) {
    return {Part(var, "HHH"), Part(var, "HH"), Part(var, "H"), std::string(var)};
}

// An assembler expression for byte k (0 the lowest) of a constant that only the assembler knows.
std::string ByteOfExpression(std::string_view text, int k) {
    // The inner parentheses keep the shift from binding to only part of an expression such as A +
    // 1.
    return "((" + std::string(text) + ") >> " + std::to_string(8 * k) + ") & 255";
}

void WriteBitConstant(Compiler& c, uint32_t bitValue, std::string_view var, uint8_t bit) {
    if (bitValue & 1)
        EmitBsf(c, var, bit);
    else
        EmitBcf(c, var, bit);
    // Bsf and Bcf change the variable alone and leave W unrelated to it, so the hardware copy has
    // to be read back from RAM.
    if (c.device.core == Core::Bits12) EmitShadowUpdateFromRam(c, var);
}

void WarnBitAboveOne(Compiler& c) { ReportWarning(c, 1, "Values larger than 1 will be treated as 1"); }

// A float literal into an integer of `bits` bits: a fraction it loses is warned about with the value
// stored; a whole number is the integer literal it equals, with that literal's warning when the width
// holds it neither unsigned nor as two's complement (B = 2.0 and D = -2.0 store what they say).
void WarnFloatLiteralCut(Compiler& c, std::string_view text, int32_t whole, int64_t stored, std::string_view typeName, uint8_t bits) {
    const double value = ReadDecimalFloat(text);
    if (std::trunc(value) != value) return WarnValueTruncated(c, stored, typeName);
    // A bit has its own warning in the caller, and a 32-bit integer holds every value whole can
    // have.
    if (bits != 8 && bits != 16) return;
    const int64_t highest = (int64_t{1} << bits) - 1;
    // For 8 bits the accepted range is -128 to 255, so -2.0 passes silently and 300.0 is warned
    // about.
    const int64_t lowest = -(int64_t{1} << (bits - 1));
    if (whole > highest || whole < lowest) ReportWarning(c, 1, std::string("Value will overflow a ") + (bits == 8 ? "BYTE" : "WORD") + " size variable");
}

} // namespace

// W must hold the variable's value on entry, because Tris and Option send W to the hardware. For
// other names nothing is written.
void EmitShadowUpdate(Compiler& c, std::string_view var) {
    if (c.device.core != Core::Bits12) return;
    auto& held = c.out.HeldShadow;
    if (!held.name.empty() && held.name == var) {
        // Under a hold, the instruction count stands for the moment when W had the value; any
        // later instruction makes the note stale.
        held.inWAt = c.out.InstructionsWritten;
        return;
    }
    if (var == "TRISA") EmitTris(c, "PORTA");
    if (var == "TRISB" || var == "TRISIO") EmitTris(c, "PORTB");
    if (var == "TRISC") EmitTris(c, "PORTC");
    if (var == "OPTION_REG") EmitOption(c);
}

// For stores that leave the new value in RAM only. It overwrites W when it makes the copy.
void EmitShadowUpdateFromRam(Compiler& c, std::string_view var) {
    if (c.device.core != Core::Bits12 || !IsShadowName(var)) return;
    auto& held = c.out.HeldShadow;
    if (!held.name.empty() && held.name == var) {
        held.inWAt.reset();
        return;
    }
    EmitMovfw(c, var);
    EmitShadowUpdate(c, var);
}

// Only one shadow is held at a time. After a false return no new hold exists, and calling
// PassHeldShadowOn would end the one already running.
bool HoldShadowWrites(Compiler& c, std::string_view var) {
    auto& held = c.out.HeldShadow;
    if (c.device.core != Core::Bits12 || !IsShadowName(var) || !held.name.empty()) return false;
    held.name = std::string(var);
    held.inWAt.reset();
    return true;
}

void PassHeldShadowOn(Compiler& c, std::string_view var) {
    auto& held = c.out.HeldShadow;
    // If the store noted count 40 and the count is still 40, W can go straight to the hardware; at
    // 41 the value is loaded from RAM again. An empty note never matches.
    const bool inW = held.inWAt == c.out.InstructionsWritten;
    // The hold is ended first, otherwise the update below would be put off once more instead of
    // written.
    held = HeldShadowCopy{};
    if (inW) return EmitShadowUpdate(c, var);
    EmitShadowUpdateFromRam(c, var);
}

void StoreWToByte(Compiler& c, std::string_view var) {
    EmitMovwf(c, var);
    EmitShadowUpdate(c, var);
}

void StoreWToByte(Compiler& c, const Reg& var) {
    EmitMovwf(c, var);
    EmitShadowUpdate(c, var.text);
}

// Each pair of skips lets exactly one of Bsf and Bcf run, so the bit is written once, with its
// final level. W survives on the 16-bit core, but is cut to 0 or 1 on the others, and a 12-bit
// shadow replaces it.
void StoreWToBit(Compiler& c, std::string_view var, uint8_t bit) {
    const Reg reg = RegForSelection(c, var);
    // The bank is chosen before the tests, since a skip guards a single instruction and a bank
    // change after it would take the place of the bit write.
    SelectRamBank(c, reg);
    if (c.device.core == Core::Bits18) {
        EmitBtfscNoBank(c, "WREG", 0);
        EmitBsfNoBank(c, reg, bit);
        EmitBtfssNoBank(c, "WREG", 0);
        EmitBcfNoBank(c, reg, bit);
        return;
    }
    // Sets Z when bit 0 of W is clear: W = 6 gives Z set, so Bcf runs and Bsf is skipped. Neither
    // bit instruction alters Z, so the second test sees the same answer.
    EmitAndlw(c, "1");
    if (c.device.core == Core::Bits12) {
        EmitBtfscNoBank(c, "STATUS", kZero);
        EmitBcfNoBank(c, reg, bit);
        EmitBtfssNoBank(c, "STATUS", kZero);
        EmitBsfNoBank(c, reg, bit);
        return EmitShadowUpdateFromRam(c, var);
    }
    // Writes nothing while the bank chosen above is still the assumed one.
    SelectRamBank(c, reg);
    EmitSkpnz(c);
    EmitBcfNoBank(c, reg, bit);
    EmitSkpz(c);
    EmitBsfNoBank(c, reg, bit);
}

// Clrf leaves W alone, so the high byte can be cleared before W is stored.
void StoreWToWord(Compiler& c, std::string_view var) {
    EmitClrf(c, Part(var, "H"));
    EmitMovwf(c, var);
}

void StoreWToDword(Compiler& c, std::string_view var) {
    EmitClrf(c, Part(var, "HHH"));
    EmitClrf(c, Part(var, "HH"));
    EmitClrf(c, Part(var, "H"));
    EmitMovwf(c, var);
}

void LoadWConstant(Compiler& c, std::string_view text) {
    const std::optional<int32_t> number = ReadConstantText(text);
    if (!number) return EmitMovlw(c, text);
    // Only the low byte counts: -1 loads 255, and 256 becomes Clrw.
    const uint32_t n = static_cast<uint32_t>(*number) & 0xFF;
    if (n == 0) return EmitClrw(c);
    EmitMovlw(c, std::to_string(n));
}

// The zero and all-ones cases are judged by the low byte, so 256 clears the variable. Text that is
// no number takes the Movlw path unchanged.
void LoadByteConstant(Compiler& c, std::string_view text, std::string_view var) {
    const std::optional<int32_t> number = ReadConstantText(text);
    // The Movlw takes the value as given; the assembler keeps its low byte.
    const std::string literal = number ? std::to_string(*number) : std::string(text);
    const bool zero = number && (*number & 0xFF) == 0;
    const bool ones = number && (*number & 0xFF) == 0xFF;
    if (c.device.core == Core::Bits12) {
        if (zero) {
            EmitClrf(c, var);
            if (IsShadowName(var)) EmitClrw(c); // the copy to the hardware comes from W
        } else {
            EmitMovlw(c, literal);
            EmitMovwf(c, var);
        }
        return EmitShadowUpdate(c, var);
    }
    if (zero) return EmitClrf(c, var);
    if (ones) return EmitSetf(c, var);
    EmitMovlw(c, literal);
    // Movlw has already put the value into WREG, so a Movwf would only copy it onto itself.
    if (c.device.core == Core::Bits18 && var == "WREG") return;
    EmitMovwf(c, var);
}

// Text that is no number stores 0. A low byte above 1 stores 1 with a warning, as for 2.
void LoadBitConstant(Compiler& c, std::string_view text, std::string_view var, uint8_t bit) {
    uint32_t n = static_cast<uint32_t>(ReadConstantText(text).value_or(0)) & 0xFF;
    if (n > 1) {
        n = 1;
        WarnBitAboveOne(c);
    }
    WriteBitConstant(c, n, var, bit);
}

// A constant for an FSR pair takes one Lfsr where the device has it. The match is by address, so
// another name of FSR0L is recognized too.
void LoadWordConstant(Compiler& c, std::string_view text, std::string_view var) {
    if (c.device.core == Core::Bits18 && c.device.LfsrAllowed == 1) {
        const uint32_t address = RegOf(c, var).address;
        static constexpr std::string_view kPointers[] = {"FSR0L", "FSR1L", "FSR2L"};
        for (size_t k = 0; k < std::size(kPointers); ++k)
            if (address == RegOf(c, kPointers[k]).address) return EmitLfsr(c, std::to_string(k), text);
    }
    LoadWordConstantInto(c, text, Part(var, "H"), var);
}

// The fallback takes several instructions, which a preceding skip could not guard as one, hence
// the refusal. It calls LoadWordConstantInto directly, and a pointer other than 0, 1 or 2 writes
// nothing there.
void EmitLfsr(Compiler& c, std::string_view pointer, std::string_view lit) {
    if (c.device.LfsrAllowed == 1) return WriteInstruction(c, Pic::Lfsr, std::string(pointer) + "," + std::string(lit));
    if (pointer != "0" && pointer != "1" && pointer != "2") return;
    // Without Lfsr the pointer is loaded as a word, through the device's own high and low registers.
    RefuseSequenceAfterSkip(c, "Lfsr");
    const std::string fsr = "FSR" + std::string(pointer);
    LoadWordConstantInto(c, lit, fsr + "H", fsr + "L");
}

void LoadWordConstantInto(Compiler& c, std::string_view text, std::string_view high, std::string_view low) {
    const std::optional<int32_t> number = ReadConstantText(text);
    if (!number) {
        EmitMovlw(c, "high (" + std::string(text) + ")");
        EmitMovwf(c, high);
        EmitMovlw(c, "low (" + std::string(text) + ")");
        EmitMovwf(c, low);
        return;
    }
    // Numbers are cut to 16 bits, so -1 stores 255 in both bytes; 0x0505 needs one Movlw for its
    // two Movwf.
    WriteBytesTopFirst<2>(c, static_cast<uint32_t>(*number) & 0xFFFF, {std::string(high), std::string(low)});
}

void LoadDwordConstant(Compiler& c, std::string_view text, std::string_view var) {
    const std::optional<int32_t> number = ReadConstantText(text);
    const auto parts = DwordPartsTopFirst(var);
    if (number) return WriteBytesTopFirst<4>(c, static_cast<uint32_t>(*number), parts);
    // k counts bytes from the lowest while parts starts at the highest, so byte 3 goes to
    // parts[0].
    for (int k = 3; k >= 0; --k) {
        EmitMovlw(c, ByteOfExpression(text, k));
        EmitMovwf(c, parts[static_cast<size_t>(3 - k)]);
    }
}

// EncodeFloatConstant leaves its result in EncodedFloatBytes, with index 3 belonging to the top
// byte. One ByteRun spans all four, so equal neighbouring bytes share a Movlw.
void LoadFloatConstant(Compiler& c, std::string_view text, std::string_view var) {
    EncodeFloatConstant(c, text);
    const auto& bytes = c.lit.EncodedFloatBytes.bytes;
    ByteRun run(c);
    run.Write(bytes[3], Part(var, "HHH"));
    run.Write(bytes[2], Part(var, "HH"));
    run.Write(bytes[1], Part(var, "H"));
    run.Write(bytes[0], var);
}

// The warning is given here, before the value is cut to a plain byte: 300.0 warns and loads 44,
// while -2.0 loads 254 without one.
void LoadFloatLiteralToW(Compiler& c, std::string_view text) {
    const int32_t v = FloatLiteralInteger(c, text);
    const uint32_t n = static_cast<uint32_t>(v) & 0xFF;
    WarnFloatLiteralCut(c, text, v, n, "", 8);
    LoadWConstant(c, std::to_string(n));
}

void LoadFloatLiteralToByte(Compiler& c, std::string_view text, std::string_view var) {
    const int32_t v = FloatLiteralInteger(c, text);
    const uint32_t n = static_cast<uint32_t>(v) & 0xFF;
    WarnFloatLiteralCut(c, text, v, n, "BYTE", 8);
    LoadByteConstant(c, std::to_string(n), var);
}

void LoadFloatLiteralToBit(Compiler& c, std::string_view text, std::string_view var, uint8_t bit) {
    const int32_t v = FloatLiteralInteger(c, text);
    // Values above 1 store 1, and the rest store their bit 0, so -1 gives 1 and -2 gives 0. A
    // literal such as 2.5 gets both warnings.
    const uint32_t n = v > 1 ? 1 : static_cast<uint32_t>(v) & 1;
    WarnFloatLiteralCut(c, text, v, n, "BIT", 1);
    if (v > 1) WarnBitAboveOne(c);
    WriteBitConstant(c, n, var, bit);
}

void LoadFloatLiteralToWord(Compiler& c, std::string_view text, std::string_view var) {
    const int32_t v = FloatLiteralInteger(c, text);
    const uint32_t n = static_cast<uint32_t>(v) & 0xFFFF;
    WarnFloatLiteralCut(c, text, v, n, "WORD", 16);
    // Going through LoadWordConstant keeps the Lfsr form available for a float literal; n is at
    // most 65535, which reads back as a decimal.
    LoadWordConstant(c, std::to_string(n), var);
}

void LoadFloatLiteralToDword(Compiler& c, std::string_view text, std::string_view var) {
    const int32_t v = FloatLiteralInteger(c, text);
    WarnFloatLiteralCut(c, text, v, static_cast<uint32_t>(v), "DWORD", 32);
    // The value is passed as a number because the unsigned decimal text of a negative one, such as
    // 4294967295 for -1, would not read back as a constant.
    WriteBytesTopFirst<4>(c, static_cast<uint32_t>(v), DwordPartsTopFirst(var));
}

// Each byte is loaded on its own, so equal neighbours may repeat the Movlw that LoadFloatConstant
// would share.
void LoadFloatLiteralToFloat(Compiler& c, std::string_view text, std::string_view var) {
    EncodeFloatConstant(c, text);
    const auto texts = c.lit.EncodedFloatBytes.texts;
    LoadByteConstant(c, texts[3], Part(var, "HHH"));
    LoadByteConstant(c, texts[2], Part(var, "HH"));
    LoadByteConstant(c, texts[1], Part(var, "H"));
    LoadByteConstant(c, texts[0], var);
}

// The address is known only to the assembler, so its low byte is left as an expression.
// StoreWToByte also serves a 12-bit shadow.
void LoadLabelAddressToByte(Compiler& c, std::string_view label, std::string_view var) {
    c.stmt.AddressedLabel = label;
    EmitMovlw(c, "low " + std::string(label));
    StoreWToByte(c, var);
}

void LoadLabelAddressToWord(Compiler& c, std::string_view label, std::string_view var) {
    c.stmt.AddressedLabel = label;
    EmitMovlw(c, "high " + std::string(label));
    EmitMovwf(c, std::string(var) + "H");
    EmitMovlw(c, "low " + std::string(label));
    EmitMovwf(c, var);
}

// The upper two bytes are cleared because only the low 16 bits of the address are stored.
void LoadLabelAddressToDword(Compiler& c, std::string_view label, std::string_view var) {
    EmitClrf(c, std::string(var) + "HHH");
    EmitClrf(c, std::string(var) + "HH");
    LoadLabelAddressToWord(c, label, var);
}

// StoreWToBit looks at bit 0 of W alone, so the result is the lowest bit of the label's address.
void LoadLabelAddressToBit(Compiler& c, std::string_view label, std::string_view var, uint8_t bit) {
    EmitMovlw(c, "low " + std::string(label));
    StoreWToBit(c, var, bit);
}
