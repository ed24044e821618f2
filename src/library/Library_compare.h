// The comparison routines of the run-time library: for each relation three entries that fall into
// each other (two bytes, a word and a byte, two words) and one shared unsigned 16-bit test t@st,
// which returns through the common exit i@nt. Generated code calls them for most ordering values
// between bytes, bits, words and constants (and the 16-bit core for its equalities); the MIN and
// MAX routines call t@gt and t@lt.
//
// Entry contract: left operand in PP0 (word: PP0, PP0H), right operand low byte in W (word: high
// byte in PP1H). Result, by core: 14-bit W = 1 when the relation holds, else 0, with the zero flag
// clear for 1 and set for 0; 16-bit the same; 12-bit W = 0 with the zero flag clear when the
// relation holds and set when not (the 12-bit common exit returns by Retlw 0).
//
// A writer places the sixteen blocks with CompareBlocks<File>() where its order puts them. Each
// block requests what it falls into or jumps to: the byte entry the word-byte entry, that the word
// entry, the word entry t@st, and t@st the common exit (NeedFin), which must stand later. MIN and
// MAX call t@gt and t@lt from further on: a writer requests those before its first block.
#pragma once

#include <array>

#include "library/Library_text.h"

namespace libcompare {

enum class CompareEntry { Bytes, WordByte, Words };

// The relations in their place order: =, >=, >, <=, <.
constexpr int kCompareRelations = 5;

// One entry of relation `relation` (0 to 4, in place order), on the file's core.
void WriteCompareEntry(libtext::LibraryText& f, int relation, CompareEntry entry);
// t@st, on the file's core.
void WriteCompareTest(libtext::LibraryText& f);

template <class File, int Relation, CompareEntry Entry>
void WriteEntryBlock(File& f) {
    WriteCompareEntry(f, Relation, Entry);
}

template <class File>
void WriteTestBlock(File& f) {
    WriteCompareTest(f);
}

// The blocks t@eb to t@st in their order, for a writer whose file type is File.
template <class File>
constexpr std::array<libtext::RoutineBlock<File>, 3 * kCompareRelations + 1> CompareBlocks() {
    using L = LibraryRequests;
    using E = CompareEntry;
    return {{
        {"t@eb", &L::NeedTEb, WriteEntryBlock<File, 0, E::Bytes>},
        {"t@ew", &L::NeedTEw, WriteEntryBlock<File, 0, E::WordByte>},
        {"t@e", &L::NeedTE, WriteEntryBlock<File, 0, E::Words>},
        {"t@geb", &L::NeedTGeb, WriteEntryBlock<File, 1, E::Bytes>},
        {"t@gew", &L::NeedTGew, WriteEntryBlock<File, 1, E::WordByte>},
        {"t@ge", &L::NeedTGe, WriteEntryBlock<File, 1, E::Words>},
        {"t@gtb", &L::NeedTGtb, WriteEntryBlock<File, 2, E::Bytes>},
        {"t@gtw", &L::NeedTGtw, WriteEntryBlock<File, 2, E::WordByte>},
        {"t@gt", &L::NeedTGt, WriteEntryBlock<File, 2, E::Words>},
        {"t@leb", &L::NeedTLeb, WriteEntryBlock<File, 3, E::Bytes>},
        {"t@lew", &L::NeedTLew, WriteEntryBlock<File, 3, E::WordByte>},
        {"t@le", &L::NeedTLe, WriteEntryBlock<File, 3, E::Words>},
        {"t@ltb", &L::NeedTLtb, WriteEntryBlock<File, 4, E::Bytes>},
        {"t@ltw", &L::NeedTLtw, WriteEntryBlock<File, 4, E::WordByte>},
        {"t@lt", &L::NeedTLt, WriteEntryBlock<File, 4, E::Words>},
        {"t@st", &L::NeedTSt, WriteTestBlock<File>},
    }};
}

// MIN calls t@gt and MAX t@lt, from blocks that stand after them; the byte and word entries of MIN
// and MAX bring the entries they fall into.
void RequestMinMaxTests(Compiler& c);

} // namespace libcompare
