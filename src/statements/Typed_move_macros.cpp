#include "statements/Typed_move_macros.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

#include "Compiler.h"
#include "declarations/Macros.h"
#include "emit/Ram_banks.h"
#include "expr/Float_registers.h"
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

// One operand as typed: where it starts in the operand text, and its text without the blanks around it.
struct TypedOperand {
    size_t at = 0;
    std::string_view text;
};

// The end of a quoted character that opens at `at` ("A", ","), its closing quote included.
size_t QuotedEnd(std::string_view text, size_t at) {
    const size_t close = text.find('"', at + 1);
    return close == std::string_view::npos ? text.size() : close + 1;
}

// The operands between the commas; the comma of a quoted character (",") is the character's.
std::vector<TypedOperand> SplitOperands(std::string_view operands) {
    std::vector<TypedOperand> list;
    if (operands.find_first_not_of(" \t") == std::string_view::npos) return list;
    size_t start = 0;
    for (size_t k = 0;;) {
        if (k < operands.size() && operands[k] == '"') {
            k = QuotedEnd(operands, k);
            continue;
        }
        if (k < operands.size() && operands[k] != ',') {
            ++k;
            continue;
        }
        const std::string_view piece = operands.substr(start, k - start);
        const size_t first = piece.find_first_not_of(" \t");
        if (first == std::string_view::npos)
            list.push_back({start, {}});
        else
            list.push_back({start + first, piece.substr(first, piece.find_last_not_of(" \t") - first + 1)});
        if (k == operands.size()) return list;
        start = ++k;
    }
}

// The operands as typed, up to the statement's end: a quoted character (":", "'") is one number,
// whatever it holds.
std::string ReadOperandText(Compiler& c) {
    auto& cur = c.cur;
    PeekNonBlank(c);
    std::string text;
    bool quoted = false;
    for (; cur.LinePos < cur.LineLength; ++cur.LinePos) {
        const char ch = cur.Here();
        if (!quoted && IsStatementEndChar(ch)) break;
        if (ch == '"') quoted = !quoted;
        text += cur.TypedAt(cur.LinePos);
    }
    return text;
}

bool IsPlainWord(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return IsWordChar(ch); });
}

// A variable's word, a bit of one included (FLAGS.3).
bool IsDottedWord(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return IsWordChar(ch) || ch == '.'; });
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

bool IsParameter(const Compiler& c, const std::string& upper) {
    const auto& parameters = c.macros.DefiningParameters;
    return std::find(parameters.begin(), parameters.end(), upper) != parameters.end();
}

// The end of a number of the language's notation that starts at `at` ($F0, %1010, 0X1F, 12, 2.5E-3,
// "A"); `at` itself when none starts there. A lone $ is the assembler's current address.
size_t NumberEnd(std::string_view text, size_t at) {
    const auto wordEnd = [&](size_t k) {
        while (k < text.size() && IsWordChar(text[k])) ++k;
        return k;
    };
    const char ch = text[at];
    if (ch == '"') return QuotedEnd(text, at);
    if (ch == '$' || ch == '%') return at + 1 < text.size() && IsWordChar(text[at + 1]) ? wordEnd(at + 1) : at;
    const bool point = ch == '.' && at + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 1]));
    if (!std::isdigit(static_cast<unsigned char>(ch)) && !point) return at;
    size_t end = wordEnd(at);
    if (end + 1 < text.size() && text[end] == '.' && std::isdigit(static_cast<unsigned char>(text[end + 1]))) end = wordEnd(end + 1);
    // The sign of an exponent belongs to the number (2.5E-3).
    if (end + 1 < text.size() && (text[end] == '-' || text[end] == '+') && EndsInExponentMark(text.substr(at, end - at)))
        end = wordEnd(end + 1);
    return end;
}

// The value of an operand that is one constant, a minus sign allowed before it ("-2.5", "-KC"),
// and a FLOAT constant's text; the type stays unresolved for an expression or a name the program
// does not declare.
struct WholeConstant {
    uint32_t type = kUnresolvedType;
    int64_t value = 0;
    std::string floatText;
};

WholeConstant ReadWholeConstant(Compiler& c, std::string_view upper) {
    const bool negated = upper.starts_with('-');
    const std::string_view word = negated ? upper.substr(1) : upper;
    if (!IsDottedWord(word) && !IsExponentLiteral(word)) return {};
    const Operand operand = ResolveOperand(c, 0, word);
    WholeConstant whole;
    whole.type = operand.type;
    if (operand.type == TypeFloatConstant) whole.floatText = negated ? NegatedFloatText(operand.asmName) : operand.asmName;
    if (operand.type == TypeConstant) whole.value = (negated ? -1 : 1) * static_cast<int64_t>(static_cast<int32_t>(ReadNumericLiteral(operand.asmName).value));
    return whole;
}

// A name the assembler knows though the program declares none under it: one of the device's
// include, one its own assembler text defines, any when it includes assembler files of its own.
bool KnownToAssembler(const Compiler& c, const std::string& upper) {
    return IsNameStartChar(upper[0]) &&
           (c.device.AssemblerNames.contains(upper) || c.labels.AssemblerNames.Contains(upper) || c.labels.AssemblerFileIncluded);
}

// The four bytes of a FLOAT, lowest address first, as one number for the DWORD move that stores them.
std::string FloatBytesNumber(const std::array<uint8_t, 4>& bytes) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string number = "0x";
    for (size_t k = 4; k-- > 0;) number += {kDigits[bytes[k] >> 4], kDigits[bytes[k] & 15]};
    return number;
}

// The statement as the assembler takes it: the macro's name and its operands. NUM_FLOAT of a
// constant the compiler knows stores the constant's four bytes, encoded here as every FLOAT
// constant of the program is: the macro's own encoding, made while assembling, takes whole
// numbers alone, and cuts the bits that do not fit instead of rounding them.
struct WrittenMove {
    std::string macro;
    std::string operands;
};

std::string RefuseFloat(Compiler& c, std::string_view word, std::string_view text) {
    ReportError(c, 1, "'" + std::string(text) + "' is a FLOAT constant: " + std::string(word) + " takes an integer there");
    return {};
}

// A constant operand (upper case) as the macro takes it: each number of the language's notation
// written in decimal, since the assembler reads $ as its current address and % as the remainder;
// names (constants, parameters) stay for the assembler. A FLOAT constant in it is refused: the
// assembler's arithmetic is integer. Empty after a report.
std::optional<std::string> DecimalNumbers(Compiler& c, std::string_view word, std::string_view text) {
    std::string written;
    for (size_t k = 0; k < text.size();) {
        if (IsNameStartChar(text[k])) {
            size_t end = k;
            while (end < text.size() && IsWordChar(text[end])) ++end;
            const std::string name(text.substr(k, end - k));
            const uint32_t type = ResolveOperand(c, 0, name).type;
            if (type == TypeFloatConstant) return RefuseFloat(c, word, name), std::nullopt;
            // A name no one defines would stop the assembler on a line of the device file.
            if (type == kUnresolvedType && !KnownToAssembler(c, name) && !IsParameter(c, name) && c.macros.Defining.empty())
                return ResolveReportedOperand(c, name), std::nullopt;
            written += name;
            k = end;
            continue;
        }
        const size_t end = NumberEnd(text, k);
        if (end == k) {
            written += text[k++];
            continue;
        }
        const std::string_view number = text.substr(k, end - k);
        const auto operand = ResolveReportedOperand(c, number);
        if (!operand) return std::nullopt;
        if (operand->type == TypeFloatConstant) return RefuseFloat(c, word, number), std::nullopt;
        written += operand->asmName;
        k = end;
    }
    return written;
}

// The operand in upper case with each quoted character ("A", "a", ",") written as its code, as
// the language reads one where a number stands; a longer quoted text stays, for its refusal.
std::string CharacterCodes(std::string_view typed) {
    std::string text;
    for (size_t k = 0; k < typed.size();) {
        const size_t end = typed[k] == '"' ? QuotedEnd(typed, k) : k + 1;
        if (end == k + 3 && typed[k + 2] == '"')
            text += std::to_string(static_cast<unsigned char>(typed[k + 1]));
        else
            text += UpperAscii(typed.substr(k, end - k));
        k = end;
    }
    return text;
}

// A constant's place (the source of a NUM_ move or a bit number): the operand as the macro takes it,
// each number written in decimal, checked against the destination. Empty after a report.
std::optional<std::string> ConstantOperand(Compiler& c, std::string_view word, const MoveOperands& m, Role place, std::string_view typed,
                                           WrittenMove& move) {
    const std::string text = CharacterCodes(typed);
    const WholeConstant whole = ReadWholeConstant(c, text);
    const bool toFloat = word == "NUM_FLOAT";
    if (whole.type == TypeFloatConstant) {
        if (!toFloat) return RefuseFloat(c, word, typed), std::nullopt;
        EncodeFloatConstant(c, whole.floatText);
        move.macro = "num_dword";
        return FloatBytesNumber(c.lit.EncodedFloatBytes.bytes);
    }
    if (whole.type == TypeConstant) {
        const bool fits = place == Role::BitNumber ? whole.value >= 0 && whole.value <= 7 : ConstantFits(whole.value, m.constantBits);
        if (!fits)
            return ReportError(c, 1, "Value " + std::to_string(whole.value) + " does not fit the destination of " + std::string(word)), std::nullopt;
        if (!toFloat) return std::to_string(whole.value);
        move.macro = "num_dword";
        return FloatBytesNumber(EncodeFloatValue(static_cast<double>(whole.value)).bytes);
    }
    if (whole.type != kUnresolvedType)
        return ReportError(c, 1, "'" + std::string(typed) + "' must be a constant value for " + std::string(word)), std::nullopt;
    // A name the program does not declare: the assembler's, or in a macro's body one the invocation
    // gives (RETURN_VAR, a #LOCAL name), or none at all.
    if (IsPlainWord(text) && IsNameStartChar(text[0]) && !KnownToAssembler(c, text) && c.macros.Defining.empty())
        return ResolveReportedOperand(c, text), std::nullopt;
    // An expression: the assembler computes it from the numbers and names it holds.
    return DecimalNumbers(c, word, text);
}

// Each operand checked against its place, here at the program's line: a missing or extra operand,
// a name the assembler would not know, a BIT variable where a byte is read, or a constant too wide
// for the destination would otherwise fail (or be cut) on a line of the device file. A BIT variable
// given for a variable and its bit number stands for both. Empty after a report.
std::optional<WrittenMove> CheckMoveOperands(Compiler& c, std::string_view word, std::string_view operands) {
    // A RETURN_ form hands its value to the invocation of the macro it is written in; outside one
    // there is none, and the assembler would find no destination.
    if (word.starts_with("RETURN_") && c.macros.Defining.empty())
        return ReportError(c, 1, std::string(word) + " is only allowed inside a MACRO"), std::nullopt;
    const MoveOperands m = OperandsOf(word);
    const std::vector<TypedOperand> list = SplitOperands(operands);
    WrittenMove move{LowerAscii(word), std::string(operands)};
    std::vector<std::pair<TypedOperand, std::string>> rewritten;
    size_t role = 0;
    for (size_t k = 0; k < list.size(); ++k) {
        const TypedOperand& operand = list[k];
        if (operand.text.empty()) return ReportErrorCode(c, 15), std::nullopt;
        if (role >= m.roles.size())
            return ReportError(c, 1, std::string(word) + " takes " + std::to_string(m.roles.size()) + " operand" + (m.roles.size() == 1 ? "" : "s")), std::nullopt;
        const Role place = m.roles[role++];
        const std::string text = UpperAscii(operand.text);
        // A parameter of the macro being defined is replaced by its argument.
        if (IsParameter(c, text)) continue;
        if (place != Role::Ram) {
            const auto constant = ConstantOperand(c, word, m, place, operand.text, move);
            if (!constant) return std::nullopt;
            rewritten.emplace_back(operand, *constant);
            continue;
        }
        if (!IsDottedWord(text)) {
            if (IsConstantExpressionText(c, text)) return ReportError(c, 21, std::string(operand.text)), std::nullopt;
            continue;
        }
        if (KnownToAssembler(c, text)) continue;
        // In a macro's body a name may be one the invocation gives the assembler (RETURN_VAR, a
        // #LOCAL label): only the invocation can tell.
        if (!c.macros.Defining.empty() && ResolveOperand(c, 0, text).type == kUnresolvedType) continue;
        const auto resolved = ResolveReportedOperand(c, text);
        if (!resolved) return std::nullopt;
        const uint32_t type = resolved->type;
        const bool bitPair = type == TypeBit && role < m.roles.size() && m.roles[role] == Role::BitNumber;
        if (IsConstantType(type) || type == TypeLabel || (type == TypeBit && !bitPair)) return ReportError(c, 21, std::string(operand.text)), std::nullopt;
        if (!bitPair) continue;
        // A BIT variable (or a bit of a variable, FLAGS.3) names its byte and its bit: both operands.
        if (k + 1 < list.size() && !list[k + 1].text.empty() && IsNumberStartChar(list[k + 1].text[0]))
            return ReportError(c, 1, "'" + std::string(operand.text) + "' is a BIT variable, which names its own byte and bit: no bit number follows it in " +
                                         std::string(word)),
                   std::nullopt;
        rewritten.emplace_back(operand, resolved->asmName + ", " + std::to_string(resolved->bit));
        ++role;
    }
    if (role < m.roles.size()) return ReportErrorCode(c, 15), std::nullopt;
    // From the last, so that the places of the operands before stay where they are.
    for (auto it = rewritten.rbegin(); it != rewritten.rend(); ++it) move.operands.replace(it->first.at, it->first.text.size(), it->second);
    return move;
}

// The operands go to the assembler as typed, except the one-letter variables and constants of the
// program, which the assembler file knows by their prefixed names (B is _B there), wherever they
// stand in an operand (B + 1 is _B + 1). A one-letter parameter of the macro being defined stays as
// it is: the assembler replaces it by the argument.
std::string AssemblerOperands(Compiler& c, std::string_view operands) {
    std::string written;
    for (size_t k = 0; k < operands.size();) {
        if (!IsWordChar(operands[k])) {
            written += operands[k++];
            continue;
        }
        size_t end = k;
        while (end < operands.size() && IsWordChar(operands[end])) ++end;
        std::string word(operands.substr(k, end - k));
        // A number's letters (0X1F, 1E) are not names; a device's bit (C, Z) stays as the include
        // names it.
        const bool number = k > 0 && std::isdigit(static_cast<unsigned char>(operands[k - 1]));
        std::string prefixed = UpperAscii(word);
        MangleShortName(c, prefixed);
        if (word.size() == 1 && !number && !IsParameter(c, UpperAscii(word)) && c.symbols.rows.Find(prefixed)) word = prefixed;
        written += word;
        k = end;
    }
    return written;
}

} // namespace

void RequestTypedMoveRoutines(Compiler& c, std::string_view word) {
    const TypedMoveMacro* move = FindTypedMoveMacro(word);
    // Only the 16-bit core's include has the FLOAT moves.
    if (!move || move->work == FloatWork::None || c.device.core != Core::Bits18) return;
    RequestRoutine(c, &LibraryRequests::NeedFloatPackage);
    if (move->work == FloatWork::IntegerToFloat)
        DeclareFullFloatRegisterSet(c);
    else
        DeclareFloatToIntWork(c);
    RequestRoutine(c, move->request);
}

void CompileTypedMoveMacro(Compiler& c) {
    const TypedMoveMacro* move = FindTypedMoveMacro(c.cur.StatementWord);
    if (!move) return;
    if (move->word.starts_with("RETURN_")) NoteMacroGivesValue(c);
    RequestTypedMoveRoutines(c, move->word);
    const std::string operands = ReadOperandText(c);
    const auto written = CheckMoveOperands(c, move->word, operands);
    if (!written) return;
    // The 12-bit macros change only the bank bits that differ from the bank the assembler variable
    // ram_bank names (the other cores' macros select with banksel or Movff); where the selected bank
    // is unknown that name is stale, so bank 0 is selected outright first and named.
    if (c.device.core == Core::Bits12 && c.out.CurrentRamBank == kUnknownRamBank) ResetRamBank(c);
    EmitAsmLine(c, "\t" + written->macro + " " + InProgramSpelling(c, AssemblerOperands(c, written->operands)));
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
