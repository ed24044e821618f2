// The FOR statement: loop variable, start value, limit and step, the exit test at the loop top, the
// body compiled through the line loop, and the NEXT code (Next_step.cpp).
#include "statements/For_next.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "Compiler.h"
#include "control/Compares.h"
#include "declarations/Macros.h"
#include "emit/Code_pages.h"
#include "emit/Labels.h"
#include "expr/Binary_dispatcher.h"
#include "expr/Interpreter.h"
#include "expr/Operand_moves.h"
#include "expr/Parser.h"
#include "expr/Variable_counter.h"
#include "frontend/Keywords.h"
#include "frontend/Line_loop.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "statements/Value_function_table.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

constexpr std::string_view kVariableRequired = "BYTE, WORD,or DWORD type variable Required. Try a REPEAT-UNTIL loop instead";
constexpr std::string_view kFloatConstantInForNext =
    "Floating point constants are not valid in FOR-NEXT. Try a REPEAT-UNTIL loop instead";

bool IsLoopKind(uint32_t kind) { return kind == TypeByte || kind == TypeWord || kind == TypeDword; }

std::string MacroFloatMessage(std::string_view name) {
    return "Macro call " + std::string(name) + " cannot return a float type variable in a FOR-NEXT statement";
}

// A value of the loop: a variable or temporary, or a constant's decimal text; the bit of a BIT.
struct LoopValue {
    std::string name;
    uint8_t kind = 0;
    uint8_t bit = 0;
};

struct Loop {
    LoopValue variable;
    LoopValue start;
    ForLimit limit;
    LoopValue step{"1", TypeConstant};
    StepDirection direction = StepDirection::Up;
    std::string topLabel;
    std::string exitLabel;
    SourcePlace opened; // the FOR statement's
    bool refused = false; // the FOR line was refused: the body is checked, no loop code is made
};

// Where a value the loop computes is kept: the start value is moved into the loop variable before
// the body runs, so a temporary serves; the limit is read again by the exit test after every pass
// of the body, whose subroutines may take the same temporaries, so it has a variable of its own.
enum class Keeping { Temporary, Held };

std::string TakeStorage(Compiler& c, Keeping keeping, uint8_t type) {
    return keeping == Keeping::Held ? TakeHeldVariable(c, type) : PushTempVariable(c, type);
}

// The macro at the cursor, called as a value into new storage of its return type, or of
// `forcedType` when one is given; false after a report.
bool CompileMacroValue(Compiler& c, const std::string& name, std::optional<uint8_t> forcedType, Keeping keeping, LoopValue& into) {
    const uint8_t returned = c.macros.MacroReturnType;
    if (returned == TypeFloat && !forcedType) return ReportError(c, 1, MacroFloatMessage(name)), false;
    const uint8_t type = forcedType.value_or(returned);
    ReadDottedWord(c);
    const std::string temp = TakeStorage(c, keeping, type);
    CompileMacroCall(c, MacroCallForm::Value, name, {type, temp, 0});
    into = {temp, type};
    return true;
}

// The text after "-" at the cursor is a number: "-N" as the compare reads it, a 32-bit pattern.
bool IsNegativeNumber(Compiler& c) {
    const uint32_t p = c.cur.LinePos;
    return c.cur.At(p) == '-' && IsNumberStartChar(c.cur.At(p + 1));
}

bool ReadLoopVariable(Compiler& c, LoopValue& v) {
    const std::string word = PeekDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15), false;
    if (IsReservedWord(word) || KeywordLookup(word).IsKeyword()) return ReportError(c, 14, word), false;
    if (FindMacro(c, 0, word)) return ReportError(c, 34, word), false;
    // An array is refused before the pre-scan, which would stop at its missing index.
    const uint32_t firstKind = ResolveOperand(c, 0, word).type;
    if (firstKind == TypeByteArray || firstKind == TypeWordArray)
        return ReportError(c, 1, "Cannot use an array as first variable in a FOR-NEXT statement. Try a REPEAT-UNTIL loop instead"), false;
    if (CountOperands(c) > 1) return ReportError(c, 1, kVariableRequired), false;
    ReadDottedWord(c);
    const auto variable = ResolveReportedOperand(c, word);
    if (!variable) return false;
    const uint32_t kind = variable->type;
    if (!IsLoopKind(kind)) return ReportError(c, 1, kVariableRequired), false;
    v = {variable->asmName, static_cast<uint8_t>(kind)};
    return true;
}

// Value commands whose value is a byte; a limit from any other command is taken as a WORD.
bool IsByteValuedCommand(std::string_view word) {
    static constexpr std::array<std::string_view, 24> kByteValued = {
        "BUSIN", "DIG",  "EREAD", "INKEY",   "LCDREAD", "LOOKDOWN", "LOOKUP", "PEEK", "PIXEL", "POT",   "READ", "RSIN",
        "DEBUGIN", "SHIN", "SHIFTIN", "SIN", "COS",     "OREAD",    "OWIN",   "HRSIN", "NCD",  "SQR", "LREAD", "GETBIT"};
    return std::find(kByteValued.begin(), kByteValued.end(), word) != kByteValued.end();
}

// One operand of the FOR line that is not an expression, read alike for the start, the limit and
// the STEP: a macro's value, a value command (SQR WW, ABS JJ, NCD JJ), an array element, or a
// variable, a bit or a constant as it stands. A value that needs code is computed into `into` when
// it is given (the start goes straight into the loop variable), otherwise into a variable of its
// own, which the exit test or the NEXT reads again after every pass of the body, whose subroutines
// may take the temporaries. False after a report.
bool ReadLoopOperand(Compiler& c, uint8_t loopKind, const LoopValue* into, LoopValue& value) {
    const std::string word = PeekDottedWord(c);
    if (!word.empty() && FindMacro(c, 0, word)) {
        if (into) return CompileMacroValue(c, word, std::nullopt, Keeping::Temporary, value);
        const std::optional<uint8_t> forced = loopKind == TypeByte ? std::optional<uint8_t>(TypeByte) : std::nullopt;
        return CompileMacroValue(c, word, forced, Keeping::Held, value);
    }
    const auto computedInto = [&](uint8_t kind) {
        value = into ? *into : LoopValue{TakeHeldVariable(c, kind), kind};
        return ValueDestination{value.kind, value.name, 0};
    };
    if (IsValueFunction(word)) {
        const uint8_t kind = loopKind == TypeByte || IsByteValuedCommand(word) ? TypeByte : TypeWord;
        CompileValueFunction(c, word, computedInto(kind));
        return true;
    }
    const std::string read = ReadDottedWord(c);
    if (read.empty()) return ReportErrorCode(c, 15), false;
    const auto operand = ResolveReportedOperand(c, read);
    if (!operand) return false;
    switch (operand->type) {
    case TypeByteArray: {
        const ValueDestination to = computedInto(TypeByte);
        LoadByteArrayElement(c, to.kind, to.name, 0);
        return true;
    }
    case TypeWordArray: {
        const ValueDestination to = computedInto(TypeWord);
        LoadWordArrayElement(c, to.kind, to.name, 0);
        return true;
    }
    case TypeConstant:
    case TypeFloatConstant:
    case TypeByte:
    case TypeWord:
    case TypeDword:
    case TypeFloat:
    case TypeBit: value = {operand->asmName, static_cast<uint8_t>(operand->type), static_cast<uint8_t>(operand->bit)}; return true;
    default: return ReportError(c, 21, read), false;
    }
}

// The start value: computed straight into the loop variable where it needs code, otherwise the
// operand the start move reads (a bit's value 0 or 1 too).
bool CompileStartValue(Compiler& c, const LoopValue& loop, LoopValue& start) {
    const char first = PeekNonBlank(c);
    if (IsStatementEndChar(first)) return ReportErrorCode(c, 15), false;
    // A sign in front makes an expression, so that -5 reaches a DWORD as -5.
    if (first == '-' || first == '~' || first == '(' || CountOperands(c) > 1) {
        CompileExpression(c, loop.kind, loop.name, 0);
        start = loop;
        return true;
    }
    if (!ReadLoopOperand(c, loop.kind, &loop, start)) return false;
    switch (start.kind) {
    case TypeFloatConstant: return ReportError(c, 1, kFloatConstantInForNext), false;
    case TypeFloat: return ReportError(c, 1, kVariableRequired), false;
    default: return true;
    }
}

bool ReadToWord(Compiler& c) {
    ReadWord(c);
    if (c.cur.TokenBuffer == "TO") return true;
    ReportError(c, 1, "FOR statement's 'TO' directive missing");
    return false;
}

// The limit's kinds that no exit test takes.
bool AcceptLimitKind(Compiler& c, const ForLimit& limit) {
    switch (limit.ForLimitKind) {
    case TypeFloat: return ReportError(c, 1, "Floating point variables are not valid in FOR-NEXT. Try a REPEAT-UNTIL loop instead"), false;
    case TypeFloatConstant: return ReportError(c, 1, kFloatConstantInForNext), false;
    default: return true;
    }
}

// A step of 0 never moves the variable towards the limit: the loop could not end. The loop is still
// compiled, so that its NEXT finds its FOR.
void RefuseZeroStep(Compiler& c) { ReportError(c, 1, "STEP 0 never reaches the limit: the FOR-NEXT loop would not end"); }

// A STEP of several operands or in parentheses. Constants alone fold to one constant step, whose
// sign turns the direction (STEP 3 - 5 counts down by 2, as STEP -2 does). An expression of
// variables is computed once, before the loop, into a variable of the loop's width; its value is
// the size of the step, and the direction is the one written (STEP -(VB * 2) counts down).
bool CompileStepExpression(Compiler& c, Loop& loop) {
    const auto& scan = c.expr.scan;
    if (scan.ExprIsFloatConstant) return ReportError(c, 1, "Floating point constants are not valid for STEP"), false;
    if (scan.ExprHasFloat) return ReportError(c, 1, "Floating point variables are not valid for STEP"), false;
    if (scan.ExprIsIntegerConstant) {
        const int32_t value = EvaluateConstantExpression(c);
        if (c.cur.LinePos > 0) --c.cur.LinePos;
        if (value == 0) RefuseZeroStep(c);
        if (value < 0) loop.direction = loop.direction == StepDirection::Up ? StepDirection::Down : StepDirection::Up;
        const uint32_t size = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
        loop.step = {std::to_string(size), TypeConstant};
        return true;
    }
    const std::string held = TakeHeldVariable(c, loop.variable.kind);
    CompileExpression(c, loop.variable.kind, held, 0);
    loop.step = {held, loop.variable.kind};
    return true;
}

bool ReadStep(Compiler& c, Loop& loop) {
    if (PeekLetters(c) != "STEP") return true;
    ReadLetters(c);
    if (PeekNonBlank(c) == '-') {
        loop.direction = StepDirection::Down;
        ++c.cur.LinePos;
    }
    const char first = PeekNonBlank(c);
    if (IsStatementEndChar(first)) return ReportErrorCode(c, 15), false;
    // The scan's findings choose how an expression is compiled: it is made for a group alone too.
    const uint32_t operands = CountOperands(c);
    if (first == '(' || operands > 1) return CompileStepExpression(c, loop);
    LoopValue step;
    if (!ReadLoopOperand(c, loop.variable.kind, nullptr, step)) return false;
    const uint32_t kind = step.kind;
    if (kind == TypeBit) return ReportError(c, 1, "BIT type variables are not valid for STEP"), false;
    if (kind == TypeFloat) return ReportError(c, 1, "Floating point variables are not valid for STEP"), false;
    if (kind == TypeFloatConstant) return ReportError(c, 1, "Floating point constants are not valid for STEP"), false;
    if (kind == TypeConstant && ParseNumericLiteral(c, step.name) == 0) RefuseZeroStep(c);
    loop.step = step;
    return true;
}

// Everything of the FOR line up to the body; false after a report.
bool CompileForHead(Compiler& c, Loop& loop) {
    if (!ReadLoopVariable(c, loop.variable)) return false;
    loop.topLabel = NewLabel(c, kForTopLabel);
    loop.exitLabel = NewLabel(c, kForExitLabel);
    if (PeekNonBlank(c) != '=') return ReportError(c, 1, "Equals operator '=' missing"), false;
    ++c.cur.LinePos;
    if (!CompileStartValue(c, loop.variable, loop.start)) return false;
    if (!ReadToWord(c)) return false;
    loop.limit = CompileForLimit(c, loop.variable.kind);
    if (loop.limit.failed || !AcceptLimitKind(c, loop.limit)) return false;
    if (!ReadStep(c, loop)) return false;

    MoveOperand(c, {loop.start.name, loop.start.bit, loop.start.kind}, {loop.variable.name, 0, loop.variable.kind});
    PostLabel(c, loop.topLabel);
    const CompareOperand variable{GetTypeLetter(loop.variable.kind), loop.variable.name, 0};
    const CompareOperand limit{GetTypeLetter(loop.limit.ForLimitKind), loop.limit.ForLimitName, 0};
    const CompareOp passed = loop.direction == StepDirection::Up ? CompareOp::Gt : CompareOp::Lt;
    EmitCompareJump(c, passed, variable, limit, loop.exitLabel);
    return true;
}

// Steps over the ":" before another statement; false at the end of the line.
bool StepToNextStatement(Compiler& c) {
    auto& cur = c.cur;
    if (cur.LinePos >= cur.LineLength || !StatementEndsAtColon(c)) return false;
    ++cur.LinePos;
    while (cur.LinePos < cur.LineLength && IsBlankChar(cur.Here())) ++cur.LinePos;
    return cur.LinePos < cur.LineLength;
}

// The NEXT that closes the loop, then whatever follows it on its line.
void CloseLoop(Compiler& c, const Loop& loop, uint32_t tempDepth, const std::string& enclosingExit) {
    c.cur.MisplacedBlockFlag = false;
    // A refused FOR line made no loop code: its NEXT is only read.
    if (loop.refused)
        ReadNextOperand(c);
    else
        EmitNextStep(c, loop.step.name, loop.step.kind, loop.direction, loop.variable.name, loop.variable.kind, loop.exitLabel,
                 loop.topLabel);
    c.decl.TempVarDepth = tempDepth;
    c.cur.StatementWord.clear();
    if (StepToNextStatement(c)) CompileLineStatements(c, enclosingExit);
}

bool StoppedAtClosingWord(const Compiler& c) { return IsBlockClosingWord(c.cur.StatementWord); }

// The body ended without a NEXT: at the end of the source, or at the closing word of an enclosing
// block, which is left for that block (with the cursor where it stood).
void ReportMissingNext(Compiler& c, const Loop& loop) {
    const uint32_t pos = c.cur.LinePos;
    const bool closing = StoppedAtClosingWord(c);
    ReportBlockLeftOpen(c, loop.opened, "FOR without NEXT");
    if (closing) {
        c.cur.LinePos = std::min(pos, c.cur.LineLength);
        return;
    }
    c.cur.StatementWord.clear();
}

} // namespace

ForLimit CompileForLimit(Compiler& c, uint8_t loopKind) {
    ForLimit limit;
    limit.failed = true;
    const char first = PeekNonBlank(c);
    if (IsStatementEndChar(first)) return ReportErrorCode(c, 15), limit;
    const bool expression = first == '(' || CountOperands(c) > 1;
    if (!expression && IsNegativeNumber(c)) {
        ++c.cur.LinePos;
        const std::string magnitude = ReadDottedWord(c);
        limit = {"-" + std::to_string(ParseNumericLiteral(c, magnitude)), TypeConstant};
        return limit;
    }
    if (expression || first == '-' || first == '~') {
        limit = {TakeHeldVariable(c, loopKind), loopKind};
        CompileExpression(c, loopKind, limit.ForLimitName, 0);
        return limit;
    }
    LoopValue value;
    if (!ReadLoopOperand(c, loopKind, nullptr, value)) return limit;
    // A bit alone is the value 0 or 1: the exit test compares integers, so it reads a BYTE of its own.
    if (value.kind == TypeBit) {
        const std::string held = TakeHeldVariable(c, TypeByte);
        MoveOperand(c, {value.name, value.bit, TypeBit}, {held, 0, TypeByte});
        value = {held, TypeByte};
    }
    return {value.name, value.kind};
}

void CompileForNext(Compiler& c, const std::string& exitLabel) {
    EmitSourceLineMarker(c);
    const uint32_t tempDepth = c.decl.TempVarDepth;
    Loop loop;
    loop.opened = StatementPlace(c);
    const uint32_t headStart = c.cur.LinePos;
    const uint32_t reports = c.msg.ReportsMade;
    if (!CompileForHead(c, loop)) {
        // The refused line still opens the loop, so that its NEXT closes it rather than being a
        // second mistake: the body is checked as a body, from the next statement on the line.
        c.decl.TempVarDepth = tempDepth;
        loop.refused = true;
        // A BREAK in the body still has a loop to leave.
        if (loop.exitLabel.empty()) loop.exitLabel = NewLabel(c, kForExitLabel);
    }
    // A head refused on the way (a value out of range, STEP 0) left the cursor at the line's end:
    // the body on the line, after the head's colon, is still the loop's.
    if (c.msg.ReportsMade != reports) {
        c.cur.LinePos = headStart;
        SkipStatementRest(c);
    }
    const OpenBlockScope open(c, "FOR", loop.opened);

    // Text left after the head is refused; the body is still the loop's, up to its NEXT.
    if (!loop.refused && PeekNonBlank(c) != '\0' && !IsStatementEndChar(c.cur.Here()) && CheckStatementEnd(c)) {
        c.cur.LinePos = headStart;
        SkipStatementRest(c);
    }
    // The body on the FOR's own line, after a ":"; when the line ends before NEXT the body goes on
    // over the following lines.
    if (StepToNextStatement(c)) {
        CompileLineStatements(c, loop.exitLabel);
        if (c.cur.StatementWord == "NEXT") return CloseLoop(c, loop, tempDepth, exitLabel);
        if (StoppedAtClosingWord(c)) {
            if (!EndedByOuterClosingWord(c)) ReportMissingNext(c, loop);
            c.decl.TempVarDepth = tempDepth;
            return;
        }
    }
    ++c.cur.CurrentLineIndex;
    CompileLines(c, loop.exitLabel);
    if (c.cur.StatementWord == "NEXT") return CloseLoop(c, loop, tempDepth, exitLabel);
    if (!EndedByOuterClosingWord(c)) ReportMissingNext(c, loop);
    c.decl.TempVarDepth = tempDepth;
}
