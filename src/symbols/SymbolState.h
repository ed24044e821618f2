// The symbol, label and macro tables of one compilation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// TypeCode values. Rows of SymbolTable carry 0, 1, 3, 4, 8, 11, 13, 20, 21 and 22; the others
// occur only in OperandType while an operand or expression is parsed.
enum TypeCode : uint8_t {
    TypeByte = 0,
    TypeWord = 1,
    TypeLabel = 3,
    TypeDword = 4,
    TypeBit = 8,
    TypeConstant = 11,
    TypeWReg = 12,
    TypeFloatConstant = 13,
    TypeNegatedConstant = 14,
    TypeComplementedConstant = 15,
    TypeByteArray = 20,
    TypeWordArray = 21,
    TypeFloat = 22,
};

// SymbolKind values: what a row is and who entered it.
enum SymbolKind : uint8_t {
    KindRegister = 1,         // device register or predefined name
    KindUserVariable = 2,     // user variable, its byte parts, BIT pack bytes
    KindWorkRegister = 3,     // compiler work register, temporaries
    KindSystemVariable = 4,   // other compiler system variable
    KindConstant = 5,
    KindAlias = 6,            // also every BIT variable
    KindByteArrayHead = 8,
    KindWordArrayHead = 9,
    KindWordArrayHeadHigh = 10,
    KindByteArrayElement = 16,
    KindWordArrayElement = 17,
    KindFixedAddress = 19,    // declared AT an address, and its byte parts
    KindFixedByteArrayHead = 21,
    KindFixedWordArrayHead = 22,
    KindFixedWordArrayHeadHigh = 23,
    KindFixedByteArrayElement = 29,
    KindFixedWordArrayElement = 30,
    KindUnlistedVariable = 32,
    KindUnlistedConstant = 33,
    KindContextSave = 59,     // interrupt context-save byte, USB work byte
    KindUsbBuffer = 60,
};

struct SymbolRow {
    std::string Name;    // after the short-name rule
    std::string AsmName; // name in generated code, or a constant's decimal text
    uint32_t Value = 0;  // RAM address, constant value, or an alias target's address
    uint8_t Type = 0;    // TypeCode
    uint16_t Bit = 0;    // bit number of a BIT row, element count of an array head
    uint8_t Kind = 0;    // SymbolKind
    bool Listed = false; // written in the library file's variable listing
};

struct SymbolTable {
    static constexpr size_t Capacity = 5000;
    static constexpr size_t MaxNameLength = 34;
    std::vector<SymbolRow> rows; // SymbolCount == rows.size()
    uint32_t NextRamAddress = 0;
    uint32_t VariableBytesUsed = 0;
    uint32_t SystemVariableBytes = 0;
    uint32_t SystemVariableOverflow = 0; // system bytes wanted when they did not fit
    uint16_t SystemVariableCount = 0;    // compiler work registers placed
    bool OneBankFlag = false;            // every variable lies in the first bank
    // What the table of the pass before showed: passes 2 and 3 are arranged before their DIMs are
    // read again, so their OneBankFlag must not claim one bank for variables not yet declared.
    bool EarlierPassOneBank = true;
    bool TooManyVariables = false;
};

struct LabelTable {
    static constexpr size_t Capacity = 1000;
    static constexpr size_t DuplicateCapacity = 200;
    static constexpr size_t MaxNameLength = 32;
    std::vector<std::string> names;            // in definition order, filled in pass 1
    std::vector<uint32_t> DuplicateLabelLines; // source line numbers counted from 1
};

struct MacroEntry {
    std::string name;
    bool used = false;       // MacroUsedFlags
    uint8_t returnType = 0;  // MacroReturnTypes
    std::vector<std::string> calls; // the macros its body calls, as far as compiled
};

struct MacroTable {
    static constexpr size_t Capacity = 300;
    std::vector<MacroEntry> entries;
    uint8_t MacroReturnType = 0; // of the macro last found by FindMacro
    std::string Defining;        // the macro whose body is being compiled, empty outside one
};
