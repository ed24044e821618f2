// What the table statements (BRANCH, BRANCHL, LOOKUP, LOOKUPL, LOOKDOWN, LOOKDOWNL) share: reading
// the index or search value, the range test that keeps a computed jump inside its table, and the
// delivery of the selected value into the destination.
//
// A computed jump past the end of a table lands in whatever code follows it, often inside a called
// routine, and corrupts the return stack; so every run-time index is tested against the table's
// length, its upper bytes included, and a constant index is settled at compile time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "emit/Code_pages.h"

struct Compiler;

// The index as the emitters see it. An index that needs code of its own (an expression, a value
// command, an array element) is computed into a temporary first and then read as a variable.
struct TableIndex {
    enum class Kind { Constant, Byte, Word, Dword, Bit };
    Kind kind = Kind::Constant;
    std::string name;    // the variable's assembler name (lowest byte)
    uint8_t bit = 0;     // of a BIT
    uint32_t value = 0;  // of a constant, read as unsigned
    bool heldTemp = false; // a temporary was taken for it; released by ReleaseTableIndex
};

// Reads the index at the cursor. statement names the statement in the floating-point refusal.
// False after a report (the statement ends).
bool ReadTableIndex(Compiler& c, std::string_view statement, TableIndex& index);
void ReleaseTableIndex(Compiler& c, const TableIndex& index);

// Jumps to outOfRange unless the index is below count (1 to 255). A constant is the caller's.
void JumpUnlessIndexBelow(Compiler& c, const TableIndex& index, uint32_t count, std::string_view outOfRange);
// Jumps to outOfRange unless the upper bytes of the WORD or DWORD index are all zero.
void JumpUnlessHighBytesZero(Compiler& c, const TableIndex& index, std::string_view outOfRange);
// W := the index's low byte (a BIT as 0 or 1).
void LoadIndexToW(Compiler& c, const TableIndex& index);
// W := 3 * index, for tables of three words per entry (12-bit core; at most 85 entries, so the
// product fits a byte). Read through the index's own register.
void LoadTripledIndexToW12(Compiler& c, const TableIndex& index);

// Where a table statement leaves its value. For an array element of the statement form the element
// is written after the table has chosen the value, and its index is read then.
struct TableDestination {
    uint8_t kind = 0; // TypeCode: BYTE, WORD, DWORD, BIT, FLOAT, or 12 for W
    std::string name;
    uint8_t bit = 0;
    bool arrayElement = false;
    bool wordArray = false;
    std::string arrayWord;           // the array's name as read
    uint32_t positionAfterArray = 0; // the cursor behind that name
};

// The destination of the statement form, after its comma: a variable or an array element. False
// after a report.
bool ReadTableDestination(Compiler& c, TableDestination& dest);
// The value form's destination as the value command received it.
TableDestination ValueTableDestination(uint8_t kind, std::string_view name, uint8_t bit);
// True for the destination kinds a table can fill.
bool IsTableDestinationKind(uint8_t kind);

// Into the destination: the byte in W; a BYTE or WORD variable's value; a constant.
void DeliverW(Compiler& c, const TableDestination& dest);
void DeliverByte(Compiler& c, const TableDestination& dest, std::string_view source);
void DeliverWord(Compiler& c, const TableDestination& dest, std::string_view source);
// A constant into the destination at compile time (a settled index or search).
void LoadConstantToDestination(Compiler& c, const TableDestination& dest, uint32_t value);

// The entries of a byte list up to its "]": constants 0-255 and quoted strings (one entry per
// character as typed). False after a report. Error texts name the statement and its long form.
bool ReadByteEntries(Compiler& c, std::string_view statement, std::vector<uint32_t>& entries);

// The computed jump of the 12- and 14-bit cores, W holding the word offset and the table's page
// already in PCLATH (or in the STATUS page bits): the table stays inside one 256-word page.
void EnterTableThroughPcl(Compiler& c, std::string_view table, uint32_t words, TableEntries entries = TableEntries::AnyPage);
// The STATUS page bits of a label on the 12-bit core.
std::string PageBits12(std::string_view label);

// The most words a table entered by a computed jump may hold on the 12- and 14-bit cores: W is one
// byte, and the table and the jump into it stay inside one 256-word page.
constexpr uint32_t kMaxComputedJumpWords = 255;
