// Operand resolution: what a word of the program denotes (constant, label, variable, part or bit of
// a variable), the symbol lookup, and the address and bank tests built on it.
// ResolveOperand and LookupVariable hand their answer back as an Operand that describes the word
// alone: the caller holds it and passes it on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "symbols/Operand.h"

struct Compiler;

// Classifies the word. A leading "-" or "~" is folded into a numeric literal by its size; suffixes
// select a part (.WORD, .HIGHBYTE, .BYTE2 ...) or a bit (.3, .LED). Mode 1 reports names that are
// not defined. A word that nothing answers has the type kUnresolvedType.
Operand ResolveOperand(Compiler& c, int mode, std::string_view word);
// The value commands that give their value only to a whole assignment or a comparison (LOOKUP,
// PEEK, COUNTER, VARPTR ...): the expression parser has no call form for them, as each reads its
// own list or label operands.
bool HasNoExpressionForm(std::string_view name);
// The refusal of such a command with an operator before or after it.
std::string StandaloneCommandMessage(std::string_view name);
// The refusal of a dot that no bit number 0 to 7 (15 for a WORD, 31 for a DWORD or FLOAT) follows:
// `dotted` is the variable's name and its dot as written.
void RefuseBitNumber(Compiler& c, std::string_view dotted, uint32_t type);
// The number of a bit the device's include names in a register (INTCON.T0IF), by the register's
// name as written or as the assembler knows it; nothing when the include names no such bit there.
std::optional<uint8_t> RegisterBitNumber(const Compiler& c, std::string_view reg, std::string_view asmName, std::string_view bit);
// The refusal of a name after a dot that names no bit of the register or variable before it:
// a bit of another register (INTCON.RCIF names the register that holds it) or of none (PORTB.RB9).
void RefuseBitName(Compiler& c, std::string_view base, std::string_view bitName, uint32_t type);
// ResolveOperand with reporting; nothing when the name is not defined (already reported).
std::optional<Operand> ResolveReportedOperand(Compiler& c, std::string_view word);
// Finds the row of the name (after the short-name rule, applied to the caller's buffer); nothing
// when there is none. Mode 1 reports it.
std::optional<Operand> LookupVariable(Compiler& c, int mode, std::string& name);
// The RAM address of the name (0 when it has none): RegOf(c, name).address (symbols/Regs.h).
uint32_t GetVariableAddress(Compiler& c, std::string_view name);

// Bank answers of RamBankOfAddress besides the bank numbers 0 to 15.
constexpr int kAccessBank = 16;
constexpr int kNoRamBank = -1;
// The RAM bank whose general-purpose range holds the address: the access bank first on the 16-bit
// core, banks 0 to 3 on the other cores, 0 to 15 on the 16-bit core; kNoRamBank when none does.
int RamBankOfAddress(const Compiler& c, uint32_t address);
// True when both variables lie in one RAM bank; an address outside every range is in no bank.
bool SameRamBank(Compiler& c, std::string_view name1, std::string_view name2);

// A stored name as messages show it: a one-letter name without the "_" of the short-name rule.
std::string ShownName(const std::string& name);
// True, after a report, when the name (short-name rule applied in place) is already a symbol or a
// label.
bool CheckDuplicateVariable(Compiler& c, std::string& name);
// A port's data register: GPIO, or PORTA to PORTK (there is no PORTI), as the parts' include
// files name them.
bool IsPortRegisterName(std::string_view name);
// Why the name is no port of the device ("Unknown port Definition" for a name that is no port,
// "Invalid Port for this device" for a port the part's include does not define, and why the library
// cannot reach a port outside RAM bank 0); empty for a port it has.
std::string PortNameFault(const Compiler& c, std::string_view name);
// The direction register of a port ("GPIO" and "PORTB" give "TRISB", PORTJ "TRISJ"); reports a
// name that is no port.
std::string GetTrisRegisterOfPort(Compiler& c, std::string_view port);
// True when the file exists in the INC folder; otherwise the message goes straight to the message
// list (in any pass) and counts as an error.
bool CheckIncFolderFile(Compiler& c, const std::string& name);
// The name of one of a device's files in the INC folder (".INF" its description, ".tvm" the
// assembler include of its library file): P and the device, but for two parts whose files never
// had the P.
std::string DeviceFileName(std::string_view device, std::string_view extension);
