#include "commands/Bit_commands.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

#include "Compiler.h"
#include "commands/Bit_index.h"
#include "commands/Command_operands.h"
#include "commands/Load_bit_writers.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Status_bits.h"
#include "emit/Stores.h"
#include "expr/Constant_operand.h"
#include "expr/Float_moves.h"
#include "expr/Operand_loader.h"
#include "expr/Parser.h"
#include "expr/Value_destination.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// The target variable of a bit command.
struct BitTarget {
    std::string name; // assembler name of the lowest byte
    uint32_t kind = TypeByte;
    std::string_view keyword;
    std::string written; // as the program names it
};

int TargetBytes(const BitTarget& t) { return t.kind == TypeDword ? 4 : t.kind == TypeWord ? 2 : 1; }

constexpr std::string_view kByteSuffixes[] = {"", "H", "HH", "HHH"};

std::string TargetByte(const BitTarget& t, int k) { return t.name + std::string(kByteSuffixes[k]); }

// The opening every bit command shares: the macro and expression tests (in the command's order),
// the target read and resolved. Only BYTE, WORD and DWORD variables (registers count as BYTE) have
// bits to work on; the rest is refused.
bool ReadBitTarget(Compiler& c, std::string_view keyword, bool countFirst, BitTarget& t) {
    const std::string expressionText =
        keyword == "ROL" || keyword == "ROR" ? "Expressions not supported with ROL/ROR" : "Expressions not supported at this position";
    if (OperandMissing(c)) return false;
    if (countFirst && CountOperands(c) > 1) return ReportError(c, 1, expressionText), false;
    if (RefuseMacroOperand(c)) return false;
    if (!countFirst && CountOperands(c) > 1) return ReportError(c, 1, expressionText), false;
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return false;
    const Operand operand = ResolveOperand(c, 1, word);
    const uint32_t kind = operand.type;
    if (kind != TypeByte && kind != TypeWord && kind != TypeDword) {
        const std::string shown = kind == TypeBit || operand.asmName.empty() ? word : ShownName(operand.asmName);
        ReportError(c, 1, "'" + shown + "' is an unsupported variable type for " + std::string(keyword));
        return false;
    }
    t = {operand.asmName, kind, keyword, word};
    return true;
}

// A later operand: the comma, then the macro test.
bool NextOperand(Compiler& c) { return ExpectComma(c) && !RefuseMacroOperand(c) && !OperandMissing(c); }

// A constant bit number as the byte of the target that holds it and the bit there. A bit beyond
// the target's width would land in whatever RAM follows it: refused.
bool SplitConstantBit(Compiler& c, const BitTarget& t, int64_t n, std::string& byte, uint8_t& bit) {
    if (n < 0 || n >= 8 * TargetBytes(t)) {
        ReportError(c, 1, "Bit number " + std::to_string(n) + " is out of range for '" + t.written + "'");
        return false;
    }
    byte = TargetByte(t, static_cast<int>(n / 8));
    bit = static_cast<uint8_t>(n % 8);
    return true;
}

// ---- ROL and ROR ------------------------------------------------------------------------------

// The carry from the second operand: SET, CLEAR, an expression's bit 0, a constant's truth, a
// variable's bit 0 or a BIT.
bool PrepareCarry(Compiler& c, const BitTarget& t) {
    if (RefuseMacroOperand(c) || OperandMissing(c)) return false;
    const std::string peeked = PeekDottedWord(c);
    if (peeked == "SET" || peeked == "CLEAR") {
        ReadWord(c);
        if (peeked == "SET") EmitSetc(c);
        else EmitClrc(c);
        return true;
    }
    if (CountOperands(c) > 1) {
        CompileExpression(c, TypeWReg, "", 0);
        StoreWToBit(c, "STATUS", kCarry);
        return true;
    }
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return false;
    const Operand operand = ResolveOperand(c, 1, word);
    const std::string name = operand.asmName;
    switch (operand.type) {
    case TypeConstant: {
        const auto v = ReadConstantText(name);
        if (v && *v != 0) EmitSetc(c);
        else EmitClrc(c);
        return true;
    }
    case TypeByte:
    case TypeWord:
    case TypeDword: MoveByteToBit(c, name, "STATUS", kCarry); return true;
    case TypeBit: MoveBitToBit(c, name, static_cast<uint8_t>(operand.bit), "STATUS", kCarry); return true;
    default:
        ReportError(c, 1, "'" + (name.empty() ? word : ShownName(name)) + "' is an unsupported variable type for " + std::string(t.keyword));
        return false;
    }
}

void CompileRotate(Compiler& c, bool right) {
    EmitSourceLineMarker(c);
    BitTarget t;
    if (!ReadBitTarget(c, right ? "ROR" : "ROL", false, t)) return;
    if (PeekNonBlank(c) == ',') {
        if (!ExpectComma(c) || !PrepareCarry(c, t)) return;
    }
    const int bytes = TargetBytes(t);
    for (int k = 0; k < bytes; ++k) {
        if (right) EmitRrf(c, TargetByte(t, bytes - 1 - k), kToF);
        else EmitRlf(c, TargetByte(t, k), kToF);
    }
    CheckStatementEnd(c);
}

// ---- SETBIT, CLEARBIT, GETBIT -------------------------------------------------------------------

// The loops count in W on the 16-bit core and in GEN on the others.
uint8_t IndexKind(const Compiler& c) { return c.device.core == Core::Bits18 ? TypeWReg : TypeByte; }
std::string_view IndexName(const Compiler& c) { return c.device.core == Core::Bits18 ? "" : "GEN"; }

// A run-time bit number into the loop counter, every operand form (expressions included).
bool LoadBitIndex(Compiler& c) { return LoadOperandInto(c, IndexKind(c), IndexName(c), 0); }

void CompileBitWrite(Compiler& c, std::string_view keyword, bool set) {
    EmitSourceLineMarker(c);
    UseSystemVariable(c, "GEN");
    UseSystemVariable(c, "PP0");
    BitTarget t;
    if (!ReadBitTarget(c, keyword, !set, t)) return;
    if (!NextOperand(c)) return;
    // A bit number written as a constant, or as an expression of constants, is one known bit.
    if (const std::optional<int64_t> n = ReadIntegerConstantOperand(c)) {
        std::string byte;
        uint8_t bit = 0;
        if (!SplitConstantBit(c, t, *n, byte, bit)) return;
        LoadBitConstant(c, set ? "1" : "0", byte, bit);
        CheckStatementEnd(c);
        return;
    }
    if (!LoadBitIndex(c)) return;
    static void (*const kSet[])(Compiler&, std::string_view) = {SetBitByIndexByte, SetBitByIndexWord, nullptr, SetBitByIndexDword};
    static void (*const kClear[])(Compiler&, std::string_view) = {ClearBitByIndexByte, ClearBitByIndexWord, nullptr, ClearBitByIndexDword};
    const int slot = TargetBytes(t) - 1;
    (set ? kSet : kClear)[slot](c, t.name);
    CheckStatementEnd(c);
}

void StoreBitValue(Compiler& c, const ValueDestination& dest) {
    switch (dest.kind) {
    case TypeByte: return StoreWToByte(c, dest.name);
    case TypeWord: return StoreWToWord(c, dest.name);
    case TypeDword: return StoreWToDword(c, dest.name);
    case TypeFloat: return StoreWToFloat(c, dest.name);
    case TypeBit: return StoreWToBit(c, dest.name, dest.bit);
    default: return; // W, or an array element the caller completes from W
    }
}

void MoveConstantBit(Compiler& c, const std::string& byte, uint8_t bit, const ValueDestination& dest) {
    switch (dest.kind) {
    case TypeByte: return MoveBitToByte(c, byte, bit, dest.name);
    case TypeWord: return MoveBitToWord(c, byte, bit, dest.name);
    case TypeDword: return MoveBitToDword(c, byte, bit, dest.name);
    case TypeFloat: return MoveBitToFloat(c, byte, bit, dest.name);
    case TypeBit: return MoveBitToBit(c, byte, bit, dest.name, dest.bit);
    default: return MoveBitToW(c, byte, bit);
    }
}

// The target is copied into PP0 (and its upper bytes) first, since the loop rotates the copy;
// then the bit number goes into the counter.
void GetBitAtRunTime(Compiler& c, const BitTarget& t, const ValueDestination& dest) {
    const int bytes = TargetBytes(t);
    for (int k = 1; k < bytes; ++k) UseSystemVariable(c, "PP0" + std::string(kByteSuffixes[k]));
    if (bytes == 1) MoveByte(c, t.name, "PP0");
    else if (bytes == 2) MoveWord(c, t.name, "PP0");
    else MoveDword(c, t.name, "PP0");
    if (!LoadBitIndex(c)) return;
    if (bytes == 1) GetBitByIndexByte(c, TypeByte);
    else if (bytes == 2) GetBitByIndexWord(c, TypeByte);
    else GetBitByIndexDword(c, TypeByte);
    StoreBitValue(c, dest);
}

// ---- LOADBIT --------------------------------------------------------------------------------

// Where LOADBIT keeps a bit number or a value it had to compute. a@bit of the 12-bit core uses PP0
// and PP0H itself (the target's address and its scratch), so that core keeps them in PP1 and PP1H.
std::string_view HeldNumber(const Compiler& c) { return c.device.core == Core::Bits12 ? "PP1" : "PP0"; }
std::string_view HeldValue(const Compiler& c) { return c.device.core == Core::Bits12 ? "PP1H" : "PP0H"; }

struct LoadBitOperand {
    enum Form { Constant, Byte, Bit } form = Constant;
    std::string name; // a constant's text or a variable's byte
    uint8_t bit = 0;
};

// An operand that is computed (an expression or an array element) into a held byte.
bool ReadHeldOperand(Compiler& c, std::string_view held, LoadBitOperand& op) {
    UseSystemVariable(c, held);
    if (!LoadOperandInto(c, TypeByte, held, 0)) return false;
    op = {LoadBitOperand::Byte, std::string(held), 0};
    return true;
}

bool ReadLoadBitOperand(Compiler& c, std::string_view held, LoadBitOperand& op) {
    if (const std::optional<int64_t> n = ReadIntegerConstantOperand(c)) {
        // Held to 32 signed bits for the writers' reading: a number past them stays out of every
        // bit range, a value past them stays above 1.
        op = {LoadBitOperand::Constant, std::to_string(std::clamp<int64_t>(*n, INT32_MIN, INT32_MAX)), 0};
        return true;
    }
    if (CountOperands(c) > 1) return ReadHeldOperand(c, held, op);
    const size_t start = c.cur.LinePos;
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return false;
    const Operand operand = ResolveOperand(c, 1, word);
    const std::string name = operand.asmName;
    switch (operand.type) {
    case TypeConstant: op = {LoadBitOperand::Constant, name, 0}; return true;
    case TypeByte:
    case TypeWord:
    case TypeDword: op = {LoadBitOperand::Byte, name, 0}; return true;
    case TypeBit: op = {LoadBitOperand::Bit, name, static_cast<uint8_t>(operand.bit)}; return true;
    case TypeByteArray:
    case TypeWordArray: c.cur.LinePos = start; return ReadHeldOperand(c, held, op);
    default: ReportError(c, 1, "'" + (name.empty() ? word : ShownName(name)) + "' is an unsupported variable type for LOADBIT"); return false;
    }
}

// A run-time bit number is cut to the target's width into the held byte: the writers address the
// byte number / 8 past the target, which must stay inside it.
void KeepNumberInTarget(Compiler& c, const BitTarget& t, LoadBitOperand& number) {
    MoveByteToW(c, number.name);
    EmitAndlw(c, std::to_string(8 * TargetBytes(t) - 1));
    UseSystemVariable(c, HeldNumber(c));
    StoreWToByte(c, HeldNumber(c));
    number.name = std::string(HeldNumber(c));
}

void EmitLoadBitConstantNumber(Compiler& c, const BitTarget& t, const LoadBitOperand& number, const LoadBitOperand& value) {
    std::string byte;
    uint8_t bit = 0;
    if (!SplitConstantBit(c, t, ReadConstantText(number.name).value_or(-1), byte, bit)) return;
    switch (value.form) {
    case LoadBitOperand::Constant: return LoadBitConstant(c, value.name, byte, bit);
    case LoadBitOperand::Byte: return MoveByteToBit(c, value.name, byte, bit);
    case LoadBitOperand::Bit: return MoveBitToBit(c, value.name, value.bit, byte, bit);
    }
}

void EmitLoadBitRunTime(Compiler& c, const BitTarget& t, LoadBitOperand number, const LoadBitOperand& value) {
    if (number.form == LoadBitOperand::Bit) {
        switch (value.form) {
        case LoadBitOperand::Constant: return EmitLoadBit_CT(c, value.name, t.name, 0, number.name, number.bit);
        case LoadBitOperand::Byte: return EmitLoadBit_BT(c, value.name, t.name, 0, number.name, number.bit);
        case LoadBitOperand::Bit: return EmitLoadBit_TT(c, value.name, value.bit, t.name, 0, number.name, number.bit);
        }
    }
    KeepNumberInTarget(c, t, number);
    switch (value.form) {
    case LoadBitOperand::Constant: return EmitLoadBit_CB(c, value.name, t.name, 0, number.name);
    case LoadBitOperand::Byte: return EmitLoadBit_BB(c, value.name, t.name, 0, number.name);
    case LoadBitOperand::Bit: return EmitLoadBit_TB(c, value.name, value.bit, t.name, 0, number.name);
    }
}

} // namespace

void CompileRol(Compiler& c) { CompileRotate(c, false); }
void CompileRor(Compiler& c) { CompileRotate(c, true); }
void CompileSetBit(Compiler& c) { CompileBitWrite(c, "SETBIT", true); }
void CompileClearBit(Compiler& c) { CompileBitWrite(c, "CLEARBIT", false); }

void CompileGetBit(Compiler& c, const ValueDestination& dest) {
    UseSystemVariable(c, "GEN");
    UseSystemVariable(c, "PP0");
    BitTarget t;
    if (ReadBitTarget(c, "GETBIT", true, t) && NextOperand(c)) {
        if (const std::optional<int64_t> n = ReadIntegerConstantOperand(c)) {
            std::string byte;
            uint8_t bit = 0;
            if (SplitConstantBit(c, t, *n, byte, bit)) MoveConstantBit(c, byte, bit, dest);
        } else {
            GetBitAtRunTime(c, t, dest);
        }
    }
}

void CompileLoadBit(Compiler& c) {
    EmitSourceLineMarker(c);
    BitTarget t;
    if (!ReadBitTarget(c, "LOADBIT", true, t)) return;
    LoadBitOperand number, value;
    if (!NextOperand(c) || !ReadLoadBitOperand(c, HeldNumber(c), number)) return;
    if (!NextOperand(c) || !ReadLoadBitOperand(c, HeldValue(c), value)) return;
    if (number.form == LoadBitOperand::Constant) EmitLoadBitConstantNumber(c, t, number, value);
    else EmitLoadBitRunTime(c, t, number, value);
    CheckStatementEnd(c);
}
