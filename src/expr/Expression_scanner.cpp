#include "expr/Expression_scanner.h"

#include <algorithm>
#include <string>

#include "Compiler.h"
#include "emit/Literals.h"
#include "emit/Messages.h"
#include "emit/Operands.h"
#include "emit/Scanner.h"

namespace {

bool IsLetterOrDigit(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'); }

bool IsNameChar(char ch) {
    return IsLetterOrDigit(ch) || ch == '_' || ch == '"' || ch == '$' || ch == '%' || ch == '.' || ch == '#';
}

bool IsNumberChar(char ch) { return IsLetterOrDigit(ch) || ch == '_' || ch == '"' || ch == '$' || ch == '%' || ch == '.'; }

char TypedAt(const Cursor& cur, uint32_t pos) {
    return pos < cur.LineLength && pos < cur.LineTextAsTyped.size() ? cur.LineTextAsTyped[pos] : '\0';
}

// A double-quoted character whose quote is LookChar: its code, from the line as typed so that
// case is kept; the character and the closing quote are skipped.
std::string ReadQuotedCharacter(Compiler& c) {
    auto& cur = c.cur;
    const unsigned char code = static_cast<unsigned char>(TypedAt(cur, cur.LinePos));
    cur.LinePos = std::min(cur.LinePos + 2, cur.LineLength);
    NextChar(c);
    return std::to_string(code);
}

} // namespace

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

void ParseNumber(Compiler& c) {
    auto& text = c.lit.LiteralValueText;
    const char first = c.expr.LookChar;
    if (!IsNumberStartChar(first) && first != '.') ReportError(c, 1, "Value Expected");
    if (first == '"') {
        text = ReadQuotedCharacter(c);
    } else {
        text.clear();
        while (IsNumberChar(c.expr.LookChar)) {
            text += c.expr.LookChar;
            NextChar(c);
        }
    }
    SkipBlanks(c);
    // Nothing readable is the constant 0, not what the last operand left behind.
    c.sym.OperandType = TypeConstant;
    c.sym.OperandAsmName.clear();
    ResolveOperand(c, 0, text);
    if (c.sym.OperandType == TypeFloatConstant) {
        if (c.expr.UnaryPrefix == '~') {
            ReportError(c, 1, "Cannot complement a FLOAT type variable");
            text.assign(1, '0');
        } else {
            text = (c.expr.UnaryPrefix == '-' ? "-" : "") + c.sym.OperandAsmName;
        }
        return;
    }
    if (c.sym.OperandType != TypeConstant) c.sym.OperandAsmName.clear();
    c.sym.OperandType = TypeConstant;
    text = SignedDecimalText(ParseNumericLiteral(c, c.sym.OperandAsmName));
}
