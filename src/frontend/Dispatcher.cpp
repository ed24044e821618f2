#include "frontend/Dispatcher.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "frontend/Keywords.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "frontend/Word_hash.h"
#include "statements/Data_tables.h"
#include "statements/Inline_assembler.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"

namespace {

constexpr size_t kStepCount = static_cast<size_t>(DispatchStep::AfterHooks) + 1;

// Per word, the row that decides it at each step: the first row of the step that matches its text
// or its keyword's token code, or none (the table's size). Every statement asks at several steps, so
// its word is looked up once and each step reads its answer.
using StepRows = std::array<size_t, kStepCount>;

std::unordered_map<std::string_view, StepRows, WordHash> BuildIndex() {
    const auto rows = StatementTable();
    std::array<std::unordered_map<int, size_t>, kStepCount> byCode;
    std::unordered_map<std::string_view, StepRows, WordHash> index;
    const auto entry = [&](std::string_view word) -> StepRows& {
        StepRows none;
        none.fill(rows.size());
        return index.try_emplace(word, none).first->second;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const size_t step = static_cast<size_t>(rows[i].step);
        if (rows[i].match == MatchBy::Text) {
            size_t& first = entry(rows[i].word)[step];
            first = std::min(first, i);
        } else {
            byCode[step].emplace(KeywordLookup(rows[i].word).TokenCode, i);
        }
    }
    for (const Keyword& keyword : KeywordTable())
        for (size_t step = 0; step < kStepCount; ++step)
            if (const auto found = byCode[step].find(keyword.TokenCode); found != byCode[step].end()) {
                size_t& first = entry(keyword.word)[step];
                first = std::min(first, found->second);
            }
    return index;
}

// The rows of a word at each step; null when no row matches it at any step.
const StepRows* RowsOf(std::string_view word) {
    static const auto index = BuildIndex();
    const auto found = index.find(word);
    return found == index.end() ? nullptr : &found->second;
}

const StatementRow* RowAt(const StepRows* rows, DispatchStep step) {
    if (!rows) return nullptr;
    const size_t row = (*rows)[static_cast<size_t>(step)];
    return row < StatementTable().size() ? &StatementTable()[row] : nullptr;
}

void RunRow(Compiler& c, const StatementRow& row, const std::string& exitLabel) {
    const CoreRefusal& refusal = row.refusal;
    if (RefusalApplies(c, refusal.when))
        return ReportError(c, refusal.code, refusal.text.empty() ? std::string_view(c.cur.StatementWord) : refusal.text);
    if (!row.handler) return RefuseUnsupportedStatement(c, c.cur.StatementWord);
    EmitStatementHooks(c, row.hooks);
    row.handler(c, exitLabel);
}

// True when a row of this step took the statement.
bool RunStep(Compiler& c, const StepRows* rows, DispatchStep step, const std::string& exitLabel) {
    const StatementRow* row = RowAt(rows, step);
    if (!row) return false;
    RunRow(c, *row, exitLabel);
    return true;
}

void RunIndirect(Compiler& c, StatementHandler handler, std::string_view word, const std::string& exitLabel) {
    if (!handler) return RefuseUnsupportedStatement(c, word);
    handler(c, exitLabel);
}

// The end label of a DATA table goes in front of the first statement after the table.
void PlaceDataEndLabel(Compiler& c) {
    if (c.cur.StatementWord != "DATA") CloseDataTable(c);
    EndPlacedTableRow(c, c.cur.StatementWord);
}

// The statement word names a variable and an "=" or an element's "[" follows it: an assignment,
// which no mnemonic's operands begin with.
bool NamesDeclaredVariable(Compiler& c, std::string word) {
    uint32_t p = c.cur.LinePos;
    while (p < c.cur.LineLength && (c.cur.At(p) == ' ' || c.cur.At(p) == '\t')) ++p;
    const char next = c.cur.At(p);
    return (next == '=' || next == '[') && LookupVariable(c, 0, word).has_value();
}

// A mnemonic of another core is an ordinary name on this one (DIM takes it there): a variable the
// program declared under it is assigned, as LET would, rather than being refused as that core's
// instruction. A VAR or CON line declares the name it opens with, whichever core's mnemonic it is:
// the declaration refuses the core's own instructions, as every declaration does.
bool NamesOrdinaryName(Compiler& c, const std::string& word) {
    if (NamesDeclaredVariable(c, word)) return true;
    const std::string next = PeekDottedWord(c);
    return next == "VAR" || next == "CON";
}

void CompileMacroStatement(Compiler& c, const std::string& exitLabel) {
    if (PeekDottedWord(c) == "MACRO") return RunIndirect(c, Indirect().MacroDefinition, "MACRO", exitLabel);
    EmitStatementHooks(c, Hooks::DebugAndPoll);
    RunIndirect(c, Indirect().MacroCall, c.cur.StatementWord, exitLabel);
}

// The variable the ON DEBUG hook keeps each statement's line in, when the program declares it.
std::optional<Reg> CurrentLineVariable(Compiler& c) {
    std::string name = "CURRENT_LINE";
    const auto line = LookupVariable(c, 0, name);
    if (!line) return std::nullopt;
    return Reg{line->asmName, line->address};
}

} // namespace

const StatementRow* FindStatementRow(DispatchStep step, std::string_view word) { return RowAt(RowsOf(word), step); }

// The ON DEBUG hook, then the call of the polled software interrupt, each while enabled.
void EmitStatementHooks(Compiler& c, Hooks hooks) {
    if (hooks == Hooks::None) return;
    if (c.decl.debug.enabled) EmitDebugHook(c, c.decl.debug.label, CurrentLineVariable(c));
    const bool poll = hooks == Hooks::DebugAndPoll || (hooks == Hooks::DebugAndPollNot12 && c.device.core != Core::Bits12);
    if (poll && c.decl.soft.enabled) EmitCall(c, c.decl.soft.label);
}

void DispatchStatement(Compiler& c, const std::string& exitLabel) {
    auto& cur = c.cur;
    if (cur.StatementWord.empty()) return;
    const StepRows* rows = RowsOf(cur.StatementWord);
    if (RunStep(c, rows, DispatchStep::AllPasses, exitLabel)) return;

    // The polled interrupt is enabled in source order within a pass; the debug hook is written in
    // pass 4 only, so earlier passes forget it after each statement.
    if (c.PassNumber == PassKind::Collect) c.decl.soft.enabled = false;
    if (c.PassNumber <= PassKind::ReportErrors) c.decl.debug.enabled = false;
    if (c.PassNumber == PassKind::Collect) return NoteAssemblerText(c);

    if (RunStep(c, rows, DispatchStep::InterruptControl, exitLabel)) return;
    PlaceDataEndLabel(c);
    if (RunStep(c, rows, DispatchStep::BlockWord, exitLabel)) return;
    // Macro names go before every keyword tested from here on.
    if (FindMacro(c, 0, cur.StatementWord)) return CompileMacroStatement(c, exitLabel);
    if (RunStep(c, rows, DispatchStep::Setting, exitLabel)) return;
    if (RunStep(c, rows, DispatchStep::Statement, exitLabel)) return;
    if (!NamesOrdinaryName(c, cur.StatementWord) && RunStep(c, rows, DispatchStep::Mnemonic, exitLabel)) return;
    EmitStatementHooks(c, Hooks::DebugAndPoll);
    if (RunStep(c, rows, DispatchStep::AfterHooks, exitLabel)) return;
    RunIndirect(c, Indirect().Assignment, cur.StatementWord, exitLabel);
}
