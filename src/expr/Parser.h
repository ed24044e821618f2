// The expression compiler: "destination = expression" for the arithmetic expression at the cursor.
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;

// Compiles the expression that starts at the cursor (leading blanks allowed) and leaves its value
// in the destination: destType is a TypeCode (0 BYTE, 1 WORD, 4 DWORD, 8 BIT, 12 the W register,
// 20 and 21 an element of a BYTE or WORD array, 22 FLOAT), destName the destination's name (its
// lowest byte's for several bytes), destBit the bit of a BIT.
//
// An expression of constants is folded at compile time (in 32 bits, or in single precision when a
// constant is floating point) by the constant evaluators, which read its text (the declarations
// use them on text no scan has read), and loaded, cut to the destination's width. Otherwise the
// tokens the pre-scan wrote are compiled: their names come resolved, and the text is not read
// again. The tokens are parsed by precedence (shifts; + - ^ | MAX MIN DIG REV; * / // ** */ &;
// factors) into binary steps, each handed to the dispatcher: with two operands the step writes the
// destination, with three the first step writes the temporary PP7, with more every waiting operand
// gets a temporary of its own (PP7 to PP12) and the steps compute in place. An operand that needs
// code of its own (a function call, an array element, a label's address, a prefixed variable or
// parenthesised group) is computed into a temporary first; a function or an array element by its
// generator, which reads its arguments or index from the line where its token says they begin. A
// lone operand, a function call alone for instance, is moved into the destination. More than three
// operands with a DWORD or FLOAT value are refused, as is an expression that needs more
// temporaries than PP7 to PP12. A report made while compiling ends the compilation.
//
// Calls may nest (an array index or a function argument compiled while the outer expression waits):
// each call takes its scan's tokens over and keeps its own operands and pre-scan results, and a
// nested call takes temporaries above the ones the outer call holds. On return the temporaries
// TVQ#VARn are released as the call found them, and the cursor is on the character that ended the
// expression (a comma, a colon, a closing word, a comparison sign, or the end of the line).
void CompileExpression(Compiler& c, uint8_t destType, std::string_view destName, uint8_t destBit);

// As CompileExpression, for a caller whose CountOperands has just read this expression: the cursor
// stands where that scan began, and its result (c.expr.scan, whose tokens it takes) is compiled
// instead of a second scan.
void CompileScannedExpression(Compiler& c, uint8_t destType, std::string_view destName, uint8_t destBit);
