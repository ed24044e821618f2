// Assignment to an element of a BYTE or WORD array: the value is computed into a temporary where
// code must run for it, and stored through the element stores.
#pragma once

#include <string>

struct Compiler;

// How the assignment classified its right-hand side.
enum class RightHandForm { ValueFunction, MacroCall, Expression, SingleOperand };

// The array-element branch of the assignment. On entry the target array is resolved (its assembler
// name and whether it is a WORD array), its index was parsed in compiling mode (an index expression
// is in W and ArrayIndexState says so) and the "=" is taken. For the expression forms the cursor
// stands at the right-hand side with its prefix, which the expression compiler reads; for the others
// the unary prefix ('-', '~' or 0) is taken and passed. TempVarDepth is the same on return.
void CompileArrayElementAssignment(Compiler& c, const std::string& array, bool wordArray, char prefix, RightHandForm form);

// The statement "NAME[index] = value", and "NAME = ARRAY[index]" for a scalar NAME: parses the head
// as the assignment does and hands array elements on. False when the statement is neither form (the
// caller goes on with its own handling).
bool CompileArrayAssignmentStatement(Compiler& c, const std::string& word);
