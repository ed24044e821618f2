#include "statements/Memory_values.h"

#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "emit/Instructions.h"
#include "emit/Name_helpers.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"

namespace {

// STATUS bit IRP: the 14-bit core's indirect addressing reaches RAM from 256 up with it set.
constexpr uint8_t kIrp = 7;
constexpr uint8_t kFsrBit7 = 7;

// The characters of a sign or an operator: none may stand where PEEK reads its address.
bool IsOperatorBeforeAddress(char ch) {
    return IsAddOpChar(ch) || IsMulOpChar(ch) || IsBitOpChar(ch) || ch == '~' || ch == '!' || ch == '<' || ch == '>' || ch == '=';
}

bool IsAddressKind(uint32_t type) {
    return type == TypeConstant || type == TypeFloatConstant || type == TypeByte || type == TypeWord || type == TypeDword;
}

bool IsConstantOperand(const Operand& operand) { return operand.type == TypeConstant || operand.type == TypeFloatConstant; }

// W holds the value: store it by the destination's kind.
void StoreValueInW(Compiler& c, const ValueDestination& d) {
    switch (d.kind) {
    case TypeByte:
    case TypeByteArray: return StoreWToByte(c, d.name);
    case TypeWord:
    case TypeWordArray: return StoreWToWord(c, d.name);
    case TypeDword: return StoreWToDword(c, d.name);
    case TypeBit: return StoreWToBit(c, d.name, d.bit);
    case TypeFloat: return StoreWToFloat(c, d.name);
    default: return;
    }
}

// An address held in a WORD or DWORD variable can lie above 255 (VARPTR of a variable in the
// upper banks); a BYTE variable's cannot.
bool WideAddress(uint32_t type) { return type == TypeWord || type == TypeDword; }

void ReadIndirectCore16(Compiler& c, bool constant, uint32_t address, const std::string& name, uint32_t type) {
    if (constant) {
        EmitLfsr(c, "0", std::to_string(address));
    } else {
        EmitMovfw(c, name);
        EmitMovwf(c, "FSR0L");
        if (WideAddress(type)) {
            EmitMovfw(c, MakeHighName1(name));
            EmitMovwf(c, "FSR0H");
        } else {
            EmitClrf(c, "FSR0H");
        }
    }
    EmitMovfw(c, "INDF0");
}

void ReadIndirect(Compiler& c, bool constant, uint32_t address, const std::string& name, uint32_t type) {
    // IRP selects the upper half of the 14-bit RAM; it is cleared again after the read, as the rest
    // of the code expects it.
    const bool core14 = c.device.core == Core::Bits14;
    const bool upperHalf = constant && address > 0xFF && core14;
    const bool upperByBit8 = !constant && core14 && WideAddress(type);
    if (constant)
        EmitMovlw(c, std::to_string(address & 0xFFu));
    else
        EmitMovfw(c, name);
    EmitMovwf(c, "FSR");
    // The 12-bit core selects its RAM bank with FSR's upper bits, which now hold the address's.
    if (c.device.core == Core::Bits12) MarkRamBankUnknown(c);
    if (upperHalf) EmitBsf(c, "STATUS", kIrp);
    if (upperByBit8) {
        EmitBtfsc(c, MakeHighName1(name), 0);
        EmitBsfNoBank(c, "STATUS", kIrp);
    }
    EmitMovfw(c, "INDF");
    if (upperHalf || upperByBit8) EmitBcf(c, "STATUS", kIrp);
    // FSR bit 7 selects the upper four of the 16F59's eight banks, which the variables never use:
    // the bank selections that follow write bits 5 and 6 only, so an address from 128 up would
    // leave every later banked access in a bank four higher.
    const bool fsrBit7 = c.device.core == Core::Bits12 && c.device.ChipRamBanks > 4;
    if (fsrBit7 && (!constant || (address & 0x80) != 0)) EmitBcf(c, "FSR", kFsrBit7);
}

} // namespace

void CompilePeek(Compiler& c, const ValueDestination& dest) {
    EmitSourceLineMarker(c);
    std::string word;
    if (RefuseMacroOperand(c)) return;
    // PEEK reads through the indirect-addressing registers, loaded from one number or one variable:
    // an address to compute, or a sum with the byte read, needs a statement of its own.
    constexpr std::string_view kOneAddress = "PEEK takes one address, a number or a variable";
    if (PeekNonBlank(c) == '(')
        return ReportError(c, 1, std::string(kOneAddress) + ", not an expression in parentheses: put the address into a variable first");
    // A sign or operator before the address would be dropped (PEEK -W2 read at W2's value) or taken
    // into the address (PEEK -5 read at 251).
    if (const char first = PeekNonBlank(c); IsOperatorBeforeAddress(first))
        return ReportError(c, 1, std::string(kOneAddress) + ", without a sign or an operator before it: '" + std::string(1, first) +
                                     "' cannot stand there. Put an address to compute into a variable first");
    const std::optional<Operand> operand = ReadOperand(c, word);
    if (!operand) return;
    // The address is read from the variable's low bytes: a BIT, a FLOAT, an array without its
    // index or a label would be read as a byte that holds no address.
    if (!IsAddressKind(operand->type))
        return ReportError(c, 1, std::string(kOneAddress) + ": a number or a BYTE, WORD or DWORD variable holds the address, not '" +
                                     word + "'");
    const char next = PeekNonBlank(c);
    if (IsAddOpChar(next) || IsMulOpChar(next) || IsBitOpChar(next))
        return ReportError(c, 1, std::string(kOneAddress) + ", and cannot stand inside an expression: put an address to compute into "
                                                            "a variable first, and compute with the byte PEEK read in a statement of its own");
    const bool constant = IsConstantOperand(*operand);
    const uint32_t address = constant ? ParseNumericLiteral(c, operand->asmName) : 0;
    const std::string name = operand->asmName;
    const uint32_t type = operand->type;
    if (c.device.core == Core::Bits18)
        ReadIndirectCore16(c, constant, address, name, type);
    else
        ReadIndirect(c, constant, address, name, type);
    StoreValueInW(c, dest);
}

void CompileVarptr(Compiler& c, const ValueDestination& dest) {
    EmitSourceLineMarker(c);
    if (RefuseMacroOperand(c)) return;
    if (PeekNonBlank(c) != '(') return ReportErrorCode(c, 18);
    ++c.cur.LinePos;
    std::string word;
    if (!ReadOperand(c, word)) return;
    const std::string address = std::to_string(GetVariableAddress(c, word));
    switch (dest.kind) {
    case TypeByte:
    case TypeByteArray: LoadByteConstant(c, address, dest.name); break;
    case TypeWord:
    case TypeWordArray: LoadWordConstant(c, address, dest.name); break;
    case TypeDword: LoadDwordConstant(c, address, dest.name); break;
    case TypeBit: LoadBitConstant(c, address, dest.name, dest.bit); break;
    case TypeFloat: LoadFloatConstant(c, address, dest.name); break;
    case TypeWReg: LoadWConstant(c, address); break;
    default: break;
    }
    if (PeekNonBlank(c) != ')') return ReportErrorCode(c, 19);
    ++c.cur.LinePos;
}
