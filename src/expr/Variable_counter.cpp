#include "expr/Variable_counter.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Compiler.h"
#include "emit/Name_helpers.h"
#include "expr/Array_index.h"
#include "expr/Binary_dispatcher.h"
#include "expr/Expression_scanner.h"
#include "expr/Interpreter.h"
#include "expr/Value_functions.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"

namespace {

// The counts of one scanned expression: its operands and how many of them are constants. The
// arguments of a function are scanned with counts of their own and write no tokens: the parser
// hands them to the function's generator, which reads them itself.
struct ScanCounts {
    uint32_t operands = 1;
    uint32_t prefixedNames = 0;
    uint32_t recorded = 0;
    uint32_t integerConstants = 0;
    uint32_t floatConstants = 0;
    bool grouped = false; // parentheses stand in it
    std::vector<ExprToken>* tokens = nullptr;
    uint32_t reportsSeen = 0; // the reports made when the last token was written
};

char Look(const Compiler& c) { return c.expr.LookChar; }

// The position of the character in LookChar.
uint32_t LookPosition(const Compiler& c) { return c.cur.LinePos - 1; }

void RecordOperand(ScanCounts& scan, uint32_t type) {
    ++scan.recorded;
    if (type == TypeConstant) ++scan.integerConstants;
    if (type == TypeFloatConstant) ++scan.floatConstants;
}

// Writes the token just read, ending at LookChar; a report made since the last token is its fault.
void WriteToken(Compiler& c, ScanCounts& scan, ExprToken&& token) {
    if (!scan.tokens) return;
    token.end = LookPosition(c);
    token.look = Look(c);
    token.faulted = c.msg.ReportsMade != scan.reportsSeen;
    scan.reportsSeen = c.msg.ReportsMade;
    scan.tokens->push_back(std::move(token));
}

ExprToken NewToken(TokenKind kind, uint32_t start) {
    ExprToken token;
    token.kind = kind;
    token.start = start;
    return token;
}

void WriteOperator(Compiler& c, ScanCounts& scan, uint32_t start, uint8_t op, OperatorLevel level) {
    ExprToken token = NewToken(TokenKind::Operator, start);
    token.op = op;
    token.level = level;
    WriteToken(c, scan, std::move(token));
}

void CountShift(Compiler& c, ScanCounts& scan);
void CountTerm(Compiler& c, ScanCounts& scan);

uint32_t ScanArgument(Compiler& c) {
    ScanCounts argument;
    c.expr.FunctionCallSeen = false;
    --c.cur.LinePos;
    NextChar(c);
    SkipBlanks(c);
    CountShift(c, argument);
    if (c.expr.FunctionCallSeen && argument.operands <= 1) return 2;
    return argument.operands;
}

// The next argument begins at the first non-blank character after the one that ended the previous
// argument (normally a comma, which is not tested).
void ScanNextArgument(Compiler& c) {
    PeekNonBlank(c);
    ++c.cur.LinePos;
    ScanArgument(c);
}

// A word read by the scanner (a mode or count word, a label): stepped over, then the character after
// it read into LookChar.
void StepOverWord(Compiler& c) {
    --c.cur.LinePos;
    ReadWord(c);
    NextChar(c);
    SkipBlanks(c);
}

// Steps over the character in LookChar (a separator the handler reads without testing it).
void StepOverSeparator(Compiler& c) {
    NextChar(c);
    SkipBlanks(c);
}

// VAL(array, DEC): a list of words, not of expressions.
void StepOverValList(Compiler& c) {
    auto& cur = c.cur;
    ReadWord(c);
    PeekNonBlank(c);
    ++cur.LinePos;
    ReadWord(c);
    PeekNonBlank(c);
    ++cur.LinePos;
    NextChar(c);
    SkipBlanks(c);
}

// The handlers' own test of whether operands follow a command word that may stand alone (READ,
// BUSIN): a word at the cursor ("-" and "~" begin one too) or an opening parenthesis.
bool OperandsFollow(Compiler& c) {
    if (Look(c) == '(') return true;
    const uint32_t kept = c.cur.LinePos;
    --c.cur.LinePos;
    const bool follows = !PeekDottedWord(c).empty();
    c.cur.LinePos = kept;
    return follows;
}

// BUSIN and HBUSIN: control and address, in parentheses or not; nothing for a raw read.
void ScanBusArguments(Compiler& c) {
    const bool parenthesised = Look(c) == '(';
    if (parenthesised) StepOverSeparator(c);
    if (OperandsFollow(c)) {
        ScanArgument(c);
        ScanNextArgument(c);
    }
    if (parenthesised && Look(c) == ')') StepOverSeparator(c);
}

// SHIN: two pins and the mode, then the count word, which may stand in brackets.
void ScanShiftInArguments(Compiler& c) {
    ScanArgument(c);
    ScanNextArgument(c);
    ScanNextArgument(c);
    StepOverSeparator(c);
    const bool bracketed = Look(c) == '[';
    if (bracketed) StepOverSeparator(c);
    StepOverWord(c);
    if (bracketed && Look(c) == ']') StepOverSeparator(c);
}

// OREAD: pin and mode; a comma after them brings the presence label.
void ScanOneWireArguments(Compiler& c) {
    ScanArgument(c);
    ScanNextArgument(c);
    if (Look(c) != ',') return;
    StepOverSeparator(c);
    StepOverWord(c);
}

// One argument: when it opens a group in parentheses, the group alone, as the handler reads it
// inside its ArgumentWindow (SQR(X) + 1); otherwise the rest of the expression.
void ScanOneArgument(Compiler& c, std::string_view word) {
    auto& cur = c.cur;
    const uint32_t kept = cur.LinePos;
    --cur.LinePos;
    const uint32_t end = ParenthesisedArgumentEnd(c, word);
    cur.LinePos = kept;
    if (end == 0) {
        ScanArgument(c);
        return;
    }
    const uint32_t keptLength = cur.LineLength;
    cur.LineLength = end;
    ScanArgument(c);
    cur.LineLength = keptLength;
    cur.LinePos = end;
    NextChar(c);
    SkipBlanks(c);
}

void ScanFunctionArguments(Compiler& c, const ValueFunctionRow& row) {
    switch (row.arguments) {
    case FunctionArguments::None: return;
    case FunctionArguments::ValList: return StepOverValList(c);
    case FunctionArguments::One: return ScanOneArgument(c, row.word);
    case FunctionArguments::OptionalOne:
        if (OperandsFollow(c)) ScanArgument(c);
        return;
    case FunctionArguments::Two:
        ScanArgument(c);
        ScanNextArgument(c);
        return;
    case FunctionArguments::OptionalTwo: return ScanBusArguments(c);
    case FunctionArguments::ShiftIn: return ScanShiftInArguments(c);
    case FunctionArguments::OneWire: return ScanOneWireArguments(c);
    }
}

void CountFunction(Compiler& c, ScanCounts& scan, const ValueFunctionRow& row, ExprToken& token) {
    c.expr.FunctionCallSeen = true;
    ScanFunctionArguments(c, row);
    const bool floatForm = row.hasFloatForm && !UsesIntegerMathForm(c, row.word);
    const uint8_t type = floatForm ? uint8_t{TypeFloat} : row.scanType;
    if (type == TypeFloat) c.expr.scan.ExprHasFloat = true;
    if (row.worksInPP7) c.expr.scan.ExprCallWorksInPP7 = true;
    RecordOperand(scan, type);
    c.lit.LiteralValueText = row.word;
    token.kind = TokenKind::Function;
    token.function = &row;
}

bool IsIndexEnd(char ch) { return IsDelimiterChar(ch) || IsStatementEndChar(ch); }

// The index of an array element is stepped over, not counted, together with any element inside
// it (an index expression may name another array's element).
void SkipArrayIndex(Compiler& c, const std::string& array) {
    if (Look(c) != '[') return RefuseArrayWithoutIndex(c, array);
    MatchChar(c, '[');
    for (int depth = 0; depth > 0 || Look(c) != ']'; NextChar(c)) {
        if (Look(c) == '[') ++depth;
        else if (Look(c) == ']') --depth;
        else if (IsIndexEnd(Look(c))) break;
    }
    SkipBlanks(c);
    MatchChar(c, ']');
    if (Look(c) == '[') RefuseSecondIndex(c, array);
}

// A name: a function with its arguments, a label, or a name resolved here once for the parser.
void CountName(Compiler& c, ScanCounts& scan, ExprToken& token) {
    ParseName(c);
    token.text = c.cur.TokenBuffer;
    token.arguments = LookPosition(c);
    if (const ValueFunctionRow* row = FindValueFunction(token.text)) return CountFunction(c, scan, *row, token);
    if (FindLabel(c, 0, token.text)) {
        c.expr.scan.ExprHasLabel = true;
        token.kind = TokenKind::Label;
        return RecordOperand(scan, TypeWord);
    }
    token.operand = ResolveOperand(c, 0, token.text);
    token.kind = TokenKind::Operand;
    const uint32_t type = token.operand.type;
    if (type == TypeConstant || type == TypeFloatConstant) {
        c.lit.LiteralValueText = token.operand.asmName;
        return RecordOperand(scan, type);
    }
    if (type == TypeDword) c.expr.scan.ExprHasDword = true;
    if (type == TypeFloat) c.expr.scan.ExprHasFloat = true;
    if (type == TypeByteArray || type == TypeWordArray) {
        token.kind = TokenKind::ArrayElement;
        SkipArrayIndex(c, token.text);
    }
    RecordOperand(scan, type);
}

// A group of constants alone, (0 - 5) or ((1 << 16) - 1), is one constant of the value it folds to,
// as -5 and 65535 are: it counts as one operand (the operand count decides how the steps compute),
// and its Open token tells the parser to take its value whole.
void FoldConstantGroup(ScanCounts& scan, const ScanCounts& before, size_t open) {
    const uint32_t inside = scan.operands - before.operands + 1;
    const uint32_t recorded = scan.recorded - before.recorded;
    const uint32_t integers = scan.integerConstants - before.integerConstants;
    if (inside < 2 || recorded != inside || integers != inside) return;
    scan.operands -= inside - 1;
    scan.recorded -= inside - 1;
    scan.integerConstants -= inside - 1;
    if (scan.tokens && open < scan.tokens->size()) (*scan.tokens)[open].constantGroup = true;
}

void CountFactor(Compiler& c, ScanCounts& scan) {
    ExprToken token = NewToken(TokenKind::Operand, LookPosition(c));
    token.prefix = TakeUnaryPrefix(c);
    // A second prefix ("- -5", "~~X") applies first, to what follows it: the two read as "-(-5)".
    if (token.prefix != ' ' && (Look(c) == '-' || Look(c) == '~')) {
        scan.grouped = true;
        token.kind = TokenKind::Open;
        WriteToken(c, scan, std::move(token));
        CountFactor(c, scan);
        return WriteToken(c, scan, NewToken(TokenKind::Close, LookPosition(c)));
    }
    if (Look(c) == '(') {
        scan.grouped = true;
        MatchChar(c, '(');
        token.kind = TokenKind::Open;
        const ScanCounts before = scan;
        const size_t open = scan.tokens ? scan.tokens->size() : 0;
        WriteToken(c, scan, std::move(token));
        CountShift(c, scan);
        const uint32_t close = LookPosition(c);
        MatchChar(c, ')');
        WriteToken(c, scan, NewToken(TokenKind::Close, close));
        return FoldConstantGroup(scan, before, open);
    }
    if (IsNameStartChar(Look(c))) {
        CountName(c, scan, token);
        // A "-" or "~" before a variable, an element or a label is an operation of its own: a reader
        // of one plain operand would load the value without it.
        const bool constant = token.operand.type == TypeConstant || token.operand.type == TypeFloatConstant;
        if (token.prefix != ' ' && token.kind != TokenKind::Function && !constant) {
            ++scan.operands;
            ++scan.prefixedNames;
        }
    } else {
        token.kind = TokenKind::Number;
        token.operand = ParseNumber(c);
        token.text = c.lit.LiteralValueText;
        RecordOperand(scan, token.operand.type);
    }
    WriteToken(c, scan, std::move(token));
}

// A word operator: its letters are matched one by one, then the blanks after it.
void MatchWord(Compiler& c, std::string_view letters) {
    for (const char ch : letters) MatchChar(c, ch);
    SkipBlanks(c);
}

void CountTerm(Compiler& c, ScanCounts& scan) {
    CountFactor(c, scan);
    for (;;) {
        const uint32_t start = LookPosition(c);
        const char op = Look(c);
        uint8_t code = OpAnd;
        if (op == '&') {
            MatchChar(c, '&');
        } else if (op == '*' || op == '/') {
            NextChar(c);
            const char second = Look(c);
            // "*/", "**" and "//" take their second character.
            if (second == '/' || (op == '*' && second == '*')) {
                code = op == '/' ? OpMod : second == '/' ? OpMulMid : OpMulHigh;
                MatchChar(c, second);
            } else {
                code = op == '*' ? OpMul : OpDiv;
            }
            SkipBlanks(c);
        } else {
            return;
        }
        WriteOperator(c, scan, start, code, OperatorLevel::Term);
        CountFactor(c, scan);
        ++scan.operands;
    }
}

// The operators of the sum level by their first character; the word operators' letters are matched.
uint8_t ReadSumOperator(Compiler& c, char op) {
    switch (op) {
    case 'M': {
        NextChar(c);
        const bool min = Look(c) == 'I';
        MatchWord(c, min ? "IN" : "AX");
        return min ? OpMin : OpMax;
    }
    case 'R': MatchWord(c, "REV"); return OpRev;
    case 'D': MatchWord(c, "DIG"); return OpDig;
    default: break;
    }
    MatchChar(c, op);
    switch (op) {
    case '+': return OpAdd;
    case '-': return OpSub;
    case '^': return OpXor;
    default: return OpOr;
    }
}

bool IsSumOperator(const Compiler& c) {
    const char op = Look(c);
    return op == '+' || op == '-' || op == '^' || op == '|' || ((op == 'M' || op == 'R' || op == 'D') && WordOperatorAhead(c));
}

void CountSum(Compiler& c, ScanCounts& scan) {
    CountTerm(c, scan);
    while (IsSumOperator(c)) {
        const uint32_t start = LookPosition(c);
        WriteOperator(c, scan, start, ReadSumOperator(c, Look(c)), OperatorLevel::Sum);
        CountTerm(c, scan);
        ++scan.operands;
    }
}

void CountShift(Compiler& c, ScanCounts& scan) {
    CountSum(c, scan);
    while (Look(c) == '<' || Look(c) == '>') {
        const char op = Look(c);
        if (PeekChar(c) != op) {
            // A lone comparison sign is the caller's: it ends the expression as a comma would.
            c.expr.LookChar = ',';
            return;
        }
        const uint32_t start = LookPosition(c);
        NextChar(c);
        MatchChar(c, op);
        WriteOperator(c, scan, start, op == '<' ? OpShl : OpShr, OperatorLevel::Shift);
        CountSum(c, scan);
        ++scan.operands;
    }
}

// The first non-blank position at or after pos: a scan skips the blanks before an expression, so
// two reads that start before and after them read the same tokens.
uint32_t ExpressionStart(const Compiler& c, uint32_t pos) {
    while (pos < c.cur.LineLength && IsBlankChar(c.cur.At(pos))) ++pos;
    return pos;
}

// ---------------------------------------------------------------- values above 16 bits

// What a part of the scanned expression is, for the width its steps compute in: a constant (and
// its 32-bit value), and whether a value above 16 bits stands in it.
struct WidthWalk {
    const std::vector<ExprToken>& tokens;
    bool signedDivision = false;
    size_t next = 0;
    bool wide = false;
};

struct WalkedValue {
    bool constant = false;
    int64_t value = 0;
};

int64_t ApplyPrefixValue(char prefix, int64_t value) {
    if (prefix == '-') return -value;
    if (prefix == '~') return ComplementConstant(value);
    return value;
}

// A value the walk goes on with: one outside 32 bits (which the compilation refuses) by its low 32
// bits, after it has counted as wide.
WalkedValue Walked(WidthWalk& w, int64_t value) {
    w.wide = w.wide || HoldsMoreThan16Bits(value);
    return {true, FitsIn32Bits(value) ? value : static_cast<int64_t>(static_cast<uint32_t>(value))};
}

WalkedValue WalkShift(WidthWalk& w);

WalkedValue WalkFactor(WidthWalk& w) {
    if (w.next >= w.tokens.size()) return {};
    const ExprToken& token = w.tokens[w.next++];
    if (token.kind == TokenKind::Open) {
        const bool wideBefore = w.wide;
        const WalkedValue inner = WalkShift(w);
        if (w.next < w.tokens.size() && w.tokens[w.next].kind == TokenKind::Close) ++w.next;
        if (!inner.constant) return inner;
        // A prefix before a constant group is the negative or complement of its value: -(5) is -5.
        // A group of constants stands for the value it folds to, whatever its parts were.
        if (token.constantGroup) w.wide = wideBefore;
        return Walked(w, ApplyPrefixValue(token.prefix, inner.value));
    }
    const bool number = token.kind == TokenKind::Number && token.operand.type == TypeConstant;
    const bool alias = token.kind == TokenKind::Operand && token.operand.type == TypeConstant;
    if (!number && !alias) return {};
    // A number is unsigned as written (70000, 4294967291), a CON signed as it was declared (-5).
    return Walked(w, ApplyPrefixValue(token.prefix, ConstantTextValue(number ? token.text : token.operand.asmName)));
}

WalkedValue WalkLevel(WidthWalk& w, OperatorLevel level, WalkedValue (*operand)(WidthWalk&)) {
    WalkedValue left = operand(w);
    while (w.next < w.tokens.size() && w.tokens[w.next].kind == TokenKind::Operator && w.tokens[w.next].level == level) {
        const uint8_t op = w.tokens[w.next++].op;
        const WalkedValue right = operand(w);
        // Two constants meet in a step: it folds them as the constant evaluator does, and the fold
        // is a constant the next step of a group of constants folds in turn. Anything else leaves
        // a temporary, no constant.
        if (!left.constant || !right.constant) {
            left = {};
            continue;
        }
        left = Walked(w, FoldConstantPair(op, left.value, right.value, w.signedDivision));
    }
    return left;
}

WalkedValue WalkTerm(WidthWalk& w) { return WalkLevel(w, OperatorLevel::Term, WalkFactor); }
WalkedValue WalkSum(WidthWalk& w) { return WalkLevel(w, OperatorLevel::Sum, WalkTerm); }
WalkedValue WalkShift(WidthWalk& w) { return WalkLevel(w, OperatorLevel::Shift, WalkSum); }

// A constant of more than 16 bits among the operands, or two constants whose step folds to one.
bool HoldsWideConstant(const Compiler& c, const std::vector<ExprToken>& tokens) {
    WidthWalk w{tokens, c.set.SignedDwordTerms};
    WalkShift(w);
    return w.wide;
}

void NoteScanOrigin(Compiler& c) {
    auto& origin = c.expr.scan.origin;
    origin.reusable = true;
    origin.pass = c.PassNumber;
    origin.start = ExpressionStart(c, c.cur.LinePos);
    origin.length = c.cur.LineLength;
    origin.reports = c.msg.ReportsMade;
    origin.line.assign(c.cur.LineText, 0, c.cur.LineLength);
}

} // namespace

uint32_t CountOperands(Compiler& c) {
    auto& scan = c.expr.scan;
    scan.ExprHasDword = false;
    scan.ExprHasFloat = false;
    scan.ExprIsIntegerConstant = false;
    scan.ExprIsFloatConstant = false;
    scan.ExprCallWorksInPP7 = false;
    scan.ExprHasWideConstant = false;
    c.expr.FunctionCallSeen = false;
    const uint32_t kept = c.cur.LinePos;

    scan.tokens.clear();
    ScanCounts counts;
    counts.tokens = &scan.tokens;
    counts.reportsSeen = c.msg.ReportsMade;
    NextChar(c);
    SkipBlanks(c);
    CountShift(c, counts);
    c.expr.ExprScanEnd = {c.cur.LinePos - 1, c.cur.LinePos};
    WriteToken(c, counts, NewToken(TokenKind::End, LookPosition(c)));
    c.cur.LinePos = kept;
    NoteScanOrigin(c);

    const bool complete = counts.recorded == counts.operands && !c.expr.FunctionCallSeen;
    const uint32_t constants = counts.integerConstants + counts.floatConstants;
    if (complete && constants == counts.operands && counts.floatConstants > 0)
        scan.ExprIsFloatConstant = true;
    else if (complete && counts.integerConstants == counts.operands)
        scan.ExprIsIntegerConstant = true;
    // A floating-point constant among variables makes the steps FLOAT, as a FLOAT variable does:
    // read as an integer, 0.25 would be 0.
    if (!scan.ExprIsFloatConstant && counts.floatConstants > 0) scan.ExprHasFloat = true;
    // A value above 65535 among variables makes the expression compute in 32 bits, as a DWORD
    // operand does, wherever its value goes (a condition, an output item, a table index). The
    // 12-bit library has no 32-bit routines: there such steps stay 16 bits wide.
    scan.ExprHasWideConstant = !scan.ExprIsIntegerConstant && HoldsWideConstant(c, scan.tokens);
    if (scan.ExprHasWideConstant && c.device.core != Core::Bits12) scan.ExprHasDword = true;

    uint32_t operands = counts.operands;
    scan.ScannedOperandCount = operands;
    scan.PrefixedNameCount = counts.prefixedNames;
    // A function call or an operand in parentheses is an expression: a reader of one plain operand
    // would take neither.
    if ((c.expr.FunctionCallSeen || counts.grouped) && operands <= 1) operands = 2;
    scan.OperandCount = operands;
    return operands;
}

bool CallStartsExpression(Compiler& c, std::string_view word) {
    if (!FindValueFunction(word)) return false;
    // A trial read: a fault it meets (a missing argument, a missing comma) is left for the
    // command's own handler to report in its own words.
    const Messages kept = c.msg;
    CountOperands(c);
    if (c.msg.ReportsMade != kept.ReportsMade) {
        c.msg = kept;
        // Its tokens carry faults that no report now names: a compilation must read for itself.
        c.expr.scan.origin.reusable = false;
        return false;
    }
    return c.expr.scan.ScannedOperandCount > 1;
}

uint32_t CountOperandsPastPrefix(Compiler& c, char prefix) {
    const bool prefixed = prefix == '-' || prefix == '~';
    const char next = PeekNonBlank(c);
    const uint32_t operands = CountOperands(c);
    return prefixed && (next == '-' || next == '~') ? std::max(operands, 2u) : operands;
}

bool ArgumentIsExpression(Compiler& c) {
    const bool group = PeekNonBlank(c) == '(';
    return CountOperands(c) > 1 || group;
}

uint32_t EnterFloatConstantGroup(Compiler& c) {
    const PreScanResult& scan = c.expr.scan;
    if (!scan.ExprIsFloatConstant || scan.ScannedOperandCount != 1) return 0;
    // A minus before a parenthesis, -(2.5), signs the constant as -2.5 is signed: the readers refuse
    // a float constant whatever its sign, so the sign is stepped over with the parenthesis.
    uint32_t depth = 0;
    for (;;) {
        const uint32_t at = c.cur.LinePos;
        if (PeekNonBlank(c) == '-') {
            ++c.cur.LinePos;
            if (PeekNonBlank(c) != '(') {
                c.cur.LinePos = at;
                break;
            }
        }
        if (PeekNonBlank(c) != '(') break;
        ++c.cur.LinePos;
        ++depth;
    }
    return depth;
}

void LeaveConstantGroup(Compiler& c, uint32_t depth) {
    for (; depth > 0 && PeekNonBlank(c) == ')'; --depth) ++c.cur.LinePos;
}

bool ValueIsFloat(const PreScanResult& scan) { return scan.ExprHasFloat || scan.ExprIsFloatConstant; }

uint32_t CountArgumentOperands(Compiler& c) { return ScanArgument(c); }

bool ScanStillHolds(const Compiler& c) {
    const PreScanResult& scan = c.expr.scan;
    const auto& origin = scan.origin;
    return origin.reusable && !scan.tokens.empty() && origin.pass == c.PassNumber && origin.reports == c.msg.ReportsMade &&
           origin.length == c.cur.LineLength && origin.start == ExpressionStart(c, c.cur.LinePos) &&
           c.cur.LineText.compare(0, origin.length, origin.line) == 0;
}
