#include "expr/Parser.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Compiler.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "emit/Stores.h"
#include "expr/Binary_dispatcher.h"
#include "expr/Expression_scanner.h"
#include "expr/Float_interpreter.h"
#include "expr/Interpreter.h"
#include "expr/Operand_moves.h"
#include "expr/Unary_operators.h"
#include "expr/Value_functions.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// The expression temporaries are the work variables PP7 to PP12.
constexpr uint32_t kFirstTempLevel = 7;
constexpr uint32_t kLastTempLevel = 12;

// Where an operand's value stands: in a variable or constant of the program, in a temporary this
// expression computed, or already in the expression's destination.
enum class Origin : uint8_t { Source, Temporary, Destination };

struct Term {
    OperandSlot slot;
    Origin origin = Origin::Source;
};

// One compilation of an expression: everything the parser keeps from its first operand to its
// last step, on the C++ stack so that a compilation nested in an operand leaves it alone.
struct Expression {
    explicit Expression(Compiler& compiler) : c(compiler) {}
    Compiler& c;
    uint32_t operandCount = 0;
    bool hasDword = false;
    bool hasFloat = false;
    OperandSlot dest;              // the destination's name, type and bit
    uint32_t firstLevel = 7;       // the level of this compilation's first temporary
    uint32_t stepCount = 1;        // the number of the step being compiled
    std::vector<Term> waiting;     // left operands waiting for their right-hand partner
    Term current;                  // the operand just read, or the result of the last step
};

bool ThreeOperands(const Expression& e) { return e.operandCount == 3; }
bool ManyOperands(const Expression& e) { return e.operandCount > 3; }

// BYTE_MATH with a BYTE destination keeps intermediate values one byte wide.
bool ByteWide(const Expression& e) { return e.dest.type == TypeByte && e.c.set.ByteMath; }

char Look(const Compiler& c) { return c.expr.LookChar; }

std::string TempName(uint32_t level) { return "PP" + std::to_string(level); }

// Declares the temporary's bytes as wide as the TypeCode.
void DeclareTemp(Compiler& c, const std::string& name, uint8_t type) {
    UseSystemVariable(c, name);
    if (type == TypeByte) return;
    UseSystemVariable(c, name + "H");
    if (type == TypeWord) return;
    UseSystemVariable(c, name + "HH");
    UseSystemVariable(c, name + "HHH");
}

// Takes the temporary of the level for this compilation; false, after a report, beyond PP12.
bool ReserveTempLevel(Expression& e, uint32_t level) {
    if (level > kLastTempLevel) {
        ReportError(e.c, 1, "Expression too complex. Split the expression into smaller pieces");
        return false;
    }
    e.c.expr.NextTempLevel = std::max(e.c.expr.NextTempLevel, level + 1);
    return true;
}

// ---------------------------------------------------------------- the operand stack

// A binary operator was met: its left operand waits. With more than three operands it first goes
// into a temporary of its own, in which the steps then compute in place.
void PushOperand(Expression& e) {
    if (!ManyOperands(e)) return e.waiting.push_back(e.current);
    const uint32_t level = e.firstLevel + static_cast<uint32_t>(e.waiting.size());
    if (!ReserveTempLevel(e, level)) return e.waiting.push_back(e.current);
    const uint8_t width = ByteWide(e) ? TypeByte : TypeWord;
    const OperandSlot temp{TempName(level), 0, width};
    DeclareTemp(e.c, temp.text, width);
    MoveOperand(e.c, e.current.slot, temp);
    e.waiting.push_back({temp, Origin::Temporary});
}

Term PopOperand(Expression& e) {
    if (e.waiting.empty()) return e.current;
    Term left = e.waiting.back();
    e.waiting.pop_back();
    return left;
}

// Where a step that is not the last puts its result: the temporary of the first level with three
// operands (as wide as the widest value of the expression), the left operand's temporary with more.
Term IntermediateResult(Expression& e, const Term& left) {
    if (ManyOperands(e)) return {{left.slot.text, 0, ByteWide(e) ? TypeByte : TypeWord}, Origin::Temporary};
    uint8_t type = ByteWide(e) ? TypeByte : TypeWord;
    if (e.hasDword) type = TypeDword;
    if (e.hasFloat) type = TypeFloat;
    const OperandSlot temp{TempName(e.firstLevel), 0, type};
    DeclareTemp(e.c, temp.text, type);
    return {temp, Origin::Temporary};
}

// The right operand has been read: the step left op right goes to the dispatcher.
void CompileBinaryStep(Expression& e, uint8_t operatorCode) {
    const Term left = PopOperand(e);
    const Term right = e.current;
    const bool last = e.stepCount + 1 >= e.operandCount;
    const Term result = last ? Term{e.dest, Origin::Destination} : IntermediateResult(e, left);
    BinaryStep step{left.slot, right.slot, result.slot};
    const std::string triple{GetTypeLetter(left.slot.type), GetTypeLetter(right.slot.type), GetTypeLetter(result.slot.type)};
    DispatchBinaryOp(e.c, operatorCode, step, triple);
    e.current = result;
    ++e.stepCount;
}

// ---------------------------------------------------------------- prefixes

// "-" or "~" applied to a value that this expression owns (a temporary, or the destination after
// the last step), in place.
void ApplyPrefixInPlace(Expression& e, char prefix, const OperandSlot& slot) {
    Compiler& c = e.c;
    const char letter = GetTypeLetter(slot.type);
    if (letter == 'F' && prefix == '~') return ReportError(c, 1, "Cannot complement a FLOAT type variable");
    if (letter == 'A') return prefix == '-' ? GenNegateW(c) : GenComplementW(c);
    const UnaryOperand operand{letter, slot.text, slot.bit};
    GenerateUnary(c, prefix, operand, operand);
}

// "-" or "~" before a variable of the program: the result goes into a temporary of its type.
void ApplyPrefixToVariable(Expression& e, char prefix) {
    Compiler& c = e.c;
    OperandSlot& slot = e.current.slot;
    switch (slot.type) {
    case TypeBit: return ReportError(c, 1, "Cannot add a preceding sign to a BIT type variable");
    case TypeFloat:
        if (prefix == '~') return ReportError(c, 1, "Cannot complement a FLOAT type variable");
        break;
    case TypeByte:
    case TypeWord:
    case TypeDword: break;
    default: return;
    }
    const char letter = GetTypeLetter(slot.type);
    const std::string temp = PushTempVariable(c, slot.type == TypeFloat ? uint8_t{TypeDword} : slot.type);
    GenerateUnary(c, prefix, {letter, slot.text, 0}, {letter, temp, 0});
    slot.text = temp;
    e.current.origin = Origin::Temporary;
}

// "-" or "~" before a constant in parentheses: folded.
void ApplyPrefixToConstant(Expression& e, char prefix) {
    OperandSlot& slot = e.current.slot;
    if (IsFloatText(slot.text)) {
        if (prefix == '~') return ReportError(e.c, 1, "Cannot complement a FLOAT type variable");
        slot.text = slot.text[0] == '-' ? slot.text.substr(1) : "-" + slot.text;
        return;
    }
    const uint32_t value = ConstantOperandValue(slot);
    slot.text = SignedDecimalText(prefix == '-' ? 0u - value : ~value);
    slot.type = TypeConstant;
}

void ApplyPrefix(Expression& e, char prefix) {
    if (prefix != '-' && prefix != '~') return;
    const Term& op = e.current;
    if (op.origin != Origin::Source) return ApplyPrefixInPlace(e, prefix, op.slot);
    if (IsIntegerConstantType(op.slot.type) || op.slot.type == TypeFloatConstant) return ApplyPrefixToConstant(e, prefix);
    ApplyPrefixToVariable(e, prefix);
}

// ---------------------------------------------------------------- operands with code of their own

// Runs the generator of a function or array element into the temporary, or what a test put in its
// place.
void RunGenerator(Expression& e, std::string_view key, ValueFunctionGenerator builtIn, uint8_t kind, const std::string& temp) {
    Compiler& c = e.c;
    const auto found = c.expr.GeneratorOverrides.find(key);
    if (found != c.expr.GeneratorOverrides.end()) return found->second(c, kind, temp, 0);
    builtIn(c, kind, temp, 0);
}

// A function word: the call is compiled into a temporary of the row's kind, with the cursor on the
// first character after the word.
void ParseFunctionCall(Expression& e, const ValueFunctionRow& row) {
    Compiler& c = e.c;
    const uint8_t kind = FunctionResultKind(c, row, e.dest.type);
    --c.cur.LinePos;
    const std::string temp = PushTempVariable(c, kind);
    {
        const ArgumentWindow window(c, row.word);
        RunGenerator(e, row.word, row.generator, kind, temp);
    }
    e.current = {{temp, 0, kind}, Origin::Temporary};
    NextChar(c);
    SkipBlanks(c);
}

// The loaders of array elements as operands.
struct ArrayLoader {
    uint8_t arrayType;
    std::string_view overrideKey;
    ValueFunctionGenerator loader;
};
constexpr ArrayLoader kArrayLoaders[] = {
    {TypeByteArray, "BYTE ARRAY", LoadByteArrayElement},
    {TypeWordArray, "WORD ARRAY", LoadWordArrayElement},
};

// An element of a BYTE or WORD array, named in TokenBuffer, with the cursor after the name: loaded
// into a temporary (a WORD array's into a BYTE under BYTE_MATH with a BYTE destination).
void ParseArrayElement(Expression& e, uint8_t arrayType) {
    Compiler& c = e.c;
    MangleShortName(c, c.cur.TokenBuffer);
    const bool byteElement = arrayType == TypeByteArray || ByteWide(e);
    const uint8_t kind = byteElement ? TypeByte : TypeWord;
    --c.cur.LinePos;
    const std::string temp = PushTempVariable(c, kind);
    for (const auto& row : kArrayLoaders)
        if (row.arrayType == arrayType)
            RunGenerator(e, row.overrideKey, row.loader, kind, temp);
    e.current = {{temp, 0, byteElement ? TypeByteArray : TypeWordArray}, Origin::Temporary};
    NextChar(c);
    SkipBlanks(c);
}

// A label: its address in a WORD temporary.
void ParseLabelAddress(Expression& e, const std::string& label) {
    Compiler& c = e.c;
    const std::string temp = PushTempVariable(c, TypeWord);
    EmitMovlw(c, "high " + label);
    EmitMovwf(c, temp + "H");
    EmitMovlw(c, "low " + label);
    EmitMovwf(c, temp);
    e.current = {{temp, 0, TypeWord}, Origin::Temporary};
}

// ---------------------------------------------------------------- the grammar

void ParseShift(Expression& e);

// A number or quoted character: a prefix makes an integer constant negated (S) or complemented (N),
// its text the magnitude; a floating-point constant carries the minus in its text.
void ParseConstant(Expression& e, char prefix) {
    Compiler& c = e.c;
    const Operand number = ParseNumber(c);
    const std::string& text = c.lit.LiteralValueText;
    uint8_t type = TypeConstant;
    if (number.type == TypeFloatConstant) {
        if (prefix == '~') type = TypeFloatConstant;
    } else if (prefix == '-') {
        type = TypeNegatedConstant;
    } else if (prefix == '~') {
        type = TypeComplementedConstant;
    }
    e.current = {{text, 0, type}, Origin::Source};
}

void ParseNamedOperand(Expression& e, char prefix) {
    Compiler& c = e.c;
    ParseName(c);
    const std::string name = c.cur.TokenBuffer;
    if (const ValueFunctionRow* row = FindValueFunction(name)) {
        ParseFunctionCall(e, *row);
        return ApplyPrefix(e, prefix);
    }
    if (FindLabel(c, 0, name)) {
        ParseLabelAddress(e, name);
        return ApplyPrefix(e, prefix);
    }
    const Operand operand = ResolveOperand(c, 1, name);
    const uint32_t type = operand.type;
    if (type == TypeConstant || type == TypeFloatConstant) {
        if (prefix != ' ') ReportError(c, 1, "Cannot precede an alias with a sign");
        c.lit.LiteralValueText = operand.asmName;
        e.current = {{operand.asmName, 0, TypeConstant}, Origin::Source};
        return;
    }
    if (type == TypeByteArray || type == TypeWordArray) {
        ParseArrayElement(e, static_cast<uint8_t>(type));
        return ApplyPrefix(e, prefix);
    }
    c.lit.LiteralValueText = operand.asmName;
    e.current = {{operand.asmName, static_cast<uint8_t>(operand.bit), static_cast<uint8_t>(type)}, Origin::Source};
    ApplyPrefix(e, prefix);
}

void ParseFactor(Expression& e) {
    Compiler& c = e.c;
    // The prefix this factor read: UnaryPrefix itself is rewritten by the factors nested in it.
    const char prefix = TakeUnaryPrefix(c);
    if (Look(c) == '(') {
        MatchChar(c, '(');
        ParseShift(e);
        MatchChar(c, ')');
        return ApplyPrefix(e, prefix);
    }
    if (IsNameStartChar(Look(c))) return ParseNamedOperand(e, prefix);
    ParseConstant(e, prefix);
}

// A word operator whose first letter has been consumed: the rest of its letters, then blanks.
void MatchRest(Compiler& c, std::string_view letters) {
    for (const char ch : letters) MatchChar(c, ch);
    SkipBlanks(c);
}

void ParseTerm(Expression& e) {
    Compiler& c = e.c;
    ParseFactor(e);
    for (;;) {
        uint8_t code = 0;
        const char op = Look(c);
        if (op != '&' && op != '*' && op != '/') return;
        PushOperand(e);
        if (op == '&') {
            MatchChar(c, '&');
            code = OpAnd;
        } else {
            NextChar(c);
            const char second = Look(c);
            if (op == '*' && second == '/') {
                code = OpMulMid;
            } else if (op == '*' && second == '*') {
                code = OpMulHigh;
            } else if (op == '/' && second == '/') {
                code = OpMod;
            } else {
                code = op == '*' ? OpMul : OpDiv;
            }
            if (code == OpMulMid || code == OpMulHigh || code == OpMod)
                MatchChar(c, second);
            else
                SkipBlanks(c);
        }
        ParseFactor(e);
        CompileBinaryStep(e, code);
    }
}

void ParseSum(Expression& e) {
    Compiler& c = e.c;
    ParseTerm(e);
    for (;;) {
        uint8_t code = 0;
        const char op = Look(c);
        switch (op) {
        case '+': code = OpAdd; break;
        case '-': code = OpSub; break;
        case '^': code = OpXor; break;
        case '|': code = OpOr; break;
        case 'M':
        case 'R':
        case 'D': break;
        default: return;
        }
        PushOperand(e);
        switch (op) {
        case 'M':
            NextChar(c);
            code = Look(c) == 'I' ? OpMin : OpMax;
            MatchRest(c, code == OpMin ? "IN" : "AX");
            break;
        case 'R':
            MatchRest(c, "REV");
            code = OpRev;
            break;
        case 'D':
            MatchRest(c, "DIG");
            code = OpDig;
            break;
        default: MatchChar(c, op); break;
        }
        ParseTerm(e);
        CompileBinaryStep(e, code);
    }
}

void ParseShift(Expression& e) {
    Compiler& c = e.c;
    ParseSum(e);
    while (Look(c) == '<' || Look(c) == '>') {
        const char op = Look(c);
        if (PeekChar(c) != op) {
            // A lone comparison sign belongs to the caller: it ends the expression as a comma would.
            c.expr.LookChar = ',';
            return;
        }
        PushOperand(e);
        NextChar(c);
        MatchChar(c, op);
        ParseSum(e);
        CompileBinaryStep(e, op == '<' ? OpShl : OpShr);
    }
}

// ---------------------------------------------------------------- the roads

// A folded value loaded into the destination, cut to its width by the loader.
void LoadFoldedValue(Compiler& c, const OperandSlot& dest, uint32_t value) {
    const uint32_t low = value & 0xFFu;
    c.lit.LiteralValueText = SignedDecimalText(value);
    switch (dest.type) {
    case TypeByteArray:
    case TypeWordArray: return ReportError(c, 1, "Storing into an ARRAY element is not supported yet");
    case TypeByte:
    case TypeBit:
    case TypeWReg: c.lit.LiteralValueText = SignedDecimalText(low); break;
    default: break;
    }
    MoveOperand(c, {c.lit.LiteralValueText, 0, TypeConstant}, dest);
}

int32_t TruncateTowardZero(float value) {
    if (std::isnan(value)) return 0;
    const double whole = std::trunc(static_cast<double>(value));
    if (whole >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (whole <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(whole);
}

void LoadFoldedFloat(Compiler& c, const OperandSlot& dest, float value) {
    if (dest.type != TypeFloat) return LoadFoldedValue(c, dest, static_cast<uint32_t>(TruncateTowardZero(value)));
    c.lit.LiteralValueText = FormatGeneral(static_cast<double>(value), 15);
    LoadFloatLiteralToFloat(c, c.lit.LiteralValueText, dest.text);
}

void ParseExpression(Compiler& c, uint32_t operandCount, const OperandSlot& dest) {
    Expression e(c);
    e.operandCount = operandCount;
    e.hasDword = c.expr.scan.ExprHasDword;
    e.hasFloat = c.expr.scan.ExprHasFloat;
    e.dest = dest;
    e.firstLevel = c.expr.NextTempLevel;
    // The routine of ADIN, INKEY, PIXEL or LCDREAD writes PP7: a value of this expression waiting
    // there while the call runs would be lost.
    if (c.expr.scan.ExprCallWorksInPP7) e.firstLevel = std::max(e.firstLevel, kFirstTempLevel + 1);
    if (ThreeOperands(e) && !ReserveTempLevel(e, e.firstLevel)) return;
    NextChar(c);
    SkipBlanks(c);
    ParseShift(e);
    if (e.current.origin != Origin::Destination) MoveOperand(c, e.current.slot, e.dest);
}

// Every road leaves the character that ended the expression read into LookChar, the cursor just
// after it; the cursor goes back onto it. An error report has put the cursor at the line's end
// without reading the last character, and it stays there.
void StepBackOntoEnd(Compiler& c) {
    auto& cur = c.cur;
    if (cur.LinePos == 0) return;
    const bool leftByReport = cur.LinePos == cur.LineLength && c.expr.LookChar != cur.At(cur.LinePos - 1);
    if (!leftByReport) --cur.LinePos;
}

} // namespace

void CompileExpression(Compiler& c, uint8_t destType, std::string_view destName, uint8_t destBit) {
    CountOperands(c);
    CompileScannedExpression(c, destType, destName, destBit);
}

void CompileScannedExpression(Compiler& c, uint8_t destType, std::string_view destName, uint8_t destBit) {
    const uint32_t keptDepth = c.decl.TempVarDepth;
    const uint32_t keptLevel = c.expr.NextTempLevel;
    const PreScanResult scan = c.expr.scan;
    const uint32_t operandCount = scan.OperandCount;
    if (operandCount > 3 && scan.ExprHasDword)
        return ReportError(c, 1,
                           "DWORD type variables not supported in multi-part expressions. i.e. More than 3 operands. Split the "
                           "expression into smaller pieces");
    if (operandCount > 3 && scan.ExprHasFloat)
        return ReportError(c, 1,
                           "FLOAT type variables not supported in multi-part expressions. i.e. More than 3 operands. Split the "
                           "expression into smaller pieces");

    const OperandSlot dest{std::string(destName), destBit, destType};
    if (scan.ExprIsIntegerConstant)
        LoadFoldedValue(c, dest, static_cast<uint32_t>(EvaluateConstantExpression(c)));
    else if (scan.ExprIsFloatConstant)
        LoadFoldedFloat(c, dest, EvalFloatConstantExpr(c));
    else
        ParseExpression(c, operandCount, dest);

    c.decl.TempVarDepth = keptDepth;
    c.expr.NextTempLevel = keptLevel;
    StepBackOntoEnd(c);
}

void ResetExprState(Compiler& c) {
    auto overrides = std::move(c.expr.GeneratorOverrides);
    c.expr = ExprState{};
    c.expr.GeneratorOverrides = std::move(overrides);
}
