#include "declarations/Macro_table.h"

#include <algorithm>

#include "Compiler.h"
#include "frontend/Messages.h"

namespace {

// True when the macro `from` leads to `to` through the calls recorded so far.
bool MacroReaches(Compiler& c, const std::string& from, const std::string& to, std::vector<std::string>& seen) {
    if (from == to) return true;
    if (std::find(seen.begin(), seen.end(), from) != seen.end()) return false;
    seen.push_back(from);
    const MacroEntry* entry = FindMacroEntry(c, from);
    if (!entry) return false;
    for (const std::string& next : entry->calls)
        if (MacroReaches(c, next, to, seen)) return true;
    return false;
}

// Records a call made inside a macro body. The assembler expands macros in place, so a macro that
// reaches itself again expands without end. Pass 2 records every body's calls, so pass 3 also sees a
// cycle closed by a macro defined further down.
bool CallsItself(Compiler& c, const std::string& caller, const std::string& name) {
    if (caller.empty()) return false;
    if (MacroEntry* entry = FindMacroEntry(c, caller);
        entry && std::find(entry->calls.begin(), entry->calls.end(), name) == entry->calls.end())
        entry->calls.push_back(name);
    std::vector<std::string> seen;
    return MacroReaches(c, name, caller, seen);
}

} // namespace

MacroEntry* FindMacroEntry(Compiler& c, const std::string& name) {
    auto& entries = c.macros.entries;
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const MacroEntry& e) { return e.name == name; });
    return entry == entries.end() ? nullptr : &*entry;
}

void MarkMacroUsed(Compiler& c, const std::string& name) {
    if (MacroEntry* entry = FindMacroEntry(c, name)) entry->used = true;
}

bool RefusedAsSelfCall(Compiler& c, const std::string& caller, const std::string& name) {
    if (!CallsItself(c, caller, name)) return false;
    ReportError(c, 1, "MACRO " + name + " calls itself, directly or through another MACRO. It would never stop expanding");
    return true;
}

bool RefusedBeforeDefinition(Compiler& c, const std::string& name) {
    if (!c.macros.Defining.empty()) return false;
    std::vector<std::string> reached{name};
    for (size_t k = 0; k < reached.size(); ++k) {
        const MacroEntry* entry = FindMacroEntry(c, reached[k]);
        if (!entry) continue;
        if (entry->definitionLine && *entry->definitionLine > c.cur.CurrentLineIndex) {
            const std::string callee = reached[k] == name ? "" : ", which MACRO " + name + " calls,";
            ReportError(c, 1, "MACRO " + reached[k] + callee + " is defined below this call. A MACRO must be defined above its first call");
            return true;
        }
        for (const std::string& next : entry->calls)
            if (std::find(reached.begin(), reached.end(), next) == reached.end()) reached.push_back(next);
    }
    return false;
}

bool RefusedDefinition(Compiler& c, const std::string& name, const std::vector<std::string>& names) {
    for (auto p = names.begin(); p != names.end(); ++p) {
        if (std::find(names.begin(), p, *p) == p) continue;
        ReportError(c, 1, "The parameter " + *p + " is named twice in MACRO " + name);
        return true;
    }
    MacroEntry* entry = FindMacroEntry(c, name);
    if (!entry) return false;
    const uint32_t line = c.cur.CurrentLineIndex;
    if (entry->definitionLine && *entry->definitionLine != line) {
        ReportError(c, 1, "MACRO " + name + " is already defined. A MACRO can be defined only once");
        return true;
    }
    entry->definitionLine = line;
    entry->parameterCount = static_cast<uint32_t>(names.size());
    return false;
}

bool RefusedSecondExpansion(Compiler& c, const std::string& name) {
    MacroEntry* entry = FindMacroEntry(c, name);
    if (!entry) return false;
    // The place of the call in the program, the same in every pass.
    const uint64_t place = (uint64_t{c.cur.CurrentLineIndex} << 32) | c.cur.LinePos;
    if (!entry->firstCall) entry->firstCall = place;
    if (*entry->firstCall == place) return false;
    for (const auto& [label, macro] : c.labels.MacroBodyLabels) {
        if (macro != name) continue;
        const auto local = c.labels.MacroLocalNames.find(label);
        if (local != c.labels.MacroLocalNames.end() && local->second == name) continue;
        ReportError(c, 1, "MACRO " + name + " is called a second time, which would define its label " + label +
                              " again. Name the label in a #LOCAL line of the body");
        return true;
    }
    return false;
}

bool RefusedArgumentCount(Compiler& c, const std::string& name, uint32_t given) {
    const MacroEntry* entry = FindMacroEntry(c, name);
    // A macro that names no parameter reaches its arguments only through the Variable lines: it
    // takes any number of them.
    if (!entry || !entry->parameterCount || *entry->parameterCount == 0 || *entry->parameterCount == given) return false;
    const uint32_t wanted = *entry->parameterCount;
    const auto arguments = [](uint32_t n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); };
    ReportError(c, 1, "MACRO " + name + " takes " + arguments(wanted) + ", but this call gives " + std::to_string(given));
    return true;
}
