#include "frontend/Dispatcher.h"

#include <array>
#include <unordered_map>

#include "Compiler.h"
#include "emit/Code_pages.h"
#include "frontend/Keywords.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Data_tables.h"
#include "statements/Inline_assembler.h"
#include "symbols/Symbol_tables.h"

namespace {

constexpr size_t kStepCount = static_cast<size_t>(DispatchStep::AfterHooks) + 1;

// Per step, the first row for each token code and for each text, so a statement costs two hash
// lookups per step rather than a walk through the table.
struct StepIndex {
    std::unordered_map<int, size_t> byCode;
    std::unordered_map<std::string_view, size_t> byText;
};

std::array<StepIndex, kStepCount> BuildIndex() {
    std::array<StepIndex, kStepCount> index;
    const auto rows = StatementTable();
    for (size_t i = 0; i < rows.size(); ++i) {
        StepIndex& step = index[static_cast<size_t>(rows[i].step)];
        if (rows[i].match == MatchBy::Text)
            step.byText.emplace(rows[i].word, i);
        else
            step.byCode.emplace(KeywordLookup(rows[i].word).TokenCode, i);
    }
    return index;
}

const std::array<StepIndex, kStepCount>& Index() {
    static const auto index = BuildIndex();
    return index;
}

bool RefusalApplies(const Compiler& c, RefuseWhen when) {
    switch (when) {
    case RefuseWhen::Never: return false;
    case RefuseWhen::Core12: return c.device.core == Core::Bits12;
    case RefuseWhen::Core12Or14: return c.device.core != Core::Bits18;
    case RefuseWhen::Always: return true;
    case RefuseWhen::NoOnboardUsb: return c.device.OnboardUsb != 1;
    }
    return false;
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
bool RunStep(Compiler& c, DispatchStep step, const std::string& exitLabel) {
    const StatementRow* row = FindStatementRow(step, c.cur.StatementWord);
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
}

void CompileMacroStatement(Compiler& c, const std::string& exitLabel) {
    if (PeekDottedWord(c) == "MACRO") return RunIndirect(c, Indirect().MacroDefinition, "MACRO", exitLabel);
    EmitStatementHooks(c, Hooks::DebugAndPoll);
    RunIndirect(c, Indirect().MacroCall, c.cur.StatementWord, exitLabel);
}

} // namespace

const StatementRow* FindStatementRow(DispatchStep step, std::string_view word) {
    const StepIndex& index = Index()[static_cast<size_t>(step)];
    size_t best = StatementTable().size();
    if (const auto text = index.byText.find(word); text != index.byText.end()) best = text->second;
    if (const int code = KeywordLookup(word).TokenCode; code >= 0) {
        if (const auto byCode = index.byCode.find(code); byCode != index.byCode.end() && byCode->second < best)
            best = byCode->second;
    }
    return best < StatementTable().size() ? &StatementTable()[best] : nullptr;
}

// The ON DEBUG hook, then the call of the polled software interrupt, each while enabled.
void EmitStatementHooks(Compiler& c, Hooks hooks) {
    if (hooks == Hooks::None) return;
    if (c.decl.debug.enabled) EmitDebugHook(c, c.decl.debug.label);
    const bool poll = hooks == Hooks::DebugAndPoll || (hooks == Hooks::DebugAndPollNot12 && c.device.core != Core::Bits12);
    if (poll && c.decl.soft.enabled) EmitCall(c, c.decl.soft.label);
}

void RefuseUnsupportedStatement(Compiler& c, std::string_view word) {
    ReportError(c, 1, "'" + std::string(word) + "' is not supported yet");
}

void DispatchStatement(Compiler& c, const std::string& exitLabel) {
    auto& cur = c.cur;
    if (cur.StatementWord.empty()) return;
    if (RunStep(c, DispatchStep::AllPasses, exitLabel)) return;

    // The polled interrupt is enabled in source order within a pass; the debug hook is written in
    // pass 4 only, so earlier passes forget it after each statement.
    if (c.PassNumber == PassKind::Collect) c.decl.soft.enabled = false;
    if (c.PassNumber <= PassKind::ReportErrors) c.decl.debug.enabled = false;
    if (c.PassNumber == PassKind::Collect) return NoteAssemblerText(c);

    if (RunStep(c, DispatchStep::InterruptControl, exitLabel)) return;
    PlaceDataEndLabel(c);
    if (RunStep(c, DispatchStep::BlockWord, exitLabel)) return;
    // Macro names go before every keyword tested from here on.
    if (FindMacro(c, 0, cur.StatementWord)) return CompileMacroStatement(c, exitLabel);
    if (RunStep(c, DispatchStep::Setting, exitLabel)) return;
    if (RunStep(c, DispatchStep::Statement, exitLabel)) return;
    if (RunStep(c, DispatchStep::Mnemonic, exitLabel)) return;
    EmitStatementHooks(c, Hooks::DebugAndPoll);
    if (RunStep(c, DispatchStep::AfterHooks, exitLabel)) return;
    RunIndirect(c, Indirect().Assignment, cur.StatementWord, exitLabel);
}
