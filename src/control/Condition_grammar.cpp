// The condition grammar, from the weakest binding to the strongest:
//   expression := term { ("OR" | "XOR") term }
//   term       := not-factor { "AND" not-factor }
//   not-factor := [cast word] ["NOT" | "!"] relation
//   relation   := operand [relational operator operand]
// There are no parentheses at this level: a parenthesis belongs to an arithmetic operand. An
// operand without an operator is true when it is not zero.
//
// Operands that need code (a macro call, a command used as a value, an expression, an array
// element, a variable with "-" or "~", a cast that widens or converts) are computed into a
// temporary TVQ#VAR first; the comparison reads plain variables and constants directly.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "Compiler.h"
#include "control/Compares.h"
#include "control/Condition_parser.h"
#include "declarations/Macros.h"
#include "emit/Code_pages.h"
#include "emit/Labels.h"
#include "emit/Name_helpers.h"
#include "emit/Ram_banks.h"
#include "expr/Constant_operand.h"
#include "expr/Float_moves.h"
#include "expr/Operand_loader.h"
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

constexpr uint8_t kNoCast = 255;

std::string LetterOfKind(uint8_t kind) {
    switch (kind) {
    case TypeWord: return "W";
    case TypeDword: return "D";
    case TypeFloat: return "F";
    case TypeBit: return "T";
    default: return "B";
    }
}

// The letter of a resolved operand's TypeCode; empty for a type no comparison takes.
std::string LetterOfType(uint32_t type) {
    const char letter = ComparisonLetter(type);
    return letter == '?' ? std::string() : std::string(1, letter);
}

uint32_t IntegerWidth(uint32_t type) {
    switch (type) {
    case TypeByte: return 1;
    case TypeWord: return 2;
    case TypeDword: return 4;
    default: return 0;
    }
}

// The command words that may stand as an operand, with the kind of the temporary they fill: the
// kind the same call delivers as an operand of an expression (LREAD reads one byte there).
struct InlineCommand {
    std::string_view word;
    uint8_t kind;
};

constexpr InlineCommand kInlineCommands[] = {
    {"INKEY", TypeByte},    {"RSIN", TypeByte},      {"HRSIN", TypeByte},    {"PEEK", TypeByte},
    {"SHIN", TypeByte},     {"SHIFTIN", TypeByte},   {"OREAD", TypeByte},    {"RANDOM", TypeWord},
    {"COS", TypeByte},      {"SIN", TypeByte},       {"TAN", TypeFloat},     {"LOG", TypeFloat},
    {"LOG10", TypeFloat},   {"ATAN", TypeFloat},     {"ASIN", TypeFloat},    {"ACOS", TypeFloat},
    {"ABS", TypeWord},      {"VAL", TypeDword},      {"DCD", TypeWord},      {"NCD", TypeByte},
    {"SQR", TypeByte},      {"DIV32", TypeWord},     {"CREAD", TypeWord},    {"DIG", TypeByte},
    {"EREAD", TypeByte},    {"READ", TypeByte},      {"LREAD", TypeByte},    {"LOOKUP", TypeByte},
    {"LOOKUPL", TypeWord},  {"LCDREAD", TypeByte},   {"LOOKDOWN", TypeByte}, {"LOOKDOWNL", TypeWord},
    {"BUSIN", TypeByte},    {"HBUSIN", TypeByte},    {"ADIN", TypeWord},     {"PIXEL", TypeByte},
    {"PULSIN", TypeWord},   {"POT", TypeByte},       {"GETBIT", TypeByte},   {"COUNTER", TypeWord},
    {"RCIN", TypeWord},
};

// SIN, COS and SQR deliver a byte in their integer forms and a FLOAT otherwise.
uint8_t InlineCommandKind(const Compiler& c, const InlineCommand& command) {
    const auto& trig = c.set.StampCompatibleTrig;
    const bool integerForm = (command.word == "SIN" && trig.Sin) || (command.word == "COS" && trig.Cos) ||
                             (command.word == "SQR" && trig.Sqr);
    const bool switchable = command.word == "SIN" || command.word == "COS" || command.word == "SQR";
    if (switchable) return integerForm ? TypeByte : TypeFloat;
    return command.kind;
}

const InlineCommand* FindInlineCommand(std::string_view word) {
    for (const InlineCommand& command : kInlineCommands)
        if (command.word == word) return &command;
    return nullptr;
}

} // namespace

uint8_t ValueCommandKind(const Compiler& c, std::string_view word) {
    const InlineCommand* command = FindInlineCommand(word);
    return command ? InlineCommandKind(c, *command) : static_cast<uint8_t>(TypeWord);
}

namespace {

void ParseTerm(Compiler& c, std::string_view falseLabel);
void ParseNotFactor(Compiler& c, std::string_view falseLabel);

// Before the right-hand side of a connective: a fresh relation, the temporaries of the last one
// free again.
void StartConnectiveOperand(Compiler& c) {
    auto& cond = c.cond;
    cond.RelationOperandIndex = 1;
    cond.RelationOperandNames[1] = " ";
    cond.RelationOperandNames[2] = " ";
    cond.RelationOperandNegative = {false, false, false};
    c.decl.TempVarDepth = cond.ConditionTempBase;
}

// The operand position: the look-ahead character, from which the statement scanner reads the
// operand again.
void MarkOperand(Compiler& c) { c.cond.ConditionMark = c.cur.LinePos > 0 ? c.cur.LinePos - 1 : 0; }

// Steps over the current token, keeping the place of the one that follows.
void NextMarked(Compiler& c) {
    MarkOperand(c);
    ConditionNext(c);
}

// The operand text and letter of the slot being filled; the slot moves on and the token after
// the operand is read.
void StoreOperand(Compiler& c, const std::string& text, const std::string& letter) {
    auto& cond = c.cond;
    const uint32_t slot = cond.RelationOperandIndex;
    if (slot < cond.RelationOperandNames.size()) {
        cond.RelationOperandNames[slot] = text;
        if (!letter.empty()) cond.RelationTypeLetters[slot] = letter;
    }
    ++cond.RelationOperandIndex;
}

void FinishOperand(Compiler& c) {
    ConditionGetChar(c);
    ConditionNext(c);
}

// A temporary that stays taken until the condition's next connective or its end.
std::string TakeOperandTemp(Compiler& c, uint8_t kind) { return PushTempVariable(c, kind == TypeBit ? static_cast<uint8_t>(TypeByte) : kind); }

void CompileMacroOperand(Compiler& c, uint8_t cast) {
    const std::string name = c.cond.ConditionToken;
    ReadWord(c);
    const uint8_t kind = cast != kNoCast ? cast : c.macros.MacroReturnType;
    const std::string temp = TakeOperandTemp(c, kind);
    CompileMacroCall(c, MacroCallForm::Value, name, MacroDestination{kind, temp, 0});
    StoreOperand(c, temp, LetterOfKind(kind));
}

void CompileInlineCommandOperand(Compiler& c, uint8_t cast) {
    const std::string word = c.cond.ConditionToken;
    const InlineCommand* command = FindInlineCommand(word);
    // VARPTR and the like give their value to a whole assignment only.
    if (!command && HasNoExpressionForm(word)) return ReportError(c, 1, StandaloneCommandMessage(word));
    if (!command || !IsValueFunction(word)) return ReportError(c, 1, "Incorrect use of command " + word);
    const uint8_t kind = cast != kNoCast ? cast : InlineCommandKind(c, *command);
    const std::string temp = TakeOperandTemp(c, kind);
    CompileValueFunction(c, word, ValueDestination{kind, temp, 0});
    StoreOperand(c, temp, LetterOfKind(kind));
}

void CompileExpressionOperand(Compiler& c, uint8_t cast) {
    uint8_t kind = TypeWord;
    if (cast != kNoCast)
        kind = cast;
    else if (ValueIsFloat(c.expr.scan))
        kind = TypeFloat;
    else if (c.expr.scan.ExprHasDword || c.cond.RelationOtherSideWide)
        kind = TypeDword;
    const std::string temp = TakeOperandTemp(c, kind);
    CompileExpression(c, kind, temp, 0);
    StoreOperand(c, temp, LetterOfKind(kind));
}

// The operand from `start` (its "-" or "~" included) converted into a temporary of the kind.
void LoadOperandIntoTemp(Compiler& c, uint32_t start, uint8_t kind) {
    const std::string temp = TakeOperandTemp(c, kind);
    c.cur.LinePos = start;
    LoadOperandInto(c, kind, temp, 0);
    StoreOperand(c, kind == TypeBit ? temp + ".0" : temp, LetterOfKind(kind));
}

// An element of a BYTE or WORD array (the name read, the cursor on its "["), loaded into a
// temporary of the element's kind or of the cast, then negated or complemented there.
void CompileArrayElementOperand(Compiler& c, const std::string& array, uint32_t type, char prefix, uint8_t cast) {
    const bool byteArray = type == TypeByteArray;
    const uint8_t elementKind = byteArray ? TypeByte : TypeWord;
    const uint8_t kind = cast != kNoCast ? cast : elementKind;
    const uint8_t loadKind = kind == TypeFloat ? elementKind : kind;
    std::string temp = TakeOperandTemp(c, loadKind);
    c.cur.TokenBuffer = array;
    if (byteArray)
        LoadByteArrayElement(c, loadKind, temp, 0);
    else
        LoadWordArrayElement(c, loadKind, temp, 0);
    if (kind == TypeFloat) {
        const std::string converted = TakeOperandTemp(c, TypeFloat);
        if (byteArray)
            MoveByteToFloat(c, temp, converted);
        else
            MoveWordToFloat(c, temp, converted);
        temp = converted;
    }
    const std::string letter = LetterOfKind(kind);
    if (prefix == '-' || prefix == '~') {
        const UnaryOperand operand{letter[0], temp, 0};
        GenerateUnary(c, prefix, operand, operand);
    }
    StoreOperand(c, temp, letter);
}

// A cast that only narrows an integer variable reads its low bytes in place.
bool CastReadsInPlace(uint32_t type, uint8_t cast) {
    return cast == kNoCast || (IntegerWidth(type) != 0 && IntegerWidth(cast) != 0 && IntegerWidth(cast) <= IntegerWidth(type));
}

void CompileSingleOperand(Compiler& c, uint8_t cast) {
    const uint32_t start = c.cur.LinePos;
    const char prefix = ReadUnaryPrefix(c);
    const bool prefixed = prefix == '-' || prefix == '~';
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15);
    Operand operand = ResolveOperand(c, 1, word);
    const uint32_t type = operand.type;
    if (type == TypeByteArray || type == TypeWordArray) return CompileArrayElementOperand(c, word, type, prefix, cast);
    if (type == TypeConstant || type == TypeFloatConstant) {
        if (prefix == '~') {
            // The complement of a constant is folded while compiling, in the constant's own size.
            operand = ResolveOperand(c, 0, "~" + word);
            return StoreOperand(c, operand.asmName, "C");
        }
        c.cond.RelationOperandNegative[std::min<uint32_t>(c.cond.RelationOperandIndex, 2)] = prefix == '-';
        return StoreOperand(c, word, "C");
    }
    const std::string letter = LetterOfType(type);
    if (letter.empty()) return StoreOperand(c, word, "?");
    if (prefix == '~' && (type == TypeFloat || cast == TypeFloat)) return RejectFloatComplement(c, word, word);
    if (prefixed || !CastReadsInPlace(type, cast))
        return LoadOperandIntoTemp(c, start, cast != kNoCast ? cast : static_cast<uint8_t>(type));
    StoreOperand(c, word, cast != kNoCast ? LetterOfKind(cast) : letter);
}

// A constant alone or a group of constants (-5, -(5), ~(4), (0 - 5), a CON of -5): its value decides
// its sign, however it is written, and a negative one goes on as its magnitude with the relation's
// sign, as -5 does.
bool CompileConstantOperand(Compiler& c) {
    const uint32_t start = c.cur.LinePos;
    const uint32_t reports = c.msg.ReportsMade;
    const std::optional<int64_t> value = ReadIntegerConstantOperand(c);
    if (!value) return false;
    // A constant that is not negative goes the way of any operand, which also weighs its width
    // against the other side's expression (a 16-bit product against 14464 + 65536 is worked in
    // 32 bits).
    if (*value >= 0 && c.msg.ReportsMade == reports) {
        c.cur.LinePos = start;
        c.expr.scan.origin.reusable = false;
        return false;
    }
    const bool negative = *value < 0;
    c.cond.RelationOperandNegative[std::min<uint32_t>(c.cond.RelationOperandIndex, 2)] = negative;
    StoreOperand(c, std::to_string(negative ? -*value : *value), "C");
    return true;
}

// One operand at the cursor into the slot RelationOperandIndex; ConditionToken holds its first
// token as the scanner read it.
void ConditionFactor(Compiler& c) {
    const uint8_t cast = c.cond.ConditionCastType;
    c.cond.ConditionCastType = kNoCast;
    const std::string& token = c.cond.ConditionToken;
    if (token.empty()) return ReportErrorCode(c, 15);
    if (FindMacro(c, 0, token)) {
        CompileMacroOperand(c, cast);
        return FinishOperand(c);
    }
    const KeywordMatch keyword = ValueKeywordLookup(token);
    if (keyword.IsKeyword()) {
        if (keyword.KeywordClass != ClassStatement && keyword.KeywordClass != ClassFunction) return;
        // IF VAL(A, DEC) + 1 = 5: the command is the first operand of an expression.
        if (CallStartsExpression(c, token)) {
            CompileExpressionOperand(c, cast);
            return FinishOperand(c);
        }
        CompileInlineCommandOperand(c, cast);
        return FinishOperand(c);
    }
    if (cast == kNoCast && CompileConstantOperand(c)) return FinishOperand(c);
    if (c.cond.FactorOperandCount > 1)
        CompileExpressionOperand(c, cast);
    else
        CompileSingleOperand(c, cast);
    FinishOperand(c);
}

// A relation compares plain values: an expression compared with a DWORD, a FLOAT or a constant
// beyond 16 bits is worked in 32 bits, not cut to 16 first (IF W * 2 > 70000 with W = 40000 holds).
// The 12-bit core has no 32-bit values. A negative constant keeps the comparison as it is.
// A constant counts by its value, a group of constants too: (35000 * 2) is the 70000 that 70000 is.
bool WideValue(Compiler& c, char prefix) {
    const PreScanResult& scan = c.expr.scan;
    if (scan.ExprHasDword || scan.ExprHasWideConstant || scan.ExprHasFloat) return true;
    if (prefix == '-' || !scan.ExprIsIntegerConstant || scan.ScannedOperandCount != 1 || scan.tokens.empty()) return false;
    const std::optional<double> folded = PeekConstantValue(c);
    if (!folded) return false;
    const auto value = static_cast<uint32_t>(static_cast<int32_t>(*folded));
    return value > 65535 && value < 0x80000000u;
}

// The right-hand side, read ahead of the left one: from where the left expression ended, past the
// relational operator. The scan it makes is the caller's to redo.
bool RightSideWide(Compiler& c) {
    uint32_t pos = c.expr.ExprScanEnd.at;
    const auto skipBlanks = [&] {
        while (pos < c.cur.LineLength && (c.cur.At(pos) == ' ' || c.cur.At(pos) == '\t')) ++pos;
    };
    skipBlanks();
    const uint32_t opStart = pos;
    while (pos < c.cur.LineLength && std::string_view("=<>!").find(c.cur.At(pos)) != std::string_view::npos) ++pos;
    if (pos == opStart) return false;
    skipBlanks();
    c.cur.LinePos = pos;
    const char prefix = ReadUnaryPrefix(c);
    CountOperandsPastPrefix(c, prefix);
    return WideValue(c, prefix);
}

// The left-hand side, already compiled into its slot.
bool LeftSideWide(Compiler& c) {
    const auto& cond = c.cond;
    const std::string& letter = cond.RelationTypeLetters[1];
    if (letter == "D" || letter == "F") return true;
    if (letter != "C" || cond.RelationOperandNegative[1]) return false;
    const Operand constant = ResolveOperand(c, 0, cond.RelationOperandNames[1]);
    if (constant.type == TypeFloatConstant) return true;
    const uint32_t value = ConstantValue(constant.asmName.empty() ? cond.RelationOperandNames[1] : constant.asmName);
    return value > 65535 && value < 0x80000000u;
}

// Reads the operand that starts at ConditionMark again with the statement scanner.
void ParseRelationOperand(Compiler& c) {
    c.cur.LinePos = c.cond.ConditionMark;
    // A macro call reads its own arguments, up to the relational operator: the expression scanner
    // would take them for operators (an argument RAWV for REV, DELTA for DIG, MASS for MAX).
    if (FindMacro(c, 0, c.cond.ConditionToken)) {
        c.cond.FactorOperandCount = 1;
        return ConditionFactor(c);
    }
    // A single operand's "-" or "~" is applied by the operand's own reader, in the width it
    // chooses: only what follows the prefix decides between one operand and an expression.
    const char prefix = ReadUnaryPrefix(c);
    const uint32_t afterPrefix = c.cur.LinePos;
    auto& cond = c.cond;
    cond.FactorOperandCount = CountOperandsPastPrefix(c, prefix);
    cond.RelationOtherSideWide = false;
    const bool narrowExpression = cond.FactorOperandCount > 1 && !c.expr.scan.ExprHasDword && !ValueIsFloat(c.expr.scan);
    if (narrowExpression && c.device.core != Core::Bits12) {
        if (cond.RelationOperandIndex >= 2) {
            cond.RelationOtherSideWide = LeftSideWide(c);
        } else {
            cond.RelationOtherSideWide = RightSideWide(c);
            // The left operand's own scan again, for its compilation.
            c.cur.LinePos = afterPrefix;
            CountOperandsPastPrefix(c, prefix);
        }
    }
    c.cur.LinePos = cond.ConditionMark;
    ConditionFactor(c);
    cond.RelationOtherSideWide = false;
}

// The relational operator at ConditionToken ("=", "==", "<>", "!=", "!", "<", "<=", ">", ">="), its
// characters read as separate tokens; empty when the token starts none. On return ConditionToken
// is the right operand's first token and ConditionMark its place.
std::string ReadRelationalOperator(Compiler& c) {
    const std::string first = c.cond.ConditionToken;
    if (first != "=" && first != "<" && first != ">" && first != "!") return "";
    NextMarked(c);
    const auto takeIf = [&](std::string_view second) {
        if (c.cond.ConditionToken != second) return false;
        NextMarked(c);
        return true;
    };
    if (first == "=") {
        takeIf("=");
        return "E";
    }
    if (first == "!") {
        takeIf("=");
        return "NE";
    }
    if (first == ">") return takeIf("=") ? "GE" : "G";
    if (takeIf("=")) return "LE";
    if (takeIf(">")) {
        takeIf("=");
        return "NE";
    }
    return "L";
}

void ParseRelation(Compiler& c, std::string_view falseLabel) {
    auto& cond = c.cond;
    ParseRelationOperand(c);
    const std::string op = ReadRelationalOperator(c);
    if (op.empty()) {
        // A lone operand holds when it is not zero.
        if (cond.RelationOperandIndex < 2) return;
        cond.RelationOperandIndex = 2;
        cond.RelationOperandNames[2] = "0";
        cond.RelationTypeLetters[2] = "C";
        cond.RelationOperandNegative[2] = false;
        ++cond.RelationCount;
        return EmitRelationOperator(c, "NE", falseLabel);
    }
    ++cond.RelationCount;
    if (cond.RelationOperandIndex < 2) cond.RelationOperandIndex = 2;
    ParseRelationOperand(c);
    cond.RelationOperandIndex = 1;
    EmitRelationOperator(c, op, falseLabel);
}

void ParseNotFactor(Compiler& c, std::string_view falseLabel) {
    auto& cond = c.cond;
    static constexpr std::array<std::pair<std::string_view, uint8_t>, 4> kCasts = {
        {{"BYTE", TypeByte}, {"WORD", TypeWord}, {"DWORD", TypeDword}, {"FLOAT", TypeFloat}}};
    cond.ConditionCastType = kNoCast;
    for (const auto& [word, type] : kCasts) {
        if (cond.ConditionToken != word) continue;
        NextMarked(c);
        cond.ConditionCastType = type;
        break;
    }
    if (cond.ConditionToken == "BIT") {
        NextMarked(c);
        ReportError(c, 1, "Invalid CAST type");
    }
    if (cond.ConditionToken != "NOT" && cond.ConditionToken != "!") return ParseRelation(c, falseLabel);
    cond.ConditionHasNot = 1;
    NextMarked(c);
    ParseRelation(c, falseLabel);
    EmitConditionNot(c);
}

void ParseTerm(Compiler& c, std::string_view falseLabel) {
    ParseNotFactor(c, falseLabel);
    while (c.cond.ConditionToken == "AND") {
        StartConnectiveOperand(c);
        // Relations that jump by themselves leave no truth value to combine: the ones before have
        // jumped away unless they held.
        const bool combine = !c.cond.ConjunctionJumps;
        if (combine) PushTruthValue(c);
        NextMarked(c);
        ParseNotFactor(c, falseLabel);
        if (combine) PopTruthAnd(c);
    }
}

// A word after an AND that reading twice or not at all changes nothing: a number or constant, a
// cast, or a variable in the program's RAM. A command or a macro may read a port or a serial byte
// or change a variable, and reading a device register can change the hardware (RCREG and SSPBUF
// give up their byte, PORTB ends its change interrupt's mismatch, POSTINC0 moves FSR0).
bool ReadsOnlyRam(Compiler& c, const std::string& word) {
    if (word == "BYTE" || word == "WORD" || word == "DWORD" || word == "FLOAT") return true;
    if (ValueKeywordLookup(word).IsKeyword() || FindMacro(c, 0, word)) return false;
    const Operand operand = ResolveOperand(c, 0, word);
    if (operand.type == TypeConstant || operand.type == TypeFloatConstant) return true;
    return operand.Found() && RamBankOfAddress(c, operand.address) != kNoRamBank;
}

// The condition from its first token to THEN or the end of its statement: whether it holds no
// connective but `connective`, no NOT and no "!" (plain), whether `connective` joins relations in it,
// and whether every word after its first connective only reads RAM; with banks, whether every
// variable in it is reached in bank 0.
struct ConditionShape {
    bool plain = true;
    bool joined = false;
    bool bankZero = true; // every variable it names is reached in bank 0
};

// A variable that needs another RAM bank than 0 selected.
bool OutsideBankZero(Compiler& c, const std::string& word) {
    const Operand operand = ResolveOperand(c, 0, word);
    if (!operand.Found() || operand.type == TypeConstant || operand.type == TypeFloatConstant || operand.type == TypeLabel) return false;
    return !ReachedFromBankZero(c, Reg{operand.asmName, operand.address});
}

ConditionShape ScanCondition(Compiler& c, std::string_view connective, bool banks = false) {
    const uint32_t saved = c.cur.LinePos;
    const uint32_t end = c.cur.LineLength;
    ConditionShape shape;
    for (uint32_t pos = c.cond.ConditionTokenStart; (shape.plain || banks) && pos < end;) {
        const char ch = c.cur.At(pos);
        if (IsStatementEndChar(ch)) break;
        if (ch == '"') {
            // A quoted character: a constant.
            do ++pos;
            while (pos < end && c.cur.At(pos) != '"');
            ++pos;
            continue;
        }
        if (!IsWordChar(ch)) {
            if (ch == '!' && (pos + 1 >= end || c.cur.At(pos + 1) != '=')) shape.plain = false;
            ++pos;
            continue;
        }
        std::string word;
        while (pos < end && (IsWordChar(c.cur.At(pos)) || c.cur.At(pos) == '.' || c.cur.At(pos) == '#')) word += c.cur.At(pos++);
        if (!IsNameStartChar(word[0])) continue; // a number
        if (word == "THEN") break;
        if (banks && OutsideBankZero(c, word)) shape.bankZero = false;
        if (word == connective) shape.joined = true;
        else if (word == "AND" || word == "OR" || word == "XOR" || word == "NOT" || word == "NOR" || word == "NAND") shape.plain = false;
        else if (shape.joined && shape.plain) shape.plain = ReadsOnlyRam(c, word);
    }
    c.cur.LinePos = saved;
    return shape;
}

// True when the condition is relations joined by one connective alone, AND or OR (no other
// connective, NOT or "!" anywhere in it), and every word after its first connective only reads RAM:
// then each relation can jump as soon as the condition's outcome is known (to the false label when a
// relation of an AND fails, to the true part when one of an OR holds), and the relations after it
// need not be worked out at all. Parentheses group the operands of a relation, never relations: the
// one before an OR is whole.
bool JumpsThrough(Compiler& c, std::string_view connective) {
    const ConditionShape shape = ScanCondition(c, connective);
    return shape.plain && shape.joined;
}

} // namespace

void ConditionExpression(Compiler& c, std::string_view falseLabel) {
    // One reading of the condition tells whether its relations are joined by AND alone, stand alone,
    // and (for a true part that is a jump) lie in bank 0.
    const ConditionShape shape = ScanCondition(c, "AND", !c.cond.JumpWhenTrue.empty());
    c.cond.ConjunctionJumps = shape.plain && shape.joined;
    const bool disjunction = !c.cond.ConjunctionJumps && JumpsThrough(c, "OR");
    // A true part that is a jump is made by the relations themselves where each of them jumps: a lone
    // relation, the last of an AND, or any of an OR. Otherwise the IF writes its jump as a statement.
    // Each of those jumps leaves in bank 0, as every jump to a program's label does: where the
    // relations select another bank, the bank is set back ahead of every jump, and the one jump of
    // the statement is shorter.
    const bool relationsJump = c.cond.ConjunctionJumps || disjunction || (shape.plain && !shape.joined);
    if (!relationsJump || !shape.bankZero) c.cond.JumpWhenTrue.clear();
    if (disjunction) {
        c.cond.ConjunctionJumps = true;
        c.cond.DisjunctionTrueLabel = c.cond.JumpWhenTrue.empty() ? NewLabel(c, kConditionLabel) : c.cond.JumpWhenTrue;
    }
    ParseTerm(c, falseLabel);
    while (c.cond.ConditionToken == "OR" || c.cond.ConditionToken == "XOR") {
        const bool exclusive = c.cond.ConditionToken == "XOR";
        StartConnectiveOperand(c);
        // Relations that jump leave no truth value to combine: the ones before have jumped to the
        // true part if they held.
        const bool combine = !c.cond.ConjunctionJumps;
        if (combine) PushTruthValue(c);
        NextMarked(c);
        ParseTerm(c, falseLabel);
        if (!combine) continue;
        if (exclusive)
            PopTruthXor(c);
        else
            PopTruthOr(c);
    }
    if (!c.cond.DisjunctionTrueLabel.empty() && c.cond.JumpWhenTrue.empty()) PostLabel(c, c.cond.DisjunctionTrueLabel);
    c.cond.DisjunctionTrueLabel.clear();
}
