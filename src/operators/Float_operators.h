// The operators whose type triple holds a FLOAT: + - * / with a FLOAT operand or result, and the
// integer operators (^ | & DIG << >> REV MIN MAX //) of two integers into a FLOAT. One row per cell
// (see Binary_step.h).
//
// No cell does float arithmetic itself. A cell with a FLOAT operand, or with a constant against a
// variable, moves its operands into the float package's accumulator A (TVQ_AARG..) and operand B
// (TVQ_BARG..), converting integers on the way in (FLO@0832U, FLO@1632U, FLO@3232S), calls the
// package routine (FPA@32, FPS@32, FPM@32, FPD@32: A := A op B), and moves A into a FLOAT
// destination or converts it into an integer one (INT@3232). A cell of two integer variables into a
// FLOAT computes with the operator's integer cell into A and converts that integer (BYTE and WORD
// values unsigned, a DWORD difference, sum or XOR signed, a product of two unsigned values unsigned).
// Two constants into a FLOAT are folded at compile time. A product by a constant power of two, and
// a quotient by one, change only the exponent byte in line.
//
// The package counts overflow in bit 1 of _FP_FLAGS, underflow in bit 2 and division by zero in
// bit 3; the in-line exponent forms set bits 1 and 2 alike.
#pragma once

#include "expr/Binary_step.h"

struct Compiler;

// The rows by cell, for the dispatcher: the 91 triples with an F of + - * /.
HandlerRows FloatAdditionHandlers();
HandlerRows FloatSubtractionHandlers();
HandlerRows FloatMultiplicationHandlers();
HandlerRows FloatDivisionHandlers();
// The 25 integer pairs into a FLOAT of each integer operator.
HandlerRows FloatXorHandlers();
HandlerRows FloatOrHandlers();
HandlerRows FloatAndHandlers();
HandlerRows FloatDigHandlers();
HandlerRows FloatShiftLeftHandlers();
HandlerRows FloatShiftRightHandlers();
HandlerRows FloatReverseHandlers();
HandlerRows FloatMinHandlers();
HandlerRows FloatMaxHandlers();
HandlerRows FloatModulusHandlers();

// INC and DEC of a FLOAT x: x + 1.0 and x - 1.0 through the package, in place.
void GenAdd_FCF(Compiler& c, const BinaryStep& s);
void GenSub_FCF(Compiler& c, const BinaryStep& s);
// The product of a constant (left) and a FLOAT, and the quotient of a FLOAT by a constant: in line
// for the powers of two, through the package otherwise.
void GenMul_CFF(Compiler& c, const BinaryStep& s);
void GenDiv_FCF(Compiler& c, const BinaryStep& s);

// A's four bytes, an unsigned 32-bit integer lowest byte first, become its FLOAT (rounded to
// nearest): FLO@3232S reads them signed, so a value from 2^31 up is halved first (its lowest bit
// kept as a sticky bit for the rounding) and its exponent raised by one after.
void ConvertUnsignedDwordInAccumulator(Compiler& c);
