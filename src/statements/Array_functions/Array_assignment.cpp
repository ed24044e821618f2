#include "statements/Array_functions/Array_assignment.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "Compiler.h"
#include "declarations/Macros.h"
#include "emit/Instructions.h"
#include "emit/Stores.h"
#include "expr/Array_index.h"
#include "expr/Binary_dispatcher.h"
#include "expr/Parser.h"
#include "expr/Unary_operators.h"
#include "expr/Value_functions.h"
#include "expr/Variable_counter.h"
#include "frontend/Keywords.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "statements/Value_function_table.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// The store form of an index kind; 0 for FLOAT and any kind without a store.
char IndexFormOfKind(const ArrayIndexState& s) {
    switch (s.IndexKind) {
    case kIndexInW: return 'E';
    case TypeConstant: return 'C';
    case TypeByte:
    case TypeDword: return 'B';
    case TypeWord: return 'W';
    case TypeBit: return 'T';
    default: return '\0';
    }
}

// The target index, copied aside before anything parses another index. An index held in W is saved
// into a BYTE temporary when code for the value runs between the index and the store.
class TargetIndex {
public:
    explicit TargetIndex(Compiler& c) : c_(c), state_(c.arrayIndex) {}

    bool IsFloat() const { return state_.IndexKind == TypeFloat; }
    bool InW() const { return state_.IndexKind == kIndexInW; }

    void SaveFromW() {
        if (!InW() || saved_) return;
        temp_ = PushTempVariable(c_, TypeByte);
        StoreWToByte(c_, temp_);
        saved_ = true;
    }

    ElementIndex Index() const {
        if (saved_) return {'B', temp_, 0};
        return {IndexFormOfKind(state_), state_.IndexText, state_.IndexBit};
    }

    void Release() {
        if (saved_) PopTempVariable(c_);
        saved_ = false;
    }

private:
    Compiler& c_;
    ArrayIndexState state_;
    std::string temp_;
    bool saved_ = false;
};

void StoreValue(Compiler& c, bool wordArray, const ElementValue& value, const std::string& array, const TargetIndex& target) {
    const ElementIndex index = target.Index();
    if (target.IsFloat()) return ReportError(c, 21, "FLOAT");
    if (index.form == '\0') return ReportError(c, 1, "Unknown Array Index Type");
    EmitArrayStore(c, wordArray, value, array, index);
}

// One array element into another, through a temporary of the element width (WORD only between two
// WORD arrays). The source's name was read; its index follows at the cursor. A "-" or "~" applies
// in the target element's width, as before any other single value: a BYTE element negated into a
// WORD array goes through a WORD temporary.
void CopyElement(Compiler& c, const std::string& array, bool wordArray, const std::string& source, bool sourceWord, char prefix) {
    TargetIndex target(c);
    target.SaveFromW();
    const bool wideTemp = wordArray && sourceWord;
    const char loaded = wideTemp ? 'W' : 'B';
    const std::string temp = PushTempVariable(c, wideTemp ? TypeWord : TypeByte);
    const bool widened = prefix != 0 && wordArray && !wideTemp;
    const std::string result = widened ? PushTempVariable(c, TypeWord) : temp;
    PeekArrayIndex(c);
    const bool inW = c.arrayIndex.IndexKind == kIndexInW;
    ParseArrayIndex(c, inW ? 2 : 0);
    if (c.arrayIndex.IndexKind == TypeFloat) {
        ReportError(c, 21, "FLOAT");
    } else {
        const ElementIndex index{IndexFormOfKind(c.arrayIndex), c.arrayIndex.IndexText, c.arrayIndex.IndexBit};
        EmitArrayLoad(c, sourceWord, source, index, {loaded, temp, 0});
        const char stored = widened ? 'W' : loaded;
        if (prefix != 0) GenerateUnary(c, prefix, {loaded, temp, 0}, {stored, result, 0});
        StoreValue(c, wordArray, {stored, result, 0}, array, target);
    }
    if (widened) PopTempVariable(c);
    PopTempVariable(c);
    target.Release();
}

// The temporary of the element width is the value stored: a BYTE into a BYTE array, a WORD into a
// WORD array.
ElementValue TemporaryValue(bool wordArray, const std::string& temp) { return {wordArray ? 'W' : 'B', temp, 0}; }

// A label's address into a temporary of the element width, negated or complemented in place after
// a prefix, then stored.
void StoreLabelAddress(Compiler& c, const std::string& array, bool wordArray, const std::string& label, char prefix) {
    TargetIndex target(c);
    target.SaveFromW();
    const std::string temp = PushTempVariable(c, wordArray ? TypeWord : TypeByte);
    EmitMovlw(c, "low " + label);
    StoreWToByte(c, temp);
    if (wordArray) {
        EmitMovlw(c, "high " + label);
        StoreWToByte(c, temp + "H");
    }
    const char letter = wordArray ? 'W' : 'B';
    if (prefix != 0) GenerateUnary(c, prefix, {letter, temp, 0}, {letter, temp, 0});
    StoreValue(c, wordArray, TemporaryValue(wordArray, temp), array, target);
    PopTempVariable(c);
    target.Release();
}

char UnaryLetterOfKind(uint32_t kind) {
    switch (kind) {
    case TypeByte: return 'B';
    case TypeWord: return 'W';
    case TypeDword: return 'D';
    case TypeBit: return 'T';
    case TypeConstant: return 'C';
    default: return '\0';
    }
}

// "-" or "~" before a constant: the value in the element's width, known now.
std::string PrefixedConstantText(Compiler& c, bool wordArray, char prefix, const std::string& text) {
    const uint32_t n = ParseNumericLiteral(c, text);
    const uint32_t value = prefix == '-' ? 0u - n : ~n;
    return std::to_string(value & (wordArray ? 0xFFFFu : 0xFFu));
}

// "-" or "~" before a variable or constant: the result, in the element width, into a temporary.
void StorePrefixed(Compiler& c, const std::string& array, bool wordArray, char prefix, const Operand& value, TargetIndex& target) {
    if (value.type == TypeConstant)
        return StoreValue(c, wordArray, {'C', PrefixedConstantText(c, wordArray, prefix, value.asmName), 0}, array, target);
    const char letter = UnaryLetterOfKind(value.type);
    if (letter == '\0') return ReportError(c, 21, value.type == TypeFloat ? "FLOAT" : ShownName(value.name));
    target.SaveFromW();
    const std::string temp = PushTempVariable(c, wordArray ? TypeWord : TypeByte);
    GenerateUnary(c, prefix, {letter, value.asmName, static_cast<uint8_t>(value.bit)}, {wordArray ? 'W' : 'B', temp, 0});
    StoreValue(c, wordArray, TemporaryValue(wordArray, temp), array, target);
    PopTempVariable(c);
    target.Release();
}

// The element an expression's array token names has the target's index when its index is one
// variable written as the target's was: the same element, as nothing in the expression changes it.
bool NamesTargetElement(Compiler& c, const ExprToken& element, const std::string& array, const ElementIndex& index) {
    if (element.kind != TokenKind::ArrayElement || element.prefix != ' ' || element.operand.asmName != array) return false;
    const std::string_view line = std::string_view(c.cur.LineText).substr(0, std::min<size_t>(c.cur.LineLength, c.cur.LineText.size()));
    if (element.arguments >= line.size() || line[element.arguments] != '[') return false;
    const size_t close = line.find(']', element.arguments);
    if (close == std::string_view::npos) return false;
    std::string_view text = line.substr(element.arguments + 1, close - element.arguments - 1);
    while (!text.empty() && IsBlankChar(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlankChar(text.back())) text.remove_suffix(1);
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char ch) { return IsWordChar(ch) || ch == '.'; })) return false;
    const Operand named = ResolveOperand(c, 0, text);
    return named.asmName == index.name && named.type != TypeConstant && (index.form != 'T' || named.bit == index.bit);
}

// The operator of ARR[i] = ARR[i] op v that a byte changes by in place; '\0' for any other.
char InPlaceOperator(uint8_t code) {
    switch (code) {
    case OpAdd: return '+';
    case OpSub: return '-';
    case OpAnd: return '&';
    case OpOr: return '|';
    case OpXor: return '^';
    default: return '\0';
    }
}

// The second operand of ARR[i] = ARR[i] op v as a BYTE value: a constant, or a BYTE or WORD variable
// (whose low byte alone reaches a byte's sum, difference or bits).
std::optional<ElementValue> InPlaceOperand(const ExprToken& token) {
    if (token.prefix != ' ') return std::nullopt;
    if (token.kind == TokenKind::Number) return ElementValue{'C', token.text, 0};
    if (token.kind != TokenKind::Operand) return std::nullopt;
    switch (token.operand.type) {
    case TypeConstant: return ElementValue{'C', token.operand.asmName, 0};
    case TypeByte:
    case TypeWord: return ElementValue{'B', token.operand.asmName, 0};
    default: return std::nullopt;
    }
}

// ARR[i] = ARR[i] op v on a BYTE array: the element is changed where it lies, through the indirect
// register, instead of being loaded into a temporary, worked on and stored back through a second
// address. The cursor ends where the expression's compilation would leave it.
bool ChangeElementInPlace(Compiler& c, const std::string& array, bool wordArray, const TargetIndex& target) {
    if (wordArray || !ScanStillHolds(c)) return false;
    const PreScanResult& scan = c.expr.scan;
    const std::vector<ExprToken>& t = scan.tokens;
    if (t.size() != 4 || scan.ExprHasFloat || scan.ExprHasDword || t[1].kind != TokenKind::Operator) return false;
    if (std::any_of(t.begin(), t.end(), [](const ExprToken& token) { return token.faulted; })) return false;
    const char op = InPlaceOperator(t[1].op);
    const std::optional<ElementValue> value = InPlaceOperand(t[2]);
    const ElementIndex index = target.Index();
    if (op == '\0' || !value || !NamesTargetElement(c, t[0], array, index)) return false;
    if (!UpdateByteElementInPlace(c, array, index, op, *value)) return false;
    c.cur.LinePos = t[3].end;
    c.expr.LookChar = t[3].look;
    return true;
}

// An expression (a leading "-" or "~" included) compiled into a temporary of the element width.
void StoreExpression(Compiler& c, const std::string& array, bool wordArray) {
    TargetIndex target(c);
    const uint8_t kind = wordArray ? TypeWord : TypeByte;
    // An element of a constant index is a variable of its own: the expression is worked out straight
    // into it, as into any variable of its width, with no temporary stored and read back.
    if (target.Index().form == 'C' && ConstantIndexNamesElement(c, array, target.Index().name))
        return CompileExpression(c, kind, ArrayElementSymbol(array, target.Index().name), 0);
    if (ChangeElementInPlace(c, array, wordArray, target)) return;
    target.SaveFromW();
    const std::string temp = PushTempVariable(c, kind);
    CompileExpression(c, kind, temp, 0);
    if (target.IsFloat()) ReportError(c, 21, "FLOAT");
    else if (target.Index().form != '\0') EmitArrayStore(c, wordArray, TemporaryValue(wordArray, temp), array, target.Index());
    PopTempVariable(c);
    target.Release();
}

// A value computed into a temporary of the element width (by a macro's RETURN_ forms or by a command
// that yields a value), a prefix applied to the temporary, which is then stored.
template <typename Compute>
void StoreComputedValue(Compiler& c, const std::string& array, bool wordArray, char prefix, Compute compute) {
    TargetIndex target(c);
    target.SaveFromW();
    const uint8_t kind = wordArray ? TypeWord : TypeByte;
    const std::string temp = PushTempVariable(c, kind);
    compute(ValueDestination{kind, temp, 0});
    const char letter = wordArray ? 'W' : 'B';
    if (prefix != 0) GenerateUnary(c, prefix, {letter, temp, 0}, {letter, temp, 0});
    if (target.IsFloat()) ReportError(c, 21, "FLOAT");
    else if (target.Index().form != '\0') EmitArrayStore(c, wordArray, TemporaryValue(wordArray, temp), array, target.Index());
    PopTempVariable(c);
    target.Release();
    PeekNonBlank(c);
}

void StoreMacroResult(Compiler& c, const std::string& array, bool wordArray, char prefix) {
    ReadWord(c);
    const std::string macro = c.cur.TokenBuffer;
    StoreComputedValue(c, array, wordArray, prefix,
                       [&](const ValueDestination& dest) { CompileMacroCall(c, MacroCallForm::Value, macro, {dest.kind, dest.name, dest.bit}); });
}

// A command that yields a value (EREAD, ADIN, LOOKUP ...) as the whole right-hand side: it reads its
// own operands, as it does for a scalar target.
void StoreValueCommand(Compiler& c, const std::string& array, bool wordArray, char prefix) {
    const std::string command = PeekDottedWord(c);
    StoreComputedValue(c, array, wordArray, prefix,
                       [&](const ValueDestination& dest) { CompileValueFunction(c, command, dest); });
}

void CompileSingleOperand(Compiler& c, const std::string& array, bool wordArray, char prefix) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportError(c, 15, "");
    const Operand value = ResolveOperand(c, 1, word);
    if (value.type == TypeByteArray || value.type == TypeWordArray)
        return CopyElement(c, array, wordArray, value.asmName, value.type == TypeWordArray, prefix);
    if (value.type == TypeFloatConstant) return ReportError(c, 1, "INVALID value for a BYTE ARRAY variable");
    if (value.type == TypeLabel) return StoreLabelAddress(c, array, wordArray, value.asmName, prefix);
    TargetIndex target(c);
    if (prefix != 0) return StorePrefixed(c, array, wordArray, prefix, value, target);
    switch (value.type) {
    case TypeByte: return StoreValue(c, wordArray, {'B', value.asmName, 0}, array, target);
    case TypeWord: return StoreValue(c, wordArray, {'W', value.asmName, 0}, array, target);
    case TypeDword: return StoreValue(c, wordArray, {wordArray ? 'W' : 'B', value.asmName, 0}, array, target);
    case TypeBit:
        return StoreValue(c, wordArray, {'T', value.asmName, static_cast<uint8_t>(value.bit)}, array, target);
    case TypeConstant: return StoreValue(c, wordArray, {'C', value.asmName, 0}, array, target);
    case TypeFloat: return ReportError(c, 21, "FLOAT");
    default: return;
    }
}

// A scalar given an array element: the element loaded into the scalar by its kind.
bool CompileElementIntoScalar(Compiler& c, const Operand& target) {
    const uint32_t start = c.cur.LinePos;
    ReadDottedWord(c);
    const Operand operand = ResolveOperand(c, 0, c.cur.TokenBuffer);
    const uint32_t type = operand.type;
    if (type != TypeByteArray && type != TypeWordArray) {
        c.cur.LinePos = start;
        return false;
    }
    const auto kind = static_cast<uint8_t>(target.type);
    if (type == TypeByteArray) LoadByteArrayElement(c, kind, target.asmName, static_cast<uint8_t>(target.bit));
    else LoadWordArrayElement(c, kind, target.asmName, static_cast<uint8_t>(target.bit));
    return true;
}

} // namespace

void CompileArrayElementAssignment(Compiler& c, const std::string& array, bool wordArray, char prefix, RightHandForm form) {
    switch (form) {
    case RightHandForm::SingleOperand: return CompileSingleOperand(c, array, wordArray, prefix);
    case RightHandForm::Expression: return StoreExpression(c, array, wordArray);
    case RightHandForm::ValueFunction: return StoreValueCommand(c, array, wordArray, prefix);
    case RightHandForm::MacroCall: return StoreMacroResult(c, array, wordArray, prefix);
    }
}

bool CompileArrayAssignmentStatement(Compiler& c, const std::string& word) {
    const uint32_t start = c.cur.LinePos;
    const Operand target = ResolveOperand(c, 0, word);
    const bool isArray = target.type == TypeByteArray || target.type == TypeWordArray;
    const bool scalar = target.type == TypeByte || target.type == TypeWord || target.type == TypeDword ||
                        target.type == TypeBit;
    if (target.name.empty() || (!isArray && !scalar)) return false;
    // The marker goes before any code: an index expression is compiled while the head is read.
    EmitSourceLineMarker(c);
    if (isArray) ParseArrayIndex(c, 2);
    if (isArray && PeekNonBlank(c) == '[') return RefuseSecondIndex(c, word), true;
    if (PeekNonBlank(c) != '=') {
        c.cur.LinePos = start;
        return false;
    }
    ++c.cur.LinePos;
    if (!isArray) {
        if (CompileElementIntoScalar(c, target)) return true;
        c.cur.LinePos = start;
        return false;
    }
    // The prefix is taken before a literal too: read as one word with the literal, it would be
    // folded by the literal's own size (-3 to the byte 253) instead of the element's width.
    char prefix = 0;
    const char first = PeekNonBlank(c);
    const uint32_t valueFrom = c.cur.LinePos;
    if (first == '-' || first == '~') {
        prefix = first;
        ++c.cur.LinePos;
    }
    // An empty right-hand side is a missing operand, which the single-operand form reports.
    const char next = PeekNonBlank(c);
    const bool empty = next == ' ' || IsStatementEndChar(next);
    const std::string head = empty ? std::string() : PeekDottedWord(c);
    RightHandForm form = RightHandForm::SingleOperand;
    if (!empty && KeywordLookup(head).IsKeyword() && IsValueFunction(head))
        form = CallStartsExpression(c, head) ? RightHandForm::Expression : RightHandForm::ValueFunction;
    else if (!empty && FindMacro(c, 0, head))
        form = RightHandForm::MacroCall;
    else if (!empty && CountOperands(c) > 1)
        form = RightHandForm::Expression;
    // The expression compiler reads its own prefix, wherever blanks put it.
    if (form == RightHandForm::Expression) {
        c.cur.LinePos = valueFrom;
        prefix = 0;
    }
    CompileArrayElementAssignment(c, target.asmName, target.type == TypeWordArray, prefix, form);
    return true;
}
