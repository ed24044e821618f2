#include "declarations/Macro_table.h"

#include <algorithm>

#include "Compiler.h"
#include "frontend/Keywords.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Macro_call_names.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"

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

// The macro of the name and every macro its body reaches through its calls, the name first: those
// whose bodies one call of it expands.
std::vector<std::string> MacrosExpandedBy(Compiler& c, const std::string& name) {
    std::vector<std::string> reached{name};
    for (size_t k = 0; k < reached.size(); ++k) {
        const MacroEntry* entry = FindMacroEntry(c, reached[k]);
        if (!entry) continue;
        for (const std::string& next : entry->calls)
            if (std::find(reached.begin(), reached.end(), next) == reached.end()) reached.push_back(next);
    }
    return reached;
}

// What the assembler or the program already knows a name as, or nothing.
std::string MeaningOf(Compiler& c, const std::string& name) {
    const Device& device = c.device;
    // The compiled code names the destination of its instructions so on every core, where the
    // assembler reads F as that whether or not the device's include defines it.
    if (name == "W" || name == "F") return "the assembler's name of an instruction's destination";
    if (device.AssemblerNames.contains(name) || device.RegisterNames.contains(name))
        return "a name the assembler include of the " + device.DeviceName + " defines";
    if (device.AssemblerWords.contains(name)) return "one of the assembler's own words";
    if (IsWorkRegisterName(name)) return "the name of one of the compiler's own work variables";
    if (IsMacroCallName(c, name)) return "a name the assembler gives every macro's body (MACRO_PARAMS)";
    // The assembler substitutes over the whole expansion, so a name declared below the definition
    // is reached as much as one above: the table of the pass before holds those below too.
    const SymbolRow* row = c.symbols.rows.Find(name);
    if (!row && c.PassNumber >= PassKind::ReportErrors) row = c.symbols.RowsOfPassBefore.Find(name);
    if (row) {
        const bool constant = row->Type == TypeConstant || row->Type == TypeFloatConstant;
        return (constant ? "the constant " : row->Type == TypeLabel ? "the label " : "the variable ") + ShownName(name);
    }
    if (c.labels.names.Contains(name) || c.labels.AssemblerLabels.Contains(name)) return "the label " + name;
    if (FindMacroEntry(c, name) || c.labels.AssemblerMacros.Contains(name)) return "the MACRO " + name;
    return {};
}

} // namespace

MacroEntry* FindMacroEntry(Compiler& c, const std::string& name) {
    auto& entries = c.macros.entries;
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const MacroEntry& e) { return e.name == name; });
    return entry == entries.end() ? nullptr : &*entry;
}

void MarkMacroUsed(Compiler& c, const std::string& name) {
    if (MacroEntry* entry = FindMacroEntry(c, name)) entry->used = true;
    // A call inside a body expands nothing until that body is expanded by a call of its own.
    if (!c.macros.Defining.empty()) return;
    for (const std::string& macro : MacrosExpandedBy(c, name))
        if (MacroEntry* entry = FindMacroEntry(c, macro)) entry->expanded = true;
}

bool RefusedAsSelfCall(Compiler& c, const std::string& caller, const std::string& name) {
    if (!CallsItself(c, caller, name)) return false;
    ReportError(c, 1, "MACRO " + name + " calls itself, directly or through another MACRO. It would never stop expanding");
    return true;
}

bool RefusedBeforeDefinition(Compiler& c, const std::string& name) {
    if (!c.macros.Defining.empty()) return false;
    for (const std::string& macro : MacrosExpandedBy(c, name)) {
        const MacroEntry* entry = FindMacroEntry(c, macro);
        if (!entry || !entry->definitionLine || *entry->definitionLine <= c.cur.CurrentLineIndex) continue;
        const std::string callee = macro == name ? "" : ", which MACRO " + name + " calls,";
        ReportError(c, 1, "MACRO " + macro + callee + " is defined below this call. A MACRO must be defined above its first call");
        return true;
    }
    return false;
}

bool RefusedBodyName(Compiler& c, const std::string& name, const std::string& what, const std::string& replacement) {
    // The assembler reads a word that starts with a digit as a number, and any other character than
    // a letter, a digit or "_" as an operator.
    if (!name.empty() && !IsNameStartChar(name[0]))
        return ReportError(c, 1, "'" + PrintableText(name) + "' cannot be a name. A name starts with a letter or '_'"), true;
    if (const std::string fault = NameCharacterFault(name); !fault.empty()) return ReportError(c, 1, fault), true;
    // A word of the assembler's or of the compiler's own work (DWORD, PRM_1); a BASIC statement's
    // word (TO, PRINT) never stands in the code the compiler writes.
    if (IsReservedWord(name) && KeywordLookup(name).KeywordClass != ClassStatement) return ReportError(c, 14, name), true;
    const std::string meaning = MeaningOf(c, name);
    if (meaning.empty()) return false;
    ReportError(c, 1, what + " is " + meaning + ": the assembler would put " + replacement +
                          " in its place wherever the body's code names it. Choose another name");
    return true;
}

bool RefusedLocalName(Compiler& c, const std::string& name) {
    const std::string& macro = c.macros.Defining;
    const std::string what = "#LOCAL " + name + " of MACRO " + macro;
    const auto& parameters = c.macros.DefiningParameters;
    if (std::find(parameters.begin(), parameters.end(), name) != parameters.end())
        return ReportError(c, 1, what + " is a parameter of the MACRO. Choose another name"), true;
    // A label of the body is what #LOCAL is for; one placed anywhere else would be reached by the
    // body's jumps no more. Where each label stands is known from the pass that compiled the bodies.
    const bool label = c.labels.names.Contains(name) || c.labels.AssemblerLabels.Contains(name);
    if (label && c.PassNumber >= PassKind::ReportErrors) {
        const auto placed = c.labels.MacroBodyLabels.find(name);
        if (placed != c.labels.MacroBodyLabels.end() && placed->second == macro) return false;
        ReportError(c, 1, what + " is the label " + name + ", which stands outside the body: its jumps to " + name +
                              " would reach a symbol of the body's own. Choose another name");
        return true;
    }
    if (label) return false;
    return RefusedBodyName(c, name, what, "a symbol of the body's own");
}

bool RefusedAsValueWithoutReturn(Compiler& c, const std::string& name) {
    const MacroEntry* entry = FindMacroEntry(c, name);
    if (!entry || !entry->definitionLine || entry->givesValue) return false;
    ReportError(c, 1, "MACRO " + name + " gives no value back: only a MACRO whose body holds a RETURN_ move can stand as a value");
    return true;
}

bool RefusedNestedDefinition(Compiler& c, const std::string& name) {
    if (c.macros.Defining.empty()) return false;
    ReportError(c, 1, "MACRO " + name + " is defined inside the body of MACRO " + c.macros.Defining + ". Define each MACRO on its own, outside every other");
    return true;
}

bool RefusedDefinition(Compiler& c, const std::string& name, const std::vector<std::string>& names) {
    if (RefusedNestedDefinition(c, name)) return true;
    for (const std::string& parameter : names)
        if (RefusedBodyName(c, parameter, "The parameter " + parameter + " of MACRO " + name, "the argument")) return true;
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
    // A second call expands again the bodies of the macros it calls, with their labels.
    const std::vector<std::string> expanded = MacrosExpandedBy(c, name);
    for (const auto& [label, macro] : c.labels.MacroBodyLabels) {
        if (std::find(expanded.begin(), expanded.end(), macro) == expanded.end()) continue;
        const auto local = c.labels.MacroLocalNames.find(label);
        if (local != c.labels.MacroLocalNames.end() && local->second == macro) continue;
        if (macro == name)
            ReportError(c, 1, "MACRO " + name + " is called a second time, which would define its label " + label +
                                  " again. Name the label in a #LOCAL line of the body");
        else
            ReportError(c, 1, "MACRO " + name + " is called a second time, which would define again the label " + label +
                                  " of MACRO " + macro + ", whose body it expands. Name the label in a #LOCAL line of that body");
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
