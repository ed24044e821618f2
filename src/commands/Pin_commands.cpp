/*
 * Turns the five pin statements into instructions or library calls, chosen by the type the operand
 * resolves to. HIGH, LOW, INPUT and OUTPUT differ only in a constant PinCommand row and share one
 * path: CompilePinCommand sorts out expressions, then DrivePin hands the operand to a port-bit,
 * whole-port or pin-number emitter. TOGGLE has its own type switch and refusal messages. Where
 * both a level and a direction are emitted, the level goes first, so a pin turning from input to
 * output starts at the new level instead of whatever its latch held.
 */
#include "commands/Pin_commands.h"

#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Parser.h"
#include "expr/Variable_counter.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// What one level or direction statement writes.
struct PinCommand {
    std::string_view keyword;
    // CompilePinCommand also takes an empty level as the mark of INPUT and OUTPUT and refuses them
    // an expression.
    std::string_view level;     // "1" or "0" written into the port bit; empty: direction only
    std::string_view portLevel; // "255" or "0" written into a whole port
    std::string_view direction; // "1" input, "0" output
    std::string_view routine;   // library entry taking the pin number in W
    bool LibraryRequests::*flag;
};

constexpr PinCommand kHigh{"HIGH", "1", "255", "0", "high@n", &LibraryRequests::NeedHighN};
constexpr PinCommand kLow{"LOW", "0", "0", "0", "low@n", &LibraryRequests::NeedLowN};
constexpr PinCommand kInput{"INPUT", "", "", "1", "input", &LibraryRequests::NeedInput};
constexpr PinCommand kOutput{"OUTPUT", "", "", "0", "output", &LibraryRequests::NeedOutput};

// The pin-number routines convert the number in PP4 (c@pin), which the program must therefore have.
void RequestPinRoutine(Compiler& c, const PinCommand& cmd) {
    UseSystemVariable(c, "PP4");
    RequestRoutine(c, &LibraryRequests::NeedCPin);
    RequestRoutine(c, cmd.flag);
}

// The direction of one port bit: the shadow and Tris on the 12-bit core, the TRIS bit elsewhere.
void SetBitDirection(Compiler& c, std::string_view direction, std::string_view reg, uint8_t bit) {
    if (c.device.core == Core::Bits12) return SetPinDirection12(c, direction, reg, bit);
    const std::string tris = GetTrisRegisterOfPort(c, reg);
    LoadBitConstant(c, direction, tris, bit);
}

void DrivePortBit(Compiler& c, const PinCommand& cmd, std::string_view reg, uint8_t bit) {
    if (!cmd.level.empty()) LoadBitConstant(c, cmd.level, reg, bit);
    SetBitDirection(c, cmd.direction, reg, bit);
}

// LOW on a port writes 0 to the port and then 0 to the direction register; INPUT leaves the port
// alone and writes 255 to the direction register.
void DriveWholePort(Compiler& c, const PinCommand& cmd, std::string_view port) {
    if (!cmd.level.empty()) LoadByteConstant(c, cmd.portLevel, port);
    const std::string_view portDirection = cmd.direction == "1" ? "255" : "0";
    if (c.device.core == Core::Bits12) return SetPortDirection12(c, portDirection, port);
    const std::string tris = GetTrisRegisterOfPort(c, port);
    if (cmd.direction == "1") return LoadByteConstant(c, "255", tris);
    EmitClrf(c, tris);
}

// The number is moved to W last, directly before the call, because the routine reads it there and
// code in between could overwrite W.
void CallWithPinNumber(Compiler& c, const PinCommand& cmd, bool word, const std::string& name) {
    RequestPinRoutine(c, cmd);
    if (word) MoveWordToW(c, name);
    else MoveByteToW(c, name);
    EmitCall(c, cmd.routine);
}

// The operand, resolved, by its kind. Kinds that name no pin are refused with error 21.
void DrivePin(Compiler& c, const PinCommand& cmd, const std::string& word) {
    const Operand operand = ResolveOperand(c, 1, word);
    const std::string name = operand.asmName;
    switch (operand.type) {
    case TypeByteArray:
    case TypeWordArray: return ReportErrorCode(c, 13);
    case TypeBit: return DrivePortBit(c, cmd, name, static_cast<uint8_t>(operand.bit));
    case TypeByte:
        // A port register resolves to TypeByte like a variable, so the name test has to come
        // first; without it HIGH on a port would use the port's contents as a pin number.
        if (IsPortRegisterName(name)) return DriveWholePort(c, cmd, name);
        return CallWithPinNumber(c, cmd, false, name);
    case TypeWord: return CallWithPinNumber(c, cmd, true, name);
    case TypeConstant: {
        int slot = 0;
        uint8_t bit = 0;
        // ConstantPinSlot turns the number into an index into PortNameSlots and a bit; when it
        // returns false, no code is emitted for the pin.
        if (!ConstantPinSlot(c, name, slot, bit)) return;
        return DrivePortBit(c, cmd, c.device.PortNameSlots[slot], bit);
    }
    default: return ReportError(c, 21, word);
    }
}

// HIGH and LOW take an expression as a run-time pin number; INPUT and OUTPUT refuse one.
void CompilePinCommand(Compiler& c, const PinCommand& cmd) {
    EmitSourceLineMarker(c);
    if (RefuseMacroOperand(c) || OperandMissing(c)) return;
    if (CountOperands(c) > 1) {
        if (cmd.level.empty()) return ReportErrorCode(c, 12);
        RequestPinRoutine(c, cmd);
        // More than one operand means an expression. Its result is left in W, where the routine
        // expects it, so the call has to follow at once.
        CompileExpression(c, TypeWReg, "WREG", 0);
        EmitCall(c, cmd.routine);
        CheckStatementEnd(c);
        return;
    }
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return;
    DrivePin(c, cmd, word);
    CheckStatementEnd(c);
}

void EmitToggleByVar(Compiler& c, bool word, const std::string& name) {
    UseSystemVariable(c, "PP4");
    RequestRoutine(c, &LibraryRequests::NeedToggle);
    if (word) MoveWordToW(c, name);
    else MoveByteToW(c, name);
    EmitCall(c, "t@gl");
}

void EmitToggleConstPin(Compiler& c, std::string_view text) {
    int slot = 0;
    uint8_t bit = 0;
    if (!ConstantPinSlot(c, text, slot, bit)) return;
    const std::string& port = c.device.PortNameSlots[slot];
    EmitToggleBit(c, port, bit);
    if (c.device.core == Core::Bits12) return SetPinDirection12(c, "0", port, bit);
    // The table keeps a direction register's name two entries after its port's, so slot 0 pairs
    // with entry 2; clearing the bit makes the pin an output.
    EmitBcf(c, c.device.PortNameSlots[2 + slot], bit);
}

} // namespace

// Bit 10 of reg becomes bit 10 & 7 = 2 of reg + "H". The 16-bit core has an instruction that
// inverts a bit in place; the others XOR a mask into the byte and so lose what W held.
void EmitToggleBit(Compiler& c, std::string_view reg, uint32_t bit) {
    const std::string byte = bit >= 8 ? std::string(reg) + "H" : std::string(reg);
    const auto shown = static_cast<uint8_t>(bit & 7);
    if (c.device.core == Core::Bits18) return EmitBtg(c, byte, shown);
    EmitBitMaskW(c, bit);
    EmitXorwfF(c, byte);
}

// The direction step uses reg itself and the bit number unreduced, so unlike EmitToggleBit this
// expects a bit from 0 to 7.
void EmitTogglePortBit(Compiler& c, std::string_view reg, uint32_t bit) {
    EmitToggleBit(c, reg, bit);
    const auto b = static_cast<uint8_t>(bit);
    if (c.device.core == Core::Bits12) return SetPinDirection12(c, "0", reg, b);
    EmitBcf(c, GetTrisRegisterOfPort(c, reg), b);
}

void CompileHigh(Compiler& c) { CompilePinCommand(c, kHigh); }
void CompileLow(Compiler& c) { CompilePinCommand(c, kLow); }
void CompileInput(Compiler& c) { CompilePinCommand(c, kInput); }
void CompileOutput(Compiler& c) { CompilePinCommand(c, kOutput); }

void CompileToggle(Compiler& c) {
    EmitSourceLineMarker(c);
    UseSystemVariable(c, "PP4");
    if (RefuseMacroOperand(c)) return;
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return;
    const Operand operand = ResolveOperand(c, 1, word);
    const std::string name = operand.asmName;
    switch (operand.type) {
    case TypeByte: EmitToggleByVar(c, false, name); break;
    case TypeWord: EmitToggleByVar(c, true, name); break;
    // Refused types return from the switch and skip the end-of-statement check, which only the
    // cases that break reach.
    case TypeDword: return ReportError(c, 1, "TOGGLE does not support DWORD type variables");
    case TypeBit: EmitTogglePortBit(c, name, operand.bit); break;
    case TypeConstant: EmitToggleConstPin(c, name); break;
    case TypeFloatConstant: return ReportError(c, 1, "TOGGLE does not support floating point constants");
    case TypeFloat: return ReportError(c, 1, "TOGGLE does not support FLOAT type variables");
    case TypeByteArray:
    case TypeWordArray: return ReportError(c, 10, "TOGGLE");
    default: return ReportError(c, 21, word);
    }
    CheckStatementEnd(c);
}
