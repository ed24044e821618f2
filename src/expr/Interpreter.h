// Compile-time evaluation of integer constant expressions, with the operators and precedence of the
// expression compiler, on 32-bit values.
#pragma once

#include <cstdint>

struct Compiler;

// Evaluates the expression at the cursor: numbers in every notation, constants, variable names
// (their RAM address), unary "-" and "~", parentheses, and, lowest precedence first: << >>;
// + - ^ | MAX MIN; & * / // */ **. Division, remainder, right shift, MAX and MIN are unsigned.
// The character that ended the expression has been consumed: it is in LookChar and LinePos stands
// just after it.
int32_t EvaluateConstantExpression(Compiler& c);
