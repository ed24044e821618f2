#include "commands/Command_operands.h"

#include <cmath>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "expr/Constant_operand.h"
#include "expr/Float_interpreter.h"
#include "expr/Float_moves.h"
#include "expr/Interpreter.h"
#include "expr/Operand_loader.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Regs.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {


// The register that holds bit 8-15 of reg.bit: the next one.
std::string PinRegister(std::string_view reg, uint32_t bit, std::string_view plusOne) {
    return bit < 8 ? std::string(reg) : std::string(reg) + std::string(plusOne);
}

// The address and mask of reg.bit into the pin variables. On the 16-bit core the high byte of the
// address goes to highVar; the register after a port always lies in the same 256-byte block.
void LoadPinTo(Compiler& c, std::string_view reg, uint32_t bit, std::string_view plusOne, std::string_view addressVar,
               std::string_view highVar, std::string_view maskVar) {
    EmitMovlw(c, PinRegister(reg, bit, plusOne));
    EmitMovwf(c, addressVar);
    if (c.device.core == Core::Bits18) {
        EmitMovlw(c, std::to_string(GetVariableAddress(c, reg) >> 8));
        EmitMovwf(c, highVar);
    }
    if (c.device.core == Core::Bits14) LoadPinBank14(c, reg, bit, highVar);
    EmitBitMaskW(c, bit);
    EmitMovwf(c, maskVar);
}

} // namespace

// On the 14-bit core the library reaches a pin through FSR, whose eight bits leave out bit 8 of a
// register above address 255 (PORTF and PORTG of the 16F946, a variable in bank 2 or 3): that bit
// goes to highVar, from which the library's pin routines set IRP. Once a program names such a pin,
// every pin it hands over carries the bit; a program without one pays nothing.
void LoadPinBank14(Compiler& c, std::string_view reg, uint32_t bit, std::string_view highVar) {
    // The library makes a pin an input or an output through FSR bit 7, in the register 128 bytes
    // above the port: PORTF and PORTG of the 16F946 keep theirs elsewhere, and the library would
    // write the port itself.
    if (IsPortRegisterName(reg) && reg != "GPIO") {
        const std::string tris = "TRIS" + std::string(1, reg.back());
        const SymbolRow* row = c.symbols.rows.Find(tris);
        if (row && row->Kind == KindRegister && row->Value != GetVariableAddress(c, reg) + 0x80)
            ReportError(c, 1, std::string(reg) + "'s direction register " + tris + " is not 128 bytes above it on the " + c.device.DeviceName +
                                  ", where this command's library routine sets a pin's direction: use a pin of another port, or drive " +
                                  std::string(reg) + " with HIGH, LOW, INPUT and OUTPUT");
    }
    const bool above = GetVariableAddress(c, reg) + (bit < 8 ? 0 : 1) > 255;
    if (above) c.drv.PinAboveByteAddress = true;
    if (!c.drv.PinAboveByteAddress) return;
    UseSystemVariable(c, highVar);
    if (!above) return EmitClrf(c, highVar);
    EmitMovlw(c, "1");
    EmitMovwf(c, highVar);
}

void DeclarePinNumberBank14(Compiler& c, std::string_view highVar) {
    if (c.device.core == Core::Bits14 && c.drv.PinAboveByteAddress) UseSystemVariable(c, highVar);
}

bool IsPinNumberKind(uint32_t kind) {
    switch (kind) {
    case TypeByte:
    case TypeWord:
    case TypeDword:
    case TypeConstant:
    case TypeFloatConstant:
    case TypeFloat: return true;
    default: return false;
    }
}

bool RefuseConstantPinNumber(Compiler& c, const Operand& operand, std::string_view word) {
    if (operand.type != TypeConstant) return false;
    const auto value = ReadConstantText(operand.asmName);
    if (value && *value >= 0 && *value <= 15) return false;
    ReportPinNumberOutside(c, word);
    return true;
}

void LoadPinNumberToW(Compiler& c, uint32_t kind, const std::string& name) {
    switch (kind) {
    case TypeByte: return MoveByteToW(c, name);
    case TypeWord: return MoveWordToW(c, name);
    case TypeDword: return MoveDwordToW(c, name);
    case TypeConstant: return LoadWConstant(c, name);
    case TypeFloatConstant: return LoadFloatLiteralToW(c, name);
    case TypeFloat: return MoveFloatToW(c, name);
    default: return;
    }
}

bool IsStorageKind(uint32_t kind) {
    switch (kind) {
    case TypeByte:
    case TypeWord:
    case TypeDword:
    case TypeFloat:
    case TypeBit:
    case TypeByteArray:
    case TypeWordArray: return true;
    default: return false;
    }
}

bool RefuseNonStorageTarget(Compiler& c, const Operand& target, std::string_view shown) {
    if (IsStorageKind(target.type)) return false;
    ReportError(c, 21, shown);
    return true;
}

std::string_view BusItemName(const Operand& item, std::string_view word) {
    return item.type == TypeFloatConstant ? "Floating Point contant" : word;
}

ConstantRange CountRange(uint8_t kind) { return {0, kind == TypeWord ? 0xFFFF : 0xFF}; }

bool LoadCountInto(Compiler& c, uint8_t kind, std::string_view name, ConstantRange range) {
    if (RefuseConstantOutside(c, range)) return false;
    return LoadOperandInto(c, kind, name, 0);
}

bool LoadCountInto(Compiler& c, uint8_t kind, std::string_view name) { return LoadCountInto(c, kind, name, CountRange(kind)); }

bool RefuseMacroOperand(Compiler& c) {
    const std::string peeked = PeekDottedWord(c);
    if (!FindMacro(c, 0, peeked)) return false;
    ReportError(c, 34, peeked);
    return true;
}

std::string ReadOperandWord(Compiler& c) {
    std::string word = ReadDottedWord(c);
    if (word.empty()) ReportErrorCode(c, 15);
    return word;
}

std::optional<Operand> ReadOperand(Compiler& c, std::string& word) {
    word = ReadOperandWord(c);
    if (word.empty()) return std::nullopt;
    return ResolveReportedOperand(c, word);
}

void EmitBitMaskW(Compiler& c, uint32_t bit) { EmitMovlw(c, std::to_string(1u << (bit & 7))); }

void LoadPinToGen(Compiler& c, std::string_view reg, uint32_t bit) { LoadPinTo(c, reg, bit, " + 1", "GEN", "GENL", "GENH"); }

void LoadPinToGen2(Compiler& c, std::string_view reg, uint32_t bit) {
    if (c.device.core == Core::Bits12) {
        UseSystemVariable(c, "PP2");
        UseSystemVariable(c, "PP2H");
        return LoadPinTo(c, reg, bit, "+ 1", "PP2", "", "PP2H");
    }
    LoadPinTo(c, reg, bit, "+ 1", "GEN2", "GEN2L", "GEN2H");
}

void LoadPinAddressFsr(Compiler& c, std::string_view reg, uint32_t bit) {
    if (c.device.core == Core::Bits14) LoadPinBank14(c, reg, bit, "GENL");
    std::string name(reg);
    const std::optional<Operand> found = LookupVariable(c, 0, name);
    EmitMovlw(c, bit < 8 ? std::to_string(found ? found->address : 0) : "low (" + std::string(reg) + " + 1)");
    EmitMovwf(c, "FSR");
    // On the 12-bit core the port's address in FSR selects the port's own bank.
    if (c.device.core == Core::Bits12) AssumeRamBank(c, RegOf(c, reg));
    EmitBitMaskW(c, bit);
}

bool ReadPinOperand(Compiler& c, bool second) {
    if (RefuseMacroOperand(c) || OperandMissing(c)) return false;
    if (CountOperands(c) > 1) return ReportErrorCode(c, 12), false;
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return false;
    const Operand operand = ResolveOperand(c, 1, word);
    const std::string name = operand.asmName;
    switch (operand.type) {
    case TypeByteArray:
    case TypeWordArray: return ReportErrorCode(c, 13), false;
    case TypeBit:
        if (second) LoadPinToGen2(c, name, operand.bit);
        else LoadPinToGen(c, name, operand.bit);
        return true;
    default:
        // A label or any other kind holds no pin number: the routine would convert whatever W held.
        if (!IsPinNumberKind(operand.type)) return ReportError(c, 21, word), false;
        if (RefuseConstantPinNumber(c, operand, word)) return false;
        RequestRoutine(c, second ? &LibraryRequests::NeedPGen2 : &LibraryRequests::NeedPGen);
        // The conversion keeps the number in PP4, and clears the high address byte that pins carry in
        // a program with a pin above address 255.
        UseSystemVariable(c, "PP4");
        DeclarePinNumberBank14(c, second ? "GEN2L" : "GENL");
        LoadPinNumberToW(c, operand.type, name);
        EmitCall(c, second ? "p@gen2" : "p@gen");
        return true;
    }
}

std::string SwapHighByteName(std::string_view name) { return std::string(name) + "H"; }
std::string EepromHighByteName(std::string_view name) { return std::string(name) + "H"; }

void ReportPinNumberOutside(Compiler& c, std::string_view written) {
    ReportError(c, 1, "Pin number " + std::string(written) + " is out of range (0 to 15)");
}

bool ConstantPinSlot(Compiler& c, std::string_view text, int& slot, uint8_t& bit) {
    const auto value = ReadConstantText(text);
    if (!value || *value < 0 || *value > 15) {
        ReportPinNumberOutside(c, text);
        return false;
    }
    slot = *value > 7 ? 1 : 0;
    bit = static_cast<uint8_t>(*value & 7);
    return true;
}
