// Transfers of control that respect the two conventions of the generated code: program-memory
// pages and the bank-0 rule (every call and jump leaves in RAM bank 0, so code at a label may
// assume bank 0). A jump to a label the compiler made for a block is the exception: it leaves in
// the bank it is in, which the label keeps when all its ways in agree (emit/Ram_banks). Devices
// with more than one code page get the page-aware macros F@Call, F@Jump and set@page (defined by
// the library file on the 12- and 14-bit cores); G@oto is a .tvm macro of the 16-bit core. There
// F@Call, F@Jump and Go@to are written as the one instruction their .tvm macros expand to (Call,
// Goto, Goto).
//
// Also here: RETURN on every core (a software return stack on the 12-bit core), the ON DEBUG
// hook, page alignment of computed-jump tables, 12-bit port directions and branch targets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "emit/Reg.h"

struct Compiler;

// The code pages the program's jumps and calls choose between: the device's, or one when an
// assembly of the program found all its code in page 0 (then no jump or call sets page bits). With
// the watchdog on the paging macros stay in place, emptied of page bits, for the watchdog clear of a
// jump to itself that they hold.
uint32_t JumpPageCount(const Compiler& c);
// The instructions set@page assembles to on the 12- and 14-bit cores: one per page bit it sets,
// none on one page or in a program whose code lies in page 0.
uint32_t PageSettingInstructions(const Compiler& c);

// Bank reset, then Call (one code page) or F@Call name; on the 16-bit core Rcall where the assembly
// before measured the routine within its reach.
void EmitCall(Compiler& c, std::string_view name);
// Bank reset (or the bank a block's label takes), then Goto (one code page) or F@Jump label. The
// label may be an absolute address.
// Right after a skip on a device of several pages the jump is set@page ahead of the skip and a
// plain Goto, so the skip still skips one instruction. On the 16-bit core as EmitFJump.
void EmitJump(Compiler& c, std::string_view label);
// A jump to a fixed address above the program's code (the 12-bit core's return stubs at the top of
// program memory), which selects its page whether or not the program's own jumps need page bits.
void EmitJumpToTopWords(Compiler& c, uint32_t address);
// F@Jump label alone: no bank reset, no page test (after a 16-bit compare-and-skip); on the 16-bit
// core Bra where the assembly before measured the label within its reach.
void EmitFJump(Compiler& c, std::string_view label);
// Jumps to label when bit of reg is set (whenSet 1) or clear (whenSet 0), in bank 0. A bit of a
// banked register is tested in its bank and the result carried across the bank reset in a STATUS
// flag (DC on the 12- and 14-bit cores, OV on the 16-bit core). With OPTIMISE_BIT_TEST the jump
// leaves in the register's bank instead and the code after it stays in that bank; so does a jump to
// a block's label, unless the label, placed already, assumes another bank. On the 16-bit core a
// test of a STATUS flag and its jump are one branch (Bz, Bnc, Bov ...) where the assembly before
// measured the label within the branch's reach, and the jump is a Bra within its own.
void EmitBitTestJump(Compiler& c, uint8_t whenSet, std::string_view reg, uint8_t bit, std::string_view label);
// Counting jumps. Incf reg (to the destination), then a jump to target when the result is zero;
// Decf reg, then a jump to target while the result is not zero. The jump tests Z as a bit-test
// jump on STATUS (a Bz or Bnz in bank 0 on the 16-bit core).
void EmitIncfJumpIfZero(Compiler& c, std::string_view reg, std::string_view target, uint8_t dest);
void EmitDecfJumpIfNotZero(Compiler& c, std::string_view reg, std::string_view target, uint8_t dest);

// The ON DEBUG hook before a statement: the return label "db@lb"n goes into DBG#ADDR/DBG#ADDRH
// (and the source line into the line variable, CURRENT_LINE, when the program declares it), then a
// jump to the handler.
void EmitDebugHook(Compiler& c, std::string_view handlerLabel, const std::optional<Reg>& lineVariable);
// Keeps the next `length` words inside one 256-word page (12- and 14-bit cores): a table that
// would cross the boundary moves to the next page behind a jump; on the 12-bit core also one in the
// upper half of a 512-word page, which a computed jump cannot reach. Advances LabelCounter on every
// core. The label a moved table starts at (none on the 16-bit core, whose tables are not moved).
// What a table's entries reach: any page (Retlw, or a Goto after its own page bits), or only the
// table's own page (a short BRANCH's plain Gotos), which keeps a 12-bit table out of another page.
enum class TableEntries { AnyPage, JumpInPage };
std::string AlignTableToPage(Compiler& c, std::string_view length, TableEntries entries = TableEntries::AnyPage);
// After the last word of a table that AlignTableToPage placed: on the 12-bit core, where the table
// may have gone into free words an earlier table left in a lower half, the code goes on where the
// table was met. Nothing on the other cores.
void EndTableAlignment(Compiler& c);
// 12-bit core: a subroutine that a call reaches (a call clears bit 8 of the program counter) and
// its table, `words` long at most, starting in an upper half: they go into the free words an
// earlier table left in a lower half when they fit there whole, or else move on to the next page.
// The label they then start at (defined only when they moved on), for the check past the end.
std::string AlignCalledTable12(Compiler& c, uint32_t words);
// After the table's last word: where the subroutine went into free words, the code goes on where
// it was met.
void EndCalledTableAlignment12(Compiler& c);

// 12-bit port direction through the TRISA/TRISB/TRISC shadows (the core cannot read TRIS back).
// value: decimal text; port: PORTA, PORTB or GPIO, PORTC (only when the device has the port).
void SetPortDirection12(Compiler& c, std::string_view value, std::string_view port);
// One pin: bit 0 of value 1 makes it an input, 0 an output.
void SetPinDirection12(Compiler& c, std::string_view value, std::string_view port, uint8_t bit);


// The bank at a label that jumps reach: bank 0 (the code that falls through resets to it), or
// unknown while OPTIMISE_BIT_TEST lets bit-test jumps arrive in another bank.
void SettleRamBankAtLabel(Compiler& c);

// Writes a compiler-made label line; code after it starts from RAM bank 0 (or from an unknown bank
// while OPTIMISE_BIT_TEST lets bit-test jumps arrive in another bank), or, at a block's label,
// from the bank all the ways into it agree on.
void PostLabel(Compiler& c, std::string_view text);
// A label of the compiler's own for a statement that needs a target to jump back to (the end loop
// of END and STOP, the loops of the string and serial statements): advances LabelCounter, posts
// "Pb@lb" and the new count (code at it may assume bank 0, as at every label) and returns the
// label. Passes 2 to 4 make the same labels, since the counter restarts each pass.
std::string MakeFreshLabel(Compiler& c);
