#include "symbols/Symbol_tables.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <unordered_set>

#include "Compiler.h"
#include "frontend/Keywords.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "frontend/Word_hash.h"

namespace {

std::set<std::string, std::less<>> MakeWorkRegisterNames() {
    std::set<std::string, std::less<>> names = {
        "GEN", "GENH", "GEN2", "GEN2H", "GEN3", "GEN3H", "GENL", "GEN2L", "GPR", "GEN4", "GEN4H", "BPF", "BPFH", "RPFH",
        "PPZ", "PPZH", "PPZHH", "PPZHHH",
        "_GLCD_XPOS", "_GLCD_FONT", "_GLCD_FLAG", "_GLCD_YPOS",
        "TVQ_AARG", "TVQ_AARGH", "TVQ_AARGHH", "TVQ_AARGHHH", "TVQ_BARG", "TVQ_BARGH", "TVQ_BARGHH", "TVQ_BARGHHH",
        "_AARGB4", "_AARGB5", "_BARGB4", "_SIGN", "_FP_FLAGS", "_FP_TEMP", "_FP_TEMPB0", "_FP_TEMPB1", "_FP_TEMPB2", "_FP_TEMPB3",
        "SP#P8", "SP#P9", "SP#P10", "SP#P11", "SP#P12", "SP#P13", "SP#P14", "SP#P15",
        "TVQ#RND", "TVQ#RNDH",
        "_GLCD_YPOS#TEMP", "_PFONT#HT", "_PSHIFT#LEFT", "_PPRINT#DATA", "_PPRINT#TEMP2", "_PPRINT#TEMP3",
        "_PCHAR#DATA", "_PCHAR#DATAH", "_PCHAR#DATAHH", "_PCHAR#DATAHHH",
        "_OVERWRITE#MASK", "_OVERWRITE#MASKH", "_OVERWRITE#MASKHH", "_OVERWRITE#MASKHHH",
        "_PFONT_TBL#ADDRS", "_PFONT_TBL#ADDRSH", "_PFONT_CHR#ADDRS", "_PFONT_CHR#ADDRSH",
    };
    const auto addFamily = [&](const std::string& stem, int count) {
        for (int k = 0; k < count; ++k)
            for (const char* part : {"", "H", "HH", "HHH"}) names.insert(stem + std::to_string(k) + part);
    };
    addFamily("PP", 11);
    addFamily("TVQ#VAR", 7);
    return names;
}

// Kinds whose rows sit at an address of their own choosing, or hold no address at all.
bool KeepsItsPlace(uint8_t kind) {
    switch (kind) {
    case KindConstant:
    case KindAlias:
    case KindFixedAddress:
    case KindFixedByteArrayHead:
    case KindFixedWordArrayHead:
    case KindFixedByteArrayElement:
    case KindFixedWordArrayElement: return true;
    default: return false;
    }
}

bool TableHasRoom(Compiler& c) {
    if (c.symbols.rows.size() < SymbolTable::Capacity) return true;
    ReportError(c, 1, "Too many names declared. The symbol table holds no more than " + std::to_string(SymbolTable::Capacity));
    return false;
}

bool IsInMacroTable(const Compiler& c, std::string_view name) {
    const auto& entries = c.macros.entries;
    return std::any_of(entries.begin(), entries.end(), [&](const MacroEntry& e) { return e.name == name; });
}

} // namespace

bool IsWorkRegisterName(std::string_view name) {
    // Asked for every row the table records: a hash answers without comparing names along a tree.
    static const std::unordered_set<std::string, WordHash, std::equal_to<>> names = [] {
        const std::set<std::string, std::less<>> sorted = MakeWorkRegisterNames();
        return std::unordered_set<std::string, WordHash, std::equal_to<>>(sorted.begin(), sorted.end());
    }();
    return names.find(name) != names.end();
}

void MangleShortName(Compiler& c, std::string& name) {
    const bool oneLetter = name.size() == 1 && IsNameStartChar(name[0]) && !FindLabel(c, 0, name);
    const bool hashSecond = name.size() >= 2 && name[1] == '#';
    if (oneLetter || hashSecond) name.insert(0, 1, '_');
}

namespace {

// The labels the compiler writes for its source-line markers: F, the file's number, "_" and the
// line's number in six digits (F1_000016; a program holds fewer than a million lines), F2_SOF and
// F2_EOF. Another name of that shape (F10_1) is the program's own.
bool IsLineMarkerName(std::string_view name) {
    const size_t bar = name.find('_');
    if (name.size() < 3 || name[0] != 'F' || bar == std::string_view::npos || bar < 2) return false;
    for (size_t k = 1; k < bar; ++k)
        if (!std::isdigit(static_cast<unsigned char>(name[k]))) return false;
    const std::string_view rest = name.substr(bar + 1);
    if (rest == "SOF" || rest == "EOF") return true;
    return rest.size() == 6 && std::all_of(rest.begin(), rest.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
}

// The names the library file of any core defines as equates or #defines for the device (_MAXRAM,
// BANK0_START, CONFIG_REQ ...): the assembler would read a program name spelt so as one of them.
constexpr std::string_view kLibraryDefinedNames[] = {
    "_CORE",   "_MAXRAM", "_RAM_END",   "_MAXMEM", "_ADC",       "_ADC_RES",     "_EEPROM", "_PAGES",
    "_BANKS",  "_USART",  "_USB",       "_FLASH",  "RAM_BANKS",  "_SYSTEM_VARIABLE_COUNT",
    "CONFIG_REQ", "WATCHDOG_REQ", "_USELFSR",
};

bool IsLibraryDefinedName(std::string_view name) {
    for (const std::string_view known : kLibraryDefinedNames)
        if (name == known) return true;
    // BANK0_START ... BANK3_END, one pair for each RAM bank.
    return name.size() >= 9 && name.starts_with("BANK") && std::isdigit(static_cast<unsigned char>(name[4])) &&
           (name.substr(5) == "_START" || name.substr(5) == "_END");
}

bool IsGeneratedName(std::string_view name) { return IsLineMarkerName(name) || IsLibraryDefinedName(name); }

bool IsDeviceName(const Compiler& c, std::string_view name) {
    return c.device.AssemblerNames.contains(name) || c.device.RegisterNames.contains(name);
}

void ReportDeviceName(Compiler& c, std::string_view name) {
    ReportError(c, 1, "'" + std::string(name) + "' is a name the assembler include of the " + c.device.DeviceName + " already defines. Choose another name");
}

// A work byte, a context-save byte, a USB buffer: the library file writes its equate.
bool IsCompilerWorkByte(const Compiler& c, std::string_view name) {
    if (IsWorkRegisterName(name)) return true;
    const SymbolRow* row = c.symbols.rows.Find(name);
    return row && (row->Kind == KindWorkRegister || row->Kind == KindSystemVariable || row->Kind == KindContextSave || row->Kind == KindUsbBuffer);
}

// A name the program declares that its assembler text defines too (a label, an EQU, a cblock's
// byte, a MACRO ...): the assembler would find two definitions. The second of the two lines is
// refused, naming the first; the names of an included assembler file come first, as the compiler
// reads them before the program's lines. A #LOCAL name is its macro body's own. True when this
// declaration is the one refused.
bool RefuseAssemblerTextName(Compiler& c, std::string_view name, std::string_view asmName) {
    const auto& definitions = c.labels.AssemblerDefinitions;
    const auto found = definitions.find(asmName);
    if (found == definitions.end() || c.labels.MacroLocalNames.contains(asmName)) return false;
    const AssemblerDefinition& at = found->second;
    if (!at.included && at.lineIndex > c.cur.CurrentLineIndex) {
        c.stmt.RedefinedByAssembler.try_emplace(std::string(asmName), c.cur.CurrentSourceLine + 1, c.cur.CurrentFileName);
        return false;
    }
    ReportError(c, 1, "'" + std::string(name) + "' is also defined by the program's assembler text, at line " + std::to_string(at.line) + " of " +
                          at.file + ": choose another name");
    return true;
}

bool RefuseNameAsWritten(Compiler& c, std::string_view name, std::string_view asmName, WrittenAs form) {
    if (IsReservedWord(name)) return ReportError(c, 14, name), true;
    // Pass 1 reads the program on a stand-in device (the DEVICE line names the program's, whose file
    // the passes after it read): a name the stand-in's include or core keeps may be free on the
    // program's device. Refused here it would leave unrecorded a label that the later passes place
    // and jump to; they refuse it themselves where the program's device keeps it.
    if (c.PassNumber == PassKind::Collect) return IsGeneratedName(asmName) && (ReportError(c, 14, name), true);
    // Every name the device owns, a register as much as a bit or a fuse, is named as the device's.
    if (IsDeviceName(c, asmName)) return ReportDeviceName(c, name), true;
    // The assembler reads an equate's or a label's name in column 1 as its own word (LIST, FILL,
    // NOP). A #Define changes only the lines after it: the code the compiler writes there may hold
    // any instruction of the core, a line marker, a library name; a directive the compiler never
    // writes there (FILL, TITLE) is left alone.
    const bool assemblerWord = form == WrittenAs::Equate ? c.device.AssemblerWords.contains(asmName) : c.device.AssemblerInstructions.contains(asmName);
    if (assemblerWord || IsGeneratedName(asmName)) return ReportError(c, 14, name), true;
    return RefuseAssemblerTextName(c, name, asmName);
}

} // namespace

namespace {

// A name holds letters, digits and "_": the assembler reads any other character as an operator or
// refuses it, and a name spelt with one would reach it as something else or nothing.
bool RefuseNameCharacters(Compiler& c, std::string_view name) {
    const std::string fault = NameCharacterFault(name);
    if (fault.empty()) return false;
    ReportError(c, 1, fault);
    return true;
}

} // namespace

bool RefuseDeclaredName(Compiler& c, std::string_view name, WrittenAs form) {
    // The assembler reads a word that starts with a digit as a number: it can name nothing there.
    if (!name.empty() && !IsNameStartChar(name[0]))
        return ReportError(c, 1, "'" + PrintableText(name) + "' cannot be a name. A name starts with a letter or '_'"), true;
    if (RefuseNameCharacters(c, name)) return true;
    // The name as the .ASM writes it: a one-letter variable or constant gets its prefix there.
    std::string asmName(name);
    MangleShortName(c, asmName);
    return RefuseNameAsWritten(c, name, asmName, form);
}

bool RefuseDeclaredLabel(Compiler& c, std::string_view name) {
    return RefuseNameCharacters(c, name) || RefuseNameAsWritten(c, name, name, WrittenAs::Equate);
}

bool IsCompilerAssemblerName(const Compiler& c, std::string_view name) {
    return IsCompilerWorkByte(c, name) || IsConstantKeyword(name) || IsGeneratedName(name);
}

bool RefuseCompilerOrDeviceName(Compiler& c, std::string_view name) {
    if (IsCompilerWorkByte(c, name)) {
        ReportError(c, 1, "'" + std::string(name) + "' is the name of one of the compiler's own work variables (reserved): choose another name");
        return true;
    }
    if (IsCompilerAssemblerName(c, name)) return ReportError(c, 14, name), true;
    if (IsDeviceName(c, name)) return ReportDeviceName(c, name), true;
    return false;
}

bool AddSymbol(Compiler& c, bool isRam, std::string name, uint8_t kind, bool listed, Operand entry) {
    auto& table = c.symbols;
    // Only a row that takes a byte of RAM can find it full: a constant, a SYMBOL or a BIT's name
    // declared once the last byte is taken takes none.
    if (isRam && c.PassNumber >= PassKind::ReportErrors && table.VariableBytesUsed + table.SystemVariableBytes >= c.device.AvailableRam) {
        ReportError(c, 0, kTooManyVariables);
        table.TooManyVariables = true;
        std::string refused = name;
        MangleShortName(c, refused);
        MangleShortName(c, entry.asmName);
        SymbolRow standIn{.Name = refused, .AsmName = std::move(entry.asmName), .Value = c.device.BankRamRanges[0].start,
                          .Type = static_cast<uint8_t>(entry.type & 0xFFu), .Bit = static_cast<uint16_t>(entry.bit & 0xFFFFu), .Kind = kind};
        // A work byte is declared by every statement that needs it: its byte is counted once.
        const bool first = table.RamRefusedRows.emplace(std::move(refused), std::move(standIn)).second;
        const bool headRow = kind == KindByteArrayHead || kind == KindWordArrayHead || kind == KindWordArrayHeadHigh ||
                             kind == KindFixedByteArrayHead || kind == KindFixedWordArrayHead || kind == KindFixedWordArrayHeadHigh;
        if (first && !headRow && c.PassNumber == PassKind::ReportErrors) ++table.RamBytesRefused;
        return false;
    }
    if (!TableHasRoom(c)) return false;
    if (name.size() > SymbolTable::MaxNameLength) {
        ReportError(c, 1, "Name '" + name + "' is longer than the maximum " + std::to_string(SymbolTable::MaxNameLength) +
                              " characters allowed");
        return false;
    }
    if (IsWorkRegisterName(name)) kind = KindWorkRegister;
    if (!KeepsItsPlace(kind)) {
        // A constant's value is no address: only RAM rows are moved out of a gap.
        SkipGapOf(c.device, table.NextRamAddress);
    }
    MangleShortName(c, name);
    MangleShortName(c, entry.asmName);

    SymbolRow row;
    row.Value = isRam ? table.NextRamAddress : entry.value;
    if (isRam) {
        ++table.VariableBytesUsed;
        if (c.PassNumber == PassKind::WriteOutput) table.LateRamRows.push_back(name);
    }
    // A RAM row, or an alias that follows one, declared again takes the place the arrangement gave it
    // after the pass before: the statements are checked on the addresses their code is written for.
    if (isRam || kind == KindAlias) {
        if (const auto planned = table.Plan.addresses.find(name); planned != table.Plan.addresses.end()) row.Value = planned->second;
    }
    row.Listed = listed;
    row.Name = std::move(name);
    row.AsmName = std::move(entry.asmName);
    row.Type = static_cast<uint8_t>(entry.type & 0xFFu);
    row.Bit = static_cast<uint16_t>(entry.bit & 0xFFFFu);
    row.Kind = kind;
    table.rows.push_back(std::move(row));
    return true;
}

bool AddPredefinedRegister(Compiler& c, const std::string& name, uint8_t kind) {
    if (!TableHasRoom(c)) return false;
    SymbolRow row;
    row.Name = name;
    row.AsmName = name;
    row.Type = TypeByte;
    row.Value = c.symbols.NextRamAddress;
    row.Bit = 0;
    row.Kind = kind;
    c.symbols.rows.push_back(std::move(row));
    return true;
}

// An address in the gap after bank n moves to the start of bank n+1.
void SkipGapOf(const Device& device, uint32_t& address) {
    for (size_t n = 0; n < 3; ++n) {
        const auto& bank = device.BankRamRanges[n];
        const auto& next = device.BankRamRanges[n + 1];
        if (address > bank.end && address < next.start) address = next.start;
    }
}

void SkipBankGap(Compiler& c) { SkipGapOf(c.device, c.symbols.NextRamAddress); }

namespace {

// True when a symbol row holds the name (after the short-name rule).
bool IsSymbolName(Compiler& c, std::string name) {
    MangleShortName(c, name);
    return c.symbols.rows.Find(name) != nullptr;
}

} // namespace

void AddLabel(Compiler& c, const std::string& name) {
    auto& labels = c.labels;
    if (c.PassNumber >= PassKind::CompileSilent) {
        if (!c.macros.Defining.empty()) labels.MacroBodyLabels.emplace(name, c.macros.Defining);
        c.stmt.LabelsMet.insert(name);
        if (IsSymbolName(c, name)) {
            ReportError(c, 1, "Duplicate LABEL and VARIABLE name found '" + name + "' ");
        } else if (c.stmt.MacrosMet.contains(name)) {
            ReportError(c, 1, "Duplicate LABEL and MACRO name found '" + name + "'");
        } else if (name.size() > LabelTable::MaxNameLength) {
            ReportError(c, 1, "LABEL '" + name + "' name is longer than the maximum 32 characters allowed");
        } else if (labels.names.size() >= LabelTable::Capacity && !FindLabel(c, 0, name)) {
            ReportError(c, 1, "LABEL '" + name + "' cannot be recorded. No more than " + std::to_string(LabelTable::Capacity) +
                                  " labels are allowed");
        }
        return;
    }
    if (name.empty()) return;
    if (labels.names.Contains(name)) {
        // The driver reports each entry after the passes; beyond the list's size the compilation
        // has failed with a full list of them already.
        if (labels.DuplicateLabels.size() < LabelTable::DuplicateCapacity)
            labels.DuplicateLabels.push_back({c.cur.CurrentSourceLine + 1, c.cur.CurrentFileName, name});
        return;
    }
    if (labels.names.size() < LabelTable::Capacity) labels.names.push_back(name);
}

bool CheckNameNotLabel(Compiler& c, std::string name) {
    MangleShortName(c, name);
    if (!c.labels.names.Contains(name)) return false;
    ReportError(c, 1, "The variable name '" + name + "' is already being used as a LABEL");
    return true;
}

void AddMacroName(Compiler& c, const std::string& name) {
    auto& entries = c.macros.entries;
    if (c.PassNumber >= PassKind::CompileSilent) {
        c.stmt.MacrosMet.insert(name);
        // The definition is still read after the report, so that its ENDM closes it rather than
        // being reported as one without a MACRO.
        const uint32_t pos = c.cur.LinePos;
        if (IsSymbolName(c, name)) ReportError(c, 1, "Duplicate MACRO and VARIABLE name found '" + name + "'");
        else if (c.stmt.LabelsMet.contains(name)) ReportError(c, 1, "Duplicate LABEL and MACRO name found '" + name + "'");
        c.cur.LinePos = pos;
    }
    if (IsInMacroTable(c, name)) return;
    if (c.PassNumber <= PassKind::Collect) {
        if (!name.empty() && entries.size() < MacroTable::Capacity) entries.push_back(MacroEntry{name});
    } else if (entries.size() >= MacroTable::Capacity) {
        ReportError(c, 1, "MACRO '" + name + "' cannot be recorded. No more than " + std::to_string(MacroTable::Capacity) +
                              " macros are allowed");
    }
}

bool FindMacro(Compiler& c, int report, std::string_view name) {
    c.macros.MacroReturnType = TypeWord;
    if (c.PassNumber <= PassKind::Collect || name.empty()) return false;
    for (const auto& entry : c.macros.entries) {
        if (entry.name == name) {
            c.macros.MacroReturnType = entry.returnType;
            return true;
        }
    }
    if (report == 1) ReportError(c, 1, "Macro '" + std::string(name) + "' not found");
    return false;
}

namespace {

// Why a label of a macro's body cannot be reached from here, or nothing. The assembler writes the
// body only where the macro is called, so a label in the body of a macro that no statement calls
// names nothing; and a #LOCAL name is known only inside each expansion of its own macro's body.
std::string UnreachableBecause(const Compiler& c, std::string_view name) {
    const auto local = c.labels.MacroLocalNames.find(name);
    if (local != c.labels.MacroLocalNames.end() && local->second != c.macros.Defining)
        return ": it is #LOCAL to MACRO " + local->second + ", known only inside its body";
    const auto found = c.labels.MacroBodyLabels.find(name);
    // A jump inside the body reaches the label in every expansion, whether or not there is one.
    if (found == c.labels.MacroBodyLabels.end() || found->second == c.macros.Defining) return {};
    for (const MacroEntry& entry : c.macros.entries) {
        if (entry.name != found->second || entry.expanded) continue;
        if (!entry.used) return ": it stands in the body of MACRO " + entry.name + ", which no statement calls";
        return ": it stands in the body of MACRO " + entry.name + ", which only the bodies of macros no statement calls call";
    }
    return {};
}

} // namespace

bool FindLabel(Compiler& c, int mode, std::string_view name) {
    // Pass 1 is collecting the labels: none is known yet.
    if (c.PassNumber <= PassKind::Collect) return false;
    const bool known = !name.empty() && c.labels.names.Contains(name);
    const std::string unreachable = known && mode == 1 ? UnreachableBecause(c, name) : std::string();
    if (known && unreachable.empty()) return true;
    if (mode == 1) ReportError(c, 1, "Label '" + std::string(name) + "' not found" + unreachable);
    return false;
}

bool RefusedUnreachableLabel(Compiler& c, std::string_view name) {
    if (c.PassNumber <= PassKind::Collect) return false;
    const auto& labels = c.labels;
    if (!labels.names.Contains(name) && !labels.AssemblerLabels.Contains(name) && !labels.MacroLocalNames.contains(name)) return false;
    const std::string unreachable = UnreachableBecause(c, name);
    if (unreachable.empty()) return false;
    ReportError(c, 1, "Label '" + std::string(name) + "' not found" + unreachable);
    return true;
}

bool FindJumpLabelName(Compiler& c, int mode, std::string& name) {
    // A label found is the target, whether or not the statement had to ask: one it cannot reach is
    // refused here for every statement that names a label.
    if (FindLabel(c, 0, name)) return FindLabel(c, 1, name) || mode != 1;
    // A name declared for a label (SYMBOL, CON or DIM ... AS a label) has no address of its own: the
    // assembler knows only the label, so the jump is written to it.
    std::string alias = name;
    MangleShortName(c, alias);
    const SymbolRow* row = c.PassNumber > PassKind::Collect ? c.symbols.rows.Find(alias) : nullptr;
    if (row && row->Type == TypeLabel) {
        name = row->AsmName;
        return true;
    }
    // A label of the program's own assembler text (an ASM block, an @ line, an included file).
    if (c.PassNumber > PassKind::Collect && c.labels.AssemblerLabels.Contains(name)) {
        const std::string unreachable = UnreachableBecause(c, name);
        if (unreachable.empty()) return true;
        ReportError(c, 1, "Label '" + name + "' not found" + unreachable);
        return mode != 1;
    }
    return FindLabel(c, mode, name);
}
