#include "statements/Inline_assembler.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "Compiler.h"
#include "declarations/Declare_options.h"
#include "declarations/Device_declarations.h"
#include "declarations/Macro_table.h"
#include "emit/Code_pages.h"
#include "emit/Labels.h"
#include "emit/Ram_banks.h"
#include "frontend/Keywords.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "frontend/Source_loader.h"
#include "files/File_names.h"
#include "statements/Jumps.h"
#include "statements/Mnemonics.h"
#include "statements/Typed_move_macros.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/Program_assembler_names.h"
#include "symbols/Symbol_tables.h"

namespace {

// The first word of an upper-case line, a "-" right behind it included (ASM-, ENDASM-).
std::string FirstWordOf(const std::string& line) {
    size_t end = 0;
    while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
    if (end < line.size() && line[end] == '-') ++end;
    return line.substr(0, end);
}

// The first two words of an upper-case assembler line, whether a colon ends the first and whether
// it stands in the first column.
struct AsmLineHead {
    std::string first;
    std::string second;
    bool labelled = false;
    bool firstColumn = false;
    bool assigns = false; // "name = value"
    bool listed = false;  // "name, name": a list of names (a cblock's line), no label
    std::string line;
};

bool IsAsmNameChar(char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '?' || ch == '.' || ch == '#' || ch == '@';
}

AsmLineHead ReadAsmLineHead(std::string_view line) {
    size_t p = 0;
    const auto word = [&] {
        while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
        std::string text;
        while (p < line.size() && IsAsmNameChar(line[p])) text += line[p++];
        return text;
    };
    AsmLineHead head;
    head.line = std::string(line);
    head.firstColumn = !line.empty() && line[0] != ' ' && line[0] != '\t';
    head.first = word();
    if (p < line.size() && line[p] == ':') {
        head.labelled = true;
        ++p;
    }
    const size_t value = line.find_first_not_of(" \t", p);
    head.assigns = value != std::string_view::npos && line[value] == '=';
    head.listed = value != std::string_view::npos && line[value] == ',';
    head.second = word();
    return head;
}

// The names of a comma-separated list, from `from` on: each item's leading name (TMPA of "TMPA:2",
// XX of "XX = 1").
std::vector<std::string> ListedNames(std::string_view line, size_t from) {
    std::vector<std::string> names;
    line = line.substr(0, line.find(';'));
    for (size_t at = std::min(from, line.size()); at < line.size();) {
        const size_t comma = std::min(line.find(',', at), line.size());
        const std::string_view item = line.substr(at, comma - at);
        const size_t start = item.find_first_not_of(" \t");
        size_t end = start;
        while (end < item.size() && IsAsmNameChar(item[end])) ++end;
        if (start != std::string_view::npos && end > start && IsNameStartChar(item[start])) names.emplace_back(item.substr(start, end - start));
        at = comma + 1;
    }
    return names;
}

bool IsBlockEnd(const std::string& word) { return word == "ENDASM" || word == "ENDASM-"; }

// True for a marker line of the source loader: the end of the file the block started in ends it.
bool FileMarker(const Compiler& c, uint32_t blockFile, bool& blockFileEnds) {
    const std::string& line = c.cur.LineText;
    if (!line.starts_with("FILE_REF")) return false;
    blockFileEnds = line.starts_with("FILE_REF E") && c.cur.CurrentFileIndex == blockFile;
    return true;
}

// The file an assembler #include line names (upper case, as the line store holds it), and whether
// it is named in angle brackets: one of the assembler's own headers, which it finds itself.
struct AsmInclude {
    std::string name;
    bool system = false;
};

std::optional<AsmInclude> IncludedFileOf(std::string_view line) {
    size_t p = line.find_first_not_of(" \t");
    if (p == std::string_view::npos || line.substr(p, 8) != "#INCLUDE") return std::nullopt;
    p = line.find_first_not_of(" \t", p + 8);
    if (p == std::string_view::npos) return AsmInclude{};
    const char open = line[p];
    const char close = open == '"' ? '"' : open == '<' ? '>' : '\0';
    if (close != '\0') ++p;
    size_t end = p;
    while (end < line.size() && (close != '\0' ? line[end] != close : line[end] != ' ' && line[end] != '\t' && line[end] != ';')) ++end;
    return AsmInclude{std::string(line.substr(p, end - p)), open == '<'};
}

// The included file, as the assembler finds it from the folder of the .ASM, which is the program's.
std::optional<std::string> FindAssemblerFile(const Compiler& c, const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (name.front() == '/') return FileExists(name) ? std::optional<std::string>(name) : std::nullopt;
    return FindFileNoCase(FolderPart(c.paths.AsmFilePath), name);
}

// Where a line of assembler text stands: the program's current line.
AssemblerDefinition ProgramLinePlace(const Compiler& c) {
    return {c.cur.CurrentLineIndex, c.cur.CurrentSourceLine + 1, c.cur.CurrentFileName, false};
}

void NoteAssemblerName(Compiler& c, const AsmLineHead& head, const AssemblerDefinition& place, bool& cblockOpen, int depth = 0);

// A line that defines a label of program memory: the assembler reads a name in the first column, or
// one a colon ends, as a label, unless it names a value (EQU, SET, =) or a macro, or is a directive
// or mnemonic written in the first column (no BASIC program can name those as labels either).
bool IsAsmLabel(const AsmLineHead& head) {
    if (!head.labelled && !head.firstColumn) return false;
    if (head.first.empty() || !IsNameStartChar(head.first[0]) || IsReservedWord(head.first) || KeywordLookup(head.first).IsKeyword()) return false;
    // An instruction of any core (DECFSZ, MOVFF) at a line's start is the instruction: the first
    // pass reads the program before it knows the device's core. SKIP, JUMP and LJUMP are statements
    // of the language the assembler has no word for: there they are labels.
    const bool languageOnly = head.first == "SKIP" || head.first == "JUMP" || head.first == "LJUMP";
    if (!head.labelled && IsMnemonicStatementWord(head.first) && !languageOnly) return false;
    if (head.assigns || head.listed) return false;
    for (const std::string_view valueWord : {"EQU", "SET", "MACRO"})
        if (head.second == valueWord) return false;
    return true;
}

// A line (upper case) whose first word the assembler reads as a definition in its first column: a
// label (before a colon, or alone or in front of an instruction), a value (EQU, SET, =) or a macro.
bool DefinesName(Compiler& c, const AsmLineHead& head) {
    if (head.first.empty() || c.device.AssemblerWords.contains(head.first)) return false;
    if (head.labelled || head.assigns || head.second == "EQU" || head.second == "SET" || head.second == "MACRO") return true;
    // A macro's name is its call: the program's, or one of the device's include (num_byte).
    return IsAsmLabel(head) && !FindMacro(c, 0, head.first) && !c.labels.AssemblerMacros.Contains(head.first) &&
           !c.device.AssemblerNames.contains(head.first);
}

// The text of an @ line, from right after the "@": a name written against the "@" that defines a
// name stands in the assembler's first column, where the assembler reads a definition. Anything else
// (an instruction, a directive, a macro's invocation) goes out after a blank.
bool DefinesInFirstColumn(Compiler& c, std::string_view text) {
    if (text.empty() || text[0] == ' ' || text[0] == '\t') return false;
    return DefinesName(c, ReadAsmLineHead(UpperAscii(text.substr(0, text.find(';')))));
}

// The names a line of assembler text defines for the whole program: the name a definition opens
// with (a label, an EQU, SET, = or MACRO name), a #DEFINE's, every name of a VARIABLE or CONSTANT
// directive and of a cblock's line. CBLOCK and ENDC open and close the cblock.
std::vector<std::string> NamesDefinedBy(Compiler& c, const AsmLineHead& head, bool& cblockOpen) {
    if (head.first == "CBLOCK" || head.first == "ENDC") {
        cblockOpen = head.first == "CBLOCK";
        return {};
    }
    if (cblockOpen) return ListedNames(head.line, 0);
    if (head.first == "VARIABLE" || head.first == "CONSTANT") return ListedNames(head.line, head.line.find(head.first) + head.first.size());
    if (head.first == "#DEFINE") return {head.second};
    if (DefinesName(c, head)) return {head.first};
    return {};
}

// The parameters of an assembler macro's head ("NAME MACRO P1, P2").
std::vector<std::string> MacroParametersOf(const AsmLineHead& head) {
    if (head.second != "MACRO") return {};
    const size_t macro = head.line.find("MACRO", head.line.find(head.first) + head.first.size());
    return ListedNames(head.line, macro + 5);
}

// A name a #define gives a text, defined at another place of the assembler text too: the assembler
// would put the text in place of the other definition's name. Where #IF blocks are open each of
// their ways may define it, and the assembler takes one. True after the report.
bool RefusedSecondDefinition(Compiler& c, const std::string& name) {
    if (!c.labels.AssemblerDefineNames.Contains(name) || c.stmt.AssemblerConditionDepth > 0) return false;
    const auto found = c.labels.AssemblerDefinitions.find(name);
    if (found == c.labels.AssemblerDefinitions.end()) return false;
    const AssemblerDefinition& at = found->second;
    if (!at.included && at.lineIndex == c.cur.CurrentLineIndex) return false;
    // An #UNDEFINE between the two definitions ends the first one.
    if (const auto undone = c.labels.AssemblerUndefines.find(name); undone != c.labels.AssemblerUndefines.end()) {
        const auto [first, last] = std::minmax(at.lineIndex, c.cur.CurrentLineIndex);
        for (const uint32_t line : undone->second)
            if (line > first && line < last) return false;
    }
    ReportError(c, 1, "'" + name + "' is also defined by the program's assembler text, at line " + std::to_string(at.line) + " of " + at.file +
                          ": choose another name");
    return true;
}

// A line of the program's assembler text that defines a name defined already: one the program
// declared above it, one of the compiler's own code (a work byte, XTAL, a name of the library
// file's head), one the device's include defines, or a #define's name defined elsewhere too. The
// assembler would find two definitions, or the #define's text in place of the name: the line is
// refused, naming the other. True after the report.
bool RefuseRedefinedNames(Compiler& c, const AsmLineHead& head) {
    for (const std::string& name : NamesDefinedBy(c, head, c.stmt.AssemblerCblockOpen)) {
        if (const auto declared = c.stmt.RedefinedByAssembler.find(name); declared != c.stmt.RedefinedByAssembler.end()) {
            ReportError(c, 1, "'" + name + "' is declared by the program at line " + std::to_string(declared->second.first) + " of " +
                                  declared->second.second + ": its assembler text cannot define it again");
            return true;
        }
        // A DECLARE option's name is one the library may define.
        if (IsDeclareOptionWord(name)) return ReportError(c, 14, name), true;
        if (RefuseCompilerOrDeviceName(c, name) || RefusedSecondDefinition(c, name)) return true;
    }
    return false;
}

// The place of a BASIC comment (') on a line of assembler text from `from` on, or npos: the
// assembler knows only ';'. An apostrophe that opens a character constant ('A', '\n') or a radix
// constant (H'1F', B'0101', A'c') is the assembler's own, as is one inside a quoted text.
size_t QuoteCommentAt(std::string_view line, size_t from) {
    constexpr std::string_view kRadixLetters = "ABDHOQabdhoq";
    const auto quoteAt = [&](size_t p) { return p < line.size() && line[p] == '\''; };
    for (size_t at = from; at < line.size(); ++at) {
        const char ch = line[at];
        if (ch == ';') return std::string_view::npos;
        if (ch == '"') {
            at = line.find('"', at + 1);
            if (at == std::string_view::npos) return at;
            continue;
        }
        if (ch != '\'') continue;
        if (at + 1 < line.size() && line[at + 1] == '\\' && quoteAt(at + 3)) {
            at += 3;
        } else if (quoteAt(at + 2)) {
            at += 2;
        } else if (at > 0 && kRadixLetters.find(line[at - 1]) != std::string_view::npos && (at < 2 || !IsAsmNameChar(line[at - 2]))) {
            at = line.find('\'', at + 1);
            if (at == std::string_view::npos) return at;
        } else {
            return at;
        }
    }
    return std::string_view::npos;
}

// A BASIC comment on the current line of assembler text, from `from` on, becomes the assembler's:
// its apostrophe a ';' in each form of the line.
void TakeQuoteComment(Compiler& c, size_t from) {
    auto& cur = c.cur;
    const size_t at = QuoteCommentAt(cur.LineText, from);
    if (at == std::string_view::npos) return;
    for (std::string* text : {&cur.LineText, &cur.LineTextAsTyped, &cur.RawLineText})
        if (at < text->size()) (*text)[at] = ';';
}

// An assembler #include (the line as typed) of a file the assembler would not find, from the folder
// of the .ASM and by its name exactly as written: refused at the program's line that names it.
void CheckAssemblerInclude(Compiler& c, std::string_view typedLine) {
    std::string upper(typedLine);
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const auto include = IncludedFileOf(upper);
    if (!include || include->system) return;
    const size_t at = upper.find(include->name);
    const std::string name = include->name.empty() ? "" : std::string(typedLine.substr(at, include->name.size()));
    if (name.empty()) return ReportErrorCode(c, 15);
    const std::string path = name.front() == '/' ? name : FolderPart(c.paths.AsmFilePath) + name;
    if (!FileExists(path)) ReportError(c, 1, "Assembler file '" + name + "' not found beside the program");
}

// The names an included assembler file defines are names of the program, as an ASM block's are: a
// CALL may name them. Files it includes in turn are read too, a few levels deep.
void NoteIncludedFileNames(Compiler& c, const AsmInclude& include, int depth) {
    constexpr int kMaxIncludeDepth = 8;
    const std::optional<std::string> path = include.system ? std::nullopt : FindAssemblerFile(c, include.name);
    std::vector<std::string> lines;
    if (!path || depth >= kMaxIncludeDepth || !ReadTextLines(*path, lines)) {
        // What it defines is unknown: the names are left to the assembler.
        c.labels.AssemblerFileIncluded = true;
        return;
    }
    bool cblockOpen = false;
    for (size_t k = 0; k < lines.size(); ++k) {
        std::string& line = lines[k];
        for (char& ch : line) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const AssemblerDefinition place{0, static_cast<uint32_t>(k + 1), FileNamePart(*path), true};
        NoteAssemblerName(c, ReadAsmLineHead(line.substr(0, line.find(';'))), place, cblockOpen, depth + 1);
    }
}

// The names a line of assembler text may define: its first word (a label, an EQU or a MACRO name),
// the name of a #DEFINE or #LOCAL, the names of a cblock's line or a VARIABLE directive, with the
// place that defines them; an #include brings the names of its file. A macro's parameters are names
// of its body.
void NoteAssemblerName(Compiler& c, const AsmLineHead& head, const AssemblerDefinition& place, bool& cblockOpen, int depth) {
    auto& labels = c.labels;
    if (head.first == "#INCLUDE") {
        if (const auto include = IncludedFileOf(head.line)) NoteIncludedFileNames(c, *include, depth);
        return;
    }
    const bool inCblock = cblockOpen;
    const std::string& name = head.first == "#DEFINE" || head.first == "#LOCAL" ? head.second : head.first;
    NoteProgramAssemblerName(c, name);
    for (const std::string& defined : head.first == "#LOCAL" ? std::vector<std::string>{} : NamesDefinedBy(c, head, cblockOpen)) {
        NoteProgramAssemblerName(c, defined);
        labels.AssemblerDefinitions.try_emplace(defined, place);
    }
    if (head.first == "#DEFINE" && !labels.AssemblerDefineNames.Contains(name)) labels.AssemblerDefineNames.push_back(name);
    for (const std::string& parameter : MacroParametersOf(head))
        if (!labels.AssemblerParameters.Contains(parameter)) labels.AssemblerParameters.push_back(parameter);
    if (head.second == "MACRO" && !labels.AssemblerMacros.Contains(name)) labels.AssemblerMacros.push_back(name);
    if (!inCblock && IsAsmLabel(head) && !labels.AssemblerLabels.Contains(name)) labels.AssemblerLabels.push_back(name);
}

// In pass 1 the ASM statement looks ahead through its block, without moving the line loop, for the
// names the block defines.
void NoteAssemblerBlockNames(Compiler& c) {
    auto& cur = c.cur;
    const Cursor kept = cur;
    const uint32_t blockFile = cur.CurrentFileIndex;
    while (++cur.CurrentLineIndex < cur.LastLineIndex && cur.CurrentLineIndex < cur.LineLimit) {
        if (!ReadSourceLine(c)) continue;
        bool blockFileEnds = false;
        if (FileMarker(c, blockFile, blockFileEnds)) {
            if (blockFileEnds) break;
            continue;
        }
        if (IsBlockEnd(FirstWordOf(cur.LineText))) break;
        TakeQuoteComment(c, 0);
        NoteAssemblerName(c, ReadAsmLineHead(cur.LineText), ProgramLinePlace(c), c.stmt.AssemblerCblockOpen);
    }
    cur = kept;
}

// A label the line places inside the body of a BASIC macro is written once per call, as a BASIC
// label of the body is: recorded with the body's macro, for the second call and the jumps to it. A
// macro's name in the first column is its invocation.
void NoteMacroBodyLabel(Compiler& c, const AsmLineHead& head) {
    const std::string& macro = c.macros.Defining;
    if (macro.empty() || !IsAsmLabel(head) || !c.labels.AssemblerLabels.Contains(head.first)) return;
    if (FindMacro(c, 0, head.first) || c.labels.AssemblerMacros.Contains(head.first)) return;
    c.labels.MacroBodyLabels.emplace(head.first, macro);
}

// A line of the block that invokes a macro inside the body of a macro: the assembler would expand a
// macro that reaches itself again without end. The body is that of the assembler macro the block
// defines around the line, or else that of the BASIC macro the block stands in. True when refused.
bool RefusedMacroInvocation(Compiler& c, const AsmLineHead& head, std::string& asmMacro) {
    if (head.second == "MACRO") {
        asmMacro = head.first;
        return false;
    }
    if (head.first == "ENDM" || head.second == "ENDM") {
        asmMacro.clear();
        return false;
    }
    const std::string& caller = asmMacro.empty() ? c.macros.Defining : asmMacro;
    if (caller.empty()) return false;
    // A word in the first column is a macro's name, not a label, when a macro has it.
    for (const std::string* name : {head.labelled ? nullptr : &head.first, &head.second}) {
        if (name && FindMacro(c, 0, *name) && RefusedAsSelfCall(c, caller, *name)) return true;
    }
    return false;
}

// The names an upper-case line of assembler text writes, in their order: neither a quoted text nor
// the comment after a ';' holds one.
std::vector<std::string> NamesWrittenOn(std::string_view line) {
    std::vector<std::string> names;
    for (size_t p = 0; p < line.size() && line[p] != ';';) {
        if (line[p] == '"' || line[p] == '\'') {
            const size_t close = line.find(line[p], p + 1);
            p = close == std::string_view::npos ? line.size() : close + 1;
        } else if (IsAsmNameChar(line[p])) {
            const size_t start = p;
            while (p < line.size() && IsAsmNameChar(line[p])) ++p;
            if (IsNameStartChar(line[start])) names.emplace_back(line.substr(start, p - start));
        } else {
            ++p;
        }
    }
    return names;
}

// The assembler knows a BASIC macro only in the form the compiler writes it: with a parameter for
// each of the most arguments a call may give, and the Variable lines each statement that calls it
// writes around the call. Invoked from the program's assembler text it misses its arguments, and as
// an operand (CALL, GOTO) it names no address: a line of assembler text that names one is refused.
// A name the line defines itself, a macro of the assembler text and its parameters are the text's.
// A macro whose head was refused (a name of the device's include such as num_byte, of a label, one
// defined twice) has no definition of its own: the name stays what it was.
bool RefusedBasicMacroName(Compiler& c, const AsmLineHead& head) {
    const std::vector<std::string> names = NamesWrittenOn(head.line);
    for (size_t k = 0; k < names.size(); ++k) {
        const std::string& name = names[k];
        if (k == 0 && name == head.first && DefinesName(c, head)) continue;
        const MacroEntry* macro = FindMacro(c, 0, name) ? FindMacroEntry(c, name) : nullptr;
        if (!macro || !macro->definitionLine || c.labels.AssemblerMacros.Contains(name) || c.labels.AssemblerParameters.Contains(name))
            continue;
        ReportError(c, 1, "MACRO " + name + " is a BASIC MACRO: call it as a statement, not from assembler text");
        return true;
    }
    return false;
}

// A line of assembler text that names a label the assembler will not know there (one of the body
// of a macro no statement calls, or #LOCAL to another macro's body), or that opens the definition of
// a macro inside the body of a BASIC macro, is refused at its line. True when refused.
bool RefusedMacroBodyNames(Compiler& c, const AsmLineHead& head) {
    if (head.second == "MACRO" && RefusedNestedDefinition(c, head.first)) return true;
    const std::vector<std::string> names = NamesWrittenOn(head.line);
    for (size_t k = 0; k < names.size(); ++k) {
        if (k == 0 && names[k] == head.first && DefinesName(c, head)) continue;
        if (RefusedUnreachableLabel(c, names[k])) return true;
    }
    return false;
}

// A line of the program's own assembler text, its names in their one spelling. Only the pass that
// keeps the lines writes them. A watchdog fuse the line sets tells the library whether the watchdog
// runs; a fuse line beside a CONFIG statement is refused.
void EmitProgramText(Compiler& c, std::string_view text) {
    if (!NoteFuseLine(c, text)) return;
    if (c.PassNumber != PassKind::WriteOutput) return EmitProgramAsmLine(c, text);
    EmitProgramAsmLine(c, InProgramSpelling(c, text));
}

void Remark(Compiler& c, const char* text) {
    if (c.set.RemarksEnabled) EmitAsmLine(c, text);
}

// A macro of the library or the device's include that the line invokes (its first word, or its
// second after a name it defines) asks for what the statement of the same name asks for, since the
// macro's text calls it: the 12-bit core's gosub pushes onto the software return stack and leaves
// a return stub, a typed move of a FLOAT calls the floating-point conversions.
void RequestInvokedMacroRoutines(Compiler& c, const AsmLineHead& head) {
    const std::string& word = DefinesName(c, head) ? head.second : head.first;
    if (word == "GOSUB") return UseGosubStack(c);
    RequestTypedMoveRoutines(c, word);
}

// The ASM and ENDASM lines of a block; true for the line that closes it. Nothing but a comment may
// follow their word, which ends at wordEnd (a label may stand before ASM).
bool BlockBoundary(Compiler& c, const std::string& word, size_t wordEnd, std::string& asmMacro) {
    const bool boundary = word == "ASM" || word == "ASM-" || IsBlockEnd(word);
    if (boundary) {
        c.cur.LinePos = static_cast<uint32_t>(wordEnd);
        CheckLineEnd(c);
    }
    if (word == "ASM") {
        Remark(c, "; Start of Inline Code.");
        ResetRamBank(c);
    } else if (word == "ASM-") {
        Remark(c, "; Start of Inline Code. No Bank Reset.");
    } else if (word == "ENDASM") {
        // The block may have left any bank selected: bank 0 is selected again, every bank bit
        // written, so the code after it may assume bank 0.
        MarkRamBankUnknown(c);
        ResetRamBank(c);
        Remark(c, "; End of Inline Code.");
        return true;
    } else if (word == "ENDASM-") {
        Remark(c, "; End of Inline Code. No Bank Reset.");
        return true;
    } else if (word == "INCLUDE") {
        // The source loader has put the file's lines after this one already: given to the
        // assembler too, they would be assembled twice.
    } else {
        TakeQuoteComment(c, 0);
        const AsmLineHead head = ReadAsmLineHead(c.cur.LineText);
        // A label inside an assembler macro the block defines is that macro's.
        if (asmMacro.empty()) NoteMacroBodyLabel(c, head);
        const bool selfCall = RefusedMacroInvocation(c, head, asmMacro);
        CheckAssemblerInclude(c, c.cur.RawLineText);
        // The assembler reads a name in the first column as a definition, and a word after a blank
        // as an instruction, a directive or a macro's call: the line is written where it reads as
        // what it is, whatever its indent in the program. The names of a cblock's line are
        // indented, where a list of them is read.
        const bool inCblock = c.stmt.AssemblerCblockOpen;
        if (RefuseRedefinedNames(c, head)) return false;
        if (!selfCall && (RefusedBasicMacroName(c, head) || RefusedMacroBodyNames(c, head))) return false;
        RequestInvokedMacroRoutines(c, head);
        const bool firstColumn = !inCblock && DefinesName(c, head);
        EmitProgramText(c, (firstColumn ? "" : "\t") + c.cur.RawLineText);
    }
    return false;
}

// The assembler's own directives written with a "#" in the BASIC source: the line each becomes,
// and whether the rest of the statement is its argument.
struct Directive {
    std::string_view word;
    std::string_view line;
    bool argument;
};

constexpr Directive kDirectives[] = {
    {"#INCLUDE", "\t#Include ", true}, {"#IF", "\tif ", true},          {"#ELSE", "\telse", false},
    {"#ENDIF", "\tendif", false},      {"#WHILE", "\twhile ", true},    {"#ENDW", "\tendw", false},
    {"#IFDEF", "\tifdef ", true},      {"#IFNDEF", "\tifndef ", true}, {"#DEFINE", "\t#define ", true},
    {"#UNDEFINE", "\t#undefine ", true},
};

// A directive's argument as typed, up to the statement's end: a quoted file name or text stays whole,
// with any character it holds.
std::string ReadDirectiveArgument(Compiler& c) {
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
    while (!text.empty() && IsBlankChar(text.back())) text.pop_back();
    return text;
}

// The condition of an #IF or #WHILE, each name in the spelling of its definition, or nothing after
// a report. The assembler reaches the line with every name of the condition defined, or stops: a
// name must be the program's or its assembler text's, one of the compiler's own (XTAL, _CORE ...),
// one the device's include defines or the assembler's name of the processor (__16F877A). The
// program writes them in any letters; each is defined in upper case. An apostrophe starts the
// statement's comment: no radix literal reaches the condition.
std::optional<std::string> ConditionInOneSpelling(Compiler& c, std::string_view directive, const std::string& argument) {
    std::string written = argument;
    for (size_t at = 0; at < written.size();) {
        const char ch = written[at];
        if (ch == '"') {
            const size_t close = written.find(ch, at + 1);
            at = close == std::string::npos ? written.size() : close + 1;
            continue;
        }
        if (!IsAsmNameChar(ch) || ch == '.') {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < written.size() && IsAsmNameChar(written[end]) && written[end] != '.') ++end;
        const std::string word = written.substr(at, end - at);
        const std::string upper = UpperAscii(word);
        // A number (0x1F, 1Fh) names nothing.
        const bool number = std::isdigit(static_cast<unsigned char>(ch));
        // The assembler's functions of an expression are its own words.
        const bool function = upper == "HIGH" || upper == "LOW" || upper == "UPPER";
        if (!number && !function) {
            const bool defined = IsProgramName(c, upper) || c.device.AssemblerNames.contains(upper) || c.device.RegisterNames.contains(upper) ||
                                 IsCompilerAssemblerName(c, upper) || IsDeclareOptionWord(upper) || upper == "__" + c.device.DeviceName;
            if (!defined) {
                ReportError(c, 1, std::string(directive) + ": '" + word +
                                      "' is no name the program, its assembler text, the compiler or the device's include defines");
                return std::nullopt;
            }
            written.replace(at, word.size(), upper);
        }
        at = end;
    }
    return written;
}

// The statement's line from the cursor on (empty when the cursor stands past its end).
std::string LineFromCursor(const Compiler& c) { return c.cur.LineText.substr(std::min<size_t>(c.cur.LinePos, c.cur.LineText.size())); }

} // namespace

void EmitInlineAsmLine(Compiler& c) {
    // From the "@" of this statement on, the "@" made a blank so that the assembler does not read
    // the instruction as a label; a label or statements before it on the line are the compiler's.
    // The line is taken uncut, as typed.
    TakeQuoteComment(c, c.cur.LinePos);
    const std::string& raw = c.cur.RawLineText;
    const size_t from = std::min<size_t>(c.cur.LinePos, raw.size());
    CheckAssemblerInclude(c, std::string_view(raw).substr(from));
    const std::string line = (DefinesInFirstColumn(c, std::string_view(raw).substr(from)) ? "" : " ") + raw.substr(from);
    const AsmLineHead head = ReadAsmLineHead(UpperAscii(line.substr(0, line.find(';'))));
    if (RefuseRedefinedNames(c, head)) return;
    NoteMacroBodyLabel(c, ReadAsmLineHead(LineFromCursor(c)));
    WarnUnseenHandlerCode(c, "Assembler", "the assembler");
    // Inside a macro body the line may invoke a macro, as a line of an ASM block may: one that leads
    // back to the body would expand without end.
    if (const std::string& caller = c.macros.Defining; !caller.empty()) {
        const std::string name = ReadAsmLineHead(UpperAscii(line)).first;
        if (FindMacro(c, 0, name) && RefusedAsSelfCall(c, caller, name)) return;
    }
    if (RefusedBasicMacroName(c, head) || RefusedMacroBodyNames(c, head)) return;
    RequestInvokedMacroRoutines(c, head);
    EmitProgramText(c, line);
    // The whole line was the assembler's: none of it is read as statements.
    c.cur.LinePos = c.cur.LineLength;
}

void CopyAsmBlock(Compiler& c) {
    WarnUnseenHandlerCode(c, "Assembler", "the assembler");
    constexpr std::string_view kFileRef = "FILE_REF";
    auto& cur = c.cur;
    const SourcePlace opened = StatementPlace(c);
    const uint32_t asmFile = cur.CurrentFileIndex;
    // The opening line's word where the statement stands. After a label or a statement (LA: ASM)
    // it is refused, and the block is passed over as a block all the same.
    const uint32_t openingLine = cur.CurrentLineIndex;
    const size_t openingWordEnd = cur.LinePos + (cur.Here() == '-' ? 1 : 0);
    const std::string openingWord = cur.Here() == '-' ? "ASM-" : "ASM";
    if (FirstWordOf(cur.LineText) != openingWord) ReportError(c, 1, "ASM begins its line: a label stands on the line above it");
    bool closed = false;
    bool fileEnded = false;
    std::string asmMacro; // the assembler macro the block is defining at the line
    for (;;) {
        if (ReadSourceLine(c)) {
            // Each line of the block is a source line of its own, with an error of its own.
            if (cur.CurrentLineIndex != cur.DispatchedLineIndex) c.msg.ErrorOnLine = false;
            // A block belongs to the file it starts in: at that file's end it is over, and the
            // lines after the INCLUDE are BASIC again. The marker lines of a file included inside
            // the block are the compiler's, never assembler text.
            if (FileMarker(c, asmFile, fileEnded)) {
                if (fileEnded) break;
                cur.LinePos = static_cast<uint32_t>(kFileRef.size());
                CompileFileRef(c);
            } else if (cur.CurrentLineIndex == openingLine) {
                BlockBoundary(c, openingWord, openingWordEnd, asmMacro);
            } else if (const std::string word = FirstWordOf(cur.LineText); BlockBoundary(c, word, word.size(), asmMacro)) {
                closed = true;
                break;
            }
        }
        ++cur.CurrentLineIndex;
        if (cur.CurrentLineIndex >= cur.LastLineIndex || cur.CurrentLineIndex >= cur.LineLimit) break;
    }
    // The line loop's own advance moves past the last line copied, or onto the file's end marker.
    if (!closed) --cur.CurrentLineIndex;
    if (!closed && (fileEnded || cur.CurrentLineIndex + 1 >= cur.LastLineIndex)) {
        // Without its ENDASM the rest of the file would be assembler text in silence.
        ReportBlockLeftOpen(c, opened, "ASM without ENDASM");
    }
    cur.LinePos = cur.LineLength;
    cur.StatementWord = "NULL";
}

void NoteAssemblerText(Compiler& c) {
    const std::string& word = c.cur.StatementWord;
    bool& cblockOpen = c.stmt.AssemblerCblockOpen;
    if (word == "ASM") return NoteAssemblerBlockNames(c);
    if (word == "S_ASM") {
        TakeQuoteComment(c, c.cur.LinePos);
        return NoteAssemblerName(c, ReadAsmLineHead(LineFromCursor(c)),
                                 ProgramLinePlace(c), cblockOpen);
    }
    // DEFINE NAME text, and DECLARE of a word that names no option, are #defines of the name.
    if (word == "DEFINE" || word == "DECLARE") {
        const std::string name = ReadAsmLineHead(LineFromCursor(c)).first;
        if (!name.empty() && (word == "DEFINE" || !IsDeclareOptionWord(name)))
            NoteAssemblerName(c, ReadAsmLineHead("#DEFINE " + name), ProgramLinePlace(c), cblockOpen);
        return;
    }
    if (word == "#LOCAL") {
        // Each name of the list is the program's, written in the one spelling of its other uses.
        std::string names = LineFromCursor(c);
        names = names.substr(0, names.find_first_of(":;'"));
        for (size_t at = 0; at < names.size();) {
            const size_t comma = std::min(names.find(',', at), names.size());
            NoteAssemblerName(c, ReadAsmLineHead("#LOCAL " + names.substr(at, comma - at)), ProgramLinePlace(c), cblockOpen);
            at = comma + 1;
        }
        return;
    }
    if (word == "#UNDEFINE") {
        const std::string name = ReadAsmLineHead(LineFromCursor(c)).first;
        if (!name.empty()) c.labels.AssemblerUndefines[name].push_back(c.cur.CurrentLineIndex);
        return;
    }
    if (word == "#INCLUDE" || word == "#DEFINE")
        NoteAssemblerName(c, ReadAsmLineHead(c.cur.LineText.substr(c.cur.LinePos - word.size())), ProgramLinePlace(c), cblockOpen);
}

void CompileAssemblerDirective(Compiler& c) {
    for (const Directive& d : kDirectives) {
        if (d.word != c.cur.StatementWord) continue;
        // The assembler writes the lines between #WHILE and #ENDW once a round: the source-line
        // markers of the statements there must not be labels.
        auto& loops = c.out.AssemblerLoopDepth;
        if (d.word == "#WHILE") ++loops;
        if (d.word == "#ENDW" && loops > 0) --loops;
        auto& conditions = c.stmt.AssemblerConditionDepth;
        if (d.word == "#IF" || d.word == "#IFDEF" || d.word == "#IFNDEF") ++conditions;
        if (d.word == "#ENDIF" && conditions > 0) --conditions;
        if (!d.argument) return EmitAsmLine(c, d.line);
        const std::string argument = ReadDirectiveArgument(c);
        if (argument.empty()) return ReportErrorCode(c, 15);
        if (d.word == "#INCLUDE") CheckAssemblerInclude(c, "#INCLUDE " + argument);
        if (d.word == "#DEFINE" && RefuseRedefinedNames(c, ReadAsmLineHead("#DEFINE " + UpperAscii(argument)))) return;
        if (d.word == "#IF" || d.word == "#WHILE") {
            if (const std::optional<std::string> condition = ConditionInOneSpelling(c, d.word, argument))
                EmitProgramText(c, std::string(d.line) + *condition);
            return;
        }
        return EmitProgramText(c, std::string(d.line) + argument);
    }
}

void CompileErrorDirective(Compiler& c) {
    auto& cur = c.cur;
    if (PeekNonBlank(c) != '"') return ReportError(c, 1, "Missing quotes from error directive");
    ++cur.LinePos;
    const std::string& typed = cur.LineTextAsTyped;
    const size_t close = typed.find('"', cur.LinePos);
    const size_t end = close == std::string::npos ? cur.LineLength : close;
    const std::string text = typed.substr(cur.LinePos, end - cur.LinePos);
    cur.LinePos = static_cast<uint32_t>(close == std::string::npos ? cur.LineLength : close + 1);
    // The assembler reports it, where its conditional assembly reaches the line.
    EmitAsmLine(c, "\tError \"(In Asm) " + text + "\"");
}

bool RefusedDefineName(Compiler& c, const std::string& name) { return RefuseRedefinedNames(c, ReadAsmLineHead("#DEFINE " + name)); }
