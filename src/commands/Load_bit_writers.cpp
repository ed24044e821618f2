/*
 * Emits the assembler that writes one bit of a variable when the bit's number is known only at run
 * time. Every public writer takes the same path: request the library routines, load the target's
 * address and leave the bit number in W, then pass WriteCarry a callback that emits the value. The
 * value is a callback because its code must stand between the two library calls. The address is
 * loaded before the number, since loading it can overwrite W.
 */
#include "commands/Load_bit_writers.h"

#include <functional>
#include <string>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "frontend/Literals.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Regs.h"
#include "symbols/System_variables.h"

namespace {

// IRP in STATUS, the ninth address bit for indirect access through FSR on the 14-bit core.
constexpr uint8_t kIrpBit = 7;

void RequestLoadBitRoutines(Compiler& c) {
    UseSystemVariable(c, "PP4");
    // LoadTargetAddress puts the address in PP0 on this core.
    if (c.device.core == Core::Bits12) {
        UseSystemVariable(c, "PP0");
        UseSystemVariable(c, "PP0H");
    } else if (c.device.core == Core::Bits14) {
        UseSystemVariable(c, "PP0");
    }
    RequestRoutine(c, &LibraryRequests::NeedABit);
    RequestRoutine(c, &LibraryRequests::NeedC2Fb);
}

// A target above address 255 of a 14-bit device is reached with the indirect bank bit set.
bool NeedsIrp(Compiler& c, std::string_view target) { return c.device.core == Core::Bits14 && GetVariableAddress(c, target) > 255; }

void LoadTargetAddress(Compiler& c, std::string_view target) {
    switch (c.device.core) {
    case Core::Bits12: return LoadByteConstant(c, target, "PP0");
    case Core::Bits18: return LoadWordConstant(c, std::to_string(GetVariableAddress(c, target)), "FSR0L");
    default:
        // movlw carries only the low eight bits: for a target at 288, FSR gets 32 and IRP supplies
        // the remaining 256.
        EmitMovlw(c, target);
        EmitMovwf(c, "FSR");
        if (NeedsIrp(c, target)) EmitBsfNoBank(c, "STATUS", kIrpBit);
    }
}

// W := the byte variable + offset (the carry, a@bit's ninth index bit, cleared by the addition).
void NumberFromByte(Compiler& c, std::string_view target, uint8_t offset, std::string_view number) {
    LoadTargetAddress(c, target);
    // The 12-bit core has no addlw, so the offset goes into W first and the variable is added to
    // it.
    if (c.device.core == Core::Bits12) {
        EmitMovlw(c, std::to_string(offset));
        return EmitAddwfW(c, number);
    }
    EmitMovfw(c, number);
    EmitAddlw(c, std::to_string(offset));
}

// W := offset, plus 1 when the BIT is set.
void NumberFromBit(Compiler& c, std::string_view target, std::string_view offsetText, std::string_view number, uint8_t numberBit) {
    LoadTargetAddress(c, target);
    EmitMovlw(c, offsetText);
    // btfsc skips the second movlw when the BIT is clear: with offset 3, W ends as 3 or 4.
    if (c.device.core == Core::Bits12) {
        EmitBtfsc(c, number, numberBit);
        return EmitMovlw(c, std::string(offsetText) + " + 1");
    }
    // The addlw is skipped when the BIT is clear, and movlw leaves the carry alone, so without
    // this a stale carry would reach a@bit.
    EmitClrc(c);
    EmitBtfsc(c, number, numberBit);
    EmitAddlw(c, "1");
}

// a@bit leaves through the common exit, which clears the indirect bank bit that c2@fb needs again.
// The paged call sets only the page bits, so the carry reaches c2@fb.
void WriteCarry(Compiler& c, std::string_view target, const std::function<void()>& valueToCarry) {
    EmitCall(c, "a@bit");
    valueToCarry();
    if (NeedsIrp(c, target)) EmitBsfNoBank(c, "STATUS", kIrpBit);
    EmitCall(c, "c2@fb");
}

std::function<void()> ByteValue(Compiler& c, std::string_view value) {
    // Rotating right moves bit 0 into the carry: 6 gives 0, 7 gives 1. The result goes to W, so
    // the variable keeps its value.
    return [&c, value] { EmitRrfW(c, value); };
}

std::function<void()> ConstantValueWriter(Compiler& c, std::string_view constant) {
    return [&c, constant] {
        // Decided while compiling, so a single carry instruction is emitted. Any non-zero constant
        // counts as 1; text that yields no constant counts as 0.
        const auto v = ReadConstantText(constant);
        if (v && *v != 0) return EmitSetc(c);
        EmitClrc(c);
    };
}

std::function<void()> BitValue(Compiler& c, std::string_view value, uint8_t valueBit) {
    return [&c, value, valueBit] {
        SelectRamBank(c, RegForSelection(c, value));
        // Clear first, then set: btfsc skips the set when the bit is 0.
        EmitClrc(c);
        EmitBtfsc(c, value, valueBit);
        EmitSetc(c);
    };
}

std::string OffsetText(uint8_t offset) { return std::to_string(offset); }

} // namespace

void EmitLoadBit_BB(Compiler& c, std::string_view value, std::string_view target, uint8_t offset, std::string_view number) {
    RequestLoadBitRoutines(c);
    NumberFromByte(c, target, offset, number);
    WriteCarry(c, target, ByteValue(c, value));
}

void EmitLoadBit_BT(Compiler& c, std::string_view value, std::string_view target, uint8_t offset, std::string_view number,
                    uint8_t numberBit) {
    RequestLoadBitRoutines(c);
    // The offset travels as text because the 12-bit path appends " + 1" to it for the assembler to
    // work out.
    NumberFromBit(c, target, OffsetText(offset), number, numberBit);
    WriteCarry(c, target, ByteValue(c, value));
}

void EmitLoadBit_CB(Compiler& c, std::string_view constant, std::string_view target, uint8_t offset, std::string_view number) {
    RequestLoadBitRoutines(c);
    NumberFromByte(c, target, offset, number);
    WriteCarry(c, target, ConstantValueWriter(c, constant));
}

void EmitLoadBit_CT(Compiler& c, std::string_view constant, std::string_view target, uint8_t offset, std::string_view number,
                    uint8_t numberBit) {
    RequestLoadBitRoutines(c);
    NumberFromBit(c, target, OffsetText(offset), number, numberBit);
    WriteCarry(c, target, ConstantValueWriter(c, constant));
}

void EmitLoadBit_TB(Compiler& c, std::string_view value, uint8_t valueBit, std::string_view target, uint8_t offset,
                    std::string_view number) {
    RequestLoadBitRoutines(c);
    NumberFromByte(c, target, offset, number);
    WriteCarry(c, target, BitValue(c, value, valueBit));
}

void EmitLoadBit_TT(Compiler& c, std::string_view value, uint8_t valueBit, std::string_view target, uint8_t offset,
                    std::string_view number, uint8_t numberBit) {
    RequestLoadBitRoutines(c);
    // Two separate bit tests result: the number's before a@bit, the value's after it.
    NumberFromBit(c, target, OffsetText(offset), number, numberBit);
    WriteCarry(c, target, BitValue(c, value, valueBit));
}
