/*
 * Turns the operands of a step into Operand records, loads results already folded to a constant,
 * and writes a counted loop around a sequence of instructions. ReadOperand takes a constant's
 * width from ConstantBytes and a variable's from ResultBytes. The loop keeps its count in PP4, so
 * the body passed in must leave PP4 alone.
 */
#include "operators/Operand_bytes.h"

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Name_helpers.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "operators/Operator_helpers.h"
#include "symbols/System_variables.h"

namespace opbytes {

namespace {

std::string NextShiftLabel(Compiler& c) { return NewLabel(c, kShiftLoopLabel); }

// A label that a jump reaches: the code after it selects its banks afresh.
void PostLoopLabel(Compiler& c, const std::string& label) {
    EmitAsmLine(c, label);
    MarkRamBankUnknown(c);
}

} // namespace

void EmitCountedLoop(Compiler& c, bool mayBeZero, const std::function<void()>& body) {
    UseSystemVariable(c, "PP4");
    EmitMovwf(c, "PP4");
    const std::string top = NextShiftLabel(c);
    const std::string test = mayBeZero ? NextShiftLabel(c) : "";
    // The test stands at the bottom, so a count that may be 0 is raised by one and enters there.
    // Count 0: 1 drops to 0 and the body is passed over. Count 3: 4 drops to 3, then three runs.
    // Count 255 wraps to 0 and drops back to 255.
    if (mayBeZero) {
        EmitIncfF(c, "PP4");
        if (JumpPageCount(c) > 1) EmitJump(c, test);
        else if (c.device.core == Core::Bits18) EmitBra(c, test);
        else EmitGoto(c, test);
    }
    PostLoopLabel(c, top);
    body();
    if (mayBeZero) PostLoopLabel(c, test);
    if (JumpPageCount(c) > 1) return EmitDecfJumpIfNotZero(c, "PP4", top, 1);
    // decfsz skips a single instruction, so the jump back must be just one.
    EmitDecfszF(c, "PP4");
    if (c.device.core == Core::Bits18) return EmitBra(c, top);
    EmitGoto(c, top);
}

// k must be 0 to 3, the entries of the suffix table.
std::string Operand::Byte(int k) const {
    constexpr std::string_view kSuffixes[] = {"", "H", "HH", "HHH"};
    return name + std::string(kSuffixes[k]);
}

// A negative constant counts by its 32-bit pattern: -1 is 0xFFFFFFFF and takes 4.
int ConstantBytes(uint32_t value) {
    if (value <= 0xFFu) return 1;
    return value <= 0xFFFFu ? 2 : 4;
}

int ResultBytes(char letter) {
    if (letter == 'W') return 2;
    return letter == 'D' ? 4 : 1;
}

Operand ReadOperand(char letter, const OperandSlot& slot) {
    Operand o;
    o.letter = letter;
    switch (letter) {
    case 'C':
        o.value = ConstantValue(slot.text);
        o.bytes = ConstantBytes(o.value);
        break;
    case 'T':
        o.name = slot.text;
        o.bit = slot.bit;
        break;
    case 'A': break;
    default:
        o.name = slot.text;
        o.bytes = ResultBytes(letter);
        break;
    }
    return o;
}

void LoadFoldedResult(Compiler& c, const Operand& dest, uint32_t value) {
    switch (dest.letter) {
    case 'A': return LoadWConstant(c, SignedDecimalText(value));
    case 'B': return LoadByteConstant(c, SignedDecimalText(value), dest.name);
    case 'T': return LoadBitConstant(c, SignedDecimalText(value), dest.name, dest.bit);
    case 'W': return LoadWordConstant(c, SignedDecimalText(value), dest.name);
    default: return LoadDwordConstant(c, std::to_string(value), dest.name);
    }
}

} // namespace opbytes
