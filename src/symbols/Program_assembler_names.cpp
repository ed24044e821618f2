#include "symbols/Program_assembler_names.h"

#include <algorithm>

#include "Compiler.h"
#include "symbols/Macro_call_names.h"

namespace {

bool IsProgramNameChar(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '@' || ch == '#' || ch == '?';
}

bool HasLowerLetter(std::string_view word) {
    return std::any_of(word.begin(), word.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
}

std::string UpperLetters(std::string_view word) {
    std::string upper(word);
    for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return upper;
}

} // namespace

void NoteProgramAssemblerName(Compiler& c, const std::string& name) {
    if (!name.empty() && !c.labels.AssemblerNames.Contains(name)) c.labels.AssemblerNames.push_back(name);
}

bool IsProgramName(const Compiler& c, std::string_view name) {
    if (c.labels.AssemblerNames.Contains(name) || c.labels.AssemblerParameters.Contains(name) || c.labels.names.Contains(name) ||
        c.symbols.rows.Find(name))
        return true;
    const auto& parameters = c.macros.DefiningParameters;
    if (std::find(parameters.begin(), parameters.end(), name) != parameters.end()) return true;
    // Inside a macro's body the names the call hands it (PRM_1, BYTE ...) are written as the
    // compiler defines them.
    if (!c.macros.Defining.empty() && IsMacroCallName(c, name)) return true;
    const auto& macros = c.macros.entries;
    return std::any_of(macros.begin(), macros.end(), [&](const MacroEntry& entry) { return entry.name == name; });
}

std::string InProgramSpelling(const Compiler& c, std::string_view text) {
    std::string written(text);
    for (size_t at = 0; at < written.size();) {
        const char ch = written[at];
        if (ch == ';') break;
        if (ch == '"' || ch == '\'') {
            // A backslash takes the character after it into the text: '\'' is one apostrophe.
            for (++at; at < written.size() && written[at] != ch;) at += written[at] == '\\' ? 2 : 1;
            ++at;
            continue;
        }
        if (!IsProgramNameChar(ch)) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < written.size() && IsProgramNameChar(written[end])) ++end;
        const std::string_view word = std::string_view(written).substr(at, end - at);
        // A number (0x1F, 1Fh) or a radix literal (b'0101', H'1F') names nothing.
        const bool number = (ch >= '0' && ch <= '9') || (end < written.size() && written[end] == '\'');
        if (!number && HasLowerLetter(word)) {
            const std::string upper = UpperLetters(word);
            // The assembler reads its own words in any letters: they are left as the program wrote them.
            if (!c.device.AssemblerWords.contains(upper) && IsProgramName(c, upper)) written.replace(at, word.size(), upper);
        }
        at = end;
    }
    return written;
}
