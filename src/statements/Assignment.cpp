#include "statements/Assignment.h"

#include <string>

#include "Compiler.h"
#include "declarations/Macros.h"
#include "declarations/Variable_declarations.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Binary_dispatcher.h"
#include "expr/Operand_moves.h"
#include "expr/Parser.h"
#include "expr/Unary_operators.h"
#include "expr/Value_functions.h"
#include "expr/Variable_counter.h"
#include "frontend/Keywords.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "frontend/Statement_support.h"
#include "statements/Array_functions/Array_assignment.h"
#include "statements/Array_functions/Array_functions.h"
#include "statements/Value_function_table.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

struct Target {
    std::string name;
    uint8_t kind = 0;
    uint8_t bit = 0;
};

bool IsScalarKind(uint32_t kind) {
    return kind == TypeByte || kind == TypeWord || kind == TypeDword || kind == TypeBit || kind == TypeFloat;
}

UnaryOperand AsUnaryOperand(const Target& t) { return {GetTypeLetter(t.kind), t.name, t.bit}; }

// "-" or "~" applied to the target after a value function or macro has filled it.
void ApplyPrefixInPlace(Compiler& c, char prefix, const Target& t) {
    if (prefix != '-' && prefix != '~') return;
    if (prefix == '~' && t.kind == TypeFloat) return ReportError(c, 21, "FLOAT");
    GenerateUnary(c, prefix, AsUnaryOperand(t), AsUnaryOperand(t));
}

// A constant outside the target's range is still loaded (cut to the width), with a warning. The
// width holds a value read either way, unsigned or two's complement: a BYTE takes -128 to 255, a
// WORD -32768 to 65535; a negated constant is its magnitude with `negated` set.
void WarnConstantOverflow(Compiler& c, const std::string& text, const Target& t, bool negated = false) {
    const uint32_t value = ParseNumericLiteral(c, text);
    const uint32_t most = negated ? (t.kind == TypeByte ? 0x80u : 0x8000u) : (t.kind == TypeByte ? 0xFFu : 0xFFFFu);
    if (t.kind == TypeByte && value > most) ReportWarning(c, 1, "Value will overflow a BYTE size variable");
    if (t.kind == TypeWord && value > most) ReportWarning(c, 1, "Value will overflow a WORD size variable");
}

// "~" of an integer source into a FLOAT target: the complement is taken in the source's width
// (through the work bytes PP0) and that value converted.
void ComplementIntoFloat(Compiler& c, const OperandSlot& src, const Target& t) {
    const char letter = GetTypeLetter(src.type);
    const uint8_t width = letter == 'D' ? TypeDword : letter == 'W' ? TypeWord : TypeByte;
    UseSystemVariable(c, "PP0");
    if (width != TypeByte) UseSystemVariable(c, "PP0H");
    if (width == TypeDword) {
        UseSystemVariable(c, "PP0HH");
        UseSystemVariable(c, "PP0HHH");
    }
    const char workLetter = GetTypeLetter(width);
    GenerateUnary(c, '~', {letter, src.text, src.bit}, {workLetter, "PP0", 0});
    MoveOperand(c, {"PP0", 0, width}, {t.name, 0, TypeFloat});
}

// A prefixed constant, variable or float constant into a FLOAT target.
void PrefixedIntoFloat(Compiler& c, char prefix, const OperandSlot& src, const Target& t) {
    if (src.type == TypeConstant) {
        const uint32_t value = ParseNumericLiteral(c, src.text);
        const std::string text = prefix == '-' ? "-" + src.text : SignedDecimalText(~value);
        return LoadFloatConstant(c, text, t.name);
    }
    if (src.type == TypeFloatConstant) {
        if (prefix == '~') return ReportError(c, 1, "Cannot complement a FLOAT type variable");
        return LoadFloatConstant(c, NegatedFloatText(src.text), t.name);
    }
    if (prefix == '~' && src.type == TypeFloat) return ReportError(c, 21, "FLOAT");
    if (prefix == '~') return ComplementIntoFloat(c, src, t);
    // The arithmetic negation, whatever the source's width: -B with B = 5 stores -5.0.
    GenerateUnary(c, '-', {GetTypeLetter(src.type), src.text, src.bit}, AsUnaryOperand(t));
}

// A prefixed constant or variable into an integer or BIT target.
void PrefixedIntoInteger(Compiler& c, char prefix, const OperandSlot& src, const Target& t) {
    if (prefix == '~' && src.type == TypeFloat) return ReportError(c, 21, "FLOAT");
    GenerateUnary(c, prefix, {GetTypeLetter(src.type), src.text, src.bit}, AsUnaryOperand(t));
}

// The single operand, as resolved, stored into the target.
void StoreSingleOperand(Compiler& c, char prefix, const Operand& value, const Target& t) {
    const OperandSlot src{value.asmName, static_cast<uint8_t>(value.bit), static_cast<uint8_t>(value.type)};
    if (prefix == ' ') {
        if (src.type == TypeConstant) WarnConstantOverflow(c, src.text, t);
        return MoveOperand(c, src, {t.name, t.bit, t.kind});
    }
    if (t.kind == TypeFloat) return PrefixedIntoFloat(c, prefix, src, t);
    if (prefix == '-' && src.type == TypeConstant) WarnConstantOverflow(c, src.text, t, true);
    PrefixedIntoInteger(c, prefix, src, t);
}

// Sources the single-operand road moves straight into the target.
bool IsDirectSource(uint32_t kind) {
    return IsScalarKind(kind) || kind == TypeConstant || kind == TypeFloatConstant;
}

// The value is one operand. An array element goes straight into an integer or BIT target. Those
// that need code of their own first (a label's address, an element with a prefix or into a FLOAT, a
// float constant with a prefix into an integer) go through the expression compiler, which also
// applies their prefix; `from` is where the value began, its prefix included.
void CompileSingleOperand(Compiler& c, char prefix, const Target& t, uint32_t from) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15);
    const auto value = ResolveReportedOperand(c, word);
    if (!value) return;
    const uint32_t kind = value->type;
    const bool floatConstantToInteger = kind == TypeFloatConstant && t.kind != TypeFloat;
    const bool element = kind == TypeByteArray || kind == TypeWordArray;
    if (element && prefix == ' ' && t.kind != TypeFloat) {
        // As a value command's result does, not through a temporary first.
        c.cur.TokenBuffer = word;
        MangleShortName(c, c.cur.TokenBuffer);
        if (kind == TypeByteArray) return LoadByteArrayElement(c, t.kind, t.name, t.bit);
        return LoadWordArrayElement(c, t.kind, t.name, t.bit);
    }
    const bool viaExpression = kind == TypeLabel || kind == TypeByteArray || kind == TypeWordArray ||
                               (floatConstantToInteger && prefix != ' ');
    if (viaExpression) {
        c.cur.LinePos = from;
        return CompileExpression(c, t.kind, t.name, t.bit);
    }
    if (!IsDirectSource(kind)) return ReportError(c, 21, word);
    StoreSingleOperand(c, prefix, *value, t);
}

// A macro call as the value: the invocation names the target as where the macro's RETURN_ forms
// leave the result, converted to the target's type; the prefix then applies in place.
void CompileMacroValue(Compiler& c, char prefix, const Target& t) {
    ReadWord(c);
    const std::string name = c.cur.TokenBuffer;
    CompileMacroCall(c, MacroCallForm::Value, name, {t.kind, t.name, t.bit});
    ApplyPrefixInPlace(c, prefix, t);
    PeekNonBlank(c);
}

// Takes the resolved target; false after a report.
bool TakeTarget(Compiler& c, const std::string& word, const Operand& target, Target& t) {
    const uint32_t kind = target.type;
    if (kind == TypeLabel) return ReportError(c, 1, "Assignment variable cannot be a LABEL"), false;
    if (kind == TypeConstant || kind == TypeFloatConstant)
        return ReportError(c, 1, "Cannot assign a Variable to a Numeric constant"), false;
    if (kind == TypeByteArray || kind == TypeWordArray) return RefuseUnsupportedStatement(c, "ARRAY element assignment"), false;
    if (!IsScalarKind(kind)) return ReportError(c, 21, word), false;
    t = {target.asmName, static_cast<uint8_t>(kind), static_cast<uint8_t>(target.bit)};
    return true;
}

// The prefix before the value: "-", "~", or ' ' for none; the cursor moves past it.
char TakeValuePrefix(Compiler& c) {
    const char ch = ReadUnaryPrefix(c);
    return ch == '-' || ch == '~' ? ch : ' ';
}

// The value as an expression, which CountOperands has just read from valueStart. Without a prefix
// that reading is the expression compiler's; a prefix is read again with the value, since a "~"
// before a floating-point constant is refused by the scan itself.
void CompileValueExpression(Compiler& c, const Target& t, uint32_t from, uint32_t valueStart) {
    c.cur.LinePos = from;
    if (from == valueStart) return CompileScannedExpression(c, t.kind, t.name, t.bit);
    CompileExpression(c, t.kind, t.name, t.bit);
}

// An operator after a command that gives its value only to a whole assignment (VARPTR(A) + 15).
bool OperatorFollows(Compiler& c) {
    const char next = PeekNonBlank(c);
    return IsAddOpChar(next) || IsMulOpChar(next) || IsBitOpChar(next) || next == '<' || next == '>';
}

void CompileValue(Compiler& c, const Target& t) {
    auto& cur = c.cur;
    PeekNonBlank(c);
    const uint32_t from = cur.LinePos; // where the value begins, its prefix included
    const char prefix = TakeValuePrefix(c);
    PeekNonBlank(c);
    const uint32_t valueStart = cur.LinePos;
    if (IsStatementEndChar(cur.At(valueStart))) return ReportErrorCode(c, 15);
    const std::string word = PeekDottedWord(c);
    if (IsReservedValueWord(word)) return ReportError(c, 14, word);

    // A value command that begins a longer expression is that expression's first operand.
    if (CallStartsExpression(c, word)) return CompileValueExpression(c, t, from, valueStart);
    if (ValueKeywordLookup(word).IsKeyword()) {
        const uint32_t reports = c.msg.ReportsMade;
        if (!CompileValueFunction(c, word, {t.kind, t.name, t.bit})) return ReportError(c, 21, word);
        if (c.msg.ReportsMade == reports && HasNoExpressionForm(word) && OperatorFollows(c)) return ReportError(c, 1, StandaloneCommandMessage(word));
        return ApplyPrefixInPlace(c, prefix, t);
    }
    if (FindMacro(c, 0, word)) return CompileMacroValue(c, prefix, t);

    // A group in parentheses is an expression even alone, so that its prefix applies to all of it.
    const uint32_t count = CountOperandsPastPrefix(c, prefix);
    if (cur.At(valueStart) == '(' || count > 1) return CompileValueExpression(c, t, from, valueStart);
    CompileSingleOperand(c, prefix, t, from);
}

} // namespace

void CompileAssignment(Compiler& c) {
    const std::string word = c.cur.StatementWord;
    if (IsReservedWord(word)) return ReportError(c, 14, word);
    const std::string next = PeekDottedWord(c);
    if (next == "VAR" || next == "CON") return CompileVarConDeclaration(c, word, next);
    // An array element as the target: its index is compiled while the head is read.
    const uint32_t reports = c.msg.ReportsMade;
    const Operand head = ResolveOperand(c, 0, word);
    const bool readClean = c.msg.ReportsMade == reports;
    const uint32_t kind = head.type;
    const bool arrayTarget = kind == TypeByteArray || kind == TypeWordArray;
    if (arrayTarget && CompileArrayAssignmentStatement(c, word)) return;
    EmitSourceLineMarker(c);

    // A variable read without a report is the target: read again, now with its reports, it would
    // come out the same, and every assignment of every pass would look its name up twice.
    Target target;
    if (readClean && head.Found() && IsScalarKind(kind)) {
        if (!TakeTarget(c, word, head, target)) return;
    } else {
        const auto resolved = ResolveReportedOperand(c, word);
        if (!resolved || !TakeTarget(c, word, *resolved, target)) return;
    }
    if (PeekNonBlank(c) != '=') return ReportError(c, 1, "Assignment operator '=' missing");
    ++c.cur.LinePos;
    CompileValue(c, target);
    CheckStatementEnd(c);
}
