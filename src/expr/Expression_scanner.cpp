#include "expr/Expression_scanner.h"

#include <algorithm>
#include <string>

#include "Compiler.h"
#include "emit/Name_helpers.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"

namespace {

bool IsDigitChar(char ch) { return ch >= '0' && ch <= '9'; }

bool IsLetterOrDigit(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'); }

bool IsNameChar(char ch) {
    return IsLetterOrDigit(ch) || ch == '_' || ch == '"' || ch == '$' || ch == '%' || ch == '.' || ch == '#';
}

bool IsNumberChar(char ch) { return IsLetterOrDigit(ch) || ch == '_' || ch == '"' || ch == '$' || ch == '%' || ch == '.'; }

} // namespace

std::string ReadNumberText(Compiler& c) {
    if (c.expr.LookChar == '"') return ReadQuotedCharacter(c);
    std::string text;
    while (IsNumberChar(c.expr.LookChar)) {
        text += c.expr.LookChar;
        NextChar(c);
    }
    // 1E-3 is one literal: the sign after the exponent letter is the exponent's, not a minus.
    const bool signedExponent = (c.expr.LookChar == '-' || c.expr.LookChar == '+') && IsDigitChar(PeekChar(c));
    if (signedExponent && EndsInExponentMark(text)) {
        do {
            text += c.expr.LookChar;
            NextChar(c);
        } while (IsDigitChar(c.expr.LookChar));
    }
    return text;
}

std::string ReadQuotedCharacter(Compiler& c) {
    auto& cur = c.cur;
    // The cursor stands one past LookChar, the opening quote.
    QuotedWord word = ReadQuotedWord(c, cur.LinePos - 1);
    cur.LinePos = std::min(word.end, cur.LineLength);
    NextChar(c);
    return std::move(word.text);
}

bool WordOperatorAhead(const Compiler& c) {
    const uint32_t after = c.cur.LinePos; // LookChar stands at after - 1
    const std::string letters{c.expr.LookChar, c.cur.At(after), c.cur.At(after + 1)};
    if (letters != "MIN" && letters != "MAX" && letters != "REV" && letters != "DIG") return false;
    // The word stands apart from the names and numbers around it: REVX is a name of its own and
    // X REV1 names REV1, not X REV 1; 1REV X is no number followed by REV.
    const auto joins = [](char ch) { return IsNameStartChar(ch) || IsDigitChar(ch); };
    if (joins(c.cur.At(after + 2))) return false;
    return after < 2 || !joins(c.cur.At(after - 2));
}

char TakeUnaryPrefix(Compiler& c) {
    char prefix = ' ';
    if (c.expr.LookChar == '-' || c.expr.LookChar == '~') {
        prefix = c.expr.LookChar;
        NextChar(c);
        // "- X" reads as "-X", as a prefix does before a single value.
        SkipBlanks(c);
    }
    c.expr.UnaryPrefix = prefix;
    return prefix;
}

char NextChar(Compiler& c) {
    auto& cur = c.cur;
    c.expr.LookChar = cur.At(cur.LinePos);
    if (cur.LinePos <= cur.LineLength) ++cur.LinePos;
    return c.expr.LookChar;
}

char PeekChar(Compiler& c) { return c.cur.At(c.cur.LinePos); }

void SkipBlanks(Compiler& c) {
    while (c.expr.LookChar == ' ' || c.expr.LookChar == '\t') NextChar(c);
}

bool MatchChar(Compiler& c, char ch) {
    const bool matched = c.expr.LookChar == ch;
    if (!matched) ReportError(c, 1, "Syntax error");
    NextChar(c);
    SkipBlanks(c);
    return matched;
}

void ParseName(Compiler& c) {
    if (!IsNameStartChar(c.expr.LookChar)) ReportError(c, 1, "Variable Expected");
    auto& token = c.cur.TokenBuffer;
    token.clear();
    while (IsNameChar(c.expr.LookChar)) {
        token += c.expr.LookChar;
        NextChar(c);
    }
    SkipBlanks(c);
}

// A character outside the language where a value should start (an en dash typed for a minus): its
// bytes, named as the line has them.
void ReportForeignCharacter(Compiler& c) {
    const auto& cur = c.cur;
    uint32_t end = cur.LinePos;
    while (end < cur.LineLength && static_cast<unsigned char>(cur.At(end)) > 0x7F) ++end;
    ReportUnrecognised(c, std::string_view(cur.LineText).substr(cur.LinePos - 1, end - cur.LinePos + 1));
}

Operand ParseNumber(Compiler& c) {
    auto& text = c.lit.LiteralValueText;
    if (static_cast<unsigned char>(c.expr.LookChar) > 0x7F) ReportForeignCharacter(c);
    else if (!IsNumberStartChar(c.expr.LookChar) && c.expr.LookChar != '.') ReportError(c, 1, "Value Expected");
    text = ReadNumberText(c);
    const std::string written = text;
    SkipBlanks(c);
    Operand number = ResolveOperand(c, 0, text);
    if (number.type == TypeFloatConstant) {
        if (c.expr.UnaryPrefix == '~') {
            ReportError(c, 1, "Cannot complement a FLOAT type variable");
            text.assign(1, '0');
        } else {
            text = (c.expr.UnaryPrefix == '-' ? "-" : "") + number.asmName;
        }
        return number;
    }
    // A literal the resolver read as a number left the literal's texts of its value (the texts a
    // second reading of its decimal text would give): when that text is plain digits it is kept.
    const bool literal = !text.empty() && IsNumberStartChar(text[0]);
    const std::string& decimal = number.asmName;
    const bool plainDigits = !decimal.empty() && std::all_of(decimal.begin(), decimal.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    uint32_t magnitude = 0;
    if (number.type == TypeConstant && literal && plainDigits) {
        text = decimal;
        magnitude = ConstantValue(decimal);
    } else {
        // Nothing readable is the constant 0.
        if (number.type != TypeConstant) number.asmName.clear();
        number.type = TypeConstant;
        magnitude = ParseNumericLiteral(c, number.asmName);
        text = SignedDecimalText(magnitude);
    }
    if (c.expr.UnaryPrefix == '-' && !written.empty() && IsNumberStartChar(written[0])) RefuseNegatedBeyond32Bits(c, magnitude, written);
    return number;
}
