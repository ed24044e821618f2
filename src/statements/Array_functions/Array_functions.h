// Single elements of BYTE and WORD arrays: the element stores and loads that every generator uses
// when an operand or a target is an array element, and the entry points that read the bracketed
// index after an array's name and choose among them.
//
// Layout: a BYTE array of n elements is n consecutive bytes, a WORD array 2n bytes, element i at
// the array's address + 2i, low byte first. Element i also has the symbol A#i (and A#iH for the high
// byte of a WORD element), so a constant index costs one plain move.
//
// A variable index forms the element's address in the file-select register (FSR and INDF on the
// 12- and 14-bit cores, FSR0 with INDF0 and PREINC0 on the 16-bit core). On the 12- and 14-bit cores
// that is done only for an array that lies wholly in one RAM bank; an array that crosses a bank
// boundary is reached through the library (find@address on the 12-bit core; put@array, get@array and
// their WORD twins on the 14-bit core), which takes the array's linear address (the general-purpose
// RAM of the banks numbered without the gaps between them), so such an array may start in any bank.
// An array may stand across a bank boundary wherever the arranger puts it: in the middle of a
// crossing element, at an odd address, from bank 2 into bank 3. Indexes are not range-tested at run
// time.
//
// An index held in W (an index expression already compiled) is kept, where a template needs a
// scratch byte, in GEN4H for stores and PP0H for loads; the value of a store is never taken from a
// byte the store itself overwrites, so callers may pass values in PP0 and PP0H.
//
// Arguments: names are assembler names (a multi-byte value by its low byte), constants decimal
// texts. None of these reports an error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Compiler;

// How an index reaches an emitter: already in W ('E'), a BYTE ('B'; also a DWORD's low byte), a WORD
// ('W'), a BIT ('T') variable, or a numeric constant ('C').
struct ElementIndex {
    char form = 'B';
    std::string name; // variable name or constant text; unused for 'E'
    uint8_t bit = 0;  // bit number of a BIT index
};

// A value to store: a BYTE ('B'; also a DWORD's low byte), WORD ('W') or BIT ('T') variable, or a
// numeric constant ('C').
struct ElementValue {
    char form = 'B';
    std::string name;
    uint8_t bit = 0;
};

// Where a load leaves the element: W ('R'), a BYTE ('B'), WORD ('W'), DWORD ('D') or BIT ('T')
// variable. A WORD element into W or a BYTE gives its low byte, into a BIT bit 0 of the low byte.
struct ElementDestination {
    char form = 'R';
    std::string name;
    uint8_t bit = 0;
};

// True when direct indirect addressing may be used: always on the 16-bit core; on the others when
// all of the array's bytes lie within one of RAM banks 0 to 3. Keeps the current-symbol fields.
bool ArrayInOneBank(Compiler& c, std::string_view array);

// The work variables and library requests of array access.
void DeclareByteArrayStoreVars(Compiler& c);
void DeclareByteArrayLoadVars(Compiler& c);
void DeclareWordArrayStoreVars(Compiler& c);
void DeclareWordArrayLoadVars(Compiler& c);
void RequestByteArrayStore(Compiler& c);
void RequestByteArrayLoad(Compiler& c);
void RequestWordArrayStore(Compiler& c);
void RequestWordArrayLoad(Compiler& c);
void RequestFindAddress(Compiler& c);

// The element symbol of a constant index: A#n, n re-read as a number.
std::string ArrayElementSymbol(std::string_view array, std::string_view index);

// Element stores and loads by width, value or destination, and index.
void EmitArrayStore(Compiler& c, bool wordArray, const ElementValue& value, std::string_view array, const ElementIndex& index);
void EmitArrayLoad(Compiler& c, bool wordArray, std::string_view array, const ElementIndex& index, const ElementDestination& dest);

// The named store members: value letter, then index letter (see ElementValue and ElementIndex).
// A BIT value or index carries its bit number after its name.
void EmitByteArrayStore_BE(Compiler& c, std::string_view v, std::string_view a);
void EmitByteArrayStore_BB(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitByteArrayStore_BC(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitByteArrayStore_BW(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitByteArrayStore_BT(Compiler& c, std::string_view v, std::string_view a, std::string_view i, uint8_t ib);
void EmitByteArrayStore_WE(Compiler& c, std::string_view v, std::string_view a);
void EmitByteArrayStore_WB(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitByteArrayStore_WC(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitByteArrayStore_WW(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitByteArrayStore_WT(Compiler& c, std::string_view v, std::string_view a, std::string_view i, uint8_t ib);
void EmitByteArrayStore_CE(Compiler& c, std::string_view v, std::string_view a);
void EmitByteArrayStore_CB(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitByteArrayStore_CC(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitByteArrayStore_CW(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitByteArrayStore_CT(Compiler& c, std::string_view v, std::string_view a, std::string_view i, uint8_t ib);
void EmitByteArrayStore_TE(Compiler& c, std::string_view v, uint8_t vb, std::string_view a);
void EmitByteArrayStore_TB(Compiler& c, std::string_view v, uint8_t vb, std::string_view a, std::string_view i);
void EmitByteArrayStore_TC(Compiler& c, std::string_view v, uint8_t vb, std::string_view a, std::string_view i);
void EmitByteArrayStore_TW(Compiler& c, std::string_view v, uint8_t vb, std::string_view a, std::string_view i);
void EmitByteArrayStore_TT(Compiler& c, std::string_view v, uint8_t vb, std::string_view a, std::string_view i, uint8_t ib);
void EmitWordArrayStore_BE(Compiler& c, std::string_view v, std::string_view a);
void EmitWordArrayStore_BB(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitWordArrayStore_BC(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitWordArrayStore_BW(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitWordArrayStore_BT(Compiler& c, std::string_view v, std::string_view a, std::string_view i, uint8_t ib);
void EmitWordArrayStore_WE(Compiler& c, std::string_view v, std::string_view a);
void EmitWordArrayStore_WB(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitWordArrayStore_WC(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitWordArrayStore_WW(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitWordArrayStore_WT(Compiler& c, std::string_view v, std::string_view a, std::string_view i, uint8_t ib);
void EmitWordArrayStore_CE(Compiler& c, std::string_view v, std::string_view a);
void EmitWordArrayStore_CB(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitWordArrayStore_CC(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitWordArrayStore_CW(Compiler& c, std::string_view v, std::string_view a, std::string_view i);
void EmitWordArrayStore_CT(Compiler& c, std::string_view v, std::string_view a, std::string_view i, uint8_t ib);
void EmitWordArrayStore_TE(Compiler& c, std::string_view v, uint8_t vb, std::string_view a);
void EmitWordArrayStore_TB(Compiler& c, std::string_view v, uint8_t vb, std::string_view a, std::string_view i);
void EmitWordArrayStore_TC(Compiler& c, std::string_view v, uint8_t vb, std::string_view a, std::string_view i);
void EmitWordArrayStore_TW(Compiler& c, std::string_view v, uint8_t vb, std::string_view a, std::string_view i);
void EmitWordArrayStore_TT(Compiler& c, std::string_view v, uint8_t vb, std::string_view a, std::string_view i, uint8_t ib);

// The named load members: index letter, then destination letter (see ElementDestination).
void EmitByteArrayLoad_ER(Compiler& c, std::string_view a);
void EmitByteArrayLoad_EB(Compiler& c, std::string_view a, std::string_view d);
void EmitByteArrayLoad_BR(Compiler& c, std::string_view a, std::string_view i);
void EmitByteArrayLoad_BB(Compiler& c, std::string_view a, std::string_view i, std::string_view d);
void EmitByteArrayLoad_CR(Compiler& c, std::string_view a, std::string_view i);
void EmitByteArrayLoad_CB(Compiler& c, std::string_view a, std::string_view i, std::string_view d);
void EmitByteArrayLoad_TR(Compiler& c, std::string_view a, std::string_view i, uint8_t ib);
void EmitByteArrayLoad_TB(Compiler& c, std::string_view a, std::string_view i, uint8_t ib, std::string_view d);
void EmitByteArrayLoad_TW(Compiler& c, std::string_view a, std::string_view i, uint8_t ib, std::string_view d);
void EmitByteArrayLoad_WR(Compiler& c, std::string_view a, std::string_view i);
void EmitByteArrayLoad_WB(Compiler& c, std::string_view a, std::string_view i, std::string_view d);
void EmitWordArrayLoad_EB(Compiler& c, std::string_view a, std::string_view d);
void EmitWordArrayLoad_EW(Compiler& c, std::string_view a, std::string_view d);
void EmitWordArrayLoad_BR(Compiler& c, std::string_view a, std::string_view i);
void EmitWordArrayLoad_BB(Compiler& c, std::string_view a, std::string_view i, std::string_view d);
void EmitWordArrayLoad_BW(Compiler& c, std::string_view a, std::string_view i, std::string_view d);
void EmitWordArrayLoad_BD(Compiler& c, std::string_view a, std::string_view i, std::string_view d);
void EmitWordArrayLoad_BT(Compiler& c, std::string_view a, std::string_view i, std::string_view d, uint8_t db);
void EmitWordArrayLoad_CR(Compiler& c, std::string_view a, std::string_view i);
void EmitWordArrayLoad_CB(Compiler& c, std::string_view a, std::string_view i, std::string_view d);
void EmitWordArrayLoad_CW(Compiler& c, std::string_view a, std::string_view i, std::string_view d);
void EmitWordArrayLoad_CD(Compiler& c, std::string_view a, std::string_view i, std::string_view d);
void EmitWordArrayLoad_CT(Compiler& c, std::string_view a, std::string_view i, std::string_view d, uint8_t db);
void EmitWordArrayLoad_TR(Compiler& c, std::string_view a, std::string_view i, uint8_t ib);
void EmitWordArrayLoad_TB(Compiler& c, std::string_view a, std::string_view i, uint8_t ib, std::string_view d);
void EmitWordArrayLoad_TW(Compiler& c, std::string_view a, std::string_view i, uint8_t ib, std::string_view d);
void EmitWordArrayLoad_TD(Compiler& c, std::string_view a, std::string_view i, uint8_t ib, std::string_view d);
void EmitWordArrayLoad_TT(Compiler& c, std::string_view a, std::string_view i, uint8_t ib, std::string_view d, uint8_t db);
void EmitWordArrayLoad_WR(Compiler& c, std::string_view a, std::string_view i);
void EmitWordArrayLoad_WB(Compiler& c, std::string_view a, std::string_view i, std::string_view d);
void EmitWordArrayLoad_WW(Compiler& c, std::string_view a, std::string_view i, std::string_view d);
void EmitWordArrayLoad_WD(Compiler& c, std::string_view a, std::string_view i, std::string_view d);
void EmitWordArrayLoad_WT(Compiler& c, std::string_view a, std::string_view i, std::string_view d, uint8_t db);

// Entry points. Loads: TokenBuffer holds the array's name as read and the cursor stands behind it;
// the element goes into the destination of TypeCode kind (0 or 20 BYTE, 1 or 21 WORD, 4 DWORD, 8 BIT;
// 12 or an empty name leaves a BYTE element in W; a WORD element goes into W for kind 12). The
// cursor ends behind "]"; TokenBuffer and OperandType are kept.
void LoadByteArrayElement(Compiler& c, uint8_t destKind, std::string_view destName, uint8_t destBit);
void LoadWordArrayElement(Compiler& c, uint8_t destKind, std::string_view destName, uint8_t destBit);
// Stores: the array was resolved (OperandAsmName is its name) and the cursor stands behind it; the
// value is a variable of TypeCode kind 0, 1, 4 or 8 or a constant (11). The cursor ends behind "]";
// OperandType is kept, TokenBuffer emptied.
void StoreByteArrayElement(Compiler& c, uint8_t valueKind, std::string_view valueName, uint8_t valueBit);
void StoreWordArrayElement(Compiler& c, uint8_t valueKind, std::string_view valueName, uint8_t valueBit);

// Parses the index after an array's name once and keeps it, so that a statement that reads and then
// writes the same element (INC, DEC) evaluates an index expression only once: an index in W is
// saved into a BYTE temporary, which the caller releases with PopTempVariable when `saved` is true.
struct HeldElement {
    std::string array;   // assembler name
    bool wordArray = false;
    ElementIndex index;
    bool saved = false;  // a temporary was taken
};
HeldElement HoldArrayElement(Compiler& c, std::string_view arrayAsmName, bool wordArray);
