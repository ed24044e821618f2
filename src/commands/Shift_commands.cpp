/*
 * Turns the synchronous shift statements into PIC instructions while it reads their source text,
 * so parsing and code emission run side by side on the one cursor in c.cur. Each entry point
 * declares the work variables, requests the library routine and loads the mode into GPR before it
 * handles what is to be shifted. Sending puts a value into PP0 and then calls the shift routine;
 * receiving calls the routine first and then moves PP0 to the target. The shift count picks both
 * the routine entry and the width of the move, so it must be known before a scalar or an
 * expression is loaded. Helpers that return false have already reported the error, and their
 * callers just stop.
 */
#include "commands/Shift_commands.h"

#include <cstdint>
#include <string>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "commands/Str_transfer.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Float_moves.h"
#include "expr/Parser.h"
#include "expr/Value_destination.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

namespace {

struct ModeWord {
    std::string_view word;
    uint32_t value;
};

// The plain and "_L" spellings share a value and "_H" adds 4: LSBPRE is 1 and LSBPRE_H is 5. Bit 0
// selects LSB first and bit 1 the POST forms, so LSBPOST_H is 1 + 2 + 4 = 7.
constexpr ModeWord kShinModes[] = {
    {"MSBPRE", 0},   {"MSBPRE_L", 0},  {"LSBPRE", 1},   {"LSBPRE_L", 1},  {"MSBPOST", 2},   {"MSBPOST_L", 2},
    {"LSBPOST", 3},  {"LSBPOST_L", 3}, {"MSBPRE_H", 4}, {"LSBPRE_H", 5},  {"MSBPOST_H", 6}, {"LSBPOST_H", 7},
};
// Bit 0 has the opposite sense to the SHIN table: here 1 means MSB first. The two tables cannot be
// merged or swapped.
constexpr ModeWord kShoutModes[] = {
    {"LSBFIRST", 0}, {"LSBFIRST_L", 0}, {"MSBFIRST", 1}, {"MSBFIRST_L", 1}, {"LSBFIRST_H", 4}, {"MSBFIRST_H", 5},
};

// Both the count used when none is written and the limit up to which a value travels as a byte in
// PP0; from 9 on the moves are 16 bits wide.
constexpr uint32_t kByteShifts = 8;
constexpr uint32_t kMostShifts = 16;

// Runs before any operand is read. The names differ by core: the 12-bit core has PP2H where the
// others have GEN2 and GEN2H, and the 16-bit core adds GENL and GEN2L. The code here itself
// touches GPR, PP0 and PP0H.
void DeclareWork(Compiler& c, bool shin) {
    if (c.device.core == Core::Bits18) {
        UseSystemVariable(c, "GENL");
        UseSystemVariable(c, "GEN2L");
    }
    if (c.device.core == Core::Bits12) {
        UseSystemVariable(c, "PP2H");
    } else {
        UseSystemVariable(c, "GEN2");
        UseSystemVariable(c, "GEN2H");
    }
    for (const std::string_view name : {"GPR", "GEN", "GENH", "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP3"}) UseSystemVariable(c, name);
    if (shin) UseSystemVariable(c, "PP3H");
}

// The data pin, the clock pin and the mode into GPR. False after a report.
template <size_t N>
bool ReadOpening(Compiler& c, const ModeWord (&modes)[N]) {
    if (!ReadPinOperand(c, false) || !ExpectComma(c)) return false;
    if (!ReadPinOperand(c, true) || !ExpectComma(c)) return false;
    // The mode is a single word, either a name from the table or a constant; an expression is not
    // read here.
    ReadWord(c);
    const std::string word = c.cur.TokenBuffer;
    if (word.empty()) return ReportErrorCode(c, 15), false;
    // Kept as text so that empty can mean "not found": the number 0 is a real mode, MSBPRE for
    // example.
    std::string mode;
    for (const ModeWord& row : modes)
        if (row.word == word) mode = std::to_string(row.value);
    // The table is searched first, so a mode name wins over a constant of the same name. Of a
    // constant only the low byte counts: 260 gives 260 & 255 = 4.
    if (mode.empty()) {
        const Operand constant = ResolveOperand(c, 0, word);
        if (constant.type != TypeConstant) return ReportError(c, 1, "Must be a CONSTANT declaration for the MODE"), false;
        mode = std::to_string(ParseNumericLiteral(c, constant.asmName) & 255);
    }
    // Loaded once, ahead of the items; the item code below does not load it again, so one mode
    // serves the whole list.
    LoadByteConstant(c, mode, "GPR");
    return ExpectComma(c);
}

// The count after "\" (the backslash already read); false after a report.
bool ReadShiftCount(Compiler& c, uint32_t& count) {
    ReadWord(c);
    const std::string word = c.cur.TokenBuffer;
    if (word.empty()) return ReportErrorCode(c, 15), false;
    const Operand constant = ResolveOperand(c, 0, word);
    if (constant.type != TypeConstant) return ReportError(c, 1, "Must be a CONSTANT declaration for the amount of shifts"), false;
    // Above 16 there is only a warning: the count is handed back as written and true is returned,
    // so code is still generated.
    count = ParseNumericLiteral(c, constant.asmName);
    if (count > kMostShifts) ReportWarning(c, 1, "Maximum amount of shifts is 16, you may need to split the variable");
    return true;
}

// An optional "\" count after an item; 8 without one.
bool ReadOptionalCount(Compiler& c, uint32_t& count) {
    // Set before the test, so the caller has a usable count when no "\" follows.
    count = kByteShifts;
    if (PeekNonBlank(c) != '\\') return true;
    // Steps over the backslash, because ReadShiftCount starts at the count itself.
    ++c.cur.LinePos;
    return ReadShiftCount(c, count);
}

// Eight shifts through the entry of their own; any other count in W.
void CallShift(Compiler& c, uint32_t count, std::string_view eight, std::string_view general) {
    // The eight-shift entry gets no count, which saves loading W on the usual path. A count of 12
    // loads W with 12 and calls the general entry instead.
    if (count == kByteShifts) return EmitCall(c, eight);
    LoadWConstant(c, std::to_string(count & 255));
    EmitCall(c, general);
}
void CallShiftIn(Compiler& c, uint32_t count) { CallShift(c, count, "sh@in8", "sh@in"); }
void CallShiftOut(Compiler& c, uint32_t count) { CallShift(c, count, "sh@ot8", "sh@ot"); }

// Past the index brackets of an array element whose name has been read.
void SkipElementIndex(Compiler& c) {
    // Counts nesting so that an index which itself contains an element is passed whole: in
    // "[A[1]]" the depth goes 1, 2, 1, 0 and the scan stops behind the second "]". Without a
    // closing bracket it stops at the end of the line.
    int depth = 0;
    while (c.cur.LinePos < c.cur.LineLength) {
        const char ch = c.cur.At(c.cur.LinePos++);
        if (ch == '[') ++depth;
        if (ch == ']' && --depth <= 0) return;
    }
}

// Ends the bracketed list of items.
template <class Item>
void CompileList(Compiler& c, Item item) {
    if (!ExpectOpenBracket(c)) return;
    c.cur.ItemCount = 0;
    while (true) {
        // The item callback reads one item and emits its code, so code for earlier items is
        // already out when a later one fails.
        if (!item()) return;
        // Peeked before CheckBracketItemEnd, so that the character which ended the item is still
        // known when the loop decides whether to stop.
        const char ch = PeekNonBlank(c);
        const bool ok = CheckBracketItemEnd(c);
        if (!ok || ch == ']' || c.cur.LinePos >= c.cur.LineLength) {
            // An error already reported for the line suppresses a second one about the bracket.
            if (c.msg.ErrorOnLine) return;
            if (!ExpectCloseBracket(c, ch)) return;
            // Moves past the "]" so that CheckStatementEnd looks at what follows the list.
            ++c.cur.LinePos;
            CheckStatementEnd(c);
            return;
        }
    }
}

// The whole run of letters must equal STR, so a variable whose name merely starts that way, such
// as STROBE, is not taken for the modifier.
bool IsStrWord(Compiler& c) { return PeekNonBlank(c) == 'S' && PeekLetters(c) == "STR"; }

// The received bits in PP0 (PP0H above 8) into the variable (array elements go through ShinElement).
void StoreShiftedIn(Compiler& c, const Operand& operand, uint32_t count) {
    const std::string name = operand.asmName;
    // With 12 shifts into a DWORD the source is the 16-bit pair PP0 and PP0H; with 8 it is PP0
    // alone and the move widens it. A type without a case emits nothing, and ShinItem refuses
    // targets that are not storage before it calls this.
    const bool word = count > kByteShifts;
    switch (operand.type) {
    case TypeByte: return word ? MoveWordToByte(c, "PP0", name) : MoveByte(c, "PP0", name);
    case TypeWord: return word ? MoveWord(c, "PP0", name) : MoveByteToWord(c, "PP0", name);
    case TypeDword: return word ? MoveWordToDword(c, "PP0", name) : MoveByteToDword(c, "PP0", name);
    case TypeFloat: return word ? MoveWordToFloat(c, "PP0", name) : MoveByteToFloat(c, "PP0", name);
    case TypeBit: return word ? MoveWordToBit(c, "PP0", name, operand.bit) : MoveByteToBit(c, "PP0", name, operand.bit);
    }
}

// An array element target: the bits are received first, then stored through the element's index,
// which is read again from the source.
bool ShinElement(Compiler& c, const std::string& word, bool wordArray) {
    // The count stands behind the index, but the receive call needs it and must come before the
    // store. So the name and index are first skipped to reach the count, and the cursor then
    // returns here for the store to read the index.
    const uint32_t nameStart = c.cur.LinePos;
    ReadDottedWord(c);
    SkipElementIndex(c);
    uint32_t count = kByteShifts;
    if (!ReadOptionalCount(c, count)) return false;
    const uint32_t itemEnd = c.cur.LinePos;
    CallShiftIn(c, count);
    c.cur.LinePos = nameStart;
    ReadDottedWord(c);
    const Operand array = ResolveOperand(c, 1, word);
    if (wordArray) StoreWordArrayElement(c, array, TypeWord, "PP0", 0);
    else StoreByteArrayElement(c, array, TypeByte, "PP0", 0);
    if (c.msg.ErrorOnLine) return false;
    // The store leaves the cursor behind the index, while itemEnd lies behind the count. For
    // "A[I]\12" the larger of the two keeps "\12" from being met again as the end of the item.
    c.cur.LinePos = std::max(c.cur.LinePos, itemEnd);
    return true;
}

bool ShinItem(Compiler& c) {
    if (IsStrWord(c)) {
        if (c.device.core == Core::Bits12) return ReportError(c, 11, "STR modifier"), false;
        ReadWord(c);
        StrOperand str;
        if (!ReadStrOperand(c, str)) return false;
        // In this form the number after "\" counts array elements, not bits, so each element goes
        // through the eight-shift entry.
        GenStrIn(c, str, "sh@in8", "PP0");
        return true;
    }
    const std::string peeked = PeekDottedWord(c);
    if (!peeked.empty()) {
        // The word is resolved only to learn its kind; the cursor is put back so that the path
        // chosen next reads the item from its start.
        const uint32_t start = c.cur.LinePos;
        const Operand operand = ResolveOperand(c, 0, peeked);
        const auto kind = operand.type;
        c.cur.LinePos = start;
        if (kind == TypeByteArray || kind == TypeWordArray) return ShinElement(c, peeked, kind == TypeWordArray);
    }
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return false;
    uint32_t count = kByteShifts;
    if (!ReadOptionalCount(c, count)) return false;
    CallShiftIn(c, count);
    const Operand operand = ResolveOperand(c, 1, word);
    // The error flag is tested first, so a target that failed to resolve does not get a second
    // report.
    if (c.msg.ErrorOnLine || RefuseNonStorageTarget(c, operand, word)) return false;
    StoreShiftedIn(c, operand, count);
    return !c.msg.ErrorOnLine;
}

// The resolved value into PP0 (PP0H above 8 bits).
void LoadShiftedOut(Compiler& c, const Operand& operand, uint32_t count) {
    const std::string name = operand.asmName;
    // The count, not the variable's own size, sets the width: a BYTE sent with 12 shifts is
    // widened so that PP0H is defined, and a WORD sent with 8 gives its low byte only.
    const bool word = count > kByteShifts;
    switch (operand.type) {
    case TypeConstant: return word ? LoadWordConstant(c, name, "PP0") : LoadByteConstant(c, name, "PP0");
    case TypeFloatConstant: return word ? LoadFloatLiteralToWord(c, name, "PP0") : LoadFloatLiteralToByte(c, name, "PP0");
    case TypeByte: return word ? MoveByteToWord(c, name, "PP0") : MoveByte(c, name, "PP0");
    case TypeWord: return word ? MoveWord(c, name, "PP0") : MoveByte(c, name, "PP0");
    case TypeDword: return word ? MoveDwordToWord(c, name, "PP0") : MoveDwordToByte(c, name, "PP0");
    case TypeFloat: return word ? MoveFloatToWord(c, name, "PP0") : MoveFloatToByte(c, name, "PP0");
    case TypeBit: return word ? MoveBitToWord(c, name, operand.bit, "PP0") : MoveBitToByte(c, name, operand.bit, "PP0");
    default: return ReportError(c, 21, "Label");
    }
}

// An expression item: its count is found first (a "]" does not end the scan), then the expression is
// compiled into PP0 as a BYTE, or a WORD for more than 8 shifts.
bool ShoutExpression(Compiler& c, uint32_t& count) {
    const uint32_t start = c.cur.LinePos;
    uint32_t pos = start;
    while (pos < c.cur.LineLength && c.cur.At(pos) != '\\' && c.cur.At(pos) != ',' && !IsStatementEndChar(c.cur.At(pos))) ++pos;
    // Zero stands for "no count written"; a position behind a count is never zero.
    uint32_t itemEnd = 0;
    count = kByteShifts;
    if (c.cur.At(pos) == '\\') {
        c.cur.LinePos = pos + 1;
        // The count is needed before the expression is compiled because it sets the result type:
        // "A+B\12" is evaluated as a WORD, "A+B" as a BYTE.
        if (!ReadShiftCount(c, count)) return false;
        itemEnd = c.cur.LinePos;
    }
    c.cur.LinePos = start;
    CompileExpression(c, count > kByteShifts ? TypeWord : TypeByte, "PP0", 0);
    // Jumps over the count that was read ahead. Without one the cursor stays where the expression
    // ended.
    if (itemEnd != 0) c.cur.LinePos = itemEnd;
    return !c.msg.ErrorOnLine;
}

bool ShoutItem(Compiler& c) {
    if (IsStrWord(c)) {
        if (c.device.core == Core::Bits12) return ReportError(c, 11, "STR modifier"), false;
        ReadWord(c);
        StrOperand str;
        if (!ReadStrOperand(c, str)) return false;
        GenStrOut(c, str, "sh@ot8", "PP0", TypeByte);
        return true;
    }
    // More than one operand means an expression, which needs the count looked up ahead; a single
    // operand is loaded directly.
    const uint32_t operands = CountOperands(c);
    if (operands == 0) return ReportErrorCode(c, 15), false;
    uint32_t count = kByteShifts;
    if (operands > 1) {
        if (!ShoutExpression(c, count)) return false;
        CallShiftOut(c, count);
        return true;
    }
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return false;
    Operand operand = ResolveOperand(c, 0, word);
    const auto kind = operand.type;
    // An array element is loaded at once, since its index comes next in the source and the count
    // only after it. The width therefore follows the array's kind.
    if (kind == TypeByteArray) LoadByteArrayElement(c, TypeByte, "PP0", 0);
    else if (kind == TypeWordArray) LoadWordArrayElement(c, TypeWord, "PP0", 0);
    if (!ReadOptionalCount(c, count)) return false;
    // The other kinds wait until the count is known, because LoadShiftedOut picks its move by it.
    if (kind != TypeByteArray && kind != TypeWordArray) {
        operand = ResolveOperand(c, 1, word);
        if (c.msg.ErrorOnLine) return false;
        LoadShiftedOut(c, operand, count);
    }
    if (c.msg.ErrorOnLine) return false;
    CallShiftOut(c, count);
    return true;
}

// The value form's result, in PP0 (PP0H), or in W too on the 14- and 16-bit cores.
void StoreShinValue(Compiler& c, const ValueDestination& dest, uint32_t count) {
    const bool word = count > kByteShifts;
    // On this core every result is fetched from PP0, and a destination kind without a case of its
    // own gets the low byte in W.
    if (c.device.core == Core::Bits12) {
        switch (dest.kind) {
        case TypeByte: return word ? MoveWordToByte(c, "PP0", dest.name) : MoveByte(c, "PP0", dest.name);
        case TypeWord: return word ? MoveWord(c, "PP0", dest.name) : MoveByteToWord(c, "PP0", dest.name);
        case TypeDword: return word ? MoveWordToDword(c, "PP0", dest.name) : MoveByteToDword(c, "PP0", dest.name);
        case TypeBit: return word ? MoveWordToBit(c, "PP0", dest.name, dest.bit) : MoveByteToBit(c, "PP0", dest.name, dest.bit);
        case TypeWordArray: return ReportError(c, 10, "SHIFTIN");
        default: return MoveByteToW(c, "PP0");
        }
    }
    switch (dest.kind) {
    case TypeByte:
    // W holds the low byte, so a BYTE takes W alone even after more than 8 shifts.
    case TypeByteArray: return StoreWToByte(c, dest.name);
    case TypeWord:
    // Above 8 bits the low byte comes from W and the high byte from PP0H; up to 8 bits W is
    // widened. No instruction that changes W may come between the call and this store.
    case TypeWordArray: return word ? StoreWordFromWAndHigh(c, "PP0", dest.name) : StoreWToWord(c, dest.name);
    case TypeDword: return word ? MoveWordToDword(c, "PP0", dest.name) : StoreWToDword(c, dest.name);
    case TypeBit: return StoreWToBit(c, dest.name, dest.bit);
    case TypeFloat: return word ? MoveWordToFloat(c, "PP0", dest.name) : StoreWToFloat(c, dest.name);
    // Nothing to emit: the result is already in W.
    default: return;
    }
}

} // namespace

void CompileShin(Compiler& c) {
    EmitSourceLineMarker(c);
    DeclareWork(c, true);
    // Requested before the operands are read, so the request stands even if the rest of the
    // statement is then refused.
    RequestRoutine(c, &LibraryRequests::NeedShin);
    if (!ReadOpening(c, kShinModes)) return;
    CompileList(c, [&] { return ShinItem(c); });
}

void CompileShout(Compiler& c) {
    EmitSourceLineMarker(c);
    DeclareWork(c, false);
    RequestRoutine(c, &LibraryRequests::NeedShout);
    if (!ReadOpening(c, kShoutModes)) return;
    CompileList(c, [&] { return ShoutItem(c); });
}

void CompileShinValue(Compiler& c, const ValueDestination& dest) {
    EmitSourceLineMarker(c);
    DeclareWork(c, true);
    RequestRoutine(c, &LibraryRequests::NeedShin);
    if (!ReadOpening(c, kShinModes)) return;
    // The brackets are optional here and the count has no "\" before it: both "12" and "[12]" are
    // accepted after the mode. Unlike the list forms, a count must be written.
    const bool bracketed = PeekNonBlank(c) == '[';
    if (bracketed) ++c.cur.LinePos;
    uint32_t count = kByteShifts;
    if (!ReadShiftCount(c, count)) return;
    // The same masked count goes to the call and to the store, so both agree on the width: 300
    // becomes 44 in each.
    CallShiftIn(c, count & 255);
    // A "]" is consumed only if this form opened the bracket; otherwise it is left for the caller.
    if (bracketed && PeekNonBlank(c) == ']') ++c.cur.LinePos;
    StoreShinValue(c, dest, count & 255);
}
