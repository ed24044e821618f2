#include "commands/Memory_commands.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Compiler.h"
#include "commands/Command_operands.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Stores.h"
#include "expr/Operand_loader.h"
#include "expr/Parser.h"
#include "expr/Variable_counter.h"
#include "frontend/Keywords.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "statements/Value_function_table.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// More than 256 bytes need the two-byte address EEADRH:EEADR.
bool LargeEeprom(const Compiler& c) { return c.device.EepromSize > 256; }

// The program-memory address register, a WORD named by its low byte.
std::string_view CodeAddressRegister(const Compiler& c) { return c.device.core == Core::Bits18 ? "TBLPTRL" : "EEADR"; }

constexpr std::string_view kNoEeprom = "No eeprom memory on this Device";

} // namespace

bool AddressIsLabel(Compiler& c) {
    const std::string word = PeekDottedWord(c);
    if (word.empty() || ValueKeywordLookup(word).IsKeyword() || CountOperands(c) > 1) return false;
    const Operand operand = ResolveOperand(c, 0, word);
    return operand.type == TypeLabel;
}

std::string ProgramReadEntry(Compiler& c, bool labelAlone) {
    const std::string label = c.stmt.AddressedLabel;
    if (label.empty()) return "c@read";
    if (labelAlone) {
        EmitMovlw(c, "upper " + label);
    } else {
        // The offset is added in 16 bits: the sum is below the label's low 16 bits only when it
        // carried past them.
        EmitMovlw(c, "low " + label);
        EmitSubwfW(c, "TBLPTRL");
        EmitMovlw(c, "high " + label);
        EmitSubwfbW(c, "TBLPTRH");
        EmitMovlw(c, "upper " + label);
        EmitSkpc(c);
        EmitMovlw(c, "(upper " + label + ") + 1");
    }
    EmitMovwf(c, "TBLPTRU");
    return "c@rdu";
}

void StepTablePointer(Compiler& c) { EmitAsmLine(c, "\tTblrd *+"); }

namespace {

// "16F877A's 256-byte EEPROM (0 to 255)"
std::string EepromText(const Compiler& c) {
    const uint32_t size = c.device.EepromSize;
    return c.device.DeviceName + "'s " + std::to_string(size) + "-byte EEPROM (0 to " + std::to_string(size - 1) + ")";
}

// A constant address must lie within the part's EEPROM: the address register would drop its upper
// bits and the byte land at another address, over data the program keeps there; a negative one
// would be its two's complement. The address is the whole operand, an expression of constants
// folded: a statement's runs to its comma, EREAD's to the end of the expression it stands in
// (EREAD 12 * 256 reads address 3072), as the code that loads it reads it. False after a report.
bool CheckConstantEepromAddress(Compiler& c, std::optional<uint64_t>* constant = nullptr) {
    const std::string peeked = PeekDottedWord(c);
    if (peeked.empty() || ValueKeywordLookup(peeked).IsKeyword()) return true;
    const std::optional<double> folded = PeekConstantValue(c);
    if (!folded) return true;
    if (*folded < 0) return !RefuseConstantOutside(c, {0, c.device.EepromSize - int64_t{1}});
    const auto address = static_cast<uint64_t>(*folded);
    if (constant != nullptr) *constant = address;
    if (address < c.device.EepromSize) return true;
    ReportError(c, 1, "EEPROM address " + std::to_string(address) + " is past the end of the " + EepromText(c));
    return false;
}

// The address operand into the register of the kind (a BYTE or WORD register, or W), a statement's
// constant held to the register's width. A command used as a value goes straight into the register;
// a label is refused with labelRefusal when one is given. False after a refusal.
bool LoadAddress(Compiler& c, uint8_t kind, std::string_view reg, std::string_view labelRefusal, bool statement) {
    if (RefuseMacroOperand(c)) return false;
    const std::string peeked = PeekDottedWord(c);
    const bool wholeCall = ValueKeywordLookup(peeked).IsKeyword() && !CallStartsExpression(c, peeked);
    if (wholeCall && CompileValueFunction(c, peeked, {kind, std::string(reg), 0})) return true;
    if (!labelRefusal.empty() && AddressIsLabel(c)) {
        ReportError(c, 1, labelRefusal);
        return false;
    }
    return statement ? LoadCountInto(c, kind, reg) : LoadOperandInto(c, kind, reg, 0);
}

// ---------------------------------------------------------------------------------------------
// EREAD and CREAD: the value read, stored by the destination's width.

constexpr std::string_view kUpperBytes[] = {"H", "HH", "HHH"};

int WidthOf(uint8_t kind) {
    switch (kind) {
    case TypeWord:
    case TypeWordArray: return 2;
    case TypeDword:
    case TypeFloat: return 4;
    default: return 1;
    }
}

// W holds the first byte; each further one comes from the next call of the routine. A FLOAT
// receives the bytes as they are, without conversion.
void StoreEepromBytes(Compiler& c, const ValueDestination& d) {
    switch (d.kind) {
    case TypeBit: return StoreWToBit(c, d.name, d.bit);
    case TypeByte:
    case TypeWord:
    case TypeWordArray:
    case TypeDword:
    case TypeFloat: break;
    default: return; // W, or a BYTE array element: the byte stays in W
    }
    StoreWToByte(c, d.name);
    for (int k = 1; k < WidthOf(d.kind); ++k) {
        EmitCall(c, "ee_rd@w");
        StoreWToByte(c, d.name + std::string(kUpperBytes[k - 1]));
    }
}

void CompileEreadBody(Compiler& c, const ValueDestination& d) {
    // The 12-bit library has no EEPROM routine to call.
    if (c.device.core == Core::Bits12) return ReportError(c, 11, "EREAD");
    if (c.device.EepromSize == 0) return ReportError(c, 1, kNoEeprom);
    RequestRoutine(c, &LibraryRequests::NeedEread);
    const bool large = LargeEeprom(c);
    if (!CheckConstantEepromAddress(c)) return;
    if (!LoadAddress(c, large ? TypeWord : TypeWReg, large ? "EEADR" : "", "Label names not supported as EREAD address", false)) return;
    EmitCall(c, large ? "ee_rd@w" : "ee_rd");
    StoreEepromBytes(c, d);
}

// The pointer past the bytes read so far: on the 16-bit core c@read has moved it by one already
// (it reads two bytes), on the 14-bit core it points at the word just read.
void StepCodePointer(Compiler& c) {
    if (c.device.core == Core::Bits18) return StepTablePointer(c);
    const std::string reg(CodeAddressRegister(c));
    EmitIncfF(c, reg);
    EmitSkpnz(c);
    EmitIncfF(c, reg + "H");
}

// W holds the low byte of what c@read read: the next byte is in TABLAT (16-bit core) or the upper
// bits of the program word in EEDATH (14-bit core).
void StoreCodeWord(Compiler& c, const std::string& low, const std::string& high) {
    if (c.device.core == Core::Bits18) {
        StoreWToByte(c, low);
        MoveByte(c, "TABLAT", high);
    } else {
        StoreWToByte(c, low);
        MoveByte(c, "EEDATH", high);
    }
}

void StoreCodeBytes(Compiler& c, const ValueDestination& d, const std::string& entry) {
    switch (d.kind) {
    case TypeByte: return StoreWToByte(c, d.name);
    case TypeBit: return StoreWToBit(c, d.name, d.bit);
    case TypeWord:
    case TypeWordArray: return StoreCodeWord(c, d.name, d.name + "H");
    case TypeDword:
    case TypeFloat:
        StoreCodeWord(c, d.name, d.name + "H");
        StepCodePointer(c);
        EmitCall(c, entry);
        return StoreCodeWord(c, d.name + "HH", d.name + "HHH");
    default: return;
    }
}

void CompileCreadBody(Compiler& c, const ValueDestination& d) {
    if (c.device.core != Core::Bits18 && !c.device.FlashCapable) return ReportError(c, 1, "Device not compatible with CREAD");
    RequestRoutine(c, &LibraryRequests::NeedCread);
    // A constant address, an expression of constants folded, goes into a 16-bit pointer, as
    // CWRITE's and CERASE's do.
    if (RefuseConstantOutside(c, {0, 65535})) return;
    const bool labelAlone = AddressIsLabel(c);
    // A read inside an expression of labels keeps the label that the expression loaded before it.
    const std::string outer = std::exchange(c.stmt.AddressedLabel, std::string());
    const bool loaded = LoadAddress(c, TypeWord, CodeAddressRegister(c), "", false);
    const std::string entry = loaded && c.device.core == Core::Bits18 ? ProgramReadEntry(c, labelAlone) : "c@read";
    c.stmt.AddressedLabel = outer;
    if (!loaded) return;
    EmitCall(c, entry);
    StoreCodeBytes(c, d, entry);
}

// ---------------------------------------------------------------------------------------------
// The item lists of EWRITE and CWRITE.

// One byte to be put into W before a write call.
struct ByteSource {
    enum Kind { Literal, Variable, Bit, InW } kind;
    std::string text; // the literal's assembler text, or the variable's name
    uint8_t bit = 0;
};

void LoadW(Compiler& c, const ByteSource& s) {
    switch (s.kind) {
    case ByteSource::Literal: return EmitMovlw(c, s.text);
    case ByteSource::Variable: return MoveByteToW(c, s.text);
    case ByteSource::Bit: return MoveBitToW(c, s.text, s.bit);
    case ByteSource::InW: return;
    }
}

ByteSource LiteralByte(uint32_t value) { return {ByteSource::Literal, std::to_string(value & 255)}; }
ByteSource VariableByte(std::string name) { return {ByteSource::Variable, std::move(name)}; }

// The bytes of a variable of the width, lowest first.
void AddVariableBytes(std::vector<ByteSource>& bytes, const std::string& name, int width) {
    bytes.push_back(VariableByte(name));
    for (int k = 1; k < width; ++k) bytes.push_back(VariableByte(name + std::string(kUpperBytes[k - 1])));
}

// What an item was, for the 14-bit core's grouping of its bytes into program words.
enum class ItemShape { Narrow, Word, Dword, Constant, FloatConstant, Label };

struct Item {
    ItemShape shape = ItemShape::Narrow;
    uint32_t value = 0; // of a constant
    std::vector<ByteSource> bytes;
};

// Where the items go: the data EEPROM, or program memory as bytes (16-bit core) or words (14-bit).
enum class Target { Eeprom, CodeBytes, CodeWords };

// An expression: the EEPROM takes the two bytes of its WORD value (four of a DWORD), program memory
// one byte (16-bit core) or one word (14-bit).
void ReadExpressionItem(Compiler& c, Target target, Item& item) {
    const bool dword = target == Target::Eeprom && c.expr.scan.ExprHasDword;
    if (target == Target::CodeBytes) {
        UseSystemVariable(c, "PP7");
        CompileExpression(c, TypeByte, "PP7", 0);
        item.bytes.push_back(VariableByte("PP7"));
        return;
    }
    DeclareSystemVariable(c, dword ? TypeDword : TypeWord, "PP7");
    CompileExpression(c, dword ? TypeDword : TypeWord, "PP7", 0);
    item.shape = dword ? ItemShape::Dword : ItemShape::Word;
    AddVariableBytes(item.bytes, "PP7", dword ? 4 : 2);
}

// One operand, read and resolved; false after a report.
bool ReadOperandItem(Compiler& c, Item& item) {
    const std::string word = ReadOperandWord(c);
    if (word.empty()) return false;
    const std::optional<Operand> resolved = ResolveReportedOperand(c, word);
    if (!resolved) return false;
    const std::string name = resolved->asmName;
    switch (resolved->type) {
    case TypeConstant: {
        const uint32_t value = ReadNumericLiteral(name).value;
        item.shape = ItemShape::Constant;
        item.value = value;
        const int width = value <= 255 ? 1 : value <= 65535 ? 2 : 4;
        for (int k = 0; k < width; ++k) item.bytes.push_back(LiteralByte(value >> (8 * k)));
        return true;
    }
    case TypeFloatConstant:
        item.shape = ItemShape::FloatConstant;
        item.value = static_cast<uint32_t>(EncodeFloatConstant(c, name));
        for (const uint8_t byte : c.lit.EncodedFloatBytes.bytes) item.bytes.push_back(LiteralByte(byte));
        return true;
    case TypeByte: item.bytes.push_back(VariableByte(name)); return true;
    case TypeBit: item.bytes.push_back({ByteSource::Bit, name, static_cast<uint8_t>(resolved->bit)}); return true;
    case TypeWord: item.shape = ItemShape::Word; AddVariableBytes(item.bytes, name, 2); return true;
    case TypeDword:
    case TypeFloat: item.shape = ItemShape::Dword; AddVariableBytes(item.bytes, name, 4); return true;
    case TypeByteArray:
        c.cur.TokenBuffer = word;
        LoadByteArrayElement(c, TypeWReg, "", 0);
        item.bytes.push_back({ByteSource::InW, ""});
        return true;
    case TypeWordArray: {
        c.cur.TokenBuffer = word;
        const std::string temp = PushTempVariable(c, TypeWord);
        LoadWordArrayElement(c, TypeWord, temp, 0);
        PopTempVariable(c);
        item.shape = ItemShape::Word;
        AddVariableBytes(item.bytes, temp, 2);
        return true;
    }
    case TypeLabel:
        // The high byte first, as the program-memory address is written everywhere else.
        item.shape = ItemShape::Label;
        item.bytes.push_back({ByteSource::Literal, "high " + name});
        item.bytes.push_back({ByteSource::Literal, "low " + name});
        return true;
    default: ReportError(c, 21, word); return false;
    }
}

bool ReadItem(Compiler& c, Target target, Item& item) {
    if (RefuseMacroOperand(c) || OperandMissing(c)) return false;
    if (CountOperands(c) > 1) {
        ReadExpressionItem(c, target, item);
        return true;
    }
    return ReadOperandItem(c, item);
}

// The routine that writes the byte in W and moves the address on by one, for every byte of an item
// and every character of a string. With more than 256 bytes of EEPROM the address is loaded into
// EEADRH:EEADR before the writes: they enter at ee_wr@w, past ee_wr's clearing of EEADRH.
std::string_view WriteRoutine(const Compiler& c, Target target) {
    if (target != Target::Eeprom) return "c@write";
    return LargeEeprom(c) ? "ee_wr@w" : "ee_wr";
}

void WriteBytes(Compiler& c, const std::vector<ByteSource>& bytes, std::string_view routine) {
    for (const ByteSource& byte : bytes) {
        LoadW(c, byte);
        EmitCall(c, routine);
    }
}

// A program word of the 14-bit core: EEDATH := its upper six bits, W := its low byte.
void WriteProgramWord(Compiler& c, const ByteSource& low, const ByteSource* high) {
    if (high == nullptr) EmitClrf(c, "EEDATH");
    else if (high->kind == ByteSource::Literal) LoadByteConstant(c, high->text, "EEDATH");
    else MoveByte(c, high->text, "EEDATH");
    LoadW(c, low);
    EmitCall(c, "c@write");
}

constexpr uint32_t kProgramWordLimit = 16383; // 14 bits

// The 14-bit core writes whole program words of 14 bits: a value that does not fit is refused rather
// than written with its upper bits lost.
bool WriteProgramWords(Compiler& c, const Item& item) {
    const auto& b = item.bytes;
    switch (item.shape) {
    case ItemShape::FloatConstant:
        ReportError(c, 1, "Floating point constants cannot be written to 14-bit program memory");
        return false;
    case ItemShape::Constant:
        if (item.value <= 255) {
            WriteProgramWord(c, b[0], nullptr);
        } else if (item.value <= 65535) {
            if (item.value > kProgramWordLimit) {
                ReportError(c, 1, "Value " + std::to_string(item.value) + " does not fit in a 14-bit program word");
                return false;
            }
            WriteProgramWord(c, b[0], &b[1]);
        } else {
            if ((item.value & 0xFFFF) > kProgramWordLimit || (item.value >> 16) > kProgramWordLimit) {
                ReportError(c, 1, "Value cannot be seperated into two 14-bit words");
                return false;
            }
            WriteProgramWord(c, b[0], &b[1]);
            WriteProgramWord(c, b[2], &b[3]);
        }
        return true;
    case ItemShape::Label: WriteProgramWord(c, b[1], &b[0]); return true;
    case ItemShape::Word: WriteProgramWord(c, b[0], &b[1]); return true;
    case ItemShape::Dword:
        WriteProgramWord(c, b[0], &b[1]);
        WriteProgramWord(c, b[2], &b[3]);
        return true;
    case ItemShape::Narrow: WriteProgramWord(c, b[0], nullptr); return true;
    }
    return true;
}

// A quoted string: each character as typed, one byte (one program word) each.
bool WriteString(Compiler& c, Target target, std::string_view statement, size_t& written) {
    auto& cur = c.cur;
    if (target == Target::CodeWords) EmitClrf(c, "EEDATH");
    const std::string_view routine = WriteRoutine(c, target);
    for (++cur.LinePos; cur.LinePos < cur.LineLength; ++cur.LinePos) {
        const auto ch = static_cast<unsigned char>(cur.TypedAt(cur.LinePos));
        if (ch == '"') {
            ++cur.LinePos;
            return true;
        }
        EmitMovlw(c, std::to_string(ch));
        EmitCall(c, routine);
        ++written;
    }
    ReportError(c, 32, statement);
    return false;
}

// written counts the bytes the item puts into the data EEPROM.
bool WriteItem(Compiler& c, Target target, std::string_view statement, size_t& written) {
    if (PeekNonBlank(c) == '"') return WriteString(c, target, statement, written);
    Item item;
    if (!ReadItem(c, target, item)) return false;
    if (target == Target::CodeWords) return WriteProgramWords(c, item);
    WriteBytes(c, item.bytes, WriteRoutine(c, target));
    written += item.bytes.size();
    return true;
}

// ", [item, item ...]" after the address.
// From a constant EEPROM address (start) the bytes must end within the EEPROM: the address register
// steps on from its last value to 0 and the rest would overwrite the bytes at the start.
void WriteItemList(Compiler& c, Target target, std::string_view statement, std::optional<uint64_t> start = std::nullopt) {
    if (!ExpectComma(c) || !ExpectOpenBracket(c)) return;
    c.cur.ItemCount = 0;
    size_t written = 0;
    for (;;) {
        if (!WriteItem(c, target, statement, written)) return;
        const char next = PeekNonBlank(c);
        if (!CheckBracketItemEnd(c)) return;
        if (next != ',') break;
    }
    const char close = PeekNonBlank(c);
    if (!ExpectCloseBracket(c, close)) return;
    ++c.cur.LinePos;
    if (start && *start + written > c.device.EepromSize) {
        ReportError(c, 1, std::string(statement) + " of " + std::to_string(written) + " bytes from address " + std::to_string(*start) +
                              " runs past the end of the " + EepromText(c));
        return;
    }
    CheckStatementEnd(c);
}

} // namespace

void CompileEread(Compiler& c, const ValueDestination& dest) {
    EmitSourceLineMarker(c);
    CompileEreadBody(c, dest);
}

void CompileCread(Compiler& c, const ValueDestination& dest) {
    EmitSourceLineMarker(c);
    CompileCreadBody(c, dest);
}

void CompileEwrite(Compiler& c) {
    EmitSourceLineMarker(c);
    if (c.device.EepromSize == 0) return ReportError(c, 1, kNoEeprom);
    RequestRoutine(c, &LibraryRequests::NeedEwrite);
    const bool large = LargeEeprom(c);
    std::optional<uint64_t> start;
    if (!CheckConstantEepromAddress(c, &start)) return;
    if (!LoadAddress(c, large ? TypeWord : TypeByte, "EEADR", "Label names not allowed as EWRITE address", true)) return;
    WriteItemList(c, Target::Eeprom, "EWRITE", start);
}

void CompileCwrite(Compiler& c) {
    EmitSourceLineMarker(c);
    if (!c.device.FlashCapable) return ReportError(c, 1, "Device not compatible with CWRITE");
    RequestRoutine(c, &LibraryRequests::NeedCwrite);
    // c@write keeps the value and its address while it rewrites the block around it.
    DeclareSystemVariable(c, TypeWord, "PP0");
    if (c.device.core != Core::Bits18) UseSystemVariable(c, "PP1");
    if (!LoadAddress(c, TypeWord, CodeAddressRegister(c), "", true)) return;
    WriteItemList(c, c.device.core == Core::Bits18 ? Target::CodeBytes : Target::CodeWords, "CWRITE");
}

void CompileCerase(Compiler& c) {
    EmitSourceLineMarker(c);
    if (!c.device.FlashCapable) return ReportError(c, 1, "Device not compatible with CWRITE");
    RequestRoutine(c, &LibraryRequests::NeedCerase);
    if (!LoadAddress(c, TypeWord, "TBLPTRL", "", true)) return;
    EmitCall(c, "c@erase2");
    PeekNonBlank(c);
}

