#include "statements/Maths_values.h"

#include <optional>
#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "emit/Code_pages.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "expr/Parser.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "operators/Integer_dig.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// The work bytes of the 32-bit digit routine: the dividend PP0 to PP0HHH, the divisor and
// remainder PP2 to PP2HHH, the quotient PPZ, the loop count GEN3H.
void DeclareDigit32Work(Compiler& c) {
    UseSystemVariables(c, {"GEN3H", "PP0HH", "PP0HHH", "PP1HH", "PP1HHH", "PP2HH", "PP2HHH", "PPZ", "PPZH", "PPZHH", "PPZHHH"});
}

// DIG's value into PP0 (a WORD) or PP0 to PP0HHH (a DWORD); true when it is a DWORD, nullopt after
// a report.
std::optional<bool> LoadDigitValue(Compiler& c) {
    if (OperandMissing(c)) return std::nullopt;
    // A float constant in parentheses reaches the reader below and its refusal, as written bare;
    // the refusal ends the statement, closing parentheses and all.
    if (CountOperands(c) > 1 && EnterFloatConstantGroup(c) == 0) {
        const bool dword = c.expr.scan.ExprHasDword;
        if (dword) DeclareDigit32Work(c);
        CompileExpression(c, dword ? TypeDword : TypeWord, "PP0", 0);
        return dword;
    }
    std::string word;
    const std::optional<Operand> operand = ReadOperand(c, word);
    if (!operand) return std::nullopt;
    const std::string name = operand->asmName;
    switch (operand->type) {
    case TypeByte: MoveByteToWord(c, name, "PP0"); return false;
    case TypeWord: MoveWord(c, name, "PP0"); return false;
    case TypeDword:
        DeclareDigit32Work(c);
        MoveDword(c, name, "PP0");
        return true;
    case TypeBit: MoveBitToWord(c, name, static_cast<uint8_t>(operand->bit), "PP0"); return false;
    case TypeConstant: LoadWordConstant(c, name, "PP0"); return false;
    case TypeByteArray:
        c.cur.TokenBuffer = word;
        LoadByteArrayElement(c, TypeWord, "PP0", 0);
        return false;
    case TypeWordArray:
        c.cur.TokenBuffer = word;
        LoadWordArrayElement(c, TypeWord, "PP0", 0);
        return false;
    case TypeFloatConstant: ReportError(c, 1, "Floating point values not supported with DIG"); return std::nullopt;
    case TypeFloat: ReportError(c, 1, "FLOAT variable types not supported with DIG"); return std::nullopt;
    default: ReportError(c, 21, word); return std::nullopt;
    }
}

// DIG's digit number into W.
void LoadDigitNumber(Compiler& c) {
    if (OperandMissing(c)) return;
    if (CountOperands(c) > 1) return CompileExpression(c, TypeWReg, "", 0);
    std::string word;
    const std::optional<Operand> operand = ReadOperand(c, word);
    if (!operand) return;
    const std::string name = operand->asmName;
    switch (operand->type) {
    case TypeByte: return MoveByteToW(c, name);
    case TypeWord: return MoveWordToW(c, name);
    case TypeDword: return MoveDwordToW(c, name);
    case TypeBit: return MoveBitToW(c, name, static_cast<uint8_t>(operand->bit));
    case TypeConstant: return LoadWConstant(c, name);
    case TypeFloatConstant: return LoadFloatLiteralToW(c, name);
    case TypeFloat: return MoveFloatToW(c, name);
    case TypeByteArray:
        c.cur.TokenBuffer = word;
        return LoadByteArrayElement(c, TypeWReg, "", 0);
    case TypeWordArray:
        c.cur.TokenBuffer = word;
        return LoadWordArrayElement(c, TypeWReg, "", 0);
    default: return ReportError(c, 21, word);
    }
}

// A byte result that the routine left in W (14- and 16-bit cores) or in the work byte `from`
// (12-bit core, whose return is a Retlw that overwrites W).
void DeliverByteResult(Compiler& c, const ValueDestination& d, std::string_view from) {
    if (c.device.core == Core::Bits12) {
        switch (d.kind) {
        case TypeByte: return MoveByte(c, from, d.name);
        case TypeWord:
        case TypeWordArray: return MoveByteToWord(c, from, d.name);
        case TypeBit: return MoveByteToBit(c, from, d.name, d.bit);
        case TypeWReg:
        case TypeByteArray: return MoveByteToW(c, from);
        default: return;
        }
    }
    switch (d.kind) {
    case TypeByte: return StoreWToByte(c, d.name);
    case TypeWord:
    case TypeWordArray: return StoreWToWord(c, d.name);
    case TypeDword: return StoreWToDword(c, d.name);
    case TypeBit: return StoreWToBit(c, d.name, d.bit);
    case TypeFloat: return StoreWToFloat(c, d.name);
    default: return;
    }
}

// The quotient of the 32-bit division: PP0 and PP0H, its low byte also in W except on the 12-bit core.
void DeliverQuotient(Compiler& c, const ValueDestination& d) {
    if (c.device.core == Core::Bits12) {
        switch (d.kind) {
        case TypeByte: return MoveByte(c, "PP0", d.name);
        case TypeWord:
        case TypeWordArray: return MoveWord(c, "PP0", d.name);
        case TypeBit: return MoveByteToBit(c, "PP0", d.name, d.bit);
        case TypeWReg:
        case TypeByteArray: return MoveByteToW(c, "PP0");
        default: return;
        }
    }
    switch (d.kind) {
    case TypeByte: return StoreWToByte(c, d.name);
    case TypeWord:
    case TypeWordArray: return StoreWordFromWAndHigh(c, "PP0", d.name);
    case TypeDword: return MoveWordToDword(c, "PP0", d.name);
    case TypeBit: return StoreWToBit(c, d.name, d.bit);
    case TypeByteArray: return MoveByteToW(c, "PP0");
    case TypeFloat: return MoveWordToFloat(c, "PP0", d.name);
    default: return;
    }
}

enum class Divide32Entry { Byte, Word, WordInPP1 };

// A constant divisor: up to 255 in W alone, above in PP1H and W.
Divide32Entry LoadConstantDivisor(Compiler& c, uint32_t value) {
    if (value <= 255) {
        LoadWConstant(c, std::to_string(value));
        return Divide32Entry::Byte;
    }
    LoadByteConstant(c, std::to_string((value >> 8) & 255), "PP1H");
    LoadWConstant(c, std::to_string(value & 255));
    return Divide32Entry::Word;
}

// DIV32's divisor into the registers of the entry that takes it; nullopt after a report.
std::optional<Divide32Entry> LoadDivisor(Compiler& c) {
    if (OperandMissing(c)) return std::nullopt;
    if (CountOperands(c) > 1) {
        CompileExpression(c, TypeWord, "PP1", 0);
        return Divide32Entry::WordInPP1;
    }
    std::string word;
    const std::optional<Operand> operand = ReadOperand(c, word);
    if (!operand) return std::nullopt;
    const std::string name = operand->asmName;
    switch (operand->type) {
    case TypeByte: MoveByteToW(c, name); return Divide32Entry::Byte;
    case TypeBit: MoveBitToW(c, name, static_cast<uint8_t>(operand->bit)); return Divide32Entry::Byte;
    case TypeByteArray:
        c.cur.TokenBuffer = word;
        LoadByteArrayElement(c, TypeWReg, "", 0);
        return Divide32Entry::Byte;
    case TypeConstant: return LoadConstantDivisor(c, ParseNumericLiteral(c, name));
    case TypeFloatConstant: return LoadConstantDivisor(c, static_cast<uint32_t>(FloatConstantAsInteger(c, name)));
    case TypeWord: LoadWordToWAndHigh(c, name, "PP1"); return Divide32Entry::Word;
    case TypeDword: MoveDwordToWord(c, name, "PP1"); break;
    case TypeWordArray:
        c.cur.TokenBuffer = word;
        LoadWordArrayElement(c, TypeWord, "PP1", 0);
        break;
    case TypeFloat: MoveFloatToWord(c, name, "PP1"); break;
    default: ReportError(c, 21, word); return std::nullopt;
    }
    // Moved into PP1 whole, so the entry that takes the divisor there: W is not known to hold its
    // low byte after these moves.
    return Divide32Entry::WordInPP1;
}

} // namespace

void CompileDig(Compiler& c, const ValueDestination& dest) {
    EmitSourceLineMarker(c);
    if (RefuseMacroOperand(c)) return;
    UseSystemVariables(c, {"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H"});
    const std::optional<bool> dword = LoadDigitValue(c);
    if (!dword || !ExpectComma(c)) return;
    // With signed DWORD terms a negative value gives the digits of its magnitude, as DIG the
    // operator does.
    if (*dword && c.set.SignedDwordTerms) MakeMagnitude(c);
    LoadDigitNumber(c);
    if (c.msg.ErrorOnLine) return;
    if (*dword)
        RequestRoutine(c, &LibraryRequests::NeedDig32);
    else
        RequestRoutine(c, &LibraryRequests::NeedDig);
    EmitCall(c, *dword ? "dig@32" : "dig");
    DeliverByteResult(c, dest, "PP2");
}

void CompileDiv32(Compiler& c, const ValueDestination& dest) {
    EmitSourceLineMarker(c);
    if (RefuseMacroOperand(c)) return;
    UseSystemVariables(c, {"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3"});
    const std::optional<Divide32Entry> entry = LoadDivisor(c);
    if (!entry) return;
    if (*entry == Divide32Entry::Byte)
        RequestRoutine(c, &LibraryRequests::NeedDiv32);
    else
        RequestRoutine(c, &LibraryRequests::NeedDv32w);
    EmitCall(c, *entry == Divide32Entry::Byte ? "dv@32" : *entry == Divide32Entry::Word ? "dv@32w" : "dv@32p");
    DeliverQuotient(c, dest);
}
