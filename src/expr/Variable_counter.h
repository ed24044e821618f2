// The operand pre-scan: the one reading of an expression's text. It reads the expression at the
// cursor by the grammar of the expression parser without writing code, resolves every name once,
// counts the operands and notes what kinds of values they hold, writes what it read as a list of
// tokens for the parser (c.expr.scan.tokens), then puts the cursor back. Statement handlers call it
// to choose between loading a single operand themselves and handing the expression to
// CompileScannedExpression (or CompileExpression), and to choose 32-bit or floating-point forms.
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;
struct PreScanResult;

// Returns the number of operands (one more than the binary operators, those inside parentheses
// included; the arguments of a function call and the index of an array element count nothing).
// A function call alone counts 2, so that callers hand it to CompileExpression (a function with an
// argument counts 1: the argument's scan clears the call's note). Leaves in c.expr.scan the flags
// ExprHasDword, ExprHasFloat, ExprIsIntegerConstant, ExprIsFloatConstant (every operand a constant,
// no function) and ExprHasLabel, in c.expr.scan.tokens the tokens (a function's arguments and an
// element's index are part of its token: their generators read them), and in c.expr.ExprScanEnd
// where the expression ended. The cursor ends where it was; TokenBuffer and LiteralValueText are
// overwritten.
uint32_t CountOperands(Compiler& c);

// CountOperands after the "-" or "~" `prefix` (' ' for none) that a single operand's reader has
// taken and applies itself: a second prefix ("- -5", "~~X") makes at least 2, so that the
// expression compiler, whose grammar applies both, reads it from the first.
uint32_t CountOperandsPastPrefix(Compiler& c, char prefix);

// True when the last scan read the expression at the cursor, on this line's text as it stands, in
// this pass, and no report came since: its result and tokens answer for a second scan there.
bool ScanStillHolds(const Compiler& c);

// True when `word`, the word at the cursor, is a function of expressions (ABS, VAL, EREAD ...)
// whose call is only the first operand of a longer expression: X = VAL(A, DEC) + 1. Its arguments
// end where its handler stops reading them, so X = ABS Y + 1 and X = EREAD 3 + 1 are single
// calls. The cursor ends where it was.
bool CallStartsExpression(Compiler& c, std::string_view word);

// CountOperands for the argument of a function (ABS, SQR, SIN ...): true when it is an expression,
// which includes an argument that opens with "(", so that SQR(X) reads as SQR X does. The scan's
// flags are left as CountOperands leaves them.
bool ArgumentIsExpression(Compiler& c);

// After ArgumentIsExpression: a float constant alone in parentheses, SQR(2.5), is the constant
// SQR 2.5 and is read by the function's one-operand reader, so both spellings are refused or cut
// alike. Steps the cursor past the opening parentheses and returns how many there were (0, the
// cursor left, for any other argument); LeaveConstantGroup steps over as many closing ones.
uint32_t EnterFloatConstantGroup(Compiler& c);
void LeaveConstantGroup(Compiler& c, uint32_t depth);

// The scanned value has a fraction to keep: a reader that chooses the width of the value's home
// must choose FLOAT for (0.5) as much as for F * 2, or the fraction is cut off before it is used.
bool ValueIsFloat(const PreScanResult& scan);

// Scans one expression that begins at the character before LinePos (LookChar's, after a NextChar),
// leaving LookChar on the character that ended it and LinePos just past that; returns its operand
// count, 2 for a lone function call. The flags it meets stay set; the enclosing scan's counts and
// tokens are not touched. Serial output's REP item uses it to step over an expression.
uint32_t CountArgumentOperands(Compiler& c);
