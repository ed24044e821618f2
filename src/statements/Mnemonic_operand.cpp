#include "statements/Mnemonic_operand.h"

#include <string>

#include "Compiler.h"
#include "expr/Constant_operand.h"
#include "expr/Interpreter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"

namespace {

constexpr std::string_view kArrayNotice = "ARRAYS are not fully compatible with this mnemonic";

// The text of the operand from start to the cursor, without the blanks around it.
std::string WrittenOperand(const Compiler& c, uint32_t start) {
    std::string text = c.cur.LineText.substr(start, c.cur.LinePos > start ? c.cur.LinePos - start : 0);
    text.erase(0, text.find_first_not_of(" \t"));
    text.erase(text.find_last_not_of(" \t") + 1);
    return text;
}

bool IsArray(uint32_t type) { return type == TypeByteArray || type == TypeWordArray; }
bool IsByteSized(uint32_t type) { return type == TypeByte || type == TypeWord || type == TypeDword || type == TypeFloat || type == TypeConstant; }

bool TakeRestAsTyped(Compiler& c) {
    if (PeekNonBlank(c) != '(') return false;
    ReadStatementText(c);
    return true;
}

// A literal in parentheses goes to the assembler as typed; when it is a constant expression of the
// language, its value is still held to the field.
bool TakeLiteralAsTyped(Compiler& c, ConstantRange range) {
    if (PeekNonBlank(c) != '(') return false;
    if (!RefuseConstantOutside(c, range)) ReadStatementText(c);
    return true;
}

// "HIGH " or "LOW " in front of the literal, when the next word is one of them.
std::string ReadHighLowPrefix(Compiler& c) {
    const std::string word = PeekDottedWord(c);
    if (word != "HIGH" && word != "LOW") return "";
    ReadDottedWord(c);
    return word + " ";
}

// HIGH or LOW of a folded value, as the assembler takes them: bits 8 to 15, bits 0 to 7.
int32_t ApplyHighLow(std::string_view prefix, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    if (prefix == "HIGH ") return static_cast<int32_t>((bits >> 8) & 0xFF);
    if (prefix == "LOW ") return static_cast<int32_t>(bits & 0xFF);
    return value;
}

// A label stays a name for the assembler, with its sign and HIGH or LOW; anything else is a
// constant expression folded to one decimal number, sign and HIGH or LOW applied, so that a
// constant that is itself negative never gives the assembler two signs ("--3"). A number the
// instruction's field cannot hold is refused: the assembler would keep its low bits with a warning
// nobody sees (MOVLW 300 loads 44).
void ParseLiteral(Compiler& c, ConstantRange range) {
    if (TakeLiteralAsTyped(c, range)) return;
    auto& cur = c.cur;
    const uint32_t start = cur.LinePos;
    std::string sign;
    const char first = PeekNonBlank(c);
    if (first == '-' || first == '+') {
        sign = first;
        ++cur.LinePos;
    }
    const std::string prefix = ReadHighLowPrefix(c);
    const std::string word = PeekDottedWord(c);
    if (!word.empty() && ResolveOperand(c, 0, word).type == TypeLabel) {
        const std::string label = ReadDottedWord(c);
        // The assembler takes no sign straight before HIGH or LOW.
        cur.TokenBuffer = prefix.empty() || sign.empty() ? sign + prefix + label : sign + "(" + prefix + label + ")";
        return;
    }
    // Without HIGH or LOW a minus is the expression's own: -K+1 negates K alone.
    if (prefix.empty() && sign == "-") cur.LinePos = start;
    int32_t value = ApplyHighLow(prefix, EvaluateConstantExpression(c));
    if (!prefix.empty() && sign == "-") value = static_cast<int32_t>(0u - static_cast<uint32_t>(value));
    // The evaluator consumed the character that ended the expression: it goes back to the
    // statement loop, which takes a statement end and reports anything else.
    const char ended = cur.LinePos > 0 && cur.LinePos <= cur.LineLength ? cur.At(cur.LinePos - 1) : '\0';
    if (IsStatementEndChar(ended) || ended == ',') --cur.LinePos;
    cur.TokenBuffer = std::to_string(value);
    if (!range.Holds(value)) ReportConstantOutside(c, WrittenOperand(c, start), range);
}

void ParseFileRegister(Compiler& c) {
    if (TakeRestAsTyped(c)) return;
    auto& cur = c.cur;
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportError(c, 15, "");
    const std::string operand = FileRegisterText(c, word);
    if (operand.empty()) return;
    // The comma before a destination; a list that ends at it lacks the destination.
    if (PeekNonBlank(c) == ',') {
        ++cur.LinePos;
        ItemAfterComma(c);
    }
    cur.TokenBuffer = operand;
}

// A bit instruction's operand names one byte: gpasm keeps only the low three bits of a larger
// number (with a warning nobody sees) and would work on bit 0 of BSF X, 8. Refused here.
bool BitInByte(Compiler& c, const std::string& text, uint32_t value, const std::string& written) {
    if (value <= 7) return true;
    ReportError(c, 1, "Bit number " + text + " is out of range for '" + written + "'");
    return false;
}

std::string ReadBitPart(Compiler& c, const std::string& written) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) {
        ReportError(c, 15, "");
        return word;
    }
    if (IsNumberStartChar(word[0])) {
        const uint32_t value = ParseNumericLiteral(c, word);
        BitInByte(c, word, value, written);
        return std::to_string(value & 0xFF);
    }
    if (word == "C" || word == "Z" || word == "DC" || word == "OV") return word;
    std::string name = word;
    if (const std::optional<Operand> found = LookupVariable(c, 0, name)) {
        if (found->type == TypeConstant) {
            BitInByte(c, word, found->value, written);
            return found->asmName;
        }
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
    if (IsArray(type) || IsByteSized(type)) reg = operand.asmName;
    if (!ExpectComma(c)) return;
    const std::string bit = ReadBitPart(c, word);
    cur.TokenBuffer = reg + "," + bit;
}

} // namespace

std::string FileRegisterText(Compiler& c, const std::string& word) {
    const Operand reg = ResolveOperand(c, 1, word);
    const uint32_t type = reg.type;
    if (type == TypeBit) return ReportError(c, 1, "BIT type variables are not compatible with this mnemonic"), std::string();
    // The assembler reads a number with a point as no number at all.
    if (type == TypeFloatConstant) return ReportError(c, 1, "A FLOAT constant cannot name a register: " + word), std::string();
    if (IsArray(type)) ReportReminder(c, 1, kArrayNotice);
    // An array's name stands for its first element, which the assembler knows by the array's own
    // assembler name (a one-letter array A is _A there, as every one-letter variable is).
    if (IsArray(type) || IsByteSized(type)) return reg.asmName;
    return word;
}

void ParseMnemonicLiteral(Compiler& c, ConstantRange range) {
    c.cur.TokenBuffer.clear();
    ParseLiteral(c, range);
}

void ParseMnemonicOperand(Compiler& c, int kind) {
    c.cur.TokenBuffer.clear();
    switch (kind) {
    case 0: return ParseLiteral(c, kByteLiteral);
    case 1: return ParseFileRegister(c);
    default: return ParseRegisterAndBit(c);
    }
}
