// The entry points that read the bracketed index after an array's name and hand the access to one
// element store or load.
#include "Compiler.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Array_index.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// No form: a FLOAT index (or a value kind) that selects no member.
constexpr char kNoForm = '\0';

// The index just parsed, as an emitter takes it.
ElementIndex IndexOfParse(const Compiler& c) {
    const ArrayIndexState& s = c.arrayIndex;
    switch (s.IndexKind) {
    case kIndexInW: return {'E', {}, 0};
    case TypeConstant: return {'C', s.IndexText, 0};
    case TypeByte:
    case TypeDword: return {'B', s.IndexText, 0};
    case TypeWord: return {'W', s.IndexText, 0};
    case TypeBit: return {'T', s.IndexText, s.IndexBit};
    default: return {kNoForm, {}, 0};
    }
}

// Parses the index at the cursor: an index expression is compiled into W. A FLOAT index addresses
// no element: it is refused, so that no access is left out silently.
ElementIndex ParseIndex(Compiler& c) {
    PeekArrayIndex(c);
    ParseArrayIndex(c, c.arrayIndex.IndexKind == kIndexInW ? 2 : 0);
    if (c.arrayIndex.IndexKind == TypeFloat) ReportError(c, 21, "FLOAT");
    return IndexOfParse(c);
}

char ValueFormOfKind(uint8_t kind) {
    switch (kind) {
    case TypeConstant: return 'C';
    case TypeByte:
    case TypeDword: return 'B';
    case TypeWord: return 'W';
    case TypeBit: return 'T';
    default: return kNoForm;
    }
}

// The value moved into a temporary of the width the element takes from it (a BIT as 0 or 1). The
// temporary is kept until the store: the index code below it takes deeper ones.
ElementValue KeepValue(Compiler& c, bool wordArray, const ElementValue& value) {
    const bool word = wordArray && value.form == 'W';
    const std::string temp = PushTempVariable(c, word ? TypeWord : TypeByte);
    switch (value.form) {
    case 'T': MoveBitToByte(c, value.name, value.bit, temp); break;
    case 'W': word ? MoveWord(c, value.name, temp) : MoveByte(c, value.name, temp); break;
    default: MoveByte(c, value.name, temp); break;
    }
    return {word ? 'W' : 'B', temp, 0};
}

void StoreElement(Compiler& c, const Operand& array, bool wordArray, uint8_t valueKind, std::string_view valueName, uint8_t valueBit) {
    ReadWord(c);
    ElementValue value{ValueFormOfKind(valueKind), std::string(valueName), valueBit};
    // The callers place the value (a received byte, a table entry, a random number) in work bytes
    // before the index is read; an index expression compiled after that may divide, multiply or
    // load another element through the library, which works in those same bytes. So a value that
    // is a variable is first moved where no index code reaches (a temporary the caller holds is
    // already there).
    PeekArrayIndex(c);
    const bool keep = c.arrayIndex.IndexKind == kIndexInW && value.form != kNoForm && value.form != 'C' && !IsTakenTempVariable(c, value.name);
    if (keep) value = KeepValue(c, wordArray, value);
    const ElementIndex index = ParseIndex(c);
    if (index.form != kNoForm && value.form != kNoForm) EmitArrayStore(c, wordArray, value, array.asmName, index);
    if (keep) PopTempVariable(c);
}

// The array's assembler name from TokenBuffer, and the TokenBuffer the load must give back.
struct LoadFrame {
    std::string token;
    std::string array;
};

LoadFrame BeginLoad(Compiler& c) {
    LoadFrame f{c.cur.TokenBuffer, c.cur.TokenBuffer};
    MangleShortName(c, f.array);
    return f;
}

void EndLoad(Compiler& c, const LoadFrame& f) { c.cur.TokenBuffer = f.token; }

void StoreWByKind(Compiler& c, uint8_t kind, std::string_view name, uint8_t bit) {
    if (name.empty()) return;
    switch (kind) {
    case TypeByte:
    case TypeByteArray: return StoreWToByte(c, name);
    case TypeWord:
    case TypeWordArray: return StoreWToWord(c, name);
    case TypeDword: return StoreWToDword(c, name);
    case TypeBit: return StoreWToBit(c, name, bit);
    default: return;
    }
}

char WordDestinationForm(uint8_t kind, std::string_view name) {
    switch (kind) {
    case TypeByte: return name.empty() ? kNoForm : 'B';
    case TypeWord: return name.empty() ? kNoForm : 'W';
    case TypeDword: return name.empty() ? kNoForm : 'D';
    case TypeBit: return name.empty() ? kNoForm : 'T';
    case TypeWReg: return 'R';
    default: return kNoForm;
    }
}

// An index held in W goes into a BYTE temporary, so that the element can be addressed later. The
// temporary is released at once when `keep` is false: its name stays valid until another is taken.
ElementIndex SaveIndexFromW(Compiler& c, bool keep) {
    const std::string temp = PushTempVariable(c, TypeByte);
    StoreWToByte(c, temp);
    if (!keep) PopTempVariable(c);
    return {'B', temp, 0};
}

} // namespace

void LoadByteArrayElement(Compiler& c, uint8_t destKind, std::string_view destName, uint8_t destBit) {
    const LoadFrame f = BeginLoad(c);
    const ElementIndex index = ParseIndex(c);
    if (index.form != kNoForm) EmitArrayLoad(c, false, f.array, index, {'R', {}, 0});
    StoreWByKind(c, destKind, destName, destBit);
    EndLoad(c, f);
}

void LoadWordArrayElement(Compiler& c, uint8_t destKind, std::string_view destName, uint8_t destBit) {
    const LoadFrame f = BeginLoad(c);
    ElementIndex index = ParseIndex(c);
    if (index.form == 'E') index = SaveIndexFromW(c, false);
    const char form = WordDestinationForm(destKind, destName);
    if (index.form != kNoForm && form != kNoForm) EmitArrayLoad(c, true, f.array, index, {form, std::string(destName), destBit});
    EndLoad(c, f);
}

void StoreByteArrayElement(Compiler& c, const Operand& array, uint8_t valueKind, std::string_view valueName, uint8_t valueBit) {
    StoreElement(c, array, false, valueKind, valueName, valueBit);
}

void StoreWordArrayElement(Compiler& c, const Operand& array, uint8_t valueKind, std::string_view valueName, uint8_t valueBit) {
    StoreElement(c, array, true, valueKind, valueName, valueBit);
}

HeldElement HoldArrayElement(Compiler& c, std::string_view arrayAsmName, bool wordArray) {
    HeldElement held{std::string(arrayAsmName), wordArray, ParseIndex(c), false};
    if (held.index.form == 'E') {
        held.index = SaveIndexFromW(c, true);
        held.saved = true;
    }
    return held;
}
