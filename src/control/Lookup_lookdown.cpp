#include "control/Lookup_lookdown.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Compiler.h"
#include "control/Table_operands.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Labels.h"
#include "emit/Ram_banks.h"
#include "emit/Status_bits.h"
#include "emit/Stores.h"
#include "expr/Value_destination.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "statements/Placement_sites.h"
#include "symbols/LibraryRequests.h"
#include "symbols/System_variables.h"

namespace {

using Kind = TableIndex::Kind;

struct ByteTable {
    TableIndex index; // LOOKUP: the index; LOOKDOWN: the value looked for
    std::vector<uint32_t> entries;
    TableDestination dest;
    std::string end;
    std::string miss;  // where no entry delivers a value: the end, or the caller's label
    std::string loop;  // LOOKDOWN's search loop
    std::string fetch; // the subroutine that enters the table (12- and 14-bit cores)
    std::string table;
    uint32_t Count() const { return static_cast<uint32_t>(entries.size()); }
};

// 16-bit core: the entries as bytes, two to a program word (an odd count ends in a zero byte).
void WritePackedEntries18(Compiler& c, const std::string& table, const std::vector<uint32_t>& entries) {
    constexpr size_t kEntriesPerRow = 16;
    EmitAsmLine(c, table);
    for (size_t first = 0; first < entries.size(); first += kEntriesPerRow) {
        std::string row = "\tDB ";
        for (size_t k = first; k < entries.size() && k < first + kEntriesPerRow; ++k) row += (k > first ? "," : "") + std::to_string(entries[k]);
        EmitAsmLine(c, row);
    }
}

// 16-bit core: TBLPTR := the table's address plus the byte offset in W. The carry of each byte goes
// on into the next, so the table may cross any 256-byte boundary, and the 64K one on a part that
// has more. On a smaller part TBLPTRU is cleared, as another read (of the configuration words, say)
// may have left it set.
void PointAtTableOffset18(Compiler& c, const std::string& table) {
    EmitAddlw(c, "low " + table);
    EmitMovwf(c, "TBLPTRL");
    EmitClrf(c, "TBLPTRH");
    EmitClrf(c, "TBLPTRU");
    EmitMovlw(c, "high " + table);
    EmitAddwfcF(c, "TBLPTRH");
    if (c.device.ProgramMemorySize <= 65536) return;
    EmitMovlw(c, "upper " + table);
    EmitAddwfcF(c, "TBLPTRU");
}

// The table's label is written by the computed jump on the 12- and 14-bit cores. The PIC18 reads its
// table with Tblrd, which fetches bytes: the entries go two to a program word, entry i at T + i.
void WriteEntries(Compiler& c, const ByteTable& t) {
    if (c.device.core == Core::Bits18) return WritePackedEntries18(c, t.table, t.entries);
    for (const uint32_t entry : t.entries) EmitRetlw(c, std::to_string(entry));
    EndTableAlignment(c);
}

// 16-bit core: TBLPTR := the table's address.
void PointAtTable18(Compiler& c, const std::string& table) {
    EmitMovlw(c, "low " + table);
    EmitMovwf(c, "TBLPTRL");
    EmitMovlw(c, "low (" + table + " >> 8)");
    EmitMovwf(c, "TBLPTRH");
    EmitMovlw(c, table + " >> 16");
    EmitMovwf(c, "TBLPTRU");
}

// 12-bit core: a call cannot carry the page bits, so the table's subroutine is reached through v@g.
// In a program whose code lies in page 0 the subroutine stands in the lower half of page 0 (where
// it is placed, within its page), which a plain call reaches.
void CallThroughVg12(Compiler& c, const std::string& fetch) {
    if (c.drv.measure.inPageZero) return EmitCall(c, fetch);
    RequestRoutine(c, &LibraryRequests::NeedVG);
    UseSystemVariable(c, "PP4");
    EmitMovlw(c, "low " + fetch);
    EmitMovwf(c, "PP4");
    EmitMovlw(c, PageBits12(fetch));
    EmitCall(c, "v@g");
}

// The most words the 12-bit subroutine takes before its table: the page bits into STATUS (2), up to
// three bank selections each for the position and for PCL, the position into W (at most 3, a BIT),
// the computed jump (1).
constexpr uint32_t kFetchHeadWords12 = 12;

// The subroutine that returns the entry at the position in W's source: it sets the table's page and
// enters it by a computed jump.
void WriteFetch(Compiler& c, const ByteTable& t, const TableIndex& position) {
    if (c.device.core == Core::Bits12) {
        const uint32_t words = kFetchHeadWords12 + t.Count();
        if (const std::string moved = AlignCalledTable12(c, words); !moved.empty()) NoteTableSite(c, moved, words);
        PostLabel(c, t.fetch);
        EmitMovlw(c, PageBits12(t.table));
        EmitMovwf(c, "STATUS");
    } else {
        PostLabel(c, t.fetch);
        EmitMovlw(c, "high " + t.table);
        EmitMovwf(c, "PCLATH");
    }
    LoadIndexToW(c, position);
    EnterTableThroughPcl(c, t.table, t.Count());
}

// ---- LOOKUP ------------------------------------------------------------------------------------

// The range test of a byte, WORD or DWORD index leaves the count less one less the index in W: with
// the entries written last first, that is the entry's offset, and the index need not be read again.
void EmitLookup18(Compiler& c, ByteTable& t) {
    if (t.index.kind == Kind::Bit)
        LoadIndexToW(c, t.index);
    else
        std::reverse(t.entries.begin(), t.entries.end());
    PointAtTableOffset18(c, t.table);
    EmitAsmLine(c, "\tTblrd *");
    EmitMovfw(c, "TABLAT");
    DeliverW(c, t.dest);
    EmitJump(c, t.end);
}

void EmitLookup(Compiler& c, ByteTable& t) {
    if (t.index.kind == Kind::Constant) {
        if (t.index.value < t.Count()) LoadConstantToDestination(c, t.dest, t.entries[t.index.value]);
        else if (t.miss != t.end) EmitJump(c, t.miss);
        return;
    }
    JumpUnlessIndexBelow(c, t.index, t.Count(), t.miss);
    if (c.device.core == Core::Bits18) {
        EmitLookup18(c, t);
        return WriteEntries(c, t);
    }
    // The entry comes back in W from a Retlw of the table.
    if (c.device.core == Core::Bits12)
        CallThroughVg12(c, t.fetch);
    else
        EmitCall(c, t.fetch);
    DeliverW(c, t.dest);
    EmitJump(c, t.end);
    WriteFetch(c, t, t.index);
    WriteEntries(c, t);
    if (c.device.core == Core::Bits12) EndCalledTableAlignment12(c);
}

// ---- LOOKDOWN ----------------------------------------------------------------------------------

// The position counts up from 255 in PP1, so that the first increment makes it 0.
void EmitLookdown(Compiler& c, const ByteTable& t) {
    if (t.index.kind == Kind::Constant) {
        const auto found = std::find(t.entries.begin(), t.entries.end(), t.index.value);
        if (found != t.entries.end()) LoadConstantToDestination(c, t.dest, found - t.entries.begin());
        else if (t.miss != t.end) EmitJump(c, t.miss);
        return;
    }
    if (t.index.kind == Kind::Word || t.index.kind == Kind::Dword) JumpUnlessHighBytesZero(c, t.index, t.miss);
    UseSystemVariable(c, "PP1");
    TableIndex position;
    position.kind = Kind::Byte;
    position.name = "PP1";
    if (c.device.core == Core::Bits18) PointAtTable18(c, t.table);
    LoadByteConstant(c, "255", "PP1");
    ResetRamBank(c);
    PostLabel(c, t.loop);
    EmitIncfF(c, "PP1");
    JumpUnlessIndexBelow(c, position, t.Count(), t.miss);
    if (c.device.core == Core::Bits18) {
        EmitAsmLine(c, "\tTblrd *+");
        EmitMovfw(c, "TABLAT");
    } else if (c.device.core == Core::Bits12) {
        CallThroughVg12(c, t.fetch);
    } else {
        EmitCall(c, t.fetch);
    }
    EmitSubwfW(c, t.index.name);
    EmitBitTestJump(c, 0, "STATUS", kZero, t.loop);
    DeliverByte(c, t.dest, "PP1");
    EmitJump(c, t.end);
    if (c.device.core != Core::Bits18) WriteFetch(c, t, position);
    WriteEntries(c, t);
    if (c.device.core == Core::Bits12) EndCalledTableAlignment12(c);
}

// ---- front ends --------------------------------------------------------------------------------

struct ByteTableForm {
    std::string_view name;      // LOOKUP or LOOKDOWN
    const LabelStem& endStem;
    bool search;                // LOOKDOWN
};

constexpr ByteTableForm kLookup{"LOOKUP", kLookupEndLabel, false};
constexpr ByteTableForm kLookdown{"LOOKDOWN", kLookdownEndLabel, true};

// LOOKDOWN compares one byte; a DWORD or BIT variable is refused (an expression is not).
bool AcceptSearchValue(Compiler& c, const TableIndex& value) {
    if (value.heldTemp) return true;
    if (value.kind == Kind::Dword) return ReportError(c, 1, "DWORD type variables not supported with LOOKDOWN"), false;
    if (value.kind == Kind::Bit) return ReportError(c, 1, "BIT type variables not supported with LOOKDOWN"), false;
    return true;
}

void RemindOfLongForm(Compiler& c, const ByteTableForm& form) {
    if (c.device.core == Core::Bits18 || c.device.CodePageCount < 2) return;
    const std::string name(form.name);
    ReportReminder(c, 1, name + "L may be more suitable for this size PICmicro, as " + name +
                             " cannot cross PAGE boundaries");
}

bool ReadListAndDestination(Compiler& c, const ByteTableForm& form, const ValueDestination* valueForm, ByteTable& t) {
    if (!ExpectComma(c) || !ExpectOpenBracket(c) || !ReadByteEntries(c, form.name, t.entries)) return false;
    if (valueForm) {
        t.dest = ValueTableDestination(valueForm->kind, valueForm->name, valueForm->bit);
        if (!valueForm->missLabel.empty()) t.miss = valueForm->missLabel;
        if (!IsTableDestinationKind(t.dest.kind)) return ReportError(c, 21, form.name), false;
    } else if (!ReadTableDestination(c, t.dest)) {
        return false;
    }
    if (t.entries.empty()) return ReportErrorCode(c, 15), false;
    return true;
}

void CompileByteTable(Compiler& c, const ByteTableForm& form, const ValueDestination* valueForm) {
    EmitSourceLineMarker(c);
    ByteTable t;
    t.end = NewLabel(c, form.endStem);
    t.miss = t.end;
    if (form.search) t.loop = NewLabel(c, kLookupLoopLabel);
    t.fetch = NewLabel(c, form.search ? kLookupSearchLabel : kLookupLabel);
    t.table = NewLabel(c, kLookupSearchLabel);
    if (!ReadTableIndex(c, form.name, t.index)) return;
    if ((!form.search || AcceptSearchValue(c, t.index)) && ReadListAndDestination(c, form, valueForm, t)) {
        form.search ? EmitLookdown(c, t) : EmitLookup(c, t);
        PostLabel(c, t.end);
        if (!valueForm) CheckStatementEnd(c);
        RemindOfLongForm(c, form);
    }
    ReleaseTableIndex(c, t.index);
}

} // namespace

void CompileLookupStatement(Compiler& c) { CompileByteTable(c, kLookup, nullptr); }
void CompileLookupValue(Compiler& c, const ValueDestination& dest) { CompileByteTable(c, kLookup, &dest); }
void CompileLookdownStatement(Compiler& c) { CompileByteTable(c, kLookdown, nullptr); }
void CompileLookdownValue(Compiler& c, const ValueDestination& dest) { CompileByteTable(c, kLookdown, &dest); }
