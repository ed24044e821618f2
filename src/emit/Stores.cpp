#include "emit/Stores.h"

#include <charconv>
#include <optional>
#include <string>

#include "Compiler.h"
#include "emit/Instructions.h"
#include "emit/Operands.h"

namespace {

bool Core16(const Compiler& c) { return c.device.CoreBits == 18; }

// A constant as generators pass it: a signed 32-bit decimal, or hexadecimal after "$" or "0x";
// leading blanks and a sign allowed. Anything else (a label, an expression) is no number.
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
    if (base == 10 && (value < INT32_MIN || value > INT32_MAX)) return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

void LoadWordByte(Compiler& c, uint32_t value, std::string_view reg) {
    if (value == 0) return EmitClrf(c, reg);
    if (value == 255 && Core16(c)) return EmitSetf(c, reg);
    EmitMovlw(c, std::to_string(value));
    EmitMovwf(c, reg);
}

} // namespace

void EmitShadowUpdate(Compiler& c, std::string_view var) {
    if (c.device.CoreBits != 12) return;
    if (var == "TRISA") EmitTris(c, "PORTA");
    if (var == "TRISB" || var == "TRISIO") EmitTris(c, "PORTB");
    if (var == "TRISC") EmitTris(c, "PORTC");
    if (var == "OPTION_REG") EmitOption(c);
}

void StoreWToByte(Compiler& c, std::string_view var) {
    EmitMovwf(c, var);
    EmitShadowUpdate(c, var);
}

void LoadWordConstant(Compiler& c, std::string_view text, std::string_view var) {
    if (Core16(c) && c.device.LfsrAllowed == 1) {
        const uint32_t address = GetVariableAddress(c, var);
        static constexpr std::string_view kPointers[] = {"FSR0L", "FSR1L", "FSR2L"};
        for (size_t k = 0; k < std::size(kPointers); ++k)
            if (address == GetVariableAddress(c, kPointers[k])) return EmitLfsr(c, std::to_string(k), text);
    }
    LoadWordConstantInto(c, text, std::string(var) + "H", var);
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
    const uint32_t value = static_cast<uint32_t>(*number) & 0xFFFF;
    const uint32_t h = value >> 8;
    const uint32_t l = value & 0xFF;
    LoadWordByte(c, h, high);
    const bool wHoldsHigh = h != 0 && !(h == 255 && Core16(c));
    if (wHoldsHigh && l == h) return EmitMovwf(c, low);
    LoadWordByte(c, l, low);
}
