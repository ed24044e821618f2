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

#include "symbols/Operand.h"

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
// all of the array's bytes lie within one of RAM banks 0 to 3.
bool ArrayInOneBank(Compiler& c, std::string_view array);
// For a routine that needs the whole array in one RAM bank: notes the need for the arrangement of
// the variables, which keeps the array in one bank from the next pass on, and says whether it is.
bool NeedArrayInOneBank(Compiler& c, std::string_view array);
// A 14-bit array's linear address: its RAM address less the special-function gaps below it (what
// the library's find@address takes).
uint32_t LinearAddress(Compiler& c, std::string_view array);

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

// Whether a constant index names an element of the array (it lies below the array's length).
bool ConstantIndexNamesElement(Compiler& c, std::string_view array, std::string_view index);
// The element symbol of a constant index: A#n, n re-read as a number.
std::string ArrayElementSymbol(std::string_view array, std::string_view index);

// Element stores and loads by width, value or destination, and index.
void EmitArrayStore(Compiler& c, bool wordArray, const ElementValue& value, std::string_view array, const ElementIndex& index);
void EmitArrayLoad(Compiler& c, bool wordArray, std::string_view array, const ElementIndex& index, const ElementDestination& dest);
// A BYTE element changed in place, ARR[i] = ARR[i] op v with op one of + - & | ^ and v a constant
// ('C') or a BYTE ('B', also a WORD's low byte) variable, through the indirect register at the
// element, with no load into a temporary and no store back. The index is a variable ('B', 'W',
// 'T'). False, with nothing written, where the array is reached through the library, or on the
// 12-bit core where reading v would change FSR's bank bits.
bool UpdateByteElementInPlace(Compiler& c, std::string_view array, const ElementIndex& index, char op, const ElementValue& value);

// Entry points. Loads: TokenBuffer holds the array's name as read and the cursor stands behind it;
// the element goes into the destination of TypeCode kind (0 or 20 BYTE, 1 or 21 WORD, 4 DWORD, 8 BIT;
// 12 or an empty name leaves a BYTE element in W; a WORD element goes into W for kind 12). The
// cursor ends behind "]"; TokenBuffer is kept.
void LoadByteArrayElement(Compiler& c, uint8_t destKind, std::string_view destName, uint8_t destBit);
void LoadWordArrayElement(Compiler& c, uint8_t destKind, std::string_view destName, uint8_t destBit);
// Stores: the array was resolved into `array` and the cursor stands behind its name; the value is
// a variable of TypeCode kind 0, 1, 4 or 8 or a constant (11). The cursor ends behind "]";
// TokenBuffer is emptied.
void StoreByteArrayElement(Compiler& c, const Operand& array, uint8_t valueKind, std::string_view valueName, uint8_t valueBit);
void StoreWordArrayElement(Compiler& c, const Operand& array, uint8_t valueKind, std::string_view valueName, uint8_t valueBit);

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
