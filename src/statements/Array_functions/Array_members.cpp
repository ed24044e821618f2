// The named store and load members: thin forms of EmitArrayStore and EmitArrayLoad, so that callers
// choose by the kinds they hold and a reader finds each member by its name.
#include "statements/Array_functions/Array_functions.h"

namespace {

// The std::string has to be written out, as a std::string_view does not convert to one by itself,
// and it copies the caller's characters. The defaults serve the form without an operand:
// Index('E') gives form 'E', an empty name and bit 0.
ElementIndex Index(char form, std::string_view name = {}, uint8_t bit = 0) { return {form, std::string(name), bit}; }
// The name has no default here, unlike in the two helpers beside it, because every store below
// names its source. A bit is passed for form 'T' alone and stays 0 for 'B', 'W' and 'C'.
ElementValue Value(char form, std::string_view name, uint8_t bit = 0) { return {form, std::string(name), bit}; }
// The name is left out for 'R' alone; the loads below pass one with 'B', 'W', 'D' and 'T', and
// with 'T' a bit as well.
ElementDestination Dest(char form, std::string_view name = {}, uint8_t bit = 0) { return {form, std::string(name), bit}; }

} // namespace

// In the stores the first suffix letter is the value's form and the second the index's, and the
// arguments keep that order with the array's name between them. The false selects a byte array. An
// index of form 'E' has no name, so these members take no index argument.
void EmitByteArrayStore_BE(Compiler& c, std::string_view v, std::string_view a) { EmitArrayStore(c, false, Value('B', v), a, Index('E')); }
// Value, array and index are all std::string_view, so a call that mixes up their order still
// compiles. The right order (c, "V", "A", "I") gives value {'B', "V", 0}, array "A" and index
// {'B', "I", 0}.
void EmitByteArrayStore_BB(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, false, Value('B', v), a, Index('B', i)); }
void EmitByteArrayStore_BC(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, false, Value('B', v), a, Index('C', i)); }
void EmitByteArrayStore_BW(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, false, Value('B', v), a, Index('W', i)); }
// An index of form 'T' is a name and a bit number: i = "F" with ib = 3 becomes {'T', "F", 3}.
// Leaving ib out of the Index call would still compile and silently mean bit 0.
void EmitByteArrayStore_BT(Compiler& c, std::string_view v, std::string_view a, std::string_view i, uint8_t ib) { EmitArrayStore(c, false, Value('B', v), a, Index('T', i, ib)); }
void EmitByteArrayStore_WE(Compiler& c, std::string_view v, std::string_view a) { EmitArrayStore(c, false, Value('W', v), a, Index('E')); }
void EmitByteArrayStore_WB(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, false, Value('W', v), a, Index('B', i)); }
void EmitByteArrayStore_WC(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, false, Value('W', v), a, Index('C', i)); }
void EmitByteArrayStore_WW(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, false, Value('W', v), a, Index('W', i)); }
void EmitByteArrayStore_WT(Compiler& c, std::string_view v, std::string_view a, std::string_view i, uint8_t ib) { EmitArrayStore(c, false, Value('W', v), a, Index('T', i, ib)); }
void EmitByteArrayStore_CE(Compiler& c, std::string_view v, std::string_view a) { EmitArrayStore(c, false, Value('C', v), a, Index('E')); }
void EmitByteArrayStore_CB(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, false, Value('C', v), a, Index('B', i)); }
void EmitByteArrayStore_CC(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, false, Value('C', v), a, Index('C', i)); }
void EmitByteArrayStore_CW(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, false, Value('C', v), a, Index('W', i)); }
void EmitByteArrayStore_CT(Compiler& c, std::string_view v, std::string_view a, std::string_view i, uint8_t ib) { EmitArrayStore(c, false, Value('C', v), a, Index('T', i, ib)); }
// The value's bit vb stands directly after v, ahead of the array, so that each bit follows the
// name it belongs to. (c, "P", 7, "A") gives value {'T', "P", 7} and index {'E', "", 0}.
void EmitByteArrayStore_TE(Compiler& c, std::string_view v, uint8_t vb, std::string_view a) { EmitArrayStore(c, false, Value('T', v, vb), a, Index('E')); }
void EmitByteArrayStore_TB(Compiler& c, std::string_view v, uint8_t vb, std::string_view a, std::string_view i) { EmitArrayStore(c, false, Value('T', v, vb), a, Index('B', i)); }
void EmitByteArrayStore_TC(Compiler& c, std::string_view v, uint8_t vb, std::string_view a, std::string_view i) { EmitArrayStore(c, false, Value('T', v, vb), a, Index('C', i)); }
void EmitByteArrayStore_TW(Compiler& c, std::string_view v, uint8_t vb, std::string_view a, std::string_view i) { EmitArrayStore(c, false, Value('T', v, vb), a, Index('W', i)); }
// Both bits are uint8_t, so exchanging vb and ib compiles and picks the wrong bits. With v = "P",
// vb = 7, i = "Q" and ib = 2 the value is {'T', "P", 7} and the index {'T', "Q", 2}.
void EmitByteArrayStore_TT(Compiler& c, std::string_view v, uint8_t vb, std::string_view a, std::string_view i, uint8_t ib) { EmitArrayStore(c, false, Value('T', v, vb), a, Index('T', i, ib)); }

// The same twenty pairs as for byte arrays, four value forms by five index forms, with true in
// place of false. The family must match the array's element width: the array arrives only as a
// name, so choosing the wrong family gives no compile error.
void EmitWordArrayStore_BE(Compiler& c, std::string_view v, std::string_view a) { EmitArrayStore(c, true, Value('B', v), a, Index('E')); }
void EmitWordArrayStore_BB(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, true, Value('B', v), a, Index('B', i)); }
void EmitWordArrayStore_BC(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, true, Value('B', v), a, Index('C', i)); }
void EmitWordArrayStore_BW(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, true, Value('B', v), a, Index('W', i)); }
void EmitWordArrayStore_BT(Compiler& c, std::string_view v, std::string_view a, std::string_view i, uint8_t ib) { EmitArrayStore(c, true, Value('B', v), a, Index('T', i, ib)); }
void EmitWordArrayStore_WE(Compiler& c, std::string_view v, std::string_view a) { EmitArrayStore(c, true, Value('W', v), a, Index('E')); }
void EmitWordArrayStore_WB(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, true, Value('W', v), a, Index('B', i)); }
void EmitWordArrayStore_WC(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, true, Value('W', v), a, Index('C', i)); }
void EmitWordArrayStore_WW(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, true, Value('W', v), a, Index('W', i)); }
void EmitWordArrayStore_WT(Compiler& c, std::string_view v, std::string_view a, std::string_view i, uint8_t ib) { EmitArrayStore(c, true, Value('W', v), a, Index('T', i, ib)); }
void EmitWordArrayStore_CE(Compiler& c, std::string_view v, std::string_view a) { EmitArrayStore(c, true, Value('C', v), a, Index('E')); }
void EmitWordArrayStore_CB(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, true, Value('C', v), a, Index('B', i)); }
void EmitWordArrayStore_CC(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, true, Value('C', v), a, Index('C', i)); }
void EmitWordArrayStore_CW(Compiler& c, std::string_view v, std::string_view a, std::string_view i) { EmitArrayStore(c, true, Value('C', v), a, Index('W', i)); }
void EmitWordArrayStore_CT(Compiler& c, std::string_view v, std::string_view a, std::string_view i, uint8_t ib) { EmitArrayStore(c, true, Value('C', v), a, Index('T', i, ib)); }
void EmitWordArrayStore_TE(Compiler& c, std::string_view v, uint8_t vb, std::string_view a) { EmitArrayStore(c, true, Value('T', v, vb), a, Index('E')); }
void EmitWordArrayStore_TB(Compiler& c, std::string_view v, uint8_t vb, std::string_view a, std::string_view i) { EmitArrayStore(c, true, Value('T', v, vb), a, Index('B', i)); }
void EmitWordArrayStore_TC(Compiler& c, std::string_view v, uint8_t vb, std::string_view a, std::string_view i) { EmitArrayStore(c, true, Value('T', v, vb), a, Index('C', i)); }
void EmitWordArrayStore_TW(Compiler& c, std::string_view v, uint8_t vb, std::string_view a, std::string_view i) { EmitArrayStore(c, true, Value('T', v, vb), a, Index('W', i)); }
// A further index form would need four more members in each store family, one for each value form,
// to keep both grids full.
void EmitWordArrayStore_TT(Compiler& c, std::string_view v, uint8_t vb, std::string_view a, std::string_view i, uint8_t ib) { EmitArrayStore(c, true, Value('T', v, vb), a, Index('T', i, ib)); }

// The loads turn the scheme round: array, index, destination, with the index's form first in the
// suffix. The same letters therefore read differently: a store ending in _BW puts a 'B' value at a
// 'W' index, while a load ending in _BW reads at a 'B' index into a 'W' destination.
void EmitByteArrayLoad_ER(Compiler& c, std::string_view a) { EmitArrayLoad(c, false, a, Index('E'), Dest('R')); }
void EmitByteArrayLoad_EB(Compiler& c, std::string_view a, std::string_view d) { EmitArrayLoad(c, false, a, Index('E'), Dest('B', d)); }
void EmitByteArrayLoad_BR(Compiler& c, std::string_view a, std::string_view i) { EmitArrayLoad(c, false, a, Index('B', i), Dest('R')); }
void EmitByteArrayLoad_BB(Compiler& c, std::string_view a, std::string_view i, std::string_view d) { EmitArrayLoad(c, false, a, Index('B', i), Dest('B', d)); }
void EmitByteArrayLoad_CR(Compiler& c, std::string_view a, std::string_view i) { EmitArrayLoad(c, false, a, Index('C', i), Dest('R')); }
void EmitByteArrayLoad_CB(Compiler& c, std::string_view a, std::string_view i, std::string_view d) { EmitArrayLoad(c, false, a, Index('C', i), Dest('B', d)); }
void EmitByteArrayLoad_TR(Compiler& c, std::string_view a, std::string_view i, uint8_t ib) { EmitArrayLoad(c, false, a, Index('T', i, ib), Dest('R')); }
void EmitByteArrayLoad_TB(Compiler& c, std::string_view a, std::string_view i, uint8_t ib, std::string_view d) { EmitArrayLoad(c, false, a, Index('T', i, ib), Dest('B', d)); }
// The one byte array load with a destination of form 'W'; the other ten go to 'R' or 'B'. For
// another index form with a 'W' destination there is no named byte array member to call.
void EmitByteArrayLoad_TW(Compiler& c, std::string_view a, std::string_view i, uint8_t ib, std::string_view d) { EmitArrayLoad(c, false, a, Index('T', i, ib), Dest('W', d)); }
void EmitByteArrayLoad_WR(Compiler& c, std::string_view a, std::string_view i) { EmitArrayLoad(c, false, a, Index('W', i), Dest('R')); }
void EmitByteArrayLoad_WB(Compiler& c, std::string_view a, std::string_view i, std::string_view d) { EmitArrayLoad(c, false, a, Index('W', i), Dest('B', d)); }

// Index form 'E' has only the destinations 'B' and 'W' for word arrays, so EmitByteArrayLoad_ER
// has no counterpart here. The index forms 'B', 'C', 'T' and 'W' each cover all five destinations:
// 'R', 'B', 'W', 'D' and 'T'.
void EmitWordArrayLoad_EB(Compiler& c, std::string_view a, std::string_view d) { EmitArrayLoad(c, true, a, Index('E'), Dest('B', d)); }
void EmitWordArrayLoad_EW(Compiler& c, std::string_view a, std::string_view d) { EmitArrayLoad(c, true, a, Index('E'), Dest('W', d)); }
void EmitWordArrayLoad_BR(Compiler& c, std::string_view a, std::string_view i) { EmitArrayLoad(c, true, a, Index('B', i), Dest('R')); }
void EmitWordArrayLoad_BB(Compiler& c, std::string_view a, std::string_view i, std::string_view d) { EmitArrayLoad(c, true, a, Index('B', i), Dest('B', d)); }
void EmitWordArrayLoad_BW(Compiler& c, std::string_view a, std::string_view i, std::string_view d) { EmitArrayLoad(c, true, a, Index('B', i), Dest('W', d)); }
// Form 'D' occurs only as the destination of a word array load; no store takes it as a value and
// no byte array load writes to it.
void EmitWordArrayLoad_BD(Compiler& c, std::string_view a, std::string_view i, std::string_view d) { EmitArrayLoad(c, true, a, Index('B', i), Dest('D', d)); }
// The bit here is the destination's and comes last: (a, i, d, db). In the _TB load it is the
// index's and comes before d: (a, i, ib, d). A uint8_t variable put in the other's place does not
// compile, since it does not convert to a std::string_view.
void EmitWordArrayLoad_BT(Compiler& c, std::string_view a, std::string_view i, std::string_view d, uint8_t db) { EmitArrayLoad(c, true, a, Index('B', i), Dest('T', d, db)); }
void EmitWordArrayLoad_CR(Compiler& c, std::string_view a, std::string_view i) { EmitArrayLoad(c, true, a, Index('C', i), Dest('R')); }
void EmitWordArrayLoad_CB(Compiler& c, std::string_view a, std::string_view i, std::string_view d) { EmitArrayLoad(c, true, a, Index('C', i), Dest('B', d)); }
void EmitWordArrayLoad_CW(Compiler& c, std::string_view a, std::string_view i, std::string_view d) { EmitArrayLoad(c, true, a, Index('C', i), Dest('W', d)); }
void EmitWordArrayLoad_CD(Compiler& c, std::string_view a, std::string_view i, std::string_view d) { EmitArrayLoad(c, true, a, Index('C', i), Dest('D', d)); }
void EmitWordArrayLoad_CT(Compiler& c, std::string_view a, std::string_view i, std::string_view d, uint8_t db) { EmitArrayLoad(c, true, a, Index('C', i), Dest('T', d, db)); }
void EmitWordArrayLoad_TR(Compiler& c, std::string_view a, std::string_view i, uint8_t ib) { EmitArrayLoad(c, true, a, Index('T', i, ib), Dest('R')); }
void EmitWordArrayLoad_TB(Compiler& c, std::string_view a, std::string_view i, uint8_t ib, std::string_view d) { EmitArrayLoad(c, true, a, Index('T', i, ib), Dest('B', d)); }
void EmitWordArrayLoad_TW(Compiler& c, std::string_view a, std::string_view i, uint8_t ib, std::string_view d) { EmitArrayLoad(c, true, a, Index('T', i, ib), Dest('W', d)); }
void EmitWordArrayLoad_TD(Compiler& c, std::string_view a, std::string_view i, uint8_t ib, std::string_view d) { EmitArrayLoad(c, true, a, Index('T', i, ib), Dest('D', d)); }
// Each bit again follows its own name: i = "F", ib = 1, d = "G" and db = 6 give index {'T', "F",
// 1} and destination {'T', "G", 6}. Exchanging the two bits would compile.
void EmitWordArrayLoad_TT(Compiler& c, std::string_view a, std::string_view i, uint8_t ib, std::string_view d, uint8_t db) { EmitArrayLoad(c, true, a, Index('T', i, ib), Dest('T', d, db)); }
void EmitWordArrayLoad_WR(Compiler& c, std::string_view a, std::string_view i) { EmitArrayLoad(c, true, a, Index('W', i), Dest('R')); }
void EmitWordArrayLoad_WB(Compiler& c, std::string_view a, std::string_view i, std::string_view d) { EmitArrayLoad(c, true, a, Index('W', i), Dest('B', d)); }
void EmitWordArrayLoad_WW(Compiler& c, std::string_view a, std::string_view i, std::string_view d) { EmitArrayLoad(c, true, a, Index('W', i), Dest('W', d)); }
void EmitWordArrayLoad_WD(Compiler& c, std::string_view a, std::string_view i, std::string_view d) { EmitArrayLoad(c, true, a, Index('W', i), Dest('D', d)); }
void EmitWordArrayLoad_WT(Compiler& c, std::string_view a, std::string_view i, std::string_view d, uint8_t db) { EmitArrayLoad(c, true, a, Index('W', i), Dest('T', d, db)); }
