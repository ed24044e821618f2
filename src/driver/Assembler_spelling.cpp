#include "driver/Assembler_spelling.h"

#include "Compiler.h"
#include "files/File_names.h"

#include <algorithm>

namespace assembler_spelling {

char UpperLetter(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

bool IsLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
// The characters of an assembler name: our library's names hold @, # and ?.
bool IsNameChar(char ch) { return IsLetter(ch) || IsDigit(ch) || ch == '_' || ch == '@' || ch == '#' || ch == '?' || ch == '.'; }
bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }
bool IsLineBreak(char ch) { return ch == '\n' || ch == '\r'; }

size_t LetterHash(std::string_view name) {
    size_t hash = 14695981039346656037ull;
    for (const char ch : name) hash = (hash ^ static_cast<unsigned char>(UpperLetter(ch))) * 1099511628211ull;
    return hash;
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (UpperLetter(a[k]) != UpperLetter(b[k])) return false;
    return true;
}

// The end of the name that starts at `at`.
size_t NameEnd(std::string_view text, size_t at) {
    while (at < text.size() && IsNameChar(text[at])) ++at;
    return at;
}

size_t LineEnd(std::string_view text, size_t at) {
    while (at < text.size() && !IsLineBreak(text[at])) ++at;
    return at;
}

// The first word of a line (from `at`, blanks skipped) is include or #include, in any case: the rest
// names a file, whose name is no symbol.
bool IsIncludeWord(std::string_view word) { return SameLetters(word, "include") || SameLetters(word, "#include"); }

// The file an include line names, from the blank after the include word.
std::string IncludedName(std::string_view text, size_t at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at >= text.size()) return "";
    const char open = text[at];
    const char close = open == '"' ? '"' : open == '<' ? '>' : '\0';
    if (close != '\0') ++at;
    size_t end = at;
    while (end < text.size() && !IsLineBreak(text[end]) && (close != '\0' ? text[end] != close : !IsBlank(text[end]) && text[end] != ';')) ++end;
    return std::string(text.substr(at, end - at));
}

// Calls use(position, name, startsLine, firstWord) for each name of a text outside comments and
// quoted text; an include line's file name is handed to include(name) instead.
template <class Use, class Include>
void ForEachName(std::string_view text, Use use, Include include) {
    size_t at = 0;
    bool lineStart = true;
    bool firstWord = true;
    while (at < text.size()) {
        const char ch = text[at];
        if (IsLineBreak(ch)) {
            lineStart = true;
            firstWord = true;
            ++at;
            continue;
        }
        if (ch == ';') {
            at = LineEnd(text, at);
            continue;
        }
        if (ch == '"' || ch == '\'') {
            ++at;
            // A backslash takes the character after it into the text: '\'' is one apostrophe.
            while (at < text.size() && text[at] != ch && !IsLineBreak(text[at])) at += text[at] == '\\' ? 2 : 1;
            if (at < text.size() && text[at] == ch) ++at;
            lineStart = false;
            continue;
        }
        if (!IsNameChar(ch)) {
            lineStart = false;
            ++at;
            continue;
        }
        const size_t end = NameEnd(text, at);
        const std::string_view name = text.substr(at, end - at);
        if (firstWord && IsIncludeWord(name)) {
            include(IncludedName(text, end));
            at = LineEnd(text, end);
            continue;
        }
        // A number (0x1F, 10, 1Fh) is no name.
        if (!IsDigit(ch)) use(at, name, lineStart, firstWord);
        lineStart = false;
        firstWord = false;
        at = end;
    }
}

} // namespace assembler_spelling

using namespace assembler_spelling;

const std::string* AssemblerSpellings::Find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t slot = LetterHash(name) & mask; !slots_[slot].empty(); slot = (slot + 1) & mask)
        if (SameLetters(slots_[slot], name)) return &slots_[slot];
    return nullptr;
}

void AssemblerSpellings::Grow() {
    std::vector<std::string> old = std::move(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, std::string());
    const size_t mask = slots_.size() - 1;
    for (std::string& name : old) {
        if (name.empty()) continue;
        size_t slot = LetterHash(name) & mask;
        while (!slots_[slot].empty()) slot = (slot + 1) & mask;
        slots_[slot] = std::move(name);
    }
}

void AssemblerSpellings::Define(std::string_view name) {
    if (name.empty() || Find(name)) return;
    if (2 * (used_ + 1) > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    size_t slot = LetterHash(name) & mask;
    while (!slots_[slot].empty()) slot = (slot + 1) & mask;
    slots_[slot] = std::string(name);
    ++used_;
}

namespace assembler_spelling {
bool IsDefiningVerb(std::string_view word) { return SameLetters(word, "macro") || SameLetters(word, "equ") || SameLetters(word, "set"); }
} // namespace assembler_spelling

bool AssemblerSpellings::IsAssemblerWord(std::string_view word) const {
    return assemblerWords_ && assemblerWords_->contains(UpperAscii(word));
}

void AssemblerSpellings::DefineNamesOfLine(std::string_view line) {
    // Most lines of generated code start with a tab and define nothing: one look settles them.
    if (line.empty() || (IsBlank(line[0]) && line.find('#') == std::string_view::npos)) return;
    std::string_view first; // the word in the first column
    bool verb = false;
    bool defineNext = false;
    int words = 0;
    ForEachName(
        line,
        [&](size_t, std::string_view name, bool lineStart, bool firstWord) {
            ++words;
            if (defineNext) Define(name);
            defineNext = firstWord && SameLetters(name, "#define");
            if (lineStart && !defineNext) first = name;
            if (words == 2 && IsDefiningVerb(name)) verb = true;
        },
        [](const std::string&) {});
    // A mnemonic or a directive, which gpasm reads in any letters, defines no name in the first
    // column, unless a MACRO, EQU or SET behind it makes it one (movfw is a macro of the 16-bit
    // core's device include).
    if (!first.empty() && (verb || !IsAssemblerWord(first))) Define(first);
}

void AssemblerSpellings::DefineNamesOf(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) DefineNamesOfLine(line);
}

// A line whose options are the directive's own words (LIST r=DEC, PROCESSOR 16F84), named by
// letters no symbol has to match.
bool HoldsDirectiveOptions(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    const std::string_view word = line.substr(first, NameEnd(line, first) - first);
    return SameLetters(word, "list") || SameLetters(word, "processor");
}

bool AssemblerSpellings::RespellLine(std::string& line) const {
    if (HoldsDirectiveOptions(line)) return false;
    std::string respelled;
    size_t copied = 0;
    ForEachName(
        line,
        [&](size_t at, std::string_view name, bool, bool) {
            const std::string* defined = Find(name);
            if (!defined || *defined == name) return;
            respelled.append(line, copied, at - copied);
            respelled += *defined;
            copied = at + name.size();
        },
        [](const std::string&) {});
    if (copied == 0) return false;
    respelled.append(line, copied, std::string::npos);
    line = std::move(respelled);
    return true;
}

bool AssemblerSpellings::Respell(std::vector<std::string>& lines) const {
    bool changed = false;
    for (std::string& line : lines) changed = RespellLine(line) || changed;
    return changed;
}

std::vector<std::string> AssemblerSpellings::Misspelled(const std::vector<std::string>& lines) const {
    std::vector<std::string> found;
    // A macro's parameters are names of its body alone, whatever else has their letters.
    std::vector<std::string> parameters;
    for (const std::string& line : lines) {
        if (HoldsDirectiveOptions(line)) continue;
        int word = 0;
        bool definesMacro = false;
        ForEachName(
            line,
            [&](size_t, std::string_view name, bool, bool firstWord) {
                ++word;
                if (word == 1 && SameLetters(name, "endm")) parameters.clear();
                if (word == 2 && SameLetters(name, "macro")) {
                    definesMacro = true;
                    parameters.clear();
                }
                if (definesMacro && word > 2) parameters.emplace_back(name);
                // gpasm reads its own words, and the destinations w and f, in any letters.
                if (name == "w" || name == "f" || IsAssemblerWord(name) || std::find(parameters.begin(), parameters.end(), name) != parameters.end()) return;
                const std::string* defined = Find(name);
                if (!defined || *defined == name) return;
                const std::string entry = std::string(name) + " (defined as " + *defined + ")";
                if (std::find(found.begin(), found.end(), entry) == found.end()) found.push_back(entry);
            },
            [](const std::string&) {});
    }
    return found;
}

std::vector<std::string> IncludedFiles(const std::vector<std::string>& lines) {
    std::vector<std::string> files;
    for (const std::string& line : lines) {
        // Only a line whose first word is include or #include names a file.
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || (line[first] != '#' && line[first] != 'i' && line[first] != 'I')) continue;
        ForEachName(line, [](size_t, std::string_view, bool, bool) {}, [&](const std::string& name) { files.push_back(name); });
    }
    return files;
}

namespace {

// The program's own lines of the .ASM.
std::vector<std::string> ProgramLinesOf(const Compiler& c, const std::vector<std::string>& asmText) {
    std::vector<std::string> lines;
    for (const size_t line : c.out.ProgramAssemblerLines)
        if (line < asmText.size()) lines.push_back(asmText[line]);
    return lines;
}

// An assembler file the compiler did not write: the program's own, whose names it does not know.
bool IncludesForeignFile(const Compiler& c, const std::vector<std::string>& programLines, const std::vector<std::string>& library) {
    const std::string libraryName = FileNamePart(c.paths.LibraryFilePath);
    for (const std::string& name : IncludedFiles(programLines))
        if (name != libraryName) return true;
    for (const std::string& name : IncludedFiles(library))
        if (!name.starts_with(c.paths.IncFolder)) return true;
    return false;
}

} // namespace

AssemblerSpellings DefinedSpellings(const Compiler& c, const std::vector<std::string>& asmText, const std::vector<std::string>& library) {
    AssemblerSpellings spellings(&c.device.AssemblerWords);
    for (const std::string& name : IncludedFiles(library)) {
        std::vector<std::string> support;
        if (!name.starts_with(c.paths.IncFolder) || !ReadTextLines(name, support)) continue;
        spellings.DefineNamesOf(support);
        for (const std::string& inner : IncludedFiles(support)) {
            std::vector<std::string> nested;
            if (inner.starts_with(c.paths.IncFolder) && ReadTextLines(inner, nested)) spellings.DefineNamesOf(nested);
        }
    }
    spellings.DefineNamesOf(library);
    spellings.DefineNamesOf(asmText);
    // The header's names, as the device file lists them (upper case; the device include gives the
    // header's few mixed-case names an upper-case twin). The includes' own definitions came first.
    for (const std::string& name : c.device.RegisterNames) spellings.Define(name);
    for (const std::string& name : c.device.AssemblerNames) spellings.Define(name);
    return spellings;
}


bool SpellProgramAssembler(Compiler& c, std::vector<std::string>& asmText, std::string& why) {
    c.drv.AssemblerIgnoresCase = false;
    std::vector<std::string> library;
    if (!ReadTextLines(c.paths.LibraryFilePath, library)) return true;
    // A file the program includes (in its assembler text, or a USB file of its own that the library
    // includes) holds text the compiler cannot respell: the assembler then reads the whole program
    // without regard to case.
    if (IncludesForeignFile(c, ProgramLinesOf(c, asmText), library)) {
        c.drv.AssemblerIgnoresCase = true;
        return true;
    }
    if (c.out.ProgramAssemblerLines.empty()) return true;
    const AssemblerSpellings spellings = DefinedSpellings(c, asmText, library);
    bool changed = false;
    for (const size_t line : c.out.ProgramAssemblerLines)
        if (line < asmText.size()) changed = spellings.RespellLine(asmText[line]) || changed;
    return !changed || WriteTextLines(c.paths.AsmFilePath, asmText, &why);
}

std::vector<std::string> MisspelledAssemblerNames(const Compiler& c) {
    std::vector<std::string> asmText, library;
    if (!ReadTextLines(c.paths.AsmFilePath, asmText) || !ReadTextLines(c.paths.LibraryFilePath, library)) return {};
    const AssemblerSpellings spellings = DefinedSpellings(c, asmText, library);
    std::vector<std::string> found = spellings.Misspelled(asmText);
    for (std::string& name : spellings.Misspelled(library))
        if (std::find(found.begin(), found.end(), name) == found.end()) found.push_back(std::move(name));
    return found;
}
