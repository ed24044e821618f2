// LOOKUPL and LOOKDOWNL: tables of entries that are constants or name variables, each entry three
// words (12- and 14-bit cores: Retlw of the low byte, the high byte and the kind) or four bytes
// (16-bit core: two DB lines), handed to the library routine l@kl for the entry's value.
//
// A computed jump on the 12- and 14-bit cores reaches one 256-word page, 85 entries: a longer list
// is kept as several pieces of at most 85 entries, each in a page of its own, and the index first
// chooses the piece.
#include <algorithm>
#include <string>
#include <vector>

#include "Compiler.h"
#include "control/Lookup_lookdown.h"
#include "control/Table_operands.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "statements/Placement_sites.h"
#include "emit/Labels.h"
#include "emit/Moves.h"
#include "emit/Ram_banks.h"
#include "emit/Status_bits.h"
#include "emit/Stores.h"
#include "expr/Constant_operand.h"
#include "expr/Value_destination.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/System_variables.h"

namespace {

constexpr uint32_t kWordsPerEntry = 3;
constexpr uint32_t kEntriesPerPiece = kMaxComputedJumpWords / kWordsPerEntry;

using Kind = TableIndex::Kind;

// One entry: the assembler text of its value or address, and the kind byte l@kl reads (0 the value
// itself, 1 a BYTE's address, 2 a WORD's, 128 + n bit n of a byte).
struct LongEntry {
    std::string text;
    uint32_t kind = 0;
};

struct LongTable {
    std::string_view name; // LOOKUPL or LOOKDOWNL
    bool search = false;
    TableIndex index;      // LOOKUPL: the index; LOOKDOWNL: the value looked for
    uint32_t relation = 2; // LOOKDOWNL: the outcome mask for t@st (1 greater, 2 equal, 4 less)
    std::vector<LongEntry> entries;
    TableDestination dest;
    std::string end;
    std::string miss; // where no entry delivers a value: the end, or the caller's label
    std::string loop;
    std::string fetch; // the first piece's labels; the others are made when the code is written
    std::string table;
    uint32_t Count() const { return static_cast<uint32_t>(entries.size()); }
};

// One piece of the list on the 12- and 14-bit cores: its entries, the table label and the label of
// the subroutine that returns one of its words (14-bit core).
struct TablePiece {
    uint32_t first = 0;
    uint32_t count = 0;
    std::string fetch;
    std::string table;
};

// ---- the list ----------------------------------------------------------------------------------

bool ReadQuotedLongEntries(Compiler& c, const LongTable& t, std::vector<LongEntry>& entries) {
    auto& cur = c.cur;
    uint32_t pos = cur.LinePos + 1;
    // Characters become numbers: the assembler would read a backslash inside quotes as an escape.
    for (; pos < cur.LineLength && cur.TypedAt(pos) != '"' && cur.TypedAt(pos) != '\x1c'; ++pos)
        entries.push_back({std::to_string(static_cast<unsigned char>(cur.TypedAt(pos))), 0});
    if (pos >= cur.LineLength) return ReportError(c, 32, t.name), false;
    cur.LinePos = pos + 1;
    return true;
}

// A constant entry counts by its value, however it is written: -1, -(1), ~0 and a CON of -1 are the
// WORD 65535, its 16-bit two's complement, as 400 beside it makes the table one of WORDs.
bool ReadConstantLongEntry(Compiler& c, const LongTable& t, int64_t value, std::vector<LongEntry>& entries) {
    if (value > 65535 || value < -65535) return ReportError(c, 1, "Value out of range for " + std::string(t.name)), false;
    entries.push_back({std::to_string(static_cast<uint32_t>(value) & 0xFFFFu), 0});
    return true;
}

bool ReadNamedLongEntry(Compiler& c, const LongTable& t, std::vector<LongEntry>& entries) {
    if (const std::optional<int64_t> constant = ReadIntegerConstantOperand(c)) return ReadConstantLongEntry(c, t, *constant, entries);
    const std::string word = ReadDottedWord(c);
    if (word.empty()) return ReportErrorCode(c, 15), false;
    const auto entry = ResolveReportedOperand(c, word);
    if (!entry) return false;
    const std::string& name = entry->asmName;
    switch (entry->type) {
    case TypeLabel: entries.push_back({name, 0}); return true;
    case TypeByte: entries.push_back({name, 1}); return true;
    case TypeDword:
        ReportWarning(c, 1, "Only 8 or 16-bit variables supported in " + std::string(t.name) +
                                ". The extra bytes will be ignored");
        [[fallthrough]];
    case TypeWord: entries.push_back({name, 2}); return true;
    case TypeBit: entries.push_back({name, 128 + (entry->bit & 7)}); return true;
    case TypeFloat:
    case TypeFloatConstant:
        // l@kl reads integers: a FLOAT entry would deliver its address or a cut value.
        return ReportError(c, 1, "Floating point not supported with " + std::string(t.name)), false;
    default: return ReportError(c, 21, word), false;
    }
}

bool ReadLongEntries(Compiler& c, LongTable& t) {
    c.cur.ItemCount = 0;
    for (char ch = PeekNonBlank(c); ch != ']' && c.cur.LinePos < c.cur.LineLength; ch = PeekNonBlank(c)) {
        const bool read = ch == '"' ? ReadQuotedLongEntries(c, t, t.entries) : ReadNamedLongEntry(c, t, t.entries);
        if (!read || !CheckBracketItemEnd(c)) return false;
    }
    if (!ExpectCloseBracket(c, PeekNonBlank(c))) return false;
    ++c.cur.LinePos;
    return true;
}

// The relation before LOOKDOWNL's list, as t@st's outcome mask; none is "=".
bool ReadRelation(Compiler& c, uint32_t& relation) {
    relation = 2;
    const char first = PeekNonBlank(c);
    if (first == '[') return true;
    struct Pair { std::string_view text; uint32_t mask; };
    constexpr Pair kPairs[] = {{"!=", 5}, {"<>", 5}, {">=", 3}, {"=>", 3}, {"<=", 6}, {"=<", 6},
                               {"<", 4},  {">", 1},  {"=", 2}};
    const std::string_view rest = std::string_view(c.cur.LineText).substr(c.cur.LinePos);
    for (const Pair& p : kPairs) {
        if (rest.substr(0, p.text.size()) != p.text) continue;
        relation = p.mask;
        c.cur.LinePos += static_cast<uint32_t>(p.text.size());
        return true;
    }
    ReportError(c, 1, "Unknown operator");
    return false;
}

// ---- code --------------------------------------------------------------------------------------

void WriteEntry(Compiler& c, const LongEntry& e) {
    if (c.device.core == Core::Bits18) {
        EmitAsmLine(c, "\tDB low " + e.text + ",high " + e.text);
        EmitAsmLine(c, "\tDB " + std::to_string(e.kind) + ",0");
    } else {
        EmitRetlw(c, "low " + e.text);
        EmitRetlw(c, "high " + e.text);
        EmitRetlw(c, std::to_string(e.kind));
    }
}

// The pieces of the list: one on the 16-bit core, whose table reads reach the whole memory.
std::vector<TablePiece> TablePieces(Compiler& c, const LongTable& t) {
    const uint32_t perPiece = c.device.core == Core::Bits18 ? t.Count() : kEntriesPerPiece;
    std::vector<TablePiece> pieces;
    for (uint32_t first = 0; first < t.Count(); first += perPiece) {
        TablePiece piece{first, std::min(perPiece, t.Count() - first), t.fetch, t.table};
        if (first > 0) {
            piece.fetch = NewLabel(c, kLookupLabel);
            piece.table = NewLabel(c, kLookupLabel);
        }
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// 12- and 14-bit cores: PP0, PP0H and W := the three words of the entry whose first word is at the
// offset in `offset` (which moves on by two). On the 12-bit core a call cannot reach the lower half
// of another page by itself: v@g jumps into the table at the page bits and address it is given.
void FetchEntry(Compiler& c, const TablePiece& piece, const std::string& offset) {
    for (int word = 0; word < 3; ++word) {
        if (c.device.core == Core::Bits12) {
            RequestRoutine(c, &LibraryRequests::NeedVG);
            EmitMovlw(c, "low " + piece.table);
            EmitAddwfW(c, offset);
            EmitMovwf(c, "PP4");
            EmitMovlw(c, PageBits12(piece.table));
            EmitCall(c, "v@g");
        } else {
            EmitCall(c, piece.fetch);
        }
        if (word == 2) break;
        EmitMovwf(c, word == 0 ? "PP0" : "PP0H");
        EmitIncfF(c, offset);
    }
}

// The table of a piece. 14-bit core: after the subroutine that returns the table word at the
// offset. 12-bit core: alone, inside the lower half of a 512-word page, which v@g enters.
void WritePiece(Compiler& c, const LongTable& t, const TablePiece& piece, const std::string& offset) {
    const uint32_t words = kWordsPerEntry * piece.count;
    if (c.device.core == Core::Bits12) {
        // The driver names this line when the assembler moves the table past the end of the part.
        if (const std::string moved = AlignTableToPage(c, std::to_string(words)); !moved.empty()) NoteTableSite(c, moved, words);
        EmitAsmLine(c, piece.table);
    } else if (c.device.core == Core::Bits14) {
        PostLabel(c, piece.fetch);
        EmitMovlw(c, "high " + piece.table);
        EmitMovwf(c, "PCLATH");
        EmitMovfw(c, offset);
        EnterTableThroughPcl(c, piece.table, words);
    } else {
        EmitAsmLine(c, piece.table);
    }
    for (uint32_t k = piece.first; k < piece.first + piece.count; ++k) WriteEntry(c, t.entries[k]);
    EndTableAlignment(c);
}

// offset := 3 * W.
void TripleWInto(Compiler& c, const std::string& offset) {
    EmitMovwf(c, offset);
    EmitClrc(c);
    EmitRlfW(c, offset);
    EmitAddwfF(c, offset);
}

// 12- and 14-bit cores: PP0, PP0H and W := the entry whose index is in W (below the count). With
// several pieces the index is counted down by a piece's length until it falls inside one.
void FetchEntryAt(Compiler& c, const std::vector<TablePiece>& pieces, const std::string& offset) {
    if (pieces.size() == 1) {
        TripleWInto(c, offset);
        return FetchEntry(c, pieces[0], offset);
    }
    const std::string fetched = NewLabel(c, kLookupLabel);
    EmitMovwf(c, offset);
    for (size_t p = 0; p < pieces.size(); ++p) {
        const bool last = p + 1 == pieces.size();
        const std::string later = last ? std::string() : NewLabel(c, kLookupLabel);
        if (!last) {
            EmitMovlw(c, std::to_string(kEntriesPerPiece));
            EmitSubwfW(c, offset);
            EmitBitTestJump(c, 1, "STATUS", kCarry, later);
        }
        EmitMovfw(c, offset);
        TripleWInto(c, offset);
        FetchEntry(c, pieces[p], offset);
        if (last) break;
        EmitJump(c, fetched);
        PostLabel(c, later);
        EmitMovlw(c, std::to_string(kEntriesPerPiece));
        EmitSubwfF(c, offset);
    }
    PostLabel(c, fetched);
}

// The last piece, the only one that may be short, goes first: it may still fit in the page the code
// before it stands in, where a full piece would move on to the next page.
void WritePieces(Compiler& c, const LongTable& t, const std::vector<TablePiece>& pieces, const std::string& offset) {
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) WritePiece(c, t, *piece, offset);
}

// 16-bit core: TBLPTR := the table + 4 * W.
void PointAtEntry18(Compiler& c, const LongTable& t) {
    EmitMovwf(c, "TBLPTRL");
    EmitClrf(c, "TBLPTRH");
    EmitClrf(c, "TBLPTRU");
    for (int shift = 0; shift < 2; ++shift) {
        EmitClrc(c);
        EmitRlfF(c, "TBLPTRL");
        EmitRlfF(c, "TBLPTRH");
    }
    EmitMovlw(c, "low " + t.table);
    EmitAddwfF(c, "TBLPTRL");
    EmitMovlw(c, "low (" + t.table + " >> 8)");
    EmitAddwfcF(c, "TBLPTRH");
    EmitMovlw(c, t.table + " >> 16");
    EmitAddwfcF(c, "TBLPTRU");
}

// 16-bit core: PP0, PP0H and W := the entry at TBLPTR, which moves on to the next entry.
void ReadEntry18(Compiler& c) {
    EmitAsmLine(c, "\tTblrd *+");
    EmitMovff(c, "TABLAT", "PP0");
    EmitAsmLine(c, "\tTblrd *+");
    EmitMovff(c, "TABLAT", "PP0H");
    EmitAsmLine(c, "\tTblrd *+");
    EmitMovfw(c, "TABLAT");
    EmitAsmLine(c, "\tTblrd *+");
}

void EmitLookupL(Compiler& c, const LongTable& t) {
    if (t.index.kind == Kind::Constant && t.index.value >= t.Count()) {
        if (t.miss != t.end) EmitJump(c, t.miss);
        return;
    }
    const std::vector<TablePiece> pieces = TablePieces(c, t);
    JumpUnlessIndexBelow(c, t.index, t.Count(), t.miss);
    LoadIndexToW(c, t.index);
    if (c.device.core == Core::Bits18) {
        PointAtEntry18(c, t);
        ReadEntry18(c);
    } else {
        FetchEntryAt(c, pieces, "PP1");
    }
    EmitCall(c, "l@kl");
    DeliverWord(c, t.dest, "PP0");
    EmitJump(c, t.end);
    WritePieces(c, t, pieces, "PP1");
}

// The search value as a WORD in PP1, which l@kl and t@st leave alone.
void LoadSearchValue(Compiler& c, const TableIndex& v) {
    switch (v.kind) {
    case Kind::Constant: return LoadWordConstant(c, std::to_string(v.value), "PP1");
    case Kind::Byte: return MoveByteToWord(c, v.name, "PP1");
    case Kind::Word: return MoveWord(c, v.name, "PP1");
    case Kind::Dword: return MoveDwordToWord(c, v.name, "PP1");
    case Kind::Bit: return MoveBitToWord(c, v.name, v.bit, "PP1");
    }
}

// The entries are 16 bits wide: a DWORD value above 65535 is greater than every one of them, so
// "less" (and "not equal") holds for the first entry and the other relations for none. Compared as
// its low WORD it would match entries it is not equal to.
void SettleWideSearchValue(Compiler& c, const LongTable& t) {
    const std::string narrow = NewLabel(c, kLookupNarrowLabel);
    EmitMovfw(c, t.index.name + "HH");
    EmitIorwfW(c, t.index.name + "HHH");
    EmitBitTestJump(c, 1, "STATUS", kZero, narrow);
    if (t.relation & 4) {
        LoadConstantToDestination(c, t.dest, 0);
        EmitJump(c, t.end);
    } else {
        EmitJump(c, t.miss);
    }
    PostLabel(c, narrow);
}

// The position counts up from 255 in PP2, so that the first increment makes it 0.
void EmitLookdownL(Compiler& c, const LongTable& t) {
    RequestRoutine(c, &LibraryRequests::NeedTSt);
    if (c.device.core != Core::Bits12) UseSystemVariable(c, "GPR");
    const std::vector<TablePiece> pieces = TablePieces(c, t);
    if (t.index.kind == Kind::Dword) SettleWideSearchValue(c, t);
    LoadSearchValue(c, t.index);
    TableIndex position;
    position.kind = Kind::Byte;
    position.name = "PP2";
    if (c.device.core == Core::Bits18) {
        EmitMovlw(c, "low " + t.table);
        EmitMovwf(c, "TBLPTRL");
        EmitMovlw(c, "low (" + t.table + " >> 8)");
        EmitMovwf(c, "TBLPTRH");
        EmitMovlw(c, t.table + " >> 16");
        EmitMovwf(c, "TBLPTRU");
    }
    LoadByteConstant(c, "255", "PP2");
    ResetRamBank(c);
    PostLabel(c, t.loop);
    EmitIncfF(c, "PP2");
    JumpUnlessIndexBelow(c, position, t.Count(), t.miss);
    if (c.device.core == Core::Bits18) {
        ReadEntry18(c);
    } else {
        EmitMovfw(c, "PP2");
        FetchEntryAt(c, pieces, "PP2H");
    }
    EmitCall(c, "l@kl");
    EmitMovlw(c, std::to_string(t.relation));
    EmitCall(c, "t@st");
    EmitBitTestJump(c, 1, "STATUS", kZero, t.loop);
    DeliverByte(c, t.dest, "PP2");
    EmitJump(c, t.end);
    WritePieces(c, t, pieces, "PP2H");
}

// ---- front ends --------------------------------------------------------------------------------

void DeclareWorkVariables(Compiler& c, bool search) {
    for (const std::string_view name : {"PP0", "PP0H", "PP1", "PP1H", "PP4"}) UseSystemVariable(c, name);
    if (search)
        for (const std::string_view name : {"PP2", "PP2H"}) UseSystemVariable(c, name);
    // l@kl of the 12-bit core keeps the address and mask here.
    if (c.device.core == Core::Bits12)
        for (const std::string_view name : {"PP3", "PP3H"}) UseSystemVariable(c, name);
}

bool ReadListAndDestination(Compiler& c, LongTable& t, const ValueDestination* valueForm) {
    if (!ExpectComma(c)) return false;
    if (t.search && !ReadRelation(c, t.relation)) return false;
    if (!ExpectOpenBracket(c) || !ReadLongEntries(c, t)) return false;
    if (valueForm) {
        t.dest = ValueTableDestination(valueForm->kind, valueForm->name, valueForm->bit);
        if (!valueForm->missLabel.empty()) t.miss = valueForm->missLabel;
        if (!IsTableDestinationKind(t.dest.kind)) return ReportError(c, 21, t.name), false;
    } else if (!ReadTableDestination(c, t.dest)) {
        return false;
    }
    if (t.entries.empty()) return ReportErrorCode(c, 15), false;
    return true;
}

void CompileLongTable(Compiler& c, bool search, const ValueDestination* valueForm) {
    EmitSourceLineMarker(c);
    DeclareWorkVariables(c, search);
    RequestRoutine(c, &LibraryRequests::NeedLookupl);
    LongTable t;
    t.name = search ? "LOOKDOWNL" : "LOOKUPL";
    t.search = search;
    t.end = NewLabel(c, kLookupEndLabel);
    t.miss = t.end;
    if (search) t.loop = NewLabel(c, kLookupLoopLabel);
    t.fetch = NewLabel(c, search ? kLookupSearchLabel : kLookupLabel);
    t.table = NewLabel(c, search ? kLookupLabel : kLookupSearchLabel);
    if (!ReadTableIndex(c, t.name, t.index)) return;
    if (ReadListAndDestination(c, t, valueForm)) {
        search ? EmitLookdownL(c, t) : EmitLookupL(c, t);
        PostLabel(c, t.end);
        if (!valueForm) CheckStatementEnd(c);
    }
    ReleaseTableIndex(c, t.index);
}

} // namespace

void CompileLookupLStatement(Compiler& c) { CompileLongTable(c, false, nullptr); }
void CompileLookupLValue(Compiler& c, const ValueDestination& dest) { CompileLongTable(c, false, &dest); }
void CompileLookdownLStatement(Compiler& c) { CompileLongTable(c, true, nullptr); }
void CompileLookdownLValue(Compiler& c, const ValueDestination& dest) { CompileLongTable(c, true, &dest); }
