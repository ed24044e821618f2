// The statement dispatcher: hands each statement to its handler by its first word, in a fixed order
// of tests, with the calls written in front of statements (the ON DEBUG hook and the polled software
// interrupt) and the refusals of statements that the device's core lacks.
//
// Every statement word is routed through one table, StatementTable (Statement_table.cpp): one row
// per word, tested either as text or by token code, with its place in the order, its hooks, its core
// refusal and its handler. A row whose handler is still empty is refused with an error naming its
// word, so no statement is ever skipped in silence.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "frontend/Statement_support.h"

struct Compiler;

// The places in the order of tests; a row is only tested at its own place.
enum class DispatchStep : uint8_t {
    AllPasses,        // DEVICE and the hardware interrupt declarations: compiled in pass 1 too
    InterruptControl, // ON, ENABLE, DISABLE, RESUME, the software interrupt declarations
    BlockWord,        // words that close or continue a block
    Setting,          // ENDM, EXITM, FILE_REF, SET_DEFAULTS, DECLARE and the bare option words
    Statement,        // the statement keywords
    Mnemonic,         // PIC mnemonics written as statements (no hooks)
    AfterHooks,       // typed-move macro words, RESET_BANK, SET_BANK, counting jumps
};

enum class MatchBy : uint8_t {
    Code, // every keyword that carries the row word's token code (PAUSE with DELAYMS)
    Text, // the word itself
};

// The calls written in front of a statement, each only while enabled.
enum class Hooks : uint8_t {
    None,
    Debug,              // the ON DEBUG hook
    DebugAndPoll,       // the ON DEBUG hook, then the call of the polled software interrupt
    DebugAndPollNot12,  // as DebugAndPoll, but the debug hook alone on the 12-bit core
};

// A statement handler: the cursor is just behind the statement word, the next word peeked into
// TokenBuffer. exitLabel is where BREAK jumps, empty outside loops.
using StatementHandler = void (*)(Compiler& c, const std::string& exitLabel);

struct StatementRow {
    std::string_view word;
    MatchBy match;
    DispatchStep step;
    Hooks hooks;
    CoreRefusal refusal;
    StatementHandler handler; // empty: not compiled yet, refused naming the word
};

// Handlers that no statement word selects by itself.
struct IndirectHandlers {
    StatementHandler MacroDefinition; // name MACRO ...
    StatementHandler MacroCall;       // a macro's name as the statement word
    StatementHandler OnDebug;         // ON DEBUG label
    StatementHandler Assignment;      // any other word: name = value, name VAR type, name CON value
};

std::span<const StatementRow> StatementTable();
const IndirectHandlers& Indirect();

// The row that decides a word at a step: the first row of that step matching it, or null.
const StatementRow* FindStatementRow(DispatchStep step, std::string_view word);

// Compiles the statement whose word the head scanner left in StatementWord. May rewrite
// StatementWord ("ELSEIF", "ENDIF", "ENDSELECT", "NULL", the LET target) for the statement loop.
void DispatchStatement(Compiler& c, const std::string& exitLabel);

// Writes the enabled hooks of the given kind.
void EmitStatementHooks(Compiler& c, Hooks hooks);
