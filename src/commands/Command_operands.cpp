#include "commands/Command_operands.h"

#include <cmath>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Float_moves.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "expr/Float_interpreter.h"
#include "expr/Interpreter.h"
#include "expr/Operand_loader.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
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

void ReportCountBeyond(Compiler& c, std::string_view word, uint32_t largest) {
    ReportError(c, 1, "Constant " + std::string(word) + " is out of range: 0 to " + std::to_string(largest) + " allowed here");
}

bool RefuseConstantExpressionBeyond(Compiler& c, uint32_t largest) {
    const PreScanResult& scan = c.expr.scan;
    if (!scan.ExprIsIntegerConstant && !scan.ExprIsFloatConstant) return false;
    auto& cur = c.cur;
    const uint32_t start = cur.LinePos;
    const uint32_t end = c.expr.ExprScanEnd.at;
    const Messages kept = c.msg;
    // Folded as the expression compiler folds it: a float expression cut toward zero, a negative
    // value as its 32-bit two's complement (beyond any count).
    double value = 0;
    if (scan.ExprIsIntegerConstant) value = static_cast<uint32_t>(EvaluateConstantExpression(c));
    else value = std::trunc(static_cast<double>(EvalFloatConstantExpr(c)));
    cur.LinePos = start;
    // A fault of the folding (a division by zero) is reported once, by the compilation that follows.
    if (c.msg.ReportsMade != kept.ReportsMade) {
        c.msg = kept;
        return false;
    }
    if (value >= 0 && value <= largest) return false;
    std::string text = cur.LineText.substr(start, end > start ? end - start : 0);
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    text = first == std::string::npos ? text : text.substr(first, last - first + 1);
    ReportCountBeyond(c, text, largest);
    return true;
}

bool LoadCountInto(Compiler& c, uint8_t kind, std::string_view name) {
    const uint32_t largest = kind == TypeWord ? 0xFFFFu : 0xFFu;
    const uint32_t start = c.cur.LinePos;
    const uint32_t reports = c.msg.ReportsMade;
    const std::string word = ReadDottedWord(c);
    const char after = PeekNonBlank(c);
    c.cur.LinePos = start;
    // Only a constant that is the whole operand: in an expression it is the expression's to narrow.
    const bool alone = after == ',' || after == ']' || after == '\\' || after == ' ' || IsStatementEndChar(after);
    if (!alone && CountOperands(c) > 1 && RefuseConstantExpressionBeyond(c, largest)) return false;
    if (!word.empty() && alone) {
        const Operand operand = ResolveOperand(c, 0, word);
        if (c.msg.ReportsMade != reports) return false;
        // Constants travel as signed decimals: a negative one is a two's complement the move cuts as
        // the language defines, not a count too large. A float beyond 32 bits has its own report.
        const auto value = static_cast<int32_t>(ReadNumericLiteral(operand.asmName).value);
        const bool beyond = (operand.type == TypeConstant && value > static_cast<int32_t>(largest)) ||
                            (operand.type == TypeFloatConstant && ReadDecimalFloat(operand.asmName) > largest &&
                             ReadDecimalFloat(operand.asmName) < 4294967296.0);
        if (beyond) return ReportCountBeyond(c, word, largest), false;
    }
    return LoadOperandInto(c, kind, name, 0);
}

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
    if (c.device.core == Core::Bits12) AssumeRamBank(c, reg);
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

bool ConstantPinSlot(Compiler& c, std::string_view text, int& slot, uint8_t& bit) {
    const auto value = ReadConstantText(text);
    if (!value || *value < 0 || *value > 15) {
        ReportError(c, 1, "Pin number " + std::string(text) + " is out of range (0 to 15)");
        return false;
    }
    slot = *value > 7 ? 1 : 0;
    bit = static_cast<uint8_t>(*value & 7);
    return true;
}
