// Generated labels. Every label the compiler makes up is a stem and a number drawn from one of the
// label counters; the counters restart each pass, so a statement gets the same labels in passes
// 2, 3 and 4 and the jumps of pass 2 find them again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "emit/BankJoinState.h"
#include "emit/EmitState.h"

struct Compiler;

// A family of labels: its stem, the counter that numbers it, and whether the counter moves on
// before the label takes its number (the first label is then 2) or after. A label that keeps the
// bank is one the compiler alone jumps to, by jumps that note the bank they leave with: the code
// at it keeps the bank all its ways in agree on (emit/Ram_banks, PlaceBankJoinLabel).
struct LabelStem {
    std::string_view text;
    uint32_t LabelCounters::*counter;
    bool advanceFirst;
    bool keepsBank = false;
};

// Numbered by LabelCounter.
inline constexpr LabelStem kDebugReturnLabel{"db@lb", &LabelCounters::LabelCounter, true};  // ON DEBUG's way back
inline constexpr LabelStem kFreshLabel{"Pb@lb", &LabelCounters::LabelCounter, true};        // posted after a statement
inline constexpr LabelStem kForTopLabel{"fr@lb", &LabelCounters::LabelCounter, true, true};  // FOR loop top
inline constexpr LabelStem kForExitLabel{"nx@lb", &LabelCounters::LabelCounter, true, true}; // FOR loop exit
inline constexpr LabelStem kTableAlignLabel{"so@lb", &LabelCounters::LabelCounter, false};  // a table moved to a page
inline constexpr LabelStem kConditionLabel{"bc@ll", &LabelCounters::LabelCounter, false, true}; // IF, loops, SELECT
inline constexpr LabelStem kDataEndLabel{"Dat@end", &LabelCounters::LabelCounter, false};   // after a DATA table
inline constexpr LabelStem kStrCopyEndLabel{"strl@", &LabelCounters::LabelCounter, true};   // after a STR copy loop
inline constexpr LabelStem kMacroExitLabel{"mx@lb", &LabelCounters::LabelCounter, true};     // the end of a macro body
// Numbered by their own counters.
inline constexpr LabelStem kCompareLabel{"cp@lb", &LabelCounters::CompareLabelCounter, true, true}; // inside a comparison
inline constexpr LabelStem kNextStepLabel{"n@lb", &LabelCounters::NextLabelCounter, true, true}; // inside NEXT's step
inline constexpr LabelStem kExprLabel{"E@LB", &LabelCounters::ExprLabelCounter, false};       // inside an operator
inline constexpr LabelStem kBitMaskLoopLabel{"P@LB", &LabelCounters::ExprLabelCounter, false};
inline constexpr LabelStem kBitReadLoopLabel{"GB@LB", &LabelCounters::ExprLabelCounter, false};
inline constexpr LabelStem kDelayLoopLabel{"DL@LB", &LabelCounters::ExprLabelCounter, false};
inline constexpr LabelStem kDivideLoopLabel{"D@LB", &LabelCounters::ExprLabelCounter, false};
inline constexpr LabelStem kMultiplyLoopLabel{"M@LB", &LabelCounters::ExprLabelCounter, false};
inline constexpr LabelStem kShiftLoopLabel{"SL@LB", &LabelCounters::ExprLabelCounter, false};
inline constexpr LabelStem kDataReaderLabel{"Dat@rd", &LabelCounters::DataTableCounter, false};
// Numbered by TableLabelCounter: the jump and lookup tables.
inline constexpr LabelStem kBranchEndLabel{"Je@lb", &LabelCounters::TableLabelCounter, false};
inline constexpr LabelStem kBranchTableLabel{"jp@lb", &LabelCounters::TableLabelCounter, false};
inline constexpr LabelStem kBranchFetchLabel{"b@lb", &LabelCounters::TableLabelCounter, false};
inline constexpr LabelStem kLookupNarrowLabel{"Lw@lb", &LabelCounters::TableLabelCounter, false};
inline constexpr LabelStem kLookupEndLabel{"Le@lb", &LabelCounters::TableLabelCounter, false};
inline constexpr LabelStem kLookdownEndLabel{"Ld@lb", &LabelCounters::TableLabelCounter, false};
inline constexpr LabelStem kLookupMissLabel{"Lm@lb", &LabelCounters::TableLabelCounter, false}; // past a value sent on
inline constexpr LabelStem kLookupLoopLabel{"lk@lp", &LabelCounters::TableLabelCounter, false};
inline constexpr LabelStem kLookupSearchLabel{"lk@lb", &LabelCounters::TableLabelCounter, false};
inline constexpr LabelStem kLookupLabel{"l@lb", &LabelCounters::TableLabelCounter, false};

// The next label of the family: its stem and number.
std::string NewLabel(Compiler& c, const LabelStem& stem);
// A label placed between the assembler's #WHILE and #ENDW, refused at the statement's line.
void RefuseLabelInAssemblerLoop(Compiler& c);

// The ways into the labels that keep the bank. The line writer calls NoteTransferWritten after
// each jump or return it wrote: a jump to such a label adds the bank it leaves with (a jump
// written after the label, back to a loop's top, must leave with the bank the code there assumes,
// or the compilation fails with an internal error rather than write code that reaches a register
// in the wrong bank); a transfer always taken leaves no code falling into what follows.
void NoteTransferWritten(Compiler& c, std::string_view target, bool alwaysTaken);
// The label's record when it keeps the bank (drawn in this pass), else none.
BankJoin* FindBankJoin(Compiler& c, std::string_view label);
// Adds a way in that leaves with bank (or kUnknownRamBank).
void AddArrival(BankArrivals& arrivals, int bank);
// True when code falling into a label written now would arrive from the line before it.
bool CodeFallsThrough(const Compiler& c);
// True when a jump leaving with bank meets what the code at the placed label assumes: its kept
// bank, or a bank whose bits the label's reset clears (any bank on the 16-bit core, whose reset is
// Movlb 0).
bool JoinAccepts(const Compiler& c, const BankJoin& join, int bank);
// Per-pass reset: no label drawn. The reporting and output passes take the jumps written after each
// label in the pass before them to decide with: the output pass those of the reporting pass, which
// ran on the variables' settled addresses.
void StartBankJoinPass(Compiler& c);
