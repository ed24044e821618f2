// The floating-point maths functions of the 16-bit core. Each one loads its argument into the float
// accumulator TVQ_AARG, calls its routine of FLM_TRIG.INC and stores the accumulator. The routines
// keep their intermediate values in PP0 to PP2 and TVQ_CARG, never in PP7: an expression may be
// holding a value command's result there while the function runs.
#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "commands/Maths_functions.h"
#include "declarations/Macros.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "expr/Float_moves.h"
#include "expr/Float_registers.h"
#include "expr/Parser.h"
#include "expr/Unary_operators.h"
#include "expr/Variable_counter.h"
#include "frontend/Keywords.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "statements/Value_function_table.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

namespace {

struct FloatFunction {
    std::string_view name;    // as the messages give it
    std::string_view routine; // its entry in FLM_TRIG.INC
    bool LibraryRequests::*flag;
    // The angle reduction and the logarithm's exponent go through the integer conversions.
    bool convertsIntegers;
    // ATAN's folding of its argument compares it with constants.
    bool compares;
};

constexpr FloatFunction kSin{"SIN", "FPSIN@32", &LibraryRequests::NeedFpSin, true, false};
constexpr FloatFunction kCos{"COS", "FPCOS@32", &LibraryRequests::NeedFpCos, true, false};
constexpr FloatFunction kTan{"TAN", "FPTAN@32", &LibraryRequests::NeedFpTan, true, false};
constexpr FloatFunction kLog{"LOG", "FPLOG@32", &LibraryRequests::NeedFpLog, true, false};
constexpr FloatFunction kSqr{"SQR", "FPSQR@32", &LibraryRequests::NeedFpSqr, false, false};
constexpr FloatFunction kLog10{"LOG10", "FPLOG10@32", &LibraryRequests::NeedFpLog10, true, false};
constexpr FloatFunction kAtan{"ATAN", "FPATAN@32", &LibraryRequests::NeedFpAtan, false, true};
constexpr FloatFunction kAsin{"ASIN", "FPASIN@32", &LibraryRequests::NeedFpAsin, false, true};
constexpr FloatFunction kAcos{"ACOS", "FPACOS@32", &LibraryRequests::NeedFpAcos, false, true};

// The bytes every routine may use: the four arithmetic routines' work, PP0 to PP2 as three floats,
// a fourth float in TVQ_CARG, and the routines that theirs call.
void DeclareWork(Compiler& c, const FloatFunction& f) {
    DeclareFloatMathWork(c);
    for (const std::string_view name : {"TVQ_CARG", "TVQ_CARGH", "TVQ_CARGHH", "TVQ_CARGHHH"}) UseSystemVariable(c, name);
    RequestRoutine(c, f.flag);
    if (f.compares) RequestRoutine(c, &LibraryRequests::NeedTagtb32);
    if (!f.convertsIntegers) return;
    RequestRoutine(c, &LibraryRequests::NeedFloatToDword);
    RequestRoutine(c, &LibraryRequests::NeedDwordToFloat);
}

// A single argument into the accumulator, its prefix applied; false after a report.
bool LoadSingleArgument(Compiler& c, char prefix) {
    const bool unary = prefix == '-' || prefix == '~';
    std::string word = ReadOperandWord(c);
    if (word.empty()) return false;
    const std::optional<Operand> argument = ResolveReportedOperand(c, word);
    if (!argument) return false;
    const std::string name = argument->asmName;
    const auto bit = static_cast<uint8_t>(argument->bit);
    const auto integer = [&](char letter) {
        if (unary) return GenerateUnaryIntoAccumulator(c, prefix, {letter, name, bit});
        switch (letter) {
        case 'B': return LoadByteToFloatAccumulator(c, name);
        case 'W': return LoadWordToFloatAccumulator(c, name);
        case 'D': return LoadDwordToFloatAccumulator(c, name);
        default: return LoadBitToFloatAccumulator(c, name, bit);
        }
    };
    const auto element = [&](bool wordArray) {
        c.cur.TokenBuffer = word;
        if (wordArray)
            LoadWordArrayElement(c, TypeWord, "PP0", 0);
        else
            LoadByteArrayElement(c, TypeByte, "PP0", 0);
        const char letter = wordArray ? 'W' : 'B';
        if (unary) GenerateUnary(c, prefix, {letter, "PP0"}, {letter, "PP0"});
        if (wordArray)
            LoadWordToFloatAccumulator(c, "PP0");
        else
            LoadByteToFloatAccumulator(c, "PP0");
    };
    switch (argument->type) {
    case TypeByte: integer('B'); return true;
    case TypeWord: integer('W'); return true;
    case TypeDword: integer('D'); return true;
    case TypeBit: integer('T'); return true;
    case TypeConstant:
        if (unary) GenerateUnaryIntoAccumulator(c, prefix, {'C', name});
        else LoadConstantToFloatAccumulator(c, name);
        return true;
    case TypeFloatConstant:
        LoadConstantToFloatAccumulator(c, name);
        if (prefix == '-') EmitBtg(c, "TVQ_AARGH", 7);
        return true;
    case TypeByteArray: element(false); return true;
    case TypeWordArray: element(true); return true;
    case TypeFloat:
        if (prefix == '~') {
            ReportError(c, 1, "Cannot complement a FLOAT type variable");
            return true;
        }
        LoadFloatAccumulator(c, name);
        if (prefix == '-') EmitBtg(c, "TVQ_AARGH", 7);
        return true;
    default: return true;
    }
}

// An expression of several operands into the accumulator, its prefix applied to its value.
void LoadExpressionArgument(Compiler& c, char prefix) {
    const bool unary = prefix == '-' || prefix == '~';
    if (ValueIsFloat(c.expr.scan)) {
        CompileExpression(c, TypeFloat, "TVQ_AARG", 0);
        if (prefix == '-') EmitBtg(c, "TVQ_AARGH", 7);
        if (prefix == '~') ReportError(c, 1, "Cannot complement a FLOAT type variable");
        return;
    }
    const char letter = c.expr.scan.ExprHasDword ? 'D' : 'W';
    CompileExpression(c, letter == 'D' ? TypeDword : TypeWord, "PP0", 0);
    if (unary) return GenerateUnaryIntoAccumulator(c, prefix, {letter, "PP0"});
    if (letter == 'D')
        LoadDwordToFloatAccumulator(c, "PP0");
    else
        LoadWordToFloatAccumulator(c, "PP0");
}

void StoreAccumulator(Compiler& c, const ValueDestination& d) {
    switch (d.kind) {
    case TypeByte: return MoveFloatToByte(c, "TVQ_AARG", d.name);
    case TypeWord:
    case TypeWordArray: return MoveFloatToWord(c, "TVQ_AARG", d.name);
    case TypeDword: return MoveFloatToDword(c, "TVQ_AARG", d.name);
    case TypeBit: return MoveFloatToBit(c, "TVQ_AARG", d.name, d.bit);
    case TypeByteArray:
    case TypeWReg: return MoveFloatToW(c, "TVQ_AARG");
    case TypeFloat: return StoreFloatAccumulator(c, d.name);
    default: return;
    }
}

void EmitFloatFunctionCall(Compiler& c, const ValueDestination& d, const FloatFunction& f) {
    RequestRoutine(c, &LibraryRequests::NeedFloatTrigInclude);
    const std::string word = PeekDottedWord(c);
    bool loaded = false;
    if (RefuseMacroOperand(c)) return;
    if (!word.empty() && !IsReservedWord(word) && IsValueFunction(word))
        loaded = CompileValueFunction(c, word, {TypeFloat, "TVQ_AARG", 0});
    if (!loaded) {
        const char prefix = ReadUnaryPrefix(c);
        if (OperandMissing(c)) return;
        if (ArgumentIsExpression(c))
            LoadExpressionArgument(c, prefix);
        else if (!LoadSingleArgument(c, prefix)) return;
    }
    EmitCall(c, f.routine);
    PeekNonBlank(c);
    StoreAccumulator(c, d);
}

// SIN, COS and SQR: the integer form off the 16-bit core (with the reminder) or when it is chosen.
void FloatOrInteger(Compiler& c, const ValueDestination& d, const FloatFunction& f, bool StampCompatibleFunctions::*form,
                    void (*integerForm)(Compiler&, const ValueDestination&)) {
    EmitSourceLineMarker(c);
    if (c.device.core != Core::Bits18) {
        c.set.StampCompatibleTrig.*form = true;
        const uint32_t refusals = c.msg.ReportsMade;
        integerForm(c, d);
        // A refused argument (a float constant, a FLOAT variable) compiles to nothing: no integer
        // maths stands in its place, so the reminder would contradict the error beside it.
        if (c.msg.ReportsMade == refusals) ReportReminder(c, 39, f.name);
        return;
    }
    if (c.set.StampCompatibleTrig.*form) return integerForm(c, d);
    DeclareWork(c, f);
    EmitFloatFunctionCall(c, d, f);
}

void FloatOnly(Compiler& c, const ValueDestination& d, const FloatFunction& f) {
    EmitSourceLineMarker(c);
    if (c.device.core != Core::Bits18) return ReportError(c, 1, "Floating Point " + std::string(f.name) + " only available with 16-bit core devices");
    DeclareWork(c, f);
    EmitFloatFunctionCall(c, d, f);
}

} // namespace

void CompileSin(Compiler& c, const ValueDestination& dest) { FloatOrInteger(c, dest, kSin, &StampCompatibleFunctions::Sin, CompileSinInteger); }
void CompileCos(Compiler& c, const ValueDestination& dest) { FloatOrInteger(c, dest, kCos, &StampCompatibleFunctions::Cos, CompileCosInteger); }
void CompileSqr(Compiler& c, const ValueDestination& dest) { FloatOrInteger(c, dest, kSqr, &StampCompatibleFunctions::Sqr, CompileSqrInteger); }
void CompileTan(Compiler& c, const ValueDestination& dest) { FloatOnly(c, dest, kTan); }
void CompileAtan(Compiler& c, const ValueDestination& dest) { FloatOnly(c, dest, kAtan); }
void CompileAsin(Compiler& c, const ValueDestination& dest) { FloatOnly(c, dest, kAsin); }
void CompileAcos(Compiler& c, const ValueDestination& dest) { FloatOnly(c, dest, kAcos); }
void CompileLog(Compiler& c, const ValueDestination& dest) { FloatOnly(c, dest, kLog); }
void CompileLog10(Compiler& c, const ValueDestination& dest) { FloatOnly(c, dest, kLog10); }
