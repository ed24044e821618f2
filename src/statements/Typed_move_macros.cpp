#include "statements/Typed_move_macros.h"

#include <algorithm>
#include <vector>

#include "Compiler.h"
#include "declarations/Macros.h"
#include "emit/Float_registers.h"
#include "emit/Ram_banks.h"
#include "files/File_names.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Program_assembler_names.h"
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

// What each operand of a macro is, read from the kinds its word names: a constant, a RAM name, or a
// RAM name and a bit number for a BIT; W takes none. The RETURN_ forms name their source only.
enum class Role { Constant, Ram, BitNumber };

struct MoveOperands {
    std::vector<Role> roles;
    uint32_t constantBits = 32; // the width of the destination a constant goes into
};

void AddKindRoles(std::string_view kind, std::vector<Role>& roles) {
    if (kind == "NUM") return roles.push_back(Role::Constant);
    if (kind == "WREG" || kind == "RETURN") return;
    roles.push_back(Role::Ram);
    if (kind == "BIT") roles.push_back(Role::BitNumber);
}

uint32_t KindBits(std::string_view kind) {
    if (kind == "BIT") return 1;
    if (kind == "BYTE" || kind == "WREG") return 8;
    if (kind == "WORD") return 16;
    return 32;
}

MoveOperands OperandsOf(std::string_view word) {
    const size_t split = word.find('_');
    const std::string_view source = word.substr(0, split);
    const std::string_view destination = word.substr(split + 1);
    MoveOperands m;
    // A RETURN_ form's one kind is its source; the destination is the invocation's.
    AddKindRoles(source, m.roles);
    AddKindRoles(destination, m.roles);
    if (source == "NUM" && destination != "FLOAT") m.constantBits = KindBits(destination);
    return m;
}

std::vector<std::string_view> SplitOperands(std::string_view operands) {
    std::vector<std::string_view> list;
    if (operands.find_first_not_of(" \t") == std::string_view::npos) return list;
    size_t start = 0;
    for (;;) {
        const size_t comma = operands.find(',', start);
        std::string_view operand = operands.substr(start, comma == std::string_view::npos ? operands.npos : comma - start);
        const size_t first = operand.find_first_not_of(" \t");
        operand = first == std::string_view::npos ? std::string_view() : operand.substr(first, operand.find_last_not_of(" \t") - first + 1);
        list.push_back(operand);
        if (comma == std::string_view::npos) return list;
        start = comma + 1;
    }
}

bool IsPlainWord(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return IsWordChar(ch); });
}

bool IsConstantType(uint32_t type) {
    return type == TypeConstant || type == TypeNegatedConstant || type == TypeComplementedConstant || type == TypeFloatConstant;
}

// An assembler expression (upper case) made of numbers and constants only ("2+3", "KC*2"): as a RAM operand the
// assembler would take its value as a register address. One that names a variable ("ARR+1") is an
// address the program computes on purpose.
bool IsConstantExpressionText(Compiler& c, std::string_view text) {
    bool anyTerm = false;
    for (size_t k = 0; k < text.size();) {
        if (!IsWordChar(text[k])) {
            ++k;
            continue;
        }
        size_t end = k;
        while (end < text.size() && IsWordChar(text[end])) ++end;
        if (!IsConstantType(ResolveOperand(c, 0, text.substr(k, end - k)).type)) return false;
        anyTerm = true;
        k = end;
    }
    return anyTerm;
}

// A constant the destination cannot hold would be cut to its low bits by the macro: the program
// would store another number than the one it names. A negative constant stands for its two's
// complement at the width.
bool ConstantFits(int64_t value, uint32_t bits) {
    if (bits >= 32) return true;
    if (bits == 1) return value == 0 || value == 1;
    return value >= -(int64_t{1} << (bits - 1)) && value < (int64_t{1} << bits);
}

// The operands go to the assembler's macro as written, so each is checked here, at the program's
// line: a missing or extra operand, a name the assembler would not know, or a constant too wide for
// the destination would otherwise fail (or be cut) on a line of the device file.
bool CheckMoveOperands(Compiler& c, std::string_view word, std::string_view operands) {
    // A RETURN_ form hands its value to the invocation of the macro it is written in; outside one
    // there is none, and the assembler would find no destination.
    if (word.starts_with("RETURN_") && c.macros.Defining.empty())
        return ReportError(c, 1, std::string(word) + " is only allowed inside a MACRO"), false;
    const MoveOperands m = OperandsOf(word);
    const std::vector<std::string_view> list = SplitOperands(operands);
    const auto& parameters = c.macros.DefiningParameters;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].empty() || i >= m.roles.size()) break;
        const std::string text = UpperAscii(list[i]);
        // A parameter of the macro being defined is replaced by its argument.
        if (std::find(parameters.begin(), parameters.end(), text) != parameters.end()) continue;
        if (!IsPlainWord(text)) {
            if (m.roles[i] == Role::Ram && IsConstantExpressionText(c, text)) return ReportError(c, 21, std::string(list[i])), false;
            continue;
        }
        const bool name = IsNameStartChar(text[0]);
        if (name && m.roles[i] != Role::Constant && (c.device.AssemblerNames.contains(text) || c.labels.AssemblerFileIncluded))
            continue;
        // In a macro's body a name may be one the invocation gives the assembler (RETURN_VAR, a
        // #LOCAL label): only the invocation can tell.
        const bool inMacro = !c.macros.Defining.empty();
        if (inMacro && ResolveOperand(c, 0, text).type == kUnresolvedType) continue;
        const auto operand = ResolveReportedOperand(c, text);
        if (!operand) return false;
        const bool constant = operand->type == TypeConstant;
        if (m.roles[i] == Role::Ram && (constant || operand->type == TypeLabel || operand->type == TypeFloatConstant))
            return ReportError(c, 21, std::string(list[i])), false;
        if (m.roles[i] != Role::Ram && !constant && !(m.roles[i] == Role::Constant && operand->type == TypeFloatConstant))
            return ReportError(c, 1, "'" + std::string(list[i]) + "' must be a constant value for " + std::string(word)), false;
        const auto value = static_cast<int32_t>(ReadNumericLiteral(operand->asmName).value);
        const uint32_t bits = m.roles[i] == Role::BitNumber ? 3 : m.constantBits;
        const bool fits = m.roles[i] == Role::BitNumber ? value >= 0 && value <= 7 : !constant || ConstantFits(value, bits);
        if (!fits)
            return ReportError(c, 1, "Value " + std::to_string(value) + " does not fit the destination of " + std::string(word)), false;
    }
    if (list.size() < m.roles.size() || std::find(list.begin(), list.end(), std::string_view()) != list.end())
        return ReportErrorCode(c, 15), false;
    if (list.size() > m.roles.size())
        return ReportError(c, 1, std::string(word) + " takes " + std::to_string(m.roles.size()) + " operand" + (m.roles.size() == 1 ? "" : "s")), false;
    return true;
}

// The operands go to the assembler as typed, except the one-letter variables and constants of the
// program, which the assembler file knows by their prefixed names (B is _B there), wherever they
// stand in an operand (B + 1 is _B + 1). A one-letter parameter of the macro being defined stays as
// it is: the assembler replaces it by the argument.
std::string AssemblerOperands(Compiler& c, std::string_view operands) {
    std::string written;
    const auto& parameters = c.macros.DefiningParameters;
    for (size_t k = 0; k < operands.size();) {
        if (!IsWordChar(operands[k])) {
            written += operands[k++];
            continue;
        }
        size_t end = k;
        while (end < operands.size() && IsWordChar(operands[end])) ++end;
        std::string word(operands.substr(k, end - k));
        // A number's letters ($1F, 0X1F, 1E) are not names.
        const bool number = k > 0 && (operands[k - 1] == '$' || operands[k - 1] == '%');
        if (word.size() == 1 && !number && IsNameStartChar(word[0]) &&
            std::find(parameters.begin(), parameters.end(), UpperAscii(word)) == parameters.end())
            MangleShortName(c, word);
        written += word;
        k = end;
    }
    return written;
}

} // namespace

void CompileTypedMoveMacro(Compiler& c) {
    const TypedMoveMacro* move = FindTypedMoveMacro(c.cur.StatementWord);
    if (!move) return;
    if (move->word.starts_with("RETURN_")) NoteMacroGivesValue(c);
    if (move->work != FloatWork::None) {
        RequestRoutine(c, &LibraryRequests::NeedFloatPackage);
        if (move->work == FloatWork::IntegerToFloat)
            DeclareFullFloatRegisterSet(c);
        else
            DeclareFloatToIntWork(c);
        RequestRoutine(c, move->request);
    }
    const std::string operands = ReadStatementText(c);
    if (!CheckMoveOperands(c, move->word, operands)) return;
    // The 12-bit macros change only the bank bits that differ from the bank the assembler variable
    // ram_bank names (the other cores' macros select with banksel or Movff); where the selected bank
    // is unknown that name is stale, so bank 0 is selected outright first and named.
    if (c.device.core == Core::Bits12 && c.out.CurrentRamBank == kUnknownRamBank) ResetRamBank(c);
    EmitAsmLine(c, "\t" + LowerAscii(move->word) + " " + InProgramSpelling(c, AssemblerOperands(c, operands)));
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
