#include "expr/Parser.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Compiler.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "emit/Stores.h"
#include "expr/Binary_dispatcher.h"
#include "expr/Float_interpreter.h"
#include "expr/Interpreter.h"
#include "expr/Operand_moves.h"
#include "expr/Unary_operators.h"
#include "expr/Value_functions.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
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
    // A prefixed BYTE or WORD computed in a wider temporary for the step width: its low WORD holds
    // the same negative or complement in 16 bits.
    bool widenedPrefix = false;
};

// One compilation of an expression: everything the parser keeps from its first operand to its
// last step, on the C++ stack so that a compilation nested in an operand leaves it alone.
struct Expression {
    Expression(Compiler& compiler, const std::vector<ExprToken>& scanned) : c(compiler), tokens(scanned) {}
    Compiler& c;
    const std::vector<ExprToken>& tokens; // the expression as the pre-scan read it, End last
    uint32_t operandCount = 0;
    bool hasDword = false;
    bool hasFloat = false;
    OperandSlot dest;              // the destination's name, type and bit
    uint32_t firstLevel = 7;       // the level of this compilation's first temporary
    uint32_t stepCount = 1;        // the number of the step being compiled
    std::vector<Term> waiting;     // left operands waiting for their right-hand partner
    Term current;                  // the operand just read, or the result of the last step
    size_t next = 0;               // the token to compile next
    uint32_t reportsAtStart = 0;   // a report made since ends the compilation
    bool byteClosed = false;       // the steps may work in 8 bits for a BYTE destination (ByteClosed)
};

// The next token, not taken.
const ExprToken& Peek(const Expression& e) { return e.tokens[e.next]; }

// Takes the next token (the End token stays). A token whose reading made a report makes a report
// here too, so that the compilation stops where the reading failed.
const ExprToken& Take(Expression& e) {
    const ExprToken& token = e.tokens[e.next];
    if (token.kind != TokenKind::End) ++e.next;
    if (token.faulted) ReportError(e.c, 1, "Syntax error");
    return token;
}

// True once a report was made: the line has an error, and nothing more is compiled from it.
bool Stopped(const Expression& e) { return e.c.msg.ReportsMade != e.reportsAtStart; }

bool NextIsOperator(const Expression& e, OperatorLevel level) {
    const ExprToken& token = Peek(e);
    return token.kind == TokenKind::Operator && token.level == level;
}

// The operands the steps combine: a prefixed name is one, although the scan counts it twice.
uint32_t StepOperandCount(const PreScanResult& scan) { return std::max(1u, scan.OperandCount - scan.PrefixedNameCount); }

bool ThreeOperands(const Expression& e) { return e.operandCount == 3; }
bool ManyOperands(const Expression& e) { return e.operandCount > 3; }

// BYTE_MATH with a BYTE destination keeps intermediate values one byte wide, and so does an
// expression into a BYTE that the steps' 16 bits cannot change (byteClosed).
bool ByteWide(const Expression& e) { return e.dest.type == TypeByte && (e.c.set.ByteMath || e.byteClosed); }

// True when every step's low byte depends on the low bytes of its operands alone: BYTE variables and
// constants below 256 joined by + - * & | and ^, with parentheses and no prefix. The low byte of
// such a 16-bit value is the value the 8-bit steps give, so a BYTE destination gets the same value
// either way ((II + 1) & 7 adds in one byte).
bool ByteClosed(const std::vector<ExprToken>& tokens) {
    for (const ExprToken& token : tokens) {
        switch (token.kind) {
        case TokenKind::Operand:
        case TokenKind::Number: {
            const uint32_t type = token.operand.type;
            const bool narrow = type == TypeByte || (type == TypeConstant && token.kind == TokenKind::Number && token.operand.value <= 0xFFu);
            if (token.prefix != ' ' || !narrow) return false;
            break;
        }
        case TokenKind::Operator:
            if (token.op != OpAdd && token.op != OpSub && token.op != OpMul && token.op != OpAnd && token.op != OpOr && token.op != OpXor)
                return false;
            break;
        case TokenKind::Open:
            if (token.prefix != ' ' || token.constantGroup) return false;
            break;
        case TokenKind::Close:
        case TokenKind::End: break;
        default: return false;
        }
    }
    return true;
}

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

// A WORD, or a constant above 255, that a step reads whole where the steps work in bytes.
bool WiderThanByte(const OperandSlot& slot) {
    if (slot.type == TypeWord || slot.type == TypeWordArray) return true;
    return slot.type == TypeConstant && !IsFloatText(slot.text) && ConstantSlotValue(slot) > 0xFF;
}

// A binary operator was met: its left operand waits. With more than three operands it first goes
// into a temporary of its own, in which the steps then compute in place. Where the steps work in
// bytes, a WORD or a constant above 255 waits in a WORD temporary: its step reads it whole, as a
// step of three operands or fewer reads it (W1 / W1 is 1 whatever is around it), and leaves its
// byte result in the temporary's low byte.
void PushOperand(Expression& e) {
    if (!ManyOperands(e)) return e.waiting.push_back(e.current);
    const uint32_t level = e.firstLevel + static_cast<uint32_t>(e.waiting.size());
    if (!ReserveTempLevel(e, level)) return e.waiting.push_back(e.current);
    const uint8_t width = ByteWide(e) && !WiderThanByte(e.current.slot) ? TypeByte : TypeWord;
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

uint8_t StepWidthType(const Expression& e);

// Whether an operand of a step holds more than 16 bits: a DWORD (a variable, or a temporary that a
// prefix or an earlier step made 32 bits wide), a constant whose value takes more than 16 bits
// (70000, -70000; -5 does not, nor does a CON of -5), or a "-" or "~" constant where the steps compute
// in 32 bits.
bool WiderThanWord(const Expression& e, const OperandSlot& slot) {
    if (slot.type == TypeDword) return true;
    if (!IsIntegerConstantType(slot.type) || IsFloatText(slot.text)) return false;
    if (HoldsMoreThan16Bits(ConstantSlotValue(slot))) return true;
    return slot.type != TypeConstant && StepWidthType(e) == TypeDword;
}

// Where a step that is not the last puts its result: the temporary of the first level with three
// operands, the left operand's temporary with more. The temporary is as wide as the step computes:
// a step with an operand of more than 16 bits works in 32, and the next step reads all of them.
Term IntermediateResult(Expression& e, const Term& left, const Term& right) {
    if (ManyOperands(e)) return {{left.slot.text, 0, ByteWide(e) ? TypeByte : TypeWord}, Origin::Temporary};
    uint8_t type = ByteWide(e) ? TypeByte : TypeWord;
    // The 12-bit library has no 32-bit routines: there the operators refuse what 16 bits would cut.
    const bool wideStep = e.c.device.core != Core::Bits12 && (WiderThanWord(e, left.slot) || WiderThanWord(e, right.slot));
    if (e.hasDword || wideStep) type = TypeDword;
    if (e.hasFloat) type = TypeFloat;
    const OperandSlot temp{TempName(e.firstLevel), 0, type};
    DeclareTemp(e.c, temp.text, type);
    return {temp, Origin::Temporary};
}

// ---------------------------------------------------------------- floating-point constants in steps

bool IsFloatLiteral(const OperandSlot& slot) { return slot.type == TypeConstant && IsFloatText(slot.text); }

// An operator that takes no FLOAT operand (MAX, DIG, the bitwise ones and the like) works on the
// constant's whole part, read as every floating-point constant is where an integer is read; the
// assembler never sees the decimal point.
void TruncateFloatLiteral(Compiler& c, OperandSlot& slot) {
    if (!IsFloatLiteral(slot)) return;
    const int32_t whole = FloatConstantAsInteger(c, slot.text);
    const uint32_t magnitude = whole < 0 ? 0u - static_cast<uint32_t>(whole) : static_cast<uint32_t>(whole);
    slot.text = SignedDecimalText(magnitude);
    slot.type = whole < 0 ? TypeNegatedConstant : TypeConstant;
}

bool TakesFloatOperands(uint8_t operatorCode) { return ClassifyCell(operatorCode, "FFF") == CellOutcome::Handler; }

// A step whose only FLOAT value is a constant, into an integer destination: the integer operators
// would read the constant as an integer, so the step is computed as a FLOAT in a temporary, which
// then goes into the destination as any FLOAT does. (A step into a FLOAT, or with a FLOAT operand,
// is the FLOAT units' own.)
bool NeedsFloatTemporary(const BinaryStep& step) {
    const bool literal = IsFloatLiteral(step.left) || IsFloatLiteral(step.right);
    const bool floatValue = step.left.type == TypeFloat || step.right.type == TypeFloat || step.dest.type == TypeFloat;
    return literal && !floatValue;
}

// ** and */ read 16-bit operands: a prefixed BYTE or WORD that was widened to a DWORD, for a DWORD
// destination or beside a DWORD operand, takes part by its low WORD, which holds the same negative
// in 16 bits. (A DWORD operand, or a step's 32-bit result beside one, has bits there to lose.)
void NarrowWidenedPrefix(const Expression& e, const Term& term, OperandSlot& slot) {
    const bool widened = term.widenedPrefix || (term.origin == Origin::Temporary && !e.hasDword);
    if (widened && slot.type == TypeDword) slot.type = TypeWord;
}

void Dispatch(Expression& e, uint8_t operatorCode, BinaryStep& step) {
    const std::string triple{GetTypeLetter(step.left.type), GetTypeLetter(step.right.type), GetTypeLetter(step.dest.type)};
    DispatchBinaryOp(e.c, operatorCode, step, triple);
}

bool IsIntegerConstantSlot(const OperandSlot& slot) { return IsIntegerConstantType(slot.type) && !IsFloatText(slot.text); }

// Two constants in one step (VB + 70000 * 70000) fold as the constant evaluator folds them, and a
// value outside 32 bits is refused as it is there.
void RefuseFoldBeyond32Bits(Expression& e, uint8_t operatorCode, const OperandSlot& left, const OperandSlot& right) {
    if (!IsIntegerConstantSlot(left) || !IsIntegerConstantSlot(right)) return;
    const int64_t value = FoldConstantPair(operatorCode, ConstantSlotValue(left), ConstantSlotValue(right), e.c.set.SignedDwordTerms);
    if (!FitsIn32Bits(value)) ReportTooLarge(e.c, std::to_string(value));
}

// Two plain constants in a step before the last, joined by + - * & | or ^, whose value the step's
// temporary holds as it is (not negative, no wider than 16 bits, or 8 where the steps work in 8):
// the value goes on to the next step as a constant, as if it were written there, and the next step
// takes its short forms (B1 + 1 & 7 adds 1 with one increment). Other operators keep their own
// rules for constants (a division by 0, shifts).
bool FoldsIntoConstant(const Expression& e, uint8_t operatorCode, const OperandSlot& left, const OperandSlot& right, OperandSlot& folded) {
    const auto plain = [](const OperandSlot& slot) { return slot.type == TypeConstant && !IsFloatText(slot.text); };
    if (e.hasFloat || !plain(left) || !plain(right)) return false;
    switch (operatorCode) {
    case OpAdd:
    case OpSub:
    case OpMul:
    case OpAnd:
    case OpOr:
    case OpXor: break;
    default: return false;
    }
    const int64_t value = FoldConstantPair(operatorCode, ConstantSlotValue(left), ConstantSlotValue(right), e.c.set.SignedDwordTerms);
    if (value < 0 || value > (ByteWide(e) ? 0xFF : 0xFFFF)) return false;
    folded = {std::to_string(value), 0, TypeConstant};
    return true;
}

// The right operand has been read: the step left op right goes to the dispatcher.
void CompileBinaryStep(Expression& e, uint8_t operatorCode) {
    const Term left = PopOperand(e);
    const Term right = e.current;
    RefuseFoldBeyond32Bits(e, operatorCode, left.slot, right.slot);
    if (Stopped(e)) return;
    const bool last = e.stepCount + 1 >= e.operandCount;
    if (OperandSlot folded; !last && FoldsIntoConstant(e, operatorCode, left.slot, right.slot, folded)) {
        e.current = {folded, Origin::Source};
        ++e.stepCount;
        return;
    }
    const Term result = last ? Term{e.dest, Origin::Destination} : IntermediateResult(e, left, right);
    BinaryStep step{left.slot, right.slot, result.slot};
    if (operatorCode == OpMulHigh || operatorCode == OpMulMid) {
        NarrowWidenedPrefix(e, left, step.left);
        NarrowWidenedPrefix(e, right, step.right);
    }
    if (!TakesFloatOperands(operatorCode)) {
        TruncateFloatLiteral(e.c, step.left);
        TruncateFloatLiteral(e.c, step.right);
    }
    if (NeedsFloatTemporary(step) && ReserveTempLevel(e, e.firstLevel)) {
        const OperandSlot temp{TempName(e.firstLevel), 0, TypeFloat};
        DeclareTemp(e.c, temp.text, TypeFloat);
        step.dest = temp;
        Dispatch(e, operatorCode, step);
        MoveOperand(e.c, temp, result.slot);
    } else {
        Dispatch(e, operatorCode, step);
    }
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

// The width the steps of this expression compute in: a byte under BYTE_MATH into a BYTE, all 32
// bits into a DWORD or FLOAT or beside a DWORD operand (with up to three operands; more compute in
// WORDs), otherwise a WORD. A DWORD converts to a FLOAT as a signed value.
uint8_t StepWidthType(const Expression& e) {
    if (ByteWide(e)) return TypeByte;
    if (!ManyOperands(e) && (e.hasDword || e.dest.type == TypeDword || e.dest.type == TypeFloat)) return TypeDword;
    return TypeWord;
}

uint32_t WidthRank(uint8_t type) {
    switch (type) {
    case TypeByte:
    case TypeByteArray: return 1;
    case TypeWord:
    case TypeWordArray: return 2;
    default: return 4;
    }
}

// The prefix applied to an integer value into a temporary as wide as the value or the steps,
// whichever is wider, so that -B beside a WORD is the WORD's negative and not 256 - B.
void ApplyPrefixIntoTemp(Expression& e, char prefix) {
    Compiler& c = e.c;
    OperandSlot& slot = e.current.slot;
    const uint8_t stepType = StepWidthType(e);
    const auto own = static_cast<uint8_t>(slot.type);
    uint8_t type = own == TypeByteArray ? uint8_t{TypeByte} : own == TypeWordArray ? uint8_t{TypeWord} : own;
    if (WidthRank(stepType) > WidthRank(type)) type = stepType;
    const std::string temp = PushTempVariable(c, type);
    GenerateUnary(c, prefix, {GetTypeLetter(own), slot.text, 0}, {GetTypeLetter(type), temp, 0});
    e.current = {{temp, 0, type}, Origin::Temporary, WidthRank(type) > WidthRank(own) && WidthRank(own) <= 2};
}

bool NarrowerThanSteps(const Expression& e, uint32_t type) {
    const bool integer = type == TypeByte || type == TypeWord || type == TypeByteArray || type == TypeWordArray;
    return integer && WidthRank(StepWidthType(e)) > WidthRank(static_cast<uint8_t>(type));
}

// "-" or "~" before a variable of the program: the result goes into a temporary.
void ApplyPrefixToVariable(Expression& e, char prefix) {
    Compiler& c = e.c;
    OperandSlot& slot = e.current.slot;
    switch (slot.type) {
    case TypeBit: return ReportError(c, 1, "Cannot add a preceding sign to a BIT type variable");
    case TypeFloat: {
        if (prefix == '~') return ReportError(c, 1, "Cannot complement a FLOAT type variable");
        const std::string temp = PushTempVariable(c, TypeDword);
        GenerateUnary(c, prefix, {'F', slot.text, 0}, {'F', temp, 0});
        slot.text = temp;
        e.current.origin = Origin::Temporary;
        return;
    }
    case TypeByte:
    case TypeWord:
    case TypeDword: return ApplyPrefixIntoTemp(e, prefix);
    default: return;
    }
}

// "-" or "~" before a constant in parentheses: folded into the constant a prefix before a number
// makes, so that -(5) and ~(4) are the -5 that -5 is (a negated constant, the negative in its step's
// width), and -(-5) is 5.
void ApplyPrefixToConstant(Expression& e, char prefix) {
    OperandSlot& slot = e.current.slot;
    if (IsFloatText(slot.text)) {
        if (prefix == '~') return ReportError(e.c, 1, "Cannot complement a FLOAT type variable");
        slot.text = slot.text[0] == '-' ? slot.text.substr(1) : "-" + slot.text;
        return;
    }
    const int64_t value = -ConstantSlotValue(slot) - (prefix == '~' ? 1 : 0);
    const auto bits = static_cast<uint32_t>(value);
    if (value < 0 && value >= INT32_MIN) {
        slot.text = std::to_string(-value);
        slot.type = TypeNegatedConstant;
        return;
    }
    slot.text = SignedDecimalText(bits);
    slot.type = TypeConstant;
}

void ApplyPrefix(Expression& e, char prefix) {
    if (prefix != '-' && prefix != '~') return;
    const Term& op = e.current;
    // A function's result or an array element in a temporary narrower than the steps is negated
    // into a wider one, as a variable is.
    if (op.origin == Origin::Temporary && NarrowerThanSteps(e, op.slot.type)) return ApplyPrefixIntoTemp(e, prefix);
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

// Puts the cursor where an operand's generator starts reading: on the first character after the
// name, as the scan met it.
void PlaceCursorForGenerator(Compiler& c, const ExprToken& token) {
    c.cur.LinePos = token.arguments;
    c.expr.LookChar = c.cur.At(token.arguments);
}

// A function word: the call is compiled into a temporary of the row's kind.
void ParseFunctionCall(Expression& e, const ExprToken& token) {
    Compiler& c = e.c;
    const ValueFunctionRow& row = *token.function;
    const uint8_t kind = FunctionResultKind(c, row, e.dest.type);
    PlaceCursorForGenerator(c, token);
    const std::string temp = PushTempVariable(c, kind);
    {
        const ArgumentWindow window(c, row.word);
        RunGenerator(e, row.word, row.generator, kind, temp);
    }
    e.current = {{temp, 0, kind}, Origin::Temporary};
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

// An element of a BYTE or WORD array, named in TokenBuffer: loaded into a temporary of its width. A
// WORD element is read whole under BYTE_MATH too, as a WORD variable is.
// An element at a constant index written as a number alone ("[3]") is a variable of its own (A#3),
// which stands as the operand itself: no load into a temporary that the step then reads back.
std::optional<std::string> ConstantIndexElement(Compiler& c, const ExprToken& token) {
    const std::string_view line = std::string_view(c.cur.LineText).substr(0, std::min<size_t>(c.cur.LineLength, c.cur.LineText.size()));
    size_t at = token.arguments;
    if (at >= line.size() || line[at] != '[') return std::nullopt;
    const size_t close = line.find(']', at);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view index = line.substr(at + 1, close - at - 1);
    while (!index.empty() && index.front() == ' ') index.remove_prefix(1);
    while (!index.empty() && index.back() == ' ') index.remove_suffix(1);
    if (index.empty() || !std::all_of(index.begin(), index.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) return std::nullopt;
    if (!ConstantIndexNamesElement(c, token.operand.asmName, index)) return std::nullopt;
    return ArrayElementSymbol(token.operand.asmName, index);
}

void ParseArrayElement(Expression& e, const ExprToken& token) {
    Compiler& c = e.c;
    const auto arrayType = static_cast<uint8_t>(token.operand.type);
    for (const auto& row : kArrayLoaders)
        if (row.arrayType == arrayType && !c.expr.GeneratorOverrides.contains(row.overrideKey))
            if (const std::optional<std::string> element = ConstantIndexElement(c, token)) {
                e.current = {{*element, 0, arrayType == TypeByteArray ? TypeByte : TypeWord}, Origin::Source};
                return;
            }
    MangleShortName(c, c.cur.TokenBuffer);
    const bool byteElement = arrayType == TypeByteArray;
    const uint8_t kind = byteElement ? TypeByte : TypeWord;
    PlaceCursorForGenerator(c, token);
    const std::string temp = PushTempVariable(c, kind);
    for (const auto& row : kArrayLoaders)
        if (row.arrayType == arrayType)
            RunGenerator(e, row.overrideKey, row.loader, kind, temp);
    e.current = {{temp, 0, byteElement ? TypeByteArray : TypeWordArray}, Origin::Temporary};
}

// A label: its address in a WORD temporary.
void ParseLabelAddress(Expression& e, const std::string& label) {
    Compiler& c = e.c;
    const std::string temp = PushTempVariable(c, TypeWord);
    c.stmt.AddressedLabel = label;
    EmitMovlw(c, "high " + label);
    EmitMovwf(c, temp + "H");
    EmitMovlw(c, "low " + label);
    EmitMovwf(c, temp);
    e.current = {{temp, 0, TypeWord}, Origin::Temporary};
}

// ---------------------------------------------------------------- the grammar, over the tokens

void ParseShift(Expression& e);

// A number or quoted character: a prefix makes an integer constant negated (S) or complemented (N),
// its text the magnitude; a floating-point constant carries the minus in its text.
void ParseConstant(Expression& e, const ExprToken& token) {
    Compiler& c = e.c;
    c.lit.LiteralValueText = token.text;
    uint8_t type = TypeConstant;
    if (token.operand.type == TypeFloatConstant) {
        if (token.prefix == '~') type = TypeFloatConstant;
    } else if (token.prefix == '-') {
        type = TypeNegatedConstant;
    } else if (token.prefix == '~') {
        type = TypeComplementedConstant;
    }
    e.current = {{token.text, 0, type}, Origin::Source};
}

// A name the scan resolved: a variable, a constant or an array element. A name that nothing
// answered is resolved again, so that its report is made.
void ParseResolvedName(Expression& e, const ExprToken& token) {
    Compiler& c = e.c;
    const char prefix = token.prefix;
    Operand resolvedAgain;
    const Operand& operand = token.operand.Found() ? token.operand : (resolvedAgain = ResolveOperand(c, 1, token.text));
    const uint32_t type = operand.type;
    if (type == TypeConstant || type == TypeFloatConstant) {
        if (prefix != ' ') ReportError(c, 1, "Cannot precede an alias with a sign");
        c.lit.LiteralValueText = operand.asmName;
        e.current = {{operand.asmName, 0, TypeConstant}, Origin::Source};
        return;
    }
    if (type == TypeByteArray || type == TypeWordArray) {
        ParseArrayElement(e, token);
        return ApplyPrefix(e, prefix);
    }
    c.lit.LiteralValueText = operand.asmName;
    e.current = {{operand.asmName, static_cast<uint8_t>(operand.bit), static_cast<uint8_t>(type)}, Origin::Source};
    ApplyPrefix(e, prefix);
}

void ParseNamedOperand(Expression& e, const ExprToken& token) {
    e.c.cur.TokenBuffer = token.text;
    switch (token.kind) {
    case TokenKind::Function:
        ParseFunctionCall(e, token);
        return ApplyPrefix(e, token.prefix);
    case TokenKind::Label:
        ParseLabelAddress(e, token.text);
        return ApplyPrefix(e, token.prefix);
    default: return ParseResolvedName(e, token);
    }
}

// A group of constants the scan counted as one operand: its value, prefix included, folded by the
// constant evaluator from the text, stands as one constant (negated when it is negative, as -5
// is), and its tokens are stepped over.
void ParseConstantGroup(Expression& e, const ExprToken& open) {
    const ExprToken* close = &open;
    for (int depth = 1; depth > 0;) {
        close = &Take(e);
        if (Stopped(e) || close->kind == TokenKind::End) return;
        if (close->kind == TokenKind::Open) ++depth;
        if (close->kind == TokenKind::Close) --depth;
    }
    Compiler& c = e.c;
    auto& cur = c.cur;
    const uint32_t keptLength = cur.LineLength;
    cur.LinePos = open.start;
    cur.LineLength = close->start + 1;
    const auto value = static_cast<uint32_t>(EvaluateConstantExpression(c));
    cur.LineLength = keptLength;
    const auto signedValue = static_cast<int32_t>(value);
    OperandSlot slot{SignedDecimalText(value), 0, TypeConstant};
    if (signedValue < 0) slot = {std::to_string(0u - value), 0, TypeNegatedConstant};
    c.lit.LiteralValueText = slot.text;
    e.current = {slot, Origin::Source};
}

void ParseFactor(Expression& e) {
    const ExprToken& token = Take(e);
    if (Stopped(e)) return;
    switch (token.kind) {
    case TokenKind::Open:
        if (token.constantGroup) return ParseConstantGroup(e, token);
        ParseShift(e);
        if (Stopped(e)) return;
        Take(e);
        if (Stopped(e)) return;
        return ApplyPrefix(e, token.prefix);
    case TokenKind::Number: return ParseConstant(e, token);
    default: return ParseNamedOperand(e, token);
    }
}

// One level of binary operators, left to right: each operator's left operand waits while the
// operand of the level below is compiled, then the step is compiled.
void ParseLevel(Expression& e, OperatorLevel level, void (*operand)(Expression&)) {
    operand(e);
    while (!Stopped(e) && NextIsOperator(e, level)) {
        PushOperand(e);
        const uint8_t code = Take(e).op;
        if (Stopped(e)) return;
        operand(e);
        if (Stopped(e)) return;
        CompileBinaryStep(e, code);
    }
}

void ParseTerm(Expression& e) { ParseLevel(e, OperatorLevel::Term, ParseFactor); }
void ParseSum(Expression& e) { ParseLevel(e, OperatorLevel::Sum, ParseTerm); }
void ParseShift(Expression& e) { ParseLevel(e, OperatorLevel::Shift, ParseSum); }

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

// The largest value an integer destination holds unchanged; 0 for the others.
double LargestHeld(uint32_t type) {
    switch (type) {
    case TypeBit: return 1;
    case TypeByte:
    case TypeWReg: return 255;
    case TypeWord: return 65535;
    case TypeDword: return 4294967295.0;
    default: return 0;
    }
}

// A folded floating-point value: a whole number the integer destination holds unchanged goes into
// it as that integer; any other (a fraction, a negative number, one too wide: -2.0 as -2.5) goes
// where a literal of that value would, truncated with a warning, or refused when its whole part
// does not fit 32 bits.
void LoadFoldedFloat(Compiler& c, const OperandSlot& dest, float value) {
    const double whole = std::trunc(static_cast<double>(value));
    if (dest.type != TypeFloat && whole == value && whole >= 0 && whole <= LargestHeld(dest.type))
        return LoadFoldedValue(c, dest, static_cast<uint32_t>(whole));
    c.lit.LiteralValueText = FormatGeneral(static_cast<double>(value), 15);
    if (dest.type == TypeByteArray || dest.type == TypeWordArray) return LoadFoldedValue(c, dest, 0);
    MoveOperand(c, {c.lit.LiteralValueText, 0, TypeFloatConstant}, dest);
}

// Compiles the scanned tokens. The cursor ends as a reading of the text would leave it: on the
// character after the one that ended the expression, which LookChar holds; after a report, at the
// line's end.
void ParseExpression(Compiler& c, const PreScanResult& scan, const OperandSlot& dest) {
    Expression e(c, scan.tokens);
    e.operandCount = StepOperandCount(scan);
    e.hasDword = scan.ExprHasDword;
    e.hasFloat = scan.ExprHasFloat;
    e.dest = dest;
    e.firstLevel = c.expr.NextTempLevel;
    e.reportsAtStart = c.msg.ReportsMade;
    e.byteClosed = dest.type == TypeByte && ByteClosed(scan.tokens);
    // The routine of ADIN, INKEY, PIXEL or LCDREAD writes PP7: a value of this expression waiting
    // there while the call runs would be lost.
    if (scan.ExprCallWorksInPP7) e.firstLevel = std::max(e.firstLevel, kFirstTempLevel + 1);
    if (ThreeOperands(e) && !ReserveTempLevel(e, e.firstLevel)) return;
    ParseShift(e);
    const ExprToken& end = Take(e);
    if (Stopped(e)) {
        c.cur.LinePos = c.cur.LineLength;
        c.expr.LookChar = '\0';
        return;
    }
    c.cur.LinePos = end.end + 1;
    c.expr.LookChar = end.look;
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
    // A handler that scanned the expression to choose its way (most do) has its tokens waiting.
    if (!ScanStillHolds(c)) CountOperands(c);
    CompileScannedExpression(c, destType, destName, destBit);
}

void CompileScannedExpression(Compiler& c, uint8_t destType, std::string_view destName, uint8_t destBit) {
    const uint32_t keptDepth = c.decl.TempVarDepth;
    const uint32_t keptLevel = c.expr.NextTempLevel;
    PreScanResult scan = std::move(c.expr.scan);
    const uint32_t operandCount = StepOperandCount(scan);
    // The steps of a longer expression compute in WORD temporaries, which would cut such a value.
    if (operandCount > 3 && scan.ExprHasWideConstant && c.device.core != Core::Bits12)
        return ReportError(c, 1,
                           "Constants above 65535 not supported in multi-part expressions. i.e. More than 3 operands. Split the "
                           "expression into smaller pieces");
    if (operandCount > 3 && scan.ExprHasDword)
        return ReportError(c, 1,
                           "DWORD type variables not supported in multi-part expressions. i.e. More than 3 operands. Split the "
                           "expression into smaller pieces");
    if (operandCount > 3 && scan.ExprHasFloat)
        return ReportError(c, 1,
                           "FLOAT type variables not supported in multi-part expressions. i.e. More than 3 operands. Split the "
                           "expression into smaller pieces");

    // The 12-bit core has no FLOAT routines: a floating-point value among variables (a constant such
    // as 0.5, which counts as a FLOAT in the steps) cannot be computed there.
    if (scan.ExprHasFloat && c.device.core == Core::Bits12) return ReportError(c, 11, "FLOAT values");

    const OperandSlot dest{std::string(destName), destBit, destType};
    if (scan.ExprIsIntegerConstant)
        LoadFoldedValue(c, dest, static_cast<uint32_t>(EvaluateConstantExpression(c)));
    else if (scan.ExprIsFloatConstant)
        LoadFoldedFloat(c, dest, EvalFloatConstantExpr(c));
    else
        ParseExpression(c, scan, dest);

    c.decl.TempVarDepth = keptDepth;
    c.expr.NextTempLevel = keptLevel;
    StepBackOntoEnd(c);
    // The list's storage goes back for the next scan to fill, unless a scan made since holds tokens.
    if (c.expr.scan.tokens.empty() && c.expr.scan.tokens.capacity() < scan.tokens.capacity()) {
        scan.tokens.clear();
        c.expr.scan.tokens.swap(scan.tokens);
    }
}

void ResetExprState(Compiler& c) {
    auto overrides = std::move(c.expr.GeneratorOverrides);
    c.expr = ExprState{};
    c.expr.GeneratorOverrides = std::move(overrides);
}
