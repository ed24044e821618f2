#include "statements/Data_tables.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Compiler.h"
#include "commands/Memory_commands.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Moves.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "expr/Constant_operand.h"
#include "expr/Float_interpreter.h"
#include "expr/Interpreter.h"
#include "expr/Operand_loader.h"
#include "expr/Value_destination.h"
#include "expr/Variable_counter.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Array_functions/Array_functions.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

// The read pointer is a system variable of its own: a temporary could be handed out again by a
// statement that restores the temporaries' depth.
constexpr std::string_view kPointer = "DT@PTR";
constexpr std::string_view kPointerHigh = "DT@PTRH";
constexpr std::string_view kTableLabel = "T@Start";
constexpr size_t kBytesPerRow = 6;

// ---- items -------------------------------------------------------------------------------------

enum class ItemSize { None, Byte, Word, Dword, Float };

std::string ByteText(uint32_t value, int byte) { return std::to_string((value >> (8 * byte)) & 255); }

void AddFloatBytes(Compiler& c, std::vector<std::string>& bytes) {
    for (const std::string& text : c.lit.EncodedFloatBytes.texts) bytes.push_back(text);
}

// The bytes of a number by its size; X extends a negative literal's sign into the bytes it fills.
void AddNumberBytes(uint32_t value, ItemSize size, bool negative, std::vector<std::string>& bytes) {
    const std::string fill = negative ? "255" : "0";
    const int natural = value < 256 ? 1 : value < 65536 ? 2 : 4;
    const int count = size == ItemSize::Byte ? 1 : size == ItemSize::Word ? 2 : size == ItemSize::Dword ? 4 : natural;
    for (int byte = 0; byte < count; ++byte)
        bytes.push_back(byte < natural ? ByteText(value, byte) : fill);
}

// A label's address as assembler expressions, lowest byte first. Forced to FLOAT it is refused in
// the words of the table's form: Retlw lines on the 14-bit core, byte texts on the 16-bit core and
// in the EEPROM table.
// A data statement without a value places no byte: refused, as the table it stands for would be
// read past its end.
bool ListMissing(Compiler& c) {
    if (!IsStatementEndChar(PeekNonBlank(c)) && c.cur.LinePos < c.cur.LineLength) return false;
    ReportErrorCode(c, 15);
    return true;
}

bool AddLabelBytes(Compiler& c, std::string_view statement, const std::string& label, ItemSize size, std::vector<std::string>& bytes) {
    if (size == ItemSize::Float) {
        const bool byteTexts = c.device.core == Core::Bits18 || statement == "EDATA";
        ReportError(c, 1, byteTexts ? "Cannot force a FLOAT value to a labels's address" : "Cannot force a LABEL's address as a FLOAT value");
        return false;
    }
    const int count = size == ItemSize::Byte ? 1 : size == ItemSize::Dword ? 4 : 2;
    bytes.push_back(label + "&255");
    for (int byte = 1; byte < count; ++byte) bytes.push_back("(" + label + ">>" + std::to_string(8 * byte) + ")&255");
    return true;
}

// Characters as numbers: the assembler would read a backslash in a quoted string as an escape.
bool AddStringBytes(Compiler& c, std::string_view statement, std::vector<std::string>& bytes) {
    auto& cur = c.cur;
    ++cur.LinePos;
    for (; cur.LinePos < cur.LineLength; ++cur.LinePos) {
        const char ch = cur.TypedAt(cur.LinePos);
        if (ch == '"' || ch == '\x1c') {
            ++cur.LinePos;
            return true;
        }
        if (ch != '\r' && ch != '\n' && ch != '\0') bytes.push_back(std::to_string(static_cast<unsigned char>(ch)));
    }
    ReportError(c, 32, statement);
    return false;
}

// A floating-point constant is written as its four FLOAT bytes in an item of no size or of FLOAT
// size, and as the integer it is read as in an item of any other size.
bool HoldsInteger(ItemSize size) { return size != ItemSize::None && size != ItemSize::Float; }

bool AddFloatConstantBytes(Compiler& c, std::string_view text, ItemSize size, std::vector<std::string>& bytes) {
    if (HoldsInteger(size)) {
        AddNumberBytes(static_cast<uint32_t>(FloatConstantAsInteger(c, text)), size, false, bytes);
        return true;
    }
    EncodeFloatConstant(c, text);
    AddFloatBytes(c, bytes);
    return true;
}

// The text of a scanned floating-point constant expression, the cursor left on the character that
// ended it.
std::string FoldedFloatText(Compiler& c) {
    const std::string text = FormatSingle(EvalFloatConstantExpr(c));
    --c.cur.LinePos;
    return text;
}

bool AddExpressionBytes(Compiler& c, ItemSize size, std::vector<std::string>& bytes) {
    if (c.expr.scan.ExprIsFloatConstant) return AddFloatConstantBytes(c, FoldedFloatText(c), size, bytes);
    const auto value = static_cast<uint32_t>(EvaluateConstantExpression(c));
    --c.cur.LinePos;
    AddNumberBytes(value, size, false, bytes);
    return true;
}

bool AddOperandBytes(Compiler& c, std::string_view statement, ItemSize size, std::vector<std::string>& bytes) {
    const char sign = PeekNonBlank(c);
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15), false;
    const std::optional<Operand> resolved = ResolveReportedOperand(c, word);
    if (!resolved) return false;
    const std::string text = resolved->asmName;
    uint32_t value = 0;
    switch (resolved->type) {
    case TypeLabel: return AddLabelBytes(c, statement, text, size, bytes);
    case TypeFloatConstant: return AddFloatConstantBytes(c, text, size, bytes);
    case TypeConstant:
    case TypeNegatedConstant:
    case TypeComplementedConstant: value = ParseNumericLiteral(c, text); break;
    default:
        value = GetVariableAddress(c, word);
        // Retlw tables only: the address of a variable is rarely what such a table wants.
        if (c.device.core == Core::Bits14 && statement != "EDATA") ReportReminder(c, 1, "Using address of variable in LDATA table");
        break;
    }
    if (size == ItemSize::Float) {
        EncodeFloatConstant(c, std::to_string(value));
        return AddFloatBytes(c, bytes), true;
    }
    AddNumberBytes(value, size, sign == '-' || sign == '~', bytes);
    return true;
}

bool ReadItemSize(Compiler& c, ItemSize& size) {
    const std::string word = PeekDottedWord(c);
    size = ItemSize::None;
    if (word == "BIT") return ReportError(c, 1, "Cannot force a BIT length for a value"), false;
    if (word == "BYTE") size = ItemSize::Byte;
    if (word == "WORD") size = ItemSize::Word;
    if (word == "DWORD") size = ItemSize::Dword;
    if (word == "FLOAT") size = ItemSize::Float;
    if (size != ItemSize::None) ReadWord(c);
    return true;
}

// The constants an item of a size word holds: its bytes, read unsigned or as two's complement
// (WORD -5 is 65531). A value wider than them would be stored cut.
constexpr ConstantRange kByteItem{-128, 255};
constexpr ConstantRange kWordItem{-32768, 65535};

bool ReadDataItem(Compiler& c, std::string_view statement, std::vector<std::string>& bytes) {
    ItemSize size = ItemSize::None;
    if (!ReadItemSize(c, size)) return false;
    if (PeekNonBlank(c) == '"') {
        if (size != ItemSize::None)
            ReportWarning(c, 1, "Cannot force a character string into set data lengths. Directive will be ignored");
        return AddStringBytes(c, statement, bytes);
    }
    if (OperandMissing(c)) return false;
    if (size == ItemSize::Byte && RefuseConstantOutside(c, kByteItem)) return false;
    if (size == ItemSize::Word && RefuseConstantOutside(c, kWordItem)) return false;
    if (CountOperands(c) > 1) return AddExpressionBytes(c, size, bytes);
    return AddOperandBytes(c, statement, size, bytes);
}

// ---- the table ---------------------------------------------------------------------------------

void WriteRows18(Compiler& c, const std::vector<std::string>& bytes) {
    for (size_t first = 0; first < bytes.size(); first += kBytesPerRow) {
        std::string row = "\tDB ";
        for (size_t k = first; k < bytes.size() && k < first + kBytesPerRow; ++k) row += (k > first ? "," : "") + bytes[k];
        EmitAsmLine(c, row);
    }
}

// 16-bit core: rows of whole program words; an odd last byte waits for the next DATA statement or
// the table's end.
void WriteTableBytes(Compiler& c, std::vector<std::string> bytes) {
    if (c.device.core != Core::Bits18) {
        for (const std::string& byte : bytes) EmitRetlw(c, byte);
        return;
    }
    std::string& pending = c.stmt.DataPendingByte;
    if (!pending.empty()) bytes.insert(bytes.begin(), pending);
    pending.clear();
    if (bytes.size() % 2 != 0) {
        pending = bytes.back();
        bytes.pop_back();
    }
    WriteRows18(c, bytes);
}

void IncrementPointer(Compiler& c) {
    // W must survive: it holds the byte's address.
    EmitIncfF(c, kPointer);
    EmitSkpnz(c);
    EmitIncfF(c, kPointerHigh);
}

// A computed jump onto the Retlw of the byte: the pointer's high byte goes into PCLATH, with the
// carry of the low addition, so the table may cross any 256-word boundary.
void WriteReader14(Compiler& c) {
    EmitMovlw(c, "high " + std::string(kTableLabel));
    EmitAddwfW(c, kPointerHigh);
    EmitMovwf(c, "PCLATH");
    EmitMovlw(c, "low " + std::string(kTableLabel));
    EmitAddwfW(c, kPointer);
    EmitSkpnc(c);
    EmitIncfF(c, "PCLATH");
    IncrementPointer(c);
    ResetRamBank(c);
    EmitMovwf(c, "PCL");
}

void WriteReader18(Compiler& c) {
    const std::string table(kTableLabel);
    EmitMovlw(c, "low " + table);
    EmitAddwfW(c, kPointer);
    EmitMovwf(c, "TBLPTRL");
    EmitMovlw(c, "high " + table);
    EmitAddwfcW(c, kPointerHigh);
    EmitMovwf(c, "TBLPTRH");
    EmitMovlw(c, table + " >> 16");
    EmitMovwf(c, "TBLPTRU");
    EmitClrw(c);
    EmitAddwfcF(c, "TBLPTRU");
    IncrementPointer(c);
    EmitAsmLine(c, "\tTblrd *");
    EmitMovfw(c, "TABLAT");
    ResetRamBank(c);
    EmitReturn(c);
}

void OpenDataTable(Compiler& c) {
    auto& s = c.stmt;
    s.DataTablePresent = true;
    s.DataReaderLabel = NewLabel(c, kDataReaderLabel);
    s.DataEndLabel = NewLabel(c, kDataEndLabel);
    DeclareSystemVariable(c, TypeWord, kPointer);
    LoadWordConstant(c, "0", kPointer);
    EmitJump(c, s.DataEndLabel);
    PostLabel(c, s.DataReaderLabel);
    c.device.core == Core::Bits18 ? WriteReader18(c) : WriteReader14(c);
    EmitAsmLine(c, kTableLabel);
}

bool DataTableReady(Compiler& c, std::string_view statement) {
    if (c.stmt.DataTablePresent) return true;
    ReportError(c, 1, "There is NO data to " + std::string(statement));
    return false;
}

// One byte from the table into W.
// The reader moves the pointer on, under a READ of the code an interrupt handler interrupted.
void CallReader(Compiler& c) {
    NoteHandlerRegister(c, kPointer);
    NoteHandlerRegister(c, kPointerHigh);
    EmitCall(c, c.stmt.DataReaderLabel);
}

// `count` bytes, lowest first, into name, nameH, nameHH, nameHHH.
void ReadBytesInto(Compiler& c, const std::string& name, int count) {
    static constexpr std::string_view kSuffixes[] = {"", "H", "HH", "HHH"};
    for (int byte = 0; byte < count; ++byte) {
        CallReader(c);
        StoreWToByte(c, name + std::string(kSuffixes[byte]));
    }
}

// The pointer := the index at the cursor (of READ or RESTORE). A label is no index: its address is
// a program-memory address, and the reader would jump that far past the table's start.
bool SetPointerFromIndex(Compiler& c, std::string_view statement) {
    const std::string word = PeekDottedWord(c);
    if (FindMacro(c, 0, word)) return ReportError(c, 34, word), false;
    c.expr.scan.ExprHasLabel = false;
    const bool expression = CountOperands(c) > 1;
    bool label = c.expr.scan.ExprHasLabel;
    if (!label && !expression && !word.empty()) label = ResolveOperand(c, 0, word).type == TypeLabel;
    if (label) {
        const std::string text = expression ? "LABEL names not supported as part of expression in " : "LABEL names not supported as variable with ";
        return ReportError(c, 1, text + std::string(statement) + ". Use LREAD instead"), false;
    }
    return LoadOperandInto(c, TypeWord, kPointer, 0);
}

// A table placed where the statement stands: Retlw lines (14-bit core), or DB rows of whole words
// (16-bit core). There an odd last byte waits for the next statement of the same kind, as DATA's
// does, so that the table reads the same on every core; the pad byte goes in only where the table
// ends.
void WriteStatementBytes(Compiler& c, std::string_view statement, std::vector<std::string>& bytes) {
    if (c.device.core != Core::Bits18) {
        for (const std::string& byte : bytes) EmitRetlw(c, byte);
        return;
    }
    auto& s = c.stmt;
    if (!s.PlacedPendingByte.empty()) bytes.insert(bytes.begin(), s.PlacedPendingByte);
    s.PlacedPendingByte.clear();
    if (bytes.size() % 2 != 0) {
        s.PlacedPendingByte = bytes.back();
        s.PlacedPendingStatement = std::string(statement);
        bytes.pop_back();
    }
    WriteRows18(c, bytes);
}

// Program words of CDATA on the 14-bit core: each value is one word, 0 to 16383. A wider value
// would be cut, or take a second word and move every value after it.
constexpr int64_t kCdataWordLimit = 16383;

bool RefuseWiderThanCdataWord(Compiler& c, int64_t value) {
    if (value >= 0 && value <= kCdataWordLimit) return false;
    ReportError(c, 1, "Value does not fit a 14-bit word: CDATA values on a 14-bit core device are 0 to 16383");
    return true;
}

bool AddCdataWords(Compiler& c, int64_t value, std::vector<std::string>& words) {
    if (RefuseWiderThanCdataWord(c, value)) return false;
    words.push_back(std::to_string(value));
    return true;
}

constexpr std::string_view kCdataForcing =
    " is not supported with CDATA on a 14-bit core device. Use LDATA instead, or switch to a 16-bit core device";

bool ReadCdataItem(Compiler& c, std::vector<std::string>& words) {
    const std::string size = PeekDottedWord(c);
    if (size == "BIT") return ReportError(c, 1, "Cannot force a BIT length for a value"), false;
    if (size == "BYTE" || size == "DWORD" || size == "FLOAT")
        return ReportError(c, 1, "Forcing a " + size + std::string(kCdataForcing)), false;
    const bool wordForced = size == "WORD";
    if (wordForced) ReadWord(c);
    if (PeekNonBlank(c) == '"') {
        std::vector<std::string> characters;
        if (!AddStringBytes(c, "CDATA", characters)) return false;
        words.insert(words.end(), characters.begin(), characters.end());
        return true;
    }
    if (OperandMissing(c)) return false;
    // A negative constant is refused with the rest: its two's complement would not fit 14 bits.
    const std::optional<double> folded = PeekConstantValue(c);
    const bool floatBytes = !wordForced && c.expr.scan.ExprIsFloatConstant;
    if (folded && !floatBytes && RefuseWiderThanCdataWord(c, static_cast<int64_t>(*folded))) return false;
    if (CountOperands(c) > 1) {
        if (c.expr.scan.ExprIsFloatConstant) {
            if (!wordForced) return ReportError(c, 1, "Floating point" + std::string(kCdataForcing)), false;
            return AddCdataWords(c, static_cast<uint32_t>(FloatConstantAsInteger(c, FoldedFloatText(c))), words);
        }
        const auto value = static_cast<uint32_t>(EvaluateConstantExpression(c));
        --c.cur.LinePos;
        return AddCdataWords(c, value, words);
    }
    const std::string word = ReadDottedWord(c);
    const std::optional<Operand> resolved = ResolveReportedOperand(c, word);
    if (!resolved) return false;
    switch (resolved->type) {
    case TypeLabel: return words.push_back(resolved->asmName), true;
    // A WORD item holds the integer the constant is read as; an item of no size the FLOAT's bytes.
    case TypeFloatConstant:
        if (wordForced) return AddCdataWords(c, static_cast<uint32_t>(FloatConstantAsInteger(c, resolved->asmName)), words);
        ReportWarning(c, 1, "CDATA tables not suitable for floating point because of the 14-bit limit. Use LDATA instead");
        EncodeFloatConstant(c, resolved->asmName);
        for (const std::string& byte : c.lit.EncodedFloatBytes.texts) words.push_back(byte);
        return true;
    case TypeConstant:
    case TypeNegatedConstant:
    case TypeComplementedConstant: return AddCdataWords(c, ParseNumericLiteral(c, resolved->asmName), words);
    default: return AddCdataWords(c, GetVariableAddress(c, word), words);
    }
}

bool ReadCdataWords(Compiler& c, std::vector<std::string>& words) {
    if (ListMissing(c)) return false;
    c.cur.ItemCount = 0;
    while (!IsStatementEndChar(PeekNonBlank(c)) && c.cur.LinePos < c.cur.LineLength) {
        if (!ReadCdataItem(c, words)) return false;
        const char next = PeekNonBlank(c);
        if (!CheckItemEnd(c)) return false;
        if (IsStatementEndChar(next)) break;
    }
    return true;
}

// LREAD's reads: 14-bit core through read@dat at PP8, stepping PP8 between bytes; 16-bit core through
// c@read at the table pointer, which gives two bytes a call (W and TABLAT).
void ReadProgramByte14(Compiler& c, const std::string& name, bool step) {
    if (step) {
        EmitIncfF(c, "PP8");
        EmitSkpnz(c);
        EmitIncfF(c, "PP8H");
    }
    RequestRoutine(c, &LibraryRequests::NeedReadit);
    EmitCall(c, "read@dat");
    if (!name.empty()) StoreWToByte(c, name);
}

void ReadProgramBytes(Compiler& c, const ValueDestination& dest, const std::string& entry) {
    const bool core16 = c.device.core == Core::Bits18;
    int width = 1;
    if (dest.kind == TypeWord || dest.kind == TypeWordArray) width = 2;
    if (dest.kind == TypeDword || dest.kind == TypeFloat) width = 4;
    const bool intoW = dest.kind == TypeWReg || dest.kind == TypeByteArray || dest.kind == TypeBit;
    static constexpr std::string_view kSuffixes[] = {"", "H", "HH", "HHH"};
    for (int byte = 0; byte < width; ++byte) {
        const std::string name = intoW ? std::string() : dest.name + std::string(kSuffixes[byte]);
        if (!core16) {
            ReadProgramByte14(c, name, byte > 0);
        } else if (byte % 2 == 0) {
            if (byte == 2) StepTablePointer(c);
            RequestRoutine(c, &LibraryRequests::NeedCread);
            EmitCall(c, entry);
            if (!name.empty()) StoreWToByte(c, name);
        } else {
            MoveByte(c, "TABLAT", name);
        }
    }
    if (dest.kind == TypeBit) StoreWToBit(c, dest.name, dest.bit);
}

} // namespace

bool ReadDataItems(Compiler& c, std::string_view statement, std::vector<std::string>& bytes) {
    if (ListMissing(c)) return false;
    c.cur.ItemCount = 0;
    while (!IsStatementEndChar(PeekNonBlank(c)) && c.cur.LinePos < c.cur.LineLength) {
        if (!ReadDataItem(c, statement, bytes)) return false;
        const char next = PeekNonBlank(c);
        if (!CheckItemEnd(c)) return false;
        if (IsStatementEndChar(next)) break;
    }
    return true;
}

void CompileData(Compiler& c) {
    EmitSourceLineMarker(c);
    auto& s = c.stmt;
    // A DATA statement after the table's end would stand in the running code, at offsets the reader
    // never reaches.
    if (s.DataTablePresent && s.DataEndPlaced)
        return ReportError(c, 1, "DATA statements must follow each other: other statements already closed the DATA table");
    // The program has one table, read from its start: the assembler writes a macro's body at each
    // call, which would place the table once per call, or never.
    if (!c.macros.Defining.empty())
        return ReportError(c, 1, "DATA cannot stand in the body of MACRO " + c.macros.Defining +
                                     ", which the assembler writes out at each call: the one DATA table would be placed once per call, or never. "
                                     "Put the DATA statements outside every MACRO");
    if (ListMissing(c)) return;
    if (!s.DataTablePresent) OpenDataTable(c);
    std::vector<std::string> bytes;
    ReadDataItems(c, "DATA", bytes);
    WriteTableBytes(c, std::move(bytes));
}

void CloseDataTable(Compiler& c) {
    auto& s = c.stmt;
    if (!s.DataTablePresent || s.DataEndPlaced) return;
    s.DataEndPlaced = true;
    if (!s.DataPendingByte.empty()) EmitAsmLine(c, "\tDB " + s.DataPendingByte + ",0");
    s.DataPendingByte.clear();
    PostLabel(c, s.DataEndLabel);
}

void CompileRead(Compiler& c) {
    EmitSourceLineMarker(c);
    if (!DataTableReady(c, "READ")) return;
    const std::string peeked = PeekDottedWord(c);
    if (FindMacro(c, 0, peeked)) return ReportError(c, 34, peeked);
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15);
    const std::optional<Operand> target = ResolveReportedOperand(c, word);
    if (!target) return;
    const std::string name = target->asmName;
    switch (target->type) {
    case TypeByte: ReadBytesInto(c, name, 1); break;
    case TypeWord: ReadBytesInto(c, name, 2); break;
    case TypeDword:
    case TypeFloat: ReadBytesInto(c, name, 4); break;
    case TypeBit:
        CallReader(c);
        StoreWToBit(c, name, static_cast<uint8_t>(target->bit));
        break;
    case TypeByteArray:
        UseSystemVariable(c, "PP0");
        ReadBytesInto(c, "PP0", 1);
        StoreByteArrayElement(c, *target, TypeByte, "PP0", 0);
        break;
    case TypeWordArray:
        DeclareSystemVariable(c, TypeWord, "PP0");
        ReadBytesInto(c, "PP0", 2);
        StoreWordArrayElement(c, *target, TypeWord, "PP0", 0);
        break;
    default: return ReportError(c, 21, word);
    }
    CheckStatementEnd(c);
}

void CompileReadValue(Compiler& c, const ValueDestination& dest) {
    EmitSourceLineMarker(c);
    if (!DataTableReady(c, "READ")) return;
    const char next = PeekNonBlank(c);
    if ((!PeekDottedWord(c).empty() || next == '(') && !SetPointerFromIndex(c, "READ")) return;
    switch (dest.kind) {
    case TypeWReg:
    case TypeByteArray: return CallReader(c);
    case TypeByte:
    case TypeConstant: return ReadBytesInto(c, dest.name, 1);
    case TypeWord:
    case TypeWordArray: return ReadBytesInto(c, dest.name, 2);
    case TypeDword:
    case TypeFloat: return ReadBytesInto(c, dest.name, 4);
    case TypeBit:
        CallReader(c);
        return StoreWToBit(c, dest.name, dest.bit);
    default: return;
    }
}

void EndPlacedTableRow(Compiler& c, std::string_view nextStatement) {
    auto& s = c.stmt;
    if (s.PlacedPendingByte.empty() || nextStatement == s.PlacedPendingStatement) return;
    bool& reminded = s.PlacedPendingStatement == "CDATA" ? s.CdataPresent : s.LdataPresent;
    if (!reminded) ReportReminder(c, 1, s.PlacedPendingStatement + " table is not an even number of bytes.");
    reminded = true;
    EmitAsmLine(c, "\tDB " + s.PlacedPendingByte + ",0");
    s.PlacedPendingByte.clear();
}

void CompileLdata(Compiler& c) {
    EmitSourceLineMarker(c);
    std::vector<std::string> bytes;
    ReadDataItems(c, "LDATA", bytes);
    WriteStatementBytes(c, "LDATA", bytes);
}

void CompileCdata(Compiler& c) {
    std::vector<std::string> bytes;
    if (c.device.core == Core::Bits18) {
        ReadDataItems(c, "CDATA", bytes);
        return WriteStatementBytes(c, "CDATA", bytes);
    }
    if (!ReadCdataWords(c, bytes)) return;
    for (const std::string& word : bytes) EmitAsmLine(c, "\tDATA " + word);
}

void CompileLreadValue(Compiler& c, const ValueDestination& dest) {
    if (c.device.core == Core::Bits12) return ReportError(c, 11, "LREAD");
    DeclareSystemVariable(c, TypeWord, "PP8");
    EmitSourceLineMarker(c);
    const bool labelAlone = AddressIsLabel(c);
    // A read inside an expression of labels keeps the label that the expression loaded before it.
    const std::string outer = std::exchange(c.stmt.AddressedLabel, std::string());
    if (LoadOperandInto(c, TypeWord, "PP8", 0)) {
        std::string entry = "c@read";
        if (c.device.core == Core::Bits18) {
            EmitMovff(c, "PP8", "TBLPTRL");
            EmitMovff(c, "PP8H", "TBLPTRH");
            entry = ProgramReadEntry(c, labelAlone);
        }
        c.stmt.AddressedLabel = outer;
        ReadProgramBytes(c, dest, entry);
    }
    c.stmt.AddressedLabel = outer;
}

void CompileEdata(Compiler& c) {
    if (c.device.EepromSize == 0) return ReportError(c, 1, "No EEPROM memory on this device");
    RequestRoutine(c, &LibraryRequests::NeedEdataTable);
    std::vector<std::string> bytes;
    ReadDataItems(c, "EDATA", bytes);
    auto& table = c.stmt.EdataTable;
    table.insert(table.end(), bytes.begin(), bytes.end());
    if (table.size() > c.device.EepromSize) {
        const size_t excess = table.size() - c.device.EepromSize;
        ReportWarning(c, 1, "EDATA has exceeded eeprom capacity on this device by " + std::to_string(excess) +
                                (excess == 1 ? " Byte" : " Bytes"));
    }
    CheckStatementEnd(c);
}

void CompileRestore(Compiler& c) {
    EmitSourceLineMarker(c);
    if (!DataTableReady(c, "RESTORE")) return;
    if (PeekNonBlank(c) != '(') {
        const std::string word = PeekDottedWord(c);
        if (FindMacro(c, 0, word)) return ReportError(c, 34, word);
        if (word.empty()) {
            LoadWordConstant(c, "0", kPointer);
            CheckStatementEnd(c);
            return;
        }
    }
    if (SetPointerFromIndex(c, "RESTORE")) CheckStatementEnd(c);
}
