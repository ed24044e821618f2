#include "emit/Labels.h"

#include <limits>

#include "Compiler.h"
#include "frontend/Messages.h"

std::string NewLabel(Compiler& c, const LabelStem& stem) {
    uint32_t& counter = c.counters.*stem.counter;
    const uint32_t number = stem.advanceFirst ? ++counter : counter++;
    std::string label = std::string(stem.text) + std::to_string(number);
    // A macro body is written once and expanded at every call: its labels must be made local to
    // each expansion, which the definition does for those it finds placed in the body.
    if (!c.macros.Defining.empty()) c.macros.DrawnLabels.push_back(label);
    if (stem.keepsBank) c.joins.labels[label] = BankJoin{};
    if (c.out.AssemblerLoopDepth > 0) RefuseLabelInAssemblerLoop(c);
    return label;
}

void RefuseLabelInAssemblerLoop(Compiler& c) {
    // The assembler writes the lines between #WHILE and #ENDW once a round: a label there would be
    // placed again by the second round, which the assembler refuses far from the program's line.
    ReportError(c, 1, "A statement that places labels of its own (IF, a loop, SELECT, a label ...) cannot stand between #WHILE and #ENDW, "
                      "whose lines the assembler writes once a round");
}

BankJoin* FindBankJoin(Compiler& c, std::string_view label) {
    auto& labels = c.joins.labels;
    if (labels.empty()) return nullptr;
    const auto it = labels.find(label);
    return it == labels.end() ? nullptr : &it->second;
}

void AddArrival(BankArrivals& arrivals, int bank) {
    if (bank < 0 || bank >= 32)
        arrivals.unknown = true;
    else
        arrivals.banks |= 1u << bank;
}

bool CodeFallsThrough(const Compiler& c) { return c.joins.deadAfterLine != c.out.LinesWritten; }

namespace {

// The bank bits of the 12- and 14-bit cores that a reset from an unknown bank clears.
uint32_t DeviceBankBits(const Compiler& c) {
    return (c.device.RamBankLimit >= 1 ? 1u : 0u) | (c.device.RamBankLimit >= 2 ? 2u : 0u);
}

} // namespace

bool JoinAccepts(const Compiler& c, const BankJoin& join, int bank) {
    if (join.kept != kUnknownRamBank) return bank == join.kept;
    if (c.device.core == Core::Bits18) return true;
    if (bank < 0) return (DeviceBankBits(c) & ~join.cleared) == 0;
    return (static_cast<uint32_t>(bank) & ~join.cleared) == 0;
}

void NoteTransferWritten(Compiler& c, std::string_view target, bool alwaysTaken) {
    if (alwaysTaken) c.joins.deadAfterLine = c.out.LinesWritten;
    BankJoin* join = FindBankJoin(c, target);
    if (join == nullptr) return;
    const int bank = c.out.CurrentRamBank;
    if (!join->placed) return AddArrival(join->before, bank);
    if (!JoinAccepts(c, *join, bank))
        ReportError(c, 1, "Internal error: a jump back to " + std::string(target) +
                              " leaves with another RAM bank selected than the code there assumes");
}

void StartBankJoinPass(Compiler& c) {
    auto& joins = c.joins;
    if (c.PassNumber <= PassKind::CompileSilent) joins.learned.clear();
    if (c.PassNumber > PassKind::CompileSilent && joins.labelsPass >= static_cast<uint32_t>(PassKind::CompileSilent)) {
        joins.learned.clear();
        for (const auto& [label, join] : joins.labels)
            if (join.placed) joins.learned.emplace(label, LearnedJoin{join.after, join.resetAhead});
    }
    joins.labels.clear();
    joins.labelsPass = static_cast<uint32_t>(c.PassNumber);
    joins.deadAfterLine = std::numeric_limits<uint64_t>::max();
}
