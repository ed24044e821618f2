/*
 * Answers questions about registers and constants for the operator code and emits short bit
 * sequences. The two bit stores hold the value in a STATUS flag, then write dest through two
 * opposite skips, so exactly one write runs. A skip covers one instruction, so dest's bank is
 * selected before both.
 */
#include "operators/Operator_helpers.h"

#include "Compiler.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "emit/Ram_banks.h"
#include "symbols/Operands.h"
#include "symbols/Regs.h"
#include "symbols/System_variables.h"


// Only addresses are compared, so two bits of one byte also match.
bool SameVariable(Compiler& c, std::string_view a, std::string_view b) { return GetVariableAddress(c, a) == GetVariableAddress(c, b); }

bool SkipCanGuard(Compiler& c, std::string_view tested, std::string_view guarded) {
    const Reg t = RegForSelection(c, tested);
    const Reg g = RegForSelection(c, guarded);
    if (IsUnbankedRegister(c, t) || IsUnbankedRegister(c, g)) return true;
    const uint32_t a = t.address;
    const uint32_t b = g.address;
    // On a 14-bit core 0x20 and 0x6F share a bank, 0x6F and 0xA0 do not.
    switch (c.device.core) {
    case Core::Bits12: return (a & 0xFFE0u) == (b & 0xFFE0u);
    case Core::Bits18: return (a >> 8) == (b >> 8);
    default: return (a & 0xFF80u) == (b & 0xFF80u);
    }
}

std::string Decimal(uint32_t value) { return std::to_string(value); }

uint32_t LowByte(std::string_view constant) { return ConstantValue(constant) & 0xFFu; }

uint32_t MultiplyConstantValue(std::string_view constant) {
    // -5 (0xFFFFFFFB) becomes 0xFFFB, 65531; -70000 (0xFFFEEE90) keeps all 32 bits.
    const uint32_t value = ConstantValue(constant);
    return (value >> 16) == 0xFFFFu ? value & 0xFFFFu : value;
}

// The source is read before dest is written. A set source bit skips setdc, so the flag stays 0 and
// the bcf runs.
void StoreInvertedBit(Compiler& c, std::string_view src, uint8_t srcBit, std::string_view dest, uint8_t destBit) {
    EmitClrdc(c);
    EmitBtfss(c, src, srcBit);
    EmitSetdc(c);
    SelectRamBank(c, RegForSelection(c, dest));
    EmitSkpndc(c);
    EmitBsfNoBank(c, dest, destBit);
    EmitSkpdc(c);
    EmitBcfNoBank(c, dest, destBit);
}

// bcf and bsf leave Z alone, so the second skip tests the same flag as the first.
void StoreNonZeroAsBit(Compiler& c, std::string_view dest, uint8_t destBit) {
    SelectRamBank(c, RegForSelection(c, dest));
    EmitSkpnz(c);
    EmitBcfNoBank(c, dest, destBit);
    EmitSkpz(c);
    EmitBsfNoBank(c, dest, destBit);
}

OperandSlot BitAsByte(Compiler& c, const OperandSlot& bit, std::string_view work) {
    UseSystemVariable(c, work);
    MoveBitToByte(c, bit.text, bit.bit, work);
    return {std::string(work), 0, 0};
}
