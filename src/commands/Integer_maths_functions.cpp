// ABS, NCD, DCD and the 8-bit integer SQR, SIN and COS. The routines return their result in W and
// work bytes on the 14-bit and 16-bit cores; a 12-bit routine returns with Retlw 0, so there the
// result is taken from PP0 (and PP0H).
#include <algorithm>
#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "commands/Maths_functions.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "expr/Float_registers.h"
#include "expr/Parser.h"
#include "expr/Unary_operators.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

namespace {

// How a routine's result is spread over W and the work bytes, which decides its store.
enum class ResultForm {
    Word,   // ABS, DCD: a word, low byte in W and PP0, high byte in PP0H
    Dword,  // ABS of 32 bits: W and PP0 to PP0HHH
    Byte,   // NCD, SQR: one unsigned byte in W (12-bit core: PP0)
    Signed, // SIN, COS: one two's-complement byte in W (12-bit core: PP0)
    Root32, // sqr@32: a word, low byte in W and PP1, high byte in PP1H
};

void DeclareDwordArgument(Compiler& c) { UseSystemVariables(c, {"PP0HH", "PP0HHH"}); }

// The byte in var sign-extended into its next `bytes` higher bytes. The sign decides W between two
// literals, which need no bank, so a higher byte in another bank than var is still reached after
// the skip.
void SignExtendByte(Compiler& c, std::string_view var, int bytes) {
    EmitMovlw(c, "0");
    EmitBtfsc(c, var, 7);
    EmitMovlw(c, "255");
    std::string high(var);
    for (int k = 0; k < bytes; ++k) {
        high += "H";
        StoreWToByte(c, high);
    }
}

// A signed byte in W into a FLOAT: widened with its sign in PP0 first, so that a negative sine
// arrives as a negative float rather than as 129 to 255.
void StoreSignedWToFloat(Compiler& c, std::string_view dest) {
    DeclareDwordArgument(c);
    StoreWToDword(c, "PP0");
    SignExtendByte(c, "PP0", 3);
    MoveDwordToFloat(c, "PP0", dest);
}

// 12-bit core: every result is in PP0 (PP0H).
void StoreResult12(Compiler& c, const ValueDestination& d, ResultForm form) {
    const bool byteResult = form == ResultForm::Byte || form == ResultForm::Signed;
    switch (d.kind) {
    case TypeByte: return MoveByte(c, "PP0", d.name);
    case TypeWord:
    case TypeWordArray:
        if (!byteResult) return MoveWord(c, "PP0", d.name);
        MoveByteToWord(c, "PP0", d.name);
        if (form == ResultForm::Signed) SignExtendByte(c, d.name, 1);
        return;
    case TypeDword:
        if (!byteResult) return MoveWordToDword(c, "PP0", d.name);
        MoveByteToDword(c, "PP0", d.name);
        if (form == ResultForm::Signed) SignExtendByte(c, d.name, 3);
        return;
    case TypeBit: return MoveByteToBit(c, "PP0", d.name, d.bit);
    case TypeByteArray:
    case TypeWReg: return MoveByteToW(c, "PP0");
    default: return;
    }
}

void StoreResult(Compiler& c, const ValueDestination& d, ResultForm form) {
    if (c.device.core == Core::Bits12) return StoreResult12(c, d, form);
    const std::string_view high = form == ResultForm::Root32 ? "PP1" : "PP0";
    switch (d.kind) {
    case TypeByte: return StoreWToByte(c, d.name);
    case TypeBit: return StoreWToBit(c, d.name, d.bit);
    case TypeWord:
    case TypeWordArray:
        if (form == ResultForm::Byte) return StoreWToWord(c, d.name);
        if (form == ResultForm::Signed) {
            StoreWToWord(c, d.name);
            return SignExtendByte(c, d.name, 1);
        }
        return StoreWordFromWAndHigh(c, high, d.name);
    case TypeDword:
        if (form == ResultForm::Byte) return StoreWToDword(c, d.name);
        if (form == ResultForm::Signed) {
            StoreWToDword(c, d.name);
            return SignExtendByte(c, d.name, 3);
        }
        if (form == ResultForm::Dword) return StoreDwordFromWAndHigh(c, "PP0", d.name);
        return StoreWordFromWAndHighToDword(c, high, d.name);
    case TypeFloat:
        switch (form) {
        case ResultForm::Byte: return StoreWToFloat(c, d.name);
        case ResultForm::Signed: return StoreSignedWToFloat(c, d.name);
        case ResultForm::Dword: return MoveDwordToFloat(c, "PP0", d.name);
        default: return MoveWordToFloat(c, high, d.name);
        }
    default: return; // a BYTE array element and W take the value in W
    }
}

void CallRoutine(Compiler& c, bool LibraryRequests::*flag, std::string_view label) {
    RequestRoutine(c, flag);
    EmitCall(c, label);
}

// The argument's word read and resolved; nothing after a report. An expression is the caller's.
std::optional<Operand> ReadArgument(Compiler& c, std::string& word) {
    word = ReadOperandWord(c);
    if (word.empty()) return std::nullopt;
    return ResolveReportedOperand(c, word);
}

// Integer BIT argument, whose value is its own absolute value, square root and priority code.
void StoreBitArgument(Compiler& c, const ValueDestination& d, std::string_view name, uint8_t bit) {
    switch (d.kind) {
    case TypeByte: return MoveBitToByte(c, name, bit, d.name);
    case TypeWord:
    case TypeWordArray: return MoveBitToWord(c, name, bit, d.name);
    case TypeDword: return MoveBitToDword(c, name, bit, d.name);
    case TypeBit: return MoveBitToBit(c, name, bit, d.name, d.bit);
    case TypeFloat: return MoveBitToFloat(c, name, bit, d.name);
    case TypeByteArray:
    case TypeWReg: return MoveBitToW(c, name, bit);
    default: return;
    }
}

// The float-to-integer route of ABS: TVQ_AARG made positive and truncated by INT@3232.
void StoreAbsOfAccumulator(Compiler& c, const ValueDestination& d) {
    EmitBcf(c, "TVQ_AARGH", 7);
    RequestRoutine(c, &LibraryRequests::NeedFloatToDword);
    EmitCall(c, "INT@3232");
    switch (d.kind) {
    case TypeByte: return StoreIntResultToByte(c, d.name);
    case TypeWord:
    case TypeWordArray: return StoreIntResultToWord(c, d.name);
    case TypeDword: return StoreIntResultToDword(c, d.name);
    case TypeBit: return StoreIntResultToBit(c, d.name, d.bit);
    case TypeByteArray:
    case TypeWReg: return StoreIntResultToW(c);
    default: return;
    }
}

void AbsOfFloatVariable(Compiler& c, const ValueDestination& d, std::string_view name) {
    if (d.kind == TypeFloat) {
        const std::string src(name);
        if (GetVariableAddress(c, src) != GetVariableAddress(c, d.name)) {
            MoveByte(c, src + "HHH", d.name + "HHH");
            MoveByte(c, src + "HH", d.name + "HH");
            MoveByte(c, src + "H", d.name + "H");
        }
        EmitBcf(c, d.name + "H", 7);
        if (GetVariableAddress(c, src) != GetVariableAddress(c, d.name)) MoveByte(c, src, d.name);
        return;
    }
    DeclareFloatToIntWork(c);
    LoadFloatAccumulator(c, name);
    StoreAbsOfAccumulator(c, d);
}

// A BYTE takes only the low byte of the absolute value of the word in PP0:PP0H, and the low byte of
// -x is the negation of x's low byte alone: it is negated in line when PP0H's sign is set, with no
// routine. The work bytes lie in bank 0, so no bank change stands between a skip and what it guards.
void StoreAbsLowByte(Compiler& c, std::string_view dest) {
    if (c.device.core == Core::Bits12) {
        EmitBtfsc(c, "PP0H", 7);
        EmitComfF(c, "PP0");
        EmitBtfsc(c, "PP0H", 7);
        EmitIncfF(c, "PP0");
        MoveByteToW(c, "PP0");
    } else {
        MoveByteToW(c, "PP0");
        EmitBtfsc(c, "PP0H", 7);
        // One instruction, which the skip can guard: Negf WREG, or W := 0 - W.
        if (c.device.core == Core::Bits18)
            GenNegateW(c);
        else
            EmitSublw(c, "0");
    }
    StoreWToByte(c, dest);
}

void AbsOfExpression(Compiler& c, const ValueDestination& d, char prefix) {
    const bool unary = prefix == '-' || prefix == '~';
    if (ValueIsFloat(c.expr.scan)) {
        if (d.kind == TypeFloat) {
            DeclareDwordArgument(c);
            CompileExpression(c, TypeFloat, d.name, 0);
            return EmitBcf(c, d.name + "H", 7);
        }
        DeclareFloatToIntWork(c);
        CompileExpression(c, TypeFloat, "TVQ_AARG", 0);
        return StoreAbsOfAccumulator(c, d);
    }
    if (c.expr.scan.ExprHasDword) {
        DeclareDwordArgument(c);
        CompileExpression(c, TypeDword, "PP0", 0);
        if (unary) GenerateUnary(c, prefix, {'D', "PP0"}, {'D', "PP0"});
        CallRoutine(c, &LibraryRequests::NeedAbs32, "abs@p32");
        return StoreResult(c, d, ResultForm::Dword);
    }
    CompileExpression(c, TypeWord, "PP0", 0);
    if (unary) GenerateUnary(c, prefix, {'W', "PP0"}, {'W', "PP0"});
    if (d.kind == TypeByte) return StoreAbsLowByte(c, d.name);
    CallRoutine(c, &LibraryRequests::NeedAbsW, "abs@p");
    StoreResult(c, d, ResultForm::Word);
}

// A constant with its prefix applied in `width` bytes.
uint32_t PrefixedConstant(uint32_t value, char prefix, int width) {
    const uint32_t mask = width >= 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1;
    if (prefix == '-') return (0u - value) & mask;
    if (prefix == '~') return ~value & mask;
    return value & mask;
}

void AbsOfConstant(Compiler& c, const ValueDestination& d, std::string_view text, char prefix) {
    const uint32_t value = ParseNumericLiteral(c, text);
    if (d.kind == TypeBit) return (value & 1) ? EmitBsf(c, d.name, d.bit) : EmitBcf(c, d.name, d.bit);
    if (value <= 255) {
        LoadWConstant(c, std::to_string(PrefixedConstant(value, prefix, 1)));
        CallRoutine(c, &LibraryRequests::NeedAbs, "ab@s");
        return StoreResult(c, d, ResultForm::Word);
    }
    if (value <= 65535) {
        const uint32_t v = PrefixedConstant(value, prefix, 2);
        LoadByteConstant(c, std::to_string(v >> 8), "PP0H");
        LoadWConstant(c, std::to_string(v & 255));
        CallRoutine(c, &LibraryRequests::NeedAbsW, "abs@w");
        return StoreResult(c, d, ResultForm::Word);
    }
    DeclareDwordArgument(c);
    LoadDwordConstant(c, std::to_string(PrefixedConstant(value, prefix, 4)), "PP0");
    CallRoutine(c, &LibraryRequests::NeedAbs32, "abs@p32");
    StoreResult(c, d, ResultForm::Dword);
}

// An integer variable's absolute value: a BIT destination needs only bit 0, which the sign does not
// change; otherwise the variable (prefixed in place into PP0 when it has a prefix) goes to the
// routine of its width.
void AbsOfIntegerVariable(Compiler& c, const ValueDestination& d, char letter, std::string_view name, char prefix) {
    const bool unary = prefix == '-' || prefix == '~';
    if (d.kind == TypeBit) {
        if (unary) return GenerateUnary(c, prefix, {letter, std::string(name)}, {'T', d.name, d.bit});
        if (letter == 'B') return MoveByteToBit(c, name, d.name, d.bit);
        if (letter == 'W') return MoveWordToBit(c, name, d.name, d.bit);
        return MoveDwordToBit(c, name, d.name, d.bit);
    }
    if (letter == 'B') {
        if (unary)
            GenerateUnary(c, prefix, {'B', std::string(name)}, {'A', ""});
        else
            MoveByteToW(c, name);
        CallRoutine(c, &LibraryRequests::NeedAbs, "ab@s");
        return StoreResult(c, d, ResultForm::Word);
    }
    if (letter == 'D') DeclareDwordArgument(c);
    const bool dword = letter == 'D';
    if (unary)
        GenerateUnary(c, prefix, {letter, std::string(name)}, {letter, "PP0"});
    else if (dword)
        MoveDword(c, name, "PP0");
    else
        MoveWord(c, name, "PP0");
    CallRoutine(c, dword ? &LibraryRequests::NeedAbs32 : &LibraryRequests::NeedAbsW, dword ? "abs@p32" : "abs@p");
    StoreResult(c, d, dword ? ResultForm::Dword : ResultForm::Word);
}

// The 32-bit routine exists on the 16-bit core only; elsewhere a 32-bit argument is refused.
bool Refuse32BitAbs(Compiler& c) {
    if (c.device.core != Core::Bits12) return false;
    ReportError(c, 1, "DWORD type variables not supported with ABS on 12-bit core devices");
    return true;
}

// An array element named by word, with its index still at the cursor.
void LoadElement(Compiler& c, const Operand& array, const std::string& word, uint8_t kind, std::string_view name, uint8_t bit) {
    c.cur.TokenBuffer = word;
    if (array.type == TypeByteArray)
        LoadByteArrayElement(c, kind, name, bit);
    else
        LoadWordArrayElement(c, kind, name, bit);
}

// Common opening of every function: false when the argument is a macro name.
bool OpenFunction(Compiler& c) {
    EmitSourceLineMarker(c);
    return !RefuseMacroOperand(c);
}

void AbsOfSingle(Compiler& c, const ValueDestination& d, char prefix) {
    std::string word;
    const std::optional<Operand> argument = ReadArgument(c, word);
    if (!argument) return;
    const std::string name = argument->asmName;
    const auto bit = static_cast<uint8_t>(argument->bit);
    switch (argument->type) {
    case TypeByte: return AbsOfIntegerVariable(c, d, 'B', name, prefix);
    case TypeWord: return AbsOfIntegerVariable(c, d, 'W', name, prefix);
    case TypeDword:
        if (d.kind != TypeBit && Refuse32BitAbs(c)) return;
        return AbsOfIntegerVariable(c, d, 'D', name, prefix);
    case TypeConstant:
        if (ParseNumericLiteral(c, name) > 65535 && d.kind != TypeBit && Refuse32BitAbs(c)) return;
        return AbsOfConstant(c, d, name, prefix);
    case TypeBit:
        if (d.kind == TypeFloat) return ReportError(c, 21, "FLOAT");
        return StoreBitArgument(c, d, name, bit);
    case TypeFloatConstant:
        // The prefix is consumed, so the constant stands for its own magnitude.
        switch (d.kind) {
        case TypeByte: return LoadFloatLiteralToByte(c, name, d.name);
        case TypeWord:
        case TypeWordArray: return LoadFloatLiteralToWord(c, name, d.name);
        case TypeDword: return LoadFloatLiteralToDword(c, name, d.name);
        case TypeBit: return LoadFloatLiteralToBit(c, name, d.name, d.bit);
        case TypeFloat: return LoadFloatLiteralToFloat(c, name, d.name);
        default: return LoadFloatLiteralToW(c, name);
        }
    case TypeFloat: return AbsOfFloatVariable(c, d, name);
    case TypeByteArray:
        if (d.kind == TypeBit) {
            LoadElement(c, *argument, word, TypeWReg, "", 0);
            return StoreWToBit(c, d.name, d.bit);
        }
        LoadElement(c, *argument, word, TypeWReg, "", 0);
        CallRoutine(c, &LibraryRequests::NeedAbs, "ab@s");
        return StoreResult(c, d, ResultForm::Word);
    case TypeWordArray:
        if (d.kind == TypeBit) return LoadElement(c, *argument, word, TypeBit, d.name, d.bit);
        LoadElement(c, *argument, word, TypeWord, "PP0", 0);
        CallRoutine(c, &LibraryRequests::NeedAbsW, "abs@p");
        return StoreResult(c, d, ResultForm::Word);
    default: return ReportError(c, 21, word);
    }
}

// The argument of NCD or SQR, which share their rows: a byte routine, a word routine taking W and
// PP0H, and its second entry taking the word in PP0.
struct ByteWordRoutines {
    bool LibraryRequests::*byteFlag;
    std::string_view byteLabel;
    bool LibraryRequests::*wordFlag;
    std::string_view wordLabel;
    std::string_view wordInPp0Label;
};

constexpr ByteWordRoutines kNcdRoutines{&LibraryRequests::NeedNcd, "nc@d", &LibraryRequests::NeedNcdW, "ncd@w", "ncd@p"};
constexpr ByteWordRoutines kSqrRoutines{&LibraryRequests::NeedSqR, "sq@r", &LibraryRequests::NeedSqrl, "sqr@w", "sqr@p"};

void CallWordInPp0(Compiler& c, const ByteWordRoutines& r) { CallRoutine(c, r.wordFlag, r.wordInPp0Label); }

// The 32-bit square root (16-bit core): the argument in PP0 to PP0HHH, the root in PP1:PP1H.
bool Refuse32BitSqr(Compiler& c) {
    if (c.device.core == Core::Bits18) return false;
    ReportError(c, 1, "32-bit square root only available on 16-bit core devices");
    return true;
}

void DeclareSqr32Work(Compiler& c) { UseSystemVariables(c, {"PP0HH", "PP0HHH", "PP2HH", "PP3H", "PP4", "PP4H"}); }

void CallSqr32(Compiler& c, const ValueDestination& d) {
    CallRoutine(c, &LibraryRequests::NeedSqr32, "sqr@32l");
    StoreResult(c, d, ResultForm::Root32);
}

// NCD and SQR of a single operand; `sqr` chooses the 32-bit square root for wide arguments and the
// messages.
void ByteWordFunction(Compiler& c, const ValueDestination& d, const ByteWordRoutines& r, bool sqr) {
    std::string word;
    const std::optional<Operand> argument = ReadArgument(c, word);
    if (!argument) return;
    const std::string name = argument->asmName;
    const std::string fn = sqr ? "SQR" : "NCD";
    switch (argument->type) {
    case TypeByte:
        MoveByteToW(c, name);
        CallRoutine(c, r.byteFlag, r.byteLabel);
        break;
    case TypeWord:
        LoadWordToWAndHigh(c, name, "PP0");
        CallRoutine(c, r.wordFlag, r.wordLabel);
        break;
    case TypeConstant: {
        const uint32_t value = ParseNumericLiteral(c, name);
        if (value > 65535) {
            if (!sqr) return ReportError(c, 1, "Values larger than 65535 not supported with NCD");
            if (Refuse32BitSqr(c)) return;
            DeclareSqr32Work(c);
            LoadDwordConstant(c, name, "PP0");
            return CallSqr32(c, d);
        }
        if (value > 255) LoadByteConstant(c, std::to_string(value >> 8), "PP0H");
        LoadWConstant(c, std::to_string(value & 255));
        if (value > 255)
            CallRoutine(c, r.wordFlag, r.wordLabel);
        else
            CallRoutine(c, r.byteFlag, r.byteLabel);
        break;
    }
    case TypeByteArray:
        LoadElement(c, *argument, word, TypeWReg, "", 0);
        CallRoutine(c, r.byteFlag, r.byteLabel);
        break;
    case TypeWordArray:
        LoadElement(c, *argument, word, TypeWord, "PP0", 0);
        CallWordInPp0(c, r);
        break;
    case TypeBit: return StoreBitArgument(c, d, name, static_cast<uint8_t>(argument->bit));
    case TypeDword:
        if (!sqr) return ReportError(c, 1, "DWORD type variables not supported with NCD");
        if (Refuse32BitSqr(c)) return;
        DeclareSqr32Work(c);
        MoveDword(c, name, "PP0");
        return CallSqr32(c, d);
    case TypeFloatConstant:
        return ReportError(c, 1, sqr ? "Floating point values not supported with SQR." : "Floating point values not supported with NCD");
    case TypeFloat: return ReportError(c, 1, "FLOAT type variables not supported with " + fn);
    default: return ReportError(c, 21, word);
    }
    StoreResult(c, d, ResultForm::Byte);
}

void ByteWordExpression(Compiler& c, const ValueDestination& d, const ByteWordRoutines& r, bool sqr) {
    if (sqr && c.expr.scan.ExprHasDword) {
        if (Refuse32BitSqr(c)) return;
        DeclareSqr32Work(c);
        CompileExpression(c, TypeDword, "PP0", 0);
        return CallSqr32(c, d);
    }
    CompileExpression(c, TypeWord, "PP0", 0);
    CallWordInPp0(c, r);
    StoreResult(c, d, ResultForm::Byte);
}

void ByteWordFunctionEntry(Compiler& c, const ValueDestination& d, const ByteWordRoutines& r, bool sqr) {
    if (sqr)
        UseSystemVariables(c, {"PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3"});
    else
        UseSystemVariables(c, {"PP0", "PP0H", "PP1"});
    if (OpenFunction(c) && !OperandMissing(c)) {
        const bool expression = ArgumentIsExpression(c);
        const uint32_t group = expression ? EnterFloatConstantGroup(c) : 0;
        if (expression && group == 0) {
            ByteWordExpression(c, d, r, sqr);
        } else {
            ByteWordFunction(c, d, r, sqr);
            LeaveConstantGroup(c, group);
        }
    }
    PeekNonBlank(c);
}

// DCD of a BIT argument: 1 or 2 without a routine.
void DecodeBit(Compiler& c, const ValueDestination& d, std::string_view name, uint8_t bit) {
    switch (d.kind) {
    case TypeDword: return ReportError(c, 1, "DWORD type variables not supported with DCD");
    case TypeFloat: return ReportError(c, 1, "FLOAT type variables not supported with DCD");
    default: break;
    }
    EmitMovlw(c, "1");
    EmitBtfsc(c, name, bit);
    EmitMovlw(c, "2");
    switch (d.kind) {
    case TypeByte: return StoreWToByte(c, d.name);
    case TypeWord:
    case TypeWordArray: return StoreWToWord(c, d.name);
    // Bit 0 of the decoded value: set exactly when the argument is 0.
    case TypeBit: return StoreWToBit(c, d.name, d.bit);
    default: return; // W holds 1 or 2
    }
}

// The argument of SIN and COS reduced to one byte in W, its prefix applied.
bool LoadAngle(Compiler& c, bool sine) {
    const char prefix = ReadUnaryPrefix(c);
    const bool unary = prefix == '-' || prefix == '~';
    if (OperandMissing(c)) return false;
    if (ArgumentIsExpression(c)) {
        if (!unary) {
            CompileExpression(c, TypeWReg, "", 0);
            return true;
        }
        CompileExpression(c, TypeByte, "PP0", 0);
        GenerateUnary(c, prefix, {'B', "PP0"}, {'A', ""});
        return true;
    }
    std::string word;
    const std::optional<Operand> argument = ReadArgument(c, word);
    if (!argument) return false;
    const std::string name = argument->asmName;
    const auto bit = static_cast<uint8_t>(argument->bit);
    const auto load = [&](char letter) {
        if (unary) return GenerateUnary(c, prefix, {letter, name, bit}, {'A', ""});
        switch (letter) {
        case 'B': return MoveByteToW(c, name);
        case 'W': return MoveWordToW(c, name);
        case 'D': return MoveDwordToW(c, name);
        case 'T': return MoveBitToW(c, name, bit);
        default: return LoadWConstant(c, name);
        }
    };
    switch (argument->type) {
    case TypeByte: load('B'); return true;
    case TypeWord: load('W'); return true;
    case TypeDword: load('D'); return true;
    case TypeBit: load('T'); return true;
    case TypeConstant: load('C'); return true;
    case TypeFloatConstant: {
        const std::string integer = std::to_string(static_cast<uint32_t>(FloatConstantAsInteger(c, name)) & 255);
        if (unary && sine)
            GenerateUnary(c, prefix, {'C', integer}, {'A', ""});
        else
            LoadWConstant(c, integer);
        return true;
    }
    case TypeByteArray:
    case TypeWordArray:
        if (!unary && argument->type == TypeWordArray) {
            LoadElement(c, *argument, word, TypeWReg, "", 0);
            return true;
        }
        LoadElement(c, *argument, word, TypeByte, "PP0", 0);
        if (unary) GenerateUnary(c, prefix, {'B', "PP0"}, {'A', ""});
        else MoveByteToW(c, "PP0");
        return true;
    case TypeFloat: MoveFloatToW(c, name); return true;
    default: ReportError(c, 21, word); return false;
    }
}

void TrigInteger(Compiler& c, const ValueDestination& d, bool sine) {
    EmitSourceLineMarker(c);
    RequestRoutine(c, sine ? &LibraryRequests::NeedSin : &LibraryRequests::NeedCos);
    UseSystemVariable(c, "PP0");
    if (c.device.core == Core::Bits12) UseSystemVariable(c, "PP0H");
    if (!RefuseMacroOperand(c) && LoadAngle(c, sine)) {
        EmitCall(c, sine ? "sin" : "cos");
        PeekNonBlank(c);
        StoreResult(c, d, ResultForm::Signed);
    }
}

// dc@d takes the bit number in W, and from 16 on gives 0: a WORD of 256 or more is handed over as
// 255, past the top as the WORD is, instead of its low byte, which would name a bit of the word.
void LoadWordBitNumber(Compiler& c, std::string_view low, std::string_view high) {
    EmitMovfw(c, low);
    EmitMovfTest(c, high);
    EmitSkpz(c);
    EmitMovlw(c, "255");
}

} // namespace

void CompileAbs(Compiler& c, const ValueDestination& dest) {
    UseSystemVariables(c, {"PP0", "PP0H"});
    if (OpenFunction(c)) {
        const char prefix = ReadUnaryPrefix(c);
        if (!OperandMissing(c)) {
            const bool expression = ArgumentIsExpression(c);
            const uint32_t group = expression ? EnterFloatConstantGroup(c) : 0;
            if (expression && group == 0) {
                if (!(c.expr.scan.ExprHasDword && !ValueIsFloat(c.expr.scan) && Refuse32BitAbs(c))) AbsOfExpression(c, dest, prefix);
            } else {
                // A sign inside the parentheses is consumed as one before them is: the constant
                // stands for its own magnitude.
                const char inner = group > 0 ? ReadUnaryPrefix(c) : ' ';
                AbsOfSingle(c, dest, inner == '-' || inner == '~' ? inner : prefix);
                LeaveConstantGroup(c, group);
            }
        }
    }
    PeekNonBlank(c);
}

void CompileNcd(Compiler& c, const ValueDestination& dest) { ByteWordFunctionEntry(c, dest, kNcdRoutines, false); }

void CompileSqrInteger(Compiler& c, const ValueDestination& dest) { ByteWordFunctionEntry(c, dest, kSqrRoutines, true); }

void CompileDcd(Compiler& c, const ValueDestination& dest) {
    EmitSourceLineMarker(c);
    UseSystemVariables(c, {"PP0", "PP0H", "PP4"});
    const auto call = [&] {
        CallRoutine(c, &LibraryRequests::NeedDcd, "dc@d");
        StoreResult(c, dest, ResultForm::Word);
    };
    if (!RefuseMacroOperand(c) && !OperandMissing(c)) {
        std::string word;
        const bool expression = ArgumentIsExpression(c);
        const uint32_t group = expression ? EnterFloatConstantGroup(c) : 0;
        if (expression && group == 0) {
            CompileExpression(c, TypeWord, "PP0", 0);
            LoadWordBitNumber(c, "PP0", "PP0H");
            call();
        } else if (const std::optional<Operand> argument = ReadArgument(c, word)) {
            const std::string name = argument->asmName;
            switch (argument->type) {
            case TypeByte: MoveByteToW(c, name); call(); break;
            case TypeWord: LoadWordBitNumber(c, name, name + "H"); call(); break;
            case TypeConstant: LoadWConstant(c, std::to_string(std::min<uint32_t>(ParseNumericLiteral(c, name), 255))); call(); break;
            case TypeByteArray: LoadElement(c, *argument, word, TypeWReg, "", 0); call(); break;
            case TypeWordArray:
                LoadElement(c, *argument, word, TypeWord, "PP0", 0);
                LoadWordBitNumber(c, "PP0", "PP0H");
                call();
                break;
            case TypeBit: DecodeBit(c, dest, name, static_cast<uint8_t>(argument->bit)); break;
            case TypeDword: ReportError(c, 1, "DWORD type variables not supported with DCD"); break;
            case TypeFloatConstant: ReportError(c, 1, "Floating point values not supported with DCD"); break;
            case TypeFloat: ReportError(c, 1, "FLOAT type variables not supported with DCD"); break;
            default: ReportError(c, 21, word); break;
            }
            LeaveConstantGroup(c, group);
        }
    }
    PeekNonBlank(c);
}

void CompileSinInteger(Compiler& c, const ValueDestination& dest) { TrigInteger(c, dest, true); }
void CompileCosInteger(Compiler& c, const ValueDestination& dest) { TrigInteger(c, dest, false); }
