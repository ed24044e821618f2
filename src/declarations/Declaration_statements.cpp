// The statements DIM, SYMBOL and name VAR / name CON: they read the declaration and hand it to
// the declarers of Variable_declarations.
#include <string_view>

#include "Compiler.h"
#include "declarations/Variable_declarations.h"
#include "expr/Array_index.h"
#include "expr/Float_interpreter.h"
#include "expr/Interpreter.h"
#include "expr/Variable_counter.h"
#include "frontend/Keywords.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"

namespace {

// A name of a constant stands for its value: declaring by it makes a new constant.
bool IsConstantType(uint32_t type) { return type == TypeConstant || type == TypeFloatConstant; }

// The first word of DIM and SYMBOL may be no keyword a declaration could be confused with.
bool IsProtectedFirstWord(std::string_view word) {
    if (word == "MAX" || word == "MIN" || word == "REV") return true;
    const int keywordClass = KeywordLookup(word).KeywordClass;
    return keywordClass == ClassStatement || keywordClass == ClassFunction || keywordClass == ClassSpecial ||
           keywordClass == ClassAssembler;
}

// After the constant evaluator, which consumed the character that ended the expression, the cursor
// goes back onto it so that the list or the statement loop sees it.
void StepBackOntoEnd(Compiler& c) {
    if (c.cur.LinePos > 0) --c.cur.LinePos;
}

// True when every operand of the constant expression at the cursor is a constant and at least one
// is a floating-point number or constant, as the operand pre-scan finds it. The cursor and
// TokenBuffer are left as they were.
bool IsFloatConstantExpression(Compiler& c) {
    const std::string token = c.cur.TokenBuffer;
    CountOperands(c);
    c.cur.TokenBuffer = token;
    return c.expr.scan.ExprIsFloatConstant;
}

// Declares `name` as the constant expression that starts at `from`, floating-point when one of its
// operands is.
void DeclareConstantExpression(Compiler& c, const std::string& name, uint32_t from) {
    c.cur.LinePos = from;
    if (IsFloatConstantExpression(c)) {
        const std::string text = FormatSingle(EvalFloatConstantExpr(c));
        StepBackOntoEnd(c);
        return DeclareConstant(c, name, text, true);
    }
    const int32_t value = EvaluateConstantExpression(c);
    StepBackOntoEnd(c);
    DeclareConstant(c, name, SignedDecimalText(static_cast<uint32_t>(value)), false);
}

// Reads the part after a "." that follows a target and declares the cast or bit alias; a part that
// is neither a name nor a number is refused.
void DeclarePartAlias(Compiler& c, const std::string& name, const std::string& target) {
    ++c.cur.LinePos;
    ReadWord(c);
    const std::string part = c.cur.TokenBuffer;
    if (!part.empty() && IsNameStartChar(part[0])) return DeclareCastAlias(c, name, target, part);
    if (!part.empty() && IsNumberStartChar(part[0])) return DeclareBitAlias(c, name, target, part);
    // A dot followed by no number or a signed one (PORTB.-1) names no bit of the target.
    std::string probe = target;
    const std::optional<Operand> found = LookupVariable(c, 0, probe);
    RefuseBitNumber(c, ShownName(target) + ".", found ? found->type : uint32_t{TypeByte});
}

// What an element count may be: more than 0 and at most `limit`.
bool CheckElementCount(Compiler& c, int64_t count, uint32_t limit, const std::string& tooFew, const std::string& tooMany) {
    if (count < 1) {
        ReportError(c, 1, tooFew);
        return false;
    }
    if (count > limit) {
        ReportError(c, 1, tooMany);
        return false;
    }
    return true;
}

std::string TooManyMessage(std::string_view kind, const std::string& shown, uint32_t limit) {
    return "Too many elements in " + std::string(kind) + " array '" + shown + "' declaration. Maximum value is " + std::to_string(limit);
}

// The element count of DIM name[count]: the whole value of the constant expression, so a count
// beyond a limit is refused instead of being cut to fit.
bool ReadDimCount(Compiler& c, int64_t& count) {
    ++c.cur.LinePos;
    const Operand operand = ResolveOperand(c, 0, PeekDottedWord(c));
    if (operand.type != TypeConstant) {
        ReportError(c, 15, "");
        return false;
    }
    // Constants are 32-bit numbers without a sign: $FFFFFFFF is too many elements, never -1.
    count = static_cast<uint32_t>(EvaluateConstantExpression(c));
    if (c.expr.LookChar != ']') {
        ReportError(c, 5, "");
        return false;
    }
    return true;
}

struct DimItem {
    std::string name;
    bool isArray = false;
    int64_t count = 0;
};

void DeclareDimArray(Compiler& c, const DimItem& item, std::string_view type) {
    const std::string shown = ShownName(item.name);
    const bool word = type == "WORD";
    const uint32_t limit = word ? kMaxWordArrayElements : kMaxByteArrayElements;
    const std::string tooFew = "Too few elements in ARRAY '" + shown + "' Declaration. Minimum value is 1";
    if (!CheckElementCount(c, item.count, limit, tooFew, TooManyMessage(word ? "WORD" : "BYTE", shown, limit))) return;
    if (word) return DeclareWordArray(c, item.name, static_cast<uint32_t>(item.count));
    DeclareByteArray(c, item.name, static_cast<uint32_t>(item.count));
}

// DIM name AS target: an alias, a part or bit of a variable, or a constant.
void DeclareDimTarget(Compiler& c, const DimItem& item, char firstChar, uint32_t afterAs) {
    std::string target = c.cur.TokenBuffer;
    if (!target.empty()) MangleShortName(c, target);
    std::string probe = target;
    if (!target.empty() && LookupVariable(c, 0, probe)) {
        if (c.cur.Here() == '.') return DeclarePartAlias(c, item.name, target);
        const Operand operand = ResolveOperand(c, 1, target);
        if (IsConstantType(operand.type)) return DeclareConstantExpression(c, item.name, afterAs);
        return DeclareAlias(c, item.name, target);
    }
    const bool constantStart = !target.empty() && IsNumberStartChar(target[0]);
    if (constantStart || firstChar == '(' || firstChar == '-' || firstChar == '~')
        return DeclareConstantExpression(c, item.name, afterAs);
    if (FindLabel(c, 0, target)) return DeclareAlias(c, item.name, target);
    ReportError(c, 1, "Variable type declaration missing or incorrect");
}

void DeclareDimType(Compiler& c, const DimItem& item) {
    const char firstChar = PeekNonBlank(c);
    const uint32_t afterAs = c.cur.LinePos;
    ReadWord(c);
    const std::string type = c.cur.TokenBuffer;
    const bool core12 = c.device.core == Core::Bits12;
    if (type == "FLOAT") {
        if (core12) return ReportError(c, 11, "FLOAT variables");
        if (item.isArray) return ReportError(c, 1, "FLOAT arrays not implemented");
        return DeclareFloatVariable(c, item.name);
    }
    if (type == "DWORD") {
        if (core12) return ReportError(c, 11, "DWORD variables");
        if (item.isArray) return ReportError(c, 1, "DWORD arrays not implemented yet. Hopefully, in the next release");
        return DeclareDwordVariable(c, item.name);
    }
    if (type == "WORD" || type == "BYTE") {
        if (item.isArray) return DeclareDimArray(c, item, type);
        if (type == "WORD") return DeclareWordVariable(c, item.name);
        return DeclareByteVariable(c, item.name);
    }
    if (type == "BIT" || type == "BOOLEAN") {
        if (item.isArray) return ReportError(c, 1, "BIT arrays not supported in this version of the compiler");
        return DeclareBitVariable(c, item.name);
    }
    DeclareDimTarget(c, item, firstChar, afterAs);
}

// One declaration of the DIM list; false when the statement must stop.
bool CompileDimItem(Compiler& c) {
    DimItem item;
    ReadWord(c);
    item.name = c.cur.TokenBuffer;
    TakeGluedNameCharacters(c, item.name);
    if (item.name.empty()) {
        ReportError(c, 1, "Missing Variable name");
        return false;
    }
    // Every name of the list, not just the first: DIM A AS BYTE, COUNT AS BYTE would declare a variable
    // that no statement can then assign.
    if (IsProtectedFirstWord(item.name)) {
        ReportError(c, 14, item.name);
        return false;
    }
    MangleShortName(c, item.name);
    if (RefuseDeclaredName(c, item.name)) return false;
    if (PeekNonBlank(c) == '[') {
        item.isArray = true;
        if (!ReadDimCount(c, item.count)) return false;
        if (PeekNonBlank(c) == '[') return RefuseSecondIndex(c, item.name), false;
    }
    if (PeekNonBlank(c) == '=') ReportError(c, 1, "DIM statement requires an AS directive");
    ReadWord(c);
    if (c.cur.TokenBuffer == "AS") {
        DeclareDimType(c, item);
    } else if (!c.cur.TokenBuffer.empty()) {
        // DIM X WORD would otherwise declare a BYTE and drop the type.
        ReportError(c, 1, "DIM statement requires an AS directive");
        return false;
    } else if (item.isArray) {
        DeclareDimArray(c, item, "BYTE");
    } else {
        DeclareByteVariable(c, item.name);
    }
    return true;
}

// Moves the cursor from an item's start to the comma that ends it (outside brackets, parentheses
// and quotes); false when the item runs to the end of the statement.
bool StepToItemEnd(Compiler& c, uint32_t itemStart) {
    auto& cur = c.cur;
    int depth = 0;
    for (uint32_t p = itemStart; p < cur.LineLength; ++p) {
        const char ch = cur.At(p);
        if (ch == '"') {
            while (++p < cur.LineLength && cur.At(p) != '"') {}
        } else if (ch == '[' || ch == '(') {
            ++depth;
        } else if (ch == ']' || ch == ')') {
            --depth;
        } else if (depth <= 0 && (ch == '\'' || ch == ';' || ch == ':')) {
            break;
        } else if (depth <= 0 && ch == ',') {
            cur.LinePos = p;
            return true;
        }
    }
    cur.LinePos = cur.LineLength;
    return false;
}

// Reads a comma after a list item; true when another item follows.
bool NextListItem(Compiler& c) {
    const char ch = PeekNonBlank(c);
    return CheckItemEnd(c) && ch == ',' && c.cur.LinePos < c.cur.LineLength;
}

// The array count of "name VAR BYTE[count]": a constant expression up to "]".
void DeclareVarArray(Compiler& c, const std::string& name, bool word) {
    ++c.cur.LinePos;
    const int64_t count = static_cast<uint32_t>(EvaluateConstantExpression(c));
    if (c.expr.LookChar != ']') return ReportError(c, 5, "");
    const std::string shown = ShownName(name);
    const std::string kind = word ? "WORD" : "BYTE";
    const uint32_t limit = word ? kMaxWordArrayElements : kMaxByteArrayElements;
    const std::string tooFew = "Too few elements in " + kind + " array '" + shown + "' declaration. Minimum value is 1";
    if (!CheckElementCount(c, count, limit, tooFew, TooManyMessage(kind, shown, limit))) return;
    if (word) return DeclareWordArray(c, name, static_cast<uint32_t>(count));
    DeclareByteArray(c, name, static_cast<uint32_t>(count));
}

// The typed forms of VAR: BYTE, WORD, DWORD, FLOAT and BIT, with the array forms; false when the
// word is none of them.
bool DeclareVarType(Compiler& c, const std::string& name, const std::string& word) {
    const bool bracket = PeekNonBlank(c) == '[';
    if (word == "BYTE" || word == "WORD") {
        if (bracket) {
            DeclareVarArray(c, name, word == "WORD");
        } else if (word == "WORD") {
            DeclareWordVariable(c, name);
        } else {
            DeclareByteVariable(c, name);
        }
        return true;
    }
    if (word == "DWORD") {
        if (bracket) ReportError(c, 1, "DWORD arrays not implemented yet. Hopefully, in the next release");
        else DeclareDwordVariable(c, name);
        return true;
    }
    if (word == "FLOAT") {
        if (bracket) ReportError(c, 1, "FLOAT arrays not implemented yet.");
        else DeclareFloatVariable(c, name);
        return true;
    }
    if (word == "BIT") {
        if (bracket) ReportError(c, 1, "BIT arrays are not supported in this version of the compiler");
        else DeclareBitVariable(c, name);
        return true;
    }
    return false;
}

// name VAR target / name CON target, where the target is a name: an alias of the variable, of a
// part or bit of it, or a constant. `start` is where the target begins.
void DeclareAliasOfOperand(Compiler& c, const std::string& name, const std::string& word, uint32_t start, bool forVar) {
    const Operand operand = ResolveOperand(c, 1, word);
    const uint32_t type = operand.type;
    if (type == kUnresolvedType) return;
    if (type == TypeBit) return DeclareBitAlias(c, name, std::string(operand.asmName), std::to_string(operand.bit));
    if (IsConstantType(type)) return DeclareConstantExpression(c, name, start);
    const bool dotted = word.find('.') != std::string::npos;
    if (!dotted) {
        if (!forVar && type != TypeByte && type != TypeWord && type != TypeDword && type != TypeFloat && type != TypeByteArray &&
            type != TypeWordArray)
            return ReportError(c, 1, "Unknown CONSTANT Declaration");
        std::string target = word;
        MangleShortName(c, target);
        return DeclareAlias(c, name, target);
    }
    // A part of a variable: read the plain target again and declare the cast.
    c.cur.LinePos = start;
    ReadWord(c);
    std::string target = c.cur.TokenBuffer;
    MangleShortName(c, target);
    std::string probe = target;
    const std::optional<Operand> found = forVar ? LookupVariable(c, 0, probe) : std::nullopt;
    if (found && (found->type == TypeByte || found->type == TypeByteArray))
        return ReportError(c, 1, "Cannot extract a lowbyte/highbyte from a BYTE variable");
    if (c.cur.Here() == '.') DeclarePartAlias(c, name, target);
}

void CompileVarDeclaration(Compiler& c, std::string name) {
    const uint32_t start = c.cur.LinePos;
    const char firstChar = PeekNonBlank(c);
    const std::string word = ReadDottedWord(c);
    if (word.empty() && firstChar != '(') return ReportError(c, 1, "Missing Variable name");
    // A name the device or the assembler owns is named as such, not as a duplicate of its row. A
    // typed VAR is a variable's equate; the other forms are written as a #Define.
    const bool typed = word == "BYTE" || word == "WORD" || word == "DWORD" || word == "FLOAT" || word == "BIT";
    if (RefuseDeclaredName(c, name, typed ? WrittenAs::Equate : WrittenAs::Define)) return;
    if (CheckDuplicateVariable(c, name)) return;
    if (DeclareVarType(c, name, word)) return;
    if (firstChar == '(' || IsNumberStartChar(word[0]) || word[0] == '-' || word[0] == '~' || word[0] == '.')
        return DeclareConstantExpression(c, name, start);
    DeclareAliasOfOperand(c, name, word, start, true);
}

void CompileConDeclaration(Compiler& c, std::string name) {
    const uint32_t start = c.cur.LinePos;
    const char firstChar = PeekNonBlank(c);
    const std::string word = ReadDottedWord(c);
    if (word.empty() && firstChar != '(') return ReportError(c, 1, "Missing Constant value");
    // A name the device or the assembler owns is named as such, not as a duplicate of its row.
    if (RefuseDeclaredName(c, name, WrittenAs::Define)) return;
    if (CheckDuplicateVariable(c, name)) return;
    if (FindLabel(c, 0, word)) return DeclareAlias(c, name, word);
    if (firstChar == '(' || IsNumberStartChar(word[0]) || word[0] == '-' || word[0] == '~' || word[0] == '.')
        return DeclareConstantExpression(c, name, start);
    if (!IsNameStartChar(word[0])) return ReportError(c, 1, "Constant declaration missing");
    DeclareAliasOfOperand(c, name, word, start, false);
}

void DeclareSymbolValue(Compiler& c, const std::string& name) {
    const uint32_t start = c.cur.LinePos;
    const char firstChar = PeekNonBlank(c);
    ReadWord(c);
    std::string target = c.cur.TokenBuffer;
    if (target.empty() && firstChar != '(' && firstChar != '.') return ReportError(c, 1, "Missing Alias name");
    if (!target.empty()) MangleShortName(c, target);
    std::string probe = target;
    if (!target.empty() && LookupVariable(c, 0, probe)) {
        if (c.cur.Here() == '.') return DeclarePartAlias(c, name, target);
        probe = target;
        const std::optional<Operand> found = LookupVariable(c, 1, probe);
        if (!found) return;
        if (IsConstantType(found->type)) return DeclareConstantExpression(c, name, start);
        return DeclareAlias(c, name, target);
    }
    const bool constantStart = !target.empty() && IsNumberStartChar(target[0]);
    if (constantStart || firstChar == '.' || firstChar == '(' || firstChar == '-') return DeclareConstantExpression(c, name, start);
    if (FindLabel(c, 0, target)) return DeclareAlias(c, name, target);
    ResolveOperand(c, 1, target);
    ReportError(c, 1, "Symbol declaration missing or incorrect");
}

} // namespace

void CompileDim(Compiler& c) {
    if (c.cur.StatementHasLabel) return ReportError(c, 1, "Label not allowed along side DIM statement");
    const std::string first = PeekDottedWord(c);
    if (first.empty()) return ReportError(c, 1, "Missing Variable name");
    do {
        const uint32_t itemStart = c.cur.LinePos;
        const uint32_t reports = c.msg.ReportsMade;
        const bool declared = CompileDimItem(c);
        // A refused item is one mistake: the names after it are still declared (silently refused
        // in their turn, the line having its error), so that their uses report nothing more.
        if (c.msg.ReportsMade != reports) {
            if (!StepToItemEnd(c, itemStart)) return;
        } else if (!declared) {
            return;
        }
    } while (NextListItem(c));
    CheckStatementEnd(c);
}

void CompileVarConDeclaration(Compiler& c, const std::string& name, const std::string& keyword) {
    ReadWord(c);
    if (keyword == "VAR") CompileVarDeclaration(c, name);
    else CompileConDeclaration(c, name);
    CheckStatementEnd(c);
}

void CompileSymbol(Compiler& c) {
    if (c.cur.StatementHasLabel) return ReportError(c, 1, "Labels not allowed with SYMBOL statement");
    const std::string first = PeekDottedWord(c);
    if (first.empty()) return ReportError(c, 1, "Missing Alias name");
    if (IsProtectedFirstWord(first)) return ReportError(c, 14, first);
    ReadWord(c);
    std::string name = c.cur.TokenBuffer;
    TakeGluedNameCharacters(c, name);
    MangleShortName(c, name);
    if (RefuseDeclaredName(c, name, WrittenAs::Define)) return;
    std::string probe = name;
    if (LookupVariable(c, 0, probe)) {
        // The last pass finds the name its own declaration entered in the pass before.
        if (c.PassNumber == PassKind::WriteOutput) return static_cast<void>(ReadStatementText(c));
        return ReportError(c, 1, "Duplicate Declaration '" + ShownName(name) + "' ");
    }
    if (CheckNameNotLabel(c, name)) return;
    if (PeekNonBlank(c) == '=') ++c.cur.LinePos;
    DeclareSymbolValue(c, name);
    CheckStatementEnd(c);
}
