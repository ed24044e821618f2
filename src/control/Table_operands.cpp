/*
 * Takes the operands of a table statement from the source line and emits the code that picks an
 * entry and stores it. ReadTableIndex turns the text at the cursor into a TableIndex;
 * JumpUnlessIndexBelow then guards the range, a load function brings the index to W, and
 * EnterTableThroughPcl adds W to the program counter. ReadTableDestination describes the target,
 * and the Deliver functions write the chosen value there with the move that fits its type. An
 * index held in a temporary keeps it until ReleaseTableIndex. An array element as destination is
 * passed over at first and parsed again at the store, so its cursor position travels in the
 * TableDestination.
 */
#include "control/Table_operands.h"

#include <string>
#include <vector>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Name_helpers.h"
#include "emit/Ram_banks.h"
#include "emit/Status_bits.h"
#include "emit/Stores.h"
#include "expr/Array_index.h"
#include "expr/Constant_operand.h"
#include "expr/Float_moves.h"
#include "expr/Parser.h"
#include "expr/Variable_counter.h"
#include "frontend/Keywords.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "statements/Placement_sites.h"
#include "statements/Value_function_table.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

using Kind = TableIndex::Kind;

// The temporary stays taken after the return; heldTemp is what makes ReleaseTableIndex give it
// back. A type other than DWORD or WORD is treated as a BYTE.
TableIndex HeldTemp(Compiler& c, uint8_t type) {
    TableIndex index;
    index.kind = type == TypeDword ? Kind::Dword : type == TypeWord ? Kind::Word : Kind::Byte;
    index.name = PushTempVariable(c, type);
    index.heldTemp = true;
    return index;
}

void RefuseFloat(Compiler& c, std::string_view statement) {
    ReportError(c, 1, "Floating point not supported with " + std::string(statement));
}

// A variable or constant read by name (the cursor behind it); an array's element is loaded through
// its name in TokenBuffer.
bool NamedIndex(Compiler& c, std::string_view statement, const std::string& word, const Operand& named, TableIndex& index) {
    switch (named.type) {
    case TypeConstant:
    case TypeNegatedConstant:
    case TypeComplementedConstant:
        index.kind = Kind::Constant;
        index.value = ReadNumericLiteral(named.asmName).value;
        return true;
    case TypeByte: index.kind = Kind::Byte; break;
    case TypeWord: index.kind = Kind::Word; break;
    case TypeDword: index.kind = Kind::Dword; break;
    case TypeBit:
        index.kind = Kind::Bit;
        index.bit = static_cast<uint8_t>(named.bit);
        break;
    // The element is copied out, so the range test and the load to W read a plain variable.
    // HeldTemp replaces the whole index, name included, hence the return that passes by the
    // assignment below the switch.
    case TypeByteArray:
        index = HeldTemp(c, TypeByte);
        LoadByteArrayElement(c, TypeByte, index.name, 0);
        return true;
    case TypeWordArray:
        index = HeldTemp(c, TypeWord);
        LoadWordArrayElement(c, TypeWord, index.name, 0);
        return true;
    case TypeFloat:
    case TypeFloatConstant: RefuseFloat(c, statement); return false;
    default:
        // A label or another name that has no number to index with: there is no sound table entry.
        ReportError(c, 21, word);
        return false;
    }
    // Only the plain variables reach this point: they are read in place, with no temporary to
    // release.
    index.name = named.asmName;
    return true;
}

// Stores the named value by parsing the element a second time: the cursor and TokenBuffer are put
// back to where they stood just behind the array's name. The cursor is restored at the end,
// because the statement may already have been read beyond the element.
void StoreIntoArrayElement(Compiler& c, const TableDestination& dest, uint8_t kind, std::string_view name) {
    const uint32_t kept = c.cur.LinePos;
    c.cur.LinePos = dest.positionAfterArray;
    c.cur.TokenBuffer = dest.arrayWord;
    const Operand operand = ResolveOperand(c, 0, dest.arrayWord);
    if (dest.wordArray)
        StoreWordArrayElement(c, operand, kind, name, 0);
    else
        StoreByteArrayElement(c, operand, kind, name, 0);
    c.cur.LinePos = kept;
}

// Adds one entry per character, with the cursor on the opening quote: "AB" adds 65 and 66, an
// empty string adds nothing. The cursor moves behind the closing quote only on success.
bool ReadQuotedEntries(Compiler& c, std::string_view statement, std::vector<uint32_t>& entries) {
    auto& cur = c.cur;
    uint32_t pos = cur.LinePos + 1;
    while (pos < cur.LineLength && cur.TypedAt(pos) != '"' && cur.TypedAt(pos) != '\x1c') {
        // Without the cast a character above 127 could be sign-extended into a huge entry instead
        // of a byte value.
        entries.push_back(static_cast<unsigned char>(cur.TypedAt(pos)));
        ++pos;
    }
    if (pos >= cur.LineLength) {
        ReportError(c, 32, statement);
        return false;
    }
    cur.LinePos = pos + 1;
    return true;
}

} // namespace

// For a WORD or DWORD index only. The bytes above the lowest are ORed together in W, so Z stands
// just when all of them are 0; an index of 256 has a high byte of 1 and takes the jump. W is
// overwritten.
void JumpUnlessHighBytesZero(Compiler& c, const TableIndex& index, std::string_view outOfRange) {
    EmitMovfw(c, MakeHighName1(index.name));
    if (index.kind == Kind::Dword) {
        EmitIorwfW(c, index.name + "HH");
        EmitIorwfW(c, index.name + "HHH");
    }
    EmitBitTestJump(c, 0, "STATUS", kZero, outOfRange);
}

void EnterTableThroughPcl(Compiler& c, std::string_view table, uint32_t words, TableEntries entries) {
    ResetRamBank(c);
    // The driver names this line when the assembler moves the table past the end of the part.
    if (const std::string moved = AlignTableToPage(c, std::to_string(words), entries); !moved.empty())
        NoteTableSite(c, moved, words, entries == TableEntries::JumpInPage);
    // The add counts from the instruction that follows it, so W = 0 lands on the table's first
    // word. The table text must therefore come directly after this line.
    EmitAddwfF(c, "PCL");
    EmitAsmLine(c, table);
}

// Gives assembler text that moves address bits 9 and 10 to bits 5 and 6, where a 12-bit core keeps
// its page bits in STATUS: a label at 512 gives 32, one at 1536 gives 96.
std::string PageBits12(std::string_view label) { return "(" + std::string(label) + " >> 4) & 96"; }

// After true the caller owes a ReleaseTableIndex once the index is no longer needed. Each false
// return comes before a temporary is taken, so a refusal leaves nothing to release.
bool ReadTableIndex(Compiler& c, std::string_view statement, TableIndex& index) {
    index = {};
    const std::string first = PeekDottedWord(c);
    if (FindMacro(c, 0, first)) {
        ReportError(c, 34, first);
        return false;
    }
    if (OperandMissing(c)) return false;
    // A command's value and an expression go into a WORD temporary, so that a result above 255 is
    // out of range instead of selecting an entry by its low byte.
    if (KeywordLookup(first).IsKeyword() && IsValueFunction(first)) {
        index = HeldTemp(c, TypeWord);
        CompileValueFunction(c, first, {TypeWord, index.name, 0});
        return true;
    }
    // The count comes first, since the float and DWORD tests below read the scan it leaves behind.
    if (CountOperands(c) > 1) {
        if (ValueIsFloat(c.expr.scan)) return RefuseFloat(c, statement), false;
        const uint8_t type = c.expr.scan.ExprHasDword ? TypeDword : TypeWord;
        index = HeldTemp(c, type);
        CompileExpression(c, type, index.name, 0);
        return true;
    }
    const std::string word = ReadDottedWord(c);
    if (word.empty()) {
        ReportErrorCode(c, 15);
        return false;
    }
    const auto named = ResolveReportedOperand(c, word);
    if (!named) return false;
    return NamedIndex(c, statement, word, *named, index);
}

// The pop names no variable, so temporaries taken after the index must have been released before
// this call.
void ReleaseTableIndex(Compiler& c, const TableIndex& index) {
    if (index.heldTemp) PopTempVariable(c);
}

// Emits a jump to outOfRange for an index of count or more. For a BYTE, WORD or DWORD, count must
// lie in 1 to 256, so that 256 - count and count - 1 both fit a one-byte literal. A constant gets
// no run-time test.
void JumpUnlessIndexBelow(Compiler& c, const TableIndex& index, uint32_t count, std::string_view outOfRange) {
    switch (index.kind) {
    case Kind::Constant: return;
    case Kind::Bit:
        // A bit is 0 or 1, so with two or more entries it cannot be out of range.
        if (count < 2) EmitBitTestJump(c, 1, index.name, index.bit, outOfRange);
        return;
    case Kind::Word:
    // The test below sees only the low byte; without this one an index of 258 would pass as 2.
    case Kind::Dword: JumpUnlessHighBytesZero(c, index, outOfRange); break;
    case Kind::Byte: break;
    }
    if (c.device.core == Core::Bits12) {
        // No Sublw here: index + (256 - count) carries exactly when index >= count.
        EmitMovlw(c, std::to_string(256 - count));
        // With 5 entries W holds 251: index 4 gives 255 and no carry, index 5 gives 256 and
        // carries.
        EmitAddwfW(c, index.name);
        return EmitBitTestJump(c, 1, "STATUS", kCarry, outOfRange);
    }
    EmitMovfw(c, index.name);
    // SUBLW takes W from the literal and clears the carry on a borrow. With 5 entries, 4 - 4
    // leaves it set and 4 - 5 clears it, which takes the jump.
    EmitSublw(c, std::to_string(count - 1));
    EmitBitTestJump(c, 0, "STATUS", kCarry, outOfRange);
}

// Only the low byte is loaded, so a WORD or DWORD index needs its range test first.
void LoadIndexToW(Compiler& c, const TableIndex& index) {
    switch (index.kind) {
    case Kind::Constant: return LoadWConstant(c, std::to_string(index.value & 255));
    case Kind::Bit: return MoveBitToW(c, index.name, index.bit);
    default: return EmitMovfw(c, index.name);
    }
}

// Leaves three times the index in W. The result is one byte, so it holds up to index 85 (255); 86
// would wrap to 2.
void LoadTripledIndexToW12(Compiler& c, const TableIndex& index) {
    switch (index.kind) {
    case Kind::Constant: return LoadWConstant(c, std::to_string((3 * index.value) & 255));
    case Kind::Bit:
        // BTFSC skips the MOVLW when the bit is 0, so W must already be 0 by then.
        EmitClrw(c);
        EmitBtfsc(c, index.name, index.bit);
        return EmitMovlw(c, "3");
    default:
        // RLF shifts the carry into bit 0, so it is cleared first. Index 7 becomes 14, and adding
        // the index again gives 21.
        EmitClrc(c);
        EmitRlfW(c, index.name);
        return EmitAddwfW(c, index.name);
    }
}

bool ReadTableDestination(Compiler& c, TableDestination& dest) {
    if (!ExpectComma(c)) return false;
    const std::string word = ReadDottedWord(c);
    if (word.empty()) {
        ReportErrorCode(c, 15);
        return false;
    }
    const auto destination = ResolveReportedOperand(c, word);
    if (!destination) return false;
    dest = {};
    dest.kind = static_cast<uint8_t>(destination->type);
    dest.name = destination->asmName;
    dest.bit = static_cast<uint8_t>(destination->bit);
    switch (dest.kind) {
    case TypeByte:
    case TypeWord:
    case TypeDword:
    case TypeBit:
    case TypeFloat: return true;
    case TypeByteArray:
    case TypeWordArray:
        // The element is written after the table has chosen its value; its index is read then.
        dest.arrayElement = true;
        dest.wordArray = dest.kind == TypeWordArray;
        dest.arrayWord = word;
        // Saved before the index is parsed, because StoreIntoArrayElement starts again from
        // exactly this place.
        dest.positionAfterArray = c.cur.LinePos;
        ParseArrayIndex(c, 0);
        return true;
    default: ReportError(c, 21, word); return false;
    }
}

// For a destination known by name instead of read from the source. An array kind becomes the kind
// of its element, so the value goes straight to the given name with no index parsed.
TableDestination ValueTableDestination(uint8_t kind, std::string_view name, uint8_t bit) {
    TableDestination dest;
    dest.kind = kind;
    if (kind == TypeByteArray) dest.kind = TypeByte;
    if (kind == TypeWordArray) dest.kind = TypeWord;
    dest.name = name;
    dest.bit = bit;
    return dest;
}

// These are the kinds DeliverByte, DeliverWord and LoadConstantToDestination have a case for; a
// new kind needs adding there too.
bool IsTableDestinationKind(uint8_t kind) {
    return kind == TypeByte || kind == TypeWord || kind == TypeDword || kind == TypeBit || kind == TypeFloat ||
           kind == TypeWReg;
}

void DeliverW(Compiler& c, const TableDestination& dest) {
    if (dest.arrayElement) {
        // The array store takes its source by name, so W is first put into a BYTE temporary.
        const std::string temp = PushTempVariable(c, TypeByte);
        StoreWToByte(c, temp);
        StoreIntoArrayElement(c, dest, TypeByte, temp);
        return PopTempVariable(c);
    }
    switch (dest.kind) {
    case TypeByte: return StoreWToByte(c, dest.name);
    case TypeWord: return StoreWToWord(c, dest.name);
    case TypeDword: return StoreWToDword(c, dest.name);
    case TypeBit: return StoreWToBit(c, dest.name, dest.bit);
    case TypeFloat: return StoreWToFloat(c, dest.name);
    // A destination of TypeWReg ends here: the value is already in W and needs no code.
    default: return;
    }
}

void DeliverByte(Compiler& c, const TableDestination& dest, std::string_view source) {
    if (dest.arrayElement) return StoreIntoArrayElement(c, dest, TypeByte, source);
    switch (dest.kind) {
    case TypeByte: return MoveByte(c, source, dest.name);
    case TypeWord: return MoveByteToWord(c, source, dest.name);
    case TypeDword: return MoveByteToDword(c, source, dest.name);
    case TypeBit: return MoveByteToBit(c, source, dest.name, dest.bit);
    case TypeFloat: return MoveByteToFloat(c, source, dest.name);
    case TypeWReg: return MoveByteToW(c, source);
    default: return;
    }
}

void DeliverWord(Compiler& c, const TableDestination& dest, std::string_view source) {
    if (dest.arrayElement) return StoreIntoArrayElement(c, dest, TypeWord, source);
    switch (dest.kind) {
    case TypeByte: return MoveWordToByte(c, source, dest.name);
    case TypeWord: return MoveWord(c, source, dest.name);
    case TypeDword: return MoveWordToDword(c, source, dest.name);
    case TypeBit: return MoveWordToBit(c, source, dest.name, dest.bit);
    case TypeFloat: return MoveWordToFloat(c, source, dest.name);
    case TypeWReg: return MoveWordToW(c, source);
    default: return;
    }
}

// The value travels as decimal text, which an array store is told to read as a constant, not as a
// variable's name.
void LoadConstantToDestination(Compiler& c, const TableDestination& dest, uint32_t value) {
    const std::string text = std::to_string(value);
    if (dest.arrayElement) return StoreIntoArrayElement(c, dest, TypeConstant, text);
    switch (dest.kind) {
    case TypeByte: return LoadByteConstant(c, text, dest.name);
    case TypeWord: return LoadWordConstant(c, text, dest.name);
    case TypeDword: return LoadDwordConstant(c, text, dest.name);
    case TypeBit: return LoadBitConstant(c, text, dest.name, dest.bit);
    case TypeFloat: return LoadFloatConstant(c, text, dest.name);
    case TypeWReg: return LoadWConstant(c, text);
    default: return;
    }
}

// Expects the cursor behind the opening bracket and leaves it behind the closing one. Values are
// appended in source order to what entries already holds, and a refusal part way leaves those read
// so far in it.
bool ReadByteEntries(Compiler& c, std::string_view statement, std::vector<uint32_t>& entries) {
    const std::string name(statement);
    c.cur.ItemCount = 0;
    for (char ch = PeekNonBlank(c); ch != ']' && c.cur.LinePos < c.cur.LineLength; ch = PeekNonBlank(c)) {
        if (ch == '"') {
            if (!ReadQuotedEntries(c, statement, entries)) return false;
        } else if (const std::optional<int64_t> constant = ReadIntegerConstantOperand(c)) {
            // A constant counts by its value, however it is written: -1, -(1), ~0 and a CON of -1
            // are the byte 255.
            if (*constant > 255 || *constant < -255)
                return ReportError(c, 1, "Constant value too large for " + name + " command. Use " + name + "L instead"),
                       false;
            // The mask keeps the low byte of the two's complement: -2 becomes 254 and -255 becomes
            // 1.
            entries.push_back(static_cast<uint32_t>(*constant) & 0xFFu);
        } else {
            ReadWord(c);
            const std::string word = c.cur.TokenBuffer;
            if (word.empty()) return ReportErrorCode(c, 15), false;
            const auto entry = ResolveReportedOperand(c, word);
            if (!entry) return false;
            if (entry->type != TypeConstant)
                return ReportError(c, 1, "Only Constant values allowed in " + name + " table"), false;
            const uint32_t value = ReadNumericLiteral(entry->asmName).value;
            if (value > 255)
                return ReportError(c, 1, "Constant value too large for " + name + " command. Use " + name + "L instead"),
                       false;
            entries.push_back(value);
        }
        if (!CheckBracketItemEnd(c)) return false;
    }
    // The loop also stops at the end of the line, so the bracket still has to be checked.
    if (!ExpectCloseBracket(c, PeekNonBlank(c))) return false;
    ++c.cur.LinePos;
    // Strings add several entries per item; the position counter of the search is one byte.
    if (entries.size() > 255) return ReportError(c, 1, "Command terminated incorrectly"), false;
    return true;
}
