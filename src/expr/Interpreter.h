// Compile-time evaluation of integer constant expressions, with the operators and precedence of the
// expression compiler, on 32-bit values.
#pragma once

#include <cstdint>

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
