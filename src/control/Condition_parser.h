// The services that every condition (IF, ELSEIF, WHILE, UNTIL) and SELECT CASE share: the
// condition scanner, the message for a block left open, the condition labels and jumps, the
// temporaries of a relation, the emission of one relation, NOT, and the truth-value stack through
// which AND, OR and XOR combine relations.
//
// The scanner reads the upper-case line at LinePos with one character of look-ahead
// (ConditionLook; LinePos always stands one past it). Its tokens only steer the parse: every
// operand is read again by the statement scanner from ConditionMark, so an operand is exactly what
// the right-hand side of an assignment accepts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/FrontendState.h"

struct Compiler;

// ConditionLook := the character at LinePos ('\0' at the end of the line); LinePos moves on by one
// (never further than one past the end).
void ConditionGetChar(Compiler& c);
// Moves the look-ahead over blanks and tabs.
void ConditionSkipWhite(Compiler& c);
// Reads one token into ConditionToken (and TokenBuffer): a name (resolved, so that a faulty part or
// bit suffix is reported, but a missing name is not), a number (NegativeLiteralFlag tells whether it was
// written with a minus sign; a quoted character reads as its code), or a single character. At the
// end of the line the token is empty.
void ConditionNext(Compiler& c);
// The word that closes a WHILE ("WEND") or a REPEAT ("UNTIL"): reports the open block when
// ConditionToken is another word, otherwise steps over it.
void ConditionMatch(Compiler& c, std::string_view closingWord, const SourcePlace& opened);

// The label on its own line; the code after it starts from RAM bank 0, as every jump to it leaves.
void PlaceConditionLabel(Compiler& c, std::string_view label);
// An unconditional jump (bank reset, then Goto or the paged jump).
void EmitConditionJump(Compiler& c, std::string_view label);
// Jumps to the label when the zero flag is set (the truth value in W was 0), or when it is clear.
void EmitJumpIfZero(Compiler& c, std::string_view label);
void EmitJumpIfNotZero(Compiler& c, std::string_view label);

// The kind of the temporary a command that yields a value fills as the operand of a condition: the
// kind the same call delivers in an expression (LREAD and EREAD one byte, CREAD a word, VAL a
// DWORD); WORD for a command the table does not list.
uint8_t ValueCommandKind(const Compiler& c, std::string_view word);

// The temporary "TVQ#VAR" and TempVarDepth, declared with the byte parts of the kind (a TypeCode);
// TempVarDepth is left as it is: the condition parser moves it.
std::string MakeTempVariable(Compiler& c, uint8_t kind);

// "SP#P" and the slot number: the BYTE work variables that hold pushed truth values.
std::string TruthSlotName(uint32_t slot);

// What IF, ELSEIF, WHILE and UNTIL set before each condition: no operand read, no relation met, no
// NOT, the truth values from slot 9 on, and TempVarDepth remembered in ConditionTempBase.
void StartCondition(Compiler& c);

// One relation of a condition whose operands are in RelationOperandNames and RelationTypeLetters:
// RelationOperator is set from op ("E", "NE", "G", "L", "GE", "LE"), the comparison code built, and
// the relation compiled. It jumps to falseLabel when it does not hold if it is the condition's
// only relation, not under NOT and not followed by a connective, or one of a condition that jumps
// through its ANDs or ORs (ConjunctionJumps; one an OR follows jumps to DisjunctionTrueLabel when it
// holds); otherwise it leaves its truth value, 1 or 0, in W.
void EmitRelationOperator(Compiler& c, std::string_view op, std::string_view falseLabel);
// CurrentComparisonCode := RelationOperator and the two type letters.
void BuildComparisonCode(Compiler& c);
void EmitRelation(Compiler& c, std::string_view code, std::string_view falseLabel);

// The truth value in W onto the stack of SP#P slots, and back, combined with W.
void PushTruthValue(Compiler& c);
void PopTruthAnd(Compiler& c);
void PopTruthOr(Compiler& c);
void PopTruthXor(Compiler& c);
// W := NOT W for a truth value (1 or 0); the zero flag is then set exactly when W is 0.
void EmitConditionNot(Compiler& c);
// After a condition: when it left its truth value in W (several relations, or a NOT), jumps to
// falseLabel when that value is 0. A lone relation, and each relation of a condition that jumps
// through its ANDs, has jumped by itself.
void EmitClosingTest(Compiler& c, std::string_view falseLabel);

// Parses and compiles the whole condition at the cursor. Relations joined by AND alone jump to
// falseLabel one by one (ConjunctionJumps) when skipping the later ones once one fails changes
// nothing but the time taken; relations joined by OR alone, under the same rule, jump to the true
// part placed after the last one (DisjunctionTrueLabel) when they hold, the last to falseLabel. The caller has called StartCondition,
// taken ConditionMark at the condition's first character, read the look-ahead and the first token.
// On return ConditionToken holds the first token after the condition.
void ConditionExpression(Compiler& c, std::string_view falseLabel);
