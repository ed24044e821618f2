#include "statements/Mnemonic_operand.h"

#include <string>

#include "Compiler.h"
#include "expr/Interpreter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"

namespace {

constexpr std::string_view kArrayNotice = "ARRAYS are not fully compatible with this mnemonic";

bool IsArray(uint32_t type) { return type == TypeByteArray || type == TypeWordArray; }
bool IsByteSized(uint32_t type) { return type == TypeByte || type == TypeWord || type == TypeFloat || type == TypeConstant; }

bool TakeRestAsTyped(Compiler& c) {
    if (PeekNonBlank(c) != '(') return false;
    ReadStatementText(c);
    return true;
}

// "HIGH " or "LOW " in front of the literal, when the next word is one of them.
std::string ReadHighLowPrefix(Compiler& c) {
    const std::string word = PeekDottedWord(c);
    if (word != "HIGH" && word != "LOW") return "";
    ReadDottedWord(c);
    return word + " ";
}

void ParseLiteral(Compiler& c) {
    if (TakeRestAsTyped(c)) return;
    auto& cur = c.cur;
    std::string sign;
    const char first = PeekNonBlank(c);
    if (first == '-' || first == '+') {
        sign = first;
        ++cur.LinePos;
    }
    const std::string prefix = ReadHighLowPrefix(c);
    std::string value;
    const std::string word = PeekDottedWord(c);
    const Operand operand = ResolveOperand(c, 0, word);
    if (!word.empty() && operand.type == TypeLabel) {
        value = ReadDottedWord(c);
    } else {
        value = std::to_string(EvaluateConstantExpression(c));
        // The evaluator consumed the character that ended the expression: it goes back to the
        // statement loop, which takes a statement end and reports anything else.
        const char ended = cur.LinePos > 0 && cur.LinePos <= cur.LineLength ? cur.At(cur.LinePos - 1) : '\0';
        if (IsStatementEndChar(ended) || ended == ',') --cur.LinePos;
    }
    cur.TokenBuffer = sign + prefix + value;
}

void ParseFileRegister(Compiler& c) {
    if (TakeRestAsTyped(c)) return;
    auto& cur = c.cur;
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportError(c, 15, "");
    const Operand reg = ResolveOperand(c, 1, word);
    const uint32_t type = reg.type;
    std::string operand = word;
    if (type == TypeBit) return ReportError(c, 1, "BIT type variables are not compatible with this mnemonic");
    if (IsArray(type)) ReportReminder(c, 1, kArrayNotice);
    else if (IsByteSized(type)) operand = reg.asmName;
    // The comma before a destination; a list that ends at it lacks the destination.
    if (PeekNonBlank(c) == ',') {
        ++cur.LinePos;
        ItemAfterComma(c);
    }
    cur.TokenBuffer = operand;
}

std::string ReadBitPart(Compiler& c) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) {
        ReportError(c, 15, "");
        return word;
    }
    if (IsNumberStartChar(word[0])) return std::to_string(ParseNumericLiteral(c, word) & 0xFF);
    if (word == "C" || word == "Z" || word == "DC" || word == "OV") return word;
    std::string name = word;
    if (const std::optional<Operand> found = LookupVariable(c, 0, name)) {
        if (found->type == TypeConstant) return found->asmName;
        ReportError(c, 1, "Cannot assign a variable as a BIT");
    }
    return word;
}

void ParseRegisterAndBit(Compiler& c) {
    auto& cur = c.cur;
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportError(c, 15, "");
    const Operand operand = ResolveOperand(c, 1, word);
    const uint32_t type = operand.type;
    if (type == TypeBit) {
        cur.TokenBuffer = operand.asmName + "," + std::to_string(operand.bit);
        return;
    }
    std::string reg = word;
    if (IsArray(type)) ReportWarning(c, 1, kArrayNotice);
    else if (IsByteSized(type)) reg = operand.asmName;
    if (!ExpectComma(c)) return;
    const std::string bit = ReadBitPart(c);
    cur.TokenBuffer = reg + "," + bit;
}

} // namespace

void ParseMnemonicOperand(Compiler& c, int kind) {
    c.cur.TokenBuffer.clear();
    switch (kind) {
    case 0: return ParseLiteral(c);
    case 1: return ParseFileRegister(c);
    default: return ParseRegisterAndBit(c);
    }
}
