#include "control/Condition_parser.h"

#include <algorithm>

#include "Compiler.h"
#include "control/Compares.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Stores.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

namespace {

bool IsBlankOrTab(char ch) { return ch == ' ' || ch == '\t'; }

bool ContinuesName(char ch) { return IsWordChar(ch) || ch == '.' || ch == '#'; }
bool ContinuesNumber(char ch) { return IsWordChar(ch) || ch == '-' || ch == '.'; }
bool StartsNumber(char ch) { return IsNumberStartChar(ch) || ch == '-' || ch == '.'; }

// Takes characters into the token while they belong to it.
template <typename Belongs>
std::string TakeWhile(Compiler& c, Belongs belongs) {
    std::string token;
    while (c.cond.ConditionLook != '\0' && belongs(c.cond.ConditionLook)) {
        token += c.cond.ConditionLook;
        ConditionGetChar(c);
    }
    return token;
}

// A quoted character: its code, as typed (a longer quoted text whole, for its resolution to
// refuse). The look-ahead is the opening quote.
std::string TakeQuotedCharacter(Compiler& c) {
    QuotedWord word = ReadQuotedWord(c, c.cur.LinePos - 1);
    c.cur.LinePos = std::min(word.end, c.cur.LineLength);
    ConditionGetChar(c);
    return std::move(word.text);
}

// The words after a relation that make it one of several: its truth value is then combined.
bool IsConnectiveWord(std::string_view word) {
    return word == "OR" || word == "XOR" || word == "NOR" || word == "AND" || word == "NAND";
}

struct ResolvedOperand {
    std::string name;
    uint8_t bit = 0;
};

ResolvedOperand ResolveRelationOperand(Compiler& c, const std::string& text) {
    const uint32_t pos = c.cur.LinePos;
    const Operand operand = ResolveOperand(c, 0, text);
    c.cur.LinePos = pos;
    return {operand.asmName, static_cast<uint8_t>(operand.bit & 0xFF)};
}

// The comparison takes the sign of one constant through NegativeLiteralFlag and applies it to every
// constant of the relation. When only one of two constants was negative, that one is handed over
// as its signed text (what the comparison would make of it) and the flag stays clear.
char SignOfRelationConstants(Compiler& c, ResolvedOperand& left, ResolvedOperand& right) {
    auto& cond = c.cond;
    const bool leftNegative = cond.RelationOperandNegative[1] && cond.RelationTypeLetters[1] == "C";
    const bool rightNegative = cond.RelationOperandNegative[2] && cond.RelationTypeLetters[2] == "C";
    if (leftNegative && rightNegative) return '-';
    if (cond.RelationTypeLetters[1] == "C" && cond.RelationTypeLetters[2] == "C") {
        ResolvedOperand& negative = leftNegative ? left : right;
        if ((leftNegative || rightNegative) && negative.name != "0") negative.name = "-" + negative.name;
        return ' ';
    }
    return leftNegative || rightNegative ? '-' : ' ';
}

void PopTruthValue(Compiler& c, void (*combine)(Compiler&, std::string_view)) {
    --c.cond.TruthStackIndex;
    combine(c, TruthSlotName(c.cond.TruthStackIndex));
    c.cond.RelationOperandIndex = 1;
}

// The scanner only checks the token: its resolution reports a faulty suffix and leaves the cursor
// where it was.
void ResolveToken(Compiler& c) {
    const uint32_t pos = c.cur.LinePos;
    ResolveOperand(c, 0, c.cond.ConditionToken);
    c.cur.LinePos = pos;
}

void SetToken(Compiler& c, std::string token) {
    c.cur.TokenBuffer = token;
    c.cond.ConditionToken = std::move(token);
}

} // namespace

void ConditionGetChar(Compiler& c) {
    c.cond.ConditionLook = c.cur.At(c.cur.LinePos);
    if (c.cur.LinePos <= c.cur.LineLength) ++c.cur.LinePos;
}

void ConditionSkipWhite(Compiler& c) {
    while (IsBlankOrTab(c.cond.ConditionLook)) ConditionGetChar(c);
}

void ConditionNext(Compiler& c) {
    ConditionSkipWhite(c);
    const char look = c.cond.ConditionLook;
    c.cond.ConditionTokenStart = c.cur.LinePos > 0 ? c.cur.LinePos - 1 : 0;
    if (look == '\0') return SetToken(c, "");
    if (IsNameStartChar(look)) {
        SetToken(c, TakeWhile(c, ContinuesName));
        ResolveToken(c);
        return;
    }
    if (StartsNumber(look)) {
        c.cond.NegativeLiteralFlag = ' ';
        SetToken(c, look == '"' ? TakeQuotedCharacter(c) : TakeWhile(c, ContinuesNumber));
        ResolveToken(c);
        if (c.cond.ConditionToken.starts_with('-')) c.cond.NegativeLiteralFlag = '-';
        return;
    }
    SetToken(c, std::string(1, look));
    ConditionGetChar(c);
}

void ConditionMatch(Compiler& c, std::string_view closingWord, const SourcePlace& opened) {
    if (c.cond.ConditionToken == closingWord) return ConditionNext(c);
    const std::string_view text =
        closingWord == "WEND" ? "WHILE without corresponding WEND" : "REPEAT without corresponding UNTIL";
    ReportBlockLeftOpen(c, opened, text);
}

void PlaceConditionLabel(Compiler& c, std::string_view label) { PostLabel(c, label); }

void EmitConditionJump(Compiler& c, std::string_view label) { EmitJump(c, label); }

void EmitJumpIfZero(Compiler& c, std::string_view label) { EmitBitTestJump(c, 1, "STATUS", 2, label); }

void EmitJumpIfNotZero(Compiler& c, std::string_view label) { EmitBitTestJump(c, 0, "STATUS", 2, label); }

std::string MakeTempVariable(Compiler& c, uint8_t kind) { return DeclareTempVariable(c, kind); }

std::string TruthSlotName(uint32_t slot) { return "SP#P" + std::to_string(slot); }

void StartCondition(Compiler& c) {
    auto& cond = c.cond;
    cond.RelationOperandIndex = 1;
    cond.RelationOperandNames = {" ", " ", " "};
    cond.RelationOperandNegative = {false, false, false};
    cond.TruthStackIndex = 9;
    cond.RelationCount = 0;
    cond.FactorOperandCount = 0;
    cond.ConditionHasNot = 0;
    cond.ConjunctionJumps = false;
    cond.DisjunctionTrueLabel.clear();
    cond.JumpWhenTrue.clear();
    cond.ConditionCastType = 255;
    cond.ConditionTempBase = c.decl.TempVarDepth;
}

namespace {

// The relation that holds exactly when the one of op fails.
std::string_view OppositeRelation(std::string_view op) {
    if (op == "E") return "NE";
    if (op == "NE") return "E";
    if (op == "L") return "GE";
    if (op == "GE") return "L";
    if (op == "G") return "LE";
    return "G";
}

} // namespace

void EmitRelationOperator(Compiler& c, std::string_view op, std::string_view falseLabel) {
    const std::string_view written = op;
    // A relation an OR follows, in a condition that jumps through its ORs: it jumps to the true part
    // when it holds, which is when its opposite fails.
    if (!c.cond.DisjunctionTrueLabel.empty() && c.cond.ConditionToken == "OR") {
        op = OppositeRelation(op);
        falseLabel = c.cond.DisjunctionTrueLabel;
    } else if (!c.cond.JumpWhenTrue.empty() && !IsConnectiveWord(c.cond.ConditionToken)) {
        // The last relation of a condition whose true part is a jump: it makes that jump itself.
        op = OppositeRelation(op);
        falseLabel = c.cond.JumpWhenTrue;
    }
    c.cond.RelationOperator = std::string(op);
    BuildComparisonCode(c);
    c.cond.RelationOpposite = op != written;
    EmitRelation(c, c.cond.CurrentComparisonCode, falseLabel);
    c.cond.RelationOpposite = false;
}

void BuildComparisonCode(Compiler& c) {
    auto& cond = c.cond;
    cond.CurrentComparisonCode = cond.RelationOperator + cond.RelationTypeLetters[1] + cond.RelationTypeLetters[2];
}

void EmitRelation(Compiler& c, std::string_view code, std::string_view falseLabel) {
    auto& cond = c.cond;
    ResolvedOperand left = ResolveRelationOperand(c, cond.RelationOperandNames[1]);
    ResolvedOperand right = ResolveRelationOperand(c, cond.RelationOperandNames[2]);
    const bool lone = cond.ConjunctionJumps ||
                      (!IsConnectiveWord(cond.ConditionToken) && cond.RelationCount < 2 && cond.ConditionHasNot == 0);
    cond.NegativeLiteralFlag = SignOfRelationConstants(c, left, right);
    cond.RelationOperandNegative = {false, false, false};
    // A refused comparison moves the cursor to the end of the line; the condition goes on from the
    // token it has already read.
    const uint32_t pos = c.cur.LinePos;
    DispatchComparison(c, lone ? kConditionJumpWhenFalse : kConditionValue, code, left.name, left.bit, right.name, right.bit,
                       falseLabel);
    c.cur.LinePos = pos;
    cond.NegativeLiteralFlag = ' ';
}

void PushTruthValue(Compiler& c) {
    const std::string slot = TruthSlotName(c.cond.TruthStackIndex);
    UseSystemVariable(c, slot);
    StoreWToByte(c, slot);
    ++c.cond.TruthStackIndex;
}

void PopTruthAnd(Compiler& c) { PopTruthValue(c, EmitAndwfW); }
void PopTruthOr(Compiler& c) { PopTruthValue(c, EmitIorwfW); }
void PopTruthXor(Compiler& c) { PopTruthValue(c, EmitXorwfW); }

void EmitConditionNot(Compiler& c) { EmitXorlw(c, "1"); }

void EmitClosingTest(Compiler& c, std::string_view falseLabel) {
    if (c.cond.ConjunctionJumps) return;
    if (c.cond.RelationCount > 1 || c.cond.ConditionHasNot == 1) EmitJumpIfZero(c, falseLabel);
}
