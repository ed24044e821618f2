#include "control/Select_case.h"

#include <cmath>
#include <optional>
#include <utility>
#include <string_view>

#include "Compiler.h"
#include "control/Compares.h"
#include "control/Condition_parser.h"
#include "declarations/Macros.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Status_bits.h"
#include "emit/Stores.h"
#include "expr/Constant_operand.h"
#include "expr/Parser.h"
#include "expr/Unary_operators.h"
#include "expr/Variable_counter.h"
#include "frontend/Keywords.h"
#include "frontend/Line_loop.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "statements/Value_function_table.h"
#include "symbols/Operands.h"
#include "symbols/Regs.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// The labels and counts of one SELECT statement.
struct SelectBlock {
    std::string endLabel;     // after the last body: where every body ends, and BREAK's target
    std::string nextLabel;    // where the tests of the next CASE line begin
    std::string pendingLabel; // where the tests of the current CASE line go when they fail
    std::string listLabel;    // the body of a comma list, reached by any item that matches
    CaseValue selector;
    uint32_t caseCount = 0;
    uint32_t commaCount = 0;
    bool tcase = false;
    bool listPlaced = false;
    bool elseSeen = false;
    uint32_t depthAtStart = 0;    // TempVarDepth before the SELECT
    uint32_t depthAfterSelector = 0;
    uint32_t caseLineStart = 0; // where the values of the current CASE line begin
    // A BYTE selector tested for equality with constants keeps its value in W as the selector XOR
    // the constant tested last: each further test is one XOR with the two constants' XOR. What W
    // holds where the code now stands, and at the pending label (the tests of the next CASE line).
    std::optional<uint32_t> xorInW;
    std::optional<uint32_t> xorAtPending;
};

bool IsCaseWord(std::string_view word) { return word == "CASE" || word == "TCASE"; }

// ---- operands ----------------------------------------------------------------------------------

// An item's temporary is read only by the comparison that follows at once, so its depth is free
// again for the next item.
void ReleaseItemTemp(Compiler& c, bool item) {
    if (item) PopTempVariable(c);
}

// The selector is read again after code that may call a subroutine (the statements before the
// first CASE, a body that runs on into a TCASE), and a subroutine's statements take the numbered
// temporaries from depth 0 again; so the selector keeps its value in a variable of its own.
std::string TakeOperandStorage(Compiler& c, bool item, uint8_t kind) {
    return item ? PushTempVariable(c, kind) : TakeHeldVariable(c, kind);
}

bool MacroOperand(Compiler& c, bool item, const std::string& word, CaseValue& v) {
    ReadWord(c);
    if (item) {
        ReportError(c, 34, word);
        return false;
    }
    const uint8_t kind = c.macros.MacroReturnType;
    const std::string temp = TakeHeldVariable(c, kind);
    CompileMacroCall(c, MacroCallForm::Value, word, {kind, temp, 0});
    v = {temp, kind, 0, false};
    return true;
}

// A command that yields a value, compared as a WORD. A command that delivers a byte in a condition
// (LREAD, EREAD, PEEK ...) reads its byte into the low half and the high half is cleared: read into
// a WORD, LREAD would take the next byte of its table as well.
bool CommandOperand(Compiler& c, bool item, const std::string& word, CaseValue& v) {
    if (item) {
        ReportError(c, 1, "Cannot use an INLINE Command at this position");
        return false;
    }
    const bool byte = ValueCommandKind(c, word) == TypeByte;
    const std::string temp = TakeHeldVariable(c, TypeWord);
    if (!CompileValueFunction(c, word, {static_cast<uint8_t>(byte ? TypeByte : TypeWord), temp, 0})) {
        ReportError(c, 21, word);
        return false;
    }
    if (byte) EmitClrf(c, temp + "H");
    ReportReminder(c, 35, "WORD");
    v = {temp, TypeWord, 0, false};
    return true;
}

// The cursor stands on the expression, its prefix included.
bool ExpressionOperand(Compiler& c, bool item, CaseValue& v) {
    const auto& scan = c.expr.scan;
    const uint8_t kind = ValueIsFloat(scan) ? TypeFloat : scan.ExprHasDword ? TypeDword : TypeWord;
    const std::string temp = TakeOperandStorage(c, item, kind);
    CompileExpression(c, kind, temp, 0);
    ReleaseItemTemp(c, item);
    v = {temp, kind, 0, false};
    return true;
}

// A constant keeps its sign apart from its digits, as the comparisons expect it. "~n" is -(n + 1)
// at every width, so a complement travels as that negative.
bool ConstantOperand(Compiler& c, const Operand& constant, char prefix, CaseValue& v) {
    std::string text = constant.asmName;
    if (constant.type == TypeFloatConstant) {
        if (prefix == '~') {
            ReportError(c, 1, "Cannot compliment a FLOAT type variable");
            return false;
        }
    } else if (prefix == '~') {
        text = std::to_string(ReadNumericLiteral(text).value + 1u);
    }
    v = {text, TypeConstant, 0, prefix == '-' || prefix == '~'};
    return true;
}

// The element named in TokenBuffer (the cursor behind the name), negated or complemented in its
// temporary when a prefix stood before it.
bool ArrayElementOperand(Compiler& c, bool item, char prefix, bool wordArray, CaseValue& v) {
    const uint8_t kind = wordArray ? TypeWord : TypeByte;
    const char letter = wordArray ? 'W' : 'B';
    const std::string temp = TakeOperandStorage(c, item, kind);
    if (wordArray)
        LoadWordArrayElement(c, kind, temp, 0);
    else
        LoadByteArrayElement(c, kind, temp, 0);
    if (prefix) GenerateUnary(c, prefix, {letter, temp, 0}, {letter, temp, 0});
    ReleaseItemTemp(c, item);
    v = {temp, kind, 0, false};
    return true;
}

// A variable with a prefix: its negative or complement in a temporary of its own type (a BIT's
// in a BYTE).
bool PrefixedVariableOperand(Compiler& c, const Operand& variable, bool item, char prefix, CaseValue& v) {
    const auto type = static_cast<uint8_t>(variable.type);
    const std::string& name = variable.asmName;
    const auto bit = static_cast<uint8_t>(variable.bit);
    if (type == TypeFloat && prefix == '~') {
        ReportError(c, 1, "Cannot compliment a FLOAT type variable");
        return false;
    }
    const uint8_t kind = type == TypeBit ? static_cast<uint8_t>(TypeByte) : type;
    const char source = ComparisonLetter(type);
    const std::string temp = TakeOperandStorage(c, item, kind);
    GenerateUnary(c, prefix, {source, name, bit}, {ComparisonLetter(kind), temp, 0});
    ReleaseItemTemp(c, item);
    v = {temp, kind, 0, false};
    return true;
}

bool LabelOperand(Compiler& c, const std::string& label, bool item, char prefix, CaseValue& v) {
    if (prefix) {
        ReportError(c, 1, "Cannot precede a label name with a sign or compliment");
        return false;
    }
    const std::string temp = TakeOperandStorage(c, item, TypeWord);
    LoadLabelAddressToWord(c, label, temp);
    ReleaseItemTemp(c, item);
    v = {temp, TypeWord, 0, false};
    return true;
}

// One variable, constant, label or array element; prefix is '-', '~' or 0, already consumed.
bool SingleOperand(Compiler& c, bool item, char prefix, CaseValue& v) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) {
        ReportErrorCode(c, 15);
        return false;
    }
    const Operand operand = ResolveOperand(c, 1, word);
    // An undefined name was reported and leaves the previous operand's type behind.
    if (IsNameStartChar(word[0]) && operand.type != TypeLabel && !operand.Found()) return false;
    switch (operand.type) {
    case TypeConstant:
    case TypeFloatConstant: return ConstantOperand(c, operand, prefix, v);
    case TypeByteArray: return ArrayElementOperand(c, item, prefix, false, v);
    case TypeWordArray: return ArrayElementOperand(c, item, prefix, true, v);
    case TypeLabel: return LabelOperand(c, operand.asmName, item, prefix, v);
    case TypeByte:
    case TypeWord:
    case TypeDword:
    case TypeFloat:
    case TypeBit:
        if (prefix) return PrefixedVariableOperand(c, operand, item, prefix, v);
        v = {operand.asmName, static_cast<uint8_t>(operand.type), static_cast<uint8_t>(operand.bit), false};
        return true;
    default: ReportError(c, 21, word); return false;
    }
}

// ---- comparisons -------------------------------------------------------------------------------

// A constant's text for the dispatcher. The dispatcher reads one sign for the relation and, when
// both sides are constants, applies it to both; a constant that is not negative is then handed
// over as the magnitude of its own negative, which the sign turns back into the value.
std::string ConstantText(const CaseValue& v, bool signApplied) {
    if (!signApplied || v.negative) return v.name;
    if (IsFloatText(v.name)) return NegatedFloatText(v.name);
    return std::to_string(0u - ReadNumericLiteral(v.name).value);
}

// Selector (left) against item (right) with the operator; the jump forms go to label.
void CompareSelector(Compiler& c, int form, std::string_view op, const CaseValue& selector, const CaseValue& item,
                     const std::string& label) {
    const char left = ComparisonLetter(selector.type);
    const char right = ComparisonLetter(item.type);
    c.cond.RelationTypeLetters[1] = std::string(1, left);
    c.cond.RelationTypeLetters[2] = std::string(1, right);
    const bool anyNegative = selector.negative || item.negative;
    const bool bothConstants = left == 'C' && right == 'C';
    c.cond.NegativeLiteralFlag = anyNegative ? '-' : ' ';
    const std::string leftName = left == 'C' ? ConstantText(selector, anyNegative && bothConstants) : selector.name;
    const std::string rightName = right == 'C' ? ConstantText(item, anyNegative && bothConstants) : item.name;
    DispatchComparison(c, form, std::string(op) + left + right, leftName, selector.bit, rightName, item.bit, label);
}

// The constant of `CASE k` whose test may XOR it into W: an integer of one byte, compared with a
// BYTE selector in RAM (a register such as PORTB is read at each test, as it may change).
std::optional<uint32_t> ChainedConstant(Compiler& c, std::string_view op, const CaseValue& selector, const CaseValue& item) {
    if (op != "E" || selector.type != TypeByte || selector.negative || item.type != TypeConstant || item.negative || IsFloatText(item.name))
        return std::nullopt;
    const uint32_t value = ReadNumericLiteral(item.name).value;
    if (value > 255 || RamBankOfAddress(c, RegOf(c, selector.name).address) == kNoRamBank) return std::nullopt;
    return value;
}

// One test of a CASE value; the jump forms go to label. An equality with a byte constant reads the
// selector into W once and XORs each constant in: W is then the selector XOR the constant, zero
// when they are equal, and the next test XORs the two constants' difference.
void CompareCase(Compiler& c, SelectBlock& s, int form, std::string_view op, const CaseValue& item, const std::string& label) {
    const std::optional<uint32_t> value = ChainedConstant(c, op, s.selector, item);
    if (!value) {
        CompareSelector(c, form, op, s.selector, item, label);
        s.xorInW.reset();
    } else {
        EmitClrwdtBeforeReading(c, s.selector.name);
        // Movf sets Z for a 0 by itself; an XOR after an earlier test is written even when it is 0,
        // since a jump to the pending label may set Z on its way (a Clrf of PCLATH).
        if (!s.xorInW) EmitMovfw(c, s.selector.name);
        if (s.xorInW || *value != 0) EmitXorlw(c, std::to_string(s.xorInW.value_or(0) ^ *value));
        EmitBitTestJump(c, form == kConditionJumpWhenTrue ? 1 : 0, "STATUS", kZero, label);
        s.xorInW = value;
    }
    if (label == s.pendingLabel) s.xorAtPending = s.xorInW;
}

// ---- CASE lines --------------------------------------------------------------------------------

// The operator before a CASE value: "E" when there is none; empty for a lone "!".
std::string ReadCaseOperator(Compiler& c) {
    auto& cur = c.cur;
    const char first = PeekNonBlank(c);
    if (first != '=' && first != '<' && first != '>' && first != '!') return "E";
    struct TwoCharacterOperator {
        char first, second;
        std::string_view code;
    };
    static constexpr TwoCharacterOperator kPairs[] = {{'!', '=', "NE"}, {'<', '>', "NE"}, {'>', '=', "GE"},
                                                     {'=', '>', "GE"}, {'<', '=', "LE"}, {'=', '<', "LE"}};
    const char second = cur.At(cur.LinePos + 1);
    for (const auto& pair : kPairs) {
        if (pair.first == first && pair.second == second) {
            cur.LinePos += 2;
            return std::string(pair.code);
        }
    }
    ++cur.LinePos;
    switch (first) {
    case '<': return "L";
    case '>': return "G";
    case '=': return "E";
    default: return "";
    }
}

// The first value of every CASE line but the first: the body before ends (unless this is a
// TCASE), and the tests of this line begin at the label the previous line's tests failed to.
void OpenNextCase(Compiler& c, SelectBlock& s) {
    s.pendingLabel = NewLabel(c, kConditionLabel);
    if (!s.tcase) EmitConditionJump(c, s.endLabel);
    PlaceConditionLabel(c, s.nextLabel);
    s.nextLabel = s.pendingLabel;
    // Only the tests of the line before reach here, unless its body runs on into them (TCASE).
    s.xorInW = s.tcase ? std::nullopt : s.xorAtPending;
    s.xorAtPending.reset();
}

void PlaceListLabel(Compiler& c, SelectBlock& s) {
    if (s.commaCount == 0 || s.listPlaced) return;
    PlaceConditionLabel(c, s.listLabel);
    s.listPlaced = true;
}

// The statement loop reads a statement from its first character.
void CompileStatementsAfter(Compiler& c, const std::string& exitLabel) {
    PeekNonBlank(c);
    c.cur.StatementWord.clear();
    CompileLineStatements(c, exitLabel);
}

// Statements after a ":" on a CASE line start the body.
void CompileRestOfLine(Compiler& c, const SelectBlock& s) {
    auto& cur = c.cur;
    if (PeekNonBlank(c) != ':') return;
    ++cur.LinePos;
    CompileStatementsAfter(c, s.endLabel);
}

bool AtStatementEnd(char ch) { return ch == ' ' || IsStatementEndChar(ch); }


// CASE ELSE, with the cursor on ELSE; compiles the body, leaving the word that ended it in
// StatementWord.
void CompileCaseElse(Compiler& c, SelectBlock& s) {
    auto& cur = c.cur;
    ReadWord(c);
    if (s.commaCount != 0) return ReportError(c, 1, "Cannot use ELSE as part of muliple Conditions");
    EmitSourceLineMarker(c);
    s.pendingLabel = NewLabel(c, kConditionLabel);
    // The jump ends the body of the CASE before; an ELSE that is the first CASE has none to end.
    if (!s.tcase && s.caseCount > 1) EmitConditionJump(c, s.pendingLabel);
    PlaceConditionLabel(c, s.nextLabel);
    s.elseSeen = true;

    // The ELSE's statements then start on the next line.
    if (ValueAfterElse(c)) ReportError(c, 1, "CASE ELSE takes no value: its statements follow it after a ':' or on the lines below");
    const char next = PeekNonBlank(c);
    if (!AtStatementEnd(next) || next == ':') {
        if (next == ':') ++cur.LinePos;
        EmitSourceLineMarker(c);
        CompileStatementsAfter(c, s.endLabel);
        if (IsBlockClosingWord(cur.StatementWord)) return;
    }
    ++cur.CurrentLineIndex;
    cur.StatementWord.clear();
    EmitSourceLineMarker(c);
    CompileLines(c, s.endLabel);
}

// A CASE line whose values were refused: the SELECT goes on, its body (after the colon on the
// line, which the refusal left unread, and on the lines below) and the later CASE lines checked up
// to the ENDSELECT, which closes it without a second message.
void RefusedCaseLine(Compiler& c, const SelectBlock& s) {
    c.decl.TempVarDepth = s.depthAfterSelector;
    c.cur.StatementWord.clear();
    c.cur.LinePos = s.caseLineStart;
    SkipStatementRest(c);
    CompileRestOfLine(c, s);
}

// True when the range whose upper bound stands at the cursor is the line's last item: no comma of
// the list follows it (a comma in quotes or inside brackets belongs to the bound).
bool RangeEndsList(const Compiler& c) {
    const auto& cur = c.cur;
    bool quoted = false;
    uint32_t depth = 0;
    for (uint32_t pos = cur.LinePos; pos < cur.LineLength; ++pos) {
        const char ch = cur.At(pos);
        if (ch == '"') quoted = !quoted;
        if (quoted || ch == '"') continue;
        if (ch == '(' || ch == '[') ++depth;
        if ((ch == ')' || ch == ']') && depth > 0) --depth;
        if (depth > 0) continue;
        if (ch == ',') return false;
        if (IsStatementEndChar(ch)) return true;
    }
    return true;
}

// The lower bound and upper - lower, when a range of two byte constants on a BYTE selector in RAM is taken by one
// subtraction: the selector less the lower bound, worked in one byte, is at most upper - lower just
// when the selector lies in the range, since below the range it wraps past 255 - lower, above
// every upper - lower. The cores with SUBLW; the upper bound is peeked at the cursor after TO.
std::optional<std::pair<uint32_t, uint32_t>> RangeSpan(Compiler& c, const SelectBlock& s, const CaseValue& lower) {
    if (c.device.core == Core::Bits12) return std::nullopt;
    const std::optional<uint32_t> low = ChainedConstant(c, "E", s.selector, lower);
    const std::optional<double> high = PeekConstantValue(c);
    if (!low || !high || *high != std::trunc(*high) || *high < *low || *high > 255) return std::nullopt;
    return std::pair{*low, static_cast<uint32_t>(*high) - *low};
}

// A range, with the cursor after TO; the lower bound was read as the current item. The line's last
// range jumps to the pending label when the selector lies outside it; a range followed by more
// items jumps to the list label when the selector lies inside it, and on to the next item when
// not. The lower bound is compared before the upper is read, since both may use the same
// temporary. False when the line was refused.
bool CompileRange(Compiler& c, SelectBlock& s, const CaseValue& lower, bool last) {
    if (const auto range = RangeSpan(c, s, lower)) {
        CaseValue upper;
        if (!CaseOperand(c, true, upper) || (last && CheckStatementEnd(c))) {
            RefusedCaseLine(c, s);
            return false;
        }
        EmitClrwdtBeforeReading(c, s.selector.name);
        EmitMovlw(c, std::to_string(range->first));
        EmitSubwfW(c, s.selector.name);
        EmitSublw(c, std::to_string(range->second));
        // The carry stands when the selector lies in the range.
        EmitBitTestJump(c, last ? 0 : 1, "STATUS", kCarry, last ? s.pendingLabel : s.listLabel);
        s.xorInW.reset();
        if (last) {
            s.xorAtPending.reset();
            return true;
        }
        ++s.commaCount;
        if (CheckItemEnd(c)) return true;
        RefusedCaseLine(c, s);
        return false;
    }
    const std::string below = last ? s.pendingLabel : NewLabel(c, kConditionLabel);
    CompareCase(c, s, kConditionJumpWhenFalse, "GE", lower, below);
    CaseValue upper;
    if (!CaseOperand(c, true, upper) || (last && CheckStatementEnd(c))) {
        RefusedCaseLine(c, s);
        return false;
    }
    if (last) {
        CompareCase(c, s, kConditionJumpWhenFalse, "LE", upper, s.pendingLabel);
        return true;
    }
    ++s.commaCount;
    CompareCase(c, s, kConditionJumpWhenTrue, "LE", upper, s.listLabel);
    PlaceConditionLabel(c, below);
    if (CheckItemEnd(c)) return true;
    RefusedCaseLine(c, s);
    return false;
}

// The values of a CASE or TCASE line, with the cursor after the word. A value followed by a comma
// jumps to the list label when it matches; the last one jumps to the pending label when it does
// not.
void CompileCaseLine(Compiler& c, SelectBlock& s) {
    auto& cur = c.cur;
    s.tcase = cur.StatementWord == "TCASE";
    cur.StatementWord.clear();
    ++s.caseCount;
    s.commaCount = 0;
    s.listPlaced = false;
    s.listLabel = NewLabel(c, kConditionLabel);
    s.caseLineStart = cur.LinePos;
    cur.ItemCount = 0;
    if (s.elseSeen) {
        ReportError(c, 1, "CASE ELSE must be the last CASE of a SELECT");
        return RefusedCaseLine(c, s);
    }
    for (;;) {
        const std::string op = ReadCaseOperator(c);
        if (op.empty()) {
            ReportError(c, 1, "Unknown operator for CASE");
            return RefusedCaseLine(c, s);
        }
        if (PeekDottedWord(c) == "ELSE") {
            CompileCaseElse(c, s);
            return;
        }
        if (s.commaCount == 0 && s.caseCount > 1) OpenNextCase(c, s);
        CaseValue item;
        if (!CaseOperand(c, true, item)) return RefusedCaseLine(c, s);
        EmitSourceLineMarker(c);
        if (PeekDottedWord(c) == "TO") {
            ReadWord(c);
            const bool last = RangeEndsList(c);
            if (!CompileRange(c, s, item, last)) return;
            if (last) break;
            continue;
        }

        const char after = PeekNonBlank(c);
        if (after == ',') {
            ++s.commaCount;
            CompareCase(c, s, kConditionJumpWhenTrue, op, item, s.listLabel);
        } else {
            CompareCase(c, s, kConditionJumpWhenFalse, op, item, s.pendingLabel);
        }
        if (!CheckItemEnd(c)) return RefusedCaseLine(c, s);
        if (after != ',') break;
    }
    PlaceListLabel(c, s);
    CompileRestOfLine(c, s);
}

void FinishSelect(Compiler& c, const SelectBlock& s) {
    c.decl.TempVarDepth = s.depthAtStart;
    c.cond.NegativeLiteralFlag = ' ';
}

// The operand at the cursor; false when it was refused, also where a reader reported and went on.
bool ReadCaseOperand(Compiler& c, bool item, CaseValue& value) {
    auto& cur = c.cur;
    PeekNonBlank(c);
    const uint32_t start = cur.LinePos;
    const std::string word = PeekDottedWord(c);
    if (!word.empty() && FindMacro(c, 0, word)) return MacroOperand(c, item, word, value);
    // A selector that only begins with a command (SELECT VAL(S, DEC) + 1) is an expression; a CASE
    // item still may not call a command.
    const bool command = !word.empty() && ValueKeywordLookup(word).IsKeyword();
    if (command && (item || !CallStartsExpression(c, word))) return CommandOperand(c, item, word, value);

    if (IsStatementEndChar(cur.Here())) {
        ReportErrorCode(c, 15);
        return false;
    }
    // A constant alone or a group of constants counts by its value: ~(4) and a CON of -5 are -5.
    if (const std::optional<int64_t> constant = ReadIntegerConstantOperand(c)) {
        const bool negative = *constant < 0;
        value = {std::to_string(negative ? -*constant : *constant), TypeConstant, 0, negative};
        return true;
    }
    const char prefix = ReadUnaryPrefix(c);
    const bool hasPrefix = prefix == '-' || prefix == '~';
    const char first = PeekNonBlank(c);
    const uint32_t operands = CountOperandsPastPrefix(c, prefix);
    // A group in parentheses is an expression even alone, so that a prefix applies to all of it.
    if (first == '(' || operands > 1) {
        cur.LinePos = start;
        return ExpressionOperand(c, item, value);
    }
    return SingleOperand(c, item, hasPrefix ? prefix : 0, value);
}

} // namespace

// An expression or constant refused on the way still hands back a value: the report decides, so
// that the refused SELECT or CASE line goes on after its colon as one refused line, not as a head
// whose body and ENDSELECT were never read.
bool CaseOperand(Compiler& c, bool item, CaseValue& value) {
    const uint32_t reports = c.msg.ReportsMade;
    return ReadCaseOperand(c, item, value) && c.msg.ReportsMade == reports;
}

void CompileSelectCase(Compiler& c, const SourcePlace& opened, const std::string& exitLabel) {
    const OpenBlockScope open(c, "SELECT", opened);
    auto& cur = c.cur;
    SelectBlock s;
    s.depthAtStart = c.decl.TempVarDepth;
    EmitSourceLineMarker(c);
    s.endLabel = NewLabel(c, kConditionLabel);
    s.nextLabel = NewLabel(c, kConditionLabel);
    s.pendingLabel = s.nextLabel;

    if (IsCaseWord(PeekDottedWord(c))) ReadWord(c);
    const uint32_t headStart = cur.LinePos;
    if (!CaseOperand(c, false, s.selector)) {
        // The refused line still opens the SELECT, so that its CASE lines and ENDSELECT are checked
        // against a WORD in its place rather than each reported as a second mistake.
        c.decl.TempVarDepth = s.depthAtStart;
        s.selector = {TakeHeldVariable(c, TypeWord), TypeWord, 0, false};
        cur.LinePos = headStart;
        SkipStatementRest(c);
    } else if (CheckStatementEnd(c)) {
        cur.LinePos = headStart;
        SkipStatementRest(c);
    }
    s.depthAfterSelector = c.decl.TempVarDepth;
    // Statements after a ":" stand before the first CASE.
    CompileRestOfLine(c, s);

    // A closing word met on the current line (after a ":") is handled before the next line is read.
    bool wordOnThisLine = IsBlockClosingWord(cur.StatementWord);
    for (;;) {
        if (!wordOnThisLine) {
            ++cur.CurrentLineIndex;
            cur.StatementWord.clear();
            CompileLines(c, s.endLabel);
        }
        if (cur.StatementWord == "ENDSELECT") break;
        // A closing word of a block around the SELECT ended its body: it is left to that block.
        if (EndedByOuterClosingWord(c)) return FinishSelect(c, s);
        if (cur.CurrentLineIndex >= cur.LastLineIndex) {
            cur.StatementWord.clear();
            ReportBlockLeftOpen(c, opened, "SELECT without corresponding ENDSELECT");
            return FinishSelect(c, s);
        }
        if (IsCaseWord(cur.StatementWord)) {
            CompileCaseLine(c, s);
        } else if (IsBlockClosingWord(cur.StatementWord)) {
            ReportMisplacedClosingWord(c, cur.StatementWord);
            cur.StatementWord.clear();
        }
        wordOnThisLine = IsBlockClosingWord(cur.StatementWord);
    }

    EmitSourceLineMarker(c);
    PlaceConditionLabel(c, s.pendingLabel);
    // Placed even when no CASE holds a value: BREAK in a CASE ELSE body jumps to it. After the
    // label above it costs no instruction.
    PlaceConditionLabel(c, s.endLabel);
    cur.StatementWord.clear();
    FinishSelect(c, s);
    // Statements after ENDSELECT on its line belong to the enclosing block; other text is reported.
    if (PeekNonBlank(c) != ':') {
        CheckStatementEnd(c);
        return;
    }
    ++cur.LinePos;
    CompileStatementsAfter(c, exitLabel);
}

bool ValueAfterElse(Compiler& c) {
    auto& cur = c.cur;
    const char next = PeekNonBlank(c);
    if (AtStatementEnd(next) || next == '@' || next == '#') return false;
    if (!IsNameStartChar(next)) return true;
    const uint32_t start = cur.LinePos;
    const std::string word = ReadDottedWord(c);
    const char after = PeekNonBlank(c);
    cur.LinePos = start;
    if (FindMacro(c, 0, word) || KeywordLookup(word).IsKeyword()) return false;
    const Operand operand = ResolveOperand(c, 0, word);
    cur.LinePos = start;
    if (operand.type == TypeConstant || operand.type == TypeFloatConstant) return true;
    return operand.type != kUnresolvedType && operand.type != TypeLabel && AtStatementEnd(after);
}
