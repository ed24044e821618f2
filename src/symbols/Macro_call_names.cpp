/*
 * Decides whether a name is one that the assembler supplies to a macro's body. The cheap tests
 * against fixed tables and the PRM_ pattern come first; only the last test reads compiler state,
 * the table of macros. All comparisons are exact, so callers must pass the name in upper case.
 */
#include "symbols/Macro_call_names.h"

#include <algorithm>
#include <cctype>

#include "Compiler.h"

namespace {

constexpr std::string_view kCallVariableNames[] = {"PRM_COUNT",   "MAX_PARAMS",   "RETURN_TYPE", "RETURN_VAR",
                                                   "RETURN_BITNUM", "LST_PRM_TYPE", "LST_PRM_NAME", "LST_PRM_BIT"};

bool AllDigits(std::string_view text) {
    // all_of is true for an empty range, so without the first test "PRM_" alone would count as an
    // argument variable.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
}

// PRM_n, PRM_n_BIT, PRM_n_LNG and PRM_n_BT1 to PRM_n_BT4.
bool IsArgumentVariableName(std::string_view name) {
    if (!name.starts_with("PRM_")) return false;
    const std::string_view rest = name.substr(4);
    const size_t bar = rest.find('_');
    // Without a second underscore bar is npos and substr takes all of rest. PRM_12_BT3 gives "12"
    // and then "BT3"; PRM_COUNT fails here, so it needs its entry in kCallVariableNames.
    if (!AllDigits(rest.substr(0, bar))) return false;
    if (bar == std::string_view::npos) return true;
    const std::string_view part = rest.substr(bar + 1);
    return part == "BIT" || part == "LNG" || part == "BT1" || part == "BT2" || part == "BT3" || part == "BT4";
}

// A macro's name followed by _RETURN or _LST_PRM.
bool IsMacroResultName(const Compiler& c, std::string_view name) {
    for (const std::string_view tail : {std::string_view("_RETURN"), std::string_view("_LST_PRM")}) {
        if (!name.ends_with(tail)) continue;
        const std::string_view macro = name.substr(0, name.size() - tail.size());
        const auto& entries = c.macros.entries;
        // The tail alone is not enough: FOO_RETURN matches only while entries holds a macro named
        // FOO.
        if (std::any_of(entries.begin(), entries.end(), [&](const MacroEntry& e) { return e.name == macro; })) return true;
    }
    return false;
}

} // namespace

bool IsArgumentKindName(std::string_view name) {
    return std::any_of(std::begin(kArgumentKindNames), std::end(kArgumentKindNames), [&](const ArgumentKindName& k) { return k.name == name; });
}

bool IsMacroCallName(const Compiler& c, std::string_view name) {
    if (IsArgumentKindName(name) || IsArgumentVariableName(name)) return true;
    if (std::find(std::begin(kCallVariableNames), std::end(kCallVariableNames), name) != std::end(kCallVariableNames)) return true;
    return IsMacroResultName(c, name);
}
