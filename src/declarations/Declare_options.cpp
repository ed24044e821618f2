#include "declarations/Declare_options.h"

#include <algorithm>
#include <array>
#include <vector>

#include "Compiler.h"
#include "declarations/Declare_option_table.h"
#include "declarations/Declare_values.h"
#include "expr/Interpreter.h"
#include "files/File_names.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Inline_assembler.h"
#include "symbols/Defaults_files.h"
#include "symbols/Operands.h"

namespace {

void SkipEquals(Compiler& c) {
    if (PeekNonBlank(c) == '=') ++c.cur.LinePos;
}

// Edits (insert, delete, replace, swap of neighbours) that turn one word into the other.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// The known option a misspelt word most likely meant: the closest within two edits (one for a
// short word, where two edits reach too many others); empty when none is that close.
std::string_view NearestDeclareOption(std::string_view word) {
    const size_t reach = word.size() <= 4 ? 1 : 2;
    std::string_view nearest;
    size_t best = reach + 1;
    for (const DeclareOption& option : DeclareOptionTable()) {
        const size_t distance = EditDistance(word, option.word);
        if (distance < best) {
            best = distance;
            nearest = option.word;
        }
    }
    return nearest;
}

// The option word is not in the table: the statement goes to the assembler as a #Define, as typed,
// for programs that pass their own symbols this way. A misspelt option would otherwise be dropped
// without a word (a USART left at its default baud rate), so the line is warned about.
void PassThroughAsDefine(Compiler& c, const std::string& word, uint32_t afterStatementWord) {
    // A #Define of no name (DECLARE = 5) is broken; one of a name defined already rewrites it
    // everywhere it is used (a variable's name in its instructions, a register's).
    if (word.empty() || !IsNameStartChar(word[0])) return ReportError(c, 17, "DECLARE option name");
    if (RefusedDefineName(c, word)) return;
    c.cur.LinePos = afterStatementWord;
    std::string warning = "Unknown DECLARE option '" + word + "' passed to the assembler as #define";
    if (const std::string_view nearest = NearestDeclareOption(word); !nearest.empty())
        warning += "; the nearest option is " + std::string(nearest);
    ReportWarning(c, 1, warning);
    EmitAsmLine(c, "\t#Define " + ReadStatementText(c));
}

void ApplyOption(Compiler& c, const DeclareOption& option) {
    switch (option.guard) {
    case OptionGuard::None:
    case OptionGuard::OwnRule: option.apply(c, option); return;
    case OptionGuard::Once:
        if (RefusedAsRepeat(c, option)) return;
        option.apply(c, option);
        SetGuard(c, option);
        return;
    case OptionGuard::OnceIfValid:
        if (RefusedAsRepeat(c, option)) return;
        if (option.apply(c, option)) SetGuard(c, option);
        return;
    case OptionGuard::Override:
        if (c.set.DeclareOnceGuards.*option.flag) ReportWarning(c, 1, "This DECLARE will overide the previous one");
        option.apply(c, option);
        SetGuard(c, option);
        return;
    }
}

// The whole name as written up to a blank or the statement's end, for the check that it names a
// file of the defaults folder and nothing outside it.
std::string DefaultsNameAsWritten(const Compiler& c) {
    const auto& cur = c.cur;
    std::string text;
    for (uint32_t pos = cur.LinePos; pos < cur.LineLength; ++pos) {
        const char ch = cur.TypedAt(pos);
        if (IsBlankChar(ch) || IsStatementEndChar(ch)) break;
        text += ch;
    }
    return text;
}

bool LeavesDefaultsFolder(std::string_view name) {
    return name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
           name.find("..") != std::string_view::npos;
}

} // namespace

// ---- the statements --------------------------------------------------------------------------------

void ApplyDeclare(Compiler& c, int mode) {
    auto& cur = c.cur;
    const uint32_t afterStatementWord = cur.LinePos;
    std::string word = cur.StatementWord;
    if (mode == 1) word = ReadValueWord(c);
    SkipEquals(c);
    const DeclareOption* option = FindDeclareOption(word);
    if (!option) return PassThroughAsDefine(c, word, afterStatementWord);
    ApplyOption(c, *option);
}

void ApplyDefaultsFile(Compiler& c) {
    SkipEquals(c);
    PeekNonBlank(c);
    // A defaults file is named by itself: a name that reaches into another folder is refused.
    if (const std::string written = DefaultsNameAsWritten(c); LeavesDefaultsFolder(written))
        return ReportError(c, 1, "Invalid DEFAULT file name '" + written + "'. Name a file of the INC/DEFAULTS folder, without a folder");
    const std::string name = ReadValueWord(c);
    if (name.empty()) return ReportError(c, 17, "FILE NAME");
    if (const auto path = FindFileNoCase(c.paths.DefaultsFolder, name + ".INI")) return ReadDefaultsIni(c, *path, name);
    ReportWarning(c, 1, "Unrecognised DEFAULT file '" + name + "'. Using Compiler Defaults");
}

void CompileRemarks(Compiler& c) {
    SkipEquals(c);
    const std::string word = ReadValueWord(c);
    c.set.RemarksEnabled = false;
    if (word.empty()) return ReportErrorCode(c, 15);
    if (word == "ON" || word == "TRUE" || word == "1") c.set.RemarksEnabled = true;
    CheckStatementEnd(c);
}

// The whole line goes to the assembler as it stands, a colon and what follows it included: a
// #define of its name, which must have no other definition.
void CompileDefine(Compiler& c) {
    const std::string name = PeekDottedWord(c);
    if (name.empty()) return ReportErrorCode(c, 15);
    if (RefusedDefineName(c, name)) return;
    EmitAsmLine(c, "\t#" + c.cur.RawLineText);
    c.cur.LinePos = c.cur.LineLength;
}

bool IsDeclareOptionWord(std::string_view word) { return FindDeclareOption(word) != nullptr; }

std::span<const std::string_view> DeclareOptionWords() {
    static const std::vector<std::string_view> words = [] {
        std::vector<std::string_view> list;
        for (const DeclareOption& option : DeclareOptionTable()) list.push_back(option.word);
        return list;
    }();
    return words;
}
