// Compile-time evaluation of integer constant expressions, with the operators and precedence of the
// expression compiler, on 32-bit values.
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;

// Evaluates the expression at the cursor: numbers in every notation, constants, variable names
// (their RAM address), unary "-" and "~", parentheses, and, lowest precedence first: << >>;
// + - ^ | MAX MIN; & * / // */ **. Division and remainder are unsigned (signed with
// SIGNED_DWORD_TERMS); right shift, MAX and MIN are unsigned.
// The character that ended the expression has been consumed: it is in LookChar and LinePos stands
// just after it.
int32_t EvaluateConstantExpression(Compiler& c);

// dividend / divisor or dividend // divisor of two constants, as the run-time division computes
// them: unsigned, or signed 32-bit values with SIGNED_DWORD_TERMS; a zero divisor is reported and
// gives 0.
uint32_t FoldDivision(Compiler& c, uint32_t dividend, uint32_t divisor, bool remainder);

// a op b of two constants (an OperatorCode of + - * / // ** */ & | ^ << >> MAX MIN), as every fold
// of the compiler computes it, in 32 bits: a shift count of 32 or more leaves 0, as the shift does at
// run time (1 << 48 is 0, not 1 << 16); division signed when signedDivision is set, and 0 for a zero
// divisor (which the callers that report it have reported).
uint32_t FoldConstantPair(uint8_t op, uint32_t a, uint32_t b, bool signedDivision);

// Whether a constant's value takes more than 16 bits, which makes the steps beside it work in 32:
// above 65535 or below -65535 (70000, -70000, ~65535). A smaller negative (-5, -(5), ~4, 0 - 5) is
// the negative in the width its step computes in, however it is written.
bool HoldsMoreThan16Bits(int64_t value);
// A constant's value as the compiler writes constants: a signed decimal ("-5", a CON of -5) is
// negative, digits alone are the unsigned value ("4294967291").
int64_t ConstantTextValue(std::string_view text);
