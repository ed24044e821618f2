#include "declarations/Variable_declarations.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "Compiler.h"
#include "expr/Interpreter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// One row of a variable: the suffix of its name and its TypeCode.
struct BytePart {
    std::string_view suffix;
    uint8_t type;
};

constexpr BytePart kByteRows[] = {{"", TypeByte}};
constexpr BytePart kWordRows[] = {{"", TypeWord}, {"H", TypeByte}};
// The "HH" part of a DWORD is typed WORD, so that it covers the two upper bytes.
constexpr BytePart kDwordRows[] = {{"", TypeDword}, {"H", TypeByte}, {"HH", TypeWord}, {"HHH", TypeByte}};
constexpr BytePart kFloatRows[] = {{"", TypeFloat}, {"H", TypeByte}, {"HH", TypeByte}, {"HHH", TypeByte}};

constexpr std::array<std::string_view, 4> kByteSuffixes = {"", "H", "HH", "HHH"};

bool IsDuplicate(Compiler& c, const std::string& name) {
    std::string probe = name;
    return CheckDuplicateVariable(c, probe);
}

std::optional<Operand> LookUpQuietly(Compiler& c, const std::string& name) {
    std::string probe = name;
    return LookupVariable(c, 0, probe);
}

// Looks the name up with a report when it is missing.
std::optional<Operand> LookUpReporting(Compiler& c, const std::string& name) {
    std::string probe = name;
    return LookupVariable(c, 1, probe);
}

// The constant expression after AT, with the cursor left on the character that ended it.
uint32_t ReadAtAddress(Compiler& c) {
    ReadWord(c);
    const auto address = static_cast<uint32_t>(EvaluateConstantExpression(c));
    if (c.cur.LinePos > 0) --c.cur.LinePos;
    return address;
}

bool IsFixedByteKind(uint8_t kind) {
    return kind == KindFixedAddress || kind == KindFixedByteArrayElement || kind == KindFixedWordArrayElement;
}

std::string AtHexAddress(uint32_t address) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), digits[address & 15]);
        address >>= 4;
    } while (address != 0);
    return "$" + text;
}

// The context-save byte the address is: one of the bytes an interrupt handler saves W, STATUS ...
// in, or on the 14-bit core a byte at W's offset in another bank of the part, kept free in every
// bank since W is saved before the bank is known (an address past the part's banks is no memory at
// all). Null for none.
const SymbolRow* ContextSaveByteAt(const Compiler& c, uint32_t address) {
    constexpr uint32_t kBankSize = 128;
    const bool wOffsetInABank = c.device.core == Core::Bits14 && address / kBankSize < c.device.ChipRamBanks;
    for (const SymbolRow& row : c.symbols.rows) {
        if (row.Kind != KindContextSave) continue;
        if (row.Value == address || (wOffsetInABank && row.Name == "WSAVE" && row.Value % kBankSize == address % kBankSize)) return &row;
    }
    return nullptr;
}

// The bytes AT gave the rows from firstRow on must be general-purpose RAM: past the RAM the
// assembler folds the address onto the registers of bank 0 (INDF, TMR0, PCL, STATUS ...), and over a
// register the variable would change the hardware. (Bytes that another AT variable has are allowed:
// the equates warn of them.) False after a refusal.
bool CheckFixedBytes(Compiler& c, const std::string& name, uint32_t at, size_t firstRow) {
    const SymbolRows& rows = c.symbols.rows;
    for (size_t i = firstRow; i < rows.size(); ++i) {
        if (!IsFixedByteKind(rows[i].Kind) || RamBankOfAddress(c, rows[i].Value) != kNoRamBank) continue;
        const std::string head = "'" + ShownName(name) + "' AT " + AtHexAddress(at) + " does not fit the RAM: address " + AtHexAddress(rows[i].Value);
        if (const SymbolRow* save = ContextSaveByteAt(c, rows[i].Value))
            ReportError(c, 1, head + " is general-purpose RAM that the interrupt handler's context save holds (" + save->Name +
                                  "). Choose another address");
        else
            ReportError(c, 1, head + " is no general-purpose RAM (a register, or no memory)");
        return false;
    }
    return true;
}

bool AddRamRow(Compiler& c, const std::string& name, uint8_t type, uint8_t kind, bool listed) {
    return AddSymbol(c, true, name, kind, listed, {.type = type, .asmName = name});
}

bool AddValueRow(Compiler& c, const std::string& name, uint8_t type, uint32_t value, const std::string& asmName, uint16_t bit,
                 uint8_t kind, bool listed) {
    return AddSymbol(c, false, name, kind, listed, {.type = type, .value = value, .bit = bit, .asmName = asmName});
}

void AddVariableRows(Compiler& c, const std::string& name, std::span<const BytePart> rows, uint8_t kind) {
    bool first = true;
    for (const BytePart& part : rows) {
        AddRamRow(c, name + std::string(part.suffix), part.type, kind, first);
        ++c.symbols.NextRamAddress;
        first = false;
    }
}

// A multi-byte variable's upper bytes are named by suffixes (CNT, CNTH): a name declared before
// that is spelt like one of them would be written twice in the .ASM.
bool RefuseTakenPartName(Compiler& c, const std::string& name, std::span<const BytePart> rows) {
    for (const BytePart& part : rows.subspan(1)) {
        const std::string partName = name + std::string(part.suffix);
        if (!LookUpQuietly(c, partName)) continue;
        ReportError(c, 1, "'" + ShownName(partName) + "' is already declared, and " + ShownName(name) + " needs that name for one of its bytes");
        return true;
    }
    return false;
}

// The one family of BYTE, WORD, DWORD and FLOAT declarers: they differ only in their rows.
void DeclareVariable(Compiler& c, const std::string& name, std::span<const BytePart> rows) {
    const std::string option = PeekDottedWord(c);
    auto& next = c.symbols.NextRamAddress;
    if (option == "SYSTEM") {
        const uint8_t type = rows.front().type;
        if (const auto known = LookUpQuietly(c, name); known && known->type != type)
            return ReportError(c, 1, "Variable '" + ShownName(name) + "' Declared earlier as a different type");
        ReadWord(c);
        return DeclareSystemVariable(c, type, name);
    }
    if (IsDuplicate(c, name) || RefuseTakenPartName(c, name, rows)) return;
    if (option == "AT") {
        const uint32_t kept = next;
        const size_t firstRow = c.symbols.rows.size();
        const uint32_t at = next = ReadAtAddress(c);
        AddVariableRows(c, name, rows, KindFixedAddress);
        next = kept;
        CheckFixedBytes(c, name, at, firstRow);
        return;
    }
    if (option == "NO_LIST") {
        ReadWord(c);
        return AddVariableRows(c, name, rows, KindUnlistedVariable);
    }
    AddVariableRows(c, name, rows, KindUserVariable);
}

// Where an array is placed: at its own address (AT), or where the arrangement puts it.
struct ArrayPlacement {
    bool fixed = false;
};

// Reads what follows an array's type word; false after a refusal.
bool ReadArrayPlacement(Compiler& c, ArrayPlacement& placement) {
    const std::string option = PeekDottedWord(c);
    if (option == "SYSTEM") {
        ReportError(c, 1, "ARRAYS not allowed as SYSTEM variables");
        return false;
    }
    if (option == "NO_LIST") {
        ReportError(c, 1, "Cannot hide an ARRAY");
        return false;
    }
    if (option != "AT") return true;
    placement.fixed = true;
    c.symbols.NextRamAddress = ReadAtAddress(c);
    // An array AT an address is never moved past a gap between banks (its elements stand where the
    // address says or the array is refused), so NON_BANKED asks for nothing more.
    if (PeekDottedWord(c) == "NON_BANKED") ReadWord(c);
    return true;
}

std::string ElementName(const std::string& array, uint32_t index) { return array + "#" + std::to_string(index); }
std::string PackByteName(uint32_t k) { return "B#VR" + std::to_string(k); }

void AddElementRow(Compiler& c, const std::string& name, uint8_t type, uint8_t kind, bool skipGap) {
    if (skipGap) SkipBankGap(c);
    AddRamRow(c, name, type, kind, false);
    ++c.symbols.NextRamAddress;
}

// An array's head rows name the address of element 0 and hold no byte of their own: they leave the
// byte count before the elements are counted against the RAM.
void UncountHead(Compiler& c, bool added) {
    if (added && c.symbols.VariableBytesUsed > 0) --c.symbols.VariableBytesUsed;
}

bool AddArrayHead(Compiler& c, const std::string& name, uint8_t type, uint32_t count, uint8_t kind) {
    return AddSymbol(c, true, name, kind, true, {.type = type, .bit = count, .asmName = name});
}

bool StartArray(Compiler& c, const std::string& name) { return !IsDuplicate(c, name); }

// Bits above 7 of a multi-byte variable live in its higher bytes.
struct SelectedBit {
    std::string byteName;
    uint32_t bit = 0;
    uint32_t offset = 0;
};

SelectedBit SelectBit(const std::string& base, uint32_t bit) {
    const uint32_t offset = bit / 8;
    return {base + std::string(kByteSuffixes[offset]), bit % 8, offset};
}

bool IsNumericConstantType(uint32_t type) { return type == TypeConstant || type == TypeFloatConstant; }

// The parts that DeclareCastAlias makes, by the word after the dot.
enum class CastSuffix { Base, H, HH, HHH, HighByte };

struct CastForm {
    std::string_view part;
    std::string_view refusal; // "Cannot " + refusal + " from a ..."
    uint8_t type;
    CastSuffix suffix;
    bool refusesByte;
    bool refusesWord;
    bool withHighRow; // LOWWORD and HIGHWORD also make name+"H"
};

constexpr CastForm kCastForms[] = {
    {"WORD", "cast a WORD", TypeWord, CastSuffix::Base, false, false, false},
    {"DWORD", "cast a DWORD", TypeDword, CastSuffix::Base, false, false, false},
    {"FLOAT", "cast a FLOAT", TypeFloat, CastSuffix::Base, false, false, false},
    {"LOWBYTE", "extract a LOWBYTE", TypeByte, CastSuffix::Base, false, false, false},
    {"BYTE0", "extract a LOWBYTE", TypeByte, CastSuffix::Base, false, false, false},
    {"HIGHBYTE", "extract a HIGHBYTE", TypeByte, CastSuffix::HighByte, true, false, false},
    {"BYTE1", "extract a HIGHBYTE", TypeByte, CastSuffix::H, true, false, false},
    {"BYTE2", "extract BYTE2", TypeByte, CastSuffix::HH, true, true, false},
    {"BYTE3", "extract a HIGHBYTE", TypeByte, CastSuffix::HHH, true, false, false},
    {"LOWWORD", "extract a LOWWORD", TypeWord, CastSuffix::Base, false, false, true},
    {"WORD0", "extract a LOWWORD", TypeWord, CastSuffix::Base, false, false, true},
    {"HIGHWORD", "extract a HIGHWORD", TypeWord, CastSuffix::HH, true, true, true},
    {"WORD1", "extract a HIGHWORD", TypeWord, CastSuffix::HH, true, true, true},
};

const CastForm* FindCastForm(std::string_view part) {
    for (const CastForm& form : kCastForms)
        if (form.part == part) return &form;
    return nullptr;
}

// The refusal of a cast for the target's type, or an empty text.
std::string CastRefusal(const CastForm& form, uint32_t type) {
    const std::string head = "Cannot " + std::string(form.refusal) + " from a ";
    if (type == TypeBit) return head + "BIT type Variable";
    if (IsNumericConstantType(type)) return head + "Numeric Constant";
    if (type == TypeByte && form.refusesByte) return head + "BYTE type Variable";
    if (type == TypeWord && form.refusesWord) return head + "WORD type Variable";
    return "";
}

uint32_t CastOffset(CastSuffix suffix, uint32_t type) {
    switch (suffix) {
    case CastSuffix::Base: return 0;
    case CastSuffix::H: return 1;
    case CastSuffix::HH: return 2;
    case CastSuffix::HHH: return 3;
    case CastSuffix::HighByte: return type == TypeDword || type == TypeFloat ? 3 : 1;
    }
    return 0;
}

bool IsWide(uint32_t type) { return type == TypeDword || type == TypeFloat; }

// An alias of the bit that the constant named by `part` gives.
void DeclareBitOfConstant(Compiler& c, const std::string& name, const std::string& target, const Operand& variable,
                          const std::string& part) {
    std::string constantName = part;
    const auto constant = LookupVariable(c, 0, constantName);
    if (!constant || constant->type != TypeConstant) return RefuseBitName(c, target, part, variable.type);
    const uint32_t bit = constant->value;
    if (bit > 31) return ReportError(c, 1, "Bit number out of range! Only (0 to 31) allowed");
    const SelectedBit selected = SelectBit(variable.asmName, bit);
    const auto byte = LookUpReporting(c, selected.byteName);
    if (!byte) return;
    AddValueRow(c, name, TypeBit, byte->value, byte->asmName, static_cast<uint16_t>(selected.bit), KindAlias, true);
}

} // namespace

void DeclareByteVariable(Compiler& c, const std::string& name) { DeclareVariable(c, name, kByteRows); }
void DeclareWordVariable(Compiler& c, const std::string& name) { DeclareVariable(c, name, kWordRows); }
void DeclareDwordVariable(Compiler& c, const std::string& name) { DeclareVariable(c, name, kDwordRows); }
void DeclareFloatVariable(Compiler& c, const std::string& name) { DeclareVariable(c, name, kFloatRows); }

void DeclareBitVariable(Compiler& c, const std::string& name) {
    if (IsDuplicate(c, name)) return;
    auto& decl = c.decl;
    auto& pack = decl.bitPack;
    auto& next = c.symbols.NextRamAddress;
    if (pack.BitsGiven == 0 || pack.BitsGiven >= 8) {
        pack.BitsGiven = 0;
        ++pack.PackNumber;
        SkipBankGap(c);
        AddRamRow(c, PackByteName(pack.PackNumber), TypeByte, KindUserVariable, true);
        decl.BitPackAddress = next;
        ++next;
    }
    AddValueRow(c, name, TypeBit, decl.BitPackAddress, PackByteName(pack.PackNumber), static_cast<uint16_t>(pack.BitsGiven), KindAlias,
                true);
    ++pack.BitsGiven;
}

void DeclareByteArray(Compiler& c, const std::string& name, uint32_t count) {
    if (!StartArray(c, name)) return;
    auto& next = c.symbols.NextRamAddress;
    const uint32_t kept = next;
    const size_t firstRow = c.symbols.rows.size();
    ArrayPlacement placement;
    if (!ReadArrayPlacement(c, placement)) return;
    const bool fixed = placement.fixed;
    const uint32_t at = next;
    // Element k of an array AT an address is at that address + k: an element moved past a gap
    // between banks, or past bytes the compiler keeps, would split the array, and code that steps
    // a pointer through it (VARPTR, FSR) would reach other bytes. CheckFixedBytes refuses such an
    // array instead.
    const bool skipGap = !fixed;
    if (skipGap) SkipBankGap(c);
    UncountHead(c, AddArrayHead(c, name, TypeByteArray, count, fixed ? KindFixedByteArrayHead : KindByteArrayHead));
    const uint8_t elementKind = fixed ? KindFixedByteArrayElement : KindByteArrayElement;
    for (uint32_t i = 0; i < count; ++i) AddElementRow(c, ElementName(name, i), TypeByte, elementKind, skipGap);
    if (fixed) {
        next = kept;
        CheckFixedBytes(c, name, at, firstRow);
    }
}

void DeclareWordArray(Compiler& c, const std::string& name, uint32_t count) {
    if (!StartArray(c, name)) return;
    auto& next = c.symbols.NextRamAddress;
    const uint32_t kept = next;
    const size_t firstRow = c.symbols.rows.size();
    ArrayPlacement placement;
    if (!ReadArrayPlacement(c, placement)) return;
    const bool fixed = placement.fixed;
    const uint32_t at = next;
    // As for a BYTE array: an array AT an address keeps every byte where the address puts it.
    const bool skipGap = !fixed;
    if (skipGap) SkipBankGap(c);
    const uint32_t head = next;
    UncountHead(c, AddArrayHead(c, name, TypeWordArray, count, fixed ? KindFixedWordArrayHead : KindWordArrayHead));
    ++next;
    // The head's second row shares its address with element 0's high byte.
    if (skipGap) SkipBankGap(c);
    UncountHead(c, AddRamRow(c, name + "H", TypeByte, fixed ? KindFixedWordArrayHeadHigh : KindWordArrayHeadHigh, false));
    // At a fixed address the elements take their places here, element 0 on the head's two bytes: the
    // arrangement copies them as they stand. (Elsewhere the arrangement places them after the head.)
    if (fixed) next = head;
    const uint8_t elementKind = fixed ? KindFixedWordArrayElement : KindWordArrayElement;
    for (uint32_t i = 0; i < count; ++i) {
        AddElementRow(c, ElementName(name, i), TypeWord, elementKind, skipGap);
        AddElementRow(c, ElementName(name, i) + "H", TypeByte, elementKind, skipGap);
    }
    if (fixed) {
        next = kept;
        CheckFixedBytes(c, name, at, firstRow);
    }
}

void DeclareConstant(Compiler& c, const std::string& name, const std::string& valueText, bool floating) {
    if (IsDuplicate(c, name)) return;
    uint8_t kind = KindConstant;
    if (PeekDottedWord(c) == "NO_LIST") {
        ReadWord(c);
        kind = KindUnlistedConstant;
    }
    if (floating) {
        // The row's value is the constant truncated toward zero; the code uses its text and bytes.
        const auto value = static_cast<uint32_t>(EncodeFloatConstant(c, valueText));
        const auto encoded = c.lit.EncodedFloatBytes;
        AddValueRow(c, name, TypeFloatConstant, value, valueText, 0, kind, false);
        for (size_t k = 1; k < 4; ++k)
            AddValueRow(c, name + std::string(kByteSuffixes[k]), TypeConstant, encoded.bytes[k], encoded.texts[k], 0, kind, false);
        return;
    }
    const uint32_t value = ReadNumericLiteral(valueText).value;
    AddValueRow(c, name, TypeConstant, value, SignedDecimalText(value), 0, kind, false);
    const auto addPart = [&](std::string_view suffix, uint32_t part) {
        AddValueRow(c, name + std::string(suffix), TypeConstant, part, std::to_string(part), 0, kind, false);
    };
    if (value > 0xFF) addPart("H", (value >> 8) & 0xFF);
    if (value > 0xFFFF) {
        addPart("HH", (value >> 16) & 0xFF);
        addPart("HHH", value >> 24);
    }
}

void DeclareAlias(Compiler& c, const std::string& name, const std::string& target) {
    if (IsDuplicate(c, name)) return;
    if (FindLabel(c, 0, target)) {
        AddValueRow(c, name, TypeLabel, 0, target, 0, KindAlias, false);
        return;
    }
    const auto found = LookUpReporting(c, target);
    if (!found) return;
    const Operand t = *found;
    AddValueRow(c, name, static_cast<uint8_t>(t.type), t.value, t.asmName, static_cast<uint16_t>(t.bit),
                KindAlias, false);
    std::span<const BytePart> parts;
    if (t.type == TypeWord) parts = kWordRows;
    if (t.type == TypeDword) parts = kDwordRows;
    if (t.type == TypeFloat) parts = kFloatRows;
    for (size_t k = 1; k < parts.size(); ++k) {
        const std::string suffix(parts[k].suffix);
        AddValueRow(c, name + suffix, parts[k].type, t.value + static_cast<uint32_t>(k), t.asmName + suffix, 0, KindAlias,
                    false);
    }
}

void DeclareBitAlias(Compiler& c, const std::string& name, const std::string& target, const std::string& bitText) {
    if (IsDuplicate(c, name)) return;
    const uint32_t bit = ParseNumericLiteral(c, bitText);
    if (bit > 31) return ReportError(c, 1, "Bit out of range. Only 0 to 31 allowed");
    const auto found = LookUpReporting(c, target);
    if (!found) return;
    const Operand t = *found;
    const std::string shown = ShownName(target);
    switch (t.type) {
    case TypeConstant:
    case TypeFloatConstant: return ReportError(c, 1, "Cannot assign a bit to a constant declaration");
    case TypeBit: return ReportError(c, 1, "Cannot assign a bit, to a bit declaration");
    case TypeByte:
        if (bit > 7) return ReportError(c, 1, "Variable '" + shown + "' Only has 8-bits");
        AddValueRow(c, name, TypeBit, t.value, t.asmName, static_cast<uint16_t>(bit), KindAlias, true);
        return;
    case TypeWord:
        if (bit > 15) return ReportError(c, 1, "Variable '" + shown + "' Only has 16-bits");
        [[fallthrough]];
    case TypeDword:
    case TypeFloat: {
        const SelectedBit selected = SelectBit(t.asmName, bit);
        AddValueRow(c, name, TypeBit, t.value + selected.offset, selected.byteName, static_cast<uint16_t>(selected.bit),
                    KindAlias, false);
        return;
    }
    default: return;
    }
}

void DeclareCastAlias(Compiler& c, const std::string& name, const std::string& target, const std::string& part) {
    if (IsDuplicate(c, name)) return;
    const auto found = LookUpReporting(c, target);
    if (!found) return;
    const Operand t = *found;
    const bool wide = IsWide(t.type);
    if (part == "BYTE2" && !wide) return ReportError(c, 1, "Only DWORD or FLOAT type variables contain a 3rd BYTE");
    if (part == "BYTE3" && !wide) return ReportError(c, 1, "Only DWORD or FLOAT type variables contain a 4th BYTE");
    const CastForm* form = FindCastForm(part);
    if (!form) {
        // A bit by the name the device's include gives it in that register (PORTB.RB3, INTCON.GIE).
        if (const auto bit = RegisterBitNumber(c, target, t.asmName, part)) return DeclareBitAlias(c, name, target, std::to_string(*bit));
        return DeclareBitOfConstant(c, name, target, t, part);
    }
    if (const std::string refusal = CastRefusal(*form, t.type); !refusal.empty()) return ReportError(c, 1, refusal);
    const uint32_t offset = CastOffset(form->suffix, t.type);
    AddValueRow(c, name, form->type, t.value + offset, t.asmName + std::string(kByteSuffixes[offset]), 0, KindAlias, true);
    if (form->withHighRow)
        AddValueRow(c, name + "H", TypeByte, t.value + offset + 1, t.asmName + std::string(kByteSuffixes[offset + 1]), 0,
                    KindAlias, false);
}
