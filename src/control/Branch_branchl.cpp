#include "control/Branch_branchl.h"

#include <string>
#include <vector>

#include "Compiler.h"
#include "control/Table_operands.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Ram_banks.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Placement_sites.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"

namespace {

struct BranchTable {
    bool longForm = false;
    TableIndex index;
    std::vector<std::string> labels;
    std::string end;   // after the table: where an index past the list goes on
    std::string table; // the first entry
    std::string fetch; // the address-reading subroutine of BRANCHL on the 14-bit core
    std::string Count() const { return std::to_string(labels.size()); }
};

std::string_view StatementName(bool longForm) { return longForm ? "BRANCHL" : "BRANCH"; }

// Program words per entry where the table is entered by a computed jump.
uint32_t WordsPerEntry(const Compiler& c, bool longForm) {
    if (!longForm) return 1;
    return c.device.core == Core::Bits12 ? 3 : 2;
}

// The labels up to "]"; false after a report.
bool ReadLabels(Compiler& c, std::vector<std::string>& labels) {
    c.cur.ItemCount = 0;
    do {
        ReadWord(c);
        std::string label = c.cur.TokenBuffer;
        if (label.empty()) return ReportError(c, 1, "LABEL name missing"), false;
        FindJumpLabel(c, 1, label);
        labels.push_back(label);
        if (!CheckBracketItemEnd(c)) return false;
    } while (PeekNonBlank(c) != ']' && c.cur.LinePos < c.cur.LineLength);
    if (!ExpectCloseBracket(c, PeekNonBlank(c))) return false;
    ++c.cur.LinePos;
    return !CheckStatementEnd(c);
}

// A computed jump through PCL reaches one 256-word page on the 12- and 14-bit cores.
bool FitsComputedJump(Compiler& c, const BranchTable& b) {
    if (c.device.core == Core::Bits18) return true;
    const uint32_t perEntry = WordsPerEntry(c, b.longForm);
    if (b.labels.size() * perEntry <= kMaxComputedJumpWords) return true;
    ReportError(c, 1, std::string(StatementName(b.longForm)) + " table too large for one code page: at most " +
                          std::to_string(kMaxComputedJumpWords / perEntry) + " labels on this device");
    return false;
}

// 16-bit core: PP0 holds the entry's byte offset with its high byte in PCLATH; adding the table's
// address and writing PCL jumps (PCLATH and PCLATU travel with the write).
void JumpThroughPcl18(Compiler& c, const std::string& table) {
    EmitMovlw(c, "(" + table + " & 255)");
    EmitAddwfF(c, "PP0");
    EmitMovlw(c, "((" + table + " >> 8) & 255)");
    EmitAddwfcF(c, "PCLATH");
    if (c.device.ProgramMemorySize > 65535) {
        EmitClrf(c, "PCLATU");
        EmitMovlw(c, table + " >> 16");
        EmitAddwfcF(c, "PCLATU");
    }
    EmitMovfw(c, "PP0");
    EmitMovwf(c, "PCL");
    EmitAsmLine(c, table);
}

void EmitBranch18(Compiler& c, const BranchTable& b) {
    UseSystemVariable(c, "PP0");
    LoadIndexToW(c, b.index);
    EmitMovwf(c, "PP0");
    EmitClrf(c, "PCLATH");
    // Two bytes per Bra, four per Goto.
    EmitClrc(c);
    for (int shift = b.longForm ? 2 : 1; shift > 0; --shift) {
        EmitRlfF(c, "PP0");
        EmitRlfF(c, "PCLATH");
    }
    JumpThroughPcl18(c, b.table);
}

void EmitBranch14(Compiler& c, const BranchTable& b) {
    if (!b.longForm) {
        EmitMovlw(c, "high " + b.table);
        EmitMovwf(c, "PCLATH");
        LoadIndexToW(c, b.index);
        return EnterTableThroughPcl(c, b.table, b.labels.size());
    }
    // Each entry is two Retlw (high, then low byte of the label's address): PP0H selects the word.
    UseSystemVariable(c, "PP0");
    UseSystemVariable(c, "PP0H");
    LoadIndexToW(c, b.index);
    EmitMovwf(c, "PP0H");
    EmitSetc(c);
    EmitRlfF(c, "PP0H");
    EmitCall(c, b.fetch);
    EmitMovwf(c, "PP0");
    EmitBcf(c, "PP0H", 0);
    EmitCall(c, b.fetch);
    EmitMovwf(c, "PCLATH");
    EmitMovfw(c, "PP0");
    EmitMovwf(c, "PCL");
    PostLabel(c, b.fetch);
    EmitMovlw(c, "high " + b.table);
    EmitMovwf(c, "PCLATH");
    EmitMovfw(c, "PP0H");
    EnterTableThroughPcl(c, b.table, 2 * b.labels.size());
}

void EmitBranch12(Compiler& c, const BranchTable& b) {
    EmitMovlw(c, PageBits12(b.table));
    EmitMovwf(c, "STATUS");
    if (b.longForm)
        LoadTripledIndexToW12(c, b.index);
    else
        LoadIndexToW(c, b.index);
    EnterTableThroughPcl(c, b.table, WordsPerEntry(c, b.longForm) * b.labels.size(), b.longForm ? TableEntries::AnyPage : TableEntries::JumpInPage);
}

// A short BRANCH entry is a Goto within the table's code page (page bits from PCLATH or STATUS):
// a label in another page, also one the page alignment of the table left behind, must stop the
// build instead of jumping into the wrong page.
void CheckSamePage(Compiler& c, const std::string& label) {
    if (c.device.CodePageCount < 2) return;
    const std::string pageShift = c.device.core == Core::Bits12 ? "9" : "11";
    EmitAsmLine(c, "\tif ((" + label + " ^ $) >> " + pageShift + ") != 0");
    NoteBranchSite(c, label);
    EmitAsmLine(c, "\terror \"BRANCH cannot reach " + label + " in another code page: use BRANCHL\"");
    EmitAsmLine(c, "\tendif");
}

void WriteEntries(Compiler& c, const BranchTable& b) {
    for (const std::string& label : b.labels) {
        if (!b.longForm && c.device.core == Core::Bits18) {
            EmitBra(c, label);
        } else if (!b.longForm) {
            CheckSamePage(c, label);
            EmitGoto(c, label);
        } else if (c.device.core == Core::Bits14) {
            EmitRetlw(c, "high " + label);
            EmitRetlw(c, "low " + label);
        } else {
            if (c.device.core == Core::Bits12) {
                EmitMovlw(c, PageBits12(label));
                EmitMovwf(c, "STATUS");
            }
            EmitGoto(c, label);
        }
    }
}

void EmitBranchTable(Compiler& c, const BranchTable& b) {
    // A constant index is settled here: one jump, or none when it is past the list.
    if (b.index.kind == TableIndex::Kind::Constant) {
        if (b.index.value < b.labels.size()) EmitJump(c, b.labels[b.index.value]);
        return;
    }
    JumpUnlessIndexBelow(c, b.index, b.labels.size(), b.end);
    switch (c.device.core) {
    case Core::Bits18: EmitBranch18(c, b); break;
    case Core::Bits14: EmitBranch14(c, b); break;
    default: EmitBranch12(c, b); break;
    }
    WriteEntries(c, b);
    EndTableAlignment(c);
}

void RemindOfBranchL(Compiler& c) {
    if (c.device.core == Core::Bits18)
        ReportReminder(c, 1, "BRANCHL may be more suitable for 16-bit core devices, as BRANCH cannot access all CODE space");
    else if (c.device.CodePageCount > 1)
        ReportReminder(c, 1, "BRANCHL may be more suitable for this size PICmicro, as BRANCH cannot cross PAGE boundaries");
}

void CompileBranchStatement(Compiler& c, bool longForm) {
    EmitSourceLineMarker(c);
    BranchTable b;
    b.longForm = longForm;
    b.end = NewLabel(c, kBranchEndLabel);
    b.table = NewLabel(c, kBranchTableLabel);
    if (longForm) b.fetch = NewLabel(c, kBranchFetchLabel);
    if (!ReadTableIndex(c, StatementName(longForm), b.index)) return;
    const bool parsed = ExpectComma(c) && ExpectOpenBracket(c) && ReadLabels(c, b.labels);
    if (parsed && FitsComputedJump(c, b)) {
        EmitBranchTable(c, b);
        PostLabel(c, b.end);
    }
    ReleaseTableIndex(c, b.index);
    if (!longForm) RemindOfBranchL(c);
}

} // namespace

void CompileBranch(Compiler& c) { CompileBranchStatement(c, false); }
void CompileBranchL(Compiler& c) { CompileBranchStatement(c, true); }
