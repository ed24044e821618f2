#include "statements/Str_strn.h"

#include <cstdint>
#include <string>

#include "Compiler.h"
#include "commands/Str_val.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

namespace {

struct ByteArray {
    std::string name; // assembler name
    uint32_t length = 0;
};

std::string Element(const ByteArray& a, uint32_t index) { return ArrayElementSymbol(a.name, std::to_string(index)); }

constexpr std::string_view kTooManyValues = "Too many values for the length of the assignment ARRAY";

// The target and its "="; false after a report.
bool ReadTarget(Compiler& c, std::string_view notAnArray, ByteArray& target) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 22), false;
    const auto array = ResolveReportedOperand(c, word);
    if (!array) return false;
    if (array->type != TypeByteArray) return ReportError(c, 1, notAnArray), false;
    target = {array->asmName, array->bit};
    if (PeekNonBlank(c) != '=') return ReportError(c, 1, "Operator missing"), false;
    ++c.cur.LinePos;
    return true;
}

// The source array of a copy item (its word STR or STRN already read).
bool ReadSourceArray(Compiler& c, ByteArray& source) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 22), false;
    const auto array = ResolveReportedOperand(c, word);
    if (!array) return false;
    if (array->type != TypeByteArray) return ReportErrorCode(c, 26), false;
    source = {array->asmName, array->bit};
    return true;
}

// The count of a copy: the source's length, or the constant after a backslash. A copy must stay
// inside both arrays and copy something: a count of 0 would otherwise run 256 times.
bool ReadCopyCount(Compiler& c, const ByteArray& source, uint32_t room, uint32_t& count) {
    count = source.length;
    if (PeekNonBlank(c) == '\\') {
        ++c.cur.LinePos;
        const std::string word = ReadDottedWord(c);
        if (word.empty()) return ReportErrorCode(c, 15), false;
        const Operand constant = ResolveOperand(c, 0, word);
        if (constant.type != TypeConstant) return ReportErrorCode(c, 27), false;
        count = ParseNumericLiteral(c, constant.asmName);
        if (count == 0 || count > source.length)
            return ReportError(c, 1, "STR length must be from 1 to the length of the source ARRAY"), false;
    }
    if (count > room) return ReportError(c, 1, kTooManyValues), false;
    return true;
}

// Longer copies loop. On the 16-bit core through FSR0 and FSR1, which reach all of RAM: Movff is two
// words and Decfsz and Bra one each, so the loop is shorter from five elements on. On the 14-bit
// core through the element load and store, which select the RAM bank of each element; the loop is
// shorter from eight elements on.
constexpr uint32_t kShortestCopyLoop18 = 5;
constexpr uint32_t kShortestCopyLoop14 = 8;
// A zero-terminated copy tests every byte: its loop is shorter from four elements on.
constexpr uint32_t kShortestStringLoop = 4;

void CopyLoop18(Compiler& c, const ByteArray& source, const ByteArray& target, uint32_t first, uint32_t count) {
    EmitLfsr(c, "0", std::to_string(GetVariableAddress(c, Element(source, 0))));
    EmitLfsr(c, "1", std::to_string(GetVariableAddress(c, Element(target, first))));
    EmitMovlw(c, std::to_string(count));
    EmitMovff(c, "POSTINC0", "POSTINC1");
    EmitDecfszF(c, "WREG");
    EmitBra(c, "$ - 6");
}

// The target element of a loop's `position` when the copy lands from element `first` on: the
// position itself, or position + first formed in W right before the store (W is free there).
ElementIndex TargetIndex(Compiler& c, const std::string& position, uint32_t first) {
    if (first == 0) return {'B', position, 0};
    EmitMovfw(c, position);
    EmitAddlw(c, std::to_string(first));
    return {'E', "", 0};
}

// Element `position` of the source into target element first + position through PP7.
void CopyElementAt(Compiler& c, const ByteArray& source, const ByteArray& target, uint32_t first, const std::string& position) {
    EmitArrayLoad(c, false, source.name, {'B', position, 0}, {'R', "", 0});
    EmitMovwf(c, "PP7");
    EmitArrayStore(c, false, {'B', "PP7", 0}, target.name, TargetIndex(c, position, first));
}

// Back to `top` until `position`, moved on by one, reaches count.
void NextPosition(Compiler& c, const std::string& position, uint32_t count, const std::string& top) {
    EmitIncfF(c, position);
    EmitMovfw(c, position);
    EmitSublw(c, std::to_string(count));
    EmitBitTestJump(c, 0, "STATUS", 2, top);
}

void CopyLoop(Compiler& c, const ByteArray& source, const ByteArray& target, uint32_t first, uint32_t count) {
    UseSystemVariable(c, "PP7");
    const std::string position = PushTempVariable(c, TypeByte);
    EmitClrf(c, position);
    const std::string top = MakeFreshLabel(c);
    CopyElementAt(c, source, target, first, position);
    NextPosition(c, position, count, top);
    PopTempVariable(c);
}

// Source elements 0 to count - 1 into the target from element `first` on; element by element where
// that is short: every address is known at compile time, so no bank is ever wrong.
void CopyElements(Compiler& c, const ByteArray& source, const ByteArray& target, uint32_t first, uint32_t count) {
    if (c.device.core == Core::Bits18 && count >= kShortestCopyLoop18) return CopyLoop18(c, source, target, first, count);
    if (c.device.core == Core::Bits14 && count >= kShortestCopyLoop14) return CopyLoop(c, source, target, first, count);
    for (uint32_t k = 0; k < count; ++k) MoveByte(c, Element(source, k), Element(target, first + k));
}

// Copies up to the source's zero byte, which is copied too, or up to count elements followed by a
// zero, into the target from element `first` on; first + count is below the target's length, so the
// zero stays inside it.
void CopyString(Compiler& c, const ByteArray& source, const ByteArray& target, uint32_t first, uint32_t count) {
    const std::string done = NewLabel(c, kStrCopyEndLabel);
    if (count >= kShortestStringLoop) {
        UseSystemVariable(c, "PP7");
        const std::string position = PushTempVariable(c, TypeByte);
        EmitClrf(c, position);
        const std::string top = MakeFreshLabel(c);
        EmitArrayLoad(c, false, source.name, {'B', position, 0}, {'R', "", 0});
        EmitIorlw(c, "0");
        EmitBitTestJump(c, 1, "STATUS", 2, done);
        EmitMovwf(c, "PP7");
        EmitArrayStore(c, false, {'B', "PP7", 0}, target.name, TargetIndex(c, position, first));
        NextPosition(c, position, count, top);
        PostLabel(c, done);
        EmitArrayStore(c, false, {'C', "0", 0}, target.name, TargetIndex(c, position, first));
        return PopTempVariable(c);
    }
    for (uint32_t k = 0; k < count; ++k) {
        EmitMovfw(c, Element(source, k));
        EmitMovwf(c, Element(target, first + k));
        EmitBitTestJump(c, 1, "STATUS", 2, done);
    }
    EmitClrf(c, Element(target, first + count));
    PostLabel(c, done);
}

// A quoted string into the elements from `index`; W is loaded once for a run of equal characters.
bool StoreQuoted(Compiler& c, std::string_view statement, const ByteArray& target, uint32_t limit,
                 std::string_view tooMany, uint32_t& index) {
    auto& cur = c.cur;
    int previous = -1;
    for (++cur.LinePos; cur.LinePos < cur.LineLength; ++cur.LinePos) {
        const auto ch = static_cast<unsigned char>(cur.TypedAt(cur.LinePos));
        if (ch == '"') {
            ++cur.LinePos;
            return true;
        }
        if (index >= limit) return ReportError(c, 1, tooMany), false;
        // As a number: the assembler reads a backslash in quotes as an escape.
        if (ch != previous) EmitMovlw(c, std::to_string(ch));
        previous = ch;
        EmitMovwf(c, Element(target, index++));
    }
    ReportError(c, 32, statement);
    return false;
}

bool StoreOperand(Compiler& c, const ByteArray& target, uint32_t& index) {
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15), false;
    const auto value = ResolveReportedOperand(c, word);
    if (!value) return false;
    if (index >= target.length) return ReportError(c, 1, kTooManyValues), false;
    const std::string element = Element(target, index++);
    const std::string& name = value->asmName;
    switch (value->type) {
    case TypeByte: MoveByte(c, name, element); break;
    case TypeWord: MoveWordToByte(c, name, element); break;
    case TypeDword: MoveDwordToByte(c, name, element); break;
    case TypeBit: MoveBitToByte(c, name, static_cast<uint8_t>(value->bit), element); break;
    case TypeFloat: MoveFloatToByte(c, name, element); break;
    case TypeConstant:
    case TypeNegatedConstant:
    case TypeComplementedConstant: LoadByteConstant(c, name, element); break;
    case TypeFloatConstant: LoadFloatLiteralToByte(c, name, element); break;
    case TypeByteArray: LoadByteArrayElement(c, TypeByte, element, 0); break;
    case TypeWordArray: LoadWordArrayElement(c, TypeByte, element, 0); break;
    default: return ReportError(c, 21, word), false;
    }
    return true;
}

// Where the next item of a STR list lands. A zero-ended copy or a number's text ends where the
// program's data says, so the element after it is known only at run time.
struct StrPosition {
    uint32_t index = 0;
    bool known = true;
};

// Every item lands after the items before it: a copy or a text continues at the element the list
// has reached, so nothing written before it is lost.
bool StrItem(Compiler& c, const ByteArray& target, StrPosition& at) {
    if (!at.known)
        return ReportError(c, 1, "STRN and STR$ must be the last item of STR: the length of their text is known only when the program runs"),
               false;
    uint32_t& index = at.index;
    const std::string letters = PeekLetters(c);
    if (letters == "STR$") {
        ReadLetters(c);
        at.known = false;
        if (index >= target.length) return ReportError(c, 1, kTooManyValues), false;
        return CompileStrDollar(c, target.name, target.length, index);
    }
    if (letters == "STR" || letters == "STRN") {
        ReadLetters(c);
        ByteArray source;
        if (!ReadSourceArray(c, source)) return false;
        uint32_t count = 0;
        if (letters == "STR") {
            if (!ReadCopyCount(c, source, target.length - std::min(index, target.length), count)) return false;
            CopyElements(c, source, target, index, count);
            index += count;
            return true;
        }
        // The zero byte must fit as well.
        at.known = false;
        if (index >= target.length) return ReportError(c, 1, kTooManyValues), false;
        count = std::min(source.length, target.length - index - 1);
        CopyString(c, source, target, index, count);
        return true;
    }
    if (PeekNonBlank(c) == '"') return StoreQuoted(c, "STR", target, target.length, kTooManyValues, index);
    return StoreOperand(c, target, index);
}

} // namespace

void CompileStr(Compiler& c) {
    UseSystemVariable(c, "PP7");
    EmitSourceLineMarker(c);
    ByteArray target;
    if (!ReadTarget(c, "Assignment Variable must be a BYTE array", target)) return;
    c.cur.ItemCount = 0;
    StrPosition at;
    for (;;) {
        if (!StrItem(c, target, at)) return;
        const char next = PeekNonBlank(c);
        if (!CheckItemEnd(c) || next != ',' || c.cur.LinePos >= c.cur.LineLength) break;
    }
    CheckStatementEnd(c);
}

void CompileStrn(Compiler& c) {
    EmitSourceLineMarker(c);
    ByteArray target;
    if (!ReadTarget(c, "Assignment Variable must be a BYTE array acting as a String", target)) return;
    // Room for the characters; the last element keeps the zero byte.
    const uint32_t room = target.length - 1;
    const std::string letters = PeekLetters(c);
    if (letters == "STR$") {
        ReadLetters(c);
        if (CompileStrDollar(c, target.name, target.length)) CheckStatementEnd(c);
        return;
    }
    if (letters == "STR" || letters == "STRN") {
        ReadLetters(c);
        ByteArray source;
        if (!ReadSourceArray(c, source)) return;
        if (letters == "STRN") {
            CopyString(c, source, target, 0, std::min(source.length, room));
        } else {
            uint32_t count = 0;
            if (!ReadCopyCount(c, source, room, count)) return;
            CopyElements(c, source, target, 0, count);
            EmitClrf(c, Element(target, count));
        }
    } else if (PeekNonBlank(c) == '"') {
        uint32_t index = 0;
        constexpr std::string_view kTooLong = "Too many characters for the length of the Destination String";
        if (!StoreQuoted(c, "STRN", target, room, kTooLong, index)) return;
        EmitClrf(c, Element(target, index));
    } else {
        return ReportErrorCode(c, 15);
    }
    CheckStatementEnd(c);
}
