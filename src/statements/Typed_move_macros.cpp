#include "statements/Typed_move_macros.h"

#include <algorithm>
#include <vector>

#include "Compiler.h"
#include "emit/Float_registers.h"
#include "emit/Ram_banks.h"
#include "files/File_names.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Symbol_tables.h"

namespace {

enum class FloatWork {
    None,
    IntegerToFloat, // the full float register set
    FloatToInteger, // the work of INT@3232
};

struct TypedMoveMacro {
    std::string_view word;
    FloatWork work = FloatWork::None;
    bool LibraryRequests::*request = nullptr;
    bool keepsBank = false; // the RETURN_ forms leave the bank as the code before them had it
};

constexpr FloatWork ToFloat = FloatWork::IntegerToFloat;
constexpr FloatWork FromFloat = FloatWork::FloatToInteger;
constexpr FloatWork NoWork = FloatWork::None;

constexpr TypedMoveMacro kTypedMoveMacros[] = {
    {"NUM_WREG"},
    {"NUM_BYTE"},
    {"NUM_WORD"},
    {"NUM_BIT"},
    {"BYTE_WREG"},
    {"BYTE_BYTE"},
    {"BYTE_WORD"},
    {"BYTE_BIT"},
    {"WORD_WREG"},
    {"WORD_BYTE"},
    {"WORD_WORD"},
    {"WORD_BIT"},
    {"BIT_WREG"},
    {"BIT_BYTE"},
    {"BIT_WORD"},
    {"BIT_BIT"},
    {"WREG_BYTE"},
    {"WREG_WORD"},
    {"WREG_BIT"},
    {"NUM_DWORD"},
    {"BYTE_DWORD"},
    {"WORD_DWORD"},
    {"BIT_DWORD"},
    {"WREG_DWORD"},
    {"DWORD_WREG"},
    {"DWORD_BYTE"},
    {"DWORD_WORD"},
    {"DWORD_DWORD"},
    {"DWORD_BIT"},
    {"NUM_FLOAT"},
    {"BYTE_FLOAT", ToFloat, &LibraryRequests::NeedByteToFloat},
    {"DWORD_FLOAT", ToFloat, &LibraryRequests::NeedDwordToFloat},
    {"WORD_FLOAT", ToFloat, &LibraryRequests::NeedWordToFloat},
    {"BIT_FLOAT", ToFloat, &LibraryRequests::NeedByteToFloat},
    {"WREG_FLOAT", ToFloat, &LibraryRequests::NeedByteToFloat},
    {"FLOAT_WREG", FromFloat, &LibraryRequests::NeedFloatToDword},
    {"FLOAT_BYTE", FromFloat, &LibraryRequests::NeedFloatToDword},
    {"FLOAT_WORD", FromFloat, &LibraryRequests::NeedFloatToDword},
    {"FLOAT_DWORD", FromFloat, &LibraryRequests::NeedFloatToDword},
    {"FLOAT_FLOAT"},
    {"FLOAT_BIT", FromFloat, &LibraryRequests::NeedFloatToDword},
    {"RETURN_WREG", NoWork, nullptr, true},
    {"RETURN_BIT", NoWork, nullptr, true},
    {"RETURN_BYTE", NoWork, nullptr, true},
    {"RETURN_WORD", NoWork, nullptr, true},
    {"RETURN_DWORD", NoWork, nullptr, true},
    {"RETURN_FLOAT", NoWork, nullptr, true},
};
static_assert(std::size(kTypedMoveMacros) == 47);

const TypedMoveMacro* FindTypedMoveMacro(std::string_view word) {
    const auto* end = std::end(kTypedMoveMacros);
    const auto* found = std::find_if(std::begin(kTypedMoveMacros), end, [&](const TypedMoveMacro& m) { return m.word == word; });
    return found == end ? nullptr : found;
}

// The operands go to the assembler's macro as written; one left empty (a comma with nothing after it)
// would fail there, on a line of the device file rather than the program's.
bool HasEmptyOperand(std::string_view operands) {
    size_t start = 0;
    for (;;) {
        const size_t comma = operands.find(',', start);
        const std::string_view operand = operands.substr(start, comma == std::string_view::npos ? operands.npos : comma - start);
        if (operand.find_first_not_of(" \t") == std::string_view::npos) return true;
        if (comma == std::string_view::npos) return false;
        start = comma + 1;
    }
}

// The operands go to the assembler as typed, except a one-letter variable or constant of the program,
// which the assembler file knows by its prefixed name (B is _B there). A one-letter parameter of the
// macro being defined stays as it is: the assembler replaces it by the argument.
std::string AssemblerOperands(Compiler& c, std::string_view operands) {
    std::string written;
    size_t start = 0;
    for (;;) {
        const size_t comma = operands.find(',', start);
        std::string operand(operands.substr(start, comma == std::string_view::npos ? operands.npos : comma - start));
        const size_t first = operand.find_first_not_of(" \t");
        const size_t last = operand.find_last_not_of(" \t");
        if (first != std::string::npos && first == last) {
            std::string name = operand.substr(first, 1);
            const auto& parameters = c.macros.DefiningParameters;
            if (std::find(parameters.begin(), parameters.end(), name) == parameters.end()) {
                MangleShortName(c, name);
                operand.replace(first, 1, name);
            }
        }
        written += operand;
        if (comma == std::string_view::npos) return written;
        written += ',';
        start = comma + 1;
    }
}

} // namespace

void CompileTypedMoveMacro(Compiler& c) {
    const TypedMoveMacro* move = FindTypedMoveMacro(c.cur.StatementWord);
    if (!move) return;
    if (move->work != FloatWork::None) {
        RequestRoutine(c, &LibraryRequests::NeedFloatPackage);
        if (move->work == FloatWork::IntegerToFloat)
            DeclareFullFloatRegisterSet(c);
        else
            DeclareFloatToIntWork(c);
        RequestRoutine(c, move->request);
    }
    const std::string operands = ReadStatementText(c);
    if (HasEmptyOperand(operands)) return ReportErrorCode(c, 15);
    // The 12-bit macros change only the bank bits that differ from the bank the assembler variable
    // ram_bank names (the other cores' macros select with banksel or Movff); where the selected bank
    // is unknown that name is stale, so bank 0 is selected outright first and named.
    if (c.device.core == Core::Bits12 && c.out.CurrentRamBank == kUnknownRamBank) ResetRamBank(c);
    EmitAsmLine(c, "\t" + LowerAscii(move->word) + " " + AssemblerOperands(c, operands));
    // The macro leaves bank 0 selected; nothing needs writing to get there.
    if (!move->keepsBank) c.out.CurrentRamBank = 0;
}

std::span<const std::string_view> TypedMoveMacroWords() {
    static const std::vector<std::string_view> words = [] {
        std::vector<std::string_view> list;
        for (const TypedMoveMacro& move : kTypedMoveMacros) list.push_back(move.word);
        return list;
    }();
    return words;
}
