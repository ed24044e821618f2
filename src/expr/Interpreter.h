// Compile-time evaluation of integer constant expressions, with the operators and precedence of the
// expression compiler, on 32-bit values.
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;

// Evaluates the expression at the cursor: numbers in every notation, constants, variable names
// (their RAM address), unary "-" and "~", parentheses, and, lowest precedence first: << >>;
// + - ^ | MAX MIN; & * / // */ **. Division and remainder are unsigned (signed with
// SIGNED_DWORD_TERMS); right shift, MAX and MIN are unsigned. A step whose value lies outside 32
// bits (70000 * 70000, 4294967295 + 1, -2147483648 - 1) is reported as a literal of that value is.
// The character that ended the expression has been consumed: it is in LookChar and LinePos stands
// just after it.
int32_t EvaluateConstantExpression(Compiler& c);
// The same evaluation, giving the value the expression stands for (-2147483648 to 4294967295): -5
// and 4294967291 are the same 32 bits, but only the first is negative.
int64_t EvaluateConstantValue(Compiler& c);

// dividend / divisor or dividend // divisor of two constants, as the run-time division computes
// them: unsigned, or signed 32-bit values with SIGNED_DWORD_TERMS; a zero divisor is reported and
// gives 0.
uint32_t FoldDivision(Compiler& c, uint32_t dividend, uint32_t divisor, bool remainder);

// a op b of two constants (an OperatorCode of + - * / // ** */ & | ^ << >> MAX MIN), as every fold
// of the compiler computes it. The values are those constants stand for, -2147483648 to 4294967295
// (a negative one and the upper half of the unsigned range standing for the same 32 bits); the
// result is the plain value, which may lie outside that range (70000 * 70000) for the caller to
// refuse; ** and */ take their bits of a 32-bit product, and give a product past 32 bits whole, to
// be refused alike. Division, remainder, MAX, MIN and >> read the operands' 32 bits unsigned (division signed
// when signedDivision is set), and a zero divisor gives 0 (which the callers that report it have
// reported). A shift moves bits: a count of 32 or more leaves 0, as the shift does at run time
// (1 << 48 is 0, not 1 << 16), and bits moved past bit 31 are gone.
int64_t FoldConstantPair(uint8_t op, int64_t a, int64_t b, bool signedDivision);

// Whether a constant's value is one a 32-bit variable holds: -2147483648 to 4294967295, the range
// of a literal.
bool FitsIn32Bits(int64_t value);

// ~ of a constant's value: the complement of its 32 bits, read as a negative value where the
// operand was a small positive one (~4 is -5) and as a positive one otherwise (~-5 is 4,
// ~4294967295 is 0).
int64_t ComplementConstant(int64_t value);

// Whether a constant's value takes more than 16 bits, which makes the steps beside it work in 32:
// above 65535 or below -65535 (70000, -70000, ~65535). A smaller negative (-5, -(5), ~4, 0 - 5) is
// the negative in the width its step computes in, however it is written.
bool HoldsMoreThan16Bits(int64_t value);
// A constant's value as the compiler writes constants: a signed decimal ("-5", a CON of -5) is
// negative, digits alone are the unsigned value ("4294967291").
int64_t ConstantTextValue(std::string_view text);
