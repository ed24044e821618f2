// Compile-time evaluation of floating-point constant expressions in single precision.
#pragma once

#include <string>

struct Compiler;

// Evaluates the expression at the cursor: numbers, CON and floating-point constants, unary "-" and
// "~", parentheses, + - * /; the operators that take no FLOAT operand (// & | ^ << >> MAX MIN ** */)
// read each side by its whole part, cut toward zero, and compute as the integer evaluator does; DIG
// and REV of two constants are refused as there. Every operand and every result is rounded to
// single precision; a result beyond single precision is reported and gives 0. FormatGeneral7 gives
// the value's text. Cursor as EvaluateConstantExpression leaves it.
float EvalFloatConstantExpr(Compiler& c);

// The value in general format with 7 significant digits: fixed notation when it is 0 or its
// magnitude is at least 0.00001 with at most 7 digits before the point, otherwise scientific
// ("1E10", "1.5E-6"); no trailing zeros or point.
std::string FormatGeneral7(double value);
// The same with the given number of significant digits (15 for folded FLOAT constants).
std::string FormatGeneral(double value, int significantDigits);
// A single-precision value's text in general format that reads back as the same value: 7 significant
// digits where they do (nearly always), up to 9 where they do not (7 make 4294967296 into 4294967000,
// a number that fits 32 bits).
std::string FormatSingle(float value);
