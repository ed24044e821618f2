/*
 * Reads the bracketed index after an array name into c.arrayIndex as a kind, a text and, for a
 * BIT, a bit number. One plain operand is resolved and recorded by name or value; other forms
 * count as an expression whose result belongs in W. ParseArrayIndex wraps the reading: it clears
 * the old state, then restores the token and, for a look ahead, the cursor. The state is shared,
 * so each parse replaces the previous index.
 */
#include "expr/Array_index.h"

#include "Compiler.h"
#include "expr/Parser.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"

namespace {

// An index that is one operand: an optional "-" or "~", then one word or quoted character.
bool IsSingleOperandIndex(const Compiler& c) {
    const auto& cur = c.cur;
    // A local position, because ReadIndex reads the same text again from the cursor after this
    // test.
    uint32_t pos = cur.LinePos;
    const auto skipBlanks = [&] {
        while (pos < cur.LineLength && IsBlankChar(cur.At(pos))) ++pos;
    };
    skipBlanks();
    if (cur.At(pos) == '-' || cur.At(pos) == '~') ++pos;
    if (cur.At(pos) == '"') {
        pos = ReadQuotedWord(c, pos).end;
    } else {
        while (pos < cur.LineLength && (IsWordChar(cur.At(pos)) || cur.At(pos) == '#' || cur.At(pos) == '.')) ++pos;
    }
    skipBlanks();
    // The word must reach the bracket: "-IDX]" does, while "A+1]" stops at the plus and "(A)]" at
    // the parenthesis, so both become expressions. The end of the line passes too, which leaves
    // the missing bracket to ReadIndex.
    return pos >= cur.LineLength || cur.At(pos) == ']';
}

// A floating-point constant index is read as an integer. A look ahead (mode 1) is always followed by
// the reading that reports.
int32_t FloatIndex(Compiler& c, std::string_view text, int mode) {
    if (mode == 1) return EncodeFloatValue(ReadDecimalFloat(text)).truncated;
    return FloatConstantAsInteger(c, text);
}

void ReadIndex(Compiler& c, int mode) {
    auto& idx = c.arrayIndex;
    if (PeekNonBlank(c) != '[') return ReportError(c, 4, "");
    ++c.cur.LinePos;
    const std::string first = PeekDottedName(c);
    if (!first.empty()) {
        const uint32_t type = ResolveOperand(c, 1, first).type;
        if (type == TypeByteArray || type == TypeWordArray)
            return ReportError(c, 1, "ARRAY variables not supported within ARRAY variables");
    }

    const uint32_t start = c.cur.LinePos;
    if (PeekNonBlank(c) == ']') return ReportError(c, 15, "");
    c.cur.LinePos = start;
    // A parenthesised or prefixed single operand that is no plain word is compiled as an expression.
    const uint32_t operands = CountOperands(c);
    if (operands <= 1 && IsSingleOperandIndex(c)) {
        const std::string word = ReadDottedWord(c);
        if (word.empty()) return ReportError(c, 15, "");
        const Operand index = ResolveOperand(c, 1, word);
        switch (index.type) {
        // A BIT needs its bit number besides the kind and name stored by the shared cases.
        case TypeBit: idx.IndexBit = static_cast<uint8_t>(index.bit); [[fallthrough]];
        case TypeConstant:
        case TypeByte:
        case TypeWord:
        case TypeDword:
        case TypeFloat:
            idx.IndexKind = static_cast<uint8_t>(index.type);
            idx.IndexText = index.asmName;
            break;
        case TypeFloatConstant:
            idx.IndexKind = TypeConstant;
            idx.IndexText = SignedDecimalText(static_cast<uint32_t>(FloatIndex(c, index.asmName, mode)));
            break;
        // A label or any other kind numbers no element: the access would read an index that nothing
        // loaded.
        case kUnresolvedType: break;
        default: return ReportError(c, 21, word);
        }
    } else {
        if (operands > 3) ReportError(c, 1, "Cannot have more than 3 part expressions as an array's index");
        // Only mode 2 generates code. The other modes jump to the recorded end of the scan and
        // still record WREG, so W holds the index only after a mode 2 parse.
        if (mode == 2)
            CompileExpression(c, TypeWReg, "WREG", 0);
        else
            c.cur.LinePos = c.expr.ExprScanEnd.at;
        idx.IndexText = "WREG";
        idx.IndexKind = kIndexInW;
    }
    if (PeekNonBlank(c) != ']') return ReportError(c, 5, "");
    ++c.cur.LinePos;
}

} // namespace

std::string ParseArrayIndex(Compiler& c, int mode) {
    auto& cur = c.cur;
    const std::string token = cur.TokenBuffer;
    const uint32_t position = cur.LinePos;

    // ReadIndex returns early on errors and sets IndexBit only for a BIT, so without this reset
    // values of the previous index would remain.
    c.arrayIndex = ArrayIndexState{};
    ReadIndex(c, mode);

    if (mode == 1) cur.LinePos = position;
    cur.TokenBuffer = token;
    return c.arrayIndex.IndexText;
}

std::string PeekArrayIndex(Compiler& c) { return ParseArrayIndex(c, 1); }

void RefuseArrayWithoutIndex(Compiler& c, const std::string& array) {
    const std::string shown = ShownName(array);
    // For an array, bit holds the element count: 4 gives "BUF[0] to BUF[3]". At 0 the range is
    // left out, since the unsigned count - 1 would wrap.
    const uint32_t count = ResolveOperand(c, 0, array).bit;
    std::string message = "'" + shown + "' is an array: an index names the element to use";
    if (count > 0) message += ", " + shown + "[0] to " + shown + "[" + std::to_string(count - 1) + "]";
    ReportError(c, 1, message);
}

void RefuseSecondIndex(Compiler& c, const std::string& array) {
    const std::string shown = ShownName(array);
    ReportError(c, 1, "An array has one index: " + shown + "[index] names an element, and no second '[' may follow it");
}

