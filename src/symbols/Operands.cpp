#include "symbols/Operands.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "Compiler.h"
#include "files/File_names.h"
#include "frontend/Keywords.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Macro_call_names.h"
#include "symbols/Symbol_tables.h"

namespace {

// Fills sym from the name's row; false, with sym.name empty and the rest as it was, when there is
// none.
bool LookupInto(Compiler& c, int mode, std::string& name, Operand& sym) {
    sym.name.clear();
    MangleShortName(c, name);
    const SymbolRow* row = c.symbols.rows.Find(name);
    if (!row)
        if (const auto refused = c.symbols.RamRefusedRows.find(name); refused != c.symbols.RamRefusedRows.end()) row = &refused->second;
    // Inside a macro's body the assembler knows the kinds of argument (CHAR, NUM8 ...) as their
    // numbers, by the body's Local lines: a variable so named would be read as that number there.
    if (row && !c.macros.Defining.empty() && IsArgumentKindName(row->AsmName)) {
        ReportError(c, 1, "'" + ShownName(name) + "' cannot be named inside a MACRO's body, where the assembler knows " + row->AsmName +
                              " as the kind of an argument: rename the variable");
        return false;
    }
    if (row) {
        sym.type = row->Type;
        sym.bit = row->Bit;
        sym.value = row->Value;
        sym.address = row->Value;
        sym.asmName = row->AsmName;
        sym.name = row->Name;
        return true;
    }
    if (mode != 1) return false;
    // A command that yields a value but has no form inside an expression (LOOKUP, PEEK, COUNTER ...)
    // reaches here when an operator stands before it: its word is no variable of the program.
    if (KeywordLookup(name).KeywordClass == ClassFunction && HasNoExpressionForm(name))
        ReportError(c, 1, StandaloneCommandMessage(name));
    else if (ShownName(name) == "_")
        RefuseStrayContinuation(c);
    else
        ReportError(c, 1, "Variable ' " + ShownName(name) + " ' not defined");
    return false;
}

// How a part suffix names the byte or word it selects.
enum class PartName { Base, BaseH, BaseHH, BaseHHH, SymbolAsm, SymbolAsmTop };

struct PartSuffix {
    std::string_view suffix;
    std::string_view partName;    // as the refusal names it
    uint8_t resultType;           // TypeByte or TypeWord
    PartName name;
    std::array<bool, 3> refused;  // for a BIT, a BYTE, a WORD variable
    bool onlyFromWide;            // refused for every type but DWORD and FLOAT
};

constexpr PartSuffix kPartSuffixes[] = {
    {"WORD", "WORD", TypeWord, PartName::Base, {false, false, false}, false},
    {"LOWWORD", "LOWWORD", TypeWord, PartName::Base, {true, true, false}, false},
    {"WORD0", "LOWWORD", TypeWord, PartName::Base, {true, true, false}, false},
    {"HIGHWORD", "HIGHWORD", TypeWord, PartName::BaseHH, {true, true, true}, false},
    {"WORD1", "HIGHWORD", TypeWord, PartName::BaseHH, {true, true, true}, false},
    {"BYTE0", "LOWBYTE", TypeByte, PartName::SymbolAsm, {true, false, false}, false},
    {"LOWBYTE", "LOWBYTE", TypeByte, PartName::SymbolAsm, {true, false, false}, false},
    {"HIGHBYTE", "HIGHBYTE", TypeByte, PartName::SymbolAsmTop, {true, true, false}, false},
    {"BYTE1", "BYTE1", TypeByte, PartName::BaseH, {false, false, false}, false},
    {"BYTE2", "BYTE2", TypeByte, PartName::BaseHH, {false, false, false}, true},
    {"BYTE3", "BYTE3", TypeByte, PartName::BaseHHH, {false, false, false}, true},
};

bool IsWide(uint32_t type) { return type == TypeDword || type == TypeFloat; }

const PartSuffix* FindPartSuffix(std::string_view suffix) {
    for (const auto& part : kPartSuffixes)
        if (part.suffix == suffix) return &part;
    return nullptr;
}

// The refusal of a part for the variable's type, or an empty text when the part may be taken.
std::string PartRefusal(const PartSuffix& part, uint32_t type) {
    if (part.onlyFromWide)
        return IsWide(type) ? "" : "Cannot extract " + std::string(part.partName) + " from a variable type other than DWORD, or FLOAT";
    static constexpr std::array<std::string_view, 3> kTypeNames = {"BIT", "BYTE", "WORD"};
    const int slot = type == TypeBit ? 0 : type == TypeByte ? 1 : type == TypeWord ? 2 : -1;
    if (slot < 0 || !part.refused[static_cast<size_t>(slot)]) return "";
    return "Cannot extract a " + std::string(part.partName) + " from a " + std::string(kTypeNames[static_cast<size_t>(slot)]) +
           " type Variable";
}

void TakePart(Compiler& c, Operand& sym, const PartSuffix& part, const std::string& base) {
    const std::string refusal = PartRefusal(part, sym.type);
    if (!refusal.empty()) return ReportError(c, 1, refusal);
    switch (part.name) {
    case PartName::Base: sym.asmName = base; break;
    case PartName::BaseH: sym.asmName = base + "H"; break;
    case PartName::BaseHH: sym.asmName = base + "HH"; break;
    case PartName::BaseHHH: sym.asmName = base + "HHH"; break;
    case PartName::SymbolAsm: break;
    case PartName::SymbolAsmTop: sym.asmName += IsWide(sym.type) ? "HHH" : "H"; break;
    }
    sym.type = part.resultType;
    sym.bit = 0;
}

// A "-" or "~" written before a numeric literal, folded by the size of the value.
uint32_t FoldPrefix(char prefix, uint32_t n) {
    if (prefix == '-') {
        if (n == 0) return 0;
        if (n <= 0xFF) return 0x100 - n;
        if (n <= 0xFFFF) return 0x10000 - n;
        return 0u - n;
    }
    if (prefix == '~') {
        if (n <= 0xFF) return 0xFF - n;
        if (n <= 0xFFFF) return 0xFFFF - n;
        return ~n;
    }
    return n;
}

} // namespace

bool HasNoExpressionForm(std::string_view name) {
    static constexpr std::string_view kWholeStatementOnly[] = {"LOOKUP", "LOOKUPL", "LOOKDOWN", "LOOKDOWNL",
                                                               "PEEK",   "COUNTER", "DIV32",    "VARPTR"};
    return std::find(std::begin(kWholeStatementOnly), std::end(kWholeStatementOnly), name) != std::end(kWholeStatementOnly);
}

std::string StandaloneCommandMessage(std::string_view name) {
    return "Command " + std::string(name) + " cannot stand inside an expression: store its value in a variable first";
}

namespace {

int HighestBit(uint32_t type) { return type == TypeWord ? 15 : IsWide(type) ? 31 : 7; }

} // namespace

void RefuseBitNumber(Compiler& c, std::string_view dotted, uint32_t type) {
    ReportError(c, 1, "The bit number after '" + std::string(dotted) + "' must be 0 to " + std::to_string(HighestBit(type)));
}

std::optional<uint8_t> RegisterBitNumber(const Compiler& c, std::string_view reg, std::string_view asmName, std::string_view bit) {
    const auto& bits = c.device.RegisterBits;
    for (const std::string_view name : {reg, asmName}) {
        const auto found = bits.find(std::string(name) + "." + std::string(bit));
        if (found != bits.end()) return found->second;
    }
    return std::nullopt;
}

void RefuseBitName(Compiler& c, std::string_view base, std::string_view bitName, uint32_t type) {
    const std::string shownBase = ShownName(std::string(base));
    const std::string head = "'" + std::string(bitName) + "' is no bit of " + shownBase + ": ";
    // The registers whose bit the include names so: the program took it for this one's.
    std::vector<std::string> owners;
    for (const auto& [dotted, number] : c.device.RegisterBits)
        if (std::string_view(dotted).substr(dotted.find('.') + 1) == bitName) owners.push_back(dotted);
    if (owners.size() == 1) return ReportError(c, 1, head + "the bit of that name is " + owners.front());
    if (!owners.empty()) {
        std::string listed;
        for (const std::string& owner : owners) listed += (listed.empty() ? "" : ", ") + owner;
        return ReportError(c, 1, head + "the bits of that name are " + listed);
    }
    const std::string numbers = "by its number (" + shownBase + ".0 to " + shownBase + "." + std::to_string(HighestBit(type)) + ")";
    if (c.device.RegisterNames.contains(base))
        return ReportError(c, 1, head + "a bit is written " + numbers + ", by a constant, or by its name in the device's include");
    ReportError(c, 1, head + "a bit of a variable is written " + numbers + " or by a constant");
}

namespace {

// Bit b of the variable just looked up: the operand becomes the BIT in the byte that holds it.
void TakeBit(Compiler& c, Operand& sym, std::string_view word, const std::string& bitText) {
    const uint32_t type = sym.type;
    if (type == TypeBit) return ReportError(c, 1, "Variable " + std::string(word) + " is already a BIT type");
    if (type == TypeConstant || type == TypeFloatConstant) return ReportError(c, 1, "Cannot assign a bit to a Constant value");
    // A dot with no number after it, or a signed one (X.-1), names no bit: without this the dot
    // and what follows it would be dropped, or read as a subtraction, and the whole variable used.
    if (bitText.empty() || !IsNumberStartChar(bitText[0])) return RefuseBitNumber(c, word.substr(0, word.find('.') + 1), type);
    // One bit number ends the reference: PORTB.1.0 or W1.9.5 names no other bit.
    if (const size_t dot = bitText.find('.'); dot != std::string::npos) return ReportUnrecognised(c, bitText.substr(dot));
    uint32_t bit = ParseNumericLiteral(c, bitText);
    const bool tooLarge = (type == TypeByte && bit > 7) || (type == TypeWord && bit > 15) || (IsWide(type) && bit > 31);
    if (tooLarge) return ReportError(c, 1, "Bit value too large for variable " + std::string(word));
    if (type == TypeWord && bit >= 8) {
        bit -= 8;
        sym.asmName += "H";
    } else if (IsWide(type) && bit >= 8) {
        static constexpr std::array<std::string_view, 3> kHigherBytes = {"H", "HH", "HHH"};
        const uint32_t byte = bit / 8;
        bit -= byte * 8;
        sym.asmName += kHigherBytes[byte - 1];
    }
    sym.type = TypeBit;
    sym.bit = bit;
}

// Classifies the word into sym, which starts unresolved.
void Resolve(Compiler& c, int mode, std::string_view wordView, Operand& sym) {
    // Our own copy: callers may pass a view of the token, which the lookups rewrite. The parts of
    // the word below are views of this copy; only the name looked up (which the short-name rule
    // rewrites) has a copy of its own.
    const std::string word(wordView);
    std::string_view copy(word);
    char prefix = 0;
    if (!copy.empty() && (copy[0] == '-' || copy[0] == '~')) {
        prefix = copy[0];
        copy.remove_prefix(1);
    }

    // A quoted text is one word, whatever it holds: its reader refuses all but a single character.
    if (!copy.empty() && copy[0] == '"') {
        sym.type = TypeConstant;
        sym.asmName = SignedDecimalText(FoldPrefix(prefix, ParseNumericLiteral(c, copy)));
        return;
    }
    const size_t dot = copy.find('.');
    const bool pointed = !copy.empty() && (IsNumberStartChar(copy[0]) || copy[0] == '.') && dot != std::string_view::npos;
    if (pointed || IsExponentLiteral(copy)) {
        sym.type = TypeFloatConstant;
        sym.bit = 0;
        sym.asmName = word;
        return;
    }

    std::string base(copy.substr(0, dot));
    const std::string_view suffix = dot == std::string_view::npos ? std::string_view() : copy.substr(dot + 1);
    const char suffixStart = suffix.empty() ? '\0' : suffix[0];
    // Whatever follows the dot, when it is no name, is the bit number (TakeBit refuses one that is
    // not a number).
    const bool bitSuffix = dot != std::string_view::npos && !IsNameStartChar(suffixStart);
    std::string bitText = bitSuffix ? std::string(suffix) : std::string();

    if (FindLabel(c, 0, base)) {
        // A label taken as a value is reached as a jump's is: one of a macro's body may be out of reach.
        if (mode == 1) FindLabel(c, 1, base);
        sym.type = TypeLabel;
        sym.bit = 0;
        sym.asmName = base;
        return;
    }

    bool lookedUp = false;
    if (IsNameStartChar(suffixStart)) {
        lookedUp = true;
        LookupInto(c, mode, base, sym);
        if (const PartSuffix* part = FindPartSuffix(suffix)) return TakePart(c, sym, *part, base);
        // Any other name is a bit the device's include names in that register (INTCON.T0IF), or
        // a constant that gives the bit number, as in PORTB.LED.
        if (sym.name.empty()) return;
        if (const auto bit = RegisterBitNumber(c, base, sym.asmName, suffix)) {
            bitText = std::to_string(*bit);
        } else {
            std::string constant(suffix);
            Operand number{.type = kUnresolvedType};
            if (!LookupInto(c, 0, constant, number) || number.type != TypeConstant) return RefuseBitName(c, base, suffix, sym.type);
            bitText = number.asmName;
        }
    } else if (!base.empty() && IsNumberStartChar(base[0])) {
        const uint32_t value = FoldPrefix(prefix, ParseNumericLiteral(c, base));
        sym.type = TypeConstant;
        sym.asmName = SignedDecimalText(value);
    } else if (!base.empty() && IsNameStartChar(base[0])) {
        // A "-" or "~" before a named constant folds as before a literal; before anything else it is
        // the caller's to apply (the operand pre-scan counts it as an operation).
        lookedUp = true;
        if (LookupInto(c, mode, base, sym) && prefix != 0 && sym.type == TypeConstant && bitText.empty()) {
            sym.value = FoldPrefix(prefix, ReadNumericLiteral(sym.asmName).value);
            sym.asmName = SignedDecimalText(sym.value);
        }
    }

    if (lookedUp && (bitSuffix || !bitText.empty())) TakeBit(c, sym, word, bitText);
}

} // namespace

Operand ResolveOperand(Compiler& c, int mode, std::string_view word) {
    Operand operand{.type = kUnresolvedType};
    Resolve(c, mode, word, operand);
    return operand;
}

std::optional<Operand> ResolveReportedOperand(Compiler& c, std::string_view word) {
    const Operand operand = ResolveOperand(c, 1, word);
    if (operand.type != kUnresolvedType) return operand;
    // Neither a name nor a number (a word of punctuation such as "#X"): nothing was looked up, so
    // nothing reported it yet.
    const size_t first = !word.empty() && (word[0] == '-' || word[0] == '~') ? 1 : 0;
    const char ch = first < word.size() ? word[first] : '\0';
    if (!IsNameStartChar(ch) && !IsNumberStartChar(ch))
        ReportUnrecognised(c, word);
    return std::nullopt;
}

std::optional<Operand> LookupVariable(Compiler& c, int mode, std::string& name) {
    Operand operand{.type = kUnresolvedType};
    if (!LookupInto(c, mode, name, operand)) return std::nullopt;
    return operand;
}

int RamBankOfAddress(const Compiler& c, uint32_t address) {
    const auto& device = c.device;
    const bool core16 = device.core == Core::Bits18;
    if (core16 && address >= device.AccessBankStart && address <= device.AccessBankEnd) return kAccessBank;
    const size_t banks = core16 ? 16 : 4;
    for (size_t k = 0; k < banks; ++k) {
        const auto& range = device.BankRamRanges[k];
        const bool unused = range.start == 0 && range.end == 0;
        if (!unused && address >= range.start && address <= range.end) return static_cast<int>(k);
    }
    return kNoRamBank;
}

bool SameRamBank(Compiler& c, std::string_view name1, std::string_view name2) {
    const int bank1 = RamBankOfAddress(c, GetVariableAddress(c, name1));
    const int bank2 = RamBankOfAddress(c, GetVariableAddress(c, name2));
    return bank1 != kNoRamBank && bank1 == bank2;
}

std::string ShownName(const std::string& name) {
    return name.size() <= 2 && !name.empty() && name[0] == '_' ? name.substr(1) : name;
}

namespace {

bool IsCompilerOwnKind(uint8_t kind) {
    return kind == KindWorkRegister || kind == KindSystemVariable || kind == KindContextSave || kind == KindUsbBuffer;
}

} // namespace

bool CheckDuplicateVariable(Compiler& c, std::string& name) {
    // A name the program uses for a label is taken too: refused at the declaring line, whether the
    // label stands before it or after it.
    if (const std::string asWritten = name; !LookupVariable(c, 0, name)) return CheckNameNotLabel(c, asWritten);
    // The last pass keeps the table of the pass before, where the declaration entered its name: the
    // name is its own, and the declaration's text is passed over as that pass read it, so a
    // statement after it on the line is compiled as there.
    if (c.PassNumber == PassKind::WriteOutput) {
        ReadStatementText(c);
        return true;
    }
    // The compiler's own work bytes are no declaration of the program: the name is reserved.
    if (const SymbolRow* row = c.symbols.rows.Find(name); row && IsCompilerOwnKind(row->Kind)) {
        ReportError(c, 1, "'" + ShownName(name) + "' is the name of one of the compiler's own work variables (reserved): choose another name");
        return true;
    }
    ReportError(c, 1, "Duplicate Variable '" + ShownName(name) + "' ");
    return true;
}

bool IsPortRegisterName(std::string_view name) {
    if (name == "GPIO") return true;
    return name.size() == 5 && name.starts_with("PORT") && name[4] >= 'A' && name[4] <= 'K' && name[4] != 'I';
}

std::string PortNameFault(const Compiler& c, std::string_view name) {
    if (!IsPortRegisterName(name)) return "Unknown port Definition";
    // PORTB is on every part (the 8-pin parts' GPIO answers to it); GPIO only on those.
    const uint32_t layout = c.device.PortLayout;
    const SymbolRow* row = c.symbols.rows.Find(name);
    const bool hasPort = row && row->Kind == KindRegister;
    if (name == "GPIO" ? layout > 1 : name != "PORTB" && !hasPort) return "Invalid Port for this device";
    // The 14-bit library reaches a declared pin in RAM bank 0 and its direction in bank 1: PORTF and
    // PORTG of the 16F946 lie in bank 3.
    if (hasPort && c.device.core == Core::Bits14 && row->Value > 0x7F)
        return std::string(name) + " lies in RAM bank " + std::to_string(row->Value >> 7) + " of the " + c.device.DeviceName +
               ", and the library reaches the pins it is given in bank 0: use a pin of another port";
    return {};
}

std::string GetTrisRegisterOfPort(Compiler& c, std::string_view port) {
    if (port == "GPIO") return "TRISB";
    if (IsPortRegisterName(port)) return "TRIS" + std::string(1, port.back());
    ReportError(c, 1, "Unknown PORT");
    return "TRISB";
}

std::string DeviceFileName(std::string_view device, std::string_view extension) {
    const bool unprefixed = device == "RF509AG" || device == "RF509AF";
    return (unprefixed ? "" : "P") + std::string(device) + std::string(extension);
}

bool CheckIncFolderFile(Compiler& c, const std::string& name) {
    if (FindFileNoCase(c.paths.IncFolder, name)) return true;
    c.msg.ErrorMemo.push_back("Cannot find file '" + name + "'!. Make sure it is present in the compiler's INC folder");
    ++c.msg.ErrorCount;
    return false;
}
